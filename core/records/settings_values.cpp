// What the fields of the general settings may hold (core/field_values.h).
#include "core/field_values.h"

namespace tz {

TZ_STATEMENT(option, {
    {"MsgRing", Flag()},
    {"CallRing", Flag()},
})
TZ_STATEMENT(Optional_Ex, {
    {"StartCurChan1", Range(0, 250)},
    {"StartCurChan2", Range(0, 250)},
})
TZ_NO_STATEMENT(Opt_ToneTip)
TZ_NO_STATEMENT(Talk_Alias)

}  // namespace tz
