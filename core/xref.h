#pragma once
// Keeps the references between the lists right after a record was added, emptied, retyped
// or moved: channels name a contact, a radio ID, a scan list, a receive group list and
// signalling codes; zones and scan lists hold channels; the general settings name zones,
// an FM and an AM channel and repeater offsets; the alarm names channels and a code; the
// hot keys name contacts; roaming zones hold roaming channels.
//
// A record number is the record's index + 1. What a reference may name, and what it becomes
// when its record leaves use, are its row's (core/field_refs.h).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/field_refs.h"

namespace tz {

// How many entries of a member list its count covers: a damaged count covers no more than
// the array, and a negative one none.
template <class C, class M, std::size_t N>
std::size_t CoveredMembers(C count, const std::array<M, N>&) {
  return static_cast<std::size_t>(std::clamp<long long>(count, 0, static_cast<long long>(N)));
}

// Calls f on each member that the count covers.
template <class C, class M, std::size_t N, class F>
void ForEachMember(C count, std::array<M, N>& members, F&& f) {
  for (std::size_t i = 0, n = CoveredMembers(count, members); i < n; ++i) f(members[i]);
}

// Calls f on every reference to a channel slot: the alarm's analog and digital channels,
// the work channels and members of every zone in use, and the members and the priority
// channels of every scan list in use (a priority channel that names a channel is handed
// over as the channel slot and stored back in its own form). These are the references
// that follow a channel when channels are inserted or exchanged.
void ForEachChannelRef(const std::function<void(std::int16_t&)>& f);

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
// The contact decoder placed the contact found at radio position `oldIndex` into table
// index `newIndex`: the channels, hot keys and group lists that named the position now
// name the index.
void ReplaceContactRef(std::int32_t oldIndex, std::int32_t newIndex);
// The same for many contacts at once, in one walk: `indexes`[p] is the table index of the
// contact found at radio position p, or -1 when p brought none. Each reference is looked up
// once, so a position mapped to another mapped position is not followed further.
void ReplaceContactRefs(const std::vector<std::int32_t>& indexes);
// Records a and b (0-based) of a list changed places: every reference to one now names the
// other. Lists whose description names no such upkeep keep their references.
void SwapRecordRefs(std::int16_t a, std::int16_t b, std::int16_t listKind);
void SwapChannelRefs(std::int16_t a, std::int16_t b);
void SwapZoneRefs(std::int16_t a, std::int16_t b);
void SwapRoamChannelRefs(std::int16_t a, std::int16_t b);
// An insert moves the memory channels (contacts) from slot `from` on down by one slot; every
// reference to a moved record follows it (for contacts: the channels' contacts, the group
// lists' members and the hot keys' contacts), so that nothing names the wrong record. The
// last slot is overwritten: the caller makes sure it is not in use.
void ShiftChannelsDown(std::int64_t from);
void ShiftContactsDown(std::int64_t from);
// The hot-key call kind (less one) of a contact call type: group 0, all call 2, else 1.
std::int16_t HotKeyTypeOfCallType(std::int16_t callType);

}  // namespace tz
