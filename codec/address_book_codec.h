#pragma once
// The address book in the radio: 128 entries of 24 bytes (call number digits, digit count,
// name) reached through two order lists, the entry number and the used mark of each list
// position.
namespace tz {

// Moves the entries in use to the front of the table first. A call number that is not all
// digits is left out with a warning.
void SetCommDataByCB();
// Entries whose position is free keep every field but Valid.
void GetCBFromCommData();

}  // namespace tz
