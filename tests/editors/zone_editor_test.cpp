#include "editors/channels/zone_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/lookups.h"
#include "editors/channels/member_panel.h"
#include "editors/common/value_lists.h"
#include "editors/register.h"
#include "shell/command_registry.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/member_test_support.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

class ZoneEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ClearChannelSide();
  }
  void TearDown() override {
    editor_.reset();
    EditorTest::TearDown();
  }
  ZoneEditor& Open(int number) {
    Edit().CurRow[list_kind::kZones] = number;
    editor_ = std::make_unique<ZoneEditor>();
    editor_->Form_Load();
    editor_->show();
    QApplication::processEvents();
    return *editor_;
  }
  static zones& Zone(int index, const std::string& name, std::initializer_list<int> members) {
    zones& z = Live().Zones[index];
    z.Valid = 1;
    z.ZoneName.AssignEnded(CpBytes(name));
    z.CH_Count = static_cast<std::int16_t>(members.size());
    z.CH_Index.fill(-1);
    int i = 0;
    for (int m : members) z.CH_Index[static_cast<std::size_t>(i++)] = static_cast<std::int16_t>(m - 1);
    z.CurWorkCH = 0;
    z.CurWorkCH_Sub = 0;
    return z;
  }
  ZoneEditor& Ed() { return *editor_; }
  std::unique_ptr<ZoneEditor> editor_;
};

TEST_F(ZoneEditorTest, MembersMovedInAndReorderedAreStoredInTheirShownOrder) {
  for (int n : {3, 7, 12}) UseChannel(n);
  Live().RadioData.option.Work_Zone2 = 9;  // a zone not in use
  ZoneEditor& ed = Open(1);
  EXPECT_EQ(Text(ed.NameBox()), "Zone 1");
  EXPECT_EQ(Numbers(ed.Panel()->Available()), (std::vector<int>{3, 7, 12}));
  SelectNumbers(ed.Panel()->Available(), {3, 7, 12});
  ed.Panel()->InButton()->click();
  // The first member became B and the second A.
  EXPECT_EQ(ed.BChannel()->currentData().toInt(), 3);
  EXPECT_EQ(ed.AChannel()->currentData().toInt(), 7);
  SetCurrent(ed.Panel()->Members(), 7);
  ed.Panel()->OrderButton(2)->click();
  EXPECT_EQ(Numbers(ed.Panel()->Members()), (std::vector<int>{7, 3, 12}));
  ed.OkButton()->click();

  const zones& z = Live().Zones[0];
  EXPECT_EQ(z.Valid, 1);
  EXPECT_EQ(z.CH_Count, 3);
  EXPECT_EQ((std::vector<int>{z.CH_Index[0], z.CH_Index[1], z.CH_Index[2], z.CH_Index[3]}),
            (std::vector<int>{6, 2, 11, -1}));
  EXPECT_EQ(z.CurWorkCH, 6);
  EXPECT_EQ(z.CurWorkCH_Sub, 2);
  EXPECT_EQ(z.ZoneName.Text(), "Zone 1"_cp);
  EXPECT_EQ(Live().RadioData.option.Work_Zone2, 0);
}

TEST_F(ZoneEditorTest, InMovesOnlyWhatFitsAndLeavesTheRestSelected) {
  for (int n = 1; n <= 255; ++n) UseChannel(n);
  zones& z = Zone(0, "Full", {});
  for (int i = 0; i < 245; ++i) z.CH_Index[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
  z.CH_Count = 245;
  ZoneEditor& ed = Open(1);
  QTreeWidget* avail = ed.Panel()->Available();
  ASSERT_EQ(Numbers(avail), (std::vector<int>{246, 247, 248, 249, 250, 251, 252, 253, 254, 255}));
  SelectNumbers(avail, {246, 247, 248, 249, 250, 251, 252, 253, 254, 255});
  ed.Panel()->InButton()->click();
  EXPECT_EQ(ed.Panel()->Members()->topLevelItemCount(), 250);
  EXPECT_EQ(Numbers(avail), (std::vector<int>{251, 252, 253, 254, 255}));
  for (int i = 0; i < avail->topLevelItemCount(); ++i) EXPECT_TRUE(avail->topLevelItem(i)->isSelected());
  // A full zone takes nothing more, without a message.
  ed.Panel()->InButton()->click();
  EXPECT_EQ(avail->topLevelItemCount(), 5);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ZoneEditorTest, WorkChannelsKeepTheirChannelOrMoveToAnotherMember) {
  for (int n : {5, 9, 12}) UseChannel(n);
  zones& z = Zone(0, "Work", {5, 9});
  z.CurWorkCH = z.CurWorkCH_Sub = 4;
  ZoneEditor& ed = Open(1);
  EXPECT_EQ(ed.AChannel()->currentData().toInt(), 5);
  EXPECT_EQ(ed.BChannel()->currentData().toInt(), 5);
  SelectNumbers(ed.Panel()->Available(), {12});
  ed.Panel()->InButton()->click();
  EXPECT_EQ(ed.BChannel()->currentData().toInt(), 9);
  EXPECT_EQ(ed.AChannel()->currentData().toInt(), 5);

  // Moving the A channel out puts A on another member.
  SetCurrent(ed.Panel()->Members(), 5);
  ed.Panel()->OutButton()->click();
  EXPECT_EQ(Numbers(ed.Panel()->Available()), (std::vector<int>{5}));
  EXPECT_EQ(ed.BChannel()->currentData().toInt(), 9);
  EXPECT_EQ(ed.AChannel()->currentData().toInt(), 12);
}

// A work channel that is no member shows as itself, a channel in use by its name, a slot not
// in use by its number from 1. The radio keeps work channels as places among the members, so
// once the user moves members the lists offer the members alone and show the ones they now
// stand for, which OK stores.
TEST_F(ZoneEditorTest, AWorkChannelThatIsNoMemberShowsAsItselfAndIsKept) {
  for (int n : {2, 4, 6}) UseChannel(n);
  zones& z = Zone(0, "Work", {4, 6, 9});
  z.CurWorkCH = 1;         // channel 2, in use, not a member
  z.CurWorkCH_Sub = 3600;  // channel 3601, not in use, not a member
  const zones stored = z;
  // Channel 9 is not in use: listed by its number, as the radio keeps it. OK with nothing
  // touched stores nothing.
  EXPECT_EQ(Numbers(Open(1).Panel()->Members()), (std::vector<int>{4, 6, 9}));
  Open(1).OkButton()->click();
  EXPECT_EQ(std::memcmp(&Live().Zones[0], &stored, sizeof stored), 0);

  ZoneEditor& ed = Open(1);
  EXPECT_EQ(ed.AChannel()->currentText().toStdString(), "Ch2");
  EXPECT_EQ(ed.AChannel()->currentData().toInt(), 2);
  EXPECT_EQ(ed.BChannel()->currentText().toStdString(), "3601");
  EXPECT_EQ(ed.BChannel()->currentData().toInt(), 3601);
  // The member not in use is no choice.
  EXPECT_EQ(ed.AChannel()->findData(9), -1);
  EXPECT_EQ(ed.BChannel()->findData(9), -1);
  // A member moved out refills the lists with the members 6 and 9, of which only 6 names a
  // channel: both lists take it.
  SetCurrent(ed.Panel()->Members(), 4);
  ed.Panel()->OutButton()->click();
  EXPECT_EQ(ed.BChannel()->currentData().toInt(), 6);
  EXPECT_EQ(ed.AChannel()->currentData().toInt(), 6);
  EXPECT_FALSE(IsKeptValue(ed.AChannel(), ed.AChannel()->currentIndex()));
  EXPECT_FALSE(IsKeptValue(ed.BChannel(), ed.BChannel()->currentIndex()));
  ed.findChild<QLineEdit*>("TextBox1_1")->setText("Work 2");
  ed.OkButton()->click();
  EXPECT_EQ(Live().Zones[0].CurWorkCH, 5);
  EXPECT_EQ(Live().Zones[0].CurWorkCH_Sub, 5);
  EXPECT_EQ(Live().Zones[0].CH_Count, 2);

  // Channel 2 moved in: B, on A's member, moves to another member offered and A keeps its
  // member; a pick stores the member picked.
  ZoneEditor& again = Open(1);
  SetCurrent(again.Panel()->Available(), 2);
  again.Panel()->InButton()->click();
  EXPECT_EQ(again.BChannel()->currentData().toInt(), 2);
  EXPECT_EQ(again.AChannel()->currentData().toInt(), 6);
  again.AChannel()->setCurrentIndex(again.AChannel()->findData(2));
  again.OkButton()->click();
  EXPECT_EQ(Live().Zones[0].CurWorkCH, 1);
  EXPECT_EQ(Live().Zones[0].CurWorkCH_Sub, 1);
}

// A member that names no channel (a slot not in use among the channels, one past the last
// channel in use) is never offered in the work channel lists. A work channel that is such a
// member shows by its number from 1, as the member list shows it, and OK stores it, while it
// stays a member; once the user takes it out, the list takes a member as for any member taken
// out, one naming a channel where there is one.
TEST_F(ZoneEditorTest, AMemberNamingNoChannelIsNoWorkChannelChoiceButIsKeptWhileAMember) {
  constexpr int kGap = 9;      // among the channels in use, not in use itself
  constexpr int kPast = 3501;  // past the last channel in use
  constexpr int kFar = 3601;
  struct Case {
    const char* what;
    std::vector<int> members;
    int a, b;         // stored, as channel numbers
    int in, out;      // the channel moved in and the member taken out, 0 for none
    int shownA, shownB;
  };
  const Case cases[] = {
      {"shown as stored", {4, kGap, kPast, 6}, kPast, kGap, 0, 0, kPast, kGap},
      {"a channel moved in", {4, kGap, kPast, 6}, kPast, kGap, 2, 0, kPast, kGap},
      {"another member taken out", {4, kGap, kPast, 6}, kPast, kGap, 0, 4, kPast, kGap},
      // B first keeps its channel; A, avoiding B's, takes the first other member offered.
      {"A's member taken out", {4, kGap, kPast, 6}, kPast, 4, 0, kPast, 6, 4},
      // Both on one member: B moves to a member offered, A keeps the one it held.
      {"both on it, a channel moved in", {4, kGap, kPast, 6}, kPast, kPast, 2, 0, kPast, 4},
      // No member names a channel: the work channels stay among the members, by their numbers,
      // A on one other than B's where there is one.
      {"every member names nothing", {kGap, kPast, kFar}, kGap, kPast, 0, kGap, kFar, kPast},
      {"the one member left names nothing", {kGap, kPast}, kGap, kPast, 0, kGap, kPast, kPast},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearChannelSide();
    for (int n : {2, 4, 6}) UseChannel(n);
    zones& z = Zone(0, "Work", {});
    z.CH_Count = static_cast<std::int16_t>(c.members.size());
    for (std::size_t i = 0; i < c.members.size(); ++i) z.CH_Index[i] = static_cast<std::int16_t>(c.members[i] - 1);
    z.CurWorkCH = static_cast<std::int16_t>(c.a - 1);
    z.CurWorkCH_Sub = static_cast<std::int16_t>(c.b - 1);
    ZoneEditor& ed = Open(1);
    MoveInAndOut(*ed.Panel(), c.in, c.out);
    for (const auto& [list, shown] : {std::pair{ed.AChannel(), c.shownA}, std::pair{ed.BChannel(), c.shownB}}) {
      const bool namesNothing = shown == kGap || shown == kPast || shown == kFar;
      EXPECT_EQ(list->currentData().toInt(), shown);
      EXPECT_EQ(list->currentText().toStdString(), namesNothing ? std::to_string(shown) : "Ch" + std::to_string(shown));
      EXPECT_EQ(IsKeptValue(list, list->currentIndex()), namesNothing);
      // A member naming nothing is an entry only where the list shows it as its own value.
      for (int i = 0; i < list->count(); ++i) {
        const int value = list->itemData(i).toInt();
        if (value == kGap || value == kPast || value == kFar)
          EXPECT_TRUE(i == list->currentIndex() && IsKeptValue(list, i)) << list->itemText(i).toStdString();
      }
    }
    ed.NameBox()->setText("Work 2");
    ed.OkButton()->click();
    EXPECT_EQ(Live().Zones[0].CurWorkCH, c.shownA - 1);
    EXPECT_EQ(Live().Zones[0].CurWorkCH_Sub, c.shownB - 1);
  }
}

// A member at a channel slot not in use is listed by its number; taken out, it leaves the
// window, never offered among the channels where the user could add it again, while a channel
// in use taken out is offered.
TEST_F(ZoneEditorTest, AMemberNotInUseTakenOutIsGoneFromTheWindow) {
  for (int n : {4, 5}) UseChannel(n);
  Zone(0, "Zone", {9, 4});
  ZoneEditor& ed = Open(1);
  QTreeWidget* members = ed.Panel()->Members();
  QTreeWidget* avail = ed.Panel()->Available();
  ASSERT_EQ(Numbers(members), (std::vector<int>{9, 4}));
  ASSERT_EQ(Numbers(avail), (std::vector<int>{5}));
  SetCurrent(members, 9);
  ed.Panel()->OutButton()->click();
  EXPECT_EQ(Numbers(members), (std::vector<int>{4}));
  EXPECT_EQ(Numbers(avail), (std::vector<int>{5}));
  EXPECT_EQ(ed.AChannel()->findData(9), -1);
  SetCurrent(members, 4);
  ed.Panel()->OutButton()->click();
  EXPECT_EQ(Numbers(avail), (std::vector<int>{5, 4}));
  SetCurrent(avail, 4);
  ed.Panel()->InButton()->click();
  ed.OkButton()->click();
  EXPECT_EQ(Live().Zones[0].CH_Count, 1);
  EXPECT_EQ(Live().Zones[0].CH_Index[0], 3);
}

TEST_F(ZoneEditorTest, RepeatsAreShownRemovedInOrderAndOnlyOkStoresThatList) {
  for (int n = 1; n <= 4; ++n) UseChannel(n);
  Zone(0, "Rep", {1, 2, 1, 3, 4});
  const zones stored = Live().Zones[0];
  ZoneEditor& ed = Open(1);
  EXPECT_EQ(Numbers(ed.Panel()->Members()), (std::vector<int>{1, 2, 3, 4}));
  ed.CancelButton()->click();
  EXPECT_EQ(std::memcmp(&Live().Zones[0], &stored, sizeof stored), 0);
  Open(1).OkButton()->click();  // nothing touched: nothing stored
  EXPECT_EQ(std::memcmp(&Live().Zones[0], &stored, sizeof stored), 0);
  ZoneEditor& again = Open(1);
  again.findChild<QLineEdit*>("TextBox1_1")->setText("Rep 2");
  again.OkButton()->click();
  const zones& z = Live().Zones[0];
  EXPECT_EQ(z.CH_Count, 4);
  EXPECT_EQ((std::vector<int>{z.CH_Index[0], z.CH_Index[1], z.CH_Index[2], z.CH_Index[3], z.CH_Index[4]}),
            (std::vector<int>{0, 1, 2, 3, -1}));
}

TEST_F(ZoneEditorTest, EmptyNameOrNoMembersDeletesAndTheSettingsFollow) {
  UseChannel(1);
  struct Case {
    const char* what;
    bool emptyName;
    bool emptyMembers;
  };
  for (const Case c : {Case{"empty name", true, false}, Case{"no members", false, true}}) {
    SCOPED_TRACE(c.what);
    Zone(0, "First", {1});
    Zone(1, "Second", {1});
    Live().RadioData.option.Work_Zone1 = 1;
    ZoneEditor& ed = Open(2);
    if (c.emptyName) ed.NameBox()->clear();
    if (c.emptyMembers) {
      SetCurrent(ed.Panel()->Members(), 1);
      ed.Panel()->OutButton()->click();
    }
    ed.OkButton()->click();
    EXPECT_EQ(Live().Zones[1].Valid, 0);
    EXPECT_EQ(Live().RadioData.option.Work_Zone1, 0);
  }
}

TEST_F(ZoneEditorTest, ANameUsedByAnotherZoneIsRefused) {
  UseChannel(1);
  Zone(0, "Same", {1});
  zones& z = Zone(1, "Other", {1});
  ZoneEditor& ed = Open(2);
  Type(ed.NameBox(), "Same");
  EXPECT_FALSE(ed.Store(Direction::Next));
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99000)}));
  EXPECT_EQ(z.ZoneName.Text(), "Other"_cp);
  EXPECT_EQ(Edit().CurRow[list_kind::kZones], 2);
}

TEST_F(ZoneEditorTest, ButtonsWithoutACurrentItemSaySo) {
  UseChannel(1);
  ZoneEditor& ed = Open(1);
  ed.Panel()->Available()->setCurrentItem(nullptr);
  ed.Panel()->InButton()->click();
  ed.Panel()->OutButton()->click();
  ed.Panel()->OrderButton(3)->click();
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99002), GetLangText(99003), GetLangText(99002)}));
}

TEST_F(ZoneEditorTest, NextToAFreeSlotKeepsTheHideBoxAndTheGridOpensTheEditor) {
  UseChannel(1);
  zones& z = Zone(0, "Hidden", {1});
  z.ZoneHide = 1;
  RegisterEditors();
  Edit().CurRow[list_kind::kZones] = 1;
  ScopedModalDriver driver([](QDialog& d) {
    auto& ed = dynamic_cast<ZoneEditor&>(d);
    ed.NextButton()->click();
    EXPECT_TRUE(ed.HideBox()->isChecked());
    EXPECT_EQ(Text(ed.NameBox()), "Zone 1");
    SelectNumbers(ed.Panel()->Available(), {1});
    ed.Panel()->InButton()->click();
    ed.OkButton()->click();
  });
  EXPECT_TRUE(Editors().Open(list_kind::kZones));
  EXPECT_EQ(Live().Zones[1].Valid, 1);
  EXPECT_EQ(Live().Zones[1].ZoneHide, 1);
  EXPECT_EQ(Live().Zones[1].ZoneName.Text(), "Zone 1"_cp);
}

}  // namespace
}  // namespace tz::test
