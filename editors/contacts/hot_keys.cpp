// The hot-key tab of the one-touch keys window: its lists, the row display with its enabling
// and call-kind correction, the cell editors and the commit of a hot-key cell.
#include "editors/contacts/hot_keys.h"
#include "editors/common/widget_text.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTableWidget>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/formatters.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "core/xref.h"
#include "editors/common/value_lists.h"
#include "editors/contacts/contact_picker.h"
#include "editors/contacts/one_touch_editor.h"
#include "platform/codepage.h"

namespace tz {

namespace {

constexpr std::int32_t kNoneKey = 30350;

QString QuickCallText(std::int32_t n) { return QString("QuickCall %1").arg(n); }

}  // namespace

// Takes the contact's number counted from 1, as CallList stores it, and answers -1 for 0, for a
// number beyond the table and for a slot not in use. Callers take any result from 0 up as a
// contact in use, and class + 1 as its call kind.
int HotKeyContactClass(std::int32_t number) {
  const auto& t = static_cast<const Codeplug&>(Live()).Contacts;
  if (number < 1 || number > static_cast<std::int32_t>(t.size())) return -1;
  const Contacts& c = t[static_cast<std::size_t>(number - 1)];
  if (c.Valid <= 0) return -1;
  return HotKeyTypeOfCallType(c.Call_Type);
}

// The call kinds a key may have: none, the one that belongs to the contact's class, and the three
// that do not depend on it. Class 1 gives 0, 2, 4, 5, 6; class -1 gives 0, 4, 5, 6.
std::vector<int> OfferedCallKindPositions(int contactClass) {
  std::vector<int> out{0};
  if (contactClass >= 0) out.push_back(contactClass + 1);
  for (int p : {4, 5, 6}) out.push_back(p);
  return out;
}

// Keeps a key's target only where it fits the call attribute, and otherwise gives 0, the value for
// none. With attribute 1, target 3 survives only while quick call 3 has a Kind above 0; with
// attribute 2, the same number is tested as contact 3.
std::int32_t CallListForAttr(const OneKeyData& data, std::int16_t callAttr, std::int32_t callList) {
  switch (callAttr) {
    case 0:
      return 0;
    case 1:
      // The range is tested before the number is used as an index, which is one lower.
      return callList >= 1 && callList <= kQuickCallCount && data.QiuckCall[static_cast<std::size_t>(callList - 1)].Kind > 0
                 ? callList
                 : 0;
    case 2:
      return HotKeyContactClass(callList) >= 0 ? callList : 0;
    default:
      return callList;
  }
}

// Lists 5 and 7 are left out because their entries depend on the row and on current data;
// OpenHotKeyEditor fills them each time. The lists filled here must be ready before a row is
// shown, since ShowHotKeyRow takes its cell texts from them.
void OneTouchEditor::FillHotKeyLists() {
  values::Keys({30354, 30355})(choice_[2]);
  values::Keys({30350, 30370, 30371, 30372, 30373, 30374, 30375, 30376, 30377, 30378, 30379, 30380, 30381, 30382, 30384,
                30385})(choice_[3]);
  values::Keys({30350, 30356, 30357})(choice_[4]);
  values::Keys({30350, 30358, 30359, 30383, 30360, 30361, 30362})(choice_[6]);
}

// The value of an entry is the quick call's number, not its position: with 1 and 3 in use the
// values are 0, 1 and 3. It reads the window's copy, so quick calls edited but not yet stored
// count too.
void OneTouchEditor::ShowCBL_QCall(QComboBox* list) const {
  list->clear();
  AddValue(list, GetLangText(kNoneKey), 0);
  for (int n = 1; n <= kQuickCallCount; ++n)
    if (copy_.QiuckCall[static_cast<std::size_t>(n - 1)].Kind > 0) AddValue(list, QuickCallText(n), n);
}

// Offers the numbers of the texts that fit the call kind; for any other kind only the none entry
// is there.
void OneTouchEditor::InitCBList_Content(QComboBox* list, std::int16_t callKind) const {
  list->clear();
  AddValue(list, GetLangText(kNoneKey), 0);
  if (callKind == kCallKindSms) {
    // Preset messages come from the live data, but the status texts below come from the window's
    // copy, so changes made to those in the copy show at once.
    for (const SMSData& s : static_cast<const Codeplug&>(Live()).PreSMS)
      if (s.Valid > 0) AddValue(list, std::to_string(s.ID), s.ID);
  } else if (callKind == kCallKindStatus) {
    for (const StatusTextEntry& s : copy_.StatusInformation)
      if (s.Valid > 0) AddValue(list, std::to_string(s.ID), s.ID);
  }
}

// Takes the texts from choice_[6] by value, so that list has to be filled first; a kind it lacks
// is left out.
void OneTouchEditor::FillOfferedCallKinds(int contactClass) {
  combo2_->clear();
  for (int kind : OfferedCallKindPositions(contactClass))
    if (const int at = PositionOfValue(choice_[6], kind); at >= 0) AddValue(combo2_, choice_[6]->itemText(at), kind);
}

// Rewrites the row's cells from the copy and sets which of them can be edited. Grid row 1 is
// OneKeys[0]. Besides showing, it refreshes the cached contact details and may correct the key's
// call kind in the copy.
void OneTouchEditor::ShowHotKeyRow(int row) {
  QTableWidget* grid = grids_[kHotKeyGrid];
  const std::size_t i = static_cast<std::size_t>(row - 1);
  OneKeyEntry& k = copy_.OneKeys[i];
  grid->item(row, 1)->setText(TextOfValue(choice_[2], k.Kind));
  grid->item(row, 2)->setText(TextOfValue(choice_[3], k.MenuType));
  grid->item(row, 3)->setText(TextOfValue(choice_[4], k.CallAttr));

  // Reset first, so that a key whose target is no longer a contact in use does not keep the
  // details of its former one.
  keyContactId_[i] = -1;
  keyContactType_[i].clear();
  // The target as it stands: a quick call by its number, in use or not; a contact in use by
  // its name; a contact slot not in use (which the radio keeps) as itself, by its number.
  QString target = LangQ(kNoneKey);
  if (k.CallList > 0 && k.CallAttr == 1) {
    // A number beyond the quick calls is shown bare, without the QuickCall word.
    target = k.CallList <= kQuickCallCount ? QuickCallText(k.CallList) : QString::number(k.CallList);
  } else if (k.CallList > 0 && k.CallAttr == 2) {
    if (HotKeyContactClass(k.CallList) >= 0) {
      // CallList counts from 1 and the lookups from 0, hence the subtraction here and in the two
      // lines below.
      target = QString::fromStdString(ToUtf8(GetContactName(k.CallList - 1)));
      keyContactId_[i] = GetContactId(k.CallList - 1);
      keyContactType_[i] = GetContactCallTypeText(k.CallList - 1);
    } else {
      target = QString::number(k.CallList);
    }
  }
  grid->item(row, 4)->setText(target);
  grid->item(row, 5)->setText(TextOfValue(choice_[6], k.CallKind));

  // The text of the content in use; a number that names a text not in use as itself.
  QString content = LangQ(kNoneKey);
  const int at = k.Content_ID - 1;
  // The number is set first and stays if the lookups below find no text in use, or if it lies
  // outside their tables.
  if ((k.CallKind == kCallKindSms || k.CallKind == kCallKindStatus) && k.Content_ID > 0)
    content = QString::number(k.Content_ID);
  if (k.CallKind == kCallKindSms && at >= 0 && at < kSmsCount) {
    const SMSData& s = static_cast<const Codeplug&>(Live()).PreSMS[static_cast<std::size_t>(at)];
    if (s.Valid > 0) content = QString::fromStdString(ToUtf8(CrLfToBar(s.Context.Raw())));
  } else if (k.CallKind == kCallKindStatus && at >= 0 && at < kStatusTextCount) {
    const StatusTextEntry& s = copy_.StatusInformation[static_cast<std::size_t>(at)];
    if (s.Valid > 0) content = QString::fromStdString(ToUtf8(CrLfToBar(s.Content.Raw())));
  }
  grid->item(row, 6)->setText(content);

  // Kind 1 uses only the menu cell, and kind 0 only the call cells. A disabled cell keeps its
  // value in the copy, so switching the kind back brings it up again.
  if (k.Kind == 1) {
    SetCellEnabled(kHotKeyGrid, row, 2, true);
    for (int c = 3; c <= 6; ++c) SetCellEnabled(kHotKeyGrid, row, c, false);
  } else if (k.Kind == 0) {
    SetCellEnabled(kHotKeyGrid, row, 2, false);
    SetCellEnabled(kHotKeyGrid, row, 3, true);
    if (k.CallAttr == 0) {
      for (int c = 4; c <= 6; ++c) SetCellEnabled(kHotKeyGrid, row, c, false);
    } else if (k.CallAttr == 1) {
      SetCellEnabled(kHotKeyGrid, row, 4, true);
      SetCellEnabled(kHotKeyGrid, row, 5, false);
      SetCellEnabled(kHotKeyGrid, row, 6, false);
    } else if (k.CallAttr == 2) {
      SetCellEnabled(kHotKeyGrid, row, 4, true);
      SetCellEnabled(kHotKeyGrid, row, 5, true);
      // Kinds 1 to 3 are tied to the contact's class: for a contact of class 1, a key with call
      // kind 3 is changed to 2. Kinds outside this range are the user's choice and are left alone.
      if (k.CallKind >= 1 && k.CallKind <= 3) {
        // The call kind follows the contact's call type; the copy is corrected, so OK
        // stores it even for a key never edited.
        SetCellEnabled(kHotKeyGrid, row, 6, false);
        // A contact not in use keeps the call kind it has.
        if (const int cls = HotKeyContactClass(k.CallList); cls >= 0) k.CallKind = static_cast<std::int16_t>(cls + 1);
        // The cell was written above from the value before the correction, so it is written again.
        grid->item(row, 5)->setText(TextOfValue(choice_[6], k.CallKind));
      } else {
        SetCellEnabled(kHotKeyGrid, row, 6, k.CallKind == kCallKindSms || k.CallKind == kCallKindStatus);
      }
    }
  }
}

// Prepares the editor for one cell and returns its frame, or nullptr where the cell has nothing to
// edit in the key's present state.
QFrame* OneTouchEditor::OpenHotKeyEditor(int row, int column) {
  const OneKeyEntry& k = copy_.OneKeys[static_cast<std::size_t>(row - 1)];
  const QString text = CellText(kHotKeyGrid, row, column);
  // Selects the entry that shows the text. Without one, it takes the first entry if asked to, and
  // otherwise leaves the list without a selection.
  auto entryWithText = [](QComboBox* list, const QString& t, bool firstOtherwise) {
    const int at = list->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
    list->setCurrentIndex(at >= 0 ? at : (firstOtherwise && list->count() > 0 ? 0 : -1));
  };
  switch (column) {
    case 1:
    case 2:
    case 3:
      // Columns 1 to 3 use the lists 2 to 4, hence the shift by one.
      entryWithText(choice_[static_cast<std::size_t>(column + 1)], text, true);
      return choiceFrame_[static_cast<std::size_t>(column + 1)];
    case 4:
      if (k.CallAttr == 1) {
        ShowCBL_QCall(choice_[5]);
        OfferStatedFor(5);
        // No fallback to the first entry here: that is the none entry, and it would stand in for a
        // target the list does not hold.
        entryWithText(choice_[5], text, false);
        return choiceFrame_[5];
      }
      if (k.CallAttr == 2) {
        const std::size_t i = static_cast<std::size_t>(row - 1);
        // The button stands for the key's contact by its index, one at a slot not in use too,
        // until the user picks another.
        SetContactButton(contact_, text.toStdString(), std::to_string(keyContactId_[i]) + " " + keyContactType_[i],
                         k.CallList - 1);
        return contactFrame_;
      }
      // With any other call attribute the key has no target to pick.
      return nullptr;
    case 5:
      FillOfferedCallKinds(HotKeyContactClass(k.CallList));
      entryWithText(combo2_, text, true);
      return combo2Frame_;
    case 6:
      if (k.CallKind != kCallKindSms && k.CallKind != kCallKindStatus) return nullptr;
      // Refilled on each opening, as the entries follow the key's call kind, which may have
      // changed since the last time.
      InitCBList_Content(choice_[7], k.CallKind);
      OfferStatedFor(7);
      // Looked up by number because the list shows numbers, while the cell may show the text
      // itself.
      entryWithText(choice_[7], QString::number(k.Content_ID), false);
      return choiceFrame_[7];
    default:
      return nullptr;
  }
}

// Writes the editor's value into the copy, and only if that editor's frame is shown; a column
// whose editor was never opened leaves the key unchanged.
void OneTouchEditor::CommitHotKey(int row, int column) {
  OneKeyEntry& k = copy_.OneKeys[static_cast<std::size_t>(row - 1)];
  // In Qt isHidden looks at the widget's own state, whereas isVisible would also be false while a
  // parent window is not shown.
  auto shown = [](const QFrame* f) { return !f->isHidden(); };
  auto chosen = [](const QComboBox* list) { return static_cast<std::int16_t>(ChosenValue(list, 0)); };
  switch (column) {
    case 1:
      if (shown(choiceFrame_[2])) k.Kind = chosen(choice_[2]);
      break;
    case 2:
      if (shown(choiceFrame_[3])) k.MenuType = chosen(choice_[3]);
      break;
    case 3:
      if (shown(choiceFrame_[4])) {
        k.CallAttr = chosen(choice_[4]);
        // Must follow the new attribute: a key aimed at contact 5 and switched to quick calls gets
        // target 0 unless quick call 5 is in use.
        k.CallList = CallListForAttr(copy_, k.CallAttr, k.CallList);
      }
      break;
    // Two editors serve this column, and the shown frame tells which one holds the value. The
    // contact button's index -1 becomes 0, the stored value for none.
    case 4:
      if (shown(choiceFrame_[5]))
        k.CallList = ChosenValue(choice_[5], 0);
      else if (shown(contactFrame_))
        k.CallList = ContactButtonIndex(contact_) + 1;
      break;
    case 5:
      if (shown(combo2Frame_)) k.CallKind = chosen(choice_[6]);
      break;
    case 6:
      if (shown(choiceFrame_[7]))
        k.Content_ID = static_cast<std::int16_t>(
            k.CallKind == kCallKindSms || k.CallKind == kCallKindStatus ? ChosenValue(choice_[7], 0) : 0);
      break;
    default:
      break;
  }
}

void OneTouchEditor::ChooseContact() {
  // Without a choice nothing changes, neither the button nor the cached details.
  if (!PickContactFor(contact_, true, this)) return;
  const int row = editedRow_[kHotKeyGrid];
  // Row 0 is the heading and has no key; the test also guards the two array accesses below.
  if (row < 1 || row > kOneKeyCount) return;
  const ContactHandOver& h = Edit().ContactSel;
  // Only the details for the button's tool tip are kept here. The key's target itself is written
  // by CommitHotKey, from the button's index.
  keyContactId_[static_cast<std::size_t>(row - 1)] = h.ContactSelId;
  keyContactType_[static_cast<std::size_t>(row - 1)] = h.ContactSelTypeText;
}

}  // namespace tz
