// What the fields of the channel-side records may hold (core/field_values.h).
#include "core/field_values.h"

namespace tz {

TZ_STATEMENT(ChannelData, {
    {"DigiAprsUpNum", Range(0, 7)},
})
TZ_NO_STATEMENT(zones)
TZ_NO_STATEMENT(ScanList)
TZ_NO_STATEMENT(Wander_Channel)
TZ_NO_STATEMENT(Cur_RomaZones)
TZ_NO_STATEMENT(Fmdata)
TZ_NO_STATEMENT(AmChannelData)
TZ_NO_STATEMENT(ZoneBarData)

}  // namespace tz
