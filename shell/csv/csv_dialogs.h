#pragma once
// The CSV import dialog "Frm_Import" (modeless) and export dialog "Frm_Export" (modal) of the
// Tools menu.
#include <array>
#include <functional>
#include <string>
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

 private:
  // Whether list k may be written to `path`. A file there is replaced only after the user
  // said Yes to the question naming it, asked once for the path whichever way it reached the
  // box (the list button's save dialog, which asks nothing itself, or typed): a path agreed to,
  // or written by this window, is not asked about again, until No is said of its file for any
  // list.
  bool MayReplace(int k, const std::string& path);
  std::array<std::string, kListNoCount> agreed_{};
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
