/*
 * Rebuilds the editors' combo boxes and member trees from the entries the core queries return, and
 * places the in-cell editor. The Fill functions empty their lists before adding, so they can run
 * again after records change, but the earlier choice is lost and has to be made anew. For lists
 * that stand for a reference, RefOf supplies the none value and the base that turn an index into
 * what the field stores. The scan list's pick entries depend on the member tree already being
 * filled.
 */
#include "shell/ui/fillers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/field_refs.h"
#include "core/filler_queries.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "shell/ui/ui_units.h"
#include "shell/widgets/member_list.h"

namespace tz {
namespace {

// The length is passed along because a string_view need not end in a null character.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Entries keeping their value + `base` (1 where a record's slot is stored as its number).
void AddEntries(QComboBox* list, const std::vector<FillerEntry>& entries, std::int32_t base = 0) {
  // With `base` 1 an entry of value 4 is kept as 5, with `base` 0 as 4.
  for (const FillerEntry& e : entries) list->addItem(Utf8(e.Text), e.Value + base);
}

// The records' numbers from 1, each entry keeping its index.
void AddNumbers(QComboBox* list, const std::vector<std::int32_t>& numbers) {
  // The number 7 is shown and 6 is kept.
  for (std::int32_t n : numbers) list->addItem(QString::number(n), n - 1);
}

// The "none" entry of a reference's list, keeping the reference's none value.
void AddNone(QComboBox* list, Ref ref) { list->addItem(Utf8(GetLangText(20089)), RefOf(ref).NoneValue()); }

void AddMembers(QTreeWidget* view, const std::vector<FillerEntry>& entries) {
  for (const FillerEntry& e : entries) AddMemberEntry(view, e.Value, Utf8(e.Text));
}

// The members of a record, by reference `members`: one that names no record the list may take
// is shown and kept, but never offered once taken out.
void AddMembersOf(QTreeWidget* view, const std::vector<FillerEntry>& entries, Ref members) {
  const RefRow& row = RefOf(members);
  for (const FillerEntry& e : entries) {
    QTreeWidgetItem* item = AddMemberEntry(view, e.Value, Utf8(e.Text));
    // The entry's value counts from 1 and ValueOf is asked from 0: value 5 is passed as 4, and the
    // stored form it returns is what gets tested.
    if (!RefNamesRecord(members, row.ValueOf(e.Value - 1))) MarkNotOffered(item);
  }
}

// The entries of a member or pick list, as the same-entry test sees them.
std::set<std::pair<QString, QString>> EntriesOf(const QTreeWidget* view) {
  // Number and text form the key together, so two channels of one name stay distinct.
  std::set<std::pair<QString, QString>> entries;
  for (int i = 0; i < view->topLevelItemCount(); ++i)
    entries.emplace(view->topLevelItem(i)->text(0), view->topLevelItem(i)->text(1));
  return entries;
}

}  // namespace

void FillChannelCombo(QComboBox* list, std::int16_t type, std::string_view firstText, std::int16_t withVfo) {
  list->clear();
  if (!firstText.empty()) list->addItem(Utf8(firstText), 0);
  AddEntries(list, ChannelChoices(type, withVfo));
}

void FillZoneChannelCombo(QComboBox* list, std::int64_t zone) {
  list->clear();
  list->addItem("VFO", 0);
  AddEntries(list, ZoneChannelChoices(zone));
}

void FillZoneCombo(QComboBox* list) {
  list->clear();
  AddEntries(list, NamedInUse(ListKind::Zones));
}

void FillScanListCombo(QComboBox* list) {
  list->clear();
  // Added first, the none entry is entry 0, which is where SelectComboValue lands when a stored
  // value has no entry in the list.
  AddNone(list, Ref::ChannelScanList);
  AddEntries(list, NamedInUse(ListKind::ScanLists), RefOf(Ref::ChannelScanList).Base);
}

void FillGCallListCombo(QComboBox* list) {
  list->clear();
  AddNone(list, Ref::ChannelGroupList);
  // The base of 1 keeps the first group list (index 0, stored as 1) apart from the none value 0.
  AddEntries(list, GroupListsWithMembers(), RefOf(Ref::ChannelGroupList).Base);
}

void FillSelfCodeCombo(QComboBox* list) {
  list->clear();
  AddEntries(list, NamedInUse(ListKind::RadioIds), RefOf(Ref::ChannelRadioId).Base);
}

void FillRoamZoneCombo(QComboBox* list, std::string_view firstText) {
  list->clear();
  // `firstText` decides which field the list serves, and so how a zone is stored: the zone of
  // index 2 is kept as 2 for the settings, but as 3 for a channel, where 0 means none.
  const Ref ref = firstText.empty() ? Ref::CurrentRoamZone : Ref::ChannelRoamZone;
  if (!firstText.empty()) list->addItem(Utf8(firstText), RefOf(ref).NoneValue());
  AddEntries(list, NamedInUse(ListKind::RoamZones), RefOf(ref).Base);
}

void FillFmNumberCombo(QComboBox* list) {
  list->clear();
  AddNumbers(list, NumbersInUse(ListKind::FmChannels, kFmVfo));
}

void FillAmNumberCombo(QComboBox* list) {
  list->clear();
  AddNumbers(list, NumbersInUse(ListKind::AmChannels, kAmVfo));
}

void FillDtmfCodeCombo(QComboBox* list) {
  list->clear();
  AddDtmfCodeItems(list);
}

void Fill2ToneCodeCombo(QComboBox* list) {
  list->clear();
  Add2ToneCodeItems(list);
}

void Fill5ToneCodeCombo(QComboBox* list) {
  list->clear();
  Add5ToneCodeItems(list);
}

// These three do not clear, so an entry the caller put first keeps its place; a second call would
// add the codes twice.
void AddDtmfCodeItems(QComboBox* list) { AddNumbers(list, DtmfCodeNumbers()); }
void Add2ToneCodeItems(QComboBox* list) { AddNumbers(list, Tone2CodeNumbers()); }
void Add5ToneCodeItems(QComboBox* list) { AddNumbers(list, Tone5CodeNumbers()); }

void FillZonePickList(QTreeWidget* pick) {
  pick->clear();
  AddMembers(pick, ChannelPickEntries());
}

void FillZoneMemberLists(QTreeWidget* pick, QTreeWidget* members, const zones& zone) {
  pick->clear();
  members->clear();
  // Both halves come from the record passed in, not from what the trees show, so moves made in the
  // trees but not yet written to `zone` are gone after a refill.
  const MemberEntries e = ZoneMemberEntries(zone);
  AddMembersOf(members, e.Members, Ref::ZoneMembers);
  AddMembers(pick, e.Pick);
}

void FillRoamMemberPickList(QTreeWidget* pick) {
  pick->clear();
  AddMembers(pick, RoamChannelPickEntries());
}

void FillRoamMemberLists(QTreeWidget* pick, QTreeWidget* members, std::int16_t count,
                         std::span<const std::int16_t> indexes) {
  pick->clear();
  members->clear();
  const MemberEntries e = RoamMemberEntries(count, indexes);
  AddMembersOf(members, e.Members, Ref::RoamZoneMembers);
  AddMembers(pick, e.Pick);
}

void FillScanMemberLists(QTreeWidget* pick, QTreeWidget* members, const ScanList& scanList) {
  members->clear();
  AddMembersOf(members, ScanMemberEntries(scanList), Ref::ScanMembers);
  // Has to come after the members are added: it reads them back from the tree, and an empty tree
  // would make it offer every channel, members included.
  FillChannelPickList(pick, members);
}

void FillChannelPickList(QTreeWidget* pick, QTreeWidget* members) {
  pick->clear();
  const auto taken = EntriesOf(members);
  // The pair looked up must be spelled just as AddMemberEntry writes columns 0 and 1. If the
  // number were padded there, nothing would match and channels already taken would be offered
  // again.
  for (const FillerEntry& e : ChannelPickEntries())
    if (!taken.count({QString::number(e.Value), Utf8(e.Text)})) AddMemberEntry(pick, e.Value, Utf8(e.Text));
}

void MoveEditFrame(QWidget* form, QWidget* frame, QAbstractItemView* grid) {
  // Needs a current cell, since an invalid index has an empty rectangle. The rectangle is in
  // viewport coordinates, hence the mapping below.
  const QRect cell = grid->visualRect(grid->currentIndex());
  // setGeometry works in the parent's coordinates, so the cell's corner is mapped to the frame's
  // parent. mapTo requires that widget to be an ancestor of the grid's viewport.
  QWidget* container = frame->parentWidget() ? frame->parentWidget() : form;
  const QPoint at = grid->viewport()->mapTo(container, cell.topLeft());
  // One pixel less each way, as the frame's border overlaps the cell's grid lines.
  frame->setGeometry(at.x(), at.y(), cell.width() - 1, cell.height() - 1);
  const int buttonHeight = TwipsToPixels(400);
  // Direct children only: the inner parts of a control, such as the line edit of a combo box, are
  // laid out by that control.
  for (QWidget* control : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (qobject_cast<QPushButton*>(control)) {
      frame->resize(frame->width(), buttonHeight);
      control->setGeometry(0, 0, cell.width(), buttonHeight);
    } else {
      // A cell of 100 by 24 gives a frame of 99 by 23 and a control of that size starting at -1,
      // -1, whose first row and column the frame clips. The frame's size is read at this point, so
      // a button handled earlier in the loop has already changed its height.
      control->setGeometry(-1, -1, frame->width(), frame->height());
    }
  }
}

}  // namespace tz
