// The body of another model's file, of any bytes, through each family's layout table: the
// first input byte picks the family, the next two the version within its tags.
#include <span>
#include <string>

#include "import/g315ht_family.h"
#include "import/g437ht2_family.h"
#include "import/g606ht_container.h"
#include "import/g929ht2_family.h"
#include "import/g929ht_family.h"
#include "import/tz306_family.h"
#include "import/wp_rz3_family.h"
#include "import/wprz3x_family.h"
#include "tests/fuzz/fuzz_support.h"

TZ_FUZZ_TARGET(other_models) {
  using namespace tz;
  fuzz::Reader in(fuzz::Begin(data, size));
  const std::uint8_t family = in.Byte();
  const int offset = in.Byte() | (in.Byte() << 8);
  const std::span<const std::uint8_t> body = in.Rest();
  using Parse = bool (*)(std::span<const std::uint8_t>, std::string_view);
  struct Row {
    Parse parse;
    int first, count;
  };
  static const Row rows[] = {
      {G606HT_Get_FileData_Ver, 1231, 14},   {G929HT_Get_FileData_Ver, 1231, 68},
      {WP_RZ3_Get_FileData_Ver, 1231, 13},   {WPRZ3X_Get_FileData_Ver, 1231, 44},
      {TZ306_Get_FileData_Ver, 1000, 29},    {G315HT_Get_FileData_Ver, 1231, 50},
      {G929HTII_Get_FileData_Ver, 1231, 69}, {G437HTII_Get_FileData_Ver, 1000, 36},
  };
  const Row& r = rows[family % std::size(rows)];
  const std::string tag = "V" + std::to_string(r.first + offset % r.count);
  r.parse(body, tag);
  return 0;
}
