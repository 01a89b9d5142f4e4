#pragma once
// Frequency digit strings, the 50 Hz raster and the clamps that the editors apply to a
// typed frequency against the band limits of Model(). Frequencies are doubles in MHz.
// A frequency outside every allowed range is not an error for the caller: the clamps show
// text 2001 and return a substitute, which the caller stores.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tz {

// The 6-digit string in 10 kHz units (FM broadcast channels): 87.5 -> "008750".
std::string FreToText2(double mhz);
// The 8-digit string in 10 Hz units (channels, AM channels, settings, APRS):
// 438.5 -> "43850000". Both throw OverflowError for a value no digit string can hold.
std::string FreToText5(double mhz);

// The frequency moved to the nearer 50 Hz step (10 and 20 Hz above a step go down, 30
// and 40 Hz go up).
double SnapFreTo50Hz(double mhz);
// lower <= mhz <= upper.
bool InRange(double lower, double upper, double mhz);
// The element nearest to `mhz`; the earlier one on a tie, the first when none is nearer
// than 999. SubscriptError for an empty list.
double NearestOf(std::span<const double> values, double mhz);

// True when the frequency lies in one of the bands of Model(): its receive limits when
// `receive` is non-zero, else its transmit limits (limits included). The rule FixFre
// applies, for the readers that refuse rather than substitute.
bool InBands(double mhz, std::int16_t receive);
// The accepted frequency: on the raster when it lies in a band (receive limits when
// `receive` is non-zero, else transmit limits); otherwise the message, then `previous`
// when it is not 0, else the nearest band limit.
double FixFre(double mhz, double previous, std::int16_t receive);
// FixFre of a typed text, as "#0.00000". A text that is no number gives `previous` for a
// receive frequency and the lowest UHF transmit limit otherwise, without a message.
std::string FixFreText(std::string_view text, double previous, std::int16_t receive);

// Within the FM broadcast band / the air band of Model() (limits included): the ranges
// FixFmFre and FixAirFre clamp to.
bool InFmBand(double mhz);
bool InAirBand(double mhz);
// Clamped to the FM broadcast band / the air band (limits included, no raster).
double FixFmFre(double mhz);
double FixAirFre(double mhz);
// The clamped frequency as "#0.00" (FM) or "#0.00000" (air band); "" for a text that is
// no number.
std::string ShowFmFre(std::string_view text);
std::string ShowFmFre(double mhz);
std::string ShowAirFre(std::string_view text);
std::string ShowAirFre(double mhz);

// A repeater offset text: the number (or `fallback` when the text is none) limited to
// -1270..1270, rounded (ties to even) and truncated to a multiple of 10.
std::string FixOffsetText(std::string_view text, double fallback);
// Truncated toward zero to a multiple of 10: 1265 -> 1260, -1265 -> -1260.
std::int16_t Round10(std::int16_t n);
// high x 256 + low, or `fallback` when bit 7 of `high` is set.
std::int16_t BytesToInt(std::uint8_t low, std::uint8_t high, std::int16_t fallback);

}  // namespace tz
