/*
 * Asks two questions around a radio transfer: which kinds of data to include and which password to
 * use. DataKindDialog and PasswordDialog each run their window modally, preset it from the
 * caller's variable and write that variable only when the window was accepted.
 */
#include "shell/dialogs/transfer_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/dialogs/window_services.h"
#include "shell/ui/text_rules.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"

namespace tz {

Frm_Comm_Obj::Frm_Comm_Obj(const DataKindFlags& kinds, QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_Comm_Obj");
  setWindowTitle(LangQText(99461));
  auto* layout = new QVBoxLayout(this);
  const std::int32_t captions[] = {29125, 99462};
  for (int i = 0; i < 2; ++i) {
    CheckBox1[i] = new QCheckBox(LangQText(captions[i]), this);
    CheckBox1[i]->setObjectName(QString("CheckBox1_%1").arg(i));
    layout->addWidget(CheckBox1[i]);
  }
  CommandOK = new QPushButton(LangQText(90000), this);
  CommandOK->setObjectName("CommandOK");
  CommandOK->setDefault(true);
  layout->addWidget(CommandOK, 0, Qt::AlignRight);
  connect(CommandOK, &QPushButton::clicked, this, &QDialog::accept);

  Set_Form_Font(this);
  ShowHelpTipForm("FrmRWObj");
  // Any positive flag ticks its box, but Choice returns only 0 or 1, so a flag of 2 comes back as
  // 1.
  for (int i = 0; i < 2; ++i) CheckBox1[i]->setChecked(kinds[i] > 0);
}

DataKindFlags Frm_Comm_Obj::Choice() const {
  return {static_cast<std::int16_t>(CheckBox1[0]->isChecked() ? 1 : 0),
          static_cast<std::int16_t>(CheckBox1[1]->isChecked() ? 1 : 0)};
}

FrmPassWord::FrmPassWord(const std::string& typed, QWidget* parent) : QDialog(parent) {
  setObjectName("FrmPassWord");
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setMaxLength(4);
  Text1->setEchoMode(QLineEdit::Password);
  // The radio keeps its password in the data code page, in the form it keeps every text.
  KeepRadioForm(Text1, false);
  AddFieldAndOkCancel(this, Label1, Text1, CommandOK, CommandCancel);
  connect(CommandOK, &QPushButton::clicked, this, &QDialog::accept);

  Set_Form_Font(this);
  setWindowTitle(LangQText(3100));
  Label1->setText(LangQText(3101));
  SetOkCancelCaptions(this);
  // Set after the length limit, so a longer preset is cut as well: "12345" becomes "1234".
  Text1->setText(QString::fromStdString(typed));
}

std::string FrmPassWord::Entry() const { return Text1->text().toStdString(); }

bool DataKindDialog::Choose(DataKindFlags& kinds) {
  Frm_Comm_Obj dialog(kinds, parent_);
  // The window has no Cancel button; closing it or pressing Escape rejects it, and kinds stays as
  // it was.
  if (ExecModal(dialog) != QDialog::Accepted) return false;
  kinds = dialog.Choice();
  return true;
}

bool PasswordDialog::Ask(std::string& typed) {
  FrmPassWord dialog(typed, parent_);
  // On Cancel the caller's text is left alone. An empty entry confirmed with OK still returns
  // true, so the caller has to tell the two apart by the result.
  if (ExecModal(dialog) != QDialog::Accepted) return false;
  typed = dialog.Entry();
  return true;
}

}  // namespace tz
