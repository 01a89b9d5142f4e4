#pragma once
// The band modes the band-mode dialog offers: each a fixed text whose trailing digits spell
// its band code. Band codes 2, 6, 9, 11, 12 and 15 have none; the maintenance mode (code 14)
// is offered only once the access code was entered in this run, or while the data already
// have band code 14.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tz {

struct BandMode {
  std::string_view Text;
  std::int16_t Code;
};

inline constexpr std::int16_t kMaintenanceBandCode = 14;
// The access code that unlocks the maintenance mode unless the setup file names another.
inline constexpr const char* kDefaultBandModeAccessCode = "913#";

// The band modes in list order, with or without the maintenance mode (the tenth entry).
std::vector<BandMode> BandModes(bool withMaintenance);
// The maintenance mode is offered: unlocked in this run, or the current band code is 14.
bool MaintenanceModeOffered();
// The position of the band code in the list; 0 (the first entry) for a code without one.
int BandModePosition(const std::vector<BandMode>& modes, std::int16_t code);

// Makes `code` the band of the data: the current band code and text, the band limits, and
// a new default codeplug (untitled "new.rdt", counted as unchanged; unsaved changes are
// dropped).
void ApplyBandMode(std::int16_t code);

}  // namespace tz
