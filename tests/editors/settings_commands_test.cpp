// The main window's openers of the settings windows and what it does after them.
#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

#include "editors/settings/feature_dialogs.h"
#include "editors/settings/settings_commands.h"
#include "shell/grid_view.h"
#include "shell/tree.h"
#include "tests/shell/dialog_test_support.h"
#include "tests/shell/session_fixture.h"

namespace tz::test {
namespace {

// Runs menu and tree items of a started session, records the object name of each dialog that
// opens, then checks what the main window shows afterwards. SetUp starts the session before
// registering the settings commands and keeps the returned names, so that TearDown can put null
// under each one before the session ends. Opened does the middle part, and the tests then read
// grid columns, tree nodes or a config file.
class SettingsCommandsTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    Start();
    names_ = RegisterSettingsCommands();
  }
  void TearDown() override {
    for (const std::string& n : names_) Commands().Register(n, nullptr);
    SessionTest::TearDown();
  }
  // Runs the menu item (or tree item) while a driver closes the dialog it opens.
  std::vector<std::string> Opened(const std::function<void()>& run,
                                  const std::function<void(QDialog&)>& drive = [](QDialog& d) { d.reject(); }) {
    std::vector<std::string> names;
    // The driver must be in place before run(), because a modal dialog holds run() until something
    // closes it. A custom drive therefore has to close the dialog itself.
    ScopedModalDriver driver([&](QDialog& d) {
      names.push_back(d.objectName().toStdString());
      drive(d);
    });
    run();
    return names;
  }
  bool TreeHas(const char* key) { return FindNode(&Window().Tree(), key) != nullptr; }

  std::vector<std::string> names_;
};

TEST_F(SettingsCommandsTest, TheMenuAndTreeOpenTheirWindows) {
  // A disabled QAction ignores trigger(), so without this check a missing dialog below would not
  // show its cause.
  ASSERT_TRUE(Item("MnuModelInfo")->isEnabled());
  EXPECT_EQ(Opened([&] { Item("MnuViewSetMode")->trigger(); }), std::vector<std::string>{"Frm_Opt"});
  EXPECT_EQ(Opened([&] { Window().NodeClick("N21"); }), std::vector<std::string>{"Frm_Opt"});
  EXPECT_EQ(Opened([&] { Item("MnuModelInfo")->trigger(); }), std::vector<std::string>{"FrmModel"});
}

TEST_F(SettingsCommandsTest, ContactColumnsFollowTheSwitchesHoweverTheExtendedDialogCloses) {
  ListGrid& contacts = Window().Grid(5);
  ASSERT_EQ(contacts.ColumnWidthTwips(6), 0);
  ExtendedFlags()[1] = 1;  // as if changed on disk since: the grid shows it after the dialog
  EXPECT_EQ(Opened([&] { Item("MnuToolExtended")->trigger(); }), std::vector<std::string>{"Frm_Extended"});
  // At 96 dots per inch a pixel is 15 twips: 2000 twips are 133.3 pixels, and 133 pixels read back
  // as 1995.
  EXPECT_NEAR(contacts.ColumnWidthTwips(6), 2000, 15);  // whole pixels
  EXPECT_EQ(contacts.ColumnWidthTwips(4), 0);

  Opened([&] { Item("MnuToolExtended")->trigger(); },
         [](QDialog& d) {
           auto& x = static_cast<Frm_Extended&>(d);
           x.CheckBox1[0]->setChecked(true);
           x.CheckBox1[1]->setChecked(false);
           x.CommandOK->click();
         });
  EXPECT_NEAR(contacts.ColumnWidthTwips(4), 3500, 15);
  EXPECT_EQ(contacts.ColumnWidthTwips(6), 0);
}

TEST_F(SettingsCommandsTest, TheTreeIsRebuiltOnlyAfterTheAccessoryDialogsOk) {
  ASSERT_FALSE(TreeHas("N9"));
  // Both openings tick the same box, so only the way of closing can explain a different tree.
  auto tickAm = [](QDialog& d) { static_cast<Frm_Annex&>(d).Check1[5]->setChecked(true); };
  Opened([&] { Item("MnuToolAnnex")->trigger(); },
         [&](QDialog& d) {
           tickAm(d);
           d.reject();
         });
  EXPECT_FALSE(TreeHas("N9"));
  Opened([&] { Item("MnuToolAnnex")->trigger(); },
         [&](QDialog& d) {
           tickAm(d);
           static_cast<Frm_Annex&>(d).CommandOK->click();
         });
  EXPECT_TRUE(TreeHas("N9"));
  // The choice also reaches the disk, as the byte value 1 and not the digit.
  EXPECT_EQ(ReadText(Config("Init.EXT"))[10], '\x01');
}

}  // namespace
}  // namespace tz::test
