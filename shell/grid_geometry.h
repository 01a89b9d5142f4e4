#pragma once
// The geometry of the main window's twenty list grids, one per list kind: row count (the
// header row and one row per record), column count (the record-number column, the list's
// columns and an empty filler column), column widths in twips and the quick-help tag.
#include <cstdint>
#include <string>
#include <vector>

namespace tz {

// A width that leaves the grid's default column width.
inline constexpr int kDefaultColumnWidth = -1;
// Rows and column widths of the record-number column and of the header row, in twips.
inline constexpr int kNumberColumnTwips = 800;
inline constexpr int kHeaderRowTwips = 500;
// Space kept free beside the filler column, in twips.
inline constexpr int kFillerMarginTwips = 350;

struct GridGeometry {
  std::int32_t Rows = 0;     // header row included
  int Columns = 0;           // record-number and filler columns included
  std::vector<int> Widths;   // widths of columns 1 .. Columns - 1 (the last: the filler)
  std::string Tag;           // quick-help key; empty for grids 10, 11 and 14
};

// The geometry of list kind 0..19. The contact grid's optional columns follow bytes 0 to 4 of
// the feature switches at the moment of the call; the digital-contact grid always shows them.
GridGeometry GetGridGeometry(int listKind);

// The widths of the contact grid's optional columns (4, 6, 7, 8, 9) for the switches.
void ApplyContactColumnSwitches(std::vector<int>& widths);

}  // namespace tz
