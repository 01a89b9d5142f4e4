// The codeplug file as Open reads it: the container, its stream and, where the head says
// so, the headerless loader and every other model's importer, registered as at start-up. A
// refused file leaves the open data alone: every field of every table and the band.
#include "core/file_image.h"
#include "files/container.h"
#include "tests/fuzz/fuzz_support.h"

TZ_FUZZ_TARGET(container) {
  using namespace tz;
  const auto bytes = fuzz::BeginAsProgram(data, size);
  CurrentFile().CurFileName = fuzz::AsFile(bytes, "input.rdt").string();
  if (!Open_FileData(LoadNotice::Silent)) fuzz::AbortIfChanged();
  return 0;
}
