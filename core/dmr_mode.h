#pragma once
// The DMR mode a channel works by, stated once for the channel window's mode list, the channel
// list's "DMR Mode" column and the radio's read.
//
// The radio works by the channel's simplex and TDMA flags together; the mode list shows the
// pair as one of four modes, and the byte set_tdma_item_en keeps the list's position as the
// window last chose it (a new codeplug's channels hold position 0 beside flags that say
// Repeater). What a channel works by, and so what every way out says of it, is the mode of its
// flags (DmrModeOf), never that byte.
#include <array>
#include <cstddef>
#include <cstdint>

namespace tz {

// The flags a mode stands for.
struct DmrModeFlags {
  std::uint8_t Simplex;
  std::int16_t Tdma;
};

// The modes by their positions in the mode list: Simplex, Repeater, and the two TDMA modes
// (choosing one of them sets simplex too).
inline constexpr std::array<DmrModeFlags, 4> kDmrModes = {{{1, 0}, {0, 0}, {1, 1}, {1, 2}}};
inline constexpr int kDmrModeSimplex = 0;
inline constexpr int kDmrModeRepeater = 1;
// A pair of flags no mode stands for (outside what the flags may hold).
inline constexpr int kNoDmrMode = -1;

// The mode the flags work by: TDMA 1 or 2 whatever simplex holds, else Simplex or Repeater by
// the simplex flag; kNoDmrMode for a pair outside the flags' values.
constexpr int DmrModeOf(std::uint8_t simplex, std::int16_t tdma) {
  if (tdma == 1 || tdma == 2) return tdma + 1;
  if (tdma == 0 && simplex <= 1) return simplex == 1 ? kDmrModeSimplex : kDmrModeRepeater;
  return kNoDmrMode;
}

static_assert(DmrModeOf(0, 0) == kDmrModeRepeater && DmrModeOf(1, 0) == kDmrModeSimplex && DmrModeOf(0, 1) == 2 &&
                  DmrModeOf(1, 2) == 3 && DmrModeOf(2, 0) == kNoDmrMode && DmrModeOf(0, 3) == kNoDmrMode,
              "the mode of each pair");
constexpr bool EachModeIsItsFlags() {
  for (std::size_t i = 0; i < kDmrModes.size(); ++i)
    if (DmrModeOf(kDmrModes[i].Simplex, kDmrModes[i].Tdma) != static_cast<int>(i)) return false;
  return true;
}
static_assert(EachModeIsItsFlags(), "a mode's flags work by that mode");

}  // namespace tz
