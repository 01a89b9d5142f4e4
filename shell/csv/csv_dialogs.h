#pragma once
// The CSV import dialog "Frm_Import" (modeless) and export dialog "Frm_Export" (modal) of the
// Tools menu.
#include <functional>
#include <vector>

#include "shell/csv/list_files_dialog.h"

namespace tz {

class Frm_Import : public ListFilesDialog {
  Q_OBJECT
 public:
  explicit Frm_Import(QWidget* parent = nullptr);
  // Set after an import that completed (the chosen files were read and applied).
  bool ImportDone = false;

 protected:
  void ListButtonClicked(int k) override;
  void ListClicked() override;
  void RunClicked() override;

 private:
  // When a duplicate message or question was shown: offers the list of conflicts.
  void ShowImportConflicts();
  // Applies what was read and reports: the names that found nothing, then "Import
  // Complete!" when every chosen list was applied, or a summary naming what was and was not.
  // True when every chosen list was applied (the window then closes).
  bool Finish(const std::vector<int>& chosen);
};

class Frm_Export : public ListFilesDialog {
  Q_OBJECT
 public:
  explicit Frm_Export(QWidget* parent = nullptr);

 protected:
  void ListButtonClicked(int k) override;
  void ListClicked() override;
  void RunClicked() override;
};

// The window that shows the conflict list, shown modally when the user asks for it after an
// import; until one is installed the question's Yes shows nothing.
using ConflictWindowOpener = std::function<void(QWidget* parent)>;
void SetConflictWindowOpener(ConflictWindowOpener opener);

// The Tools menu items: the note on CSV files, then the import dialog shown modeless
// (returned, or nullptr when the note was cancelled); the export dialog shown modally.
Frm_Import* MnuToolIn_Click(QWidget* parent);
void MnuToolOut_Click(QWidget* parent);

}  // namespace tz
