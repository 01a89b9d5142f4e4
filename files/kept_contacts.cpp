#include "files/kept_contacts.h"

#include <cstddef>
#include <algorithm>
#include <cstring>
#include <type_traits>
#include <cstdio>

#include "core/record_in_use.h"
#include "files/stream_sections.h"
#include "platform/numbers.h"

namespace tz {
namespace {

// The packed head: 24 bits of code, 20 of record number, 2 each of call type and ring.
constexpr std::int64_t kHeadBytes = 6;
constexpr std::int64_t kLastRecordNumber = 0xFFFFF;
// The room the packing needs free from a record's first byte on to pack it at all.
constexpr std::int64_t kPackingRoom = kHeadBytes + 83;

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHigh = 0x8080808080808080u;
constexpr std::uint64_t kBlanks = 0x2020202020202020u;

std::uint64_t Load8(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// The low m bytes of a word (none for m <= 0, all for m >= 8).
std::uint64_t LowBytes(std::int64_t m) {
  if (m <= 0) return 0;
  if (m >= 8) return ~std::uint64_t{0};
  return ~std::uint64_t{0} >> (64 - 8 * m);
}

// Eight bytes of a field whose text runs m bytes from the first of them, as the reading
// ends it: the text's bytes, then a NUL at m and blanks after it.
std::uint64_t Ended(std::uint64_t w, std::int64_t m) {
  if (m >= 8) return w;
  if (m < 0) return kBlanks;
  const std::uint64_t keep = LowBytes(m);
  return (w & keep) | (kBlanks & ~keep & ~(std::uint64_t{0xFF} << (8 * m)));
}

// Whether no byte of `text` (the bytes outside the text 0) is above kLastSevenBit: 128 or
// more, or 127 (which the added one carries into the top bit).
bool SevenBitWord(std::uint64_t text) { return ((text | (text + kOnes)) & kHigh) == 0; }

// `to` as the reading leaves the field `from` of 7-bit characters, a word at a time (the
// last word of a field of 9 to 15 bytes overlaps the first). Gives TextSize of `from`;
// `sevenBit` is cleared when a byte of the text is above kLastSevenBit.
template <std::size_t N>
std::size_t EndedText(const FixedText<N>& from, FixedText<N>& to, bool& sevenBit) {
  static_assert(N >= 8 && N <= 16);
  const auto n = static_cast<std::int64_t>(TextSize(from));
  const char* in = from.bytes.data();
  char* out = to.bytes.data();
  const std::uint64_t w0 = Load8(in);
  sevenBit = sevenBit && SevenBitWord(w0 & LowBytes(n));
  const std::uint64_t e0 = Ended(w0, n);
  std::memcpy(out, &e0, 8);
  if constexpr (N > 8) {
    constexpr auto kLast = static_cast<std::int64_t>(N) - 8;
    const std::uint64_t w1 = Load8(in + kLast);
    sevenBit = sevenBit && SevenBitWord(w1 & LowBytes(n - kLast));
    const std::uint64_t e1 = Ended(w1, n - kLast);
    std::memcpy(out + kLast, &e1, 8);
  }
  return static_cast<std::size_t>(n);
}

// Whether slot `slot` (from 0), not in use, already holds what the reading's reset gives it.
bool IsReadersReset(const Contacts& c, std::size_t slot) {
  const Contacts& u = UnusedContact();
  const auto number = static_cast<std::int64_t>(slot) + 1;
  return c.ID == number && c.Valid == 0 && c.Call_Type == 0 && c.Code == number && c.Ring == 0 &&
         c.Name == u.Name && c.City == u.City && c.CallSign == u.CallSign && c.Prov == u.Prov &&
         c.Country == u.Country && c.Remarks == u.Remarks;
}

}  // namespace

bool SevenBitTexts(const Contacts& c) {
  bool sevenBit = true;
  std::int64_t textBytes = 0;
  AsReadEnded(c, sevenBit, textBytes);
  return sevenBit;
}

Contacts AsReadEnded(const Contacts& c, bool& sevenBit, std::int64_t& textBytes) {
  Contacts r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  // The numbers keep the bits their packed fields hold.
  r.ID = static_cast<std::int32_t>(static_cast<std::uint32_t>(c.ID) & kLastRecordNumber);
  r.Valid = 1;
  r.Call_Type = static_cast<std::int16_t>(c.Call_Type & 3);
  r.Code = static_cast<std::int32_t>(static_cast<std::uint32_t>(c.Code) & static_cast<std::uint32_t>(kMaxContactCode));
  r.Ring = static_cast<std::int16_t>(c.Ring & 3);
  sevenBit = true;
  std::size_t texts = EndedText(c.Name, r.Name, sevenBit);
  texts += EndedText(c.City, r.City, sevenBit);
  texts += EndedText(c.CallSign, r.CallSign, sevenBit);
  texts += EndedText(c.Prov, r.Prov, sevenBit);
  texts += EndedText(c.Country, r.Country, sevenBit);
  texts += EndedText(c.Remarks, r.Remarks, sevenBit);
  textBytes += static_cast<std::int64_t>(texts);
  return r;
}

PackedText PackedRecordForm(const Contacts& c, std::size_t slot, std::int64_t& bytes, std::int64_t& textBytes) {
  bool sevenBit = true;
  std::int64_t texts = 0;
  Contacts r = AsReadEnded(c, sevenBit, texts);
  if (!sevenBit) return PackedText::Repacked;
  // Each text's codes and its ending zero, 7 bits each; the record ends on the byte holding
  // its last bit.
  bytes += kHeadBytes + (7 * (texts + 6) + 7) / 8;
  textBytes += texts;
  r.MyFriend = c.MyFriend;
  const bool same = c.ID == static_cast<std::int64_t>(slot) + 1 && std::memcmp(&r, &c, sizeof r) == 0;
  return same ? PackedText::Same : PackedText::Ended;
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
    if (!InUse(c)) {
      if (!IsReadersReset(c, i)) slot |= KeptDigitBlock::kReset;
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
      case KeptDigitBlock::kEnded: {
        bool sevenBit = true;
        std::int64_t texts = 0;
        c = AsReadEnded(c, sevenBit, texts);
        break;
      }
      case KeptDigitBlock::kRepacked:
        c = AsPackedAndRead(c, bytes, textBytes);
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
