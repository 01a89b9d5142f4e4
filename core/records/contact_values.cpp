// What the fields of the call-side records may hold (core/field_values.h).
#include "core/field_values.h"

namespace tz {

TZ_STATEMENT(Contacts, {
    {"Call_Type", Range(0, 2)},  // private, group, all call
    {"Ring", Range(0, 2)},       // none, ring, online tips
    {"Code", Range(0, kMaxContactCode)},
})
TZ_NO_STATEMENT(SelfCodeData)
TZ_NO_STATEMENT(CommunicationUnit)
TZ_NO_STATEMENT(GroupCallS_64)
TZ_NO_STATEMENT(SMSData)
TZ_NO_STATEMENT(EMG_Code32s)
TZ_NO_STATEMENT(emg_codes)
TZ_NO_STATEMENT(Arc4KeyData)

}  // namespace tz
