/*
 * Filters a fixed table of band modes into the list on offer, finds a code's position in such a
 * list, and switches the model's band and the codeplug to a given code.
 */
#include "core/band_modes.h"

#include <array>

#include "core/file_image.h"
#include "core/model_identity.h"
#include "core/run_settings.h"

namespace tz {

namespace {
// The texts are the radio's own: "00000" with five digits and "Mode 000013" without the
// colon are as the radios show them.
constexpr std::array<BandMode, 13> kBandModes = {{
    {"Commercial Europe Mode:00000", 0},
    {"Commercial US Mode:000001", 1},
    {"Amateur Europe Mode:000003", 3},
    {"Band4 Mode:000004", 4},
    {"Band5 Mode:000005", 5},
    {"Amateur US Mode:000007", 7},
    {"Commercial Mode:000008", 8},
    {"Amateur Australia / Canada Mode:000010", 10},
    {"Commercial Mode 000013", 13},
    {"Maintenance Mode:000014", kMaintenanceBandCode},
    {"Amateur Thailand Mode:000016", 16},
    {"Commercial Thailand Mode:000017", 17},
    {"Band19 Mode:000018", 18},
}};
}  // namespace

std::vector<BandMode> BandModes(bool withMaintenance) {
  std::vector<BandMode> modes;
  for (const BandMode& m : kBandModes)
    if (withMaintenance || m.Code != kMaintenanceBandCode) modes.push_back(m);
  return modes;
}

bool MaintenanceModeOffered() {
  return Settings().BandModeUnlocked || Model().CurBandCode == kMaintenanceBandCode;
}

// Search the same list that is shown: code 16 is at 10 with the maintenance mode in it and at 9
// without. Code 14 in a list without it gives 0, just as code 0 does.
int BandModePosition(const std::vector<BandMode>& modes, std::int16_t code) {
  for (std::size_t i = 0; i < modes.size(); ++i)
    if (modes[i].Code == code) return static_cast<int>(i);
  return 0;
}

void ApplyBandMode(std::int16_t code) {
  ModelIdentity& m = Model();
  // Code and text go in before the two calls below, which take no arguments and so are not handed
  // the new band.
  m.CurBandCode = code;
  m.CurBandText = GetBandText(code);
  ParseModelBands();
  NewFile();
}

}  // namespace tz
