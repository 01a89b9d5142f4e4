#include "core/xref.h"

#include <algorithm>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "core/list_desc.h"
#include "core/lookups.h"
#include "core/signal_lookups.h"
#include "core/view_hooks.h"

namespace tz {

namespace {

// The value stays when it names a candidate; otherwise it becomes the first candidate of
// 0 .. count - 1, or 0 when there is none.
template <class V, class IsCandidate>
V KeepOrFirst(V value, int count, IsCandidate isCandidate) {
  if (static_cast<long long>(value) >= 0 && value < count && isCandidate(static_cast<int>(value))) return value;
  for (int i = 0; i < count; ++i)
    if (isCandidate(i)) return static_cast<V>(i);
  return 0;
}

// Takes the first member equal to `value` out of the counted members; the later ones move
// up and the count drops by one. Entries past the new count keep what they held. True
// when a member was taken out.
template <class C, class M, std::size_t N, class V>
bool RemoveMember(C& count, std::array<M, N>& members, V value) {
  const std::size_t n = CoveredMembers(count, members);
  auto end = members.begin() + static_cast<std::ptrdiff_t>(n);
  auto it = std::find(members.begin(), end, static_cast<M>(value));
  if (it == end) return false;
  std::copy(it + 1, end, it);
  count = static_cast<C>(n - 1);
  return true;
}

// Exchanges the values a and b wherever `v` holds one of them.
template <class V>
void Swap(V& v, int a, int b) {
  if (v == a) v = static_cast<V>(b);
  else if (v == b) v = static_cast<V>(a);
}

bool IsMember(const ScanList& s, int channel) {
  const auto end = s.CH_Index.begin() + static_cast<std::ptrdiff_t>(CoveredMembers(s.CH_Count, s.CH_Index));
  return std::find(s.CH_Index.begin(), end, channel) != end;
}

// A radio ID or contact (channels name both by slot) at `index` went out of use or came
// into use. Channels in use that named a record gone out of use name the first one in use
// instead; the first record of an empty list becomes every channel's. False when nothing
// was to be done: no record left in use, or a record that was not the first.
template <class Tbl, class Ref>
bool RepointChannels(const Tbl& table, int index, Ref ChannelData::*ref) {
  Codeplug& c = Live();
  const auto& channels = LookupTables().Channels;
  if (!InUse(table[static_cast<std::size_t>(index)])) {
    const std::int64_t first = FirstRecordInUse(table);
    if (first < 0) return false;
    for (std::size_t i = 0; i < channels.size(); ++i)
      if (InUse(channels[i]) && channels[i].*ref == index) c.Channels[i].*ref = static_cast<Ref>(first);
  } else {
    if (std::count_if(table.begin(), table.end(), [](const auto& r) { return InUse(r); }) > 1) return false;
    for (std::size_t i = 0; i < channels.size(); ++i)
      if (InUse(channels[i])) c.Channels[i].*ref = static_cast<Ref>(index);
  }
  return true;
}

}  // namespace

void UpdateChannel(std::int32_t number, std::int16_t oldValid) {
  Codeplug& c = Live();
  const auto& channels = LookupTables().Channels;

  // The alarm channels always name a memory channel in use of their kind.
  SettleAlarmChannels(c);

  const int index = number - 1;
  if (!channels.InRange(index) || channels[index].Valid == oldValid) return;

  if (!InUse(channels[index]) && index < kMemoryChannelCount) {
    for (std::size_t i = 0; i < c.Zones.size(); ++i) {
      if (!InUse(LookupTables().Zones[i])) continue;
      zones& z = c.Zones[i];
      if (RemoveMember(z.CH_Count, z.CH_Index, index) && z.CH_Count == 0) z.Valid = 0;
      if (z.CurWorkCH == index && z.CH_Count > 0) z.CurWorkCH = z.CH_Index[0];
      if (z.CurWorkCH_Sub == index) {
        std::int16_t sub = z.CurWorkCH;
        const std::size_t n = CoveredMembers(z.CH_Count, z.CH_Index);
        for (std::size_t m = 0; m < n; ++m) {
          if (z.CH_Index[m] != z.CurWorkCH) {
            sub = z.CH_Index[m];
            break;
          }
        }
        z.CurWorkCH_Sub = sub;
      }
    }
    for (std::size_t i = 0; i < c.ScanLists.size(); ++i) {
      if (!InUse(LookupTables().ScanLists[i])) continue;
      ScanList& s = c.ScanLists[i];
      if (RemoveMember(s.CH_Count, s.CH_Index, index) && s.CH_Count == 0) s.Valid = 0;
    }
  }

  // A priority channel must stay a member of its scan list.
  for (std::size_t i = 0; i < c.ScanLists.size(); ++i) {
    ScanList& s = c.ScanLists[i];
    for (std::int16_t* pri : {&s.ScanSet.Scn_PriorityCH1, &s.ScanSet.Scn_PriorityCH2}) {
      if (!InUse(s)) *pri = 0;
      else if (*pri >= 2 && !IsMember(s, *pri - 2)) *pri = 0;
    }
  }
  ReShow_GridData(2);
}

void UpdateSelfCode(std::int32_t number, std::int16_t oldValid) {
  const auto& ids = LookupTables().SelfCode;
  const int index = number - 1;
  if (!ids.InRange(index) || ids[index].Valid == oldValid) return;
  if (RepointChannels(ids, index, &ChannelData::Own_ID)) ReShow_GridData(0);
}

void UpdateContact(std::int32_t number, std::int16_t oldValid, std::int16_t oldCallType) {
  Codeplug& c = Live();
  const Codeplug& k = LookupTables();
  const int index = number - 1;
  if (!k.Contacts.InRange(index)) return;
  const Contacts& contact = k.Contacts[index];
  const bool nowUsed = InUse(contact);

  // A group list holds group-call contacts only.
  if (oldCallType == 1 && oldValid > 0 && (!nowUsed || contact.Call_Type != 1)) {
    for (std::size_t i = 0; i < c.GCallList.size(); ++i) {
      if (!InUse(k.GCallList[i])) continue;
      GroupCallS_64& g = c.GCallList[i];
      RemoveMember(g.G_Count, g.G_Call, index);
      if (g.G_Count == 0) g.Valid = 0;
    }
    UpdateChannelGroupListRefs(1);
    ReShow_GridData(15);
  }

  if (oldValid > 0) {
    for (OneKeyEntry& key : c.RadioData.OneKeyData.OneKeys) {
      if (key.CallAttr != 2 || key.CallList != number) continue;
      if (!nowUsed) key.CallList = 0;
      else if (contact.Call_Type != oldCallType && key.CallKind >= 1 && key.CallKind <= 3)
        key.CallKind = static_cast<std::int16_t>(HotKeyTypeOfCallType(contact.Call_Type) + 1);
    }
  }

  if (contact.Valid != oldValid && RepointChannels(k.Contacts, index, &ChannelData::Call_ID)) ReShow_GridData(0);
}

void UpdateChannelScanListRefs() {
  Codeplug& c = Live();
  const Codeplug& k = LookupTables();
  for (std::size_t i = 0; i < k.Channels.size(); ++i)
    if (InUse(k.Channels[i]) && !RecordInUse(k.ScanLists, k.Channels[i].ScanList)) c.Channels[i].ScanList = 255;
}

void UpdateChannelGroupListRefs(std::int16_t redraw) {
  Codeplug& c = Live();
  const Codeplug& k = LookupTables();
  for (std::size_t i = 0; i < k.Channels.size(); ++i)
    if (InUse(k.Channels[i]) && !RecordInUse(k.GCallList, k.Channels[i].GroupID - 1)) c.Channels[i].GroupID = 0;
  if (redraw != 0) ReShow_GridData(0);
}

void UpdateZoneRefs() {
  Codeplug& c = Live();
  const auto& z = LookupTables().Zones;
  auto used = [&z](int i) { return InUse(z[i]); };
  option& o = c.RadioData.option;
  o.Work_Zone1 = KeepOrFirst(o.Work_Zone1, kZoneCount, used);
  o.Work_Zone2 = KeepOrFirst(o.Work_Zone2, kZoneCount, used);
  for (std::uint8_t* pri : {&o.PriZoneA, &o.PriZoneB})
    if (!RecordInUse(z, *pri - 1)) *pri = 0;
}

void ValidateCurrentFMChannel() {
  const auto& fm = LookupTables().FmChannels;
  std::int16_t& cur = Live().RadioData.option.Work_FMCH;
  cur = KeepOrFirst(cur, kFmVfo, [&fm](int i) { return InUse(fm[i]); });
}

void ValidateCurrentAMChannel() {
  const auto& am = LookupTables().AmChannels;
  std::uint8_t& cur = Live().OptionalEx.Work_AMCH;
  cur = KeepOrFirst(cur, kAmVfo, [&am](int i) { return InUse(am[i]); });
}

void ClearEmptyAutoRepFreqRefs() {
  const auto& offsets = LookupTables().AutoRepFreqs;
  option& o = Live().RadioData.option;
  for (std::uint8_t* sel : {&o.UhfAutoRep, &o.VhfAutoRep})
    if (*sel != 0 && (!offsets.InRange(*sel - 1) || offsets[*sel - 1] < 0.001)) *sel = 0;
}

void UpdateToneCodeRefs() {
  Codeplug& c = Live();
  const Codeplug& k = LookupTables();
  const auto& decodes = k.Tone2Decodes;
  const std::int64_t firstDecode = FirstRecordInUse(decodes);
  for (std::size_t i = 0; i < k.Channels.size(); ++i) {
    if (!InUse(k.Channels[i])) continue;
    ChannelData& ch = c.Channels[i];
    ch.DTMFCode = ValidDtmfIndex(ch.DTMFCode, 0);
    ch.RPGRCODE_2T = ValidTwoToneIndex(ch.RPGRCODE_2T, 0);
    ch.RPGRCODE_5T = ValidFiveToneIndex(ch.RPGRCODE_5T, 0);
    if (ch.R2ToneDecGroup > 0 && !RecordInUse(decodes, ch.R2ToneDecGroup - 1))
      ch.R2ToneDecGroup = static_cast<std::int16_t>(firstDecode + 1);
  }

  alert_Information& alarm = c.RadioData.alert_Information;
  if (alarm.ToneType == 1) alarm.Tone_ID = ValidDtmfIndex(alarm.Tone_ID, 0);
  else if (alarm.ToneType == 2) alarm.Tone_ID = ValidFiveToneIndex(alarm.Tone_ID, 0);

  for (QuickCallEntry& q : c.RadioData.OneKeyData.QiuckCall) {
    if (q.Kind == 1) q.Call_ID = DtmfIndexIfUsed(q.Call_ID);
    else if (q.Kind == 2) q.Call_ID = TwoToneIndexIfUsed(q.Call_ID);
    else if (q.Kind == 3) q.Call_ID = FiveToneIndexIfUsed(q.Call_ID);
  }
  ReShow_GridData(0);
}

void RemoveRoamChannelFromZones(std::int32_t index) {
  Codeplug& c = Live();
  for (std::size_t i = 0; i < c.RoamZones.size(); ++i) {
    if (!InUse(LookupTables().RoamZones[i])) continue;
    Cur_RomaZones& z = c.RoamZones[i];
    if (RemoveMember(z.RomaCH_Count, z.RomaCH_Index, index) && z.RomaCH_Count == 0) z.Valid = 0;
  }
}

void ReplaceContactRef(std::int32_t oldIndex, std::int32_t newIndex) {
  if (oldIndex < 0) return;
  std::vector<std::int32_t> indexes(static_cast<std::size_t>(oldIndex) + 1, -1);
  indexes.back() = newIndex;
  ReplaceContactRefs(indexes);
}

void ReplaceContactRefs(const std::vector<std::int32_t>& indexes) {
  const auto mapped = [&indexes](std::int64_t position) -> std::int32_t {
    return position >= 0 && position < static_cast<std::int64_t>(indexes.size())
               ? indexes[static_cast<std::size_t>(position)]
               : -1;
  };
  Codeplug& c = Live();
  const Codeplug& k = LookupTables();
  for (std::size_t i = 0; i < k.Channels.size(); ++i) {
    if (!InUse(k.Channels[i])) continue;
    const std::int32_t to = mapped(k.Channels[i].Call_ID_Index);
    if (to < 0) continue;
    ChannelData& ch = c.Channels[i];
    ch.Call_ID_Index = -1;
    ch.Call_ID = to;
  }
  for (OneKeyEntry& key : c.RadioData.OneKeyData.OneKeys) {
    if (key.CallAttr != 2) continue;
    if (const std::int32_t to = mapped(std::int64_t{key.CallList} - 1); to >= 0) key.CallList = to + 1;
  }
  for (std::size_t i = 0; i < k.GCallList.size(); ++i) {
    if (!InUse(k.GCallList[i])) continue;
    GroupCallS_64& g = c.GCallList[i];
    ForEachMember(g.G_Count, g.G_Call, [&](std::int32_t& m) {
      if (const std::int32_t to = mapped(m); to >= 0) m = to;
    });
  }
}

void ForEachChannelRef(const std::function<void(std::int16_t&)>& f) {
  Codeplug& c = Live();
  const Codeplug& k = LookupTables();
  f(c.RadioData.alert_Information.AnaChan);
  f(c.RadioData.alert_Information.DigiChan);
  for (std::size_t i = 0; i < k.Zones.size(); ++i) {
    if (!InUse(k.Zones[i])) continue;
    zones& z = c.Zones[i];
    f(z.CurWorkCH);
    f(z.CurWorkCH_Sub);
    ForEachMember(z.CH_Count, z.CH_Index, f);
  }
  for (std::size_t i = 0; i < k.ScanLists.size(); ++i) {
    if (!InUse(k.ScanLists[i])) continue;
    ScanList& s = c.ScanLists[i];
    ForEachMember(s.CH_Count, s.CH_Index, f);
    // 0 and 1 are fixed choices; 2 and more name channel value - 2.
    for (std::int16_t* pri : {&s.ScanSet.Scn_PriorityCH1, &s.ScanSet.Scn_PriorityCH2}) {
      if (*pri < 2) continue;
      std::int16_t channel = static_cast<std::int16_t>(*pri - 2);
      f(channel);
      *pri = static_cast<std::int16_t>(channel + 2);
    }
  }
}

void SwapChannelRefs(std::int16_t a, std::int16_t b) {
  ForEachChannelRef([a, b](std::int16_t& v) { Swap(v, a, b); });
}

void SwapZoneRefs(std::int16_t a, std::int16_t b) {
  Codeplug& c = Live();
  auto swap = [a, b](auto& v) { Swap(v, a, b); };
  // Every setting that names a zone follows it: the work zones, the priority zones
  // (numbers from 1), the start-up zones and the position-based zones.
  option& o = c.RadioData.option;
  swap(o.Work_Zone1);
  swap(o.Work_Zone2);
  for (std::uint8_t* pri : {&o.PriZoneA, &o.PriZoneB}) {
    if (*pri == 0) continue;
    int zone = *pri - 1;
    Swap(zone, a, b);
    *pri = static_cast<std::uint8_t>(zone + 1);
  }
  swap(c.OptionalEx.StartZone1);
  swap(c.OptionalEx.StartZone2);
  for (ZoneBarData& bar : c.ZoneBars) swap(bar.ZoneIndex);
}

void SwapRoamChannelRefs(std::int16_t a, std::int16_t b) {
  Codeplug& c = Live();
  const Codeplug& k = LookupTables();
  for (std::size_t i = 0; i < c.RoamZones.size(); ++i) {
    if (!InUse(k.RoamZones[i])) continue;
    Cur_RomaZones& z = c.RoamZones[i];
    ForEachMember(z.RomaCH_Count, z.RomaCH_Index, [a, b](auto& v) { Swap(v, a, b); });
  }
}

void SwapRecordRefs(std::int16_t a, std::int16_t b, std::int16_t listKind) {
  const ListDesc* d = DescribeNumber(listKind);
  if (d && d->SwapRefs) d->SwapRefs(a, b);
}

namespace {

// Where an insert moves the records from slot `from` on down by one: a reference to slot
// v follows its record to v + 1 when the record was in use. Computed before the move, so
// that every reference moves once.
class ShiftMap {
 public:
  template <class Tbl>
  ShiftMap(const Tbl& table, std::int64_t from, std::int64_t last) : moved_(static_cast<std::size_t>(last), false) {
    for (std::int64_t v = from; v < last; ++v) moved_[static_cast<std::size_t>(v)] = InUse(table[static_cast<std::size_t>(v)]);
  }
  template <class V>
  void Apply(V& v) const {
    if (v >= 0 && static_cast<std::size_t>(v) < moved_.size() && moved_[static_cast<std::size_t>(v)]) v = static_cast<V>(v + 1);
  }

 private:
  std::vector<bool> moved_;
};

}  // namespace

void ShiftChannelsDown(std::int64_t from) {
  Codeplug& c = Live();
  const Codeplug& k = LookupTables();
  constexpr std::int64_t last = kMemoryChannelCount - 1;
  const ShiftMap map(k.Channels, from, last);
  for (std::int64_t s = last; s > from; --s) {
    c.Channels[s] = k.Channels[s - 1];
    c.Channels[s].ID = static_cast<std::int16_t>(s + 1);
  }
  ForEachChannelRef([&map](std::int16_t& v) { map.Apply(v); });
}

void ShiftContactsDown(std::int64_t from) {
  Codeplug& c = Live();
  const Codeplug& k = LookupTables();
  constexpr std::int64_t last = kContactCount - 1;
  const ShiftMap map(k.Contacts, from, last);
  for (std::int64_t s = last; s > from; --s) {
    c.Contacts[s] = k.Contacts[s - 1];
    c.Contacts[s].ID = static_cast<std::int32_t>(s + 1);
  }
  for (std::size_t i = 0; i < k.Channels.size(); ++i)
    if (InUse(k.Channels[i])) map.Apply(c.Channels[i].Call_ID);
  for (std::size_t g = 0; g < k.GCallList.size(); ++g) {
    if (!InUse(k.GCallList[g])) continue;
    GroupCallS_64& list = c.GCallList[g];
    ForEachMember(list.G_Count, list.G_Call, [&map](std::int32_t& m) { map.Apply(m); });
  }
  for (OneKeyEntry& key : c.RadioData.OneKeyData.OneKeys) {
    if (key.CallAttr != 2 || key.CallList < 1) continue;
    std::int32_t contact = key.CallList - 1;
    map.Apply(contact);
    key.CallList = contact + 1;
  }
}

std::int16_t HotKeyTypeOfCallType(std::int16_t callType) {
  if (callType == 1) return 0;
  if (callType == 2) return 2;
  return 1;
}

}  // namespace tz
