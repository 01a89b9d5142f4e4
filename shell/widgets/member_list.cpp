/*
 * Edits member lists held as top-level tree items and fills combo boxes from them. A reorder
 * writes positions into an order column, swaps two of them and sorts by that text. A transfer
 * takes an entry out of one view and appends a fresh copy to the other; with several items it
 * first marks those that fit, then moves the marked ones. The roles on an item carry its keys, its
 * temporary move mark and its not-offered flag, and that flag decides whether the entry reaches
 * the other view or a combo box. Combo boxes are refilled from scratch, then matched against a
 * kept and an avoided choice.
 */
#include "shell/widgets/member_list.h"

#include <QComboBox>
#include <QTreeWidget>

namespace tz {
namespace {

bool IsMarked(const QTreeWidgetItem* item) { return item->data(0, kMarkRole).toString() == "In"; }
void SetMark(QTreeWidgetItem* item, bool on) { item->setData(0, kMarkRole, on ? QString("In") : QString()); }

// Sorting compares texts, so the zeros keep 9 ("0009") ahead of 10 ("0010"). This holds up to
// 9999; a fifth digit would break the order.
QString FourDigits(int n) { return QString("%1").arg(n, 4, 10, QChar('0')); }

// Selects `item` and makes it the current one; other selected items stay selected.
void Select(QTreeWidget* view, QTreeWidgetItem* item) {
  view->setCurrentItem(item, 0, QItemSelectionModel::Select);
}

// The target's new last item: the same keys and texts of the item and its first two
// sub-items.
void CopyEntry(const QTreeWidgetItem* from, QTreeWidget* target) {
  auto* item = new QTreeWidgetItem;
  // Only texts and keys are copied. The move mark, the selection and any column past 2 do not
  // follow the entry.
  for (int c = 0; c <= 2; ++c) {
    item->setText(c, from->text(c));
    item->setData(c, kKeyRole, from->data(c, kKeyRole));
  }
  target->addTopLevelItem(item);
}

// Moves the item at `index` of `source` to the end of `target`; an entry that is never
// offered only leaves `source`.
void MoveEntry(QTreeWidget* source, int index, QTreeWidget* target) {
  // Taking the item out passes its ownership to this function, so it must be deleted here once the
  // copy is made.
  QTreeWidgetItem* item = source->takeTopLevelItem(index);
  if (!IsNotOffered(item)) CopyEntry(item, target);
  delete item;
}

void Renumber(QTreeWidget* view, int orderColumn) {
  for (int i = 0; i < view->topLevelItemCount(); ++i) view->topLevelItem(i)->setText(orderColumn, FourDigits(i + 1));
}

void SwapOrder(QTreeWidget* view, int orderColumn, int upper, int lower) {
  QTreeWidgetItem* a = view->topLevelItem(upper);
  QTreeWidgetItem* b = view->topLevelItem(lower);
  const QString t = a->text(orderColumn);
  a->setText(orderColumn, b->text(orderColumn));
  b->setText(orderColumn, t);
}

// Expects `lower` to be `upper` + 1, so the two range checks cover both ends, and they come before
// the numbering so that a refused move changes no text. For A, B, C with upper 1 and lower 2, the
// numbers become A 0001, B 0003, C 0002, and the sort gives A, C, B.
void MoveBy(QTreeWidget* view, int orderColumn, int upper, int lower) {
  const int count = view->topLevelItemCount();
  if (upper < 0 || lower >= count) return;
  Renumber(view, orderColumn);
  SwapOrder(view, orderColumn, upper, lower);
  ListViewSortBy(view, orderColumn);
}

// True only when both text and value differ, so this is not the opposite of Equals. Against an
// avoided "A" with value 3, an entry "A" with value 5 fails both tests.
bool Differs(const QComboBox* list, int i, const ComboSelection& choice) {
  return list->itemText(i).toStdString() != choice.Text && list->itemData(i).toLongLong() != choice.Value;
}

bool Equals(const QComboBox* list, int i, const ComboSelection& choice) {
  return list->itemText(i).toStdString() == choice.Text && list->itemData(i).toLongLong() == choice.Value;
}

// Takes the first match in list order; without a match the current index stays as it was.
template <typename Pred>
bool ChooseFirst(QComboBox* list, Pred pred) {
  for (int i = 0; i < list->count(); ++i) {
    if (pred(i)) {
      list->setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

}  // namespace

QTreeWidgetItem* AddMemberEntry(QTreeWidget* view, std::int32_t number, const QString& name) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::number(number));
  item->setData(0, kKeyRole, QString("N%1").arg(number));
  item->setText(1, name);
  item->setData(1, kKeyRole, QString("C%1").arg(number));
  item->setText(2, FourDigits(number));
  item->setData(2, kKeyRole, QString("S%1").arg(number));
  view->addTopLevelItem(item);
  return item;
}

void MarkNotOffered(QTreeWidgetItem* item) { item->setData(0, kNotOfferedRole, true); }
// An item that was never marked has no data in this role, which reads as false, so entries are
// offered by default.
bool IsNotOffered(const QTreeWidgetItem* item) { return item->data(0, kNotOfferedRole).toBool(); }

void ListViewSortBy(QTreeWidget* view, int column) { view->sortItems(column, Qt::AscendingOrder); }

// Position 3 swaps indexes 1 and 2. Position 1 gives an upper index of -1, which MoveBy turns
// away.
void ListViewMoveUp(QTreeWidget* view, int orderColumn, int position) {
  MoveBy(view, orderColumn, position - 2, position - 1);
}

void ListViewMoveDown(QTreeWidget* view, int orderColumn, int position) {
  MoveBy(view, orderColumn, position - 1, position);
}

void ListViewRemoveSelected(QTreeWidget* view) {
  QTreeWidgetItem* selected = view->currentItem();
  if (!selected) return;
  const int p = view->indexOfTopLevelItem(selected);
  const int count = view->topLevelItemCount();
  // The current item moves on while the old one is still in the view, so the choice of successor
  // is made here. A sole entry has no successor.
  if (p + 1 < count)
    view->setCurrentItem(view->topLevelItem(p + 1));
  else if (count > 1)
    view->setCurrentItem(view->topLevelItem(0));
  delete view->takeTopLevelItem(p);
}

// With capacity 16 and count 14, only the first two of five selected items are marked. Nothing is
// moved here, so the indexes stay steady during the walk.
int ListViewMarkSelected(QTreeWidget* view, int count, int capacity) {
  const int free = capacity - count;
  if (free < 1) return 0;
  int marked = 0;
  int last = 0;
  for (int i = 0; i < view->topLevelItemCount() && marked < free; ++i) {
    QTreeWidgetItem* item = view->topLevelItem(i);
    if (!item->isSelected()) continue;
    SetMark(item, true);
    ++marked;
    last = i + 1;
  }
  return last;
}

// The capacity limits only a move with `several`; the single move does not look at it.
void ListViewMoveMembers(QTreeWidget* source, QTreeWidget* target, bool several, int capacity) {
  QTreeWidgetItem* selected = source->currentItem();
  if (!several) {
    if (!selected) return;
    const int p = source->indexOfTopLevelItem(selected);
    const int count = source->topLevelItemCount();
    if (p + 1 < count)
      source->setCurrentItem(source->topLevelItem(p + 1));
    else if (count > 1)
      source->setCurrentItem(source->topLevelItem(0));
    MoveEntry(source, p, target);
    return;
  }
  if (ListViewMarkSelected(source, target->topLevelItemCount(), capacity) == 0) return;
  // If the current item is about to leave, the nearest unmarked item after it takes over, or
  // failing that the first unmarked one from the top. With indexes 1 and 2 marked and 1 current,
  // index 3 is chosen.
  if (selected && IsMarked(selected)) {
    const int p = source->indexOfTopLevelItem(selected);
    const int count = source->topLevelItemCount();
    QTreeWidgetItem* next = nullptr;
    for (int i = p; i < count && !next; ++i)
      if (!IsMarked(source->topLevelItem(i))) next = source->topLevelItem(i);
    for (int i = 0; i < p && !next; ++i)
      if (!IsMarked(source->topLevelItem(i))) next = source->topLevelItem(i);
    // Adds to the selection instead of replacing it, so selected items that did not fit stay
    // selected.
    if (next) Select(source, next);
  }
  // The index advances only past items that stay, because each removal shifts the next item into
  // the same place.
  for (int i = 0; i < source->topLevelItemCount();) {
    QTreeWidgetItem* item = source->topLevelItem(i);
    if (!IsMarked(item)) {
      ++i;
      continue;
    }
    SetMark(item, false);
    MoveEntry(source, i, target);
  }
}

QString MemberChoiceText(const QTreeWidgetItem* item) {
  return item->text(1).isEmpty() ? item->text(0) : item->text(1);
}

void AddMemberChoices(const QTreeWidget* members, QComboBox* list, std::int32_t valueBase) {
  for (int i = 0; i < members->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = members->topLevelItem(i);
    // Column 0 must hold the plain record number, as it is parsed back here: record 5 with a base
    // of 100 is stored as 105.
    if (!IsNotOffered(item)) list->addItem(MemberChoiceText(item), item->text(0).toInt() + valueBase);
  }
}

void FillComboFromListView(QTreeWidget* members, QComboBox* list, const ComboSelection& kept,
                           const ComboSelection& avoided) {
  list->clear();
  // The base is left at 0, so `kept` and `avoided` have to carry bare record numbers.
  AddMemberChoices(members, list);
  // The first entry added became current by itself; the refilled list starts with none.
  list->setCurrentIndex(-1);
  if (list->count() > 0) ReselectComboEntry(list, kept, avoided);
}

// With entries A/1, B/2, C/3 and A/1 avoided, a kept C/3 is chosen again, while a kept A/1 or a
// vanished Z/9 leads to B/2.
void ReselectComboEntry(QComboBox* list, const ComboSelection& kept, const ComboSelection& avoided) {
  const bool avoidedReal = !avoided.Text.empty() && avoided.Value != -1;
  if (avoidedReal && avoided == kept) {
    if (ChooseFirst(list, [&](int i) { return Differs(list, i, avoided); })) return;
  } else if (ChooseFirst(list, [&](int i) { return Equals(list, i, kept); })) {
    return;
  }
  // A sole entry is taken even if it is the avoided one. In a longer list where no entry differs
  // in both text and value, the current index is left alone.
  if (list->count() == 1)
    list->setCurrentIndex(0);
  else
    ChooseFirst(list, [&](int i) { return Differs(list, i, avoided); });
}

}  // namespace tz
