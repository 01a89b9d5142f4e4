// The standard tree as every other model's import hands it to the reader: a tree of any
// shape, names and values (tests/fuzz/tree_text.h) read into the file image that starts as
// the working data. A refusal leaves the working data alone; whatever the reader takes can be
// saved as this model's file and encoded for the radio.
#include <cstdlib>
#include <exception>

#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "core/comm_data.h"
#include "core/file_image.h"
#include "core/transfer_map.h"
#include "files/field_stream_frame.h"
#include "import/standard_reader.h"
#include "import/tree_reader.h"
#include "tests/fuzz/open_roads.h"
#include "tests/fuzz/tree_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tz;
  const auto bytes = fuzz::Begin(data, size);
  fuzz::OpenRun& run = fuzz::OpenRun::Get();
  fuzz::TreeFromText(bytes);
  try {
    ReadStandardTree(kThisModelName);
  } catch (const std::exception&) {
    // The import's failure path: the image is made the working data again.
    GetCurAllData();
    run.ExpectStartState();
    return 0;
  }
  CodeplugStream saved;
  bool savable = false;
  try {
    savable = Set_FileData_Ver(saved);
  } catch (const std::exception&) {
  }
  if (!savable) std::abort();
  FileImageToData();
  ClearCommData();
  std::fill(TransferMap().begin(), TransferMap().end(), std::uint8_t{0});
  if (!EncodeAll({1, 1})) std::abort();
  run.Reset();
  return 0;
}
