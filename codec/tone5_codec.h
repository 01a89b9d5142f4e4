#pragma once
// The 5-tone signalling in the radio: the settings with the own decode ID, the user-defined
// standard (16 symbol frequencies), the start and end codes, 16 decode codes and 100 encode
// codes with their valid bitmap.
namespace tz {

// Writes the whole record; the table is not changed (a tone length outside 30..100 ms is
// sent as 70). "SetCommDataBy5ToneError" on a failure, among them a symbol count beyond
// what its field can hold.
void SetCommDataBy5Tone();
// Decodes into a copy and replaces the working record only when every step succeeded.
// Encode codes not in use keep every field but Valid.
void Get5ToneFromCommData();

}  // namespace tz
