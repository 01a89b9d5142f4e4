#include "pictures/picture_file.h"

#include <cstddef>

namespace tz {
namespace {

std::uint32_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8;
}

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }

// Run-length codes from `at`: pairs of count and colour, or 00 and an escape (00 end of row,
// 01 end of picture, 02 a move of two bytes, n >= 3 that many pixels given one by one, padded
// to an even byte count). `pixelsPerByte` is 2 for the 4-bit form.
bool RunLengthReachesItsEnd(std::span<const std::uint8_t> b, std::size_t at, std::uint32_t pixelsPerByte) {
  std::size_t i = at;
  while (i + 1 < b.size()) {
    const std::uint8_t count = b[i];
    const std::uint8_t code = b[i + 1];
    i += 2;
    if (count != 0) continue;
    if (code == 1) return true;
    if (code == 0) continue;
    if (code == 2) {
      i += 2;
      continue;
    }
    std::size_t bytes = (code + pixelsPerByte - 1) / pixelsPerByte;
    bytes += bytes % 2;
    i += bytes;
  }
  return false;
}

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;

// Markers that stand alone, without a length: TEM and the restart markers.
bool StandAlone(std::uint8_t m) { return m == 0x01 || (m >= 0xD0 && m <= 0xD7); }

}  // namespace

bool BmpFileComplete(std::span<const std::uint8_t> b) {
  constexpr std::size_t kFileHeader = 14;
  if (b.size() < kFileHeader + 12 || b[0] != 'B' || b[1] != 'M') return false;
  const std::uint64_t dataAt = Le32(b, 10);
  const std::uint32_t infoSize = Le32(b, 14);
  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, compression = 0;
  if (infoSize == 12) {  // the older core header: 16-bit sizes, never compressed
    width = Le16(b, 18);
    height = Le16(b, 20);
    bits = Le16(b, 24);
  } else {
    if (infoSize < 40 || b.size() < kFileHeader + 40) return false;
    width = static_cast<std::int32_t>(Le32(b, 18));
    height = static_cast<std::int32_t>(Le32(b, 22));
    bits = Le16(b, 28);
    compression = Le32(b, 30);
  }
  if (width <= 0 || height == 0 || bits == 0 || dataAt > b.size()) return false;
  if (height < 0) height = -height;
  switch (compression) {
    case 0:    // BI_RGB
    case 3:    // BI_BITFIELDS
    case 6: {  // BI_ALPHABITFIELDS
      // Each row padded to four bytes; at least four bytes, since width and bits are not 0.
      const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
      return static_cast<std::uint64_t>(height) <= (b.size() - dataAt) / rowBytes;
    }
    case 1: return bits == 8 && RunLengthReachesItsEnd(b, dataAt, 1);
    case 2: return bits == 4 && RunLengthReachesItsEnd(b, dataAt, 2);
    default: return false;
  }
}

bool JpegFileComplete(std::span<const std::uint8_t> b) {
  if (b.size() < 4 || b[0] != kMarker || b[1] != kStartOfImage) return false;
  std::size_t i = 2;
  while (true) {
    // Bytes between segments are passed over as the decoders do; FF fill bytes too.
    while (i < b.size() && b[i] != kMarker) ++i;
    while (i < b.size() && b[i] == kMarker) ++i;
    if (i >= b.size()) return false;
    const std::uint8_t marker = b[i++];
    if (marker == kEndOfImage) return true;
    if (marker == 0x00 || StandAlone(marker)) continue;
    if (i + 2 > b.size()) return false;
    const std::size_t length = static_cast<std::size_t>(b[i]) << 8 | b[i + 1];
    if (length < 2 || length > b.size() - i) return false;
    i += length;
    if (marker != kStartOfScan) continue;
    // The coded data run to the next marker that is neither a stuffed FF 00 nor a restart.
    while (true) {
      if (i + 1 >= b.size()) return false;
      if (b[i] == kMarker && b[i + 1] != 0x00 && b[i + 1] != kMarker && !StandAlone(b[i + 1])) break;
      ++i;
    }
  }
}

}  // namespace tz
