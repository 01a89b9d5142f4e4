// The TZ306 import: the body at its versions, the tree its writer builds as the G929HT tree
// with its own differences, and the road through the Open command, which leaves the band.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model_identity.h"
#include "import/model_road.h"
#include "import/standard_tree.h"
#include "import/standard_writers.h"
#include "import/tz306_family.h"
#include "import/wprz3x_family.h"
#include "tests/files/open_fixture.h"
#include "tests/import/g929ht_builder.h"
#include "tests/import/import_test_support.h"
#include "tests/import/tz306_builder.h"

namespace tz {
namespace {

using test::Tag;
using test::PackedSample;
using test::ChildNames;
using test::TZ306Content;

// Feeds bodies to the parser without a container around them. Each test needs an empty prompt,
// because the shown texts are counted and the last one is read back, and a digital-contact table
// of 20 records, which holds the highest number used here. Sizing it in SetUp also undoes the
// full-size table of the last test in this group.
class TZ306Body : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestPrompt().Reset();
    SizeTZ306DigitContacts(20);
  }
};

// A body must be used up to its last byte: the exact length passes, one byte more or less is
// refused. The versions stand on both sides of changes in the layout: the AES key table begins at
// 1005 and takes its longer entries at 1011, and bkpic appears at 1018.
TEST_F(TZ306Body, MinimalBodiesParseExactlyAtEveryGate) {
  for (int v : {1000, 1004, 1005, 1010, 1011, 1017, 1018, 1028}) {
    SCOPED_TRACE(v);
    std::vector<std::uint8_t> body = test::BuildTZ306Body({}, v);
    EXPECT_TRUE(TZ306_Get_FileData_Ver(body, Tag(v)));
    body.push_back(0);
    EXPECT_FALSE(TZ306_Get_FileData_Ver(body, Tag(v)));
    // The body is one byte too long by now, so size() - 1 is where the parser should have
    // finished.
    EXPECT_EQ(test::ShownTexts().back(), test::StreamLeftOver(body.size() - 1));
    // Takes off the added byte and the last real one, leaving the body one byte short.
    body.resize(body.size() - 2);
    EXPECT_FALSE(TZ306_Get_FileData_Ver(body, Tag(v)));
    EXPECT_TRUE(test::ShownDataRefusedUpTo(9 + body.size(), test::kStreamRefusal, false));
  }
  // Eight versions with two refusals each. An accepted parse that showed a text would push the
  // count past 16.
  EXPECT_EQ(test::ShownTexts().size(), 16u);
  // The sizes the format states for the closing sections.
  EXPECT_EQ(test::TZ306AesTableBytes(1004), 0);
  // Entries take 34 bytes from 1005 to 1010 and 66 from 1011, which makes 8670 and 16830 bytes for
  // 255 of them.
  EXPECT_EQ(test::TZ306AesTableBytes(1010), 255 * 34);
  EXPECT_EQ(test::TZ306AesTableBytes(1011), 255 * 66);
  EXPECT_EQ(test::TZ306ExtendedGatedBytes(1000), 0);
  // At 1028 each row of the TZ306 gate list applies, the highest being past 1027, and their bytes
  // add up to 35. A row counts only above its own version, so 1000 gives 0.
  EXPECT_EQ(test::TZ306ExtendedGatedBytes(1028), 35);
}

// Reads back one value from each kind of list, mostly at the far end of its table, so that a wrong
// record size or a missed byte earlier in the stream shows up as a wrong value later.
TEST_F(TZ306Body, ListsAndVersionedFieldsLandAtTheirPlaces) {
  TZ306Content c;
  c.keys[10] = 200;
  c.channels = {{0, 438.5, "A", 5, 1}, {4001, 145.125, "VFO B", 1}};
  c.zones = {{3, {0, 4001}, "Z"}};
  // Contact numbers count from 1, so number 10000 lands in Contacts[9999]. The friends list counts
  // from 0: its 19 means the digital contact numbered 20 above.
  c.contacts = {PackedSample(1, 100, "first"), PackedSample(10000, 200, "last")};
  c.digitContacts = {PackedSample(20, 300, "d")};
  c.friends = {19};
  c.gpsText = "gps";
  c.bkpic = 3;
  // 1012 and 1013 lie on either side of set_tdma_item_en, 1017 and 1018 on either side of bkpic.
  // Below its gate the body has no byte for the field, so it reads 0 although the content asks for
  // 1 or 3.
  for (int v : {1000, 1012, 1013, 1017, 1018, 1028}) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(TZ306_Get_FileData_Ver(test::BuildTZ306Body(c, v), Tag(v)));
    const TZ306Family& f = TZ306();
    EXPECT_EQ(f.RadioData.option.pf[10], 200);
    EXPECT_DOUBLE_EQ(f.Channels[4001].RX_Fre, 145.125);
    EXPECT_EQ(f.Channels[4001].Name.Text(), "VFO B"_cp);
    EXPECT_EQ(f.Channels[0].DigiAprsUpDate, 1);  // 5 is stored as 1
    EXPECT_EQ(f.Channels[0].set_tdma_item_en, v > 1012 ? 1 : 0);
    EXPECT_EQ(f.Zones[3].CH_Index[1], 4001);
    EXPECT_EQ(f.Contacts[9999].Name.Text(), "last"_cp);
    EXPECT_EQ(f.DigitContacts[19].MyFriend, 1);
    EXPECT_EQ(f.GpsExampleText.Text(), "gps"_cp);
    EXPECT_EQ(f.OptionalEx.bkpic, v > 1017 ? 3 : 0);
    // presets: scan lists all 0, hot keys 0 to 23 by their number
    EXPECT_EQ(f.ScanLists[0].ScanSet.Scn_LookBackTimeA, 0);
    EXPECT_EQ(f.RadioData.OneKeyData.OneKeys[12].MenuType, 13);
    EXPECT_EQ(f.RadioData.OneKeyData.OneKeys[23].MenuType, 11);
  }
  // The plain form of the contacts must lead to the same record as the packed one: number 10000
  // with code 200.
  c.plainContacts = true;
  ASSERT_TRUE(TZ306_Get_FileData_Ver(test::BuildTZ306Body(c, 1028), Tag(1028)));
  EXPECT_EQ(TZ306().Contacts[9999].Code, 200);
  // A fresh family at every parse.
  ASSERT_TRUE(TZ306_Get_FileData_Ver(test::BuildTZ306Body({}, 1028), Tag(1028)));
  // The parse before left 438.5 MHz in channel 0 and 200 in key byte 10. Both must be gone, while
  // the table keeps the size set in SetUp.
  EXPECT_EQ(TZ306().Channels[0].RX_Fre, 0);
  EXPECT_EQ(TZ306().RadioData.option.pf[10], 0);
  EXPECT_EQ(TZ306().DigitContacts.size(), 20u);
}

// Checks the tree by node counts, by names that must be absent and by the order of neighbours,
// since a misplaced node would leave the counts unchanged.
TEST_F(TZ306Body, WriterIsTheG929HTTreeWithItsDifferences) {
  TZ306Content c;
  c.band = 15;
  // Each key byte holds its own index, except the last, which gets 255 to try a function without a
  // name.
  for (int k = 0; k < 20; ++k) c.keys[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k == 19 ? 255 : k);
  c.channels = {{0, 438.5, "A"}};
  ASSERT_TRUE(TZ306_Get_FileData_Ver(test::BuildTZ306Body(c, 1028), Tag(1028)));
  TZ306_DataToStandard(TZ306());
  const StandardTree& t = Standard();
  EXPECT_EQ(t.Roots().size(), 27u);
  EXPECT_EQ(t.Node(t.Find(-1, "Band")).Value, "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}");
  const std::int32_t option = t.Find(-1, "Option");
  // 154 less 17 plus 10 makes 147 nodes.
  EXPECT_EQ(t.Children(option).size(), 154u - 17 + 10);
  for (const char* gone : {"PowerSave", "VOX", "VoxHeadset", "AprsTxFreq", "ComVersion", "MenuLowPower"})
    EXPECT_EQ(t.Find(option, gone), -1) << gone;
  const std::vector<std::string> names = ChildNames(t, option);
  const auto mic = std::find(names.begin(), names.end(), "MicLevel") - names.begin();
  // The range is half open: it takes the 20 names after MicLevel, and index mic + 21 is the first
  // one behind them.
  const std::vector<std::string> keys(names.begin() + mic + 1, names.begin() + mic + 21);
  const std::vector<std::string> expectedKeys = {"PF1_S", "PF2_S", "PF3_S", "PF4_S", "PF5_S", "PF6_S", "PA_S",
                                                 "PB_S",  "PC_S",  "PD_S",  "PF1_L", "PF2_L", "PF3_L", "PF4_L",
                                                 "PF5_L", "PF6_L", "PA_L",  "PB_L",  "PC_L",  "PD_L"};
  EXPECT_EQ(keys, expectedKeys);
  EXPECT_EQ(names[static_cast<std::size_t>(mic) + 21], "RMV1");
  // Key names end at 19, so the 255 given to the last key appears as a plain number.
  EXPECT_EQ(t.Node(t.Find(option, "PD_L")).Value, "255");
  EXPECT_EQ(t.Node(t.Find(option, "bkpic")).Value, "0");
  const auto hotKeys = t.Children(t.Find(-1, "OneKey"));
  // 60 nodes, the last with the value 23: the 24 hot keys are numbered from 0.
  EXPECT_EQ(hotKeys.size(), 4u + 32 + 24);
  EXPECT_EQ(t.Node(hotKeys.back()).Value, "23");
  const auto channels = t.Children(t.Find(-1, "Channel"));
  ASSERT_EQ(channels.size(), 1u);
  const std::vector<std::string> channel = ChildNames(t, channels[0]);
  EXPECT_EQ(channel.size(), 49u);
  EXPECT_EQ(channel.back(), "Response");
  const std::int32_t aprs = t.Find(-1, "APRS");
  EXPECT_EQ(t.Find(aprs, "AnaAprsBusy"), -1);
  const std::vector<std::string> aprsNames = ChildNames(t, aprs);
  const auto wait = std::find(aprsNames.begin(), aprsNames.end(), "AprsBsEnWait");
  // The next check reads the element after this one, so the search must have succeeded first.
  ASSERT_NE(wait, aprsNames.end());
  EXPECT_EQ(*(wait + 1), "DigiAprsSlot0");
  // The band texts: the WPRZ3X table with row 15 of its own; the key names stop at 19.
  for (std::int16_t code = -1; code <= 16; ++code)
    if (code != 15) {
      // Codes -1 and 16 are compared as well, so both tables must also agree at the edges of the
      // range.
      EXPECT_EQ(TZ306_GetBandText(code), WPRZ3X_GetBandText(code)) << code;
    }
  EXPECT_EQ(TZ306_GetKeyName(20), "");
  EXPECT_EQ(TZ306_GetKeyName(-1), "");
}

// Marks the records of these tables as used and raises their member counts, then checks the exact
// node total and the space the tree took for it.
TEST_F(TZ306Body, AFullFamilyGrowsTheTreeOnce) {
  SizeTZ306DigitContacts(kTZ306DigitContacts);
  TZ306Family& f = TZ306();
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
  // Valid does not touch the member counts, so the lists inside zones, scan lists, group calls and
  // roaming zones are raised separately.
  for (auto& z : f.Zones) z.CH_Count = 250;
  for (auto& s : f.ScanLists) s.CH_Count = 50;
  for (auto& g : f.GCallList) g.G_Count = 64;
  for (auto& z : f.RoamZones) z.RomaCH_Count = 64;
  TZ306_DataToStandard(f);
  // Less the 2-tone decode settings and the radio IDs' colour codes, which its file does not carry.
  EXPECT_EQ(Standard().Count(), 4'352'004 - 4 - 250);
  // The total above is 4,351,750 nodes, and the space for them must come to exactly two steps.
  EXPECT_EQ(Standard().Capacity(), 2 * kStandardStep);
}

// Runs whole files through the Open command over sample data. The band code is set to 0 while the
// files carry another one, so an import that took over the band would be noticed.
class TZ306Open : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterTZ306Importer();
    Model().CurBandCode = 0;
    GetCurAllData();
    openName_ = "tz306.dat";
  }
  // Wraps a body in a container. A length other than -1 goes into the length field instead of the
  // usual one, which lets a test pass 0 there.
  static std::vector<std::uint8_t> File(const TZ306Content& c, int v = 1028, std::int64_t length = -1) {
    return test::G929HTContainer(test::BuildTZ306Body(c, v), v, length);  // the common container
  }
};

TEST_F(TZ306Open, FilesOpenUntitledAndKeepTheBand) {
  // These two values appear neither at the same index in the files nor in the expected results, so
  // a key left over from before the import can be told apart.
  Live().RadioData.option.PfKey[3] = 44;
  Live().RadioData.option.PfKey[10] = 33;
  GetCurAllData();
  // 1006 and 1008 open, yet 1007 between them is refused in the next test: the accepted versions
  // are not one unbroken range.
  for (int v : {1006, 1008}) {
    SCOPED_TRACE(v);
    test::TestPrompt().Reset();
    TZ306Content c;
    c.band = 7;
    c.keys[3] = 33;
    c.keys[5] = 55;
    c.keys[10] = 40;
    // The name carries the version, so the second pass cannot succeed on the channel left by the
    // first.
    c.channels = {{2, 438.5, "Imported " + std::to_string(v)}};
    ASSERT_TRUE(Open(File(c, v)));
    EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{"Load File OK"});
    EXPECT_TRUE(CurrentFile().IsUntitled);
    EXPECT_EQ(Model().CurBandCode, 0);
    EXPECT_EQ(Live().Channels[2].Name.Text().Bytes(), "Imported " + std::to_string(v));
    // TZ306 key byte 10 is "PF1_L", this model's key byte 5; bytes 3 to 9 reach nothing, and
    // the key bytes the file does not fill hold a fresh start's functions, not the data's before.
    EXPECT_EQ(Live().RadioData.option.PfKey[5], 40);
    // Index 3 held 44 and the file has 33 there; index 10 held 33 and the file has 40. Results of
    // 3 and 10 rule out both sources.
    EXPECT_EQ(Live().RadioData.option.PfKey[3], 3);
    EXPECT_EQ(Live().RadioData.option.PfKey[10], 10);
  }
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(File({})));
  EXPECT_EQ(Live().Channels[2].Valid, 0);  // the second import is the second file's alone
}

// Tries failures at different stages, namely the container length, the body and the file version.
// After each one the data must equal what Keep() noted just before the open.
TEST_F(TZ306Open, FailuresLeaveDataAsItWas) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string message;
  };
  // The container is built around the shortened body with its usual length field, so it is the
  // body parser that runs out of bytes, not the length check.
  std::vector<std::uint8_t> shortBody = test::BuildTZ306Body({}, 1028);
  shortBody.pop_back();
  const Case cases[] = {
      {"length 0", File({}, 1028, 0), GetLangText(99113) + "\nContainer length, byte 5"},
      {"body one byte short", test::G929HTContainer(shortBody, 1028), ""},
      {"V1007", File({}, 1007), "IsFileData_Ver_Error!\r\nSoft FileVersion:V1028\r\nOpen FileVersion:V1007"},
      {"V1029", File({}, 1029), "IsFileData_Ver_Error!\r\nSoft FileVersion:V1028\r\nOpen FileVersion:V1029"},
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
  const ModelRoadRow& row = TZ306Road();
  // The model name is the same in both calls, so the data version alone decides the answer.
  EXPECT_EQ(RoadCheckModel(row, "TZ306", "V100"), ModelCheck::Known);
  EXPECT_EQ(RoadCheckModel(row, "TZ306", "V099"), ModelCheck::OtherVersion);
}

}  // namespace
}  // namespace tz
