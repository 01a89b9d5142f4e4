// Every window's box of a reference shows what the record holds and keeps it: a record in use
// as the entry that holds it, a slot not in use (which the radio keeps) as itself, and OK with
// nothing touched, or after another field was changed, stores the reference as it was. The
// references walked are those of core/field_refs.h; a reference no window shows as a box of
// its own is named with the reason.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "editors/aprs/aprs_editor.h"
#include "editors/channels/channel_editor.h"
#include "editors/channels/position_zone_editor.h"
#include "editors/channels/scan_list_editor.h"
#include "editors/channels/zone_editor.h"
#include "editors/common/value_lists.h"
#include "editors/contacts/contact_picker.h"
#include "editors/contacts/group_list_editor.h"
#include "editors/contacts/one_touch_editor.h"
#include "editors/channels/member_panel.h"
#include "editors/channels/roam_zone_editor.h"
#include "editors/settings/frm_opt.h"
#include "editors/signalling/alert_editor.h"
#include "tests/common/ref_walk.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/small_editor_support.h"

namespace tz::test {
namespace {

// A window opened on the walk's record: the box of the reference, a change of another field,
// and OK.
struct Opened {
  std::shared_ptr<QWidget> window;
  QComboBox* box = nullptr;        // a list box; nullptr for the contact button
  QPushButton* button = nullptr;   // the channel's contact button
  std::int64_t valueOffset = 0;    // the entries hold value + this (a zone's work channels their numbers)
  std::function<void()> touchOther;
  std::function<bool()> ok;
};
using Opener = std::function<Opened(const RefRow&)>;

template <class E>
Opened RecordEditorAt(ListKind kind, const RefRow& row, QComboBox* (*box)(E&), std::function<void(E&)> touch) {
  auto ed = std::shared_ptr<E>(OpenEditorAt<E>(kind, static_cast<int>(WalkRecord(row)) + 1).release());
  Opened o;
  o.window = ed;
  o.box = box(*ed);
  o.touchOther = [ed, touch] { touch(*ed); };
  o.ok = [ed] { return ed->Store(Direction::Ok); };
  return o;
}

// Picks the entry holding `value` of a list, as the user does.
void PickValue(QComboBox* list, std::int32_t value) {
  const int at = PositionOfValue(list, value);
  ASSERT_GE(at, 0) << list->objectName().toStdString() << " has no entry " << value;
  list->setCurrentIndex(at);
}

// The windows of the references, by reference.
std::map<Ref, Opener> Windows() {
  const auto channel = [](int choice) -> Opener {
    return [choice](const RefRow& row) {
      auto ed = std::shared_ptr<ChannelEditor>(
          OpenEditorAt<ChannelEditor>(ListKind::Channels, static_cast<int>(WalkRecord(row)) + 1).release());
      Opened o;
      o.window = ed;
      if (choice < 0)
        o.button = ed->ContactButton();
      else
        o.box = ed->Choice(choice);
      // The power: another entry than the one the channel holds.
      o.touchOther = [ed] { ed->Choice(1)->setCurrentIndex(ed->Choice(1)->currentIndex() == 0 ? 1 : 0); };
      o.ok = [ed] { return ed->Store(Direction::Ok); };
      return o;
    };
  };
  const auto zone = [](bool a) -> Opener {
    return [a](const RefRow& row) {
      Opened o = RecordEditorAt<ZoneEditor>(
          ListKind::Zones, row, a ? +[](ZoneEditor& e) { return e.AChannel(); } : +[](ZoneEditor& e) { return e.BChannel(); },
          [](ZoneEditor& e) { e.HideBox()->click(); });
      o.valueOffset = 1;
      return o;
    };
  };
  const auto scan = [](int choice) -> Opener {
    return [choice](const RefRow& row) {
      auto o = RecordEditorAt<ScanListEditor>(ListKind::ScanLists, row, +[](ScanListEditor& e) { return e.Choice(2); },
                                              [](ScanListEditor& e) {
                                                e.Choice(5)->setCurrentIndex(e.Choice(5)->currentIndex() == 3 ? 2 : 3);
                                              });
      o.box = static_cast<ScanListEditor*>(o.window.get())->Choice(choice);
      return o;
    };
  };
  const auto alarm = [](bool analog, int i) -> Opener {
    return [analog, i](const RefRow&) {
      auto ed = std::make_shared<AlertEditor>();
      ed->Form_Load();
      ed->show();
      Opened o;
      o.window = ed;
      o.box = analog ? ed->Analog(i) : ed->Digital(i);
      o.touchOther = [ed] { ed->Alone(2)->setCurrentIndex(ed->Alone(2)->currentIndex() == 0 ? 1 : 0); };
      o.ok = [ed] { return ed->Store(Direction::Ok); };
      return o;
    };
  };
  const auto settings = [](int k) -> Opener {
    return [k](const RefRow&) {
      auto w = std::make_shared<FrmOpt>();
      w->show();
      Opened o;
      o.window = w;
      o.box = w->List(k);
      o.touchOther = [w] { w->List(12)->setCurrentIndex(w->List(12)->currentIndex() == 0 ? 1 : 0); };  // key beep
      o.ok = [w] {
        w->CommandOK->click();
        return true;
      };
      return o;
    };
  };
  return {
      {Ref::ChannelContact, channel(-1)},
      {Ref::ChannelRadioId, channel(6)},
      {Ref::ChannelScanList, channel(16)},
      {Ref::ChannelGroupList, channel(17)},
      {Ref::ChannelDtmfCode, channel(10)},
      {Ref::ChannelTwoToneCode, channel(11)},
      {Ref::ChannelFiveToneCode, channel(12)},
      {Ref::ChannelTwoToneDecode, channel(20)},
      {Ref::ZoneWorkChannelA, zone(true)},
      {Ref::ZoneWorkChannelB, zone(false)},
      {Ref::ScanPriority1, scan(2)},
      {Ref::ScanPriority2, scan(3)},
      {Ref::ZoneBarZone,
       [](const RefRow& row) {
         return RecordEditorAt<PositionZoneEditor>(ListKind::ZoneBars, row,
                                                   +[](PositionZoneEditor& e) { return e.Choice(1); },
                                                   [](PositionZoneEditor& e) {
                                                     e.Choice(0)->setCurrentIndex(e.Choice(0)->currentIndex() == 1 ? 0 : 1);
                                                   });
       }},
      {Ref::AlarmAnalogChannel, alarm(true, 7)},
      {Ref::AlarmDigitalChannel, alarm(false, 1)},
      {Ref::AlarmDtmfCode, alarm(true, 2)},
      {Ref::AlarmFiveToneCode, alarm(true, 2)},
      {Ref::WorkZoneA, settings(2)},
      {Ref::WorkZoneB, settings(48)},
      {Ref::PriorityZoneA, settings(80)},
      {Ref::PriorityZoneB, settings(81)},
      {Ref::CurrentFmChannel, settings(9)},
      {Ref::UhfAutoRepOffset, settings(77)},
      {Ref::VhfAutoRepOffset, settings(78)},
      {Ref::StartZoneA, settings(118)},
      {Ref::StartZoneB, settings(120)},
      {Ref::CurrentRoamZone, settings(134)},
      {Ref::AprsReportChannel,
       [](const RefRow&) {
         auto ed = std::make_shared<AprsEditor>();
         ed->Form_Load();
         ed->show();
         Opened o;
         o.window = ed;
         o.box = ed->ComboBox2[0];
         o.touchOther = [ed] { ed->ComboBox3[1]->setCurrentIndex(ed->ComboBox3[1]->currentIndex() == 0 ? 1 : 0); };
         o.ok = [ed] { return ed->Store(Direction::Ok); };
         return o;
       }},
  };
}

// The one-touch grids' cells of the references (the row is the walk's record + 1).
struct OneTouchCell {
  Ref id;
  int grid, row, column;
};
std::vector<OneTouchCell> OneTouchCells() {
  return {
      {Ref::QuickCallDtmfCode, kQuickCallGrid, 1, 2},  {Ref::QuickCallTwoToneCode, kQuickCallGrid, 2, 2},
      {Ref::QuickCallFiveToneCode, kQuickCallGrid, 3, 2}, {Ref::HotKeyQuickCall, kHotKeyGrid, 1, 4},
      {Ref::HotKeyContact, kHotKeyGrid, 2, 4},          {Ref::HotKeySms, kHotKeyGrid, 3, 6},
      {Ref::HotKeyStatusText, kHotKeyGrid, 4, 6},
  };
}
// The member lists, each in its window.
const std::vector<Ref> kMemberLists = {Ref::ZoneMembers, Ref::ScanMembers, Ref::RoamZoneMembers, Ref::GroupMembers};
// The references no window shows in a box of its own.
const std::map<Ref, const char*> kNoBox = {
    {Ref::ChannelRoamZone, "the channel window has no roaming zone; only the lists and files carry it"},
    {Ref::CurrentAmChannel, "no settings page offers the current AM channel"},
};

class ReferenceBoxesTest : public EditorTest {};

TEST_F(ReferenceBoxesTest, EveryReferenceHasItsBoxTestedOrAReason) {
  const std::map<Ref, Opener> windows = Windows();
  const std::vector<OneTouchCell> cells = OneTouchCells();
  for (const RefRow& row : ReferenceRows()) {
    const int tested = static_cast<int>(windows.count(row.Id)) +
                       static_cast<int>(std::count(kMemberLists.begin(), kMemberLists.end(), row.Id)) +
                       static_cast<int>(std::count_if(cells.begin(), cells.end(),
                                                      [&](const OneTouchCell& c) { return c.id == row.Id; })) +
                       static_cast<int>(kNoBox.count(row.Id));
    EXPECT_EQ(tested, 1) << RefName(row);
  }
}

// The bytes of the record that holds the walk's reference (the settings: both records), to
// see that a change of another field reached the table.
std::vector<std::byte> HolderBytes(const Codeplug& cp, const RefRow& row) {
  const std::size_t i = WalkRecord(row);
  const auto bytes = [](const auto&... records) {
    std::vector<std::byte> out;
    (
        [&] {
          const auto* at = reinterpret_cast<const std::byte*>(&records);
          out.insert(out.end(), at, at + sizeof records);
        }(),
        ...);
    return out;
  };
  switch (row.Holder) {
    case RefHolder::Channels: return bytes(cp.Channels[i]);
    case RefHolder::Zones: return bytes(cp.Zones[i]);
    case RefHolder::ScanLists: return bytes(cp.ScanLists[i]);
    case RefHolder::ZoneBars: return bytes(cp.ZoneBars[i]);
    case RefHolder::Alarm: return bytes(cp.RadioData.alert_Information);
    case RefHolder::Settings:
    case RefHolder::MoreSettings: return bytes(cp.RadioData.option, cp.OptionalEx);
    case RefHolder::Aprs: return bytes(cp.Aprs);
    default: ADD_FAILURE() << "no window of this holder in the walk"; return {};
  }
}

// The values a walk gives a reference: a record in use, a slot not in use and each none value.
struct Case {
  std::string what;
  std::int64_t value;
  bool inUse;
};
std::vector<Case> CasesOf(const RefRow& row) {
  std::vector<Case> cases = {{"a record in use", row.ValueOf(3), true}, {"a slot not in use", row.ValueOf(2), false}};
  for (std::uint8_t i = 0; i < row.NoneCount; ++i)
    cases.push_back({"none " + std::to_string(row.None[i]), row.None[i], false});
  return cases;
}

TEST_F(ReferenceBoxesTest, EveryBoxShowsTheReferenceAsItStandsAndOkKeepsIt) {
  const std::map<Ref, Opener> windows = Windows();
  for (const RefRow& row : ReferenceRows()) {
    const auto window = windows.find(row.Id);
    if (window == windows.end()) continue;
    for (const Case& c : CasesOf(row)) {
      for (const bool touchOther : {false, true}) {
        SCOPED_TRACE(RefName(row) + ", " + c.what +
                     (touchOther ? ", another field changed" : ", nothing touched"));
        ASSERT_TRUE(InitAllData());
        Codeplug& cp = Live();
        PutTargets(cp, row, {1, 3});
        // A member list holds the record in use and the value, so that the window may name it.
        PutReference(cp, row, c.value, {1, c.inUse ? 3 : 2});
        if (row.Id == Ref::ScanPriority1 || row.Id == Ref::ScanPriority2)
          PutReference(cp, row, c.value, {1, row.SlotOf(c.value) >= 0 ? row.SlotOf(c.value) : 3});
        const std::int64_t value = ReferenceValues(cp, row).front();
        if (!row.IsNone(c.value)) ASSERT_EQ(value, c.value) << "the walk's codeplug names the slot";
        const Opened o = window->second(row);
        if (o.box) {
          // A record in use: an entry of the list's own; a slot not in use: an entry holding
          // the value as the list's entries hold theirs (the list's own where it offers the
          // slot), and so a none the list offers no entry for (the radio's own off of a zone
          // bar).
          ASSERT_GE(o.box->currentIndex(), 0);
          const bool kept = IsKeptValue(o.box, o.box->currentIndex());
          if (c.inUse) EXPECT_FALSE(kept) << o.box->currentText().toStdString();
          if (kept || (!c.inUse && !row.IsNone(value)))
            EXPECT_EQ(ChosenValue(o.box, -100000), value + o.valueOffset) << o.box->currentText().toStdString();
          if (!c.inUse && !row.IsNone(value)) EXPECT_EQ(o.box->currentText().toStdString(), "3");
        } else {
          EXPECT_EQ(ContactButtonName(o.button), c.inUse ? "Target 4" : "3");
        }
        const std::vector<std::byte> before = HolderBytes(std::as_const(Live()), row);
        if (touchOther) o.touchOther();
        ASSERT_TRUE(o.ok());
        EXPECT_EQ(ReferenceValues(Live(), row).front(), value);
        // The other field's change was stored: the case is not one of nothing touched.
        if (touchOther) EXPECT_NE(HolderBytes(std::as_const(Live()), row), before) << "nothing was stored";
      }
    }
  }
}

// The one-touch grids show a reference as it stands: a record in use by its name or number, a
// slot not in use by its number (a quick call not in use is still the quick call), and OK,
// with nothing touched or after another key was changed, keeps it.
TEST_F(ReferenceBoxesTest, TheOneTouchGridsShowTheirReferencesAsTheyStandAndOkKeepsThem) {
  for (const OneTouchCell& cell : OneTouchCells()) {
    const RefRow& row = RefOf(cell.id);
    for (const Case& c : CasesOf(row)) {
      for (const bool touchOther : {false, true}) {
        SCOPED_TRACE(RefName(row) + ", " + c.what +
                     (touchOther ? ", another key changed" : ", nothing touched"));
        ASSERT_TRUE(InitAllData());
        Codeplug& cp = Live();
        PutTargets(cp, row, {1, 3});
        PutReference(cp, row, c.value);
        OneKeyEntry& key = cp.RadioData.OneKeyData.OneKeys[WalkRecord(row)];
        if (cell.grid == kHotKeyGrid) key.Kind = 0;  // a call key, whose target the grid shows
        const OneKeyData before = cp.RadioData.OneKeyData;
        OneTouchEditor e;
        e.Form_Load();
        e.show();
        const std::string shown = e.CellText(cell.grid, cell.row, cell.column).toStdString();
        if (row.IsNone(c.value)) {
          EXPECT_EQ(shown, GetLangText(30350));
        } else if (c.inUse && row.List == RefList::Contacts) {
          EXPECT_EQ(shown, "Target 4");
        } else if (row.List == RefList::QuickCalls || row.List == RefList::Contacts || !c.inUse) {
          // A number, or a quick call's text ending in its number.
          EXPECT_TRUE(shown.ends_with(std::to_string(c.value))) << shown;
        }
        if (touchOther) {
          e.MSHFlexGrid1_DblClick(kHotKeyGrid, 20, 1);
          e.Choice(2)->setCurrentIndex(e.Choice(2)->currentIndex() == 0 ? 1 : 0);
          e.MSHFlexGrid1_DblClick(kHotKeyGrid, 21, 1);
        }
        ASSERT_TRUE(e.Store(Direction::Ok));
        EXPECT_EQ(ReferenceValues(Live(), row).front(), c.value);
        const OneKeyData& after = Live().RadioData.OneKeyData;
        EXPECT_EQ(after.OneKeys[WalkRecord(row)].CallKind, before.OneKeys[WalkRecord(row)].CallKind);
      }
    }
  }
}

// A member list's window: opened on the walk's record, its name changed as the other field.
struct MemberWindow {
  Ref id;
  std::function<Opened(const RefRow&)> open;
  std::function<int(const Opened&)> shown;  // the members the window lists
};
template <class E>
MemberWindow MembersIn(Ref id, ListKind kind, QTreeWidget* (*members)(E&)) {
  return {id,
          [kind](const RefRow& row) {
            return RecordEditorAt<E>(kind, row, +[](E&) -> QComboBox* { return nullptr; },
                                     [](E& e) { e.NameBox()->setText("Renamed"); });
          },
          [members](const Opened& o) { return members(*static_cast<E*>(o.window.get()))->topLevelItemCount(); }};
}

// A member list shows every member, one naming a record not in use by its number, and OK,
// with nothing touched or after the name was changed, stores them as they were.
TEST_F(ReferenceBoxesTest, EveryMemberListShowsItsMembersAndOkKeepsThem) {
  const std::vector<MemberWindow> windows = {
      MembersIn<ZoneEditor>(Ref::ZoneMembers, ListKind::Zones, [](ZoneEditor& e) { return e.Panel()->Members(); }),
      MembersIn<ScanListEditor>(Ref::ScanMembers, ListKind::ScanLists,
                                [](ScanListEditor& e) { return e.Panel()->Members(); }),
      MembersIn<RoamZoneEditor>(Ref::RoamZoneMembers, ListKind::RoamZones,
                                [](RoamZoneEditor& e) { return e.Panel()->Members(); }),
      MembersIn<GroupListEditor>(Ref::GroupMembers, ListKind::GroupLists,
                                 [](GroupListEditor& e) { return e.Members(); }),
  };
  for (const MemberWindow& w : windows) {
    const RefRow& row = RefOf(w.id);
    for (const bool touchOther : {false, true}) {
      SCOPED_TRACE(RefName(row) +
                   (touchOther ? ", the name changed" : ", nothing touched"));
      ASSERT_TRUE(InitAllData());
      Codeplug& cp = Live();
      PutTargets(cp, row, {1, 3});
      PutReference(cp, row, 3, {3, 2, 1});
      const std::vector<std::int64_t> members = ReferenceValues(cp, row);
      ASSERT_EQ(members, (std::vector<std::int64_t>{3, 2, 1}));
      const Opened o = w.open(row);
      EXPECT_EQ(w.shown(o), 3);
      if (touchOther) o.touchOther();
      ASSERT_TRUE(o.ok());
      EXPECT_EQ(ReferenceValues(Live(), row), members);
    }
  }
}

}  // namespace
}  // namespace tz::test
