// The transfer map, block marking and the pass plans built from radio images.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/comm_data.h"
#include "core/transfer_map.h"
#include "link/pass_plan.h"
#include "link/transfer.h"
#include "platform/numbers.h"

namespace tz {
namespace {

using Addrs = std::vector<std::uint32_t>;

// The addresses of the blocks due in `pass`, in order.
Addrs Due(std::uint8_t pass) {
  Addrs out;
  const auto& map = TransferMap();
  for (std::size_t b = 0; b < map.size(); ++b)
    if (map[b] == pass) out.push_back(static_cast<std::uint32_t>(b * 16));
  return out;
}

Addrs BlockRange(std::uint32_t from, std::uint32_t to) {
  Addrs out;
  for (std::uint32_t a = from; a <= to; a += 16) out.push_back(a);
  return out;
}

class PassPlan : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearCommData();
    Transfer() = TransferState{};
    Marking() = BlockMarking{};
    std::fill(TransferMap().begin(), TransferMap().end(), 0);
  }
  void TearDown() override { SetUp(); }

  static void Put(std::int64_t address, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) CommData().Set(address++, b);
  }
  // A read of the other data from a radio whose lists are all empty.
  static void EmptyRadio() {
    for (std::int64_t i = 0; i < 1250; ++i) CommData().Set(0x02640000 + i, 0xFF);
    for (std::int64_t i = 0; i < 128; ++i) CommData().Set(0x02900100 + i, 0xFF);
    for (std::int64_t i = 0; i < 100; ++i) CommData().Set(0x01640800 + i, 0xFF);
  }
};

TEST_F(PassPlan, EncoderMarksCoverEveryBlockOfTheirBytes) {
  MarkCommDataBlocks(0x00800000, 64);
  EXPECT_EQ(Due(1), BlockRange(0x00800000, 0x00800030));
  std::fill(TransferMap().begin(), TransferMap().end(), 0);
  MarkCommDataBlocks(0x0250000E, 4);  // two bytes on either side of a boundary
  EXPECT_EQ(Due(1), (Addrs{0x02500000, 0x02500010}));
  std::fill(TransferMap().begin(), TransferMap().end(), 0);
  MarkCommDataBlocks(0x02500010, 0);
  EXPECT_TRUE(Due(1).empty());
  MarkCommDataBlocks(0x02500011, 0);
  EXPECT_EQ(Due(1), (Addrs{0x02500010}));
  EXPECT_THROW(MarkCommDataBlocks(0x0A1BFFF0, 32), ImageRangeError);
  EXPECT_THROW(MarkCommDataBlocks(0x7FFFFFF0, 32), OverflowError);
}

TEST_F(PassPlan, FactoryTestTakesTheMarksWhileItIsOpen) {
  static std::vector<std::int32_t> testMarks;
  testMarks.clear();
  Marking().TransferMarking = false;
  Marking().TestBlockMark = [](std::int32_t b) { testMarks.push_back(b); };
  MarkCommDataBlocks(0x024C1500, 512);
  EXPECT_EQ(testMarks.size(), 32u);
  EXPECT_EQ(testMarks.front(), 0x24C150);
  EXPECT_TRUE(Due(1).empty());
}

TEST_F(PassPlan, PackedRecordsContinueInTheNextSegment) {
  EXPECT_EQ(PackedBlockIndex(0x550000), 0x550000);
  EXPECT_EQ(PackedBlockIndex(0x550000 + 6249), 0x550000 + 6249);
  EXPECT_EQ(PackedBlockIndex(0x550000 + 6250), 0x550000 + 16384);
  // 100 bytes from 10 bytes before the end of the used part of the first segment.
  MarkPackedCommDataBlocks(0x05500000 + 100000 - 10, 100);
  Addrs expected = {0x05500000 + 99984};
  for (std::uint32_t a = 0x05540000; a <= 0x05540050; a += 16) expected.push_back(a);
  EXPECT_EQ(Due(1), expected);
}

TEST_F(PassPlan, NextBlockAddressWalksTheCurrentPass) {
  BuildTransferMap(kCommWrite);
  EXPECT_EQ(Pass().CurPass, 3);
  EXPECT_EQ(Pass().CurBlockAddr, -16);
  EXPECT_EQ(NextBlockAddress(0), 0x02FA0020);
  EXPECT_EQ(NextBlockAddress(0x02FA002F), 0x02FA0020);
  EXPECT_EQ(NextBlockAddress(0x02FA0030), -16);
  Pass().CurPass = 2;
  EXPECT_EQ(NextBlockAddress(0), -16);
  MarkPassBlocks(0x02600008, 4, 2);
  EXPECT_EQ(NextBlockAddress(0), 0x02600000);
}

TEST_F(PassPlan, ReadOfAnEmptyRadioReadsOnlyIndexesAndFixedAreas) {
  Transfer().DataKinds = {0, 1};
  BuildTransferMap(kCommRead);
  Addrs pass3 = BlockRange(0x02640000, 0x026404E0);
  pass3.push_back(0x02FA0020);
  EXPECT_EQ(Due(3), pass3);
  EmptyRadio();
  Put(0x02900100 + 9, {0x00});
  Put(0x02900000 + 9, {3});  // position 9 shows entry 3
  ASSERT_TRUE(NextTransferPass(kCommRead));
  EXPECT_EQ(Pass().CurPass, 2);
  EXPECT_GT(Pass().BlocksTotal, 1000);
  EXPECT_EQ(Pass().BlocksTotal, static_cast<std::int32_t>(Due(2).size()));
  // The SMS area is read whole: the 100 headers of 16 bytes and the 100 used marks.
  const Addrs pass2 = Due(2);
  for (std::uint32_t a : {0x01640000u, 0x01640630u, 0x01640800u, 0x01640860u})
    EXPECT_TRUE(std::find(pass2.begin(), pass2.end(), a) != pass2.end()) << std::hex << a;
  ASSERT_TRUE(NextTransferPass(kCommRead));
  EXPECT_EQ(Due(1), (Addrs{0x02940040, 0x02940050}));  // 24 bytes at 0x02940048
  EXPECT_FALSE(NextTransferPass(kCommRead));
}

TEST_F(PassPlan, ContactsWithGapsAreAllRead) {
  Transfer().DataKinds = {0, 1};
  EmptyRadio();
  // Slots 0 to 4 used, 5 free, 6 used, 7 with a clear bit but a free number word.
  Put(0x02640000, {0x20});
  for (std::uint8_t j : {0, 1, 2, 3, 4, 6}) Put(0x02600000 + 4 * j, {j, 0, 0, 0});
  Put(0x02600000 + 4 * 7, {0xFF, 0xFF, 0xFF, 0xFF});
  MarkPass1Blocks();
  Addrs expected = BlockRange(0x02680000, 0x026801F0);  // slots 0 to 4: bytes 0 .. 499
  for (std::uint32_t a : BlockRange(0x02680250, 0x026802B0)) expected.push_back(a);  // slot 6: 600 .. 699
  EXPECT_EQ(Due(1), expected);
}

TEST_F(PassPlan, RadioNumbersOutsideTheirAreasMarkNothingOutsideThem) {
  Transfer().DataKinds = {1, 1};
  EmptyRadio();
  Put(0x02900100, {0x00});
  Put(0x02900000, {200});           // an address-book entry past the 128
  Put(0x01640800, {0x00});
  Put(0x01640000 + 3, {150});       // an SMS slot past the 100
  Put(0x02900100 + 1, {0x00});
  Put(0x02900000 + 1, {128});       // the first entry past the address book
  Put(0x01640800 + 1, {0x00});
  Put(0x01640000 + 16 + 3, {100});  // the first slot past the SMS texts
  Put(0x04840004, {0xFF, 0xFF, 0xFF, 0x7F});  // an end far past the image
  MarkPass1Blocks();
  const Addrs due = Due(1);
  ASSERT_FALSE(due.empty());
  EXPECT_EQ(due.front(), 0x05500000u);
  EXPECT_EQ(due.back(), 0x0A180000u + 99984);  // the used part of the last segment
  EXPECT_EQ(due.size(), 307u * 6250u);
}

TEST_F(PassPlan, DigitalContactAreaEndsAtTheRadiosEndAddress) {
  struct Case {
    std::array<std::uint8_t, 4> end;
    Addrs due;
  };
  const Case cases[] = {
      {{0x32, 0x00, 0x50, 0x05}, BlockRange(0x05500000, 0x05500030)},  // 0x05500000 + 50: 51 bytes
      {{0xA0, 0x86, 0x51, 0x05}, BlockRange(0x05500000, 0x055186A0)},  // just past the used part: its block too
      {{0x00, 0x00, 0x4F, 0x05}, {}},                             // below the area
      {{0x00, 0x00, 0x50, 0x85}, {}},                             // top byte above 0x7F
  };
  Transfer().DataKinds = {1, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.end));
    std::fill(TransferMap().begin(), TransferMap().end(), 0);
    Put(0x04840004, {c.end[0], c.end[1], c.end[2], c.end[3]});
    MarkPass1Blocks();
    EXPECT_EQ(Due(1), c.due);
  }
  // An end in the second segment reads the whole used part of the first, and the block the
  // end lies in, even when the end is the segment's first byte.
  const struct {
    std::array<std::uint8_t, 4> end;
    std::uint32_t last;
  } second[] = {{{0x10, 0x00, 0x54, 0x05}, 0x05540010}, {{0x00, 0x00, 0x54, 0x05}, 0x05540000}};
  for (const auto& c : second) {
    std::fill(TransferMap().begin(), TransferMap().end(), 0);
    Put(0x04840004, {c.end[0], c.end[1], c.end[2], c.end[3]});
    MarkPass1Blocks();
    Addrs expected = BlockRange(0x05500000, 0x05500000 + 99984);
    for (std::uint32_t a : BlockRange(0x05540000, c.last)) expected.push_back(a);
    EXPECT_EQ(Due(1), expected) << c.last;
  }
}

TEST_F(PassPlan, EmbeddedInformationReadPlansTheWholeInformationArea) {
  BuildTransferMap(kCommEmbeddedInfo);
  EXPECT_EQ(Due(3), (Addrs{0x02FA0020}));
  ASSERT_TRUE(NextTransferPass(kCommEmbeddedInfo));
  EXPECT_FALSE(IsPassKind(kCommEmbeddedInfo));
  ASSERT_TRUE(NextTransferPass(kCommEmbeddedInfo));
  EXPECT_EQ(Due(1), BlockRange(0x02FA0000, 0x02FA00F0));
}

TEST_F(PassPlan, ProgressCountsTheBlocksOfACountedPass) {
  struct Progress : TransferProgress {
    void SetProgressValue(std::int32_t v) override { values.push_back(v); }
    std::vector<std::int32_t> values;
  } progress;
  Hooks().progress = &progress;
  for (std::uint32_t a = 0; a < 8 * 16; a += 16) MarkPassBlocks(a, 16, 1);
  Pass().CurPass = 1;
  CountBlocks();
  for (int i = 0; i < 8; ++i) StepTransferProgress();
  Hooks().progress = nullptr;
  // 12.5 rounds to 12 and 62.5 to 62: halves go to even.
  EXPECT_EQ(progress.values, (std::vector<std::int32_t>{0, 12, 25, 38, 50, 62, 75, 88, 100}));
}

}  // namespace
}  // namespace tz
