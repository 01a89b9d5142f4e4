// The field stream of a container of any version the reader takes (1000 .. 1054); the first
// input byte picks the version.
#include "files/field_stream.h"
#include "files/field_stream_frame.h"
#include "tests/fuzz/fuzz_support.h"

TZ_FUZZ_TARGET(field_stream) {
  using namespace tz;
  fuzz::Reader in(fuzz::Begin(data, size));
  const int version = 1000 + in.Byte() % 55;
  const auto rest = in.Rest();
  CodeplugStream s(std::vector<std::uint8_t>(rest.begin(), rest.end()), "V" + std::to_string(version));
  Get_FileData_Ver(s);
  return 0;
}
