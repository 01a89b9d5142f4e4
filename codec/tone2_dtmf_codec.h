#pragma once
// The 2-tone and DTMF signalling in the radio. 2-tone: seven settings bytes, 24 encode codes
// (two tones in tenths of Hz and an 8-byte name) and 16 decode entries, each list with a
// valid bitmap. DTMF: the settings with the own ID, four special codes and 16 codes of 16
// symbol bytes (0xFF after the last symbol).
namespace tz {

// "SetCommDataBy2ToneError" on a failure (a tone outside 0.0 to 6553.5 Hz among them).
void SetCommDataBy2Tone();
// Rebuilds the 2-tone record from an all-zero record (the fields the radio does not carry
// become 0); decode entries not in use keep every field but Valid and ID.
void Get2ToneFromCommData();

// Separator and group symbols outside 10..15 are sent as 14 and 255. "SetCommDataByDTMFError"
// on a failure.
void SetCommDataByDTMF();
// Decodes into a copy and replaces the working record at the end. A decode response above 2
// and a delay above 250 are set to 0 in the image itself before they are read.
void GetDTMFFromCommData();

}  // namespace tz
