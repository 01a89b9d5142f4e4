// A headerless codeplug file of any size: the old full and compact bodies and the raw files
// of other models (the .dcf among them), with the importers registered as at start-up. A
// refused file leaves the open data alone: every field of every table and the band.
#include <vector>

#include "core/file_image.h"
#include "files/headerless.h"
#include "tests/fuzz/fuzz_support.h"

TZ_FUZZ_TARGET(headerless) {
  using namespace tz;
  const auto bytes = fuzz::BeginAsProgram(data, size);
  if (!LoadFileAnyVersion(bytes, LoadNotice::Silent))
    fuzz::AbortIfChanged();
  return 0;
}
