#pragma once
// The scan lists in the radio: 512 bytes per list (settings, name, 50 member slots and
// three further settings; 135 bytes used) and the valid bitmap. The zone numbers a list
// keeps beside its members are not carried.
namespace tz {

void SetCommDataByScan();
// A list without members reads as not in use; lists not in use keep every field but Valid.
void GetScanFromCommData();

}  // namespace tz
