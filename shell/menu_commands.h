#pragma once
// The main window's own commands: the File and Radio menus, the settings, tools, view and
// help items that the shell serves itself, and the save question of closing. The commands
// of windows that belong to other parts of the program register themselves later; until
// then their items stay disabled. The commands reach the main window only through
// `CommandWindow`, which the window implements: the window depends on the commands, never
// the reverse.
#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/file_results.h"

class QWidget;

namespace tz {

// What the commands ask of the main window.
class CommandWindow {
 public:
  // The window itself: the parent of the commands' dialogs.
  virtual QWidget* Widget() = 0;
  // The caption anew, after the file name or the data's model changed.
  virtual void RefreshCaption() = 0;
  // The filter of the file dialog that Open and Save As share: the tree sets it, Open changes it.
  virtual QString FileDialogFilter() const = 0;
  virtual void SetFileDialogFilter(const QString& filter) = 0;
  // Shows or hides the tool bar ("MnuViewToolBar"), the status bar ("MnuViewStatusBar") or
  // the quick-help pane ("MnuViewQuickHelp"), with the menu item's check mark.
  virtual void ToggleViewPart(const std::string& itemName) = 0;
  // After the interface font changed: the controls take it and the tree fits its labels.
  virtual void FollowFont() = 0;
  // After the feature switches changed: the tree anew, and the contact grid's optional columns.
  virtual void LoadShowTree() = 0;
  virtual void FollowContactSwitches() = 0;

 protected:
  ~CommandWindow() = default;
};

struct MenuState {
  CommandWindow* Window = nullptr;
  // True while Settings > Initialize runs New: no confirmation, and Cancel on the save
  // question, or Yes with a save that did not happen, cancels it.
  bool ResetToDefaults = false;
  // The name the shared open/save dialog starts from next.
  QString DialogFileName;
  // The folder of the external tools; the program folder when empty.
  std::filesystem::path ToolDir;
  // The pause between starting the firmware updater and reading its start key.
  int FirmwareCheckDelayMs = 1000;
};
MenuState& Menus();
// The parent of the commands' dialogs: the main window, or none before it exists.
QWidget* CommandParent();

// Where an export of the open codeplug starts: the codeplug's base name with the export's
// extension `suffix`, in the codeplug's folder (an untitled one's in the folder the dialogs
// start from).
QString CodeplugExportStart(const QString& suffix);
// Where a file of a name of its own (a CSV list's) starts: `name` in the folder an export of
// the open codeplug starts in.
QString CodeplugFolderStart(const QString& name);

// Opens `path` as the codeplug (the start-up's reopen and File > Open). A file longer than
// any codeplug file is refused before it is read, and no room to read it is said, both
// naming the file. Every way out but a successful open, a false return or an exception,
// leaves the file name, the untitled state, the caption and the data as they were.
bool OpenCodeplugAt(const std::string& path, LoadNotice notice);

// Registers the commands above for `window` and returns their names.
std::vector<std::string> RegisterShellCommands(CommandWindow& window);

// File menu. Save and Save As return true when the file was written; New when the data
// were replaced. Every way out of Save and Save As but a written file (a false return or an
// exception) leaves the data counting as changed; Save As also leaves the file name, the
// untitled state, the caption and the last file as they were.
bool mnuFileNew_Click();
void mnuFileOpen_Click();
bool mnuFileSave_Click();
bool mnuFileSaveAs_Click();
void mnuFileExit_Click();

// Radio menu and the embedded-information read.
void mnuProRead_Click();
void MnuProWrite_Click();
void MnuEMg_Click();

void MnuSetInit_Click();
void MnuToolUpdate_Click();
// Toggles the tool bar ("MnuViewToolBar"), the status bar ("MnuViewStatusBar") or the
// quick-help pane ("MnuViewQuickHelp").
void ToggleViewItem(const char* itemName);

// Closing the main window with changed data: the save question. False keeps the program
// open: Cancel, or Yes when the data were not saved after all.
bool QueryUnload();

}  // namespace tz
