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

namespace {

// Walks every reference to a record of `list` in the holders' records that count (in use,
// the row's condition met, the entries a member count covers): `to`(row, record, slot) gives
// the slot it names from now on, the slot itself to keep it. A none value is passed over, and
// a slot the row cannot name is never written. Returns the holders whose records changed.
template <class To>
std::uint32_t FollowRecords(Codeplug& c, RefList list, To&& to) {
  const Codeplug& k = c;
  std::uint32_t changed = 0;
  for (const RefRow& row : ReferenceRows()) {
    if (row.List != list) continue;
    for (std::size_t i = 0, n = HolderRecords(k, row.Holder); i < n; ++i) {
      if (!HolderInUse(k, row.Holder, i) || !RowHolds(k, row, i)) continue;
      for (std::size_t e = 0, entries = RefEntries(k, row, i); e < entries; ++e) {
        const std::int64_t slot = row.SlotOf(RefValueAt(k, row, i, e));
        if (slot < 0) continue;
        const std::int64_t now = to(row, i, slot);
        if (now == slot || now < 0 || now >= row.Slots) continue;
        SetRefValueAt(c, row, i, e, row.ValueOf(now));
        changed |= RefHolderBit(row.Holder);
      }
    }
  }
  return changed;
}

// Moves the records of a table from slot `from` to `last` - 1 down by one slot, each keeping
// ID = index + 1; the record at `last` is overwritten.
template <class Tbl>
void ShiftRecordsDown(Tbl& table, std::int64_t from, std::int64_t last) {
  const Tbl& k = table;
  for (std::int64_t s = last; s > from; --s) {
    table[static_cast<std::size_t>(s)] = k[static_cast<std::size_t>(s - 1)];
    table[static_cast<std::size_t>(s)].ID = static_cast<decltype(k[0].ID)>(s + 1);
  }
}

}  // namespace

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
  FollowRecords(c, RefList::Contacts, [&](const RefRow& row, std::size_t i, std::int64_t slot) -> std::int64_t {
    if (row.Holder != RefHolder::Channels) {
      const std::int32_t to = mapped(slot);
      return to >= 0 ? to : slot;
    }
    // A channel names its contact by the radio position its decoder noted; once the contact
    // found there has its index, the position is no longer needed.
    const std::int32_t to = mapped(std::as_const(c).Channels[i].Call_ID_Index);
    if (to < 0) return slot;
    c.Channels[i].Call_ID_Index = -1;
    return to;
  });
}

void SwapRefsTo(RefList list, std::int64_t a, std::int64_t b) {
  RedrawHolders(FollowRecords(Live(), list, [a, b](const RefRow&, std::size_t, std::int64_t s) {
    return s == a ? b : s == b ? a : s;
  }));
}

void SwapRecordRefs(std::int16_t a, std::int16_t b, std::int16_t listKind) {
  const ListDesc* d = DescribeNumber(listKind);
  if (d && d->SwapRefs) d->SwapRefs(a, b);
}

void ShiftRefsDown(RefList list, std::int64_t from, std::int64_t last) {
  Codeplug& c = Live();
  std::uint32_t changed = SettleGoneSlot(c, list, last);
  changed |= FollowRecords(c, list, [from, last](const RefRow&, std::size_t, std::int64_t s) {
    return s >= from && s < last ? s + 1 : s;
  });
  RedrawHolders(changed);
}

void ShiftChannelsDown(std::int64_t from) {
  constexpr std::int64_t last = kMemoryChannelCount - 1;
  ShiftRefsDown(RefList::Channels, from, last);
  ShiftRecordsDown(Live().Channels, from, last);
}

void ShiftContactsDown(std::int64_t from) {
  constexpr std::int64_t last = kContactCount - 1;
  ShiftRefsDown(RefList::Contacts, from, last);
  ShiftRecordsDown(Live().Contacts, from, last);
}

std::int16_t HotKeyTypeOfCallType(std::int16_t callType) {
  if (callType == 1) return 0;
  if (callType == 2) return 2;
  return 1;
}

}  // namespace tz
