#pragma once
// The Tools menu's exports for other software: the .dcf file of the related model and the
// two windows of the companion phone app's databases. Each export runs as long work (the
// commands that would start other work are refused meanwhile), and a cancelled save dialog
// ends it.
#include <string>
#include <vector>

#include "export/app_database.h"
#include "shell/dialogs/work_dialog.h"

class QProgressBar;
class QPushButton;

namespace tz {

// The export window of the whole codeplug ("frm_dataExport") or of the digital contacts
// ("frm_dataExport1"): a progress bar and the export button.
class AppExportWindow : public WorkDialog, public AppExportView {
  Q_OBJECT
 public:
  enum class Kind { Codeplug, DigitContacts };
  explicit AppExportWindow(Kind kind, QWidget* parent = nullptr);

  // The export button: asks for the file and runs the export.
  void cmdCommand1_Click();

  void SetBar(float value) override;
  void LetMessagesThrough() override;

  QProgressBar* ProgressBar1;
  QPushButton* cmdCommand1;

 private:
  Kind kind_;
};

void MnuToolExport_Click();
void MnuToolExportApp_Click();
void MnuToolExportApp1_Click();
// Forgets the files and bar positions the phone-app export windows kept in this run.
void ForgetAppExportChoices();

// The export commands' names and handlers, for the main window's registry.
struct ExportCommand {
  const char* name;
  void (*run)();
};
const std::vector<ExportCommand>& ExportCommands();

}  // namespace tz
