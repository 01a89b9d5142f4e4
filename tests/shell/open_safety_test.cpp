// File > Open and the start-up's reopen: a failed open, whichever way it fails, leaves the
// file name, the untitled state, the caption, the descriptors and the data as they were; a
// file longer than any codeplug file is refused before it is read; and what an open puts
// right is not taken for a change of the user's.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "files/headerless.h"
#include "platform/files.h"
#include "platform/pages.h"
#include "tests/shell/session_fixture.h"

namespace tz::test {
namespace {

std::string OpenLanguage() {
  std::string text = SessionLanguage();
  text.replace(text.find("[OTHER]\n"), 8,
               "[OTHER]\n99586=Not opened %1 because %2\n99587=no memory\n99588=Too long %1 %2 %3\n"
               "99553=%1, byte %2\n99554=the length\n");
  return text;
}

std::size_t OpenDescriptors() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

class OpenSafetyTest : public SessionTest {
 protected:
  OpenSafetyTest() : SessionTest(OpenLanguage()) {}

  // The bytes a save of the working data writes now; the file name stays.
  std::string SavedBytes(const char* name) {
    const std::string kept = CurrentFile().CurFileName;
    const bool untitled = CurrentFile().IsUntitled;
    const bool failed = CurrentFile().SaveFailed;
    CurrentFile().CurFileName = (dir / name).string();
    EXPECT_TRUE(SaveCurrentFile());
    CurrentFile().CurFileName = kept;
    CurrentFile().IsUntitled = untitled;
    CurrentFile().SaveFailed = failed;
    return ReadText(dir / name);
  }

  TempDir dir;
};

TEST_F(OpenSafetyTest, EveryWayOutOfAFailedOpenLeavesEverythingAsItWas) {
  Start();
  WriteText(dir / "short.rdt", "V1054");
  {
    // One byte longer than the longest codeplug file, and sparse: nothing to read.
    std::ofstream out(dir / "huge.rdt", std::ios::binary);
    out.seekp(static_cast<std::streamoff>(LargestOpenFile()));
    out.put('\x01');
  }
  struct Way {
    const char* what;
    const char* file;
    bool noRoom;
    std::string message;  // the end of the message shown
  };
  const Way ways[] = {
      // Text 99113 with what of the file could not be read and where: its length field.
      {"a damaged file", "short.rdt", false, ", byte 5"},
      {"no room to read it", "short.rdt", true, " because no memory"},
      {"longer than any codeplug file", "huge.rdt", false,
       " " + std::to_string(LargestOpenFile() + 1) + " " + std::to_string(LargestOpenFile())},
  };
  for (const bool titled : {true, false}) {
    // A titled unchanged codeplug, or untitled changed data.
    const auto setUp = [&] {
      NewFile();
      CurrentFile() = FileState{};
      if (titled) {
        SaveCodeplug(dir / "mine.rdt");
      } else {
        ChangeData("Unsaved");
      }
      Window().setWindowTitle(QString::fromStdString(MainCaption()));
    };
    setUp();
    const std::string bytes = SavedBytes("before.rdt");
    for (const Way& w : ways) {
      SCOPED_TRACE(std::string(w.what) + (titled ? ", titled" : ", untitled"));
      setUp();
      const FileState before = CurrentFile();
      const QString caption = Window().windowTitle();
      const bool changed = IsDataChanged();
      EXPECT_EQ(changed, !titled);
      const std::size_t descriptors = OpenDescriptors();
      TestPrompt().Reset();
      TestPrompt().Script({Answer::No});  // the question about the changed data: open without saving
      if (w.noRoom) {
        // No pages for the file at all: none kept from the reads before either.
        GiveBackReadRoom();
        InjectNoRoomForPages(1);
      }
      chooser.answers = {(dir / w.file).string()};
      Commands().Run("mnuFileOpen");
      ASSERT_FALSE(Shown().empty());
      const std::string said = Shown().back();
      EXPECT_TRUE(said.size() >= w.message.size() &&
                  said.compare(said.size() - w.message.size(), w.message.size(), w.message) == 0)
          << said;
      if (w.message != ", byte 5") {
        EXPECT_NE(said.find((dir / w.file).string()), std::string::npos) << said;
      }
      EXPECT_EQ(CurrentFile().CurFileName, before.CurFileName);
      EXPECT_EQ(CurrentFile().IsUntitled, before.IsUntitled);
      EXPECT_EQ(Window().windowTitle(), caption);
      EXPECT_EQ(IsDataChanged(), changed);
      EXPECT_EQ(OpenDescriptors(), descriptors);
      EXPECT_EQ(SavedBytes("after.rdt"), bytes);
    }
  }
}

// The fullest own files open: the limit refuses nothing a road reads.
TEST_F(OpenSafetyTest, TheLongestCodeplugFileIsNotRefusedByItsLength) {
  Start();
  SaveCodeplug(dir / "mine.rdt");
  // A file exactly as long as the limit passes the length check; its contents are then judged
  // by the readers.
  std::filesystem::resize_file(dir / "mine.rdt", LargestOpenFile());
  TestPrompt().Reset();
  chooser.answers = {(dir / "mine.rdt").string()};
  Commands().Run("mnuFileOpen");
  for (const std::string& m : Shown()) EXPECT_EQ(m.find("Too long"), std::string::npos) << m;
}

// A file holding what an open puts right (repeated members, ring flags beyond their bit): the
// data opened are the baseline, so neither the open nor a second Open asks the save question.
TEST_F(OpenSafetyTest, WhatAnOpenPutsRightIsNoChange) {
  struct Fix {
    const char* what;
    std::function<void(Codeplug&)> spoil;
    std::function<bool(const Codeplug&)> putRight;
  };
  const Fix fixes[] = {
      {"a zone with repeated members",
       [](Codeplug& c) {
         c.Zones[0].Valid = 1;
         c.Zones[0].ZoneName.AssignEnded(CpBytes("Zone"));
         c.Zones[0].CH_Count = 4;
         c.Zones[0].CH_Index.fill(-1);
         c.Zones[0].CH_Index[0] = 0;
         c.Zones[0].CH_Index[1] = 1;
         c.Zones[0].CH_Index[2] = 0;
         c.Zones[0].CH_Index[3] = 1;
       },
       [](const Codeplug& c) { return c.Zones[0].CH_Count == 2; }},
      {"a scan list with repeated members",
       [](Codeplug& c) {
         c.ScanLists[0].Valid = 1;
         c.ScanLists[0].CH_Count = 3;
         c.ScanLists[0].CH_Index.fill(-1);
         c.ScanLists[0].CH_Index[0] = 1;
         c.ScanLists[0].CH_Index[1] = 1;
         c.ScanLists[0].CH_Index[2] = 0;
       },
       [](const Codeplug& c) { return c.ScanLists[0].CH_Count == 2; }},
      {"ring flags beyond their bit",
       [](Codeplug& c) {
         c.RadioData.option.MsgRing = 3;
         c.RadioData.option.CallRing = 2;
       },
       [](const Codeplug& c) { return c.RadioData.option.MsgRing == 1 && c.RadioData.option.CallRing == 1; }},
  };
  for (const bool atStartUp : {false, true}) {
    for (const Fix& f : fixes) {
      SCOPED_TRACE(std::string(f.what) + (atStartUp ? ", reopened at start-up" : ", File > Open"));
      session_.reset();
      InitAllData();
      for (int i = 0; i < 2; ++i) {
        Live().Channels[i].Valid = 1;
        Live().Channels[i].RX_Fre = 145.0 + i;
      }
      f.spoil(Live());
      const auto path = dir / "repeats.rdt";
      CurrentFile().CurFileName = path.string();
      ASSERT_TRUE(SaveCurrentFile());
      CurrentFile() = FileState{};
      WriteProfileString(SetupFile(), kSetupSection, "LastFile", atStartUp ? path.string() : "");
      TestPrompt().Reset();
      Start();
      if (!atStartUp) {
        chooser.answers = {path.string()};
        Commands().Run("mnuFileOpen");
      }
      ASSERT_EQ(CurrentFile().CurFileName, path.string());
      EXPECT_TRUE(f.putRight(Live()));  // the fixture shows what the open puts right
      EXPECT_FALSE(IsDataChanged());
      TestPrompt().Reset();
      chooser.answers = {path.string()};
      Commands().Run("mnuFileOpen");
      for (const std::string& m : Shown()) EXPECT_NE(m, "K99115");
    }
  }
}

}  // namespace
}  // namespace tz::test
