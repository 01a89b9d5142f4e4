#include "editors/contacts/address_book_editor.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "core/fields.h"
#include "core/codeplug.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "platform/numbers.h"
#include "platform/prompt.h"
#include "shell/ui/ui_language.h"

namespace tz {

AddressBookEditor::AddressBookEditor(QWidget* parent)
    : RecordEditor(EditorInfo{.Kind = ListKind::AddressBook, .Name = "Frm_X_CB", .TitleKey = 20400, .HelpNode = "FrmAnalogAddressBook"}, parent),
      bind_(rec_, *this) {
  QWidget* content = Content();
  auto* outer = new QVBoxLayout(content);
  auto* grid = new QGridLayout;
  number_ = new QLineEdit(content);
  number_->setObjectName("Text1_0");
  // Digits only: no input method composes into the call number.
  number_->setAttribute(Qt::WA_InputMethodEnabled, false);
  name_ = new QLineEdit(content);
  name_->setObjectName("Text1_1");
  grid->addWidget(Caption(content, "Label1_0", 20410), 0, 0, Qt::AlignRight);
  grid->addWidget(number_, 0, 1);
  grid->addWidget(Caption(content, "Label1_1", 20411), 1, 0, Qt::AlignRight);
  grid->addWidget(name_, 1, 1);
  outer->addLayout(grid);
  setTabOrder(number_, name_);

  bind_.Text(
      number_, {admit::kDigits, false, true, true, true, 14},
      [](const CommunicationUnit& r) {
        return r.Valid >= 1 ? QString::fromStdString(ToUtf8(LeftOfTrim(r.CallID.Raw(), r.Num))) : QString();
      },
      [this] { NumberLeaveRule(); });
  // The name keeps to the bytes of its field like every other name.
  bind_.Name(name_, "CBName", {}, {});
}

void AddressBookEditor::ShowRecord() {
  rec_ = std::as_const(Live()).CBs.at(static_cast<std::size_t>(RecordIndex()));
  bind_.Show(number_);
  if (rec_.Valid >= 1) bind_.Show(name_);
  else name_->clear();
}

void AddressBookEditor::NumberLeaveRule() {
  // A call number is a digit string: leading zeros stay.
  if (!IsNumber(number_->text().toStdString())) number_->clear();
}

bool AddressBookEditor::StoreRecord() {
  const auto was = std::as_const(Live().CBs).at(static_cast<std::size_t>(RecordIndex()));  // the upkeep runs on a change only
  const auto r = static_cast<std::int32_t>(RecordIndex());
  CommunicationUnit& live = Live().CBs.at(static_cast<std::size_t>(r));
  // An entry in use whose number or name the user has left keeps it as stored, unchecked:
  // the checks are for what the user enters.
  const bool idKept = live.Valid > 0 && bind_.Untouched(number_);
  const bool nameKept = live.Valid > 0 && bind_.Untouched(name_);
  if (!idKept) NumberLeaveRule();
  const RecordBefore before = BeforeChange(ListKind::AddressBook, RecordIndex());
  const std::string id = RTrimNull(number_->text().toStdString());
  if (id.empty()) {
    live.Valid = 0;
  } else {
    const CpText name = RecordBinder<CommunicationUnit>::NameBytes(name_);
    if (!idKept && !IsIdUnique(r, list_kind::kAddressBook, id, 0)) {
      MsgBox(GetLangText(99001));
      return false;
    }
    if (!nameKept && !IsNameUnique(r, list_kind::kAddressBook, name)) {
      MsgBox(GetLangText(99000));
      return false;
    }
    if (!idKept) {
      live.Num = static_cast<std::int16_t>(id.size());
      live.CallID.AssignEnded(FromUtf8(id));
    }
    if (!bind_.Untouched(name_)) live.CBName.AssignEnded(name);
    live.Valid = 1;
  }
  AfterListChange(CurRow(), before, !FieldsEqual(was, std::as_const(Live().CBs).at(static_cast<std::size_t>(RecordIndex()))));
  return true;
}

}  // namespace tz
