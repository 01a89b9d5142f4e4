// The form this model's file gives data back in: data an import leaves (values the file does
// not store, or stores in one form only) put in that form save and read back unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/file_image.h"
#include "core/lang.h"
#include "files/container.h"
#include "files/file_form.h"
#include "files/file_keeps.h"
#include "platform/codepage.h"
#include "platform/prompt.h"
#include "tests/files/open_fixture.h"

namespace tz {
namespace {

class FileForm : public test::OpenOverSample {
 protected:
  // Values a merge of another model's data can leave in the working tables, each off the form
  // the file's reader gives.
  static void LikeAnImportLeaves(Codeplug& cp) {
    cp.Zones[3].Valid = 2;
    cp.Zones[3].ID = 9;
    cp.Zones[3].CH_Count = 1;
    cp.Zones[3].CH_Index[0] = 0;
    cp.Channels[0].Valid = 1;
    cp.Channels[0].DigiAprsUpDate = 4;
    cp.FmChannels[6].Valid = 0;
    cp.FmChannels[6].Scan = 1;
    cp.GCallList[4].Valid = 1;
    cp.GCallList[4].G_Count = 0;
    cp.RadioData.Tone5Data.Tone5Info[8].Valid = 0;
    cp.RadioData.Tone5Data.Tone5Info[8].ToneLong = 0;
    cp.RadioData.Tone5Data.Tone5Info[8].ID = 0;
    cp.RoamZones[2].Valid = 3;
    cp.RoamZones[2].RomaCH_Count = 0;
    Contacts& group = cp.DigitContacts[5];
    group.Valid = 1;
    group.ID = 6;
    group.Call_Type = 1;
    group.Code = 4105;
    group.MyFriend = 1;
    Contacts& odd = cp.DigitContacts[7];
    odd.Valid = 1;
    odd.ID = 3;  // a record number off its slot
    odd.Call_Type = 0;
    odd.Code = 4107;
    odd.MyFriend = 2;
    // Texts the packing carries only in part (a DEL, a double-byte character in code page
    // 936), in a packed and in a plain list.
    Contacts& wide = cp.DigitContacts[11];
    wide.Valid = 1;
    wide.ID = 12;
    wide.Code = 4111;
    wide.Name.AssignEnded(CpBytes("Ann\x7F\xB0\xA1"));
    wide.City.AssignEnded(CpBytes("Z\x80rich"));  // 0x80: one byte, no lead byte in 936
    Contacts& plain = cp.Contacts[4];
    plain.Valid = 1;
    plain.ID = 5;
    plain.Code = 4004;
    plain.Name.AssignEnded(CpBytes("Ann\x7F\xB0\xA1"));
    // A DTMF code of no symbols and a quick call of no kind: the file stores neither.
    cp.RadioData.DTMFData.DTMFEncInfo[15].Length = 0;
    cp.RadioData.DTMFData.DTMFEncInfo[15].Code.AssignEnded("AB");
    cp.RadioData.OneKeyData.QiuckCall[1].Kind = 0;
    cp.RadioData.OneKeyData.QiuckCall[1].Call_ID = 29;
    Contacts& unused = cp.DigitContacts[9];
    unused.Valid = 0;
    unused.Code = 0;
    unused.Name.AssignEnded("left over");
  }
  // Saved as this model's file and read back into the file image.
  void SaveAndReadBack() {
    CurrentFile().CurFileName = (dir_ / "form.rdt").string();
    ASSERT_TRUE(SaveCurrentFile());
    ASSERT_TRUE(Load_FileData(CurrentFile().CurFileName, LoadMode::ImageOnly, LoadNotice::Silent));
  }
};

TEST_F(FileForm, DataInTheFilesFormSaveAndReadBackUnchanged) {
  LikeAnImportLeaves(Live());
  ImageAsFileKeepsIt(Live());
  const Codeplug& cp = Live();
  EXPECT_EQ(cp.Zones[3].Valid, 1);
  EXPECT_EQ(cp.Zones[3].ID, 4);
  // A value past what its field holds is kept as it stands: the file holds the byte, and
  // taking it into the field's values (and listing it) is the open's.
  EXPECT_EQ(cp.Channels[0].DigiAprsUpDate, 4);
  EXPECT_EQ(cp.FmChannels[6].Scan, 0);
  EXPECT_EQ(cp.GCallList[4].Valid, 0);
  EXPECT_EQ(cp.RadioData.Tone5Data.Tone5Info[8].ToneLong, 70);
  EXPECT_EQ(cp.RadioData.Tone5Data.Tone5Info[8].ID, 9);
  EXPECT_EQ(cp.RoamZones[2].Valid, 1);
  EXPECT_EQ(cp.DigitContacts[5].MyFriend, 0);
  EXPECT_EQ(cp.DigitContacts[7].ID, 8);
  EXPECT_EQ(cp.DigitContacts[7].MyFriend, 1);
  EXPECT_EQ(cp.DigitContacts[9].Code, 10);
  EXPECT_EQ(cp.DigitContacts[11].Name.Text(), "Ann??"_cp);
  EXPECT_EQ(cp.DigitContacts[11].City.Text(), "Z?rich"_cp);
  EXPECT_EQ(cp.Contacts[4].Name.Text(), CpBytes("Ann\x7F\xB0\xA1"));
  EXPECT_EQ(cp.RadioData.DTMFData.DTMFEncInfo[15].Code.Text(), ""_cp);
  EXPECT_EQ(cp.RadioData.OneKeyData.QiuckCall[1].Call_ID, 0);
  SaveAndReadBack();
  test::TakeFieldsTheFileDoesNotCarry(File(), Live());
  EXPECT_FALSE(IsDataChanged()) << test::FirstDifference(File(), Live());
  EXPECT_EQ(File().DigitContacts[7].Code, 4107);
  EXPECT_EQ(File().DigitContacts[7].MyFriend, 1);
}

TEST_F(FileForm, WithoutItTheFileGivesOtherDataBack) {
  // The same values as they stand: the file read back differs (the fault the form mends).
  LikeAnImportLeaves(Live());
  SaveAndReadBack();
  test::TakeFieldsTheFileDoesNotCarry(File(), Live());
  EXPECT_TRUE(IsDataChanged());
}

}  // namespace
}  // namespace tz

namespace tz {
namespace {

TEST_F(FileForm, WhatTheFileWouldWrapCutOrLimitOpensAtTheNearestValueAndIsListed) {
  // A save writes every value as the format says: a byte keeps the value's low eight bits,
  // a packed contact its low 24 bits of code, an offset past three bytes their largest. Asked
  // before another kind of file becomes the working data, each is put to the nearest value its
  // field holds instead (not its low bits) and listed with its place, the value in the file and
  // the value taken; the same values within the file's range are taken as they are.
  struct Case {
    const char* what;
    void (*put)(Codeplug&, bool fits);
    double (*taken)(const Codeplug&);
    double expected;
    const char* line;  // ends the line of the list
    std::string list = {};  // the list entry the line names, where the value lies in one
  };
  const Case cases[] = {
      // A setting whose every byte value the radio takes, so that only the file's byte limits it.
      {"a setting of one byte", [](Codeplug& cp, bool fits) { cp.RadioData.option.PreWave = fits ? 255 : 12288; },
       [](const Codeplug& cp) { return double(cp.RadioData.option.PreWave); }, 255, "field PreWave: 12288 -> 255"},
      {"a digital contact's code",
       [](Codeplug& cp, bool fits) {
         Contacts& c = cp.DigitContacts[3];
         c.Valid = 1;
         c.Code = fits ? 0xFFFFFF : 0x1000000;
       },
       [](const Codeplug& cp) { return double(cp.DigitContacts[3].Code); }, 0xFFFFFF,
       "record 4, field Code: 16777216 -> 16777215"},
      {"a contact's call type",
       [](Codeplug& cp, bool fits) {
         cp.DigitContacts[2].Valid = 1;
         cp.DigitContacts[2].Call_Type = fits ? 2 : 4;
       },
       [](const Codeplug& cp) { return double(cp.DigitContacts[2].Call_Type); }, 2, "record 3, field Call_Type: 4 -> 2"},
      // (An auto-repeater offset the file limits, past 167.77215 MHz, lies past what an entry
      // may hold as well, 90 MHz: the open takes it there, texts_and_offsets_open_test.cpp.)
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (const bool fits : {false, true}) {
      GetCurAllData();
      test::TestPrompt().Reset();
      k.put(File(), fits);
      ASSERT_TRUE(ImageFitsFile());
      EXPECT_DOUBLE_EQ(k.taken(File()), k.expected);
      if (fits) {
        EXPECT_TRUE(Shown().empty());
        continue;
      }
      ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
      const auto& list = test::TestPrompt().shown[0];
      EXPECT_TRUE(list.list);
      ASSERT_EQ(list.lines.size(), 1u);
      const std::string& line = list.lines[0];
      EXPECT_TRUE(line.ends_with(k.line)) << line;
      if (!k.list.empty()) EXPECT_TRUE(line.starts_with(k.list)) << line;
    }
  }
  // A save writes such a value as the format says (its low byte): only the open takes another.
  GetCurAllData();
  Live().RadioData.option.Gps = 300;
  CurrentFile().CurFileName = (dir_ / "wrapped.rdt").string();
  EXPECT_TRUE(SaveCurrentFile());
}

// The fresh-start digital contacts are already the form the reader gives an unused slot, so
// the pass that puts the image in its file form may stop where the fresh tail starts: run over
// every slot of a table holding them (nothing known fresh), it changes none.
TEST(FileFormFreshTail, FreshDigitalContactsAreTheFormOfAnUnusedSlot) {
  ASSERT_TRUE(File().DigitContacts.IsFresh());
  Codeplug whole = File();
  (void)whole.DigitContacts.data();  // every slot may now hold anything
  ASSERT_EQ(whole.DigitContacts.Head().size(), whole.DigitContacts.size());
  const std::uint64_t before = whole.DigitContacts.ChangeCount();
  ImageAsFileKeepsIt(whole);
  EXPECT_EQ(whole.DigitContacts.ChangeCount(), before);

  ImageAsFileKeepsIt(File());
  EXPECT_TRUE(File().DigitContacts.IsFresh());
}

// ---- What a save cannot keep.

// A codeplug holding each kind of value this model's file does not keep as it is, beside the
// same kinds of value that it keeps.
void HoldValuesTheFileChanges(Codeplug& cp) {
  Contacts& chinese = cp.DigitContacts[0];  // a private call, its friend mark kept
  chinese.Valid = 1;
  chinese.Call_Type = 0;
  chinese.Code = 4600001;
  chinese.Name.AssignEnded(FromUtf8("张三"));
  chinese.City.AssignEnded(FromUtf8("深圳"));
  chinese.CallSign.AssignEnded("BG7ABC");
  chinese.MyFriend = 1;
  Contacts& group = cp.DigitContacts[1];
  group.Valid = 1;
  group.Call_Type = 1;
  group.Code = 4600002;
  group.Name.AssignEnded("Talk group");
  group.MyFriend = 1;  // a group call's mark: not stored
  Contacts& odd = cp.DigitContacts[2];
  odd.Valid = 1;
  odd.Call_Type = 0;
  odd.Code = 4600003;
  odd.Name.AssignEnded(CpBytes("Ann\x7F"));  // the last 7-bit code, 127, is none the packing keeps
  odd.MyFriend = 3;                           // stored as a mark, read back as 1
  Contacts& unused = cp.DigitContacts[3];
  unused.Valid = 0;
  unused.Name.AssignEnded(FromUtf8("王五"));  // not in use: the file keeps no such record
  Contacts& plain = cp.Contacts[0];
  plain.Valid = 1;
  plain.Name.AssignEnded(FromUtf8("李四"));  // packed only in the English edition
  plain.MyFriend = 1;                       // the contact list's marks are not stored
  cp.SelfCode[0].Valid = 1;
  cp.SelfCode[0].CC = 5;
  cp.SelfCode[1].Valid = 0;
  cp.SelfCode[1].CC = 7;
  cp.RadioData.Tone5Data.CurTone5DefineTS[3] = 12345;
  cp.RadioData.Tone2Data.Decode_FirstTone = 1000.5;
}

// Each value a save changes is listed with its place, as it is and as the file gives it back:
// a text of a packed contact with a character past 7 bits ("?" for each character), a friend
// mark the file does not store or stores as 1, a radio ID's colour code, the user-defined
// 5-tone standard and the 2-tone decode settings (the fresh start's when read back). Records
// not in use, and what the file keeps, are not listed; nor is what a codeplug just opened
// from this model's file holds.
TEST_F(FileForm, ASaveListsEveryValueTheFileCannotKeep) {
  ASSERT_TRUE(InitAllData());
  EXPECT_TRUE(ValuesTheFileChanges(Live()).empty());
  HoldValuesTheFileChanges(Live());
  const std::string digital = GetLangText(12017) + ", record ";
  const std::vector<std::string> common = {
      GetLangText(12001) + ", record 1, field CC: 5 -> 0",
  };
  struct Case {
    const char* edition;
    std::vector<std::string> contacts;
  };
  const Case cases[] = {
      {"", {GetLangText(12005) + ", record 1, field MyFriend: 1 -> 0"}},
      {"Soft_English",
       {GetLangText(12005) + ", record 1, field Name: 李四 -> ??", GetLangText(12005) + ", record 1, field MyFriend: 1 -> 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    Settings().EditionName = c.edition;
    std::vector<std::string> expected = {GetLangText(12022) + ", field CurTone5DefineTS[4]: 12345 -> 12700",
                                         GetLangText(12023) + ", field Decode_FirstTone: 1000.5 -> 321.7"};
    expected.insert(expected.end(), common.begin(), common.end());
    expected.insert(expected.end(), c.contacts.begin(), c.contacts.end());
    for (const char* line : {"1, field Name: 张三 -> ??", "1, field City: 深圳 -> ??", "2, field MyFriend: 1 -> 0",
                             "3, field Name: Ann\x7F -> Ann?", "3, field MyFriend: 3 -> 1"})
      expected.push_back(digital + line);
    EXPECT_EQ(TakenLines(Live(), ValuesTheFileChanges(Live())), expected);
  }
  Settings().EditionName = "";
}

// A save that cannot keep a value asks before anything is written, naming each, once, the
// values the file limits after them (and not again after the write). No writes nothing: the
// old file stays byte for byte and the data count as changed. Yes writes the file as it keeps
// them, and a reopen gives them as listed. A save that changes nothing asks nothing.
TEST_F(FileForm, ASaveThatCannotKeepAValueAsksFirst) {
  std::vector<std::vector<std::string>> asked;
  bool answer = false;
  const SaveChangesQuestion question = [&](const FileChanges& changes) {
    asked.push_back(changes.Lines());
    return answer;
  };
  CurrentFile().CurFileName = (dir_ / "kept.rdt").string();
  ASSERT_TRUE(SaveCurrentFile(question));
  EXPECT_TRUE(asked.empty());
  const std::string before = test::ReadText(dir_ / "kept.rdt");
  HoldValuesTheFileChanges(Live());
  Live().AutoRepFreqs[3] = 200.0;  // past the three bytes of 10 Hz the file gives an offset
  // The offset the file limits is named where it lies, as the file gives it back.
  const std::vector<std::string> lines = TakenLines(Live(), ValuesTheFileChanges(Live()));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines.back(), GetLangText(12018) + ", record 4: 200 -> 167.77215");

  test::TestPrompt().Reset();
  EXPECT_FALSE(SaveCurrentFile(question));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], lines);
  EXPECT_EQ(test::ReadText(dir_ / "kept.rdt"), before);
  EXPECT_TRUE(IsDataChanged());
  EXPECT_TRUE(test::TestPrompt().shown.empty());

  answer = true;
  EXPECT_TRUE(SaveCurrentFile(question));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], lines);
  // Told once, before: only the save's own word comes after.
  ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
  EXPECT_EQ(test::TestPrompt().shown[0].text, "Save File OK");
  ASSERT_TRUE(Load_FileData(CurrentFile().CurFileName, LoadMode::ImageOnly, LoadNotice::Silent));
  EXPECT_EQ(File().DigitContacts[0].Name.Text(), "??"_cp);
  EXPECT_EQ(File().DigitContacts[0].City.Text(), "??"_cp);
  EXPECT_EQ(File().DigitContacts[0].MyFriend, 1);
  EXPECT_EQ(File().DigitContacts[1].MyFriend, 0);
  EXPECT_EQ(File().DigitContacts[2].MyFriend, 1);
  EXPECT_EQ(File().SelfCode[0].CC, 0);
  EXPECT_EQ(File().RadioData.Tone5Data.CurTone5DefineTS[3], 12700);
  EXPECT_DOUBLE_EQ(File().AutoRepFreqs[3], 167.77215);
  // Read back, the file holds nothing more that it changes.
  EXPECT_TRUE(ValuesTheFileChanges(File()).empty());
}

}  // namespace
}  // namespace tz