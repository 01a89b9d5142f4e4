#pragma once
// Packed contacts: files store the contact list and the 500,000-entry digital contact list
// as a byte stream in which each contact in use takes a 6-byte head and its six texts in
// 7-bit characters, instead of 109 bytes.
//
//   bytes 0-2  Code, low 24 bits, little-endian
//   bytes 3-4  ID (the contact number), bits 0-15
//   byte 5     bits 0-3: ID bits 16-19; bits 4-5: Call_Type; bits 6-7: Ring
//   then       Name, City, CallSign, Prov, Country, Remarks: each character a 7-bit number,
//              each text ended by a 7-bit zero, one bit stream filling every byte from its
//              least significant bit up; the record ends on the byte holding the last bit.
//
// One buffer, ContactStream(), serves both lists for the whole run: packing one list
// replaces the other. After packing, ContactStreamLen counts the packed bytes plus one
// filler byte (0) after them; a file stores ContactStreamLen and that many bytes.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/contact_records.h"
#include "platform/cp_text.h"

namespace tz {

inline constexpr std::int32_t kContactStreamLastIndex = 44'500'000;
inline constexpr std::size_t kContactStreamSize = kContactStreamLastIndex + 1;

class PackedContactStream {
 public:
  PackedContactStream();

  std::uint8_t* data() { return bytes_.get(); }
  const std::uint8_t* data() const { return bytes_.get(); }
  static constexpr std::size_t size() { return kContactStreamSize; }

  // The bytes a file stores: ContactStreamLen bytes from index 0 (none when it is below 1).
  std::span<const std::uint8_t> Stored() const;
  // Takes a file's packed block from index 0 and sets ContactStreamLen to its length; false,
  // and nothing changed, when the block is longer than the buffer.
  bool Load(std::span<const std::uint8_t> block);
  // Every byte zero and ContactStreamLen 0, as made; the pages are given back rather than
  // written, so a clear costs what was touched since.
  void Clear();

  std::int32_t ContactStreamLen = 0;

 private:
  struct Free {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };
  // Zero pages straight from the system: the 44.5 MB cost nothing until packing touches them.
  std::unique_ptr<std::uint8_t[], Free> bytes_;
};

PackedContactStream& ContactStream();

// 2^n for n = 0 .. 7; any other n shows "Get_2Deep Error" and gives 1.
std::int16_t Get_2Deep(std::int32_t n);

// The six texts of a contact in the order every packed form keeps them (this packing and the
// radio's packed records): `each(text)` for Name, City, CallSign, Prov, Country, Remarks.
template <class C, class Each>
void ForEachPackedText(C& c, Each&& each) {
  each(c.Name);
  each(c.City);
  each(c.CallSign);
  each(c.Prov);
  each(c.Country);
  each(c.Remarks);
}

// RTrimNullView(field).size() without a byte-by-byte pass: the first NUL ends the text (the
// blanks before it stay); without one the trailing blanks go. Eight bytes are looked at
// together, for the passes over every text of the large lists. The same of `n` bytes at `p`
// for a text whose width is known only at run time.
inline std::size_t TextSize(const char* p, std::size_t n) {
  static_assert(std::endian::native == std::endian::little);
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + i, 8);
    // The lowest byte flagged is the first zero byte.
    const std::uint64_t zero = (w - kOnes) & ~w & kHigh;
    if (zero != 0) return i + static_cast<std::size_t>(std::countr_zero(zero)) / 8;
  }
  for (; i < n; ++i)
    if (p[i] == '\0') return i;
  while (n > 0 && p[n - 1] == ' ') --n;
  return n;
}
template <std::size_t N>
[[gnu::always_inline]] inline std::size_t TextSize(const FixedText<N>& field) {
  if constexpr (N >= 8 && N <= 16) {
    // The contact texts: two words cover the field (the second overlapping the first for
    // fewer than 16 bytes), so neither the NUL nor the trailing blanks need a byte loop.
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    constexpr std::uint64_t kBlanks = 0x2020202020202020u;
    constexpr std::size_t kLast = N - 8;
    const char* p = field.bytes.data();
    std::uint64_t w0, w1;
    std::memcpy(&w0, p, 8);
    std::memcpy(&w1, p + kLast, 8);
    // Without branches: the lengths of half a million records take every value, and a
    // mispredicted branch per text would cost more than the rest of the work.
    // The lowest byte flagged is the first zero byte (a borrow flags only bytes above it).
    const std::uint64_t zero0 = (w0 - kOnes) & ~w0 & kHigh;
    const std::uint64_t zero1 = (w1 - kOnes) & ~w1 & kHigh;
    const std::size_t nul0 = static_cast<std::size_t>(std::countr_zero(zero0)) / 8;
    const std::size_t nul1 = kLast + static_cast<std::size_t>(std::countr_zero(zero1)) / 8;  // N when none
    const std::size_t nul = zero0 != 0 ? nul0 : nul1;
    // No NUL: the text less its trailing blanks, the last byte that is not a blank found in
    // the second word, else in the bytes of the first that the second does not cover.
    const std::uint64_t other1 = w1 ^ kBlanks;
    std::uint64_t other0 = 0;
    if constexpr (kLast > 0) other0 = (w0 ^ kBlanks) & (~std::uint64_t{0} >> (64 - 8 * kLast));
    const std::size_t kept1 = kLast + (static_cast<std::size_t>(std::bit_width(other1)) + 7) / 8;
    const std::size_t kept0 = (static_cast<std::size_t>(std::bit_width(other0)) + 7) / 8;
    const std::size_t kept = other1 != 0 ? kept1 : kept0;
    return (zero0 | zero1) != 0 ? nul : kept;
  } else {
    return TextSize(field.bytes.data(), N);
  }
}

// The last character code a packed text carries; any other is written as "?".
inline constexpr unsigned char kLastSevenBit = 126;
// Whether a text comes back from the packed form as it is (RTrimNull of it): every byte at
// most kLastSevenBit.
bool KeepsSevenBit(CpView text);
// The 7-bit code of each character of the text (RTrimNull of it), as it is packed and comes
// back: "?" for a byte above kLastSevenBit, one "?" for a whole double-byte character.
std::string SevenBitCodes(CpView text);
// Each text of contact `c` that comes back from the packed form otherwise than it is (a
// character the 7 bits do not carry as "?"), in the packed order: `each(text, as packed)`.
template <class C, class Each>
void ForEachTextPackingChanges(C& c, Each&& each) {
  ForEachPackedText(c, [&](auto& text) {
    if (!KeepsSevenBit(text.View())) each(text, CpText::OfBytes(SevenBitCodes(text.View())));
  });
}

// The ID a packed record's head names (its slot + 1): bytes 3 to 5 of the six from `head`,
// the top four bits of the last being the call type and ring.
template <class Byte>
constexpr std::int32_t PackedHeadId(const Byte* head) {
  return static_cast<std::int32_t>(head[3] | (head[4] << 8) | ((head[5] & 15u) << 16));
}

// Writes one text at (bytePos, bitPos) of the buffer and advances both. The text is taken
// through RTrimNull; a character whose code is above 126, and a double-byte character, is
// written as "?". The room from bitPos on must be zero. False, with nothing further written,
// when the text would run past the end of the buffer.
bool Put7BitText(std::int32_t& bytePos, std::int32_t& bitPos, CpView text);
// Reads the packed form out of any byte buffer: the contact stream here, the field stream
// of a codeplug file in the file readers. A byte outside the buffer reads as 0, so a text
// ends there at the latest and nothing beyond the buffer is ever read; Overran() tells
// whether a read needed such a byte, and each caller decides what that means.
class PackedContactReader {
 public:
  explicit PackedContactReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // One text at (bytePos, bitPos), both moved past its ending zero; the text comes without
  // it. OverflowError (nothing moved) when the position would pass the largest 32-bit index.
  CpText Get7BitText(std::int32_t& bytePos, std::int32_t& bitPos);
  // One packed contact at `position`, moved to the byte after it: Valid 1, the packed fields
  // and texts (each text, one NUL, then spaces), every other field 0. OverflowError as above.
  Contacts UnpackContact(std::int32_t& position);
  // The same into `out`, every byte of which is written: the record UnpackContact gives.
  // When it throws, `out` holds part of the record.
  void UnpackInto(std::int32_t& position, Contacts& out);

  bool Overran() const { return overran_; }
  // The lengths of the texts UnpackInto and UnpackContact have given so far, as TextSize
  // takes them from the fields, summed.
  std::int64_t TextBytes() const { return textBytes_; }

 private:
  std::uint8_t At(std::int64_t i);
  // The 7-bit character at bit position `bit` (8 a byte), which moves past it.
  unsigned Code(std::int64_t& bit);
  std::string Text(std::int64_t& bit);
  // Gives TextSize of the field it wrote.
  template <std::size_t N>
  std::size_t TextInto(std::int64_t& bit, FixedText<N>& field);
  // A position as the 32-bit index the callers keep.
  static std::int32_t Index(std::int64_t i);

  std::span<const std::uint8_t> bytes_;
  bool overran_ = false;
  std::int64_t textBytes_ = 0;
};

// What the open's unpacking learned of the digital contacts it stored, for the passes that
// would otherwise measure every text of half a million records again (the radio's packed
// area is as long as their texts): trusted while the table still carries `Stamp`
// (Table::ContentStamp), which no change and no other records ever carry.
struct KnownTextBytes {
  std::uint64_t Stamp = 0;   // 0: nothing known
  std::int64_t Records = 0;  // the records in use
  std::int64_t TextBytes = 0;  // TextSize of each of their texts, summed
  // The length of the block they pack to, its filler byte included, when the reading knows
  // the records are as it made them from that very block (0: not known).
  std::int64_t BlockLength = 0;
  // When the code that noted them knows it (MarksKnown): the slots whose friend mark is set
  // (MyFriend not 0), ascending, every other slot's mark being 0. The passes that look only at
  // the marks of records known as read then need not walk every record.
  bool MarksKnown = false;
  std::vector<std::int32_t> Marked;
};
KnownTextBytes& DigitContactTextBytes();

// Reads one text at (bytePos, bitPos) of ContactStream() and advances both past its ending
// zero. Bytes at or beyond ContactStreamLen read as 0, so a text never runs past the stream
// it belongs to.
CpText Get7BitText(std::int32_t& bytePos, std::int32_t& bitPos);

// Packs one contact at `position` and advances it past the record. A Code above 24 bits or
// an ID above 20 bits keeps its low bits, and so do Call_Type and Ring (2 bits each). A
// position whose record could run past the buffer is refused: the message
// "SetContacts_Compression_Error", the position unchanged, false.
bool SetContacts_Compression(std::int32_t& position, const Contacts& contact);
// Reads one packed contact at `position` of ContactStream(), as Get7BitText reads its
// texts, and advances it past the record. SubscriptError for a position outside the buffer.
Contacts UnpackContact(std::int32_t& position);

// The most bytes packing one record writes from its first byte on (its longest form is 88).
inline constexpr std::size_t kPackedRecordRoom = 97;
// Packs `contact` at `out` as the list packing packs each record (up to kPackedRecordRoom
// bytes are written) and gives the record's length.
std::int32_t PackContact(std::uint8_t* out, const Contacts& contact);

// Packs every contact in use of `list` (slot order) from position 0, then writes the filler
// byte and sets ContactStreamLen. The file writers run it over the file-image contact list
// or digital contact list.
void PackContactList(std::span<const Contacts> list);
// Unpacks `count` contacts from position 0 into slots 0, 1, 2 ... of `list`, calling
// `step` once per contact. When the stream runs out first (a record reaching
// ContactStreamLen), that slot and every later one up to count - 1 are marked not in use
// and the result is false, for the caller to tell where the file ran out; the slots before
// keep what was read. A count above the list's capacity throws SubscriptError before anything
// changes. The file loaders run it over the file-image contact list or digital contact list.
bool LoadPackedContactList(std::span<Contacts> list, std::int32_t count, const std::function<void()>& step = {});

// An unused contact slot as a reader or a reset leaves it: every number 0, every text one
// NUL then blanks. Made once: the tables it fills hold up to 500,000 records.
const Contacts& UnusedContact();

}  // namespace tz
