#include "tests/import/related_builder.h"

#include <utility>

namespace tz::test {

std::vector<std::uint8_t> RelatedContainer(const std::vector<std::uint8_t>& body, int version, std::int64_t length) {
  StreamBytes b;
  b.bytes.reserve(body.size() + 14);  // the body is megabytes: one allocation, no regrowth
  const std::string tag = "V" + std::to_string(version);
  b.Fix(tag, 5);
  b.U32(length < 0 ? static_cast<std::int64_t>(body.size()) : length);
  b.Raw(body);
  b.Fix(tag, 5);
  return std::move(b.bytes);
}

}  // namespace tz::test
