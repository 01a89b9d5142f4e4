// The CSV import and export dialogs of the Tools menu, on the program's English texts.
#include "shell/csv/csv_dialogs.h"

#include <QTableWidget>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>

#include "core/codeplug.h"
#include "core/lang.h"
#include "core/run_settings.h"
#include "lists/csv_import.h"
#include "lists/import_conflicts.h"
#include "shell/csv/conflict_window.h"
#include "shell/dialogs/window_services.h"
#include "shell/export_commands.h"
#include "shell/picture_window.h"
#include "lists/list_numbers.h"
#include "platform/codepage.h"
#include "tests/shell/dialog_test_support.h"
#include "tests/shell/session_fixture.h"

namespace tz::test {
namespace {

namespace fs = std::filesystem;

std::string EnglishTexts() { return ReadText(fs::path(TZ_SOURCE_DATA_DIR) / "language" / "english.ini"); }

std::string Quoted(std::initializer_list<std::string> cells) {
  std::string line;
  for (const std::string& c : cells) line += (line.empty() ? "\"" : ",\"") + c + "\"";
  return line + "\r\n";
}

std::string RadioIdFile(std::initializer_list<std::pair<const char*, const char*>> records) {
  std::string text = Quoted({GetLangText(10100), GetLangText(10101), GetLangText(10103)});
  int n = 0;
  for (const auto& [id, name] : records) text += Quoted({std::to_string(++n), id, name});
  return text;
}

class CsvDialogTest : public SessionTest {
 protected:
  CsvDialogTest() : SessionTest(EnglishTexts()) {}
  void SetUp() override {
    SessionTest::SetUp();
    Start();
    ASSERT_TRUE(InitAllData());
    TestPrompt().Reset();
  }
  void TearDown() override {
    SetConflictWindowOpener(nullptr);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "Frm_Import") delete w;
    SessionTest::TearDown();
  }
  Frm_Import* OpenImport() {
    TestPrompt().Script({Answer::Ok});
    EXPECT_TRUE(Commands().Run("MnuToolIn"));
    TestPrompt().Reset();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<Frm_Import*>(w); d && d->isVisible()) return d;
    return nullptr;
  }
  // Runs the export dialog from the menu with `drive`.
  void Export(const std::function<void(Frm_Export&)>& drive) {
    ScopedModalDriver driver([&](QDialog& d) {
      auto* e = dynamic_cast<Frm_Export*>(&d);
      ASSERT_NE(e, nullptr);
      drive(*e);
    });
    ASSERT_TRUE(Commands().Run("MnuToolOut"));
    ASSERT_EQ(driver.shown, 1);
  }
  TempDir dir;
};

TEST_F(CsvDialogTest, MenuItemsOpenTheDialogs) {
  EXPECT_TRUE(Commands().Enabled("MnuToolIn"));
  EXPECT_TRUE(Commands().Enabled("MnuToolOut"));
  ASSERT_TRUE(Commands().Run("MnuToolIn"));  // the note cancelled
  ASSERT_EQ(Shown().size(), 1u);
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w->objectName() == "Frm_Import" && w->isVisible());
  Frm_Import* d = OpenImport();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle().toStdString(), GetLangText(29100));
  EXPECT_EQ(d->ListButton[kListDmrIds]->objectName(), "CommandButton1_15");
  EXPECT_EQ(d->ListButton[kListDmrIds]->text().toStdString(), GetLangText(29125));
  EXPECT_NE(d->findChild<QLineEdit*>("TextBox1_23"), nullptr);
  EXPECT_FALSE(d->isModal());
  // The contact and DMR ID lists also offer the contact download.
  d->ListButton[kListDmrIds]->click();
  ASSERT_EQ(chooser.shown.size(), 1u);
  EXPECT_EQ(chooser.shown[0].filter.toStdString(),
            GetLangText(29125) + " (*.CSV)|*.CSV|Down Contact List (*.cgi)|*.cgi");
}

TEST_F(CsvDialogTest, ImportAppliesTheChosenFilesAndCloses) {
  WriteText(dir / "ids.csv", RadioIdFile({{"111", "Alpha"}, {"222", "Beta"}}));
  QPointer<Frm_Import> d = OpenImport();
  ASSERT_TRUE(d);
  chooser.answers.push_back((dir / "ids.csv").string());
  d->ListButton[kListRadioIds]->click();
  ASSERT_EQ(chooser.shown.size(), 1u);
  EXPECT_EQ(chooser.shown[0].filter.toStdString(), GetLangText(29111) + " (*.CSV)|*.CSV");
  d->Command_Run->click();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Import Complete!"});
  EXPECT_EQ(Live().SelfCode[1].Name.Text(), "Beta"_cp);
  EXPECT_EQ(Live().SelfCode[1].Code, 222);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(d);
}

TEST_F(CsvDialogTest, NothingChosenStillCompletes) {
  QPointer<Frm_Import> d = OpenImport();
  d->Command_Run->click();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Import Complete!"});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(d);
}

// An import with no file chosen after an earlier one applies nothing: the earlier import's
// lists are not applied again over what the user changed since.
TEST_F(CsvDialogTest, NothingChosenAfterAnImportChangesNothing) {
  WriteText(dir / "ids.csv", RadioIdFile({{"111", "Alpha"}, {"222", "Beta"}}));
  QPointer<Frm_Import> first = OpenImport();
  ASSERT_TRUE(first);
  first->TextBox1[kListRadioIds]->setText(QString::fromStdString((dir / "ids.csv").string()));
  first->Command_Run->click();
  ASSERT_EQ(Shown(), std::vector<std::string>{"Import Complete!"});
  ASSERT_EQ(Live().SelfCode[1].Name.Text(), "Beta"_cp);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Live().SelfCode[1].Name.AssignEnded("Edited");
  Live().SelfCode[1].Code = 333;
  TestPrompt().Reset();
  QPointer<Frm_Import> again = OpenImport();
  ASSERT_TRUE(again);
  again->Command_Run->click();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Import Complete!"});
  EXPECT_EQ(Live().SelfCode[1].Name.Text(), "Edited"_cp);
  EXPECT_EQ(Live().SelfCode[1].Code, 333);
}

// The refused file is said, the others applied, and the window stays with the paths as the
// user typed them: the file mended, the same paths import completely.
TEST_F(CsvDialogTest, ARefusedFileIsReportedAndTheOthersApplied) {
  WriteText(dir / "ids.csv", RadioIdFile({{"111", "Alpha"}}));
  WriteText(dir / "bad.csv", "\"nothing\",\"known\"\r\n");
  QPointer<Frm_Import> d = OpenImport();
  d->TextBox1[kListRadioIds]->setText(QString::fromStdString((dir / "ids.csv").string()));
  d->TextBox1[kListContacts]->setText(QString::fromStdString((dir / "bad.csv").string()));
  d->Command_Run->click();
  // The refusal with where and why, then one summary naming each list; no "Import Complete!".
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[0], "ImportFromFileError---5--" + (dir / "bad.csv").string() + "\r\n" + GetLangText(29115) +
                            ", file bad.csv: " + GetLangText(99404));
  EXPECT_EQ(Shown()[1], GetLangText(99422) + "\r\nImported: " + GetLangText(29111) + "\r\nNot imported: " +
                            GetLangText(29115));
  EXPECT_EQ(Live().SelfCode[0].Name.Text(), "Alpha"_cp);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(d->Command_Run->isEnabled());
  EXPECT_EQ(d->TextBox1[kListRadioIds]->text().toStdString(), (dir / "ids.csv").string());
  EXPECT_EQ(d->TextBox1[kListContacts]->text().toStdString(), (dir / "bad.csv").string());

  TestPrompt().Reset();
  WriteText(dir / "bad.csv", Quoted({GetLangText(10500), "Radio ID", "Name"}) + Quoted({"1", "91", "World"}));
  d->Command_Run->click();
  ASSERT_FALSE(Shown().empty());
  EXPECT_EQ(Shown().back(), "Import Complete!");
  EXPECT_EQ(Live().Contacts[0].Name.Text(), "World"_cp);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(d);
}

// Files a user brings that the import refuses: after each, the codeplug saves to the very
// bytes it saved to before.
TEST_F(CsvDialogTest, ARefusedImportLeavesTheSavedCodeplugByteForByte) {
  const fs::path fixtures = fs::path(TZ_SOURCE_DIR) / "tests" / "lists" / "fixtures";
  std::string wide = "No.,Channel Name,Receive Frequency\r\n1,Wide,438.5";
  for (int i = 3; i < 300; ++i) wide += ",";
  WriteText(dir / "wide.csv", wide + "\r\n");
  struct Case {
    int k;
    fs::path file;
    int codePage;
    bool sameName = false;
  };
  const std::vector<Case> cases = {
      {kListRadioIds, fixtures / "empty.csv", 936},
      {kListChannels, fixtures / "channels_decimal_comma.csv", 936},
      {kListChannels, fixtures / "channels_without_names.csv", 936},
      {kListRadioIds, fixtures / "radio_ids_utf8_chinese.csv", 1252},
      {kListChannels, dir / "wide.csv", 936},
      {kListRadioIds, fixtures / "radio_ids_number_twice.csv", 936},
      {kListChannels, fixtures / "channels_power_ultra.csv", 936},
      {kListChannels, fixtures / "channels_bandwidth_medium.csv", 936},
      {kListChannels, fixtures / "channels_600_mhz.csv", 936},
      {kListChannels, fixtures / "channels_name_line_break.csv", 936},
      {kListRoamChannels, fixtures / "roam_channels_no_tx.csv", 936},
      {kListZones, fixtures / "zones_normal_mode.csv", 936, true},
  };
  const auto save = [&](const std::string& name) {
    chooser.answers = {(dir / name).string()};
    Commands().Run("mnuFileSaveAs");
    return ReadText(dir / name);
  };
  const std::string before = save("before.rdt");
  ASSERT_FALSE(before.empty());
  int n = 0;
  for (const Case& c : cases) {
    SetDataCodePage(c.codePage);
    Settings().SameNameMode = c.sameName ? 1 : 0;
    Frm_Import* d = OpenImport();
    ASSERT_NE(d, nullptr);
    d->TextBox1[static_cast<std::size_t>(c.k)]->setText(QString::fromStdString(c.file.string()));
    d->Command_Run->click();
    ASSERT_EQ(Shown().size(), 1u) << c.file;
    EXPECT_EQ(Shown()[0].rfind("ImportFromFileError", 0), 0u) << c.file;
    EXPECT_TRUE(d->isVisible()) << c.file;  // kept with its path
    d->close();
    EXPECT_EQ(save("after" + std::to_string(++n) + ".rdt"), before) << c.file;
    TestPrompt().Reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  Settings().SameNameMode = 0;
}

// A file whose titles the list does not have is imported, and the columns not read are
// named before the import is called complete.
TEST_F(CsvDialogTest, ColumnsNotReadAreNamedBeforeTheImportCompletes) {
  WriteText(dir / "ids.csv", "\xEF\xBB\xBFNo.,Radio ID,Name,Bemerkung\r\n1,2620001,Zentrale,alt\r\n");
  Frm_Import* d = OpenImport();
  d->TextBox1[kListRadioIds]->setText(QString::fromStdString((dir / "ids.csv").string()));
  d->Command_Run->click();
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99430) + "\r\n" + GetLangText(29111) +
                                                   ", file ids.csv: \"Bemerkung\"",
                                               "Import Complete!"}));
  EXPECT_EQ(Live().SelfCode[0].Code, 2620001);
}

// References of lists not imported whose record the import left out of use are shown in the
// list window, each with its place and both values, before the import is called complete.
TEST_F(CsvDialogTest, ReferencesTheImportChangedInOtherListsAreListedBeforeItCompletes) {
  Live().Channels[0].Own_ID = 1;
  Live().SelfCode[0].Valid = 1;
  Live().SelfCode[1].Valid = 1;
  WriteText(dir / "ids.csv", "\xEF\xBB\xBFNo.,Radio ID,Name\r\n1,2620001,Zentrale\r\n");
  Frm_Import* d = OpenImport();
  d->TextBox1[kListRadioIds]->setText(QString::fromStdString((dir / "ids.csv").string()));
  d->Command_Run->click();
  ASSERT_EQ(TestPrompt().shown.size(), 2u);
  const ScriptedPrompt::Shown& list = TestPrompt().shown[0];
  EXPECT_TRUE(list.list);
  EXPECT_EQ(list.lines, std::vector<std::string>{GetLangText(12000) + ", record 1, field Own_ID: 1 -> 0"});
  EXPECT_EQ(list.text.rfind(GetLangText(99163), 0), 0u) << list.text;
  EXPECT_EQ(TestPrompt().shown[1].text, "Import Complete!");
  EXPECT_EQ(Live().Channels[0].Own_ID, 0);
}

TEST_F(CsvDialogTest, ConflictWindowShowsEveryConflictOfTheImport) {
  WriteText(dir / "ids.csv", RadioIdFile({{"1", "Same"}, {"2", "Other"}, {"3", "Same"}}));
  QPointer<Frm_Import> d = OpenImport();
  d->TextBox1[kListRadioIds]->setText(QString::fromStdString((dir / "ids.csv").string()));
  QString title, head, close;
  std::vector<QString> rows;
  SetModalDriver([&](QDialog& w) {
    auto* c = qobject_cast<Frm_Conflict*>(&w);
    if (!c) return;
    title = c->windowTitle();
    head = c->MSHFlexGrid1->horizontalHeaderItem(0)->text();
    close = c->CmdClose->text();
    for (int r = 0; r < c->MSHFlexGrid1->rowCount(); ++r) rows.push_back(c->MSHFlexGrid1->item(r, 0)->text());
    c->CmdClose->click();
  });
  // Go on, keep the duplicates, the completion message, show the list.
  TestPrompt().Script({Answer::Yes, Answer::No, Answer::Ok, Answer::Yes});
  d->Command_Run->click();
  SetModalDriver(nullptr);
  EXPECT_EQ(Shown().back(), GetLangText(99011));
  EXPECT_EQ(title.toStdString(), GetLangText(29210));
  EXPECT_EQ(head.toStdString(), GetLangText(29211));
  EXPECT_EQ(close.toStdString(), GetLangText(90002));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].toStdString(), ConflictLineText(2, kListRadioIds, 3, 0, "Same"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CsvDialogTest, NoToTheDuplicateQuestionAppliesNothingAndKeepsTheDialog) {
  const CpText before = Live().SelfCode[0].Name.Text();
  WriteText(dir / "ids.csv", RadioIdFile({{"1", "Same"}, {"2", "Same"}}));
  QPointer<Frm_Import> d = OpenImport();
  d->TextBox1[kListRadioIds]->setText(QString::fromStdString((dir / "ids.csv").string()));
  bool busyWhenAsked = false;
  bool buttonsOffWhenAsked = false;
  SetConflictWindowOpener([&](QWidget*) {
    busyWhenAsked = Commands().Busy();
    buttonsOffWhenAsked = !d->Command_Run->isEnabled();
  });
  TestPrompt().Script({Answer::No, Answer::Yes});  // stop at the duplicate, then show the conflicts
  d->Command_Run->click();
  // The question names the two lines and the name they give.
  const std::string records =
      GetLangTextWith(99697, {ListCaption(kListRadioIds), "ids.csv", "2", "Same", "3", "Same", "Same"});
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99008) + "\r\n" + records + "\r\n" + GetLangText(99010),
                                               GetLangText(99011)}));
  EXPECT_TRUE(busyWhenAsked);
  EXPECT_TRUE(buttonsOffWhenAsked);
  EXPECT_EQ(Live().SelfCode[0].Name.Text(), before);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(d->Command_Run->isEnabled());
  EXPECT_FALSE(Commands().Busy());
}

TEST_F(CsvDialogTest, ImportThroughAListFile) {
  WriteText(dir / "ids.csv", RadioIdFile({{"5", "Five"}}));
  WriteText(dir / "all.LST", "1\r\n1,\"ids.csv\"\r\n");
  Frm_Import* d = OpenImport();
  chooser.answers.push_back((dir / "all.LST").string());
  TestPrompt().Script({Answer::Yes});
  d->Command_List->click();
  EXPECT_EQ(chooser.shown[0].filter.toStdString(), GetLangText(29104) + " (*.LST)|*.LST");
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(29101), "Import Complete!"}));
  EXPECT_EQ(Live().SelfCode[0].Code, 5);
}

// Export with no list to write, the boxes left empty or a list's box emptied by No to its
// replace question, wrote nothing: that is said, not "Export Complete!", and the window stays
// for a file to be chosen. The user's file stays as it was.
TEST_F(CsvDialogTest, AnExportThatWritesNothingSaysSoAndStays) {
  WriteText(dir / "ids.csv", "old");
  const std::string nothing = GetLangText(99437);
  Export([&](Frm_Export& e) {
    e.Command_Run->click();
    EXPECT_EQ(Shown(), std::vector<std::string>{nothing});
    EXPECT_TRUE(e.isVisible());

    TestPrompt().Reset();
    chooser.answers = {(dir / "ids.csv").string()};
    TestPrompt().Script({Answer::No});
    e.ListButton[kListRadioIds]->click();
    e.Command_Run->click();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ids.csv\r\n" + GetLangText(99120), nothing}));
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.result(), 0);
    e.reject();
  });
  EXPECT_EQ(ReadText(dir / "ids.csv"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 1);
}

TEST_F(CsvDialogTest, ExistingTargetAsksFirst) {
  WriteText(dir / "ids.csv", "old");
  Export([&](Frm_Export& e) {
    EXPECT_EQ(e.windowTitle().toStdString(), GetLangText(29130));
    chooser.answers = {(dir / "ids.csv").string(), (dir / "ids.csv").string()};
    TestPrompt().Script({Answer::No, Answer::Yes});
    e.ListButton[kListRadioIds]->click();
    EXPECT_TRUE(e.TextBox1[kListRadioIds]->text().isEmpty());
    e.ListButton[kListRadioIds]->click();
    EXPECT_EQ(e.TextBox1[kListRadioIds]->text().toStdString(), (dir / "ids.csv").string());
    e.Command_Run->click();
  });
  EXPECT_EQ(Shown()[0], "ids.csv\r\n" + GetLangText(99120));
  EXPECT_EQ(Shown().back(), "Export Complete!");
  EXPECT_EQ(ReadText(dir / "ids.csv").rfind("\"" + GetLangText(10100) + "\"", 0), 0u);
}

// A name typed without extension becomes a CSV file, and an existing one is asked about
// once, by the export window, under the name that will be written.
TEST_F(CsvDialogTest, ATypedNameBecomesACsvFileAskedAboutOnce) {
  WriteText(dir / "mychannels.CSV", "old");
  Export([&](Frm_Export& e) {
    chooser.answers = {(dir / "mychannels").string()};
    TestPrompt().Script({Answer::Yes});
    e.ListButton[kListChannels]->click();
    EXPECT_EQ(e.TextBox1[kListChannels]->text().toStdString(), (dir / "mychannels.CSV").string());
    e.Command_Run->click();
  });
  ASSERT_EQ(chooser.shown.size(), 1u);
  EXPECT_EQ(chooser.shown[0].kind, "save");
  EXPECT_EQ(chooser.shown[0].suffix, "CSV");
  EXPECT_FALSE(chooser.shown[0].askReplace);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"mychannels.CSV\r\n" + GetLangText(99120), "Export Complete!"}));
  EXPECT_NE(ReadText(dir / "mychannels.CSV"), "old");
  EXPECT_FALSE(fs::exists(dir / "mychannels.rdt"));
  EXPECT_FALSE(fs::exists(dir / "mychannels"));
}

// However a list's path reaches its box, a file of the user's there is replaced only after one
// question naming it (the list button's save dialog asks none itself), and No leaves the file
// as it was and empties the box: a path typed into the box, typed over a chosen one, or chosen
// while no file was there and made before Export is asked about at Export; a path chosen and
// agreed to is not asked about again.
TEST_F(CsvDialogTest, EveryWayToReplaceAListFileAsksOnce) {
  const fs::path ids = dir / "ids.CSV", other = dir / "other.CSV";
  const std::string question = "ids.CSV\r\n" + GetLangText(99120), nothing = GetLangText(99437);
  const std::string path = ids.string();
  std::string filter = ListCaption(kListRadioIds);
  std::erase(filter, '&');
  filter += " (*.CSV)|*.CSV";
  struct Case {
    const char* what;
    std::function<void(Frm_Export&, ScriptedChooser&)> fill;  // puts `ids` into the box of the radio IDs
    Answer answer;
    std::vector<std::string> shown;  // the prompt's texts, in order
    int dialogs;                     // save dialogs shown
  };
  const auto typed = [&](Frm_Export& e, ScriptedChooser&) {
    e.TextBox1[kListRadioIds]->setText(QString::fromStdString(path));
  };
  const auto chosen = [&](Frm_Export& e, ScriptedChooser& c) {
    c.answers = {path};
    e.ListButton[kListRadioIds]->click();
  };
  const Case cases[] = {
      {"typed, Yes", typed, Answer::Yes, {question, "Export Complete!"}, 0},
      {"typed, No", typed, Answer::No, {question, nothing}, 0},
      {"chosen, Yes", chosen, Answer::Yes, {question, "Export Complete!"}, 1},
      {"chosen, No", chosen, Answer::No, {question, nothing}, 1},
      {"typed over a chosen path",
       [&](Frm_Export& e, ScriptedChooser& c) {
         c.answers = {other.string()};
         e.ListButton[kListRadioIds]->click();
         typed(e, c);
       },
       Answer::Yes, {question, "Export Complete!"}, 1},
      {"chosen before the file was made",
       [&](Frm_Export& e, ScriptedChooser& c) {
         fs::remove(ids);
         chosen(e, c);
         EXPECT_TRUE(TestPrompt().shown.empty());
         WriteText(ids, "old");
       },
       Answer::No, {question, nothing}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText(ids, "old");
    fs::remove(other);
    TestPrompt().Reset();
    chooser.shown.clear();
    Export([&](Frm_Export& e) {
      TestPrompt().Script({c.answer});
      c.fill(e, chooser);
      e.Command_Run->click();
      if (c.answer == Answer::No) {
        EXPECT_TRUE(e.TextBox1[kListRadioIds]->text().isEmpty());
        e.reject();
      }
    });
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(TestPrompt().shown.at(0).buttons, Buttons::YesNo);
    EXPECT_EQ(ReadText(ids) == "old", c.answer == Answer::No);
    EXPECT_FALSE(fs::exists(other));
    ASSERT_EQ(chooser.shown.size(), static_cast<std::size_t>(c.dialogs));
    for (const ScriptedChooser::Shown& d : chooser.shown) {
      EXPECT_EQ(d.kind, "save");
      EXPECT_EQ(d.filter.toStdString(), filter);
      EXPECT_EQ(d.suffix, "CSV");
      EXPECT_FALSE(d.askReplace);  // the window asks, once
    }
  }
}

// No to replacing a file is said of the file: a Yes given to it before for another list no
// longer holds, so choosing it again for that list (or exporting that list's box) asks again,
// naming it, and No there leaves the file as it was.
TEST_F(CsvDialogTest, NoToAFileWithdrawsAnEarlierYesToItForAnotherList) {
  const fs::path ids = dir / "ids.CSV";
  WriteText(ids, "old");
  const std::string question = "ids.CSV\r\n" + GetLangText(99120);
  Export([&](Frm_Export& e) {
    chooser.answers = {ids.string(), ids.string(), ids.string()};
    TestPrompt().Script({Answer::Yes, Answer::No, Answer::No});
    e.ListButton[kListRadioIds]->click();
    e.ListButton[kListContacts]->click();
    e.ListButton[kListRadioIds]->click();
    EXPECT_EQ(Shown(), (std::vector<std::string>{question, question, question}));
    EXPECT_TRUE(e.TextBox1[kListRadioIds]->text().isEmpty());
    EXPECT_TRUE(e.TextBox1[kListContacts]->text().isEmpty());
    e.reject();
  });
  EXPECT_EQ(ReadText(ids), "old");
}

// No to replacing a file holds for that choice only: the same file chosen again for the same
// list, at its button or typed into its box and exported, is asked about again, naming it,
// and a second No still leaves it as it was.
TEST_F(CsvDialogTest, NoToAFileIsAskedAgainWhenTheSameFileIsChosenAgain) {
  const fs::path ids = dir / "ids.CSV";
  WriteText(ids, "old");
  const std::string question = "ids.CSV\r\n" + GetLangText(99120);
  Export([&](Frm_Export& e) {
    chooser.answers = {ids.string(), ids.string()};
    TestPrompt().Script({Answer::No, Answer::No, Answer::No});
    e.ListButton[kListRadioIds]->click();
    EXPECT_TRUE(e.TextBox1[kListRadioIds]->text().isEmpty());
    e.ListButton[kListRadioIds]->click();
    EXPECT_TRUE(e.TextBox1[kListRadioIds]->text().isEmpty());
    e.TextBox1[kListRadioIds]->setText(QString::fromStdString(ids.string()));
    e.Command_Run->click();
    EXPECT_EQ(Shown(), (std::vector<std::string>{question, question, question, GetLangText(99437)}));
    EXPECT_TRUE(e.TextBox1[kListRadioIds]->text().isEmpty());
    e.reject();
  });
  EXPECT_EQ(ReadText(ids), "old");
}

// Two lists' boxes naming one file (typed, or the same file by another path) would have the
// second list replace the first without a word: the export says so before any question, writes
// nothing and stays with its paths.
TEST_F(CsvDialogTest, TwoListsNeverGoIntoOneFile) {
  const fs::path one = dir / "one.CSV";
  fs::create_directories(dir / "sub");
  std::string ids = ListCaption(kListRadioIds), channels = ListCaption(kListChannels);
  std::erase(ids, '&');
  std::erase(channels, '&');
  const struct {
    const char* what;
    fs::path second;  // the channels' path for the file the radio IDs go to
  } cases[] = {{"the same path", one}, {"another path to it", dir / "sub" / ".." / "one.CSV"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool exists : {false, true}) {
      if (exists) WriteText(one, "old");
      else fs::remove(one);
      TestPrompt().Reset();
      Export([&](Frm_Export& e) {
        e.TextBox1[kListRadioIds]->setText(QString::fromStdString(one.string()));
        e.TextBox1[kListChannels]->setText(QString::fromStdString(c.second.string()));
        e.Command_Run->click();
        EXPECT_TRUE(e.isVisible());
        EXPECT_FALSE(e.TextBox1[kListChannels]->text().isEmpty());
        e.reject();
      });
      EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangTextWith(99439, {one.string(), channels, ids})}));
      EXPECT_EQ(fs::exists(one), exists);
      if (exists) EXPECT_EQ(ReadText(one), "old");
    }
  }
}

// A list that could not be written has been said with its file and reason: "Export
// Complete!" would call that failure a success. The window stays with its paths, the other
// lists are written, and a run that writes every list completes.
TEST_F(CsvDialogTest, AnExportThatFailsIsNotCalledComplete) {
  const fs::path missing = dir / "gone" / "ids.CSV";
  Export([&](Frm_Export& e) {
    e.TextBox1[kListRadioIds]->setText(QString::fromStdString(missing.string()));
    e.TextBox1[kListChannels]->setText(QString::fromStdString((dir / "ch.CSV").string()));
    e.Command_Run->click();
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(e.result(), 0);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind("ExportToFileError---" + std::to_string(kListRadioIds) + "--", 0), 0u) << Shown()[0];
    EXPECT_TRUE(fs::exists(dir / "ch.CSV"));
    EXPECT_EQ(e.TextBox1[kListRadioIds]->text().toStdString(), missing.string());
    // The export of every list into a folder that is not there: no list, so no list file.
    TestPrompt().Reset();
    chooser.answers = {(dir / "gone" / "all.LST").string()};
    TestPrompt().Script({Answer::Yes});
    e.Command_List->click();
    EXPECT_TRUE(e.isVisible());
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[1].rfind(GetLangTextWith(99441, {(dir / "gone" / "all.LST").string()}) + "\n", 0), 0u)
        << Shown()[1];
    // The folder made, the same paths complete.
    TestPrompt().Reset();
    fs::create_directory(dir / "gone");
    e.Command_Run->click();
  });
  EXPECT_EQ(Shown(), std::vector<std::string>{"Export Complete!"});
  EXPECT_TRUE(fs::exists(missing));
}

TEST_F(CsvDialogTest, ExportAllWritesTheListFileAndEveryList) {
  CurrentFile().CurFileName = (dir / "radio.rdt").string();
  CurrentFile().IsUntitled = false;
  Export([&](Frm_Export& e) {
    chooser.answers = {(dir / "all.LST").string()};
    TestPrompt().Script({Answer::Yes});
    e.Command_List->click();
  });
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(29131), "Export Complete!"}));
  ASSERT_EQ(chooser.shown.size(), 1u);
  // Started as the other exports of the codeplug: its folder, its name, the list file's kind.
  EXPECT_EQ(chooser.shown[0].startName.toStdString(), (dir / "radio.LST").string());
  EXPECT_EQ(chooser.shown[0].filter.toStdString(), GetLangText(29104) + " (*.LST)|*.LST");
  EXPECT_EQ(chooser.shown[0].suffix, "LST");
  EXPECT_FALSE(chooser.shown[0].askReplace);  // the command asks, naming every file it replaces
  EXPECT_EQ(ReadText(dir / "all.LST").substr(0, 4), "24\r\n");
  for (int k = 0; k < kListNoCount; ++k) EXPECT_TRUE(fs::exists(dir / DefaultListFileName(k))) << k;
}

// The lists of the export of every list have fixed names beside the list file: the user's
// files it would replace, the list file among them, are named in one question, the only one
// asked (a folder of such a name is not replaced and not named). No writes nothing and keeps
// the window. Yes writes what can be written: a read-only file stays the user's, is said with
// its reason and is not in the list file, and the export is not called complete.
TEST_F(CsvDialogTest, ExportAllAsksOnceNamingEveryFileItWouldReplace) {
  const std::string channels = DefaultListFileName(kListChannels), zones = DefaultListFileName(kListZones),
                    scans = DefaultListFileName(kListScanLists), contacts = DefaultListFileName(kListContacts);
  WriteText(dir / "all.LST", "my own list file");
  WriteText(dir / channels, "my own channels");
  WriteText(dir / zones, "my own zones");
  fs::permissions(dir / zones, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directory(dir / scans);
  WriteText(dir / contacts, "my own contacts");
  const std::vector<std::string> named = {"all.LST", channels, zones, contacts};
  const std::string question = GetLangTextWith(99436, {dir.path().string()});
  Export([&](Frm_Export& e) {
    chooser.answers = {(dir / "all.LST").string()};
    TestPrompt().Script({Answer::No});
    e.Command_List->click();
    ASSERT_EQ(TestPrompt().shown.size(), 1u) << ::testing::PrintToString(Shown());
    const ScriptedPrompt::Shown& asked = TestPrompt().shown[0];
    EXPECT_TRUE(asked.list);
    EXPECT_EQ(asked.buttons, Buttons::YesNo);
    EXPECT_EQ(asked.text, PromptService::JoinedLines(question, named));
    EXPECT_EQ(asked.lines, named);
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(ReadText(dir / "all.LST"), "my own list file");
    EXPECT_EQ(ReadText(dir / channels), "my own channels");
    EXPECT_EQ(ReadText(dir / contacts), "my own contacts");
    EXPECT_FALSE(fs::exists(dir / DefaultListFileName(kListRadioIds)));

    TestPrompt().Reset();
    chooser.answers = {(dir / "all.LST").string()};
    TestPrompt().Script({Answer::Yes});
    e.Command_List->click();
    EXPECT_TRUE(e.isVisible());
    ASSERT_EQ(TestPrompt().shown.size(), 2u) << ::testing::PrintToString(Shown());
    EXPECT_EQ(TestPrompt().shown[0].lines, named);
    const ScriptedPrompt::Shown& said = TestPrompt().shown[1];
    EXPECT_TRUE(said.list);
    EXPECT_EQ(said.text.rfind(GetLangTextWith(99440, {(dir / "all.LST").string()}) + "\n", 0), 0u) << said.text;
    EXPECT_EQ(said.lines.size(), 4u);  // each list's words and its reason
    EXPECT_EQ(said.lines[0], "ExportToFileError---2--" + (dir / zones).string());
    EXPECT_EQ(said.lines[2], "ExportToFileError---3--" + (dir / scans).string());
  });
  EXPECT_EQ(ReadText(dir / zones), "my own zones");
  EXPECT_TRUE(fs::is_directory(dir / scans));
  EXPECT_EQ(ReadText(dir / channels).rfind("\"" + GetLangText(10000) + "\"", 0), 0u);
  EXPECT_NE(ReadText(dir / contacts), "my own contacts");
  const std::string lst = ReadText(dir / "all.LST");
  EXPECT_EQ(lst.substr(0, 4), "22\r\n");
  EXPECT_EQ(lst.find(",\"" + zones + "\""), std::string::npos);
  EXPECT_EQ(lst.find(",\"" + scans + "\""), std::string::npos);
  EXPECT_NE(lst.find("0,\"" + channels + "\"\r\n"), std::string::npos);
}

// A folder the user may write into but not read: the lists are written there, and the export
// counts them as written (the list file names all 24) and completes. That the folder's sync
// could not be asked for is said once for the folder, naming the first file written there.
TEST_F(CsvDialogTest, ListsExportedIntoAFolderThatCannotBeReadAreWritten) {
  fs::create_directory(dir / "drop");
  const fs::path ids = dir / "drop" / "ids.CSV", lst = dir / "drop" / "all.LST";
  const std::string unconfirmed = GetLangTextWith(99593, {ids.string()});
  {
    const WriteOnlyFolder drop(dir / "drop");
    if (!drop.Holds()) GTEST_SKIP() << "the folder can still be read";
    Export([&](Frm_Export& e) {
      e.TextBox1[kListRadioIds]->setText(QString::fromStdString(ids.string()));
      e.Command_Run->click();
    });
    EXPECT_EQ(Shown(), (std::vector<std::string>{unconfirmed, "Export Complete!"}));

    TestPrompt().Reset();
    Export([&](Frm_Export& e) {
      chooser.answers = {lst.string()};
      TestPrompt().Script({Answer::Yes});
      e.Command_List->click();
    });
    EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(29131), "Export Complete!"}));
  }
  EXPECT_EQ(ReadText(ids).rfind("\"" + GetLangText(10100) + "\"", 0), 0u);
  EXPECT_EQ(ReadText(lst).substr(0, 4), "24\r\n");
  for (int k = 0; k < kListNoCount; ++k) EXPECT_TRUE(fs::exists(dir / "drop" / DefaultListFileName(k))) << k;
}

// Return presses the button that shows the focus in every window whose buttons are no default
// buttons, as Space does: the first button of each, which has the focus when the window opens.
// In a list's path box Return presses nothing.
TEST_F(CsvDialogTest, ReturnPressesTheButtonThatHasTheFocus) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<QDialog>()> make;
    const char* first;  // the button that has the focus when the window opens
  };
  const Case cases[] = {
      {"import", [] { return std::make_unique<Frm_Import>(); }, "CommandButton1_0"},
      {"export", [] { return std::make_unique<Frm_Export>(); }, "Command1_0"},
      {"boot picture", [] { return std::make_unique<PictureWindow>(0); }, "Command_Read"},
      {"standby picture", [] { return std::make_unique<PictureWindow>(1); }, "Command_Read"},
      {"phone-app database",
       [] { return std::make_unique<AppExportWindow>(AppExportWindow::Kind::Codeplug); }, "cmdCommand1"},
      {"digital-contact database",
       [] { return std::make_unique<AppExportWindow>(AppExportWindow::Kind::DigitContacts); }, "cmdCommand1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPrompt().Reset();
    chooser.shown.clear();
    std::unique_ptr<QDialog> w = c.make();
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    auto* first = qobject_cast<QPushButton*>(QApplication::focusWidget());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName().toStdString(), c.first);
    EXPECT_TRUE(first->hasFocus());
    const QSignalSpy pressed(first, &QPushButton::clicked);
    QTest::keyClick(w->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
    // Its work began: a file chooser or the read's question (both cancelled).
    EXPECT_EQ(chooser.shown.size() + TestPrompt().shown.size(), 1u);

    auto* box = w->findChild<QLineEdit*>("TextBox1_0");
    if (!box) continue;
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    TestPrompt().Reset();
    chooser.shown.clear();
    std::vector<std::unique_ptr<QSignalSpy>> buttons;
    for (QPushButton* b : w->findChildren<QPushButton*>())
      buttons.push_back(std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
    QTest::keyClick(w->windowHandle(), Qt::Key_Return);
    for (const auto& spy : buttons) EXPECT_EQ(spy->count(), 0);
    EXPECT_TRUE(chooser.shown.empty());
    EXPECT_EQ(Shown(), std::vector<std::string>{});
    EXPECT_TRUE(w->isVisible());
  }
}

}  // namespace
}  // namespace tz::test
