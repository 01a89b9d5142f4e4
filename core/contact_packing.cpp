#include "core/contact_packing.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <new>

#include "core/record_in_use.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"
#include "platform/pages.h"
#include "platform/prompt.h"

namespace tz {
namespace {

constexpr std::int32_t kHeadBytes = 6;
// Cleared after the head of every record: the six texts at their full lengths, 93
// characters of 7 bits, take at most 82 bytes.
constexpr std::int32_t kTextRoom = 83;
// What packing one record may write: its room and the bytes one store of eight reaches past it.
constexpr std::int32_t kRecordRoom = kHeadBytes + kTextRoom + 8;

constexpr char kPackError[] = "SetContacts_Compression_Error";

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHigh = 0x8080808080808080u;

std::uint64_t Load8(const void* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// Eight bytes below 128 as eight 7-bit codes in the low 56 bits, the first byte lowest.
std::uint64_t Gather7(std::uint64_t x) {
  x = (x & 0x007F007F007F007Fu) | ((x & 0x7F007F007F007F00u) >> 1);
  x = (x & 0x00003FFF00003FFFu) | ((x & 0x3FFF00003FFF0000u) >> 2);
  return (x & 0x000000000FFFFFFFu) | ((x & 0x0FFFFFFF00000000u) >> 4);
}

// The reverse: the low 56 bits as eight 7-bit codes, one a byte.
std::uint64_t Spread7(std::uint64_t x) {
  x = (x & 0x000000000FFFFFFFu) | ((x & 0x00FFFFFFF0000000u) << 4);
  x = (x & 0x00003FFF00003FFFu) | ((x & 0x0FFFC0000FFFC000u) << 2);
  return (x & 0x007F007F007F007Fu) | ((x & 0x3F803F803F803F80u) << 1);
}

// The 7-bit codes of a record's texts, least significant bit first, gathered in one 64-bit
// word of which the whole bytes are stored as they fill. Each store writes eight bytes, so
// up to seven bytes after the record's last one are written (as zeros) too.
class CodeSink {
 public:
  explicit CodeSink(std::uint8_t* out) : start_(out), out_(out) {}

  // `count` bits (at most 56) of `bits`, the bits above them 0.
  void Put(std::uint64_t bits, unsigned count) {
    bits_ |= bits << count_;
    count_ += count;
    std::memcpy(out_, &bits_, 8);
    const unsigned whole = count_ / 8;
    out_ += whole;
    bits_ = whole == 0 ? bits_ : bits_ >> (8 * whole);
    count_ %= 8;
  }
  // The bytes written, the last one partly filled with zeros above the last code.
  std::int32_t Finish() {
    if (count_ > 0) *out_++ = static_cast<std::uint8_t>(bits_);
    return static_cast<std::int32_t>(out_ - start_);
  }

 private:
  std::uint8_t* start_;
  std::uint8_t* out_;
  std::uint64_t bits_ = 0;
  unsigned count_ = 0;  // below 8 between the calls
};

// One text as SevenBitCodes gives it, then its ending zero. Eight characters go at a time
// while none is above kLastSevenBit; the last group carries the ending zero with it.
template <std::size_t N>
void PutText(CodeSink& sink, const FixedText<N>& field) {
  static_assert(N >= 8);
  const auto* p = reinterpret_cast<const unsigned char*>(field.bytes.data());
  const std::size_t n = TextSize(field);
  std::size_t i = 0;
  while (i < n) {
    const std::size_t left = n - i;
    std::uint64_t w;
    if (i + 8 <= N) {
      w = Load8(p + i);
    } else {
      w = Load8(p + N - 8) >> (8 * (i + 8 - N));  // the field's last bytes, moved down
    }
    if (left < 8) w &= (std::uint64_t{1} << (8 * left)) - 1;  // zero codes after the text: its end
    // A byte above 126: 128 or more, or 127 (which the added one carries into the top bit).
    if (((w | (w + kOnes)) & kHigh) == 0) {
      if (left < 8) {
        sink.Put(Gather7(w), static_cast<unsigned>(7 * (left + 1)));
        return;
      }
      sink.Put(Gather7(w), 56);
      i += 8;
      continue;
    }
    // One character at a time up to the group's end, its codes gathered and put at once.
    std::uint64_t codes = 0;
    unsigned k = 0;
    for (const std::size_t end = i + std::min<std::size_t>(left, 8); i < end; ++i) {
      unsigned b = p[i];
      if (b > kLastSevenBit) {
        if (IsLeadByte(static_cast<unsigned char>(b)) && i + 1 < n) ++i;  // one "?" for the whole character
        b = '?';
      }
      codes |= std::uint64_t{b} << (8 * k++);
    }
    sink.Put(Gather7(codes), 7 * k);
  }
  sink.Put(0, 7);
}

// Packs the record at `out` (the head, then the texts) and gives its length. The bytes
// from the head on need not be clear; up to kRecordRoom bytes may be written.
std::int32_t PackOneContact(std::uint8_t* out, const Contacts& c) {
  const auto code = static_cast<std::uint32_t>(c.Code) & static_cast<std::uint32_t>(kMaxContactCode);
  const auto id = static_cast<std::uint32_t>(c.ID) & 0xFFFFFu;
  out[0] = static_cast<std::uint8_t>(code);
  out[1] = static_cast<std::uint8_t>(code >> 8);
  out[2] = static_cast<std::uint8_t>(code >> 16);
  out[3] = static_cast<std::uint8_t>(id);
  out[4] = static_cast<std::uint8_t>(id >> 8);
  // Call types and rings outside 0..3 (a ring can come from the radio as 0..15) keep their
  // low bits rather than losing the whole contact from the file.
  out[5] = static_cast<std::uint8_t>((id >> 16) | ((static_cast<unsigned>(c.Call_Type) & 3u) << 4) |
                                     ((static_cast<unsigned>(c.Ring) & 3u) << 6));
  CodeSink sink(out + kHeadBytes);
  ForEachPackedText(c, [&](const auto& text) { PutText(sink, text); });
  return kHeadBytes + sink.Finish();
}

// ---- A whole record at a time -------------------------------------------------------------
//
// A record's texts start on a byte, so seven bytes from there hold eight whole codes: the
// codes are spread a word at a time, the ends of the six texts found among them at once, and
// each field made of two words, with no pass and no branch per character or per text.

constexpr std::uint64_t kBlanks = 0x2020202020202020u;
// Thirteen words of eight codes: the six texts at their fields' lengths take 99 with their ends.
constexpr std::size_t kRecordWords = 13;
// The bytes a whole-record read may look at from the record's first byte on.
constexpr std::int64_t kRecordReach = kHeadBytes + 7 * (kRecordWords - 1) + 8;

constexpr auto kOnesIn = [] {
  std::array<std::uint8_t, 256> n{};
  for (unsigned i = 0; i < 256; ++i) n[i] = static_cast<std::uint8_t>(std::popcount(i));
  return n;
}();

// The bytes of a field made of eight codes `w`, the text running m codes from the first:
// (w & kEndKeep[i]) | kEndFill[i] for i = m + 1, m taken to -1 .. 8. The codes before m are
// kept, a NUL stands at m and blanks after it; m of 8 or more keeps all eight, and a text
// that ended before them (m below 0) leaves only blanks. Tables, so that neither a branch
// nor a shift by a varying count is spent on each of the twelve words of a record.
constexpr auto kEndKeep = [] {
  std::array<std::uint64_t, 10> keep{};
  for (int m = 0; m <= 8; ++m) keep[static_cast<std::size_t>(m + 1)] = m == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * m)) - 1;
  return keep;
}();
constexpr auto kEndFill = [] {
  std::array<std::uint64_t, 10> fill{};
  fill[0] = kBlanks;
  for (int m = 0; m < 8; ++m) {
    const std::uint64_t keep = (std::uint64_t{1} << (8 * m)) - 1;
    fill[static_cast<std::size_t>(m + 1)] = kBlanks & ~keep & ~(std::uint64_t{0xFF} << (8 * m));
  }
  return fill;
}();

[[gnu::always_inline]] inline std::uint64_t Ended(std::uint64_t w, std::int64_t m) {
  const auto i = static_cast<std::size_t>(std::clamp<std::int64_t>(m, -1, 8) + 1);
  return (w & kEndKeep[i]) | kEndFill[i];
}

// The field of a text of n codes starting at code s of `codes` (one code a byte, readable
// 16 bytes past the text's start); false, nothing written, when the text is longer than the
// field. Adds TextSize of the field to `textBytes`.
template <std::size_t N>
[[gnu::always_inline]] inline bool PutField(FixedText<N>& field, const std::uint8_t* codes, std::size_t s,
                                            std::size_t n, std::int64_t& textBytes) {
  static_assert(N >= 8 && N <= 16);
  if (n > N) return false;
  // Stored a word at a time straight into the field: the last word of a field of 9 to 15
  // bytes overlaps the first.
  char* out = field.bytes.data();
  const std::uint64_t w0 = Ended(Load8(codes + s), static_cast<std::int64_t>(n));
  std::memcpy(out, &w0, 8);
  if constexpr (N == 16) {
    const std::uint64_t w1 = Ended(Load8(codes + s + 8), static_cast<std::int64_t>(n) - 8);
    std::memcpy(out + 8, &w1, 8);
  } else if constexpr (N > 8) {
    const std::uint64_t w1 = Ended(Load8(codes + s + 8), static_cast<std::int64_t>(n) - 8);
    const std::uint64_t tail = (w0 >> (8 * (N - 8))) | (w1 << (8 * (16 - N)));
    std::memcpy(out + N - 8, &tail, 8);
  }
  std::size_t size = n;
  // A full field holds no NUL: its trailing blanks are not counted.
  if (n == N)
    while (size > 0 && out[size - 1] == ' ') --size;
  textBytes += static_cast<std::int64_t>(size);
  return true;
}

// A record made from its six head bytes (code, ID, call type, ring), every text empty.
template <class Byte>
void StartFromHead(const Byte* h, Contacts& c) {
  std::memset(static_cast<void*>(&c), 0, sizeof c);
  c.Code = static_cast<std::int32_t>(h[0] | (h[1] << 8) | (h[2] << 16));
  c.ID = PackedHeadId(h);
  c.Valid = 1;
  c.Call_Type = static_cast<std::int16_t>((h[5] >> 4) & 3u);
  c.Ring = static_cast<std::int16_t>(h[5] >> 6);
}

// The record whose head is at `head` (kRecordReach bytes readable from there) into `c`, and
// the bytes it takes; 0 when a text is longer than its field, or the six do not end within
// kRecordWords words: the reader then reads it a character at a time.
std::int64_t UnpackWhole(const std::uint8_t* head, Contacts& c, std::int64_t& textBytes) {
  const std::uint8_t* t = head + kHeadBytes;
  std::uint64_t words[kRecordWords + 2];
  // Byte k: bit j set when code j of word k is 0. Kept a byte a word and read as two words
  // afterwards: shifting a flag word into place on every word costs more than the rest.
  std::uint8_t ends[16] = {};
  unsigned found = 0;
  std::size_t k = 0;
  for (;; ++k) {
    if (k == kRecordWords) return 0;
    const std::uint64_t w = Spread7(Load8(t + 7 * k) & 0x00FFFFFFFFFFFFFFu);
    words[k] = w;
    // Every code is below 128, so adding 127 sets the top bit of each one but 0.
    const std::uint64_t zero = ~(w + 0x7F7F7F7F7F7F7F7Fu) & kHigh;
    const auto bits = static_cast<std::uint8_t>(((zero >> 7) * 0x0102040810204080u) >> 56);  // byte j's flag to bit j
    ends[k] = bits;
    found += kOnesIn[bits];
    if (found >= 6) break;
  }
  words[k + 1] = 0;
  words[k + 2] = 0;
  // Code k is byte k of the words.
  const auto* codes = reinterpret_cast<const std::uint8_t*>(words);
  // Bit k of the pair: code k is 0.
  std::uint64_t low = Load8(ends);
  std::uint64_t high = Load8(ends + 8);
  StartFromHead(head, c);
  std::size_t start = 0;
  bool fits = true;
  std::int64_t bytes = 0;
  const auto next = [&](auto& field) __attribute__((always_inline)) {
    std::size_t end;
    if (low != 0) {
      end = static_cast<std::size_t>(std::countr_zero(low));
      low &= low - 1;
    } else {
      end = 64 + static_cast<std::size_t>(std::countr_zero(high));
      high &= high - 1;
    }
    fits = PutField(field, codes, start, end - start, bytes) && fits;
    start = end + 1;
  };
  // In the order of ForEachPackedText, called out so that each is made in place.
  next(c.Name);
  next(c.City);
  next(c.CallSign);
  next(c.Prov);
  next(c.Country);
  next(c.Remarks);
  if (!fits) return 0;
  textBytes += bytes;
  // The record ends on the byte that holds its last bit.
  return kHeadBytes + static_cast<std::int64_t>((7 * start + 7) / 8);
}

}  // namespace

std::uint8_t PackedContactReader::At(std::int64_t i) {
  if (i >= 0 && i < static_cast<std::int64_t>(bytes_.size())) return bytes_[static_cast<std::size_t>(i)];
  overran_ = true;
  return 0;
}

unsigned PackedContactReader::Code(std::int64_t& bit) {
  const std::int64_t i = bit >> 3;
  const auto p = static_cast<std::int32_t>(bit & 7);
  unsigned v;
  if (i >= 0 && i + 1 < static_cast<std::int64_t>(bytes_.size())) {
    // Both bytes a character can touch lie inside: one 16-bit window, no checks.
    const std::uint8_t* b = bytes_.data() + i;
    v = ((static_cast<unsigned>(b[0]) | static_cast<unsigned>(b[1]) << 8) >> p) & 127u;
  } else {
    // Only the bytes the character covers are asked for.
    v = static_cast<unsigned>(At(i)) >> p;
    if (p <= 1) v &= 127;
    else v += (static_cast<unsigned>(At(i + 1)) & ((1u << (p - 1)) - 1)) << (8 - p);
  }
  bit += 7;
  return v;
}

std::string PackedContactReader::Text(std::int64_t& bit) {
  std::string text;
  for (;;) {
    const unsigned v = Code(bit);
    if (v == 0) return text;
    text.push_back(static_cast<char>(v));
  }
}

template <std::size_t N>
[[gnu::always_inline]] inline std::size_t PackedContactReader::TextInto(std::int64_t& bit, FixedText<N>& field) {
  // The field as AssignEnded leaves it: the text cut to N bytes (7-bit characters are never
  // half of a double-byte one), then one NUL and blanks when it is shorter.
  char* out = field.bytes.data();
  const std::uint8_t* data = bytes_.data();
  const auto size = static_cast<std::int64_t>(bytes_.size());
  std::int64_t b = bit;
  std::size_t n = 0;
  for (;;) {
    const std::int64_t i = b >> 3;
    // Eight characters at a time while eight bytes from here lie inside the buffer.
    if (i >= 0 && i + 8 <= size) [[likely]] {
      const std::uint64_t codes = Spread7(Load8(data + i) >> (b & 7));
      const std::uint64_t zero = (codes - kOnes) & ~codes & kHigh;  // the lowest is the first 0
      const std::size_t k = zero == 0 ? 8 : static_cast<std::size_t>(std::countr_zero(zero)) / 8;
      if (n + 8 <= N) std::memcpy(out + n, &codes, 8);  // the bytes after the text are set below
      else if (n < N) std::memcpy(out + n, &codes, std::min(k, N - n));
      n += k;
      if (k < 8) {
        b += 7 * static_cast<std::int64_t>(k + 1);
        break;
      }
      b += 56;
      continue;
    }
    const unsigned v = Code(b);
    if (v == 0) break;
    if (n < N) out[n] = static_cast<char>(v);
    ++n;
  }
  bit = b;
  if (n < N) {
    out[n] = '\0';
    std::memset(out + n + 1, ' ', N - n - 1);
    return n;
  }
  // A full field holds no NUL (no code is 0): its trailing blanks are not counted.
  std::size_t kept = N;
  while (kept > 0 && out[kept - 1] == ' ') --kept;
  return kept;
}

std::int32_t PackedContactReader::Index(std::int64_t i) {
  if (i > std::numeric_limits<std::int32_t>::max()) throw OverflowError("Overflow");
  return static_cast<std::int32_t>(i);
}

CpText PackedContactReader::Get7BitText(std::int32_t& bytePos, std::int32_t& bitPos) {
  std::int64_t bit = std::int64_t{bytePos} * 8 + bitPos;
  std::string text = Text(bit);
  bytePos = Index(bit >> 3);
  bitPos = static_cast<std::int32_t>(bit & 7);
  return CpText::OfBytes(std::move(text));
}

void PackedContactReader::UnpackInto(std::int32_t& position, Contacts& c) {
  const std::int64_t i = position;
  if (i >= 0 && i + kRecordReach <= static_cast<std::int64_t>(bytes_.size())) {
    const std::int64_t n = UnpackWhole(bytes_.data() + i, c, textBytes_);
    if (n > 0) {
      position = Index(i + n);
      return;
    }
  }
  std::uint32_t h[kHeadBytes];
  if (i >= 0 && i + kHeadBytes <= static_cast<std::int64_t>(bytes_.size())) {
    for (int k = 0; k < kHeadBytes; ++k) h[k] = bytes_[static_cast<std::size_t>(i + k)];
  } else {
    for (int k = 0; k < kHeadBytes; ++k) h[k] = At(i + k);
  }
  StartFromHead(h, c);
  std::int64_t bit = (i + kHeadBytes) * 8;
  ForEachPackedText(c, [&](auto& text) { textBytes_ += static_cast<std::int64_t>(TextInto(bit, text)); });
  // The record ends on the byte that holds its last bit.
  position = Index((bit + 7) >> 3);
}

Contacts PackedContactReader::UnpackContact(std::int32_t& position) {
  Contacts c;
  std::int32_t at = position;
  UnpackInto(at, c);
  position = at;
  return c;
}

PackedContactStream::PackedContactStream()
    : bytes_(static_cast<std::uint8_t*>(std::calloc(kContactStreamSize, 1))) {
  if (!bytes_) throw std::bad_alloc();
}

std::span<const std::uint8_t> PackedContactStream::Stored() const {
  const std::int64_t n = std::clamp<std::int64_t>(ContactStreamLen, 0, static_cast<std::int64_t>(size()));
  return {data(), static_cast<std::size_t>(n)};
}

bool PackedContactStream::Load(std::span<const std::uint8_t> block) {
  if (block.size() > size()) return false;
  std::copy(block.begin(), block.end(), data());
  ContactStreamLen = static_cast<std::int32_t>(block.size());
  return true;
}

void PackedContactStream::Clear() {
  // The pages are given back rather than written: a clear costs what was touched since.
  ZeroBytes(data(), size());
  ContactStreamLen = 0;
}

namespace {
// The stream is packed afresh for every save and export that uses it: what it holds serves
// nothing after New.
void GiveBackContactStream(bool all) {
  if (all) ContactStream().Clear();
}
}  // namespace

PackedContactStream& ContactStream() { return KeptStore<PackedContactStream, &GiveBackContactStream>(); }

std::int16_t Get_2Deep(std::int32_t n) {
  if (n < 0 || n > 7) {
    MsgBox("Get_2Deep Error");
    return 1;
  }
  return static_cast<std::int16_t>(1 << n);
}

bool KeepsSevenBit(CpView text) {
  const std::string_view bytes = RTrimNullView(text).Bytes();
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) <= kLastSevenBit; });
}

std::string SevenBitCodes(CpView text) {
  const std::string_view clean = RTrimNullView(text).Bytes();
  std::string out;
  out.reserve(clean.size());
  for (std::size_t i = 0; i < clean.size(); ++i) {
    const auto b = static_cast<unsigned char>(clean[i]);
    if (b <= kLastSevenBit) {
      out.push_back(static_cast<char>(b));
      continue;
    }
    if (IsLeadByte(b) && i + 1 < clean.size()) ++i;  // one "?" for the whole character
    out.push_back('?');
  }
  return out;
}

bool Put7BitText(std::int32_t& bytePos, std::int32_t& bitPos, CpView text) {
  std::string codes = SevenBitCodes(text);
  codes.push_back('\0');
  std::uint8_t* buf = ContactStream().data();
  const std::int64_t last = kContactStreamLastIndex;
  for (char ch : codes) {
    const auto v = static_cast<unsigned>(static_cast<unsigned char>(ch));
    const std::int32_t p = bitPos;
    // A character at bit 2 or later runs on into the next byte.
    if (bytePos < 0 || bytePos + (p >= 2 ? 1 : 0) > last) return false;
    if (p <= 1) {
      buf[bytePos] = static_cast<std::uint8_t>(buf[bytePos] | (v << p));
    } else {
      buf[bytePos] = static_cast<std::uint8_t>(buf[bytePos] | ((v << p) & 0xFF));
      buf[bytePos + 1] = static_cast<std::uint8_t>(v >> (8 - p));
    }
    bytePos += (p + 7) / 8;
    bitPos = (p + 7) % 8;
  }
  return true;
}

CpText Get7BitText(std::int32_t& bytePos, std::int32_t& bitPos) {
  return PackedContactReader(ContactStream().Stored()).Get7BitText(bytePos, bitPos);
}

bool SetContacts_Compression(std::int32_t& position, const Contacts& c) {
  if (position < 0 || std::int64_t{position} + kHeadBytes + kTextRoom > static_cast<std::int64_t>(kContactStreamSize)) {
    MsgBox(kPackError);
    return false;
  }
  // Packed beside, so that nothing after the record's room is touched.
  std::uint8_t record[kRecordRoom];
  const std::int32_t n = PackOneContact(record, c);
  std::uint8_t* buf = ContactStream().data() + position;
  std::memcpy(buf, record, static_cast<std::size_t>(n));
  std::memset(buf + n, 0, static_cast<std::size_t>(kHeadBytes + kTextRoom - n));
  position += n;
  return true;
}

Contacts UnpackContact(std::int32_t& position) {
  if (position < 0 || position > kContactStreamLastIndex) throw SubscriptError("Subscript out of range");
  return PackedContactReader(ContactStream().Stored()).UnpackContact(position);
}

static_assert(kPackedRecordRoom == static_cast<std::size_t>(kRecordRoom));
std::int32_t PackContact(std::uint8_t* out, const Contacts& contact) { return PackOneContact(out, contact); }

void PackContactList(std::span<const Contacts> list) {
  PackedContactStream& s = ContactStream();
  std::uint8_t* buf = s.data();
  constexpr auto size = static_cast<std::int64_t>(kContactStreamSize);
  std::int32_t position = 0;
  // As far as the room every record has cleared after its head reaches.
  std::int64_t cleared = 0;
  for (const Contacts& c : list) {
    if (!InUse(c)) continue;
    if (std::int64_t{position} + kHeadBytes + kTextRoom > size) {
      MsgBox(kPackError);
      continue;
    }
    cleared = std::int64_t{position} + kHeadBytes + kTextRoom;
    if (std::int64_t{position} + kRecordRoom <= size) {
      position += PackOneContact(buf + position, c);
    } else {
      std::uint8_t record[kRecordRoom];
      const std::int32_t n = PackOneContact(record, c);
      std::memcpy(buf + position, record, static_cast<std::size_t>(n));
      position += n;
    }
  }
  if (cleared > position) std::memset(buf + position, 0, static_cast<std::size_t>(cleared - position));
  // The filler byte is only ever written here; the room clearing of the last record does
  // not reach it when the list is empty.
  buf[position] = 0;
  s.ContactStreamLen = position + 1;
}

bool LoadPackedContactList(std::span<Contacts> list, std::int32_t count, const std::function<void()>& step) {
  if (count > static_cast<std::int64_t>(list.size())) throw SubscriptError("Subscript out of range");
  PackedContactReader reader(ContactStream().Stored());
  std::int32_t position = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    list[static_cast<std::size_t>(i)] = reader.UnpackContact(position);
    if (step) step();
    if (position >= ContactStream().ContactStreamLen) {
      for (std::int32_t k = i; k < count; ++k) list[static_cast<std::size_t>(k)].Valid = 0;
      return false;
    }
  }
  return true;
}

KnownTextBytes& DigitContactTextBytes() {
  static KnownTextBytes known;
  return known;
}

const Contacts& UnusedContact() {
  static const Contacts unused = [] {
    Contacts c{};
    c.Name.AssignEnded("");
    c.City.AssignEnded("");
    c.CallSign.AssignEnded("");
    c.Prov.AssignEnded("");
    c.Country.AssignEnded("");
    c.Remarks.AssignEnded("");
    return c;
  }();
  return unused;
}

}  // namespace tz
