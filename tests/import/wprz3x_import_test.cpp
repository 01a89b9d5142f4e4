// The WPRZ3X import: the body at its versions, the tree its writer builds as the G929HT tree
// with its own differences, and the road through the Open command, which leaves the band.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model_identity.h"
#include "import/g929ht_family.h"
#include "import/model_road.h"
#include "import/standard_tree.h"
#include "import/standard_writers.h"
#include "import/wprz3x_family.h"
#include "tests/files/open_fixture.h"
#include "tests/import/g929ht_builder.h"
#include "tests/import/import_test_support.h"
#include "tests/import/wprz3x_builder.h"

namespace tz {
namespace {

using test::Tag;
using test::PackedSample;
using test::WPRZ3XContent;

std::vector<std::uint8_t> Container(const std::vector<std::uint8_t>& body, int v, std::int64_t length = -1) {
  return test::G929HTContainer(body, v, length);  // the container is common to the families
}

class WPRZ3XBody : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestPrompt().Reset();
    // With 20 digital contacts the last 0-based place is 19, which the list test uses for both a
    // contact and a friend.
    SizeWPRZ3XDigitContacts(20);
  }
};

// The versions sit at or beside points where the layout changes, such as 1268 and 1269 for the AES
// keys. At each one the exact body must pass, and one byte more or less must fail.
TEST_F(WPRZ3XBody, MinimalBodiesParseExactlyAtEveryGate) {
  for (int v : {1231, 1233, 1236, 1245, 1246, 1253, 1268, 1269, 1274}) {
    SCOPED_TRACE(v);
    std::vector<std::uint8_t> body = test::BuildWPRZ3XBody({}, v);
    EXPECT_TRUE(WPRZ3X_Get_FileData_Ver(body, Tag(v)));
    body.push_back(0);
    EXPECT_FALSE(WPRZ3X_Get_FileData_Ver(body, Tag(v)));
    EXPECT_EQ(test::ShownTexts().back(), test::StreamLeftOver(body.size() - 1));
    // The extra byte is still there, so removing two leaves the body one byte short of whole.
    body.resize(body.size() - 2);
    EXPECT_FALSE(WPRZ3X_Get_FileData_Ver(body, Tag(v)));
    EXPECT_TRUE(test::ShownDataRefusedUpTo(9 + body.size(), test::kStreamRefusal, false));
  }
  // Nine versions with two refusals each make 18 texts; the good parses add none.
  EXPECT_EQ(test::ShownTexts().size(), 18u);
  // The sizes the format states: the channel entry grows by 14 bytes from V1236 to V1273,
  // and the AES keys take 16,830 bytes from V1269, 8,670 before.
  EXPECT_EQ(test::WPRZ3XChannelEntrySize(1273) - test::WPRZ3XChannelEntrySize(1236), 14u);
  // This difference of 8160 bytes is the keys' alone, because no other field begins or ends
  // between 1268 and 1269.
  EXPECT_EQ(test::BuildWPRZ3XBody({}, 1269).size() - test::BuildWPRZ3XBody({}, 1268).size(), 16830u - 8670u);
}

// One content is written at five versions, so the same values are either found or, where the file
// is too old to hold them, read as the fresh value. Channels 0 and 4001 and contacts 1 and 10000
// test both ends of their tables.
TEST_F(WPRZ3XBody, ListsAndVersionedFieldsLandAtTheirPlaces) {
  WPRZ3XContent c;
  c.channels = {{0, 438.5, "A", {1, 2, 3, 4}}, {4001, 145.125, "VFO B"}};
  c.zones = {{3, {0, 4001}, "Z"}};
  c.contacts = {PackedSample(1, 100, "first"), PackedSample(10000, 200, "last")};
  c.digitContacts = {PackedSample(20, 300, "d")};
  c.friends = {19};
  c.roamChannels = {{249, 430.5, 431.5, "R"}};
  c.aesKey = std::string(64, 'A');
  for (int v : {1233, 1238, 1239, 1258, 1274}) {
    SCOPED_TRACE(v);
    // The decode text has room for 7 characters from 1239 and fewer before, so its length follows
    // the version.
    c.decodeText = v >= 1239 ? "1234567" : "12345";
    ASSERT_TRUE(WPRZ3X_Get_FileData_Ver(test::BuildWPRZ3XBody(c, v), Tag(v)));
    const WPRZ3XFamily& f = WPRZ3X();
    EXPECT_EQ(f.Channels[0].Valid, 1);
    EXPECT_DOUBLE_EQ(f.Channels[4001].RX_Fre, 145.125);
    EXPECT_EQ(f.Channels[4001].Name.Text(), "VFO B"_cp);
    // Two of the four late bytes are looked at: roam_forbid, the first, from 1258, and rec_only,
    // the last, from 1273. At 1258 the one reads 1 and the other still 0.
    EXPECT_EQ(f.Channels[0].roam_forbid, v >= 1258 ? 1 : 0);
    EXPECT_EQ(f.Channels[0].rec_only, v >= 1273 ? 4 : 0);
    EXPECT_EQ(f.Zones[3].CH_Index[1], 4001);
    EXPECT_EQ(f.Contacts[9999].Name.Text(), "last"_cp);
    EXPECT_EQ(f.DigitContacts[19].Code, 300);
    EXPECT_EQ(f.DigitContacts[19].MyFriend, v >= 1236 ? 1 : 0);
    EXPECT_EQ(f.RoamChannels[249].CC, v < 1234 ? 16 : 0);
    // The five-digit text is compared together with the zero byte that ends it, six bytes in all,
    // so a stray sixth digit would fail. The raw bytes are used because Text() could hide what
    // follows the end.
    const std::string tones = v >= 1239 ? "1234567" : std::string("12345") + '\0';
    EXPECT_EQ(f.RadioData.Tone5Data.UncodeTones2.Raw().Bytes().substr(0, tones.size()), tones);
  }
  // The same contacts are now written unpacked, which a file can hold from 1253, and must land at
  // the same places.
  c.plainContacts = true;
  ASSERT_TRUE(WPRZ3X_Get_FileData_Ver(test::BuildWPRZ3XBody(c, 1253), Tag(1253)));
  EXPECT_EQ(WPRZ3X().Contacts[9999].Code, 200);
}

// Channel 5 is filled by the first file and absent from the second. The assertion on rec_only
// shows that the 9 did land, so the later 0 means it was cleared.
TEST_F(WPRZ3XBody, EveryParseStartsFromAFreshFamily) {
  WPRZ3XContent c;
  c.channels = {{5, 438.5, "A", {9, 9, 9, 9}}};
  ASSERT_TRUE(WPRZ3X_Get_FileData_Ver(test::BuildWPRZ3XBody(c, 1274), Tag(1274)));
  ASSERT_EQ(WPRZ3X().Channels[5].rec_only, 9);
  ASSERT_TRUE(WPRZ3X_Get_FileData_Ver(test::BuildWPRZ3XBody({}, 1274), Tag(1274)));
  EXPECT_EQ(WPRZ3X().Channels[5].RX_Fre, 0);
  EXPECT_EQ(WPRZ3X().Channels[5].rec_only, 0);
  EXPECT_EQ(WPRZ3X().DigitContacts.size(), 20u);
}

// The parse has to come before WPRZ3X_DataToStandard, which builds the shared tree from what the
// family holds at that moment. Node counts are checked along with names, so an extra or lost node
// fails even where no name is compared.
TEST_F(WPRZ3XBody, WriterIsTheG929HTTreeWithItsDifferences) {
  WPRZ3XContent c;
  c.band = 10;
  c.channels = {{0, 438.5, "A", {1, 2, 3, 4}}};
  ASSERT_TRUE(WPRZ3X_Get_FileData_Ver(test::BuildWPRZ3XBody(c, 1274), Tag(1274)));
  WPRZ3X_DataToStandard(WPRZ3X());
  const StandardTree& t = Standard();
  EXPECT_EQ(t.Roots().size(), 27u);
  EXPECT_EQ(t.Node(t.Find(-1, "Band")).Value,
            "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}");
  const std::int32_t option = t.Find(-1, "Option");
  const auto options = t.Children(option);
  ASSERT_EQ(options.size(), 153u);
  EXPECT_EQ(t.Find(option, "bkpic"), -1);
  const std::int32_t com = t.Find(option, "ComVersion");
  // Children come in tree order, so the entry after ComVersion is its next sibling. The bound
  // stops one early to keep i + 1 inside the list.
  for (std::size_t i = 0; i + 1 < options.size(); ++i)
    if (options[i] == com) {
      EXPECT_EQ(t.Node(options[i + 1]).Name, "SctTxTalkAliasEn");
    }
  const auto channels = t.Children(t.Find(-1, "Channel"));
  ASSERT_EQ(channels.size(), 1u);
  const auto nodes = t.Children(channels[0]);
  ASSERT_EQ(nodes.size(), 53u);
  const std::pair<const char*, const char*> last[] = {
      {"Response", "0"}, {"roam_forbid", "1"}, {"set_tdma_item_en", "2"}, {"NormalEmgCode", "3"}, {"rec_only", "4"}};
  // With 53 nodes, size - 5 + i runs from 48 to 52, the last five. The distinct values 1 to 4 show
  // that the late bytes are not swapped.
  for (std::size_t i = 0; i < std::size(last); ++i) {
    EXPECT_EQ(t.Node(nodes[nodes.size() - 5 + i]).Name, last[i].first);
    EXPECT_EQ(t.Node(nodes[nodes.size() - 5 + i]).Value, last[i].second);
  }
  // The band texts: the G929HT table with row 10 of its own.
  for (std::int16_t code = -1; code <= 16; ++code)
    if (code != 10) {
      EXPECT_EQ(WPRZ3X_GetBandText(code), G929HT_GetBandText(code)) << code;
    }
  EXPECT_EQ(WPRZ3X_GetBandText(16), "");
  // Key names exist for 0 to 9; the numbers on either side of that range give an empty text and
  // not an error.
  EXPECT_EQ(WPRZ3X_GetKeyName(0), "PF1_S");
  EXPECT_EQ(WPRZ3X_GetKeyName(9), "P2_L");
  EXPECT_EQ(WPRZ3X_GetKeyName(10), "");
  EXPECT_EQ(WPRZ3X_GetKeyName(-1), "");
  // A file may carry a band code without a text. It still parses, and the tree then has a Band
  // node with an empty value.
  c.band = 16;
  ASSERT_TRUE(WPRZ3X_Get_FileData_Ver(test::BuildWPRZ3XBody(c, 1274), Tag(1274)));
  WPRZ3X_DataToStandard(WPRZ3X());
  EXPECT_EQ(Standard().Node(Standard().Find(-1, "Band")).Value, "");
}

// Builds the largest tree the format allows: each listed table at full size with all its records
// valid, and the member counts at their highest.
TEST_F(WPRZ3XBody, AFullFamilyFitsTheReservedTree) {
  // The full table size is needed here in place of the 20 from SetUp, which the next test of this
  // fixture sets again.
  SizeWPRZ3XDigitContacts(kWPRZ3XDigitContacts);
  WPRZ3XFamily& f = WPRZ3X();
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
  // 250 is the most members a zone can have; a file with 251 is refused in the last test.
  for (auto& z : f.Zones) z.CH_Count = 250;
  for (auto& s : f.ScanLists) s.CH_Count = 50;
  for (auto& g : f.GCallList) g.G_Count = 64;
  for (auto& z : f.RoamZones) z.RomaCH_Count = 64;
  WPRZ3X_DataToStandard(f);
  // Less the 2-tone decode settings and the radio IDs' colour codes, which its file does not carry.
  EXPECT_EQ(Standard().Count(), 3'067'977 - 4 - 250);
  // The capacity is still one step, so all 3,067,723 nodes fit without the tree growing.
  EXPECT_EQ(Standard().Capacity(), kStandardStep);
}

// Runs over a sample that is already open, with the current band at 0, so that a file's band 7
// would be noticed if it were taken over.
class WPRZ3XOpen : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterWPRZ3XImporter();
    Model().CurBandCode = 0;
    GetCurAllData();
    openName_ = "wprz3x.dat";
  }
  static std::vector<std::uint8_t> File(const WPRZ3XContent& c, int v = 1274, std::int64_t length = -1) {
    return Container(test::BuildWPRZ3XBody(c, v), v, length);
  }
};

TEST_F(WPRZ3XOpen, FilesOpenUntitledAndKeepTheBand) {
  // The oldest and the newest version are opened in turn. The version is part of the channel name,
  // so the second pass cannot succeed on data left by the first.
  for (int v : {1231, 1274}) {
    SCOPED_TRACE(v);
    test::TestPrompt().Reset();
    WPRZ3XContent c;
    c.band = 7;
    c.channels = {{2, 438.5, "Imported " + std::to_string(v)}};
    ASSERT_TRUE(Open(File(c, v)));
    EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{"Load File OK"});
    EXPECT_TRUE(CurrentFile().IsUntitled);
    EXPECT_EQ(Model().CurBandCode, 0);
    EXPECT_EQ(Live().Channels[2].Name.Text().Bytes(), "Imported " + std::to_string(v));
  }
  // A second import is the second file's alone.
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(File({})));
  EXPECT_EQ(Live().Channels[2].Valid, 0);
}

TEST_F(WPRZ3XOpen, FailuresLeaveDataAsItWas) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string message;
  };
  std::vector<std::uint8_t> shortBody = test::BuildWPRZ3XBody({}, 1274);
  shortBody.pop_back();
  WPRZ3XContent badZone;
  // Parentheses make 251 members that all name channel 1. The channel number itself is usable, so
  // the count, one above the limit of 250, is what gets refused.
  badZone.zones = {{0, std::vector<int>(251, 1), ""}};
  // V1230 and V1275 lie one outside the readable range at either end, and the message names the
  // newest version the reader takes.
  const Case cases[] = {
      {"length 0", File({}, 1274, 0), GetLangText(99113) + "\nContainer length, byte 5"},
      {"body one byte short", Container(shortBody, 1274), ""},
      {"251 zone members", File(badZone), ""},
      {"V1230", File({}, 1230), "IsFileData_Ver_Error!\r\nSoft FileVersion:V1274\r\nOpen FileVersion:V1230"},
      {"V1275", File({}, 1275), "IsFileData_Ver_Error!\r\nSoft FileVersion:V1274\r\nOpen FileVersion:V1275"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::TestPrompt().Reset();
    // The state is noted anew for each case, just before the open that must fail, and ExpectKept
    // compares with it.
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
  const ModelRoadRow& row = WPRZ3XRoad();
  // Trailing spaces do not count as part of the model name. A known name with a newer data version
  // is told apart from a foreign name.
  EXPECT_EQ(RoadCheckModel(row, "WPRZ3X  ", "V102"), ModelCheck::Known);
  EXPECT_EQ(RoadCheckModel(row, "WPRZ3X", "V103"), ModelCheck::OtherVersion);
  EXPECT_EQ(RoadCheckModel(row, "G929HT", "V100"), ModelCheck::OtherModel);
}

}  // namespace
}  // namespace tz
