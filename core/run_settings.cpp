/*
 * Keeps the run's one settings object, built on the first call of Settings(), and derives or fills
 * some of its values.
 */
#include "core/run_settings.h"

#include <algorithm>
#include <vector>

#include "platform/files.h"
#include "platform/folders.h"

namespace tz {

RunSettings& Settings() {
  static RunSettings settings;
  return settings;
}

bool IsSoftEnglishEdition() { return Settings().EditionName == "Soft_English"; }

std::uint8_t ExtendedFlag(std::size_t n) {
  const auto& flags = Settings().ExtendedFlags;
  return n < flags.size() ? flags[n] : 0;
}

void SetScreenSize(int widthPixels, int heightPixels) {
  RunSettings& s = Settings();
  // Clamped to fit 16 bits: 40000 is stored as 32767, -5 as 0. The small-screen test uses the
  // unclamped sizes.
  s.ScreenPixelsX = static_cast<std::int16_t>(std::clamp(widthPixels, 0, 32767));
  s.ScreenPixelsY = static_cast<std::int16_t>(std::clamp(heightPixels, 0, 32767));
  s.IsSmallScreen = widthPixels > 0 && heightPixels > 0 && widthPixels <= 800 && heightPixels <= 600;
}

void LoadInitExt() {
  auto& flags = Settings().ExtendedFlags;
  // Cleared first, so an unreadable file leaves every flag 0 and a short one only its missing
  // tail.
  flags.fill(0);
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(ReadableFile("Init.EXT"), bytes)) return;
  std::copy_n(bytes.begin(), std::min(bytes.size(), flags.size()), flags.begin());
}

}  // namespace tz
