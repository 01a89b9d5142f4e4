/*
 * Checks the texts shown for record numbers, grid rows, octal numbers and bytes, and the keys of
 * grid headers.
 */
#include <gtest/gtest.h>

#include "core/record_text.h"

namespace tz {
namespace {

TEST(RecordText, NumbersOfRowsAndRecords) {
  struct Case { int kind; int n; int page; const char* record; const char* row; };
  // Record and row texts differ only for kind 9, number 101. On page 2, number 5 becomes 2 * 20000
  // + 5 = 40005.
  const Case cases[] = {
      {0, 1, 0, "1", "1"},         {0, 4000, 0, "4000", "4000"}, {0, 4001, 0, "VFO A", "VFO A"},
      {0, 4002, 0, "VFO B", "VFO B"}, {13, 100, 0, "100", "100"}, {13, 101, 0, "VFO1", "VFO1"},
      {9, 101, 0, "101", "VFO"},   {17, 5, 2, "40005", "40005"},  {5, 7, 0, "7", "7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordNumberText(c.kind, c.n, c.page), c.record) << c.kind << "/" << c.n;
    EXPECT_EQ(GridRowNumberText(c.kind, c.n, c.page), c.row) << c.kind << "/" << c.n;
  }
  EXPECT_EQ(GridHeaderKey(17, 1), 10501);
  EXPECT_EQ(GridHeaderKey(0, 3), 10003);
}

TEST(RecordText, OctalAndHex) {
  EXPECT_EQ(OctPad(19, 3), "023");
  // 511 is octal 777: the width also cuts, not just pads.
  EXPECT_EQ(OctPad(511, 2), "77");
  EXPECT_EQ(BytesToHexText({0x57, 0x05, 0x00}), "57 5 0");
  EXPECT_EQ(BytesToHexText({0xAB}), "AB");
  EXPECT_EQ(BytesToHexText({}), "");
}

}  // namespace
}  // namespace tz
