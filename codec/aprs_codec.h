#pragma once
// The APRS settings in the radio: the settings block (204 bytes used of 256), the beacon
// text and the 32-row call-sign list. A section of the general settings codec: these calls
// throw on a failure, and the general settings codec traps it.
namespace tz {

void EncodeAprsSettings();
// Fields the radio does not carry keep their values.
void DecodeAprsSettings();

}  // namespace tz
