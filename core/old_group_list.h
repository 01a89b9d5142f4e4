#pragma once
// The receive group call list of older files (14 members, a 20-character name) and its
// conversion into the current list; and the test that tells the current group-list CSV
// header from the older one.
#include <array>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "core/fields.h"
#include "core/records/contact_records.h"
#include "platform/fixed_text.h"

namespace tz {

inline constexpr int kOldGroupListMemberCount = 14;

struct OldGroupList {
  std::int16_t ID;
  std::int16_t Valid;
  FixedText<20> G_Name;
  std::int16_t G_Count;
  std::array<std::int32_t, kOldGroupListMemberCount> G_Call;  // contact-list slots
};

template <> struct RecordFields<OldGroupList> {
  static constexpr auto list = FieldList(
      TZ_FIELD(OldGroupList, ID), TZ_FIELD(OldGroupList, Valid), TZ_FIELD(OldGroupList, G_Name),
      TZ_FIELD(OldGroupList, G_Count), TZ_FIELD(OldGroupList, G_Call));
};

// Builds the current list from an old one into `result`: the name trimmed and padded with
// spaces, the counted members the old places hold copied, every other member -1. The count is
// a value of the record read whole, not a length: it stays as the file has it, so that a count
// past the 14 old places (or below 0) opens at the members the places hold and is listed as the
// open lists any list it cuts, and no file is refused for it.
void ConvertOldGroupList(const OldGroupList& old, GroupCallS_64& result);

// True when the language text 11515 occurs in the CSV header line (UTF-8). An empty
// language text matches every line that is not empty.
bool IsNewGroupListHeader(std::string_view line);

}  // namespace tz
