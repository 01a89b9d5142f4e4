#include "shell/csv/csv_dialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/edit_state.h"
#include "core/lang.h"
#include "core/progress.h"
#include "core/view_hooks.h"
#include "files/open_notices.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "platform/prompt.h"
#include "shell/command_registry.h"
#include "shell/dialogs/window_services.h"
#include "shell/file_chooser.h"
#include "shell/menu_commands.h"
#include "shell/quick_help.h"
#include "shell/ui/screen.h"

namespace tz {
namespace {

ConflictWindowOpener& Opener() {
  static ConflictWindowOpener opener;
  return opener;
}

QString ListFileFilter() { return QString::fromStdString(GetLangText(29104)) + " (*.LST)|*.LST"; }

// Marks an import or export as running for its lifetime: the dialog's buttons and the main
// window's commands that would start other work are disabled, and grids open no editor.
class RunScope {
 public:
  explicit RunScope(std::function<void(bool)> set) : set_(std::move(set)) { set_(true); }
  ~RunScope() { set_(false); }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  std::function<void(bool)> set_;
  BusyScope busy_;
};

// The heading of the references that an import changed in lists it did not import.
constexpr std::int32_t kSettledReferencesKey = 99163;
// The heading of the texts of the files that the import took in the form the radio holds them.
constexpr std::int32_t kTakenTextsKey = 99695;
// The note shown before the import window opens.
constexpr std::int32_t kCsvNoteKey = 99492;
// The one question of the export of every list when it would replace files of the user's:
// %1 the folder, the files' names listed below it.
constexpr std::int32_t kReplaceListFilesKey = 99436;
// Export pressed while no list has a file: nothing was written.
constexpr std::int32_t kNothingExportedKey = 99437;
// Two lists' boxes name one file: %1 the file, %2 and %3 the lists.
constexpr std::int32_t kOneFileTwoListsKey = 99439;

// Whether two paths name one file, whether it exists yet or not.
bool SameListFile(const std::string& a, const std::string& b) {
  std::error_code ea;
  std::error_code eb;
  const std::filesystem::path pa = std::filesystem::weakly_canonical(a, ea);
  const std::filesystem::path pb = std::filesystem::weakly_canonical(b, eb);
  return ea || eb ? a == b : pa == pb;
}

}  // namespace

void SetConflictWindowOpener(ConflictWindowOpener opener) { Opener() = std::move(opener); }

// ---- Import.

Frm_Import::Frm_Import(QWidget* parent)
    : ListFilesDialog(parent, "Frm_Import", 29100, "FrmImport", "CommandButton1", 29101, "Command_Import", 29102) {
  setAttribute(Qt::WA_DeleteOnClose);
}

void Frm_Import::ListButtonClicked(int k) {
  QString filter = QString::fromStdString(ListCaption(k)).remove('&');
  filter +=
      (k == kListContacts || k == kListDmrIds) ? " (*.CSV)|*.CSV|Down Contact List (*.cgi)|*.cgi" : " (*.CSV)|*.CSV";
  const std::string path = FileDialogs().OpenFileName(this, filter, QString());
  TextBox1[static_cast<std::size_t>(k)]->setText(QString::fromStdString(path));
}

void Frm_Import::ShowImportConflicts() {
  const ImportState& st = Import();
  if (!st.ConflictStopShown && !st.DuplicateAsked) return;
  if (MsgBox(GetLangText(99011), Buttons::YesNo) == Answer::Yes && Opener()) Opener()(this);
}

bool Frm_Import::Finish(const std::vector<int>& chosen) {
  const bool applied = ApplyImport();
  ImportDone = true;
  bool all = applied;
  if (applied) {
    // Names that found nothing took their fallback: the user is told which.
    if (const std::string missing = MissingReferencesText(); !missing.empty()) MsgBox(missing);
    // References of the lists not imported whose record the import left out of use.
    ShowChangesList(GetLangText(kSettledReferencesKey), SettledReferenceLines());
    // Texts whose character the radio would take for the text's end, taken in its form.
    ShowChangesList(GetLangText(kTakenTextsKey), TakenTextLines());
    // Columns whose titles name no column of their list were not read: the user is told which.
    if (const std::string unknown = UnknownColumnsText(); !unknown.empty()) MsgBox(unknown);
    // Every refused list has been reported: the import is complete only when all applied.
    for (int k : chosen) all = all && IsListNo(k) && Import().ListHeaderOK[static_cast<std::size_t>(k)];
    if (all)
      MsgBox("Import Complete!");
    else if (const std::string summary = ImportSummaryText(chosen); !summary.empty())
      MsgBox(summary);
  }
  ShowImportConflicts();
  ReShow_GridData(Edit().ListKind);
  return all;
}

void Frm_Import::RunClicked() {
  bool stopped = false;
  {
    RunScope run([this](bool on) { SetRunning(on); });
    StartImport();
    ResetProgress();
    std::vector<std::pair<int, std::string>> chosen;
    for (int k = 0; k < kListNoCount; ++k) {
      const std::string path = PathOf(k);
      if (path.empty()) continue;
      chosen.emplace_back(k, path);
      AddProgressPart(ListMaxCount(k));
    }
    // Every run starts from no list read: with no file chosen, an earlier import's lists must
    // not be applied again over what the user changed since.
    ResetImportState();
    if (!chosen.empty()) ShowProgress(GetLangText(30603));
    for (const auto& [k, path] : chosen) {
      if (!ImportFromFile(k, path)) {
        stopped = true;
        break;
      }
    }
    EndShow_Progress();
    if (stopped) {
      ShowImportConflicts();
      return;  // nothing applied; the dialog stays with its paths
    }
    std::vector<int> lists;
    for (const auto& [k, path] : chosen) lists.push_back(k);
    // A refused file keeps the window with its paths, so that the user can mend it and import
    // again (the same files imported again give the same codeplug).
    if (!Finish(lists)) return;
  }
  close();
}

void Frm_Import::ListClicked() {
  const std::string path = FileDialogs().OpenFileName(this, ListFileFilter(), QString());
  if (path.empty()) return;
  if (MsgBox(GetLangText(29101), Buttons::YesNo) != Answer::Yes) return;
  {
    RunScope run([this](bool on) { SetRunning(on); });
    StartImport();
    ResetImportState();
    const bool read = ImportFromFileList(path);
    EndShow_Progress();
    if (!read) {
      ShowImportConflicts();
      return;
    }
    std::vector<int> lists;
    for (const ListFileEntry& e : Import().ListFiles) lists.push_back(e.ListNo);
    if (!Finish(lists)) return;
  }
  close();
}

// ---- Export.

Frm_Export::Frm_Export(QWidget* parent)
    : ListFilesDialog(parent, "Frm_Export", 29130, "FrmExport", "Command1", 29131, "Command_Export", 29132) {}

void Frm_Export::ListButtonClicked(int k) {
  // Started beside the codeplug on the list's own name, as the export of every list names it.
  // The command asks its own replace question below.
  const QString start = CodeplugFolderStart(QString::fromStdString(DefaultListFileName(k)));
  const std::string path =
      FileDialogs().SaveFileName(this, SaveOfKind(ListFilter(k), start, ReplaceQuestion::ByCommand));
  if (path.empty()) return;
  TextBox1[static_cast<std::size_t>(k)]->setText(MayReplace(k, path) ? QString::fromStdString(path) : QString());
}

bool Frm_Export::MayReplace(int k, const std::string& path) {
  std::string& agreed = agreed_[static_cast<std::size_t>(k)];
  if (path == agreed || !ExportReplacesFile(path)) return true;
  const std::string name = std::filesystem::path(path).filename().string();
  const bool replace = MsgBox(name + "\r\n" + GetLangText(99120), Buttons::YesNo) == Answer::Yes;
  agreed = replace ? path : std::string();
  // No is said of the file: an earlier Yes to it for another list no longer holds, and that
  // list's path to it is asked about again before the file is replaced.
  if (!replace)
    for (std::string& other : agreed_)
      if (!other.empty() && SameListFile(other, path)) other.clear();
  return replace;
}

void Frm_Export::RunClicked() {
  // A path typed into a box replaces no file unasked: every list's question comes before
  // anything is written, and No empties that list's box, as at its list button.
  // Two lists never go into one file, where the second would replace the first unasked:
  // said before any question, and nothing is written.
  for (int k = 0; k < kListNoCount; ++k)
    for (int j = 0; j < k; ++j)
      if (const std::string path = PathOf(k); !path.empty() && !PathOf(j).empty() && SameListFile(PathOf(j), path)) {
        const auto caption = [](int list) { return QString::fromStdString(ListCaption(list)).remove('&').toStdString(); };
        MsgBox(GetLangTextWith(kOneFileTwoListsKey, {path, caption(j), caption(k)}));
        return;
      }
  std::vector<std::pair<int, std::string>> targets;
  for (int k = 0; k < kListNoCount; ++k) {
    const std::string path = PathOf(k);
    if (path.empty()) continue;
    if (MayReplace(k, path))
      targets.emplace_back(k, path);
    else
      TextBox1[static_cast<std::size_t>(k)]->clear();
  }
  bool all = true;
  const bool any = !targets.empty();
  {
    RunScope run([this](bool on) { SetRunning(on); });
    for (const auto& [k, path] : targets) {
      if (!ExportToFile(k, path)) {
        all = false;
        continue;
      }
      // The file is this window's now: an Export pressed again writes it unasked.
      agreed_[static_cast<std::size_t>(k)] = path;
    }
  }
  // No list had a file (a replace question answered No empties its box): nothing was written,
  // which "Export Complete!" would hide. The window stays, as after a failure.
  if (!any) {
    MsgBox(GetLangText(kNothingExportedKey));
    return;
  }
  // Each failure has been said with its file and reason; the export is complete only when
  // every list was written, and otherwise the window stays with its paths.
  if (!all) return;
  MsgBox("Export Complete!");
  accept();
}

void Frm_Export::ListClicked() {
  const std::vector<ListFileEntry> entries = DefaultListFiles();
  // Started as the other exports of the codeplug are: its folder and base name. The lists go
  // beside the list file under fixed names, so the command asks one question of its own
  // naming every file it would replace, the list file among them.
  const QString start = CodeplugExportStart(FilterSuffix(ListFileFilter()));
  const std::string path =
      FileDialogs().SaveFileName(this, SaveOfKind(ListFileFilter(), start, ReplaceQuestion::ByCommand));
  if (path.empty()) return;
  const std::vector<std::string> replaced = FilesReplacedByListExport(path, entries);
  if (replaced.empty()) {
    if (MsgBox(GetLangText(29131), Buttons::YesNo) != Answer::Yes) return;
  } else {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (Prompt().ListQuestion(GetLangTextWith(kReplaceListFilesKey, {folder}), replaced, Buttons::YesNo) !=
        Answer::Yes)
      return;
  }
  bool written = false;
  {
    RunScope run([this](bool on) { SetRunning(on); });
    written = ExportToFileList(path, entries);
  }
  // Each failure has been said with its file and reason; the export is complete only when
  // every list and the list file were written, and otherwise the window stays.
  if (!written) return;
  MsgBox("Export Complete!");
  accept();
}

// ---- The menu items.

Frm_Import* MnuToolIn_Click(QWidget* parent) {
  ShowHelpTipByKey("ToolImport");
  if (MsgBox(GetLangText(kCsvNoteKey), Buttons::OkCancel) != Answer::Ok) return nullptr;
  auto* dialog = new Frm_Import(parent);
  FitToScreen(dialog);
  dialog->show();
  return dialog;
}

void MnuToolOut_Click(QWidget* parent) {
  ShowHelpTipByKey("ToolExport");
  Frm_Export dialog(parent);
  ExecModal(dialog);
}

}  // namespace tz
