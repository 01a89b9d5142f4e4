#include "core/field_refs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/lookups.h"
#include "core/value_text.h"

namespace tz {
namespace {

template <class R>
const std::byte* BytesOf(const R& r) {
  return reinterpret_cast<const std::byte*>(&r);
}
template <class R>
std::byte* BytesOf(R& r) {
  return reinterpret_cast<std::byte*>(&r);
}

// Whether slot i of a table holds a record in use: the slots not made yet hold their fresh
// start, never in use, and are not made by asking.
template <class Tbl>
bool MadeInUse(const Tbl& t, std::int64_t i) {
  const auto made = t.Head();
  return i >= 0 && static_cast<std::size_t>(i) < made.size() && InUse(made[static_cast<std::size_t>(i)]);
}

// Writes a whole number into a field of the given storage.
void SetWholeAt(const FieldSpot& spot, std::byte* at, std::int64_t v) {
  const auto put = [at](auto x) { std::memcpy(at, &x, sizeof x); };
  switch (spot.Kind) {
    case Storage::I8: put(static_cast<std::int8_t>(v)); break;
    case Storage::U8: put(static_cast<std::uint8_t>(v)); break;
    case Storage::I16: put(static_cast<std::int16_t>(v)); break;
    case Storage::U16: put(static_cast<std::uint16_t>(v)); break;
    case Storage::I32: put(static_cast<std::int32_t>(v)); break;
    case Storage::U32: put(static_cast<std::uint32_t>(v)); break;
    default: throw std::logic_error("a reference is a whole number");
  }
}

// Record i of a holder in `c`: read through the tables' made slots, written through their
// slots (which notes the change).
template <class C>
auto* HolderAt(C& c, RefHolder h, std::size_t i) {
  const auto at = [i](auto& table) -> auto& {
    if constexpr (std::is_const_v<C>) return table.Head()[i];
    else return table[i];
  };
  switch (h) {
    case RefHolder::Channels: return BytesOf(at(c.Channels));
    case RefHolder::Zones: return BytesOf(at(c.Zones));
    case RefHolder::ScanLists: return BytesOf(at(c.ScanLists));
    case RefHolder::GroupLists: return BytesOf(at(c.GCallList));
    case RefHolder::RoamZones: return BytesOf(at(c.RoamZones));
    case RefHolder::ZoneBars: return BytesOf(at(c.ZoneBars));
    case RefHolder::Alarm: return BytesOf(c.RadioData.alert_Information);
    case RefHolder::QuickCalls: return BytesOf(c.RadioData.OneKeyData.QiuckCall[i]);
    case RefHolder::HotKeys: return BytesOf(c.RadioData.OneKeyData.OneKeys[i]);
    case RefHolder::Settings: return BytesOf(c.RadioData.option);
    case RefHolder::MoreSettings: return BytesOf(c.OptionalEx);
    case RefHolder::Aprs: return BytesOf(c.Aprs);
  }
  return static_cast<decltype(BytesOf(c.Aprs))>(nullptr);
}

// The use flag of a holder's record, for the lists whose records leave use without members;
// nullptr for any other holder.
std::int16_t* UseFlagOf(Codeplug& c, RefHolder h, std::size_t i) {
  switch (h) {
    case RefHolder::Zones: return &c.Zones[i].Valid;
    case RefHolder::ScanLists: return &c.ScanLists[i].Valid;
    case RefHolder::GroupLists: return &c.GCallList[i].Valid;
    case RefHolder::RoamZones: return &c.RoamZones[i].Valid;
    default: return nullptr;
  }
}

// The list whose records a holder is, for the holders whose records leave use without
// members.
bool ListOfHolder(RefHolder h, RefList& list) {
  switch (h) {
    case RefHolder::Zones: list = RefList::Zones; return true;
    case RefHolder::ScanLists: list = RefList::ScanLists; return true;
    case RefHolder::GroupLists: list = RefList::GroupLists; return true;
    case RefHolder::RoamZones: list = RefList::RoamZones; return true;
    default: return false;
  }
}

const std::byte* FieldAt(const Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry) {
  return HolderAt(c, row.Holder, i) + row.Spot.Offset + entry * row.Spot.Stride;
}

}  // namespace

std::int32_t RefListSize(RefList list) {
  switch (list) {
    case RefList::Channels: return kChannelCount;
    case RefList::RadioIds: return kSelfCodeCount;
    case RefList::Zones: return kZoneCount;
    case RefList::ScanLists: return kScanListCount;
    case RefList::Contacts: return kContactCount;
    case RefList::GroupLists: return kGroupListCount;
    case RefList::RoamChannels: return kRoamChannelCount;
    case RefList::RoamZones: return kRoamZoneCount;
    case RefList::FmChannels: return kFmChannelCount;
    case RefList::AmChannels: return kAmChannelCount;
    case RefList::AutoRepOffsets: return kAutoRepFreqCount;
    case RefList::DtmfCodes: return kDtmfCodeCount;
    case RefList::TwoToneCodes: return kTone2CodeCount;
    case RefList::FiveToneCodes: return kTone5CodeCount;
    case RefList::TwoToneDecodes: return kTone2DecodeCount;
    case RefList::QuickCalls: return kQuickCallCount;
    case RefList::PrefabSms: return kSmsCount;
    case RefList::StatusTexts: return kStatusTextCount;
  }
  return 0;
}

bool RefListInUse(const Codeplug& c, RefList list, std::int64_t slot) {
  if (slot < 0 || slot >= RefListSize(list)) return false;
  const auto s = static_cast<std::size_t>(slot);
  const RadioData& radio = c.RadioData;
  switch (list) {
    case RefList::Channels: return MadeInUse(c.Channels, slot);
    case RefList::RadioIds: return MadeInUse(c.SelfCode, slot);
    case RefList::Zones: return MadeInUse(c.Zones, slot);
    case RefList::ScanLists: return MadeInUse(c.ScanLists, slot);
    case RefList::Contacts: return MadeInUse(c.Contacts, slot);
    case RefList::GroupLists: return MadeInUse(c.GCallList, slot);
    case RefList::RoamChannels: return MadeInUse(c.RoamChannels, slot);
    case RefList::RoamZones: return MadeInUse(c.RoamZones, slot);
    case RefList::FmChannels: return MadeInUse(c.FmChannels, slot);
    case RefList::AmChannels: return MadeInUse(c.AmChannels, slot);
    case RefList::AutoRepOffsets: return MadeInUse(c.AutoRepFreqs, slot);
    // A DTMF code has no use flag: it is in use while it has digits.
    case RefList::DtmfCodes: return radio.DTMFData.DTMFEncInfo[s].Length > 0;
    case RefList::TwoToneCodes: return InUse(radio.Tone2Data.tone2inf[s]);
    case RefList::FiveToneCodes: return InUse(radio.Tone5Data.Tone5Info[s]);
    case RefList::TwoToneDecodes: return MadeInUse(c.Tone2Decodes, slot);
    // A quick call is in use while it calls a kind of code.
    case RefList::QuickCalls: return radio.OneKeyData.QiuckCall[s].Kind > 0;
    case RefList::PrefabSms: return MadeInUse(c.PreSMS, slot);
    case RefList::StatusTexts: return InUse(radio.OneKeyData.StatusInformation[s]);
  }
  return false;
}

namespace {

// Whether a channel in use is of the kind (Any, Analog or Digital): an odd type is a digital
// channel.
bool ChannelOfKind(const ChannelData& ch, RefKind kind) {
  switch (kind) {
    case RefKind::Analog: return (ch.Type & 1) == 0;
    case RefKind::Digital: return (ch.Type & 1) != 0;
    default: return kind == RefKind::Any;
  }
}
// Whether a contact in use is of the kind (Any or Group).
bool ContactOfKind(const Contacts& ct, RefKind kind) { return kind == RefKind::Any || ct.Call_Type == 1; }

// Whether the record in use at slot `slot` (of the channels or contacts for a kind but Any)
// is of the kind.
bool OfKind(const Codeplug& c, RefKind kind, std::size_t s) {
  switch (kind) {
    case RefKind::Any: return true;
    case RefKind::Analog:
    case RefKind::Digital: return ChannelOfKind(c.Channels.Head()[s], kind);
    case RefKind::Group: return ContactOfKind(c.Contacts.Head()[s], kind);
  }
  return false;
}

// Whether slot `slot` of the list holds a record in use of the kind, below `slots`.
bool TargetInUse(const Codeplug& c, RefList list, RefKind kind, std::int32_t slots, std::int64_t slot) {
  if (slot < 0 || slot >= slots || !RefListInUse(c, list, slot)) return false;
  return OfKind(c, kind, static_cast<std::size_t>(slot));
}

// The slots of the list `c` may hold in use: a table's made slots (every slot after them holds
// its fresh start, never in use), an array's every entry.
std::int64_t MadeSlots(const Codeplug& c, RefList list) {
  switch (list) {
    case RefList::Channels: return static_cast<std::int64_t>(c.Channels.FreshFrom());
    case RefList::RadioIds: return static_cast<std::int64_t>(c.SelfCode.FreshFrom());
    case RefList::Zones: return static_cast<std::int64_t>(c.Zones.FreshFrom());
    case RefList::ScanLists: return static_cast<std::int64_t>(c.ScanLists.FreshFrom());
    case RefList::Contacts: return static_cast<std::int64_t>(c.Contacts.FreshFrom());
    case RefList::GroupLists: return static_cast<std::int64_t>(c.GCallList.FreshFrom());
    case RefList::RoamChannels: return static_cast<std::int64_t>(c.RoamChannels.FreshFrom());
    case RefList::RoamZones: return static_cast<std::int64_t>(c.RoamZones.FreshFrom());
    case RefList::FmChannels: return static_cast<std::int64_t>(c.FmChannels.FreshFrom());
    case RefList::AmChannels: return static_cast<std::int64_t>(c.AmChannels.FreshFrom());
    case RefList::AutoRepOffsets: return static_cast<std::int64_t>(c.AutoRepFreqs.FreshFrom());
    case RefList::TwoToneDecodes: return static_cast<std::int64_t>(c.Tone2Decodes.FreshFrom());
    case RefList::PrefabSms: return static_cast<std::int64_t>(c.PreSMS.FreshFrom());
    default: return RefListSize(list);
  }
}

// The first slot below `slots` of the list holding a record in use of the kind; -1 when none.
// Only the slots a table made are asked (every slot after them holds its fresh start, never in
// use), and the channels and contacts, which references ask by kind, are read where they lie:
// a codeplug of digital channels is told it has no analog one in a load or two per channel.
std::int64_t FirstTarget(const Codeplug& c, RefList list, RefKind kind, std::int32_t slots) {
  const std::int64_t end = std::min<std::int64_t>(slots, MadeSlots(c, list));
  const auto first = [end](auto made, auto ofKind) -> std::int64_t {
    for (std::int64_t s = 0; s < end; ++s)
      if (const auto& r = made[static_cast<std::size_t>(s)]; InUse(r) && ofKind(r)) return s;
    return -1;
  };
  if (list == RefList::Channels && kind != RefKind::Group)
    return first(c.Channels.Head(), [kind](const ChannelData& ch) { return ChannelOfKind(ch, kind); });
  if (list == RefList::Contacts && (kind == RefKind::Any || kind == RefKind::Group))
    return first(c.Contacts.Head(), [kind](const Contacts& ct) { return ContactOfKind(ct, kind); });
  for (std::int64_t s = 0; s < end; ++s)
    if (TargetInUse(c, list, kind, slots, s)) return s;
  return -1;
}

// The first record of each list and kind that a reference may name (FirstRefTarget), found once
// while one check of many references lasts, in which nothing of the codeplug changes: the
// settings and the alarm that must name a record in use ask the same scan.
class FirstTargets {
 public:
  FirstTargets() { found_.fill(kUnknown); }
  std::int64_t Of(const Codeplug& c, const RefRow& row) {
    // The first of the whole list: a row naming fewer of its slots has none when it lies past them.
    std::int64_t& first = found_[static_cast<std::size_t>(row.List) * kKinds + static_cast<std::size_t>(row.Kind)];
    if (first == kUnknown) first = FirstTarget(c, row.List, row.Kind, RefListSize(row.List));
    return first < row.Slots ? first : -1;
  }

 private:
  static constexpr std::int64_t kUnknown = -2;
  static constexpr std::size_t kKinds = 4;
  std::array<std::int64_t, kRefListCount * kKinds> found_{};
};

}  // namespace

bool RefTargetInUse(const Codeplug& c, const RefRow& row, std::int64_t slot) {
  return TargetInUse(c, row.List, row.Kind, row.Slots, slot);
}

std::int64_t FirstRefTarget(const Codeplug& c, const RefRow& row) { return FirstTarget(c, row.List, row.Kind, row.Slots); }

std::size_t HolderRecords(const Codeplug& c, RefHolder holder) {
  switch (holder) {
    case RefHolder::Channels: return c.Channels.Head().size();
    case RefHolder::Zones: return c.Zones.Head().size();
    case RefHolder::ScanLists: return c.ScanLists.Head().size();
    case RefHolder::GroupLists: return c.GCallList.Head().size();
    case RefHolder::RoamZones: return c.RoamZones.Head().size();
    case RefHolder::ZoneBars: return c.ZoneBars.Head().size();
    case RefHolder::QuickCalls: return kQuickCallCount;
    case RefHolder::HotKeys: return kOneKeyCount;
    default: return 1;
  }
}

bool HolderInUse(const Codeplug& c, RefHolder holder, std::size_t i) {
  switch (holder) {
    case RefHolder::Channels: return InUse(c.Channels.Head()[i]);
    case RefHolder::Zones: return InUse(c.Zones.Head()[i]);
    case RefHolder::ScanLists: return InUse(c.ScanLists.Head()[i]);
    case RefHolder::GroupLists: return InUse(c.GCallList.Head()[i]);
    case RefHolder::RoamZones: return InUse(c.RoamZones.Head()[i]);
    default: return i < HolderRecords(c, holder);
  }
}

bool RowHolds(const Codeplug& c, const RefRow& row, std::size_t i) {
  if (row.WhenSpot.Size == 0) return true;
  return WholeAt(row.WhenSpot, HolderAt(c, row.Holder, i) + row.WhenSpot.Offset) == row.WhenValue;
}

bool RowHoldsIn(const RefRow& row, const void* record) {
  if (row.WhenSpot.Size == 0) return true;
  return WholeAt(row.WhenSpot, static_cast<const std::byte*>(record) + row.WhenSpot.Offset) == row.WhenValue;
}

std::int64_t RefValueIn(const RefRow& row, const void* record, std::size_t entry) {
  return WholeAt(row.Spot, static_cast<const std::byte*>(record) + row.Spot.Offset + entry * row.Spot.Stride);
}

const void* RefFieldAt(const Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry) {
  return FieldAt(c, row, i, entry);
}

std::int64_t RefValueAt(const Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry) {
  return WholeAt(row.Spot, FieldAt(c, row, i, entry));
}

void SetRefValueAt(Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry, std::int64_t value) {
  SetWholeAt(row.Spot, HolderAt(c, row.Holder, i) + row.Spot.Offset + entry * row.Spot.Stride, value);
}

std::size_t RefEntries(const Codeplug& c, const RefRow& row, std::size_t i) {
  if (!row.IsMembers()) return row.Spot.Count;
  const std::int64_t count = WholeAt(row.CountSpot, HolderAt(c, row.Holder, i) + row.CountSpot.Offset);
  return static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, row.Spot.Count));
}

namespace {

// GoneValue, the first records of the lists found through `firsts` while it is given.
std::int64_t GoneValueWith(const Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry,
                           FirstTargets* firsts) {
  const std::int64_t now = RefValueAt(c, row, i, entry);
  switch (row.Gone) {
    case RefGone::ToNone:
      return row.NoneValue();
    case RefGone::ToFirst:
    case RefGone::ToFirstOrKeep: {
      const std::int64_t first = firsts ? firsts->Of(c, row) : FirstRefTarget(c, row);
      if (first >= 0) return row.ValueOf(first);
      return row.Gone == RefGone::ToFirst ? row.NoneValue() : now;
    }
    case RefGone::Drop:
      return now;
    case RefGone::ToFirstMember:
    case RefGone::ToOtherMember: {
      // The first member naming a record in use, side B's other than side A's where there is
      // one; never a member naming nothing while one names a record.
      const RefRow& members = RefOf(row.Members);
      const std::size_t n = RefEntries(c, members, i);
      const bool avoids = row.Gone == RefGone::ToOtherMember;
      const std::int64_t avoidedValue = avoids ? RefValueAt(c, RefOf(Ref::ZoneWorkChannelA), i, 0) : 0;
      const auto avoided = [&](std::int64_t v) { return avoids && v == avoidedValue; };
      std::optional<std::int64_t> named;  // the avoided member, naming a record in use
      for (std::size_t m = 0; m < n; ++m) {
        const std::int64_t slot = members.SlotOf(RefValueAt(c, members, i, m));
        if (slot < 0 || !RefTargetInUse(c, row, slot)) continue;
        if (!avoided(row.ValueOf(slot))) return row.ValueOf(slot);
        if (!named) named = row.ValueOf(slot);
      }
      if (named) return *named;
      // No member names a record in use: a work channel stays a place among the members, the
      // first (side B: other than side A's).
      if (n == 0) return now;
      for (std::size_t m = 0; m < n; ++m)
        if (const std::int64_t v = RefValueAt(c, members, i, m); !avoided(v)) return v;
      return RefValueAt(c, members, i, 0);
    }
  }
  return now;
}

}  // namespace

std::int64_t GoneValue(const Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry) {
  return GoneValueWith(c, row, i, entry, nullptr);
}

namespace {

// The records of a holder in use (HolderInUse), in order: a table's made records asked where
// they lie, so that the 4,000 channels cost a load each.
void HolderRecordsInUse(const Codeplug& c, RefHolder holder, std::vector<std::uint32_t>& out) {
  const auto inUse = [&out](auto made) {
    for (std::size_t i = 0; i < made.size(); ++i)
      if (InUse(made[i])) out.push_back(static_cast<std::uint32_t>(i));
  };
  switch (holder) {
    case RefHolder::Channels: return inUse(c.Channels.Head());
    case RefHolder::Zones: return inUse(c.Zones.Head());
    case RefHolder::ScanLists: return inUse(c.ScanLists.Head());
    case RefHolder::GroupLists: return inUse(c.GCallList.Head());
    case RefHolder::RoamZones: return inUse(c.RoamZones.Head());
    default:
      for (std::size_t i = 0, n = HolderRecords(c, holder); i < n; ++i) out.push_back(static_cast<std::uint32_t>(i));
  }
}

}  // namespace

void RefWatch::Note(const Codeplug& c, std::uint32_t lists, const std::function<bool(RefHolder, std::size_t)>& skip) {
  noted_.clear();
  // A list whose records leave use without members changes with the list its members name,
  // and keeps its numbers.
  for (bool grew = true; grew;) {
    grew = false;
    for (const RefRow& row : ReferenceRows()) {
      RefList holderList{};
      if (!row.IsMembers() || (lists & RefListBit(row.List)) == 0 || !ListOfHolder(row.Holder, holderList)) continue;
      if ((lists & RefListBit(holderList)) == 0) {
        lists |= RefListBit(holderList);
        grew = true;
      }
    }
  }
  // The records of each holder in use whose references are not read again, found once for all
  // the holder's rows.
  std::array<std::vector<std::uint32_t>, kRefHolderCount> records;
  std::uint32_t found = 0;  // bit n: the records of RefHolder n are found
  for (const RefRow& row : ReferenceRows()) {
    if ((lists & RefListBit(row.List)) == 0) continue;
    std::vector<std::uint32_t>& asked = records[static_cast<std::size_t>(row.Holder)];
    if ((found & RefHolderBit(row.Holder)) == 0) {
      found |= RefHolderBit(row.Holder);
      HolderRecordsInUse(c, row.Holder, asked);
      std::erase_if(asked, [&](std::uint32_t i) { return skip(row.Holder, i); });
    }
    for (const std::uint32_t i : asked)
      if (RowHolds(c, row, i)) NoteRecord(c, row, i, false, i);
  }
}

void RefWatch::NoteRecord(const Codeplug& c, const RefRow& row, std::uint32_t i, bool kept, std::uint32_t at) {
  for (std::size_t e = 0, entries = RefEntries(c, row, i); e < entries; ++e) {
    const std::int64_t v = RefValueAt(c, row, i, e);
    const std::int64_t slot = row.SlotOf(v);
    // A none value names nothing, now as later (a record keeping it is given it as it was). A
    // record of another kind than the row's is one the reference may not name, which stands
    // only where its row leaves it.
    const Named what = slot < 0                          ? Named::Other
                       : RefTargetInUse(c, row, slot)    ? Named::Record
                       : RefListInUse(c, row.List, slot) ? Named::Other
                                                         : Named::Empty;
    if (slot < 0 && !kept) continue;
    noted_.push_back({static_cast<std::uint8_t>(row.Id), at, static_cast<std::uint16_t>(e), what, v, kept});
  }
}

void RefWatch::NoteKeptAt(const Codeplug& c, const RefRow& row, std::uint32_t old, std::uint32_t now) {
  if (old >= HolderRecords(c, row.Holder) || !HolderInUse(c, row.Holder, old) || !RowHolds(c, row, old)) return;
  NoteRecord(c, row, old, true, now);
}

std::optional<std::int64_t> RefWatch::Found(const Codeplug& c, const Follow& follow, const Noted& n) const {
  const RefRow& row = ReferenceRows()[n.Row];
  const std::int64_t slot = row.SlotOf(n.Value);
  // A value naming no slot names nothing, now as later.
  if (slot < 0) return n.Value;
  if (n.What == Named::Other) {
    // A row that must name a record in use of its kind names nothing by such a value, which
    // stands only as what its row gives (an alarm channel with no channel of its kind): kept.
    if (!row.KeepsUnused) return n.Value;
    // Any other row names the record in use of another kind all the same (a receive group
    // list's member naming an All Call contact): it follows it to its counterpart, of
    // whichever kind, and without one (a contact the import deleted) takes what its row gives,
    // as a reference to a record of its kind does.
    const std::int64_t now = follow(row.List, slot);
    if (now < 0 || !RefListInUse(c, row.List, now)) return std::nullopt;
    return row.ValueOf(now);
  }
  if (n.What == Named::Empty) {
    // A reference to nothing names nothing: it keeps its number while no record came there.
    if (RefListInUse(c, row.List, slot)) return std::nullopt;
    return n.Value;
  }
  const std::int64_t now = Counterpart(c, follow, row.List, slot);
  if (now < 0 || !RefTargetInUse(c, row, now)) return std::nullopt;
  return row.ValueOf(now);
}

std::int64_t RefWatch::Counterpart(const Codeplug& c, const Follow& follow, RefList list, std::int64_t slot) {
  const std::int64_t now = follow(list, slot);
  return now >= 0 && RefListInUse(c, list, now) ? now : -1;
}

namespace {

TakenAway*& CurrentTakenAway() {
  static TakenAway* current = nullptr;
  return current;
}

}  // namespace

TakenAway::TakenAway(const Codeplug& c, const Codeplug& image, std::uint32_t lists, RefWatch::Follow follow)
    : lists_(lists), follow_(std::move(follow)) {
  // The lists whose records cells name by name; the others are named by number alone, kept by
  // the watch.
  const auto each = [&](auto visit) {
    visit(RefList::Channels, &Codeplug::Channels);
    visit(RefList::RadioIds, &Codeplug::SelfCode);
    visit(RefList::Zones, &Codeplug::Zones);
    visit(RefList::ScanLists, &Codeplug::ScanLists);
    visit(RefList::Contacts, &Codeplug::Contacts);
    visit(RefList::GroupLists, &Codeplug::GCallList);
    visit(RefList::RoamChannels, &Codeplug::RoamChannels);
    visit(RefList::RoamZones, &Codeplug::RoamZones);
  };
  std::uint32_t namedByName = 0;
  each([&](RefList list, auto) { namedByName |= RefListBit(list); });
  lists_ &= namedByName;
  // Where every list kept is the file image's by copy (a codeplug new, just opened or saved: the
  // common first import), the image is what they were, and the import does not write it: a copy
  // would make the pages of thousands of channel slots for nothing.
  bool asImage = true;
  each([&](RefList list, auto member) {
    if ((lists_ & RefListBit(list)) != 0 && !(c.*member).EqualByCopy(image.*member)) asImage = false;
  });
  if (asImage) {
    before_ = &image;
    return;
  }
  own_ = std::make_unique<Codeplug>();
  each([&](RefList list, auto member) {
    if ((lists_ & RefListBit(list)) != 0) (*own_).*member = c.*member;
  });
  before_ = own_.get();
}

TakenAway::~TakenAway() {
  if (CurrentTakenAway() == this) CurrentTakenAway() = nullptr;
}

bool TakenAway::Gone(const Codeplug& now, RefList list, std::int64_t slot) const {
  return (lists_ & RefListBit(list)) != 0 && RefListInUse(*before_, list, slot) &&
         RefWatch::Counterpart(now, follow_, list, slot) < 0;
}

bool TakenAway::AnyGone(const Codeplug& now, RefList list) const {
  if ((lists_ & RefListBit(list)) == 0) return false;
  for (std::int64_t slot = 0, n = RefListSize(list); slot < n; ++slot)
    if (Gone(now, list, slot)) return true;
  return false;
}

void TakenAway::Settle(Codeplug& c, Ref id, std::size_t record, std::size_t entry, std::int64_t slot) {
  const RefRow& row = RefOf(id);
  const std::int64_t to = GoneValue(c, row, record, entry);
  SetRefValueAt(c, row, record, entry, to);
  settled_.push_back({RefusedField{RefFieldAt(c, row, record, entry), row.Spot.Size}, NumberText(row.ValueOf(slot)),
                      NumberText(to), {}});
  settledAt_.emplace_back(id, record, entry);
}

bool TakenAway::SettledHere(Ref id, std::size_t record, std::size_t entry) const {
  return std::find(settledAt_.begin(), settledAt_.end(), std::make_tuple(id, record, entry)) != settledAt_.end();
}

TakenAway* TakenAway::Current() { return CurrentTakenAway(); }

TakenAway::Scope::Scope(TakenAway& t) { CurrentTakenAway() = &t; }
TakenAway::Scope::~Scope() { CurrentTakenAway() = nullptr; }

std::vector<RefHolder> RefWatch::Holders() const {
  std::vector<RefHolder> out;
  for (const Noted& n : noted_) {
    const RefHolder h = ReferenceRows()[n.Row].Holder;
    if (std::find(out.begin(), out.end(), h) == out.end()) out.push_back(h);
  }
  return out;
}

void RefWatch::SettleMembers(Codeplug& c, const Follow& follow, std::vector<TakenValue>& changed,
                             std::vector<Emptied>* emptied) {
  // The noted members of each member list together, in the order of their entries (as noted).
  std::vector<const Noted*> members;
  for (const Noted& n : noted_)
    if (ReferenceRows()[n.Row].IsMembers()) members.push_back(&n);
  const Codeplug& k = c;
  for (std::size_t first = 0; first < members.size();) {
    const Noted& head = *members[first];
    std::size_t last = first;
    while (last < members.size() && members[last]->Row == head.Row && members[last]->Record == head.Record) ++last;
    const RefRow& row = ReferenceRows()[head.Row];
    const std::size_t count = RefEntries(k, row, head.Record);
    // Each member as it follows its record; one without a counterpart leaves, and those after
    // it move up.
    std::vector<std::int64_t> kept;
    kept.reserve(count);
    std::size_t at = first;
    for (std::size_t e = 0; e < count; ++e) {
      const std::int64_t v = RefValueAt(k, row, head.Record, e);
      while (at < last && members[at]->Entry < e) ++at;
      if (at == last || members[at]->Entry != e || members[at]->Value != v) {
        kept.push_back(v);
        continue;
      }
      if (const std::optional<std::int64_t> now = Found(k, follow, *members[at])) {
        kept.push_back(*now);
        continue;
      }
      changed.push_back({RefusedField{FieldAt(k, row, head.Record, e), row.Spot.Size}, NumberText(v), "-1", {}});
    }
    for (std::size_t e = 0; e < count; ++e) {
      const std::int64_t v = e < kept.size() ? kept[e] : -1;
      if (RefValueAt(k, row, head.Record, e) != v) SetRefValueAt(c, row, head.Record, e, v);
    }
    if (kept.size() != count) {
      SetWholeAt(row.CountSpot, HolderAt(c, row.Holder, head.Record) + row.CountSpot.Offset,
                 static_cast<std::int64_t>(kept.size()));
      if (kept.empty())
        if (std::int16_t* valid = UseFlagOf(c, row.Holder, head.Record); valid && *valid > 0) {
          if (emptied)
            emptied->push_back({row.Holder, head.Record, changed.size()});
          else
            changed.push_back({RefusedField::Of(*valid), NumberText(*valid), "0", {}});
          *valid = 0;
        }
    }
    first = last;
  }
}

void RefWatch::SettleOthers(Codeplug& c, const Follow& follow, std::vector<TakenValue>& changed) {
  const Codeplug& k = c;
  for (const Noted& n : noted_) {
    const RefRow& row = ReferenceRows()[n.Row];
    if (row.IsMembers()) continue;
    // The record the reference stands in now: for a kept one the record the import gave anew,
    // given the reference as it was.
    const auto i = static_cast<std::size_t>(n.Record);
    if (i >= HolderRecords(k, row.Holder)) continue;
    if (!HolderInUse(k, row.Holder, i)) continue;
    if (n.Kept) {
      if (!RowHolds(k, row, i)) continue;
      if (RefValueAt(k, row, i, n.Entry) != n.Value) SetRefValueAt(c, row, i, n.Entry, n.Value);
    } else if (RefValueAt(k, row, i, n.Entry) != n.Value) {
      continue;
    }
    if (const std::optional<std::int64_t> now = Found(k, follow, n)) {
      // The record's counterpart (or the empty slot): nothing is listed.
      if (*now != n.Value) SetRefValueAt(c, row, i, n.Entry, *now);
      continue;
    }
    const std::int64_t to = GoneValue(k, row, i, n.Entry);
    if (to == n.Value) continue;
    SetRefValueAt(c, row, i, n.Entry, to);
    changed.push_back({RefusedField{FieldAt(k, row, i, n.Entry), row.Spot.Size}, NumberText(n.Value),
                       NumberText(to), {}});
  }
}

RefKinds RefKindsOf(const Codeplug& c, RefList list, std::int64_t slot) {
  if (!RefListInUse(c, list, slot)) return 0;
  const auto s = static_cast<std::size_t>(slot);
  RefKinds kinds = RefKindBit(RefKind::Any);
  // An odd type is a digital channel.
  if (list == RefList::Channels)
    kinds |= RefKindBit((c.Channels.Head()[s].Type & 1) != 0 ? RefKind::Digital : RefKind::Analog);
  if (list == RefList::Contacts && c.Contacts.Head()[s].Call_Type == 1) kinds |= RefKindBit(RefKind::Group);
  return kinds;
}

namespace {

// The rows of `list` that name `slot` and whose kind is among `kinds`.
bool EditRowConcerns(const RefRow& row, RefList list, std::int64_t slot, RefKinds kinds) {
  return row.List == list && slot < row.Slots && (kinds & RefKindBit(row.Kind)) != 0;
}

// A row whose reference takes the first record in use that qualifies when its own goes, and so
// takes the only one when it comes: one that keeps its value without a record, and one that
// must name a record in use.
bool EditRowTakesFirst(const RefRow& row) {
  return row.Gone == RefGone::ToFirstOrKeep || (row.Gone == RefGone::ToFirst && !row.KeepsUnused);
}

void SettleLeftRecord(Codeplug& c, RefList list, std::int64_t slot, RefKinds before, std::uint32_t& changed) {
  const Codeplug& k = c;
  const RefKinds lost = static_cast<RefKinds>(before & ~RefKindsOf(k, list, slot));
  if (lost == 0) return;
  // The members first, so that a zone's work channels find the members that stay.
  std::vector<std::pair<RefList, std::size_t>> emptied;
  for (const RefRow& row : ReferenceRows()) {
    if (!row.IsMembers() || !EditRowConcerns(row, list, slot, lost)) continue;
    const std::int64_t gone = row.ValueOf(slot);
    for (std::size_t i = 0, n = HolderRecords(k, row.Holder); i < n; ++i) {
      if (!HolderInUse(k, row.Holder, i)) continue;
      const std::size_t count = RefEntries(k, row, i);
      // Read where the entries lie, so that a list without the member is passed over fast.
      const std::byte* at = FieldAt(k, row, i, 0);
      std::size_t first = 0;
      while (first < count && WholeAt(row.Spot, at + first * row.Spot.Stride) != gone) ++first;
      if (first == count) continue;
      std::size_t kept = first;
      for (std::size_t e = first + 1; e < count; ++e) {
        const std::int64_t v = RefValueAt(k, row, i, e);
        if (v == gone) continue;
        SetRefValueAt(c, row, i, kept++, v);
      }
      // The members after it moved up; the places after them are emptied.
      for (std::size_t e = kept; e < count; ++e) SetRefValueAt(c, row, i, e, -1);
      SetWholeAt(row.CountSpot, HolderAt(c, row.Holder, i) + row.CountSpot.Offset, static_cast<std::int64_t>(kept));
      changed |= RefHolderBit(row.Holder);
      RefList holderList{};
      if (kept == 0 && ListOfHolder(row.Holder, holderList))
        if (std::int16_t* valid = UseFlagOf(c, row.Holder, i); valid && *valid > 0) {
          *valid = 0;
          emptied.emplace_back(holderList, i);
        }
    }
  }
  for (const RefRow& row : ReferenceRows()) {
    if (row.IsMembers() || !EditRowConcerns(row, list, slot, lost)) continue;
    const std::int64_t gone = row.ValueOf(slot);
    // What the reference takes is the same for every record but a zone's work channel (its
    // own members): found once, not once for each of many references to one record.
    const bool perRecord = row.Gone == RefGone::ToFirstMember || row.Gone == RefGone::ToOtherMember;
    std::optional<std::int64_t> same;
    for (std::size_t i = 0, n = HolderRecords(k, row.Holder); i < n; ++i) {
      if (!HolderInUse(k, row.Holder, i) || !RowHolds(k, row, i)) continue;
      for (std::size_t e = 0, entries = RefEntries(k, row, i); e < entries; ++e) {
        if (RefValueAt(k, row, i, e) != gone) continue;
        if (!perRecord && !same) same = GoneValue(k, row, i, e);
        const std::int64_t to = perRecord ? GoneValue(k, row, i, e) : *same;
        if (to == gone) continue;
        SetRefValueAt(c, row, i, e, to);
        changed |= RefHolderBit(row.Holder);
      }
    }
  }
  // A list left without members left use: the references to it follow.
  for (const auto& [holderList, i] : emptied)
    SettleLeftRecord(c, holderList, static_cast<std::int64_t>(i), RefKindBit(RefKind::Any), changed);
}

void TakeOnlyRecord(Codeplug& c, RefList list, std::int64_t slot, RefKinds before, std::uint32_t& changed) {
  const Codeplug& k = c;
  const RefKinds gained = static_cast<RefKinds>(RefKindsOf(k, list, slot) & ~before);
  if (gained == 0) return;
  for (const RefRow& row : ReferenceRows()) {
    if (!EditRowTakesFirst(row) || !EditRowConcerns(row, list, slot, gained)) continue;
    bool only = true;
    for (std::int64_t s = 0; s < row.Slots && only; ++s) only = s == slot || !RefTargetInUse(k, row, s);
    if (!only) continue;
    for (std::size_t i = 0, n = HolderRecords(k, row.Holder); i < n; ++i) {
      if (!HolderInUse(k, row.Holder, i) || !RowHolds(k, row, i)) continue;
      for (std::size_t e = 0, entries = RefEntries(k, row, i); e < entries; ++e) {
        const std::int64_t v = RefValueAt(k, row, i, e);
        if (row.IsNone(v) || RefTargetInUse(k, row, row.SlotOf(v))) continue;
        SetRefValueAt(c, row, i, e, row.ValueOf(slot));
        changed |= RefHolderBit(row.Holder);
      }
    }
  }
}

}  // namespace

std::uint32_t SettleAfterEdit(Codeplug& c, RefList list, std::int64_t slot, RefKinds before) {
  std::uint32_t changed = 0;
  SettleLeftRecord(c, list, slot, before, changed);
  TakeOnlyRecord(c, list, slot, before, changed);
  return changed;
}

std::uint32_t SettleGoneSlot(Codeplug& c, RefList list, std::int64_t slot) {
  // Every kind a record could have had: each reference to the slot is concerned.
  constexpr RefKinds kEveryKind = RefKindBit(RefKind::Any) | RefKindBit(RefKind::Analog) |
                                  RefKindBit(RefKind::Digital) | RefKindBit(RefKind::Group);
  std::uint32_t changed = 0;
  SettleLeftRecord(c, list, slot, kEveryKind, changed);
  return changed;
}

const RefRow* RefRowOfField(RefHolder holder, std::string_view field) {
  for (const RefRow& row : ReferenceRows())
    if (row.Holder == holder && row.Field == field) return &row;
  return nullptr;
}

std::string RefSlotText(const RefRow& row, std::int64_t value) { return std::to_string(value - row.Base + 1); }

// ---- Which references may stand.

namespace {

// More rounds of taking than any codeplug needs (the members, then the others, then nothing).
constexpr int kReferenceRounds = 8;

// The use flag of a holder's record, for the lists whose records leave use without members;
// nullptr for any other holder.
const std::int16_t* UseFlagIn(const Codeplug& c, RefHolder h, std::size_t i) {
  switch (h) {
    case RefHolder::Zones: return &c.Zones.Head()[i].Valid;
    case RefHolder::ScanLists: return &c.ScanLists.Head()[i].Valid;
    case RefHolder::GroupLists: return &c.GCallList.Head()[i].Valid;
    case RefHolder::RoamZones: return &c.RoamZones.Head()[i].Valid;
    default: return nullptr;
  }
}

bool IsMemberOf(const Codeplug& c, const RefRow& row, std::size_t i, std::int64_t v) {
  const RefRow& members = RefOf(row.Members);
  const std::size_t n = RefEntries(c, members, i);
  // The zones' members, 16-bit places one after the other: compared as stored.
  if (members.Spot.Kind == Storage::I16 && members.Spot.Stride == sizeof(std::int16_t)) {
    const auto* first = static_cast<const std::byte*>(RefFieldAt(c, members, i, 0));
    for (std::size_t m = 0; m < n; ++m) {
      std::int16_t place;
      std::memcpy(&place, first + m * sizeof place, sizeof place);
      if (place == v) return true;
    }
    return false;
  }
  for (std::size_t m = 0; m < n; ++m)
    if (RefValueAt(c, members, i, m) == v) return true;
  return false;
}

// A member taken out of its list: those after it move up and the place after them is emptied,
// in whichever copy of the record the value is taken into.
TakenValue MemberTakenOut(const Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry) {
  const std::byte* at = FieldAt(c, row, i, entry);
  const RefRow* r = &row;
  return {RefusedField{at, row.Spot.Size}, NumberText(RefValueAt(c, row, i, entry)), "-1", [r, entry](void* p) {
            std::byte* record = static_cast<std::byte*>(p) - r->Spot.Offset - entry * r->Spot.Stride;
            std::byte* countAt = record + r->CountSpot.Offset;
            const std::int64_t count = std::clamp<std::int64_t>(WholeAt(r->CountSpot, countAt), 0, r->Spot.Count);
            if (static_cast<std::int64_t>(entry) >= count) return;
            const auto at = [&](std::int64_t e) { return record + r->Spot.Offset + static_cast<std::size_t>(e) * r->Spot.Stride; };
            for (auto e = static_cast<std::int64_t>(entry); e + 1 < count; ++e) SetWholeAt(r->Spot, at(e), WholeAt(r->Spot, at(e + 1)));
            SetWholeAt(r->Spot, at(count - 1), -1);
            SetWholeAt(r->CountSpot, countAt, count - 1);
          }};
}

TakenValue ReferenceTaken(const Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry) {
  const std::int64_t to = GoneValue(c, row, i, entry);
  const FieldSpot spot = row.Spot;
  return {RefusedField{FieldAt(c, row, i, entry), row.Spot.Size}, NumberText(RefValueAt(c, row, i, entry)),
          NumberText(to), [spot, to](void* p) { SetWholeAt(spot, static_cast<std::byte*>(p), to); }};
}

// What the walk asks of a row, decided once per row.
enum class RowAsk : std::uint8_t {
  Nothing,  // every value the field may hold stands: it is never looked at
  Slots,    // a value among the row's slots or none values stands; any other asks the rule
  Rule,     // every value asks the rule
};

// The values a row's field may hold: its statement's, or where it has none whatever its
// storage holds (a channel's roaming zone, which the radio does not carry). nullopt for a
// field whose values are too many to go through.
struct HeldValues {
  std::int64_t Lo = 0, Hi = -1;
  const FieldValues* Stated = nullptr;
};
std::optional<HeldValues> ValuesHeldBy(const RefRow& row) {
  const std::string f(row.Field);
  const FieldValues* stated = nullptr;
  switch (row.Holder) {
    case RefHolder::Channels: stated = StatedValues<ChannelData>(f); break;
    case RefHolder::Zones: stated = StatedValues<zones>(f); break;
    case RefHolder::ScanLists: stated = StatedValues<ScanList>(f); break;
    case RefHolder::GroupLists: stated = StatedValues<GroupCallS_64>(f); break;
    case RefHolder::RoamZones: stated = StatedValues<Cur_RomaZones>(f); break;
    case RefHolder::ZoneBars: stated = StatedValues<ZoneBarData>(f); break;
    case RefHolder::Alarm: stated = StatedValues<alert_Information>(f); break;
    case RefHolder::QuickCalls: stated = StatedValues<OneKeyData>("QiuckCall." + f); break;
    case RefHolder::HotKeys: stated = StatedValues<OneKeyData>("OneKeys." + f); break;
    case RefHolder::Settings: stated = StatedValues<option>(f); break;
    case RefHolder::MoreSettings: stated = StatedValues<Optional_Ex>(f); break;
    case RefHolder::Aprs: stated = StatedValues<APRS_Information>(f); break;
  }
  if (stated) {
    if (stated->Kind != FieldValues::Form::Whole) return std::nullopt;
    return HeldValues{stated->Least(), stated->Most(), stated};
  }
  switch (row.Spot.Kind) {
    case Storage::I8: return HeldValues{INT8_MIN, INT8_MAX};
    case Storage::U8: return HeldValues{0, UINT8_MAX};
    case Storage::I16: return HeldValues{INT16_MIN, INT16_MAX};
    case Storage::U16: return HeldValues{0, UINT16_MAX};
    default: return std::nullopt;
  }
}

RowAsk AskOf(const RefRow& row) {
  // A work channel asks its zone's members; a row that must name a record in use asks the
  // records of its list.
  if (row.AmongMembers || !row.KeepsUnused) return RowAsk::Rule;
  // A member list's values are stated by the row alone.
  if (row.IsMembers()) return RowAsk::Slots;
  const std::optional<HeldValues> held = ValuesHeldBy(row);
  if (!held) return RowAsk::Slots;
  const FieldValues* stated = held->Stated;
  const auto stands = [&row](std::int64_t v) { return RefWithinSlots(row, v); };
  if (stated && stated->HasFresh && !stands(stated->Fresh)) return RowAsk::Slots;
  if (stated && stated->ListSize > 0)
    return std::all_of(stated->List, stated->List + stated->ListSize, stands) ? RowAsk::Nothing : RowAsk::Slots;
  // A range wider than the slots and none values together cannot lie among them; else every
  // value below the slots and above them is a none value (a few at the most, the first other
  // one ends the look).
  if (held->Hi - held->Lo >= std::int64_t{row.Slots} + row.NoneCount) return RowAsk::Slots;
  const std::int64_t slotsEnd = std::int64_t{row.Base} + row.Slots;
  for (std::int64_t v = held->Lo; v <= held->Hi && v < row.Base; ++v)
    if (!stands(v)) return RowAsk::Slots;
  for (std::int64_t v = std::max(held->Lo, slotsEnd); v <= held->Hi; ++v)
    if (!stands(v)) return RowAsk::Slots;
  return RowAsk::Nothing;
}

// The rows of one holder that the walk asks, its member list apart.
struct HolderWalk {
  RefHolder Holder{};
  const RefRow* Members = nullptr;
  std::uint8_t Count = 0;
  std::array<const RefRow*, kRefCount> Rows{};
  std::array<RowAsk, kRefCount> Asks{};
  bool Empty() const { return !Members && Count == 0; }
};

// Every holder's walk, made once: the rows whose every value stands are left out, and a
// holder left with none is not walked at all.
const std::array<HolderWalk, kRefHolderCount>& HolderWalks() {
  static const std::array<HolderWalk, kRefHolderCount> walks = [] {
    std::array<HolderWalk, kRefHolderCount> out{};
    for (int h = 0; h < kRefHolderCount; ++h) out[static_cast<std::size_t>(h)].Holder = static_cast<RefHolder>(h);
    for (const RefRow& row : ReferenceRows()) {
      HolderWalk& w = out[static_cast<std::size_t>(row.Holder)];
      if (row.IsMembers()) {
        if (w.Members) throw std::logic_error("one member list per holder");
        w.Members = &row;
        continue;
      }
      const RowAsk ask = AskOf(row);
      if (ask == RowAsk::Nothing) continue;
      w.Rows[w.Count] = &row;
      w.Asks[w.Count] = ask;
      ++w.Count;
    }
    return out;
  }();
  return walks;
}

// Whether entry `entry` of the row's field in record `i`, in use and its row's condition met,
// may stand; the first records of the lists found through `firsts` while it is given.
bool StandsInRecord(const Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry,
                    FirstTargets* firsts = nullptr) {
  const std::int64_t v = RefValueAt(c, row, i, entry);
  if (row.AmongMembers) return IsMemberOf(c, row, i, v) || GoneValueWith(c, row, i, entry, firsts) == v;
  if (row.IsNone(v)) return true;
  const std::int64_t slot = row.SlotOf(v);
  if (slot >= 0 && (row.KeepsUnused || RefTargetInUse(c, row, slot))) return true;
  // A member has nothing else to take: it leaves its list.
  return !row.IsMembers() && GoneValueWith(c, row, i, entry, firsts) == v;
}

// RefStands, the first records of the lists found through `firsts` while it is given.
bool RefStandsWith(const Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry, FirstTargets* firsts) {
  if (i >= HolderRecords(c, row.Holder) || !HolderInUse(c, row.Holder, i) || !RowHolds(c, row, i)) return true;
  return StandsInRecord(c, row, i, entry, firsts);
}

// The members of a list that count, as stored one after the other: the places before `asked`
// whose values lie in [lo, hi) stand. Returns whether every one does.
template <class T>
bool MembersWithin(const std::byte* first, std::size_t asked, std::int64_t lo, std::int64_t hi) {
  const T* members = reinterpret_cast<const T*>(first);
  const auto span = static_cast<std::uint64_t>(hi - lo);
  std::uint64_t outside = 0;
  for (std::size_t e = 0; e < asked; ++e) outside |= static_cast<std::uint64_t>(members[e] - lo) >= span;
  return outside == 0;
}

// The entries of a member list that the rule asks (RefEntriesAsked), read from the record's
// bytes.
template <class T>
std::size_t AskedMembers(const std::byte* first, std::size_t n, bool endsAtEmpty) {
  if (!endsAtEmpty) return n;
  const T* members = reinterpret_cast<const T*>(first);
  return static_cast<std::size_t>(std::find_if(members, members + n, [](T v) { return v < 0; }) - members);
}

// What the walk meets that may not stand.
enum class Met : std::uint8_t {
  Member,  // a member past its list: it leaves the list
  Emptied, // a list whose every member leaves it: it leaves use
  Other,   // any other reference: it takes its GoneValue
};

// Calls f(met, row, record, entry) for every reference of `c` that may not stand, holder by
// holder and record by record, a record's rows asked together: its members first, the later
// ones first (taking one out leaves the places of the earlier ones), then whether the list
// leaves use, then its other rows. Stops when f returns false. Rows whose every value stands
// are not looked at: the walk is asked of a codeplug whose fields hold what their statements
// let them (every way in takes the statement first, and the write refuses it first).
template <class F>
void EachReferenceOutside(const Codeplug& c, F&& f) {
  for (const HolderWalk& w : HolderWalks()) {
    if (w.Empty()) continue;
    for (std::size_t i = 0, n = HolderRecords(c, w.Holder); i < n; ++i) {
      if (!HolderInUse(c, w.Holder, i)) continue;
      if (const RefRow* m = w.Members; m && RowHolds(c, *m, i)) {
        const std::size_t count = RefEntries(c, *m, i);
        const auto* first = static_cast<const std::byte*>(RefFieldAt(c, *m, i, 0));
        const std::int64_t lo = m->Base, hi = std::int64_t{m->Base} + m->Slots;
        const bool plain = m->KeepsUnused && m->Spot.Stride == m->Spot.Size;
        std::size_t asked = 0;
        bool within = false;
        if (plain && m->Spot.Kind == Storage::I16) {
          asked = AskedMembers<std::int16_t>(first, count, m->EndsAtEmpty);
          within = MembersWithin<std::int16_t>(first, asked, lo, hi);
        } else if (plain && m->Spot.Kind == Storage::I32) {
          asked = AskedMembers<std::int32_t>(first, count, m->EndsAtEmpty);
          within = MembersWithin<std::int32_t>(first, asked, lo, hi);
        } else {
          asked = RefEntriesAsked(c, *m, i);
        }
        std::size_t out = 0;
        if (!within)
          for (std::size_t e = asked; e-- > 0;)
            if (!StandsInRecord(c, *m, i, e)) {
              ++out;
              if (!f(Met::Member, *m, i, e)) return;
            }
        // A list whose every member leaves it leaves use (one the file holds in use without
        // members stays, as the files and the windows keep it).
        if (out > 0 && out == asked && !f(Met::Emptied, *m, i, 0)) return;
      }
      const std::byte* record = HolderAt(c, w.Holder, i);
      for (std::uint8_t r = 0; r < w.Count; ++r) {
        const RefRow& row = *w.Rows[r];
        if (!RowHoldsIn(row, record)) continue;
        for (std::size_t e = 0, entries = row.Spot.Count; e < entries; ++e) {
          if (w.Asks[r] == RowAsk::Slots && RefWithinSlots(row, RefValueIn(row, record, e))) continue;
          if (!StandsInRecord(c, row, i, e) && !f(Met::Other, row, i, e)) return;
        }
      }
    }
  }
}

// A list left out of use: its use flag 1 -> 0.
TakenValue ListLeavesUse(const Codeplug& c, const RefRow& members, std::size_t i) {
  return TakenNumber(*UseFlagIn(c, members.Holder, i), std::int16_t{0});
}

}  // namespace

std::size_t RefEntriesAsked(const Codeplug& c, const RefRow& row, std::size_t i) {
  const std::size_t n = RefEntries(c, row, i);
  if (!row.EndsAtEmpty) return n;
  for (std::size_t e = 0; e < n; ++e)
    if (RefValueAt(c, row, i, e) < 0) return e;
  return n;
}

bool RefWithinSlots(const RefRow& row, std::int64_t value) { return row.IsNone(value) || row.SlotOf(value) >= 0; }

bool RefStands(const Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry) {
  return RefStandsWith(c, row, i, entry, nullptr);
}

bool RefWatch::AllStand(const Codeplug& c) const {
  // What a reference that names no record it may name takes is the same for every record of
  // its row but a work channel: asked once for each row and value. The first record of a list
  // and kind that such a reference would take is found once for the whole check.
  FirstTargets firsts;
  std::set<std::pair<std::uint8_t, std::int64_t>> standing;  // rows and values found standing
  for (std::size_t k = 0; k < noted_.size(); ++k) {
    const Noted& n = noted_[k];
    const RefRow& row = ReferenceRows()[n.Row];
    if (n.Kept) continue;
    if (n.Record >= HolderRecords(c, row.Holder) || !HolderInUse(c, row.Holder, n.Record)) continue;
    if (row.IsMembers() || row.AmongMembers) {
      // Its members moved up where one left: the list asked whole, once.
      if (k > 0 && noted_[k - 1].Row == n.Row && noted_[k - 1].Record == n.Record) continue;
      for (std::size_t e = 0, entries = RefEntriesAsked(c, row, n.Record); e < entries; ++e)
        if (!RefStandsWith(c, row, n.Record, e, &firsts)) return false;
      continue;
    }
    const std::int64_t v = RefValueAt(c, row, n.Record, n.Entry);
    if (row.IsNone(v) || RefTargetInUse(c, row, row.SlotOf(v))) continue;
    if (standing.contains({n.Row, v})) continue;
    if (!RefStandsWith(c, row, n.Record, n.Entry, &firsts)) return false;
    standing.emplace(n.Row, v);
  }
  return true;
}

std::vector<TakenValue> TakeOutsideReferences(const Codeplug& c) {
  // Members first and alone: the lists they leave out of use change what the others may name.
  std::vector<TakenValue> members, others;
  // The record whose work channel this round takes: its other work channel, which takes the
  // first member other than the work channel, waits for the next round to see the one taken.
  std::optional<std::size_t> workTaken;
  EachReferenceOutside(c, [&](Met met, const RefRow& row, std::size_t i, std::size_t e) {
    switch (met) {
      case Met::Member: members.push_back(MemberTakenOut(c, row, i, e)); break;
      case Met::Emptied: members.push_back(ListLeavesUse(c, row, i)); break;
      case Met::Other:
        if (!members.empty()) break;
        if (row.Gone == RefGone::ToOtherMember && workTaken == i) break;
        if (row.Id == Ref::ZoneWorkChannelA) workTaken = i;
        others.push_back(ReferenceTaken(c, row, i, e));
        break;
    }
    return true;
  });
  return members.empty() ? others : members;
}

std::vector<MembersTakenOut> TakeMembersBelowZero(Codeplug& c) {
  std::vector<MembersTakenOut> out;
  const Codeplug& k = c;
  for (const RefRow& row : ReferenceRows()) {
    if (!row.IsMembers() || row.EndsAtEmpty) continue;
    for (std::size_t i = 0, n = HolderRecords(k, row.Holder); i < n; ++i) {
      if (!HolderInUse(k, row.Holder, i)) continue;
      std::size_t count = RefEntries(k, row, i);
      // Read where the members lie, so that a list without such a member is passed over fast.
      const std::byte* first = FieldAt(k, row, i, 0);
      const auto value = [&](std::size_t e) { return WholeAt(row.Spot, first + e * row.Spot.Stride); };
      const std::byte* countAt = HolderAt(k, row.Holder, i) + row.CountSpot.Offset;
      const std::int64_t stored = WholeAt(row.CountSpot, countAt);
      // A count past the places (a damaged one) covers the places up to the last that names a
      // slot, as the file's writing takes it: the empty places after it are no members.
      if (stored > static_cast<std::int64_t>(row.Spot.Count))
        while (count > 0 && value(count - 1) < 0) --count;
      std::size_t e = 0;
      while (e < count && value(e) >= 0) ++e;
      if (e == count) continue;
      MembersTakenOut t;
      t.Count = RefusedField{countAt, row.CountSpot.Size};
      t.CountBefore = stored;
      std::size_t kept = e;
      for (; e < count; ++e) {
        const std::int64_t v = RefValueAt(k, row, i, e);
        if (v < 0) {
          t.Places.push_back(e + 1);
          continue;
        }
        SetRefValueAt(c, row, i, kept++, v);
      }
      for (e = kept; e < count; ++e) SetRefValueAt(c, row, i, e, -1);
      t.CountNow = static_cast<std::int64_t>(kept);
      SetWholeAt(row.CountSpot, HolderAt(c, row.Holder, i) + row.CountSpot.Offset, t.CountNow);
      if (kept == 0)
        if (std::int16_t* valid = UseFlagOf(c, row.Holder, i); valid && *valid > 0) {
          *valid = 0;
          t.LeftUse = RefusedField::Of(*valid);
        }
      out.push_back(std::move(t));
    }
  }
  return out;
}

std::optional<TakenValue> FirstOutsideReference(const Codeplug& c) {
  // A member before any other reference, as the take goes.
  std::optional<TakenValue> first;
  EachReferenceOutside(c, [&](Met met, const RefRow& row, std::size_t i, std::size_t e) {
    if (met == Met::Other) {
      if (!first) first = ReferenceTaken(c, row, i, e);
      return true;
    }
    first = met == Met::Member ? MemberTakenOut(c, row, i, e) : ListLeavesUse(c, row, i);
    return false;
  });
  return first;
}

bool TakeOutsideReferencesInto(Codeplug& c, std::vector<TakenValue>& taken) {
  // A field taken before (into its statement, or in an earlier round) keeps one entry, from
  // its first value to its last, as an open lists it.
  std::unordered_map<const void*, std::size_t> earlier;
  // Members, then the references the lists they left out of use change: a round takes every
  // member or list that may not stand, so the second round finds only other references and
  // the third nothing. More rounds than that mean rounds that never settle: refused.
  for (int round = 0; round < kReferenceRounds; ++round) {
    std::vector<TakenValue> batch = TakeOutsideReferences(c);
    if (batch.empty()) return true;
    if (!TakeValues(c, batch)) return false;
    if (earlier.empty())
      for (std::size_t k = 0; k < taken.size(); ++k) earlier.emplace(taken[k].Field.At, k);
    for (TakenValue& v : batch) {
      if (const auto it = earlier.find(v.Field.At); it != earlier.end()) {
        taken[it->second].To = std::move(v.To);
        continue;
      }
      earlier.emplace(v.Field.At, taken.size());
      taken.push_back(std::move(v));
    }
  }
  return false;
}

}  // namespace tz
