#pragma once
// The tests that open every window of the program: the running program with its main window
// over the real language files, every feature switch on so that every optional control shows,
// the editors and the settings windows registered as the program registers them, and the
// windows that windows open from their buttons.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/extended_flags.h"
#include "editors/register.h"
#include "editors/settings/settings_commands.h"
#include "shell/command_registry.h"
#include "shell/main_window.h"
#include "tests/shell/dialog_test_support.h"
#include "tests/shell/session_fixture.h"

namespace tz::test {

// Commands that open no window of their own: they replace the data on purpose, end the
// program, start another program, or show or hide a part of the main window.
inline const std::set<std::string> kCommandsWithoutWindow = {"mnuFileNew",     "MnuSetInit",       "mnuFileExit",
                                                             "MnuToolUpdate",  "MnuViewToolBar",   "MnuViewStatusBar",
                                                             "MnuViewQuickHelp"};

class EveryWindowSession : public SessionTest {
 protected:
  EveryWindowSession() : SessionTest("") {}

  void SetUp() override {
    SessionTest::SetUp();
    for (std::uint8_t& flag : ExtendedFlags()) flag = 1;
  }
  void TearDown() override {
    for (const std::string& name : settingsCommands_) Commands().Register(name, nullptr);
    session_.reset();
    for (std::uint8_t& flag : ExtendedFlags()) flag = 0;
    SessionTest::TearDown();
  }

  // Starts the program (once the test's settings files are in place) with every window
  // registered; the windows open over its main window.
  MainWindow& StartEveryWindow() {
    MainWindow& w = Start().Window();
    RegisterEditors();
    settingsCommands_ = RegisterSettingsCommands();
    QApplication::setActiveWindow(&w);
    return w;
  }

  std::vector<std::string> settingsCommands_;
};

// Opens the windows that window `d` opens from its buttons (the DTMF and 5-tone call windows,
// the user-defined 5-tone standard, the channel's contact picker), each in turn as the user
// would: each goes to the modal driver as it opens.
inline void OpenWindowsFromButtons(QDialog& d) {
  static const std::map<std::string, std::vector<const char*>> buttons = {
      {"FrmDTMF", {"CommandSpecial"}},
      {"Frm5Tone", {"Command1", "Command2", "Command4"}},
      {"Frm_X_CH", {"Command_Contact"}},
  };
  if (const auto it = buttons.find(d.objectName().toStdString()); it != buttons.end())
    for (const char* name : it->second)
      if (auto* b = d.findChild<QPushButton*>(name); b && b->isVisibleTo(&d) && b->isEnabled()) b->click();
}

// Runs `open` and gives `work` every window it shows: a modal one while it runs (through the
// modal driver), one shown without waiting (the CSV import) after it, closed then if `work`
// left it open. Returns how many windows showed.
inline int WorkEachWindow(const std::function<void()>& open, const std::function<void(QDialog&)>& work) {
  ScopedModalDriver driver(work);
  const QWidgetList before = QApplication::topLevelWidgets();
  open();
  int shown = driver.shown;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* d = qobject_cast<QDialog*>(w);
    if (!d || !d->isVisible() || before.contains(w)) continue;
    ++shown;
    work(*d);
    if (d->isVisible()) d->close();
  }
  return shown;
}

}  // namespace tz::test
