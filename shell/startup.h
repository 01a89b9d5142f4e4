#pragma once
// The program's start and end: the settings files, the interface language, the model
// identity, the serial port, a new default codeplug or the last file, and the main window
// with every service the other layers reach through their hooks (progress, dialogs, codec,
// redraws, quick help, tones). The program makes one session; tests make one per case.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tz {

class MainWindow;

class ShellSession {
 public:
  // Runs the start-up and shows the main window. `locale` chooses the interface language
  // (empty: the environment's).
  explicit ShellSession(std::string_view locale = "");
  ~ShellSession();
  ShellSession(const ShellSession&) = delete;
  ShellSession& operator=(const ShellSession&) = delete;

  MainWindow& Window() { return *window_; }

 private:
  struct Services;
  // The main window's set-up: menus, placement, quick help and the wiring of the hooks.
  void Form_Load();
  // The end: the port, the other windows, the placement and Setting.ini.
  void Form_Unload();

  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<Services> services_;
  std::vector<std::string> commands_;
  bool maximized_ = false;  // the window is shown maximised
};

}  // namespace tz
