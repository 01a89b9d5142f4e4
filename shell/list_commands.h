#pragma once
// The list-edit commands of the main window on the grid that shows a list: copy, cut, paste,
// insert, delete and the two moves of the pop-up menu and of the grid's keys, the tool bar's
// moves of channels, zones and roaming channels, and which pop-up items a row offers.
#include <Qt>
#include <cstdint>
#include <span>

#include "core/list_edit.h"

namespace tz {

class ListGrid;

// The enabled state of the pop-up menu's items for a list kind and grid row (the list's
// rules, core/list_edit.h).
ListEditMenuState SetListEditMenuState(std::int16_t listKind, std::int32_t row);

enum class ListEditCommand { Copy, Cut, Paste, Insert, Delete, Up, Down };

// The items of the list-edit menu in menu order: the object name, the caption's language key,
// the shortcut the menu shows and the command. The grids serve the shortcuts with the same
// commands, so a key does what its item does wherever the menu offers the item.
struct ListEditItem {
  const char* Name;
  std::int32_t CaptionKey;
  const char* Shortcut;
  ListEditCommand Command;
};
std::span<const ListEditItem> ListEditItems();

// A command of the list-edit menu on the current row of `grid`, the grid of the list shown.
void RunListEditCommand(ListGrid& grid, ListEditCommand command);

// True for the keys a list grid serves itself: the menu items' shortcuts, Delete with any
// modifiers but exactly Ctrl, and Ctrl+A.
bool IsListEditKey(int key, Qt::KeyboardModifiers modifiers);

// A list-edit key on `grid` (the grid that received it): the command of the menu item whose
// shortcut it is; Ctrl+U and Ctrl+D act on `shown`, the grid of the list shown, as the menu's
// Up and Down do. Delete on a selection of every row empties them all, and Ctrl+A makes that
// selection, where the list allows it.
void GridListEditKey(ListGrid& grid, ListGrid& shown, int key, Qt::KeyboardModifiers modifiers);

// The tool bar's moves: the record of the current row changes places with its neighbour,
// references following it, and the current row follows the record.
void MoveGridRecordUp(ListGrid& grid);
void MoveGridRecordDown(ListGrid& grid);

// Scrolls so that the current row stands in the middle of the visible rows, or the list's
// end at the bottom.
void ScrollToCurrentRow(ListGrid& grid);

}  // namespace tz
