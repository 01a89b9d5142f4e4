/*
 * Pins the conversions between stored values and list positions counted from 1, where position 0
 * and positions past the limit become a "none" value, and the helpers that narrow numbers to bytes
 * and hex text.
 */
#include <gtest/gtest.h>

#include "core/comm_data.h"
#include "core/hex_text.h"

namespace tz {
namespace {

TEST(ListNumbers, ConvertBetweenListNumbersAndStoredIndexes) {
  EXPECT_EQ(ListIndexToByte(0, 250), 255);
  EXPECT_EQ(ListIndexToByte(1, 250), 0);
  EXPECT_EQ(ListIndexToByte(250, 250), 249);
  EXPECT_EQ(ListIndexToByte(251, 250), 255);
  EXPECT_EQ(ByteToListIndex(255, 249), 0);
  EXPECT_EQ(ByteToListIndex(0, 249), 1);
  EXPECT_EQ(ByteToListIndex(249, 249), 250);
  // Here the limit itself stands for none: 0 and 4003 both give 4002, while position 4002 gives
  // the last real index, 4001.
  EXPECT_EQ(ListIndexToLong(0, 4002), 4002);
  EXPECT_EQ(ListIndexToLong(4002, 4002), 4001);
  EXPECT_EQ(ListIndexToLong(4003, 4002), 4002);
  EXPECT_EQ(LongToListIndex(-1, 9999), 0);
  EXPECT_EQ(LongToListIndex(9999, 9999), 10000);
  EXPECT_EQ(LongToListIndex(10000, 9999), 0);
  EXPECT_EQ(LongToListIndexMax(4001, 4001), 4002);
  EXPECT_EQ(LongToListIndexMax(4002, 4001), 0);
  EXPECT_EQ(LongToListIndexMax(-1, 4001), 0);
}

TEST(ListNumbers, SetRefLongAtWritesLittleEndianOrNone) {
  const std::int64_t a = 0x025C0500;
  struct Case { std::int32_t n; std::array<std::uint8_t, 4> bytes; };
  // Number 300 is stored as 299, 0x012B, low byte first; 0 and 11, which is past the limit of 10,
  // write four 0xFF bytes.
  for (Case c : {Case{1, {0, 0, 0, 0}}, {0, {0xFF, 0xFF, 0xFF, 0xFF}}, {11, {0xFF, 0xFF, 0xFF, 0xFF}},
                 {300, {0x2B, 0x01, 0x00, 0x00}}}) {
    SetRefLongAt(a, c.n, c.n == 300 ? 10000 : 10);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CommData().Get(a + i), c.bytes[i]) << c.n;
  }
}

TEST(HexText, BytesAndPadding) {
  EXPECT_EQ(IntToByte(300), 44);
  EXPECT_EQ(IntToByte(-1), 255);
  EXPECT_EQ(SByteToInt(200), -56);
  EXPECT_EQ(SByteToInt(127), 127);
  EXPECT_EQ(HexPad(10, 4), "000A");
  // 74565 is 0x12345; only the last four digits are kept.
  EXPECT_EQ(HexPad(74565, 4), "2345");
  EXPECT_EQ(HexPad(-1, 4), "FFFF");
  EXPECT_EQ(HexPad(-1, 8), "FFFFFFFF");
  EXPECT_EQ(HexPadD(10.5, 2), "0A");  // ties to even
  EXPECT_EQ(HexPadD(11.5, 2), "0C");
  EXPECT_EQ(ByteToHex2(5), "05");
  EXPECT_EQ(ByteToHex2(0xFF), "FF");
}

}  // namespace
}  // namespace tz
