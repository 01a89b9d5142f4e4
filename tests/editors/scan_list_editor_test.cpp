#include "editors/channels/scan_list_editor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editors/channels/member_panel.h"
#include "editors/common/value_lists.h"
#include "editors/register.h"
#include "shell/command_registry.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/member_test_support.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

class ScanListEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ClearChannelSide();
  }
  void TearDown() override {
    editor_.reset();
    EditorTest::TearDown();
  }
  ScanListEditor& Open(int number) {
    Edit().CurRow[list_kind::kScanLists] = number;
    editor_ = std::make_unique<ScanListEditor>();
    editor_->Form_Load();
    editor_->show();
    QApplication::processEvents();
    return *editor_;
  }
  static ScanList& List(int index, const std::string& name, std::initializer_list<int> members) {
    ScanList& s = Live().ScanLists[static_cast<std::size_t>(index)];
    s.Valid = 1;
    s.Name.AssignEnded(CpBytes(name));
    s.CH_Count = static_cast<std::int16_t>(members.size());
    s.CH_Index.fill(-1);
    int i = 0;
    for (int m : members) s.CH_Index[static_cast<std::size_t>(i++)] = static_cast<std::int16_t>(m - 1);
    s.ScanSet = ScanSettings{};
    s.ScanSet.Scn_LookBackTimeA = s.ScanSet.Scn_LookBackTimeB = 20;
    s.ScanSet.Scn_DropoutDelay = s.ScanSet.Scn_DwellTime = 10;
    return s;
  }
  static std::vector<int> Values(const QComboBox* list) {
    std::vector<int> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(ChosenValueAt(list, i));
    return out;
  }
  static int ChosenValueAt(const QComboBox* list, int i) { return list->itemData(i).toInt(); }
  std::unique_ptr<ScanListEditor> editor_;
};

TEST_F(ScanListEditorTest, TheRevertListFollowsThePriorityChoice) {
  UseChannel(1);
  ScanList& s = List(0, "Scan", {1});
  s.ScanSet.Scn_PriorityCh = 1;
  s.ScanSet.Scn_RevertCh = 3;  // not offered with priority channel 1 alone
  ScanListEditor& ed = Open(1);
  QComboBox* revert = ed.Choice(4);
  // The value held is shown as itself, by its text in the full list, after the entries offered.
  EXPECT_EQ(Values(revert), (std::vector<int>{0, 1, 2, 4, 5, 6, 3}));
  EXPECT_EQ(revert->currentIndex(), 6);
  EXPECT_TRUE(IsKeptValue(revert, 6));
  EXPECT_EQ(revert->currentText(), ed.FullRevertList()->itemText(3));
  EXPECT_TRUE(ed.Choice(2)->isEnabled());
  EXPECT_FALSE(ed.Choice(3)->isEnabled());
  // OK after another setting changed stores the revert channel as it is.
  ed.Choice(8)->setCurrentIndex(ed.Choice(8)->findText("2.0"));
  ASSERT_TRUE(ed.Store(Direction::Ok));
  EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_RevertCh, 3);
  EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_DwellTime, 20);

  ScanListEditor& again = Open(1);
  again.Choice(4)->setCurrentIndex(5);
  EXPECT_EQ(again.Choice(4)->currentText().toStdString(), again.FullRevertList()->itemText(6).toStdString());
  // Both choices: every entry; the one chosen stays. None: the priority lists stay enabled.
  again.Choice(1)->setCurrentIndex(3);
  EXPECT_EQ(Values(again.Choice(4)), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(again.Choice(4)->currentData().toInt(), 6);
  again.Choice(1)->setCurrentIndex(0);
  EXPECT_EQ(again.Choice(4)->currentData().toInt(), 0);
  EXPECT_TRUE(again.Choice(2)->isEnabled());
  EXPECT_TRUE(again.Choice(3)->isEnabled());
  again.Choice(1)->setCurrentIndex(1);
  again.Choice(4)->setCurrentIndex(5);
  ASSERT_TRUE(again.Store(Direction::Ok));
  EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_RevertCh, 6);
  EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_PriorityCh, 1);
}

// The settings group is bound through the editor's binder by its nested names, so each list is
// cut to what the scan list's statement says its field may hold, a row stated later included.
TEST_F(ScanListEditorTest, EveryListIsCutToWhatItsFieldMayHold) {
  UseChannel(1);
  List(0, "Scan", {1});
  ScanListEditor& ed = Open(1);
  static constexpr const char* kFields[kScanChoiceCount] = {
      "ScanSet.Scn_Mode",          "ScanSet.Scn_PriorityCh",    "ScanSet.Scn_PriorityCH1", "ScanSet.Scn_PriorityCH2",
      "ScanSet.Scn_RevertCh",      "ScanSet.Scn_LookBackTimeA", "ScanSet.Scn_LookBackTimeB",
      "ScanSet.Scn_DropoutDelay",  "ScanSet.Scn_DwellTime",     "ScanSet.Scn_Time1",       "ScanSet.Scn_Time2",
      "ScanSet.Scn_Seconds"};
  int stated = 0;
  for (int i = 0; i < kScanChoiceCount; ++i) {
    const FieldValues* values = StatedValues<ScanList>(kFields[i]);
    stated += values != nullptr;
    EXPECT_EQ(StatementOfList(ed.Choice(i)), values) << kFields[i];
  }
  EXPECT_GE(stated, 11);
  // The revert choice is cut again when the priority choice refills it.
  ed.Choice(1)->setCurrentIndex(3);
  EXPECT_EQ(StatementOfList(ed.Choice(4)), StatedValues<ScanList>("ScanSet.Scn_RevertCh"));
}

TEST_F(ScanListEditorTest, APriorityChannelFollowsItsMember) {
  for (int n : {3, 12}) UseChannel(n);
  ScanList& s = List(0, "Scan", {3, 12});
  s.ScanSet.Scn_PriorityCh = 3;
  s.ScanSet.Scn_PriorityCH2 = 1;  // the current channel
  ScanListEditor& ed = Open(1);
  EXPECT_EQ(Values(ed.Choice(2)), (std::vector<int>{0, 1, 4, 13}));
  EXPECT_EQ(ed.Choice(3)->currentText().toStdString(), GetLangText(10320));
  ed.Choice(2)->setCurrentIndex(3);
  ASSERT_TRUE(ed.Store(Direction::Ok));
  EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_PriorityCH1, 13);
  EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_PriorityCH2, 1);

  ScanListEditor& again = Open(1);
  EXPECT_EQ(again.Choice(2)->currentData().toInt(), 13);
  SetCurrent(again.Panel()->Members(), 12);
  again.Panel()->OutButton()->click();
  EXPECT_EQ(again.Choice(2)->currentIndex(), 0);
  EXPECT_EQ(again.Choice(3)->currentData().toInt(), 1);
  ASSERT_TRUE(again.Store(Direction::Ok));
  EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_PriorityCH1, 0);
  EXPECT_EQ(Live().ScanLists[0].CH_Count, 1);
}

// A member that names no channel (a slot not in use among the channels, one past the last
// channel in use) is never offered in the priority channel lists. A priority channel that is
// such a member shows by its number from 1, as the member list shows it, and OK stores it,
// while it stays a member; once the user takes it out, the list goes back to none, as for any
// member taken out. A priority channel naming nothing that is no member stays through the moves.
TEST_F(ScanListEditorTest, AMemberNamingNoChannelIsNoPriorityChoiceButIsKeptWhileAMember) {
  constexpr int kGap = 9;      // among the channels in use, not in use itself
  constexpr int kPast = 3501;  // past the last channel in use
  constexpr int kAside = 3601;  // no member, not in use
  struct Case {
    const char* what;
    int first, second;  // stored, as channel numbers
    int in, out;        // the channel moved in and the member taken out, 0 for none
    int shownFirst, shownSecond;  // as channel numbers, 0 for none
  };
  const Case cases[] = {
      {"shown as stored", kPast, kGap, 0, 0, kPast, kGap},
      {"a channel moved in", kPast, kGap, 2, 0, kPast, kGap},
      {"another member taken out", kPast, kGap, 0, 4, kPast, kGap},
      {"its member taken out", kPast, kGap, 0, kPast, 0, kGap},
      {"no member, a member taken out", kAside, kGap, 0, kGap, kAside, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearChannelSide();
    for (int n : {2, 4, 6}) UseChannel(n);
    ScanList& s = List(0, "Scan", {4, kGap, kPast, 6});
    s.ScanSet.Scn_PriorityCh = 3;
    s.ScanSet.Scn_PriorityCH1 = static_cast<std::int16_t>(c.first + 1);
    s.ScanSet.Scn_PriorityCH2 = static_cast<std::int16_t>(c.second + 1);
    ScanListEditor& ed = Open(1);
    MoveInAndOut(*ed.Panel(), c.in, c.out);
    for (const auto& [list, shown] : {std::pair{ed.Choice(2), c.shownFirst}, std::pair{ed.Choice(3), c.shownSecond}}) {
      if (shown == 0) {
        EXPECT_EQ(list->currentIndex(), 0);
        EXPECT_EQ(list->currentText().toStdString(), GetLangText(2430));
      } else {
        EXPECT_EQ(list->currentData().toInt(), shown + 1);
        EXPECT_EQ(list->currentText().toStdString(), std::to_string(shown));
        EXPECT_TRUE(IsKeptValue(list, list->currentIndex()));
      }
      // A member naming nothing is an entry only where the list shows it as its own value.
      for (int i = 0; i < list->count(); ++i) {
        if (list->itemData(i).toInt() == kGap + 1 || list->itemData(i).toInt() == kPast + 1)
          EXPECT_TRUE(i == list->currentIndex() && IsKeptValue(list, i)) << list->itemText(i).toStdString();
      }
    }
    // A name typed on (not typed anew, which brings the settings back as loaded) is a change.
    ed.NameBox()->setFocus();
    ed.NameBox()->end(false);
    QTest::keyClicks(ed.NameBox(), " 2");
    ASSERT_TRUE(ed.Store(Direction::Ok));
    EXPECT_EQ(Live().ScanLists[0].Name.Text(), "Scan 2"_cp);
    EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_PriorityCH1, c.shownFirst == 0 ? 0 : c.shownFirst + 1);
    EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_PriorityCH2, c.shownSecond == 0 ? 0 : c.shownSecond + 1);
  }
}

TEST_F(ScanListEditorTest, TimesAreShownAndStoredByTheirLists) {
  UseChannel(1);
  ScanList& s = List(0, "Scan", {1});
  s.ScanSet.Scn_LookBackTimeA = 3;  // outside its list: shown as itself and kept
  s.ScanSet.Scn_DropoutDelay = 1;
  s.ScanSet.Scn_Seconds = 40;  // outside its list too
  s.ScanSet.Scn_Mode = 7;
  s.Zone_Index[4] = 99;
  ScanListEditor& ed = Open(1);
  EXPECT_EQ(Text(ed.Choice(5)), "3");
  EXPECT_EQ(Text(ed.Choice(6)), "2.0");
  EXPECT_EQ(Text(ed.Choice(7)), "0.1");
  EXPECT_EQ(Text(ed.Choice(9)), "1" + GetLangText(39005));
  ed.Choice(9)->setCurrentIndex(ed.Choice(9)->findText("30min"));
  ed.Choice(10)->setCurrentIndex(ed.Choice(10)->count() - 1);
  EXPECT_EQ(Text(ed.Choice(10)), GetLangText(30766));
  ASSERT_TRUE(ed.Store(Direction::Ok));
  const ScanSettings& set = Live().ScanLists[0].ScanSet;
  EXPECT_EQ(set.Scn_LookBackTimeA, 3);
  EXPECT_EQ(set.Scn_LookBackTimeB, 20);
  EXPECT_EQ(set.Scn_DropoutDelay, 1);
  EXPECT_EQ(set.Scn_Time1, 30);
  EXPECT_EQ(set.Scn_Time2, 31);
  EXPECT_EQ(set.Scn_Seconds, 40);
  EXPECT_EQ(set.Scn_Mode, 7);
  EXPECT_EQ(Live().ScanLists[0].Zone_Index[4], 99);
}

TEST_F(ScanListEditorTest, AnEmptyNameDisablesTheFrameAndANewNameShowsTheSettingsAsLoaded) {
  UseChannel(1);
  List(0, "Scan", {1}).ScanSet.Scn_LookBackTimeA = 30;
  ScanListEditor& ed = Open(1);
  ed.Choice(5)->setCurrentIndex(0);
  Type(ed.NameBox(), "   ");
  EXPECT_FALSE(ed.SettingsFrame()->isEnabled());
  Type(ed.NameBox(), "Back");
  EXPECT_TRUE(ed.SettingsFrame()->isEnabled());
  EXPECT_EQ(Text(ed.Choice(5)), "3.0");
}

TEST_F(ScanListEditorTest, DeletingKeepsTheRecordAndTheChannelsLetGo) {
  for (int n : {1, 2}) UseChannel(n).ScanList = 0;
  Live().Channels[1].ScanList = 1;
  List(1, "Other", {1});
  List(0, "Scan", {1, 2});
  ScanListEditor& ed = Open(1);
  ed.NameBox()->clear();
  ASSERT_TRUE(ed.Store(Direction::Ok));
  const ScanList& s = Live().ScanLists[0];
  EXPECT_EQ(s.Valid, 0);
  EXPECT_EQ(s.Name.Text(), "Scan"_cp);
  EXPECT_EQ(s.CH_Count, 2);
  EXPECT_EQ(Live().Channels[0].ScanList, 255);
  EXPECT_EQ(Live().Channels[1].ScanList, 1);
  EXPECT_TRUE(Shown().empty());

  // A list without members is deleted too, whatever its name.
  ScanListEditor& other = Open(2);
  SetCurrent(other.Panel()->Members(), 1);
  other.Panel()->OutButton()->click();
  ASSERT_TRUE(other.Store(Direction::Ok));
  EXPECT_EQ(Live().ScanLists[1].Valid, 0);
  EXPECT_EQ(Live().Channels[1].ScanList, 255);
}

TEST_F(ScanListEditorTest, DamagedMembersAreSkippedAndANewListIsNamed) {
  for (int n : {1, 2}) UseChannel(n);
  ScanList& s = List(0, "Scan", {1, 2, 1});
  s.CH_Index[1] = 5000;
  s.CH_Count = 300;
  ScanListEditor& ed = Open(1);
  EXPECT_EQ(Numbers(ed.Panel()->Members()), (std::vector<int>{1}));
  EXPECT_EQ(Numbers(ed.Panel()->Available()), (std::vector<int>{2}));
  ed.Store(Direction::Next);
  EXPECT_EQ(Live().ScanLists[0].CH_Count, 300);  // nothing touched: the list stays as stored
  EXPECT_EQ(Text(ed.NameBox()), "Scan List 1");
  EXPECT_EQ(Numbers(ed.Panel()->Available()), (std::vector<int>{1, 2}));
  // A name another list in use has is refused.
  Type(ed.NameBox(), "Scan");
  SelectNumbers(ed.Panel()->Available(), {2});
  ed.Panel()->InButton()->click();
  EXPECT_FALSE(ed.Store(Direction::Ok));
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99000)}));
  EXPECT_EQ(Live().ScanLists[1].Valid, 0);
}

TEST_F(ScanListEditorTest, TheGridOpensTheEditor) {
  RegisterEditors();
  Edit().CurRow[list_kind::kScanLists] = 4;
  ScopedModalDriver driver([](QDialog& d) {
    auto& ed = dynamic_cast<ScanListEditor&>(d);
    EXPECT_EQ(ed.windowTitle().toStdString(), GetLangText(20300) + "---4");
    d.reject();
  });
  EXPECT_TRUE(Editors().Open(list_kind::kScanLists));
  EXPECT_EQ(driver.shown, 1);
}

}  // namespace
}  // namespace tz::test
