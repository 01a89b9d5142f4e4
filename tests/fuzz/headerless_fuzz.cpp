// A headerless codeplug file of any size: the old full and compact bodies and the raw files
// of other models. A refused file leaves the open data alone.
#include <cstdlib>
#include <vector>

#include "core/file_image.h"
#include "files/headerless.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tz;
  const auto bytes = fuzz::Begin(data, size);
  const bool unchangedBefore = !IsDataChanged();
  if (!LoadFileAnyVersion(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), LoadNotice::Silent) && unchangedBefore &&
      IsDataChanged())
    std::abort();
  return 0;
}
