#pragma once
// The set-up of the start-up, menu and radio-command tests: a config folder of their own, a
// language file whose texts name their keys, no serial port but the emulator's, answers for
// the file dialogs, and a session made when the test has prepared its files.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/extended_flags.h"
#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/edit_state.h"
#include "core/file_image.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "core/run_settings.h"
#include "files/container.h"
#include "link/port.h"
#include "link/traffic_log.h"
#include "link/transfer.h"
#include "platform/folders.h"
#include "platform/ini.h"
#include "platform/port_list.h"
#include "shell/command_registry.h"
#include "shell/file_chooser.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/quick_help.h"
#include "shell/startup.h"
#include "tests/common/test_support.h"
#include "tests/core/lang_fixture.h"
#include "tests/shell/grid_test_support.h"

namespace tz::test {

// The texts of the commands' questions and messages, named by their keys.
inline std::string SessionLanguage(const std::string& more = "") {
  std::string extra = more;
  for (int k : {101,   2002,  2003,  2004,  2005,  2006,  2007,  2008,  5052,  99005, 99017, 99022, 99105, 99106,
                99107, 99110, 99111, 99112, 99113, 99114, 99115, 99116, 99121, 99131, 99125, 99500, 12001, 12002, 12005, 12006})
    extra += std::to_string(k) + "=K" + std::to_string(k) + "\n";
  return KeyNamedLanguage(DefaultSettingsItems(), extra + "[MSG]\n9001=Save changes?\n");
}

// Answers the open and save dialogs from a script; an empty script cancels. A save answer
// is the name as typed: like Qt's dialog (file_chooser_test shows it does), the chooser adds
// the asked extension to a name typed without one. `kEnter` takes the name the dialog starts
// on (with a replace question the dialog asks, also its Yes).
class ScriptedChooser : public FileChooser {
 public:
  static constexpr const char* kEnter = "<Enter>";
  std::string OpenFileName(QWidget*, const QString& filter, const QString& startName) override {
    return Take({"open", filter, startName, {}, false});
  }
  std::string SaveFileName(QWidget*, const SaveRequest& request) override {
    std::string typed = Take({"save", request.filter, request.startName, request.suffix, request.askReplace});
    const std::string name = std::filesystem::path(typed).filename().string();
    if (!typed.empty() && !request.suffix.isEmpty() && name.find('.') == std::string::npos)
      typed += "." + request.suffix.toStdString();
    return typed;
  }
  struct Shown {
    std::string kind;
    QString filter;
    QString startName;
    QString suffix;           // of a save dialog: the extension it adds
    bool askReplace = false;  // of a save dialog: it asks before replacing a file
  };
  std::deque<std::string> answers;
  std::vector<Shown> shown;

 private:
  std::string Take(Shown dialog) {
    shown.push_back(std::move(dialog));
    if (answers.empty()) return {};
    std::string a = answers.front();
    answers.pop_front();
    return a == kEnter ? shown.back().startName.toStdString() : a;
  }
};

// How long a command waits for the emulator's answer. A read returns as soon as the answer's
// bytes are in, so the time-out costs a test nothing while the emulator answers; it is the
// limit for an answer that comes late on a loaded machine, which a short one would take for a
// silent radio (and fail the command). Where the radio keeps silent it tells the read so, as the
// far end of the line (SetSerialLinePeer), and the wait ends at once.
inline constexpr std::uint32_t kSessionAnswerMs = 5000;

class SessionTest : public ::testing::Test {
 protected:
  // An empty `language`: the real language files.
  explicit SessionTest(const std::string& language = SessionLanguage()) {
    if (!language.empty()) lang_.emplace(language);
  }

  void SetUp() override {
    savedConfig_ = ConfigDir();
    SetConfigDir(config_.path());
    ClearProfileCache();
    savedPorts_ = PortListing();
    PortListing() = PortListSource{noDevices_.path(), noDevices_.path(), {}};
    Settings() = RunSettings{};
    Features() = FeatureSwitches{};
    Transfer() = TransferState{};
    CurrentFile() = FileState{};
    TrafficLog().LogEnabled = false;
    TestPrompt().Reset();
    SetFileChooser(&chooser);
    Timings().ReadMs = kSessionAnswerMs;
    Timings().WriteMs = kSessionAnswerMs;
  }
  void TearDown() override {
    session_.reset();
    SetFileChooser(nullptr);
    PortListing() = savedPorts_;
    Settings() = RunSettings{};
    Features() = FeatureSwitches{};
    CurrentFile() = FileState{};
    ResetEditState();
    ResetModelIdentity();
    SetLanguage(1);
    Language().QuickHelpAvailable = false;
    SetConfigDir(savedConfig_);
    ClearProfileCache();
  }

  // The session, started on first use in the locale `locale`.
  ShellSession& Start(const std::string& locale = "en_US.UTF-8") {
    if (!session_) {
      session_ = std::make_unique<ShellSession>(locale);
      QApplication::processEvents();
    }
    return *session_;
  }
  MainWindow& Window() { return Start().Window(); }
  QAction* Item(const char* name) { return Window().findChild<QAction*>(name); }

  std::filesystem::path Config(const std::string& name) const { return config_ / name; }
  std::string SetupKey(const std::string& key) {
    ClearProfileCache();
    return ReadProfileString(SetupFile(), kSetupSection, key, "<none>");
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& s : TestPrompt().shown) out.push_back(s.text);
    return out;
  }

  // A changed codeplug: channel 1 gets another name.
  static void ChangeData(const std::string& name = "Changed") {
    Live().Channels[0].Name.AssignEnded(CpBytes(name));
    ASSERT_TRUE(IsDataChanged());
  }

  // Saves the working data as a codeplug file and leaves them unchanged against it.
  void SaveCodeplug(const std::filesystem::path& path) {
    CurrentFile().CurFileName = path.string();
    ASSERT_TRUE(SaveCurrentFile());
    TestPrompt().Reset();
  }

  std::optional<LangFixture> lang_;
  TempDir config_;
  TempDir noDevices_;
  ScriptedChooser chooser;
  std::unique_ptr<ShellSession> session_;
  std::filesystem::path savedConfig_;
  PortListSource savedPorts_;
};

}  // namespace tz::test
