#pragma once
// The 51 CTCSS tone texts that a channel's CTCSS index points into.
#include <array>
#include <string_view>

namespace tz {

inline constexpr int kCtcssCount = 51;
// Index 0 is 62.5 Hz; 1..50 the common tones from 67.0 to 254.1 Hz in rising order.
const std::array<std::string_view, kCtcssCount>& CtcssTexts();

}  // namespace tz
