// The G929HT import: the body at its versions, the tree its writer builds, and the road
// through the Open command with its failures, which leave data, band and file as they were.
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/model_identity.h"
#include "core/view_hooks.h"
#include "import/g929ht_family.h"
#include "import/model_road.h"
#include "import/standard_tree.h"
#include "import/standard_writers.h"
#include "tests/files/open_fixture.h"
#include "tests/import/g929ht_builder.h"
#include "tests/import/import_test_support.h"

namespace tz {
namespace {

using test::Tag;
using test::PackedSample;
using test::G929HTContent;

class G929HTBody : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestPrompt().Reset();
    SizeG929HTDigitContacts(20);
  }
};

TEST_F(G929HTBody, MinimalBodiesParseExactlyAtEveryGate) {
  for (int v : {1231, 1232, 1253, 1270, 1271, 1291, 1294, 1298}) {
    SCOPED_TRACE(v);
    std::vector<std::uint8_t> body = test::BuildG929HTBody({}, v);
    EXPECT_TRUE(G929HT_Get_FileData_Ver(body, Tag(v)));
    body.push_back(0);
    EXPECT_FALSE(G929HT_Get_FileData_Ver(body, Tag(v)));
    EXPECT_EQ(test::ShownTexts().back(), test::StreamLeftOver(body.size() - 1));
    body.resize(body.size() - 2);
    EXPECT_FALSE(G929HT_Get_FileData_Ver(body, Tag(v)));
    EXPECT_TRUE(test::ShownDataRefusedUpTo(9 + body.size(), test::kStreamRefusal, false));
  }
  EXPECT_EQ(test::ShownTexts().size(), 16u);
}

TEST_F(G929HTBody, ListsZonesAndContactsLandAtTheirPlaces) {
  G929HTContent c;
  c.channels = {{0, 438.5, "A"}, {4001, 145.125, "VFO B"}};
  std::vector<int> full(250);  // a zone of as many members as the file holds
  for (std::size_t i = 0; i < full.size(); ++i) full[i] = 4001 - static_cast<int>(i);
  c.zones = {{3, {0, 4001}, "Z", 1}, {5, full, "F", 0}, {7, {}, "", 0}};
  c.contacts = {PackedSample(1, 100, "first"), PackedSample(10000, 200, "last")};
  c.digitContacts = {PackedSample(20, 300, "d")};
  c.friends = {19};
  c.roamChannels = {{249, 430.5, 431.5, "R"}};
  for (int v : {1233, 1252, 1253, 1298}) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(G929HT_Get_FileData_Ver(test::BuildG929HTBody(c, v), Tag(v)));
    const G929HTFamily& f = G929HT();
    EXPECT_EQ(f.Channels[0].Valid, 1);
    EXPECT_DOUBLE_EQ(f.Channels[4001].RX_Fre, 145.125);
    EXPECT_EQ(f.Channels[4001].Name.Text(), "VFO B"_cp);
    EXPECT_EQ(f.Channels[1].Valid, 0);
    EXPECT_EQ(f.Zones[3].CH_Count, 2);
    EXPECT_EQ(f.Zones[3].CH_Index[1], 4001);
    EXPECT_EQ(f.Zones[3].ZoneHide, v >= 1291 ? 1 : 0);
    EXPECT_EQ(f.Zones[5].CH_Count, 250);
    EXPECT_EQ(f.Zones[5].CH_Index[249], 4001 - 249);
    EXPECT_EQ(f.Contacts[9999].Name.Text(), "last"_cp);
    EXPECT_EQ(f.Contacts[0].Code, 100);
    EXPECT_EQ(f.DigitContacts[19].Code, 300);
    EXPECT_EQ(f.DigitContacts[19].MyFriend, v >= 1236 ? 1 : 0);
    EXPECT_EQ(f.RoamChannels[249].Valid, 1);
    EXPECT_EQ(f.RoamChannels[249].CC, v < 1234 ? 16 : 0);  // before CC and slot were stored: 16
  }
  c.plainContacts = true;
  ASSERT_TRUE(G929HT_Get_FileData_Ver(test::BuildG929HTBody(c, 1290), Tag(1290)));
  EXPECT_EQ(G929HT().Contacts[9999].Code, 200);
}

TEST_F(G929HTBody, EveryParseStartsFromAFreshFamily) {
  G929HTContent c;
  c.channels = {{5, 438.5, "A"}};
  ASSERT_TRUE(G929HT_Get_FileData_Ver(test::BuildG929HTBody(c, 1298), Tag(1298)));
  ASSERT_DOUBLE_EQ(G929HT().Channels[5].RX_Fre, 438.5);
  ASSERT_TRUE(G929HT_Get_FileData_Ver(test::BuildG929HTBody({}, 1298), Tag(1298)));
  EXPECT_EQ(G929HT().Channels[5].RX_Fre, 0);
  EXPECT_EQ(G929HT().DigitContacts.size(), 20u);
}

TEST_F(G929HTBody, WriterBuildsTheSectionsInOrder) {
  G929HTContent c;
  c.ext1 = 0x81;
  c.ext2 = 0xA3;
  c.channels = {{0, 438.5, "A"}, {5, 439, "B"}};
  ASSERT_TRUE(G929HT_Get_FileData_Ver(test::BuildG929HTBody(c, 1298), Tag(1298)));
  G929HT_DataToStandard(G929HT());
  const StandardTree& t = Standard();
  std::vector<std::string> roots;
  for (std::int32_t r : t.Roots()) roots.emplace_back(t.Node(r).Name);
  const std::vector<std::string> expected = {
      "Model", "Band", "Version", "5Tone", "DTMF", "2Tone", "Option", "Alert", "OneKey",
      "Channel", "Person", "Zones", "Scans", "CBs", "Contacts", "RX_Contacts", "PreSMSs", "FMDadas",
      "GCall_List", "EMG_Codes", "AutoRepFreqs", "Tone2_Decodes", "Opt_ToneTip", "GpsExampleText",
      "Wander_CHs", "RomaZones", "APRS"};
  EXPECT_EQ(roots, expected);
  EXPECT_EQ(t.Node(t.Find(-1, "Band")).Value, "UHF{430 - 440 MHz} VHF{144 - 146 MHz}");
  const std::int32_t option = t.Find(-1, "Option");
  EXPECT_EQ(t.Children(option).size(), 154u);
  const auto channels = t.Children(t.Find(-1, "Channel"));
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_EQ(t.Node(channels[1]).Value, "5");
  EXPECT_EQ(t.Children(channels[0]).size(), 53u);
  const std::pair<const char*, const char*> bits[] = {
      {"ForcedLock", "1"}, {"CallSignRedDis", "0"}, {"WorkCharDisColour", "0"}, {"WorkBackPic", "1"},
      {"TxLastCallDis", "1"}, {"SmsFormat", "1"}, {"KeyVoiceSet", "10"}};
  for (const auto& [name, value] : bits) EXPECT_EQ(t.Node(t.Find(option, name)).Value, value) << name;
  // The settings, the last tone text, the info codes, start and end, the encode codes; no
  // user-defined standard, which the family's files do not carry.
  EXPECT_EQ(t.Children(t.Find(-1, "5Tone")).size(), 15u + 1 + 16 + 2 + 100);
  EXPECT_EQ(t.Find(t.Find(-1, "5Tone"), "DefineTS"), -1);
}

TEST_F(G929HTBody, AFullFamilyFitsTheReservedTree) {
  SizeG929HTDigitContacts(kG929HTDigitContacts);
  G929HTFamily& f = G929HT();
  auto use = [](auto& table) {
    for (auto& r : table) r.Valid = 1;
  };
  use(f.Channels);
  use(f.SelfCode);
  use(f.Zones);
  use(f.ScanLists);
  use(f.CBs);
  use(f.Contacts);
  use(f.DigitContacts);
  use(f.PreSMS);
  use(f.FmChannels);
  use(f.GCallList);
  use(f.Tone2Decodes);
  use(f.RoamChannels);
  use(f.RoamZones);
  for (auto& z : f.Zones) z.CH_Count = 250;
  for (auto& s : f.ScanLists) s.CH_Count = 50;
  for (auto& g : f.GCallList) g.G_Count = 64;
  for (auto& z : f.RoamZones) z.RomaCH_Count = 64;
  G929HT_DataToStandard(f);
  // Less the 2-tone decode settings and the radio IDs' colour codes, which its file does not carry.
  EXPECT_EQ(Standard().Count(), 3'067'978 - 4 - 250);
  EXPECT_EQ(Standard().Capacity(), kStandardStep);
}

TEST_F(G929HTBody, ModelAndTagChecks) {
  const ModelRoadRow& row = G929HTRoad();
  EXPECT_EQ(RoadCheckModel(row, "G929HT  ", "V100"), ModelCheck::Known);
  EXPECT_EQ(RoadCheckModel(row, std::string("G929HT\0\0", 8), "V102"), ModelCheck::Known);
  EXPECT_EQ(RoadCheckModel(row, "G929HT", "V103"), ModelCheck::OtherVersion);
  EXPECT_EQ(RoadCheckModel(row, "G929HTX", "V100"), ModelCheck::OtherModel);
  EXPECT_EQ(RoadIsFileData_Ver(row, "V1231"), VersionCheck::Readable);
  EXPECT_EQ(RoadIsFileData_Ver(row, "V1298"), VersionCheck::Readable);
  EXPECT_EQ(RoadIsFileData_Ver(row, "V    "), VersionCheck::NoTag);
  EXPECT_TRUE(test::ShownTexts().empty());
  EXPECT_EQ(G929HT_GetBandText(15), "UHF{420 - 450 MHz} VHF{144 - 148 MHz}");
  EXPECT_EQ(G929HT_GetBandText(16), "");
  EXPECT_EQ(G929HT_GetBandText(-1), "");
}

class G929HTOpen : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterG929HTImporter();
    Live().Channels[9].Valid = 1;
    Live().RoamChannels[10].Valid = 1;
    Model().CurBandCode = 0;
    GetCurAllData();
    openName_ = "g929.dat";
  }
  static std::vector<std::uint8_t> Short() {
    std::vector<std::uint8_t> body = test::BuildG929HTBody({}, 1298);
    body.pop_back();
    return body;
  }
  static std::vector<std::uint8_t> File(const G929HTContent& c, int v = 1298, std::int64_t length = -1) {
    return test::G929HTContainer(test::BuildG929HTBody(c, v), v, length);
  }
};

// The file places each list entry by its number, one entry to a place: an entry whose place an
// earlier entry of the file gave (a contact of the plain table, a packed digital contact) does
// not take that place over, nor is it lost: it is kept at the first free place after the one the
// entry before it took, and said by its name, what it holds, where it stood in the file, the
// place it named and who holds it, and where it is kept. Nothing else is lost, and the same file
// opened again gives the same data and lines.
TEST_F(G929HTOpen, AnEntryGivingAPlaceAnEarlierOneGaveIsKeptElsewhereAndSaid) {
  G929HTContent c;
  c.plainContacts = true;
  c.contacts = {PackedSample(3, 103, "c3"), PackedSample(7, 107, "c7"), PackedSample(3, 303, "y3")};
  c.digitContacts = {PackedSample(3, 203, "d3"), PackedSample(7, 207, "d7"), PackedSample(3, 403, "x3")};
  const std::vector<std::string> said = {
      "\"y3\", ID 303, Contact List, record 3 in the file: it names record 3, which \"c3\", ID 103, Contact List, "
      "record 1 in the file holds; kept as record 8",
      "\"x3\", ID 403, Digital Contact List, record 3 in the file: it names record 3, which \"d3\", ID 203, "
      "Digital Contact List, record 3 holds; kept as record 8"};
  std::unique_ptr<Codeplug> first;
  for (int open = 0; open < 2; ++open) {
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(File(c), LoadNotice::Silent)) << testing::PrintToString(Shown());
    EXPECT_EQ(test::ShownRecordLines(), said);
    const auto& k = std::as_const(Live()).Contacts;
    EXPECT_EQ(k[2].Code, 103);
    EXPECT_EQ(k[6].Code, 107);
    EXPECT_EQ(k[7].Code, 303);
    EXPECT_EQ(k[7].Valid, 1);
    const auto& d = std::as_const(Live()).DigitContacts;
    EXPECT_EQ(d[2].Code, 203);
    EXPECT_EQ(d[6].Code, 207);
    EXPECT_EQ(d[7].Code, 403);
    EXPECT_EQ(d[7].Valid, 1);
    if (!first)
      first = std::make_unique<Codeplug>(Live());
    else if (const char* differs = test::FirstDifference(Live(), *first))
      ADD_FAILURE() << "opened again: " << differs;
  }
}

// A zone that names a channel twice keeps it once, as the radio keeps its members: the open
// lists the zone's member count it lowers, with the places of the members taken out.
TEST_F(G929HTOpen, AZoneMemberGivenAgainIsTakenOutAndListed) {
  G929HTContent c;
  c.channels = {{0, 438.5, "A"}, {4, 145.5, "B"}};
  c.zones = {{3, {0, 4, 0, 4}, "Z", 0}, {5, {4, 0}, "Y", 0}};
  ASSERT_TRUE(Open(File(c), LoadNotice::Silent)) << testing::PrintToString(Shown());
  EXPECT_TRUE(test::ChangesListed("Zone List, record 4, field CH_Count: 4 -> 2 (members given again or below 0 taken "
                                  "out: 3, 4)"));
  for (const std::string& line : test::ShownChangeLines()) EXPECT_EQ(line.find("Zone List, record 6"), std::string::npos);
  EXPECT_EQ(Live().Zones[3].CH_Count, 2);
  EXPECT_EQ(Live().Zones[3].CH_Index[0], 0);
  EXPECT_EQ(Live().Zones[3].CH_Index[1], 4);
  EXPECT_EQ(Live().Zones[5].CH_Count, 2);
  EXPECT_FALSE(IsDataChanged());
}

TEST_F(G929HTOpen, AFileOpensUntitledOnItsOwnBand) {
  G929HTContent c;
  c.band = 7;
  c.channels = {{2, 438.5, "Imported"}};
  c.gpsText = "gps";
  ASSERT_TRUE(Open(File(c)));
  EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{"Load File OK"});
  EXPECT_TRUE(CurrentFile().IsUntitled);
  EXPECT_EQ(Model().CurBandCode, 7);
  EXPECT_EQ(Live().Channels[2].Name.Text(), "Imported"_cp);
  EXPECT_EQ(Live().Channels[9].Valid, 0);       // the channel list is the file's
  EXPECT_EQ(Live().RoamChannels[10].Valid, 0);  // nothing of the data before: a fresh start's
  EXPECT_EQ(Live().GpsExampleText.Text(), "gps"_cp);
}

TEST_F(G929HTOpen, TheLoaderRefreshesTheMainWindow) {
  struct Counting : ViewHooks {
    int shown = 0;
    void ShowListByData() override { ++shown; }
  } views;
  SetViewHooks(&views);
  EXPECT_TRUE(RoadLoadFile(G929HTRoad(), File({})));
  SetViewHooks(nullptr);
  EXPECT_EQ(views.shown, 1);
  EXPECT_TRUE(CurrentFile().IsUntitled);
}

TEST_F(G929HTOpen, FailuresLeaveDataAndBandAsTheyWere) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string message;
  };
  G929HTContent unknownBand;
  unknownBand.band = 19;
  G929HTContent badZone;
  badZone.zones = {{0, std::vector<int>(251, 1), "", 0}};
  // A refusal says what could not be read and where: the length field after the tag, the
  // band code after the tag, the length and the model's 8 bytes.
  const std::string fileError = GetLangText(99113);
  const std::string length = fileError + "\nContainer length, byte 5";
  const Case cases[] = {
      {"length 0", File({}, 1298, 0), length},
      {"length past the file", File({}, 1298, 100000), length},
      {"band unknown here", File(unknownBand), fileError + "\nBand code 19, byte 17"},
      {"body one byte short", test::G929HTContainer(Short(), 1298), ""},
      {"251 zone members", File(badZone), ""},
      {"V1230", File({}, 1230),
       "IsFileData_Ver_Error!\r\nSoft FileVersion:V1298\r\nOpen FileVersion:V1230"},
      {"V1299", File({}, 1299),
       "IsFileData_Ver_Error!\r\nSoft FileVersion:V1298\r\nOpen FileVersion:V1299"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::TestPrompt().Reset();
    Keep();
    EXPECT_FALSE(Open(k.bytes));
    // A body the reader cannot take: the data where it stopped (empty message).
    if (k.message.empty()) {
      EXPECT_TRUE(test::ShownDataRefusedUpTo(k.bytes.size(), test::kStreamRefusal));
    } else {
      EXPECT_EQ(Shown(), std::vector<std::string>{k.message});
    }
    ExpectKept();
  }
  // The loader itself refuses a length of 0 or one past the file, whoever calls it.
  for (std::int64_t length : {0, 100000}) {
    test::TestPrompt().Reset();
    Keep();
    EXPECT_FALSE(RoadLoadFile(G929HTRoad(), File({}, 1298, length)));
    EXPECT_EQ(Shown(), std::vector<std::string>{fileError + "\nContainer length, byte 5"});
    ExpectKept();
  }
}

}  // namespace
}  // namespace tz
