#pragma once
// The address book in the radio: 128 entries of 24 bytes (call number digits, digit count,
// name) reached through two order lists, the entry number and the used mark of each list
// position.
namespace tz {

// Moves the entries in use to the front of the table first. A call number that is not all
// digits is left out with a warning.
void SetCommDataByCB();
// Entries whose position is free keep every field but Valid. A used entry that names no
// entry of the 128, or whose digit count is not 1 to 14, fails the decode.
void GetCBFromCommData();

}  // namespace tz
