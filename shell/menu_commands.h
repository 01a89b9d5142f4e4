#pragma once
// The main window's own commands: the File and Radio menus, the settings, tools, view and
// help items that the shell serves itself, and the save question of closing. The commands
// of windows that belong to other parts of the program register themselves later; until
// then their items stay disabled.
#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tz {

class MainWindow;

struct MenuState {
  MainWindow* Window = nullptr;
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

// Registers the commands above for `window` and returns their names.
std::vector<std::string> RegisterShellCommands(MainWindow& window);

// File menu. Save and Save As return true when the file was written; New when the data
// were replaced.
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
