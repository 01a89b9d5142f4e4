#include "core/xref.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "core/list_desc.h"
#include "core/lookups.h"
#include "core/view_hooks.h"

namespace tz {

namespace {

// Exchanges the values a and b wherever `v` holds one of them.
template <class V>
void Swap(V& v, int a, int b) {
  if (v == a) v = static_cast<V>(b);
  else if (v == b) v = static_cast<V>(a);
}

// Redraws the grids of the holders whose records changed (bit n: RefHolder n); the holders
// without a grid of their own (the settings, the alarm, the one-touch keys) show in windows
// that read the tables when they open.
void RedrawHolders(std::uint32_t holders) {
  constexpr std::pair<RefHolder, std::int16_t> kGrids[] = {
      {RefHolder::Channels, 0}, {RefHolder::Zones, 2},  {RefHolder::ScanLists, 3},
      {RefHolder::RoamZones, 6}, {RefHolder::ZoneBars, 8}, {RefHolder::GroupLists, 15},
  };
  for (const auto& [holder, grid] : kGrids)
    if ((holders & RefHolderBit(holder)) != 0) ReShow_GridData(grid);
}

}  // namespace

void UpdateRefsTo(RefList list, std::int32_t number, RefKinds before) {
  const std::int64_t slot = std::int64_t{number} - 1;
  if (slot < 0 || slot >= RefListSize(list)) return;
  RedrawHolders(SettleAfterEdit(Live(), list, slot, before));
}

void UpdateChannel(std::int32_t number, RefKinds before) {
  const std::int64_t slot = std::int64_t{number} - 1;
  if (slot < 0 || slot >= kChannelCount) return;
  const std::uint32_t changed = SettleAfterEdit(Live(), RefList::Channels, slot, before);
  const bool useChanged = (before != 0) != RefListInUse(LookupTables(), RefList::Channels, slot);
  RedrawHolders(useChanged ? changed | RefHolderBit(RefHolder::Zones) : changed);
}

void UpdateContact(std::int32_t number, std::int16_t oldCallType, RefKinds before) {
  const std::int64_t slot = std::int64_t{number} - 1;
  if (slot < 0 || slot >= kContactCount) return;
  const std::uint32_t changed = SettleAfterEdit(Live(), RefList::Contacts, slot, before);
  // A hot key that calls the contact calls it by its call type.
  const Contacts& contact = LookupTables().Contacts[static_cast<std::size_t>(slot)];
  if (before != 0 && InUse(contact) && contact.Call_Type != oldCallType) {
    const std::int16_t kind = static_cast<std::int16_t>(HotKeyTypeOfCallType(contact.Call_Type) + 1);
    for (OneKeyEntry& key : Live().RadioData.OneKeyData.OneKeys)
      if (key.CallAttr == 2 && key.CallList == number && key.CallKind >= 1 && key.CallKind <= 3) key.CallKind = kind;
  }
  RedrawHolders(changed);
}

std::vector<RefKinds> RefKindsOfList(RefList list) {
  std::vector<RefKinds> out(static_cast<std::size_t>(RefListSize(list)));
  for (std::size_t s = 0; s < out.size(); ++s) out[s] = RefKindsOf(LookupTables(), list, static_cast<std::int64_t>(s));
  return out;
}

void UpdateRefsToList(RefList list, const std::vector<RefKinds>& before) {
  std::uint32_t changed = 0;
  for (std::size_t s = 0; s < before.size(); ++s) {
    const auto slot = static_cast<std::int64_t>(s);
    if (RefKindsOf(LookupTables(), list, slot) != before[s]) changed |= SettleAfterEdit(Live(), list, slot, before[s]);
  }
  RedrawHolders(changed);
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
