// The roaming channels and zones: their lines, and the zone members found again by name.
#include <gtest/gtest.h>

#include "core/codeplug.h"
#include "core/lang.h"
#include "lists/csv_apply.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

class RoamListsTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    Live().RoamChannels.Fill(Wander_Channel{});
    Live().RoamZones.Fill(Cur_RomaZones{});
  }
  static void SetChannel(std::size_t i, const char* name) {
    Wander_Channel& c = Live().RoamChannels[i];
    c.Valid = 1;
    c.RX_Freq = 440.1;
    c.TX_Freq = 445.1;
    c.WCName.Assign(CpBytes(name));
  }
  static Cur_RomaZones& SetZone(std::size_t i, const char* name, std::initializer_list<std::int16_t> members) {
    Cur_RomaZones& z = Live().RoamZones[i];
    z.Valid = 1;
    z.Name.Assign(CpBytes(name));
    z.RomaCH_Index.fill(-1);
    z.RomaCH_Count = 0;
    for (std::int16_t m : members) z.RomaCH_Index[static_cast<std::size_t>(z.RomaCH_Count++)] = m;
    return z;
  }
  static std::string ChannelHeader() { return Line({T(11900), T(11901), T(11902), T(11903), T(11904), T(11905)}); }
  static std::string ZoneHeader() { return Line({T(10600), T(10601), T(10602)}); }
};

TEST_F(RoamListsTest, ExportWritesMembersByNameAndTheZoneHeaderEndsInAComma) {
  SetChannel(0, "Hill");
  SetChannel(2, "Town");
  Live().RoamChannels[2].CC = 16;
  Live().RoamChannels[2].Slot = 3;
  SetZone(1, "Both", {0, 1, 2});
  SetZone(3, "None", {});
  const std::vector<std::string> zones = ExportLines(kListRoamZones);
  EXPECT_EQ(zones, (std::vector<std::string>{ZoneHeader() + ",", Line({"2", "Both", "Hill|#2|Town"}),
                                             Line({"4", "None", ""})}));
  EXPECT_EQ(ExportLines(kListRoamChannels).at(2),
            Line({"3", "440.10000", "445.10000", T(11912), T(11912), "Town"}));
}

TEST_F(RoamListsTest, ChannelCells) {
  ASSERT_TRUE(ImportLines(kListRoamChannels, {ChannelHeader(), Line({"1", "430.5", "435.5", T(11912), T(11912), " Lead"}),
                                              Line({"2", "", "", "3", T(11911), ""})}));
  ASSERT_TRUE(ApplyImport());
  const auto& c = Live().RoamChannels;
  EXPECT_EQ(c[0].Valid, 1);
  EXPECT_EQ(c[0].RX_Freq, 430.5);
  EXPECT_EQ(c[0].CC, 16);
  EXPECT_EQ(c[0].Slot, 2);
  EXPECT_EQ(c[0].WCName.Text(), " Lead"_cp);
  EXPECT_EQ(c[1].Valid, 0);  // no frequency and no name: out of use, the other cells stored
  EXPECT_EQ(c[1].CC, 3);
  EXPECT_EQ(c[1].Slot, 1);

  // Words where numbers go, values the fields cannot hold (a colour code past its byte, a
  // frequency past its digits), a word no slot has, and a channel without one of its
  // frequencies (which its own export could not give back) refuse the file. What the fields
  // may hold within their bytes is the statement's.
  for (const std::string& bad : {Line({"1", "none", "431", "3", T(11911), "A"}), Line({"1", "432", "x", "3", T(11911), "A"}),
                                 Line({"1", "432", "432", "what", T(11911), "A"}), Line({"1", "432", "432", "256", T(11911), "A"}),
                                 Line({"1", "4320000", "432", "3", T(11911), "A"}),
                                 Line({"1", "1000", "432", "3", T(11911), "A"}), Line({"1", "432", "1000", "3", T(11911), "A"}),
                                 Line({"1", "432", "433", "3", "Slot 3", "A"}), Line({"1", "432", "", "3", T(11911), "A"}),
                                 Line({"1", "", "431", "3", T(11911), "A"}), Line({"1", "", "", "3", T(11911), "A"})}) {
    ResetImportState();
    TestPrompt().Reset();
    ASSERT_TRUE(ImportLines(kListRoamChannels, {ChannelHeader(), bad}));
    EXPECT_FALSE(Flagged(kListRoamChannels)) << bad;
  }

  // A later file starts from a cleared temporary: nothing of the first import returns.
  ResetImportState();
  ASSERT_TRUE(ImportLines(kListRoamChannels, {ChannelHeader(), Line({"3", "433", "433", "1", T(11910), "New"})}));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(c[0].Valid, 0);
  EXPECT_EQ(c[0].RX_Freq, 0);
  EXPECT_EQ(c[0].WCName.Text(), ""_cp);
  EXPECT_EQ(c[1].CC, 0);
}

// A roaming channel file alone: a zone keeps each member that still exists by name, in its
// order, wherever the file numbers it; the others leave their zones, and a zone left without
// members leaves use.
TEST_F(RoamListsTest, AChannelOnlyImportKeepsTheMembersThatStillExistByName) {
  SetChannel(0, "Hill");
  SetChannel(1, "Town");
  SetChannel(2, "Lake");
  SetZone(0, "Mixed", {0, 1, 2});
  SetZone(1, "Lost", {1});
  ASSERT_TRUE(ImportLines(kListRoamChannels, {ChannelHeader(), Line({"1", "430", "430", "1", T(11910), "Lake"}),
                                              Line({"5", "431", "431", "1", T(11910), "Hill"})}));
  ASSERT_TRUE(ApplyImport());
  const Cur_RomaZones& mixed = Live().RoamZones[0];
  EXPECT_EQ(mixed.RomaCH_Count, 2);
  EXPECT_EQ(mixed.RomaCH_Index[0], 4);   // Hill
  EXPECT_EQ(mixed.RomaCH_Index[1], 0);   // Lake
  EXPECT_EQ(mixed.RomaCH_Index[2], -1);  // the slots after the members are emptied
  EXPECT_EQ(Live().RoamZones[1].Valid, 0);
  EXPECT_EQ(Live().RoamZones[1].RomaCH_Count, 0);
}

TEST_F(RoamListsTest, ZoneMemberCells) {
  SetChannel(0, "Hill");
  SetChannel(1, "Hill");
  SetChannel(2, "Town");
  std::string many;
  for (int i = 0; i < 65; ++i) many += "Town|";
  ASSERT_TRUE(ImportLines(kListRoamZones, {ZoneHeader(), Line({"1", "A", " Town | |Hill|Town|Hill|Nowhere"}),
                                           Line({"2", "B", ""}), Line({"3", "C", "Nowhere"})}));
  ASSERT_TRUE(ApplyImport());
  // A name given twice names both channels of that name; one the list does not hold twice
  // (the second "Town") and one it does not hold at all are listed, not dropped in silence.
  const Cur_RomaZones& a = Live().RoamZones[0];
  EXPECT_EQ(a.Valid, 1);
  EXPECT_EQ(a.RomaCH_Count, 3);
  EXPECT_EQ(a.RomaCH_Index[0], 2);
  EXPECT_EQ(a.RomaCH_Index[1], 0);
  EXPECT_EQ(a.RomaCH_Index[2], 1);
  const std::string missing = MissingReferencesText();
  EXPECT_NE(missing.find("\"Town\""), std::string::npos) << missing;
  EXPECT_NE(missing.find("\"Nowhere\""), std::string::npos) << missing;
  EXPECT_EQ(Live().RoamZones[1].Valid, 0);
  EXPECT_EQ(Live().RoamZones[2].Valid, 0);

  ResetImportState();
  ASSERT_TRUE(ImportLines(kListRoamZones, {ZoneHeader(), Line({"1", "A", many})}));
  EXPECT_FALSE(Flagged(kListRoamZones));  // more than 64 members
}

}  // namespace
}  // namespace tz::test
