// Whatever Open accepts can be kept and written: the file of the input
// (tests/fuzz/open_roads.h), once opened on any road, saves as this model's file, that file
// reads back into the file image equal to the working data in every field of every table it
// carries, and the working data encode for the radio.
#include <algorithm>
#include <cstdlib>

#include "codec/dispatch.h"
#include "core/comm_data.h"
#include "core/transfer_map.h"
#include "files/container.h"
#include "tests/fuzz/open_roads.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tz;
  const auto bytes = fuzz::Begin(data, size);
  fuzz::OpenRun& run = fuzz::OpenRun::Get();
  fuzz::WriteRoadFile(bytes, run.InputPath());
  if (!Open_FileData(LoadNotice::Silent)) return 0;
  const std::string saved = (run.Folder() / "saved.rdt").string();
  CurrentFile().CurFileName = saved;
  if (!SaveCurrentFile()) std::abort();
  if (!Load_FileData(saved, LoadMode::ImageOnly, LoadNotice::Silent)) std::abort();
  if (test::FirstDifference(File(), Live(), false)) std::abort();
  ClearCommData();
  std::fill(TransferMap().begin(), TransferMap().end(), std::uint8_t{0});
  if (!EncodeAll({1, 1})) std::abort();
  run.Reset();
  return 0;
}
