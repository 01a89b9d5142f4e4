#include "files/kept_contacts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/field_layout.h"
#include "core/friends.h"
#include "core/record_in_use.h"
#include "files/stream_sections.h"
#include "platform/numbers.h"
#include "platform/text_scans.h"

namespace tz {
namespace {

// The packed head: 24 bits of code, 20 of record number, 2 each of call type and ring.
constexpr std::int64_t kHeadBytes = 6;
constexpr std::int64_t kLastRecordNumber = 0xFFFFF;
// The room the packing needs free from a record's first byte on to pack it at all.
static_assert(kPackingRoom == kHeadBytes + 83);

[[gnu::always_inline]] inline std::uint64_t Load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// What the reading gives of a field of 7-bit characters, looked at where it lies: its TextSize,
// whether every byte of its text is of 7 bits (`sevenBit` cleared otherwise) and whether the
// field already holds the text as the reading ends it (`same` cleared otherwise).
// `Sixteen`: SixteenByteScans(), asked once per record.
#if defined(__SSE2__)
// Sixteen bytes from `p`, of which the field's first N count (the rest lie in the record
// after the field: only the texts of a contact record are looked at so, TextsAsRead).
template <std::size_t N>
[[gnu::always_inline]] inline __m128i FieldBytes16(const char* p) {
  if constexpr (N <= 8) return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
  else return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
#endif
template <bool Sixteen, std::size_t N>
[[gnu::always_inline]] inline std::size_t TextAsRead(const FixedText<N>& field, bool& sevenBit, bool& same) {
#if defined(__SSE2__)
  if constexpr (Sixteen) {
    static_assert(N >= 8 && N <= 16);
    static_assert(std::is_standard_layout_v<Contacts>);
    constexpr unsigned kField = (1u << N) - 1;
    const __m128i v = FieldBytes16<N>(field.bytes.data());
    const unsigned zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()))) & kField;
    const unsigned blanks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')))) & kField;
    // Bytes of 128 or more, and 127.
    const unsigned wide = static_cast<unsigned>(_mm_movemask_epi8(v) | _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F))));
    // TextSize: up to the first NUL; without one, up to the last byte that is not a blank.
    const unsigned n = zeros != 0 ? static_cast<unsigned>(std::countr_zero(zeros))
                                  : static_cast<unsigned>(std::bit_width(~blanks & kField));
    const unsigned text = (1u << n) - 1;
    // As the reading ends it: the field full of text, or a NUL at n and blanks after it.
    const unsigned after = kField & ~((2u << n) - 1);
    sevenBit &= (wide & text) == 0;
    same &= (n == N) | ((((zeros >> n) & 1) != 0) & ((blanks & after) == after));
    return n;
  }
#endif
  const std::size_t n = TextSize(field);
  const auto* bytes = reinterpret_cast<const unsigned char*>(field.bytes.data());
  for (std::size_t i = 0; i < n; ++i) sevenBit &= bytes[i] <= kLastSevenBit;
  bool ended = n == N || bytes[n] == 0;
  for (std::size_t i = n + 1; i < N; ++i) ended &= bytes[i] == ' ';
  same &= ended;
  return n;
}

// The field as the reading ends its text (TextSize of it): the text's bytes, then a NUL and
// blanks; with Sixteen, sixteen bytes at a time, the bytes after the field (in the record)
// kept.
template <bool Sixteen, std::size_t N>
[[gnu::always_inline]] inline void EndText(FixedText<N>& field) {
  const std::size_t n = TextSize(field);
#if defined(__SSE2__)
  if constexpr (Sixteen) {
    static_assert(N >= 8 && N <= 16);
    char* at = field.bytes.data();
    const __m128i v = FieldBytes16<N>(at);
    const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i length = _mm_set1_epi8(static_cast<char>(n));
    const __m128i text = _mm_cmplt_epi8(index, length);
    const __m128i after = _mm_and_si128(_mm_cmpgt_epi8(index, length), _mm_cmplt_epi8(index, _mm_set1_epi8(N)));
    const __m128i beyond = _mm_cmpgt_epi8(index, _mm_set1_epi8(N - 1));
    const __m128i ended = _mm_or_si128(_mm_and_si128(v, _mm_or_si128(text, beyond)), _mm_and_si128(after, _mm_set1_epi8(' ')));
    if constexpr (N <= 8) _mm_storel_epi64(reinterpret_cast<__m128i*>(at), ended);
    else _mm_storeu_si128(reinterpret_cast<__m128i*>(at), ended);
    return;
  }
#endif
  for (std::size_t i = n; i < N; ++i) field.bytes[i] = i == n ? '\0' : ' ';
}

// TextAsRead of every packed text of `c`, their sizes summed (written out: a lambda over the
// six texts is not inlined, and half a million records pay for each call).
template <bool Sixteen>
[[gnu::always_inline]] inline std::size_t TextsAsReadIn(const Contacts& c, bool& sevenBit, bool& same) {
  // TextAsRead looks at sixteen bytes from each text's first: they lie in the record.
  static_assert(offsetof(Contacts, Name) + 16 <= sizeof(Contacts) && offsetof(Contacts, City) + 16 <= sizeof(Contacts) &&
                offsetof(Contacts, CallSign) + 16 <= sizeof(Contacts) && offsetof(Contacts, Prov) + 16 <= sizeof(Contacts) &&
                offsetof(Contacts, Country) + 16 <= sizeof(Contacts) && offsetof(Contacts, Remarks) + 16 <= sizeof(Contacts));
  return TextAsRead<Sixteen>(c.Name, sevenBit, same) + TextAsRead<Sixteen>(c.City, sevenBit, same) +
         TextAsRead<Sixteen>(c.CallSign, sevenBit, same) + TextAsRead<Sixteen>(c.Prov, sevenBit, same) +
         TextAsRead<Sixteen>(c.Country, sevenBit, same) + TextAsRead<Sixteen>(c.Remarks, sevenBit, same);
}
inline std::size_t TextsAsRead(const Contacts& c, bool& sevenBit, bool& same) {
  return SixteenByteScans() ? TextsAsReadIn<true>(c, sevenBit, same) : TextsAsReadIn<false>(c, sevenBit, same);
}
template <bool Sixteen>
void EndTexts(Contacts& c) {
  EndText<Sixteen>(c.Name);
  EndText<Sixteen>(c.City);
  EndText<Sixteen>(c.CallSign);
  EndText<Sixteen>(c.Prov);
  EndText<Sixteen>(c.Country);
  EndText<Sixteen>(c.Remarks);
}

// The bytes of the fields the packed form carries, as a mask over each word of a record.
constexpr std::size_t kRecordWords = sizeof(Contacts) / 8;
static_assert(sizeof(Contacts) % 8 == 0);
using RecordMask = std::array<std::uint64_t, kRecordWords>;
constexpr void Mark(RecordMask& mask, std::size_t at, std::size_t size) {
  for (std::size_t b = at; b < at + size; ++b) mask[b / 8] |= std::uint64_t{0xFF} << (8 * (b % 8));
}
// Every field of the record's list but the reserved texts, which the packed form leaves out:
// a field added to the record counts as carried unless it is named here.
constexpr std::array<std::string_view, 6> kNotPacked = {"Reserved_Name",    "Reserved_City",    "Reserved_CallSign",
                                                        "Reserved_Prov",    "Reserved_Country", "Reserved_Remarks"};
constexpr RecordMask kCarriedBytes = [] {
  RecordMask m{};
  constexpr auto carried = FieldMask<Contacts>(kNotPacked);
  constexpr auto offsets = FieldOffsets<Contacts>();
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((carried[I] ? Mark(m, offsets[I], sizeof(FieldType<Contacts, I>)) : void()), ...);
  }(std::make_index_sequence<FieldCount<Contacts>()>{});
  return m;
}();

// Nothing but the packed fields of a record is stored: the reading's record holds zeros in
// its reserved fields and its padding alike, so that the next check finds it as it is.
void ZeroUncarriedBytes(Contacts& c) {
  char* bytes = reinterpret_cast<char*>(&c);
  for (std::size_t k = 0; k < kRecordWords; ++k) {
    if (~kCarriedBytes[k] == 0) continue;
    const std::uint64_t w = Load8(bytes + 8 * k) & kCarriedBytes[k];
    std::memcpy(bytes + 8 * k, &w, 8);
  }
}

// The bytes of a record no field carries, or'ed together: only the words that hold any are
// loaded (written out, a loop over the words is not unrolled).
template <std::size_t... K>
[[gnu::always_inline]] inline std::uint64_t SpareBytes(const char* record, std::index_sequence<K...>) {
  return ((~kCarriedBytes[K] != 0 ? Load8(record + 8 * K) & ~kCarriedBytes[K] : std::uint64_t{0}) | ...);
}

// The packed length of a record whose texts hold `texts` bytes: each text's codes and its
// ending zero, 7 bits each, after the head; the record ends on the byte holding its last bit.
using kept_block::PackedLength;

// Whether a record in use in slot `slot` holds, outside its texts, what the reading gives:
// the numbers within their packed bits, in use as 1, in its own slot, and zero in the bytes
// no field carries (reserved fields and padding).
[[gnu::always_inline]] inline bool SameOutsideTexts(const Contacts& c, std::size_t slot) {
  const bool numbers = (c.ID == static_cast<std::int64_t>(slot) + 1) & (c.ID <= kLastRecordNumber) & (c.Valid == 1) &
                       ((c.Call_Type & ~3) == 0) & ((c.Ring & ~3) == 0) &
                       ((static_cast<std::uint32_t>(c.Code) & ~static_cast<std::uint32_t>(kMaxContactCode)) == 0);
  return numbers & (SpareBytes(reinterpret_cast<const char*>(&c), std::make_index_sequence<kRecordWords>()) == 0);
}

}  // namespace

PackedText PackedRecordForm(const Contacts& c, std::size_t slot, std::int64_t& bytes, std::int64_t& textBytes) {
  // Looked at where it lies: the record the reading would give (EndAsRead) is not made.
  bool sevenBit = true;
  bool same = true;
  const auto texts = static_cast<std::int64_t>(TextsAsRead(c, sevenBit, same));
  if (!sevenBit) return PackedText::Repacked;
  bytes += PackedLength(texts);
  textBytes += texts;
  return same && SameOutsideTexts(c, slot) ? PackedText::Same : PackedText::Ended;
}

bool SevenBitTexts(const Contacts& c) {
  bool sevenBit = true;
  bool same = true;
  TextsAsRead(c, sevenBit, same);
  return sevenBit;
}

namespace {
template <bool Sixteen>
unsigned TextsPastSevenBitsIn(const Contacts& c) {
  unsigned past = 0;
  int k = 0;
  const auto one = [&](const auto& text) {
    bool sevenBit = true, same = true;
    TextAsRead<Sixteen>(text, sevenBit, same);
    past |= static_cast<unsigned>(!sevenBit) << k++;
  };
  one(c.Name);
  one(c.City);
  one(c.CallSign);
  one(c.Prov);
  one(c.Country);
  one(c.Remarks);
  return past;
}
}  // namespace

bool NumbersWithinPacking(const Contacts& c) {
  return c.Code >= 0 && c.Code <= kMaxContactCode && c.ID >= 1 && c.ID <= kLastRecordNumber && c.Call_Type >= 0 &&
         c.Call_Type <= 3 && c.Ring >= 0 && c.Ring <= 3;
}

unsigned TextsPastSevenBits(const Contacts& c) {
  return SixteenByteScans() ? TextsPastSevenBitsIn<true>(c) : TextsPastSevenBitsIn<false>(c);
}

void EndAsRead(Contacts& c) {
  // The numbers keep the bits their packed fields hold.
  c.ID = static_cast<std::int32_t>(static_cast<std::uint32_t>(c.ID) & kLastRecordNumber);
  c.Valid = 1;
  c.Call_Type = static_cast<std::int16_t>(c.Call_Type & 3);
  c.Code = static_cast<std::int32_t>(static_cast<std::uint32_t>(c.Code) & static_cast<std::uint32_t>(kMaxContactCode));
  c.Ring = static_cast<std::int16_t>(c.Ring & 3);
  c.MyFriend = 0;
  if (SixteenByteScans())
    EndTexts<true>(c);
  else
    EndTexts<false>(c);
  ZeroUncarriedBytes(c);
}

Contacts AsPackedAndRead(const Contacts& c, std::int64_t& bytes, std::int64_t& textBytes) {
  // The room after the record reads as zeros, as far as a whole-record read looks.
  std::uint8_t packed[kPackedRecordRoom + 128] = {};
  const std::int32_t n = PackContact(packed, c);
  PackedContactReader reader(packed);
  std::int32_t at = 0;
  Contacts r;
  reader.UnpackInto(at, r);
  bytes += n;
  textBytes += reader.TextBytes();
  return r;
}

bool MeasureKeptBlock(std::span<const Contacts> head, KeptDigitBlock& kept) {
  kept = {};
  kept.Slots.assign(head.size(), KeptDigitBlock::kAsRead);
  std::int64_t position = 0;
  for (std::size_t i = 0; i < head.size(); ++i) {
    const Contacts& c = head[i];
    std::uint8_t& slot = kept.Slots[i];
    if (c.MyFriend != 0) slot = KeptDigitBlock::kMarked;
    if (CarriesFriendMark(c)) kept.FriendMarks.push_back(static_cast<std::int32_t>(i));
    if (InUse(c) && !NumbersWithinPacking(c)) kept.NumbersPastPacking = true;
    if (!InUse(c)) {
      if (!IsUnlistedContact(c, i)) slot |= KeptDigitBlock::kReset;
      continue;
    }
    // The reading stores each record in the slot it names; the packing refuses a record
    // without room for its longest form (and says so).
    if (c.ID != static_cast<std::int64_t>(i) + 1 || position + kPackingRoom > static_cast<std::int64_t>(kContactStreamSize)) {
      kept = {};
      return false;
    }
    switch (PackedRecordForm(c, i, position, kept.TextBytes)) {
      case PackedText::Same:
        break;
      case PackedText::Ended:
        slot |= KeptDigitBlock::kEnded;
        break;
      case PackedText::Repacked: {
        std::uint8_t packed[kPackedRecordRoom];
        position += PackContact(packed, c);
        slot |= KeptDigitBlock::kRepacked;
        continue;  // counted as it is read
      }
    }
    ++kept.Records;
  }
  kept.Length = position + 1;
  kept.Kept = true;
  return true;
}

void AsReadTally::Add(const Contacts& c, std::size_t slot) {
  asRead_ = asRead_ && slot == next_;
  next_ = slot + 1;
  if (!asRead_) return;
  if (c.MyFriend != 0) marked_.push_back(static_cast<std::int32_t>(slot));
  // The tests of MeasureKeptBlock, of which a slot left as the reading leaves it passes all.
  if (!InUse(c)) {
    asRead_ = IsUnlistedContact(c, slot);
    return;
  }
  if (c.ID != static_cast<std::int64_t>(slot) + 1 || position_ + kPackingRoom > static_cast<std::int64_t>(kContactStreamSize)) {
    asRead_ = false;
    return;
  }
  asRead_ = PackedRecordForm(c, slot, position_, textBytes_) == PackedText::Same;
  ++records_;
}

void AsReadTally::AddEnded(const Contacts& c, std::size_t slot, std::size_t textBytes, bool sevenBit) {
  // As Add, the texts' part of PackedRecordForm given: ended as the reading ends them, so
  // Same when of 7-bit characters.
  asRead_ = asRead_ && slot == next_ && sevenBit && InUse(c) &&
            position_ + kPackingRoom <= static_cast<std::int64_t>(kContactStreamSize) && SameOutsideTexts(c, slot);
  next_ = slot + 1;
  if (c.MyFriend != 0) marked_.push_back(static_cast<std::int32_t>(slot));
  const auto texts = static_cast<std::int64_t>(textBytes);
  position_ += PackedLength(texts);
  textBytes_ += texts;
  ++records_;
}

bool AsReadTally::NoteAsRead(std::size_t headSlots, std::uint64_t stamp) const {
  if (!asRead_ || next_ != headSlots) return false;
  std::vector<std::int32_t> marked = marked_;
  // Told in slot order by Add; by Mark in any order.
  if (!std::is_sorted(marked.begin(), marked.end()) || std::adjacent_find(marked.begin(), marked.end()) != marked.end()) {
    std::sort(marked.begin(), marked.end());
    marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
  }
  DigitContactTextBytes() = {stamp, records_, textBytes_, position_ + 1, true, std::move(marked)};
  return true;
}

bool KeptAsRead(std::span<const Contacts> head, std::uint64_t stamp, KeptDigitBlock& kept) {
  const KnownTextBytes& known = DigitContactTextBytes();
  if (known.Stamp == 0 || known.Stamp != stamp || known.BlockLength <= 0) return false;
  kept = {};
  // Every number as the reading made it is within its packed bits.
  if (known.MarksKnown) {
    // Only the marked slots are looked at.
    kept.Slots.assign(head.size(), KeptDigitBlock::kAsRead);
    for (const std::int32_t i : known.Marked) {
      if (i < 0 || static_cast<std::size_t>(i) >= head.size()) continue;
      kept.Slots[static_cast<std::size_t>(i)] = KeptDigitBlock::kMarked;
      if (CarriesFriendMark(head[static_cast<std::size_t>(i)])) kept.FriendMarks.push_back(i);
    }
  } else {
    kept.Slots.resize(head.size());
    for (std::size_t i = 0; i < head.size(); ++i) {
      kept.Slots[i] = head[i].MyFriend != 0 ? KeptDigitBlock::kMarked : KeptDigitBlock::kAsRead;
      if (CarriesFriendMark(head[i])) kept.FriendMarks.push_back(static_cast<std::int32_t>(i));
    }
  }
  kept.Records = known.Records;
  kept.TextBytes = known.TextBytes;
  kept.Length = known.BlockLength;
  kept.Kept = true;
  return true;
}

AsReadThroughTaking::AsReadThroughTaking(std::span<const Contacts> head, std::uint64_t before)
    : head_(head),
      begin_(reinterpret_cast<const std::byte*>(head.data())),
      end_(begin_ + head.size_bytes()) {
  const KnownTextBytes& known = DigitContactTextBytes();
  kept_ = known.Stamp != 0 && known.Stamp == before && known.BlockLength > 0;
}

void AsReadThroughTaking::Taken(RefusedField field) {
  const auto* at = static_cast<const std::byte*>(field.At);
  // A value of another table; one in a slot the head did not hold made the head longer.
  if (at < begin_ || at >= end_) {
    onlyHere_ = false;
    return;
  }
  if (!kept_) return;
  const auto offset = static_cast<std::size_t>(at - begin_);
  // The numbers of the packed head a value may be taken in: none of them moves a record, ends
  // a text or sets a mark.
  const std::size_t in = offset % sizeof(Contacts);
  const auto within = [&](std::size_t from, std::size_t bytes) { return in >= from && in + field.Size <= from + bytes; };
  if (!within(offsetof(Contacts, Call_Type), sizeof(Contacts::Call_Type)) &&
      !within(offsetof(Contacts, Code), sizeof(Contacts::Code)) && !within(offsetof(Contacts, Ring), sizeof(Contacts::Ring))) {
    kept_ = false;
    return;
  }
  // Known as read, the record was as the reading leaves it, numbers and all, but for the
  // values just taken: it stays so while it is in use and they lie within their packed bits.
  const Contacts& c = head_[offset / sizeof(Contacts)];
  kept_ = c.Valid == 1 && ((c.Call_Type | c.Ring) & ~3) == 0 &&
          (static_cast<std::uint32_t>(c.Code) & ~static_cast<std::uint32_t>(kMaxContactCode)) == 0;
}

bool AsReadThroughTaking::Keep(std::size_t headSlots, std::uint64_t after) const {
  if (!kept_ || headSlots != head_.size()) return false;
  DigitContactTextBytes().Stamp = after;
  return true;
}

bool KeepAsReadThroughTaking(std::span<const Contacts> head, std::uint64_t before, std::uint64_t after,
                             std::span<const TakenValue> taken) {
  AsReadThroughTaking carry(head, before);
  for (const TakenValue& v : taken) carry.Taken(v.Field);
  return carry.Keep(head.size(), after);
}

bool ReadingLeftAsItWas(const KeptDigitBlock& kept, std::span<const Contacts> head, RefusedField field) {
  const auto* begin = reinterpret_cast<const std::byte*>(head.data());
  const auto* at = static_cast<const std::byte*>(field.At);
  if (!kept.Kept || kept.Slots.size() != head.size() || at < begin || at + field.Size > begin + head.size_bytes()) return false;
  const auto offset = static_cast<std::size_t>(at - begin);
  const std::size_t in = offset % sizeof(Contacts);
  // A marked slot left as read has its mark cleared and set again from the marks.
  if (in + field.Size > offsetof(Contacts, MyFriend) && in <= offsetof(Contacts, MyFriend)) return false;
  if (in + field.Size > sizeof(Contacts)) return false;
  return (kept.Slots[offset / sizeof(Contacts)] & KeptDigitBlock::kForm) == KeptDigitBlock::kAsRead;
}

void NoteMarksAsWritten(const KeptDigitBlock& kept, std::uint64_t stamp) {
  KnownTextBytes& known = DigitContactTextBytes();
  // The file's count of marks is 16 bits wide: a write of more keeps only the first ones.
  if (!kept.Kept || known.Stamp == 0 || known.Stamp != stamp || known.MarksKnown || kept.FriendMarks.size() > 0xFFFF)
    return;
  known.MarksKnown = true;
  known.Marked = kept.FriendMarks;
}

void ReadKeptBlock(std::span<Contacts> head, const KeptDigitBlock& kept, std::int64_t& records,
                   std::int64_t& textBytes) {
  // Read over any other table, the notes would name other records.
  if (head.size() != kept.Slots.size()) throw SubscriptError("Subscript out of range");
  records = kept.Records;
  textBytes = kept.TextBytes;
  std::int64_t bytes = 0;
  for (std::size_t i = 0; i < head.size(); ++i) {
    const std::uint8_t slot = kept.Slots[i];
    if (slot == KeptDigitBlock::kAsRead) continue;
    Contacts& c = head[i];
    switch (slot & KeptDigitBlock::kForm) {
      case KeptDigitBlock::kEnded:
        EndAsRead(c);
        break;
      case KeptDigitBlock::kRepacked:
        c = AsPackedAndRead(c, bytes, textBytes);
        ZeroUncarriedBytes(c);
        ++records;
        break;
      case KeptDigitBlock::kReset:
        ResetUnlistedContact(c, i);
        c.MyFriend = 0;
        break;
      default:
        c.MyFriend = 0;
        break;
    }
  }
}

}  // namespace tz
