#include "shell/menu_commands.h"

#include <QWidget>
#include <cctype>
#include <cerrno>
#include <exception>
#include <new>
#include <memory>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/file_failure.h"
#include "core/file_image.h"
#include "core/lang.h"
#include "core/members.h"
#include "core/run_settings.h"
#include "files/container.h"
#include "files/file_keeps.h"
#include "files/headerless.h"
#include "link/transfer.h"
#include "platform/folders.h"
#include "platform/gui/start_program.h"
#include "platform/ini.h"
#include "platform/numbers.h"
#include "platform/prompt.h"
#include "platform/tone_player.h"
#include "shell/about_dialog.h"
#include "shell/command_registry.h"
#include "shell/csv/csv_dialogs.h"
#include "shell/dialogs/language_dialog.h"
#include "shell/dialogs/port_dialog.h"
#include "shell/dialogs/window_services.h"
#include "shell/export_commands.h"
#include "shell/factory_test.h"
#include "shell/file_chooser.h"
#include "shell/picture_window.h"
#include "shell/quick_help.h"
#include "shell/settings_files.h"
#include "shell/ui/ui_font.h"

namespace tz {
namespace {

constexpr const char* kFirmwareHint =
    "Sometimes the Firmware Update window does not come up on display, it is relating to Windows Permission.\r"
    "  You can enter into the CPS installed folder to run the Firmware Update tool manually.\r"
    "Folder: G437HT_V1.16 -> Update -> NW_Firmware_Update.exe";

// A file longer than any codeplug file: its path, its length and the largest length.
constexpr std::int32_t kFileTooLong = 99588;
// Asked before a save that cannot keep every value as it is, above the values it changes.
constexpr std::int32_t kSaveChangesKey = 99610;

// Marks the name Save As offers for data opened from another model's file of this model's
// extension.
constexpr const char* kOwnFileMark = "TZ741";

QWidget* Parent() { return CommandParent(); }

std::filesystem::path ToolDir() { return Menus().ToolDir.empty() ? ProgramDir() : Menus().ToolDir; }

// What the save-changes question came to.
enum class SaveOffer {
  GoOn,       // nothing to save, saved, or No
  Cancelled,  // Cancel: the data kept unsaved
  NotSaved,   // Yes, and the save did not happen (its list of values declined, its dialog
              // cancelled, its write failed): the data the user asked to keep are not kept
};

// With changed data, the save-changes question (read from the current language file only);
// Yes saves first.
SaveOffer OfferSave(Icon icon) {
  if (!IsDataChanged()) return SaveOffer::GoOn;
  switch (MsgBox(GetLangTextNoFallback("9001", "MSG"), Buttons::YesNoCancel, icon)) {
    case Answer::Yes: return mnuFileSave_Click() ? SaveOffer::GoOn : SaveOffer::NotSaved;
    case Answer::No: return SaveOffer::GoOn;
    default: return SaveOffer::Cancelled;
  }
}

void RefreshCaption() {
  if (Menus().Window) Menus().Window->RefreshCaption();
}

// A save of the working data. The save copies them into the file image before it writes; on
// every way out but a written file the image no longer matches any file, so the data keep
// counting as changed (the save marks it itself when it returns false; an exception leaves
// it to this guard), and closing or opening still asks before they are given up.
class SaveGuard {
 public:
  SaveGuard() = default;
  SaveGuard(const SaveGuard&) = delete;
  SaveGuard& operator=(const SaveGuard&) = delete;
  ~SaveGuard() {
    if (!done_) CurrentFile().SaveFailed = true;
  }
  // Saves to CurFileName; true when the file was written. A file that cannot keep every
  // value as the data hold it is asked about first, listing them: No writes nothing. The same
  // changes to the same file, agreed to before, are not asked about again.
  bool Save() {
    done_ = SaveCurrentFile([](const FileChanges& changes) {
      // Only what was not agreed to before for this file is asked: the lists and fields that
      // hold more than one value counted above the lines, each line made as the list shows it.
      FileState& file = CurrentFile();
      const FileChanges asked = changes.NotAgreed(file);
      if (asked.Count() == 0) return true;
      std::string text = GetLangText(kSaveChangesKey);
      for (const std::string& count : asked.CountLines()) text += "\n" + count;
      const ListLines lines{asked.Count(), [&asked](std::size_t i) { return asked.Line(i); }};
      if (Prompt().ListQuestionOf(text, lines, Buttons::YesNo, Icon::Warning) != Answer::Yes) return false;
      changes.AgreeTo(file);
      return true;
    });
    return done_;
  }

 private:
  bool done_ = false;
};

// Saves the titled file and, once it is written, records it as the last file and names it
// in the caption: a save refused or failed leaves both as they were.
bool SaveAndRecordLastFile() {
  bool saved = false;
  {
    SaveGuard save;
    saved = save.Save();
  }
  if (!saved) return false;
  WriteLastFile(CurrentFile().CurFileName);
  RefreshCaption();
  return true;
}

// The data kinds of a read or write: the edition without the dialog carries the other
// data only.
bool ChooseKinds() {
  if (Settings().EditionFlag) {
    Transfer().DataKinds = {0, 1};
    return true;
  }
  return ChooseDataKinds();
}

// Where the file dialogs start: the name Open or Save As used last in this run; before
// that the folder of the open file, or of the last file.
QString DialogStart() {
  if (!Menus().DialogFileName.isEmpty()) return Menus().DialogFileName;
  const FileState& file = CurrentFile();
  const std::filesystem::path known = file.IsUntitled ? std::filesystem::path(ReadLastFile()) : std::filesystem::path(file.CurFileName);
  std::error_code ec;
  if (known.empty() || !known.has_parent_path() || !std::filesystem::is_directory(known.parent_path(), ec)) return {};
  return QString::fromStdString(known.parent_path().string());
}

// The folder the dialogs start from.
std::filesystem::path DialogFolder() {
  const std::filesystem::path from = DialogStart().toStdString();
  std::error_code ec;
  return from.empty() || std::filesystem::is_directory(from, ec) ? from : from.parent_path();
}

void OpenCodeplugFile() {
  CommandWindow* w = Menus().Window;
  const QString filter = QString::fromStdString(GetLangText(99116)) + " (*.rdt)|*.rdt|" +
                         QString::fromStdString(GetLangText(99121)) + " (*.dcf)|*.dcf|" +
                         QString::fromStdString(GetLangText(99131)) + " (*)|*";
  if (w) w->SetFileDialogFilter(filter);
  const std::string chosen = FileDialogs().OpenFileName(Parent(), filter, DialogStart());
  if (chosen.empty()) return;
  Menus().DialogFileName = QString::fromStdString(chosen);
  BusyScope busy;
  if (OpenCodeplugAt(chosen, LoadNotice::Show)) WriteLastFile(CurrentFile().CurFileName);
}

// A file longer than any codeplug file, said before it is read.
bool RefusedByLength(const std::string& path) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  const std::uintmax_t largest = LargestOpenFile();
  if (ec || size <= largest) return false;  // a file without a size fails in the read
  MsgBox(GetLangTextWith(kFileTooLong, {path, std::to_string(size), std::to_string(largest)}));
  return true;
}

// What an open or a Save As that does not succeed puts back: the file name and the untitled
// state, on every way out but `Done` (a false return or an exception); the caption follows
// either way.
class FileNameRollback {
 public:
  FileNameRollback() : kept_(CurrentFile()) {}
  FileNameRollback(const FileNameRollback&) = delete;
  FileNameRollback& operator=(const FileNameRollback&) = delete;
  ~FileNameRollback() {
    if (!done_) {
      FileState& file = CurrentFile();
      file.CurFileName = kept_.CurFileName;
      file.IsUntitled = kept_.IsUntitled;
    }
    RefreshCaption();
  }
  void Done() { done_ = true; }

 private:
  FileState kept_;
  bool done_ = false;
};

// The name Save As starts on: a codeplug file's. Untitled data opened from a file (another
// model's, or an older one of this model) start on that file's base name as a codeplug file,
// and on a name of their own when that would be the opened file itself (another model's
// "club.rdt" gives "club-TZ741.rdt"): Enter and one Yes would otherwise replace the other
// radio's file with this model's.
QString SaveAsStartName() {
  const FileState& file = CurrentFile();
  std::filesystem::path name = file.CurFileName;
  if (file.IsUntitled && name.has_parent_path()) {
    std::string extension = name.extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".rdt") name.replace_filename(name.stem().string() + "-" + kOwnFileMark + ".rdt");
  }
  return ExportStartName(name, "rdt", DialogFolder());
}

template <typename Dialog>
void ShowModal() {
  Dialog dialog(Parent());
  ExecModal(dialog);
}

}  // namespace

MenuState& Menus() {
  static MenuState state;
  return state;
}

QWidget* CommandParent() { return Menus().Window ? Menus().Window->Widget() : nullptr; }

bool OpenCodeplugAt(const std::string& path, LoadNotice notice) {
  if (RefusedByLength(path)) return false;
  FileNameRollback rollback;
  // The outermost load: a failure that ends in an exception puts the file image back as
  // the loads' own failures do.
  FileLoadScope load;
  CurrentFile().CurFileName = path;
  try {
    if (!Open_FileData(notice)) return false;
  } catch (const std::bad_alloc&) {
    GetCurAllData();
    MsgBox(OpenFailureText(path, ENOMEM));
    return false;
  } catch (...) {
    GetCurAllData();
    throw;
  }
  rollback.Done();
  return true;
}

QString CodeplugExportStart(const QString& suffix) {
  return ExportStartName(CurrentFile().CurFileName, suffix, DialogFolder());
}

QString CodeplugFolderStart(const QString& name) {
  const std::filesystem::path start = CodeplugExportStart(QString()).toStdString();
  const std::filesystem::path folder = start.empty() ? DialogFolder() : start.parent_path();
  return QString::fromStdString((folder / name.toStdString()).string());
}

bool mnuFileNew_Click() {
  ShowHelpTipByKey("FileNew");
  const bool reset = Menus().ResetToDefaults;
  const SaveOffer offer = OfferSave(Icon::Warning);
  // Yes asked for the data to be kept: a save that did not happen ends New, as it ends Open and
  // closing (New's own confirmation, OK first, would otherwise give them up at one Return).
  if (offer == SaveOffer::NotSaved) return false;
  // Initialize asks no confirmation of its own: data neither saved nor given up stay.
  if (offer == SaveOffer::Cancelled && reset) return false;
  if (!reset && MsgBox(GetLangText(99112), Buttons::OkCancel, Icon::Warning) != Answer::Ok) return false;
  NewFile();
  return true;
}

void mnuFileOpen_Click() {
  ShowHelpTipByKey("FileOpen");
  if (IsDataChanged()) {
    const Answer a = MsgBox(GetLangText(99115), Buttons::YesNoCancel, Icon::Warning);
    if (a == Answer::Cancel) return;
    // Yes asked for the data to be kept: a save that was cancelled or failed keeps them
    // here rather than going on to replace them.
    if (a == Answer::Yes && !mnuFileSave_Click()) return;
  }
  OpenCodeplugFile();
}

bool mnuFileSave_Click() {
  ShowHelpTipByKey("FileSave");
  if (CurrentFile().IsUntitled) return mnuFileSaveAs_Click();
  const std::string name = std::filesystem::path(CurrentFile().CurFileName).filename().string();
  if (MsgBox("\"" + name + "\"" + GetLangText(99114), Buttons::OkCancel, Icon::Question) != Answer::Ok) return false;
  return SaveAndRecordLastFile();
}

bool mnuFileSaveAs_Click() {
  ShowHelpTipByKey("FileSaveAs");
  const QString filter = Menus().Window ? Menus().Window->FileDialogFilter() : QString();
  // A name without extension would be hidden by the Open dialog's filter: the dialog makes it a
  // codeplug file, and asks before it replaces one.
  const std::string chosen = FileDialogs().SaveFileName(Parent(), {filter, SaveAsStartName(), "rdt", true});
  if (chosen.empty()) return false;
  Menus().DialogFileName = QString::fromStdString(chosen);
  // The save writes to the chosen name; until it is written the data keep their own name, so a
  // save that fails or ends in an exception leaves the next Save, the caption and the last file
  // where they were.
  FileNameRollback rollback;
  SaveGuard save;
  CurrentFile().CurFileName = chosen;
  if (!save.Save()) return false;
  rollback.Done();
  WriteLastFile(chosen);
  return true;
}

void mnuFileExit_Click() {
  ShowHelpTipByKey("FileExit");
  if (Menus().Window) Menus().Window->Widget()->close();
}

bool QueryUnload() { return OfferSave(Icon::Question) == SaveOffer::GoOn; }

void mnuProRead_Click() {
  ShowHelpTipByKey("ReadFromRadio");
  // The read goes on after No and Cancel (its confirmation follows); Yes asked for the data to
  // be kept, and a save that did not happen ends the read before it replaces them.
  if (OfferSave(Icon::Warning) == SaveOffer::NotSaved) return;
  TransferState& t = Transfer();
  t.CommMode = kCommRead;
  if (MsgBox(GetLangText(99105), Buttons::OkCancel, Icon::Question) != Answer::Ok || !ChooseKinds()) {
    t.CommMode = kCommIdle;
    return;
  }
  BusyScope busy;
  RunCodeplugTransfer(kCommRead);
}

void MnuProWrite_Click() {
  ShowHelpTipByKey("WriteToRadio");
  TransferState& t = Transfer();
  t.CommMode = kCommWrite;
  if (MsgBox(GetLangText(99106), Buttons::OkCancel, Icon::Question) != Answer::Ok || !ChooseKinds() ||
      (t.DataKinds[1] > 0 && !CheckListsForWrite())) {
    t.CommMode = kCommIdle;
    return;
  }
  BusyScope busy;
  RunCodeplugTransfer(kCommWrite);
}

void MnuEMg_Click() {
  BusyScope busy;
  RunEmbeddedInfoRead();
}

void MnuSetInit_Click() {
  ShowHelpTipByKey("SetInitialization");
  Menus().ResetToDefaults = true;
  try {
    mnuFileNew_Click();
  } catch (...) {
    Menus().ResetToDefaults = false;
    throw;
  }
  Menus().ResetToDefaults = false;
}

void MnuToolUpdate_Click() {
  ShowHelpTipByKey("ToolFirmwareUpdate");
  const std::filesystem::path tool = ToolDir() / "Update" / "NW_Firmware_Update.exe";
  if (!StartProgram(tool)) {
    MsgBox("The firmware update tool cannot be started: " + tool.string());
    return;
  }
  Tones().Delay(Menus().FirmwareCheckDelayMs);
  const std::string start = ReadProfileString(ToolDir() / "Update" / "mysetup.ini", "language", "start", "");
  // An empty or non-numeric key means the updater is up: nothing to say.
  if (!IsNumber(start)) return;
  try {
    if (ToInt16(ValueOfText(start)) == 0) MsgBox(kFirmwareHint);
  } catch (const std::exception&) {
  }
}

void ToggleViewItem(const char* itemName) {
  const std::string name = itemName;
  ShowHelpTipByKey(name == "MnuViewToolBar"     ? "ViewToolBar"
                   : name == "MnuViewStatusBar" ? "ViewStatusBar"
                                                : "ViewQuickHelp");
  if (Menus().Window) Menus().Window->ToggleViewPart(name);
}

std::vector<std::string> RegisterShellCommands(CommandWindow& window) {
  Menus().Window = &window;
  struct Entry {
    const char* name;
    std::function<void()> run;
  };
  const std::vector<Entry> entries = {
      {"mnuFileNew", [] { mnuFileNew_Click(); }},
      {"mnuFileOpen", [] { mnuFileOpen_Click(); }},
      {"mnuFileSave", [] { mnuFileSave_Click(); }},
      {"mnuFileSaveAs", [] { mnuFileSaveAs_Click(); }},
      {"mnuFileExit", [] { mnuFileExit_Click(); }},
      {"mnuProRead", [] { mnuProRead_Click(); }},
      {"MnuProWrite", [] { MnuProWrite_Click(); }},
      {"MnuEMg", [] { MnuEMg_Click(); }},
      {"MnuSetCom",
       [] {
         ShowHelpTipByKey("SetCOM");
         ShowModal<FrmComSet>();
       }},
      {"MnuSetLanguage", [] { ShowModal<FrmLanguage>(); }},
      {"MnuSetInit", [] { MnuSetInit_Click(); }},
      {"MnuToolMode",
       [] {
         ShowHelpTipByKey("ToolMode");
         ShowModal<Frm_ToolMode>();
       }},
      {"MnuToolUpdate", [] { MnuToolUpdate_Click(); }},
      {"MnuToolFont",
       [] {
         ShowHelpTipByKey("Font Setting");
         FontDialog dialog(Parent());
         ExecModal(dialog);
         if (dialog.FontChanged() && Menus().Window) Menus().Window->FollowFont();
       }},
      {"MnuToolIn", [] { MnuToolIn_Click(Parent()); }},
      {"MnuToolOut", [] { MnuToolOut_Click(Parent()); }},
      {"MnuToolBootImage", [] { ShowPictureWindow(0, Parent()); }},
      {"MnuToolCHPic", [] { ShowPictureWindow(1, Parent()); }},
      {"MnuToolCHPic1", [] { ShowPictureWindow(2, Parent()); }},
      {"MnuViewToolBar", [] { ToggleViewItem("MnuViewToolBar"); }},
      {"MnuViewStatusBar", [] { ToggleViewItem("MnuViewStatusBar"); }},
      {"MnuViewQuickHelp", [] { ToggleViewItem("MnuViewQuickHelp"); }},
      {"MnuHelpAbout",
       [] {
         ShowHelpTipByKey("HelpAbout");
         ShowModal<frmAbout>();
       }},
      {"MnuHelpAutoTest", [] { ShowModal<Frm_AutoTest>(); }},
  };
  std::vector<std::string> names;
  for (const Entry& e : entries) {
    Commands().Register(e.name, e.run);
    names.emplace_back(e.name);
  }
  for (const ExportCommand& e : ExportCommands()) {
    Commands().Register(e.name, e.run);
    names.emplace_back(e.name);
  }
  return names;
}

}  // namespace tz
