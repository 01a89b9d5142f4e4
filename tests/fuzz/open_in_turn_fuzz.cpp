// Files opened one after another, as a user opens file after file in one run: the input holds
// several files (tests/fuzz/open_roads.h, FilesInTurn), each opened on its road over what the
// files before it left, with nothing put back between them, and each checked as open_roads
// checks a file opened at the start: a refused one leaves the open data, the band and the file
// state as the file before left them and shows no list of changes; an accepted one of any
// kind but this model's container is untitled. What one open keeps for the next (the room
// of the last file read, a family's tables that went, the pages of the stores that joined the
// give-back) meets the next file here. Every input starts from the program's start.
#include "tests/fuzz/open_roads.h"

TZ_FUZZ_TARGET(open_in_turn) {
  using namespace tz;
  const auto bytes = fuzz::BeginAsProgram(data, size);
  for (const auto file : fuzz::FilesInTurn(bytes)) fuzz::OpenChecked(file, *fuzz::OpenDataNow());
  return 0;
}
