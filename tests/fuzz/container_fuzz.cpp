// The codeplug file as Open reads it: the container, its stream and, where the head says
// so, the headerless loader and the importers. A refused file leaves the open data alone.
#include <cstdlib>

#include "core/codeplug.h"
#include "core/file_image.h"
#include "files/container.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tz;
  const auto bytes = fuzz::Begin(data, size);
  CurrentFile().CurFileName = fuzz::AsFile(bytes, "input.rdt").string();
  const bool unchangedBefore = !IsDataChanged();
  if (!Open_FileData(LoadNotice::Silent) && unchangedBefore && IsDataChanged()) std::abort();
  return 0;
}
