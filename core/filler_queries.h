#pragma once
// The entries of the choice lists and pick lists through which editors name records of
// other lists, drawn from the working tables so that every editor offers the same entries
// in the same order. Only records in use take part (DTMF codes: those with digits), in
// ascending slot order, named as RTrimNull of their name. The entries' texts are UTF-8 for
// the windows (shell/ui/fillers), which only put them into their controls.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/list_kinds.h"
#include "core/records/channel_records.h"

namespace tz {

// One entry: its text and the value a choice list keeps in its item data (or the record
// number a member list shows).
struct FillerEntry {
  std::string Text;
  std::int32_t Value = 0;
  bool operator==(const FillerEntry&) const = default;
};

// Channels of slots 0..3999 (0..4001 when `withVfo` is 1 or more) whose Type bit 0 equals
// `type` (any type when it is below 0), ordered by their ID. Value: the channel's ID.
std::vector<FillerEntry> ChannelChoices(std::int16_t type, std::int16_t withVfo);
// The members of zone `zone` (an index; a zone not in use has none) that name a channel in
// use. Value: the member's 1-based position in the zone.
std::vector<FillerEntry> ZoneChannelChoices(std::int64_t zone);
// The records in use of a list with names, by their names. Value: the record's slot.
std::vector<FillerEntry> NamedInUse(ListKind kind);
// The receive group lists in use that have members, by their names. Value: the list's slot.
std::vector<FillerEntry> GroupListsWithMembers();
// The 1-based numbers of the records in use among the first `count` of a list.
std::vector<std::int32_t> NumbersInUse(ListKind kind, std::int32_t count);
// The numbers of the signalling codes: DTMF 1..16 (those with digits), 2-tone 1..24 and
// 5-tone 1..100 (those in use).
std::vector<std::int32_t> DtmfCodeNumbers();
std::vector<std::int32_t> Tone2CodeNumbers();
std::vector<std::int32_t> Tone5CodeNumbers();

// Member and pick lists: entries numbered by slot + 1.
struct MemberEntries {
  std::vector<FillerEntry> Members;
  std::vector<FillerEntry> Pick;
};
// Every memory channel in use.
std::vector<FillerEntry> ChannelPickEntries();
// The zone's members (one that names a channel not in use, which the radio keeps, by its
// number without a name), and the memory channels in use that are none of its members.
MemberEntries ZoneMemberEntries(const zones& zone);
// Every roaming channel in use.
std::vector<FillerEntry> RoamChannelPickEntries();
// The members (one not in use by its number without a name), and the others in use.
MemberEntries RoamMemberEntries(std::int16_t count, std::span<const std::int16_t> indexes);
// The scan list's members once each (one not in use by its number without a name).
std::vector<FillerEntry> ScanMemberEntries(const ScanList& scanList);

}  // namespace tz
