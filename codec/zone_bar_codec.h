#pragma once
// The 32 position-based zones (zone bars): written whole on every write of the other data
// and read whole on every read. Zone bar i: 32 bytes, the ten byte fields, then the radius
// (little-endian) at byte 12.
namespace tz {

void SetCommDataByZoneBars();
void GetZoneBarsFromCommData();

}  // namespace tz
