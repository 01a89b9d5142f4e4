#pragma once
// The list-edit commands of the main window on the grid that shows a list: copy, cut, paste,
// insert, delete and the two moves of the pop-up menu and of the grid's keys, the tool bar's
// moves of channels, zones and roaming channels, and which pop-up items a row offers.
#include <Qt>
#include <cstdint>

#include "core/list_edit.h"

namespace tz {

class ListGrid;

// The enabled state of the pop-up menu's items for a list kind and grid row (the list's
// rules, core/list_edit.h).
ListEditMenuState SetListEditMenuState(std::int16_t listKind, std::int32_t row);

enum class ListEditCommand { Copy, Cut, Paste, Insert, Delete, Up, Down };

// A command of the list-edit menu on the current row of `grid`, the grid of the list shown.
void RunListEditCommand(ListGrid& grid, ListEditCommand command);

// A list-edit key on `grid` (the grid that received it); Ctrl+U and Ctrl+D act on `shown`,
// the grid of the list shown.
void GridListEditKey(ListGrid& grid, ListGrid& shown, int key, Qt::KeyboardModifiers modifiers);

// The tool bar's moves: the record of the current row changes places with its neighbour,
// references following it, and the current row follows the record.
void MoveGridRecordUp(ListGrid& grid);
void MoveGridRecordDown(ListGrid& grid);

// Scrolls so that the current row stands in the middle of the visible rows, or the list's
// end at the bottom.
void ScrollToCurrentRow(ListGrid& grid);

}  // namespace tz
