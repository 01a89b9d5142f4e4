// What the fields of the signalling records may hold (core/field_values.h).
#include "core/field_values.h"

namespace tz {

TZ_NO_STATEMENT(Tone5Data)
TZ_STATEMENT(DTMFData, {
    {"EncodeDelay", Range(0, 250)},
    {"UncodeAck", Range(0, 2)},
})
TZ_NO_STATEMENT(Tone2Data)
TZ_NO_STATEMENT(Tone2_Decode)

}  // namespace tz
