/*
 * Checks the conversions between tone codes and their text, including E as the sign for a repeated
 * tone.
 */
#include <gtest/gtest.h>

#include "core/signal_text.h"

namespace tz {
namespace {

TEST(SignalText, DtmfSymbols) {
  EXPECT_EQ(DtmfCodeToText("12E4F"), "12*4#");
  EXPECT_EQ(DtmfTextToCode("12*4#"), "12E4F"_cp);
  EXPECT_EQ(DtmfCodeToText("0123"), "0123");
  EXPECT_EQ(DtmfTextToCode("0123"), "0123"_cp);
}

TEST(SignalText, RepeatTones) {
  struct Case { const char* code; const char* normalised; };
  // A replaced tone no longer counts as the previous one, so 111 becomes 1E1, not 1EE. The code
  // starting with E1 keeps its final 99.
  for (Case c : {Case{"", ""}, {"12345", "12345"}, {"11223", "1E2E3"}, {"111", "1E1"}, {"1111", "1E1E"},
                 {"E1234567899", "E1234567899"}, {"E2234567899", "E2E3456789E"}})
    EXPECT_EQ(NormaliseToneCode(c.code), c.normalised) << c.code;
  EXPECT_EQ(ExpandRepeatTones("1E2E3", 5), "11223");
  // Only the last five symbols are expanded: 123E5 becomes 12335.
  EXPECT_EQ(ExpandRepeatTones("98765123E5", 5), "12335");
  EXPECT_EQ(ExpandRepeatTones("1E", 5), "11");
}

TEST(SignalText, EndsWithSelfId) {
  EXPECT_TRUE(EndsWithSelfId("1234561E345", "11345"));
  EXPECT_TRUE(EndsWithSelfId("98765123E5", "12335"));
  // The literal ending SelfID matches this non-empty ID, but not an empty one.
  EXPECT_TRUE(EndsWithSelfId("12345SelfID", "1"));
  EXPECT_FALSE(EndsWithSelfId("12345SelfID", ""));
  EXPECT_FALSE(EndsWithSelfId("1234567890", ""));
  EXPECT_FALSE(EndsWithSelfId("123456", "23456"));  // neither 10 nor 11 symbols
}

}  // namespace
}  // namespace tz
