/*
 * Runs the Tools menu's exports: one handler writes a .dcf file directly, the other two open a
 * modal AppExportWindow. The window's button chooses a file and calls the exporter with the window
 * itself as its view, so progress comes back through SetBar and pending events through
 * LetMessagesThrough. The last file and bar position live in an array with one entry per window
 * kind, so they outlast the window, which is a local of its menu handler.
 */
#include "shell/export_commands.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/lang.h"
#include "export/dcf_export.h"
#include "link/transfer.h"
#include "shell/command_registry.h"
#include "shell/dialogs/window_services.h"
#include "shell/file_chooser.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/quick_help.h"
#include "shell/ui/ui_language.h"

namespace tz {
namespace {

constexpr std::int32_t kDb3Files = 99597;
// The digital-contact database starts on a name of its own beside the whole codeplug's, so
// that neither export is offered the other's file.
constexpr const char* kDigitContactsTail = "_digital_contacts";

// Built anew on each call, so the text follows the current language; FilterSuffix takes "db3" from
// the part after the bar.
QString Db3Filter() { return LangQText(kDb3Files) + " (*.db3)|*.db3"; }

// What each export window keeps between its showings: the last file chosen and where the
// bar stood.
struct AppExportMemory {
  std::string LastFile;
  int LastBar = 0;
};
AppExportMemory g_appExportMemory[2];
AppExportMemory& Memory(AppExportWindow::Kind kind) {
  return g_appExportMemory[kind == AppExportWindow::Kind::Codeplug ? 0 : 1];
}

QWidget* ExportParent() { return CommandParent(); }

}  // namespace

AppExportWindow::AppExportWindow(Kind kind, QWidget* parent) : WorkDialog(parent), kind_(kind) {
  const bool all = kind == Kind::Codeplug;
  const char* tag = all ? "frm_dataExport" : "frm_dataExport1";
  setObjectName(tag);
  setProperty(kTagProperty, all ? "3200" : "3202");
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(Memory(kind).LastBar);
  cmdCommand1 = new QPushButton(this);
  cmdCommand1->setObjectName("cmdCommand1");
  cmdCommand1->setProperty(kTagProperty, "3201");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdCommand1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ProgressBar1);
  layout->addLayout(buttons);
  ApplyFormLanguage(this);
  connect(cmdCommand1, &QPushButton::clicked, this, [this] { cmdCommand1_Click(); });
  ShowHelpTipForm(tag);
}

void AppExportWindow::cmdCommand1_Click() {
  // LetMessagesThrough can deliver clicks in the middle of an export, so a running one is checked
  // for before anything is asked or changed.
  if (AppExportRunning()) return;
  AppExportMemory& memory = Memory(kind_);
  // A name chosen before in this run, while it is still a database's; else the codeplug's.
  const QString filter = Db3Filter();
  const QString last = QString::fromStdString(memory.LastFile);
  const QString codeplugs = CodeplugExportStart(FilterSuffix(filter));
  // For the digital contacts a start of "radio.db3" becomes "radio_digital_contacts.db3"; an empty
  // start stays empty.
  const QString start = last.endsWith(".db3", Qt::CaseInsensitive) ? last
                        : kind_ == Kind::Codeplug       ? codeplugs
                                                        : WithBaseNameTail(codeplugs, kDigitContactsTail);
  const std::string file = FileDialogs().SaveFileName(this, SaveOfKind(filter, start));
  if (file.empty()) return;
  // Kept before the export runs, so a failed export still offers this name next time.
  memory.LastFile = file;
  BusyScope busy;
  // The window cannot be closed or start another export while window messages go through.
  SetWorkRunning(true);
  cmdCommand1->setEnabled(false);
  // The flag and the button must be restored before the exception goes on; with the flag left set,
  // reject() and closeEvent() would keep refusing and the window could not be closed.
  try {
    if (kind_ == Kind::Codeplug) ExportAppDatabase(file, Transfer().DataKinds, *this);
    else ExportDigitContactDatabase(file, *this);
  } catch (...) {
    SetWorkRunning(false);
    cmdCommand1->setEnabled(true);
    throw;
  }
  SetWorkRunning(false);
  cmdCommand1->setEnabled(true);
}

// Rounds down, so 99.9 shows as 99 and 100 appears only when it is reached. The position is also
// kept for the next window of this kind, and repaint() draws it at once, without waiting for the
// event loop.
void AppExportWindow::SetBar(float value) {
  const int whole = static_cast<int>(std::floor(value));
  Memory(kind_).LastBar = whole;
  ProgressBar1->setValue(whole);
  ProgressBar1->repaint();
}

void AppExportWindow::LetMessagesThrough() { QCoreApplication::processEvents(); }

void MnuToolExport_Click() {
  ShowHelpTipByKey("29012");
  const QString filter = QString::fromStdString(GetLangText(99121) + " (*.dcf)|*.dcf");
  const std::string file = FileDialogs().SaveFileName(ExportParent(), SaveOfKind(filter, CodeplugExportStart("dcf")));
  if (file.empty()) return;
  BusyScope busy;
  ExportDcfFile(file);
}

void MnuToolExportApp_Click() {
  AppExportWindow window(AppExportWindow::Kind::Codeplug, ExportParent());
  ExecModal(window);
}

void MnuToolExportApp1_Click() {
  AppExportWindow window(AppExportWindow::Kind::DigitContacts, ExportParent());
  ExecModal(window);
}

const std::vector<ExportCommand>& ExportCommands() {
  static const std::vector<ExportCommand> commands = {
      {"MnuToolExport", MnuToolExport_Click},
      {"MnuToolExportApp", MnuToolExportApp_Click},
      {"MnuToolExportApp1", MnuToolExportApp1_Click},
  };
  return commands;
}

// Clears both kinds' entries; a window already open keeps the bar it shows, as the entry's
// position is read only in the constructor.
void ForgetAppExportChoices() {
  for (AppExportMemory& m : g_appExportMemory) m = AppExportMemory{};
}

}  // namespace tz
