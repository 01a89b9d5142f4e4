#include "core/channel_block.h"

#include <string>

#include "core/frequency.h"
#include "platform/numbers.h"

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

bool FitsChannelBlock(double mhz) {
  try {
    const std::string digits = FreToText5(mhz);
    return digits.size() == 8 && digits.front() != '-';
  } catch (const OverflowError&) {
    return false;
  }
}

RefusedField ChannelBlockRefusal(const ChannelData& r) {
  if (!FitsChannelBlock(r.RX_Fre)) return RefusedField::Of(r.RX_Fre);
  if (!FitsChannelBlock(r.Offset_Fre)) return RefusedField::Of(r.Offset_Fre);
  RefusedField refused;
  ForEachPackedChannelByte(r, [&](int, std::initializer_list<PackedPart> parts) {
    if (!refused && !PackedByte(parts)) refused = OverflowingPart(parts);
  });
  return refused;
}

}  // namespace tz
