#pragma once
// What every fuzz target shares: the start state of a test run, taken once, a scratch
// folder for targets whose parser reads a file, and a cheap reset before each input; for the
// targets that open files as the program does, the program's start before every input and
// the check that a refused file left the open data as they were.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/model_identity.h"
#include "files/importers.h"
#include "import/register_importers.h"
#include "import/standard_tree.h"
#include "tests/common/run_state.h"
#include "tests/common/test_support.h"
#include "tests/files/codeplug_compare.h"
#include "tests/fuzz/fuzz_target.h"

namespace tz::fuzz {

// The run's start state (once) and the prompt's record emptied (each input), so that a
// long run does not grow it. Returns the input as a span.
inline std::span<const std::uint8_t> Begin(const std::uint8_t* data, std::size_t size) {
  static const bool started = (test::ResetRunState(), true);
  (void)started;
  test::TestPrompt().Reset();
  return {data, size};
}

// Ends the run on a fault the input found: what went wrong and the messages it showed.
[[noreturn]] inline void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  for (const auto& m : test::TestPrompt().shown) std::fprintf(stderr, "shown: %s\n", m.text.c_str());
  std::abort();
}

// The open data: the working tables and the band (Start(): as the program's start leaves them).
struct StartData {
  Codeplug live;
  int band;
};

// The open data as they stand now, for a check against what follows.
inline std::unique_ptr<StartData> OpenDataNow() {
  return std::make_unique<StartData>(StartData{Live(), Model().CurBandCode});
}

inline const StartData& Start() {
  static const auto start = OpenDataNow();
  return *start;
}

// The input of a target that opens files as the program does, held to the end of the input.
// When it goes, the imports' working structures go with it (the other models' families and
// the standard tree), and the messages the input showed: the next input makes its own, as
// every load starts from a fresh family, and an input that made memory and kept it would
// have libFuzzer run it again to look for a leak.
struct ProgramInput : std::span<const std::uint8_t> {
  using std::span<const std::uint8_t>::span;
  ProgramInput(const ProgramInput&) = delete;
  ProgramInput& operator=(const ProgramInput&) = delete;
  ~ProgramInput() {
    for (const ImporterFamily& f : Importers())
      if (f.SizeDigitContacts) f.SizeDigitContacts(0);
    ClearStandard();
    test::TestPrompt().Reset();
  }
};

// For targets that open files as the program does: the whole run state put back before each
// input (a table costs the slots an earlier input reached), then the other models'
// importers registered as start-up registers them, since the reset clears the registry. Every
// input starts where the program starts, so a fault repeats from its input alone.
inline ProgramInput BeginAsProgram(const std::uint8_t* data, std::size_t size) {
  test::ResetRunState(test::Profiles::KeepUnchanged);
  RegisterOtherModelImporters();
  (void)Start();
  return {data, size};
}

// The name of the first table or record of the working data that differs in any field from
// the start, nullptr when none does. Every table is compared over the slots made in either
// (every other slot holds its fresh-start record on both sides), so a refused input costs the
// check what it reached, and a write to a made slot is seen whoever made it, noted or not.
inline const char* FirstChange(const Codeplug& live, const Codeplug& start) {
  return test::FirstDifference(live, start, true);
}

// std::abort() when the working tables or the band differ in any field from `from` (the start
// unless named): a refused input changed the open data.
inline void AbortIfChanged(const StartData& from = Start()) {
  const char* what = FirstChange(Live(), from.live);
  if (!what && Model().CurBandCode != from.band) what = "band";
  if (!what) return;
  std::fprintf(stderr, "a refused file changed the open data: %s\n", what);
  std::abort();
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
