// A channel deleted in the channel window: a zone's work channel that named it takes the first
// member naming a channel in use (side B one other than side A's), else the first member (the
// radio keeps a work channel as a place among the members): never a member naming nothing while
// one names a channel; a scan list's priority channel that named it takes none.
// The zone and scan list windows then show each as one of the entries they offer.
#include <QComboBox>
#include <memory>
#include <string>
#include <vector>

#include "core/list_edit.h"
#include "editors/channels/scan_list_editor.h"
#include "editors/channels/zone_editor.h"
#include "editors/common/value_lists.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/member_test_support.h"

namespace tz::test {
namespace settled_member_choices {

// Channel numbers (from 1): three in use and one slot not in use among the members.
constexpr int kAlpha = 11, kBravo = 12, kCharlie = 13, kEmpty = 3500;

struct Case {
  const char* What;
  std::vector<int> Members;
  int A, B, P1, P2;                  // channel numbers, 0 for a priority channel's none
  int WantA, WantB, WantP1, WantP2;  // once Alpha is deleted
};

class SettledMemberChoicesTest : public EditorTest {
 protected:
  void TearDown() override {
    zone_.reset();
    scan_.reset();
    EditorTest::TearDown();
  }
  static void Put(const Case& c) {
    ClearChannelSide();
    for (const int n : {kAlpha, kBravo, kCharlie}) UseChannel(n);
    zones& z = Live().Zones[0];
    ScanList& s = Live().ScanLists[0];
    z.Valid = s.Valid = 1;
    z.ZoneName.AssignEnded("Work"_cp);
    s.Name.AssignEnded("Scan"_cp);
    z.CH_Count = s.CH_Count = static_cast<std::int16_t>(c.Members.size());
    for (std::size_t i = 0; i < c.Members.size(); ++i)
      z.CH_Index[i] = s.CH_Index[i] = static_cast<std::int16_t>(c.Members[i] - 1);
    z.CurWorkCH = static_cast<std::int16_t>(c.A - 1);
    z.CurWorkCH_Sub = static_cast<std::int16_t>(c.B - 1);
    s.ScanSet.Scn_PriorityCh = 3;
    s.ScanSet.Scn_PriorityCH1 = static_cast<std::int16_t>(c.P1 == 0 ? 0 : c.P1 + 1);
    s.ScanSet.Scn_PriorityCH2 = static_cast<std::int16_t>(c.P2 == 0 ? 0 : c.P2 + 1);
  }
  ZoneEditor& OpenZone() { return Open(zone_, list_kind::kZones); }
  ScanListEditor& OpenScanList() { return Open(scan_, list_kind::kScanLists); }
  // The editor of the first record of list `kind`, open and shown.
  template <class W>
  static W& Open(std::unique_ptr<W>& window, std::int16_t kind) {
    Edit().CurRow[kind] = 1;
    window = std::make_unique<W>();
    window->Form_Load();
    window->show();
    QApplication::processEvents();
    return *window;
  }
  std::unique_ptr<ZoneEditor> zone_;
  std::unique_ptr<ScanListEditor> scan_;
};

TEST_F(SettledMemberChoicesTest, AChannelDeletedInTheWindowLeavesEachOnAMemberTheWindowsOffer) {
  const Case cases[] = {
      {"A on it, the first member naming nothing", {kEmpty, kAlpha, kBravo}, kAlpha, kBravo, kAlpha, kBravo, kBravo,
       kBravo, 0, kBravo},
      {"B on it", {kEmpty, kAlpha, kBravo, kCharlie}, kBravo, kAlpha, kCharlie, kAlpha, kBravo, kCharlie, kCharlie, 0},
      {"B on it, A's the one left", {kEmpty, kAlpha, kBravo}, kBravo, kAlpha, 0, kAlpha, kBravo, kBravo, 0, 0},
      {"no member left names a channel", {kEmpty, kAlpha}, kAlpha, kAlpha, kAlpha, kAlpha, kEmpty, kEmpty, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Put(c);
    DeleteRecord(list_kind::kChannels, kAlpha);

    std::vector<int> left = c.Members;
    std::erase(left, kAlpha);
    const zones& z = std::as_const(Live().Zones)[0];
    const ScanList& s = std::as_const(Live().ScanLists)[0];
    ASSERT_EQ(z.CH_Count, static_cast<int>(left.size()));
    ASSERT_EQ(s.CH_Count, static_cast<int>(left.size()));
    for (std::size_t i = 0; i < left.size(); ++i) {
      EXPECT_EQ(z.CH_Index[i], left[i] - 1);
      EXPECT_EQ(s.CH_Index[i], left[i] - 1);
    }
    EXPECT_EQ(z.CurWorkCH, c.WantA - 1);
    EXPECT_EQ(z.CurWorkCH_Sub, c.WantB - 1);
    EXPECT_EQ(s.ScanSet.Scn_PriorityCH1, c.WantP1 == 0 ? 0 : c.WantP1 + 1);
    EXPECT_EQ(s.ScanSet.Scn_PriorityCH2, c.WantP2 == 0 ? 0 : c.WantP2 + 1);

    // The windows show each as an entry they offer: a member naming a channel, or none; a work
    // channel among members that all name nothing as itself, by its number.
    ZoneEditor& zone = OpenZone();
    for (const auto& [list, want] : {std::pair{zone.AChannel(), c.WantA}, std::pair{zone.BChannel(), c.WantB}}) {
      EXPECT_EQ(list->currentData().toInt(), want);
      EXPECT_EQ(IsKeptValue(list, list->currentIndex()), want == kEmpty) << list->currentText().toStdString();
    }
    ScanListEditor& scan = OpenScanList();
    for (const auto& [list, want] : {std::pair{scan.Choice(2), c.WantP1}, std::pair{scan.Choice(3), c.WantP2}}) {
      if (want == 0) {
        EXPECT_EQ(list->currentIndex(), 0);
      } else {
        EXPECT_EQ(list->currentData().toInt(), want + 1);
        EXPECT_FALSE(IsKeptValue(list, list->currentIndex())) << list->currentText().toStdString();
      }
    }
  }
}

}  // namespace settled_member_choices
}  // namespace tz::test
