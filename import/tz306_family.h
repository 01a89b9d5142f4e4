#pragma once
// The TZ306 record family: the tables its file body fills and its standard-tree writer
// reads. Its tree is the G929HT tree with its own differences, so the family keeps the
// G929HT record types and adds what is its own: 20 key-function bytes, 24 hot keys and a
// channel that ends at `Response`. G929HT members a TZ306 file never carries stay 0.
//
// The family is parsed fresh at every load (every member starts at 0), so nothing of an
// earlier file reaches the next import.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "import/family_store.h"
#include "import/g929ht_family.h"
#include "import/related_layout.h"

namespace tz {

inline constexpr int kTZ306KeyFunctionCount = 20;
inline constexpr int kTZ306OneKeyCount = 24;

struct TZ306_Option : G929HT_Option {
  // Short presses of PF1 to PF6 and PA to PD, then their long presses.
  std::array<std::uint8_t, kTZ306KeyFunctionCount> pf;
};

struct TZ306_OneKeyData {
  std::array<QuickCallEntry, kQuickCallCount> QiuckCall;
  std::array<StatusTextEntry, kStatusTextCount> StatusInformation;
  std::array<OneKeyEntry, kTZ306OneKeyCount> OneKeys;
};

using TZ306_RadioData = RelatedRadioData<G929HT_Tone5Data, TZ306_Option, TZ306_OneKeyData>;

struct TZ306_ChannelData : G929HT_ChannelData {};

struct TZ306Family : RelatedFamily<TZ306_RadioData, TZ306_ChannelData, WP_RZ3_Zone> {
  using RelatedFamily::RelatedFamily;
};

inline constexpr std::int32_t kTZ306DigitContacts = 300000;

// The family of the run.
TZ306Family& TZ306();
// A fresh family whose digital-contact table has `digitContacts` positions.
void SizeTZ306DigitContacts(std::int32_t digitContacts);
// Frees the digital-contact table once the standard tree holds its contacts (the capacity of
// the next parse stays).
void ReleaseTZ306DigitContacts();

// The band text of a TZ306 band code: the WPRZ3X table with its own row 15; "" for a code
// the family does not know.
std::string_view TZ306_GetBandText(std::int16_t band);
// The node name of key-function byte `key` (0 to 19); "" for any other number.
std::string_view TZ306_GetKeyName(std::int32_t key);

// The TZ306 family's layout of the stream (import/related_layout.h).
const StreamLayout& TZ306Layout();

// Parses a body of the TZ306 stream laid out by `layout` into a fresh family in `store`
// (its digital-contact capacity kept); true when the body was consumed exactly, else
// "Get_FileData_Ver_Error" is shown.
bool ParseTZ306Stream(FamilyStore<TZ306Family>& store, const StreamLayout& layout,
                      std::span<const std::uint8_t> body, std::string_view tag);

// Parses a TZ306 body of version tag `tag` into a fresh family and reports whether the
// body was consumed exactly; shows "Get_FileData_Ver_Error" when it was not.
bool TZ306_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag);

}  // namespace tz
