#pragma once
// Texts of DTMF and 5-tone signalling codes.
#include <string>
#include <string_view>

#include "platform/cp_text.h"

namespace tz {

// Stored DTMF symbols E and F are shown as "*" and "#".
std::string DtmfCodeToText(CpView code);
CpText DtmfTextToCode(std::string_view text);

// A tone equal to the one sent just before it is sent as the repeat tone "E"
// (11223 -> 1E2E3, 111 -> 1E1). From the ninth symbol on, a code that begins with "E1"
// keeps its symbols as they are.
std::string NormaliseToneCode(std::string_view code);
// The last `n` symbols of the code with every "E" replaced by the tone it repeats.
std::string ExpandRepeatTones(std::string_view code, int n);
// Whether a 5-tone code ends with the radio's own 5-tone ID (or the placeholder "SelfID").
bool EndsWithSelfId(std::string_view code, std::string_view ownId);

}  // namespace tz
