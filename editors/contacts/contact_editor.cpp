/*
 * Edits one contact of either list through the copy `rec_`, which the binder shows in the boxes.
 * Call type, ID and ring depend on each other: a new type rebuilds the ring choices and locks or
 * frees the ID box, while leaving the ID box can change the type. Storing applies the ID rule once
 * more, runs its checks, and only then replaces the live record as a whole. An empty ID or name
 * marks the record unused instead.
 */
#include "editors/contacts/contact_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "core/fields.h"
#include "core/codeplug.h"
#include "core/contact_index.h"
#include "core/extended_flags.h"
#include "core/lang.h"
#include "core/list_edit.h"
#include "core/lookups.h"
#include "core/record_names.h"
#include "core/run_settings.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/prompt.h"
#include "shell/ui/ui_language.h"

namespace tz {

namespace {

// The largest 24-bit number. The ID box takes eight digits, so up to 99999999 can be typed;
// IdLeaveRule lowers anything above this to it.
constexpr std::int32_t kAllCallId = 16777215;
// The three call types equal the positions of the texts given to values::Keys in the constructor,
// so reordering those texts would change what is stored.
constexpr int kPrivate = 0;
constexpr int kGroup = 1;
constexpr int kAllCall = 2;

// Same order as the boxes in `optional_`, their captions and the text() calls in StoreRecord; all
// of them must change together.
const char* const kOptionalFields[kContactOptionalCount] = {"City", "CallSign", "Prov", "Country", "Remarks"};

QString AllCallText() { return QString::number(kAllCallId); }

}  // namespace

ContactEditor::ContactEditor(ListKind kind, QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = kind, .Name = "Frm_X_Contact", .TitleKey = kind == ListKind::DigitContacts ? 20599 : 20500, .HelpNode = "FrmContact"},
                   parent),
      bind_(rec_, *this) {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto* grid = new QGridLayout;
  int row = 0;
  auto add = [&](QLabel* label, QWidget* control) {
    grid->addWidget(label, row, 0, Qt::AlignRight);
    grid->addWidget(control, row++, 1);
  };
  auto box = [&](int i) {
    auto* b = new QLineEdit(content);
    b->setObjectName(QString("TextBox1_%1").arg(i));
    return b;
  };
  name_ = box(1);
  add(Caption(content, "Label3_1", 20511), name_);
  callType_ = new QComboBox(content);
  callType_->setObjectName("ComboBox1_1");
  add(Caption(content, "Label2_1", 20521), callType_);
  id_ = box(0);
  add(Caption(content, "Label3_0", 20510), id_);
  ring_ = new QComboBox(content);
  ring_->setObjectName("ComboBox1_0");
  add(Caption(content, "Label2_0", 20520), ring_);
  // Box numbers 0 and 1 belong to the ID and the name, so optional text i gets number i + 2 and
  // caption key 20512 + i: for i = 2, TextBox1_4 and 20514.
  for (int i = 0; i < kContactOptionalCount; ++i) {
    auto* b = optional_[static_cast<std::size_t>(i)] = box(i + 2);
    auto* l = optionalLabel_[static_cast<std::size_t>(i)] = Caption(content, QString("Label3_%1").arg(i + 2), 20512 + i);
    add(l, b);
  }
  outer->addLayout(grid);
  QWidget* order[] = {name_, callType_, id_, ring_, optional_[0], optional_[1], optional_[2], optional_[3], optional_[4]};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  bind_.Name(name_, "Name", {}, {});
  bind_.Text(
      id_, {admit::kDigits, false, true, true, true, 8},
      [](const Contacts& r) { return QString::fromStdString(LongToText(r.Code)); }, [this] { IdLeaveRule(); });
  for (int i = 0; i < kContactOptionalCount; ++i)
    bind_.Name(optional_[static_cast<std::size_t>(i)], kOptionalFields[i], {}, {});
  // The call-type rule runs on every change of the selection, the load's included.
  bind_.ChoiceRule(callType_, values::Keys({20550, 20551, 20552}), [this] { CallTypeRule(); }, false);

  // The optional texts of the contact list follow their switches; the digital contacts
  // show them all.
  for (int i = 0; i < kContactOptionalCount; ++i) {
    const bool shown = Digital() || FlagSet(i);
    optional_[static_cast<std::size_t>(i)]->setVisible(shown);
    optionalLabel_[static_cast<std::size_t>(i)]->setVisible(shown);
  }
}

// Asks the index once per call type, because a contact of another type holding the ID blocks it
// too. The record being edited is excepted, so an all-call contact doesn't collide with itself.
bool ContactEditor::AllCallFree() const {
  const std::int64_t except = RecordIndex();
  for (std::int16_t t = 0; t <= kAllCall; ++t) {
    const bool taken = Digital() ? LiveDigitContactIndex().IdTaken(t, kAllCallId, except)
                                 : LiveContactIndex().IdTaken(t, kAllCallId, except);
    if (taken) return false;
  }
  return true;
}

// The value 1 is offered for private calls only, so positions and values differ: in a group call's
// list the value 2 stands at position 1. Code using this list must therefore look entries up by
// value.
void ContactEditor::BuildRingList(int callType) {
  ring_->clear();
  AddValue(ring_, GetLangText(20553), 0);
  if (callType == kPrivate) AddValue(ring_, GetLangText(20554), 1);
  AddValue(ring_, GetLangText(20557), 2);
  ring_->setEnabled(callType != kAllCall);
  // The stored ring; one this call type does not offer is shown as itself (by the text
  // that names it, or its number) and kept until the user picks another.
  const int ring = rec_.Ring;
  const QString text = ring == 1 ? QString::fromStdString(GetLangText(20554)) : QString();
  ring_->setCurrentIndex(PositionShowingValue(ring_, ring, text));
}

void ContactEditor::CallTypeRule() {
  const int t = ChosenValue(callType_, kPrivate);
  BuildRingList(t);
  if (t == kAllCall) {
    if (AllCallFree()) {
      id_->setText(AllCallText());
      id_->setEnabled(false);
    } else {
      // The all-call ID is another contact's: group call instead.
      callType_->setCurrentIndex(PositionOfValue(callType_, kGroup));
      // This pass reads group call and takes the path below, which ends the recursion. It also
      // rebuilds the ring list for group calls and empties an all-call ID left in the box.
      CallTypeRule();
    }
    return;
  }
  // Left in the box, the all-call number would make IdLeaveRule switch the type back to all call.
  if (id_->text() == AllCallText()) id_->clear();
  id_->setEnabled(true);
}

// Typing 16777215 selects all call when that ID is free, else group call with an empty ID.
// 99999999 is first lowered to 16777215, and only the next run acts on the type.
void ContactEditor::IdLeaveRule() {
  std::string t = FormatIdText(id_->text().toStdString(), 0);
  if (t == LongToText(kAllCallId)) {
    id_->setText(QString::fromStdString(t));
    if (AllCallFree()) {
      bind_.SetValue(callType_, kAllCall);
    } else {
      bind_.SetValue(callType_, kGroup);
      // Cleared here as well, because CallTypeRule runs on a change of selection and the type may
      // already be group call.
      id_->clear();
    }
    return;
  }
  // A number beyond the all-call ID becomes it; the call type follows when the box is
  // left again or the record is stored.
  if (!t.empty() && ValueOfText(t) > kAllCallId) t = LongToText(kAllCallId);
  id_->setText(QString::fromStdString(t));
}

void ContactEditor::FillLists() {
  bind_.FillLists();
  bind_.SetValue(callType_, kPrivate);
}

void ContactEditor::ShowRecord() {
  const auto r = static_cast<std::size_t>(RecordIndex());
  rec_ = Digital() ? std::as_const(Live()).DigitContacts.at(r) : std::as_const(Live()).Contacts.at(r);
  if (rec_.Valid > 0) {
    bind_.Show(id_);
    bind_.Show(name_);
    for (QLineEdit* b : optional_) bind_.Show(b);
    // A stored type outside 0 to 2 is shown as private call.
    bind_.SetValue(callType_, rec_.Call_Type >= 0 && rec_.Call_Type <= 2 ? rec_.Call_Type : kPrivate);
    // Only the entry's text changes; its value stays 2, so storing is unaffected. This must follow
    // the choice of the call type, since BuildRingList refills the list with the ordinary text.
    if (rec_.Call_Type == kPrivate && rec_.MyFriend == 1) {
      const int at = PositionOfValue(ring_, 2);
      if (at >= 0) ring_->setItemText(at, QString::fromStdString(GetLangText(20558)));
    }
  } else {
    id_->clear();
    name_->setText(QString::fromStdString(
        ToUtf8(MakeNewName(ListNumber(Info().Kind), "Contact 1", static_cast<std::int32_t>(r), 16))));
    bind_.SetValue(callType_, Digital() ? kPrivate : kGroup);
    // The texts of the record shown before stay where the user sees them; a hidden box
    // is emptied, so nothing unseen reaches a new contact.
    for (QLineEdit* b : optional_)
      if (b->isHidden()) b->clear();
  }
  if (id_->text() == AllCallText()) id_->setEnabled(false);
}

bool ContactEditor::StoreRecord() {
  // Returns a reference into the live list, so a second call after the write sees the new record.
  const auto stored = [this]() -> const Contacts& {
    const auto i = static_cast<std::size_t>(RecordIndex());
    return Digital() ? std::as_const(Live()).DigitContacts.at(i) : std::as_const(Live()).Contacts.at(i);
  };
  // Has to be a copy: a reference would follow the write below, and FieldsEqual would compare the
  // record with itself.
  const Contacts was = stored();  // the upkeep runs on a change only
  // Comes before the ID and the type are read, as it can change both.
  IdLeaveRule();
  const auto r = static_cast<std::int32_t>(RecordIndex());
  const std::int16_t kind = ListNumber(Info().Kind);
  const std::string id = id_->text().toStdString();
  const CpText name = RecordBinder<Contacts>::NameBytes(name_);
  const int t = ChosenValue(callType_, kPrivate);
  // Refuses any edit that would take the last group contact out of use or change its type; the
  // digital contacts have no such rule.
  if (!Digital() && IsLastGroupContact(r) && (t != kGroup || id.empty() || name.empty())) {
    MsgBox(GetLangText(99006));
    return false;
  }
  // Must be taken while the live record still holds its old content.
  const RecordBefore before = BeforeChange(Info().Kind, RecordIndex());
  // The record is built aside and stored whole after the index was asked about it.
  Contacts out = rec_;
  if (!id.empty() && !name.empty()) {
    if (!IsIdUnique(r, kind, id, static_cast<std::int16_t>(t))) {
      MsgBox(GetLangText(99001));
      return false;
    }
    // Equal names are refused only while SameNameMode is below 1; the ID check above doesn't
    // depend on that setting.
    if (Settings().SameNameMode < 1 && !IsNameUnique(r, kind, name)) {
      MsgBox(GetLangText(99000));
      return false;
    }
    out.Code = static_cast<std::int32_t>(ValueOfText(id));
    // A box the user has not edited keeps its field's bytes.
    const auto text = [this](QLineEdit* box, auto& field) {
      if (!bind_.Untouched(box)) field.AssignEnded(RecordBinder<Contacts>::NameBytes(box));
    };
    text(name_, out.Name);
    text(optional_[0], out.City);
    text(optional_[1], out.CallSign);
    text(optional_[2], out.Prov);
    text(optional_[3], out.Country);
    text(optional_[4], out.Remarks);
    out.Ring = static_cast<std::int16_t>(ChosenValue(ring_, 0));
    out.Call_Type = static_cast<std::int16_t>(t);
    // ShowRecord looks at MyFriend for private calls only, so other types store it as 0.
    if (t != kPrivate) out.MyFriend = 0;
    out.Valid = 1;
  } else {
    // Only Valid changes; the other fields go back as `rec_` holds them.
    out.Valid = 0;
  }
  if (Digital()) Live().DigitContacts.at(static_cast<std::size_t>(r)) = out;
  else Live().Contacts.at(static_cast<std::size_t>(r)) = out;
  // Rows count from 1: record 0 is row 1.
  AfterListChange(r + 1, before, !FieldsEqual(was, stored()));
  return true;
}

}  // namespace tz
