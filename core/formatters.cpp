/*
 * Converts between stored values and the texts shown or typed for them. FormatFre carries the
 * transmit frequency texts, FreUnitText carries the offset texts, and GetLangText supplies the
 * worded ones. The functions keep no state of their own. A value that cannot be shown gives an
 * empty or substitute text in some functions and an exception in others, so callers must know
 * which kind they use.
 */
#include "core/formatters.h"

#include <cmath>

#include "core/ctcss.h"
#include "core/lang.h"
#include "core/record_text.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {

std::string FormatFre(double mhz) { return FormatNumber(mhz, "#0.00000"); }
std::string FormatFre5(double v) { return FormatNumber(v, "#0.00000"); }
std::string FormatFre2(double v) { return FormatNumber(v, "#0.00"); }

// The sign is dropped here: 434.6 against 439.6 gives 5 in either direction, so the direction has
// to be kept apart, as a duplex value.
double FrequencyShift(double rx, double tx) { return RoundHalfEven(std::fabs(tx - rx) * 100000.0) / 100000.0; }

std::string GetTxFre(double rx, std::int16_t dup, double offset) {
  if (dup == 1) return FormatFre(rx + offset);
  if (dup == 2) return FormatFre(rx - offset);
  return FormatFre(rx);
}

std::string GetTxFreVariant(double rx, std::int16_t dup, double offset) {
  switch (dup) {
    case 0: return FormatFre(rx);
    case 1: return FormatFre(rx + offset);
    case 2: return FormatFre(rx - offset);
    default: return FormatFre(0);
  }
}

std::int16_t TextDiv10(std::string_view text) {
  try {
    // The division comes after the conversion to 16 bits and drops the last digit: "125" gives 12
    // and "-125" gives -12.
    return static_cast<std::int16_t>(ToInt16(ValueOfText(text)) / 10);
  } catch (const OverflowError&) {
    // A value past 16 bits fails like a text that is no number: the callers trap one error
    // for a typed text they cannot take.
    throw ConversionError("Type mismatch");
  }
}

std::string Times10Text(std::int16_t value) {
  // The product is formed as int so that the check sees its true value: 3276 gives 32760 and
  // passes, 3277 gives 32770 and throws.
  int p = value * 10;
  if (p < -32768 || p > 32767) throw OverflowError("Overflow");
  return std::to_string(p);
}

std::string ToneText(std::int16_t toneType, std::int16_t ctcssIndex, std::int16_t dcsCode, std::int16_t customCtcss) {
  switch (toneType) {
    case 0: return GetLangText(10050);
    case 1:
      // The tone list holds the 51 tones and "Define": indexes past the tones mean the
      // custom tone.
      if (ctcssIndex >= 0 && ctcssIndex < kCtcssCount) return std::string(CtcssTexts()[ctcssIndex]);
      return FormatNumber(customCtcss / 10.0, "#0.0");
    case 2:
      // The low nine bits are the code, written in octal, and a quotient above 0 marks it
      // inverted: 19 gives "D023N", 512 + 19 = 531 gives "D023I".
      return "D" + OctPad(dcsCode & 0x1FF, 3) + ((dcsCode / 512) > 0 ? "I" : "N");
    default: return {};
  }
}

std::string LangTextPlus10063(std::int16_t value) {
  int key = 10063 + value;
  // Only the upper end needs a check, since the lowest 16-bit value still gives 10063 - 32768 =
  // -22705.
  if (key > 32767) throw OverflowError("Overflow");
  return GetLangText(key);
}

CpText CrLfToBar(CpView text) {
  const std::string_view s = RTrimNullView(text).Bytes();
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The length test comes first so that a CR at the very end reads nothing past the text. A lone
    // CR or LF is copied as it is.
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      out += '|';
      ++i;
    } else {
      out += s[i];
    }
  }
  return CpText::OfBytes(std::move(out));
}

std::string CCText(std::uint8_t colourCode) {
  return colourCode <= 15 ? std::to_string(colourCode) : GetLangText(11912);
}

std::string SlotText(std::uint8_t slot) { return slot <= 2 ? GetLangText(11910 + slot) : GetLangText(11912); }

std::string FreUnitText(double mhz) {
  // Written as a negation so that NaN, which fails every comparison, also gives the empty text.
  if (!(mhz >= 0.001)) return {};
  if (mhz >= 1) return FormatNumber(mhz, "#0.00000") + " MHz";
  return FormatNumber(mhz * 1000, "#0.00") + " KHz";
}

std::string AutoRepFreText(std::uint8_t selection, std::span<const double> offsets) {
  if (selection == 0) return GetLangText(39006);
  // The selection counts from 1, so one equal to the table's size is still valid and names the
  // last entry.
  if (selection > offsets.size()) throw SubscriptError("Subscript out of range");
  return FreUnitText(offsets[selection - 1]);
}

}  // namespace tz
