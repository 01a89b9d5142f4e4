#pragma once
// The one home of the number rules the formats rely on. Every number text is written and
// read with "." whatever the locale; nothing here reads or changes a locale setting.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tz {

// The errors that the legacy conversions raise and callers trap: a text that is not a
// number ("type mismatch"), a value that does not fit its type ("overflow") and an index
// outside its array ("subscript out of range").
struct ConversionError : std::runtime_error { using std::runtime_error::runtime_error; };
struct OverflowError : std::runtime_error { using std::runtime_error::runtime_error; };
struct SubscriptError : std::runtime_error { using std::runtime_error::runtime_error; };

// Rounds to the nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double v);
// Same in extended precision, for products such as frequency x 100000.
long double RoundHalfEvenL(long double v);

// Whole-number conversions with ties to even; OverflowError outside the type's range.
std::int16_t ToInt16(double v);
std::int32_t ToInt32(double v);
std::uint8_t ToByte(double v);

// The "is a number" test: optional blanks, an optional sign, digits with at most one ".",
// an optional exponent, optional blanks. At least one digit. "1,5" is not a number.
bool IsNumber(std::string_view text);
// The value of a text that IsNumber accepts; ConversionError otherwise.
double ValueOfText(std::string_view text);
// The value of a text or nothing.
std::optional<double> TryValueOfText(std::string_view text);
// The whole number (ties to even) of a text, or nothing when it is no number or outside int32.
std::optional<std::int32_t> Int32OfText(std::string_view text);
// The value of the leading number of a text, blanks anywhere ignored, 0 when there is
// none ("12ab" -> 12, "ab" -> 0, " 1 2" -> 12, "&H1F" -> 31).
double LeadingValue(std::string_view text);

// Formats with a pattern such as "#0.00000", "#0.00", "#0.0", "0000", "0.###":
// zeros before the point give the least number of integer digits, zeros after it the
// fixed decimals and "#" after it further decimals shown when not zero. The value is
// first taken to 15 significant digits, then rounded half away from zero.
std::string FormatNumber(double v, std::string_view pattern);

// General decimal text of a double (up to 15 significant digits) and of a single
// (up to 7): no trailing zeros, no point for a whole value, "." as decimal point.
std::string DoubleText(double v);
std::string SingleText(float v);

// Decimal text of a whole number.
std::string IntText(long long v);
// Decimal text of a whole number at least `width` characters long, filled with zeros after
// the sign ("-0005" for -5 in 5): the text "%0*lld" gives, without the formatter's cost on
// the thousands of values an open checks.
std::string ZeroPaddedText(long long v, int width);

}  // namespace tz
