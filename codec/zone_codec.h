#pragma once
// The zones in the radio: a member list of 256 two-byte slots, a name, the valid and hide
// bitmaps and, per side, the position of the current channel in the member list (the
// table keeps channel numbers, the radio keeps positions).
namespace tz {

// A zone without members is written as not in use and becomes not in use in the table.
void SetCommDataByZone();
// A zone not in use keeps its members and name; its current channels are still read.
void GetZoneFromCommData();

}  // namespace tz
