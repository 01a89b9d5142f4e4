// A settings or language file of any bytes: reading keys of it, and writing a key into it
// and reading that key back.
#include <cstdlib>

#include "platform/ini.h"
#include "tests/fuzz/fuzz_support.h"

TZ_FUZZ_TARGET(ini) {
  using namespace tz;
  const auto path = fuzz::AsFile(fuzz::Begin(data, size), "input.ini");
  ClearProfileCache();
  ReadProfileString(path, "language", "Language", "");
  ReadProfileString(path, "OTHER", "99113", "");
  WriteProfileString(path, "setup", "comPort", "/dev/ttyUSB0");
  ClearProfileCache();
  ReadProfileString(path, "setup", "comPort", "");
  return 0;
}
