// The G315HT import: the body at its versions, the tree its writer builds, and the road
// through the Open command with its failures, which leave data, band and file as they were.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/band_modes.h"
#include "core/contact_packing.h"
#include "core/file_image.h"
#include "core/model_identity.h"
#include "import/g315ht_family.h"
#include "import/model_road.h"
#include "import/standard_tree.h"
#include "tests/files/open_fixture.h"
#include "tests/import/g315ht_builder.h"
#include "tests/import/g929ht_builder.h"
#include "tests/import/import_test_support.h"

namespace tz {
namespace {

using test::Tag;
using test::PackedSample;
using test::G315HTContent;
using test::G929HTContent;

class G315HTBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestPrompt().Reset();
    SizeG315HTDigitContacts(20);
  }
};

TEST_F(G315HTBodyTest, MinimalBodiesParseExactlyAtEveryGate) {
  const int versions[] = {1231, 1232, 1235, 1236, 1238, 1239, 1244, 1245, 1246,
                          1253, 1254, 1255, 1270, 1271, 1278, 1279, 1280};
  for (int v : versions) {
    SCOPED_TRACE(v);
    std::vector<std::uint8_t> body = test::BuildG315HTBody({}, v).bytes;
    EXPECT_TRUE(G315HT_Get_FileData_Ver(body, Tag(v)));
    body.push_back(0);
    EXPECT_FALSE(G315HT_Get_FileData_Ver(body, Tag(v)));
    EXPECT_EQ(test::ShownTexts().back(), test::StreamLeftOver(body.size() - 1));
    body.resize(body.size() - 2);
    EXPECT_FALSE(G315HT_Get_FileData_Ver(body, Tag(v)));
    EXPECT_TRUE(test::ShownDataRefusedUpTo(9 + body.size(), test::kStreamRefusal, false));
  }
  EXPECT_EQ(test::ShownTexts().size(), 2 * std::size(versions));
}

TEST_F(G315HTBodyTest, SectionLengthsOfTheLaterStretch) {
  const test::G315HTBody old = test::BuildG315HTBody({}, 1231);
  EXPECT_EQ(old.aprsAt - old.messagesAt, 67u);
  EXPECT_EQ(old.bytes.size() - old.aprsAt, 30u);
  const test::G315HTBody last = test::BuildG315HTBody({}, 1280);
  EXPECT_EQ(last.bytes.size() - last.aprsAt, 18643u);
  ASSERT_TRUE(G315HT_Get_FileData_Ver(old.bytes, Tag(1231)));
  const G315HTFamily& f = G315HT();
  EXPECT_EQ(f.Aprs.DigiUpNum, 1);
  EXPECT_EQ(f.Aprs.DigiUpId, 1);
  EXPECT_EQ(f.OptionalEx.StartCurChan1, 250);
  EXPECT_EQ(f.EMGCodes[31].Code_N, 0xFFFF);
  EXPECT_EQ(f.RadioData.option.MeasurePeriod, 5);
  EXPECT_EQ(f.SoftEnglish, 1);
}

TEST_F(G315HTBodyTest, InfoCodesContactsAndFriendsLandAtTheirPlaces) {
  G315HTContent c;
  c.infoCodes = {{1, 7, "12345"}, {16, 9, "9"}};
  c.channels = {{0, 438.5, "A"}, {4001, 145.125, "VFO B"}};
  c.contacts = {PackedSample(1, 100, "first"), PackedSample(10000, 200, "last")};
  c.digitContacts = {PackedSample(1, 300, "d0"), PackedSample(20, 301, "d19")};
  c.friends = {0};
  for (int v : {1235, 1236, 1278, 1279, 1280}) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(G315HT_Get_FileData_Ver(test::BuildG315HTBody(c, v).bytes, Tag(v)));
    const G315HTFamily& f = G315HT();
    const auto& info = f.RadioData.Tone5Data.Tone5Infomation2;
    EXPECT_EQ(info[0].CodeType, 7);
    EXPECT_EQ(info[0].Tones.Text(), "12345"_cp);
    EXPECT_EQ(info[15].CodeType, 9);
    EXPECT_DOUBLE_EQ(f.Channels[4001].RX_Fre, 145.125);
    EXPECT_EQ(f.Channels[4001].Name.Text(), "VFO B"_cp);
    EXPECT_EQ(f.Contacts[9999].Name.Text(), "last"_cp);
    EXPECT_EQ(f.DigitContacts[19].Code, 301);
    EXPECT_EQ(f.DigitContacts[0].MyFriend, v > 1235 ? 1 : 0);
    EXPECT_EQ(f.DigitContacts[19].MyFriend, 0);
  }
  c.plainContacts = true;
  ASSERT_TRUE(G315HT_Get_FileData_Ver(test::BuildG315HTBody(c, 1260).bytes, Tag(1260)));
  EXPECT_EQ(G315HT().Contacts[9999].Code, 200);
  EXPECT_EQ(G315HT().Contacts[0].Name.Text(), "first"_cp);
}

TEST_F(G315HTBodyTest, EveryParseStartsFromAFreshRecordSet) {
  G315HTContent first;
  first.startToneCount = 2;
  first.channels = {{5, 438.5, "A"}};
  first.contacts = {PackedSample(3, 30, "three"), PackedSample(7, 70, "seven")};
  first.digitContacts = {PackedSample(2, 20, "two"), PackedSample(12, 120, "twelve")};
  first.friends = {1};
  ASSERT_TRUE(G315HT_Get_FileData_Ver(test::BuildG315HTBody(first, 1280).bytes, Tag(1280)));
  ASSERT_EQ(G315HT().RadioData.Tone5Data.Tone5InfoStart.Tones.Text(), "1"_cp);
  ASSERT_EQ(G315HT().Contacts[6].Code, 70);
  ASSERT_EQ(G315HT().DigitContacts[1].MyFriend, 1);
  // The second file's contacts name slots the first left behind them.
  G315HTContent second;
  second.contacts = {PackedSample(5, 50, "five")};
  second.digitContacts = {PackedSample(4, 40, "four")};
  ASSERT_TRUE(G315HT_Get_FileData_Ver(test::BuildG315HTBody(second, 1280).bytes, Tag(1280)));
  EXPECT_EQ(G315HT().RadioData.Tone5Data.Tone5InfoStart.Tones.Text(), ""_cp);  // behind a count of 0
  EXPECT_EQ(G315HT().Channels[5].RX_Fre, 0);
  EXPECT_EQ(G315HT().DigitContacts.size(), 20u);
  for (std::size_t p = 0; p < 20; ++p) {
    const Contacts& d = G315HT().DigitContacts[p];
    EXPECT_EQ(d.Valid, p == 3 ? 1 : 0) << p;
    EXPECT_EQ(d.MyFriend, 0) << p;
    EXPECT_EQ(d.Code, p == 3 ? 40 : static_cast<std::int32_t>(p + 1)) << p;  // numbered when unused
  }
  for (std::size_t p = 0; p < G315HT().Contacts.size(); ++p) {
    const Contacts& k = G315HT().Contacts[p];
    ASSERT_EQ(k.Valid, p == 4 ? 1 : 0) << p;
    ASSERT_EQ(k.Code, p == 4 ? 50 : static_cast<std::int32_t>(p + 1)) << p;
  }
}

TEST_F(G315HTBodyTest, PackedBlocksStayInsideThemselves) {
  G315HTContent c;
  c.contactBlock = std::vector<std::uint8_t>{0};  // the spare byte alone
  c.gpsText = "after";
  // The length and the spare byte, 4 bytes in all, and the stream goes on behind them.
  ASSERT_TRUE(G315HT_Get_FileData_Ver(test::BuildG315HTBody(c, 1260).bytes, Tag(1260)));
  for (const Contacts& k : G315HT().Contacts) ASSERT_EQ(k.Valid, 0);
  EXPECT_EQ(G315HT().GpsExampleText.Text(), "after"_cp);

  // A record cut off by the spare byte is dropped, and said; the stream goes on after the block.
  std::vector<std::uint8_t> block = test::PackedBlock(std::vector<Contacts>{PackedSample(5, 1, "cut")});
  block.resize(7);
  block.push_back(0);
  c.contactBlock = block;
  ASSERT_TRUE(G315HT_Get_FileData_Ver(test::BuildG315HTBody(c, 1260).bytes, Tag(1260)));
  EXPECT_EQ(G315HT().Contacts[4].Valid, 0);
  EXPECT_EQ(G315HT().GpsExampleText.Text(), "after"_cp);
  EXPECT_EQ(test::ShownRecordLines(),
            std::vector<std::string>{"Contact List, record 1 in the file: the packed block ends inside it; left out"});

  // A block length past the body, or a 4-byte one read as negative, fails the parse.
  test::G315HTBody last = test::BuildG315HTBody({}, 1280);
  std::vector<std::uint8_t> bad = last.bytes;
  const std::size_t digitLength = last.messagesAt - 2 - 1 - 4;  // friend count, spare byte, length
  ASSERT_EQ(bad[digitLength], 1u);  // the block of no records is its spare byte
  bad[digitLength + 3] = 0x80;
  EXPECT_FALSE(G315HT_Get_FileData_Ver(bad, Tag(1280)));
  bad[digitLength + 3] = 0x00;
  bad[digitLength + 2] = 0x7F;
  EXPECT_FALSE(G315HT_Get_FileData_Ver(bad, Tag(1280)));
  EXPECT_EQ(test::ShownTexts().size(), 3u);  // the cut record's list and the two refusals
}

// A two-byte setting holds whatever word the file gives it: a file whose words stand at
// 0xFFFF or 0x8000 (an alarm channel, a quick-call ID, a DCS code) is read, each word in its
// field's own width, and what the field may hold is the open's to take; only a position, count
// or reference that cannot be placed refuses the file.
TEST_F(G315HTBodyTest, SettingsWordsAtTheirEdgesAreReadNotRefused) {
  constexpr int v = 1280;
  for (const std::uint8_t every : {std::uint8_t{255}, std::uint8_t{128}, std::uint8_t{0}}) {
    SCOPED_TRACE(int(every));
    test::RelatedLists lists;
    auto f = test::FamilyOf<G315HTFamily>(
        G315HTContent{}, [&](G315HTFamily& x) { test::FillG315HTSettings(x, v, false, false, every); }, lists);
    f->RadioData.Tone5Data.Tone5InfoStart = Tone5Info{};
    f->RadioData.Tone5Data.Tone5InfoEnd = Tone5Info{};
    ASSERT_TRUE(G315HT_Get_FileData_Ver(test::BuildG315HTBody(*f, lists, v, false), Tag(v)))
        << testing::PrintToString(test::ShownTexts());
    const G315HTFamily& g = G315HT();
    const auto word = static_cast<std::int16_t>(every * 257);
    const auto& alarm = g.RadioData.alert_Information;
    const struct {
      const char* name;
      std::int64_t held;
    } words[] = {
        {"AnaChan", alarm.AnaChan},
        {"DigiChan", alarm.DigiChan},
        {"QiuckCall[0].Call_ID", every ? g.RadioData.OneKeyData.QiuckCall[0].Call_ID : word},
        {"QiuckCall[3].Call_ID", every ? g.RadioData.OneKeyData.QiuckCall[3].Call_ID : word},
        {"AprsDcs", g.Aprs.AprsDcs},
        {"DigiUpChan[0]", g.Aprs.DigiUpChan[0]},
        {"DigiUpChan[7]", g.Aprs.DigiUpChan[7]},
    };
    for (const auto& w : words) EXPECT_EQ(w.held, word) << w.name;
  }
  EXPECT_TRUE(test::ShownTexts().empty()) << testing::PrintToString(test::ShownTexts());
}

TEST_F(G315HTBodyTest, WriterBuildsTheG315HTTree) {
  SizeG315HTDigitContacts(kG315HTDigitContacts);
  G315HTContent c;
  c.infoCodes = {{1, 7, "1"}};
  c.digitContacts = {PackedSample(kG315HTDigitContacts, 42, "last slot")};
  ASSERT_TRUE(G315HT_Get_FileData_Ver(test::BuildG315HTBody(c, 1280).bytes, Tag(1280)));
  G315HT_DataToStandard(G315HT());
  const StandardTree& t = Standard();
  EXPECT_EQ(t.Roots().size(), 27u);
  // "APRS": 52 settings up to the analog busy check, then the ID and call type past it and
  // the two lists of the eight report IDs and call types, which files of 1280 hold.
  const std::pair<const char*, std::size_t> counts[] = {
      {"Option", 154}, {"APRS", 52 + 4}, {"EMG_Codes", 32}, {"AutoRepFreqs", 250}, {"Opt_ToneTip", 15}};
  for (const auto& [name, n] : counts) EXPECT_EQ(t.Children(t.Find(-1, name)).size(), n) << name;
  const auto digits = t.Children(t.Find(-1, "RX_Contacts"));
  ASSERT_EQ(digits.size(), 1u);
  EXPECT_EQ(t.Node(digits[0]).Value, "499999");
  const std::int32_t tone5 = t.Find(-1, "5Tone");
  const std::int32_t first = t.Find(tone5, "InfoCode");
  EXPECT_EQ(t.Node(first).Value, "1");
  EXPECT_EQ(t.Node(t.Find(first, "CodeType")).Value, "7");
  EXPECT_EQ(G315HT_GetBandText(16), "");
  EXPECT_EQ(G315HT_GetKeyName(10), "");
}

TEST_F(G315HTBodyTest, ModelAndTagChecks) {
  const ModelRoadRow& row = G315HTRoad();
  EXPECT_EQ(RoadCheckModel(row, std::string("G315HT\0\0", 8), "V102"), ModelCheck::Known);
  EXPECT_EQ(RoadCheckModel(row, "G315HT  ", "V103"), ModelCheck::OtherVersion);
  EXPECT_EQ(RoadIsFileData_Ver(row, "V1280"), VersionCheck::Readable);
  EXPECT_EQ(RoadIsFileData_Ver(row, "V1231"), VersionCheck::Readable);
  EXPECT_TRUE(test::ShownTexts().empty());
  for (const char* tag : {"V1230", "V1281"}) {
    test::TestPrompt().Reset();
    EXPECT_EQ(RoadIsFileData_Ver(row, tag), VersionCheck::Refused);
    EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{std::string("IsFileData_Ver_Error!\r\nSoft FileVersion:V1280"
                                                                       "\r\nOpen FileVersion:") + tag});
  }
}

class G315HTOpen : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterG315HTImporter();
    Model().CurBandCode = 0;
    GetCurAllData();
    openName_ = "g315.dat";
  }
  static std::vector<std::uint8_t> File(const G315HTContent& c, int v = 1280, std::int64_t length = -1) {
    return test::G315HTContainer(test::BuildG315HTBody(c, v).bytes, v, length);
  }
  // Runs `open` (an open and its checks) over each of three states before it: the open data of
  // band 0, a G929HT file of band 11 (`other`, checked by `afterOther` once open), a fresh start
  // of band 14. Every open gives the data the first gave.
  void OverEachState(const G929HTContent& other, const std::function<void()>& afterOther,
                     const std::function<void()>& open) {
    ASSERT_EQ(other.band, 11);
    const std::vector<std::uint8_t> otherFile = test::G929HTContainer(test::BuildG929HTBody(other, 1298), 1298);
    RegisterG929HTImporter();
    struct Before {
      const char* what;
      std::function<void()> make;
    };
    const Before befores[] = {
        {"the open data of band 0", [] {}},
        {"a G929HT file of band 11",
         [&] {
           ASSERT_TRUE(Open(otherFile)) << testing::PrintToString(Shown());
           ASSERT_EQ(Model().CurBandCode, 11);
           afterOther();
         }},
        {"a fresh start of band 14", [] { ApplyBandMode(14); }},
    };
    std::unique_ptr<Codeplug> first;
    for (const Before& b : befores) {
      SCOPED_TRACE(b.what);
      b.make();
      if (testing::Test::HasFatalFailure()) return;
      test::TestPrompt().Reset();
      open();
      if (testing::Test::HasFatalFailure()) return;
      if (!first) {
        first = std::make_unique<Codeplug>(Live());
      } else if (const char* differs = test::FirstDifference(Live(), *first)) {
        ADD_FAILURE() << "differs from the open over " << befores[0].what << " in " << differs;
      }
    }
  }
};

TEST_F(G315HTOpen, ImportsAreUntitledAndIndependentOfEachOther) {
  G315HTContent first;
  first.band = 7;
  first.infoCodes = {{1, 3, "11"}};
  first.startToneCount = 2;
  first.channels = {{2, 438.5, "First"}};
  first.gpsText = "gps";
  G315HTContent second;
  second.band = 5;
  second.channels = {{4, 145.5, "Second"}};

  // An import is a merge into the open data, so what each file gives is compared where the
  // files differ: what the second file leaves out (start tones behind count 0, info codes it
  // does not list) must not come from the first.
  ASSERT_TRUE(Open(File(second)));
  const Tone5Data alone = Live().RadioData.Tone5Data;
  ASSERT_TRUE(Open(File(first)));
  EXPECT_TRUE(CurrentFile().IsUntitled);  // Save asks for a new name
  EXPECT_EQ(Model().CurBandCode, 7);
  EXPECT_EQ(Live().Channels[2].Name.Text(), "First"_cp);
  EXPECT_EQ(Live().GpsExampleText.Text(), "gps"_cp);
  EXPECT_EQ(Live().RadioData.Tone5Data.Tone5Infomation2[0].CodeType, 3);  // file info code 1 is info code 1
  EXPECT_EQ(Live().RadioData.Tone5Data.Tone5Infomation2[0].Tones.Text(), "11"_cp);
  ASSERT_TRUE(Open(File(second)));
  EXPECT_EQ(Model().CurBandCode, 5);
  const Tone5Data& again = Live().RadioData.Tone5Data;
  EXPECT_EQ(again.Tone5InfoStart.Tones.Text(), alone.Tone5InfoStart.Tones.Text());
  EXPECT_EQ(again.Tone5InfoStart.ToneCount, alone.Tone5InfoStart.ToneCount);
  EXPECT_EQ(again.Tone5Infomation2[0].Tones.Text(), alone.Tone5Infomation2[0].Tones.Text());
  EXPECT_EQ(again.Tone5Infomation2[0].CodeType, alone.Tone5Infomation2[0].CodeType);
  EXPECT_EQ(Live().Channels[2].Valid, 0);
  EXPECT_EQ(Live().Channels[4].Name.Text(), "Second"_cp);
  EXPECT_TRUE(G315HT().DigitContacts.empty());  // released once the tree was written
}

// An open of another model's file keeps for the next one the room of the image's digital
// contacts that it replaced, with the pages of as many contacts as the file's (the next open of
// it fills them again), and the standard tree's first pages; the family it read holds nothing
// once the open ended. An open of this model's file takes no such room and gives it back, and
// New gives back everything kept.
TEST_F(G315HTOpen, WhatAnOpenKeepsForTheNextGoesOnceNoLongerNeeded) {
  constexpr std::size_t kRoom = Table<Contacts, kDigitContactCount>::kRoomBytes;
  const auto imageRoom = [] { return static_cast<const void*>(std::as_const(tz::File()).DigitContacts.Head().data()); };
  const std::string own = SavedBytes();  // this model's file of the sample
  for (std::size_t p = 0; p < 60000; ++p) Live().DigitContacts[p].Valid = 1;  // a large codeplug open before
  GetCurAllData();
  G315HTContent c;
  for (std::int32_t id = 1; id <= 2000; ++id) c.digitContacts.push_back(PackedSample(id, 7000 + id, "kept"));
  c.channels = {{4, 145.5, "Family"}};

  const void* replaced = imageRoom();
  ASSERT_TRUE(Open(File(c))) << testing::PrintToString(Shown());
  ASSERT_NE(imageRoom(), replaced);  // the image took the family's room over
  EXPECT_LE(test::ResidentPages(replaced, kRoom), test::PagesOf(2000 * sizeof(Contacts)) + test::LargePagePages());
  EXPECT_EQ(Live().Channels[4].Name.Text(), "Family"_cp);
  EXPECT_EQ(G315HT().Channels[4].Name.Text(), ""_cp);  // a family made afresh
  EXPECT_EQ(Standard().Capacity(), kStandardStep);

  ASSERT_TRUE(Open(std::vector<std::uint8_t>(own.begin(), own.end()))) << testing::PrintToString(Shown());
  EXPECT_EQ(test::ResidentPages(replaced, kRoom), 0u);

  replaced = imageRoom();
  ASSERT_TRUE(Open(File(c))) << testing::PrintToString(Shown());
  ASSERT_NE(imageRoom(), replaced);
  ASSERT_TRUE(NewFile());
  EXPECT_EQ(test::ResidentPages(replaced, kRoom), 0u);
  EXPECT_EQ(Standard().Capacity(), 0);
}

// A file whose contacts ring as 3, which this radio holds only as 2 (none, ring, online tips),
// and whose call types say 3 (private, group and all call are 0 to 2): each value is one line
// of the list of changes, in the order of the lists, records and fields. Finding those lines
// makes no digital contact past the file's last.
TEST_F(G315HTOpen, ValuesTheRadioCannotHoldAreListedInOrderAndCostOnlyTheirRecords) {
  G315HTContent c;
  Contacts ring = PackedSample(2, 102, "two");
  ring.Ring = 3;
  Contacts both = PackedSample(5, 105, "five");
  both.Call_Type = 3;
  both.Ring = 3;
  Contacts inside = PackedSample(9, 109, "nine");
  inside.Ring = 2;
  inside.Call_Type = 2;
  Contacts last = PackedSample(12, 112, "twelve");
  last.Ring = 3;
  c.digitContacts = {ring, both, inside, last};
  Contacts contact = PackedSample(4, 204, "four");
  contact.Ring = 3;
  c.contacts = {contact};
  ASSERT_TRUE(Open(File(c))) << testing::PrintToString(Shown());
  const std::vector<std::string> expected = {
      "Digital Contact List, record 2, field Ring: 3 -> 2",
      "Digital Contact List, record 5, field Call_Type: 3 -> 2",
      "Digital Contact List, record 5, field Ring: 3 -> 2",
      "Digital Contact List, record 12, field Ring: 3 -> 2",
      "Contact List, record 4, field Ring: 3 -> 2",
  };
  std::vector<std::string> listed;
  for (const auto& shown : test::TestPrompt().shown)
    if (shown.list) listed = shown.lines;
  // The family's own settings may bring lines of their own; the contacts' are these, in order.
  std::vector<std::string> contactLines;
  for (const std::string& line : listed)
    if (line.find("Contact List") != std::string::npos) contactLines.push_back(line);
  EXPECT_EQ(contactLines, expected) << testing::PrintToString(listed);
  EXPECT_EQ(Live().DigitContacts[4].Ring, 2);
  EXPECT_EQ(Live().DigitContacts[4].Call_Type, 2);
  EXPECT_EQ(Live().DigitContacts[8].Ring, 2);
  EXPECT_EQ(Live().Contacts[3].Ring, 2);
  EXPECT_LE(std::as_const(tz::File()).DigitContacts.FreshFrom(), 12u);
  EXPECT_LE(std::as_const(Live()).DigitContacts.FreshFrom(), 12u);
}

// The digital contacts a file carries are the whole list: those of the data open before (six
// hundred in use, with friend marks and bytes in their reserved fields) and those of an earlier
// import do not survive past the file's last, nor between its contacts. Every slot the file
// leaves unused is the reset's unused slot, numbered by its position, and the image makes no
// slot past the file's last.
TEST_F(G315HTOpen, TheDigitalContactsOfTheDataOpenBeforeDoNotSurvive) {
  constexpr std::size_t kBefore = 600;
  for (std::size_t p = 0; p < kBefore; ++p) {
    Contacts& c = Live().DigitContacts[p];
    c.Valid = 1;
    c.Code = static_cast<std::int32_t>(5000 + p);
    c.Ring = 1;
    c.MyFriend = p % 3 == 0 ? 1 : 0;
    c.Name.AssignEnded("before");
    c.Remarks.AssignEnded("kept?");
    c.Reserved_Name.bytes = {'r', 'r'};
    c.Reserved_Remarks.bytes = {'r'};
  }
  GetCurAllData();
  G315HTContent small;
  Contacts second = PackedSample(2, 302, "two");
  second.City.AssignEnded("Town");
  small.digitContacts = {second, PackedSample(40, 340, "forty")};
  small.friends = {1};
  G315HTContent large;
  for (std::int32_t id = 1; id <= static_cast<std::int32_t>(kBefore); ++id)
    large.digitContacts.push_back(PackedSample(id, 9000 + id, "large"));

  const auto expectOnlyTheSmallFile = [&] {
    const Codeplug& live = Live();
    for (std::size_t p = 0; p < kBefore; ++p) {
      SCOPED_TRACE(p);
      const Contacts& c = std::as_const(live).DigitContacts[p];
      ASSERT_EQ(c.ID, static_cast<std::int32_t>(p + 1));
      ASSERT_EQ(c.Reserved_Name.bytes, (std::array<char, 2>{0, 0}));
      ASSERT_EQ(c.Reserved_Remarks.bytes, (std::array<char, 1>{0}));
      if (p == 1 || p == 39) {
        ASSERT_EQ(c.Valid, 1);
        ASSERT_EQ(c.Code, p == 1 ? 302 : 340);
        ASSERT_EQ(c.Name.Text(), p == 1 ? "two"_cp : "forty"_cp);
        ASSERT_EQ(c.City.Text(), p == 1 ? "Town"_cp : ""_cp);
        ASSERT_EQ(c.Remarks.Text(), ""_cp);
        ASSERT_EQ(c.Ring, 0);
        ASSERT_EQ(c.MyFriend, p == 1 ? 1 : 0);
        continue;
      }
      ASSERT_EQ(c.Valid, 0);
      ASSERT_EQ(c.Code, static_cast<std::int32_t>(p + 1));
      ASSERT_EQ(c.Ring, 0);
      ASSERT_EQ(c.Call_Type, 0);
      ASSERT_EQ(c.MyFriend, 0);
      ASSERT_EQ(c.Name.bytes, UnusedContact().Name.bytes);
      ASSERT_EQ(c.Remarks.bytes, UnusedContact().Remarks.bytes);
    }
    EXPECT_LE(std::as_const(tz::File()).DigitContacts.FreshFrom(), 40u);
    EXPECT_FALSE(IsDataChanged());
  };
  ASSERT_TRUE(Open(File(small))) << testing::PrintToString(Shown());
  expectOnlyTheSmallFile();
  // After an import of six hundred contacts.
  ASSERT_TRUE(Open(File(large))) << testing::PrintToString(Shown());
  ASSERT_EQ(std::as_const(Live()).DigitContacts[kBefore - 1].Code, static_cast<std::int32_t>(9000 + kBefore));
  ASSERT_TRUE(Open(File(small))) << testing::PrintToString(Shown());
  expectOnlyTheSmallFile();
}

// A digital contact's text is read as every other: less its trailing blanks, then a NUL and
// blanks; a character the 7 bits carry only as 127 is the packing's "?". So are the texts of a
// file of which only one contact's end in blanks or hold such a character.
TEST_F(G315HTOpen, DigitalContactTextsEndWhereTheirLastCharacterDoes) {
  Contacts blanks = PackedSample(1, 101, "AB  ");
  blanks.Remarks.AssignEnded(CpBytes(std::string(15, 'q') + " "));
  G315HTContent trailing;
  trailing.digitContacts = {blanks, PackedSample(4, 104, "plain")};
  ASSERT_TRUE(Open(File(trailing))) << testing::PrintToString(Shown());
  const auto& d = std::as_const(Live()).DigitContacts;
  std::string name(16, ' ');
  name.replace(0, 3, std::string("AB\0", 3));
  EXPECT_EQ(std::string(d[0].Name.bytes.data(), 16), name);
  EXPECT_EQ(std::string(d[0].Remarks.bytes.data(), 16), std::string(15, 'q') + '\0');
  EXPECT_EQ(d[3].Name.Text(), "plain"_cp);
  EXPECT_EQ(d[3].Name.bytes[5], '\0');
  EXPECT_FALSE(IsDataChanged());

  G315HTContent wide;
  wide.digitContacts = {PackedSample(3, 103, "x\x7Fy"), PackedSample(4, 104, "plain")};
  ASSERT_TRUE(Open(File(wide))) << testing::PrintToString(Shown());
  EXPECT_EQ(d[2].Name.Text(), "x?y"_cp);
  EXPECT_EQ(d[3].Name.Text(), "plain"_cp);
  EXPECT_FALSE(IsDataChanged());
}

// A file of a version that keeps neither the auto-repeater limits nor the roaming channels
// opens with what a fresh start of the band the file names gives them (band 8, UHF 400 to 470
// MHz and VHF 136 to 174 MHz): the limits VHF first, the first roaming channel in the middle
// of the UHF band, 0.1 MHz lower to send. The same whatever was open before: the open data of
// band 0 (UHF to 480 MHz), a G929HT file of band 11 (UHF to 520 MHz, its own limits), or a
// fresh start of band 14.
TEST_F(G315HTOpen, WhatTheFileDoesNotKeepTakesAFreshStartOfItsOwnBand) {
  constexpr int kOld = 1232;  // before the limits (1241) and the roaming channels (1233)
  G315HTContent c;
  c.band = 8;
  c.channels = {{3, 438.5, "Three"}};
  G929HTContent other;
  other.band = 11;
  other.roamChannels = {{0, 510.5, 510.0, "Far"}};
  OverEachState(
      other, [] { ASSERT_NE(Live().OptionalEx.AutoRepFreq3, 470); },
      [&] {
        ASSERT_TRUE(Open(File(c, kOld))) << testing::PrintToString(Shown());
        EXPECT_EQ(Model().CurBandCode, 8);
        EXPECT_EQ(Model().BandRxHigh[0], 470);
        const Optional_Ex& x = Live().OptionalEx;
        EXPECT_EQ((std::array<double, 4>{x.AutoRepFreq0, x.AutoRepFreq1, x.AutoRepFreq2, x.AutoRepFreq3}),
                  (std::array<double, 4>{136, 174, 400, 470}));
        const auto& roam = std::as_const(Live()).RoamChannels[0];
        EXPECT_EQ(roam.Valid, 1);
        EXPECT_DOUBLE_EQ(roam.RX_Freq, 435);
        EXPECT_DOUBLE_EQ(roam.TX_Freq, 434.9);
        EXPECT_EQ(Live().Channels[3].Name.Text(), "Three"_cp);
      });
}

// A 5-tone code keeps its number: an entry of the file that gives a code's number again replaces
// the code the earlier entry gave, as the file says, and the open says so, each by its tones and
// its place in the file.
TEST_F(G315HTOpen, ACodeWhoseNumberAnEarlierEntryGaveReplacesItAndIsSaid) {
  G315HTContent c;
  c.infoCodes = {{1, 7, "111"}, {2, 8, "222"}, {1, 9, "999"}};
  ASSERT_TRUE(Open(File(c), LoadNotice::Silent)) << testing::PrintToString(Shown());
  EXPECT_EQ(test::ShownRecordLines(),
            std::vector<std::string>{"999, 5-Tone, record 3 in the file: it gives record 1 again, which 111, 5-Tone, "
                                     "record 1 in the file held; that record is replaced"});
  const auto& codes = Live().RadioData.Tone5Data.Tone5Infomation2;
  EXPECT_EQ(codes[0].Tones.Text(), "999"_cp);
  EXPECT_EQ(codes[1].Tones.Text(), "222"_cp);
}

// A contact of the plain table and a packed digital contact whose number names a slot an
// earlier record of the file holds: neither lies over the earlier record nor is lost. Each is
// kept at the first free slot after the one the record before it in the file took, and said by
// its name, radio ID and place in the file, the slot it named and the record holding it, and the
// slot it is kept at; every other contact stays where its number says. The same file opened over
// other data (the open data of band 0, a G929HT file, a fresh start of band 14) gives the same
// data and the same lines.
TEST_F(G315HTOpen, AContactNamingAHeldSlotIsKeptAtAFreeSlotAndSaidWithBothPlaces) {
  G315HTContent c;
  c.plainContacts = true;
  c.contacts = {PackedSample(5, 105, "c5"), PackedSample(2, 102, "c2"), PackedSample(5, 305, "y5"),
                PackedSample(9, 109, "c9")};
  c.digitContacts = {PackedSample(5, 205, "d5"), PackedSample(2, 202, "d2"), PackedSample(5, 405, "x5"),
                     PackedSample(9, 209, "d9")};
  G929HTContent other;
  other.band = 11;
  other.contacts = {PackedSample(3, 903, "other")};
  const std::vector<std::string> said = {
      "\"y5\", ID 305, Contact List, record 3 in the file: it names record 5, which \"c5\", ID 105, Contact List, "
      "record 1 in the file holds; kept as record 3",
      "\"x5\", ID 405, Digital Contact List, record 3 in the file: it names record 5, which \"d5\", ID 205, "
      "Digital Contact List, record 5 holds; kept as record 3"};
  // The contacts in use, by slot (from 1): each as its record says, the one moved at slot 3.
  const std::vector<std::pair<int, std::int32_t>> contacts = {{2, 102}, {3, 305}, {5, 105}, {9, 109}};
  const std::vector<std::pair<int, std::int32_t>> digital = {{2, 202}, {3, 405}, {5, 205}, {9, 209}};
  const auto inUse = [](const auto& head) {
    std::vector<std::pair<int, std::int32_t>> got;
    for (std::size_t p = 0; p < head.size(); ++p)
      if (head[p].Valid > 0) got.emplace_back(static_cast<int>(p) + 1, head[p].Code);
    return got;
  };
  OverEachState(other, [] {}, [&] {
    ASSERT_TRUE(Open(File(c), LoadNotice::Silent)) << testing::PrintToString(Shown());
    EXPECT_EQ(test::ShownRecordLines(), said);
    EXPECT_EQ(inUse(std::as_const(Live()).Contacts.Head()), contacts);
    EXPECT_EQ(inUse(std::as_const(Live()).DigitContacts.Head()), digital);
    EXPECT_EQ(ToUtf8(Live().Contacts[2].Name.View()), "y5");
    EXPECT_EQ(ToUtf8(Live().DigitContacts[2].Name.View()), "x5");
  });
}

TEST_F(G315HTOpen, FailuresLeaveDataBandAndTitleAsTheyWere) {
  std::vector<std::uint8_t> shortBody = test::BuildG315HTBody({}, 1280).bytes;
  shortBody.pop_back();
  G315HTContent unknownBand;
  unknownBand.band = 19;
  G315HTContent badInfo;
  badInfo.infoCodes = {{17, 1, ""}};
  const std::string fileError = GetLangText(99113);
  const std::pair<std::vector<std::uint8_t>, std::string> cases[] = {
      {File({}, 1280, 0), fileError + "\nContainer length, byte 5"},
      {File({}, 1280, 100000), fileError + "\nContainer length, byte 5"},
      {File(unknownBand), fileError + "\nBand code 19, byte 17"},
      {test::G315HTContainer(shortBody, 1280), ""},
      {File(badInfo), ""},
  };
  for (const auto& [bytes, message] : cases) {
    SCOPED_TRACE(message);
    test::TestPrompt().Reset();
    Keep();
    EXPECT_FALSE(Open(bytes));
    // A body the reader cannot take: the data where it stopped (empty message).
    if (message.empty()) {
      EXPECT_TRUE(test::ShownDataRefusedUpTo(bytes.size(), test::kStreamRefusal));
    } else {
      EXPECT_EQ(Shown(), std::vector<std::string>{message});
    }
    ExpectKept();
  }
}

}  // namespace
}  // namespace tz
