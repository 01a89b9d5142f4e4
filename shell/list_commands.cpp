/*
 * Carries out the list-edit commands by letting core functions change a record, addressed by list
 * kind and row, and then redrawing the grid rows touched. Menu items call RunListEditCommand
 * directly, while keys reach it through GridListEditKey, which finds the command in the table the
 * menu is built from. The tool bar's moves go through MoveRecordWithRefs instead and take the
 * current row along. Data rows count from 1.
 */
#include "shell/list_commands.h"

#include <QKeySequence>

#include "core/codeplug.h"
#include "core/list_clipboard.h"
#include "core/list_desc.h"
#include "core/list_edit.h"
#include "shell/grid_view.h"
#include "shell/row_render.h"

namespace tz {

namespace {

// The grid's kind must be one DescribeNumber knows, as the result is dereferenced untested.
const ListDesc& Desc(const ListGrid& grid) { return *DescribeNumber(grid.ListKind()); }

// The last row before the fixed rows, or the list's last row.
std::int32_t LastMovableRow(const ListDesc& d, const ListGrid& grid) {
  // With FixedFrom 5 this gives row 4; with no fixed rows and a RowCount of 101 it gives 100.
  return d.FixedFrom > 0 ? d.FixedFrom - 1 : grid.RowCount() - 1;
}

// Draws rows `first` to `last` of the grid with one repaint.
void RedrawRows(ListGrid& grid, std::int32_t first, std::int32_t last) {
  // Redrawing ends up on whatever it was before, which the delete of all rows in GridListEditKey
  // relies on.
  grid.SetRedraw(false);
  for (std::int32_t r = first; r <= last; ++r) grid.ShowGridRow(r);
  grid.SetRedraw(true);
}

void Move(ListGrid& grid, std::int16_t direction) {
  const std::int32_t r = grid.CurrentRow();
  MoveRecord(grid.ListKind(), r, direction);
  grid.ShowGridRow(r);
  // At the list's edge there is no second row to draw: from row 1 upwards `other` is 0. The
  // current row stays at r, unlike after a tool bar move.
  const std::int32_t other = r + direction;
  if (other >= 1 && other < grid.RowCount()) grid.ShowGridRow(other);
}

// After a tool bar move: the current row follows the record, the whole row selected, and
// comes into view when it left it.
void FollowMovedRecord(ListGrid& grid, std::int32_t row) {
  // Comes first because the selection and the scrolling below both work from the current row.
  grid.SetCurrentCell(row, grid.CurrentColumn());
  grid.SelectCurrentRow();
  if (!grid.IsRowVisible(row)) ScrollToCurrentRow(grid);
}

// MainWindow::ShowListEditMenu looks its actions up by these names, so a name changed here must
// change there too.
constexpr ListEditItem kListEditItems[] = {
    {"MnuLECopy", 29401, "Ctrl+C", ListEditCommand::Copy},
    {"MnuLECut", 29402, "Ctrl+X", ListEditCommand::Cut},
    {"MnuLEPaste", 29403, "Ctrl+V", ListEditCommand::Paste},
    {"MnuLEInsert", 29405, "Ctrl+I", ListEditCommand::Insert},
    {"MnuLEDelete", 29404, "Del", ListEditCommand::Delete},
    {"MnuLEup", 29406, "Ctrl+U", ListEditCommand::Up},
    {"MnuLEDown", 29407, "Ctrl+D", ListEditCommand::Down},
};

// The item whose shortcut the key is; nullptr for none.
const ListEditItem* ItemOfKey(int key, Qt::KeyboardModifiers modifiers) {
  // The modifiers must match exactly: Ctrl+Shift+C finds no item.
  const QKeySequence pressed(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
  for (const ListEditItem& item : kListEditItems)
    if (QKeySequence(QString::fromLatin1(item.Shortcut)) == pressed) return &item;
  return nullptr;
}

}  // namespace

std::span<const ListEditItem> ListEditItems() { return kListEditItems; }

ListEditMenuState SetListEditMenuState(std::int16_t kind, std::int32_t r) { return ListEditMenu(kind, r); }

void RunListEditCommand(ListGrid& grid, ListEditCommand command) {
  const std::int16_t kind = grid.ListKind();
  const std::int32_t r = grid.CurrentRow();
  switch (command) {
    case ListEditCommand::Copy:
      CopyRecord(kind, r);
      break;
    case ListEditCommand::Cut:
      if (CutRecord(kind, r)) grid.ShowGridRow(r);
      break;
    case ListEditCommand::Paste:
      if (PasteRecord(kind, r)) grid.ShowGridRow(r);
      break;
    case ListEditCommand::Delete:
      DeleteRecord(kind, r);
      grid.ShowGridRow(r);
      break;
    case ListEditCommand::Insert:
      // An insert affects the rows below as well, so all from r to the last are redrawn.
      if (InsertRecord(kind, r)) RedrawRows(grid, r, grid.RowCount() - 1);
      break;
    case ListEditCommand::Up:
      Move(grid, -1);
      break;
    case ListEditCommand::Down:
      Move(grid, 1);
      break;
  }
}

bool IsListEditKey(int key, Qt::KeyboardModifiers modifiers) {
  // Tested ahead of the table, whose "Del" would match only without modifiers; Shift+Delete counts
  // too.
  if (key == Qt::Key_Delete) return modifiers != Qt::ControlModifier;
  if (key == Qt::Key_A) return modifiers == Qt::ControlModifier;
  return ItemOfKey(key, modifiers) != nullptr;
}

void GridListEditKey(ListGrid& grid, ListGrid& shown, int key, Qt::KeyboardModifiers modifiers) {
  if (!IsListEditKey(key, modifiers)) return;
  const ListDesc& d = Desc(grid);
  const std::int32_t r = grid.CurrentRow();
  const std::int32_t lastRow = LastMovableRow(d, grid);
  if (key == Qt::Key_Delete) {
    // This is the selection Ctrl+A leaves: current row 1, end at the last movable row. Any other
    // selection deletes the current record only.
    if (d.EditRules.SelectAll && r == 1 && grid.SelectionEndRow() == lastRow) {
      grid.SetRedraw(false);
      // Counting up relies on a delete leaving later records at their rows.
      for (std::int32_t i = 1; i <= lastRow; ++i) DeleteRecord(grid.ListKind(), i);
      RedrawRows(grid, 1, lastRow);
    } else {
      RunListEditCommand(grid, ListEditCommand::Delete);
    }
    return;
  }
  if (key == Qt::Key_A) {
    // With lastRow 100, Ctrl+A works from row 99 but does nothing from row 100 or a fixed row.
    if (d.EditRules.SelectAll && r <= lastRow - 1) {
      grid.SetCurrentCell(1, 1);
      grid.SelectTo(lastRow, 1);
    }
    return;
  }
  // Never null here: IsListEditKey let the key through, and Delete and A have already returned.
  const ListEditCommand command = ItemOfKey(key, modifiers)->Command;
  const bool onShown = command == ListEditCommand::Up || command == ListEditCommand::Down;
  RunListEditCommand(onShown ? shown : grid, command);
}

void MoveGridRecordUp(ListGrid& grid) {
  const std::int16_t kind = grid.ListKind();
  const std::int32_t r = grid.CurrentRow();
  const ListDesc& d = Desc(grid);
  if (r < 2 || (d.FixedFrom > 0 && r >= d.FixedFrom)) return;
  // Zero means nothing moved, so neither the rows nor the current row change.
  if (MoveRecordWithRefs(kind, r, -1) == 0) return;
  grid.ShowGridRow(r - 1);
  grid.ShowGridRow(r);
  FollowMovedRecord(grid, r - 1);
}

void MoveGridRecordDown(ListGrid& grid) {
  const std::int16_t kind = grid.ListKind();
  const std::int32_t r = grid.CurrentRow();
  // Also stops the last row before the fixed ones, which would otherwise change places with a
  // fixed row.
  if (r >= LastMovableRow(Desc(grid), grid)) return;
  if (MoveRecordWithRefs(kind, r, 1) == 0) return;
  grid.ShowGridRow(r);
  grid.ShowGridRow(r + 1);
  FollowMovedRecord(grid, r + 1);
}

void ScrollToCurrentRow(ListGrid& grid) {
  const std::int32_t n = grid.CountVisibleGridRows();
  // With 10 visible rows and current row 50, the target bottom row is 55 and the top row 46. Near
  // the start the top is held at 1.
  std::int32_t target = grid.CurrentRow() + n / 2;
  if (target >= grid.RowCount()) target = grid.RowCount() - 1;
  grid.SetTopRow(std::max<std::int32_t>(1, target - n + 1));
}

}  // namespace tz
