/*
 * Moves roaming channels and roaming zones between the codeplug and the radio's memory image.
 * Channels are handled first, then zones, whose members are channel numbers held one to a byte.
 * Encoding clears each bitmap, then sets a bit and writes a record for every entry in use.
 * Decoding takes Valid from the bitmap and reads a record only where the bit is set.
 */
#include "codec/roaming_codec.h"

#include <algorithm>
#include <cstdint>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/comm_data.h"
#include "core/frequency.h"
#include "core/radio_text.h"
#include "core/record_in_use.h"
#include "core/transfer_map.h"
#include "platform/fixed_text.h"

namespace tz {
namespace {

constexpr std::int32_t RoamChannelAddr(std::int32_t r) { return radio_map::kRoamChannels + r * 32; }
constexpr std::int32_t ZoneAddr(std::int32_t z) { return radio_map::kRoamZones + z * 128; }

// The member byte the write sends past a zone's members, which ends its list.
constexpr std::uint8_t kNoRoamMember = 0xFF;

}  // namespace

void EncodeRoamingLists() {
  const Codeplug& live = EncodeSource();
  const bool mark = IsWriteMarkNeeded(kMarkSettings);
  // The loop only sets bits, so without this clear a channel since deleted would stay valid in the
  // image. The 32 bytes give 256 bits for the 250 channels.
  std::fill_n(CommData().Span(radio_map::kRoamChannelBitmap, 32), 32, std::uint8_t{0});
  for (std::int32_t r = 0; r < kRoamChannelCount; ++r) {
    const Wander_Channel& c = live.RoamChannels[static_cast<std::size_t>(r)];
    const EncodingRecord encoding(c);
    if (!InUse(c)) continue;
    const std::int32_t a = RoamChannelAddr(r);
    SetBit(radio_map::kRoamChannelBitmap, r);
    RefusingField(c.RX_Freq, [&] { PutBcd(a, FreToText5(c.RX_Freq), 4); });
    RefusingField(c.TX_Freq, [&] { PutBcd(a + 4, FreToText5(c.TX_Freq), 4); });
    PutByte(a + 8, c.CC);
    PutByte(a + 9, c.Slot);
    SetTextAt(a + 10, c.WCName, 16);
    PutByte(a + 26, 0);
    if (mark) MarkCommDataBlocks(a, 32);
  }
  std::fill_n(CommData().Span(radio_map::kRoamZoneBitmap, 8), 8, std::uint8_t{0});
  for (std::int32_t z = 0; z < kRoamZoneCount; ++z) {
    const Cur_RomaZones& zone = live.RoamZones[static_cast<std::size_t>(z)];
    const EncodingRecord encoding(zone);
    if (!InUse(zone)) continue;
    const std::int32_t a = ZoneAddr(z);
    SetBit(radio_map::kRoamZoneBitmap, z);
    for (std::int32_t m = 0; m < kRoamZoneMemberCount; ++m) {
      // Every slot is written, members first and 0xFF after them, so nothing of a longer earlier
      // list survives. A full list carries no end byte, and a count above the slots is cut by the
      // loop.
      if (m < zone.RomaCH_Count)
        PutByte(a + m, zone.RomaCH_Index[static_cast<std::size_t>(m)]);
      else
        PutByte(a + m, kNoRoamMember);
    }
    SetTextAt(a + 64, zone.Name, 16);
    PutByte(a + 80, 0);
    if (mark) MarkCommDataBlocks(a, 128);
  }
}

void DecodeRoamingLists() {
  Codeplug& live = Live();
  for (std::int32_t r = 0; r < kRoamChannelCount; ++r) {
    Wander_Channel& c = live.RoamChannels[static_cast<std::size_t>(r)];
    c.Valid = GetBit(radio_map::kRoamChannelBitmap, r) ? 1 : 0;
    if (c.Valid != 1) continue;
    const std::int32_t a = RoamChannelAddr(r);
    // A frequency whose digits are not decimal keeps the value the table held.
    if (const auto rx = GetBcd(a, 4)) c.RX_Freq = static_cast<double>(*rx) / 100000.0;
    // Eight BCD digits count steps of 10 Hz: 43912500 divided by 100000 gives 439.125 MHz. The two
    // frequencies are tested apart, so a bad one does not cost the other.
    if (const auto tx = GetBcd(a + 4, 4)) c.TX_Freq = static_cast<double>(*tx) / 100000.0;
    c.CC = GetByte(a + 8);
    c.Slot = GetByte(a + 9);
    c.WCName.Assign(GetTextAt(a + 10, 16));
  }
  for (std::int32_t z = 0; z < kRoamZoneCount; ++z) {
    Cur_RomaZones& zone = live.RoamZones[static_cast<std::size_t>(z)];
    zone.ID = static_cast<std::int16_t>(z + 1);
    zone.Valid = GetBit(radio_map::kRoamZoneBitmap, z) ? 1 : 0;
    if (zone.Valid != 1) continue;
    const std::int32_t a = ZoneAddr(z);
    std::int16_t n = 0;
    for (std::int32_t m = 0; m < kRoamZoneMemberCount; ++m) {
      // 0xFF, what the write sends past the members, ends the list; any other byte is a
      // member: one past the roaming channels is taken out and listed (DecodeAll).
      const std::uint8_t b = GetByte(a + m);
      if (b == kNoRoamMember) break;
      zone.RomaCH_Index[static_cast<std::size_t>(m)] = b;
      ++n;
    }
    // A zone whose first byte is 0xFF stays valid with no members. Slots from the count on keep
    // their old numbers, so readers must stop at the count.
    zone.RomaCH_Count = n;
    zone.Name.Assign(GetTextAt(a + 64, 16));
  }
}

}  // namespace tz
