/*
 * Turns texts into numbers and numbers into texts, and rounds to whole numbers. Strict reading
 * goes through TryValueOfText, which checks the grammar by hand before from_chars converts; the
 * throwing and the int32 readers build on it, while LeadingValue parses on its own and takes what
 * it can. Writing a double gets a fixed count of significant digits from to_chars in scientific
 * form, then places the point and rounds on characters, not on binary values. The functions share
 * no state.
 */
#include "platform/numbers.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tz {

double RoundHalfEven(double v) {
  // nearbyint follows the current rounding mode, which the program never changes from
  // round-to-nearest-even; say so explicitly rather than trust it.
  double r = std::floor(v);
  double diff = v - r;
  if (diff > 0.5) return r + 1.0;
  if (diff < 0.5) return r;
  // A tie takes the even neighbour: -2.5 has floor -3, fmod(-3, 2) is -1, so the result is -3 + 1
  // = -2. NaN and infinities also get here, as their difference is NaN, and stay what they are.
  return std::fmod(r, 2.0) == 0.0 ? r : r + 1.0;
}

long double RoundHalfEvenL(long double v) {
  long double r = std::floor(v);
  long double diff = v - r;
  if (diff > 0.5L) return r + 1.0L;
  if (diff < 0.5L) return r;
  return std::fmod(r, 2.0L) == 0.0L ? r : r + 1.0L;
}

namespace {
template <class T>
T RoundTo(double v, const char* what) {
  // NaN fails both range comparisons below, so without this test it would reach the cast, which is
  // undefined for it.
  if (std::isnan(v)) throw OverflowError(what);
  double r = RoundHalfEven(v);
  // The range is tested after rounding: for int16, 32767.4 fits, while 32767.5 becomes 32768 and
  // throws.
  if (r < static_cast<double>(std::numeric_limits<T>::min()) || r > static_cast<double>(std::numeric_limits<T>::max()))
    throw OverflowError(what);
  return static_cast<T>(r);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::int16_t ToInt16(double v) { return RoundTo<std::int16_t>(v, "Overflow"); }
std::int32_t ToInt32(double v) { return RoundTo<std::int32_t>(v, "Overflow"); }
std::uint8_t ToByte(double v) { return RoundTo<std::uint8_t>(v, "Overflow"); }

bool IsNumber(std::string_view t) { return TryValueOfText(t).has_value(); }

std::optional<double> TryValueOfText(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  if (t.empty()) return std::nullopt;
  std::size_t i = 0;
  bool neg = false;
  if (t[i] == '+' || t[i] == '-') { neg = t[i] == '-'; ++i; }
  std::size_t digits = 0;
  std::size_t start = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; ++digits; }
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') { ++i; ++digits; }
  }
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') { ++j; ++expDigits; }
    // An exponent mark without digits makes the whole text no number: "1e+" is not read as 1.
    if (expDigits == 0) return std::nullopt;
    i = j;
  }
  if (i != t.size()) return std::nullopt;
  double v = 0;
  // The sign stays out because from_chars takes no leading "+"; a minus is applied to the result.
  auto body = t.substr(start, i - start);
  // from_chars does not take a leading "." as in ".5": give it a zero.
  std::string tmp;
  // body now views tmp, so tmp must live until from_chars has finished.
  if (!body.empty() && body.front() == '.') { tmp = "0" + std::string(body); body = tmp; }
  auto res = std::from_chars(body.data(), body.data() + body.size(), v);
  // A well-formed text beyond the range of a double, such as "1e999", yields nothing, so IsNumber
  // is false for it too.
  if (res.ec == std::errc::result_out_of_range) return std::nullopt;
  if (res.ec != std::errc() || res.ptr != body.data() + body.size()) return std::nullopt;
  return neg ? -v : v;
}

std::optional<std::int32_t> Int32OfText(std::string_view text) {
  const std::optional<double> v = TryValueOfText(text);
  if (!v) return std::nullopt;
  try {
    return ToInt32(*v);
  } catch (const OverflowError&) {
    return std::nullopt;
  }
}

double ValueOfText(std::string_view t) {
  auto v = TryValueOfText(t);
  if (!v) throw ConversionError("Type mismatch");
  return *v;
}

double LeadingValue(std::string_view text) {
  std::string s;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
  if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
    int base = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
    long long v = 0;
    // Stops at the first character that is no digit of the base: "&H1FG" gives 31. Without a digit
    // v stays 0.
    std::from_chars(s.data() + 2, s.data() + s.size(), v, base);
    return static_cast<double>(v);
  }
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) { neg = s[i] == '-'; ++i; }
  std::string num;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') num += s[i++];
  if (i < s.size() && s[i] == '.') {
    num += s[i++];
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') num += s[i++];
  }
  if (num.empty() || num == ".") return 0.0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    std::string ex = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ex += s[j++];
    std::size_t d0 = j;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ex += s[j++];
    // The exponent joins only when it has a digit, so "12e" and "12e+x" both read as 12.
    if (j > d0) num += ex;
  }
  if (num.front() == '.') num = "0" + num;
  double v = 0;
  std::from_chars(num.data(), num.data() + num.size(), v);
  return neg ? -v : v;
}

namespace {

// A non-negative decimal number as digits and the position of the point:
// value = 0.d1d2d3... x 10^pointPos.
struct Decimal {
  std::string digits;  // no leading zeros unless the value is zero
  // Zero or negative for values below 0.1: 0.05 is 0.5 x 10^-1, so this is -1.
  int pointPos = 0;
};

Decimal ToDecimal15(double v) {
  Decimal d;
  if (v == 0) { d.digits = "0"; d.pointPos = 1; return d; }
  char buf[64];
  // 14 decimals and the leading digit make 15 significant digits. This turns the double nearest
  // 1.005, which lies slightly below it, into exactly 1.00500000000000, so two decimals give 1.01.
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
  std::string s(buf, res.ptr);
  // s = "d.ddddddddddddddde[+-]xx"
  std::size_t e = s.find('e');
  int exp = std::stoi(s.substr(e + 1));
  std::string mant = s.substr(0, e);
  mant.erase(1, 1);  // drop the point
  d.digits = mant;
  d.pointPos = exp + 1;
  return d;
}

// Rounds a decimal to `decimals` digits after the point, half away from zero.
std::string FixedFromDecimal(Decimal d, int decimals, int minInt, int optionalDecimals) {
  // Build integer and fraction digit strings.
  std::string intPart, frac;
  const int n = static_cast<int>(d.digits.size());
  for (int i = 0; i < d.pointPos; ++i) intPart += i < n ? d.digits[i] : '0';
  for (int i = std::max(d.pointPos, 0); i < n; ++i) frac += d.digits[i];
  if (d.pointPos < 0) frac = std::string(-d.pointPos, '0') + frac;
  const int keep = decimals + optionalDecimals;
  // Must be read before the resize drops the digit. The first dropped digit alone decides, since 5
  // or more means at least half.
  bool roundUp = static_cast<int>(frac.size()) > keep && frac[keep] >= '5';
  if (static_cast<int>(frac.size()) > keep) frac.resize(keep);
  while (static_cast<int>(frac.size()) < keep) frac += '0';
  std::string all = intPart + frac;
  // With no decimals kept, a value below 1 has no digits left; the "0" gives a round-up a place to
  // land, so 0.6 becomes 1.
  if (all.empty()) all = "0";
  if (roundUp) {
    int i = static_cast<int>(all.size()) - 1;
    // The carry runs through nines: 9.996 with two decimals is "999", becomes "000", then "1000",
    // and is split as 10.00.
    while (i >= 0) {
      if (all[i] == '9') { all[i] = '0'; --i; }
      else { ++all[i]; break; }
    }
    if (i < 0) all.insert(all.begin(), '1');
  }
  // Counting `keep` digits from the right stays correct when the carry has added a digit in front.
  std::string ip = all.substr(0, all.size() - keep);
  std::string fp = all.substr(all.size() - keep);
  // Optional decimals ("#") disappear when they are trailing zeros.
  while (static_cast<int>(fp.size()) > decimals && fp.back() == '0') fp.pop_back();
  std::size_t nz = ip.find_first_not_of('0');
  // Without a "0" before the point in the pattern the integer part may vanish: 0.5 with ".00"
  // gives ".50".
  ip = nz == std::string::npos ? "" : ip.substr(nz);
  while (static_cast<int>(ip.size()) < minInt) ip.insert(ip.begin(), '0');
  std::string out = ip;
  if (!fp.empty()) out += "." + fp;
  if (out.empty()) out = "0";
  return out;
}

}  // namespace

std::string FormatNumber(double v, std::string_view pattern) {
  int minInt = 0, decimals = 0, optional = 0;
  bool afterPoint = false;
  // Only counts are taken from the pattern: "#0.0##" gives minInt 1, decimals 1, optional 2. A "#"
  // before the point and other characters have no effect.
  for (char c : pattern) {
    if (c == '.') { afterPoint = true; continue; }
    if (!afterPoint) { if (c == '0') ++minInt; }
    else if (c == '0') ++decimals;
    else if (c == '#') ++optional;
  }
  if (std::isnan(v) || std::isinf(v)) return std::isnan(v) ? "NaN" : (v < 0 ? "-Inf" : "Inf");
  bool neg = v < 0;
  std::string body = FixedFromDecimal(ToDecimal15(std::fabs(v)), decimals, minInt, optional);
  // A negative value that rounds to zero loses its sign: -0.001 with "0.00" gives "0.00".
  bool allZero = body.find_first_not_of("0.") == std::string::npos;
  return (neg && !allZero) ? "-" + body : body;
}

namespace {
std::string GeneralText(double v, int sig) {
  if (v == 0) return "0";
  if (std::isnan(v)) return "NaN";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, sig - 1);
  std::string s(buf, res.ptr);
  bool neg = s[0] == '-';
  if (neg) s.erase(0, 1);
  std::size_t e = s.find('e');
  int exp = std::stoi(s.substr(e + 1));
  std::string mant = s.substr(0, e);
  mant.erase(1, 1);
  while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
  std::string out;
  // exp belongs to the rounded digits: with 15 digits 999999999999999.6 has become 1E+15, while
  // 1E-15 is still written out in full.
  if (exp >= sig || exp < -(sig)) {
    // Scientific form as the legacy conversion writes it: 1E+15, 1.5E-16.
    out = mant.substr(0, 1);
    if (mant.size() > 1) out += "." + mant.substr(1);
    char eb[16];
    std::snprintf(eb, sizeof eb, "E%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    out += eb;
  } else if (exp >= 0) {
    std::string ip = mant.substr(0, std::min<std::size_t>(mant.size(), exp + 1));
    while (static_cast<int>(ip.size()) < exp + 1) ip += '0';
    std::string fp = mant.size() > static_cast<std::size_t>(exp + 1) ? mant.substr(exp + 1) : "";
    out = ip + (fp.empty() ? "" : "." + fp);
  } else {
    // 0.05 has mant "5" and exp -2, so one zero goes between the point and the digits.
    out = "0." + std::string(-exp - 1, '0') + mant;
  }
  return neg ? "-" + out : out;
}
}  // namespace

std::string DoubleText(double v) { return GeneralText(v, 15); }
// Seven digits hide what widening reveals: 0.1f is about 0.100000001490116 as a double, yet gives
// "0.1".
std::string SingleText(float v) { return GeneralText(static_cast<double>(v), 7); }
std::string IntText(long long v) { return std::to_string(v); }

std::string ZeroPaddedText(long long v, int width) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  const std::string_view text(digits, static_cast<std::size_t>(end - digits));
  // The text is never cut, so a zero or negative width gives the plain number.
  if (width <= static_cast<int>(text.size())) return std::string(text);
  const bool negative = v < 0;
  std::string out;
  out.reserve(static_cast<std::size_t>(width));
  if (negative) out.push_back('-');
  // text.size() includes the minus, so the sign counts towards the width: -5 in 5 gets three
  // zeros.
  out.append(static_cast<std::size_t>(width) - text.size(), '0');
  out.append(text.substr(negative ? 1 : 0));
  return out;
}

}  // namespace tz
