// The choice-list and pick-list fillers over a small codeplug.
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "core/codeplug.h"
#include "shell/ui/fillers.h"
#include "shell/ui/ui_units.h"
#include "shell/widgets/member_list.h"
#include "tests/core/lang_fixture.h"

namespace tz::test {
namespace {

// Overwrites every slot of a table with a value-initialised record, so names, counts and indexes
// left by an earlier test go along with the in-use marks.
template <typename T, std::size_t N>
void Empty(Table<T, N>& t) {
  std::fill(t.begin(), t.end(), T{});
}

// The display texts in list order, so a comparison checks the order as well as the contents.
QStringList ComboItemTexts(const QComboBox& c) {
  QStringList out;
  for (int i = 0; i < c.count(); ++i) out << c.itemText(i);
  return out;
}

// The number stored with each entry, in list order. An entry without data would read as 0 here.
QList<int> Values(const QComboBox& c) {
  QList<int> out;
  for (int i = 0; i < c.count(); ++i) out << c.itemData(i).toInt();
  return out;
}

// Joins the first two columns of each top-level row with a colon. A member shown by its number
// alone therefore reads "4:", with nothing after the colon.
QStringList Entries(const QTreeWidget& v) {
  QStringList out;
  for (int i = 0; i < v.topLevelItemCount(); ++i) out << v.topLevelItem(i)->text(0) + ":" + v.topLevelItem(i)->text(1);
  return out;
}

// The fillers read the one live codeplug that all tests share, so it is emptied both before and
// after each test. A test sees only the records it sets up itself.
class FillersTest : public ::testing::Test {
 protected:
  // The only text the language has is "None", which the scan list and group list choices show as
  // their first entry.
  FillersTest() : lang_("[OTHER]\n20089=None\n") {}
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }

  // Empties the tables these tests write to. The DTMF, 2-tone and 5-tone records sit inside
  // RadioData and go with it. A test that fills another table has to add it here.
  static void Clear() {
    Codeplug& c = Live();
    Empty(c.Channels);
    Empty(c.Zones);
    Empty(c.ScanLists);
    Empty(c.GCallList);
    Empty(c.SelfCode);
    Empty(c.RoamZones);
    Empty(c.RoamChannels);
    Empty(c.FmChannels);
    Empty(c.AmChannels);
    c.RadioData = RadioData{};
  }
  // Puts a channel in use in a slot counted from 0. A negative id stands for the slot's own
  // number, so slot 0 gets ID 1, while an explicit 40 lets a test make the ID order differ from
  // the slot order.
  static void Channel(int slot, const char* name, std::int16_t type = 0, std::int16_t id = -1) {
    ChannelData& ch = Live().Channels[slot];
    ch.Valid = 1;
    ch.ID = id < 0 ? static_cast<std::int16_t>(slot + 1) : id;
    ch.Type = type;
    ch.Name.AssignEnded(CpBytes(name));
  }
  // Members are channel slots from 0, not channel numbers. The whole index table is set to -1
  // first, so entries behind the given ones name no channel. CH_Count counts every given entry, a
  // -1 among them included. The copy does not check the length, so the list must fit CH_Index. The
  // reference returned points into the live codeplug.
  static zones& Zone(int slot, const char* name, std::initializer_list<std::int16_t> members) {
    zones& z = Live().Zones[slot];
    z.Valid = 1;
    z.ZoneName.AssignEnded(CpBytes(name));
    z.CH_Index.fill(-1);
    std::copy(members.begin(), members.end(), z.CH_Index.begin());
    z.CH_Count = static_cast<std::int16_t>(members.size());
    return z;
  }

  LangFixture lang_;
};

TEST_F(FillersTest, ChannelChoicesAreSortedByIdAndFilteredByType) {
  Channel(0, "A1");
  Channel(1, "D1", 1);
  // Slot 2 with ID 40 has to come after slot 3 with ID 4, which shows that the order comes from
  // the ID and not from the slot.
  Channel(2, "A9", 0, 40);
  Channel(3, "D4", 3, 4);
  Channel(5, "gone");
  // The name and ID stay in the record; clearing Valid alone must keep it out of the lists.
  Live().Channels[5].Valid = 0;
  Channel(kVfoA, "VFOA");

  QComboBox list;
  // Type -1 lets analog and digital channels through. VFOA is in use as well but is not offered by
  // this call, while the last call below, for type 0, does offer it.
  FillChannelCombo(&list, -1, "", 0);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"A1", "D1", "D4", "A9"}));
  EXPECT_EQ(Values(list), (QList<int>{1, 2, 4, 40}));
  // Type 1 also takes in D4, whose type is 3. The extra first entry "Current" carries 0, a value
  // no channel ID here has. Each call replaces the entries of the one before.
  FillChannelCombo(&list, 1, "Current", 1);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"Current", "D1", "D4"}));
  EXPECT_EQ(Values(list), (QList<int>{0, 2, 4}));
  FillChannelCombo(&list, 0, "", 1);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"A1", "A9", "VFOA"}));
}

TEST_F(FillersTest, ZoneChannelChoicesFollowTheZonesMembers) {
  QComboBox list;
  // Zone 1 is not in use yet, so only the fixed VFO entry is left.
  FillZoneChannelCombo(&list, 1);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"VFO"}));
  Channel(0, "CH1");
  Channel(3, "CH4");
  Zone(0, "Z0", {0});
  Zone(1, "Z1", {3, 7, -1, 0});  // 7 is not in use, -1 is no member
  FillZoneChannelCombo(&list, 1);
  // The order is that of the zone's members, not of the channel numbers. The -1 is skipped and
  // does not end the list, since slot 0 behind it is still offered. The values are channel
  // numbers: slot 3 gives 4 and slot 0 gives 1.
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"VFO", "CH4", "CH1"}));
  EXPECT_EQ(Values(list), (QList<int>{0, 1, 4}));
  // The zone is named by its index: a second zone of the name offers its own members.
  Zone(2, "Z1", {3});
  FillZoneChannelCombo(&list, 2);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"VFO", "CH4"}));
  // The member list stays filled; a zone not in use offers none of it.
  Live().Zones[2].Valid = 0;
  FillZoneChannelCombo(&list, 2);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"VFO"}));
  FillZoneChannelCombo(&list, -1);  // a zone list that shows none
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"VFO"}));
}

TEST_F(FillersTest, NamedListsOfferOnlyRecordsInUse) {
  // The name is passed separately because the record types call that field differently, Name in
  // one and G_Name in another.
  const auto named = [](auto& record, auto& name, const char* text) {
    record.Valid = 1;
    name.AssignEnded(CpBytes(text));
  };
  // A zone without members is still offered, unlike the group list "Empty" below, whose count of 0
  // keeps it out.
  Zone(2, "Zone C", {});
  Codeplug& c = Live();
  named(c.ScanLists[4], c.ScanLists[4].Name, "Scan");
  named(c.GCallList[0], c.GCallList[0].G_Name, "Empty");
  named(c.GCallList[1], c.GCallList[1].G_Name, "Team");
  c.GCallList[1].G_Count = 2;
  named(c.SelfCode[9], c.SelfCode[9].Name, "Radio 10");
  named(c.RoamZones[1], c.RoamZones[1].Name, "Roam");
  // Records named like the "none" entry, and two of one name.
  named(c.ScanLists[5], c.ScanLists[5].Name, "None");
  named(c.GCallList[6], c.GCallList[6].G_Name, "None");
  c.GCallList[6].G_Count = 1;
  named(c.SelfCode[11], c.SelfCode[11].Name, "Radio 10");

  // Each entry keeps what the field stores for it: the record's index, a group list's number
  // from 1, a channel's "none" 255 or 0.
  QComboBox list;
  FillZoneCombo(&list);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"Zone C"}));
  EXPECT_EQ(Values(list), (QList<int>{2}));
  FillScanListCombo(&list);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"None", "Scan", "None"}));
  // The two entries reading "None" can be told apart only by their values: 255 is no scan list, 5
  // is the record of that name.
  EXPECT_EQ(Values(list), (QList<int>{255, 4, 5}));
  FillGCallListCombo(&list);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"None", "Team", "None"}));
  // Index 1 is stored as 2 and index 6 as 7, which leaves 0 free for no group list.
  EXPECT_EQ(Values(list), (QList<int>{0, 2, 7}));
  FillSelfCodeCombo(&list);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"Radio 10", "Radio 10"}));
  EXPECT_EQ(Values(list), (QList<int>{9, 11}));
  FillRoamZoneCombo(&list, "Off");
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"Off", "Roam"}));
  EXPECT_EQ(Values(list), (QList<int>{0, 2}));  // a channel's roaming zone: its number from 1
  FillRoamZoneCombo(&list, "");
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"Roam"}));
  EXPECT_EQ(Values(list), (QList<int>{1}));  // the settings' current roaming zone: its index
}

TEST_F(FillersTest, NumberedListsOfferTheNumbersInUse) {
  Live().FmChannels[0].Valid = 1;
  // The FM VFO is marked in use but must not show up among the numbers.
  Live().FmChannels[kFmVfo].Valid = 1;
  Live().AmChannels[99].Valid = 1;
  auto& r = Live().RadioData;
  // The length alone decides whether a DTMF code is offered; no digits are set here.
  r.DTMFData.DTMFEncInfo[2].Length = 3;
  r.DTMFData.DTMFEncInfo[3].Code.AssignEnded("123");  // digits but no length: not offered
  r.Tone2Data.tone2inf[23].Valid = 1;
  r.Tone5Data.Tone5Info[0].Valid = 1;
  r.Tone5Data.Tone5Info[99].Valid = 1;

  // Each entry shows the number and keeps the index.
  QComboBox list;
  FillFmNumberCombo(&list);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"1"}));
  EXPECT_EQ(Values(list), (QList<int>{0}));
  FillAmNumberCombo(&list);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"100"}));
  EXPECT_EQ(Values(list), (QList<int>{99}));
  FillDtmfCodeCombo(&list);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"3"}));
  EXPECT_EQ(Values(list), (QList<int>{2}));
  Fill2ToneCodeCombo(&list);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"24"}));
  Fill5ToneCodeCombo(&list);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"1", "100"}));
  EXPECT_EQ(Values(list), (QList<int>{0, 99}));
  // The Add functions append to what the list holds, where the Fill functions start it afresh. The
  // 5-tone numbers 1 and 100 stay in front, followed by DTMF 3 and 2-tone 24.
  AddDtmfCodeItems(&list);
  Add2ToneCodeItems(&list);
  EXPECT_EQ(ComboItemTexts(list), (QStringList{"1", "100", "3", "24"}));
  EXPECT_EQ(Values(list), (QList<int>{0, 99, 2, 23}));
}

TEST_F(FillersTest, ZoneMemberAndPickListsSplitTheChannels) {
  // Slots 0, 1, 2 and 4 become CH1, CH2, CH3 and CH5; slot 3 stays free.
  for (int s : {0, 1, 2, 4}) Channel(s, ("CH" + std::to_string(s + 1)).c_str());
  const zones& z = Zone(0, "Z", {4, 3, 0});  // channel 4 (slot 3) is not in use: its number alone
  QTreeWidget pick, members;
  FillZoneMemberLists(&pick, &members, z);
  EXPECT_EQ(Entries(members), (QStringList{"5:CH5", "4:", "1:CH1"}));
  // The pick list holds the channels in use that are not members, so the free slot 3 is missing
  // here although the member list shows its number.
  EXPECT_EQ(Entries(pick), (QStringList{"2:CH2", "3:CH3"}));
  const QTreeWidgetItem* item = members.topLevelItem(0);
  // Each column keeps a key of its own under kKeyRole: a letter for the column followed by the
  // channel number without padding. The third column's text pads that number to four digits,
  // "0005" against "S5".
  EXPECT_EQ(item->data(0, kKeyRole).toString(), "N5");
  EXPECT_EQ(item->data(1, kKeyRole).toString(), "C5");
  EXPECT_EQ(item->text(2), "0005");
  EXPECT_EQ(item->data(2, kKeyRole).toString(), "S5");
  // Without a zone to leave out, all four channels in use are listed.
  FillZonePickList(&pick);
  EXPECT_EQ(pick.topLevelItemCount(), 4);
}

TEST_F(FillersTest, ScanListMembersAppearOnceAndNeverInThePickList) {
  for (int s : {0, 1, 2}) Channel(s, ("CH" + std::to_string(s + 1)).c_str());
  // In use, yet expected in neither list below: the scan pick list leaves the VFO out.
  Channel(kVfoA, "VFO A");
  ScanList scan{};
  scan.CH_Index.fill(-1);
  scan.CH_Index[0] = 2;
  // The same channel a second time; the member list keeps only its first place.
  scan.CH_Index[1] = 2;
  scan.CH_Index[2] = 9;  // not in use: a member by its number alone, never in the pick list
  scan.CH_Index[3] = 0;
  scan.CH_Count = 4;
  QTreeWidget pick, members;
  FillScanMemberLists(&pick, &members, scan);
  EXPECT_EQ(Entries(members), (QStringList{"3:CH3", "10:", "1:CH1"}));
  EXPECT_EQ(Entries(pick), (QStringList{"2:CH2"}));
  scan.CH_Count = 999;  // a damaged count reads no further than the members
  FillScanMemberLists(&pick, &members, scan);
  // The entries behind the fourth are all -1, so the larger count adds no member.
  EXPECT_EQ(members.topLevelItemCount(), 3);
}

TEST_F(FillersTest, RoamingZoneListsUseTheRoamingChannels) {
  for (int s : {0, 3, 5}) {
    Live().RoamChannels[s].Valid = 1;
    Live().RoamChannels[s].WCName.AssignEnded(CpBytes(("R" + std::to_string(s + 1)).c_str()));
  }
  const std::int16_t indexes[] = {5, 1, 0, 3};
  QTreeWidget pick, members;
  // Only the first three indexes count. Slot 3 stands behind them and so stays in the pick list as
  // "4:R4", while slot 1, not in use, is a member by its number alone.
  FillRoamMemberLists(&pick, &members, 3, indexes);
  EXPECT_EQ(Entries(members), (QStringList{"6:R6", "2:", "1:R1"}));
  EXPECT_EQ(Entries(pick), (QStringList{"4:R4"}));
  FillRoamMemberPickList(&pick);
  EXPECT_EQ(Entries(pick), (QStringList{"1:R1", "4:R4", "6:R6"}));
}

TEST(MoveEditFrame, CoversTheCurrentCell) {
  QWidget form;
  form.resize(600, 400);
  QTableView grid(&form);
  grid.setGeometry(10, 20, 500, 300);
  QStandardItemModel model(5, 3);
  grid.setModel(&model);
  // A height set for this row alone shows whether the frame follows the current cell's own size.
  grid.setRowHeight(1, 40);
  form.show();
  grid.setCurrentIndex(model.index(1, 1));
  const QRect cell = grid.visualRect(grid.currentIndex());
  // visualRect answers in viewport coordinates, but the frame is a child of the form, so the
  // corner has to be mapped before the two can be compared.
  const QPoint at = grid.viewport()->mapTo(&form, cell.topLeft());

  QFrame textFrame(&form);
  QLineEdit edit(&textFrame);
  MoveEditFrame(&form, &textFrame, &grid);
  EXPECT_EQ(textFrame.geometry(), QRect(at, QSize(cell.width() - 1, cell.height() - 1)));
  // The edit starts one pixel above and left of its frame, which clips its top and left edge.
  EXPECT_EQ(edit.geometry(), QRect(-1, -1, cell.width() - 1, cell.height() - 1));

  QFrame buttonFrame(&form);
  QPushButton button(&buttonFrame);
  MoveEditFrame(&form, &buttonFrame, &grid);
  // With a button in the frame the same call gives a fixed height instead of the row's 40 pixels,
  // and the full cell width.
  EXPECT_EQ(buttonFrame.height(), TwipsToPixels(400));
  EXPECT_EQ(button.geometry(), QRect(0, 0, cell.width(), TwipsToPixels(400)));
}

}  // namespace
}  // namespace tz::test
