#include "core/channel_block.h"

namespace tz {

bool FitsItsBits(const PackedPart& part) { return part.Value >= 0 && part.Value <= LargestOf(part); }

std::optional<std::uint8_t> PackedByte(std::span<const PackedPart> parts) {
  // Each part within its own bits: a sum that still fits the byte would otherwise carry a
  // part's high bits into its neighbour's, and the radio would read both wrong.
  std::int64_t sum = 0;
  for (const PackedPart& p : parts) {
    if (!FitsItsBits(p)) return std::nullopt;
    sum += p.Value * p.Weight;
  }
  if (sum > 255) return std::nullopt;
  return static_cast<std::uint8_t>(sum);
}

RefusedField OverflowingPart(std::span<const PackedPart> parts) {
  for (const PackedPart& p : parts)
    if (!FitsItsBits(p)) return p.Field;
  return parts.empty() ? RefusedField{} : parts.front().Field;
}

bool PackedChannelBytesFit(const ChannelData& r) {
  bool fit = true;
  ForEachChannelBitFields(r, [&](int, const auto&... bits) {
    fit = fit && ((static_cast<std::int64_t>(bits.Field) >= 0 &&
                   static_cast<std::int64_t>(bits.Field) < (std::int64_t{1} << bits.Bits)) &&
                  ...);
  });
  return fit;
}

}  // namespace tz
