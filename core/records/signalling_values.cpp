// What the fields of the signalling records may hold (core/field_values.h).
#include <array>
#include <cstdint>

#include "core/field_values.h"

namespace tz {
namespace {

// "none" (0), then first .. last.
template <std::int32_t First, std::int32_t Last>
constexpr std::array<std::int32_t, Last - First + 2> NoneOrRange() {
  std::array<std::int32_t, Last - First + 2> out{};
  for (std::int32_t v = First; v <= Last; ++v) out[static_cast<std::size_t>(v - First + 1)] = v;
  return out;
}

// 5-tone: a lock-out time of none or 5 .. 75 s; the ANI separator none or the symbols A .. F;
// the stop-time code none or the symbols B, C, D, F.
constexpr auto kTone5LockOut = NoneOrRange<5, 75>();
constexpr auto kAniSeparator = NoneOrRange<10, 15>();
constexpr std::array<std::int32_t, 5> kStopTimeCode = {0, 0xB, 0xC, 0xD, 0xF};
// DTMF: the group-call symbol A .. F (10 .. 15) or 255 for none; the pause time none or 5 s
// up to the longest reset time.
constexpr std::array<std::int32_t, 7> kDtmfGroupCode = {10, 11, 12, 13, 14, 15, 255};
constexpr auto kDtmfPause = NoneOrRange<5, 250>();

// A tone of a 2-tone code in Hz; 0 is no tone (an entry not in use, a code without its
// second tone).
constexpr FieldValues kTwoTone = DecimalRange(288.0, 3106.0);

}  // namespace

TZ_STATEMENT(Tone5Data, {
    {"UncodeAck", Range(0, 2)},
    {"UncodeToneSet", Range(0, 15)},  // the 15 standards and the user-defined one
    {"UncodeToneCount", Range(0, 7)},
    {"UncodeToneLong", Range(30, 100)},  // ms
    {"EncodeDelay", Range(1, 255)},      // tens of ms
    {"EndTM", Range(1, 255)},
    {"LockOutTM", Listed(kTone5LockOut)},
    {"UncodeResetTime", Range(0, 250)},
    {"FirstDelay", Range(1, 255)},
    {"Beep", Flag()},
    {"ANI_InterChar", Listed(kAniSeparator)},
    {"StopTimeCode", Listed(kStopTimeCode)},
    {"StopTime", Range(0, 255)},
    {"DecodeTime", Range(0, 200)},
    {"FirstDelayAfterStop", Range(0, 250)},
    {"UncodeTones2", TextValues(TextChars::Digits, 7)},
    {"DecodeOptionMask", Bits(7)},  // seven decode switches
    {"DecodeOptionFlag", Flag()},
    {"Tone5Infomation2.CodeType", Range(0, 6)},
    {"Tone5Infomation2.UncodeAck", Range(0, 2)},
    {"Tone5Infomation2.ToneCount", Range(0, 13)},
    {"Tone5Infomation2.Tones", TextValues(TextChars::FiveTone, 13)},
    {"Tone5Infomation2.ToneShow", TextValues(TextChars::SingleByte, 7)},  // 7 bytes reach the radio
    {"Tone5InfoStart.ToneSet", Range(0, 15)},
    {"Tone5InfoStart.ToneCount", Range(0, 40)},
    // 0: a codeplug made before the start and end codes were given a tone length.
    {"Tone5InfoStart.ToneLong", Range(30, 100).OrFresh(0)},
    {"Tone5InfoStart.Tones", TextValues(TextChars::FiveTone, 40)},
    {"Tone5InfoEnd.ToneSet", Range(0, 15)},
    {"Tone5InfoEnd.ToneCount", Range(0, 40)},
    {"Tone5InfoEnd.ToneLong", Range(30, 100).OrFresh(0)},
    {"Tone5InfoEnd.Tones", TextValues(TextChars::FiveTone, 40)},
    {"Tone5Info.ToneSet", Range(0, 15)},
    {"Tone5Info.ToneCount", Range(0, 40)},
    {"Tone5Info.ToneLong", Range(30, 100)},
    {"Tone5Info.Tones", TextValues(TextChars::FiveTone, 40)},
    {"Tone5Info.ToneShow", TextValues(TextChars::SingleByte, 7)},
    {"CurTone5DefineTS", Range(2885, 31060)},  // 288.5 .. 3106.0 Hz in tenths
})
TZ_STATEMENT(DTMFData, {
    {"DTMFEncInfo.Code", TextValues(TextChars::Hex, 16)},  // E for *, F for #
    {"DTMFEncInfo.Length", Range(0, 16)},
    {"DTMFEncStart.Code", TextValues(TextChars::Hex, 16)},
    {"DTMFEncStart.Length", Range(0, 16)},
    {"DTMFEncEnd.Code", TextValues(TextChars::Hex, 16)},
    {"DTMFEncEnd.Length", Range(0, 16)},
    {"DTMFKill.Code", TextValues(TextChars::Hex, 14)},
    {"DTMFKill.Length", Range(0, 14)},
    {"DTMFStun.Code", TextValues(TextChars::Hex, 14)},
    {"DTMFStun.Length", Range(0, 14)},
    {"InterCode", Range(10, 15)},  // the symbols A .. F
    {"GroupCode", Listed(kDtmfGroupCode)},
    {"UncodeAck", Range(0, 2)},
    {"DTMF_TM", Range(1, 250)},
    {"EncodeDelay", Range(0, 250)},
    {"DTMF_DECTM", Range(0, 250)},
    {"DTMFID", TextValues(TextChars::Digits, 3)},
    {"DTMF_Beep", Flag()},
    {"DTMF_ENDTM", Range(1, 250)},
    {"DTMF_LOCKOUTTM", Listed(kDtmfPause)},
    {"DTMFSpeed", Range(0, 4)},
    {"PTTID", Flag().OrFresh(10)},  // a new codeplug holds 10
    {"D_Code", Range(0, 16)},
})
TZ_STATEMENT(Tone2Data, {
    {"Tone1", Range(5, 100)},  // tenths of a second
    {"Tone2", Range(5, 100)},
    {"LongTone", Range(5, 100)},
    {"Interval", Range(0, 20)},  // steps of 100 ms
    {"ResetTime", Range(0, 250)},
    {"Beep", Flag()},
    {"tone2inf.FirstTone", kTwoTone.OrFresh(0)},
    {"tone2inf.SecondTone", kTwoTone.OrFresh(0)},
    {"tone2inf.ToneShow", TextValues(TextChars::SingleByte, 8)},
})
TZ_STATEMENT(Tone2_Decode, {
    {"FirstTone", kTwoTone},
    {"SecondTone", kTwoTone.OrFresh(0)},
    {"Decode_ACK", Range(0, 2)},
    {"ToneShow", TextValues(TextChars::SingleByte, 16)},
})

}  // namespace tz
