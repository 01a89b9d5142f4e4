#pragma once
// The member list views of the editors whose records hold members of other lists (zone,
// scan-list and roaming-zone channels, group-call contacts, friend marks): one view of the
// members and one of the candidates, with moves in and out, up and down, and the
// work-channel choice lists that offer only the current members.
//
// A view is a QTreeWidget in report layout; each entry is one top-level item:
//   column 0: the record number (1-based), key "N" + number
//   column 1: the record's name, key "C" + number
//   column 2: the number as four digits, key "S" + number (for sorting)
//   an order column (the caller names it) that holds the position while a reorder runs.
// Keys are kept in each column's kKeyRole; the "In" mark of an item chosen for a move in
// column 0's kMarkRole. The selected item is the view's current item.
#include <QString>
#include <Qt>
#include <cstdint>

#include "shell/ui/choice_lists.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace tz {

inline constexpr int kKeyRole = Qt::UserRole;
inline constexpr int kMarkRole = Qt::UserRole + 1;
inline constexpr int kNotOfferedRole = Qt::UserRole + 2;

// Appends the entry of record `number` named `name`.
QTreeWidgetItem* AddMemberEntry(QTreeWidget* view, std::int32_t number, const QString& name);

// Marks a member's entry that names no record its list may take (a slot not in use, which the
// radio keeps, or a record of another kind): it stays a member until the user takes it out,
// and is never offered, so taken out it leaves the window instead of joining the candidates.
void MarkNotOffered(QTreeWidgetItem* item);
bool IsNotOffered(const QTreeWidgetItem* item);

// Sorts the items once, ascending by the texts of `column`; later additions are not sorted.
void ListViewSortBy(QTreeWidget* view, int column);
// Moves the item at `position` (1-based, 2 .. count) one place up, by numbering every item
// in `orderColumn` and sorting by it.
void ListViewMoveUp(QTreeWidget* view, int orderColumn, int position);
// Moves the item at `position` (1 .. count - 1) one place down.
void ListViewMoveDown(QTreeWidget* view, int orderColumn, int position);
// Removes the selected item; the next item, or the first when it was the last, becomes
// selected.
void ListViewRemoveSelected(QTreeWidget* view);
// Marks the selected items "In", in list order, at most capacity - count of them; the
// position of the last item marked, 0 when none.
int ListViewMarkSelected(QTreeWidget* view, int count, int capacity);
// Moves items from `source` to the end of `target`: with `several`, the selected items that
// fit the target's capacity; otherwise the selected item alone. An entry marked not offered
// is removed instead.
void ListViewMoveMembers(QTreeWidget* source, QTreeWidget* target, bool several, int capacity);

// The text a choice list shows for a member entry: its name, or its record number where it has
// none.
QString MemberChoiceText(const QTreeWidgetItem* item);
// Appends to `list` an entry for each member that names a record (MemberChoiceText shown, the
// record number + `valueBase` kept). A member marked not offered is no choice: a list that
// holds it shows it as itself, as the editor decides.
void AddMemberChoices(const QTreeWidget* members, QComboBox* list, std::int32_t valueBase = 0);
// Refills `list` with the members offered (AddMemberChoices) and chooses an entry by
// ReselectComboEntry; nothing is chosen when no member is offered.
void FillComboFromListView(QTreeWidget* members, QComboBox* list, const ComboSelection& kept,
                           const ComboSelection& avoided);
// Chooses an entry of a refilled, non-empty list: the kept choice where it is still there,
// else an entry other than the avoided choice.
void ReselectComboEntry(QComboBox* list, const ComboSelection& kept, const ComboSelection& avoided);

}  // namespace tz
