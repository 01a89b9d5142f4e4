#pragma once
// Read-only queries over the working tables: names, frequencies, IDs and call types of the
// record at an index, the index of the record with a name, ID or contact tip, and the
// uniqueness tests that the editors, the list-edit operations and the CSV import apply
// before they store a record.
//
// Shared rules: a record is in use while its Valid is above 0; a record not in use is never
// found and never collides; an index outside a table counts as a record not in use. Names
// are compared exactly (case and leading blanks count) after RTrimNull of both sides.
//
// Texts: names and record texts are data texts (CpText, CpView), as the records hold them.
// A result that may be a language text is UTF-8 (the record name converted); those
// functions say so. ID texts and contact tips are number texts as typed (UTF-8).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/field_refs.h"
#include "core/list_kinds.h"
#include "core/record_in_use.h"
#include "core/records/channel_records.h"

#include "platform/fixed_text.h"

namespace tz {

struct Codeplug;

// The tables the queries below (and those of core/signal_lookups.h) read: the working
// tables, through a const view so that reading notes no change in the tables' journals.
const Codeplug& LookupTables();

// The shared rule of the queries: the slot holds a record in use (the index lies within
// the table and the record's Valid is above 0).
template <class Tbl>
bool RecordInUse(const Tbl& t, std::int64_t i) {
  return Tbl::InRange(i) && InUse(t[static_cast<std::size_t>(i)]);
}
// The index of the first record in use, or -1.
template <class Tbl>
std::int64_t FirstRecordInUse(const Tbl& t) {
  for (std::size_t i = 0; i < t.size(); ++i)
    if (InUse(t[i])) return static_cast<std::int64_t>(i);
  return -1;
}

// Whether `value` of reference `id` names a record it may name in the working tables: in use and
// of the reference's kind (core/field_refs.h). The one test by which a window shows a reference
// as its record, or as the slot it names (RefSlotText), and keeps it.
bool RefNamesRecord(Ref id, std::int64_t value);

// ---- Uniqueness tests (`index` is the 0-based record being edited, which never collides
// with itself).

// False when another record in use of the list kind has the name. True for a list kind
// whose description names no name field.
bool IsNameUnique(std::int32_t index, std::int16_t listKind, CpView name);
// The list's ID rule (IdFree of its description): radio IDs by Code; contacts and digital
// contacts by Code within the same call type; the address book by its digit string,
// compared as text. For the radio IDs and both contact lists an ID text that is not a
// 32-bit number is refused (False). Any other list kind: True when the text is a 32-bit
// number.
bool IsIdUnique(std::int32_t index, std::int16_t listKind, std::string_view idText, std::int16_t callType);
// The channel test of the same-name mode: False when another channel in use agrees with
// `channel` in name, transmit frequency text, Call_ID, CC and Slot.
bool IsChannelUnique(std::int32_t index, CpView name, const ChannelData& channel);

// ---- Lookups by index.

CpText GetChannelName(std::int16_t index, CpView defaultText);
double GetChannelRxFre(std::int16_t index);             // -1 when not in use
std::string GetChannelRxFreText(std::int16_t index);    // "#0.00000", "" when not above 0
double GetChannelTxFre(std::int16_t index);             // rounded to 5 decimals; -1 when not in use
std::string GetChannelTxFreText(std::int16_t index);
std::string GetScanListName(std::int16_t index);        // UTF-8; text 20089 when none
std::string GetGCallListName(std::int16_t number);      // UTF-8; 1-based; text 20089 when none
CpText GetZoneName(std::int16_t index);
CpText GetRoamChannelName(std::int16_t index);
// UTF-8. With a non-empty `noneText` the number is 1-based (entry 0 of the choice list is
// that text); with an empty one it is the record index itself.
std::string GetRoamZoneName(std::int16_t number, std::string_view noneText);
CpText GetSelfCodeName(std::int16_t index);
CpText GetContactName(std::int32_t index);
std::int32_t GetContactId(std::int32_t index);          // -1 when not in use
std::int16_t GetContactCallType(std::int32_t index);    // -1 when not in use
std::string GetContactCallTypeText(std::int32_t index); // UTF-8

// ---- Helpers by value.

// UTF-8. A scan list's priority-channel reference: 0 and 1 the two fixed choices, n >= 2
// the name of channel n - 2 (`defaultText`, UTF-8, when that channel is not in use).
std::string ChannelRefText(std::int16_t ref, std::string_view defaultText);
// UTF-8: texts 20550 to 20552 for call types 0 to 2, else "".
std::string CallTypeText(std::int16_t callType);
// The call type of a UTF-8 call-type text, -1 when it is none of the three.
std::int16_t CallTypeFromText(std::string_view text);
// UTF-8 display name of a keypad key code of the hot keys; "" for an unknown code.
std::string KeyNameText(std::int32_t keyCode);
// The first n characters of RTrimNull(text); a double-byte character counts as one.
CpText LeftOfTrim(CpView text, std::int16_t n);
std::string LongToText(std::int32_t n);
// RTrimNull(text) as a whole number of at least `digits` digits (leading zeros); "" when it
// is not a 32-bit number.
std::string FormatIdText(std::string_view text, std::int16_t digits);

// ---- Lookups by name (the name is cleaned with RTrimNull first).

std::int32_t FindChannelIndex(CpView name);  // -1 when none
// The first channel with the name, the receive frequency and the transmit frequency, each
// frequency compared as its "#0.00000" text; -1 when none.
std::int32_t FindChannelByNameFre(CpView name, double rxMHz, double txMHz);
std::int16_t FindScanListByName(CpView name, std::int16_t defaultIndex);
std::int16_t FindZoneIndex(CpView name, std::int16_t defaultIndex);
// 1-based list number, or the default.
std::int16_t FindGCallListByName(CpView name, std::int16_t defaultNumber);
// The first radio ID in use stands in for a missing name; the default only when none is.
std::int16_t FindSelfCodeByName(CpView name, std::int16_t defaultIndex);
// The LAST roaming zone of that name + offset; 0 for no match or an empty name.
std::int16_t FindRoamZoneByName(CpView name, std::int16_t offset);
// The first contact in use with the name, with `callType` (any when negative) and `id`
// (any when below 1). Without a match: the first contact in use when `useFirst` is not 0
// and there is one, else the default.
std::int32_t FindContact(CpView name, std::int32_t defaultIndex, std::int16_t useFirst, std::int32_t id,
                         std::int16_t callType);
// The first roaming channel in use whose name is RTrimNull(text); -1 when none.
std::int32_t FindRoamChannelByText(CpView text);

// ---- Lookups by ID and contact tip. A contact tip (UTF-8) is the contact's ID, one blank
// and the name of its call type.

std::int32_t FindGroupContactById(std::int32_t id);  // -1 when none
// Splits RTrimNull(text) into the number before the first blank and the rest after it; a
// text without a blank is (number, "") when it is a number, else (-1, whole text). A part
// before the blank that is not a 32-bit number gives -1.
void SplitIdText(std::string_view text, std::int32_t& id, std::string& rest);
void ParseContactTip(std::string_view tip, std::int32_t& id, std::int16_t& callType);
std::int32_t FindContactByTip(std::string_view tip);  // -1 when none

}  // namespace tz
