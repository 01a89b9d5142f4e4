/*
 * Turns a grid row into cell texts and grey marks by finding its record index and asking the
 * list's description for the rest. The index depends on the page in Edit().ListPage, so the same
 * row can show another record after a page change.
 */
#include "shell/row_render.h"

#include <algorithm>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/lookups.h"

namespace tz {

namespace {

// Calls the overload that also takes the page, not the two-argument one below.
std::int64_t IndexOf(const ListDesc& list, std::int32_t row) { return RecordIndexOfRow(list.Kind, row, Edit().ListPage); }

}  // namespace

std::int64_t RecordIndexOfRow(std::int16_t listKind, std::int32_t row) {
  const ListDesc* d = DescribeNumber(listKind);
  // A kind without a description falls back to row - 1.
  return d ? IndexOf(*d, row) : static_cast<std::int64_t>(row) - 1;
}

bool GridRowInUse(const ListDesc& list, std::int32_t row) { return list.HasUseFlag && list.InUseAt(LookupTables(), IndexOf(list, row)); }

std::string GridCellText(const ListDesc& list, std::int32_t row, int column) {
  if (!list.GridCell || column < 1) return {};
  const std::int64_t i = IndexOf(list, row);
  // Lists whose records carry no use flag show every entry.
  if (list.HasUseFlag && !list.InUseAt(LookupTables(), i)) return {};
  return list.GridCell(LookupTables(), i, column);
}

GreyMask GridRowGrey(const ListDesc& list, std::int32_t row) {
  return list.GridGrey ? list.GridGrey(LookupTables(), IndexOf(list, row)) : GreyMask{0};
}

GridRowTexts RenderGridRow(std::int16_t listKind, std::int32_t row, int columnCount) {
  GridRowTexts out;
  out.Cells.resize(static_cast<std::size_t>(std::max(columnCount, 0)));
  const ListDesc* d = DescribeNumber(listKind);
  if (!d) return out;
  for (int c = 1; c < columnCount; ++c) out.Cells[static_cast<std::size_t>(c)] = GridCellText(*d, row, c);
  // A list without a use flag never gets Grey here, because GridRowInUse is false for it.
  if (d->GridGrey && GridRowInUse(*d, row)) out.Grey = GridRowGrey(*d, row);
  return out;
}

}  // namespace tz
