// Every road of the Open command: the file of the input (tests/fuzz/open_roads.h) opened as
// the user opens it, from the program's start with every other model's importer registered,
// so that this model's containers, the older headerless bodies of both sizes, the eight other
// models' containers and the G606HT raw files (.dcf, compact and full size) each reach their
// reader. A refused file leaves every field of every table, the band, the file image and the
// file state as they were, and shows no list of changes; an accepted file of any kind but this model's container stays
// untitled, so that Save asks for a name.
#include <cstdlib>

#include "core/file_image.h"
#include "files/container.h"
#include "tests/fuzz/open_roads.h"

TZ_FUZZ_TARGET(open_roads) {
  using namespace tz;
  const auto bytes = fuzz::BeginAsProgram(data, size);
  CurrentFile().CurFileName = fuzz::RoadFile(bytes).string();
  FileHeadState head;
  // A full-size file ends in the zero bytes it was padded with, never in a container's closing
  // tag, so it is not this model's container: the head check would read its 33 MB to say so.
  const bool own = !fuzz::EndsInPadding(bytes) && Check_FileHead(head) == FileKind::OwnContainer;
  if (!Open_FileData(LoadNotice::Silent)) {
    fuzz::AbortIfChanged();
    // A refused file tells of nothing it would have changed.
    for (const auto& shown : test::TestPrompt().shown)
      if (shown.list) std::abort();
    if (!CurrentFile().IsUntitled || CurrentFile().SaveFailed || IsDataChanged()) std::abort();
    return 0;
  }
  if (CurrentFile().IsUntitled == own) std::abort();
  return 0;
}
