// The radio's information area of any bytes (the first input byte is the band code the
// radio named), decoded as the embedded-information read does.
#include "core/comm_data.h"
#include "link/transfer.h"
#include "shell/dialogs/embedded_info.h"
#include "tests/fuzz/fuzz_support.h"

TZ_FUZZ_TARGET(embedded_info) {
  using namespace tz;
  fuzz::Reader in(fuzz::Begin(data, size));
  Transfer().RadioBandCode = static_cast<std::int16_t>(in.Byte());
  ClearCommData();
  constexpr std::int64_t kInfoArea = 0x02FA0000;
  const auto area = in.Take(0x200);
  for (std::size_t i = 0; i < area.size(); ++i) CommData().Set(kInfoArea + static_cast<std::int64_t>(i), area[i]);
  ParseEmbeddedInfo();
  return 0;
}
