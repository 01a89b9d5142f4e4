/*
 * Builds a table of list descriptions, indexed by list number, and answers questions about
 * records, row numbers and use counts from it. The templates turn each compile-time kind into
 * plain function pointers, so callers can work with a kind known only at run time. Pointers that
 * take a Codeplug read or change the one passed in, while the ID tests, the counts and
 * BeforeChange read LookupTables(). An edit must take the record's earlier state first, through
 * BeforeChange or EmptyAt, and hand it to AfterChange once the record is written.
 */
#include "core/list_desc.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/contact_index.h"
#include "core/grid_cells.h"
#include "core/lookups.h"
#include "core/record_text.h"
#include "core/xref.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {

namespace {

// List number n becomes bit n, so AmChannels, number 9, gives 0x200. The 20 kinds fit a 32-bit
// mask; a number of 32 or more would make the shift undefined.
constexpr std::uint32_t Bit(ListKind k) { return 1u << ListNumber(k); }

// The kept and prefab SMS lists, the AM channels and the ARC4 keys share one menu paste
// state: a copy from any of them offers paste in each.
constexpr std::uint32_t kSharedPasteGroup =
    Bit(ListKind::AmChannels) | Bit(ListKind::Arc4Keys) | Bit(ListKind::SmsBox) | Bit(ListKind::PrefabSms);

// The two SMS lists share one clipboard buffer.
constexpr std::uint32_t kSmsLists = Bit(ListKind::SmsBox) | Bit(ListKind::PrefabSms);

template <ListKind K>
bool InUseAt(const Codeplug& c, std::int64_t i) {
  const auto& t = ListTable<K>(c);
  // The range test must stay first: an index outside the table then answers false without reaching
  // the subscript.
  return std::remove_cvref_t<decltype(t)>::InRange(i) && InUse(t[static_cast<std::size_t>(i)]);
}

// The list whose records the references name by a list kind's slots; nullopt for a list no
// reference names.
constexpr std::optional<RefList> RefListOfKind(ListKind k) {
  // Evaluated at compile time by BeforeIn and Base. A kind that ends in default gets no
  // AfterChange or SwapRefs from Base, and its Kinds stays 0; DigitContacts is one, although it
  // shares its record type with Contacts.
  switch (k) {
    case ListKind::Channels: return RefList::Channels;
    case ListKind::RadioIds: return RefList::RadioIds;
    case ListKind::Zones: return RefList::Zones;
    case ListKind::ScanLists: return RefList::ScanLists;
    case ListKind::Contacts: return RefList::Contacts;
    case ListKind::RoamZones: return RefList::RoamZones;
    case ListKind::AmChannels: return RefList::AmChannels;
    case ListKind::PrefabSms: return RefList::PrefabSms;
    case ListKind::FmChannels: return RefList::FmChannels;
    case ListKind::GroupLists: return RefList::GroupLists;
    case ListKind::AutoRepOffsets: return RefList::AutoRepOffsets;
    case ListKind::RoamChannels: return RefList::RoamChannels;
    default: return std::nullopt;
  }
}

template <ListKind K>
RecordBefore BeforeIn(const Codeplug& c, std::int64_t i) {
  // The index is not checked here; BeforeChange tests the range before calling, and EmptyRecord
  // does so before EmptyAt.
  const auto& r = ListTable<K>(c)[static_cast<std::size_t>(i)];
  RecordBefore before;
  // A record without a Valid field, such as the plain double of AutoRepOffsets, gets 1 or 0 from
  // the in-use rule instead.
  if constexpr (requires { r.Valid; }) before.Valid = r.Valid;
  else before.Valid = InUse(r) ? 1 : 0;
  if constexpr (requires { r.Call_Type; }) before.CallType = r.Call_Type;
  if constexpr (RefListOfKind(K).has_value()) before.Kinds = RefKindsOf(c, *RefListOfKind(K), i);
  return before;
}

template <ListKind K>
RecordBefore EmptyAt(Codeplug& c, std::int64_t i) {
  // Must run before Valid is cleared, or the upkeep would be told that the record was already out
  // of use. The other fields keep their contents.
  const RecordBefore before = BeforeIn<K>(c, i);
  ListTable<K>(c)[static_cast<std::size_t>(i)].Valid = 0;
  return before;
}

// The upkeep of a list whose records references name: those that named a record the change
// took out of use follow their rows.
template <RefList L>
void RefsFollow(std::int32_t number, RecordBefore before) {
  // The number is 1-based, although Kinds was read with the 0-based index. Valid and CallType play
  // no part in this general upkeep.
  UpdateRefsTo(L, number, before.Kinds);
}

template <ListKind K, auto Field>
CpView NameAt(const Codeplug& c, std::int64_t i) {
  return (ListTable<K>(c)[static_cast<std::size_t>(i)].*Field).View();
}

bool RadioIdFree(std::int64_t index, std::string_view text, std::int16_t) {
  const std::optional<std::int32_t> id = Int32OfText(RTrimNullView(text));
  // Text that gives no 32-bit number is refused, not reported as free.
  if (!id) return false;
  const auto& t = LookupTables().SelfCode;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (static_cast<std::int64_t>(i) != index && InUse(t[i]) && t[i].Code == *id) return false;
  return true;
}

// Address-book IDs are digit strings of up to 14 digits: compared as text, never as
// numbers.
bool AddressBookIdFree(std::int64_t index, std::string_view text, std::int16_t) {
  // The typed text is converted once, before the loop, so that both sides are compared in the same
  // text form.
  const CpText cleaned = FromUtf8(RTrimNullView(text));
  const auto& t = LookupTables().CBs;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const CommunicationUnit& r = t[i];
    if (static_cast<std::int64_t>(i) == index || !InUse(r)) continue;
    const std::string_view stored = r.CallID.View().Bytes();
    // Only the first Num bytes count as the ID. The clamp comes before the cast: a Num of -1 gives
    // an empty text, where the bare cast would give a huge length and so the whole field.
    const std::string_view digits =
        stored.substr(0, static_cast<std::size_t>(std::clamp<int>(r.Num, 0, static_cast<int>(stored.size()))));
    if (CpView::OfBytes(digits) == cleaned) return false;
  }
  return true;
}

bool ContactIdFree(std::int64_t index, std::string_view text, std::int16_t callType) {
  const std::optional<std::int32_t> id = Int32OfText(RTrimNullView(text));
  // The conversion is tested first, so *id is read only when it holds a number. Passing the index
  // lets a record keep its own ID.
  return id && !LiveContactIndex().IdTaken(callType, *id, index);
}

bool DigitContactIdFree(std::int64_t index, std::string_view text, std::int16_t callType) {
  const std::optional<std::int32_t> id = Int32OfText(RTrimNullView(text));
  return id && !LiveDigitContactIndex().IdTaken(callType, *id, index);
}

// The parts every list of a kind with a table shares.
template <ListKind K>
ListDesc Base(std::string_view name) {
  using Record = typename ListTraits<K>::Record;
  ListDesc d;
  d.Kind = K;
  d.HeaderKeysOf = K;
  d.Name = name;
  // Taken from the table itself, so the description follows a change of the table's size.
  d.Capacity = static_cast<std::int32_t>(ListTable<K>(LookupTables()).size());
  d.HasUseFlag = HasUseFlag<Record>;
  // Every list starts with a buffer of its own; Build widens this for the two SMS lists.
  d.SharesClipboardWith = Bit(K);
  d.InUseAt = &InUseAt<K>;
  // The test must be made at compile time, since EmptyAt assigns Valid and would not compile for a
  // record without it.
  if constexpr (HasUseFlag<Record>) d.EmptyAt = &EmptyAt<K>;
  if constexpr (RefListOfKind(K).has_value()) {
    // A default that Build replaces for Channels and Contacts; both keep the SwapRefs set here.
    d.AfterChange = &RefsFollow<*RefListOfKind(K)>;
    d.SwapRefs = &SwapRefsOf<*RefListOfKind(K)>;
  }
  return d;
}

template <ListKind K>
void Named(ListDesc& d, CpView defaultName, std::int16_t bytes = 16) {
  // Call this only for kinds whose kName is a member pointer, because NameAt applies it to the
  // record.
  d.NameAt = &NameAt<K, ListTraits<K>::kName>;
  d.DefaultName = defaultName;
  d.NameBytes = bytes;
}

ListEditRules CopyPasteCutDelete(ListKind self) {
  ListEditRules r;
  r.Copy = r.Paste = r.Cut = r.Delete = r.TakesPaste = true;
  // Paste is offered after a copy from the same list only, unless Build widens the mask.
  r.MenuPasteFrom = Bit(self);
  return r;
}

ListEditRules DeleteOnly() {
  ListEditRules r;
  r.Delete = true;
  return r;
}

std::array<ListDesc, kListKindCount> Build() {
  using K = ListKind;
  // Each entry must sit at its own list number, because Describe uses that number as the index.
  std::array<ListDesc, kListKindCount> all{};

  ListDesc& channels = all[0] = Base<K::Channels>("Channels");
  Named<K::Channels>(channels, "Channel 1");
  // Record numbers are 1-based, so the first fixed row is one past the last memory channel.
  channels.FixedFrom = kMemoryChannelCount + 1;
  channels.GridFixedText = channels.CaptionFixedText = FixedRowText::Lettered;
  channels.EditRules = CopyPasteCutDelete(K::Channels);
  channels.EditRules.Insert = channels.EditRules.MenuMove = channels.EditRules.ToolBarMove = true;
  // Replaces the general RefsFollow set by Base with the channels' own upkeep.
  channels.AfterChange = [](std::int32_t n, RecordBefore b) { UpdateChannel(n, b.Kinds); };
  channels.EditRules.SelectAll = true;
  // The Insert rule alone is not enough: InsertStartsAt also requires this pointer.
  channels.ShiftDown = &ShiftChannelsDown;
  channels.GridCell = &grid_cells::Channel;
  channels.GridGrey = &grid_cells::ChannelGrey;
  channels.GridCurrentColumn = 6;

  ListDesc& ids = all[1] = Base<K::RadioIds>("RadioIds");
  // NewRadioIdName in core/list_edit.cpp uses the same name and 26 bytes, so the two must be
  // changed together.
  Named<K::RadioIds>(ids, "Radio 1", 26);
  ids.EditRules = DeleteOnly();
  ids.IdFree = &RadioIdFree;
  ids.GridCell = &grid_cells::RadioId;

  ListDesc& zones_ = all[2] = Base<K::Zones>("Zones");
  Named<K::Zones>(zones_, "Zone 1");
  zones_.EditRules = CopyPasteCutDelete(K::Zones);
  zones_.EditRules.ToolBarMove = true;
  zones_.GridCell = &grid_cells::Zone;

  ListDesc& scans = all[3] = Base<K::ScanLists>("ScanLists");
  Named<K::ScanLists>(scans, "Scan List 1");
  scans.EditRules = CopyPasteCutDelete(K::ScanLists);
  scans.GridCell = &grid_cells::ScanList;

  ListDesc& book = all[4] = Base<K::AddressBook>("AddressBook");
  Named<K::AddressBook>(book, "", 15);
  book.EditRules = DeleteOnly();
  book.IdFree = &AddressBookIdFree;
  book.GridCell = &grid_cells::AddressBook;

  ListDesc& contacts = all[5] = Base<K::Contacts>("Contacts");
  Named<K::Contacts>(contacts, "Contact 1");
  contacts.EditRules = CopyPasteCutDelete(K::Contacts);
  contacts.EditRules.Insert = contacts.EditRules.MenuMove = true;
  contacts.EditRules.KeepsLastGroupContact = true;
  // The contacts' upkeep also needs the call type from before the change, which RefsFollow would
  // drop.
  contacts.AfterChange = [](std::int32_t n, RecordBefore b) { UpdateContact(n, b.CallType, b.Kinds); };
  contacts.ShiftDown = &ShiftContactsDown;
  contacts.IdFree = &ContactIdFree;
  contacts.GridCell = &grid_cells::Contact;

  ListDesc& roamZones = all[6] = Base<K::RoamZones>("RoamZones");
  Named<K::RoamZones>(roamZones, "Roam Zone 1");
  roamZones.EditRules = DeleteOnly();
  // The menu offers no paste here, but PasteRecord tests TakesPaste and so accepts one.
  roamZones.EditRules.TakesPaste = true;
  roamZones.GridCell = &grid_cells::RoamZone;

  all[7] = Base<K::EncryptionCodes>("EncryptionCodes");
  all[7].GridCell = &grid_cells::EncryptionCode;
  all[8] = Base<K::ZoneBars>("ZoneBars");
  all[8].GridCell = &grid_cells::ZoneBar;

  ListDesc& am = all[9] = Base<K::AmChannels>("AmChannels");
  am.FixedFrom = kAmVfo + 1;
  // CaptionFixedText stays Number, so the grid shows "VFO" while an editor's caption shows a plain
  // number.
  am.GridFixedText = FixedRowText::Plain;
  am.EditRules = CopyPasteCutDelete(K::AmChannels);
  am.EditRules.MenuPasteFrom = kSharedPasteGroup;
  am.GridCell = &grid_cells::AmChannel;

  all[10] = Base<K::Arc4Keys>("Arc4Keys");
  all[10].GridCell = &grid_cells::Arc4Key;

  ListDesc& box = all[11] = Base<K::SmsBox>("SmsBox");
  box.EditRules = DeleteOnly();
  // A copy from here can be pasted into PrefabSms; with TakesPaste off, PasteRecord refuses to
  // write into this list.
  box.SharesClipboardWith = kSmsLists;
  box.GridCell = &grid_cells::SmsBox;

  ListDesc& prefab = all[12] = Base<K::PrefabSms>("PrefabSms");
  prefab.EditRules = CopyPasteCutDelete(K::PrefabSms);
  prefab.EditRules.MenuPasteFrom = kSharedPasteGroup;
  prefab.SharesClipboardWith = kSmsLists;
  prefab.GridCell = &grid_cells::PrefabSms;

  ListDesc& fm = all[13] = Base<K::FmChannels>("FmChannels");
  fm.FixedFrom = kFmVfo + 1;
  fm.GridFixedText = fm.CaptionFixedText = FixedRowText::Numbered;
  fm.EditRules = CopyPasteCutDelete(K::FmChannels);
  fm.GridCell = &grid_cells::FmChannel;

  // Filled by hand, since the blank grid has no ListTraits and Base would not compile for it.
  // InUseAt is still set, so callers need no null test.
  ListDesc& blank = all[14];
  blank.Kind = blank.HeaderKeysOf = K::Blank;
  blank.Name = "Blank";
  blank.SharesClipboardWith = Bit(K::Blank);
  blank.InUseAt = [](const Codeplug&, std::int64_t) { return false; };

  ListDesc& groups = all[15] = Base<K::GroupLists>("GroupLists");
  Named<K::GroupLists>(groups, "Group List 1");
  groups.EditRules = CopyPasteCutDelete(K::GroupLists);
  groups.GridCell = &grid_cells::GroupList;

  all[16] = Base<K::AesKeys>("AesKeys");
  all[16].GridCell = &grid_cells::AesKey;

  ListDesc& digital = all[17] = Base<K::DigitContacts>("DigitContacts");
  Named<K::DigitContacts>(digital, "Contact 1");
  digital.RowsPerPage = kDigitContactsPerPage;
  // Contacts is list 5, so this grid's header keys start from 10000 + 100 x 5 = 10500.
  digital.HeaderKeysOf = K::Contacts;
  digital.EditRules = DeleteOnly();
  digital.IdFree = &DigitContactIdFree;
  digital.GridCell = &grid_cells::DigitContact;

  ListDesc& offsets = all[18] = Base<K::AutoRepOffsets>("AutoRepOffsets");
  offsets.GridCell = &grid_cells::AutoRepOffset;

  ListDesc& roam = all[19] = Base<K::RoamChannels>("RoamChannels");
  Named<K::RoamChannels>(roam, "Roam Channel 1");
  roam.EditRules = CopyPasteCutDelete(K::RoamChannels);
  // ListEditMenu therefore offers cut and delete on an empty row too.
  roam.EditRules.CutNeedsRecord = false;
  roam.EditRules.ToolBarMove = true;
  roam.GridCell = &grid_cells::RoamChannel;
  return all;
}

const std::array<ListDesc, kListKindCount>& All() {
  // Built once, on the first call, which keeps the read of LookupTables() in Base out of static
  // initialization. The references and pointers handed out stay valid from then on.
  static const std::array<ListDesc, kListKindCount> all = Build();
  return all;
}

std::string FixedRowNumber(FixedRowText style, std::int32_t n, std::int32_t fixedFrom) {
  const std::int32_t k = n - fixedFrom;  // 0 for the first fixed row
  // With fixedFrom 101 and n 102, k is 1: Lettered gives "VFO B", Numbered gives "VFO2" and Number
  // gives "102".
  switch (style) {
    case FixedRowText::Lettered: return std::string("VFO ") + static_cast<char>('A' + k);
    case FixedRowText::Plain: return "VFO";
    case FixedRowText::Numbered: return "VFO" + std::to_string(k + 1);
    case FixedRowText::Number: break;
  }
  return std::to_string(n);
}

}  // namespace

// The kind is not checked; a raw number should go through DescribeNumber, which answers nullptr
// for one that names no list.
const ListDesc& Describe(ListKind kind) { return All()[static_cast<std::size_t>(ListNumber(kind))]; }

const ListDesc* DescribeNumber(int number) {
  const std::optional<ListKind> k = ListKindOf(number);
  return k ? &Describe(*k) : nullptr;
}

RecordBefore BeforeChange(ListKind kind, std::int64_t index) {
  return VisitList(kind, RecordBefore{}, [&](auto tag) {
    const auto& t = ListTable<decltype(tag)::value>(LookupTables());
    // An index outside the table gives the same all-zero state as the blank grid, so the caller
    // gets no error.
    return std::remove_cvref_t<decltype(t)>::InRange(index) ? BeforeIn<decltype(tag)::value>(LookupTables(), index)
                                                           : RecordBefore{};
  });
}

bool ListRecordInUse(ListKind kind, std::int64_t index) { return Describe(kind).InUseAt(LookupTables(), index); }

std::int64_t CountInUse(ListKind kind) { return CountInUse(kind, 0, Describe(kind).Capacity); }

std::int64_t CountInUse(ListKind kind, std::int64_t first, std::int64_t count) {
  return VisitList(kind, std::int64_t{0}, [&](auto tag) {
    const auto& t = ListTable<decltype(tag)::value>(LookupTables());
    std::int64_t n = 0;
    // The end is worked out from first as passed, before the start is raised to 0: first -5 and
    // count 10 look at indexes 0 to 4, not 0 to 9.
    const std::int64_t end = std::min<std::int64_t>(first + count, static_cast<std::int64_t>(t.size()));
    for (std::int64_t i = std::max<std::int64_t>(first, 0); i < end; ++i)
      if (InUse(t[static_cast<std::size_t>(i)])) ++n;
    return n;
  });
}

std::int64_t RecordIndexOfRow(ListKind kind, std::int32_t row, int page) {
  const std::int32_t perPage = Describe(kind).RowsPerPage;
  // Pages count from 0. With 100 rows a page, row 3 of page 2 is index 100 x 2 + 3 - 1 = 202; a
  // list without pages ignores the page. The cast comes first so that the product is formed in 64
  // bits.
  return static_cast<std::int64_t>(perPage) * (perPage > 0 ? page : 0) + row - 1;
}

std::string GridRowNumberText(ListKind kind, std::int32_t row, int page) {
  const ListDesc& d = Describe(kind);
  if (d.RowsPerPage > 0) return std::to_string(RecordIndexOfRow(kind, row, page) + 1);
  // The lettered rows are the two VFO entries only.
  const bool fixed = d.FixedFrom > 0 && row >= d.FixedFrom &&
                     (d.GridFixedText != FixedRowText::Lettered || row < d.FixedFrom + 2);
  // With lettered rows from 101 on, 101 and 102 read "VFO A" and "VFO B", and 103 reads "103"
  // again.
  return fixed ? FixedRowNumber(d.GridFixedText, row, d.FixedFrom) : std::to_string(row);
}

std::string RecordNumberText(ListKind kind, std::int32_t n, int page) {
  const ListDesc& d = Describe(kind);
  if (d.FixedFrom > 0 && d.CaptionFixedText != FixedRowText::Number) {
    return n >= d.FixedFrom ? FixedRowNumber(d.CaptionFixedText, n, d.FixedFrom) : std::to_string(n);
  }
  // Unlike RecordIndexOfRow, this adds the page for lists without pages too, so page must be 0 for
  // the result to be n.
  return std::to_string(static_cast<std::int64_t>(page) * kDigitContactsPerPage + n);
}

}  // namespace tz
