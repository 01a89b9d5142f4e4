/*
 * Exercises the one image that CommData() hands out: its address bounds, clearing together with
 * the hook, the zeroed image a ScratchCommData puts in its place while in scope, and the hex dump.
 * The tests share that image, so those that depend on its content clear it first.
 */
#include <gtest/gtest.h>

#include <algorithm>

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
  // The last address is 0x0A1BFFFF, so 16 bytes fit from 0x0A1BFFF0 and the 17th falls outside.
  EXPECT_THROW(img.Span(0x0A1BFFF0, 17), ImageRangeError);
  bool hooked = false;
  SetClearCommDataHook([&] { hooked = true; });
  ClearCommData();
  // The hook captures a local by reference, so it must be gone before the test returns.
  SetClearCommDataHook(nullptr);
  EXPECT_TRUE(hooked);
  EXPECT_EQ(img.Get(0), 0);
  EXPECT_EQ(img.Get(0x0A1BFFFF), 0);
  EXPECT_EQ(img.Get(0x05000000), 0);
}

TEST(CommData, EveryScratchImageStartsAtZeroAndLeavesTheProgramsImage) {
  ClearCommData();
  CommData().Set(0x00400000, 0x5A);
  // Single bytes at both ends of the image and of a 4 KiB piece, a span across a piece
  // boundary and one over several pieces, as a dry run writes them.
  const std::int64_t singles[] = {0, 0x0FFF, 0x1000, 0x00400000, 0x0A1BFFFF};
  const std::int64_t acrossStart = 0x1FFE;
  const std::int64_t longStart = 0x05500123;
  const std::int64_t longLength = 3 * 4096 + 5;
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    const ScratchCommData scratch;
    CommImage& img = CommData();
    for (const std::int64_t a : singles) EXPECT_EQ(img.Get(a), 0) << a;
    for (std::int64_t a = acrossStart; a < acrossStart + 4; ++a) EXPECT_EQ(img.Get(a), 0) << a;
    for (std::int64_t a = longStart; a < longStart + longLength; ++a)
      if (img.Get(a) != 0) FAIL() << "byte " << a << " left from an earlier scratch image";
    // Each run leaves non-zero bytes behind, which the next run's zero checks catch if a scratch
    // image reuses them uncleared.
    for (const std::int64_t a : singles) img.Set(a, static_cast<std::uint8_t>(run + 1));
    std::fill_n(img.Span(acrossStart, 4), 4, std::uint8_t{0xEE});
    std::fill_n(img.Span(longStart, longLength), longLength, std::uint8_t{0xFF});
  }
  EXPECT_EQ(CommData().Get(0x00400000), 0x5A);
  EXPECT_EQ(CommData().Get(0), 0);
  EXPECT_EQ(CommData().Get(longStart + longLength - 1), 0);
  ClearCommData();
}

TEST(CommData, HexDumpBreaksLinesAtRadioBlocks) {
  ClearCommData();
  std::uint8_t* p = CommData().Span(0x0080003E, 4);
  p[0] = 0x12; p[1] = 0xAB; p[2] = 0x00; p[3] = 0xFF;
  // The break falls before address 0x00800040, two bytes in, not after a fixed count from the
  // start.
  EXPECT_EQ(GetCommDataHexString(0x0080003E, 4), "12 AB\r\n00 FF");
  EXPECT_EQ(GetCommDataHexString(0x0250010F, 2), "00\r\n00");
  std::string dump = GetCommDataHexString(0x00800000, 64);
  // Four lines of 16 bytes, each 32 digits and 15 blanks = 47, with three two-character breaks
  // between them: 194 in all.
  EXPECT_EQ(dump.size(), 4 * 47 + 3 * 2u);
  EXPECT_NE(dump.substr(0, 2), "\r\n");
  EXPECT_EQ(dump.substr(47, 2), "\r\n");
}

}  // namespace
}  // namespace tz
