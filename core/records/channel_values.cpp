// What the fields of the channel-side records may hold (core/field_values.h).
//
// A reference to a record of another list holds that list's slots (or numbers) plus the
// list's "none" value. The member lists of zones, scan lists and roaming zones, the zones'
// work channels (the radio keeps them as positions in the member list) and every field the
// radio does not carry are left to the list operations that keep them.
#include <array>
#include <cstdint>

#include "core/field_values.h"
#include "core/records/channel_records.h"
#include "core/records/contact_records.h"
#include "core/records/signalling_records.h"

namespace tz {
namespace {

// The slots 0 .. N - 1 of a list, then the values that stand for "none" (ascending).
template <std::size_t N, std::int32_t... None>
constexpr std::array<std::int32_t, N + sizeof...(None)> ListSlotsOrNone() {
  std::array<std::int32_t, N + sizeof...(None)> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<std::int32_t>(i);
  std::size_t k = N;
  ((out[k++] = None), ...);
  return out;
}

// A channel's scan list: a slot, or 255 for none.
constexpr auto kScanListOrNone = ListSlotsOrNone<kScanListCount, 255>();
// A zone bar's zone: a slot, or off. The radio's off is 254; the zone bar window, the files
// and the CSV lists give 255, which selects no zone either.
constexpr auto kZoneOrOff = ListSlotsOrNone<kZoneCount, 254, 255>();

// Frequencies as the radio holds them: eight BCD digits of 10 Hz (the channels, their
// offsets and the roaming channels; a transmit frequency may lie off the receive bands).
constexpr double kChannelBcdMhzMost = 999.99999;

}  // namespace

TZ_STATEMENT(ChannelData, {
    {"RX_Fre", DecimalRange(0, kChannelBcdMhzMost)},
    {"Dup", Range(0, 2)},  // none, plus, minus
    {"Offset_Fre", DecimalRange(0, kChannelBcdMhzMost)},
    {"Type", Range(0, 3)},   // analog, digital, two mixed kinds
    {"Power", Range(0, 3)},
    {"WN", Flag()},          // wide, narrow
    {"Invert", Flag()},
    {"OVIE", Flag()},
    {"OacsuSet", Flag()},
    {"TalkAround", Flag()},
    {"Dec_Type", Range(0, 2)},  // off, CTCSS, DCS
    {"Dec_CTCSS", Range(0, 51)},  // the 51 table tones, then the custom tone
    {"Dec_DCS", Range(0, 1023)},  // the nine bits of the code, bit 9 inverted
    {"Enc_Type", Range(0, 2)},
    {"Enc_CTCSS", Range(0, 51)},
    {"Enc_DCS", Range(0, 1023)},
    {"Define_CTCSS", Range(500, 2600).OrFresh(0)},  // 50.0 to 260.0 Hz; 0 none set
    {"Call_ID", Range(0, kContactCount - 1)},
    {"Own_ID", Range(0, kSelfCodeCount - 1)},
    {"Ptt_ID", Range(0, 3)},
    {"RepLock", Range(0, 3)},  // the longer of the two transmit-permit lists
    {"SQLCON", Range(0, 4)},
    {"ScanList", Listed(kScanListOrNone)},
    {"GroupID", Range(0, kGroupListCount)},  // a list's number, 0 none
    {"RPGA", Range(0, 3)},                   // off, DTMF, 2-tone, 5-tone
    {"RPGRCODE_2T", Range(0, kTone2CodeCount - 1)},
    {"RPGRCODE_5T", Range(0, kTone5CodeCount - 1)},
    {"DTMFCode", Range(0, kDtmfCodeCount - 1)},
    {"CC", Range(0, 15)},
    {"Slot", Flag()},
    {"TDMA", Range(0, 2)},
    {"TRUNK", Flag()},
    {"BS_Mode", Flag()},
    {"EMG_Key", Range(0, 255)},  // off, or one of the 255 AES key entries
    {"Alone", Flag()},
    {"EMG_Kind", Flag()},
    {"Name", TextValues(TextChars::Any, 16)},
    {"R2ToneDecGroup", Range(0, kTone2DecodeCount)},  // an entry's number, 0 none
    {"link_measure", Flag()},
    {"simplex", Flag()},
    {"AprsUpKind", Range(0, 2)},  // off, analog, digital
    {"AprsUpDate", Range(0, 2)},
    {"DigiAprsUpDate", Flag()},
    {"DigiAprsUpNum", Range(0, 7)},
    {"Offset_Fre_Ex", Range(-127, 127)},
    {"Response", Flag()},
    {"DisturE", Range(0, 12)},     // off, the nine fixed settings, two more, custom
    {"DisturFreq", Range(0, 28)},  // 1.3k to 4.1k
    {"dup_call", Flag()},
    {"closure", Flag()},
    {"tx_int", Range(0, 2)},
    {"roam_forbid", Flag()},
    {"NormalEmgCode", Range(0, 32)},  // off, or one of the 32 code pairs
    {"mul_emg", Flag()},
    {"random_emg", Flag()},
    {"msg_rec", Flag()},
    {"ExtFlag1", Flag()},
    {"ExtNumber1", Range(0, 100)},  // none, or 1 to 100
    {"ExtNumber2", Range(0, 100)},
    {"ExtFlag2", Flag()},
    {"ChannelAlias", Flag()},
    {"ExtFlag3", Flag()},
    {"ExtChoice8", Range(0, 7)},
    {"Arc4Key", Range(0, 255)},  // off, or one of the 255 ARC4 key entries
    {"EncryptType", Flag()},     // AES, ARC4
})

TZ_STATEMENT(zones, {
    {"ZoneName", TextValues(TextChars::Any, 16)},
    {"ZoneHide", Flag()},
})

TZ_STATEMENT(ScanList, {
    {"Name", TextValues(TextChars::Any, 16)},
    {"ScanSet.Scn_Mode", Flag()},              // no window edits it; the lists read 0 or 1
    {"ScanSet.Scn_PriorityCh", Range(0, 3)},  // none, channel 1, channel 2, both
    // The two fixed choices, then channel v - 2 of the memory channels (the last, 3999, is
    // 4001); the radio keeps v - 1.
    {"ScanSet.Scn_PriorityCH1", Range(0, kMemoryChannelCount + 1)},
    {"ScanSet.Scn_PriorityCH2", Range(0, kMemoryChannelCount + 1)},
    {"ScanSet.Scn_RevertCh", Range(0, 7)},
    {"ScanSet.Scn_LookBackTimeA", Range(5, 50)},  // tenths of a second
    {"ScanSet.Scn_LookBackTimeB", Range(5, 50)},
    {"ScanSet.Scn_DropoutDelay", Range(1, 50)},
    {"ScanSet.Scn_DwellTime", Range(1, 50)},
    {"ScanSet.Scn_Time1", Range(0, 31)},
    {"ScanSet.Scn_Time2", Range(0, 31)},
    {"ScanSet.Scn_Seconds", Range(0, 30)},
})

TZ_STATEMENT(Wander_Channel, {
    {"RX_Freq", DecimalRange(0, kChannelBcdMhzMost)},
    {"TX_Freq", DecimalRange(0, kChannelBcdMhzMost)},
    {"CC", Range(0, 16)},   // colour codes 0 to 15, then the window's last choice
    {"Slot", Range(0, 2)},  // slot 1, slot 2, the window's last choice
    {"WCName", TextValues(TextChars::Any, 16)},
})

TZ_STATEMENT(Cur_RomaZones, {
    {"Name", TextValues(TextChars::Any, 16)},
})

TZ_STATEMENT(Fmdata, {
    {"Scan", Flag()},
    {"RxFre", DecimalRange(76.0, 108.0)},  // the wider of the two broadcast bands
})

TZ_STATEMENT(AmChannelData, {
    {"Scan", Flag()},
    {"RxFre", DecimalRange(108.0, 145.0)},
    {"Name", TextValues(TextChars::Any, 16)},
})

// A position-based zone: a circle round a point, in degrees, whole minutes and hundredths of a
// minute.
TZ_STATEMENT(ZoneBarData, {
    {"Enable", Flag()},
    {"ZoneIndex", Listed(kZoneOrOff)},
    {"LatDeg", Range(0, 90)},
    {"LatMin", Range(0, 59)},
    {"LatMinFrac", Range(0, 99)},
    {"LatNS", Flag()},  // north, south
    {"LonDeg", Range(0, 180)},
    {"LonMin", Range(0, 59)},
    {"LonMinFrac", Range(0, 99)},
    {"LonEW", Flag()},  // east, west
    // Metres, 9 at the least as the window takes it; the files and the lists keep two bytes,
    // so 65535 at the most. A new codeplug leaves 0.
    {"Radius", Range(9, 65535).OrFresh(0)},
    // No window, file or radio sets, stores or sends the name; it holds a text all the same,
    // stated as every text is.
    {"ZoneBarName", TextValues(TextChars::Any, 16)},
})

}  // namespace tz
