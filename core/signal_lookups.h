#pragma once
// References to the signalling codes of the radio record (5-tone, 2-tone and DTMF encode
// codes) are tested against their lists whenever a list may have changed. Two families:
// the valid family for 0-based positions that must always name some code, and the if-used
// family for 1-based code numbers where 0 means none. Also the names of the 5-tone
// standards as the CSV lists write them. Nothing here changes any data.
#include <cstdint>
#include <string>
#include <string_view>

namespace tz {

// The position when that code is in use, else the position of the first code in use,
// else `fallback`. A position outside the list counts as a code not in use.
std::int16_t ValidFiveToneIndex(std::int16_t position, std::int16_t fallback);
std::int16_t ValidTwoToneIndex(std::int16_t position, std::int16_t fallback);
std::int16_t ValidDtmfIndex(std::int16_t position, std::int16_t fallback);
// The same over the codes of `radio` (the tables an import is building).
struct RadioData;
std::int16_t ValidFiveToneIndex(const RadioData& radio, std::int16_t position, std::int16_t fallback);
std::int16_t ValidTwoToneIndex(const RadioData& radio, std::int16_t position, std::int16_t fallback);
std::int16_t ValidDtmfIndex(const RadioData& radio, std::int16_t position, std::int16_t fallback);

// The 1-based code number when that code is in use, else 0.
std::int16_t FiveToneIndexIfUsed(std::int16_t number);
std::int16_t TwoToneIndexIfUsed(std::int16_t number);
std::int16_t DtmfIndexIfUsed(std::int16_t number);

// UTF-8 name of 5-tone standard 0..15 (15, the user-defined standard, is language text
// 3102); "" for any other code.
std::string ToneStandardName(std::int16_t code);
// The standard whose name equals RTrimNull(text) (UTF-8, exact and case-sensitive); 0 when
// none does.
std::int16_t ToneStandardFromName(std::string_view text);

}  // namespace tz
