#pragma once
// Where the radio keeps its three pictures: one boot picture and two standby pictures, each
// 160 x 128 pixels of 2 bytes (0xA000 bytes) from its base address.
#include <cstdint>

namespace tz::picture_map {

inline constexpr std::int32_t kBootPicture = 0x02AC0000;
inline constexpr std::int32_t kStandbyPicture1 = 0x02B00000;
inline constexpr std::int32_t kStandbyPicture2 = 0x02B80000;
inline constexpr std::int32_t kPictureBytes = 0xA000;

// The base address of a picture by its kind: 0 boot, 1 standby picture 1, 2 standby
// picture 2; any other kind names no picture (-1).
constexpr std::int32_t PictureAddress(std::int32_t kind) {
  switch (kind) {
    case 0: return kBootPicture;
    case 1: return kStandbyPicture1;
    case 2: return kStandbyPicture2;
    default: return -1;
  }
}

}  // namespace tz::picture_map
