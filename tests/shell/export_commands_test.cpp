// The Tools menu's exports: the save dialogs, a cancel, the export windows and the save
// question after a .dcf export.
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>

#include "core/file_image.h"
#include "export/app_database.h"
#include "export/dcf_export.h"
#include "shell/export_commands.h"
#include "shell/menu_commands.h"
#include "tests/shell/dialog_test_support.h"
#include "tests/shell/session_fixture.h"

namespace tz::test {
namespace {

class ExportCommandsTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    QApplication::setQuitOnLastWindowClosed(false);
    Start();
    TestPrompt().Reset();
  }
  TempDir out_;
};

TEST_F(ExportCommandsTest, DcfExportAsksForTheFileAndACancelEndsIt) {
  for (const char* name : {"MnuToolExport", "MnuToolExportApp", "MnuToolExportApp1"})
    EXPECT_TRUE(Commands().Enabled(name)) << name;

  ASSERT_TRUE(Commands().Run("MnuToolExport"));  // the dialog cancelled
  ASSERT_EQ(chooser.shown.size(), 1u);
  EXPECT_EQ(chooser.shown[0].kind, "save");
  EXPECT_EQ(chooser.shown[0].filter.toStdString(), GetLangText(99121) + " (*.dcf)|*.dcf");
  EXPECT_EQ(chooser.shown[0].suffix, "dcf");
  EXPECT_TRUE(chooser.shown[0].askReplace);
  EXPECT_TRUE(Shown().empty());

  ChangeData();
  const auto file = out_ / "radio.dcf";
  chooser.answers.push_back((out_ / "radio").string());  // typed without extension
  ASSERT_TRUE(Commands().Run("MnuToolExport"));
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(kDcfNoticeText), kDcfExportOk}));
  EXPECT_FALSE(Commands().Busy());

  // The edits are still unsaved: closing asks the save question.
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Cancel});
  EXPECT_FALSE(QueryUnload());
  EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(ExportCommandsTest, TheCodeplugWindowExportsIntoTheChosenFile) {
  const auto file = out_ / "app.db3";
  std::string caption, button;
  int bar = -1;
  ScopedModalDriver driver([&](QDialog& d) {
    ASSERT_EQ(d.objectName(), "frm_dataExport");
    caption = d.windowTitle().toStdString();
    auto* go = Child<QPushButton>(d, "cmdCommand1");
    button = go->text().toStdString();
    go->click();  // the dialog cancelled: nothing happens
    chooser.answers.push_back(file.string());
    go->click();
    bar = Child<QProgressBar>(d, "ProgressBar1")->value();
  });
  ASSERT_TRUE(Commands().Run("MnuToolExportApp"));
  EXPECT_EQ(driver.shown, 1);
  EXPECT_EQ(caption, GetLangText(3200));
  EXPECT_EQ(button, GetLangText(3201));
  ASSERT_EQ(chooser.shown.size(), 2u);
  EXPECT_EQ(chooser.shown[1].filter.toStdString(), " (*.db3)|*.db3");
  EXPECT_EQ(chooser.shown[1].suffix, "db3");
  EXPECT_TRUE(chooser.shown[1].askReplace);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(bar, 96);
  EXPECT_EQ(Shown(), std::vector<std::string>{kAppExportOk});
  EXPECT_FALSE(Commands().Busy());
}

TEST_F(ExportCommandsTest, TheDigitalContactWindowExportsTheContacts) {
  Live().DigitContacts[0].Valid = 1;
  const auto file = out_ / "contacts.db3";
  chooser.answers.push_back(file.string());
  std::string caption;
  int bar = -1;
  ScopedModalDriver driver([&](QDialog& d) {
    ASSERT_EQ(d.objectName(), "frm_dataExport1");
    caption = d.windowTitle().toStdString();
    Child<QPushButton>(d, "cmdCommand1")->click();
    bar = Child<QProgressBar>(d, "ProgressBar1")->value();
  });
  ASSERT_TRUE(Commands().Run("MnuToolExportApp1"));
  EXPECT_EQ(caption, GetLangText(3202));
  EXPECT_EQ(bar, 100);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(Shown(), std::vector<std::string>{kAppExportOk});
}

// The export lets window messages through after every row; a close or Escape that comes
// meanwhile is held, so the window stays until the export has ended.
TEST_F(ExportCommandsTest, TheExportWindowsCannotBeClosedWhileTheyExport) {
  // Enough digital contacts that the whole codeplug's export shows the contact encoding's
  // progress, which lets window messages through too.
  for (int i = 0; i < 3001; ++i) {
    Live().DigitContacts[i].Valid = 1;
    Live().DigitContacts[i].Code = 100 + i;
  }
  Transfer().DataKinds = {1, 1};
  for (const char* command : {"MnuToolExportApp1", "MnuToolExportApp"}) {
    SCOPED_TRACE(command);
    TestPrompt().Reset();
    const auto file = out_ / (std::string(command) + ".db3");
    chooser.answers = {file.string()};
    bool openAfterExport = false;
    bool closedAfter = false;
    ScopedModalDriver driver([&](QDialog& d) {
      // Both come in while the rows are written.
      QMetaObject::invokeMethod(&d, [&d] { d.close(); }, Qt::QueuedConnection);
      QCoreApplication::postEvent(&d, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
      Child<QPushButton>(d, "cmdCommand1")->click();
      openAfterExport = d.isVisible();
      closedAfter = d.close();
    });
    ASSERT_TRUE(Commands().Run(command));
    EXPECT_TRUE(openAfterExport);
    EXPECT_TRUE(closedAfter);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Shown(), std::vector<std::string>{kAppExportOk});
  }
}

// A name typed beside a codeplug "radio.rdt" becomes a database "radio.db3": the codeplug
// stays as it was.
TEST_F(ExportCommandsTest, AppExportsMakeATypedNameADatabaseAndLeaveACodeplugAlone) {
  WriteText(out_ / "radio.rdt", "codeplug");
  Live().DigitContacts[0].Valid = 1;
  for (const char* command : {"MnuToolExportApp", "MnuToolExportApp1"}) {
    SCOPED_TRACE(command);
    std::filesystem::remove(out_ / "radio.db3");
    chooser.shown.clear();
    chooser.answers = {(out_ / "radio").string()};
    ScopedModalDriver driver([&](QDialog& d) { Child<QPushButton>(d, "cmdCommand1")->click(); });
    ASSERT_TRUE(Commands().Run(command));
    ASSERT_EQ(chooser.shown.size(), 1u);
    EXPECT_EQ(chooser.shown[0].suffix, "db3");
    EXPECT_TRUE(chooser.shown[0].askReplace);
    EXPECT_EQ(ReadText(out_ / "radio.rdt"), "codeplug");
    EXPECT_FALSE(std::filesystem::exists(out_ / "radio"));
    EXPECT_EQ(ReadText(out_ / "radio.db3").rfind("SQLite format 3", 0), 0u);
  }
}

}  // namespace
}  // namespace tz::test
