#include "codec/zone_codec.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/radio_text.h"
#include "core/list_edit.h"
#include "core/record_in_use.h"
#include "core/transfer_map.h"

namespace tz {
namespace {

constexpr std::int32_t kSlots = 256;
constexpr std::int32_t MembersAddr(std::int32_t z) { return radio_map::kZoneMembers + z * 0x200; }
constexpr std::int32_t ZoneNameAddr(std::int32_t z) { return radio_map::kZoneNames + z * 32; }
constexpr std::int32_t PositionAAddr(std::int32_t z) { return radio_map::kZonePositionsA + z * 2; }
constexpr std::int32_t PositionBAddr(std::int32_t z) { return radio_map::kZonePositionsB + z * 2; }

// The members the table can hold, whatever the count says.
std::int32_t MemberCount(const zones& zone) { return std::clamp<std::int32_t>(zone.CH_Count, 0, kZoneMemberCount); }

// The last member position holding `channel`, or 0.
std::uint16_t PositionOf(const zones& zone, std::int16_t channel) {
  std::uint16_t found = 0;
  for (std::int32_t j = 0; j < MemberCount(zone); ++j)
    if (zone.CH_Index[static_cast<std::size_t>(j)] == channel) found = static_cast<std::uint16_t>(j);
  return found;
}

// The channel at member position `p`, or `p` itself past the members (a word past what the
// field holds as its largest value): a work channel that is no member is then taken to one
// and listed (DecodeAll), as any reference its row does not let stand.
std::int16_t ChannelAtPosition(const zones& zone, std::uint16_t p) {
  const std::int32_t ch = p < MemberCount(zone) ? zone.CH_Index[p] : p;
  return static_cast<std::int16_t>(std::min<std::int32_t>(ch, INT16_MAX));
}

// FF FF, what the write sends past the members, ends the list.
constexpr std::uint16_t kNoZoneMember = 0xFFFF;

}  // namespace

void SetCommDataByZone() {
  // Every byte of the zones is made whatever the zones hold (members and positions are
  // 16-bit words, names are cut to their bytes): a dry run, which asks only what a write
  // would refuse or take, has nothing to ask here.
  if (!PreparesSource()) return;
  Codeplug& source = EncodeSource();
  const bool mark = IsWriteMarkNeeded(kMarkZones);
  // A zone not in use repeats the positions of the last zone in use before it.
  std::uint16_t posA = 0;
  std::uint16_t posB = 0;
  for (std::int32_t z = 0; z < kZoneCount; ++z) {
    const zones& zone = std::as_const(source.Zones)[static_cast<std::size_t>(z)];
    // A zone without members is out of use (in the working tables too, after a write).
    const bool used = zone.CH_Count > 0 && InUse(zone);
    if (!used && zone.Valid != 0) source.Zones[static_cast<std::size_t>(z)].Valid = 0;
    if (used) SetBit(radio_map::kZoneBitmap, z);
    if (zone.ZoneHide > 0) SetBit(radio_map::kZoneHideBitmap, z);
    if (used) {
      SetTextAt(ZoneNameAddr(z), zone.ZoneName, 16);
      PutByte(ZoneNameAddr(z) + 16, 0);
      const std::int32_t count = MemberCount(zone);
      for (std::int32_t j = 0; j < kSlots; ++j) {
        const std::uint16_t w = j < count ? static_cast<std::uint16_t>(zone.CH_Index[static_cast<std::size_t>(j)]) : 0xFFFF;
        PutLe16(MembersAddr(z) + 2 * j, w);
      }
      posA = PositionOf(zone, zone.CurWorkCH);
      posB = PositionOf(zone, zone.CurWorkCH_Sub);
      if (mark) {
        MarkCommDataBlocks(ZoneNameAddr(z), 32);
        MarkCommDataBlocks(MembersAddr(z), 512);
      }
    }
    PutLe16(PositionAAddr(z), posA);
    PutLe16(PositionBAddr(z), posB);
  }
  if (mark) {
    MarkCommDataBlocks(radio_map::kZoneBitmap, 32);
    MarkCommDataBlocks(radio_map::kZoneHideBitmap, 32);
    MarkCommDataBlocks(radio_map::kZonePositionsA, 512);
    MarkCommDataBlocks(radio_map::kZonePositionsB, 512);
  }
}

void GetZoneFromCommData() {
  std::int32_t z = 0;
  std::int32_t v = 0;
  RunDecoder(
      [&] {
        Codeplug& live = Live();
        for (z = 0; z < kZoneCount; ++z) {
          zones& zone = live.Zones[static_cast<std::size_t>(z)];
          v = 0;
          zone.Valid = GetBit(radio_map::kZoneBitmap, z) ? 1 : 0;
          zone.ZoneHide = GetBit(radio_map::kZoneHideBitmap, z) ? 1 : 0;
          if (zone.Valid == 1) {
            zone.ZoneName.Assign(GetTextAt(ZoneNameAddr(z), 17));
            zone.CH_Count = 0;
            // Every other word is a member, read whole: one past the memory channels is taken
            // out of the list and listed (DecodeAll), not read as the list's end.
            for (v = 0; v < kZoneMemberCount; ++v) {
              const std::uint16_t w = GetLe16(MembersAddr(z) + 2 * v);
              if (w == kNoZoneMember) break;
              zone.CH_Index[static_cast<std::size_t>(zone.CH_Count++)] =
                  static_cast<std::int16_t>(std::min<std::int32_t>(w, INT16_MAX));
            }
            if (zone.CH_Count == 0)
              zone.Valid = 0;
            else if (zone.ZoneName.Text().empty())
              zone.ZoneName.Assign(NewZoneName(z));
          }
          zone.CurWorkCH = ChannelAtPosition(zone, GetLe16(PositionAAddr(z)));
          zone.CurWorkCH_Sub = ChannelAtPosition(zone, GetLe16(PositionBAddr(z)));
        }
      },
      [&] {
        return "GetZoneFromCommData_Error:" + std::to_string(z) + "," + std::to_string(v) + "---" +
               DumpArea(MembersAddr(z) + 2 * v, 2) + "\r\n" + DumpArea(PositionAAddr(z), 2) + "\r\n" +
               DumpArea(PositionBAddr(z), 2);
      });
}

}  // namespace tz
