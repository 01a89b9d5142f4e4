#pragma once
// The G437HTII family: the TZ306 stream with the G437HTII layout (two more channel bytes,
// its own last extended bytes, the AM channel list) over the TZ306 records, a 500,000-slot
// digital-contact table, and the TZ306 tree with channels ending at "set_tdma_item_en". Its
// band texts and key names are the TZ306 ones; its import leaves this model's band alone.
// Its writer looks at the first 200,000 digital-contact slots only; when the last record the
// digital-contact block stored lies beyond them, a notice says so before the tree is written.
#include <cstdint>
#include <span>
#include <string_view>

#include "import/tz306_family.h"

namespace tz {

inline constexpr std::int32_t kG437HTIIDigitContacts = 500000;

TZ306Family& G437HTII();
void SizeG437HTIIDigitContacts(std::int32_t digitContacts);
const StreamLayout& G437HTIILayout();

std::string_view G437HTII_GetBandText(std::int16_t band);
std::string_view G437HTII_GetKeyName(std::int32_t index);

bool G437HTII_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag);

// Writes the family into the standard tree, then frees its digital-contact table.
void G437HTII_DataToStandard(TZ306Family& family);

}  // namespace tz
