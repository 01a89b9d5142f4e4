#include "editors/channels/position_zone_editor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "editors/register.h"
#include "shell/command_registry.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/member_test_support.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

class PositionZoneEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ClearChannelSide();
    for (auto& e : Live().ZoneBars) e = ZoneBarData{};
    Live().OptionalEx.DisUnitSet = 0;
  }
  void TearDown() override {
    editor_.reset();
    EditorTest::TearDown();
  }
  PositionZoneEditor& Open(int number) {
    Edit().CurRow[list_kind::kZoneBars] = number;
    editor_ = std::make_unique<PositionZoneEditor>();
    editor_->Form_Load();
    editor_->show();
    QApplication::processEvents();
    return *editor_;
  }
  // Types into a box and leaves it.
  static void Enter(QLineEdit* box, const QString& text, QWidget* next) {
    Type(box, text);
    next->setFocus();
    QApplication::processEvents();
  }
  const ZoneBarData& Entry(int index) const { return Live().ZoneBars[static_cast<std::size_t>(index)]; }
  std::unique_ptr<PositionZoneEditor> editor_;
};

TEST_F(PositionZoneEditorTest, DecimalDegreesBecomeDegreesAndMinutes) {
  struct Case {
    const char* typed;
    int degrees;
    const char* minutes;
    const char* shown;
  };
  for (const Case c : {Case{"45.5", 45, "30.00", "45.50000"}, Case{"89.99999", 90, "00.00", "89.99999"},
                       Case{"95", 90, "00.00", "90.00000"}, Case{"abc", 0, "00.00", "0.00000"},
                       Case{"-3", 0, "00.00", "0.00000"}}) {
    SCOPED_TRACE(c.typed);
    PositionZoneEditor& ed = Open(1);
    ed.Tabs()->setCurrentIndex(1);
    Enter(ed.Box(1), c.typed, ed.Box(0));
    EXPECT_EQ(Text(ed.Box(1)), c.shown);
    ed.Tabs()->setCurrentIndex(0);
    EXPECT_EQ(ed.Choice(9)->currentIndex(), c.degrees);
    EXPECT_EQ(Text(ed.Box(7)), c.minutes);
  }
  PositionZoneEditor& ed = Open(1);
  ed.Tabs()->setCurrentIndex(1);
  Enter(ed.Box(0), "200", ed.Box(1));
  EXPECT_EQ(Text(ed.Box(0)), "180.00000");
  Type(ed.Box(1), "45.5");
  // OK on the decimal tab checks its boxes first.
  ASSERT_TRUE(ed.Store(Direction::Ok));
  EXPECT_EQ(Entry(0).LatDeg, 45);
  EXPECT_EQ(Entry(0).LatMin, 30);
  EXPECT_EQ(Entry(0).LatMinFrac, 0);
  EXPECT_EQ(Entry(0).LonDeg, 180);
}

TEST_F(PositionZoneEditorTest, MinutesAreCheckedWhenLeft) {
  PositionZoneEditor& ed = Open(1);
  Enter(ed.Box(7), "75", ed.Box(8));
  EXPECT_EQ(Text(ed.Box(7)), "59.99");
  Enter(ed.Box(7), "x", ed.Box(8));
  EXPECT_EQ(Text(ed.Box(7)), "00.00");
  ed.Choice(9)->setCurrentIndex(90);
  Enter(ed.Box(7), "12", ed.Box(8));
  EXPECT_EQ(Text(ed.Box(7)), "00.00");
  ed.Choice(9)->setCurrentIndex(10);
  Enter(ed.Box(7), "12.34", ed.Box(8));
  EXPECT_EQ(Text(ed.Box(1)), "10.20567");
  ASSERT_TRUE(ed.Store(Direction::Ok));
  EXPECT_EQ(Entry(0).LatDeg, 10);
  EXPECT_EQ(Entry(0).LatMin, 12);
  EXPECT_EQ(Entry(0).LatMinFrac, 34);

  PositionZoneEditor& again = Open(1);
  EXPECT_EQ(Text(again.Box(7)), "12.34");
}

TEST_F(PositionZoneEditorTest, TheRadiusIsLimitedInMetresAndInFeet) {
  struct Case {
    std::uint8_t unit;
    const char* typed;
    const char* shown;
    std::int32_t stored;
  };
  // The radio keeps the radius in two bytes: 65,535 m at most, as the files and the CSV list.
  for (const Case c : {Case{0, "5", "10", 10}, Case{0, "9", "9", 9}, Case{0, "65535", "65535", 65535},
                       Case{0, "65536", "65535", 65535}, Case{0, "150000", "65535", 65535}, Case{0, "", "10", 10},
                       Case{1, "20", "33", 10}, Case{1, "28", "28", 9}, Case{1, "215011", "215011", 65535},
                       Case{1, "215012", "215011", 65535}, Case{1, "999999", "215011", 65535}}) {
    SCOPED_TRACE(std::string(c.unit ? "ft " : "m ") + c.typed);
    Live().OptionalEx.DisUnitSet = c.unit;
    PositionZoneEditor& ed = Open(1);
    Enter(ed.RadiusBox(), c.typed, ed.Box(7));
    EXPECT_EQ(Text(ed.RadiusBox()), c.shown);
    ASSERT_TRUE(ed.Store(Direction::Ok));
    EXPECT_EQ(Entry(0).Radius, c.stored);
  }
  Live().OptionalEx.DisUnitSet = 1;
  for (const auto& [metres, feet] : {std::pair{100, "328"}, std::pair{10, "33"}}) {
    Live().ZoneBars[0].Radius = metres;
    EXPECT_EQ(Text(Open(1).RadiusBox()), feet);
  }
}

TEST_F(PositionZoneEditorTest, EachZoneEntryStandsForItsOwnZone) {
  zones& deleted = Live().Zones[3];
  deleted.ZoneName.AssignEnded("Same");  // no longer in use, its name kept
  zones& used = Live().Zones[7];
  used.Valid = 1;
  used.ZoneName.AssignEnded("Same");
  Live().Zones[8].ZoneName.AssignEnded("   ");
  Live().ZoneBars[0].ZoneIndex = 255;
  Live().ZoneBars[1].ZoneIndex = 8;  // a zone without a name: no entry
  PositionZoneEditor& ed = Open(1);
  QComboBox* zone = ed.Choice(1);
  ASSERT_EQ(zone->count(), 3);
  EXPECT_EQ(Text(zone), "Off");
  ASSERT_TRUE(ed.Store(Direction::Next));
  EXPECT_EQ(Entry(0).ZoneIndex, 255);

  EXPECT_EQ(Text(zone), "9");  // zone 9 by its number
  ASSERT_TRUE(ed.Store(Direction::Previous));
  EXPECT_EQ(Entry(1).ZoneIndex, 8);
  // The entry kept for the other record is not offered here.
  ASSERT_EQ(zone->count(), 3);
  zone->setCurrentIndex(1);
  ASSERT_TRUE(ed.Store(Direction::Ok));
  EXPECT_EQ(Entry(0).ZoneIndex, 7);
}

// A zone index that no entry stands for (a zone without a name, an index past the zones)
// shows as itself, not as a blank choice, and stays when another field is changed; picking an
// entry stores that zone.
TEST_F(PositionZoneEditorTest, AZoneWithoutAnEntryShowsAsItselfAndStays) {
  Live().Zones[4].ZoneName.AssignEnded("North");
  Live().Zones[9].ZoneName.Clear();
  Live().Zones[10].ZoneName.AssignEnded("  ");
  for (const std::uint8_t index : {std::uint8_t{9}, std::uint8_t{10}, std::uint8_t{250}, std::uint8_t{254}}) {
    for (const bool pick : {false, true}) {
      SCOPED_TRACE(std::to_string(index) + (pick ? ", North picked" : ", enable changed"));
      ZoneBarData& e = Live().ZoneBars[0];
      e = ZoneBarData{};
      e.ZoneIndex = index;
      PositionZoneEditor& ed = Open(1);
      QComboBox* zone = ed.Choice(1);
      // A zone by its number from 1; the radio's own off (254) by its value.
      EXPECT_EQ(Text(zone), std::to_string(index == 254 ? index : index + 1));
      EXPECT_EQ(ChosenValue(zone, -1), index);
      if (pick) zone->setCurrentIndex(zone->findText("North"));
      else ed.Choice(0)->setCurrentIndex(1);
      ASSERT_TRUE(ed.Store(Direction::Ok));
      EXPECT_EQ(Entry(0).ZoneIndex, pick ? 4 : index);
      EXPECT_EQ(Entry(0).Enable, pick ? 0 : 1);
    }
  }
}

TEST_F(PositionZoneEditorTest, AHemisphereChosenOnTheDecimalTabIsStored) {
  ZoneBarData& e = Live().ZoneBars[0];
  e.Enable = 1;
  e.LatDeg = 12;
  e.LatMin = 12;
  e.LatMinFrac = 34;
  e.LonEW = 1;
  PositionZoneEditor& ed = Open(1);
  EXPECT_EQ(Text(ed.Choice(0)), GetLangText(39007));
  EXPECT_EQ(Text(ed.Choice(4)), GetLangText(22043));
  ed.Tabs()->setCurrentIndex(1);
  ed.Choice(5)->setCurrentIndex(1);
  EXPECT_EQ(ed.Choice(10)->currentIndex(), 1);
  ASSERT_TRUE(ed.Store(Direction::Ok));
  EXPECT_EQ(Entry(0).LatNS, 1);
  EXPECT_EQ(Entry(0).LonEW, 1);
  EXPECT_EQ(Entry(0).LatMin, 12);
  EXPECT_EQ(Entry(0).LatMinFrac, 34);
  EXPECT_EQ(Entry(0).Enable, 1);
}

// A hemisphere or a degree that no entry holds shows as itself, on both tabs, and is kept
// when the user edits another part of the place: the rules read the lists' values.
TEST_F(PositionZoneEditorTest, AHemisphereOrDegreePastItsListShowsAsItselfAndStays) {
  ZoneBarData& e = Live().ZoneBars[0];
  e.Enable = 1;
  e.LatNS = 3;
  e.LonEW = 2;
  e.LatDeg = 95;
  e.LonDeg = 7;
  PositionZoneEditor& ed = Open(1);
  for (int i : {10, 5}) EXPECT_EQ(Text(ed.Choice(i)), "3") << i;
  for (int i : {12, 4}) EXPECT_EQ(Text(ed.Choice(i)), "2") << i;
  EXPECT_EQ(Text(ed.Choice(9)), "95");
  Enter(ed.Box(7), "30", ed.Box(8));
  EXPECT_EQ(Text(ed.Box(1)), "95.50000");
  ed.Choice(0)->setCurrentIndex(0);
  ASSERT_TRUE(ed.Store(Direction::Ok));
  EXPECT_EQ(Entry(0).Enable, 0);
  EXPECT_EQ(Entry(0).LatNS, 3);
  EXPECT_EQ(Entry(0).LonEW, 2);
  EXPECT_EQ(Entry(0).LatDeg, 95);
  EXPECT_EQ(Entry(0).LatMin, 30);

  // Picking a hemisphere on the decimal tab shows it on the other and stores it.
  PositionZoneEditor& again = Open(1);
  again.Tabs()->setCurrentIndex(1);
  again.Choice(4)->setCurrentIndex(PositionOfValue(again.Choice(4), 0));
  EXPECT_EQ(Text(again.Choice(12)), GetLangText(22042));
  ASSERT_TRUE(again.Store(Direction::Ok));
  EXPECT_EQ(Entry(0).LonEW, 0);
  EXPECT_EQ(Entry(0).LatNS, 3);
}

TEST_F(PositionZoneEditorTest, NextChecksTheFocusedBoxAndTheListsStayWhole) {
  RegisterEditors();
  Edit().CurRow[list_kind::kZoneBars] = 1;
  ScopedModalDriver driver([](QDialog& d) {
    auto& ed = dynamic_cast<PositionZoneEditor&>(d);
    Type(ed.Box(7), "75");
    // As an accelerator does, Next runs with the focus still in the box.
    ASSERT_TRUE(ed.Store(Direction::Next));
    EXPECT_EQ(ed.Choice(9)->count(), 91);
    EXPECT_EQ(ed.Choice(11)->count(), 181);
    d.reject();
  });
  EXPECT_TRUE(Editors().Open(list_kind::kZoneBars));
  EXPECT_EQ(Entry(0).LatMin, 59);
  EXPECT_EQ(Entry(0).LatMinFrac, 99);
}

}  // namespace
}  // namespace tz::test
