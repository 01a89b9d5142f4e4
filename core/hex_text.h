#pragma once
// Stored list numbers and hex texts. The editors number list members from 1 with 0 for
// "none"; the radio stores 0-based indices with an all-ones value for "none".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tz {

// n - 1 when 1 <= n <= max, else 255.
std::uint8_t ListIndexToByte(std::int16_t n, std::int16_t max);
// b + 1 when b <= max, else 0.
std::int16_t ByteToListIndex(std::uint8_t b, std::int16_t max);
// n - 1 when 1 <= n <= noneValue, else noneValue.
std::int32_t ListIndexToLong(std::int16_t n, std::int32_t noneValue);
// v + 1 when 0 <= v <= max, else 0.
std::int16_t LongToListIndex(std::int32_t v, std::int32_t max);
// 0 when v > max, else v + 1 (no lower bound: -1 gives 0).
std::int16_t LongToListIndexMax(std::int32_t v, std::int16_t max);
// Writes list number n as a 4-byte stored index at `address` of the radio image:
// FF FF FF FF for none, else n - 1 little-endian with bit 31 cleared.
void SetRefLongAt(std::int64_t address, std::int32_t n, std::int32_t max);

// The low byte of a 16-bit value (-1 gives 255).
std::uint8_t IntToByte(std::int16_t v);
// A byte read as signed (200 gives -56).
std::int16_t SByteToInt(std::uint8_t b);

// Upper-case hex of n (negative numbers as 8-digit two's complement), zero-filled to
// `width`, or its last `width` digits when longer.
std::string HexPad(std::int32_t n, int width);
// HexPad after rounding the double to a 32-bit whole number, ties to even.
std::string HexPadD(double v, int width);
// Two upper-case hex digits.
std::string ByteToHex2(std::uint8_t b);
// The value of one hexadecimal digit of either case; -1 for any other character.
int HexDigitOrNone(char c);

// ---- Key texts as the radio takes them (its AES and ARC4 keys).

// The bytes of a key text, at most `maxBytes`: two digits to a byte in text order, a pair
// that is no hexadecimal number the value of its leading digits (0 for none); an odd last
// digit alone makes the byte after the full pairs ("ABCDE" gives AB CD 0E).
std::vector<std::uint8_t> KeyTextBytes(std::string_view text, int maxBytes);
// An ARC4 key's stored text (its field's bytes) as the radio is sent it: without its blanks
// and what follows a NUL.
std::string Arc4KeySent(std::string_view field);
// The ten digits an ARC4 key's text gives the radio, as its read gives them back: the key's
// bytes, a short key's bytes after its own 0 ("ABCDE" goes as AB CD 0E 00 00 and comes back
// "ABCD0E0000"). The key list's export writes these, so that it brings back the key the
// radio gets.
std::string Arc4KeyDigits(std::string_view field);

}  // namespace tz
