// The G929HTII import: the G315HT stream with the G929HTII layout, its tree, its limit of
// written digital contacts and its road through the Open command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lang.h"
#include "core/model_identity.h"
#include "import/g929ht2_family.h"
#include "import/model_road.h"
#include "import/standard_tree.h"
#include "tests/files/open_fixture.h"
#include "tests/import/g315ht_builder.h"
#include "tests/import/import_test_support.h"

namespace tz {
namespace {

using test::Tag;
using test::Sample;
using test::G315HTContent;

// The flag g929ht2 turns the shared G315HT builder to this model's layout. Each call gives a fresh
// content, which a test may change freely.
G315HTContent Two() {
  G315HTContent c;
  c.g929ht2 = true;
  c.model = "G929HTII";
  return c;
}

// SetUp drops the texts shown earlier, since the tests compare the whole list. The digital-contact
// table is cut to 20 slots; a test that uses later slots has to size it again before it loads.
class G929HTIIBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestPrompt().Reset();
    SizeG929HTIIDigitContacts(20);
  }
};

// A body passes only when it is used up to its last byte, so a field read from the wrong version
// on makes one of the three loads go wrong.
TEST_F(G929HTIIBodyTest, MinimalBodiesParseExactlyAtEveryGate) {
  const int versions[] = {1231, 1253, 1279, 1280, 1281, 1283, 1286, 1287, 1291, 1292,
                          1294, 1295, 1296, 1297, 1298, 1299};
  for (int v : versions) {
    SCOPED_TRACE(v);
    std::vector<std::uint8_t> body = test::BuildG315HTBody(Two(), v).bytes;
    EXPECT_TRUE(G929HTII_Get_FileData_Ver(body, Tag(v)));
    body.push_back(0);
    EXPECT_FALSE(G929HTII_Get_FileData_Ver(body, Tag(v)));
    // The extra byte is still there, so taking off 2 leaves the body 1 byte short of its full
    // length.
    body.resize(body.size() - 2);
    EXPECT_FALSE(G929HTII_Get_FileData_Ver(body, Tag(v)));
  }
  // The two refusals show one text each and the good load shows none: 16 versions give 32 texts.
  EXPECT_EQ(test::ShownTexts().size(), 2 * std::size(versions));
  const test::G315HTBody v1296 = test::BuildG315HTBody(Two(), 1296);
  const test::G315HTBody v1297 = test::BuildG315HTBody(Two(), 1297);
  const test::G315HTBody v1299 = test::BuildG315HTBody(Two(), 1299);
  // A mistake made alike in builder and reader would pass the loads above, so sizes are also held
  // as plain numbers: from 1296 to 1297 the stretch from messages to APRS grows by 40 bytes.
  EXPECT_EQ(v1296.aprsAt - v1296.messagesAt, 67u);
  EXPECT_EQ(v1297.aprsAt - v1297.messagesAt, 107u);
  EXPECT_EQ(v1299.bytes.size() - v1299.aprsAt, 20570u);
}

// The list names slot 5 ahead of slot 0, but the hide bytes follow the slots: 0 then 1 gives slot
// 0 its 0 and slot 5 its 1. Matching them in list order would swap the two.
TEST_F(G929HTIIBodyTest, HideBytesGoToValidZonesInSlotOrder) {
  G315HTContent c = Two();
  c.zones = {{5, "five", 1}, {0, "zero", 0}};
  ASSERT_TRUE(G929HTII_Get_FileData_Ver(test::BuildG315HTBody(c, 1292).bytes, Tag(1292)));
  EXPECT_EQ(G929HTII().Zones[0].ZoneHide, 0);
  EXPECT_EQ(G929HTII().Zones[5].ZoneHide, 1);
  EXPECT_EQ(G929HTII().Zones[5].ZoneName.Text(), "five"_cp);
  // With the marks exchanged, slot 5 must go from 1 back to 0, so a mark left over from the load
  // before would be caught.
  c.zones = {{5, "five", 0}, {0, "zero", 1}};
  ASSERT_TRUE(G929HTII_Get_FileData_Ver(test::BuildG315HTBody(c, 1292).bytes, Tag(1292)));
  EXPECT_EQ(G929HTII().Zones[0].ZoneHide, 1);
  EXPECT_EQ(G929HTII().Zones[5].ZoneHide, 0);
}

TEST_F(G929HTIIBodyTest, TreeAndTheWrittenDigitContacts) {
  SizeG929HTIIDigitContacts(kG929HTIIDigitContacts);
  G315HTContent c = Two();
  c.toneGroups45 = true;
  c.digitContacts = {Sample(200000, 1), Sample(200001, 2)};  // slots 199,999 and 200,000
  ASSERT_TRUE(G929HTII_Get_FileData_Ver(test::BuildG315HTBody(c, 1299).bytes, Tag(1299)));
  EXPECT_EQ(G929HTII().ToneTip.Group(4)[4].Freq, 10);
  G929HTII_DataToStandard(G929HTII());
  EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{GetLangText(kDigitContactsLeftOutText)});
  const StandardTree& t = Standard();
  EXPECT_EQ(t.Roots().size(), 27u);
  // "APRS": 52 settings up to the analog busy check, then all a file of 1299 holds past it:
  // an ID and its call type, the two report lists, the filters' switch, 32 filters, the rest
  // of the path, two numbers, the nine packet-type filters, two bytes, the frequencies, a byte.
  const std::pair<const char*, std::size_t> counts[] = {
      {"Option", 154}, {"APRS", 52 + 2 + 2 + 1 + 32 + 1 + 2 + 1 + 2 + 1 + 1}, {"Opt_ToneTip", 15}};
  for (const auto& [name, n] : counts) EXPECT_EQ(t.Children(t.Find(-1, name)).size(), n) << name;
  const std::int32_t oneKey = t.Find(-1, "OneKey");
  std::size_t hotKeys = 0;
  for (std::int32_t k : t.Children(oneKey)) hotKeys += t.Node(k).Name == "OneKeys";
  EXPECT_EQ(hotKeys, 18u);
  const auto digits = t.Children(t.Find(-1, "RX_Contacts"));
  ASSERT_EQ(digits.size(), 1u);
  // The node holds the slot counted from 0: contact 200000 gives 199999, and 200001 has no node,
  // which is what the notice is about.
  EXPECT_EQ(t.Node(digits[0]).Value, "199999");

  // Nothing beyond the written slots: no notice.
  test::TestPrompt().Reset();
  c.digitContacts = {Sample(200000, 1)};
  ASSERT_TRUE(G929HTII_Get_FileData_Ver(test::BuildG315HTBody(c, 1299).bytes, Tag(1299)));
  G929HTII_DataToStandard(G929HTII());
  EXPECT_TRUE(test::ShownTexts().empty());
}

TEST_F(G929HTIIBodyTest, ModelAndTagChecks) {
  const ModelRoadRow& row = G929HTIIRoad();
  EXPECT_EQ(RoadCheckModel(row, "G929HTII", "V101"), ModelCheck::Known);
  // G929HTII begins with G929HT, so the names have to be compared whole; a match by prefix would
  // let one road take the other's file.
  EXPECT_EQ(RoadCheckModel(G929HTRoad(), "G929HTII", "V101"), ModelCheck::OtherModel);
  EXPECT_EQ(RoadCheckModel(row, "G929HT", "V101"), ModelCheck::OtherModel);
  EXPECT_EQ(RoadIsFileData_Ver(row, "V1299"), VersionCheck::Readable);
  EXPECT_EQ(RoadIsFileData_Ver(row, "V1300"), VersionCheck::Refused);
  EXPECT_EQ(test::ShownTexts(),
            std::vector<std::string>{"IsFileData_Ver_Error!\r\nSoft FileVersion:V1299\r\nOpen FileVersion:V1300"});
}

class G929HTIIOpen : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterG929HTIIImporter();
    Model().CurBandCode = 0;
    GetCurAllData();
    openName_ = "g929ii.dat";
  }
};

TEST_F(G929HTIIOpen, AFileOpensUntitledOnItsBandAndAFailureChangesNothing) {
  G315HTContent c = Two();
  c.band = 6;
  c.channels = {{3, 438.5, "II"}};
  const auto userStandard = Live().RadioData.Tone5Data.CurTone5DefineTS;
  // Were the sample's first tone 0, the comparison after the load could also hold for data
  // overwritten with zeros.
  ASSERT_NE(userStandard[0], 0);
  ASSERT_TRUE(Open(test::G315HTContainer(test::BuildG315HTBody(c, 1299).bytes, 1299)));
  EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{"Load File OK"});
  EXPECT_TRUE(CurrentFile().IsUntitled);
  EXPECT_EQ(Model().CurBandCode, 6);
  EXPECT_EQ(Live().Channels[3].Name.Text(), "II"_cp);
  // The file carries no user-defined 5-tone standard: the data keep theirs rather than
  // taking tones of 0, which the statement would then take and list.
  EXPECT_EQ(Live().RadioData.Tone5Data.CurTone5DefineTS, userStandard);

  std::vector<std::uint8_t> shortBody = test::BuildG315HTBody(Two(), 1299).bytes;
  shortBody.pop_back();
  test::TestPrompt().Reset();
  // Kept after the good load, so the failure has to leave band 6 and channel 3 as that file set
  // them.
  Keep();
  EXPECT_FALSE(Open(test::G315HTContainer(shortBody, 1299)));
  // The position counts 9 bytes ahead of the body, then the body as far as it goes.
  EXPECT_TRUE(test::ShownDataRefusedUpTo(9 + shortBody.size(), test::kStreamRefusal));
  ExpectKept();
}

}  // namespace
}  // namespace tz
