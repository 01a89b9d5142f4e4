#pragma once
// The WPRZ3X record family: the tables its file body fills and its standard-tree writer
// reads. A WPRZ3X codeplug is a G929HT codeplug of an earlier generation, so the family
// shares the G929HT record types and differs where its files do: the last channel bytes
// (`rec_only` of its own) and nothing behind `ComVersion` in the extended settings.
//
// The family is parsed fresh at every load (every member starts at 0), so nothing of an
// earlier file reaches the next import.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "import/g929ht_family.h"

namespace tz {

struct WPRZ3X_ChannelData : G929HT_ChannelData {
  std::uint8_t rec_only;
};

struct WPRZ3XFamily : RelatedFamily<G929HT_RadioData, WPRZ3X_ChannelData, WP_RZ3_Zone> {
  // OptionalEx is read up to ComVersion.
  using RelatedFamily::RelatedFamily;
};

inline constexpr std::int32_t kWPRZ3XDigitContacts = 200000;

// The family of the run.
WPRZ3XFamily& WPRZ3X();
// A fresh family whose digital-contact table has `digitContacts` positions.
void SizeWPRZ3XDigitContacts(std::int32_t digitContacts);
// Frees the digital-contact table once the standard tree holds its contacts (the capacity of
// the next parse stays).
void ReleaseWPRZ3XDigitContacts();

// The band text of a WPRZ3X band code: the G929HT table with its own row 10; "" for a code
// the family does not know.
std::string_view WPRZ3X_GetBandText(std::int16_t band);

// The node name of key-function number `key`, the G929HT names; "" for any other number.
std::string_view WPRZ3X_GetKeyName(std::int32_t key);

// Parses a WPRZ3X body of version tag `tag` into a fresh family and reports whether the
// body was consumed exactly; shows "Get_FileData_Ver_Error" when it was not.
bool WPRZ3X_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag);

}  // namespace tz
