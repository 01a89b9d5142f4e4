#include "core/channel_block.h"

namespace tz {

std::optional<std::uint8_t> PackedByte(std::span<const PackedPart> parts) {
  std::int64_t sum = 0;
  for (const PackedPart& p : parts) sum += p.Value * p.Weight;
  if (sum < 0 || sum > 255) return std::nullopt;
  return static_cast<std::uint8_t>(sum);
}

RefusedField OverflowingPart(std::span<const PackedPart> parts) {
  for (const PackedPart& p : parts)
    if (p.Value < 0 || p.Value >= (std::int64_t{1} << p.Bits)) return p.Field;
  return parts.empty() ? RefusedField{} : parts.front().Field;
}

}  // namespace tz
