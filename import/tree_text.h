#pragma once
// The value texts of standard-tree nodes, chosen by the source field's type: whole numbers
// in decimal, bytes 0 .. 255, doubles to 15 significant digits and singles to 7 (always
// with "."), fixed texts through RTrimNull; and the shared band and key-name tables.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {

inline std::string TreeText(std::int16_t v) { return IntText(v); }
inline std::string TreeText(std::int32_t v) { return IntText(v); }
inline std::string TreeText(std::uint8_t v) { return IntText(v); }
inline std::string TreeText(double v) { return DoubleText(v); }
inline std::string TreeText(float v) { return SingleText(v); }
// The tree holds a fixed text's bytes as they are: it is a layout, read back into fields
// by the tree reader, never shown.
template <std::size_t N>
std::string TreeText(const FixedText<N>& t) {
  return std::string(t.View().Bytes());
}
// The group of `width` bits from bit `low` of a flag byte.
inline std::string BitText(std::uint8_t flags, int low, int width) {
  return IntText((flags >> low) & ((1 << width) - 1));
}

// The band texts of the G606HT and WP_RZ3 families (one table).
std::string_view RelatedBandText(std::int16_t band);
// The key names of the ten key-function elements of both families.
std::string_view RelatedKeyName(std::int32_t key);

}  // namespace tz
