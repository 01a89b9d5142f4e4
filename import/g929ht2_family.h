#pragma once
// The G929HTII family: the G315HT stream with the G929HTII layout (its own spare bytes, a
// 4-byte digital-contact length from 1287, no alarm tail and no extra list) over the same
// records, and the G315HT tree. Its writer looks at the first 200,000 digital-contact slots
// only; a used contact beyond them is announced before the tree is written (a user wants to
// know what an import leaves out).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "import/g315ht_family.h"

namespace tz {

inline constexpr std::int32_t kG929HTIIDigitContacts = 500000;
// The digital-contact slots the writers of the later families look at.
inline constexpr std::int32_t kWrittenDigitContacts = 200000;
// The notice that digital contacts beyond those slots are left out.
inline constexpr std::int32_t kDigitContactsLeftOutText = 302536;

G315HTFamily& G929HTII();
void SizeG929HTIIDigitContacts(std::int32_t digitContacts);
const StreamLayout& G929HTIILayout();

std::string_view G929HTII_GetBandText(std::int16_t band);
std::string_view G929HTII_GetKeyName(std::int32_t index);

bool G929HTII_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag);

// Keeps the first kWrittenDigitContacts slots of a family's digital-contact table, after
// the notice that contacts beyond them were left out when `leftOut` holds.
void LimitWrittenDigitContacts(ContactSlots& table, bool leftOut);
// Whether a used contact stands beyond those slots.
bool UsedBeyondWrittenSlots(const ContactSlots& table);

// Writes the family into the standard tree (the G315HT outline), then frees its digital-
// contact table.
void G929HTII_DataToStandard(G315HTFamily& family);

}  // namespace tz
