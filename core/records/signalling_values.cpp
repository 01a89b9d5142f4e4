// What the fields of the signalling records may hold (core/field_values.h).
#include <array>
#include <cstdint>

#include "core/field_values.h"

namespace tz {
namespace {

// A tone of a 2-tone code in Hz; 0 is no tone (an entry not in use, a code without its
// second tone).
constexpr FieldValues kTwoTone = DecimalRange(288.0, 3106.0);

}  // namespace

TZ_STATEMENT(Tone5Data, {
    {"Tone5Info.ToneLong", Range(30, 100)},  // ms
    {"Tone5Info.Tones", TextValues(TextChars::FiveTone, 40)},
})
TZ_STATEMENT(DTMFData, {
    {"DTMFEncInfo.Code", TextValues(TextChars::Hex, 16)},  // E for *, F for #
    {"UncodeAck", Range(0, 2)},
    {"EncodeDelay", Range(0, 250)},
    {"PTTID", Flag().OrFresh(10)},  // a new codeplug holds 10
})
TZ_NO_STATEMENT(Tone2Data)
TZ_STATEMENT(Tone2_Decode, {
    {"FirstTone", kTwoTone},
    {"SecondTone", kTwoTone.OrFresh(0)},
    {"Decode_ACK", Range(0, 2)},
    {"ToneShow", TextValues(TextChars::SingleByte, 16)},
})

}  // namespace tz
