#pragma once
// The cell texts of one row of a list grid, drawn from the working tables through the list
// descriptions (core/list_desc.h): what the main window's grids show for each record of
// every list kind. Kept apart from the grid so that the texts can be checked without a
// window; the grid's model asks for single cells as the view paints them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/list_desc.h"

namespace tz {

struct GridRowTexts {
  // The texts of columns 0 .. column count - 1 (UTF-8); column 0, the record number, is
  // left to the grid and stays empty here. All empty for a record not in use.
  std::vector<std::string> Cells;
  // Set for a record in use of a list whose type greys cells (the channels): the cells
  // greyed because they do not apply to its type.
  std::optional<GreyMask> Grey;
};

// The texts of data row `row` (1-based; for the digital contacts on the current page) of
// the grid of `listKind` with `columnCount` columns.
GridRowTexts RenderGridRow(std::int16_t listKind, std::int32_t row, int columnCount);

// The text of one cell of a data row (column 1 and up); "" for a record not in use.
std::string GridCellText(const ListDesc& list, std::int32_t row, int column);
// The greyed columns of a data row (whether or not its record is in use).
GreyMask GridRowGrey(const ListDesc& list, std::int32_t row);
// True when the data row shows a record in use.
bool GridRowInUse(const ListDesc& list, std::int32_t row);

// The table index of the record shown in data row `row` of the grid of `listKind`.
std::int64_t RecordIndexOfRow(std::int16_t listKind, std::int32_t row);

}  // namespace tz
