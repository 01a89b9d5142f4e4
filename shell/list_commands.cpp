#include "shell/list_commands.h"

#include "core/codeplug.h"
#include "core/list_clipboard.h"
#include "core/list_desc.h"
#include "core/list_edit.h"
#include "shell/grid_view.h"
#include "shell/row_render.h"

namespace tz {

namespace {

const ListDesc& Desc(const ListGrid& grid) { return *DescribeNumber(grid.ListKind()); }

// True when an insert may start at the row.
bool InsertsAt(const ListDesc& d, std::int32_t r) {
  return d.EditRules.Insert && (d.EditRules.InsertLastRow == 0 || r <= d.EditRules.InsertLastRow);
}

// The last row before the fixed rows, or the list's last row.
std::int32_t LastMovableRow(const ListDesc& d, const ListGrid& grid) {
  return d.FixedFrom > 0 ? d.FixedFrom - 1 : grid.RowCount() - 1;
}

// Draws rows `first` to `last` of the grid with one repaint.
void RedrawRows(ListGrid& grid, std::int32_t first, std::int32_t last) {
  grid.SetRedraw(false);
  for (std::int32_t r = first; r <= last; ++r) grid.ShowGridRow(r);
  grid.SetRedraw(true);
}

void Insert(ListGrid& grid, std::int32_t r) {
  if (InsertRecord(grid.ListKind(), r)) RedrawRows(grid, r, grid.RowCount() - 1);
}

void Move(ListGrid& grid, std::int16_t direction) {
  const std::int32_t r = grid.CurrentRow();
  MoveRecord(grid.ListKind(), r, direction);
  grid.ShowGridRow(r);
  const std::int32_t other = r + direction;
  if (other >= 1 && other < grid.RowCount()) grid.ShowGridRow(other);
}

// After a tool bar move: the current row follows the record, the whole row selected, and
// comes into view when it left it.
void FollowMovedRecord(ListGrid& grid, std::int32_t row) {
  grid.SetCurrentCell(row, grid.CurrentColumn());
  grid.SelectCurrentRow();
  if (!grid.IsRowVisible(row)) ScrollToCurrentRow(grid);
}

}  // namespace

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
      if (InsertsAt(Desc(grid), r)) Insert(grid, r);
      break;
    case ListEditCommand::Up:
      Move(grid, -1);
      break;
    case ListEditCommand::Down:
      Move(grid, 1);
      break;
  }
}

void GridListEditKey(ListGrid& grid, ListGrid& shown, int key, Qt::KeyboardModifiers modifiers) {
  const std::int16_t kind = grid.ListKind();
  const std::int32_t r = grid.CurrentRow();
  if (key == Qt::Key_Delete) {
    if (modifiers == Qt::ControlModifier) return;
    const ListDesc& d = Desc(grid);
    const std::int32_t lastRow = LastMovableRow(d, grid);
    if (d.EditRules.SelectAll && r == 1 && grid.SelectionEndRow() == lastRow) {
      grid.SetRedraw(false);
      for (std::int32_t i = 1; i <= lastRow; ++i) DeleteRecord(kind, i);
      RedrawRows(grid, 1, lastRow);
    } else {
      DeleteRecord(kind, r);
      grid.ShowGridRow(r);
    }
    return;
  }
  if (modifiers != Qt::ControlModifier) return;
  switch (key) {
    case Qt::Key_C:
      CopyRecord(kind, r);
      break;
    case Qt::Key_V:
      if (PasteRecord(kind, r)) grid.ShowGridRow(r);
      break;
    case Qt::Key_X:
      if (CutRecord(kind, r)) grid.ShowGridRow(r);
      break;
    case Qt::Key_I:
      if (Desc(grid).EditRules.InsertKey && InsertsAt(Desc(grid), r)) Insert(grid, r);
      break;
    case Qt::Key_A:
      if (Desc(grid).EditRules.SelectAll && r <= LastMovableRow(Desc(grid), grid) - 1) {
        grid.SetCurrentCell(1, 1);
        grid.SelectTo(LastMovableRow(Desc(grid), grid), 1);
      }
      break;
    case Qt::Key_U:
      Move(shown, -1);
      break;
    case Qt::Key_D:
      Move(shown, 1);
      break;
    default:
      break;
  }
}

void MoveGridRecordUp(ListGrid& grid) {
  const std::int16_t kind = grid.ListKind();
  const std::int32_t r = grid.CurrentRow();
  const ListDesc& d = Desc(grid);
  if (r < 2 || (d.FixedFrom > 0 && r >= d.FixedFrom)) return;
  if (MoveRecordWithRefs(kind, r, -1) == 0) return;
  grid.ShowGridRow(r - 1);
  grid.ShowGridRow(r);
  FollowMovedRecord(grid, r - 1);
}

void MoveGridRecordDown(ListGrid& grid) {
  const std::int16_t kind = grid.ListKind();
  const std::int32_t r = grid.CurrentRow();
  if (r >= LastMovableRow(Desc(grid), grid)) return;
  if (MoveRecordWithRefs(kind, r, 1) == 0) return;
  grid.ShowGridRow(r);
  grid.ShowGridRow(r + 1);
  FollowMovedRecord(grid, r + 1);
}

void ScrollToCurrentRow(ListGrid& grid) {
  const std::int32_t n = grid.CountVisibleGridRows();
  std::int32_t target = grid.CurrentRow() + n / 2;
  if (target >= grid.RowCount()) target = grid.RowCount() - 1;
  grid.SetTopRow(std::max<std::int32_t>(1, target - n + 1));
}

}  // namespace tz
