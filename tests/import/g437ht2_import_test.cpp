// The G437HTII import: the TZ306 stream with the G437HTII layout, its tree, its limit of
// written digital contacts and its road through the Open command, which leaves the band.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/lang.h"
#include "core/model_identity.h"
#include "files/importers.h"
#include "import/g437ht2_family.h"
#include "import/g929ht2_family.h"
#include "import/model_road.h"
#include "import/standard_tree.h"
#include "tests/files/open_fixture.h"
#include "tests/import/g929ht_builder.h"
#include "tests/import/import_test_support.h"
#include "tests/import/tz306_builder.h"

namespace tz {
namespace {

using test::Tag;
using test::Sample;
using test::ChildNames;
using test::TZ306Content;

// The common start of the test contents. It is returned by value, so a test adds its channels or
// contacts without touching another's.
TZ306Content G437() {
  TZ306Content c;
  c.g437 = true;
  c.model = "G437HT2";
  c.dataVersion = "V110";
  return c;
}

class G437HTIIBodyTest : public ::testing::Test {
 protected:
  // Parsing fills one family, reached through G437HTII(), so its digital contact table is sized
  // before each test. Twenty slots do for the small bodies; the tree test needs slot 200,000 and
  // sizes the table anew.
  void SetUp() override {
    test::TestPrompt().Reset();
    SizeG437HTIIDigitContacts(20);
  }
};

TEST_F(G437HTIIBodyTest, MinimalBodiesParseExactlyAtEveryGate) {
  const int versions[] = {1000, 1001, 1003, 1008, 1011, 1013, 1018, 1026, 1027, 1028,
                          1029, 1030, 1031, 1032, 1033, 1034, 1035};
  for (int v : versions) {
    SCOPED_TRACE(v);
    std::vector<std::uint8_t> body = test::BuildTZ306Body(G437(), v);
    EXPECT_TRUE(G437HTII_Get_FileData_Ver(body, Tag(v)));
    body.push_back(0);
    EXPECT_FALSE(G437HTII_Get_FileData_Ver(body, Tag(v)));
    EXPECT_EQ(test::ShownTexts().back(), test::StreamLeftOver(body.size() - 1));
    // Two bytes go: the added one and the last real one. N + 1 becomes N - 1, one short of what
    // the version needs.
    body.resize(body.size() - 2);
    EXPECT_FALSE(G437HTII_Get_FileData_Ver(body, Tag(v)));
    EXPECT_TRUE(test::ShownDataRefusedUpTo(9 + body.size(), test::kStreamRefusal, false));
  }
  // The prompt is not reset inside the loop: 17 versions with two failed parses each make 34
  // messages, so a good parse that shows something, or a failure with a second message, breaks the
  // count.
  EXPECT_EQ(test::ShownTexts().size(), 2 * std::size(versions));
  // The loop only proves that builder and reader agree with each other. The fixed sizes hold the
  // builder itself to the layout: 67 bytes from the messages to the APRS part in 1000, and from
  // there to the end 109 bytes in 1000 but 17316 in 1035.
  test::TZ306Marks v1000, v1035;
  const std::size_t size1000 = test::BuildTZ306Body(G437(), 1000, &v1000).size();
  const std::size_t size1035 = test::BuildTZ306Body(G437(), 1035, &v1035).size();
  EXPECT_EQ(v1000.aprsAt - v1000.messagesAt, 67u);
  EXPECT_EQ(size1000 - v1000.aprsAt, 109u);
  EXPECT_EQ(size1035 - v1035.aprsAt, 17316u);
}

TEST_F(G437HTIIBodyTest, LaterFieldsAndTheAmList) {
  TZ306Content c = G437();
  c.channels = {{0, 438.5, "A", 0, 1}};
  // Contact number 3 lands at position 2, as numbers start at 1 and positions at 0; the friend
  // entry 2 is already a position, so it marks the same contact.
  c.digitContacts = {Sample(3, 30)};
  c.friends = {2};
  for (int v : {1012, 1013, 1028, 1031, 1032, 1035}) {
    SCOPED_TRACE(v);
    // Positions 0 and 100 are the first and last that an AM entry may have. The list is set again
    // in each round because the bad entry below replaces it.
    c.amChannels = {{0, 0.53, "AM one"}, {100, 1.6, "AM two"}};
    ASSERT_TRUE(G437HTII_Get_FileData_Ver(test::BuildTZ306Body(c, v), Tag(v)));
    const TZ306Family& f = G437HTII();
    EXPECT_EQ(f.Channels[0].set_tdma_item_en, v > 1012 ? 1 : 0);
    EXPECT_EQ(f.Channels[0].Name.Text(), "A"_cp);
    EXPECT_EQ(f.DigitContacts[2].Code, 30);
    EXPECT_EQ(f.DigitContacts[2].MyFriend, 1);
    // An AM index above 100 fails the parse.
    c.amChannels = {{101, 1.0, "bad"}};
    // Versions 1012 and 1013 take the bad entry without a fault, while 1028 and later refuse it,
    // so the expected result is v <= 1027.
    EXPECT_EQ(G437HTII_Get_FileData_Ver(test::BuildTZ306Body(c, v), Tag(v)), v <= 1027);
  }
  // More than 101 names cannot be read; in the older form the count alone is no fault.
  c.amChannels.assign(102, {5, 1.0, ""});
  // Position 5 is in range for all 102 entries, so the refusal at 1032 can come only from their
  // number.
  EXPECT_TRUE(G437HTII_Get_FileData_Ver(test::BuildTZ306Body(c, 1031), Tag(1031)));
  EXPECT_FALSE(G437HTII_Get_FileData_Ver(test::BuildTZ306Body(c, 1032), Tag(1032)));
}

TEST_F(G437HTIIBodyTest, TreeAndTheWrittenDigitContacts) {
  SizeG437HTIIDigitContacts(kG437HTIIDigitContacts);
  TZ306Content c = G437();
  c.band = 10;
  // The last of the 20 keys; it must come out as PD_L below, which shows that key values and key
  // names keep step up to the end.
  c.keys[19] = 255;
  c.channels = {{0, 438.5, "A", 0, 1}};
  c.digitContacts = {Sample(200000, 1), Sample(200001, 2)};  // slots 199,999 and 200,000
  ASSERT_TRUE(G437HTII_Get_FileData_Ver(test::BuildTZ306Body(c, 1035), Tag(1035)));
  G437HTII_DataToStandard(G437HTII());
  EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{GetLangText(kDigitContactsLeftOutText)});
  EXPECT_TRUE(G437HTII().DigitContacts.empty());  // released once the tree is written
  const StandardTree& t = Standard();
  EXPECT_EQ(t.Roots().size(), 27u);
  EXPECT_EQ(t.Node(t.Find(-1, "Band")).Value,
            "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}");
  const std::int32_t option = t.Find(-1, "Option");
  EXPECT_EQ(t.Children(option).size(), 147u);
  const std::vector<std::string> names = ChildNames(t, option);
  // Places are counted from MicLevel, so the check holds the order and not the absolute place: the
  // 20 key names fill offsets 1 to 20 and RMV1 follows directly.
  const auto mic = std::find(names.begin(), names.end(), "MicLevel") - names.begin();
  EXPECT_EQ(names[static_cast<std::size_t>(mic) + 1], "PF1_S");
  EXPECT_EQ(names[static_cast<std::size_t>(mic) + 20], "PD_L");
  EXPECT_EQ(names[static_cast<std::size_t>(mic) + 21], "RMV1");
  EXPECT_EQ(t.Node(t.Find(option, "PD_L")).Value, "255");
  std::size_t hotKeys = 0;
  for (std::int32_t k : t.Children(t.Find(-1, "OneKey"))) hotKeys += t.Node(k).Name == "OneKeys";
  EXPECT_EQ(hotKeys, 24u);
  // 51 settings up to the slots, then what files of 1035 hold past them: the two lists of the
  // report IDs and call types, the filters' switch, 32 filters, the rest of the path and two
  // numbers.
  EXPECT_EQ(t.Children(t.Find(-1, "APRS")).size(), 51u + 2 + 1 + 32 + 1 + 2);
  const auto channels = t.Children(t.Find(-1, "Channel"));
  ASSERT_EQ(channels.size(), 1u);
  const std::vector<std::string> channel = ChildNames(t, channels[0]);
  ASSERT_EQ(channel.size(), 50u);
  EXPECT_EQ(std::vector<std::string>(channel.end() - 3, channel.end()),
            (std::vector<std::string>{"CurRoamZone", "Response", "set_tdma_item_en"}));
  EXPECT_EQ(t.Node(t.Find(channels[0], "set_tdma_item_en")).Value, "1");
  const auto digits = t.Children(t.Find(-1, "RX_Contacts"));
  ASSERT_EQ(digits.size(), 1u);
  // The node carries the position, not the number: contact 200000 is written as 199999.
  EXPECT_EQ(t.Node(digits[0]).Value, "199999");

  // Nothing used beyond the written slots: no notice.
  test::TestPrompt().Reset();
  // The writer released the table, so it has to be sized again before the next parse.
  SizeG437HTIIDigitContacts(kG437HTIIDigitContacts);
  c.digitContacts = {Sample(200000, 1)};
  ASSERT_TRUE(G437HTII_Get_FileData_Ver(test::BuildTZ306Body(c, 1035), Tag(1035)));
  G437HTII_DataToStandard(G437HTII());
  EXPECT_TRUE(test::ShownTexts().empty());

  // The band texts are TZ306's; the key names stop at 19.
  EXPECT_EQ(G437HTII_GetBandText(15), "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}");
  EXPECT_EQ(G437HTII_GetBandText(16), "");
  EXPECT_EQ(G437HTII_GetKeyName(20), "");
}

TEST_F(G437HTIIBodyTest, ModelAndTagChecks) {
  const ModelRoadRow& row = G437HTIIRoad();
  for (const char* model : {"G437HT2", std::string_view("G437HT2\0", 8).data(), "G437HT2 "})
    EXPECT_EQ(RoadCheckModel(row, model, "V110"), ModelCheck::Known) << model;
  EXPECT_EQ(RoadCheckModel(row, "G437HT2", "V103"), ModelCheck::OtherVersion);
  EXPECT_EQ(RoadCheckModel(row, "G437HT", "V100"), ModelCheck::OtherModel);
  for (const char* tag : {"V1000", "V1006", "V1008", "V1035"})
    EXPECT_EQ(RoadIsFileData_Ver(row, tag), VersionCheck::Readable) << tag;
  EXPECT_TRUE(test::ShownTexts().empty());
  // 1007 lies between the readable 1006 and 1008, so the tag check cannot be a plain range; 1036
  // is the first past the newest. In both cases the message names V1035 as the program's own.
  for (const char* tag : {"V1007", "V1036"}) {
    test::TestPrompt().Reset();
    EXPECT_EQ(RoadIsFileData_Ver(row, tag), VersionCheck::Refused) << tag;
    EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{"IsFileData_Ver_Error!\r\nSoft FileVersion:V1035\r\nOpen "
                                                           "FileVersion:" + std::string(tag)});
  }
}

class G437HTIIOpen : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterG437HTIIImporter();
    // The files of the first test carry band 6; starting from 0 makes it visible if an import took
    // the file's band over.
    Model().CurBandCode = 0;
    GetCurAllData();
    openName_ = "g437ii.dat";
  }
  // Wraps a built body as a file of version `v`. A `length` that is passed goes on to the
  // container, which lets the failure test ask for a length of 0.
  static std::vector<std::uint8_t> File(const TZ306Content& c, int v = 1035, std::int64_t length = -1) {
    return test::G929HTContainer(test::BuildTZ306Body(c, v), v, length);  // the common container
  }
};

TEST_F(G437HTIIOpen, AFileOpensUntitledAndKeepsTheBand) {
  const std::string bandText = Model().CurBandText;
  const auto rxLow = Model().BandRxLow;
  const auto txHigh = Model().BandTxHigh;
  for (int v : {1008, 1035}) {
    SCOPED_TRACE(v);
    test::TestPrompt().Reset();
    TZ306Content c = G437();
    c.band = 6;
    // The name carries the version, so the last check tells the second file's data from what the
    // first round left in the same slot 3.
    c.channels = {{3, 438.5, "II " + std::to_string(v)}};
    ASSERT_TRUE(Open(File(c, v)));
    EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{"Load File OK"});
    EXPECT_TRUE(CurrentFile().IsUntitled);
    EXPECT_EQ(Model().CurBandCode, 0);
    EXPECT_EQ(Model().CurBandText, bandText);
    EXPECT_EQ(Model().BandRxLow, rxLow);
    EXPECT_EQ(Model().BandTxHigh, txHigh);
    EXPECT_EQ(Live().Channels[3].Name.Text().Bytes(), "II " + std::to_string(v));
  }
  test::TestPrompt().Reset();
  // This file has no channels, so slot 3, filled by the loop's last round, must be empty again.
  ASSERT_TRUE(Open(File(G437())));
  EXPECT_EQ(Live().Channels[3].Valid, 0);  // the second import is the second file's alone
}

TEST_F(G437HTIIOpen, FailuresLeaveDataBandAndTitleAsTheyWere) {
  std::vector<std::uint8_t> shortBody = test::BuildTZ306Body(G437(), 1035);
  shortBody.pop_back();
  TZ306Content otherVersion = G437();
  otherVersion.dataVersion = "V103";
  const std::string fileError = GetLangText(99113);
  const std::pair<std::vector<std::uint8_t>, std::string> cases[] = {
      {File(G437(), 1035, 0), fileError + "\nContainer length, byte 5"},
      // No family reads the model with that data version.
      {File(otherVersion), fileError + "\nModel \"G437HT2\", data version \"V103\", byte 9"},
      {test::G929HTContainer(shortBody, 1035), ""},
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

// A run-time error once the writer is past "RX_Contacts" fails the whole import.
TEST_F(G437HTIIOpen, AWriterErrorFailsTheImport) {
  // Only Write is replaced, so the file passes the checks and the body's parse as usual. The real
  // writer runs to its end before the throw: the tree is complete and must still not reach the
  // open data.
  static const ModelRoadRow failing = [] {
    ModelRoadRow row = G437HTIIRoad();
    row.Write = [] {
      G437HTII_DataToStandard(G437HTII());
      ASSERT_NE(Standard().Find(-1, "RX_Contacts"), -1);
      throw std::runtime_error("a field the writer cannot form");
    };
    return row;
  }();
  // SetUp registered the real road, which reads the same model; it is taken out so that the
  // failing one gets the file.
  ClearImporters();
  RegisterRoad(failing);
  TZ306Content c = G437();
  c.channels = {{3, 438.5, "never"}};
  Keep();
  const std::int16_t band = Model().CurBandCode;
  const bool untitled = CurrentFile().IsUntitled;
  EXPECT_FALSE(Open(File(c)));
  // The error text stands alone here, without the reason and byte position that the refusals in
  // the test above add to it.
  EXPECT_EQ(Shown(), std::vector<std::string>{GetLangText(99113)});
  ExpectKept();
  EXPECT_EQ(Model().CurBandCode, band);
  EXPECT_EQ(CurrentFile().IsUntitled, untitled);
}

}  // namespace
}  // namespace tz
