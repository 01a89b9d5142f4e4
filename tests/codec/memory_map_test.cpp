/*
 * Checks the layer that turns record numbers into image addresses, marks 16-byte blocks for
 * sending and encodes numbers as bytes. Each test calls the functions directly and compares the
 * addresses, marks or bytes with worked values. Marks go to one of two places, the image's own
 * marks or a callback, chosen by the shared state behind Marking(), so tests change that state
 * before they mark. Many cases sit at an edge: the last record of a bank, a range that crosses a
 * block, the end of the image.
 */
#include <gtest/gtest.h>

#include "codec/memory_map.h"
#include "core/radio_text.h"
#include "platform/numbers.h"
#include "tests/codec/codec_fixture.h"

namespace tz {
namespace {

using test::Bytes;
using test::BlockMarked;
using test::TestMarks;

class MemoryMap : public test::CodecTest {};

// The pairs straddle bank changes, where the address jumps by more than one record. Channels take
// 0x40 bytes, 128 to a bank of 0x40000: 3999 is bank 31, place 31, so 0x00800000 + 0x7C0000 +
// 0x7C0.
TEST_F(MemoryMap, RecordAddresses) {
  struct Case {
    std::int32_t actual, expected;
  } cases[] = {
      {radio_map::ChannelAddr(3999), 0x00FC07C0},
      {radio_map::ChannelAddr(4000), 0x00FC0800},
      {radio_map::ChannelAddr(4001), 0x00FC0840},
      {radio_map::ChannelAddr(4000) + radio_map::kChannelExtension, 0x00FC2800},
      {radio_map::ChannelAddr(127), 0x00801FC0},
      {radio_map::ChannelAddr(128), 0x00840000},
      {radio_map::ScanListAddr(15), 0x01081E00},
      {radio_map::ScanListAddr(16), 0x010C0000},
      {radio_map::ContactAddr(999), 0x0269863C},
      {radio_map::ContactAddr(1000), 0x026C0000},
      {radio_map::DigitIndexAddr(16000), 0x04040000},
      {radio_map::DigitIndexAddr(499999), 0x047C7CF8},
      {GetContactDataAddr(0x05500000 + 99999, 1), 0x05540000},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << std::hex << c.expected;
}

TEST_F(MemoryMap, WriteMarkingFollowsTheFactoryTest) {
  EXPECT_TRUE(IsWriteMarkNeeded(kMarkChannels));
  EXPECT_TRUE(IsWriteMarkNeeded(kMarkAutoRepeater));  // normal writes mark everything
  Marking().TransferMarking = false;
  Marking().FactoryTestOpen = true;
  EXPECT_TRUE(IsWriteMarkNeeded(kMarkChannels));
  EXPECT_FALSE(IsWriteMarkNeeded(kMarkAutoRepeater));  // its flag never leaves 0
  Marking().TestKindFlags[kMarkChannels] = 0;
  EXPECT_FALSE(IsWriteMarkNeeded(kMarkChannels));
  // InitAutoTest puts the channel flag back to marking but leaves the auto repeater's at 0.
  InitAutoTest();
  EXPECT_TRUE(IsWriteMarkNeeded(kMarkChannels));
  EXPECT_FALSE(IsWriteMarkNeeded(kMarkAutoRepeater));
}

TEST_F(MemoryMap, MarkingCoversEveryBlockOfTheRange) {
  MarkCommDataBlocks(0x00800000, 64);
  for (std::int64_t a = 0x00800000; a < 0x00800040; a += 16) EXPECT_TRUE(BlockMarked(a));
  EXPECT_FALSE(BlockMarked(0x00800040));
  EXPECT_FALSE(BlockMarked(0x007FFFF0));

  // The range is widened to whole blocks, so an empty range marks nothing at an aligned address
  // but marks the block it lies in at an unaligned one.
  MarkCommDataBlocks(0x02500010, 0);
  EXPECT_FALSE(BlockMarked(0x02500010));
  MarkCommDataBlocks(0x02500011, 0);
  EXPECT_TRUE(BlockMarked(0x02500010));

  MarkCommDataBlocks(0x0080010E, 4);  // two bytes each side of a block boundary
  EXPECT_TRUE(BlockMarked(0x00800100));
  EXPECT_TRUE(BlockMarked(0x00800110));
}

TEST_F(MemoryMap, FactoryTestMarksGoToItsOwnMap) {
  TestMarks().clear();
  Marking().TransferMarking = false;
  Marking().TestBlockMark = [](std::int32_t block) { TestMarks().push_back(block); };
  MarkCommDataBlocks(0x024C1500, 512);
  // 512 bytes are 32 blocks, and the callback gets block numbers, not addresses: 0x024C1500 / 16
  // is 0x24C150.
  EXPECT_EQ(TestMarks().size(), 32u);
  EXPECT_EQ(TestMarks().front(), 0x24C150);
  EXPECT_FALSE(BlockMarked(0x024C1500));
}

TEST_F(MemoryMap, PackedMarkingSkipsTheUnusedTailOfEachBlock) {
  // A bank of 0x40000 bytes has 16384 blocks, of which the first 6250 (100000 bytes) are used.
  // Number 6250 therefore moves on to the next bank.
  EXPECT_EQ(PackedBlockIndex(0x550000), 0x550000);
  EXPECT_EQ(PackedBlockIndex(0x550000 + 6249), 0x550000 + 6249);
  EXPECT_EQ(PackedBlockIndex(0x550000 + 6250), 0x550000 + 16384);

  // 100 bytes from 10 bytes before the end of the first block's used part.
  MarkPackedCommDataBlocks(0x05500000 + 100000 - 10, 100);
  // Ten bytes fall in the last used block and the other 90 at the start of the next bank, where
  // they need six blocks, or 96 bytes.
  EXPECT_TRUE(BlockMarked(0x05500000 + 100000 - 16));
  EXPECT_FALSE(BlockMarked(0x05500000 + 100000));
  for (std::int64_t a = 0x05540000; a < 0x05540000 + 96; a += 16) EXPECT_TRUE(BlockMarked(a)) << std::hex << a;
  EXPECT_FALSE(BlockMarked(0x05540000 + 96));
}

TEST_F(MemoryMap, MarkingOutsideTheImageFails) {
  EXPECT_THROW(MarkCommDataBlocks(0x0A1BFFF0, 32), ImageRangeError);
  // The end of this range, 0x80000010, does not fit a signed 32-bit address, which is a different
  // failure from running past the image.
  EXPECT_THROW(MarkCommDataBlocks(0x7FFFFFF0, 32), OverflowError);
}

TEST_F(MemoryMap, ValueEncodings) {
  // The digits are padded to eight, 01234567, and packed two to a byte, highest first.
  PutBcd(0x100, DecimalDigits(1234567, 8), 4);
  EXPECT_EQ(test::ReadBytes(0x100, 4), (Bytes{0x01, 0x23, 0x45, 0x67}));
  EXPECT_EQ(GetBcd(0x100, 4), 1234567);
  test::PutBytes(0x100, {0x01, 0xAB});
  EXPECT_FALSE(GetBcd(0x100, 2).has_value());
  EXPECT_THROW(PutBcd(0x100, DecimalDigits(-5, 8), 4), ConversionError);
  EXPECT_THROW(PutBcd(0x100, DecimalDigits(123456789, 8), 4), ConversionError);
  EXPECT_THROW(PutByte(0x100, 256), OverflowError);
  EXPECT_THROW(PutByte(0x100, -1), OverflowError);
  EXPECT_THROW(PutByte(0x0A1C0000, 1), ImageRangeError);
  PutLe16(0x200, 0x1234);
  PutLe32(0x202, 0xCAFEBABE);
  EXPECT_EQ(test::ReadBytes(0x200, 6), (Bytes{0x34, 0x12, 0xBE, 0xBA, 0xFE, 0xCA}));
  EXPECT_EQ(GetLe32(0x202), 0xCAFEBABEu);
  EXPECT_EQ(HexText(0x00800140), "800140");
  EXPECT_EQ(HexText(0x0A), "A");
}

TEST_F(MemoryMap, FailureAreasAreCutAtTheEndOfTheImage) {
  test::PutBytes(0x0080003E, {0x12, 0xAB, 0x00, 0xFF});
  EXPECT_EQ(DumpArea(0x0080003E, 4), "80003E\r\n12 AB\r\n00 FF");
  // Just two of the 18 bytes asked for lie inside the image. An area wholly past the end gives the
  // address line alone.
  EXPECT_EQ(DumpArea(0x0A1BFFFE, 18), "A1BFFFE\r\n00 00");
  EXPECT_EQ(DumpArea(0x0A1C0010, 18), "A1C0010\r\n");
}

}  // namespace
}  // namespace tz
