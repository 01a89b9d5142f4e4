#pragma once
// The WP_RZ3 family of the run: its records (import/wp_rz3_records.h), filled by the body
// parser and read by WP_RZ3_DataToStandard.
//
// The family is parsed fresh at every load (every member starts at 0), so nothing of an
// earlier file reaches the next import: start and end tones behind a count of 0, DTMF texts
// behind a length of 0, quick-call IDs of kind 0 and every member no file carries stay 0.
#include <cstdint>
#include <span>
#include <string_view>

#include "import/wp_rz3_records.h"

namespace tz {

// The family of the run.
WP_RZ3Family& WP_RZ3();
// A fresh family whose digital-contact table has `digitContacts` positions.
void SizeWP_RZ3DigitContacts(std::int32_t digitContacts);
// Frees the digital-contact table once the standard tree holds its contacts (the capacity of
// the next parse stays).
void ReleaseWP_RZ3DigitContacts();

// The family's DTMF codes as one list of 20: 0 to 15 the codes, then the start, end, kill
// and stun codes. std::out_of_range for any other number.
DTMFCodeEntry& WP_RZ3_DTMFCode(DTMFData& dtmf, int k);

// Parses a WP_RZ3 body (the container's N bytes) of version tag `tag` into a fresh family
// and reports whether the body was consumed exactly; shows "Get_FileData_Ver_Error" when
// it was not. Files before the repeater limits were stored take them from this model's
// current band.
bool WP_RZ3_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag);

}  // namespace tz
