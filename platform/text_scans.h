#pragma once
// The scans that half a million records and whole CSV files pass through (where a fixed
// text ends, whether it ends in a blank or holds a byte above 7 bits, which bytes of two
// records differ, which bytes of a CSV text cut it) look at 16 bytes at once with SSE2 where
// the build has it (every x86-64 processor does), and otherwise a byte or an 8-byte word at
// a time. Where SSE2 is built both forms are: the program always runs the 16-byte form, and
// the tests run the plain one too (`TextScans().Plain`), so that the form other processors
// run is built and checked on every build, against the same inputs.
//
// The scans of one text field for a byte that may lie outside what the field holds (0xFF, where
// the radio ends its texts; a byte above 7 bits) take eight bytes at a time, the last word
// overlapping the one before it: a field is 1 to 200 bytes, and a word is as far as that pays.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tz {

#if defined(__SSE2__)
inline constexpr bool kSixteenByteScansBuilt = true;
#else
inline constexpr bool kSixteenByteScansBuilt = false;
#endif

struct TextScanChoice {
  // The plain form runs even where the 16-byte form is built: set by tests only.
  bool Plain = false;
};
inline TextScanChoice& TextScans() {
  static constinit TextScanChoice choice;
  return choice;
}

// Whether the scans take 16 bytes at once. A scan asks once per record or line (never per
// byte), and hands the answer down as a template argument.
inline bool SixteenByteScans() { return kSixteenByteScansBuilt && !TextScans().Plain; }

namespace word_scan {
inline constexpr std::uint64_t kOnes = 0x0101010101010101u;
inline constexpr std::uint64_t kHigh = 0x8080808080808080u;
// Not 0 when a byte of `w` is 0xFF (a zero byte of its complement), and only then.
constexpr std::uint64_t FfBytes(std::uint64_t w) { return (~w - kOnes) & w & kHigh; }
// Not 0 when a byte of `w` is 0x00, and only then (a scan that pads a short field with zeros
// cannot use it).
constexpr std::uint64_t ZeroBytes(std::uint64_t w) { return (w - kOnes) & ~w & kHigh; }
// Not 0 when a byte of `w` lies above 7 bits.
constexpr std::uint64_t HighBytes(std::uint64_t w) { return w & kHigh; }
// The bytes of `size` at `at` folded word by word through `mark` (nothing marked: 0).
template <std::uint64_t (*Mark)(std::uint64_t)>
inline std::uint64_t Marked(const void* at, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(at);
  std::uint64_t w = 0;
  if (size < 8) {
    // Two halves overlapping, or the bytes one by one; the bytes past the field read as 0,
    // which no scan marks.
    if (size >= 4) {
      std::uint32_t first, last;
      std::memcpy(&first, p, 4);
      std::memcpy(&last, p + size - 4, 4);
      w = first | std::uint64_t{last} << 32;
    } else {
      for (std::size_t i = 0; i < size; ++i) w |= std::uint64_t{p[i]} << (8 * i);
    }
    return Mark(w);
  }
  std::uint64_t marked = 0;
  for (std::size_t i = 0; i + 8 <= size; i += 8) {
    std::memcpy(&w, p + i, 8);
    marked |= Mark(w);
  }
  std::memcpy(&w, p + size - 8, 8);
  return marked | Mark(w);
}
}  // namespace word_scan

// Whether one of the `size` bytes at `at` is 0xFF. A text field without one holds no character
// the radio ends its texts at (a 00 ends the text before it); a byte found may lie past the
// text's end, so it is a "may", asked then of the text as readers take it.
inline bool MayHoldTextEnd(const void* at, std::size_t size) {
  // Nearly every text is of 7 bits, told by one test of its words taken together.
  return word_scan::Marked<&word_scan::HighBytes>(at, size) != 0 && word_scan::Marked<&word_scan::FfBytes>(at, size) != 0;
}
// Whether one of them lies above 7 bits (the first byte of every double-byte character, and
// 0xFF, among them): a field without one holds a text of one byte per character.
inline bool MayHoldHighByte(const void* at, std::size_t size) {
  return word_scan::Marked<&word_scan::HighBytes>(at, size) != 0;
}

}  // namespace tz
