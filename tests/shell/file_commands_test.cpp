// The question flows of New, Open, Save, Save As, Settings > Initialize and closing the
// main window, answered through the prompt service and the scripted file dialogs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/file_failure.h"
#include "files/field_stream_frame.h"
#include "files/file_keeps.h"
#include "platform/files.h"
#include "shell/settings_files.h"
#include "tests/import/g929ht_builder.h"
#include "tests/shell/session_fixture.h"

namespace tz::test {
namespace {

constexpr const char* kSaveQuestion = "Save changes?";

// Digital contact `slot` in use, named in characters the file's packing does not carry.
Contacts& ChineseDigitContact(std::size_t slot, std::int32_t id, const char* name) {
  Contacts& c = Live().DigitContacts[slot];
  c.Valid = 1;
  c.Code = id;
  c.Name.AssignEnded(FromUtf8(name));
  return c;
}

class FileCommandsTest : public SessionTest {
 protected:
  explicit FileCommandsTest(const std::string& language = SessionLanguage()) : SessionTest(language) {}
  void SetUp() override {
    SessionTest::SetUp();
    QApplication::setQuitOnLastWindowClosed(false);
    Start();
    TestPrompt().Reset();
  }
  // A titled codeplug file holding the current data, and the data changed after it.
  std::filesystem::path TitledAndChanged() {
    const auto path = config_ / "mine.rdt";
    SaveCodeplug(path);
    ChangeData();
    return path;
  }
  std::string ChannelName() const { return ToUtf8(Live().Channels[0].Name.View()); }
  // Fresh data saved to `path`, then titled after it or left untitled; the bytes saved.
  std::string SavedFresh(const std::filesystem::path& path, bool titled) {
    EXPECT_TRUE(InitAllData());
    SaveCodeplug(path);
    if (!titled) {
      CurrentFile().CurFileName = "new.rdt";
      CurrentFile().IsUntitled = true;
    }
    return ReadText(path);
  }
};

TEST_F(FileCommandsTest, NewAsksTheSaveQuestionOnlyForChangedDataAndAlwaysItsConfirmation) {
  Commands().Run("mnuFileNew");  // unchanged data: only the confirmation, cancelled
  EXPECT_EQ(Shown(), std::vector<std::string>{"K99112"});

  ChangeData();
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Cancel, Answer::Cancel});
  Commands().Run("mnuFileNew");
  EXPECT_EQ(Shown(), (std::vector<std::string>{kSaveQuestion, "K99112"}));
  EXPECT_EQ(ChannelName(), "Changed");

  TestPrompt().Reset();
  TestPrompt().Script({Answer::No, Answer::Ok});
  Commands().Run("mnuFileNew");
  EXPECT_EQ(ChannelName(), "Channel 1");
  EXPECT_FALSE(IsDataChanged());
  EXPECT_EQ(CurrentFile().CurFileName, "new.rdt");
  EXPECT_TRUE(chooser.shown.empty());
}

TEST_F(FileCommandsTest, InitializeAsksNoConfirmationAndItsCancelKeepsTheData) {
  ChangeData();
  TestPrompt().Script({Answer::Cancel});
  Commands().Run("MnuSetInit");
  EXPECT_EQ(Shown(), std::vector<std::string>{kSaveQuestion});
  EXPECT_EQ(ChannelName(), "Changed");

  // Yes, and the Save As dialog of untitled data cancelled: nothing saved, nothing lost.
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Yes});
  Commands().Run("MnuSetInit");
  EXPECT_EQ(chooser.shown.size(), 1u);
  EXPECT_EQ(ChannelName(), "Changed");

  TestPrompt().Reset();
  TestPrompt().Script({Answer::No});
  Commands().Run("MnuSetInit");
  EXPECT_EQ(Shown(), std::vector<std::string>{kSaveQuestion});
  EXPECT_EQ(ChannelName(), "Channel 1");
  EXPECT_FALSE(Menus().ResetToDefaults);

  TestPrompt().Reset();
  Commands().Run("MnuSetInit");  // unchanged: nothing asked at all
  EXPECT_TRUE(Shown().empty());
}

TEST_F(FileCommandsTest, OpenAsksItsOwnQuestionAndKeepsTheNameOfAFailedFile) {
  const auto good = TitledAndChanged();
  WriteText(config_ / "bad.rdt", "V1054 not a codeplug");
  CurrentFile().CurFileName = "new.rdt";
  CurrentFile().IsUntitled = true;

  TestPrompt().Script({Answer::Cancel});
  Commands().Run("mnuFileOpen");
  EXPECT_EQ(Shown(), std::vector<std::string>{"K99115"});
  EXPECT_TRUE(chooser.shown.empty());

  // No: the dialog, with both kinds of file; a failing file keeps the name and the key.
  TestPrompt().Reset();
  TestPrompt().Script({Answer::No});
  chooser.answers = {(config_ / "bad.rdt").string()};
  Commands().Run("mnuFileOpen");
  ASSERT_EQ(chooser.shown.size(), 1u);
  EXPECT_EQ(chooser.shown[0].filter, "K99116 (*.rdt)|*.rdt|K99121 (*.dcf)|*.dcf|K99131 (*)|*");
  EXPECT_EQ(CurrentFile().CurFileName, "new.rdt");
  EXPECT_EQ(ChannelName(), "Changed");
  EXPECT_EQ(SetupKey("LastFile"), "<none>");

  // The dialog cancelled: nothing changes.
  TestPrompt().Reset();
  TestPrompt().Script({Answer::No});
  Commands().Run("mnuFileOpen");
  EXPECT_EQ(ChannelName(), "Changed");
  EXPECT_EQ(CurrentFile().CurFileName, "new.rdt");
  // It starts from the name chosen last.
  EXPECT_EQ(chooser.shown.back().startName.toStdString(), (config_ / "bad.rdt").string());

  TestPrompt().Reset();
  TestPrompt().Script({Answer::No});
  chooser.answers = {good.string()};
  Commands().Run("mnuFileOpen");
  EXPECT_EQ(CurrentFile().CurFileName, good.string());
  EXPECT_EQ(ChannelName(), "Channel 1");
  EXPECT_FALSE(IsDataChanged());
  EXPECT_EQ(SetupKey("LastFile"), good.string());
  // Save As now shows the filter Open set.
  chooser.answers.clear();
  Commands().Run("mnuFileSaveAs");
  EXPECT_EQ(chooser.shown.back().filter, "K99116 (*.rdt)|*.rdt|K99121 (*.dcf)|*.dcf|K99131 (*)|*");
}

// Yes to Open's question asks for the data to be kept: when its save does not happen (the
// Save As dialog cancelled, the write failed, the titled file's question cancelled) the open
// ends there and the data stay, unsaved.
TEST_F(FileCommandsTest, OpenAfterASaveThatDidNotHappenKeepsTheData) {
  SaveCodeplug(config_ / "other.rdt");  // a codeplug the open could replace the data with
  const std::string other = (config_ / "other.rdt").string();
  struct Case {
    const char* what;
    bool titled;
    std::vector<Answer> answers;
    std::deque<std::string> files;  // the save dialog's answer, then the open dialog's
    int failures;
  };
  const Case cases[] = {
      {"Save As cancelled", false, {Answer::Yes}, {"", other}, 0},
      {"the write failed", false, {Answer::Yes}, {(config_ / "failing.rdt").string(), other}, 1},
      {"the titled file's question cancelled", true, {Answer::Yes, Answer::Cancel}, {other}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentFile().CurFileName = c.titled ? (config_ / "mine.rdt").string() : "new.rdt";
    CurrentFile().IsUntitled = !c.titled;
    ChangeData();
    TestPrompt().Reset();
    for (Answer a : c.answers) TestPrompt().Script({a});
    chooser.shown.clear();
    chooser.answers = c.files;
    InjectWriteFailures(c.failures);
    Commands().Run("mnuFileOpen");
    EXPECT_EQ(chooser.shown.size(), c.titled ? 0u : 1u);  // no open dialog
    EXPECT_EQ(ChannelName(), "Changed");
    EXPECT_TRUE(IsDataChanged());
    EXPECT_FALSE(std::filesystem::exists(config_ / "failing.rdt"));
    InjectWriteFailures(0);
  }
  // A save that happens goes on to the open.
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Yes, Answer::Ok});
  chooser.shown.clear();
  chooser.answers = {other};
  Commands().Run("mnuFileOpen");
  EXPECT_EQ(CurrentFile().CurFileName, other);
  EXPECT_EQ(ChannelName(), "Channel 1");
}

// A failed open after a failed save: the load puts the working tables back into the file
// image, and the edits must still count as unsaved for every kind of failing file.
TEST_F(FileCommandsTest, EditsOfAFailedSaveStayUnsavedAfterAFailedOpen) {
  // A frame of this model whose stream the reader refuses.
  std::string refused = std::string("TZ741   ") + '\0' + '\0' + "V200" + "junk";
  refused = "V1054" + std::string{static_cast<char>(refused.size()), 0, 0, 0} + refused + "V1054";
  WriteText(config_ / "refused.rdt", refused);
  WriteText(config_ / "short.rdt", "TZ741");  // no tag, shorter than a headerless header
  ChangeData();
  TestPrompt().Script({Answer::Ok});
  chooser.answers = {(config_ / "failing.rdt").string()};
  InjectWriteFailures(1);
  Commands().Run("mnuFileSave");
  ASSERT_FALSE(std::filesystem::exists(config_ / "failing.rdt"));

  for (const char* name : {"missing.rdt", "refused.rdt", "short.rdt"}) {
    SCOPED_TRACE(name);
    TestPrompt().Reset();
    TestPrompt().Script({Answer::No});
    chooser.answers = {(config_ / name).string()};
    Commands().Run("mnuFileOpen");
    ASSERT_GE(Shown().size(), 2u);  // the question, then the failure
    EXPECT_EQ(Shown()[0], "K99115");
    EXPECT_EQ(ChannelName(), "Changed");
    EXPECT_TRUE(IsDataChanged());
  }
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Cancel});
  Commands().Run("mnuFileExit");
  EXPECT_EQ(Shown(), std::vector<std::string>{kSaveQuestion});
  EXPECT_TRUE(Window().isVisible());
}

// Unchanged data stay unchanged after a failed open.
TEST_F(FileCommandsTest, AFailedOpenOfUnchangedDataLeavesThemUnchanged) {
  SaveCodeplug(config_ / "mine.rdt");
  WriteText(config_ / "short.rdt", "TZ741");
  chooser.answers = {(config_ / "short.rdt").string()};
  Commands().Run("mnuFileOpen");
  EXPECT_FALSE(IsDataChanged());
}

TEST_F(FileCommandsTest, SaveOfUntitledDataGoesToSaveAsWhichAddsTheCodeplugExtension) {
  ChangeData();
  Commands().Run("mnuFileSave");  // Save As cancelled: nothing written or recorded
  ASSERT_EQ(chooser.shown.size(), 1u);
  EXPECT_EQ(chooser.shown[0].kind, "save");
  EXPECT_EQ(chooser.shown[0].startName, "new.rdt");
  EXPECT_EQ(chooser.shown[0].filter, "K99116 (*.rdt)|*.rdt");  // the tree's filter
  // The dialog makes a name without extension a codeplug file and asks before it replaces one.
  EXPECT_EQ(chooser.shown[0].suffix, "rdt");
  EXPECT_TRUE(chooser.shown[0].askReplace);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(SetupKey("LastFile"), "<none>");
  EXPECT_TRUE(IsDataChanged());

  // A name without extension would be hidden by the Open dialog: it becomes a .rdt file.
  const auto typed = config_ / "no_extension";
  chooser.answers = {typed.string()};
  Commands().Run("mnuFileSave");
  const std::string saved = typed.string() + ".rdt";
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_FALSE(std::filesystem::exists(typed));
  EXPECT_EQ(CurrentFile().CurFileName, saved);
  EXPECT_FALSE(CurrentFile().IsUntitled);
  EXPECT_FALSE(IsDataChanged());
  EXPECT_EQ(SetupKey("LastFile"), saved);
  EXPECT_NE(Window().windowTitle().toStdString().find("no_extension.rdt"), std::string::npos);

  // Another extension stays as typed.
  const auto other = config_ / "copy.bak";
  chooser.answers = {other.string()};
  Commands().Run("mnuFileSaveAs");
  EXPECT_EQ(CurrentFile().CurFileName, other.string());
  EXPECT_TRUE(std::filesystem::exists(other));
}

// A prompt that throws when it is to show a message (questions go to the test's prompt): a save
// whose failure message throws ends in an exception from inside the save, as a failure of its
// own would.
class ThrowingPrompt : public PromptService {
 public:
  ThrowingPrompt() { SetPrompt(this); }
  ~ThrowingPrompt() override { SetPrompt(&TestPrompt()); }
  Answer Message(const std::string& text, Buttons buttons, Icon icon) override {
    if (buttons != Buttons::Ok) return TestPrompt().Message(text, buttons, icon);
    throw std::runtime_error(text);
  }
};

// How a save does not happen: its file cannot be written (the save returns false), or an
// exception ends it.
struct FailedSave {
  const char* what;
  bool throws;
};
constexpr FailedSave kFailedSaves[] = {{"the write fails", false}, {"an exception", true}};

// Runs `command` with the next write failing, the way `way` says; its result, false for an
// exception.
bool RunFailing(const FailedSave& way, bool (*command)()) {
  InjectWriteFailures(1);
  if (!way.throws) return command();
  ThrowingPrompt throwing;
  EXPECT_THROW(command(), std::runtime_error);
  return false;
}

// A Save As that does not happen, whichever way, leaves the data under their own name: the
// next Save goes where it went before (or asks for a name again), neither the caption nor the
// last file names a file that was never written, the old file keeps its bytes and the data
// still count as changed.
TEST_F(FileCommandsTest, AFailedSaveAsKeepsTheNameTheUntitledStateAndTheCaption) {
  for (const FailedSave& way : kFailedSaves) {
    for (const bool titled : {false, true}) {
      const std::string what = std::string(titled ? "titled" : "untitled") + (way.throws ? "-thrown" : "");
      SCOPED_TRACE(what + ", " + way.what);
      const auto mine = config_ / (what + ".rdt");
      const auto other = config_ / (what + "-copy.rdt");
      if (titled) {
        SaveCodeplug(mine);
        WriteLastFile(mine.string());
      } else {
        CurrentFile().CurFileName = "new.rdt";
        CurrentFile().IsUntitled = true;
        WriteProfileString(SetupFile(), kSetupSection, "LastFile", "elsewhere");
      }
      const std::string name = CurrentFile().CurFileName;
      const std::string lastFile = SetupKey("LastFile");
      const std::string kept = titled ? ReadText(mine) : std::string();
      ChangeData("Edit " + what);
      Window().RefreshCaption();
      const std::string caption = Window().windowTitle().toStdString();
      TestPrompt().Reset();
      chooser.shown.clear();
      chooser.answers = {other.string()};
      EXPECT_FALSE(RunFailing(way, &mnuFileSaveAs_Click));
      if (!way.throws) {
        EXPECT_EQ(Shown(), std::vector<std::string>{WriteFailureText(other, EIO)});
      }
      EXPECT_FALSE(std::filesystem::exists(other));
      EXPECT_EQ(CurrentFile().CurFileName, name);
      EXPECT_EQ(CurrentFile().IsUntitled, !titled);
      EXPECT_EQ(Window().windowTitle().toStdString(), caption);
      EXPECT_EQ(SetupKey("LastFile"), lastFile);
      EXPECT_TRUE(IsDataChanged());
      if (titled) {
        EXPECT_EQ(ReadText(mine), kept);
      }

      // The next Save: a titled file is saved over itself after its question; untitled data ask
      // for a name again.
      TestPrompt().Reset();
      TestPrompt().Script({Answer::Ok});
      chooser.answers = {(titled ? other : mine).string()};
      ASSERT_TRUE(mnuFileSave_Click());
      if (titled) {
        EXPECT_EQ(Shown()[0], "\"" + mine.filename().string() + "\"K99114");
        EXPECT_EQ(chooser.shown.size(), 1u);  // only the failed Save As
      } else {
        ASSERT_EQ(chooser.shown.size(), 2u);
        // On the data's own name, in the folder chosen last.
        EXPECT_EQ(chooser.shown[1].startName.toStdString(), (config_ / "new.rdt").string());
      }
      EXPECT_TRUE(std::filesystem::exists(mine));
      EXPECT_FALSE(std::filesystem::exists(other));
      EXPECT_EQ(CurrentFile().CurFileName, mine.string());
      EXPECT_FALSE(CurrentFile().IsUntitled);
      EXPECT_FALSE(IsDataChanged());
      EXPECT_EQ(SetupKey("LastFile"), mine.string());
    }
  }
}

// A Save of a titled file that does not happen, whichever way, keeps the file's bytes and the
// data counting as changed, so closing still asks.
// Neither the last file nor the caption is touched by it: both change only after a save that
// wrote its file (here the last file names another and the caption was set apart, so that a
// rewrite of either shows).
TEST_F(FileCommandsTest, AFailedSaveKeepsTheFileAndTheDataChanged) {
  for (const FailedSave& way : kFailedSaves) {
    SCOPED_TRACE(way.what);
    const auto mine = config_ / "mine.rdt";
    SaveCodeplug(mine);
    ChangeData(way.what);
    WriteProfileString(SetupFile(), kSetupSection, "LastFile", "elsewhere");
    Window().setWindowTitle("as it was");
    const std::string kept = ReadText(mine);
    TestPrompt().Reset();
    TestPrompt().Script({Answer::Ok});  // the Save question
    EXPECT_FALSE(RunFailing(way, &mnuFileSave_Click));
    EXPECT_EQ(ReadText(mine), kept);
    EXPECT_EQ(CurrentFile().CurFileName, mine.string());
    EXPECT_TRUE(IsDataChanged());
    EXPECT_EQ(SetupKey("LastFile"), "elsewhere");
    EXPECT_EQ(Window().windowTitle().toStdString(), "as it was");
    TestPrompt().Reset();
    TestPrompt().Script({Answer::Cancel});
    EXPECT_FALSE(QueryUnload());
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), kSaveQuestion);
  }
}

TEST_F(FileCommandsTest, TheFirstDialogOfARunStartsInTheFolderOfTheOpenOrLastFile) {
  const std::filesystem::path folder = config_ / "codeplugs";
  std::filesystem::create_directories(folder);
  WriteProfileString(SetupFile(), kSetupSection, "LastFile", (folder / "gone.rdt").string());
  session_.reset();
  Start();
  // Untitled data: the last file's folder, for Open and for Save As.
  Commands().Run("mnuFileOpen");
  ASSERT_EQ(chooser.shown.size(), 1u);
  EXPECT_EQ(chooser.shown[0].startName.toStdString(), folder.string());
  Commands().Run("mnuFileSaveAs");
  EXPECT_EQ(chooser.shown[1].startName.toStdString(), (folder / "new.rdt").string());

  // A titled file: its own folder.
  session_.reset();
  chooser.shown.clear();
  const std::filesystem::path elsewhere = config_ / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  Start();
  SaveCodeplug(elsewhere / "site.rdt");
  CurrentFile().IsUntitled = false;
  Commands().Run("mnuFileOpen");
  ASSERT_EQ(chooser.shown.size(), 1u);
  EXPECT_EQ(chooser.shown[0].startName.toStdString(), elsewhere.string());
}

TEST_F(FileCommandsTest, SaveOfATitledFileAsksWithItsQuotedName) {
  const auto path = TitledAndChanged();
  std::filesystem::remove(path);
  WriteProfileString(SetupFile(), kSetupSection, "LastFile", "elsewhere");
  TestPrompt().Script({Answer::Cancel});
  Commands().Run("mnuFileSave");
  EXPECT_EQ(Shown(), std::vector<std::string>{"\"mine.rdt\"K99114"});
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(SetupKey("LastFile"), "elsewhere");

  TestPrompt().Reset();
  TestPrompt().Script({Answer::Ok});
  Commands().Run("mnuFileSave");
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_FALSE(IsDataChanged());
  EXPECT_EQ(SetupKey("LastFile"), path.string());
}

// Every way that saves asks once, before anything is written, when the file cannot keep a
// value as the data hold it (a DMR ID named in Chinese, which the file keeps in 7-bit
// characters): Save, Save As, and Yes to the save question of closing, New and Open. No writes
// nothing, keeps the data as they are and counting as changed, and ends what the save was for.
class SaveQuestionTest : public FileCommandsTest {
 protected:
  // The question's text and the words of a value's place.
  SaveQuestionTest()
      : FileCommandsTest(
            SessionLanguage("99610=K99610\n99550=%1, record %2, field %3\n99551=%1, field %2\n99611=%1: %2 values\n")) {}
};

TEST_F(SaveQuestionTest, EverySaveThatCannotKeepAValueAsksOnceAndNoWritesNothing) {
  const auto mine = config_ / "mine.rdt";
  const auto other = config_ / "other.rdt";
  struct Case {
    const char* what;
    bool titled;
    std::vector<Answer> before;  // the questions before the one about the values
    std::vector<Answer> after;   // and after it
    std::function<void()> run;
  };
  const Case cases[] = {
      {"Save", true, {Answer::Ok}, {}, [] { EXPECT_FALSE(mnuFileSave_Click()); }},
      {"Save As", false, {}, {}, [] { EXPECT_FALSE(mnuFileSaveAs_Click()); }},
      {"closing, Yes", true, {Answer::Yes, Answer::Ok}, {}, [this] { EXPECT_FALSE(Window().close()); }},
      {"New, Yes", true, {Answer::Yes, Answer::Ok}, {}, [] { Commands().Run("mnuFileNew"); }},
      {"Open, Yes", true, {Answer::Yes, Answer::Ok}, {}, [] { Commands().Run("mnuFileOpen"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string kept = SavedFresh(mine, c.titled);
    ChineseDigitContact(0, 4600001, "张三").City.AssignEnded(FromUtf8("深圳"));
    ASSERT_TRUE(IsDataChanged());
    TestPrompt().Reset();
    for (Answer a : c.before) TestPrompt().Script({a});
    TestPrompt().Script({Answer::No});
    for (Answer a : c.after) TestPrompt().Script({a});
    chooser.shown.clear();
    chooser.answers = {other.string(), other.string()};
    c.run();
    std::vector<const ScriptedPrompt::Shown*> asked;
    for (const ScriptedPrompt::Shown& shown : TestPrompt().shown)
      if (shown.text.rfind("K99610", 0) == 0) asked.push_back(&shown);
    ASSERT_EQ(asked.size(), 1u) << testing::PrintToString(Shown());
    EXPECT_TRUE(asked[0]->list);
    EXPECT_EQ(asked[0]->buttons, Buttons::YesNo);
    EXPECT_EQ(asked[0]->lines, (std::vector<std::string>{"K12017, record 1, field Name: 张三 -> ??",
                                                         "K12017, record 1, field City: 深圳 -> ??"}));
    EXPECT_EQ(ReadText(mine), kept);
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_TRUE(IsDataChanged());
    EXPECT_EQ(ToUtf8(std::as_const(Live()).DigitContacts[0].Name.View()), "张三");
    EXPECT_TRUE(Window().isVisible());
    // The open ended with the save: no file was chosen.
    if (std::string_view(c.what) == "Open, Yes") {
      EXPECT_TRUE(chooser.shown.empty());
    }
  }

  // Yes writes the file as it keeps the values.
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Ok, Answer::Yes});
  CurrentFile().CurFileName = mine.string();
  CurrentFile().IsUntitled = false;
  EXPECT_TRUE(mnuFileSave_Click());
  EXPECT_NE(ReadText(mine), "");
  EXPECT_FALSE(IsDataChanged());

  // The same changes to the same file are not asked about again (a codeplug read from a radio
  // holds values no file keeps, and every save would ask); other changes, or another file, are.
  const auto askedNow = [] {
    int n = 0;
    for (const ScriptedPrompt::Shown& shown : TestPrompt().shown) n += shown.text.rfind("K99610", 0) == 0;
    return n;
  };
  Live().Channels[0].RX_Fre = 439.5;
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Ok});
  EXPECT_TRUE(mnuFileSave_Click());
  EXPECT_EQ(askedNow(), 0) << testing::PrintToString(Shown());
  Live().DigitContacts[0].Name.AssignEnded(FromUtf8("李四"));
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Ok, Answer::Yes});
  EXPECT_TRUE(mnuFileSave_Click());
  EXPECT_EQ(askedNow(), 1) << testing::PrintToString(Shown());
  TestPrompt().Reset();
  TestPrompt().Script({Answer::No});
  chooser.answers = {other.string()};
  EXPECT_FALSE(mnuFileSaveAs_Click());
  EXPECT_EQ(askedNow(), 1) << testing::PrintToString(Shown());
  EXPECT_FALSE(std::filesystem::exists(other));
}

// A save asks only of the values not agreed to before for the file: after Yes to a list of
// digital contacts named in Chinese, an edit elsewhere asks nothing, an edit of one of them or
// a new one asks of that one alone, and another file asks of all. The lists and fields that
// hold more than one value are counted above the lines.
TEST_F(SaveQuestionTest, ASaveAsksOnlyOfValuesNotAgreedToBeforeForItsFile) {
  const auto mine = config_ / "mine.rdt";
  ASSERT_TRUE(InitAllData());
  const char* names[] = {"张三", "李四", "王五"};
  for (std::size_t i = 0; i < 3; ++i) ChineseDigitContact(i, static_cast<std::int32_t>(4600001 + i), names[i]);
  Live().DigitContacts[1].City.AssignEnded(FromUtf8("深圳"));
  CurrentFile().CurFileName = mine.string();
  CurrentFile().IsUntitled = false;
  // Each save: OK to the save, then Yes to the list when there is one; what the list asked.
  const auto save = [] {
    TestPrompt().Reset();
    TestPrompt().Script({Answer::Ok, Answer::Yes});
    EXPECT_TRUE(mnuFileSave_Click());
    std::vector<std::string> asked;
    for (const ScriptedPrompt::Shown& shown : TestPrompt().shown)
      if (shown.text.rfind("K99610", 0) == 0) {
        // The question's own text above the lines, then the lines.
        std::string heading = shown.text;
        for (const std::string& line : shown.lines) heading.resize(heading.size() - line.size() - 1);
        asked.push_back(heading);
        asked.insert(asked.end(), shown.lines.begin(), shown.lines.end());
      }
    return asked;
  };
  EXPECT_EQ(save(), (std::vector<std::string>{"K99610\nK12017, field Name: 3 values", "K12017, record 1, field Name: 张三 -> ??",
                                              "K12017, record 2, field Name: 李四 -> ??", "K12017, record 2, field City: 深圳 -> ??",
                                              "K12017, record 3, field Name: 王五 -> ??"}));
  Live().Channels[0].Name.AssignEnded("Edited");
  EXPECT_EQ(save(), std::vector<std::string>{});
  Live().DigitContacts[2].Name.AssignEnded(FromUtf8("赵六"));
  ChineseDigitContact(7, 4600008, "孙七");
  EXPECT_EQ(save(), (std::vector<std::string>{"K99610\nK12017, field Name: 2 values", "K12017, record 3, field Name: 赵六 -> ??",
                                              "K12017, record 8, field Name: 孙七 -> ??"}));
  EXPECT_EQ(save(), std::vector<std::string>{});
  // Another file: everything again.
  CurrentFile().CurFileName = (config_ / "other.rdt").string();
  EXPECT_EQ(save().size(), 6u);
}

// An answer agreed to holds for its value at its place, not for the place: a new value at a
// place agreed before is asked of again (a colour code, the user's 5-tone standard, a digital
// contact's name and friend mark, each a value the file gives back otherwise), while the same
// value saved again asks nothing.
TEST_F(SaveQuestionTest, ANewValueAtAPlaceAgreedBeforeIsAskedOfAgain) {
  const auto mine = config_ / "mine.rdt";
  struct Case {
    const char* what;
    std::function<void(Codeplug&, bool second)> put;
    std::function<std::string(bool second)> line;
  };
  const std::string digital = GetLangText(12017) + ", record 1, field ";
  const Case cases[] = {
      {"a radio ID's colour code",
       [](Codeplug& cp, bool second) {
         cp.SelfCode[0].Valid = 1;
         cp.SelfCode[0].CC = second ? 7 : 5;
       },
       [](bool second) { return GetLangText(12001) + ", record 1, field CC: " + (second ? "7" : "5") + " -> 0"; }},
      {"the user's 5-tone standard",
       [](Codeplug& cp, bool second) { cp.RadioData.Tone5Data.CurTone5DefineTS[3] = second ? 23456 : 12345; },
       [](bool second) {
         return GetLangText(12022) + ", field CurTone5DefineTS[4]: " + (second ? "23456" : "12345") + " -> 12700";
       }},
      {"a digital contact's name", [](Codeplug&, bool second) { ChineseDigitContact(0, 4600001, second ? "李四" : "张三"); },
       [digital](bool second) { return digital + "Name: " + (second ? "李四" : "张三") + " -> ??"; }},
      {"a digital contact's friend mark",
       [](Codeplug& cp, bool second) {
         Contacts& c = cp.DigitContacts[0];
         c.Valid = 1;
         c.Call_Type = 0;
         c.Code = 4600001;
         c.MyFriend = second ? 2 : 3;  // a private call's mark is stored as 1
       },
       [digital](bool second) { return digital + "MyFriend: " + (second ? "2" : "3") + " -> 1"; }},
  };
  // OK to the save, then Yes to the list when there is one; the lines the list asked of.
  const auto save = [] {
    TestPrompt().Reset();
    TestPrompt().Script({Answer::Ok, Answer::Yes});
    EXPECT_TRUE(mnuFileSave_Click());
    std::vector<std::string> asked;
    for (const ScriptedPrompt::Shown& shown : TestPrompt().shown)
      if (shown.text.rfind("K99610", 0) == 0) asked.insert(asked.end(), shown.lines.begin(), shown.lines.end());
    return asked;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SavedFresh(mine, true);
    CurrentFile().AgreedChangesFile.clear();
    c.put(Live(), false);
    EXPECT_EQ(save(), std::vector<std::string>{c.line(false)});
    EXPECT_EQ(save(), std::vector<std::string>{});  // the same value at the same place
    c.put(Live(), true);
    EXPECT_EQ(save(), std::vector<std::string>{c.line(true)});
    EXPECT_EQ(save(), std::vector<std::string>{});
  }
}

// A check of what the file keeps that fails (here the file's writer made to refuse the name of
// the first channel of whatever it checks) is no "nothing changes": the save says so, naming
// the value under text 99113, and writes nothing; another model's open, which lists what a save
// would change, says so the same way and opens nothing. The file name, the data, the last file
// and the caption stay as they were.
TEST_F(SaveQuestionTest, ACheckThatFailsIsSaidNamingTheValueAndNothingMoves) {
  const auto mine = config_ / "mine.rdt";
  const auto other = config_ / "other.rdt";
  const auto club = config_ / "club.rdt";  // another model's codeplug file
  test::G929HTContent content;
  content.channels = {{0, 438.5, "Club"}};
  const std::vector<std::uint8_t> clubBytes = test::G929HTContainer(test::BuildG929HTBody(content, 1298), 1298);
  WriteText(club, std::string(clubBytes.begin(), clubBytes.end()));
  InjectCheckStreamFault([](CodeplugStream& s, const Codeplug& cp) {
    s.RefusedValue = RefusedField::Of(cp.Channels[0].Name);
    throw OverflowError("Overflow");
  });
  struct Restore {
    ~Restore() { InjectCheckStreamFault({}); }
  } restore;
  const std::string named = "K99113\n" + GetLangText(12000) + ", record 1, field Name";
  struct Case {
    const char* what;
    bool titled;
    std::vector<Answer> answers;
    std::vector<std::string> chosen;
    std::function<void()> run;
    std::vector<std::string> shown;  // "" stands for the message naming the value
    bool refreshes;                  // the command puts the caption back itself
  };
  const Case cases[] = {
      {"Save", true, {Answer::Ok}, {}, [] { EXPECT_FALSE(mnuFileSave_Click()); }, {"\"mine.rdt\"K99114", ""}, false},
      {"Save As", false, {}, {other.string()}, [] { EXPECT_FALSE(mnuFileSaveAs_Click()); }, {""}, true},
      {"another model's open", true, {Answer::No}, {club.string()}, [] { Commands().Run("mnuFileOpen"); },
       {"K99115", ""}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string kept = SavedFresh(mine, c.titled);
    ChangeData();
    const std::string name = CurrentFile().CurFileName;
    WriteProfileString(SetupFile(), kSetupSection, "LastFile", "elsewhere");
    if (c.refreshes) Window().RefreshCaption();
    else Window().setWindowTitle("as it was");
    const std::string caption = Window().windowTitle().toStdString();
    TestPrompt().Reset();
    for (const Answer a : c.answers) TestPrompt().Script({a});
    chooser.answers = {c.chosen.begin(), c.chosen.end()};
    c.run();
    std::vector<std::string> shown = Shown();
    for (std::string& text : shown)
      if (text == named) text.clear();
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(ReadText(mine) == kept) << "the file was written";
    EXPECT_FALSE(std::filesystem::exists(other));
    EXPECT_EQ(CurrentFile().CurFileName, name);
    EXPECT_EQ(ChannelName(), "Changed");
    EXPECT_TRUE(IsDataChanged());
    EXPECT_EQ(SetupKey("LastFile"), "elsewhere");
    EXPECT_EQ(Window().windowTitle().toStdString(), caption);
  }
  // The same open with the check as it is: the file opens.
  InjectCheckStreamFault({});
  TestPrompt().Reset();
  TestPrompt().Script({Answer::No});
  chooser.answers = {club.string()};
  Commands().Run("mnuFileOpen");
  EXPECT_EQ(ChannelName(), "Club");
  EXPECT_EQ(SetupKey("LastFile"), club.string());
}

// Yes to the save question of New or Read asks for the data to be kept: when that save does
// not happen (its list of values declined, its own question cancelled, its dialog cancelled),
// the command ends there, as Open and closing do, and asks nothing more: New's confirmation,
// OK first, would otherwise give the data up at the next Return, and a read would replace
// them. Every question asked is checked, in order.
TEST_F(SaveQuestionTest, NewAndReadEndWhenTheSaveTheyWereAskedForDoesNotHappen) {
  const auto mine = config_ / "mine.rdt";
  struct Case {
    const char* what;
    bool titled;
    std::vector<Answer> answers;
    std::vector<std::string> asked;  // before the list, "K99610" stands for the list
  };
  const Case cases[] = {
      {"the list declined", true, {Answer::Yes, Answer::Ok, Answer::No}, {kSaveQuestion, "\"mine.rdt\"K99114", "K99610"}},
      {"the save's question cancelled", true, {Answer::Yes, Answer::Cancel}, {kSaveQuestion, "\"mine.rdt\"K99114"}},
      {"the Save As dialog cancelled", false, {Answer::Yes}, {kSaveQuestion}},
  };
  for (const char* command : {"mnuFileNew", "mnuProRead"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(command) + ", " + c.what);
      const std::string kept = SavedFresh(mine, c.titled);
      ChangeData();
      ChineseDigitContact(0, 4600001, "张三");
      TestPrompt().Reset();
      for (const Answer a : c.answers) TestPrompt().Script({a});
      chooser.shown.clear();
      chooser.answers = {};
      Commands().Run(command);
      std::vector<std::string> asked;
      for (const ScriptedPrompt::Shown& shown : TestPrompt().shown)
        asked.push_back(shown.text.rfind("K99610", 0) == 0 ? "K99610" : shown.text);
      EXPECT_EQ(asked, c.asked);
      EXPECT_EQ(chooser.shown.size(), c.titled ? 0u : 1u);
      EXPECT_EQ(ChannelName(), "Changed");
      EXPECT_EQ(ToUtf8(std::as_const(Live()).DigitContacts[0].Name.View()), "张三");
      EXPECT_TRUE(IsDataChanged());
      EXPECT_EQ(ReadText(mine), kept);
      EXPECT_EQ(Transfer().CommMode, kCommIdle);
    }
  // Cancel to the save question is no Yes: New goes on to its confirmation, as before.
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Cancel, Answer::Cancel});
  Commands().Run("mnuFileNew");
  EXPECT_EQ(Shown(), (std::vector<std::string>{kSaveQuestion, "K99112"}));
}

TEST_F(FileCommandsTest, ClosingKeepsTheProgramOpenUnlessTheDataAreSavedOrLeft) {
  ChangeData();
  TestPrompt().Script({Answer::Cancel});
  EXPECT_FALSE(Window().close());
  EXPECT_EQ(Shown(), std::vector<std::string>{kSaveQuestion});
  EXPECT_TRUE(Window().isVisible());

  // Yes, and the Save As dialog of untitled data cancelled: still open, nothing lost.
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Yes});
  EXPECT_FALSE(Window().close());
  EXPECT_EQ(ChannelName(), "Changed");

  // Yes and a save that fails: reported, still open.
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Yes});
  chooser.answers = {(config_ / "failing.rdt").string()};
  InjectWriteFailures(1);
  EXPECT_FALSE(Window().close());
  EXPECT_FALSE(std::filesystem::exists(config_ / "failing.rdt"));
  EXPECT_GE(Shown().size(), 2u);
  EXPECT_TRUE(IsDataChanged());

  // Yes and a save that succeeds: closed.
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Yes});
  chooser.answers = {(config_ / "saved.rdt").string()};
  EXPECT_TRUE(Window().close());
  EXPECT_TRUE(std::filesystem::exists(config_ / "saved.rdt"));
}

TEST_F(FileCommandsTest, ClosingATitledFileWhoseSaveQuestionIsDeclinedStaysOpen) {
  TitledAndChanged();
  TestPrompt().Script({Answer::Yes, Answer::Cancel});
  EXPECT_FALSE(Window().close());
  EXPECT_EQ(Shown(), (std::vector<std::string>{kSaveQuestion, "\"mine.rdt\"K99114"}));
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Yes, Answer::Ok});
  EXPECT_TRUE(Window().close());
  EXPECT_FALSE(IsDataChanged());
}

TEST_F(FileCommandsTest, NoClosesWithoutSaving) {
  ChangeData();
  TestPrompt().Script({Answer::No});
  Commands().Run("mnuFileExit");
  EXPECT_FALSE(Window().isVisible());
  EXPECT_TRUE(chooser.shown.empty());
}

TEST_F(FileCommandsTest, CommandsThatStartWorkAreDisabledWhileWorkRuns) {
  {
    BusyScope busy;
    for (const char* item : {"mnuFileNew", "mnuFileOpen", "mnuFileSave", "mnuProRead", "MnuProWrite", "MnuSetInit"})
      EXPECT_FALSE(Item(item)->isEnabled()) << item;
    EXPECT_TRUE(Item("MnuHelpAbout")->isEnabled());
    EXPECT_FALSE(Window().findChild<QAction*>("TOpenFile")->isEnabled());
    EXPECT_FALSE(Commands().Run("mnuFileNew"));
    EXPECT_FALSE(Window().close());
  }
  EXPECT_TRUE(Item("mnuFileOpen")->isEnabled());
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace tz::test
