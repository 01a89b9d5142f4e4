#include "core/list_edit.h"

#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/lang.h"
#include "core/list_clipboard.h"
#include "core/list_desc.h"
#include "core/lookups.h"
#include "core/record_names.h"
#include "core/record_text.h"
#include "core/xref.h"
#include "platform/prompt.h"

namespace tz {

namespace {

// Language key (section OTHER) of the refusal to insert while the last slot is in use.
constexpr std::int32_t kInsertWouldLoseKey = 99150;

constexpr std::int16_t kTrue = -1;

const ListDesc* Desc(std::int16_t listKind) { return DescribeNumber(listKind); }

std::int64_t IndexOfRow(const ListDesc& d, std::int32_t row) { return RecordIndexOfRow(d.Kind, row, Edit().ListPage); }

// True when any list sharing the kind's clipboard buffer holds a record.
bool Filled(const ListDesc& d) {
  const auto& flags = ClipboardFlags().ClipboardFilled;
  for (int k = 0; k < kListKindCount; ++k)
    if ((d.SharesClipboardWith >> k & 1u) && flags[static_cast<std::size_t>(k)] != 0) return true;
  return false;
}

// The last slot the records of a list move down into on an insert: the last before the fixed
// rows, or the list's last. An insert may start at any row up to its row, and is refused while
// a record is in use there, since that record would be pushed out of the list.
std::int64_t LastInsertSlot(const ListDesc& d) { return (d.FixedFrom > 0 ? d.FixedFrom - 1 : d.Capacity) - 1; }
bool InsertStartsAt(const ListDesc& d, std::int32_t row) {
  return d.EditRules.Insert && d.ShiftDown && row >= 1 && row <= LastInsertSlot(d) + 1;
}

// MakeNewName, answered from the contact indexes for the two contact lists.
CpText UniqueName(std::int16_t listKind, CpView name, std::int64_t index, std::int16_t byteLimit) {
  if (listKind == list_kind::kContacts || listKind == list_kind::kDigitContacts)
    return MakeNewName(name, byteLimit, [&](CpView candidate) {
      return !IsNameUnique(static_cast<std::int32_t>(index), listKind, candidate);
    });
  return MakeNewName(listKind, name, static_cast<std::int32_t>(index), byteLimit);
}

// The clipboard buffer of a list; the two SMS lists share one, the roaming zones have one
// although nothing copies into it but the list's own copy.
ChannelData& Buffer(ListClipboard& b, ListTag<ListKind::Channels>) { return b.Channel; }
SelfCodeData& Buffer(ListClipboard& b, ListTag<ListKind::RadioIds>) { return b.SelfCode; }
zones& Buffer(ListClipboard& b, ListTag<ListKind::Zones>) { return b.Zone; }
ScanList& Buffer(ListClipboard& b, ListTag<ListKind::ScanLists>) { return b.Scan; }
CommunicationUnit& Buffer(ListClipboard& b, ListTag<ListKind::AddressBook>) { return b.AddressBook; }
Contacts& Buffer(ListClipboard& b, ListTag<ListKind::Contacts>) { return b.Contact; }
Cur_RomaZones& Buffer(ListClipboard& b, ListTag<ListKind::RoamZones>) { return b.RoamZone; }
AmChannelData& Buffer(ListClipboard& b, ListTag<ListKind::AmChannels>) { return b.Am; }
SMSData& Buffer(ListClipboard& b, ListTag<ListKind::SmsBox>) { return b.Sms; }
SMSData& Buffer(ListClipboard& b, ListTag<ListKind::PrefabSms>) { return b.Sms; }
Fmdata& Buffer(ListClipboard& b, ListTag<ListKind::FmChannels>) { return b.Fm; }
GroupCallS_64& Buffer(ListClipboard& b, ListTag<ListKind::GroupLists>) { return b.GroupList; }
Contacts& Buffer(ListClipboard& b, ListTag<ListKind::DigitContacts>) { return b.DigitContact; }
Wander_Channel& Buffer(ListClipboard& b, ListTag<ListKind::RoamChannels>) { return b.RoamChannel; }

template <class Tag>
concept HasBuffer = requires(ListClipboard& b) { Buffer(b, Tag{}); };

// Keeps ID = index + 1 in a slot an operation wrote.
template <class R>
void FixId(R& r, std::int64_t index) {
  if constexpr (requires { r.ID; }) r.ID = static_cast<decltype(r.ID)>(index + 1);
}

// Empties the record of the row and runs its list's upkeep. False for a row that is never
// emptied (the fixed rows) and for a list whose records carry no use flag.
bool EmptyRecord(const ListDesc& d, std::int32_t row) {
  const std::int64_t i = IndexOfRow(d, row);
  if (!d.EmptyAt || i < 0 || i >= d.Capacity) return false;
  if (d.FixedFrom > 0 && i >= d.FixedFrom - 1) return false;
  const RecordBefore before = d.EmptyAt(Live(), i);
  if (d.AfterChange) d.AfterChange(static_cast<std::int32_t>(i + 1), before);
  return true;
}

// Writes the list's clipboard buffer over the record of the row, as a new record of the
// list: ID = its number, a name no other record has; a fixed row takes only a record in use
// and keeps its own name. Then the list's upkeep.
template <ListKind K>
bool Paste(const ListDesc& d, std::int32_t row) {
  using Traits = ListTraits<K>;
  using Tag = ListTag<K>;
  if constexpr (!HasBuffer<Tag>) {
    return false;
  } else {
    const std::int64_t i = IndexOfRow(d, row);
    const auto& table = ListTable<K>(LookupTables());
    if (!std::remove_cvref_t<decltype(table)>::InRange(i)) return false;
    const bool fixed = d.FixedFrom > 0 && i >= d.FixedFrom - 1;
    auto t = Buffer(Clipboard(), Tag{});
    if (fixed && !InUse(t)) return false;
    const auto& old = table[static_cast<std::size_t>(i)];
    const RecordBefore before = BeforeChange(K, i);
    FixId(t, i);
    // A pasted contact takes its number as its ID, as a new contact does.
    if constexpr (K == ListKind::Contacts) t.Code = row;
    if constexpr (Traits::kName != nullptr) {
      if (fixed) t.*Traits::kName = old.*Traits::kName;
      else (t.*Traits::kName).Assign(UniqueName(ListNumber(K), (t.*Traits::kName).Raw(), i, d.NameBytes));
    }
    // Built aside and stored whole after the name questions: the contact index reads a
    // slot again only for a while after it was written, so a name written after the
    // questions could stay unseen by later uniqueness tests. The slot's own record never
    // counts in those questions, so the result is the same.
    ListTable<K>(Live())[static_cast<std::size_t>(i)] = t;
    if (d.AfterChange) d.AfterChange(static_cast<std::int32_t>(i + 1), before);
    return true;
  }
}

template <class Tbl>
void Exchange(Tbl& table, std::int64_t a, std::int64_t b) {
  std::swap(table[static_cast<std::size_t>(a)], table[static_cast<std::size_t>(b)]);
  FixId(table[static_cast<std::size_t>(a)], a);
  FixId(table[static_cast<std::size_t>(b)], b);
}

// The record of the row changes places with its neighbour (direction -1 up, 1 down), every
// reference to either following its record (SwapRefs). Nothing moves past either end of the
// list, into or out of the fixed rows (a memory channel's zones, scan lists and alarm could not
// follow it into a VFO slot), nor when the list has no such move. Returns the record's new row,
// or 0 when nothing moved.
std::int32_t MoveWithRefs(const ListDesc& d, bool offered, std::int32_t row, std::int16_t direction) {
  if (!offered || (direction != -1 && direction != 1)) return 0;
  // The rows that move: those before the fixed rows.
  const std::int64_t rows = d.FixedFrom > 0 ? d.FixedFrom - 1 : d.Capacity;
  const std::int64_t to = std::int64_t{row} + direction;
  if (row < 1 || row > rows || to < 1 || to > rows) return 0;
  const std::int64_t a = row - 1, b = to - 1;
  VisitList(d.Kind, 0, [&](auto tag) {
    Exchange(ListTable<decltype(tag)::value>(Live()), a, b);
    return 0;
  });
  if (d.SwapRefs) d.SwapRefs(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b));
  return static_cast<std::int32_t>(to);
}

}  // namespace

// ---- Default names

constexpr CpView kChannelBase = "Channel 1";
constexpr std::int16_t kChannelNameBytes = 16;
CpText NewChannelName(std::int16_t index) {
  return UniqueName(list_kind::kChannels, kChannelBase, index, kChannelNameBytes);
}
RecordNamer NewChannelNamer() { return RecordNamer(list_kind::kChannels, kChannelBase, kChannelNameBytes); }
CpText NewRadioIdName(std::int16_t index) { return UniqueName(list_kind::kRadioIds, "Radio 1", index, 26); }
CpText NewZoneName(std::int32_t index) { return UniqueName(list_kind::kZones, "Zone 1", index, 16); }
CpText NewScanListName(std::int32_t index) { return UniqueName(list_kind::kScanLists, "Scan List 1", index, 16); }
CpText NewContactName(std::int32_t index) {
  // The contact editor serves both contact lists; any other list shown means the contacts.
  const std::int16_t kind =
      Edit().ListKind == list_kind::kDigitContacts ? list_kind::kDigitContacts : list_kind::kContacts;
  return UniqueName(kind, "Contact 1", index, 16);
}
CpText NewRoamZoneName(std::int32_t index) { return UniqueName(list_kind::kRoamZones, "Roam Zone 1", index, 16); }
CpText NewGroupListName(std::int32_t index) { return UniqueName(list_kind::kGroupLists, "Group List 1", index, 16); }
CpText NewRoamChannelName(std::int32_t index) {
  return UniqueName(list_kind::kRoamChannels, "Roam Channel 1", index, 16);
}

// ---- Clipboard

ListClipboard& Clipboard() {
  static ListClipboard clipboard;
  return clipboard;
}

// ---- List-edit operations

void CopyRecord(std::int16_t listKind, std::int32_t row) {
  const ListDesc* d = Desc(listKind);
  if (!d) return;
  const std::int64_t i = IndexOfRow(*d, row);
  const bool copied = VisitList(d->Kind, false, [&](auto tag) {
    if constexpr (!HasBuffer<decltype(tag)>) {
      return false;
    } else {
      const auto& table = ListTable<decltype(tag)::value>(LookupTables());
      if (!std::remove_cvref_t<decltype(table)>::InRange(i)) return false;
      Buffer(Clipboard(), tag) = table[static_cast<std::size_t>(i)];
      return true;
    }
  });
  if (!copied) return;
  // A shared buffer tells by its one flag which list it was copied from.
  auto& flags = ClipboardFlags().ClipboardFilled;
  for (int k = 0; k < kListKindCount; ++k)
    if (d->SharesClipboardWith >> k & 1u) flags[static_cast<std::size_t>(k)] = 0;
  flags[static_cast<std::size_t>(listKind)] = kTrue;
}

bool CutRecord(std::int16_t listKind, std::int32_t row) {
  CopyRecord(listKind, row);
  const ListDesc* d = Desc(listKind);
  if (!d) return false;
  if (d->EditRules.KeepsLastGroupContact && IsLastGroupContact(static_cast<std::int32_t>(IndexOfRow(*d, row)))) return true;
  return EmptyRecord(*d, row);
}

void DeleteRecord(std::int16_t listKind, std::int32_t row) {
  const ListDesc* d = Desc(listKind);
  if (!d) return;
  if (d->EditRules.KeepsLastGroupContact && IsLastGroupContact(static_cast<std::int32_t>(IndexOfRow(*d, row)))) return;
  EmptyRecord(*d, row);
}

bool PasteRecord(std::int16_t listKind, std::int32_t row) {
  const ListDesc* d = Desc(listKind);
  if (!d || !d->EditRules.TakesPaste || !Filled(*d)) return false;
  return VisitList(d->Kind, false, [&](auto tag) { return Paste<decltype(tag)::value>(*d, row); });
}

bool InsertRecord(std::int16_t listKind, std::int32_t row) {
  const ListDesc* d = Desc(listKind);
  if (!d || !InsertStartsAt(*d, row)) return false;
  // Moving the records down would push the last one off the end of the list (at the last row,
  // the record of the row itself).
  if (d->InUseAt(LookupTables(), LastInsertSlot(*d))) {
    MsgBox(GetLangText(kInsertWouldLoseKey));
    return false;
  }
  const std::int64_t from = row - 1;
  d->ShiftDown(from);
  d->EmptyAt(Live(), from);
  PasteRecord(listKind, row);
  return true;
}

void MoveRecord(std::int16_t listKind, std::int32_t row, std::int16_t direction) {
  const ListDesc* d = Desc(listKind);
  if (!d) return;
  if (!d->EditRules.MenuMove) {
    CopyRecord(listKind, row);
    return;
  }
  MoveWithRefs(*d, true, row, direction);
}

std::int32_t MoveRecordWithRefs(std::int16_t listKind, std::int32_t row, std::int16_t direction) {
  const ListDesc* d = Desc(listKind);
  return d ? MoveWithRefs(*d, d->EditRules.ToolBarMove, row, direction) : 0;
}

ListEditMenuState ListEditMenu(std::int16_t listKind, std::int32_t row) {
  ListEditMenuState s;
  const ListDesc* d = Desc(listKind);
  if (!d) return {false, false, false, false, false, false, false};
  const ListEditRules& rules = d->EditRules;
  const bool beforeFixed = d->FixedFrom == 0 || row < d->FixedFrom;
  const bool inUse = d->HasUseFlag && d->InUseAt(LookupTables(), IndexOfRow(*d, row));
  bool held = false;
  const auto& flags = ClipboardFlags().ClipboardFilled;
  for (int k = 0; k < kListKindCount; ++k)
    if ((rules.MenuPasteFrom >> k & 1u) && flags[static_cast<std::size_t>(k)] != 0) held = true;
  s.Copy = rules.Copy;
  s.Paste = rules.Paste && held && beforeFixed;
  bool cut = beforeFixed && (!rules.CutNeedsRecord || inUse);
  if (rules.KeepsLastGroupContact && cut) cut = !IsLastGroupContact(static_cast<std::int32_t>(IndexOfRow(*d, row)));
  s.Cut = rules.Cut && cut;
  s.Delete = rules.Delete && cut;
  s.Insert = InsertStartsAt(*d, row);
  s.Up = s.Down = rules.MenuMove;
  return s;
}

bool IsLastGroupContact(std::int32_t index) {
  const auto& t = LookupTables().Contacts;
  if (!t.InRange(index) || !InUse(t[index]) || t[index].Call_Type != 1) return false;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (static_cast<std::int32_t>(i) != index && InUse(t[i]) && t[i].Call_Type == 1) return false;
  return true;
}

}  // namespace tz
