#pragma once
// The scans that half a million records and whole CSV files pass through (where a fixed
// text ends, whether it ends in a blank or holds a byte above 7 bits, which bytes of two
// records differ, which bytes of a CSV text cut it) look at 16 bytes at once with SSE2 where
// the build has it (every x86-64 processor does), and otherwise a byte or an 8-byte word at
// a time. Where SSE2 is built both forms are: the program always runs the 16-byte form, and
// the tests run the plain one too (`TextScans().Plain`), so that the form other processors
// run is built and checked on every build, against the same inputs.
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

}  // namespace tz
