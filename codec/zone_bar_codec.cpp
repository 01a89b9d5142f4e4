/*
 * Copies the zone bar records between the codeplug and 32-byte slots in the radio's memory image.
 * Encoder and decoder use the same offsets through ZoneBarAddr and must be changed together. Every
 * record is written whether enabled or not, and decoding goes straight into the live records
 * without a copy.
 */
#include "codec/zone_bar_codec.h"

#include <string>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/transfer_map.h"

namespace tz {
namespace {

// The zone bars report under the encryption-key codec's texts.
constexpr const char* kZoneBarEncodeError = "SetCommDataByEMG_CodeError";
constexpr const char* kZoneBarDecodeError = "GetEMG_CodeFromCommData_Error:";

constexpr std::int32_t ZoneBarAddr(std::int32_t i) { return radio_map::kZoneBars + i * 32; }

}  // namespace

void SetCommDataByZoneBars() {
  RunEncoder(kZoneBarEncodeError, [] {
    const Codeplug& live = EncodeSource();
    for (std::int32_t i = 0; i < kZoneBarCount; ++i) {
      const ZoneBarData& r = live.ZoneBars[static_cast<std::size_t>(i)];
      // Lives for one pass of the loop, so it spans the writes of this record and ends before the
      // next begins.
      const EncodingRecord encoding(r);
      const std::int32_t a = ZoneBarAddr(i);
      PutByte(a, r.Enable);
      PutByte(a + 1, r.ZoneIndex);
      PutByte(a + 2, r.LatDeg);
      PutByte(a + 3, r.LatMin);
      PutByte(a + 4, r.LatMinFrac);
      PutByte(a + 5, r.LatNS);
      PutByte(a + 6, r.LonDeg);
      PutByte(a + 7, r.LonMin);
      PutByte(a + 8, r.LonMinFrac);
      PutByte(a + 9, r.LonEW);
      // The radius starts at offset 12; offsets 10 and 11 are not written. The unsigned cast keeps
      // the bit pattern, so -1 is stored as four 0xFF bytes and the decoder's cast restores it.
      PutLe32(a + 12, static_cast<std::uint32_t>(r.Radius));
    }
    // No change counter covers the zone bars: they are always sent.
    MarkCommDataBlocks(radio_map::kZoneBars, 1024);
  });
}

// The index is declared outside the lambdas so that the failure text can name and dump the slot
// being read.
void GetZoneBarsFromCommData() {
  std::int32_t i = 0;
  RunDecoder(
      [&] {
        Codeplug& live = Live();
        for (i = 0; i < kZoneBarCount; ++i) {
          ZoneBarData& r = live.ZoneBars[static_cast<std::size_t>(i)];
          const std::int32_t a = ZoneBarAddr(i);
          r.Enable = GetByte(a);
          r.ZoneIndex = GetByte(a + 1);
          r.LatDeg = GetByte(a + 2);
          r.LatMin = GetByte(a + 3);
          r.LatMinFrac = GetByte(a + 4);
          r.LatNS = GetByte(a + 5);
          r.LonDeg = GetByte(a + 6);
          r.LonMin = GetByte(a + 7);
          r.LonMinFrac = GetByte(a + 8);
          r.LonEW = GetByte(a + 9);
          r.Radius = static_cast<std::int32_t>(GetLe32(a + 12));
        }
      },
      [&] { return kZoneBarDecodeError + std::to_string(i) + "---" + DumpArea(ZoneBarAddr(i), 32); });
}

}  // namespace tz
