#include "core/xref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/field_refs.h"
#include "core/list_clipboard.h"
#include "core/list_desc.h"
#include "core/list_edit.h"
#include "core/lookups.h"
#include "tests/common/ref_walk.h"
#include "tests/core/codeplug_fixture.h"

#include "tests/core/services_fixture.h"

namespace tz {
namespace {

using V16 = std::vector<std::int16_t>;
using V32 = std::vector<std::int32_t>;

class XrefTest : public test::ServicesTest {
 protected:
  static RefKinds KindsOf(RefList list, std::int64_t slot) { return RefKindsOf(LookupTables(), list, slot); }
  static void DeleteChannel(int index) {
    const RefKinds before = KindsOf(RefList::Channels, index);
    Live().Channels[index].Valid = 0;
    UpdateChannel(index + 1, before);
  }
  static OneKeyEntry& HotKey(int k, std::int32_t callList, std::int16_t callKind) {
    OneKeyEntry& key = Live().RadioData.OneKeyData.OneKeys[k];
    key.CallAttr = 2;
    key.CallList = callList;
    key.CallKind = callKind;
    return key;
  }
};

// A deleted channel leaves every zone and scan list it was a member of, wherever it stood; a
// zone left without members leaves use; a work channel it was moves to the zone's first member,
// the other work channel to its first member other than that.
TEST_F(XrefTest, DeletingAChannelEmptiesZonesAndMovesTheWorkChannels) {
  for (int i = 0; i < 6; ++i) {
    const CpText name = CpBytes("C" + std::to_string(i));
    Channel(i, name);
  }
  zones& only = Zone(0, "Only", {3});
  zones& work = Zone(1, "Work", {3, 4, 3, 5});
  work.CurWorkCH = 3;
  work.CurWorkCH_Sub = 3;
  zones& sub = Zone(2, "Sub", {4, 3, 4});
  sub.CurWorkCH = 4;
  sub.CurWorkCH_Sub = 3;
  ScanList& scan = Scan(0, "S", {3, 2, 3});

  DeleteChannel(3);
  EXPECT_EQ(only.Valid, 0);
  EXPECT_EQ(only.CH_Count, 0);
  EXPECT_EQ(Members(work), (V16{4, 5}));
  EXPECT_EQ(work.CH_Index[2], -1);  // the places after the members are emptied
  EXPECT_EQ(work.CurWorkCH, 4);
  EXPECT_EQ(work.CurWorkCH_Sub, 5);  // the first member other than the new work channel
  EXPECT_EQ(Members(sub), (V16{4, 4}));
  EXPECT_EQ(sub.CurWorkCH_Sub, 4);  // every member equals the work channel
  EXPECT_EQ(Members(scan), (V16{2}));
  // The zones, the scan lists, and the zone bars, which named the zone that left use.
  EXPECT_EQ(redraws_.kinds, (V16{2, 3, 8}));
}

// A store that leaves the channel in use and of its kind moves nothing, nor redraws.
TEST_F(XrefTest, ChannelUpkeepRunsOnlyWhenTheChannelLeftUseOrItsKind) {
  Channel(0, "A");
  zones& z = Zone(0, "Z", {0});
  z.CurWorkCH_Sub = 3600;
  UpdateChannel(1, KindsOf(RefList::Channels, 0));  // stored, still in use
  EXPECT_EQ(Members(z), (V16{0}));
  EXPECT_EQ(z.CurWorkCH_Sub, 3600);
  EXPECT_TRUE(redraws_.kinds.empty());
}

// The alarm's channels name memory channels of their kind: a channel retyped leaves the
// reference of its old kind, which takes the first memory channel of that kind, never a VFO
// channel, or none (0); the only channel of a kind that comes into use becomes the reference of
// that kind that named none. Another channel's edit never moves them.
TEST_F(XrefTest, TheAlarmChannelsFollowTheChannelsTheyName) {
  Channel(kVfoA, "VFO A", 440.0, 1);
  Channel(kVfoB, "VFO B", 440.0, 0);
  Channel(5, "Five", 440.0, 0);
  alert_Information& alarm = Live().RadioData.alert_Information;
  alarm.AnaChan = 5;
  alarm.DigiChan = 0;  // none: no memory channel is digital
  const RefKinds wasAnalog = KindsOf(RefList::Channels, 5);
  Live().Channels[5].Type = 1;
  UpdateChannel(6, wasAnalog);
  EXPECT_EQ(alarm.AnaChan, 0);
  EXPECT_EQ(alarm.DigiChan, 5);  // the only digital memory channel

  Channel(9, "Nine", 440.0, 1);
  UpdateChannel(10, 0);  // a second digital channel: nothing moves
  EXPECT_EQ(alarm.DigiChan, 5);
  DeleteChannel(5);
  EXPECT_EQ(alarm.DigiChan, 9);

  alarm.AnaChan = 3000;  // a slot not in use that an older file left
  Channel(7, "Seven", 440.0, 0);
  UpdateChannel(8, 0);  // the only analog channel comes: the reference that named none takes it
  EXPECT_EQ(alarm.AnaChan, 7);
  alarm.AnaChan = 3000;
  Channel(8, "Eight", 440.0, 0);
  UpdateChannel(9, 0);
  DeleteChannel(7);
  EXPECT_EQ(alarm.AnaChan, 3000);
}

TEST_F(XrefTest, RadioIdUpkeep) {
  const auto update = [](int index, RefKinds before) { UpdateRefsTo(RefList::RadioIds, index + 1, before); };
  for (int i = 0; i < 3; ++i) Channel(i, "C").Own_ID = 7;
  Live().Channels[2].Valid = 0;
  // The first radio ID points every channel in use at it.
  RadioId(5, "First", 1);
  update(5, 0);
  EXPECT_EQ(Live().Channels[0].Own_ID, 5);
  EXPECT_EQ(Live().Channels[1].Own_ID, 5);
  EXPECT_EQ(Live().Channels[2].Own_ID, 7);
  EXPECT_EQ(redraws_.kinds, (V16{0}));
  // A second one changes nothing.
  Live().Channels[1].Own_ID = 8;  // a slot not in use
  RadioId(1, "Second", 2);
  update(1, 0);
  EXPECT_EQ(Live().Channels[0].Own_ID, 5);
  EXPECT_EQ(Live().Channels[1].Own_ID, 8);
  // Deleting the one a channel names moves it to the first in use.
  RefKinds before = KindsOf(RefList::RadioIds, 5);
  Live().SelfCode[5].Valid = 0;
  update(5, before);
  EXPECT_EQ(Live().Channels[0].Own_ID, 1);
  EXPECT_EQ(Live().Channels[1].Own_ID, 8);
  // Deleting the last leaves the channels as they were.
  before = KindsOf(RefList::RadioIds, 1);
  Live().SelfCode[1].Valid = 0;
  update(1, before);
  EXPECT_EQ(Live().Channels[0].Own_ID, 1);
}

// A group contact turned private leaves the receive group lists it was a member of; a list it
// leaves without members leaves use, and the channels that named that list name none. A list
// that was empty before keeps what it was; the hot keys that call the contact call it privately.
TEST_F(XrefTest, GroupContactTurnedPrivateLeavesTheGroupLists) {
  Contact(0, "Other", 9, 1);
  Contact(3, "TG", 91, 1);
  GroupList(0, "Only TG", {3});
  GroupList(1, "Mixed", {0, 3, 0});
  GroupList(2, "Empty already", {});
  GroupList(3, "Unused", {3}).Valid = 0;
  ChannelData& a = Channel(0, "A");
  a.GroupID = 1;
  ChannelData& b = Channel(1, "B");
  b.GroupID = 2;
  ChannelData& c = Channel(2, "C");
  c.GroupID = 3;
  OneKeyEntry& calls = HotKey(0, 4, 1);
  OneKeyEntry& menu = HotKey(1, 4, 5);  // not a call kind: stays

  const RefKinds before = KindsOf(RefList::Contacts, 3);
  Live().Contacts[3].Call_Type = 0;
  UpdateContact(4, 1, before);
  EXPECT_EQ(Live().GCallList[0].Valid, 0);
  EXPECT_EQ(Members(Live().GCallList[1]), (V32{0, 0}));
  EXPECT_EQ(Live().GCallList[2].Valid, 1);
  EXPECT_EQ(Members(Live().GCallList[3]), (V32{3}));
  EXPECT_EQ(a.GroupID, 0);
  EXPECT_EQ(b.GroupID, 2);
  EXPECT_EQ(c.GroupID, 3);
  EXPECT_EQ(calls.CallKind, 2);  // private call
  EXPECT_EQ(menu.CallKind, 5);
  EXPECT_EQ(calls.CallList, 4);
  EXPECT_EQ(redraws_.kinds, (V16{0, 15}));  // the channels, then the group lists
}

TEST_F(XrefTest, DeletedContactLeavesHotKeysAndChannels) {
  const auto remove = [this](int index) {
    const RefKinds before = KindsOf(RefList::Contacts, index);
    Live().Contacts[index].Valid = 0;
    UpdateContact(index + 1, Live().Contacts[index].Call_Type, before);
  };
  Contact(1, "A", 1, 0);
  Contact(2, "B", 2, 0);
  Channel(0, "X").Call_ID = 2;
  Channel(1, "Y").Call_ID = 1;
  Channel(2, "Z").Call_ID = 300;  // a slot not in use
  OneKeyEntry& key = HotKey(0, 3, 2);
  OneKeyEntry& other = HotKey(1, 2, 2);
  remove(2);
  EXPECT_EQ(key.CallList, 0);
  EXPECT_EQ(other.CallList, 2);
  EXPECT_EQ(Live().Channels[0].Call_ID, 1);
  EXPECT_EQ(Live().Channels[1].Call_ID, 1);
  EXPECT_EQ(Live().Channels[2].Call_ID, 300);
  // The first contact of an empty list becomes every channel's contact.
  remove(1);
  Contact(7, "New", 7, 2);
  UpdateContact(8, 0, 0);
  EXPECT_EQ(Live().Channels[0].Call_ID, 7);
  EXPECT_EQ(Live().Channels[1].Call_ID, 7);
  EXPECT_EQ(Live().Channels[2].Call_ID, 7);
  // An all-call retype gives the hot key call kind 3.
  HotKey(2, 8, 1);
  const RefKinds before = KindsOf(RefList::Contacts, 7);
  Live().Contacts[7].Call_Type = 2;
  UpdateContact(8, 1, before);
  EXPECT_EQ(Live().RadioData.OneKeyData.OneKeys[2].CallKind, 3);
}

TEST_F(XrefTest, ReplaceContactRefRebindsChannelsHotKeysAndGroupLists) {
  ChannelData& bound = Channel(0, "A");
  bound.Call_ID_Index = 12;
  bound.Call_ID = 12;
  ChannelData& other = Channel(1, "B");
  other.Call_ID_Index = -1;
  other.Call_ID = 12;
  OneKeyEntry& key = HotKey(0, 13, 1);
  GroupCallS_64& g = GroupList(0, "G", {12, 5, 12});
  g.G_Call[3] = 12;  // past the count: left alone
  ReplaceContactRef(12, 2);
  EXPECT_EQ(bound.Call_ID, 2);
  EXPECT_EQ(bound.Call_ID_Index, -1);
  EXPECT_EQ(other.Call_ID, 12);
  EXPECT_EQ(key.CallList, 3);
  EXPECT_EQ(Members(g), (V32{2, 5, 2}));
  EXPECT_EQ(g.G_Call[3], 12);
}

// A whole mapping in one walk: every reference is looked up once, never followed on.
TEST_F(XrefTest, ReplaceContactRefsAppliesAWholeMappingOnce) {
  ChannelData& bound = Channel(0, "A");
  bound.Call_ID_Index = 12;
  ChannelData& unmapped = Channel(1, "B");
  unmapped.Call_ID_Index = 5;
  unmapped.Call_ID = 5;
  OneKeyEntry& key = HotKey(0, 3, 1);  // position 2
  GroupCallS_64& g = GroupList(0, "G", {12, 2, 5});
  std::vector<std::int32_t> indexes(13, -1);
  indexes[12] = 2;
  indexes[2] = 7;
  ReplaceContactRefs(indexes);
  EXPECT_EQ(bound.Call_ID, 2);
  EXPECT_EQ(bound.Call_ID_Index, -1);
  EXPECT_EQ(unmapped.Call_ID_Index, 5);
  EXPECT_EQ(key.CallList, 8);
  EXPECT_EQ(Members(g), (V32{2, 7, 5}));
}

TEST_F(XrefTest, SwapRecordRefsExchangesEveryReference) {
  alert_Information& alarm = Live().RadioData.alert_Information;
  alarm.AnaChan = 10;
  alarm.DigiChan = 11;
  zones& z = Zone(0, "Z", {10, 3, 11});
  z.CurWorkCH = 11;
  z.CurWorkCH_Sub = 10;
  ScanList& s = Scan(0, "S", {11, 10});
  s.ScanSet.Scn_PriorityCH1 = 12;  // channel 10
  s.ScanSet.Scn_PriorityCH2 = 1;
  SwapRecordRefs(10, 11, 0);
  EXPECT_EQ(alarm.AnaChan, 11);
  EXPECT_EQ(alarm.DigiChan, 10);
  EXPECT_EQ(Members(z), (V16{11, 3, 10}));
  EXPECT_EQ(z.CurWorkCH, 10);
  EXPECT_EQ(z.CurWorkCH_Sub, 11);
  EXPECT_EQ(Members(s), (V16{10, 11}));
  EXPECT_EQ(s.ScanSet.Scn_PriorityCH1, 13);
  EXPECT_EQ(s.ScanSet.Scn_PriorityCH2, 1);

  option& o = Live().RadioData.option;
  o.Work_Zone1 = 4;
  o.Work_Zone2 = 5;
  o.PriZoneA = 5;  // zone 4
  o.PriZoneB = 0;
  Live().OptionalEx.StartZone1 = 5;
  Live().ZoneBars[3].ZoneIndex = 4;
  Live().ZoneBars[4].ZoneIndex = 254;
  SwapRecordRefs(4, 5, 2);
  EXPECT_EQ(o.Work_Zone1, 5);
  EXPECT_EQ(o.Work_Zone2, 4);
  EXPECT_EQ(o.PriZoneA, 6);
  EXPECT_EQ(o.PriZoneB, 0);
  EXPECT_EQ(Live().OptionalEx.StartZone1, 4);
  EXPECT_EQ(Live().ZoneBars[3].ZoneIndex, 5);
  EXPECT_EQ(Live().ZoneBars[4].ZoneIndex, 254);

  Cur_RomaZones& rz = RoamZone(0, "R", {1, 2});
  rz.RomaCH_Index[2] = 1;  // past the count
  SwapRecordRefs(1, 2, 19);
  EXPECT_EQ(Members(rz), (V16{2, 1}));
  EXPECT_EQ(rz.RomaCH_Index[2], 1);

  SwapRecordRefs(1, 2, 3);  // scan lists: the roaming zones name none
  EXPECT_EQ(Members(rz), (V16{2, 1}));
}

// ---- Every reference through every edit of the record it names or of another record.

// The slots of the walk: F and S records in use of the list, U a slot not in use.
constexpr std::int64_t kF = 1, kU = 2, kS = 3;

// The list kind whose grid and window edit a list's records; nothing for a list its window
// stores whole (the signalling codes, the 2-tone decode entries, the quick calls, the status
// texts).
std::optional<ListKind> KindOfList(RefList list) {
  switch (list) {
    case RefList::Channels: return ListKind::Channels;
    case RefList::RadioIds: return ListKind::RadioIds;
    case RefList::Zones: return ListKind::Zones;
    case RefList::ScanLists: return ListKind::ScanLists;
    case RefList::Contacts: return ListKind::Contacts;
    case RefList::GroupLists: return ListKind::GroupLists;
    case RefList::RoamChannels: return ListKind::RoamChannels;
    case RefList::RoamZones: return ListKind::RoamZones;
    case RefList::FmChannels: return ListKind::FmChannels;
    case RefList::AmChannels: return ListKind::AmChannels;
    case RefList::AutoRepOffsets: return ListKind::AutoRepOffsets;
    case RefList::PrefabSms: return ListKind::PrefabSms;
    default: return std::nullopt;
  }
}

enum class Edit { Delete, Clear, Rename, Retype };
const char* EditName(Edit e) {
  switch (e) {
    case Edit::Delete: return "deleted";
    case Edit::Clear: return "cleared";
    case Edit::Rename: return "stored again in use";
    case Edit::Retype: return "retyped";
  }
  return "";
}
// The kind a record of the row's kind turns into when it is retyped.
RefKind OtherKind(RefKind k) {
  return k == RefKind::Analog ? RefKind::Digital : k == RefKind::Digital ? RefKind::Analog : RefKind::Any;
}

// Record S of the row's list edited as the user edits it: the grid's delete where the list has
// one, else emptied by its window's store; or stored in use again, or of the other kind; then
// the upkeep the window's store runs.
void EditRecordS(const RefRow& row, Edit edit) {
  Codeplug& cp = Live();
  const std::optional<ListKind> kind = KindOfList(row.List);
  const std::vector<RefKinds> whole = RefKindsOfList(row.List);
  const RecordBefore before = kind ? BeforeChange(*kind, kS) : RecordBefore{};
  switch (edit) {
    case Edit::Delete:
      if (kind && Describe(*kind).EditRules.Delete) {
        DeleteRecord(ListNumber(*kind), static_cast<std::int32_t>(kS + 1));
        return;
      }
      [[fallthrough]];
    case Edit::Clear: test::PutTargetOutOfUse(cp, row.List, kS); break;
    case Edit::Rename: test::PutTargetInUse(cp, row.List, kS, row.Kind); break;
    case Edit::Retype: test::PutTargetInUse(cp, row.List, kS, OtherKind(row.Kind)); break;
  }
  if (kind) Describe(*kind).AfterChange(static_cast<std::int32_t>(kS + 1), before);
  else UpdateRefsToList(row.List, whole);
}

// Every reference of every holder record in use, by row and record.
using RefValues = std::map<std::pair<Ref, std::size_t>, std::vector<std::int64_t>>;
RefValues EveryReference(const Codeplug& cp) {
  RefValues out;
  for (const RefRow& row : ReferenceRows())
    for (std::size_t i = 0, n = HolderRecords(cp, row.Holder); i < n; ++i) {
      if (!HolderInUse(cp, row.Holder, i) || !RowHolds(cp, row, i)) continue;
      std::vector<std::int64_t>& v = out[{row.Id, i}];
      for (std::size_t e = 0, entries = RefEntries(cp, row, i); e < entries; ++e) v.push_back(RefValueAt(cp, row, i, e));
    }
  return out;
}

// What the reference holds once record S left use, as the upkeep's description gives it.
std::vector<std::int64_t> GoneToF(const RefRow& row) {
  const test::DescribedRef& p = test::Described(row.Id);
  switch (p.Gone) {
    case RefGone::ToNone: return {p.None.front()};
    case RefGone::ToFirst:
    case RefGone::ToFirstOrKeep: return {kF + p.Base};
    case RefGone::Drop:
    case RefGone::ToFirstMember:
    case RefGone::ToOtherMember: return {kF};
  }
  return {};
}

// Whether record `i` of a holder is record S of `list`.
bool IsRecordS(RefHolder holder, RefList list, std::size_t i) {
  const std::pair<RefHolder, RefList> same[] = {{RefHolder::Channels, RefList::Channels},
                                                {RefHolder::Zones, RefList::Zones},
                                                {RefHolder::ScanLists, RefList::ScanLists},
                                                {RefHolder::GroupLists, RefList::GroupLists},
                                                {RefHolder::RoamZones, RefList::RoamZones},
                                                {RefHolder::QuickCalls, RefList::QuickCalls}};
  return i == static_cast<std::size_t>(kS) && std::find(std::begin(same), std::end(same), std::pair{holder, list}) != std::end(same);
}

class UpkeepWalkTest : public test::NewCodeplug {};

// For each reference, naming record S or a slot not in use: S deleted, cleared or turned into
// another kind moves the references that named S, each by its row, and nothing else; S stored
// in use again moves nothing. A reference to a slot not in use is never moved by an edit of
// another record, one that must name a record in use (the alarm's channels) included.
TEST_F(UpkeepWalkTest, AnEditMovesOnlyTheReferencesToTheRecordItTakesOutOfUseEachByItsRow) {
  for (const RefRow& row : ReferenceRows()) {
    for (const std::int64_t named : {kS, kU}) {
      for (const Edit edit : {Edit::Delete, Edit::Clear, Edit::Rename, Edit::Retype}) {
        if (edit == Edit::Retype && row.Kind == RefKind::Any) continue;
        SCOPED_TRACE(test::RefName(row) + (named == kS ? " naming S, S " : " naming a slot not in use, S ") +
                     EditName(edit));
        ASSERT_TRUE(InitAllData());
        Codeplug& cp = Live();
        test::PutTargets(cp, row, {kF, kS});
        const bool members = row.IsMembers() || row.Id == Ref::ZoneWorkChannelA || row.Id == Ref::ZoneWorkChannelB ||
                             row.Id == Ref::ScanPriority1 || row.Id == Ref::ScanPriority2;
        test::PutReference(cp, row, row.ValueOf(named),
                           members ? std::vector<std::int64_t>{kF, named} : std::vector<std::int64_t>{});
        // S is not the only record of the kind it turns into.
        if (edit == Edit::Retype) test::PutTargetInUse(cp, row.List, 5, OtherKind(row.Kind));
        const std::vector<std::int64_t> walked = test::ReferenceValues(cp, row);
        const RefValues before = EveryReference(cp);

        EditRecordS(row, edit);

        const bool gone = named == kS && edit != Edit::Rename;
        EXPECT_EQ(test::ReferenceValues(Live(), row), gone ? GoneToF(row) : walked);
        // Every other reference stays, but one of the list that named S.
        const RefValues after = EveryReference(Live());
        for (const auto& [key, values] : before) {
          if (key == std::pair{row.Id, test::WalkRecord(row)}) continue;
          const RefRow& other = RefOf(key.first);
          if (IsRecordS(other.Holder, row.List, key.second)) continue;  // the edited record's own
          if (gone && other.List == row.List &&
              std::find(values.begin(), values.end(), other.ValueOf(kS)) != values.end())
            continue;
          const auto it = after.find(key);
          if (it == after.end()) ADD_FAILURE() << test::RefName(other) << " of record " << key.second << " left use";
          else EXPECT_EQ(it->second, values) << test::RefName(other) << " of record " << key.second;
        }
      }
    }
  }
}

// ---- Every reference through every move of the records of the lists that move.

// A move as the user makes it, and where it puts the record of each slot: a place (`Slot`), or
// nothing for the last slot an insert overwrites.
struct Move {
  std::string What;
  std::function<void()> Make;
  std::function<std::optional<std::int64_t>(std::int64_t)> Slot;
};

std::vector<Move> MovesOf(ListKind kind, RefList list) {
  const std::int16_t k = ListNumber(kind);
  const ListEditRules& rules = Describe(kind).EditRules;
  const auto swapped = [](std::int64_t a, std::int64_t b) {
    return [a, b](std::int64_t s) -> std::optional<std::int64_t> { return s == a ? b : s == b ? a : s; };
  };
  std::vector<Move> out;
  // Row r (slot r - 1) up or down: the record named at slot 3 down and up, the one beside it
  // (slot 4) up into its place, and the first record down under the second.
  const std::pair<std::int32_t, std::int16_t> steps[] = {{4, 1}, {4, -1}, {5, -1}, {1, 1}};
  for (const auto& [row, dir] : steps) {
    const std::string step = "row " + std::to_string(row) + (dir > 0 ? " down" : " up");
    const auto slot = swapped(row - 1, row - 1 + dir);
    if (rules.ToolBarMove)
      out.push_back({"tool bar, " + step, [=] { EXPECT_EQ(MoveRecordWithRefs(k, row, dir), row + dir); }, slot});
    if (rules.MenuMove) out.push_back({"menu, " + step, [=] { MoveRecord(k, row, dir); }, slot});
  }
  if (rules.Insert) {
    // The records from the row on move down a slot; the list's last slot (out of use) is
    // overwritten.
    const std::int64_t last = (kind == ListKind::Channels ? kMemoryChannelCount : RefListSize(list)) - 1;
    for (const std::int32_t row : {1, 4})
      out.push_back({"insert at row " + std::to_string(row), [=] { EXPECT_TRUE(InsertRecord(k, row)); },
                     [=](std::int64_t s) -> std::optional<std::int64_t> {
                       if (s == last) return std::nullopt;
                       return s >= row - 1 && s < last ? s + 1 : s;
                     }});
  }
  return out;
}

// The list whose records a holder's records are, where that list moves too.
std::optional<RefList> ListOfHolderRecords(RefHolder holder) {
  if (holder == RefHolder::Channels) return RefList::Channels;
  if (holder == RefHolder::Zones) return RefList::Zones;
  return std::nullopt;
}

class MoveWalkTest : public test::NewCodeplug {};

// A codeplug with a reference in every row (each value a row lets stand, a slot out of use and
// the last slot included, rounds of them together): each move of a channel, contact, zone or
// roaming channel (the tool bar's, the menu's and keys', an insert), of a record references name
// or of the one beside it, leaves every reference naming the record it named before, wherever
// that record now stands, and a reference to a slot out of use naming that slot's place. A
// reference to the last slot an insert overwrites takes what its row gives when its record
// leaves use. The references of other lists, and their holders, stay as they were.
TEST_F(MoveWalkTest, EveryReferenceFollowsTheRecordItNamesThroughEveryMove) {
  const std::vector<test::RefCase> cases = test::AllowedRefCases();
  const auto rounds = test::RefRounds(cases);
  for (const auto& [kind, list] : {std::pair{ListKind::Channels, RefList::Channels},
                                   std::pair{ListKind::Contacts, RefList::Contacts},
                                   std::pair{ListKind::Zones, RefList::Zones},
                                   std::pair{ListKind::RoamChannels, RefList::RoamChannels}}) {
    for (const Move& move : MovesOf(kind, list)) {
      for (const auto& round : rounds) {
        ASSERT_TRUE(InitAllData());
        ClearClipboardFlags();
        test::MakeRefBase(Live());
        const std::string names = test::PutRefRound(Live(), round);
        SCOPED_TRACE(std::string(Describe(kind).Name) + ", " + move.What + ": " + names);
        const RefValues before = EveryReference(LookupTables());

        move.Make();

        // What each reference of the codeplug before names now.
        RefValues want;
        for (const auto& [key, values] : before) {
          const auto& [id, record] = key;
          const test::DescribedRef& p = test::Described(id);
          const RefRow& row = RefOf(id);
          std::size_t now = record;
          if (ListOfHolderRecords(row.Holder) == list) now = static_cast<std::size_t>(*move.Slot(std::int64_t(record)));
          std::vector<std::int64_t>& out = want[{id, now}];
          for (const std::int64_t v : values) {
            const bool none = std::find(p.None.begin(), p.None.end(), v) != p.None.end();
            if (p.List != list || none) {
              out.push_back(v);
              continue;
            }
            if (const std::optional<std::int64_t> to = move.Slot(v - p.Base)) {
              out.push_back(*to + p.Base);
              continue;
            }
            // The overwritten slot: a member leaves its list; any other reference takes none or
            // the first record of its kind, which moved as every record did.
            if (p.Gone == RefGone::Drop) continue;
            ASSERT_TRUE(p.Gone == RefGone::ToNone || p.Gone == RefGone::ToFirst || p.Gone == RefGone::ToFirstOrKeep)
                << test::RefName(row);
            out.push_back(p.Gone == RefGone::ToNone ? p.None.front() : *move.Slot(p.Kind == RefKind::Digital ? 1 : 0) + p.Base);
          }
        }
        const RefValues after = EveryReference(LookupTables());
        for (const auto& [key, values] : want) {
          const auto it = after.find(key);
          if (it == after.end()) ADD_FAILURE() << test::RefName(RefOf(key.first)) << " of record " << key.second << " is gone";
          else EXPECT_EQ(it->second, values) << test::RefName(RefOf(key.first)) << " of record " << key.second;
        }
        EXPECT_EQ(after.size(), want.size());
      }
    }
  }
}

TEST(HotKeyTypeOfCallType, MapsCallTypes) {
  EXPECT_EQ(HotKeyTypeOfCallType(1), 0);
  EXPECT_EQ(HotKeyTypeOfCallType(2), 2);
  EXPECT_EQ(HotKeyTypeOfCallType(0), 1);
  EXPECT_EQ(HotKeyTypeOfCallType(-1), 1);
}

}  // namespace
}  // namespace tz
