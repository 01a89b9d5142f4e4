// These tests also run under de_DE.UTF-8: every result must be the same with a comma as
// the locale's decimal separator.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

#include "platform/numbers.h"

namespace tz {
namespace {

// Holds the number helpers to tables of input and expected result: rounding and narrowing, strict
// and lenient reading of text, zero padding, patterns and general text. Texts are compared whole,
// so a changed separator, sign or trailing zero fails. The tests share no state and can run in any
// order.
TEST(Numbers, RoundsHalfToEven) {
  struct Case { double in; double out; };
  for (Case c : {Case{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {0.5, 0}, {1.5, 2}})
    EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
  // The range is checked after rounding: 32767.4 lies above the largest value, yet rounds to 32767
  // and passes.
  EXPECT_EQ(ToInt16(32767.4), 32767);
  EXPECT_THROW(ToInt16(32767.5), OverflowError);  // 32768 after rounding
  EXPECT_EQ(ToInt16(-32768.5), -32768);           // ties to even keep it inside
  EXPECT_THROW(ToByte(-0.6), OverflowError);
  EXPECT_EQ(ToByte(255.4), 255);
  // 255.5 is a tie whose even neighbour is 256, one past a byte; likewise -0.6 above becomes -1,
  // below zero.
  EXPECT_THROW(ToByte(255.5), OverflowError);
}

TEST(Numbers, IsANumberAndItsValue) {
  struct Case { const char* text; bool number; double value; };
  // Spaces around the number, a leading sign and a point with digits on one side only are
  // accepted. A comma, a gap after the sign and an exponent without digits are not. The value of a
  // refused text is not compared.
  const Case cases[] = {
      {"438.5", true, 438.5}, {" -12.25 ", true, -12.25}, {"+7", true, 7}, {".5", true, 0.5}, {"5.", true, 5},
      {"1e3", true, 1000},    {"1,5", false, 0},          {"", false, 0},  {".", false, 0},  {"12a", false, 0},
      {"- 1", false, 0},      {"1e", false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNumber(c.text), c.number) << c.text;
    // IsNumber and ValueOfText must agree: what the first refuses, the second throws on.
    if (c.number) EXPECT_DOUBLE_EQ(ValueOfText(c.text), c.value) << c.text;
    else EXPECT_THROW(ValueOfText(c.text), ConversionError) << c.text;
  }
  EXPECT_EQ(LeadingValue("12ab"), 12);
  // Spaces between digits are skipped, so "1 2.5x" reads as 12.5 and stops at the x. Text with no
  // leading number gives 0 instead of throwing.
  EXPECT_EQ(LeadingValue(" 1 2.5x"), 12.5);
  EXPECT_EQ(LeadingValue("ab"), 0);
  EXPECT_EQ(LeadingValue("&H1F"), 31);
}

// The zero-filled text is the C formatter's "%0*lld", sign and all, for every width.
TEST(Numbers, ZeroPaddedTextIsTheFormattersText) {
  // LLONG_MIN is here because its magnitude does not fit a long long, so plain negation would
  // overflow. The width counts the sign, -5 in 3 being "-05", and a width too small cuts nothing.
  for (const long long v : {0LL, 5LL, -5LL, 42LL, 99'999'999LL, 123'456'789LL, -123'456'789LL, LLONG_MAX, LLONG_MIN})
    for (const int width : {0, 1, 2, 3, 5, 8, 9, 20, 24}) {
      char want[64];
      std::snprintf(want, sizeof want, "%0*lld", width, v);
      EXPECT_EQ(ZeroPaddedText(v, width), want) << v << " in " << width;
    }
}

TEST(Numbers, FormatsWithPatterns) {
  struct Case { double v; const char* pattern; const char* text; };
  // A tie goes away from zero here, unlike in RoundHalfEven: 0.125 is exact in binary and gives
  // "0.13", not "0.12". A negative that rounds to zero loses its sign, and "0000" sets a least
  // number of digits, so 12345 stays whole.
  const Case cases[] = {
      {438.5, "#0.00000", "438.50000"},  {0, "#0.00000", "0.00000"},    {0.001, "#0.00", "0.00"},
      {87.5, "#0.00", "87.50"},          {88.5, "#0.0", "88.5"},        {7, "0000", "0007"},
      {12345, "0000", "12345"},          {87.5 * 100, "000000", "008750"}, {0.125, "#0.00", "0.13"},
      {-0.001, "#0.00", "0.00"},         {-1.5, "#0.0", "-1.5"},        {438.500005, "#0.00000", "438.50001"},
      {145.12345678, "#0.00000", "145.12346"}, {1.5, "0.###", "1.5"},   {2, "0.###", "2"},
      {999.999996, "#0.00000", "1000.00000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
}

TEST(Numbers, GeneralTextOfDoublesAndSingles) {
  EXPECT_EQ(DoubleText(438.5), "438.5");
  EXPECT_EQ(DoubleText(145), "145");
  EXPECT_EQ(DoubleText(0), "0");
  EXPECT_EQ(DoubleText(438.125), "438.125");
  EXPECT_EQ(DoubleText(1500.0 / 1000), "1.5");
  EXPECT_EQ(DoubleText(36 * 1.852), "66.672");
  // The sum is 0.30000000000000004 as a double, so the text must stop short of the full 17 digits.
  EXPECT_EQ(DoubleText(0.1 + 0.2), "0.3");
  EXPECT_EQ(DoubleText(-0.0625), "-0.0625");
  EXPECT_EQ(DoubleText(1e15), "1E+15");
  // 146.52f is not exactly 146.52; with a double's digits the difference would show.
  EXPECT_EQ(SingleText(146.52f), "146.52");
  EXPECT_EQ(SingleText(136.5f), "136.5");
}

}  // namespace
}  // namespace tz
