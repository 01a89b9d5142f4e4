#include "core/members.h"

#include <algorithm>
#include <bitset>
#include <vector>

#include "core/codeplug.h"
#include "core/lang.h"
#include "core/lookups.h"
#include "core/record_in_use.h"
#include "platform/prompt.h"

namespace tz {

namespace {

template <class Tbl>
bool NoneInUse(const Tbl& t) {
  return std::none_of(t.begin(), t.end(), [](const auto& r) { return InUse(r); });
}

}  // namespace

void DedupAndCompact(std::int16_t& count, std::span<std::int16_t> members) {
  if (count <= 0) return;
  // A count past the array (a damaged file) covers the whole array and no more.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), members.size());
  // A member seen before becomes -1. Members are 16-bit, so those not negative lie below 2^15:
  // one bit each says whether it was seen, and a list costs one pass, not one per member. A
  // negative member (none is in use) is looked for among those before it, as rare as it is.
  std::bitset<std::size_t{1} << 15> seen;
  const auto first = members.begin();
  for (std::size_t p = 0; p < n; ++p) {
    std::int16_t& m = members[p];
    if (m >= 0) {
      if (seen.test(static_cast<std::size_t>(m))) m = -1;
      else seen.set(static_cast<std::size_t>(m));
    } else if (std::find(first, first + static_cast<std::ptrdiff_t>(p), m) != first + static_cast<std::ptrdiff_t>(p)) {
      m = -1;
    }
  }
  auto end = std::stable_partition(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(n),
                                   [](std::int16_t m) { return m >= 0; });
  count = static_cast<std::int16_t>(end - members.begin());
}

void RemoveDuplicateMembers() {
  Codeplug& c = Live();
  for (std::size_t i = 0; i < c.Zones.size(); ++i) {
    if (!InUse(LookupTables().Zones[i])) continue;
    zones& z = c.Zones[i];
    DedupAndCompact(z.CH_Count, z.CH_Index);
  }
  for (std::size_t i = 0; i < c.ScanLists.size(); ++i) {
    if (!InUse(LookupTables().ScanLists[i])) continue;
    ScanList& s = c.ScanLists[i];
    DedupAndCompact(s.CH_Count, s.CH_Index);
  }
}

bool IsSelfCodeListEmpty() { return NoneInUse(LookupTables().SelfCode); }
bool IsContactListEmpty() { return NoneInUse(LookupTables().Contacts); }
bool IsZoneListEmpty() { return NoneInUse(LookupTables().Zones); }
bool IsRoamZoneListEmpty() { return NoneInUse(LookupTables().RoamZones); }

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
