#pragma once
// One description per list: where its records live and how many there are, which records
// are in use, their names and default names, how their record numbers read, what the
// list-edit operations may do with them and the upkeep that runs after one of them
// changed. The grids, the list-edit operations, the editors, the CSV lists and the exports
// read a list's rules here instead of switching on the list kind.
//
// Two forms of the same facts:
// - ListDesc, at run time, for code that holds a list kind as a value (Describe);
// - ListTraits<K>, at compile time, for code that needs the record type and the table
//   (ListTable<K>, VisitList turns a run-time kind into the compile-time one).
//
// Record numbers are 1-based (index + 1); a grid row of the digital contacts is a number on
// the current page (RecordIndexOfRow).
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "core/list_kinds.h"
#include "core/record_in_use.h"
#include "platform/cp_text.h"

namespace tz {

// What a record was just before it changed, as the upkeep needs it.
struct RecordBefore {
  std::int16_t Valid = 0;
  std::int16_t CallType = 0;  // contacts
  RefKinds Kinds = 0;         // what it was to the references (RefKindsOf of core/field_refs.h)
};

// How the record numbers of the fixed rows at the end of a list (the VFO entries) read.
enum class FixedRowText : std::uint8_t {
  Number,    // as every other row: "101"
  Lettered,  // "VFO A", "VFO B"
  Plain,     // "VFO"
  Numbered,  // "VFO1"
};

// What the list-edit menu, keys and tool bar may do in a list. Copy, Paste, Cut and Delete
// are the menu's offers; the keys copy, cut and delete in every list whose records can be
// copied or emptied, and paste where TakesPaste; the key of every other item the menu shows
// (insert, up, down) does what the item does, wherever the menu offers it.
struct ListEditRules {
  bool Copy = false;
  bool Paste = false;
  bool Cut = false;
  bool Delete = false;
  bool TakesPaste = false;
  // Cut and delete are offered on a record in use only (else on every row).
  bool CutNeedsRecord = true;
  // Insert: the records from the row on move down one slot, the references following them,
  // from any row before the fixed rows.
  bool Insert = false;
  // The menu's and keys' up and down: exchange with the neighbour, references following.
  bool MenuMove = false;
  // The tool bar's up and down: the same.
  bool ToolBarMove = false;
  // The last group-call contact is never cut nor deleted.
  bool KeepsLastGroupContact = false;
  // Ctrl+A selects every row before the fixed rows (and Delete on that selection empties
  // them all).
  bool SelectAll = false;
  // The lists whose clipboard lets the menu offer paste here (bit n for list number n).
  std::uint32_t MenuPasteFrom = 0;
};

struct ListDesc {
  ListKind Kind{};
  std::string_view Name;           // the kind's own name, for messages of tests and logs
  std::int32_t Capacity = 0;       // slots of its table; 0 for the blank grid
  // The first record number of the fixed rows that list edits never empty, paste over or
  // move down (the VFO entries); 0 when the list has none.
  std::int32_t FixedFrom = 0;
  FixedRowText GridFixedText = FixedRowText::Number;     // the grid's record-number column
  FixedRowText CaptionFixedText = FixedRowText::Number;  // an editor's caption
  std::int32_t RowsPerPage = 0;    // rows of one grid page; 0 when the list has one page
  // The list whose grid header keys (10000 + 100 x its number + column) the grid shows.
  ListKind HeaderKeysOf{};
  bool HasUseFlag = false;         // records carry Valid
  // The rule for a record in use; False for an index outside the table.
  bool (*InUseAt)(const Codeplug&, std::int64_t index) = nullptr;
  // The name of a record as readers take it (RTrimNull); nullptr for a list without names.
  CpView (*NameAt)(const Codeplug&, std::int64_t index) = nullptr;
  std::int16_t NameBytes = 0;      // bytes of a name the program makes
  CpView DefaultName;              // base of default names ("Channel 1"); empty: none
  ListEditRules EditRules;
  // The lists that share this list's clipboard buffer (bit n for list number n, itself
  // included): a copy from one clears the others' flags, and a paste takes what any of them
  // copied last.
  std::uint32_t SharesClipboardWith = 0;
  // Marks the record not in use (Valid 0) and returns what it was; nullptr for a list
  // whose records have no use flag.
  RecordBefore (*EmptyAt)(Codeplug&, std::int64_t index) = nullptr;
  // The upkeep after record `number` changed (stored, pasted, cut, deleted); nullptr for
  // a list that nothing refers to.
  void (*AfterChange)(std::int32_t number, RecordBefore before) = nullptr;
  // The upkeep after records a and b (0-based) changed places (a move of the menu, the keys
  // or the tool bar): every reference to one names the other. nullptr for a list that no
  // reference names.
  void (*SwapRefs)(std::int16_t a, std::int16_t b) = nullptr;
  // An insert's move of the records from index `from` on down by one slot, references
  // following; nullptr for a list without insert.
  void (*ShiftDown)(std::int64_t from) = nullptr;
  // False when another record in use (not `index`) has the ID of the cleaned text (and,
  // where IDs are per call type, of `callType`), or when the text is no ID of the list;
  // nullptr for a list without IDs.
  bool (*IdFree)(std::int64_t index, std::string_view idText, std::int16_t callType) = nullptr;
  // The text of column `column` (1 and up) of the record at `index` in the list's grid,
  // UTF-8; "" for a column the list does not show.
  std::string (*GridCell)(const Codeplug&, std::int64_t index, int column) = nullptr;
  // The column at which a record in use becomes the grid's current cell when its row is
  // drawn (the channels: a moved or stored channel stays highlighted); 0 for none.
  int GridCurrentColumn = 0;
  // The grid columns greyed for the record (bit c for column c): those its channel type
  // does not use. 0 for every other list.
  std::uint16_t (*GridGrey)(const Codeplug&, std::int64_t index) = nullptr;
};

// The description of a kind; of a stored number (nullptr for one that names no list).
const ListDesc& Describe(ListKind kind);
const ListDesc* DescribeNumber(int number);

// The grid columns greyed for a record: bit c for column c.
using GreyMask = std::uint16_t;

// What record `index` of the kind's working table is now, for the upkeep after a change of it
// (an editor's store takes it before it writes the record).
RecordBefore BeforeChange(ListKind kind, std::int64_t index);
// True when the record at `index` of the kind's working table is in use.
bool ListRecordInUse(ListKind kind, std::int64_t index);
// Records in use in the working table of the kind.
std::int64_t CountInUse(ListKind kind);
// Records in use among the indexes [first, first + count) of the working table.
std::int64_t CountInUse(ListKind kind, std::int64_t first, std::int64_t count);
// The record index of grid row `row` (1-based), the paged lists on page `page`.
std::int64_t RecordIndexOfRow(ListKind kind, std::int32_t row, int page);
// The record-number text of a grid row (1-based; the paged lists on `page`).
std::string GridRowNumberText(ListKind kind, std::int32_t row, int page);
// The record-number text of record `n` in an editor's caption. Every list but those with
// fixed rows counts from the page's first record, as the caption always did.
std::string RecordNumberText(ListKind kind, std::int32_t n, int page);

// ---- Compile-time form: the record type and the table of each list.

template <ListKind K>
struct ListTraits;

#define TZ_LIST_TRAITS(kind, record, table, name)                                  \
  template <>                                                                      \
  struct ListTraits<ListKind::kind> {                                              \
    using Record = record;                                                         \
    static constexpr auto kTable = &Codeplug::table;                              \
    static constexpr auto kName = name;                                            \
  };
// kName: the record's name field, nullptr for a list whose names never need to differ.
TZ_LIST_TRAITS(Channels, ChannelData, Channels, &ChannelData::Name)
TZ_LIST_TRAITS(RadioIds, SelfCodeData, SelfCode, &SelfCodeData::Name)
TZ_LIST_TRAITS(Zones, zones, Zones, &zones::ZoneName)
TZ_LIST_TRAITS(ScanLists, ScanList, ScanLists, &ScanList::Name)
TZ_LIST_TRAITS(AddressBook, CommunicationUnit, CBs, &CommunicationUnit::CBName)
TZ_LIST_TRAITS(Contacts, ::tz::Contacts, Contacts, &Contacts::Name)
TZ_LIST_TRAITS(RoamZones, Cur_RomaZones, RoamZones, &Cur_RomaZones::Name)
TZ_LIST_TRAITS(EncryptionCodes, emg_codes, EMGCodes, nullptr)
TZ_LIST_TRAITS(ZoneBars, ZoneBarData, ZoneBars, nullptr)
TZ_LIST_TRAITS(AmChannels, AmChannelData, AmChannels, nullptr)
TZ_LIST_TRAITS(Arc4Keys, Arc4KeyData, Arc4Keys, nullptr)
TZ_LIST_TRAITS(SmsBox, SMSData, SmsBox3, nullptr)
TZ_LIST_TRAITS(PrefabSms, SMSData, PreSMS, nullptr)
TZ_LIST_TRAITS(FmChannels, Fmdata, FmChannels, nullptr)
TZ_LIST_TRAITS(GroupLists, GroupCallS_64, GCallList, &GroupCallS_64::G_Name)
TZ_LIST_TRAITS(AesKeys, EMG_Code32s, EMGCode32, nullptr)
TZ_LIST_TRAITS(DigitContacts, ::tz::Contacts, DigitContacts, &Contacts::Name)
TZ_LIST_TRAITS(AutoRepOffsets, double, AutoRepFreqs, nullptr)
TZ_LIST_TRAITS(RoamChannels, Wander_Channel, RoamChannels, &Wander_Channel::WCName)
#undef TZ_LIST_TRAITS

// The kind's table in `c` (working tables: Live(), file image: File()).
template <ListKind K>
auto& ListTable(Codeplug& c) {
  return c.*ListTraits<K>::kTable;
}
template <ListKind K>
const auto& ListTable(const Codeplug& c) {
  return c.*ListTraits<K>::kTable;
}

// A kind as a type: VisitList hands f a ListTag<K>, whose `value` is the kind.
template <ListKind K>
using ListTag = std::integral_constant<ListKind, K>;

// Calls f(ListTag<K>{}) for the kind and returns its result; `otherwise` for the blank
// grid, which has no table.
template <class R, class F>
R VisitList(ListKind kind, R otherwise, F&& f) {
  switch (kind) {
    case ListKind::Channels: return f(ListTag<ListKind::Channels>{});
    case ListKind::RadioIds: return f(ListTag<ListKind::RadioIds>{});
    case ListKind::Zones: return f(ListTag<ListKind::Zones>{});
    case ListKind::ScanLists: return f(ListTag<ListKind::ScanLists>{});
    case ListKind::AddressBook: return f(ListTag<ListKind::AddressBook>{});
    case ListKind::Contacts: return f(ListTag<ListKind::Contacts>{});
    case ListKind::RoamZones: return f(ListTag<ListKind::RoamZones>{});
    case ListKind::EncryptionCodes: return f(ListTag<ListKind::EncryptionCodes>{});
    case ListKind::ZoneBars: return f(ListTag<ListKind::ZoneBars>{});
    case ListKind::AmChannels: return f(ListTag<ListKind::AmChannels>{});
    case ListKind::Arc4Keys: return f(ListTag<ListKind::Arc4Keys>{});
    case ListKind::SmsBox: return f(ListTag<ListKind::SmsBox>{});
    case ListKind::PrefabSms: return f(ListTag<ListKind::PrefabSms>{});
    case ListKind::FmChannels: return f(ListTag<ListKind::FmChannels>{});
    case ListKind::GroupLists: return f(ListTag<ListKind::GroupLists>{});
    case ListKind::AesKeys: return f(ListTag<ListKind::AesKeys>{});
    case ListKind::DigitContacts: return f(ListTag<ListKind::DigitContacts>{});
    case ListKind::AutoRepOffsets: return f(ListTag<ListKind::AutoRepOffsets>{});
    case ListKind::RoamChannels: return f(ListTag<ListKind::RoamChannels>{});
    case ListKind::Blank: break;
  }
  return otherwise;
}

}  // namespace tz
