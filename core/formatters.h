#pragma once
// Value-to-text formatters shared by the grid rows, the editors, the CSV export and the
// lookups. All number texts use "." as the decimal separator.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/cp_text.h"

namespace tz {

std::string FormatFre(double mhz);   // "#0.00000"
std::string FormatFre5(double v);    // "#0.00000" (AM channels)
std::string FormatFre2(double v);    // "#0.00" (FM broadcast)
// The transmit frequency text: duplex 1 adds the offset, 2 subtracts it, anything else
// shows the receive frequency.
std::string GetTxFre(double rx, std::int16_t dup, double offset);
// The shift between a receive and a transmit frequency (MHz) as the radio and the file keep
// it, in steps of 10 Hz: the difference of two frequencies of five decimals, without the
// binary fraction's remainder (440.25 - 440.2 is 0.05, not 0.0500000000000114).
double FrequencyShift(double rx, double tx);
// As GetTxFre, but "0.00000" for a duplex value other than 0, 1 or 2.
std::string GetTxFreVariant(double rx, std::int16_t dup, double offset);
// The text as a whole number (ties to even) divided by 10, truncated. ConversionError for
// a text that is not a number or does not fit 16 bits.
std::int16_t TextDiv10(std::string_view text);
// Decimal text of value x 10; OverflowError outside 16 bits.
std::string Times10Text(std::int16_t value);
// Squelch tone text: 0 none (key 10050), 1 CTCSS (table entry or custom tenths of Hz),
// 2 DCS ("D023N" / "D023I"), anything else "".
std::string ToneText(std::int16_t toneType, std::int16_t ctcssIndex, std::int16_t dcsCode, std::int16_t customCtcss);
// The text of key 10063 + value.
std::string LangTextPlus10063(std::int16_t value);
// RTrimNull, then every CR LF replaced by "|".
CpText CrLfToBar(CpView text);
std::string CCText(std::uint8_t colourCode);
std::string SlotText(std::uint8_t slot);
// "" below 0.001; "#0.00000 MHz" from 1; else kHz "#0.00 KHz".
std::string FreUnitText(double mhz);
// Key 39006 for 0; else FreUnitText of offset entry `selection` - 1 of `offsets`.
// SubscriptError above the table.
std::string AutoRepFreText(std::uint8_t selection, std::span<const double> offsets);

}  // namespace tz
