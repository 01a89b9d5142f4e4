#include "core/members.h"

#include <algorithm>
#include <vector>

#include "core/codeplug.h"
#include "core/lang.h"
#include "core/record_in_use.h"
#include "platform/prompt.h"

namespace tz {

namespace {

template <class Tbl>
bool NoneInUse(const Tbl& t) {
  return std::none_of(t.begin(), t.end(), [](const auto& r) { return InUse(r); });
}

const Codeplug& Tables() { return Live(); }

}  // namespace

void DedupAndCompact(std::int16_t& count, std::span<std::int16_t> members) {
  if (count <= 0) return;
  // A count past the array (a damaged file) covers the whole array and no more.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), members.size());
  for (std::size_t p = n; p-- > 1;)
    if (std::find(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(p), members[p]) !=
        members.begin() + static_cast<std::ptrdiff_t>(p))
      members[p] = -1;
  auto end = std::stable_partition(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(n),
                                   [](std::int16_t m) { return m >= 0; });
  count = static_cast<std::int16_t>(end - members.begin());
}

void RemoveDuplicateMembers() {
  Codeplug& c = Live();
  for (std::size_t i = 0; i < c.Zones.size(); ++i) {
    if (!InUse(Tables().Zones[i])) continue;
    zones& z = c.Zones[i];
    DedupAndCompact(z.CH_Count, z.CH_Index);
  }
  for (std::size_t i = 0; i < c.ScanLists.size(); ++i) {
    if (!InUse(Tables().ScanLists[i])) continue;
    ScanList& s = c.ScanLists[i];
    DedupAndCompact(s.CH_Count, s.CH_Index);
  }
}

bool IsSelfCodeListEmpty() { return NoneInUse(Tables().SelfCode); }
bool IsContactListEmpty() { return NoneInUse(Tables().Contacts); }
bool IsZoneListEmpty() { return NoneInUse(Tables().Zones); }
bool IsRoamZoneListEmpty() { return NoneInUse(Tables().RoamZones); }

bool CheckListsForWrite() {
  struct Required {
    bool (*empty)();
    std::int32_t nameKey;  // the list's item text in the tree
  };
  static constexpr Required kRequired[] = {
      {IsSelfCodeListEmpty, 12001}, {IsContactListEmpty, 12005}, {IsZoneListEmpty, 12002}, {IsRoamZoneListEmpty, 12006}};
  for (const Required& r : kRequired) {
    if (r.empty()) {
      MsgBox(GetLangText(r.nameKey) + " " + GetLangText(99125));
      return false;
    }
  }
  return true;
}

void Compact_MemberList(GroupCallS_64& list) {
  if (list.G_Count > 0) {
    // A count beyond the member array stops at the array's end instead of running past it.
    const int limit = std::min<int>(list.G_Count, kGroupListMemberCount);
    int k = 0;
    while (k < limit && list.G_Call[static_cast<std::size_t>(k)] >= 0) ++k;
    list.G_Count = static_cast<std::int16_t>(k);
    if (k > 0) return;
  }
  list.Valid = 0;
}

}  // namespace tz
