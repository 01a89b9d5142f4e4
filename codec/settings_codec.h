#pragma once
// The general settings in the radio: the main block (240 bytes), the power-on texts and
// password, the GPS template text and the extension block, followed in the same pair of
// calls by the APRS settings and the roaming channels and zones. One failure anywhere stops
// the whole encoder or decoder under the general settings' message.
namespace tz {

// Writes the general settings, then the APRS settings and the roaming lists, and marks
// their blocks. "SetCommDataByOptionError" on a failure; the sections after the failing
// one are not written.
void SetCommDataByOption();
// Reads the same regions back field by field; a field the radio does not carry keeps its
// value. On a failure the message shows the main block whichever section failed.
void GetOptionFromCommData();

}  // namespace tz
