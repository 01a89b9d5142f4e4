#pragma once
// The radio's own IDs: 32 bytes per ID (the ID in BCD, the colour code and the name) and
// their valid bitmap. The record's position in the table gives its place in the radio.
namespace tz {

void SetCommDataByPerson();
// IDs not in the bitmap keep every field but Valid.
void GetPersonFromCommData();

}  // namespace tz
