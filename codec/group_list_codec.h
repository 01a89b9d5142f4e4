#pragma once
// The 250 receive group lists in the radio: per list 64 member slots of 4 bytes (a contact's
// record number, FF FF FF FF after the last member), a 16-byte name and a 0x00; and the
// valid bitmap.
namespace tz {

// Cuts each list of the working table at its first empty member first (a list left empty is
// no longer in use), then writes the lists in use.
void SetCommDataByGCall();
// Members end at the first slot that is negative or past the last contact. Lists not in use
// keep every field but Valid.
void GetGCallFromCommData();

}  // namespace tz
