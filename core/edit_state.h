#pragma once
// The edit state that ties the main window's grids to the record editors: which list the
// main window shows, which page of the digital contacts, and the current record of each
// list kind.
#include <array>
#include <cstdint>

namespace tz {

inline constexpr int kListKindCount = 20;

struct EditState {
  std::int16_t ListKind = 0;  // 0..19
  std::int16_t ListPage = 0;  // page of the digital-contact grid, 0..24
  // Current record of each list kind as a 1-based grid row; 0 = none yet.
  std::array<std::int32_t, kListKindCount> CurRow{};
};

EditState& Edit();
void ResetEditState();

}  // namespace tz
