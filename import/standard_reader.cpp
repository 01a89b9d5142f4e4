#include "import/standard_reader.h"

#include <utility>

#include "import/standard_tree.h"
#include "import/tree_reader.h"

namespace tz {
namespace {
StandardReader& Installed() {
  static StandardReader reader = ReadStandardTree;
  return reader;
}
}  // namespace

StandardReader SetStandardReader(StandardReader reader) { return std::exchange(Installed(), std::move(reader)); }

void StandardToData(std::string_view modelName) {
  // Read once, the tree is of no further use: its pages (a few hundred megabytes for a full
  // list of digital contacts) are given back now, before the image is checked and taken,
  // not kept until the next import.
  struct ClearAfter {
    ~ClearAfter() { ClearStandard(); }
  } clear;
  if (Installed()) Installed()(modelName);
}

}  // namespace tz
