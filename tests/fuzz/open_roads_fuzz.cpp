// Every road of the Open command: the file of the input (tests/fuzz/open_roads.h) opened as
// the user opens it, from the program's start with every other model's importer registered,
// so that this model's containers, the older headerless bodies of both sizes, the eight other
// models' containers and the G606HT raw files (.dcf, compact and full size) each reach their
// reader. A refused file leaves every field of every table, the band, the file image and the
// file state as they were, and shows no list of changes; an accepted file of any kind but this model's container stays
// untitled, so that Save asks for a name.
#include "tests/fuzz/open_roads.h"

TZ_FUZZ_TARGET(open_roads) {
  using namespace tz;
  const auto bytes = fuzz::BeginAsProgram(data, size);
  fuzz::OpenChecked(bytes, fuzz::Start());
  return 0;
}
