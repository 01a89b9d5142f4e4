#pragma once
// The entry of a fuzz target: `TZ_FUZZ_TARGET(name) { ... }` with the input in `data` and
// `size`. In the one program that runs every target's corpus as a test (corpus_driver.cpp)
// each target's entry is a function of its own, found by the target's name, so that the
// targets share one build and one link instead of a program each. Built as a libFuzzer
// program (TZ_LIBFUZZER), it is the fuzzer's LLVMFuzzerTestOneInput.
#include <cstddef>
#include <cstdint>

namespace tz::fuzz {

using TargetEntry = int (*)(const std::uint8_t* data, std::size_t size);

// Notes `entry` as the target `name`'s; true. Two targets of one name stop the program.
bool AddTarget(const char* name, TargetEntry entry);

}  // namespace tz::fuzz

#ifdef TZ_LIBFUZZER
#define TZ_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#else
#define TZ_FUZZ_TARGET(name)                                                     \
  static int FuzzTarget_##name(const std::uint8_t* data, std::size_t size);     \
  [[maybe_unused]] static const bool kFuzzTargetAdded_##name =                   \
      ::tz::fuzz::AddTarget(#name, &FuzzTarget_##name);                          \
  static int FuzzTarget_##name(const std::uint8_t* data, std::size_t size)
#endif
