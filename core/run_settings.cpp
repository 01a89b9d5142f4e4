#include "core/run_settings.h"

#include <algorithm>

namespace tz {

RunSettings& Settings() {
  static RunSettings settings;
  return settings;
}

bool IsSoftEnglishEdition() { return Settings().EditionName == "Soft_English"; }

void SetScreenSize(int widthPixels, int heightPixels) {
  RunSettings& s = Settings();
  s.ScreenPixelsX = static_cast<std::int16_t>(std::clamp(widthPixels, 0, 32767));
  s.ScreenPixelsY = static_cast<std::int16_t>(std::clamp(heightPixels, 0, 32767));
  s.IsSmallScreen = widthPixels > 0 && heightPixels > 0 && widthPixels <= 800 && heightPixels <= 600;
}

}  // namespace tz
