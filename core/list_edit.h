#pragma once
// Default names of new records and the row operations of the main window's list grid:
// copy, cut, paste, delete, insert and move of one record of the list the grid shows.
//
// Rows are 1-based grid rows: record index + 1, for the digital contacts on the current
// page (Edit().ListPage x 20000 + row - 1). After an operation the main window redraws the
// rows it touched. Each record keeps ID = index + 1 in every slot these operations write.
#include <cstdint>
#include <string>

#include "core/record_names.h"
#include "core/records/channel_records.h"
#include "core/records/contact_records.h"

namespace tz {

// ---- Default names: the base text with its trailing number counted up until no other
// record of the list has the name (MakeNewName).

CpText NewChannelName(std::int16_t index);     // "Channel 1", 16 bytes
// The names NewChannelName gives, for many channels named in a row (a radio read).
RecordNamer NewChannelNamer();
CpText NewRadioIdName(std::int16_t index);     // "Radio 1", 26 bytes
CpText NewZoneName(std::int32_t index);        // "Zone 1"
CpText NewScanListName(std::int32_t index);    // "Scan List 1"
// "Contact 1" among the digital contacts while their list is shown, else the contacts.
CpText NewContactName(std::int32_t index);
CpText NewRoamZoneName(std::int32_t index);    // "Roam Zone 1"
CpText NewGroupListName(std::int32_t index);   // "Group List 1"
CpText NewRoamChannelName(std::int32_t index); // "Roam Channel 1"

// ---- The clipboard: one record buffer per list kind that can be copied; the flags that
// tell which buffers hold a record are ClipboardFlags() (core/list_clipboard.h). The two
// SMS lists share one buffer.

struct ListClipboard {
  ChannelData Channel{};
  SelfCodeData SelfCode{};
  zones Zone{};
  ScanList Scan{};
  CommunicationUnit AddressBook{};
  Contacts Contact{};
  Contacts DigitContact{};
  SMSData Sms{};
  Fmdata Fm{};
  AmChannelData Am{};
  GroupCallS_64 GroupList{};
  Wander_Channel RoamChannel{};
  Cur_RomaZones RoamZone{};
};
ListClipboard& Clipboard();

// ---- List-edit operations.

void CopyRecord(std::int16_t listKind, std::int32_t row);
// Copies, then empties the record and runs its list's upkeep. True when the row is to be
// redrawn; the VFO rows are only copied (False), the last group contact only copied (True).
bool CutRecord(std::int16_t listKind, std::int32_t row);
// Writes the kind's buffer over the record; True when a record was written.
bool PasteRecord(std::int16_t listKind, std::int32_t row);
// Empties the record and runs its list's upkeep; the VFO channels and the last group
// contact stay.
void DeleteRecord(std::int16_t listKind, std::int32_t row);
// Channels and contacts only, from any row before the fixed rows: moves the records from the
// row down by one slot, with the references to them, and pastes into the freed slot. Refused
// with a message while the last slot of the list is in use (at the last row, the row's own
// record), since that record would be lost. True when done.
bool InsertRecord(std::int16_t listKind, std::int32_t row);
// The menu move (direction -1 up, 1 down): channels and contacts exchange the record with
// its neighbour, every reference following its record, as the tool bar's move does. Every
// other kind copies the record instead.
void MoveRecord(std::int16_t listKind, std::int32_t row, std::int16_t direction);
// The tool bar's move of the channel, zone and roaming-channel lists: the record of `row`
// changes places with its neighbour and every reference follows its record. Neither the
// VFO channels nor the last memory channel (down) move, in either move: the references to a
// memory channel could not follow it into a VFO slot. Returns the record's new row, or 0
// when nothing moved.
std::int32_t MoveRecordWithRefs(std::int16_t listKind, std::int32_t row, std::int16_t direction);

// The enabled state of the list-edit menu's items for a list kind and grid row, from the
// list's rules: copy where the list copies; paste while a clipboard the list takes from
// holds a record; cut and delete on a record in use (the roaming channels on any row), never
// on the fixed rows nor on the last group-call contact; insert on the rows InsertRecord
// starts at; up and down where the menu moves records.
struct ListEditMenuState {
  bool Copy = true;
  bool Paste = true;
  bool Cut = true;
  bool Delete = true;
  bool Insert = true;
  bool Up = true;
  bool Down = true;
  bool operator==(const ListEditMenuState&) const = default;
};
ListEditMenuState ListEditMenu(std::int16_t listKind, std::int32_t row);

// True when the contact is in use, a group call, and no other contact in use is one.
bool IsLastGroupContact(std::int32_t index);

}  // namespace tz
