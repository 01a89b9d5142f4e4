#include <gtest/gtest.h>

#include "core/comm_data.h"

namespace tz {
namespace {

TEST(CommData, CoversTheWholeAddressSpaceAndClears) {
  CommImage& img = CommData();
  img.Set(0, 1);
  img.Set(0x0A1BFFFF, 2);
  EXPECT_EQ(img.Get(0x0A1BFFFF), 2);
  EXPECT_THROW(img.Get(0x0A1C0000), ImageRangeError);
  EXPECT_THROW(img.Set(-1, 0), ImageRangeError);
  EXPECT_THROW(img.Span(0x0A1BFFF0, 17), ImageRangeError);
  bool hooked = false;
  SetClearCommDataHook([&] { hooked = true; });
  ClearCommData();
  SetClearCommDataHook(nullptr);
  EXPECT_TRUE(hooked);
  EXPECT_EQ(img.Get(0), 0);
  EXPECT_EQ(img.Get(0x0A1BFFFF), 0);
  EXPECT_EQ(img.Get(0x05000000), 0);
}

TEST(CommData, HexDumpBreaksLinesAtRadioBlocks) {
  ClearCommData();
  std::uint8_t* p = CommData().Span(0x0080003E, 4);
  p[0] = 0x12; p[1] = 0xAB; p[2] = 0x00; p[3] = 0xFF;
  EXPECT_EQ(GetCommDataHexString(0x0080003E, 4), "12 AB\r\n00 FF");
  EXPECT_EQ(GetCommDataHexString(0x0250010F, 2), "00\r\n00");
  std::string dump = GetCommDataHexString(0x00800000, 64);
  EXPECT_EQ(dump.size(), 4 * 47 + 3 * 2u);
  EXPECT_NE(dump.substr(0, 2), "\r\n");
  EXPECT_EQ(dump.substr(47, 2), "\r\n");
}

}  // namespace
}  // namespace tz
