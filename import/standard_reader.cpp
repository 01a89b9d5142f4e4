#include "import/standard_reader.h"

#include <utility>

namespace tz {
namespace {
StandardReader& Installed() {
  static StandardReader reader;
  return reader;
}
}  // namespace

StandardReader SetStandardReader(StandardReader reader) { return std::exchange(Installed(), std::move(reader)); }

void StandardToData(std::string_view modelName) {
  if (Installed()) Installed()(modelName);
}

}  // namespace tz
