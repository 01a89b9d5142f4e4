#pragma once
// The same inputs through both forms of the text scans (platform/text_scans.h), and texts of
// the shapes the scans must tell apart. Every test of the layers whose scans have both forms
// also runs whole on the plain form (the test programs' second run); these compare the two
// forms directly, on inputs no rule test lists one by one.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <utility>

#include "platform/text_scans.h"
#include "tests/common/run_state.h"

namespace tz::test {

// `f()` with the 16-byte scans and with the plain ones; the run's choice is put back after.
// Where the build has no 16-byte form both results are the plain form's.
template <class F>
auto InBothScans(F&& f) {
  struct PutBack {
    ~PutBack() { TextScans().Plain = PlainScansRun(); }
  } putBack;
  TextScans().Plain = false;
  auto sixteen = f();
  TextScans().Plain = true;
  auto plain = f();
  return std::pair{std::move(sixteen), std::move(plain)};
}

// The bytes of an n-byte text field in a shape drawn from `random`: a text of any length (0
// to n) of letters, blanks, 127 and bytes above it, then the field's end as a writer leaves it
// (a NUL and blanks), as an older program or another model's file may (blanks alone, a NUL
// and other bytes, blanks before the NUL, NULs), or bytes of any value. With `sevenBit` the
// field holds only letters, blanks and NULs.
inline std::string TextShape(std::mt19937& random, std::size_t n, bool sevenBit = false) {
  static constexpr char kTextBytes[] = {'a', 'Z', '~', '!', ' ', ' ', '\x7f', '\x80', '\xa1', '\xff'};
  static constexpr char kAfterBytes[] = {' ', '\0', 'x', '\x7f', '\x80'};
  const auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
  std::string r;
  const std::size_t length = pick(n + 1);
  for (std::size_t i = 0; i < length; ++i) r += kTextBytes[pick(sevenBit ? 6 : sizeof(kTextBytes))];
  switch (pick(sevenBit ? 5 : 6)) {
    case 0: r += '\0'; break;                                        // ended, then blanks
    case 1: break;                                                   // blanks only
    case 2: r += std::string("  \0", 3); break;                      // blanks before the NUL
    case 3:                                                          // bytes after the NUL
      r += '\0';
      while (r.size() < n) r += kAfterBytes[pick(sevenBit ? 3 : sizeof(kAfterBytes))];
      break;
    case 4: r += std::string(n, '\0'); break;                        // NULs to the end
    case 5:                                                          // any bytes
      r.clear();
      for (std::size_t i = 0; i < n; ++i) r += static_cast<char>(pick(256));
      break;
  }
  r.resize(n, ' ');
  return r;
}

}  // namespace tz::test
