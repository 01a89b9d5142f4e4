// What every save dialog of the program is asked: the name it starts on, its filter, the
// extension it gives a name typed without one, and whether it asks before it replaces a
// file. Exactly one question comes before a file is replaced, the dialog's or the command's,
// and no export starts on the open codeplug's own file.
#include <QPushButton>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>

#include "editors/aprs/frm_x_aprs.h"
#include "shell/csv/csv_dialogs.h"
#include "shell/factory_test.h"
#include "shell/picture_window.h"
#include "core/file_failure.h"
#include "lists/list_numbers.h"
#include "platform/files.h"
#include "shell/settings_files.h"
#include "tests/shell/dialog_test_support.h"
#include "tests/shell/session_fixture.h"

namespace tz::test {
namespace {

// The session's texts, and the failure texts with their marks.
std::string FailureLanguage() {
  std::string text = SessionLanguage();
  text.replace(text.find("[OTHER]\n"), 8,
               "[OTHER]\n99580=Not written %1 because %2\n99581=full\n99582=denied\n99583=a folder\n99584=no folder\n99589=Settings %1 because %2\n99596=a loop\n99597=App databases\n99593=Written %1 unconfirmed\n");
  return text;
}

class SaveDialogsTest : public SessionTest {
 protected:
  SaveDialogsTest() : SessionTest(FailureLanguage()) {}
  void SetUp() override {
    SessionTest::SetUp();
    QApplication::setQuitOnLastWindowClosed(false);
    Start();
    SaveCodeplug(dir / "radio.rdt");
    CurrentFile().IsUntitled = false;
    TestPrompt().Reset();
    chooser.shown.clear();
  }

  // Runs the menu item `item` and works its modal window with `drive`.
  template <class Window>
  void InWindow(const char* item, const std::function<void(Window&)>& drive) {
    ScopedModalDriver driver([&](QDialog& d) {
      auto* w = dynamic_cast<Window*>(&d);
      ASSERT_NE(w, nullptr);
      drive(*w);
    });
    ASSERT_TRUE(Commands().Run(item));
    ASSERT_EQ(driver.shown, 1);
  }

  // What the dialogs were asked when menu item `item` ran on data opened from `file` (that no
  // file of this model holds yet, unless `untitled` is false), each dialog cancelled.
  const std::vector<ScriptedChooser::Shown>& AskedAfterOpening(const std::string& file, const char* item,
                                                               bool untitled = true) {
    CurrentFile().CurFileName = file;
    CurrentFile().IsUntitled = untitled;
    Menus().DialogFileName = QString::fromStdString((dir / "radio.rdt").string());
    chooser.shown.clear();
    chooser.answers.clear();
    Commands().Run(item);
    return chooser.shown;
  }

  TempDir dir;
};

TEST_F(SaveDialogsTest, EverySaveDialogStartsOnItsOwnKindAndAsksOnceBeforeReplacing) {
  struct Case {
    const char* what;
    std::function<void()> open;  // shows the dialog, which is cancelled
    const char* pattern;                         // the filter's first pattern
    std::string start;                           // the start name in `dir`; "" for none
    const char* suffix;
    bool dialogAsks;  // false: the command asks after the dialog
  };
  const auto click = [](QPushButton* b) { b->click(); };
  const Case cases[] = {
      {".dcf export", [] { Commands().Run("MnuToolExport"); }, "*.dcf", "radio.dcf", "dcf",
       true},
      {"phone-app codeplug",
       [&] {
         InWindow<QDialog>("MnuToolExportApp", [&](QDialog& d) { click(Child<QPushButton>(d, "cmdCommand1")); });
       },
       "*.db3", "radio.db3", "db3", true},
      {"phone-app digital contacts",
       [&] {
         InWindow<QDialog>("MnuToolExportApp1", [&](QDialog& d) { click(Child<QPushButton>(d, "cmdCommand1")); });
       },
       "*.db3", "radio_digital_contacts.db3", "db3", true},
      {"boot picture",
       [&] {
         InWindow<PictureWindow>("MnuToolBootImage", [&](PictureWindow& w) { click(w.Command_SaveBin); });
       },
       "*.bin", "radio_boot.bin", "bin", true},
      {"standby picture 1",
       [&] { InWindow<PictureWindow>("MnuToolCHPic", [&](PictureWindow& w) { click(w.Command_SaveBin); }); },
       "*.bin", "radio_standby1.bin", "bin", true},
      {"standby picture 2",
       [&] { InWindow<PictureWindow>("MnuToolCHPic1", [&](PictureWindow& w) { click(w.Command_SaveBin); }); },
       "*.bin", "radio_standby2.bin", "bin", true},
      {"received APRS data",
       [&] {
         FrmXAprs w(&Window());
         click(w.cmdSave);
       },
       "*.dat", "radio.dat", "dat", true},
      {"received APRS table",
       [&] {
         FrmXAprs w(&Window());
         click(w.cmdCommand2);
       },
       "*.CSV", "radio.CSV", "CSV", true},
      {"factory test",
       [&] {
         Frm_AutoTest dialog(&Window());
         dialog.Export();
       },
       "*.EPM", "radio.EPM", "EPM", true},
      // A list starts on its own name, the one the export of every list gives its file.
      {"CSV list",
       [&] {
         InWindow<Frm_Export>("MnuToolOut", [&](Frm_Export& e) { click(e.ListButton[kListZones]); });
       },
       "*.CSV", DefaultListFileName(kListZones), "CSV", false},
      {"list of lists",
       [&] {
         InWindow<Frm_Export>("MnuToolOut", [&](Frm_Export& e) { click(e.Command_List); });
       },
       "*.LST", "radio.LST", "LST", false},
      {"Save As", [] { Commands().Run("mnuFileSaveAs"); }, "*.rdt", "radio.rdt", "rdt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chooser.shown.clear();
    chooser.answers.clear();
    c.open();
    ASSERT_EQ(chooser.shown.size(), 1u);
    const ScriptedChooser::Shown& s = chooser.shown[0];
    EXPECT_EQ(s.kind, "save");
    EXPECT_EQ(s.filter.section('|', 1, 1).section(';', 0, 0).toStdString(), c.pattern);
    EXPECT_EQ(s.startName.toStdString(), c.start.empty() ? std::string() : (dir / c.start).string());
    EXPECT_EQ(s.suffix.toStdString(), c.suffix);
    EXPECT_EQ(s.askReplace, c.dialogAsks);
  }
}

// Every export and save that cannot write its file says which file and why: here each
// target is a folder, which every writer only finds when it puts its file in place.
TEST_F(SaveDialogsTest, EveryExportAndSaveFailureNamesTheFileAndTheReason) {
  Live().DigitContacts[0].Valid = 1;
  const auto click = [](QPushButton* b) { b->click(); };
  struct Case {
    const char* what;
    const char* name;  // the folder the dialog is answered with
    std::function<void()> run;
  };
  const Case cases[] = {
      {".dcf export", "x.dcf", [] { Commands().Run("MnuToolExport"); }},
      {"phone-app codeplug", "x.db3",
       [&] {
         InWindow<QDialog>("MnuToolExportApp", [&](QDialog& d) { click(Child<QPushButton>(d, "cmdCommand1")); });
       }},
      {"phone-app digital contacts", "y.db3",
       [&] {
         InWindow<QDialog>("MnuToolExportApp1", [&](QDialog& d) { click(Child<QPushButton>(d, "cmdCommand1")); });
       }},
      {"boot picture", "x.bin",
       [&] {
         InWindow<PictureWindow>("MnuToolBootImage", [&](PictureWindow& w) { click(w.Command_SaveBin); });
       }},
      {"received APRS data", "x.dat",
       [&] {
         FrmXAprs w(&Window());
         click(w.cmdSave);
       }},
      {"received APRS table", "x.CSV",
       [&] {
         FrmXAprs w(&Window());
         click(w.cmdCommand2);
       }},
      {"factory test", "x.EPM",
       [&] {
         Frm_AutoTest dialog(&Window());
         dialog.Export();
       }},
      {"Save As", "x.rdt", [] { Commands().Run("mnuFileSaveAs"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto target = dir / c.name;
    std::filesystem::create_directory(target);
    TestPrompt().Reset();
    chooser.answers = {target.string()};
    c.run();
    const std::vector<std::string> shown = Shown();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const std::string& m) {
      return m.find("Not written " + target.string() + " because a folder") != std::string::npos;
    })) << ::testing::PrintToString(shown);
  }
  // The reasons: a missing folder, a full disk, and a reason without a text of its own.
  struct Reason {
    std::filesystem::path target;
    int injected;
    std::string reason;
  };
  const Reason reasons[] = {
      {dir / "missing" / "x.dcf", 0, "no folder"},
      {dir / "z.dcf", ENOSPC, "full"},
      {dir / "z.dcf", EIO, std::strerror(EIO)},
  };
  for (const Reason& r : reasons) {
    SCOPED_TRACE(r.reason);
    TestPrompt().Reset();
    if (r.injected) InjectWriteFailures(1, r.injected);
    chooser.answers = {r.target.string()};
    Commands().Run("MnuToolExport");
    EXPECT_EQ(Shown().back(), "Not written " + r.target.string() + " because " + r.reason);
  }
}

// File > Save of a codeplug whose name is a link writes the file the link names, making it
// when it does not exist yet, and the link stays; a file kept read-only or a loop of links is
// refused, naming the file and why, and everything stays as it was, the data still unsaved.
TEST_F(SaveDialogsTest, SaveWritesWhereTheNameLeadsOrKeepsEverythingAsItWas) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::function<void(const fs::path& folder)> setUp;  // makes folder/club.rdt
    const char* lands;                                   // the file saved, in the folder; "" when refused
    const char* reason;
  };
  const Case cases[] = {
      {"a link that names no file yet",
       [](const fs::path& f) {
         fs::create_directory(f / "kept");
         fs::create_symlink(f / "kept" / "club.rdt", f / "club.rdt");
       },
       "kept/club.rdt", ""},
      {"a link to a file by a relative path",
       [](const fs::path& f) {
         fs::create_directory(f / "kept");
         WriteText(f / "kept" / "club.rdt", "V1054 an older save");
         fs::create_symlink("kept/club.rdt", f / "club.rdt");
       },
       "kept/club.rdt", ""},
      {"a read-only file",
       [](const fs::path& f) {
         WriteText(f / "club.rdt", "V1054 kept as it is");
         fs::permissions(f / "club.rdt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "", "denied"},
      {"a loop of links",
       [](const fs::path& f) {
         fs::create_symlink("other.rdt", f / "club.rdt");
         fs::create_symlink("club.rdt", f / "other.rdt");
       },
       "", "a loop"},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir folder;
    c.setUp(folder.path());
    const fs::path name = folder / "club.rdt";
    // Each entry of the folder and its "kept": a link's text, a file's bytes and mode (links
    // not followed, so that a loop is an entry like any other).
    const auto tree = [&] {
      std::map<std::string, std::string> entries;
      for (const fs::path& f : {folder.path(), folder / "kept"}) {
        if (!fs::is_directory(fs::symlink_status(f))) continue;
        for (const auto& e : fs::directory_iterator(f)) {
          const fs::file_status st = fs::symlink_status(e.path());
          entries[e.path().string()] =
              fs::is_symlink(st) ? "link " + fs::read_symlink(e.path()).string()
              : fs::is_regular_file(st) ? ReadText(e.path()) + " " + std::to_string(static_cast<int>(st.permissions()))
                                        : "";
        }
      }
      return entries;
    };
    const std::map<std::string, std::string> before = tree();
    CurrentFile().CurFileName = name.string();
    CurrentFile().IsUntitled = false;
    ChangeData("Club " + std::to_string(++round));
    TestPrompt().Reset();
    TestPrompt().Script({Answer::Ok});  // the question before the file is overwritten
    Commands().Run("mnuFileSave");
    ASSERT_EQ(Shown().size(), 2u) << ::testing::PrintToString(Shown());
    if (*c.lands) {
      EXPECT_EQ(Shown().back(), "Save File OK");
      EXPECT_TRUE(fs::is_symlink(name));
      EXPECT_EQ(ReadText(folder / c.lands).substr(0, 5), "V1054");
      EXPECT_FALSE(IsDataChanged());
      continue;
    }
    EXPECT_EQ(Shown().back(), "Not written " + name.string() + " because " + c.reason);
    EXPECT_EQ(tree(), before);
    EXPECT_TRUE(IsDataChanged());
  }
}

// The phone-app exports' dialogs name the kind of file they list.
TEST_F(SaveDialogsTest, ThePhoneAppExportsFilterNamesItsFiles) {
  for (const char* item : {"MnuToolExportApp", "MnuToolExportApp1"}) {
    SCOPED_TRACE(item);
    chooser.shown.clear();
    InWindow<QDialog>(item, [&](QDialog& d) { Child<QPushButton>(d, "cmdCommand1")->click(); });
    ASSERT_EQ(chooser.shown.size(), 1u);
    EXPECT_EQ(chooser.shown[0].filter.toStdString(), "App databases (*.db3)|*.db3");
  }
}

// A settings file that cannot be written is said once, naming it, however many choices are
// written to it.
TEST_F(SaveDialogsTest, ASettingsFileThatCannotBeWrittenIsSaidOnce) {
  std::filesystem::remove(SetupFile());
  std::filesystem::create_directory(SetupFile());  // the file's place is taken by a folder
  TestPrompt().Reset();
  chooser.answers = {(dir / "radio.rdt").string()};
  Commands().Run("mnuFileOpen");  // records the last file
  WriteLastFile("again.rdt");
  const std::vector<std::string> shown = Shown();
  const auto told = std::count_if(shown.begin(), shown.end(), [](const std::string& m) {
    return m.find(SetupFile().string()) != std::string::npos;
  });
  EXPECT_EQ(told, 1) << ::testing::PrintToString(shown);
}

// A settings file that was written but whose folder the system did not confirm on the disk is
// not said to be lost: the message says it is there and that a power cut may still take it.
TEST_F(SaveDialogsTest, ASettingsFileWrittenButNotConfirmedIsNotSaidLost) {
  TestPrompt().Reset();
  InjectSyncFailures(SyncOf::Folder, 1);
  WriteLastFile("again.rdt");
  EXPECT_EQ(Shown(), std::vector<std::string>{WriteFailureText(SetupFile(), kFolderNotSynced)});
  EXPECT_EQ(SetupKey("LastFile"), "again.rdt");
}

// Folders the user may write into but not read: a codeplug saved into one, and a settings file
// in a config folder of that kind, are written and count as written (the data are no longer
// changed; the setting is kept). That only the folder's sync could not be asked for is said
// once per folder, naming the file, before the save's own message; a second save there says
// nothing of it.
TEST_F(SaveDialogsTest, AFileWrittenIntoAFolderThatCannotBeReadIsSaidWritten) {
  namespace fs = std::filesystem;
  TempDir drop;
  const fs::path name = drop / "club.rdt";
  CurrentFile().CurFileName = name.string();
  CurrentFile().IsUntitled = false;
  const auto save = [&](const std::string& channel) {
    ChangeData(channel);
    TestPrompt().Reset();
    TestPrompt().Script({Answer::Ok});  // the question before the file is overwritten
    Commands().Run("mnuFileSave");
    return Shown();
  };
  {
    const WriteOnlyFolder folder(drop.path());
    if (!folder.Holds()) GTEST_SKIP() << "the folder can still be read";
    std::vector<std::string> shown = save("Club 1");
    ASSERT_EQ(shown.size(), 3u) << ::testing::PrintToString(shown);
    EXPECT_EQ(shown[1], "Written " + name.string() + " unconfirmed");
    EXPECT_EQ(shown[2], "Save File OK");
    EXPECT_FALSE(IsDataChanged());
    shown = save("Club 2");
    ASSERT_EQ(shown.size(), 2u) << ::testing::PrintToString(shown);
    EXPECT_EQ(shown[1], "Save File OK");
    EXPECT_FALSE(IsDataChanged());
  }
  EXPECT_NE(ReadText(name).find("Club 2"), std::string::npos);
  {
    const WriteOnlyFolder config(SetupFile().parent_path());
    TestPrompt().Reset();
    WriteLastFile("again.rdt");
    EXPECT_EQ(Shown(), std::vector<std::string>{"Written " + SetupFile().string() + " unconfirmed"});
  }
  EXPECT_EQ(SetupKey("LastFile"), "again.rdt");
}

// An untitled codeplug's exports start on its name in the folder the dialogs start from;
// a codeplug opened from another model's file starts on that file's base name.
TEST_F(SaveDialogsTest, AnUntitledCodeplugsExportStartsOnItsBaseName) {
  const std::pair<std::string, std::string> cases[] = {
      {"new.rdt", (dir / "new.dcf").string()},
      {(dir / "other" / "g929.dat").string(), (dir / "other" / "g929.dcf").string()},
  };
  for (const auto& [file, start] : cases) {
    SCOPED_TRACE(file);
    const auto& shown = AskedAfterOpening(file, "MnuToolExport");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].startName.toStdString(), start);
  }
}

// A CSV list of an untitled codeplug starts on the list's name in the folder the dialogs start
// from, one of a codeplug opened from another model's file beside that file.
TEST_F(SaveDialogsTest, AnUntitledCodeplugsListStartsOnTheListsNameInItsFolder) {
  const std::pair<std::string, std::filesystem::path> cases[] = {
      {"new.rdt", dir.path()},
      {(dir / "other" / "g929.dat").string(), dir / "other"},
  };
  for (const auto& [file, folder] : cases) {
    SCOPED_TRACE(file);
    CurrentFile().CurFileName = file;
    Menus().DialogFileName = QString::fromStdString((dir / "radio.rdt").string());
    chooser.shown.clear();
    InWindow<Frm_Export>("MnuToolOut", [&](Frm_Export& e) { e.ListButton[kListDmrIds]->click(); });
    ASSERT_EQ(chooser.shown.size(), 1u);
    EXPECT_EQ(chooser.shown[0].startName.toStdString(), (folder / DefaultListFileName(kListDmrIds)).string());
  }
}

// Save As writes this model's file: it starts on a codeplug file's name, for data opened from
// another model's file on that file's base name, and on a name of its own when that would be
// the other model's file itself (its extension is this model's); never on the other model's
// file. This model's own file starts on its own name.
TEST_F(SaveDialogsTest, SaveAsStartsOnACodeplugNameOfItsOwnAfterAnotherModelsFile) {
  struct Case {
    std::string file;
    bool untitled;
    std::string start;
  };
  const Case cases[] = {
      {"new.rdt", true, (dir / "new.rdt").string()},
      {(dir / "other" / "g929.dat").string(), true, (dir / "other" / "g929.rdt").string()},
      {(dir / "other" / "club.dcf").string(), true, (dir / "other" / "club.rdt").string()},
      {(dir / "other" / "club.rdt").string(), true, (dir / "other" / "club-TZ741.rdt").string()},
      {(dir / "other" / "CLUB.RDT").string(), true, (dir / "other" / "CLUB-TZ741.rdt").string()},
      {(dir / "radio.rdt").string(), false, (dir / "radio.rdt").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto& shown = AskedAfterOpening(c.file, "mnuFileSaveAs", c.untitled);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].startName.toStdString(), c.start);
    EXPECT_EQ(shown[0].suffix.toStdString(), "rdt");
    EXPECT_TRUE(shown[0].askReplace);
  }
}

// After another model's file of this model's extension opened, Enter and the dialog's Yes
// write a file of the data's own and leave the other radio's file as it was.
TEST_F(SaveDialogsTest, EnterAndYesAfterAnotherModelsFileLeaveThatFileAlone) {
  const auto other = dir / "club.rdt";
  const std::string bytes = std::string("V1298\x10\x00\x00\x00", 9) + "another radio's codeplug";
  WriteText(other, bytes);
  CurrentFile().CurFileName = other.string();
  CurrentFile().IsUntitled = true;
  ChangeData("Imported");
  chooser.answers = {ScriptedChooser::kEnter};
  ASSERT_TRUE(mnuFileSaveAs_Click());
  EXPECT_TRUE(ReadText(other) == bytes) << "the other radio's file was replaced";
  EXPECT_EQ(CurrentFile().CurFileName, (dir / "club-TZ741.rdt").string());
  EXPECT_FALSE(CurrentFile().IsUntitled);
  EXPECT_TRUE(std::filesystem::exists(dir / "club-TZ741.rdt"));
  EXPECT_FALSE(IsDataChanged());
}

}  // namespace
}  // namespace tz::test
