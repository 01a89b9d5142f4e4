/*
 * Shows one of the radio's own DMR IDs with its name and takes the user's changes back. ShowRecord
 * copies the live entry into rec_, and the binder fills the controls from that copy. StoreRecord
 * does not write rec_ back: it reads the controls and changes the live entry field by field,
 * between BeforeChange and AfterListChange. IdLeaveRule, which keeps the number in range, is
 * handed to the binder and is also run by StoreRecord.
 */
#include "editors/contacts/radio_id_editor.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "core/fields.h"
#include "core/codeplug.h"
#include "core/lang.h"
#include "core/list_edit.h"
#include "core/lookups.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/prompt.h"
#include "shell/ui/ui_language.h"

namespace tz {

namespace {

// The largest 24-bit number, 2^24 - 1, as DMR addresses are 24 bits wide.
constexpr std::int32_t kMaxRadioId = 16777215;

}  // namespace

RadioIdEditor::RadioIdEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::RadioIds, .Name = "Frm_X_Person", .TitleKey = 20100}, parent), bind_(rec_, *this) {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto* grid = new QGridLayout;
  id_ = new QLineEdit(content);
  id_->setObjectName("Text1_0");
  name_ = new QLineEdit(content);
  name_->setObjectName("Text1_1");
  grid->addWidget(Caption(content, "Label1_0", 20110), 0, 0, Qt::AlignRight);
  grid->addWidget(id_, 0, 1);
  grid->addWidget(Caption(content, "Label1_1", 20111), 1, 0, Qt::AlignRight);
  grid->addWidget(name_, 1, 1);
  // The colour code is kept but never offered to the user.
  auto* ccLabel = Caption(content, "Label2", 20101);
  cc_ = new QComboBox(content);
  cc_->setObjectName("Combo1");
  ccLabel->setVisible(false);
  cc_->setVisible(false);
  outer->addLayout(grid);
  setTabOrder(id_, name_);

  // An entry not in use shows an empty ID, whatever number its Code still holds.
  bind_.Text(
      id_, {admit::kDigits, false, true, true, true, 8},
      [](const SelfCodeData& r) { return r.Valid >= 1 ? QString::fromStdString(LongToText(r.Code)) : QString(); },
      [this] { IdLeaveRule(); });
  bind_.Name(name_, "Name", {}, {});
  bind_.Choice(cc_, "CC", values::Numbers(0, 15));
  name_->installEventFilter(this);
}

void RadioIdEditor::FillLists() { bind_.FillLists(); }

void RadioIdEditor::ShowRecord() {
  rec_ = std::as_const(Live()).SelfCode.at(static_cast<std::size_t>(RecordIndex()));
  bind_.Show(id_);
  if (rec_.Valid >= 1) {
    bind_.Show(name_);
    bind_.Show(cc_);
  } else {
    // Deleting an entry only sets Valid to 0, so its old name and colour code may still be in the
    // record. They are not shown.
    name_->clear();
    bind_.SetIndex(cc_, 0);
  }
}

// Forces the number into 1 to kMaxRadioId: 0 becomes 1, and 20000000 becomes 16777215. An empty
// text is left empty, because StoreRecord takes that as the wish to delete the entry.
void RadioIdEditor::IdLeaveRule() {
  std::string t = FormatIdText(id_->text().toStdString(), 0);
  if (!t.empty()) {
    const double v = ValueOfText(t);
    if (v < 1) t = LongToText(1);
    else if (v > kMaxRadioId) t = LongToText(kMaxRadioId);
  }
  id_->setText(QString::fromStdString(t));
}

// Offers the default name as soon as the caret enters an empty name box, so the user sees it
// before OK. StoreRecord fills in the same kind of name if the box was never entered.
bool RadioIdEditor::eventFilter(QObject* watched, QEvent* e) {
  if (watched == name_ && e->type() == QEvent::FocusIn && RTrimNull(name_->text().toStdString()).empty())
    name_->setText(QString::fromStdString(ToUtf8(NewRadioIdName(static_cast<std::int16_t>(RecordIndex())))));
  return RecordEditor::eventFilter(watched, e);
}

bool RadioIdEditor::StoreRecord() {
  const auto was = std::as_const(Live().SelfCode).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  const auto r = static_cast<std::int32_t>(RecordIndex());
  SelfCodeData& live = Live().SelfCode.at(static_cast<std::size_t>(r));
  const RecordBefore before = BeforeChange(ListKind::RadioIds, RecordIndex());
  // An ID in use whose number or name the user has left keeps it as stored, unchecked.
  const bool idKept = live.Valid > 0 && bind_.Untouched(id_);
  const bool nameKept = live.Valid > 0 && bind_.Untouched(name_);
  if (!idKept) IdLeaveRule();
  const std::string id = RTrimNull(id_->text().toStdString());
  if (id.empty()) {
    live.Valid = 0;
  } else {
    CpText name = RecordBinder<SelfCodeData>::NameBytes(name_);
    // The name is tested as typed, before an empty one is replaced.
    if (!nameKept && !IsNameUnique(r, list_kind::kRadioIds, name)) {
      // Nothing has been written to the live entry at this point, so a refused name leaves it as
      // it was.
      MsgBox(GetLangText(99000));
      return false;
    }
    // The default reaches the record only if the name was touched; an untouched name of an entry
    // in use stays as stored, even when empty.
    if (name.empty()) name = NewRadioIdName(static_cast<std::int16_t>(r));
    if (!idKept) live.Code = static_cast<std::int32_t>(ValueOfText(id));
    live.CC = static_cast<std::int16_t>(ChosenValue(cc_, 0));
    if (!nameKept) live.Name.AssignEnded(name);
    live.Valid = 1;
  }
  AfterListChange(CurRow(), before, !FieldsEqual(was, std::as_const(Live().SelfCode).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

}  // namespace tz
