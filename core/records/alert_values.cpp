// What the fields of the alarm, one-touch and APRS records may hold (core/field_values.h).
#include "core/field_values.h"

namespace tz {

TZ_NO_STATEMENT(alert_Information)
TZ_NO_STATEMENT(OneKeyData)
TZ_NO_STATEMENT(APRS_Information)

}  // namespace tz
