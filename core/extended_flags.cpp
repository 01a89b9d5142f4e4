/*
 * Keeps the switch bytes in one static object that loading fills from disk, queries read and
 * saving merges back into the file.
 */
#include "core/extended_flags.h"

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/folders.h"

namespace tz {

namespace {
constexpr const char* kFileName = "Init.EXT";
}

FeatureSwitches& Features() {
  static FeatureSwitches switches;
  return switches;
}

bool FlagSet(int index) {
  if (index < 0 || index >= static_cast<int>(kExtendedFlagCount)) return false;
  return ExtendedFlags()[static_cast<std::size_t>(index)] != 0;
}

bool FeatureOn(Feature f) {
  if (f == Feature::AmReceiver) return ExtendedFlags()[static_cast<std::size_t>(f)] == 1;
  return FlagSet(static_cast<int>(f));
}

void LoadInitExt() {
  ExtendedFlagBytes& flags = ExtendedFlags();
  // Cleared before the read, so a failed read or a short file leaves zeros instead of earlier
  // values.
  flags.fill(0);
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(ReadableFile(kFileName), bytes)) return;
  std::copy_n(bytes.begin(), std::min(bytes.size(), flags.size()), flags.begin());
}

bool SaveInitExt() {
  // The file is one record of 100 bytes at its start: whatever follows it is kept.
  std::vector<std::uint8_t> bytes;
  // Read again because loading keeps only the first 100 bytes in memory.
  if (!ReadWholeFile(ReadableFile(kFileName), bytes)) bytes.clear();
  // Only ever grows: a 40-byte file becomes 100, a 130-byte one keeps its last 30.
  if (bytes.size() < kExtendedFlagCount) bytes.resize(kExtendedFlagCount);
  const ExtendedFlagBytes& flags = ExtendedFlags();
  std::copy(flags.begin(), flags.end(), bytes.begin());
  return WriteFileAtomic(UserFile(kFileName), bytes, false);
}

}  // namespace tz
