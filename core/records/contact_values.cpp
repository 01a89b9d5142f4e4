// What the fields of the call-side records may hold (core/field_values.h).
#include "core/records/contact_values.h"

namespace tz {

template <>
std::span<const StatedField> StatementOf<Contacts>() {
  return kContactRows;
}
TZ_STATEMENT(SelfCodeData, {
    // 8 decimal digits in the radio; 0 where no number was given (a record not in use).
    {"Code", Range(1, kMaxContactCode).OrFresh(0)},
    {"CC", Range(0, 15)},
    {"Name", TextValues(TextChars::Any, 26)},
})
// The digit count is the length of the number in the file and in the radio: the readers take
// it with the number, and a count past the 14 digits is a file that cannot be read.
TZ_STATEMENT(CommunicationUnit, {
    {"CallID", TextValues(TextChars::Digits, 14)},
    {"CBName", TextValues(TextChars::Any, 15)},
})
// The members are slots of the contact list kept by the cross-reference upkeep, and their
// count the length of the member list in the file and in the radio, kept by the readers and
// the write's cut.
TZ_STATEMENT(GroupCallS_64, {
    {"G_Name", TextValues(TextChars::Any, 16)},  // 16 bytes reach the radio
})
TZ_STATEMENT(SMSData, {
    {"Attr", Range(0, 255)},
    {"Code", Range(0, 99999999)},  // 8 BCD digits
    {"Context", TextValues(TextChars::Any, 200)},
})
TZ_STATEMENT(EMG_Code32s, {
    {"EMG_Key", TextValues(TextChars::Hex, 64)},
    {"aes_key_num", Range(0, 64)},  // digits of the key that count; 0 no key
})
TZ_STATEMENT(emg_codes, {
    {"Code_N", Range(0, kEmgCodeUnset)},  // 0xFFFF unset
    {"Code_E", Range(0, kEmgCodeUnset)},
})
TZ_STATEMENT(Arc4KeyData, {
    {"KeyText", TextValues(TextChars::Hex, 10)},
})

}  // namespace tz
