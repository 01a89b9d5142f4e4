#include "core/list_edit.h"

#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/lang.h"
#include "core/list_clipboard.h"
#include "core/lookups.h"
#include "core/record_names.h"
#include "core/record_text.h"
#include "core/xref.h"
#include "platform/prompt.h"

namespace tz {

namespace {

using namespace list_kind;

// Language key (section OTHER) of the refusal to insert while the last slot is in use.
constexpr std::int32_t kInsertWouldLoseKey = 99150;

constexpr std::int16_t kTrue = -1;

const Codeplug& Tables() { return Live(); }

std::int64_t IndexOfRow(std::int16_t listKind, std::int32_t row) {
  if (listKind == kDigitContacts) return static_cast<std::int64_t>(Edit().ListPage) * kDigitContactsPerPage + row - 1;
  return static_cast<std::int64_t>(row) - 1;
}

void SetFilled(std::int16_t listKind) { ClipboardFlags().ClipboardFilled[listKind] = kTrue; }
bool Filled(std::int16_t listKind) { return ClipboardFlags().ClipboardFilled[listKind] != 0; }

// MakeNewName, answered from the contact indexes for the two contact lists.
std::string UniqueName(std::int16_t listKind, std::string_view name, std::int64_t index, std::int16_t byteLimit) {
  if (listKind == kContacts || listKind == kDigitContacts)
    return MakeNewName(name, byteLimit, [&](std::string_view candidate) {
      return !IsNameUnique(static_cast<std::int32_t>(index), listKind, candidate);
    });
  return MakeNewName(listKind, name, static_cast<std::int32_t>(index), byteLimit);
}

template <class R, class Tbl>
bool CopyFrom(R& buffer, const Tbl& table, std::int64_t index) {
  if (!Tbl::InRange(index)) return false;
  buffer = table[static_cast<std::size_t>(index)];
  return true;
}

// Empties the record of the row and runs its list's upkeep. False for a row that is never
// emptied (the VFO entries) and for a list kind without this operation.
bool EmptyRecord(std::int16_t listKind, std::int32_t row) {
  Codeplug& c = Live();
  const Codeplug& k = Tables();
  const std::int64_t i = IndexOfRow(listKind, row);
  auto empty = [i](auto& table) -> std::int16_t {
    std::int16_t old = table[static_cast<std::size_t>(i)].Valid;
    table[static_cast<std::size_t>(i)].Valid = 0;
    return old;
  };
  switch (listKind) {
    case kChannels:
      if (i < 0 || i >= kMemoryChannelCount) return false;
      UpdateChannel(row, empty(c.Channels));
      return true;
    case kRadioIds:
      if (!k.SelfCode.InRange(i)) return false;
      UpdateSelfCode(row, empty(c.SelfCode));
      return true;
    case kZones:
      if (!k.Zones.InRange(i)) return false;
      empty(c.Zones);
      UpdateZoneRefs();
      return true;
    case kScanLists:
      if (!k.ScanLists.InRange(i)) return false;
      empty(c.ScanLists);
      UpdateChannelScanListRefs();
      return true;
    case kAddressBook:
      if (!k.CBs.InRange(i)) return false;
      empty(c.CBs);
      return true;
    case kContacts: {
      if (!k.Contacts.InRange(i)) return false;
      std::int16_t callType = k.Contacts[i].Call_Type;
      UpdateContact(row, empty(c.Contacts), callType);
      return true;
    }
    case kRoamZones:
      if (!k.RoamZones.InRange(i)) return false;
      empty(c.RoamZones);
      return true;
    case kAmChannels:
      if (i < 0 || i >= kAmVfo) return false;
      empty(c.AmChannels);
      ValidateCurrentAMChannel();
      return true;
    case kSmsBox:
      if (!k.SmsBox3.InRange(i)) return false;
      empty(c.SmsBox3);
      return true;
    case kPrefabSms:
      if (!k.PreSMS.InRange(i)) return false;
      empty(c.PreSMS);
      return true;
    case kFmChannels:
      if (i < 0 || i >= kFmVfo) return false;
      empty(c.FmChannels);
      ValidateCurrentFMChannel();
      return true;
    case kGroupLists:
      if (!k.GCallList.InRange(i)) return false;
      if (empty(c.GCallList) > 0) UpdateChannelGroupListRefs(1);
      return true;
    case kDigitContacts:
      if (!k.DigitContacts.InRange(i)) return false;
      empty(c.DigitContacts);
      return true;
    case kRoamChannels:
      if (!k.RoamChannels.InRange(i)) return false;
      empty(c.RoamChannels);
      RemoveRoamChannelFromZones(static_cast<std::int32_t>(i));
      return true;
    default: return false;
  }
}

bool PasteChannel(std::int32_t row) {
  const std::int64_t i = row - 1;
  if (!Tables().Channels.InRange(i)) return false;
  const ChannelData& buffer = Clipboard().Channel;
  const bool vfo = i >= kMemoryChannelCount;
  // A VFO channel is always in use and keeps its own name.
  if (vfo && buffer.Valid < 1) return false;
  ChannelData& target = Live().Channels[i];
  const FixedText<16> vfoName = target.Name;
  const std::int16_t oldValid = target.Valid;
  target = buffer;
  target.ID = static_cast<std::int16_t>(row);
  UpdateChannel(row, oldValid);
  ChannelData& pasted = Live().Channels[i];
  if (vfo) pasted.Name = vfoName;
  else pasted.Name.Assign(UniqueName(kChannels, pasted.Name.Raw(), i, 16));
  return true;
}

// Where an insert moves the records from slot `from` on down by one: a reference to slot
// v follows its record to v + 1 when the record was in use. Computed before the move, so
// that every reference moves once.
class ShiftMap {
 public:
  template <class Tbl>
  ShiftMap(const Tbl& table, std::int64_t from, std::int64_t last) : moved_(static_cast<std::size_t>(last), false) {
    for (std::int64_t v = from; v < last; ++v) moved_[static_cast<std::size_t>(v)] = table[static_cast<std::size_t>(v)].Valid > 0;
  }
  template <class V>
  void Apply(V& v) const {
    if (v >= 0 && static_cast<std::size_t>(v) < moved_.size() && moved_[static_cast<std::size_t>(v)]) v = static_cast<V>(v + 1);
  }

 private:
  std::vector<bool> moved_;
};

void ShiftChannelsDown(std::int64_t from) {
  Codeplug& c = Live();
  const Codeplug& k = Tables();
  constexpr std::int64_t last = kMemoryChannelCount - 1;
  const ShiftMap map(k.Channels, from, last);
  for (std::int64_t s = last; s > from; --s) {
    c.Channels[s] = k.Channels[s - 1];
    c.Channels[s].ID = static_cast<std::int16_t>(s + 1);
  }
  ForEachChannelRef([&map](std::int16_t& v) { map.Apply(v); });
}

// As ShiftChannelsDown for contacts: the channels' contacts, the group lists' members and
// the hot keys' contacts follow their records, so that nothing names the wrong contact.
void ShiftContactsDown(std::int64_t from) {
  Codeplug& c = Live();
  const Codeplug& k = Tables();
  constexpr std::int64_t last = kContactCount - 1;
  const ShiftMap map(k.Contacts, from, last);
  for (std::int64_t s = last; s > from; --s) {
    c.Contacts[s] = k.Contacts[s - 1];
    c.Contacts[s].ID = static_cast<std::int32_t>(s + 1);
  }
  for (std::size_t i = 0; i < k.Channels.size(); ++i)
    if (k.Channels[i].Valid > 0) map.Apply(c.Channels[i].Call_ID);
  for (std::size_t g = 0; g < k.GCallList.size(); ++g) {
    if (k.GCallList[g].Valid <= 0) continue;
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

template <class Tbl, class Fix>
void Exchange(Tbl& table, std::int64_t a, std::int64_t b, Fix fixId) {
  std::swap(table[static_cast<std::size_t>(a)], table[static_cast<std::size_t>(b)]);
  fixId(table[static_cast<std::size_t>(a)], a);
  fixId(table[static_cast<std::size_t>(b)], b);
}

}  // namespace

// ---- Default names

constexpr char kChannelBase[] = "Channel 1";
constexpr std::int16_t kChannelNameBytes = 16;
std::string NewChannelName(std::int16_t index) { return UniqueName(kChannels, kChannelBase, index, kChannelNameBytes); }
RecordNamer NewChannelNamer() { return RecordNamer(kChannels, kChannelBase, kChannelNameBytes); }
std::string NewRadioIdName(std::int16_t index) { return UniqueName(kRadioIds, "Radio 1", index, 26); }
std::string NewZoneName(std::int32_t index) { return UniqueName(kZones, "Zone 1", index, 16); }
std::string NewScanListName(std::int32_t index) { return UniqueName(kScanLists, "Scan List 1", index, 16); }
std::string NewContactName(std::int32_t index) {
  // The contact editor serves both contact lists; any other list shown means the contacts.
  const std::int16_t kind = Edit().ListKind == kDigitContacts ? kDigitContacts : kContacts;
  return UniqueName(kind, "Contact 1", index, 16);
}
std::string NewRoamZoneName(std::int32_t index) { return UniqueName(kRoamZones, "Roam Zone 1", index, 16); }
std::string NewGroupListName(std::int32_t index) { return UniqueName(kGroupLists, "Group List 1", index, 16); }
std::string NewRoamChannelName(std::int32_t index) { return UniqueName(kRoamChannels, "Roam Channel 1", index, 16); }

// ---- Clipboard

ListClipboard& Clipboard() {
  static ListClipboard clipboard;
  return clipboard;
}

// ---- List-edit operations

void CopyRecord(std::int16_t listKind, std::int32_t row) {
  const Codeplug& k = Tables();
  ListClipboard& b = Clipboard();
  const std::int64_t i = IndexOfRow(listKind, row);
  bool copied = false;
  switch (listKind) {
    case kChannels: copied = CopyFrom(b.Channel, k.Channels, i); break;
    case kRadioIds: copied = CopyFrom(b.SelfCode, k.SelfCode, i); break;
    case kZones: copied = CopyFrom(b.Zone, k.Zones, i); break;
    case kScanLists: copied = CopyFrom(b.Scan, k.ScanLists, i); break;
    case kAddressBook: copied = CopyFrom(b.AddressBook, k.CBs, i); break;
    case kContacts: copied = CopyFrom(b.Contact, k.Contacts, i); break;
    case kRoamZones: copied = CopyFrom(b.RoamZone, k.RoamZones, i); break;
    case kAmChannels: copied = CopyFrom(b.Am, k.AmChannels, i); break;
    case kSmsBox:
    case kPrefabSms:
      // The two SMS lists share one buffer: the last copy tells which list it came from.
      copied = CopyFrom(b.Sms, listKind == kSmsBox ? k.SmsBox3 : k.PreSMS, i);
      if (copied) ClipboardFlags().ClipboardFilled[kSmsBox] = ClipboardFlags().ClipboardFilled[kPrefabSms] = 0;
      break;
    case kFmChannels: copied = CopyFrom(b.Fm, k.FmChannels, i); break;
    case kGroupLists: copied = CopyFrom(b.GroupList, k.GCallList, i); break;
    case kDigitContacts: copied = CopyFrom(b.DigitContact, k.DigitContacts, i); break;
    case kRoamChannels: copied = CopyFrom(b.RoamChannel, k.RoamChannels, i); break;
    default: break;
  }
  if (copied) SetFilled(listKind);
}

bool CutRecord(std::int16_t listKind, std::int32_t row) {
  CopyRecord(listKind, row);
  if (listKind == kContacts && IsLastGroupContact(row - 1)) return true;
  return EmptyRecord(listKind, row);
}

void DeleteRecord(std::int16_t listKind, std::int32_t row) {
  if (listKind == kContacts && IsLastGroupContact(row - 1)) return;
  EmptyRecord(listKind, row);
}

bool PasteRecord(std::int16_t listKind, std::int32_t row) {
  if (listKind < 0 || listKind >= kListKindCount) return false;
  const bool filled = listKind == kPrefabSms ? Filled(kSmsBox) || Filled(kPrefabSms) : Filled(listKind);
  if (!filled) return false;
  Codeplug& c = Live();
  const Codeplug& k = Tables();
  const ListClipboard& b = Clipboard();
  const std::int64_t i = IndexOfRow(listKind, row);
  switch (listKind) {
    case kChannels: return PasteChannel(row);
    case kZones: {
      if (!k.Zones.InRange(i)) return false;
      c.Zones[i] = b.Zone;
      c.Zones[i].ID = static_cast<std::int16_t>(row);
      UpdateZoneRefs();
      zones& z = c.Zones[i];
      z.ZoneName.Assign(UniqueName(kZones, z.ZoneName.Raw(), i, 16));
      return true;
    }
    case kScanLists: {
      if (!k.ScanLists.InRange(i)) return false;
      c.ScanLists[i] = b.Scan;
      c.ScanLists[i].ID = static_cast<std::int16_t>(row);
      UpdateChannelScanListRefs();
      ScanList& s = c.ScanLists[i];
      s.Name.Assign(UniqueName(kScanLists, s.Name.Raw(), i, 16));
      return true;
    }
    case kContacts: {
      if (!k.Contacts.InRange(i)) return false;
      // Built aside and stored whole after the name questions: the contact index reads a
      // slot again only for a while after it was written, so a name written after the
      // questions could stay unseen by later uniqueness tests. The slot's own record never
      // counts in those questions, so the result is the same.
      Contacts t = b.Contact;
      t.ID = row;
      t.Code = row;
      t.Name.Assign(UniqueName(kContacts, t.Name.Raw(), i, 16));
      const std::int16_t oldValid = k.Contacts[i].Valid;
      const std::int16_t oldCallType = k.Contacts[i].Call_Type;
      c.Contacts[i] = t;
      // The pasted contact replaces the one the other lists named: a group list must not go
      // on holding it once it is no group contact, and the hot keys follow its call type,
      // as after any other change of a contact.
      UpdateContact(row, oldValid, oldCallType);
      return true;
    }
    case kRoamZones: {
      if (!k.RoamZones.InRange(i)) return false;
      Cur_RomaZones& t = c.RoamZones[i];
      t = b.RoamZone;
      t.ID = static_cast<std::int16_t>(row);
      t.Name.Assign(UniqueName(kRoamZones, t.Name.Raw(), i, 16));
      return true;
    }
    case kAmChannels:
      if (!k.AmChannels.InRange(i) || (i == kAmVfo && b.Am.Valid <= 0)) return false;
      c.AmChannels[i] = b.Am;
      c.AmChannels[i].ID = static_cast<std::int16_t>(row);
      ValidateCurrentAMChannel();
      return true;
    case kPrefabSms:
      if (!k.PreSMS.InRange(i)) return false;
      c.PreSMS[i] = b.Sms;
      c.PreSMS[i].ID = static_cast<std::int16_t>(row);
      return true;
    case kFmChannels:
      if (!k.FmChannels.InRange(i) || (i == kFmVfo && b.Fm.Valid <= 0)) return false;
      c.FmChannels[i] = b.Fm;
      c.FmChannels[i].ID = static_cast<std::int16_t>(row);
      ValidateCurrentFMChannel();
      return true;
    case kGroupLists: {
      if (!k.GCallList.InRange(i)) return false;
      c.GCallList[i] = b.GroupList;
      c.GCallList[i].ID = static_cast<std::int16_t>(row);
      UpdateChannelGroupListRefs(1);
      GroupCallS_64& g = c.GCallList[i];
      // 16 bytes of the name reach the radio, although the field holds more.
      g.G_Name.Assign(UniqueName(kGroupLists, g.G_Name.Raw(), i, 16));
      return true;
    }
    case kRoamChannels: {
      if (!k.RoamChannels.InRange(i)) return false;
      Wander_Channel& t = c.RoamChannels[i];
      t = b.RoamChannel;
      t.WCName.Assign(UniqueName(kRoamChannels, t.WCName.Raw(), i, 16));
      return true;
    }
    default: return false;  // radio IDs, address book, the SMS box and digital contacts paste nothing
  }
}

bool InsertRecord(std::int16_t listKind, std::int32_t row) {
  const Codeplug& k = Tables();
  std::int64_t last = 0;
  bool lastInUse = false;
  if (listKind == kChannels) {
    last = kMemoryChannelCount - 1;
    lastInUse = k.Channels[last].Valid > 0;
  } else if (listKind == kContacts) {
    last = kContactCount - 1;
    lastInUse = k.Contacts[last].Valid > 0;
  } else {
    return false;
  }
  if (row < 1 || row > last) return false;
  // Moving the records down would push the last one off the end of the list.
  if (lastInUse) {
    MsgBox(GetLangText(kInsertWouldLoseKey));
    return false;
  }
  const std::int64_t from = row - 1;
  if (listKind == kChannels) {
    ShiftChannelsDown(from);
    Live().Channels[from].Valid = 0;
  } else {
    ShiftContactsDown(from);
    Live().Contacts[from].Valid = 0;
  }
  PasteRecord(listKind, row);
  return true;
}

void MoveRecord(std::int16_t listKind, std::int32_t row, std::int16_t direction) {
  if (listKind != kChannels && listKind != kContacts) {
    CopyRecord(listKind, row);
    return;
  }
  const std::int64_t size = listKind == kChannels ? kChannelCount : kContactCount;
  const std::int64_t i = row - 1;
  if (i < 0 || i >= size) return;
  std::int64_t j = 0;
  if (direction == -1) {
    if (i == 0) return;
    j = i - 1;
  } else if (direction == 1) {
    // The VFO rows never move down; the last memory channel may move into the first VFO slot.
    if (listKind == kChannels ? i >= kMemoryChannelCount : i == size - 1) return;
    j = i + 1;
  } else {
    return;
  }
  if (listKind == kChannels)
    Exchange(Live().Channels, i, j, [](ChannelData& r, std::int64_t s) { r.ID = static_cast<std::int16_t>(s + 1); });
  else
    Exchange(Live().Contacts, i, j, [](Contacts& r, std::int64_t s) { r.ID = static_cast<std::int32_t>(s + 1); });
}

std::int32_t MoveRecordWithRefs(std::int16_t listKind, std::int32_t row, std::int16_t direction) {
  std::int64_t size = 0;
  switch (listKind) {
    case kChannels: size = kChannelCount; break;
    case kZones: size = kZoneCount; break;
    case kRoamChannels: size = kRoamChannelCount; break;
    default: return 0;
  }
  if (row < 1 || row > size) return 0;
  std::int64_t a = 0;  // the upper of the two records
  if (direction == -1) {
    if (row < 2 || (listKind == kChannels && row > kMemoryChannelCount)) return 0;
    a = row - 2;
  } else if (direction == 1) {
    if (row == size || (listKind == kChannels && row >= kMemoryChannelCount)) return 0;
    a = row - 1;
  } else {
    return 0;
  }
  Codeplug& c = Live();
  switch (listKind) {
    case kChannels:
      Exchange(c.Channels, a, a + 1, [](ChannelData& r, std::int64_t s) { r.ID = static_cast<std::int16_t>(s + 1); });
      break;
    case kZones:
      Exchange(c.Zones, a, a + 1, [](zones& r, std::int64_t s) { r.ID = static_cast<std::int16_t>(s + 1); });
      break;
    default: Exchange(c.RoamChannels, a, a + 1, [](Wander_Channel&, std::int64_t) {}); break;
  }
  SwapRecordRefs(static_cast<std::int16_t>(a), static_cast<std::int16_t>(a + 1), listKind);
  return row + direction;
}

bool IsLastGroupContact(std::int32_t index) {
  const auto& t = Tables().Contacts;
  if (!t.InRange(index) || t[index].Valid <= 0 || t[index].Call_Type != 1) return false;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (static_cast<std::int32_t>(i) != index && t[i].Valid > 0 && t[i].Call_Type == 1) return false;
  return true;
}

}  // namespace tz
