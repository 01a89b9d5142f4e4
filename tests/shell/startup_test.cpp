// The start-up and the end of the program: settings files, edition, language, the last
// file, the menus the edition and the factory marker show, and what closing writes.
#include <QGuiApplication>
#include <QScreen>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include "platform/files.h"
#include "shell/settings_files.h"
#include "tests/shell/dialog_test_support.h"
#include "tests/shell/session_fixture.h"

namespace tz::test {
namespace {

// Checks start-up by putting settings files into the test's own config folder, starting a session
// and reading the global settings, the language, the current file and the window's menu items.
// Files must be written before the first call that needs the session, because Start() makes it
// once and then hands back the same one. A further start in the same test therefore needs
// session_.reset() first. The tables of edition lines and factory markers call the loaders
// directly, without a session for every case. What closing writes is read back as raw bytes, setup
// keys or a stored placement.
class StartupTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Tests here close the window and then go on, some with another session in the same process;
    // by default Qt would ask the application to quit along with its last window.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  // Reads the raw bytes instead of using the settings loader, so a comparison also covers the
  // file's length and byte order. A failed read is reported, but the caller still gets a vector to
  // compare.
  std::vector<std::uint8_t> SettingBytes() {
    std::vector<std::uint8_t> b;
    EXPECT_TRUE(ReadWholeFile(Config("Setting.ini"), b));
    return b;
  }
  // Looking up an item starts the session if none is running, so settings files have to be in
  // place before this is called. The name must be that of an existing action, as the pointer is
  // used directly.
  bool Visible(const char* item) { return Item(item)->isVisible(); }
};

TEST_F(StartupTest, TheScreensAvailableSizeIsTakenAtStart) {
  Start();
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(Settings().ScreenPixelsX, available.width());
  EXPECT_EQ(Settings().ScreenPixelsY, available.height());
  // Both limits must hold and both are inclusive: 800 by 600 counts as small, 801 by 600 does not.
  EXPECT_EQ(Settings().IsSmallScreen, available.width() <= 800 && available.height() <= 600);
}

TEST_F(StartupTest, WithoutSettingsFilesANewCodeplugAndTheDefaultEdition) {
  Start();
  EXPECT_EQ(CurrentFile().CurFileName, "new.rdt");
  EXPECT_TRUE(CurrentFile().IsUntitled);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_TRUE(Window().isVisible());
  EXPECT_NE(Window().windowTitle().toStdString().find("new.rdt"), std::string::npos);
  EXPECT_TRUE(Settings().EditionFlag);
  EXPECT_EQ(Language().LangIndex, 1);
  // The edition without list tools: no CSV items and no mode item, but the language item.
  EXPECT_FALSE(Visible("MnuToolIn"));
  EXPECT_FALSE(Visible("MnuToolOut"));
  EXPECT_FALSE(Visible("MnuToolMode"));
  EXPECT_TRUE(Visible("MnuSetLanguage"));
  EXPECT_FALSE(Visible("MnuHelpAutoTest"));
  EXPECT_FALSE(Item("mnuEdit")->isVisible());
  EXPECT_FALSE(Item("MnuToolRec")->isVisible());
  EXPECT_FALSE(Item("MnuHelpContent")->isVisible());
  // No port in the system: the key is written, empty, on every start.
  EXPECT_EQ(SetupKey("comPort"), "");
  // Commands of later parts are there but disabled; the shell's own are enabled.
  EXPECT_FALSE(Item("MnuToolIn")->isEnabled());
  EXPECT_TRUE(Item("MnuToolExportApp")->isEnabled());
  EXPECT_FALSE(Item("MnuModelInfo")->isEnabled());
  EXPECT_TRUE(Item("mnuFileOpen")->isEnabled());
  EXPECT_TRUE(Item("MnuHelpAbout")->isEnabled());

  // Unchanged data close without a question; the switches are written as read.
  EXPECT_TRUE(Window().close());
  EXPECT_TRUE(TestPrompt().shown.empty());
  // There was no Setting.ini, so the four 16-bit switches are 0 and closing writes 4 x 2 = 8 zero
  // bytes.
  EXPECT_EQ(SettingBytes(), std::vector<std::uint8_t>(8, 0));
}

TEST_F(StartupTest, TheLastFileIsReopenedWhenItExists) {
  ASSERT_TRUE(InitAllData());
  ChangeData("Remembered");
  SaveCodeplug(config_ / "last.rdt");
  // Puts the default data back, so that the name "Remembered" can later come only from the saved
  // file. The file state is reset next for the same reason, since saving had set its name.
  ASSERT_TRUE(InitAllData());
  CurrentFile() = FileState{};

  WriteProfileString(SetupFile(), kSetupSection, "LastFile", (config_ / "gone.rdt").string());
  {
    Start();
    EXPECT_EQ(CurrentFile().CurFileName, "new.rdt");
    EXPECT_EQ(Live().Channels[0].Name.Text(), "Channel 1"_cp);
    EXPECT_TRUE(TestPrompt().shown.empty());
    // Start() would return this session again, and the second LastFile value would not be read.
    session_.reset();
  }
  WriteProfileString(SetupFile(), kSetupSection, "LastFile", (config_ / "last.rdt").string());
  Start();
  EXPECT_EQ(CurrentFile().CurFileName, (config_ / "last.rdt").string());
  EXPECT_FALSE(CurrentFile().IsUntitled);
  EXPECT_EQ(Live().Channels[0].Name.Text(), "Remembered"_cp);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_NE(Window().windowTitle().toStdString().find("last.rdt"), std::string::npos);
  // Reopening at start-up says nothing.
  EXPECT_TRUE(TestPrompt().shown.empty());
}

TEST_F(StartupTest, TheEditionChoosesTheMenusAndCanOverrideTheLanguage) {
  // The text after the comma is not part of the edition name. The German locale alone would give
  // language 4, so index 1 below shows that the edition wins over the locale.
  WriteText(Config("CountryData.ini"), "Soft_English,whatever\r\n");
  Start("de_DE.UTF-8");
  EXPECT_FALSE(Settings().EditionFlag);
  EXPECT_EQ(Settings().EditionName, "Soft_English");
  EXPECT_EQ(Language().LangIndex, 1);
  EXPECT_TRUE(Visible("MnuToolIn"));
  EXPECT_TRUE(Visible("MnuToolOut"));
  EXPECT_TRUE(Visible("MnuToolMode"));
  EXPECT_FALSE(Visible("MnuSetLanguage"));
}

TEST_F(StartupTest, QtsOwnTextsFollowTheInterfaceLanguage) {
  // Translates anew at each call; a text stored once would stay in the language it was fetched in.
  auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  Start("ru_RU.UTF-8");
  ASSERT_EQ(Language().LangIndex, 5);
  EXPECT_EQ(cancel(), QString::fromUtf8("Отмена"));
  SetLanguage(4);
  Services().Form_ReLoad();
  EXPECT_EQ(cancel(), "Abbrechen");
  SetLanguage(1);
  Services().Form_ReLoad();
  // "Cancel" is also the source text that Qt returns when no translator knows it, so this holds
  // only when the German translation no longer answers.
  EXPECT_EQ(cancel(), "Cancel");
}

// Locales are matched partly by region: zh_CN gives 2 and zh_TW 3, while zh_HK falls to 1 like
// fr_FR; de_AT gets German like de_DE. An edition that names a language beats the locale: "
// Soft_Russian  " under zh_CN gives 5, not 2, with the blanks around it ignored.
TEST_F(StartupTest, EditionLinesAndLocales) {
  struct Case {
    const char* file;  // nullptr: no CountryData.ini
    const char* locale;
    bool editionFlag;
    int language;
  } cases[] = {
      {nullptr, "zh_CN.UTF-8", true, 2},
      {nullptr, "zh_TW.UTF-8", true, 3},
      {nullptr, "zh_HK.UTF-8", true, 1},
      {nullptr, "de_AT.UTF-8", true, 4},
      {nullptr, "ru_RU.UTF-8", true, 5},
      {nullptr, "fr_FR.UTF-8", true, 1},
      {"Rodo_Reder\r\n", "de_DE.UTF-8", true, 4},       // as a missing file: no override
      {"", "de_DE.UTF-8", true, 4},                   // an empty file too
      {" \r\n", "ru_RU.UTF-8", true, 5},
      {"\"Soft_TChina\"\r\n", "en_US.UTF-8", false, 3},  // quoted field
      {"  Soft_Russian  \r\n", "zh_CN.UTF-8", false, 5},
      {"Soft_German", "ru_RU.UTF-8", false, 4},
      {"Other_Edition\r\n", "ru_RU.UTF-8", false, 5},  // unknown line: the locale decides
  };
  for (const Case& c : cases) {
    // Keeps one case's file from reaching the next; a nullptr case needs the file to be absent.
    // Removing a file that does not exist is no error here.
    std::filesystem::remove(Config("CountryData.ini"));
    if (c.file) WriteText(Config("CountryData.ini"), c.file);
    // The edition is loaded before the language is chosen, because the choice depends on it.
    LoadCountryData();
    ChooseLanguage(c.locale);
    EXPECT_EQ(Settings().EditionFlag, c.editionFlag) << (c.file ? c.file : "none") << c.locale;
    EXPECT_EQ(Language().LangIndex, c.language) << (c.file ? c.file : "none") << c.locale;
  }
}

TEST_F(StartupTest, TheFactoryMarkerIsASettingWithADefault) {
  auto marked = [this](const std::string& fileText) {
    WriteText(Config("TestData.ini"), fileText);
    ClearProfileCache();
    LoadTestData();
    return Settings().FactoryTestMode;
  };
  auto padded = [](std::string s) {
    s.resize(32, ' ');
    return s;
  };
  EXPECT_TRUE(marked(padded(kDefaultFactoryMarker)));
  EXPECT_TRUE(marked(padded(kDefaultFactoryMarker) + "anything after the marker"));
  EXPECT_FALSE(marked(kDefaultFactoryMarker));  // shorter than the 32 bytes
  EXPECT_FALSE(marked(padded("something else")));
  WriteProfileString(SetupFile(), kSetupSection, "FactoryMarker", "LINE 7");
  EXPECT_TRUE(marked(padded("LINE 7")));
  // A configured marker replaces the default one; it is not accepted in addition to it.
  EXPECT_FALSE(marked(padded(kDefaultFactoryMarker)));

  std::filesystem::remove(Config("TestData.ini"));
  LoadTestData();
  EXPECT_FALSE(Settings().FactoryTestMode);
  WriteText(Config("TestData.ini"), padded("LINE 7"));
  Start();
  EXPECT_TRUE(Visible("MnuHelpAutoTest"));
}

TEST_F(StartupTest, SettingIniKeepsItsFourValuesAndAMissingAltitudeUnitChangesNothingElse) {
  // Four 16-bit values, low byte first: 1,0 is 1; 0,0 is 0; 1,0 is 1; 7,0 is 7. The 7 shows that a
  // value other than 0 or 1 is kept and written back as it was.
  const std::vector<std::uint8_t> stored = {1, 0, 0, 0, 1, 0, 7, 0};
  ASSERT_TRUE(WriteFileAtomic(Config("Setting.ini"), stored, false));
  WriteProfileString(SetupFile(), kSetupSection, "SameName", "2");
  Start();
  EXPECT_EQ(Settings().MenuFlags, (std::array<std::int16_t, 4>{1, 0, 1, 7}));
  EXPECT_EQ(Settings().AltitudeUnit, 0);
  EXPECT_EQ(Settings().SameNameMode, 2);
  // The switches show the hidden Edit menu's signalling items.
  EXPECT_TRUE(Item("MnuView5Tone")->isVisible());
  EXPECT_FALSE(Item("MnuView2Tone")->isVisible());
  EXPECT_TRUE(Item("MnuViewDTMF")->isVisible());
  EXPECT_TRUE(Window().close());
  EXPECT_EQ(SettingBytes(), stored);

  // A short file reads its missing bytes as 0; "highunit" is read when present.
  session_.reset();
  // The bytes 5,0 give 5; the lone 2 gets a missing high byte of 0 and gives 2; the last two
  // values are wholly missing and become 0.
  ASSERT_TRUE(WriteFileAtomic(Config("Setting.ini"), std::vector<std::uint8_t>{5, 0, 2}, false));
  WriteProfileString(SetupFile(), kSetupSection, "highunit", "1");
  Start();
  EXPECT_EQ(Settings().MenuFlags, (std::array<std::int16_t, 4>{5, 2, 0, 0}));
  EXPECT_EQ(Settings().AltitudeUnit, 1);
}

TEST_F(StartupTest, ThePlacementFitsTheScreenAndIsKeptUnlessTheWindowIsMinimised) {
  // A first start: maximised, its normal place inside the screen's free area.
  Start();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(Window().isMaximized());
  EXPECT_TRUE(area.contains(Window().normalGeometry()));
  Window().showNormal();
  Window().move(30, 40);
  Window().resize(area.width() - 100, area.height() - 100);
  QApplication::processEvents();
  // Taken after the events have run, so it holds the geometry the window really got, which may
  // differ from the one asked for.
  const QRect placed = Window().geometry();
  EXPECT_TRUE(Window().close());
  session_.reset();

  Start();
  EXPECT_FALSE(Window().isMaximized());
  EXPECT_EQ(Window().size(), placed.size());
  Window().showMaximized();
  QApplication::processEvents();
  EXPECT_TRUE(Window().close());
  session_.reset();
  EXPECT_TRUE(LoadPlacement({}).Maximized);

  Start();
  EXPECT_TRUE(Window().isMaximized());
  Window().showNormal();
  QApplication::processEvents();
  // The normal size must survive a session that was closed maximised.
  EXPECT_EQ(Window().size(), placed.size());
  // This size must not be stored: the window is minimised when it closes, so the earlier placement
  // stays, as the check on the stored values shows.
  Window().resize(300, 200);
  Window().showMinimized();
  QApplication::processEvents();
  EXPECT_TRUE(Window().close());
  session_.reset();

  const WindowPlacement kept = LoadPlacement({});
  // Placements are stored at 15 units to the pixel, so a width of 900 pixels is kept as 13500.
  EXPECT_EQ(kept.Width, placed.width() * 15.0);
  EXPECT_EQ(kept.Height, placed.height() * 15.0);

  // A placement larger than the screen is shown maximised; one off the screen is brought
  // back onto it.
  SavePlacement({-90000, 900000, 1e6, 1e6, false});
  Start();
  EXPECT_TRUE(Window().isMaximized());
  EXPECT_TRUE(area.contains(Window().normalGeometry()));
  EXPECT_TRUE(Window().close());
  session_.reset();
  // In pixels this is 300 by 200 at -6000 and 60000: small enough to be shown normally, but far
  // outside the screen. The size of 1e6 units before it was about 66667 pixels, hence maximised.
  SavePlacement({-90000, 900000, 4500, 3000, false});
  Start();
  EXPECT_FALSE(Window().isMaximized());
  EXPECT_TRUE(area.intersects(Window().geometry()));
  EXPECT_GE(Window().y(), area.top());
  // Allows the bottom edge to pass the free area by up to 10 pixels.
  EXPECT_LE(Window().geometry().bottom(), area.bottom() + 10);
}

TEST_F(StartupTest, ViewItemsToggleTheirBarsAndTheAboutBoxSwitchesTheLog) {
  Start();
  auto* bar = Window().findChild<QToolBar*>("tbToolBar");
  ASSERT_NE(bar, nullptr);
  Item("MnuViewToolBar")->trigger();
  // isHidden() tells whether the bar itself was hidden, whereas isVisible() would also depend on
  // its parent window.
  EXPECT_TRUE(bar->isHidden());
  EXPECT_FALSE(Item("MnuViewToolBar")->isChecked());
  Item("MnuViewToolBar")->trigger();
  EXPECT_FALSE(bar->isHidden());
  EXPECT_TRUE(Item("MnuViewToolBar")->isChecked());
  Commands().Run("MnuViewStatusBar");
  EXPECT_TRUE(Window().statusBar()->isHidden());

  // The box opens unchecked, so confirming it untouched switches the log off.
  TrafficLog().LogEnabled = true;
  {
    // The driver has to exist before the command runs, since a modal dialog holds Run() until it
    // is closed.
    ScopedModalDriver driver([](QDialog& d) {
      EXPECT_FALSE(d.findChild<QCheckBox*>("Check1")->isChecked());
      d.findChild<QPushButton*>("cmdOk")->click();
    });
    Commands().Run("MnuHelpAbout");
  }
  EXPECT_FALSE(TrafficLog().LogEnabled);
  {  // closed by its close box: the log stays as it is
    TrafficLog().LogEnabled = true;
    ScopedModalDriver driver([](QDialog& d) {
      d.findChild<QCheckBox*>("Check1")->setChecked(false);
      d.close();
    });
    Commands().Run("MnuHelpAbout");
  }
  EXPECT_TRUE(TrafficLog().LogEnabled);
  {  // no system-information program configured
    ScopedModalDriver driver([](QDialog& d) {
      d.findChild<QPushButton*>("cmdSysInfo")->click();
      d.close();
    });
    Commands().Run("MnuHelpAbout");
  }
  // Exactly one message is expected, so the two earlier openings of the box must have shown none.
  EXPECT_EQ(Shown(), std::vector<std::string>{GetLangText(99455)});
}

TEST_F(StartupTest, TheModeDialogStoresTheSameNameModeOnlyOnOk) {
  // The default edition hides the mode item, so the test needs an edition that shows it.
  WriteText(Config("CountryData.ini"), "Soft_English\r\n");
  WriteProfileString(SetupFile(), kSetupSection, "SameName", "2");
  Start();
  ASSERT_TRUE(Item("MnuToolMode")->isVisible());
  {
    ScopedModalDriver driver([](QDialog& d) {
      auto* box = d.findChild<QCheckBox*>("Check1");
      EXPECT_TRUE(box->isChecked());
      box->setChecked(false);
      d.findChild<QPushButton*>("CommandCancel")->click();
    });
    Commands().Run("MnuToolMode");
  }
  EXPECT_EQ(Settings().SameNameMode, 2);
  EXPECT_EQ(SetupKey("SameName"), "2");
  {
    // Presses OK without touching the box and expects mode 1 in both the setting and the key, so
    // this also depends on the state in which the box opens.
    ScopedModalDriver driver([](QDialog& d) { d.findChild<QPushButton*>("CommandOK")->click(); });
    Commands().Run("MnuToolMode");
  }
  EXPECT_EQ(Settings().SameNameMode, 1);
  EXPECT_EQ(SetupKey("SameName"), "1");
}

TEST_F(StartupTest, TheFirmwareUpdaterIsStartedDirectlyAndItsStartKeyDecidesTheHint) {
  Start();
  TempDir tools;
  Menus().ToolDir = tools.path();
  Menus().FirmwareCheckDelayMs = 0;
  Commands().Run("MnuToolUpdate");  // no tool there
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("NW_Firmware_Update.exe"), std::string::npos);

  std::filesystem::create_directories(tools / "Update");
  // A shell script under the updater's file name stands in for it; it needs the execute permission
  // set below to be started directly.
  const auto tool = tools / "Update" / "NW_Firmware_Update.exe";
  WriteText(tool, "#!/bin/sh\nexit 0\n");
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  // Of the three values only "0" brings the hint. It comes last so that its message is still there
  // to be read after the loop.
  for (const auto& [start, hint] : std::vector<std::pair<std::string, bool>>{{"1", false}, {"", false}, {"0", true}}) {
    TestPrompt().Reset();
    WriteText(tools / "Update" / "mysetup.ini", "[language]\nstart=" + start + "\n");
    // The file was rewritten without the profile functions, so a cached value from the previous
    // round could otherwise be read.
    ClearProfileCache();
    Commands().Run("MnuToolUpdate");
    EXPECT_EQ(Shown().size(), hint ? 1u : 0u) << start;
  }
  // rfind with position 0 tests for a prefix only, leaving the rest of the message free.
  EXPECT_EQ(Shown()[0].rfind("Sometimes the Firmware Update window", 0), 0u);
}

}  // namespace
}  // namespace tz::test
