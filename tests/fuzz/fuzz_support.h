#pragma once
// What every fuzz target shares: the start state of a test run, taken once, a scratch
// folder for targets whose parser reads a file, and a cheap reset before each input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "tests/common/run_state.h"
#include "tests/common/test_support.h"

namespace tz::fuzz {

// The run's start state (once) and the prompt's record emptied (each input), so that a
// long run does not grow it. Returns the input as a span.
inline std::span<const std::uint8_t> Begin(const std::uint8_t* data, std::size_t size) {
  static const bool started = (test::ResetRunState(), true);
  (void)started;
  test::TestPrompt().Reset();
  return {data, size};
}

// `bytes` written to a file of the scratch folder under `name`; its path.
inline std::filesystem::path AsFile(std::span<const std::uint8_t> bytes, const std::string& name) {
  static const test::TempDir dir;
  const std::filesystem::path path = dir / name;
  test::WriteText(path, std::string(bytes.begin(), bytes.end()));
  return path;
}

// A value read from the front of the input, 0 when it is used up.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint8_t Byte() { return pos_ < bytes_.size() ? bytes_[pos_++] : 0; }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return v;
  }
  std::span<const std::uint8_t> Take(std::size_t n) {
    n = std::min(n, bytes_.size() - pos_);
    auto out = bytes_.subspan(pos_, n);
    pos_ += n;
    return out;
  }
  std::span<const std::uint8_t> Rest() { return Take(bytes_.size() - pos_); }
  bool Empty() const { return pos_ >= bytes_.size(); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace tz::fuzz
