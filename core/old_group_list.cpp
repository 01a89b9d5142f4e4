/*
 * Rebuilds an older group list in a fresh current record, and separately recognises CSV headers by
 * a language text.
 */
#include "core/old_group_list.h"

#include <string>

#include "core/lang.h"

namespace tz {

void ConvertOldGroupList(const OldGroupList& old, GroupCallS_64& result) {
  GroupCallS_64 r{};
  r.ID = old.ID;
  r.Valid = old.Valid;
  r.G_Name.Assign(old.G_Name.Text());
  r.G_Count = old.G_Count;
  // A count of 20 copies no place past 13; a count of 3 copies 0 to 2.
  for (int i = 0; i < kGroupListMemberCount; ++i)
    r.G_Call[i] = i < old.G_Count && i < kOldGroupListMemberCount ? old.G_Call[i] : -1;
  result = r;
}

bool IsNewGroupListHeader(std::string_view line) {
  const std::string marker = GetLangText(11515, "OTHER");
  // The search below would find an empty marker even in an empty line.
  if (marker.empty()) return !line.empty();
  return line.find(marker) != std::string_view::npos;
}

}  // namespace tz
