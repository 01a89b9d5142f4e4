#pragma once
// Keeps the references between the lists right after a record was added, emptied, retyped
// or moved: channels name a contact, a radio ID, a scan list, a receive group list and
// signalling codes; zones and scan lists hold channels; the general settings name zones,
// an FM and an AM channel and repeater offsets; the alarm names channels and a code; the
// hot keys name contacts; roaming zones hold roaming channels.
//
// A record number is the record's index + 1; `oldValid` is its Valid before the change. A
// reference outside its table counts as naming no record in use.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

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

// After a channel was stored, cut, pasted or deleted.
void UpdateChannel(std::int32_t number, std::int16_t oldValid);
// After a radio ID was stored, cut or deleted.
void UpdateSelfCode(std::int32_t number, std::int16_t oldValid);
// After a contact (of the contact list) was stored, cut or deleted.
void UpdateContact(std::int32_t number, std::int16_t oldValid, std::int16_t oldCallType);
// After a scan list changed: a channel's scan list that is not in use becomes 255 (none).
void UpdateChannelScanListRefs();
// After a receive group list changed: a channel's group list that is not in use becomes 0
// (none); then, when `redraw` is not 0, the channel grid is redrawn.
void UpdateChannelGroupListRefs(std::int16_t redraw);
// After a zone changed: the two work zones keep a zone in use, the priority zones go to 0.
void UpdateZoneRefs();
// The current FM (AM) channel keeps an FM (AM) channel 0..99 in use, else the first one, else 0.
void ValidateCurrentFMChannel();
void ValidateCurrentAMChannel();
// The two selected repeater offsets become 0 (off) when their offset is empty or missing.
void ClearEmptyAutoRepFreqRefs();
// After the DTMF, 2-tone or 5-tone codes were stored.
void UpdateToneCodeRefs();
// After a roaming channel was cut or deleted: it leaves every roaming zone in use.
void RemoveRoamChannelFromZones(std::int32_t index);
// The contact decoder placed the contact found at radio position `oldIndex` into table
// index `newIndex`: the channels, hot keys and group lists that named the position now
// name the index.
void ReplaceContactRef(std::int32_t oldIndex, std::int32_t newIndex);
// The same for many contacts at once, in one walk: `indexes`[p] is the table index of the
// contact found at radio position p, or -1 when p brought none. Each reference is looked up
// once, so a position mapped to another mapped position is not followed further.
void ReplaceContactRefs(const std::vector<std::int32_t>& indexes);
// Records a and b (0-based) of list kind 0, 2 or 19 changed places: every reference to one
// now names the other.
void SwapRecordRefs(std::int16_t a, std::int16_t b, std::int16_t listKind);
// The hot-key call kind (less one) of a contact call type: group 0, all call 2, else 1.
std::int16_t HotKeyTypeOfCallType(std::int16_t callType);

}  // namespace tz
