// What every reference may point at is stated once: the rows say what the records' descriptions say (a table
// written from them, apart from the rows), the statement of values holds each reference's
// slots and none values and nothing more, and a reference whose record leaves use takes what
// its row gives, listed, while one whose record stays is never touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/field_refs.h"
#include "core/field_values.h"
#include "core/value_place.h"
#include "tests/common/ref_walk.h"
#include "tests/core/codeplug_fixture.h"

namespace tz::test {
namespace {

std::string NameOf(Ref id) { return RefName(RefOf(id)); }

TEST(FieldRefsTest, TheRowsSayWhatThePartsSay) {
  std::set<Ref> seen;
  for (const DescribedRef& p : ReferencesFromParts()) {
    SCOPED_TRACE(NameOf(p.Id));
    ASSERT_TRUE(seen.insert(p.Id).second) << "named twice";
    const RefRow& row = RefOf(p.Id);
    EXPECT_EQ(row.Id, p.Id);
    EXPECT_EQ(row.Field, p.Field);
    EXPECT_EQ(row.List, p.List);
    EXPECT_EQ(row.Base, p.Base);
    EXPECT_EQ(row.Slots, p.Slots);
    EXPECT_EQ(std::vector<std::int32_t>(row.None.begin(), row.None.begin() + row.NoneCount), p.None);
    EXPECT_EQ(row.Gone, p.Gone);
    EXPECT_EQ(row.Kind, p.Kind);
    EXPECT_EQ(row.KeepsUnused, p.KeepsUnused);
    EXPECT_EQ(row.AmongMembers, p.AmongMembers);
    EXPECT_EQ(row.EndsAtEmpty, p.EndsAtEmpty);
  }
  for (const RefRow& row : ReferenceRows()) EXPECT_TRUE(seen.count(row.Id)) << NameOf(row.Id) << " has no line of the descriptions";
}

// The values the statement of values states for a holder's field; nullptr when it leaves the
// field unstated.
const FieldValues* StatedFor(RefHolder holder, std::string_view field) {
  const std::string f(field);
  switch (holder) {
    case RefHolder::Channels: return StatedValues<ChannelData>(f);
    case RefHolder::Zones: return StatedValues<zones>(f);
    case RefHolder::ScanLists: return StatedValues<ScanList>(f);
    case RefHolder::GroupLists: return StatedValues<GroupCallS_64>(f);
    case RefHolder::RoamZones: return StatedValues<Cur_RomaZones>(f);
    case RefHolder::ZoneBars: return StatedValues<ZoneBarData>(f);
    case RefHolder::Alarm: return StatedValues<alert_Information>(f);
    case RefHolder::QuickCalls: return StatedValues<OneKeyData>("QiuckCall." + f);
    case RefHolder::HotKeys: return StatedValues<OneKeyData>("OneKeys." + f);
    case RefHolder::Settings: return StatedValues<option>(f);
    case RefHolder::MoreSettings: return StatedValues<Optional_Ex>(f);
    case RefHolder::Aprs: return StatedValues<APRS_Information>(f);
  }
  return nullptr;
}

// The statement of values holds, of a field that references name, every slot and none value
// of its rows and no other value: what an open and a read keep of a reference is what it may
// name. The member lists, the zones' work channels (positions in the radio) and a channel's
// roaming zone (which the radio does not carry) are left to the list operations.
TEST(FieldRefsTest, TheValueStatementHoldsEachReferencesSlotsAndNoneValues) {
  std::map<std::pair<RefHolder, std::string_view>, std::set<std::int64_t>> values;
  for (const RefRow& row : ReferenceRows()) {
    std::set<std::int64_t>& v = values[{row.Holder, row.Field}];
    for (std::int64_t s = 0; s < row.Slots; ++s) v.insert(row.ValueOf(s));
    for (std::uint8_t i = 0; i < row.NoneCount; ++i) v.insert(row.None[i]);
  }
  const std::set<std::pair<RefHolder, std::string_view>> unstated = {
      {RefHolder::Zones, "CH_Index"},    {RefHolder::Zones, "CurWorkCH"},         {RefHolder::Zones, "CurWorkCH_Sub"},
      {RefHolder::ScanLists, "CH_Index"}, {RefHolder::GroupLists, "G_Call"},      {RefHolder::RoamZones, "RomaCH_Index"},
      {RefHolder::Channels, "CurRoamZone"}};
  for (const auto& [field, held] : values) {
    SCOPED_TRACE(std::string(field.second));
    const FieldValues* stated = StatedFor(field.first, field.second);
    if (unstated.count(field)) {
      EXPECT_EQ(stated, nullptr);
      continue;
    }
    ASSERT_NE(stated, nullptr);
    for (std::int64_t v = *held.begin() - 1; v <= *held.rbegin() + 1; ++v)
      ASSERT_EQ(stated->Holds(v), held.count(v) > 0) << v;
    EXPECT_GE(stated->Least(), *held.begin());
    EXPECT_LE(stated->Most(), *held.rbegin());
  }
}

class SettleTest : public NewCodeplug {};

// The slots a walk uses: F the first record in use of the list, S the one referenced, U one
// not in use.
constexpr std::int64_t kF = 1, kU = 2, kS = 3;

// Sets up row `row` naming record S of a list that holds F and S in use; a member list (and a
// zone's work channel, a priority channel) holds F and S.
void NameTarget(const RefRow& row, std::int64_t slot) {
  Codeplug& cp = Live();
  PutTargets(cp, row, {kF, kS});
  const bool members = row.IsMembers() || row.Id == Ref::ZoneWorkChannelA || row.Id == Ref::ZoneWorkChannelB ||
                       row.Id == Ref::ScanPriority1 || row.Id == Ref::ScanPriority2;
  PutReference(cp, row, row.ValueOf(slot), members ? std::vector<std::int64_t>{kF, slot} : std::vector<std::int64_t>{});
}

std::vector<TakenValue> Settle(const RefRow& row, const std::function<void()>& change) {
  RefWatch watch;
  watch.Note(Live(), RefListBit(row.List), [](RefHolder, std::size_t) { return false; });
  change();
  std::vector<TakenValue> changed;
  // The list keeps its numbers: a record followed is the record of its slot.
  const RefWatch::Follow same = [](RefList, std::int64_t slot) { return slot; };
  watch.SettleMembers(Live(), same, changed);
  watch.SettleOthers(Live(), same, changed);
  return changed;
}

// The reference as the descriptions say it stands once record S has left use.
std::vector<std::int64_t> Gone(const RefRow& row) {
  const DescribedRef& p = Described(row.Id);
  switch (p.Gone) {
    case RefGone::ToNone: return {p.None.front()};
    case RefGone::ToFirst:
    case RefGone::ToFirstOrKeep: return {kF + p.Base};
    case RefGone::Drop: return {kF};
    case RefGone::ToFirstMember:
    case RefGone::ToOtherMember: return {kF};
  }
  return {};
}

TEST_F(SettleTest, AReferenceWhoseRecordStaysInUseIsNeverTouched) {
  for (const RefRow& row : ReferenceRows()) {
    SCOPED_TRACE(NameOf(row.Id));
    ASSERT_TRUE(InitAllData());
    NameTarget(row, kS);
    // The references the walk's list left naming no record they may name settle first.
    Settle(row, [] {});
    const auto before = AllReferences(Live());
    // Another record of the list leaves use and comes back; the one named is rewritten as it was.
    const std::vector<TakenValue> changed = Settle(row, [&] {
      PutTargetOutOfUse(Live(), row.List, kF);
      PutTargetInUse(Live(), row.List, kF, row.Kind);
      PutTargetInUse(Live(), row.List, kS, row.Kind);
    });
    EXPECT_TRUE(changed.empty());
    const auto after = AllReferences(Live());
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]);
  }
}

// The record named leaves use, or turns into one the reference may not name (an alarm
// channel of the other kind, a group list's contact that is no group call): the reference
// takes what the descriptions give, and only it changes, listed with its place and both values.
TEST_F(SettleTest, AReferenceWhoseRecordLeavesUseTakesWhatThePartsGiveAndIsListed) {
  for (const RefRow& row : ReferenceRows()) {
    for (const bool otherKind : {false, true}) {
      if (otherKind && row.Kind == RefKind::Any) continue;
      SCOPED_TRACE(NameOf(row.Id) + (otherKind ? ", the record of another kind" : ", the record out of use"));
      ASSERT_TRUE(InitAllData());
      NameTarget(row, kS);
      const std::vector<TakenValue> changed = Settle(row, [&] {
        if (otherKind)
          PutTargetInUse(Live(), row.List, kS,
                         row.Kind == RefKind::Digital  ? RefKind::Analog
                         : row.Kind == RefKind::Analog ? RefKind::Digital
                                                       : RefKind::Any);
        else
          PutTargetOutOfUse(Live(), row.List, kS);
      });
      EXPECT_EQ(ReferenceValues(Live(), row), Gone(row));
      // The line of the reference's own field (a work or priority channel's member goes too).
      const std::string field = std::string(row.Field).substr(std::string(row.Field).rfind('.') + 1);
      const auto line = std::find_if(changed.begin(), changed.end(), [&](const TakenValue& v) {
        const std::optional<ValuePlace> place = PlaceOf(Live(), v.Field);
        return place && place->Field.find(field) != std::string::npos;
      });
      ASSERT_NE(line, changed.end()) << changed.size() << " lines";
      EXPECT_EQ(line->From, std::to_string(row.ValueOf(kS)));
      EXPECT_EQ(line->To, row.IsMembers() ? "-1" : std::to_string(Gone(row).front()));
    }
  }
}

// The bytes of the field (every entry) of the walk's record of a row.
std::pair<const void*, const void*> RecordBytes(const RefRow& row) {
  const auto* first = static_cast<const std::byte*>(RefFieldAt(Live(), row, WalkRecord(row), 0));
  return {first, first + row.Spot.Count * std::max<std::size_t>(row.Spot.Stride, row.Spot.Size)};
}

// A slot not in use that a reference names before and after is not the settling's: every
// reference keeps it and nothing is listed, one that must name a record in use as well (an
// open or a read takes that as its row gives before an import ever meets it).
TEST_F(SettleTest, ASlotNotInUseStaysNamed) {
  for (const RefRow& row : ReferenceRows()) {
    SCOPED_TRACE(NameOf(row.Id));
    ASSERT_TRUE(InitAllData());
    NameTarget(row, kU);
    const std::vector<std::int64_t> before = ReferenceValues(Live(), row);
    const std::vector<TakenValue> changed = Settle(row, [] {});
    const std::size_t lines = std::count_if(changed.begin(), changed.end(), [&](const TakenValue& v) {
      return v.Field.At >= RecordBytes(row).first && v.Field.At < RecordBytes(row).second;
    });
    EXPECT_EQ(lines, 0u);
    EXPECT_EQ(ReferenceValues(Live(), row), before);
  }
}

// ---- Following records through a replaced list.

class FollowTest : public NewCodeplug {
 protected:
  struct Channel {
    const char* Name;
    bool Digital;
  };
  // The memory channels exactly as given, every other slot out of use.
  static void PutChannels(const std::vector<Channel>& channels) {
    Codeplug& cp = Live();
    ClearRefList(cp, RefList::Channels);
    for (std::size_t i = 0; i < channels.size(); ++i) {
      PutTargetInUse(cp, RefList::Channels, static_cast<std::int64_t>(i),
                     channels[i].Digital ? RefKind::Digital : RefKind::Analog);
      cp.Channels[i].Name.AssignEnded(CpText::OfBytes(std::string_view(channels[i].Name)));
    }
  }
  // Zone 1 with the members, its work channels and the alarm's channels as given.
  static void PutReferences(const std::vector<std::int16_t>& members, std::int16_t a, std::int16_t b,
                            std::int16_t analog, std::int16_t digital) {
    zones& z = Live().Zones[0];
    z.Valid = 1;
    z.CH_Index.fill(-1);
    for (std::size_t i = 0; i < members.size(); ++i) z.CH_Index[i] = members[i];
    z.CH_Count = static_cast<std::int16_t>(members.size());
    z.CurWorkCH = a;
    z.CurWorkCH_Sub = b;
    Live().RadioData.alert_Information.AnaChan = analog;
    Live().RadioData.alert_Information.DigiChan = digital;
  }
  // The channel list replaced by `after` between the note and the settling, each channel in use
  // before standing afterwards where `moved` says (-1: gone).
  static std::vector<TakenValue> Replace(const std::vector<Channel>& after, const std::vector<std::int64_t>& moved) {
    RefWatch watch;
    watch.Note(Live(), RefListBit(RefList::Channels), [](RefHolder, std::size_t) { return false; });
    PutChannels(after);
    // The lists not replaced (the zones, which follow their members) keep their numbers.
    const RefWatch::Follow follow = [&](RefList list, std::int64_t slot) -> std::int64_t {
      if (list != RefList::Channels || slot >= static_cast<std::int64_t>(moved.size())) return slot;
      return moved[static_cast<std::size_t>(slot)];
    };
    std::vector<TakenValue> changed;
    watch.SettleMembers(Live(), follow, changed);
    watch.SettleOthers(Live(), follow, changed);
    return changed;
  }
  static std::vector<int> Members() {
    const zones& z = Live().Zones[0];
    return {z.CH_Index.begin(), z.CH_Index.begin() + z.CH_Count};
  }
  static std::vector<std::string> Lines(const std::vector<TakenValue>& changed) {
    std::vector<std::string> lines;
    for (const TakenValue& v : changed) {
      const std::optional<ValuePlace> place = PlaceOf(Live(), v.Field);
      lines.push_back((place ? place->Field : std::string("?")) + ": " + v.From + " -> " + v.To);
    }
    return lines;
  }
};

// Each reference names its record's counterpart wherever the import put it, the members in
// their order, the work channels and the alarm's channels of their kinds; a slot not in use that
// stays so keeps its number. Nothing is listed.
TEST_F(FollowTest, AReferenceNamesItsRecordsCounterpart) {
  ASSERT_TRUE(InitAllData());
  PutChannels({{"A", false}, {"Dup", false}, {"Dup", true}, {"Dup", false}, {" Lead", false}});
  PutReferences({0, 1, 2, 3, 4, 9}, 3, 4, 3, 2);
  const std::vector<TakenValue> changed =
      Replace({{"Dup", true}, {"Lead", false}, {"Dup", false}, {"A", false}, {"Dup", false}, {" Lead", false}},
              {3, 2, 0, 4, 1});
  EXPECT_EQ(Lines(changed), std::vector<std::string>{});
  EXPECT_EQ(Members(), (std::vector<int>{3, 2, 0, 4, 1, 9}));
  EXPECT_EQ(Live().Zones[0].CurWorkCH, 4);
  EXPECT_EQ(Live().Zones[0].CurWorkCH_Sub, 1);
  EXPECT_EQ(Live().RadioData.alert_Information.AnaChan, 4);
  EXPECT_EQ(Live().RadioData.alert_Information.DigiChan, 0);
}

// A record without a counterpart (gone, or of the other kind now): its member leaves the zone,
// the work channel takes the first member, the alarm channel the first of its kind (the digital
// one "X", not "D", analog now); each change listed with its place and both values, and only
// those.
TEST_F(FollowTest, OnlyAReferenceWithoutACounterpartIsSettledAndListed) {
  ASSERT_TRUE(InitAllData());
  PutChannels({{"A", false}, {"Dup", false}, {"Dup", false}, {"D", true}, {"Gone", false}});
  PutReferences({0, 2, 4}, 4, 2, 2, 3);
  const std::vector<TakenValue> changed =
      Replace({{"Dup", false}, {"D", false}, {"A", false}, {"X", true}}, {2, 0, -1, 1, -1});
  EXPECT_EQ(Members(), (std::vector<int>{2}));
  EXPECT_EQ(Live().Zones[0].CurWorkCH, 2);
  EXPECT_EQ(Live().Zones[0].CurWorkCH_Sub, 2);
  EXPECT_EQ(Live().RadioData.alert_Information.AnaChan, 0);
  EXPECT_EQ(Live().RadioData.alert_Information.DigiChan, 3);
  // The B channel and the digital alarm channel settle on the values they held: not listed.
  EXPECT_EQ(Lines(changed), (std::vector<std::string>{"CH_Index[2]: 2 -> -1", "CH_Index[3]: 4 -> -1",
                                                      "CurWorkCH: 4 -> 2", "AnaChan: 2 -> 0"}));
}

// A reference to a slot not in use names nothing: while the slot stays empty it keeps its
// number; where the import put a record there it is settled as one whose record left, and
// listed.
TEST_F(FollowTest, AReferenceToAnEmptySlotIsSettledWhereTheImportFillsIt) {
  ASSERT_TRUE(InitAllData());
  PutChannels({{"A", false}, {"B", false}});
  PutReferences({0, 5, 7}, 0, 7, 0, 0);
  const std::vector<TakenValue> changed =
      Replace({{"A", false}, {"B", false}, {"C", false}, {"D", false}, {"E", false}, {"F", false}}, {0, 1});
  EXPECT_EQ(Members(), (std::vector<int>{0, 7}));
  EXPECT_EQ(Live().Zones[0].CurWorkCH_Sub, 7);
  EXPECT_EQ(Lines(changed), std::vector<std::string>{"CH_Index[2]: 5 -> -1"});
}

// A VFO channel is no channel the alarm may name: with the memory channels all digital after
// the list is replaced and VFO A analog, the alarm's analog channel, whose channel is gone, keeps
// its value for none, and the check of what the settling left finds it standing, as the walk of
// the whole codeplug does.
TEST_F(FollowTest, AVfoChannelIsNoChannelTheAlarmMayName) {
  ASSERT_TRUE(InitAllData());
  PutChannels({{"A", false}, {"D", true}});
  PutReferences({1}, 1, 1, 0, 1);
  RefWatch watch;
  watch.Note(Live(), RefListBit(RefList::Channels), [](RefHolder, std::size_t) { return false; });
  PutChannels({{"E", true}, {"D", true}});
  PutTargetInUse(Live(), RefList::Channels, kMemoryChannelCount, RefKind::Analog);
  const RefWatch::Follow follow = [](RefList, std::int64_t slot) { return slot == 0 ? -1 : slot; };
  std::vector<TakenValue> changed;
  watch.SettleMembers(Live(), follow, changed);
  watch.SettleOthers(Live(), follow, changed);
  EXPECT_EQ(Live().RadioData.alert_Information.AnaChan, 0);
  EXPECT_TRUE(watch.AllStand(Live()));
  EXPECT_FALSE(FirstOutsideReference(Live()).has_value());
}

// File > New keeps the extended settings it does not set, the current AM channel among them:
// one that named an AM channel the new codeplug does not hold names the new codeplug's first
// AM channel (its only one in use), so that the new codeplug goes to the radio as it stands.
TEST_F(SettleTest, ANewCodeplugsCurrentAmChannelNamesAnAmChannelInUse) {
  PutTargetInUse(Live(), RefList::AmChannels, 7, RefKind::Any);
  Live().OptionalEx.Work_AMCH = 7;
  ASSERT_TRUE(InitAllData());
  EXPECT_EQ(Live().OptionalEx.Work_AMCH, 0);
  EXPECT_FALSE(FirstOutsideReference(Live()).has_value());
}

// Taking one reference can put another outside: a zone whose every member leaves it leaves use,
// and the work and priority zones that named it follow; a work channel taken to the zone's
// first member moves the other work channel, which takes the first member other than it. The
// take goes on until nothing is left, each field listed once from its first value to its last,
// and the write's check then finds nothing: the two agree.
TEST_F(SettleTest, TheTakeGoesOnThroughAChainAndTheWritesCheckThenFindsNothing) {
  struct Chain {
    const char* What;
    std::function<void(Codeplug&)> Put;
    std::function<void(const Codeplug&, const std::vector<std::string>&)> Check;
  };
  const auto zone2 = [](std::vector<std::int16_t> members, std::int16_t a, std::int16_t b) {
    return [=](Codeplug& cp) {
      zones& z = cp.Zones[1];
      z.CH_Index.fill(-1);
      std::copy(members.begin(), members.end(), z.CH_Index.begin());
      z.CH_Count = static_cast<std::int16_t>(members.size());
      z.CurWorkCH = a;
      z.CurWorkCH_Sub = b;
    };
  };
  const auto workChannels = [](int a, int b) {
    return [=](const Codeplug& cp, const std::vector<std::string>&) {
      const zones& z = cp.Zones.Head()[1];
      EXPECT_EQ(std::vector<int>(z.CH_Index.begin(), z.CH_Index.begin() + z.CH_Count), (std::vector<int>{7, 8}));
      EXPECT_EQ(z.CurWorkCH, a);
      EXPECT_EQ(z.CurWorkCH_Sub, b);
    };
  };
  const std::vector<Chain> chains = {
      {"members past the radio, a zone left without any, the settings naming it", &test::PutZonesLosingMembers,
       [](const Codeplug& cp, const std::vector<std::string>& lines) { test::ExpectZonesLosingMembersTaken(cp, lines); }},
      {"a work channel whose member leaves the zone, the other work channel after it", zone2({4001, 7, 8}, 4001, 4001),
       workChannels(7, 8)},
      {"both work channels no members", zone2({7, 8}, 9, 9), workChannels(7, 8)},
      // The other work channel stands as a member: it is not moved.
      {"the other work channel a member, the work channel none", zone2({7, 8}, 9, 7), workChannels(7, 7)},
  };
  for (const Chain& chain : chains) {
    SCOPED_TRACE(chain.What);
    ASSERT_TRUE(InitAllData());
    test::MakeRefBase(Live());
    chain.Put(Live());
    ASSERT_TRUE(FirstOutsideReference(Live()).has_value());
    std::vector<TakenValue> taken;
    ASSERT_TRUE(TakeOutsideReferencesInto(Live(), taken));
    chain.Check(Live(), TakenLines(Live(), taken));
    EXPECT_FALSE(FirstOutsideReference(Live()).has_value());
    EXPECT_TRUE(TakeOutsideReferences(Live()).empty());
  }
}

}  // namespace
}  // namespace tz::test
