#include "shell/startup.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <filesystem>

#include "codec/contact_codec.h"
#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/edit_state.h"
#include "core/file_failure.h"
#include "core/file_image.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "core/progress.h"
#include "core/extended_flags.h"
#include "core/run_settings.h"
#include "core/transfer_map.h"
#include "files/container.h"
#include "files/open_notices.h"
#include "import/register_importers.h"
#include "link/port.h"
#include "link/product_info.h"
#include "link/traffic_log.h"
#include "link/transfer.h"
#include "pictures/picture_transfer.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/gui/qt_tone_player.h"
#include "platform/ini.h"
#include "platform/prompt.h"
#include "platform/tone_player.h"
#include "shell/about_dialog.h"
#include "shell/command_registry.h"
#include "shell/csv/conflict_window.h"
#include "shell/csv/csv_dialogs.h"
#include "shell/dialogs/embedded_info.h"
#include "shell/dialogs/port_dialog.h"
#include "shell/dialogs/progress_dialog.h"
#include "shell/dialogs/show_progress.h"
#include "shell/dialogs/transfer_dialogs.h"
#include "shell/dialogs/window_services.h"
#include "shell/factory_test.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/model_info.h"
#include "shell/quick_help.h"
#include "shell/settings_files.h"
#include "shell/ui/ui_language.h"
#include "shell/ui/ui_units.h"

namespace tz {

namespace {

// A settings file could not be written: its path and the reason.
constexpr std::int32_t kSettingsNotSaved = 99589;
// "The radio holds values that have no meaning in this program. ..."
constexpr std::int32_t kReadChangesHeading = 99162;

// The transfer's codec calls go to the codec dispatch.
class DispatchCodec : public TransferCodec {
 public:
  bool EncodeAll(const DataKindFlags& kinds) override { return tz::EncodeAll(kinds); }
  bool DecodeAll(const DataKindFlags& kinds) override {
    if (!tz::DecodeAll(kinds)) return false;
    // What the read took into its fields' statements, listed before the read is reported.
    ShowChangesList(GetLangText(kReadChangesHeading), CodecState().ReadTaken);
    return true;
  }
  bool IndexBlocksInRange(const DataKindFlags& kinds) override {
    return kinds[0] < 1 || DigitContactHeadInRange();
  }
};

// What the codecs report: the traffic log, the write's progress phases and the factory
// test's channel table.
class ShellCodecEvents : public CodecEvents {
 public:
  explicit ShellCodecEvents(ProgressWindowTransfer& progress) : progress_(progress) {}
  bool LogEnabled() override { return TrafficLog().LogEnabled; }
  void AddLog(std::string_view line) override { tz::AddLog(line); }
  void ReadDataToWrite(bool over) override {
    if (FrmProgress* w = progress_.Window()) w->ReadDataToWrite(over);
    QCoreApplication::processEvents();
  }
  void OrderDataToWrite(bool over) override {
    if (FrmProgress* w = progress_.Window()) w->OrderDataToWrite(over);
    QCoreApplication::processEvents();
  }
  void SetProgressValue(std::int32_t value) override {
    progress_.SetProgressValue(value);
    QCoreApplication::processEvents();
  }
  void FillTestTable(const ChannelData& channel, std::int16_t displayOffset, std::int16_t commOffset) override {
    tz::FillTestTable(channel, displayOffset, commOffset);
  }

 private:
  ProgressWindowTransfer& progress_;
};

// After a read the data belong to no file and count as unchanged; the embedded-information
// read shows its window.
class ShellResults : public TransferResults {
 public:
  explicit ShellResults(QWidget* parent) : parent_(parent) {}
  void ReadAdopted() override {
    FileState& f = CurrentFile();
    f.IsUntitled = true;
    f.CurFileName = "new.rdt";
    GetCurAllData();
    ShowListByData();
  }
  void EmbeddedInfoRead() override { ShowEmbeddedInfo(parent_); }

 private:
  QWidget* parent_;
};

QAction* MenuItem(MainWindow& w, const char* name) { return w.findChild<QAction*>(name); }

void SetItemVisible(MainWindow& w, const char* name, bool visible) {
  if (QAction* a = MenuItem(w, name)) a->setVisible(visible);
}

}  // namespace

struct ShellSession::Services {
  explicit Services(MainWindow& w)
      : twoBar(&w), progress(&w), dataKinds(&w), password(&w), events(progress), results(&w) {}
  TwoBarProgress twoBar;
  QtTonePlayer tones;
  ProgressWindowTransfer progress;
  DataKindDialog dataKinds;
  PasswordDialog password;
  DispatchCodec codec;
  ShellCodecEvents events;
  ShellResults results;
  PictureTransferSteps pictures;
};

ShellSession::ShellSession(std::string_view locale) {
  LoadCountryData();
  InitAutoTest();
  LoadInitExt();
  TrafficLog().LogEnabled = false;
  Transfer().DataKinds = {0, 1};

  ChooseLanguage(locale);
  ApplyQtLanguage();  // before the first message box
  // A settings file that cannot be written loses the user's choices: said once per file. One
  // written whose folder the system did not confirm on the disk lost nothing yet: said as such.
  SetProfileWriteNotice([](const std::filesystem::path& file, int error) {
    MsgBox(error == kFolderNotSynced ? WriteFailureText(file, error)
                                     : GetLangTextWith(kSettingsNotSaved, {file.string(), FileFailureReason(error)}),
           Buttons::Ok, Icon::Warning);
  });
  // A file written into a folder the user may not read: written, said once per folder and run.
  SetUnconfirmedWriteNotice([](const std::filesystem::path& file) { MsgBox(UnconfirmedWriteText(file)); });
  Language().QuickHelpAvailable = LoadHelpTips();
  Transfer().PasswordTyped.clear();

  ResetModelIdentity();
  Model().ModelDisplayName = GetModelName(Model().CurModelName);

  // The port: a port a previous run left open is forgotten, one the system no longer lists
  // is replaced, and the key is written on every start.
  LoadPortSettings();
  const std::string lastFile = ReadSetupKeys();
  SystemInfoProgram() = ReadProfileString(ReadableFile("mysetup.ini"), kSetupSection, "SysInfo", "");
  ReplaceMissingComPort();
  WriteProfileString(SetupFile(), kSetupSection, "comPort", Port().ComPort);

  ResetEditState();
  InitAllData();
  InitProductInfo();
  // The other models' files the Open command reads, and the radio's encoders that every road
  // of Open asks whether the radio write would take what opened.
  RegisterOtherModelImporters();
  SetRadioCheck(&DryRun);
  SetConflictWindowOpener(&ShowConflictWindow);
  LoadTestData();

  std::error_code ec;
  if (!lastFile.empty() && std::filesystem::is_regular_file(lastFile, ec)) {
    // The window is set up before the load so that the load can fill its grids.
    Form_Load();
    OpenCodeplugAt(lastFile, LoadNotice::Silent);
    window_->setWindowTitle(QString::fromStdString(MainCaption()));
  }
  ReadMenuFlags();
  if (!window_) Form_Load();
  if (maximized_) window_->showMaximized();
  else window_->show();
  ReadAltitudeUnit();
}

ShellSession::~ShellSession() {
  SetProfileWriteNotice(nullptr);
  SetUnconfirmedWriteNotice(nullptr);
  for (const std::string& name : commands_) Commands().Register(name, nullptr);
  Menus() = MenuState{};
  Hooks() = TransferHooks{};
  SetCodecEvents(nullptr);
  SetProgress(nullptr);
  SetTonePlayer(nullptr);
  SetConflictWindowOpener(nullptr);
  SetRadioCheck(nullptr);
  Port().ProcessEvents = nullptr;
  tz::Services().SetHelpTipForm = nullptr;
  tz::Services().LoadHelpTips = nullptr;
  window_.reset();
  services_.reset();
}

void ShellSession::Form_Load() {
  Marking().FactoryTestOpen = false;
  Marking().TransferMarking = true;
  Port().ReceiveLoopArmed = false;

  window_ = std::make_unique<MainWindow>();
  MainWindow& w = *window_;
  services_ = std::make_unique<Services>(w);
  Services& s = *services_;
  Hooks().progress = &s.progress;
  Hooks().dataKinds = &s.dataKinds;
  Hooks().password = &s.password;
  Hooks().codec = &s.codec;
  Hooks().results = &s.results;
  Hooks().pictures = &s.pictures;
  SetCodecEvents(&s.events);
  SetProgress(&s.twoBar);
  SetTonePlayer(&s.tones);
  Port().ProcessEvents = [] { QCoreApplication::processEvents(); };
  tz::Services().SetHelpTipForm = [](const std::string& tag) { SetHelpTipForm(tag); };
  tz::Services().LoadHelpTips = [] { return LoadHelpTips(); };
  QObject::connect(qApp, &QApplication::focusChanged, &w,
                   [](QWidget*, QWidget* now) { ShowHelpTipByControl(now); });
  commands_ = RegisterShellCommands(w);
  w.QueryUnload = [] { return tz::QueryUnload(); };
  w.Unload = [this] { Form_Unload(); };

  const RunSettings& settings = Settings();
  SetItemVisible(w, "MnuToolAnnex", true);
  SetItemVisible(w, "MnuHelpAutoTest", settings.FactoryTestMode);
  SetItemVisible(w, "MnuToolIn", !settings.EditionFlag);
  SetItemVisible(w, "MnuToolOut", !settings.EditionFlag);
  SetItemVisible(w, "MnuToolMode", !settings.EditionFlag);
  SetItemVisible(w, "MnuSetLanguage", settings.EditionFlag);
  SetItemVisible(w, "MnuView5Tone", settings.MenuFlags[0] != 0);
  SetItemVisible(w, "MnuView2Tone", settings.MenuFlags[1] != 0);
  SetItemVisible(w, "MnuViewDTMF", settings.MenuFlags[2] != 0);

  if (const QScreen* primary = QGuiApplication::primaryScreen())
    SetScreenSize(primary->availableGeometry().width(), primary->availableGeometry().height());
  // A first start covers the screen's free area (without panels), maximised, so that no
  // edge lies off the screen; a stored placement is kept inside that area too.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  const WindowPlacement p = LoadPlacement({PixelsToTwips(area.x()), PixelsToTwips(area.y()),
                                           PixelsToTwips(area.width()), PixelsToTwips(area.height()), false});
  QRect placed(TwipsToPixels(p.Left), TwipsToPixels(p.Top), TwipsToPixels(p.Width), TwipsToPixels(p.Height));
  bool maximized = p.Maximized;
  if (!area.isEmpty()) {
    // A window as large as the area or larger (a first start, or a larger screen before)
    // is shown maximised, and returns to a somewhat smaller place.
    if (placed.width() >= area.width() || placed.height() >= area.height()) {
      maximized = true;
      placed = area.adjusted(area.width() / 20, area.height() / 20, -area.width() / 20, -area.height() / 20);
    }
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() - placed.height() + 1));
  }
  w.move(placed.topLeft());
  if (placed.width() > 0 && placed.height() > 0) w.resize(placed.size());
  maximized_ = maximized;
}

void ShellSession::Form_Unload() {
  ClosePort();
  for (QWidget* other : QApplication::topLevelWidgets())
    if (other != window_.get() && other->isVisible()) other->close();
  MainWindow& w = *window_;
  if (!w.isMinimized()) {
    // A maximised window keeps the place it returns to, and comes back maximised.
    const bool maximized = w.isMaximized();
    const QRect normal = maximized ? w.normalGeometry() : QRect(w.pos(), w.size());
    SavePlacement({PixelsToTwips(normal.x()), PixelsToTwips(normal.y()), PixelsToTwips(normal.width()),
                   PixelsToTwips(normal.height()), maximized});
  }
  WriteMenuFlags();
}

}  // namespace tz
