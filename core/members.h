#pragma once
// Guards over member lists and list tables: no zone or scan list holds a channel twice, a
// receive group list ends at its first empty member, and a write to the radio needs radio
// IDs, contacts, zones and roaming zones.
#include <cstdint>
#include <span>

namespace tz {

struct GroupCallS_64;

// Removes repeated values from the first `count` members, keeping the first occurrence of
// each and the order of the members that stay; negative members within the count go too.
// The count becomes the number of members kept; the removed entries stand after it as
// negative values; entries past the old count are left alone.
void DedupAndCompact(std::int16_t& count, std::span<std::int16_t> members);

// DedupAndCompact of the members of every zone and scan list in use.
void RemoveDuplicateMembers();

// Cuts a receive group list at its first member below 0 (members are not moved); a list
// left with no member, or with a count of 0 or less, is no longer in use. A count above
// the member array is cut to the array. The codeplug file writer and the radio encoder
// both store a list only in this form.
void Compact_MemberList(GroupCallS_64& list);

bool IsSelfCodeListEmpty();
bool IsContactListEmpty();
bool IsZoneListEmpty();
bool IsRoamZoneListEmpty();

// Before a write that carries more than the digital contacts: tests the radio IDs, the
// contacts, the zones and the roaming zones in that order and, at the first empty list,
// shows "<list name> <text 99125>" and returns false.
[[nodiscard]] bool CheckListsForWrite();

}  // namespace tz
