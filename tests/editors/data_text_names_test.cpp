// Names that are not ASCII, stored in the data code page and shown as UTF-8: every window
// that finds a record of another list by the name it shows must find the record it showed,
// so that opening it and pressing OK changes nothing. Each case runs under code page 936
// (Chinese names) and 1252 (German names).
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/list_kinds.h"
#include "editors/channels/channel_editor.h"
#include "editors/channels/zone_editor.h"
#include "editors/settings/frm_opt.h"
#include "platform/codepage.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/member_test_support.h"
#include "tests/editors/settings_fixture.h"

namespace tz::test {
namespace {

// Two names of each page, in UTF-8 as a user types them.
struct Page {
  int codePage;
  const char* first;
  const char* second;
};
constexpr Page kPages[] = {
    {936, "\xE4\xB8\xAD\xE7\xBB\xA7 1", "\xE5\x8C\x97\xE4\xBA\xAC"},  // "中继 1", "北京"
    {1252, "M\xC3\xBCller", "Stra\xC3\x9F" "e"},                      // "Müller", "Straße"
};

class DataTextNamesTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ClearChannelSide();
  }
  void TearDown() override {
    zoneEditor_.reset();
    channelEditor_.reset();
    EditorTest::TearDown();
  }
  // Channel `number` in use under the name (UTF-8).
  static ChannelData& NamedChannel(int number, const char* name) {
    ChannelData& ch = UseChannel(number);
    ch.Name.AssignEnded(FromUtf8(name));
    return ch;
  }
  // The editor of record `number` of the list, shown as the main window shows it.
  template <class E>
  static E& Open(std::unique_ptr<E>& editor, std::int16_t kind, int number) {
    Edit().CurRow[kind] = number;
    editor = std::make_unique<E>();
    editor->Form_Load();
    editor->show();
    QApplication::processEvents();
    return *editor;
  }
  ZoneEditor& OpenZone(int number) { return Open(zoneEditor_, list_kind::kZones, number); }
  ChannelEditor& OpenChannel(int number) { return Open(channelEditor_, list_kind::kChannels, number); }
  std::unique_ptr<ZoneEditor> zoneEditor_;
  std::unique_ptr<ChannelEditor> channelEditor_;
};

// The fault: the work-channel lists were matched as UTF-8 against the stored bytes, so a
// work channel of such a name fell back to the first member when OK was pressed.
TEST_F(DataTextNamesTest, TheZoneEditorKeepsWorkChannelsOfNamesInThePage) {
  for (const Page& p : kPages) {
    SCOPED_TRACE(p.codePage);
    ASSERT_TRUE(SetDataCodePage(p.codePage));
    ClearChannelSide();
    UseChannel(3);  // the first member, "Ch3"
    NamedChannel(1, p.first);
    NamedChannel(2, p.second);
    zones& z = Live().Zones[0];
    z.Valid = 1;
    z.ZoneName.AssignEnded(FromUtf8(p.second));
    z.CH_Count = 3;
    z.CH_Index = {};
    z.CH_Index.fill(-1);
    z.CH_Index[0] = 2;
    z.CH_Index[1] = 0;
    z.CH_Index[2] = 1;
    z.CurWorkCH = 0;      // channel 1
    z.CurWorkCH_Sub = 1;  // channel 2

    ZoneEditor& ed = OpenZone(1);
    EXPECT_EQ(Text(ed.NameBox()), p.second);
    EXPECT_EQ(Text(ed.AChannel()), p.first);
    EXPECT_EQ(Text(ed.BChannel()), p.second);
    ed.OkButton()->click();
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(z.Valid, 1);
    EXPECT_EQ(z.CurWorkCH, 0);
    EXPECT_EQ(z.CurWorkCH_Sub, 1);
    EXPECT_EQ(z.ZoneName.Text(), FromUtf8(p.second));
    zoneEditor_.reset();
  }
}

// The channel editor's lists of other tables (radio ID, scan list, group list) and its
// contact button find their record by the name they show.
TEST_F(DataTextNamesTest, TheChannelEditorKeepsRecordsOfOtherListsOfNamesInThePage) {
  for (const Page& p : kPages) {
    SCOPED_TRACE(p.codePage);
    ASSERT_TRUE(SetDataCodePage(p.codePage));
    Codeplug& c = Live();
    for (auto& id : c.SelfCode) id.Valid = 0;
    for (auto& scan : c.ScanLists) scan.Valid = 0;
    for (auto& group : c.GCallList) group.Valid = 0;
    c.Contacts.Fill(Contacts{});
    // A record of an ASCII name stands first in each list: a name not found falls back to it.
    const auto radioId = [&c](int i, const CpText& name) {
      c.SelfCode[i].Valid = 1;
      c.SelfCode[i].Name.AssignEnded(name);
    };
    radioId(0, "Base"_cp);
    radioId(3, FromUtf8(p.second));
    radioId(8, FromUtf8(p.first));
    c.ScanLists[0].Valid = 1;
    c.ScanLists[0].Name.AssignEnded("Scan"_cp);
    c.ScanLists[4].Valid = 1;
    c.ScanLists[4].Name.AssignEnded(FromUtf8(p.first));
    for (int g : {0, 6}) {
      c.GCallList[g].Valid = 1;
      c.GCallList[g].G_Count = 1;
      c.GCallList[g].G_Name.AssignEnded(g == 0 ? CpText("Group"_cp) : FromUtf8(p.second));
    }
    for (int k : {0, 2}) {
      c.Contacts[k].Valid = 1;
      c.Contacts[k].Code = 100 + k;
      c.Contacts[k].Call_Type = 1;
      c.Contacts[k].Name.AssignEnded(k == 0 ? CpText("Alpha"_cp) : FromUtf8(p.first));
    }
    ChannelData& ch = NamedChannel(1, p.second);
    ch.Type = 1;
    ch.Own_ID = 8;
    ch.ScanList = 4;
    ch.GroupID = 7;
    ch.Call_ID = 2;

    ChannelEditor& ed = OpenChannel(1);
    EXPECT_EQ(Text(ed.Choice(6)), p.first);
    EXPECT_EQ(Text(ed.Choice(16)), p.first);
    EXPECT_EQ(Text(ed.Choice(17)), p.second);
    ASSERT_TRUE(ed.Store(Direction::Ok));
    EXPECT_TRUE(Shown().empty());
    const ChannelData& stored = Live().Channels[0];
    EXPECT_EQ(stored.Name.Text(), FromUtf8(p.second));
    EXPECT_EQ(stored.Own_ID, 8);
    EXPECT_EQ(stored.ScanList, 4);
    EXPECT_EQ(stored.GroupID, 7);
    EXPECT_EQ(stored.Call_ID, 2);
    channelEditor_.reset();
  }
}

// A name typed again as it stands is the record's own, and a name another record bears is
// refused, whatever page its characters come from.
TEST_F(DataTextNamesTest, TheNameChecksCompareTheStoredBytes) {
  for (const Page& p : kPages) {
    SCOPED_TRACE(p.codePage);
    ASSERT_TRUE(SetDataCodePage(p.codePage));
    ClearChannelSide();
    NamedChannel(1, p.first);
    NamedChannel(2, p.second);
    ChannelEditor& ed = OpenChannel(1);
    // Such characters come from an input method, not as key presses: the box takes the text.
    ed.NameBox()->setText(QString::fromUtf8(p.first));
    EXPECT_TRUE(ed.Store(Direction::Ok));
    EXPECT_TRUE(Shown().empty());
    ed.NameBox()->setText(QString::fromUtf8(p.second));
    EXPECT_FALSE(ed.Store(Direction::Ok));
    EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99000)}));
    EXPECT_EQ(Live().Channels[0].Name.Text(), FromUtf8(p.first));
    TestPrompt().Reset();
    channelEditor_.reset();
  }
}

class DataTextSettingsTest : public SettingsTest {};

// The general settings find the work zones, the start-up zone with its member and the
// roaming zone by the names their lists show.
TEST_F(DataTextSettingsTest, ZonesAndTheirMembersKeepTheirNamesInThePage) {
  for (const Page& p : kPages) {
    SCOPED_TRACE(p.codePage);
    ASSERT_TRUE(SetDataCodePage(p.codePage));
    Codeplug& c = Live();
    for (zones& z : c.Zones) z.Valid = 0;
    for (Cur_RomaZones& z : c.RoamZones) z.Valid = 0;
    const auto zone = [&c](int i, const CpText& name, std::initializer_list<std::int16_t> members) {
      zones& z = c.Zones[i];
      z.Valid = 1;
      z.ZoneName.AssignEnded(name);
      z.CH_Index.fill(-1);
      z.CH_Count = static_cast<std::int16_t>(members.size());
      int j = 0;
      for (std::int16_t m : members) z.CH_Index[static_cast<std::size_t>(j++)] = m;
    };
    for (int i : {10, 11, 12}) {
      c.Channels[i].Valid = 1;
      c.Channels[i].Name.AssignEnded(i == 10 ? CpText("Ten"_cp) : FromUtf8(i == 11 ? p.first : p.second));
    }
    zone(0, "Zone"_cp, {10});
    zone(2, FromUtf8(p.first), {10, 11});
    zone(5, FromUtf8(p.second), {12, 11});
    c.RoamZones[1].Valid = 1;
    c.RoamZones[1].Name.AssignEnded("Hills"_cp);
    c.RoamZones[4].Valid = 1;
    c.RoamZones[4].Name.AssignEnded(FromUtf8(p.second));
    option& o = c.RadioData.option;
    Optional_Ex& ex = c.OptionalEx;
    o.Work_Zone1 = 5;
    o.Work_Zone2 = 2;
    ex.StartChUse = 1;
    ex.StartZone1 = 5;
    ex.StartCurChan1 = 2;  // the second member, channel 11
    ex.CurRoamZone = 4;

    {
      FrmOpt w;
      EXPECT_EQ(Shown(w.List(2)), p.second);
      EXPECT_EQ(Shown(w.List(48)), p.first);
      EXPECT_EQ(Shown(w.List(118)), p.second);
      EXPECT_EQ(Shown(w.List(119)), p.first);
      EXPECT_EQ(Shown(w.List(134)), p.second);
      w.CommandOK->click();
    }
    EXPECT_EQ(o.Work_Zone1, 5);
    EXPECT_EQ(o.Work_Zone2, 2);
    EXPECT_EQ(ex.StartZone1, 5);
    EXPECT_EQ(ex.StartCurChan1, 2);
    EXPECT_EQ(ex.CurRoamZone, 4);
  }
}

}  // namespace
}  // namespace tz::test
