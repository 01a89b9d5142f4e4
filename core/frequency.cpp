/*
 * Turns frequencies into fixed-width digit strings and brings typed frequencies, offsets and
 * stored byte pairs into their allowed ranges. The band checks read the limits from Model() at
 * each call, so they follow whatever limits it holds at that moment. Typed texts are parsed first
 * and then go through the same checks as numbers. A rejected frequency brings up a message box, so
 * these functions are not free of side effects.
 */
#include "core/frequency.h"

#include <array>
#include <cmath>

#include "core/formatters.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "platform/numbers.h"
#include "platform/prompt.h"

namespace tz {

namespace {

// Frequency x scale as a whole number. The product is formed in extended precision so that
// a frequency typed with five decimals lands on its own 10 Hz step. A value from a damaged
// file that no digit string can hold is an overflow for the caller's trap.
long long ScaledUnits(double mhz, long double scale) {
  long double units = RoundHalfEvenL(static_cast<long double>(mhz) * scale);
  // The negated test also catches NaN and infinity. The bound lies below the limit of long long,
  // so the cast that follows is always defined.
  if (!(std::fabs(units) < 1e18L)) throw OverflowError("Overflow");
  return static_cast<long long>(units);
}

void OutOfRangeMessage() { MsgBox(GetLangText(2001), Buttons::Ok, Icon::Warning); }

// The message appears only when a limit replaces the value. Callers get the substitute back and no
// other sign that it was changed.
double Clamp(double mhz, double low, double high) {
  if (mhz < low) {
    OutOfRangeMessage();
    return low;
  }
  if (mhz > high) {
    OutOfRangeMessage();
    return high;
  }
  return mhz;
}

}  // namespace

std::string FreToText2(double mhz) { return ZeroPaddedText(ScaledUnits(mhz, 100.0L), 6); }

std::string FreToText5(double mhz) { return ZeroPaddedText(ScaledUnits(mhz, 100000.0L), 8); }

double SnapFreTo50Hz(double mhz) {
  // The remainder counts 10 Hz units above the last 50 Hz step: 438.50003 gives 43850003, then
  // 50003, then 3, so two units are added and the result is 438.50005.
  long long r = (ScaledUnits(mhz, 100000.0L) % 100000) % 5;
  if (r == 1 || r == 2) return mhz - static_cast<double>(r) / 100000.0;
  if (r == 3 || r == 4) return mhz + static_cast<double>(5 - r) / 100000.0;
  return mhz;
}

bool InRange(double lower, double upper, double mhz) { return lower <= mhz && mhz <= upper; }

double NearestOf(std::span<const double> values, double mhz) {
  if (values.empty()) throw SubscriptError("Subscript out of range");
  double best = 999;
  std::size_t bestIndex = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    double d = std::fabs(values[i] - mhz);
    if (d < best) {
      best = d;
      bestIndex = i;
    }
  }
  return values[bestIndex];
}

bool InBands(double mhz, std::int16_t receive) {
  const ModelIdentity& m = Model();
  const auto& low = receive != 0 ? m.BandRxLow : m.BandTxLow;
  const auto& high = receive != 0 ? m.BandRxHigh : m.BandTxHigh;
  for (int b = 0; b < kBandCount; ++b)
    if (InRange(low[b], high[b], mhz)) return true;
  return false;
}

double FixFre(double mhz, double previous, std::int16_t receive) {
  if (InBands(mhz, receive)) return SnapFreTo50Hz(mhz);
  const ModelIdentity& m = Model();
  const auto& low = receive != 0 ? m.BandRxLow : m.BandTxLow;
  const auto& high = receive != 0 ? m.BandRxHigh : m.BandTxHigh;
  // Lower and upper limits alternate in band order, so that NearestOf can search them as one list
  // and a tie goes to the earlier band.
  std::array<double, 2 * kBandCount> limits{};
  for (int b = 0; b < kBandCount; ++b) {
    limits[2 * b] = low[b];
    limits[2 * b + 1] = high[b];
  }
  OutOfRangeMessage();
  // The previous value is returned as it is, neither checked against the bands nor moved to the
  // raster.
  return previous != 0 ? previous : NearestOf(limits, mhz);
}

std::string FixFreText(std::string_view text, double previous, std::int16_t receive) {
  if (auto v = TryValueOfText(text)) return FormatFre(FixFre(*v, previous, receive));
  if (receive != 0) return FormatFre(previous);
  return FormatFre(Model().BandTxLow[0]);
}

bool InFmBand(double mhz) { return InRange(Model().FmBandLow, Model().FmBandHigh, mhz); }
bool InAirBand(double mhz) { return InRange(Model().AirBandLow, Model().AirBandHigh, mhz); }

double FixFmFre(double mhz) { return InFmBand(mhz) ? mhz : Clamp(mhz, Model().FmBandLow, Model().FmBandHigh); }

double FixAirFre(double mhz) { return InAirBand(mhz) ? mhz : Clamp(mhz, Model().AirBandLow, Model().AirBandHigh); }

std::string ShowFmFre(double mhz) { return FormatFre2(FixFmFre(mhz)); }

std::string ShowFmFre(std::string_view text) {
  auto v = TryValueOfText(text);
  return v ? ShowFmFre(*v) : std::string();
}

std::string ShowAirFre(double mhz) { return FormatFre5(FixAirFre(mhz)); }

std::string ShowAirFre(std::string_view text) {
  auto v = TryValueOfText(text);
  return v ? ShowAirFre(*v) : std::string();
}

std::string FixOffsetText(std::string_view text, double fallback) {
  double v = TryValueOfText(text).value_or(fallback);
  // The limits are applied before the cast to 16 bits, so a huge typed number cannot overflow it.
  // Inside them 1267.5 rounds to 1268 and is then cut to 1260.
  if (v > 1270) v = 1270;
  else if (v < -1270) v = -1270;
  else v = RoundHalfEven(v);
  return IntText(Round10(static_cast<std::int16_t>(v)));
}

std::int16_t Round10(std::int16_t n) { return static_cast<std::int16_t>(n / 10 * 10); }

std::int16_t BytesToInt(std::uint8_t low, std::uint8_t high, std::int16_t fallback) {
  if (high & 0x80) return fallback;
  // With bit 7 clear the high byte is at most 127, so the largest result is 127 x 256 + 255 =
  // 32767, which just fits.
  return static_cast<std::int16_t>(high * 256 + low);
}

}  // namespace tz
