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

void LoadInitExt() {
  auto& flags = Settings().ExtendedFlags;
  flags.fill(0);
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(ReadableFile("Init.EXT"), bytes)) return;
  std::copy_n(bytes.begin(), std::min(bytes.size(), flags.size()), flags.begin());
}

}  // namespace tz
