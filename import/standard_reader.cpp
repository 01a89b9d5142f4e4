#include "import/standard_reader.h"

#include <utility>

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
  if (Installed()) Installed()(modelName);
}

}  // namespace tz
