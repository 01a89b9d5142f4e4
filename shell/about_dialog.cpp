/*
 * Builds the About box and a one-checkbox mode dialog and wires up their buttons. In both, the
 * checkbox has no effect until OK is clicked: only then does the About box set the traffic log's
 * LogEnabled, or the mode dialog store SameNameMode in the settings and write it to the setup
 * file. Leaving either dialog another way changes neither value. The system information button
 * starts whatever program SystemInfoProgram holds at that moment.
 */
#include "shell/about_dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/lang.h"
#include "core/program_version.h"
#include "core/run_settings.h"
#include "link/port.h"
#include "link/traffic_log.h"
#include "platform/gui/start_program.h"
#include "platform/ini.h"
#include "platform/prompt.h"
#include "shell/dialogs/log_window.h"
#include "shell/dialogs/window_services.h"
#include "shell/main_window.h"
#include "shell/ui/ui_font.h"
#include "shell/ui/ui_language.h"

namespace tz {
namespace {

// Word wrap lets a long translated text grow downwards instead of widening the dialog. The parent
// owns the label, as it does the widgets of the two helpers below.
QLabel* NamedLabel(const char* name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setWordWrap(true);
  return l;
}

QPushButton* NamedButton(const char* name, const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  return b;
}

QFrame* Line(QWidget* parent) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::HLine);
  return f;
}

}  // namespace

// Holds one value for the whole program. The result is a reference, so a program is configured by
// assigning to it; StartSysInfo reads it anew on each click.
std::string& SystemInfoProgram() {
  static std::string program;
  return program;
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  lblTitle = NamedLabel("lblTitle", this);
  lblVersion = NamedLabel("lblVersion", this);
  lblDescription = NamedLabel("lblDescription", this);
  lblDisclaimer = NamedLabel("lblDisclaimer", this);
  Check1 = new QCheckBox(LangQText(99452), this);
  Check1->setObjectName("Check1");
  cmdOk = NamedButton("cmdOk", QString(), this);
  cmdOk->setDefault(true);
  Command1 = NamedButton("Command1", LangQText(99453), this);
  cmdSysInfo = NamedButton("cmdSysInfo", LangQText(99454), this);

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdSysInfo);
  buttons->addWidget(Command1);
  buttons->addWidget(Check1);
  buttons->addStretch(1);
  auto* texts = new QVBoxLayout;
  texts->addWidget(lblTitle);
  texts->addWidget(lblVersion);
  texts->addWidget(Line(this));
  texts->addWidget(lblDescription, 1);
  texts->addWidget(Line(this));
  texts->addWidget(lblDisclaimer);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(texts, 1);
  layout->addLayout(buttons);
  setMinimumWidth(480);

  Set_Form_Font(this);
  cmdOk->setText(LangQText(101));
  setWindowTitle(LangQText(5052));
  lblVersion->setText(LangQText(2200) + " " + QString::fromUtf8(kVersionText));
  lblTitle->setText(QString::fromUtf8(kAppTitle));
  lblDisclaimer->setText(LangQText(2100));
  lblDescription->setText(LangQText(2101));

  // Confirming sets the log to the box's state: the box opens unchecked, so OK alone
  // switches the log off.
  connect(cmdOk, &QPushButton::clicked, this, [this] {
    TrafficLog().LogEnabled = Check1->isChecked();
    accept();
  });
  // Showing the log does not apply Check1: a box ticked just before still waits for OK. The log
  // window is modal over this dialog, which stays open behind it.
  connect(Command1, &QPushButton::clicked, this, [this] {
    Frm_ShowLog log(this);
    ExecModal(log);
  });
  connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

// An empty path ends the test before StartProgram is called, so a missing setting and a failed
// start lead to the same message.
void frmAbout::StartSysInfo() {
  const std::string& program = SystemInfoProgram();
  if (program.empty() || !StartProgram(program)) MsgBox(GetLangText(99455));
}

Frm_ToolMode::Frm_ToolMode(QWidget* parent) : QDialog(parent) {
  setObjectName("Frm_ToolMode");
  setWindowTitle(LangQText(99456));
  Check1 = new QCheckBox(LangQText(99457), this);
  Check1->setObjectName("Check1");
  // CommandOK has no value until this call sets it, so the connect below must come after.
  AddFieldAndOkCancel(this, nullptr, Check1, CommandOK, CommandCancel);
  SetOkCancelCaptions(this);

  Set_Form_Font(this);
  ShowHelpTipForm("FrmModeSelect");
  // A mode above 0 shows as checked, but OK stores only 1 or 0: a mode of 2 left checked is saved
  // as 1.
  Check1->setChecked(Settings().SameNameMode > 0);
  connect(CommandOK, &QPushButton::clicked, this, [this] {
    Settings().SameNameMode = Check1->isChecked() ? 1 : 0;
    WriteProfileString(SetupFile(), kSetupSection, "SameName", std::to_string(Settings().SameNameMode));
    accept();
  });
}

}  // namespace tz
