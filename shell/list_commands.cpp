#include "shell/list_commands.h"

#include "core/codeplug.h"
#include "core/list_clipboard.h"
#include "core/list_edit.h"
#include "shell/grid_view.h"
#include "shell/row_render.h"

namespace tz {

namespace {

constexpr std::int32_t kLastMemoryChannelRow = 4000;

// True when the record behind the row is in use (lists without a use flag never are).
bool RowInUse(std::int16_t kind, std::int32_t row) {
  const Codeplug& t = Live();
  const std::int64_t i = RecordIndexOfRow(kind, row);
  auto used = [i](const auto& table) { return table.InRange(i) && table[static_cast<std::size_t>(i)].Valid > 0; };
  switch (kind) {
    case 0: return used(t.Channels);
    case 1: return used(t.SelfCode);
    case 2: return used(t.Zones);
    case 3: return used(t.ScanLists);
    case 4: return used(t.CBs);
    case 5: return used(t.Contacts);
    case 6: return used(t.RoamZones);
    case 9: return used(t.AmChannels);
    case 11: return used(t.SmsBox3);
    case 12: return used(t.PreSMS);
    case 13: return used(t.FmChannels);
    case 15: return used(t.GCallList);
    case 17: return used(t.DigitContacts);
    case 19: return used(t.RoamChannels);
    default: return false;
  }
}

bool ClipboardHolds(std::int16_t kind) {
  const auto& flags = ClipboardFlags().ClipboardFilled;
  if (kind >= 9 && kind <= 12) {
    for (int k = 9; k <= 12; ++k)
      if (flags[static_cast<std::size_t>(k)] != 0) return true;
    return false;
  }
  return kind >= 0 && kind < kListKindCount && flags[static_cast<std::size_t>(kind)] != 0;
}

// Draws rows `first` to `last` of the grid with one repaint.
void RedrawRows(ListGrid& grid, std::int32_t first, std::int32_t last) {
  LangTexts texts;
  grid.SetRedraw(false);
  for (std::int32_t r = first; r <= last; ++r) grid.ShowGridRow(r, &texts);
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

ListEditMenuState SetListEditMenuState(std::int16_t kind, std::int32_t r) {
  ListEditMenuState s;
  if (kind != 0) s.Up = s.Down = s.Insert = false;
  const bool paste = ClipboardHolds(kind);
  const bool inUse = RowInUse(kind, r);
  switch (kind) {
    case 0:
      s.Paste = paste && r <= kLastMemoryChannelRow;
      s.Cut = s.Delete = inUse && r <= kLastMemoryChannelRow;
      s.Insert = r <= kLastMemoryChannelRow - 1;
      break;
    case 1:
      s.Copy = s.Paste = s.Cut = false;
      s.Delete = inUse;
      break;
    case 2: case 3: case 12: case 15:
      s.Paste = paste;
      s.Cut = s.Delete = inUse;
      break;
    case 4: case 11: case 17:
      s.Copy = s.Paste = s.Cut = false;
      s.Delete = inUse;
      break;
    case 5:
      s.Paste = paste;
      s.Cut = s.Delete = inUse && !IsLastGroupContact(static_cast<std::int32_t>(RecordIndexOfRow(kind, r)));
      s.Insert = s.Up = s.Down = true;
      break;
    case 9: case 13:
      s.Paste = paste && r < 101;
      s.Cut = s.Delete = inUse && r <= 100;
      break;
    case 6:
      // Deleting empties a roaming zone; the other lists of this group have no
      // list-edit operations.
      s.Copy = s.Paste = s.Cut = false;
      s.Delete = inUse;
      break;
    case 19:
      s.Paste = paste;
      break;
    default:  // 7, 8, 10, 14, 16, 18: the list-edit operations leave these lists alone
      s.Copy = s.Paste = s.Cut = s.Delete = false;
      break;
  }
  return s;
}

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
      if ((kind == 0 && r <= kLastMemoryChannelRow - 1) || (kind == 5 && r <= 9999)) Insert(grid, r);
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
    if (kind == 0 && r == 1 && grid.SelectionEndRow() == kLastMemoryChannelRow) {
      LangTexts texts;
      grid.SetRedraw(false);
      for (std::int32_t i = 1; i <= kLastMemoryChannelRow; ++i) {
        DeleteRecord(0, i);
        grid.ShowGridRow(i, &texts);
      }
      grid.SetRedraw(true);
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
      if (kind == 0 && r <= kLastMemoryChannelRow - 1) Insert(grid, r);
      break;
    case Qt::Key_A:
      if (kind == 0 && r <= kLastMemoryChannelRow - 1) {
        grid.SetCurrentCell(1, 1);
        grid.SelectTo(kLastMemoryChannelRow, 1);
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
  if (r < 2 || (kind == 0 && r > kLastMemoryChannelRow)) return;
  if (MoveRecordWithRefs(kind, r, -1) == 0) return;
  grid.ShowGridRow(r - 1);
  grid.ShowGridRow(r);
  FollowMovedRecord(grid, r - 1);
}

void MoveGridRecordDown(ListGrid& grid) {
  const std::int16_t kind = grid.ListKind();
  const std::int32_t r = grid.CurrentRow();
  if (kind == 0 ? r >= kLastMemoryChannelRow : r >= grid.RowCount() - 1) return;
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
