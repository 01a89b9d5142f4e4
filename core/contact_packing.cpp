#include "core/contact_packing.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "core/record_in_use.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"
#include "platform/prompt.h"

namespace tz {
namespace {

constexpr std::int32_t kHeadBytes = 6;
// Cleared after the head of every record: the six texts at their full lengths, 93
// characters of 7 bits, take at most 82 bytes.
constexpr std::int32_t kTextRoom = 83;

constexpr char kPackError[] = "SetContacts_Compression_Error";
constexpr char kShortStreamError[] = "Open file RX_Contact Error!";

}  // namespace

std::uint8_t PackedContactReader::At(std::int64_t i) {
  if (i >= 0 && i < static_cast<std::int64_t>(bytes_.size())) return bytes_[static_cast<std::size_t>(i)];
  overran_ = true;
  return 0;
}

std::string PackedContactReader::Text(std::int64_t& i, std::int32_t& p) {
  std::string text;
  for (;;) {
    unsigned v = static_cast<unsigned>(At(i)) >> p;
    if (p <= 1) v &= 127;
    else v += (static_cast<unsigned>(At(i + 1)) & ((1u << (p - 1)) - 1)) << (8 - p);
    i += (p + 7) / 8;
    p = (p + 7) % 8;
    if (v == 0) return text;
    text.push_back(static_cast<char>(v));
  }
}

std::int32_t PackedContactReader::Index(std::int64_t i) {
  if (i > std::numeric_limits<std::int32_t>::max()) throw OverflowError("Overflow");
  return static_cast<std::int32_t>(i);
}

CpText PackedContactReader::Get7BitText(std::int32_t& bytePos, std::int32_t& bitPos) {
  std::int64_t i = bytePos;
  std::int32_t p = bitPos;
  std::string text = Text(i, p);
  bytePos = Index(i);
  bitPos = p;
  return CpText::OfBytes(std::move(text));
}

Contacts PackedContactReader::UnpackContact(std::int32_t& position) {
  std::int64_t i = position;
  auto head = [&](int k) { return static_cast<std::uint32_t>(At(i + k)); };
  Contacts c{};
  c.Code = static_cast<std::int32_t>(head(0) | (head(1) << 8) | (head(2) << 16));
  c.ID = static_cast<std::int32_t>(head(3) | (head(4) << 8) | ((head(5) & 15u) << 16));
  c.Valid = 1;
  c.Call_Type = static_cast<std::int16_t>((head(5) >> 4) & 3u);
  c.Ring = static_cast<std::int16_t>(head(5) >> 6);
  i += kHeadBytes;
  std::int32_t bit = 0;
  ForEachPackedText(c, [&](auto& text) { text.AssignEnded(CpView::OfBytes(Text(i, bit))); });
  if (bit > 0) ++i;
  position = Index(i);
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
  // The whole pages inside the buffer are dropped (they read as zeros on the next touch);
  // the part pages at either end, and everything when the system refuses, are written.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(data());
  const std::uintptr_t end = begin + size();
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t last = end / page * page;
  if (last > first && madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0) {
    std::memset(data(), 0, first - begin);
    std::memset(reinterpret_cast<void*>(last), 0, end - last);
  } else {
    std::memset(data(), 0, size());
  }
  ContactStreamLen = 0;
}

PackedContactStream& ContactStream() {
  static PackedContactStream stream;
  return stream;
}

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
  std::uint8_t* buf = ContactStream().data() + position;
  const auto code = static_cast<std::uint32_t>(c.Code) & static_cast<std::uint32_t>(kMaxContactCode);
  const auto id = static_cast<std::uint32_t>(c.ID) & 0xFFFFFu;
  buf[0] = static_cast<std::uint8_t>(code);
  buf[1] = static_cast<std::uint8_t>(code >> 8);
  buf[2] = static_cast<std::uint8_t>(code >> 16);
  buf[3] = static_cast<std::uint8_t>(id);
  buf[4] = static_cast<std::uint8_t>(id >> 8);
  // Call types and rings outside 0..3 (a ring can come from the radio as 0..15) keep their
  // low bits rather than losing the whole contact from the file.
  buf[5] = static_cast<std::uint8_t>((id >> 16) | ((static_cast<unsigned>(c.Call_Type) & 3u) << 4) |
                                     ((static_cast<unsigned>(c.Ring) & 3u) << 6));
  position += kHeadBytes;
  std::memset(buf + kHeadBytes, 0, kTextRoom);
  std::int32_t bit = 0;
  // The room checked above holds the six texts at their full lengths.
  ForEachPackedText(c, [&](const auto& text) { Put7BitText(position, bit, CpView::OfBytes(text.Raw())); });
  if (bit > 0) ++position;
  return true;
}

Contacts UnpackContact(std::int32_t& position) {
  if (position < 0 || position > kContactStreamLastIndex) throw SubscriptError("Subscript out of range");
  return PackedContactReader(ContactStream().Stored()).UnpackContact(position);
}

void PackContactList(std::span<const Contacts> list) {
  PackedContactStream& s = ContactStream();
  std::int32_t position = 0;
  for (const Contacts& c : list)
    if (InUse(c)) SetContacts_Compression(position, c);
  // The filler byte is only ever written here; the room clearing of the last record does
  // not reach it when the list is empty.
  s.data()[position] = 0;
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
      MsgBox(kShortStreamError);
      return false;
    }
  }
  return true;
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
