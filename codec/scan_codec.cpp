#include "codec/scan_codec.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "codec/dispatch.h"
#include "codec/memory_map.h"
#include "core/codeplug.h"
#include "core/radio_text.h"
#include "core/list_edit.h"
#include "core/record_in_use.h"
#include "core/transfer_map.h"

namespace tz {
namespace {

using radio_map::ScanListAddr;

constexpr std::uint16_t kNoPriority = 0xFFFF;
constexpr std::uint16_t kNoScanMember = 0xFFFF;

// The record holds 0 and 1 for two fixed choices and v >= 2 for channel v - 2; the radio
// holds v - 1, and 0xFFFF for 0.
std::int64_t PriorityWord(std::int16_t v) { return v > 0 ? v - 1 : kNoPriority; }

// 0xFFFF, what the write sends for 0, reads as 0; every other word is read whole (the last
// channel, index 3999, is sent as 4000): one past the channels is taken to the nearest value
// and listed (DecodeAll), not read as none. A word past what the field holds reads as its
// largest value, which lies past the channels as well.
std::int16_t PriorityField(std::uint16_t w) {
  if (w == kNoPriority) return 0;
  return static_cast<std::int16_t>(std::min<std::int32_t>(w + 1, INT16_MAX));
}

// Whether every member the list sends fits its 16-bit word (none below 0).
bool MembersFitWords(const ScanList& l) {
  const std::int32_t count = std::clamp<std::int32_t>(l.CH_Count, 0, kScanMemberCount);
  for (std::int32_t i = 0; i < count; ++i)
    if (l.CH_Index[static_cast<std::size_t>(i)] < 0) return false;
  return true;
}

}  // namespace

void SetCommDataByScan() {
  RunEncoder("SetCommDataByScanError", [] {
    const Codeplug& live = EncodeSource();
    const bool mark = IsWriteMarkNeeded(kMarkScanLists);
    for (std::int32_t k = 0; k < kScanListCount; ++k) {
      const ScanList& l = live.ScanLists[static_cast<std::size_t>(k)];
      const EncodingRecord encoding(l);
      const ScanSettings& s = l.ScanSet;
      const std::int32_t a = ScanListAddr(k);
      // A dry run asks only what the write would refuse or take: of a scan list, only a
      // member below 0 (every other field is a byte field or a word made of one).
      if (InUse(l) && (PreparesSource() || !MembersFitWords(l))) {
        SetBit(radio_map::kScanBitmap, k);
        PutByte(a, s.Scn_Mode);
        PutByte(a + 1, s.Scn_PriorityCh);
        PutLe16(a + 2, PriorityWord(s.Scn_PriorityCH1));
        PutLe16(a + 4, PriorityWord(s.Scn_PriorityCH2));
        PutByte(a + 6, s.Scn_LookBackTimeA);
        PutByte(a + 8, s.Scn_LookBackTimeB);
        PutByte(a + 10, s.Scn_DropoutDelay);
        PutByte(a + 12, s.Scn_DwellTime);
        PutByte(a + 14, s.Scn_RevertCh);
        SetTextAt(a + 15, l.Name, 16);
        PutByte(a + 31, 0);
        const std::int32_t count = std::clamp<std::int32_t>(l.CH_Count, 0, kScanMemberCount);
        for (std::int32_t i = 0; i < kScanMemberCount; ++i) {
          if (i < count)
            PutLe16(a + 32 + 2 * i, l.CH_Index[static_cast<std::size_t>(i)]);
          else
            PutLe16(a + 32 + 2 * i, 0xFFFF);
        }
        PutByte(a + 132, s.Scn_Time1);
        PutByte(a + 133, s.Scn_Time2);
        PutByte(a + 134, s.Scn_Seconds);
      }
      if (mark) MarkCommDataBlocks(a, 160);
    }
    if (mark) MarkCommDataBlocks(radio_map::kScanBitmap, 32);
  });
}

void GetScanFromCommData() {
  std::int32_t k = 0;
  RunDecoder(
      [&] {
        Codeplug& live = Live();
        for (k = 0; k < kScanListCount; ++k) {
          ScanList& l = live.ScanLists[static_cast<std::size_t>(k)];
          ScanSettings& s = l.ScanSet;
          const std::int32_t a = ScanListAddr(k);
          l.Valid = GetBit(radio_map::kScanBitmap, k) ? 1 : 0;
          if (l.Valid != 1) continue;
          s.Scn_Mode = GetByte(a);
          s.Scn_PriorityCh = GetByte(a + 1);
          s.Scn_PriorityCH1 = PriorityField(GetLe16(a + 2));
          s.Scn_PriorityCH2 = PriorityField(GetLe16(a + 4));
          s.Scn_LookBackTimeA = GetByte(a + 6);
          s.Scn_LookBackTimeB = GetByte(a + 8);
          s.Scn_DropoutDelay = GetByte(a + 10);
          s.Scn_DwellTime = GetByte(a + 12);
          s.Scn_RevertCh = GetByte(a + 14);
          s.Scn_Time1 = GetByte(a + 132);
          s.Scn_Time2 = GetByte(a + 133);
          s.Scn_Seconds = GetByte(a + 134);
          l.Name.Assign(GetTextAt(a + 15, 17));
          if (l.Name.Text().empty()) l.Name.Assign(NewScanListName(k));
          l.CH_Count = 0;
          // FF FF, what the write sends past the members, ends the list; every other word is a
          // member, read whole: one past the memory channels is taken out and listed (DecodeAll).
          for (std::int32_t i = 0; i < kScanMemberCount; ++i) {
            const std::uint16_t v = GetLe16(a + 32 + 2 * i);
            if (v == kNoScanMember) break;
            l.CH_Index[static_cast<std::size_t>(l.CH_Count++)] = static_cast<std::int16_t>(std::min<std::int32_t>(v, INT16_MAX));
          }
          if (l.CH_Count == 0) l.Valid = 0;
        }
      },
      [&] { return "GetScanFromCommData_Error:" + std::to_string(k) + "---\r\n" + DumpArea(ScanListAddr(k), 160); });
}

}  // namespace tz
