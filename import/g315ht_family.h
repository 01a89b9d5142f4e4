#pragma once
// The G315HT record family. The G315HT file fills the same records as the G929HT family
// (the same tables, capacities and member names, so the same standard-tree writer serves
// both); what is its own is the file body (g315ht_body.cpp), the 500,000-slot digital-contact
// table and the versions it reads.
//
// The family is parsed fresh at every load (every member starts at 0), so nothing of an
// earlier file reaches the next import; the digital-contact table is released once the
// standard tree has been written from it.
#include <cstdint>
#include <span>
#include <string_view>

#include "import/family_store.h"
#include "import/g929ht_family.h"
#include "import/related_layout.h"

namespace tz {

using G315HTFamily = G929HTFamily;

inline constexpr std::int32_t kG315HTDigitContacts = 500000;

// The G315HT family's layout of the stream (import/related_layout.h).
const StreamLayout& G315HTLayout();

// Parses a body of the G315HT stream laid out by `layout` into a fresh family of `store`;
// true when the body was consumed exactly, else "Get_FileData_Ver_Error" is shown.
bool ParseRelatedBody(FamilyStore<G315HTFamily>& store, const StreamLayout& layout,
                      std::span<const std::uint8_t> body, std::string_view tag);

// The family of the run.
G315HTFamily& G315HT();
// The digital-contact capacity of the next parse; the family is made afresh.
void SizeG315HTDigitContacts(std::int32_t digitContacts);
// Frees the digital-contact table once the standard tree holds its contacts (the capacity of
// the next parse stays).
void ReleaseG315HTDigitContacts();

// The band text of a G315HT band code; "" outside 0 .. 15.
std::string_view G315HT_GetBandText(std::int16_t band);
// The tree name of key-function entry `index`; "" outside 0 .. 9.
std::string_view G315HT_GetKeyName(std::int32_t index);

// Empties the standard tree and writes the family into it: 27 roots, "Model" to "APRS".
void G315HT_DataToStandard(const G315HTFamily& family);

// Parses a G315HT body of version tag `tag` into a fresh family and reports whether the body
// was consumed exactly; shows "Get_FileData_Ver_Error" when it was not.
bool G315HT_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag);

}  // namespace tz
