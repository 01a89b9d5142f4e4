#pragma once
// The one-touch functions in the radio (4 quick calls, 32 status texts with their bitmap, 24
// hot keys) and the alarm settings with the alarm's call target.
namespace tz {

// A hot key's content number that names an SMS text or status text not in use is sent as
// none. "SetCommDataByOneKeyError" on a failure.
void SetCommDataByOneKey();
// Decodes into a copy and replaces the working record at the end. A status text whose bit
// is set but whose text is empty reads as not in use.
void GetOneKeyFromCommData();

// "SetCommDataByAlarmError" on a failure.
void SetCommDataByAlarm();
// Rebuilds the record from an all-zero record: the alarm texts and the contact fields the
// radio does not carry are empty or 0 after every read.
void GetAlarmFromCommData();

}  // namespace tz
