// What the fields of the signalling records may hold (core/field_values.h).
//
// A setting chosen from a list of the signalling windows holds what that list stores; a
// code's symbols are hexadecimal digits; a name holds what the radio keeps of it, and a name
// the radio does not keep (the 5-tone start and end codes') its field, without a character
// the radio ends its texts at. Numbers the radio does not carry (the entries' numbers and
// in-use marks, the 2-tone decode settings of the record), the reserved bytes and the two
// settings no window shows and no list gives a meaning (the 5-tone PTT-ID setting, the 2-tone
// decode type) are left as they are.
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

// 5-tone: the PTT-ID pause off or 5 .. 75; the ANI separator none or the symbols A .. F; the
// stop code off or the symbols B, C, D and F.
constexpr auto kTone5Pause = NoneOrRange<5, 75>();
constexpr auto kAniSeparator = NoneOrRange<10, 15>();
constexpr std::array<std::int32_t, 5> kStopCode = {0, 0xB, 0xC, 0xD, 0xF};
// DTMF: the group-call symbol A .. D, * and # (10 .. 15) or 255 for none; the pause off or
// 5 up to the longest reset time.
constexpr std::array<std::int32_t, 7> kDtmfGroupCode = {10, 11, 12, 13, 14, 15, 255};
constexpr auto kDtmfPause = NoneOrRange<5, 250>();

// A 5-tone standard: the 15 named ones and the user-defined one.
constexpr FieldValues kToneStandard = Range(0, 15);
// A 5-tone tone time in ms: the shortest standard's (EIA, 33) lies inside.
constexpr FieldValues kToneTime = Range(30, 100);
// A tone of a 2-tone code in Hz; 0 is no tone (an entry not in use, a code without its
// second tone).
constexpr FieldValues kTwoTone = DecimalRange(288.0, 3106.0);

}  // namespace

TZ_STATEMENT(Tone5Data, {
    {"UncodeAck", Range(0, 2)},
    {"UncodeToneSet", kToneStandard},
    {"UncodeToneCount", Range(0, 7)},  // the digits of the own ID
    {"UncodeToneLong", kToneTime},
    {"EncodeDelay", Range(1, 255)},  // tens of ms
    {"EndTM", Range(1, 255)},        // tens of ms
    {"LockOutTM", Listed(kTone5Pause)},
    {"UncodeResetTime", Range(0, 250)},
    {"FirstDelay", Range(1, 255)},  // tens of ms
    {"Beep", Flag()},
    {"ANI_InterChar", Listed(kAniSeparator)},
    {"StopTimeCode", Listed(kStopCode)},
    {"StopTime", Range(0, 255)},             // tens of ms
    {"DecodeTime", Range(0, 200)},           // tens of ms
    {"FirstDelayAfterStop", Range(0, 250)},  // tens of ms
    {"UncodeTones2", TextValues(TextChars::Digits, 7)},
    {"DecodeOptionMask", Bits(7)},  // the seven decode digit switches
    {"DecodeOptionFlag", Flag()},
    {"Tone5Infomation2.CodeType", Range(0, 6)},
    {"Tone5Infomation2.UncodeAck", Range(0, 2)},
    {"Tone5Infomation2.ToneCount", Range(0, 13)},
    {"Tone5Infomation2.Tones", TextValues(TextChars::FiveTone, 13)},
    {"Tone5Infomation2.ToneShow", TextValues(TextChars::SingleByte, 7)},  // the radio keeps 7 bytes
    {"Tone5InfoStart.ToneSet", kToneStandard},
    {"Tone5InfoStart.ToneCount", Range(0, 40)},
    // 0: a start or end code never given a tone time (a new codeplug holds it so).
    {"Tone5InfoStart.ToneLong", kToneTime.OrFresh(0)},
    {"Tone5InfoStart.Tones", TextValues(TextChars::FiveTone, 40)},
    {"Tone5InfoStart.ToneShow", TextValues(TextChars::Any, 8)},  // kept in the raw files only
    {"Tone5InfoEnd.ToneSet", kToneStandard},
    {"Tone5InfoEnd.ToneCount", Range(0, 40)},
    {"Tone5InfoEnd.ToneLong", kToneTime.OrFresh(0)},
    {"Tone5InfoEnd.Tones", TextValues(TextChars::FiveTone, 40)},
    {"Tone5InfoEnd.ToneShow", TextValues(TextChars::Any, 8)},
    {"Tone5Info.ToneSet", kToneStandard},
    {"Tone5Info.ToneCount", Range(0, 40)},
    {"Tone5Info.ToneLong", kToneTime},
    {"Tone5Info.Tones", TextValues(TextChars::FiveTone, 40)},
    {"Tone5Info.ToneShow", TextValues(TextChars::SingleByte, 7)},  // the radio keeps 7 bytes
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
    {"InterCode", Range(10, 15)},  // the symbols A .. D, * and #
    {"GroupCode", Listed(kDtmfGroupCode)},
    {"UncodeAck", Range(0, 2)},
    {"DTMF_TM", Range(1, 250)},  // tens of ms
    {"EncodeDelay", Range(0, 250)},
    {"DTMF_DECTM", Range(0, 250)},
    {"DTMFID", TextValues(TextChars::Digits, 3)},
    {"DTMF_Beep", Flag()},
    {"DTMF_ENDTM", Range(1, 250)},  // tens of ms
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
