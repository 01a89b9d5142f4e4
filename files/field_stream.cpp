#include "files/field_stream.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/contact_packing.h"
#include "core/lang.h"
#include "platform/numbers.h"
#include "platform/prompt.h"

namespace tz {
namespace {

constexpr char kGetStrError[] = "File_Get_Byte_Data_Str Error";
constexpr char kSetStrError[] = "File_Set_Byte_Data_Str Error";
constexpr char kDdlError[] = "GetValid_Ddl Error!";

[[noreturn]] void OutOfRange() { throw SubscriptError("Subscript out of range"); }

std::uint32_t LittleEndian(const std::uint8_t* p, std::int32_t n) {
  std::uint32_t v = 0;
  for (std::int32_t i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

void PutText(FieldCursor& c, std::string_view text, std::int32_t fixedLen, std::int32_t maxLen) {
  if (fixedLen >= 1) {
    std::uint8_t* p = c.Room(fixedLen);
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(fixedLen));
    std::copy_n(text.begin(), n, p);
    std::fill(p + n, p + fixedLen, std::uint8_t{0});
    c.Advance(fixedLen);
    return;
  }
  // txt(maxLen): a shorter text with its 0 byte, else the first maxLen bytes.
  const bool ended = text.size() < static_cast<std::size_t>(maxLen);
  const std::int32_t n = ended ? static_cast<std::int32_t>(text.size()) : maxLen;
  std::uint8_t* p = c.Room(n + (ended ? 1 : 0));
  std::copy_n(text.begin(), n, p);
  if (ended) p[n] = 0;
  c.Advance(n + (ended ? 1 : 0));
}

}  // namespace

void FieldCursor::Borrow(std::span<const std::uint8_t> bytes) {
  FileData.clear();
  borrowed_ = bytes.data() ? bytes : std::span<const std::uint8_t>();
}

void FieldCursor::OutOfRange() { throw SubscriptError("Subscript out of range"); }

void FieldCursor::Overflow() { throw OverflowError("Overflow"); }

std::uint8_t* FieldCursor::At(std::int64_t count) {
  const std::int64_t pos = FilePos;
  if (pos < 0 || count < 0) OutOfRange();
  // A writer writes into bytes of its own.
  borrowed_ = {};
  const std::int64_t end = pos + count;
  // No write reaches past the limit, also where the room a forward writer grew ahead reaches
  // past a limit lowered since.
  const bool grows = end > static_cast<std::int64_t>(FileData.size());
  if ((GrowStep > 0 || grows) && end > static_cast<std::int64_t>(GrowLimit)) OutOfRange();
  if (grows) {
    // The vector grows its room by doubling, so a stream written value by value costs its
    // length, not the limit; a forward writer's grows a step at a time, not at every value.
    const std::int64_t ahead = static_cast<std::int64_t>(FileData.size() + GrowStep);
    FileData.resize(static_cast<std::size_t>(std::min<std::int64_t>(std::max(end, ahead), static_cast<std::int64_t>(GrowLimit))));
  }
  return FileData.data() + pos;
}

std::int64_t FieldCursor::Remaining() const {
  const auto size = static_cast<std::int64_t>(Bytes().size());
  return FilePos < 0 || FilePos > size ? 0 : size - FilePos;
}

void File_Get_Int(FieldCursor& c, std::int16_t& out, std::int32_t size) {
  if (size == 2) {
    const std::uint8_t* p = c.In(2);
    if (p[1] >= 0x80) throw OverflowError("Overflow");
    out = static_cast<std::int16_t>(p[1] * 256 + p[0]);
  } else {
    out = *c.In(std::max(size, 1));
  }
  c.Advance(size);
}

void File_Get_SInt(FieldCursor& c, std::int16_t& out, std::int32_t size) {
  const std::uint8_t* p = c.In(std::max(size, 2));
  out = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
  c.Advance(size);
}

void File_Get_Long(FieldCursor& c, std::int32_t& out, std::int32_t n) {
  if (n < 1) throw ConversionError("Type mismatch");
  if (n > 4) throw OverflowError("Overflow");
  const std::uint32_t v = LittleEndian(c.In(n), n);
  // A 32-bit field holds up to 2^31 - 1; the writer never stores more.
  if (v > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) throw OverflowError("Overflow");
  out = static_cast<std::int32_t>(v);
  c.Advance(n);
}

void File_Get_Double(FieldCursor& c, double& out, std::int16_t k, std::int32_t n) {
  const double scale = GetValid_Ddl(k);
  std::int32_t v = 0;
  File_Get_Long(c, v, n);
  if (scale == 0) throw OverflowError("Division by zero");
  out = v / scale;
}

CpView File_Get_Byte_Data_View(FieldCursor& c, std::int32_t fixedLen, std::int32_t maxLen) {
  if (fixedLen >= 1) {
    const auto* p = reinterpret_cast<const char*>(c.In(fixedLen));
    const std::string_view field(p, static_cast<std::size_t>(fixedLen));
    c.Advance(fixedLen);
    return CpView::OfBytes(field.substr(0, field.find('\0')));
  }
  if (maxLen < 1) {
    MsgBox(kGetStrError);
    maxLen = 1;
  }
  // Up to and including the first 0 within maxLen bytes; maxLen bytes when none is 0. Only
  // the bytes taken need to be there: a text the stream ends inside fails at its end.
  const std::int64_t room = std::min<std::int64_t>(maxLen, c.Remaining());
  const auto* p = reinterpret_cast<const char*>(c.Bytes().data()) + (room > 0 ? c.FilePos : 0);
  const std::string_view seen(p, static_cast<std::size_t>(room));
  const std::size_t end = seen.find('\0');
  if (end != std::string_view::npos) {
    c.Advance(static_cast<std::int64_t>(end) + 1);
    return CpView::OfBytes(seen.substr(0, end));
  }
  c.Advance(room);
  if (room < maxLen) OutOfRange();
  return CpView::OfBytes(seen);
}

CpText File_Get_Byte_Data_Str(FieldCursor& c, std::int32_t fixedLen, std::int32_t maxLen) {
  return CpText(File_Get_Byte_Data_View(c, fixedLen, maxLen));
}

void File_Set_Bytes(FieldCursor& c, std::span<const std::uint8_t> bytes, std::int32_t n) {
  if (n < 1) n = static_cast<std::int32_t>(bytes.size());
  if (static_cast<std::size_t>(n) > bytes.size()) OutOfRange();
  const std::int64_t pos = c.FilePos;
  c.At(0);  // the cursor writes bytes of its own from here on
  const auto size = static_cast<std::int64_t>(c.FileData.size());
  // A forward writer's room past FilePos holds nothing written yet: a block reaching past it
  // starts the stream's end there.
  const bool atEnd = pos == size || (c.GrowStep > 0 && pos < size && pos + n > size);
  if (atEnd && pos + n <= static_cast<std::int64_t>(c.GrowLimit)) {
    // A writer's block at the end of its stream (the packed contacts, tens of MB): appended
    // as it is, without filling its room with zeros first.
    c.FileData.resize(static_cast<std::size_t>(pos));
    c.FileData.insert(c.FileData.end(), bytes.begin(), bytes.begin() + n);
  } else {
    std::copy_n(bytes.begin(), n, c.At(n));
  }
  c.Advance(n);
}

void File_Set_Int(FieldCursor& c, std::int32_t v, std::int32_t size) {
  if (size == 2) {
    const std::int32_t high = v / 256;  // cuts toward zero
    if (high < 0 || high > 255) throw OverflowError("Overflow");
    std::uint8_t* p = c.Room(2);
    p[0] = static_cast<std::uint8_t>(v & 255);
    p[1] = static_cast<std::uint8_t>(high);
  } else {
    *c.Room(std::max(size, 1)) = static_cast<std::uint8_t>(v & 255);
  }
  c.Advance(size);
}

void File_Set_UInt(FieldCursor& c, std::int32_t v, std::int32_t size) {
  std::uint8_t* p = c.Room(std::max(size, 2));
  const auto pattern = static_cast<std::uint16_t>(v);
  p[0] = static_cast<std::uint8_t>(pattern & 255);
  p[1] = static_cast<std::uint8_t>(pattern >> 8);
  c.Advance(size);
}

void File_Set_Long(FieldCursor& c, std::int64_t v, std::int32_t n) {
  if (v < 0) throw OverflowError("Overflow");
  std::uint8_t* p = c.Room(n);
  for (std::int32_t i = 0; i < n; ++i) {
    p[i] = static_cast<std::uint8_t>(v % 256);
    v /= 256;
  }
  c.Advance(n);
}

void File_Set_Double(FieldCursor& c, double v, std::int16_t k, std::int32_t n) {
  const double w = RoundHalfEven(v * GetValid_Ddl(k));
  // Both bounds before the conversion: a large negative number, an infinity or a NaN (an older
  // file's single-precision value) has no 64-bit value to convert to.
  if (!(w >= 0 && w < 2147483648.0)) throw OverflowError("Overflow");
  File_Set_Long(c, static_cast<std::int64_t>(w), n);
}

void File_Set_Byte_Data_Str(FieldCursor& c, CpView text, std::int32_t fixedLen, std::int32_t maxLen) {
  const std::string_view clean = RTrimNullView(text).Bytes();
  if (fixedLen < 1 && maxLen < 1) {
    // The reader takes one byte in this case; writing the same keeps the stream aligned.
    MsgBox(kSetStrError);
    maxLen = 1;
  }
  PutText(c, clean, fixedLen, maxLen);
}

double GetValid_Ddl(std::int16_t k) {
  if (k >= 1 && k <= 9) {
    double scale = 1;
    for (int i = 0; i < k; ++i) scale *= 10;
    return scale;
  }
  if (k != 0) MsgBox(kDdlError);
  return 0;
}

CpText File_Get_7Bit_Str(const FieldCursor& c, std::int32_t& byteIndex, std::int32_t& bitOffset) {
  PackedContactReader reader(c.Bytes());
  std::int32_t i = byteIndex;
  std::int32_t b = bitOffset;
  CpText text = reader.Get7BitText(i, b);
  if (reader.Overran()) OutOfRange();
  byteIndex = i;
  bitOffset = b;
  return text;
}

Contacts File_Get_Compressed_Contact(const FieldCursor& c, std::int32_t& byteIndex) {
  PackedContactReader reader(c.Bytes());
  std::int32_t i = byteIndex;
  Contacts contact = reader.UnpackContact(i);
  if (reader.Overran()) OutOfRange();
  byteIndex = i;
  return contact;
}

std::int64_t LimitForFile(FieldCursor& c, std::int64_t value, std::int64_t largest, LimitName what) {
  if (value <= largest) return value;
  c.Limited.push_back({what, value, largest});
  return largest;
}

std::string LimitName::Text() const { return GetLangTextWith(Key, {std::to_string(First), std::to_string(Second)}); }

}  // namespace tz
