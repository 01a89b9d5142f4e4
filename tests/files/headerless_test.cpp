// Older codeplug files without the container: full and compact bodies, the old header
// record, other models' raw files, and files that must be refused without a change.
#include "files/headerless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/field_values.h"
#include "core/codeplug.h"
#include "core/file_image.h"
#include "core/lang.h"
#include "core/progress.h"
#include "files/container.h"
#include "files/field_stream_frame.h"
#include "files/file_keeps.h"
#include "files/importers.h"
#include "tests/common/ref_walk.h"
#include "tests/files/open_fixture.h"
#include "tests/files/stream_builder.h"

namespace tz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::FileError;
using test::T;

// Entries in use must agree field by field; the others only in being unused (a compact file
// leaves moved records behind in slots it marks empty).
template <class Tab>
void ExpectSameUsed(const Tab& got, const Tab& want, const char* name) {
  int reported = 0;
  for (std::size_t i = 0; i < Tab::size() && reported < 3; ++i) {
    const bool used = got[i].Valid > 0 || want[i].Valid > 0;
    if (used ? test::Same(got[i], want[i]) : got[i].Valid == want[i].Valid) continue;
    ADD_FAILURE() << name << " entry " << i << " differs";
    ++reported;
  }
}

class ProgressRecorder : public ProgressReport {
 public:
  void ShowProgress(const std::string& title) override { titles.push_back(title); }
  void StepProgress() override { ++steps; }
  void EndShow_Progress() override { ++ended; }
  std::vector<std::string> titles;
  int steps = 0;
  int ended = 0;
};

class Headerless : public test::OpenOverSample {
 protected:
  void AddToSample(Codeplug& cp) override {
    cp.Channels[20].Valid = 1;
    cp.Channels[20].Name = T<16>("before");
  }
  void SetUp() override {
    OpenOverSample::SetUp();
    openName_ = "old.dcf";

    // The file's codeplug: a fresh start with entries away from the front of each table.
    src_ = std::make_unique<Codeplug>();
    Codeplug& s = *src_;
    ResetToFreshStart(s);
    test::LikeReaderGives(s);
    s.Channels[9].Valid = 1;
    s.Channels[9].RX_Fre = 439.1;
    s.Channels[9].Name = T<16>("nine");
    s.SelfCode[7] = {8, 1, 1234567, 0, T<26>("radio"), {}};
    s.Zones[5].Valid = 1;
    s.Zones[5].ZoneName = T<16>("zone");
    s.Zones[5].CH_Count = 2;
    s.Zones[5].CH_Index[0] = 0;
    s.Zones[5].CH_Index[1] = 9;
    s.ScanLists[4].Valid = 1;
    s.ScanLists[4].Name = T<16>("scan");
    s.ScanLists[4].ScanSet.Scn_PriorityCH1 = 3;
    s.CBs[100].Valid = 1;
    s.CBs[100].CallID = T<14>("123");
    s.CBs[100].Num = 3;
    for (int i : {3, 9999}) {
      Contacts& c = s.Contacts[i];
      c.Valid = 1;
      c.Name = T<16>("contact " + std::to_string(i));
      c.Call_Type = 1;
    }
    for (int i : {1, 250000, 499999}) {
      Contacts& c = s.DigitContacts[i];
      c.Valid = 1;
      c.Name = T<16>("digital " + std::to_string(i));
      c.City = T<15>("City");
      c.Ring = 1;
    }
    s.SpareTable2[17].Valid = 1;
    s.SpareTable2[17].Value1 = 99;
    s.SmsBox1[3].Valid = 1;
    s.SmsBox1[3].Context = T<200>("box");
    s.PreSMS[50].Valid = 1;
    s.PreSMS[50].Context = T<200>("prefab");
    s.FmChannels[60].Valid = 1;
    s.FmChannels[60].RxFre = 99.9;
    s.SpareRecords[40000].Valid = 1;
    s.SpareRecords[40000].BlobLength = 3;
    s.SpareBlobs[40000] = {1, {7, 8, 9}};
    s.GCallList[200].Valid = 1;
    s.GCallList[200].G_Name = T<35>("group");
    s.GCallList[200].G_Count = 2;
    s.GCallList[200].G_Call[0] = 3;
    s.GCallList[200].G_Call[1] = 9999;
    s.EMGCodes[5] = {1, 2};
    s.AutoRepFreqs[6] = 7.6;
    s.Tone2Decodes[2].Valid = 1;
    s.Tone2Decodes[2].FirstTone = 1000;
    s.ToneTip.S[0].Freq = 1234;
    s.GpsExampleText = T<32>("gps text");
    s.OptionalEx.OptEx(44) = 1;  // the second FM band: another value than a new codeplug's
    // Each reference as its row lets it stand (a work zone naming the zone in use), so that
    // the file opens as it is.
    test::SettleEveryReference(s);
  }
  void TearDown() override {
    OpenOverSample::TearDown();
    SetProgress(nullptr);
  }
  // The file's digital contacts only two, in slots 1 and 20 ("digital 1", "digital 20").
  void FewDigitalContacts() {
    src_->DigitContacts.Reset();
    for (int i : {1, 20}) {
      Contacts& c = src_->DigitContacts[i];
      c.Valid = 1;
      c.ID = i + 1;
      c.Name = T<16>("digital " + std::to_string(i));
      c.Code = 1000 + i;
    }
  }

  // The tables both bodies carry.
  void ExpectBodyTables(const Codeplug& got) {
    const Codeplug& s = *src_;
    EXPECT_EQ(test::Differences(got.RadioData, s.RadioData), "");
    ExpectSameUsed(got.Channels, s.Channels, "channel");
    ExpectSameUsed(got.SelfCode, s.SelfCode, "radio ID");
    ExpectSameUsed(got.Zones, s.Zones, "zone");
    ExpectSameUsed(got.CBs, s.CBs, "address book");
    ExpectSameUsed(got.Contacts, s.Contacts, "contact");
    ExpectSameUsed(got.DigitContacts, s.DigitContacts, "digital contact");
    ExpectSameUsed(got.SpareTable2, s.SpareTable2, "spare table");
    ExpectSameUsed(got.SmsBox1, s.SmsBox1, "SMS box");
    ExpectSameUsed(got.PreSMS, s.PreSMS, "SMS");
    ExpectSameUsed(got.FmChannels, s.FmChannels, "FM channel");
    ExpectSameUsed(got.SpareRecords, s.SpareRecords, "spare record");
    EXPECT_EQ(got.SpareBlobs[40000], s.SpareBlobs[40000]);
    ExpectSameUsed(got.GCallList, s.GCallList, "group list");
    test::ExpectSameTable(got.EMGCodes, s.EMGCodes, "code pair");
    test::ExpectSameTable(got.AutoRepFreqs, s.AutoRepFreqs, "offset");
    ExpectSameUsed(got.Tone2Decodes, s.Tone2Decodes, "2-tone decode");
  }

  std::unique_ptr<Codeplug> src_;
};

// A compact file keeps each table's records in use in rising order of their slots, each naming
// its slot by its number (ID). A radio ID whose number names no slot stays at its place in the
// file, one whose number another record gives is kept at the next free slot, and each is said; a receive group list without a member, which the radio does
// not take, is left out and said: each by its name, what it holds and its place, nothing else
// lost.
TEST_F(Headerless, ACompactRecordThatCannotGoWhereItsNumberSaysAndAListWithoutMembersAreSaid) {
  Codeplug& s = *src_;
  s.RadioData.option.File_Optimization = 1;
  s.RadioData.option.GroupCallS_Ext = 1;
  s.SelfCode[7].Valid = 0;
  s.SelfCode[0] = {1, 1, 1001, 0, T<26>("first"), {}};
  s.SelfCode[1] = {3, 1, 1003, 0, T<26>("third"), {}};
  s.SelfCode[2] = {3, 1, 1005, 0, T<26>("fifth"), {}};  // its number damaged from 5 to 3
  s.SelfCode[3] = {0, 1, 1007, 0, T<26>("none"), {}};   // and this one's to 0
  s.GCallList[20].Valid = 1;
  s.GCallList[20].G_Name = T<35>("empty");
  s.GCallList[20].G_Count = 0;
  test::SettleEveryReference(s);
  ASSERT_TRUE(Open(test::BuildHeaderless(s), LoadNotice::Silent)) << testing::PrintToString(Shown());
  const std::string ids = "Radio ID List, record ";
  EXPECT_EQ(test::ShownRecordLines(),
            (std::vector<std::string>{
                "\"fifth\", ID 1005, " + ids + "3 in the file: it names record 3, which \"third\", ID 1003, " + ids +
                    "2 in the file holds; kept as record 5",
                "\"none\", ID 1007, " + ids + "4 in the file: its number 0 names no record of the list; kept as record 4",
                "\"empty\", no member, Receive Group Lists, record 21: left out, as the radio takes no receive group list "
                "without a member"}));
  std::vector<std::pair<std::size_t, std::string>> used;
  const auto radioIds = std::as_const(Live()).SelfCode.Head();
  for (std::size_t p = 0; p < radioIds.size(); ++p)
    if (radioIds[p].Valid > 0) used.emplace_back(p, ToUtf8(radioIds[p].Name.View()));
  EXPECT_EQ(used, (std::vector<std::pair<std::size_t, std::string>>{{0, "first"}, {2, "third"}, {3, "none"}, {4, "fifth"}}));
  EXPECT_EQ(Live().GCallList[20].Valid, 0);
  EXPECT_EQ(Live().GCallList[200].Valid, 1);
}

TEST_F(Headerless, AFullBodyOpensAndWhatItLacksTakesFreshStartValues) {
  const Bytes file = test::BuildHeaderless(*src_);
  ASSERT_TRUE(Open(file));
  EXPECT_EQ(Shown(), std::vector<std::string>{kLoadOk});
  ExpectBodyTables(Live());
  test::ExpectSameTable(Live().ScanLists, src_->ScanLists, "scan list");
  // Nothing of the codeplug open before: the tables the body lacks are a fresh start's.
  kept_ = std::make_unique<Codeplug>();
  Codeplug& fresh = *kept_;
  ResetToFreshStart(fresh);
  EXPECT_EQ(test::Differences(Live().Aprs, fresh.Aprs), "");
  EXPECT_EQ(test::Differences(Live().OptionalEx, fresh.OptionalEx), "");
  EXPECT_EQ(test::Differences(Live().TalkAlias, fresh.TalkAlias), "");
  EXPECT_EQ(test::Differences(Live().ToneTip, fresh.ToneTip), "");
  test::ExpectSameTable(Live().RoamChannels, fresh.RoamChannels, "roaming channel");
  test::ExpectSameTable(Live().EMGCode32, fresh.EMGCode32, "AES key");
  test::ExpectSameTable(Live().Arc4Keys, fresh.Arc4Keys, "ARC4 key");
  test::ExpectSameTable(Live().AmChannels, fresh.AmChannels, "AM channel");
  test::ExpectSameTable(Live().ZoneBars, fresh.ZoneBars, "zone bar");
  EXPECT_FALSE(IsDataChanged());
  // The data are this model's now, but not in a file of its own: Save asks for a name.
  EXPECT_TRUE(CurrentFile().IsUntitled);
  EXPECT_EQ(CurrentFile().CurFileName, (dir_ / "old.dcf").string());

  ASSERT_TRUE(Open(file, LoadNotice::Silent));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(Headerless, ACompactBodyExpandsByRecordId) {
  struct Form {
    std::uint8_t packed, packedDigital, groupsExt, priorityCurrent;
  };
  for (const Form f : {Form{1, 1, 1, 0}, Form{0, 0, 0, 1}}) {
    SCOPED_TRACE(f.packed);
    option& o = src_->RadioData.option;
    o.File_Optimization = 1;
    o.Contact_Compression = f.packed;
    o.RX_Contact_Compression = f.packedDigital;
    o.GroupCallS_Ext = f.groupsExt;
    o.Scan_Pri_Current = f.priorityCurrent;
    Tone5Data& t5 = src_->RadioData.Tone5Data;
    t5.UncodeTones2.AssignEnded("");
    t5.UncodeTones_Reserved.Assign("12345");
    ProgressRecorder progress;
    SetProgress(&progress);
    ASSERT_TRUE(Open(test::BuildHeaderless(*src_)));
    SetProgress(nullptr);

    // Older files kept an empty 5-tone decode code in another field, which this model's file
    // does not keep: the code moves, and that field opens as a save and a reopen give it.
    EXPECT_EQ(Live().RadioData.Tone5Data.UncodeTones2.Raw().Bytes(), std::string("12345\0 ", 7));
    EXPECT_EQ(test::ShownFormLines(), std::vector<std::string>{"5-Tone, field UncodeTones_Reserved: 12345 -> "});
    t5.UncodeTones2 = Live().RadioData.Tone5Data.UncodeTones2;
    t5.UncodeTones_Reserved = Live().RadioData.Tone5Data.UncodeTones_Reserved;
    ExpectBodyTables(Live());
    EXPECT_EQ(Live().ToneTip.S[0].Freq, 1234);
    EXPECT_EQ(Live().GpsExampleText.Text(), "gps text"_cp);
    EXPECT_EQ(Live().OptionalEx.OptEx(44), 1);
    // Files that kept the priority channels one lower say so.
    EXPECT_EQ(Live().ScanLists[4].ScanSet.Scn_PriorityCH1, f.priorityCurrent ? 3 : 4);
    EXPECT_EQ(Live().ScanLists[4].ScanSet.Scn_PriorityCH2, 0);
    EXPECT_EQ(Live().Channels[0].Valid, 1);
    EXPECT_EQ(Live().Channels[9].ID, 10);
    EXPECT_EQ(Live().Channels[2].Valid, 0);
    EXPECT_EQ(Live().DigitContacts[0].Valid, 0);
    EXPECT_EQ(progress.titles, std::vector<std::string>{GetLangText(30600)});
    EXPECT_GE(progress.steps, 3);
    EXPECT_EQ(progress.ended, 1);
    EXPECT_FALSE(IsDataChanged());
  }
}

// An open costs the slots its records reach, not the table's capacity: a compact body whose few
// digital contacts lie in the first slots, packed or plain, leaves the half a million slots
// after them unmade (their fresh-start records, without their pages), in the file image and in
// the working data.
TEST_F(Headerless, ACompactBodyMakesOnlyTheDigitalContactSlotsItsRecordsReach) {
  Codeplug& s = *src_;
  FewDigitalContacts();
  for (const std::uint8_t packed : {std::uint8_t{1}, std::uint8_t{0}}) {
    SCOPED_TRACE(packed ? "packed" : "plain");
    s.RadioData.option.File_Optimization = 1;
    s.RadioData.option.RX_Contact_Compression = packed;
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(test::BuildHeaderless(s), LoadNotice::Silent)) << testing::PrintToString(Shown());
    EXPECT_EQ(std::as_const(Live()).DigitContacts[20].Name.Text(), "digital 20"_cp);
    EXPECT_LE(File().DigitContacts.FreshFrom(), 21u);
    EXPECT_LE(Live().DigitContacts.FreshFrom(), 21u);
  }
}

// A receive group list ends at its first member below 0 (a member damaged in its top byte is
// one): an older file with such a member opens with the list ended there, as this model's file
// keeps it, and says so with the list, the count and the member that ends it, in every form
// the file may keep its group lists in (the full body's older form, the compact body's either).
TEST_F(Headerless, AGroupListEndedAtAMemberBelowZeroIsListed) {
  // Members that name contacts in use, the third damaged.
  for (int i : {4, 5, 6}) {
    Contacts& c = src_->Contacts[i];
    c.Valid = 1;
    c.Name = T<16>("member " + std::to_string(i));
    c.Call_Type = 1;
  }
  GroupCallS_64& g = src_->GCallList[200];
  g.G_Count = 5;
  g.G_Call[0] = 3;
  g.G_Call[1] = 9999;
  g.G_Call[2] = -7;
  g.G_Call[3] = 4;
  g.G_Call[4] = 5;
  struct Form {
    const char* what;
    std::uint8_t compact, groupsExt;
  };
  for (const Form f : {Form{"full body", 0, 0}, Form{"compact, older group lists", 1, 0},
                       Form{"compact, group lists of 64", 1, 1}}) {
    SCOPED_TRACE(f.what);
    src_->RadioData.option.File_Optimization = f.compact;
    src_->RadioData.option.GroupCallS_Ext = f.groupsExt;
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(test::BuildHeaderless(*src_))) << testing::PrintToString(Shown());
    const GroupCallS_64& got = Live().GCallList[200];
    EXPECT_EQ(got.Valid, 1);
    EXPECT_EQ(got.G_Count, 2);
    EXPECT_EQ(got.G_Call[0], 3);
    EXPECT_EQ(got.G_Call[1], 9999);
    EXPECT_EQ(test::ShownChangeLines(),
              std::vector<std::string>{
                  "Receive Group Lists, record 201, field G_Count: 5 -> 2 (the list ends at member 3, which holds -7)"});
    EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{kLoadOk});
    EXPECT_FALSE(IsDataChanged());
  }
  // A list whose members are all 0 or above opens as it is, and nothing is said.
  g.G_Call[2] = 6;
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(test::BuildHeaderless(*src_)));
  EXPECT_EQ(Live().GCallList[200].G_Count, 5);
  EXPECT_EQ(Shown(), std::vector<std::string>{kLoadOk});
}

// Whatever opens can be saved: a value this model's file cannot hold (an offset below 0) is
// put to the nearest value the file holds and listed with its place once the file has opened.
TEST_F(Headerless, AValueThisModelsFileCannotHoldOpensAtTheNearestValueAndIsListed) {
  src_->RadioData.option.File_Optimization = 1;
  src_->OptionalEx.AutoRepFreq0 = -1;
  ASSERT_TRUE(Open(test::BuildHeaderless(*src_))) << testing::PrintToString(Shown());
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99161) + "\nOptional Settings, field AutoRepFreq0: -1 -> 0",
                                               "Load File OK"}));
  EXPECT_EQ(Live().OptionalEx.AutoRepFreq0, 0.0);
}

// An older file opens as this model's file keeps it, so that a save and a reopen give the
// data back unchanged: an auto-repeater offset below 0.001 MHz is 0 at once, a
// digital-position setting above 1 is 1. What this model's file does not carry (a radio ID's
// colour code, the 2-tone decode type) opens as a save and a reopen give it, listed among the
// values this model's file keeps otherwise, so that the save asks nothing; the SMS boxes, no
// one's data, stay as the older file had them. A channel value the radio cannot hold is taken
// at the nearest value it holds, as for this model's file.
TEST_F(Headerless, AnOlderFileOpensAsASaveAndAReopenGiveItBack) {
  Codeplug& s = *src_;
  s.AutoRepFreqs[199] = 0.0005;
  s.AutoRepFreqs[7] = -2.5;
  s.Channels[9].DigiAprsUpDate = 2;
  s.RadioData.Tone2Data.DecodeType = 2;
  s.SelfCode[7].CC = 3;
  const std::vector<std::string> form = {"2-Tone, field DecodeType: 2 -> 0", "Radio ID List, record 8, field CC: 3 -> 0"};
  for (const std::uint8_t compact : {0, 1}) {
    SCOPED_TRACE(compact);
    s.RadioData.option.File_Optimization = compact;
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(test::BuildHeaderless(s)));
    const Codeplug& live = Live();
    EXPECT_EQ(live.AutoRepFreqs[199], 0.0);
    EXPECT_EQ(live.AutoRepFreqs[7], 0.0);
    EXPECT_EQ(live.AutoRepFreqs[6], 7.6);
    EXPECT_EQ(live.Channels[9].DigiAprsUpDate, 1);
    EXPECT_EQ(live.SelfCode[7].CC, 0);
    EXPECT_EQ(live.SmsBox1[3].Context.Text(), "box"_cp);
    EXPECT_EQ(live.RadioData.Tone2Data.DecodeType, 0);
    EXPECT_EQ(test::ShownFormLines(), form);

    CurrentFile().CurFileName = (dir_ / "saved.rdt").string();
    ASSERT_TRUE(SaveCurrentFile([](const FileChanges& changes) {
      ADD_FAILURE() << testing::PrintToString(changes.Lines());
      return true;
    }));
    ASSERT_TRUE(Load_FileData(CurrentFile().CurFileName, LoadMode::ImageOnly, LoadNotice::Silent));
    // Read back, the file holds what opened.
    test::ExpectSameTable(File().AutoRepFreqs, live.AutoRepFreqs, "offset");
    ExpectSameUsed(File().Channels, live.Channels, "channel");
    GetCurAllData();
  }

  s.Channels[9].Ptt_ID = 16;  // four modes in the radio's channel
  s.Channels[9].SQLCON = 4;
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(test::BuildHeaderless(s)));
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99161) + "\nChannel List, record 10, field Ptt_ID: 16 -> 3" +
                                                   "\nChannel List, record 10, field DigiAprsUpDate: 2 -> 1",
                                               GetLangText(99650) + "\n" + form[0] + "\n" + form[1], "Load File OK"}));
  EXPECT_EQ(Live().Channels[9].Ptt_ID, 3);
  EXPECT_EQ(Live().Channels[9].SQLCON, 4);
}

// Whatever opens can be written to the radio: an older file whose 5-tone code holds a symbol
// that is no 5-tone symbol (the file holds the code as text, the radio as digits) opens, in
// either body, with the code as the radio can send it, and lists the change with its place.
TEST_F(Headerless, AValueOnlyTheRadioRefusesOpensAsTheNearestValueListed) {
  Tone5Info& code = src_->RadioData.Tone5Data.Tone5Info[83];
  code.Valid = 1;
  code.ToneCount = 3;
  code.Tones = T<40>("1G3");
  for (const std::uint8_t compact : {0, 1}) {
    SCOPED_TRACE(compact);
    src_->RadioData.option.File_Optimization = compact;
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(test::BuildHeaderless(*src_)));
    EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99161) + "\n5-Tone, field Tone5Info[84].Tones: 1G3 -> 13",
                                                 "Load File OK"}));
    EXPECT_EQ(Live().RadioData.Tone5Data.Tone5Info[83].Tones.Text(), "13"_cp);
    EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
  }
  code.Tones = T<40>("1F3");
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(test::BuildHeaderless(*src_)));
  EXPECT_EQ(Live().RadioData.Tone5Data.Tone5Info[83].Tones.Text(), "1F3"_cp);
}

// An older file may hold a value this model's file keeps as the largest it can hold; the user
// is told so only of a file that opens, not before the refusal of one that does not.
TEST_F(Headerless, TheLimitedValuesAreToldOnlyOfAFileThatOpens) {
  // The compact body carries the alert tones, in four bytes each.
  src_->RadioData.option.File_Optimization = 1;
  src_->ToneTip.S[0].Freq = 70000;
  // The same file cut short of its last byte cannot be read to its end: it is refused, after
  // the tone was read and limited.
  Bytes cut = test::BuildHeaderless(*src_);
  cut.pop_back();
  test::TestPrompt().Reset();
  EXPECT_FALSE(Open(cut));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].rfind(FileError(), 0), 0u) << Shown()[0];

  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(test::BuildHeaderless(*src_)));
  ASSERT_FALSE(Shown().empty());
  EXPECT_TRUE(test::ChangesListed("Alert tone group 1, tone 1, frequency (Hz): 70000 -> 65535"));
  // The largest the file keeps is then taken to the highest tone the radio plays, listed too.
  EXPECT_TRUE(test::ChangesListed("Optional Settings, field S[1].Freq: 65535 -> 3000"));
  EXPECT_EQ(Live().ToneTip.S[0].Freq, 3000);
}

TEST_F(Headerless, FilesThisProgramDoesNotReadChangeNothing) {
  Keep();
  const Bytes full = test::BuildHeaderless(*src_);
  src_->RadioData.option.File_Optimization = 1;
  const Bytes compact = test::BuildHeaderless(*src_);
  const auto withHead = [&](const char* model, const char* version) {
    Codeplug& s = *src_;
    s.RadioData.Model.Assign(CpBytes(model));
    s.RadioData.Version.Assign(CpBytes(version));
    return test::BuildHeaderless(s);
  };
  Bytes tooManyChannels = compact;
  const std::size_t counts = PackedSize<RadioData>();
  tooManyChannels[counts] = 0xA3;  // 4003 channels
  tooManyChannels[counts + 1] = 0x0F;
  Bytes badBand = compact;
  badBand[8] = 19;
  Bytes badOldGroup = full;
  const std::size_t groups = full.size() - 16 * PackedSize<Tone2_Decode>() - 250 * 8 - 32 * 8 - 250 * 82;
  badOldGroup[groups + 200 * 82 + 24] = 15;  // 15 members in a list of 14
  // Each refusal says what could not be read and where it lies in the file: the data where the
  // reading stopped (the records a count announces, a record cut short), the head's model and
  // version, the band code after the model's 8 bytes.
  const auto at = [](const char* part, std::size_t offset) {
    return FileError() + "\n" + part + ", byte " + std::to_string(offset);
  };
  const std::size_t channels = counts + 100 * 4;  // after the 100 table counts
  struct Case {
    const char* name;
    Bytes file;
    std::string shown;  // empty: the data, somewhere before the end
  };
  const Case cases[] = {
      {"shorter than the header", Bytes{'T', 'Z', '7', '4', '1'}, at("End of the file", 5)},
      {"this model, another version", withHead("TZ741", "V300"), at("Model \"TZ741\", data version \"V300\"", 0)},
      {"another model without its importer", withHead("G606HTE", "V100"),
       at("Model \"G606HTE\", data version \"V100\"", 0)},
      {"4003 channels", tooManyChannels, at("File data", channels)},
      {"band code 19", badBand, at("Band code 19", 8)},
      {"the compact file cut", Bytes(compact.begin(), compact.end() - 1),
       at("File data", compact.size() - PackedSize<Optional_Ex>())},
      {"the compact file cut in its counts", Bytes(compact.begin(), compact.begin() + counts + 10),
       at("File data", counts + 8)},
      {"the full file cut", Bytes(full.begin(), full.end() - 1),
       at("File data", full.size() - 16 * PackedSize<Tone2_Decode>())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Open(c.file));
    if (c.shown.empty()) {
      EXPECT_TRUE(test::ShownDataRefusedUpTo(c.file.size()));
    } else {
      EXPECT_EQ(Shown(), std::vector<std::string>{c.shown});
    }
    ExpectKept();
  }
  // An old group list's count past its 14 places is a value of the record, not a length: the
  // file opens, the list at the members its places hold, and the count it lowers is listed.
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(badOldGroup, LoadNotice::Silent)) << testing::PrintToString(Shown());
  EXPECT_TRUE(test::ChangesListed("Receive Group Lists, record 201, field G_Count: 15 -> 2 (the list ends at member 3, "
                                  "which holds -1)"));
  EXPECT_EQ(Live().GCallList[200].G_Count, 2);
  EXPECT_EQ(Live().GCallList[200].G_Call[1], 9999);
}

// One changed byte anywhere in a compact file (its head, the flags that choose the body's
// forms, the counts, the records, the packed contact blocks, the records after them) either
// opens, telling at most the records it could not open as the file holds them and what it took,
// each with its place, or is refused with one message that says
// where: the part of the file and its byte, or the value by its list, record and field. Never
// a bare message, nor one before the refusal, and a refused file changes nothing.
TEST_F(Headerless, AFileWithAnyOneByteChangedOpensOrIsRefusedNamingItsPlace) {
  // The sample with a few digital contacts, so that each open costs little.
  Codeplug& s = *src_;
  FewDigitalContacts();
  s.RadioData.option.File_Optimization = 1;
  s.RadioData.option.Contact_Compression = 1;
  s.RadioData.option.RX_Contact_Compression = 1;
  s.RadioData.option.GroupCallS_Ext = 1;
  const Bytes file = test::BuildHeaderless(s);
  // Every byte of the head, of the flags at the end of the main record that choose the body's
  // forms, of the counts the reader uses and of the first address-book entry (its number's
  // digit count among them); a stride through the rest, whose offsets fall on every byte of a
  // record in turn, and the last byte.
  const std::size_t counts = PackedSize<RadioData>();
  const auto count = [&](int k) { return static_cast<std::size_t>(file[counts + 4 * k]) | file[counts + 4 * k + 1] << 8; };
  const std::size_t book = counts + 100 * 4 + count(0) * PackedSize<ChannelData>() + count(1) * PackedSize<SelfCodeData>() +
                           count(2) * PackedSize<zones>() + count(3) * PackedSize<ScanList>();
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < file.size(); ++i) {
    const bool dense = i < 16 || (i + 8 >= counts && i < counts + 17 * 4) ||
                       (i >= book && i < book + PackedSize<CommunicationUnit>());
    if (dense || i % 101 == 0) offsets.push_back(i);
  }
  offsets.push_back(file.size() - 1);
  Keep();
  int refused = 0;
  for (const std::size_t i : offsets)
    for (const std::uint8_t change : {std::uint8_t{0xFF}, std::uint8_t{0x01}}) {
      Bytes changed = file;
      changed[i] ^= change;
      test::TestPrompt().Reset();
      SCOPED_TRACE("byte " + std::to_string(i) + " changed by " + std::to_string(change));
      if (Open(changed, LoadNotice::Silent)) {
        // At most the list of the records it could not open as the file holds them, the list
        // of what it took and the list of what this model's file keeps otherwise, each line
        // with its place.
        const std::vector<std::string> shown = Shown();
        EXPECT_LE(shown.size(), 3u) << testing::PrintToString(shown);
        for (const std::string& text : shown)
          EXPECT_TRUE(text.starts_with(GetLangText(99161) + "\n") || text.starts_with(GetLangText(99652) + "\n") ||
                      text.starts_with(GetLangText(99650) + "\n"))
              << text;
        Keep();  // what a refusal after it must leave
        continue;
      }
      ++refused;
      const std::vector<std::string> shown = Shown();
      ASSERT_EQ(shown.size(), 1u) << testing::PrintToString(shown);
      const std::size_t line = shown[0].find('\n');
      ASSERT_NE(line, std::string::npos) << shown[0];
      EXPECT_FALSE(shown[0].substr(line + 1).empty()) << shown[0];
      ExpectKept();
    }
  // The walk reached refusals, not only files that open.
  EXPECT_GT(refused, 20);
}

// An address-book entry whose digit count is 0 (a number of no digits) gives its number no
// form this model's file holds: the open takes the count as the number's length, lists it, and
// keeps the number whole, without a message of the stream's primitives.
TEST_F(Headerless, AnAddressBookNumberCountedAsNoDigitsOpensWholeAndListed) {
  src_->CBs[100].Num = 0;
  for (const std::uint8_t compact : {0, 1}) {
    SCOPED_TRACE(compact);
    src_->RadioData.option.File_Optimization = compact;
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(test::BuildHeaderless(*src_)));
    EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99161) + "\nAddress Book, record 101, field Num: 0 -> 3",
                                                 "Load File OK"}));
    EXPECT_EQ(Live().CBs[100].CallID.Text(), "123"_cp);
    EXPECT_EQ(Live().CBs[100].Num, 3);
  }
}

// A DTMF start code of length 0 is not in use, and a file of this model keeps no digits for
// it: digits the radio's memory still holds there open as the blank code, listed, so that the
// codeplug saved and opened again is the one that opened.
TEST_F(Headerless, DigitsOfADtmfCodeOfNoLengthOpenBlankAndListed) {
  src_->RadioData.DTMFData.DTMFEncStart.Length = 0;
  src_->RadioData.DTMFData.DTMFEncStart.Code.AssignEnded(CpText("123"_cp));
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(test::BuildHeaderless(*src_)));
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99161) + "\nDTMF, field DTMFEncStart.Code: 123 -> ",
                                               "Load File OK"}));
  EXPECT_TRUE(Live().RadioData.DTMFData.DTMFEncStart.Code.Empty());
  EXPECT_EQ(Live().RadioData.DTMFData.DTMFEncStart.Length, 0);
}

TEST_F(Headerless, AFileOfTheOldFullSizeTakesTheOldHeader) {
  Keep();
  Codeplug& s = *src_;
  s.RadioData.option.File_Optimization = 0;
  Bytes file = test::BuildHeaderless(s, true);
  file.resize(kOldFullFileSize);
  // Its full layout is longer than the file: it always runs out, before the file's end.
  EXPECT_FALSE(Open(file));
  EXPECT_TRUE(test::ShownDataRefusedUpTo(file.size()));
  ExpectKept();

  // A compact body after the old header fits; hot keys 19 to 24 are not in that header.
  s.RadioData.option.File_Optimization = 1;
  for (int k = 0; k < kOneKeyCount; ++k) s.RadioData.OneKeyData.OneKeys[k].Kind = 0;
  file = test::BuildHeaderless(s, true);
  file.resize(kOldFullFileSize);
  ASSERT_TRUE(Open(file));
  EXPECT_EQ(Live().RadioData.OneKeyData.OneKeys[17].Kind, 0);
  EXPECT_EQ(Live().RadioData.OneKeyData.OneKeys[18].Kind, 1);
  EXPECT_EQ(Live().RadioData.OneKeyData.OneKeys[23].Kind, 1);
  EXPECT_EQ(Live().Channels[9].Name.Text(), "nine"_cp);
}

TEST_F(Headerless, AnotherModelsRawFileGoesToItsImporter) {
  std::vector<std::string> calls;
  ImporterFamily g606;
  g606.Name = "G606HT";
  g606.RawFileDigitContactEntries = 500000;
  g606.CheckModel = [](const std::string& model, const std::string& version) {
    return RTrimNull(model) == "G606HTE" && RTrimNull(version) == "V100" ? ModelCheck::Known : ModelCheck::OtherModel;
  };
  g606.SizeDigitContacts = [&](std::int32_t n) { calls.push_back("size " + std::to_string(n)); };
  g606.LoadRawFile = [&](const std::string&) {
    calls.push_back("load");
    return true;
  };
  g606.RawFileToImage = [&] {
    calls.push_back("image");
    File().Channels[30].Valid = 1;
    File().Channels[30].Name.AssignEnded("imported");
  };
  RegisterImporter(g606);
  // Only the importer reads past the header.
  test::StreamBytes file;
  file.Fix("G606HTE", 8);
  file.U16(3);
  file.Fix("V100", 4);
  ASSERT_TRUE(Open(file.bytes));
  EXPECT_EQ(calls, (std::vector<std::string>{"size 500000", "load", "image"}));
  EXPECT_EQ(Live().Channels[30].Name.Text(), "imported"_cp);
  EXPECT_TRUE(CurrentFile().IsUntitled);
  EXPECT_EQ(Shown(), std::vector<std::string>{kLoadOk});

  // An importer that cannot read the file has said why; nothing changes.
  Keep();
  ImporterFamily failing = g606;
  failing.LoadRawFile = [](const std::string&) { return false; };
  RegisterImporter(failing);
  EXPECT_FALSE(Open(file.bytes));
  EXPECT_TRUE(Shown().empty());
  ExpectKept();
}

// The longest file Open takes is the compact body with every table in use at its capacity,
// as the test builder writes it (in whichever form of the group lists is longer); the full
// body and the old full size are shorter.
TEST_F(Headerless, TheLongestFileOpenTakesIsTheFullestCompactBody) {
  Codeplug& cp = Live();
  const auto use = [](auto& table) {
    for (std::size_t i = 0; i < table.size(); ++i) table[i].Valid = 1;
  };
  use(cp.Channels), use(cp.SelfCode), use(cp.Zones), use(cp.ScanLists), use(cp.CBs), use(cp.Contacts);
  use(cp.DigitContacts), use(cp.SpareTable1), use(cp.SpareTable2), use(cp.SpareTable3), use(cp.SmsBox1);
  use(cp.SmsBox2), use(cp.SmsBox3), use(cp.PreSMS), use(cp.FmChannels), use(cp.SpareRecords), use(cp.GCallList);
  option& o = cp.RadioData.option;
  o.File_Optimization = 1;
  o.Contact_Compression = 0;
  o.RX_Contact_Compression = 0;
  std::size_t longest = 0;
  for (const int groups : {0, 1}) {
    o.GroupCallS_Ext = static_cast<decltype(o.GroupCallS_Ext)>(groups);
    longest = std::max(longest, test::BuildHeaderless(cp).size());
  }
  EXPECT_EQ(LargestHeaderlessFile(), longest);
  o.File_Optimization = 0;
  EXPECT_LT(test::BuildHeaderless(cp).size(), longest);
  EXPECT_LT(kOldFullFileSize, longest);
  EXPECT_EQ(LargestOpenFile(), longest);

  // This model's container is shorter: its writer's stream stops at its capacity (it packs
  // the contacts, so the full codeplug fits), and the frame adds its two tags and length.
  EXPECT_LT(kStreamCapacity + 14, LargestOpenFile());
}

}  // namespace
}  // namespace tz
