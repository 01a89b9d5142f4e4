#pragma once
// The roaming channels (250 of 32 bytes) and roaming zones (64 of 128 bytes) in the radio,
// each list with a bitmap that the encoder clears and rewrites whole. A section of the
// general settings codec: these calls throw on a failure, and the general settings codec
// traps it.
namespace tz {

// Marks the records written; the general settings codec marks the two bitmaps.
void EncodeRoamingLists();
// Entries not in use keep every field but Valid (and a zone's ID).
void DecodeRoamingLists();

}  // namespace tz
