#include "core/run_settings.h"

namespace tz {

RunSettings& Settings() {
  static RunSettings settings;
  return settings;
}

bool IsSoftEnglishEdition() { return Settings().EditionName == "Soft_English"; }

}  // namespace tz
