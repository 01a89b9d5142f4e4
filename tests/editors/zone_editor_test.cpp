#include "editors/channels/zone_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cstring>
#include <memory>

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
  // The member not in use is offered by its number too.
  EXPECT_NE(ed.AChannel()->findText("9"), -1);
  // A member moved out refills the lists with the members 6 and 9: B the first member, A the
  // other one.
  SetCurrent(ed.Panel()->Members(), 4);
  ed.Panel()->OutButton()->click();
  EXPECT_EQ(ed.BChannel()->currentData().toInt(), 6);
  EXPECT_EQ(ed.AChannel()->currentData().toInt(), 9);
  EXPECT_FALSE(IsKeptValue(ed.AChannel(), ed.AChannel()->currentIndex()));
  EXPECT_FALSE(IsKeptValue(ed.BChannel(), ed.BChannel()->currentIndex()));
  ed.findChild<QLineEdit*>("TextBox1_1")->setText("Work 2");
  ed.OkButton()->click();
  EXPECT_EQ(Live().Zones[0].CurWorkCH, 8);
  EXPECT_EQ(Live().Zones[0].CurWorkCH_Sub, 5);
  EXPECT_EQ(Live().Zones[0].CH_Count, 2);

  // Channel 2 moved in: the work channels keep their members; a pick stores the member picked.
  ZoneEditor& again = Open(1);
  SetCurrent(again.Panel()->Available(), 2);
  again.Panel()->InButton()->click();
  EXPECT_EQ(again.AChannel()->currentData().toInt(), 9);
  EXPECT_EQ(again.BChannel()->currentData().toInt(), 6);
  again.AChannel()->setCurrentIndex(again.AChannel()->findData(2));
  again.OkButton()->click();
  EXPECT_EQ(Live().Zones[0].CurWorkCH, 1);
  EXPECT_EQ(Live().Zones[0].CurWorkCH_Sub, 5);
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
