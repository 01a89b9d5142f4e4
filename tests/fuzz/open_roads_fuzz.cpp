// Every road of the Open command: the file of the input (tests/fuzz/open_roads.h) opened as
// the user opens it, with the other models' importers registered as at start-up, so that
// this model's containers, the older headerless bodies of both sizes, the eight other models'
// containers and the G606HT raw files (.dcf, compact and full size) each reach their reader.
// A refused file leaves every field of every table, the band, the file state and the file
// image as they were; an accepted one is untitled unless it is this model's container.
#include <cstdlib>

#include "files/container.h"
#include "tests/fuzz/open_roads.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tz;
  const auto bytes = fuzz::Begin(data, size);
  fuzz::OpenRun& run = fuzz::OpenRun::Get();
  fuzz::WriteRoadFile(bytes, run.InputPath());
  FileHeadState head;
  const bool own = Check_FileHead(head) == FileKind::OwnContainer;
  test::TestPrompt().Reset();
  if (!Open_FileData(LoadNotice::Silent)) {
    run.ExpectStartState();
    return 0;
  }
  if (CurrentFile().IsUntitled == own) std::abort();
  run.Reset();
  return 0;
}
