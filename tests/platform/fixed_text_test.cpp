/*
 * Pins the bytes a fixed-length text field stores and the text read back from it, then the trim
 * rules on plain strings.
 */
#include <gtest/gtest.h>

#include "platform/fixed_text.h"

namespace tz {
namespace {

TEST(FixedText, AssignmentPadsCutsAndEnds) {
  FixedText<8> t;
  EXPECT_EQ(t.Raw().Bytes(), std::string(8, '\0'));  // never assigned
  EXPECT_EQ(t.Text(), ""_cp);
  t.Assign("abc");
  EXPECT_EQ(t.Raw().Bytes(), "abc     ");
  t.Assign("0123456789");
  EXPECT_EQ(t.Raw().Bytes(), "01234567");
  // The NUL goes right after the text and blanks fill the rest.
  t.AssignEnded("abc");
  EXPECT_EQ(t.Raw().Bytes(), std::string("abc\0    ", 8));
  EXPECT_EQ(t.Text(), "abc"_cp);
  t.AssignEnded("01234567");  // fills the field: no room for the NUL
  EXPECT_EQ(t.Text(), "01234567"_cp);
}

// A blank before the NUL is text and stays; TrimNull drops leading blanks too.
TEST(FixedText, TrimRules) {
  EXPECT_EQ(RTrimNull(std::string("AB  \0   ", 8)), "AB  ");
  EXPECT_EQ(RTrimNull(std::string_view("")), "");
  EXPECT_EQ(RTrimNull(std::string_view("  AB  ")), "  AB");
  EXPECT_EQ(TrimNull(std::string("  AB \0 ", 7)), "AB ");
}

}  // namespace
}  // namespace tz
