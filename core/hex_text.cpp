/*
 * Maps list numbers counted from 1 to stored 0-based indices and back, and turns numbers and key
 * texts into hexadecimal. The conversions only compute a result; SetRefLongAt alone writes,
 * straight into the CommData image. For ARC4 keys the work is a chain: Arc4KeyDigits trims the
 * field with Arc4KeySent, has KeyTextBytes pair up the digits, then prints each byte with
 * ByteToHex2.
 */
#include "core/hex_text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/comm_data.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {

std::uint8_t ListIndexToByte(std::int16_t n, std::int16_t max) {
  return (n >= 1 && n <= max) ? static_cast<std::uint8_t>(n - 1) : 255;
}

// Here max is the highest stored index, while ListIndexToByte takes the highest list number: for a
// list of 250 pass 249 here and 250 there. Keep max below 255, or the none mark 255 would come
// back as 256.
std::int16_t ByteToListIndex(std::uint8_t b, std::int16_t max) {
  return b <= max ? static_cast<std::int16_t>(b + 1) : 0;
}

std::int32_t ListIndexToLong(std::int16_t n, std::int32_t noneValue) {
  return (n >= 1 && n <= noneValue) ? n - 1 : noneValue;
}

std::int16_t LongToListIndex(std::int32_t v, std::int32_t max) {
  if (v < 0 || v > max) return 0;
  // The addition is done in double because v + 1 would overflow a 32-bit integer at 2147483647.
  return ToInt16(static_cast<double>(v) + 1);
}

std::int16_t LongToListIndexMax(std::int32_t v, std::int16_t max) {
  if (v > max) return 0;
  return ToInt16(static_cast<double>(v) + 1);
}

void SetRefLongAt(std::int64_t address, std::int32_t n, std::int32_t max) {
  std::uint8_t* p = CommData().Span(address, 4);
  if (n <= 0 || n > max) {
    p[0] = p[1] = p[2] = p[3] = 0xFF;
    return;
  }
  // n is at least 1 here, so the subtraction cannot go negative; n = 300 stores 299 as 2B 01 00
  // 00.
  std::uint32_t v = static_cast<std::uint32_t>(n - 1);
  p[0] = v & 0xFF;
  p[1] = (v >> 8) & 0xFF;
  p[2] = (v >> 16) & 0xFF;
  p[3] = (v >> 24) & 0x7F;
}

std::uint8_t IntToByte(std::int16_t v) { return static_cast<std::uint8_t>(static_cast<std::uint16_t>(v) & 0xFF); }

std::int16_t SByteToInt(std::uint8_t b) { return b < 128 ? b : static_cast<std::int16_t>(b - 256); }

std::string HexPad(std::int32_t n, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", static_cast<std::uint32_t>(n));
  std::string s(buf);
  if (static_cast<int>(s.size()) < width) return std::string(width - s.size(), '0') + s;
  return s.substr(s.size() - width);
}

std::string HexPadD(double v, int width) { return HexPad(ToInt32(v), width); }

std::string ByteToHex2(std::uint8_t b) {
  static const char* digits = "0123456789ABCDEF";
  return std::string{digits[b >> 4], digits[b & 15]};
}

int HexDigitOrNone(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

namespace {

// The value of the hexadecimal digits at the start of `digits`; 0 when it starts with none.
std::uint8_t LeadingHexValue(std::string_view digits) {
  int v = 0;
  for (const char c : digits) {
    const int d = HexDigitOrNone(c);
    // Stops at the first other character: "4G" gives 4, "G4" gives 0. Callers pass at most two
    // characters, so v stays within a byte.
    if (d < 0) break;
    v = v * 16 + d;
  }
  return static_cast<std::uint8_t>(v);
}

// The ARC4 key's five bytes.
constexpr int kArc4KeyBytes = 5;

}  // namespace

std::vector<std::uint8_t> KeyTextBytes(std::string_view text, int maxBytes) {
  std::vector<std::uint8_t> bytes;
  const int pairs = std::min<int>(static_cast<int>(text.size()) / 2, maxBytes);
  for (int m = 0; m < pairs; ++m) bytes.push_back(LeadingHexValue(text.substr(static_cast<std::size_t>(2 * m), 2)));
  // A lone last digit counts only while there is room: "ABCDE" with maxBytes 2 gives just AB CD.
  if (text.size() % 2 == 1 && pairs < maxBytes) bytes.push_back(LeadingHexValue(text.substr(text.size() - 1)));
  return bytes;
}

std::string Arc4KeySent(std::string_view field) { return TrimNull(field); }

std::string Arc4KeyDigits(std::string_view field) {
  std::vector<std::uint8_t> bytes = KeyTextBytes(Arc4KeySent(field), kArc4KeyBytes);
  // The bytes after a short key's are the image's, cleared before every write.
  bytes.resize(kArc4KeyBytes, 0);
  std::string digits;
  for (const std::uint8_t b : bytes) digits += ByteToHex2(b);
  return digits;
}

}  // namespace tz
