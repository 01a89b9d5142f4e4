// The standard tree as every other model's import hands it to the reader: a tree of any
// shape, names and values (tests/fuzz/tree_text.h) read into the file image that starts as
// the working data, then the import's last step (ImageFitsFile: this model's file and the
// radio's encoders, each value they cannot hold put to the nearest value they take). A refusal
// leaves the open data alone; whatever opens can be saved as this model's file (the stream of
// the file image is written without a failure) and the radio's encoders take it whole.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <exception>

#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "core/file_image.h"
#include "files/container.h"
#include "files/field_stream_frame.h"
#include "import/standard_reader.h"
#include "import/tree_reader.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/tree_text.h"

TZ_FUZZ_TARGET(standard_tree) {
  using namespace tz;
  const auto bytes = fuzz::BeginAsProgram(data, size);
  fuzz::TreeFromText(bytes);
  try {
    ReadStandardTree(kThisModelName);
  } catch (const std::exception&) {
    // The import's failure path: the image is made the working data again.
    GetCurAllData();
    fuzz::AbortIfChanged();
    return 0;
  }
  if (!ImageFitsFile()) {
    GetCurAllData();
    fuzz::AbortIfChanged();
    return 0;
  }
  CodeplugStream saved;
  try {
    Set_FileData_Ver(saved);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "what the tree gave cannot be saved: %s\n", e.what());
    std::abort();
  }
  if (DryRunRefusal(File())) {
    std::fprintf(stderr, "what the tree gave is not taken whole by the radio\n");
    std::abort();
  }
  return 0;
}
