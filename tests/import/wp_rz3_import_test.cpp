// The WP_RZ3 import: the body at its versions, what lands where, the family starting fresh
// at every parse, and the road through the Open command, which keeps this model's band.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model_identity.h"
#include "import/model_road.h"
#include "import/standard_tree.h"
#include "import/standard_writers.h"
#include "import/wp_rz3_family.h"
#include "tests/files/open_fixture.h"
#include "tests/files/stream_builder.h"
#include "tests/import/import_test_support.h"
#include "tests/import/wp_rz3_builder.h"

namespace tz {
namespace {

using test::PackedSample;
using test::Tag;
using test::WP_RZ3Content;

bool Parse(const WP_RZ3Content& c, int v) { return WP_RZ3_Get_FileData_Ver(test::BuildWP_RZ3Body(c, v), Tag(v)); }

// The family and the shown texts are shared between tests, so each test begins with an empty
// prompt and 20 digital contacts in place of the model's 160000. That size fixes the edges used
// below: 0-based place 19 is the last, and 20 lies outside.
class WP_RZ3Body : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestPrompt().Reset();
    ResetModelIdentity();
    SizeWP_RZ3DigitContacts(20);
  }
};

// Three parses at each gate version: the body as built, with one byte more, and with one byte
// less. The end must be met exactly, so a field read at the wrong width or gate shows up.
TEST_F(WP_RZ3Body, MinimalBodiesParseExactlyAtEveryGate) {
  for (int v : {1231, 1232, 1233, 1236, 1237, 1239, 1241, 1243}) {
    SCOPED_TRACE(v);
    std::vector<std::uint8_t> body = test::BuildWP_RZ3Body({}, v);
    EXPECT_TRUE(WP_RZ3_Get_FileData_Ver(body, Tag(v)));
    body.push_back(0);
    EXPECT_FALSE(WP_RZ3_Get_FileData_Ver(body, Tag(v)));
    EXPECT_EQ(test::ShownTexts().back(), test::StreamLeftOver(body.size() - 1));
    // The body now has one byte too many, so taking two away leaves it one short of whole.
    body.resize(body.size() - 2);
    EXPECT_FALSE(WP_RZ3_Get_FileData_Ver(body, Tag(v)));
    EXPECT_TRUE(test::ShownDataRefusedUpTo(9 + body.size(), test::kStreamRefusal, false));
  }
  // Eight versions with two refusals each make 16 texts, so the good parses showed none. Clearing
  // the prompt inside the loop would break this count.
  EXPECT_EQ(test::ShownTexts().size(), 16u);
}

// The content names both values throughout, and the version decides whether the body carries them.
// MeasurePeriod is missing at 1231 and reads 5, then 9 at 1235. BhtMicGain is missing at 1235 and
// reads 0, then 4 at 1236. The fallback belongs to the setting and need not be zero.
TEST_F(WP_RZ3Body, GatedSettingsTakeTheirValuesWhenAbsent) {
  WP_RZ3Content c;
  c.measurePeriod = 9;
  c.bhtMicGain = 4;
  ASSERT_TRUE(Parse(c, 1231));
  EXPECT_EQ(WP_RZ3().RadioData.option.MeasurePeriod, 5);
  ASSERT_TRUE(Parse(c, 1235));
  EXPECT_EQ(WP_RZ3().RadioData.option.MeasurePeriod, 9);
  EXPECT_EQ(WP_RZ3().RadioData.option.BhtMicGain, 0);
  ASSERT_TRUE(Parse(c, 1236));
  EXPECT_EQ(WP_RZ3().RadioData.option.BhtMicGain, 4);

  // Before the repeater limits were stored the file does not keep them: the open gives them a
  // fresh start's values.
  c.limits = {144, 146, 430, 440};
  ASSERT_TRUE(Parse(c, 1236));
  const WP_RZ3_OptionalEx& x = WP_RZ3().OptionalEx;
  EXPECT_FALSE(WP_RZ3().RepeaterLimitsKept);
  EXPECT_EQ(x.ExtWord4, 23);
  EXPECT_EQ(x.ExtWord8, 113);
  EXPECT_EQ(x.ExtLong, 1);
  EXPECT_EQ(x.ExtList, (std::array<std::int16_t, 8>{4002, 4002, 4002, 4002, 4002, 4002, 4002, 4002}));
  ASSERT_TRUE(Parse(c, 1237));
  EXPECT_TRUE(WP_RZ3().RepeaterLimitsKept);
  EXPECT_DOUBLE_EQ(WP_RZ3().OptionalEx.AutoRepFreq2, 430);
  EXPECT_EQ(WP_RZ3().OptionalEx.ExtList[0], 4002);
}

TEST_F(WP_RZ3Body, ClosingSectionsLandInFileOrder) {
  WP_RZ3Content c;
  // Entry i gets frequency 1000 + i and time 10 + i, so a value tells which entry it came from:
  // time 15 in E[0] is entry 5, and frequency 1014 in O[4] is entry 14.
  for (std::size_t i = 0; i < c.toneTips.size(); ++i)
    c.toneTips[i] = {static_cast<int>(1000 + i), static_cast<int>(10 + i)};
  c.limits = {136.5, 174.25, 400.125, 480};
  c.resetEn = 1;
  c.timeTotForbid = 2;
  c.extBytes = {11, 12, 13, 14, 15, 16, 17};
  c.extWords = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
  c.extLong = 0x123456;
  c.extList = {1, 2, 3, 4, 5, 6, 7, 4001};
  EXPECT_EQ(test::BuildWP_RZ3ToneTips(c).size(), 60u);
  EXPECT_EQ(test::BuildWP_RZ3Extended(c, 1243).size(), 55u);
  EXPECT_TRUE(test::BuildWP_RZ3Extended(c, 1236).empty());
  ASSERT_TRUE(Parse(c, 1243));
  const WP_RZ3Family& f = WP_RZ3();
  EXPECT_EQ(f.ToneTip.S[0].Freq, 1000);
  EXPECT_EQ(f.ToneTip.E[0].Time, 15);
  EXPECT_EQ(f.ToneTip.O[4].Freq, 1014);
  const WP_RZ3_OptionalEx& x = f.OptionalEx;
  EXPECT_DOUBLE_EQ(x.AutoRepFreq1, 174.25);
  EXPECT_DOUBLE_EQ(x.AutoRepFreq2, 400.125);
  EXPECT_EQ(x.ResetEn, 1);
  EXPECT_EQ(x.TimeTotForbid, 2);
  EXPECT_EQ((std::array<int, 7>{x.ExtByte1, x.ExtByte2, x.ExtByte3, x.ExtByte4, x.ExtByte5, x.ExtByte6, x.ExtByte7}),
            (std::array<int, 7>{11, 12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(x.ExtWord1, 21);
  EXPECT_EQ(x.ExtWord3, 23);
  EXPECT_EQ(x.ExtWord11, 31);
  // This value needs more than 16 bits; cut to a word it would read 0x3456.
  EXPECT_EQ(x.ExtLong, 0x123456);
  EXPECT_EQ(x.ExtList[7], 4001);
  // At V1242 the fourth extra byte is not in the file.
  ASSERT_TRUE(Parse(c, 1242));
  // ExtByte4 stays 0 while ExtWord1 still reads 21, so the reader passes over the missing byte
  // instead of taking the next one for it.
  EXPECT_EQ(WP_RZ3().OptionalEx.ExtByte4, 0);
  EXPECT_EQ(WP_RZ3().OptionalEx.ExtWord1, 21);
}

// Places at both ends of tables are used, such as channels 0 and 4001 and contacts 1 and 10000, to
// catch an index that is off by one. The versions lie on both sides of the gates at 1234, 1236,
// 1239 and 1241, and the conditional checks state what an older file leaves out.
TEST_F(WP_RZ3Body, ListsLandAtTheirPlaces) {
  WP_RZ3Content c;
  c.dtmf = {{3, "123"}};
  c.dtmfSpecial = {"A1", "", "C33", "D444"};
  c.channels = {{0, 438.5, "A", 7}, {4001, 145.125, "VFO B", 0}};
  c.book = {{0, "", "none"}, {5, "1234", "five"}};
  c.contacts = {PackedSample(1, 100, "first"), PackedSample(10000, 200, "last")};
  c.digitContacts = {PackedSample(20, 300, "d")};
  c.friends = {19};
  c.offsets = {{2, 0.6, {1, 2, 300, 4, 5, 600}}};
  c.decodes2 = {{4, 1000.5, 2000}};
  c.roamChannels = {{249, 430.5, 431.5, "R"}};
  for (int v : {1233, 1237, 1239, 1241}) {
    SCOPED_TRACE(v);
    // The shown texts are compared as a whole list further down, so those of an earlier pass must
    // be gone.
    test::TestPrompt().Reset();
    ASSERT_TRUE(Parse(c, v));
    const WP_RZ3Family& f = WP_RZ3();
    DTMFData dtmf = f.RadioData.DTMFData;
    EXPECT_EQ(WP_RZ3_DTMFCode(dtmf, 3).Code.Text(), "123"_cp);
    // Codes 16 to 19 are the four of dtmfSpecial in their order. The empty one keeps its place at
    // 17 and does not pull C33 forward.
    EXPECT_EQ(WP_RZ3_DTMFCode(dtmf, 16).Code.Text(), "A1"_cp);
    EXPECT_EQ(WP_RZ3_DTMFCode(dtmf, 17).Length, 0);
    EXPECT_EQ(WP_RZ3_DTMFCode(dtmf, 18).Code.Text(), "C33"_cp);
    EXPECT_EQ(WP_RZ3_DTMFCode(dtmf, 19).Length, 4);
    EXPECT_EQ(f.RadioData.DTMFData.DTMFStun.Code.Text(), "D444"_cp);
    EXPECT_EQ(f.Channels[0].Valid, 1);
    EXPECT_EQ(f.Channels[0].ChanExt1, v >= 1241 ? 7 : 0);
    EXPECT_DOUBLE_EQ(f.Channels[4001].RX_Fre, 145.125);
    EXPECT_EQ(f.Channels[4001].Name.Text(), "VFO B"_cp);
    // A channel the file does not list keeps its fresh state: not valid, an ID one above its place
    // (2 at place 1), and a call index of -1.
    EXPECT_EQ(f.Channels[1].Valid, 0);
    EXPECT_EQ(f.Channels[1].ID, 2);
    EXPECT_EQ(f.Channels[1].Call_ID_Index, -1);
    // An address-book entry without digits shows the text primitive's message and goes on.
    EXPECT_EQ(f.CBs[0].Valid, 1);
    EXPECT_EQ(f.CBs[0].CBName.Text(), "none"_cp);
    EXPECT_EQ(f.CBs[5].CallID.Text(), "1234"_cp);
    EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{"File_Get_Byte_Data_Str Error"});
    EXPECT_EQ(f.Contacts[9999].Name.Text(), "last"_cp);
    // Packed records are numbered from 1, so number 1 lands at place 0 and number 20 at place 19.
    // The friends list counts from 0, and its 19 marks that same last contact.
    EXPECT_EQ(f.Contacts[0].Code, 100);
    EXPECT_EQ(f.DigitContacts[19].Code, 300);
    EXPECT_EQ(f.DigitContacts[19].MyFriend, v >= 1236 ? 1 : 0);
    const WP_RZ3_AutoRep& rep = f.AutoReps[2];
    EXPECT_DOUBLE_EQ(rep.Offset, 0.6);
    const std::array<int, 6> tones = {rep.DeCdtSet, rep.DeCtcSet, rep.DeDcsCode,
                                      rep.EnCdtSet, rep.EnCtcSet, rep.EnDcsCode};
    const std::array<int, 6> expected = {1, 2, 300, 4, 5, 600};
    EXPECT_EQ(tones, v >= 1239 ? expected : decltype(expected){});
    for (std::size_t i = 0; i < f.Tone2Decodes.size(); ++i) EXPECT_EQ(f.Tone2Decodes[i].ID, static_cast<int>(i));
    EXPECT_EQ(f.Tone2Decodes[4].Valid, 1);
    EXPECT_DOUBLE_EQ(f.Tone2Decodes[4].FirstTone, 1000.5);
    EXPECT_EQ(f.RoamChannels[249].Valid, 1);
    EXPECT_EQ(f.RoamChannels[249].CC, v >= 1234 ? 0 : 16);  // before CC and slot were stored: 16
  }
}

// Here contactBlock supplies the raw bytes of the packed block, so its length and record numbers
// can be odd ones. The parse succeeds in all three cases: a bad record costs that record or its
// place, not the file.
TEST_F(WP_RZ3Body, PackedBlocksNeverUseTheirLastByte) {
  WP_RZ3Content c;
  // A block of length 1 holds no contact; the stream goes on after it.
  c.contactBlock = std::vector<std::uint8_t>{0};
  ASSERT_TRUE(Parse(c, 1243));
  for (const Contacts& k : WP_RZ3().Contacts) ASSERT_EQ(k.Valid, 0);
  EXPECT_EQ(test::ShownRecordLines(), std::vector<std::string>{});
  // A block whose records fill all its bytes loses the last one, and says so.
  const std::vector<std::uint8_t> first = test::PackedContact(PackedSample(1, 11, "one"));
  const std::vector<std::uint8_t> second = test::PackedContact(PackedSample(2, 22, "two"));
  // Two whole records with no byte behind them. As the reader leaves the last byte of a block
  // unused, the second record counts as one byte short and is dropped, while the first stays.
  std::vector<std::uint8_t> full = first;
  full.insert(full.end(), second.begin(), second.end());
  c.contactBlock = full;
  test::TestPrompt().Reset();
  ASSERT_TRUE(Parse(c, 1243));
  EXPECT_EQ(WP_RZ3().Contacts[0].Code, 11);
  EXPECT_EQ(WP_RZ3().Contacts[1].Valid, 0);
  EXPECT_EQ(test::ShownRecordLines(), std::vector<std::string>{"Contact List, record 2 in the file: the packed block "
                                                               "ends inside it; left out"});
  // A record number outside the table: the record is kept at the first free slot, and said.
  c.contactBlock = test::PackedBlock(std::vector<Contacts>{PackedSample(10001, 1, "x")});
  test::TestPrompt().Reset();
  ASSERT_TRUE(Parse(c, 1243));
  // Number 10001 is one above the last of the 10000 places. Place 0 is free, so the record goes
  // there, and the message, counting from 1, calls it record 1.
  EXPECT_EQ(WP_RZ3().Contacts[0].Name.Text(), "x"_cp);
  EXPECT_EQ(WP_RZ3().Contacts[0].Valid, 1);
  EXPECT_EQ(test::ShownRecordLines(), std::vector<std::string>{"\"x\", ID 1, Contact List, record 1 in the file: its "
                                                               "number 10001 names no record of the list; kept as "
                                                               "record 1"});
}

// Each case puts one number just outside its range in an otherwise default content. Unlike a wrong
// contact number, which is reported and worked around, these make the whole parse fail.
TEST_F(WP_RZ3Body, BrokenBodiesFail) {
  struct Case {
    const char* what;
    WP_RZ3Content content;
  };
  std::vector<Case> cases(4);
  // The 5-tone codes are numbered from 1: code 9 of the next test belongs at place 8, and 0 has no
  // place.
  cases[0] = {"5-tone code 0", {}};
  cases[0].content.codes5 = {{0, "1", ""}};
  // Number 16 is where the special codes begin, so an ordinary code cannot have it.
  cases[1] = {"DTMF code 16", {}};
  cases[1].content.dtmf = {{16, "1"}};
  cases[2] = {"friend outside the table", {}};
  cases[2].content.friends = {20};
  // 2^31 is one more than a signed 32-bit integer can hold.
  cases[3] = {"alarm code of 2^31", {}};
  cases[3].content.alarmCode = 0x80000000LL;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_FALSE(Parse(k.content, 1243));
  }
}

// A filled content is parsed first, then a default one; whatever the second does not name must not
// keep a value of the first.
TEST_F(WP_RZ3Body, EveryParseStartsFresh) {
  WP_RZ3Content c;
  c.start = {5, "12345"};
  c.codes5 = {{9, "678", "show"}};
  c.dtmf = {{2, "99"}};
  c.dtmfSpecial = {"1", "2", "3", "4"};
  c.quickCalls = {{{1, 77}, {0, 0}, {0, 0}, {0, 0}}};
  c.channels = {{5, 438.5, "A"}};
  ASSERT_TRUE(Parse(c, 1243));
  const WP_RZ3_RadioData& first = WP_RZ3().RadioData;
  // Asserted before the second parse: unless the first values are known to have landed, finding
  // them empty later would prove nothing.
  ASSERT_EQ(first.Tone5Data.Tone5InfoStart.Tones.Text(), "12345"_cp);
  ASSERT_EQ(first.OneKeyData.QiuckCall[0].Call_ID, 77);

  ASSERT_TRUE(Parse({}, 1243));
  const WP_RZ3Family& f = WP_RZ3();
  const WP_RZ3_RadioData& r = f.RadioData;
  EXPECT_EQ(r.Tone5Data.Tone5InfoStart.Tones.Text(), ""_cp);
  EXPECT_EQ(r.Tone5Data.Tone5Info[8].ToneShow.Text(), ""_cp);
  EXPECT_EQ(r.DTMFData.DTMFEncInfo[2].Code.Text(), ""_cp);
  EXPECT_EQ(r.DTMFData.DTMFKill.Code.Text(), ""_cp);
  EXPECT_EQ(r.OneKeyData.QiuckCall[0].Call_ID, 0);
  EXPECT_EQ(f.Channels[5].RX_Fre, 0);
  EXPECT_EQ(f.DigitContacts.size(), 20u);
}

// The parse fills the family, and WP_RZ3_DataToStandard then builds the shared tree from it, so
// the order matters. Tree values are texts, which is why numbers are compared as strings.
TEST_F(WP_RZ3Body, TreeCarriesTheFlagBitsAndSpecialCodes) {
  WP_RZ3Content c;
  c.flags1 = 0xC1;
  c.flags2 = 0xA3;
  c.dtmfSpecial = {"11", "22", "33", "44"};
  ASSERT_TRUE(Parse(c, 1237));
  WP_RZ3_DataToStandard(WP_RZ3());
  const StandardTree& t = Standard();
  EXPECT_EQ(t.Roots().size(), 26u);
  EXPECT_EQ(t.Node(t.Find(-1, "Band")).Value, "UHF{400 - 520 MHz} VHF{136 - 174 MHz}");
  const std::int32_t option = t.Find(-1, "Option");
  // The two flag bytes come apart into separate options. KeyVoiceSet, for one, is the high half of
  // 0xA3, hex A, written in decimal as 10.
  const std::pair<const char*, const char*> bits[] = {{"ForcedLock", "1"},    {"CallSignRedDis", "0"},
                                                      {"AutoRepeaterB", "3"}, {"TxLastCallDis", "1"},
                                                      {"SmsFormat", "1"},     {"KeyVoiceSet", "10"}};
  for (const auto& [name, value] : bits) EXPECT_EQ(t.Node(t.Find(option, name)).Value, value) << name;
  const std::int32_t dtmf = t.Find(-1, "DTMF");
  const std::pair<const char*, const char*> specials[] = {
      {"EncStart", "11"}, {"EncEnd", "22"}, {"Kill", "33"}, {"Stun", "44"}};
  for (const auto& [name, code] : specials)
    EXPECT_EQ(t.Node(t.Find(t.Find(dtmf, name), "Code")).Value, code) << name;
}

TEST_F(WP_RZ3Body, ModelAndTagChecks) {
  const ModelRoadRow& row = WP_RZ3Road();
  // The explicit length 8 keeps the two zero bytes; from the literal alone the string would end
  // after six characters. Zeros, spaces or no padding all match the model, but an underscore for
  // the hyphen does not.
  EXPECT_EQ(RoadCheckModel(row, std::string("WP-RZ3\0\0", 8), "V100"), ModelCheck::Known);
  EXPECT_EQ(RoadCheckModel(row, "WP-RZ3  ", "V102"), ModelCheck::Known);
  EXPECT_EQ(RoadCheckModel(row, "WP-RZ3", "V103"), ModelCheck::OtherVersion);
  EXPECT_EQ(RoadCheckModel(row, "WP_RZ3", "V100"), ModelCheck::OtherModel);
  EXPECT_EQ(RoadIsFileData_Ver(row, "V1231"), VersionCheck::Readable);
  EXPECT_EQ(RoadIsFileData_Ver(row, "V1243"), VersionCheck::Readable);
  EXPECT_TRUE(test::ShownTexts().empty());
  EXPECT_EQ(RoadIsFileData_Ver(row, "V1230"), VersionCheck::Refused);
  EXPECT_EQ(row.DigitContacts, 160000);
}

// These tests go through the Open command over data already open. The current band is set to 2,
// unlike the 7 a file carries below, so a band taken from the file would show.
class WP_RZ3Open : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterWP_RZ3Importer();
    Model().CurBandCode = 2;
    GetCurAllData();
    openName_ = "wprz3.dat";
  }
  static std::vector<std::uint8_t> File(const WP_RZ3Content& c, int v = 1243) {
    return test::WP_RZ3Container(test::BuildWP_RZ3Body(c, v), v);
  }
};

TEST_F(WP_RZ3Open, AFileOpensUntitledOnTheBandOpenBefore) {
  WP_RZ3Content c;
  c.band = 7;
  c.channels = {{2, 438.5, "Imported"}};
  c.gpsText = "gps";
  ASSERT_TRUE(Open(File(c)));
  EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{"Load File OK"});
  EXPECT_TRUE(CurrentFile().IsUntitled);
  EXPECT_EQ(Model().CurBandCode, 2);
  EXPECT_EQ(Live().Channels[2].Name.Text(), "Imported"_cp);
  EXPECT_EQ(Live().GpsExampleText.Text(), "gps"_cp);
}

TEST_F(WP_RZ3Open, TwoImportsInARowAreIndependent) {
  WP_RZ3Content first;
  first.dtmfSpecial = {"123", "", "", ""};
  first.start = {3, "456"};
  ASSERT_TRUE(Open(File(first)));
  ASSERT_EQ(Live().RadioData.DTMFData.DTMFEncStart.Code.Text(), "123"_cp);
  // The second file has default content and the oldest version, so the code 123 or the tones 456
  // could be left from the first import alone.
  ASSERT_TRUE(Open(File({}, 1231)));
  EXPECT_EQ(Live().RadioData.DTMFData.DTMFEncStart.Code.Text(), ""_cp);
  EXPECT_EQ(Live().RadioData.DTMFData.DTMFEncStart.Length, 0);
  EXPECT_EQ(Live().RadioData.Tone5Data.Tone5InfoStart.Tones.Text(), ""_cp);
}

TEST_F(WP_RZ3Open, FailuresLeaveDataAndBandAsTheyWere) {
  // The byte is removed before the body is wrapped, so the container is built around the short
  // body and the body reader meets the gap.
  std::vector<std::uint8_t> shortBody = test::BuildWP_RZ3Body({}, 1243);
  shortBody.pop_back();
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string message;
  };
  const Case cases[] = {
      {"body one byte short", test::WP_RZ3Container(shortBody, 1243), ""},
      {"V1244", File({}, 1244), "IsFileData_Ver_Error!\r\nSoft FileVersion:V1054\r\nOpen FileVersion:V1244"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::TestPrompt().Reset();
    // Keep notes the state that ExpectKept compares with after the failed open, so it has to run
    // before Open in every pass.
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
}

}  // namespace
}  // namespace tz
