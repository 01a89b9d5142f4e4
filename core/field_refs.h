#pragma once
// What a reference between records may point at, stated once, beside what a field may hold
// (core/field_values.h).
//
// A reference is a field of one record that names a record of another list: a channel's
// contact, a zone's members, the alarm's channels, a hot key's contact, the current zone.
// Each is one row (core/records/reference_rows.cpp): the records that hold it, the field, the
// list it names and how (the slot itself, its number from 1, the channel + 2 of a scan
// list's priority channels), the values that name no record, which records of the list
// qualify (the alarm's analog and digital channels), whether a slot not in use may stay
// referenced, what the reference becomes when its record leaves use, and how a CSV list
// writes and reads it. The CSV columns, the settling of an import, the editors' upkeep after an
// edit and the windows ask these rows; what values the field's bytes may hold
// stays the statement of values' (a test checks that each holds the other's slots and
// "none" values).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/field_values.h"
#include "core/value_place.h"

namespace tz {

struct Codeplug;

// The records that hold references.
enum class RefHolder : std::uint8_t {
  Channels,       // the channels in use, the two VFO channels included
  Zones,          // the zones in use
  ScanLists,      // the scan lists in use
  GroupLists,     // the receive group lists in use
  RoamZones,      // the roaming zones in use
  ZoneBars,       // every position-based zone
  Alarm,          // the alarm settings
  QuickCalls,     // every quick call
  HotKeys,        // every one-touch hot key
  Settings,       // the general settings (option)
  MoreSettings,   // the extended settings (Optional_Ex)
  Aprs,           // the APRS settings
};
inline constexpr int kRefHolderCount = 12;

// The lists a reference may name.
enum class RefList : std::uint8_t {
  Channels,
  RadioIds,
  Zones,
  ScanLists,
  Contacts,
  GroupLists,
  RoamChannels,
  RoamZones,
  FmChannels,
  AmChannels,
  AutoRepOffsets,
  DtmfCodes,
  TwoToneCodes,
  FiveToneCodes,
  TwoToneDecodes,
  QuickCalls,
  PrefabSms,
  StatusTexts,
};
inline constexpr int kRefListCount = 18;

// Which records of the list a reference may name beyond being in use.
enum class RefKind : std::uint8_t {
  Any,
  Analog,   // channels of an even type
  Digital,  // channels of an odd type
  Group,    // contacts of the group call type
};

// What a reference becomes when the record it names leaves use (a delete in an editor, an
// import of that list leaving the slot empty).
enum class RefGone : std::uint8_t {
  ToNone,         // the first "none" value
  ToFirst,        // the first record in use that qualifies; without one the first "none"
                  // value, or 0 for a field without one
  ToFirstOrKeep,  // the first record in use that qualifies; without one it stays as it is
  Drop,           // a member: taken out of its list, whose records after it move up; a
                  // list left without members leaves use
  ToFirstMember,  // a zone's work channel: the zone's first member that names a channel in
                  // use; without one the first member, as the radio keeps a work channel as a
                  // place among the members
  ToOtherMember,  // a zone's other work channel: as ToFirstMember, a member other than the work
                  // channel first (the first naming a record in use, then the work channel, then
                  // the first member other than it)
};

// How a CSV list writes and reads the reference. A record in use whose name reads back as
// itself is written by its name; any other slot (one not in use, a name that is empty, holds
// blanks at its ends, is one of the none words or was borne by an earlier record in use) by
// its number from 1 after as many "#" as keep that text from being a name in use, and read
// back name first, then number.
struct RefCsv {
  bool Bare = false;          // the bare number is a form of its own (earlier files' lists)
  bool EmptyIsFirst = false;  // an empty cell names the first record in use, else slot 0
  // The words (language keys) of the cell that name no record or a fixed choice, in the
  // language of the file; 0 for none.
  std::array<std::int32_t, 2> NoneKeys{};
};

// The references, one name each (the row's order in ReferenceRows()).
enum class Ref : std::uint8_t {
  ChannelContact,
  ChannelRadioId,
  ChannelScanList,
  ChannelGroupList,
  ChannelRoamZone,
  ChannelDtmfCode,
  ChannelTwoToneCode,
  ChannelFiveToneCode,
  ChannelTwoToneDecode,
  ZoneMembers,
  ZoneWorkChannelA,
  ZoneWorkChannelB,
  ScanMembers,
  ScanPriority1,
  ScanPriority2,
  GroupMembers,
  RoamZoneMembers,
  ZoneBarZone,
  AlarmAnalogChannel,
  AlarmDigitalChannel,
  AlarmDtmfCode,
  AlarmFiveToneCode,
  QuickCallDtmfCode,
  QuickCallTwoToneCode,
  QuickCallFiveToneCode,
  HotKeyQuickCall,
  HotKeyContact,
  HotKeySms,
  HotKeyStatusText,
  WorkZoneA,
  WorkZoneB,
  PriorityZoneA,
  PriorityZoneB,
  CurrentFmChannel,
  UhfAutoRepOffset,
  VhfAutoRepOffset,
  StartZoneA,
  StartZoneB,
  CurrentRoamZone,
  CurrentAmChannel,
  AprsReportChannel,
};
inline constexpr int kRefCount = 41;

// One reference, stated once.
struct RefRow {
  Ref Id{};
  // The field as the holder's field list names it ("Call_ID", "CH_Index", "DigiUpChan").
  std::string_view Field;
  RefHolder Holder{};
  FieldSpot Spot;  // every entry alike for a member list or an array of references
  // A member list: the field counting its members (Size 0 for any other reference).
  FieldSpot CountSpot;
  // The row holds while the field `WhenSpot` of the record holds `WhenValue` (a quick call's
  // code list by its kind, a hot key's target by its kind); Size 0: always.
  FieldSpot WhenSpot;
  std::int32_t WhenValue = 0;
  RefList List{};
  std::int32_t Base = 0;   // the field holds slot + Base
  std::int32_t Slots = 0;  // the slots it may name, from 0
  // The values that name no record (or a fixed choice: a scan list's priority channel), the
  // first of them the one a reference takes for none.
  std::array<std::int32_t, 2> None{};
  std::uint8_t NoneCount = 0;
  RefKind Kind = RefKind::Any;
  // A slot not in use may stay referenced (the radio keeps the number): an open and a read
  // keep it, the windows show it as itself and keep it, CSV writes it by its marked number
  // and reads it back. Otherwise the field names a record in use or none, and an editor's
  // upkeep puts it there.
  bool KeepsUnused = true;
  RefGone Gone = RefGone::ToNone;
  RefCsv Csv;
  // A zone's work channel: the reference naming the zone's members.
  Ref Members = Ref::ZoneMembers;
  // The field names one of the record's own members (those of `Members`): the radio keeps a
  // zone's work channel as a place in its member list, so no other channel comes back.
  bool AmongMembers = false;
  // A member list that ends at its first empty (negative) member: the write and the file cut
  // it there (a receive group list), so that the members after it count for nothing.
  bool EndsAtEmpty = false;

  bool IsMembers() const { return CountSpot.Size != 0; }
  bool IsNone(std::int64_t value) const {
    for (std::uint8_t i = 0; i < NoneCount; ++i)
      if (None[i] == value) return true;
    return false;
  }
  // The slot a value names, -1 for a none value or a value outside the slots.
  std::int64_t SlotOf(std::int64_t value) const {
    if (IsNone(value)) return -1;
    const std::int64_t slot = value - Base;
    return slot >= 0 && slot < Slots ? slot : -1;
  }
  std::int64_t ValueOf(std::int64_t slot) const { return slot + Base; }
  // The value the field takes for none: the first none value, else 0.
  std::int32_t NoneValue() const { return NoneCount > 0 ? None[0] : 0; }
};

// Every reference, in the order of Ref.
std::span<const RefRow> ReferenceRows();
const RefRow& RefOf(Ref id);

// The list's count of slots.
std::int32_t RefListSize(RefList list);
// Whether slot `slot` of the list holds a record in use in `c` (a slot outside the list
// holds none; a slot a table has not made yet holds its fresh start, never in use).
bool RefListInUse(const Codeplug& c, RefList list, std::int64_t slot);
// Whether the record at `slot` is one the reference may name in use: in use, and of its kind.
bool RefTargetInUse(const Codeplug& c, const RefRow& row, std::int64_t slot);
// The first slot of the list that the reference may name in use; -1 when none.
std::int64_t FirstRefTarget(const Codeplug& c, const RefRow& row);

// ---- The holders' records.

// The records of a holder that `c` has (a table's made slots; a single record is one).
std::size_t HolderRecords(const Codeplug& c, RefHolder holder);
// Whether record `i` of the holder holds references that count: a record in use (a list
// without use flags: every entry).
bool HolderInUse(const Codeplug& c, RefHolder holder, std::size_t i);
// Whether the row holds for record `i` (its condition).
bool RowHolds(const Codeplug& c, const RefRow& row, std::size_t i);
// The same of a holder's record standing apart (a CSV line's record), and the value of entry
// `entry` of the row's field in it.
bool RowHoldsIn(const RefRow& row, const void* record);
std::int64_t RefValueIn(const RefRow& row, const void* record, std::size_t entry = 0);
// Where entry `entry` of the row's field lies in record `i` of `c`.
const void* RefFieldAt(const Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry = 0);
// The value of entry `entry` of the row's field in record `i`; the members the count covers.
std::int64_t RefValueAt(const Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry = 0);
void SetRefValueAt(Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry, std::int64_t value);
// The entries of the field that count in record `i`: the members its count covers (at most
// the array), else every entry of the field.
std::size_t RefEntries(const Codeplug& c, const RefRow& row, std::size_t i);

// The value the reference takes when the record it names leaves use (RefGone), in `c` as it
// stands; for Drop the member's own value (Settle takes it out of its list).
std::int64_t GoneValue(const Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry);

// ---- References following their records through an import.

// The references that an import does not read again (those of the lists not imported and of
// the settings), noted before the lists are replaced and found again after.
// - A reference to a record in use names afterwards that record's counterpart, where the import
//   put it (`Follow`: the import's own finding of each record again; a list it does not number
//   anew keeps its slots), while that record is one it may name. One that named a record of
//   another kind than its row's (a receive group list's member naming an All Call or Private
//   Call contact, which a file may hold) follows its record by the same rule, whatever the
//   record's kind: a record the import deletes leaves no reference to its slot.
// - A reference to a slot not in use (which the radio keeps) stays a reference to nothing: it
//   keeps its number while the slot stays empty.
// Only a reference whose record has no counterpart, or whose empty slot the import filled,
// takes what its row gives (RefGone) and is listed; every other keeps the record it named and
// is not listed. Nothing is kept of a list not replaced but the places its references name.
class RefWatch {
 public:
  // Where record `slot` of list `list`, in use before the import, stands afterwards; -1 when it
  // has no counterpart.
  using Follow = std::function<std::int64_t(RefList list, std::int64_t slot)>;

  // Notes the references of the holders' records that `skip` does not pass by (a record whose
  // references are read again anyway: those of a list imported) to the lists `lists` (bit n:
  // RefList n) and to the lists whose records leave use with the members those name.
  void Note(const Codeplug& c, std::uint32_t lists, const std::function<bool(RefHolder, std::size_t)>& skip);
  // Notes besides the references of row `row` that record `old` of `c` holds (its members, or
  // the entries of its field) for record `now` of the same holder, which the import gives anew
  // as the record `old` was and which keeps them: after the lists are replaced they are written
  // into record `now` (members: by the import, before SettleMembers) and each follows its record
  // as the references noted above. A none value is kept as it is.
  void NoteKeptAt(const Codeplug& c, const RefRow& row, std::uint32_t old, std::uint32_t now);
  // After the lists were replaced: each noted member follows its record; a member without a
  // counterpart, or naming an empty slot the import filled, leaves its list (those after it
  // move up), and a list left without members leaves use. Every change but a member following
  // its record is noted in `changed` as the open lists the values it took (place, value
  // before, value now): a member taken out shows as -1, a list left without members as its use
  // flag 1 -> 0. Run before the other references are settled or found again, so that a
  // reference to such a list finds it out of use.
  // With `emptied`, a list left without members is told there instead, for the caller to name
  // it: its holder, record and the number of values in `changed` before it.
  struct Emptied {
    RefHolder Holder;
    std::uint32_t Record;
    std::size_t At;
  };
  void SettleMembers(Codeplug& c, const Follow& follow, std::vector<TakenValue>& changed,
                     std::vector<Emptied>* emptied = nullptr);
  // Each other noted reference follows its record, or takes what its row gives, noted in
  // `changed` as above. A reference noted kept (NoteKeptAt) is written into the record the
  // import gave, over what the import gave there.
  void SettleOthers(Codeplug& c, const Follow& follow, std::vector<TakenValue>& changed);
  bool Empty() const { return noted_.empty(); }
  // The holders of the references noted: what the settling may write.
  std::vector<RefHolder> Holders() const;
  // Whether every reference noted may stand as the settling left it (RefStands): a member
  // list and a work channel asked whole, a reference that names a record it may name in use
  // without more. The references noted kept stand in records the import wrote, which the
  // caller asks whole.
  bool AllStand(const Codeplug& c) const;

 private:
  enum class Named : std::uint8_t {
    Record,  // a record in use it may name
    Empty,   // a slot not in use
    Other,   // a record in use it may not name (of another kind), which stands only where its
             // row leaves it: on a row that keeps unused slots it follows that record as a
             // Record does, whatever its kind; on one that must name a record in use it is
             // kept as it is; asked again whether it may stand
  };
  struct Noted {
    std::uint8_t Row;
    std::uint32_t Record;
    std::uint16_t Entry;
    Named What;
    std::int64_t Value;
    bool Kept = false;  // of a record the import gave anew (NoteKeptAt), noted at that record
  };
  // Notes the references of record `i` of row `row` in `c` (the entries its count covers).
  // `at`: the record the notes stand for (the record the import gives anew for a kept one).
  void NoteRecord(const Codeplug& c, const RefRow& row, std::uint32_t i, bool kept, std::uint32_t at);
  // The value the noted reference takes now: the value of its record's counterpart, or of its
  // empty slot while that stays empty; nothing when it is settled.
  std::optional<std::int64_t> Found(const Codeplug& c, const Follow& follow, const Noted& n) const;

 public:
  // Where record `slot` of `list`, in use before the import, stands afterwards in `c`: its
  // counterpart (`follow`) while that is in use; -1 when the import took it away (its list's file
  // gave it no line, or it went out of use, a list left without members). The one rule by which
  // a reference noted here, kept by a line or read from a cell (TakenAway) is settled.
  static std::int64_t Counterpart(const Codeplug& c, const Follow& follow, RefList list, std::int64_t slot);

  std::vector<Noted> noted_;
};


// The bit of a list for RefWatch::Note.
constexpr std::uint32_t RefListBit(RefList list) { return std::uint32_t{1} << static_cast<int>(list); }

// The records an import takes away (RefWatch::Counterpart -1), for the references the files'
// cells give: a cell naming such a record, as the finder took it among the records in use
// before the import (by name, or by a marked or bare number), is settled as its row settles a
// reference whose record left (RefGone) and listed, whether the line changed the cell or not:
// it never silently takes a namesake nor keeps the slot the import emptied. The apply makes one
// before it copies the lists and holds it while the parts find their references (Current).
class TakenAway {
 public:
  // `lists` (bit n: RefList n): the lists whose records the import may take away; their tables
  // as they are in `c` are kept (Before), or found in the file image `image` where `c` holds
  // them by copy of it (the image must stay as it is while this lives).
  TakenAway(const Codeplug& c, const Codeplug& image, std::uint32_t lists, RefWatch::Follow follow);
  ~TakenAway();
  TakenAway(const TakenAway&) = delete;
  TakenAway& operator=(const TakenAway&) = delete;
  // The lists as they were before the import (only those it may take records from).
  const Codeplug& Before() const { return *before_; }
  // Whether record `slot` of `list` was in use before the import and is taken away in `now`.
  bool Gone(const Codeplug& now, RefList list, std::int64_t slot) const;
  // Whether any record of `list` is taken away in `now` (most imports take none: then no
  // finder over the records before is made).
  bool AnyGone(const Codeplug& now, RefList list) const;
  // Settles entry `entry` of reference `id` of holder record `record` in `c`, whose cell named
  // record `slot` of the list before the import: it takes what its row gives (GoneValue) and
  // is listed (Settled).
  void Settle(Codeplug& c, Ref id, std::size_t record, std::size_t entry, std::int64_t slot);
  // Whether Settle settled that reference.
  bool SettledHere(Ref id, std::size_t record, std::size_t entry) const;
  std::vector<TakenValue>& Settled() { return settled_; }

  // The import's, while its apply finds the references the files give; nullptr otherwise.
  static TakenAway* Current();
  // Makes `t` Current() while it lives.
  class Scope {
   public:
    explicit Scope(TakenAway& t);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
  };

 private:
  std::unique_ptr<Codeplug> own_;  // the copies, where the image is not what the lists were
  const Codeplug* before_ = nullptr;
  std::uint32_t lists_;
  RefWatch::Follow follow_;
  std::vector<TakenValue> settled_;
  std::vector<std::tuple<Ref, std::size_t, std::size_t>> settledAt_;
};

// ---- The editors' upkeep after an edit of one record.

// What a record is to the references (bit n: RefKind n): nothing for a slot not in use; a
// record in use is of RefKind::Any and of the kinds it has (an analog or a digital channel, a
// group call contact). A reference may name the record while it is of the row's kind.
using RefKinds = std::uint8_t;
constexpr RefKinds RefKindBit(RefKind kind) { return static_cast<RefKinds>(1u << static_cast<int>(kind)); }
RefKinds RefKindsOf(const Codeplug& c, RefList list, std::int64_t slot);

// After an edit of record `slot` of `list` (a store, a cut, a paste, a delete), which was of
// the kinds `before` (RefKindsOf taken before the edit), as an import settles what it takes out
// of use:
// - each reference that named the record and may name it no longer (the record left use, or
//   left the kind of the reference's row) takes what its row gives (RefGone); a member leaves
//   its list wherever it stands in it, and a list left without members leaves use, the
//   references to that list following in turn;
// - where the record is now the only one a reference of a row that takes the first record
//   (RefGone::ToFirstOrKeep, or ToFirst on a row that must name a record in use) may name, each
//   such reference that names none takes it, as the first record in use would have been given.
// Every other reference stays as it stands, one that names a slot not in use included.
// Returns the holders whose records changed (bit n: RefHolder n).
std::uint32_t SettleAfterEdit(Codeplug& c, RefList list, std::int64_t slot, RefKinds before);
// Slot `slot` of `list`, not in use, is lost (an insert overwrites the list's last slot with the
// record moved down into it): each reference that names it takes what its row gives, as when a
// record leaves use there, so that none comes to name the record moved in. Returns the holders
// whose records changed.
std::uint32_t SettleGoneSlot(Codeplug& c, RefList list, std::int64_t slot);
constexpr std::uint32_t RefHolderBit(RefHolder holder) { return std::uint32_t{1} << static_cast<int>(holder); }

// ---- How the windows show a reference.

// The record type of each holder, in the order of RefHolder.
using RefHolderRecords = std::tuple<ChannelData, zones, ScanList, GroupCallS_64, Cur_RomaZones, ZoneBarData,
                                    alert_Information, QuickCallEntry, OneKeyEntry, option, Optional_Ex, APRS_Information>;
// The holder whose records are of type R; nothing for a record type that holds no reference.
template <class R, std::size_t... I>
constexpr std::optional<RefHolder> RefHolderIn(std::index_sequence<I...>) {
  std::optional<RefHolder> out;
  ((out = std::is_same_v<R, std::tuple_element_t<I, RefHolderRecords>> ? std::optional(static_cast<RefHolder>(I)) : out),
   ...);
  return out;
}
template <class R>
inline constexpr std::optional<RefHolder> kRefHolderOf =
    RefHolderIn<R>(std::make_index_sequence<std::tuple_size_v<RefHolderRecords>>{});
static_assert(std::tuple_size_v<RefHolderRecords> == kRefHolderCount, "a record type for every holder");
static_assert(kRefHolderOf<ChannelData> == RefHolder::Channels && kRefHolderOf<OneKeyEntry> == RefHolder::HotKeys &&
                  kRefHolderOf<APRS_Information> == RefHolder::Aprs && !kRefHolderOf<Contacts>,
              "a record type for every holder, in their order");

// The first row of a holder's field by its field-list name ("ScanList",
// "ScanSet.Scn_PriorityCH1"); nullptr for a field that names no record. The rows of one field
// that its record's kind chooses between (the alarm's code) store their slots alike.
const RefRow* RefRowOfField(RefHolder holder, std::string_view field);
template <class R>
const RefRow* RefRowOf(std::string_view field) {
  if constexpr (kRefHolderOf<R>.has_value()) return RefRowOfField(*kRefHolderOf<R>, field);
  else return nullptr;
}

// How every window shows a value of the reference that names no record it may name (a slot not
// in use, which the radio keeps; a record of another kind), and the number a CSV list writes
// for it after its marks: the slot's number from 1 ("301" for contact slot 300, "4" for a
// scan list's priority channel value 5).
std::string RefSlotText(const RefRow& row, std::int64_t value);

// ---- Which references may stand: one rule for the open of any file, the radio read, the
// CSV import and the write.
//
// A member stands while it names a slot of its list (a zone's or scan list's member a memory
// channel, a group list's a contact, a roaming zone's a roaming channel: what the radio's read
// gives back). A work channel stands while it is one of its zone's members. Any other
// reference stands while it is a "none" value, or names a slot of its list that its row lets
// it keep (KeepsUnused) or a record in use of the row's kind, or already holds what its row
// gives it when its record leaves use (GoneValue: an alarm channel with no channel of its kind
// in use). The open and the read take every other reference as that settling would, and list
// it (TakeOutsideReferences); the write refuses a codeplug holding one
// (FirstOutsideReference); the CSV import refuses a cell that names a slot past the row's.
//
// The walk over a whole codeplug asks only what may lie outside: a row whose every value its
// field may hold stands (its statement holds only the row's slots and none values, of a list
// that keeps unused slots) is never looked at, decided once per row, and a record's rows are
// asked together. It is asked of a codeplug whose fields lie inside their statements, as every
// way in takes them first and the write refuses them first.

// Whether entry `entry` of the row's field in record `i` of `c` may stand (a record not in use
// or a row whose condition does not hold names nothing and stands).
bool RefStands(const Codeplug& c, const RefRow& row, std::size_t i, std::size_t entry);
// The entries of the field in record `i` that the rule asks: RefEntries, of a list that ends
// at its first empty member (EndsAtEmpty) those before it.
std::size_t RefEntriesAsked(const Codeplug& c, const RefRow& row, std::size_t i);
// Whether a reference's value lies among the row's slots or none values: what a row allows
// whatever the other lists hold (the part of the rule a CSV cell can be asked).
bool RefWithinSlots(const RefRow& row, std::int64_t value);

// A member below 0 names nothing (an end mark, a place left empty), and no file of this model
// nor the radio holds one: where a member list does not end at its first empty member (a zone's,
// a scan list's, a roaming zone's; a receive group list ends there, and its files cut it so),
// each such member its count covers, in the lists in use of `c`, is taken out as a member
// leaves its list (those after it move up, the places after them emptied), and a list left
// without members leaves use. Asked before the file's writing, which would take such a member
// to the nearest value its field holds, the first channel. Each list changed is told.
struct MembersTakenOut {
  RefusedField Count;                // the list's member count, in `c`
  std::int64_t CountBefore = 0;      // as the list held it
  std::int64_t CountNow = 0;         // the members left
  std::vector<std::size_t> Places;   // the members taken out, from 1
  RefusedField LeftUse;              // the list's use flag, when the list left use
};
std::vector<MembersTakenOut> TakeMembersBelowZero(Codeplug& c);

// Every reference of `c` that may not stand, with what it takes, as an open lists a value it
// took (the place, the value as it was and the value taken; TakeValues stores them): a member
// leaves its list, those after it moving up (shown as -1), and a list left without members
// leaves use (its use flag 1 -> 0); any other reference takes its
// GoneValue. Members are taken first and alone, since a list they leave out of use changes
// what the others may name: ask again after taking until nothing is left.
std::vector<TakenValue> TakeOutsideReferences(const Codeplug& c);
// The first reference of `c` that may not stand (a member before any other), with the value it
// holds (From) and what it would take: what a write refuses, naming its place.
std::optional<TakenValue> FirstOutsideReference(const Codeplug& c);
// Takes every reference of `c` that may not stand, round after round until nothing is left,
// into `c` itself; the values taken are added to `taken`. False when one named no field of `c`
// (nothing mends it) or rounds of taking never settle: what is left may not stand.
bool TakeOutsideReferencesInto(Codeplug& c, std::vector<TakenValue>& taken);

}  // namespace tz
