#pragma once
// Keeps the references between the lists right after a record was added, emptied, retyped
// or moved: channels name a contact, a radio ID, a scan list, a receive group list and
// signalling codes; zones and scan lists hold channels; the general settings name zones,
// an FM and an AM channel and repeater offsets; the alarm names channels and a code; the
// hot keys name contacts; roaming zones hold roaming channels; the APRS settings name a
// channel.
//
// A record number is the record's index + 1. What a reference may name, and what it becomes
// when its record leaves use, are its row's (core/field_refs.h).
#include <cstdint>
#include <vector>

#include "core/field_refs.h"

namespace tz {

// The upkeep after record `number` of `list` was stored, cut, pasted or deleted, `before` being
// what it was to the references just before (RefKindsOf): the references that named it and may
// name it no longer take what their rows give, and where it is now the only record that a
// reference taking the first record may name, such a reference naming none takes it
// (SettleAfterEdit of core/field_refs.h). Every other reference stays as it stands: a store
// that takes nothing out of use (a rename, another field) moves nothing, and a reference to a
// slot not in use that the edit did not touch is kept. The grids of the lists whose records
// changed are redrawn.
void UpdateRefsTo(RefList list, std::int32_t number, RefKinds before);
// The channels' upkeep (UpdateRefsTo); when the channel came into or left use the zone grid,
// which shows the work channels' names, is redrawn as well.
void UpdateChannel(std::int32_t number, RefKinds before);
// The contacts' upkeep (UpdateRefsTo); a contact in use before and still in use whose call
// type changed gives its call kind to the hot keys that call it.
void UpdateContact(std::int32_t number, std::int16_t oldCallType, RefKinds before);
// A list stored whole (the signalling codes' windows): what each of its records is to the
// references now, taken before the store, and the upkeep of each record the store changed
// that for.
std::vector<RefKinds> RefKindsOfList(RefList list);
void UpdateRefsToList(RefList list, const std::vector<RefKinds>& before);

// ---- References that follow their records through a move.
//
// Every reference to a record of a list is found from the rows (core/field_refs.h): each row
// whose list is the one changed, in every holder record that counts (in use, its condition
// met), each entry its member count covers. No holder is listed by hand, so a reference added
// to the rows follows every move at once. A reference follows the place it names, a slot not in
// use included: after the move it names the same record, or still none.

// The contact decoder placed the contact found at radio position `oldIndex` into table
// index `newIndex`: the references that named the position now name the index (a channel's
// by the position its decoder noted, Call_ID_Index).
void ReplaceContactRef(std::int32_t oldIndex, std::int32_t newIndex);
// The same for many contacts at once, in one walk: `indexes`[p] is the table index of the
// contact found at radio position p, or -1 when p brought none. Each reference is looked up
// once, so a position mapped to another mapped position is not followed further.
void ReplaceContactRefs(const std::vector<std::int32_t>& indexes);
// Records a and b (0-based) of `list` changed places: every reference to one now names the
// other. The grids of the holders whose records changed are redrawn.
void SwapRefsTo(RefList list, std::int64_t a, std::int64_t b);
// The same as the description of list kind `listKind` gives it (SwapRefs); nothing for a list
// no reference names.
void SwapRecordRefs(std::int16_t a, std::int16_t b, std::int16_t listKind);
template <RefList L>
void SwapRefsOf(std::int16_t a, std::int16_t b) {
  SwapRefsTo(L, a, b);
}
// The records of `list` at slots `from` .. `last` - 1 moved down by one slot, the one at `last`
// (not in use) being overwritten: every reference to a moved slot follows it, and one to `last`,
// whose place is gone, takes what its row gives as when its record leaves use
// (SettleGoneSlot). The grids of the holders whose records changed are redrawn.
void ShiftRefsDown(RefList list, std::int64_t from, std::int64_t last);
// An insert moves the memory channels (contacts) from slot `from` on down by one slot, with
// the references to them (ShiftRefsDown). The last slot is overwritten: the caller makes sure
// it is not in use.
void ShiftChannelsDown(std::int64_t from);
void ShiftContactsDown(std::int64_t from);

// The hot-key call kind (less one) of a contact call type: group 0, all call 2, else 1.
std::int16_t HotKeyTypeOfCallType(std::int16_t callType);

}  // namespace tz
