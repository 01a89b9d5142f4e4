/*
 * Checks how texts are read from and written to the memory image behind CommData(), and how typed
 * names are limited before they get there. GetTextAt and SetTextAt work on fixed fields at
 * consecutive addresses, while the packed functions step over the unused tail of each contact
 * block and return byte counts. IsTooLong and CutToBytes measure a UTF-8 name in bytes of the data
 * code page. Image and code page are shared state, so the fixture sets both before a test and
 * afterwards restores the page and clears the image.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/comm_data.h"
#include "core/radio_text.h"
#include "platform/codepage.h"

namespace tz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// "中文" in code page 936, and the same name in UTF-8.
const std::string kGbkName = "\xD6\xD0\xCE\xC4";
const std::string kUtf8Name = "\xE4\xB8\xAD\xE6\x96\x87";

class RadioText : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPage_ = DataCodePage();
    SetDataCodePage(936);
    ClearCommData();
  }
  void TearDown() override {
    SetDataCodePage(savedPage_);
    ClearCommData();
  }
  // Put and Read use plain consecutive addresses without skipping block tails, so tests can also
  // place and inspect bytes there.
  static void Put(std::int64_t address, const Bytes& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) CommData().Set(address + i, bytes[i]);
  }
  static Bytes Read(std::int64_t address, std::size_t n) {
    Bytes out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(CommData().Get(address + i));
    return out;
  }
  int savedPage_ = 936;
};

TEST_F(RadioText, GetTextAtStopsAtTerminatorsAndEndsWithOneNul) {
  struct Case {
    const char* what;
    Bytes image;
    std::int16_t n;
    // Built with an explicit length, since a string made from a bare literal would end at its
    // first NUL.
    std::string expected;
  };
  const Case cases[] = {
      {"stops at 0x00", {0x41, 0x42, 0x00, 0x43}, 4, std::string("AB\0", 3)},
      {"erased memory", Bytes(16, 0xFF), 16, std::string("\0", 1)},
      {"stops at 0xFF", {0x41, 0xFF, 0x43}, 3, std::string("A\0", 2)},
      {"no terminator: trailing blank dropped", {'N', 'a', 'm', 'e', ' ', ' '}, 6, std::string("Name\0", 5)},
      {"blank before the terminator stays", {'N', 'a', ' ', 0x00}, 4, std::string("Na \0", 4)},
      {"reads no further than n", {'A', 'B', 'C', 'D'}, 2, std::string("AB\0", 3)},
      {"double-byte name as its bytes", {0xD6, 0xD0, 0xCE, 0xC4, 0x00}, 16, kGbkName + '\0'},
  };
  for (const auto& c : cases) {
    ClearCommData();
    Put(0x1000, c.image);
    EXPECT_EQ(GetTextAt(0x1000, c.n).Bytes(), c.expected) << c.what;
  }
}

TEST_F(RadioText, SetTextAtWritesExactlyTheField) {
  // Filled with FF so that both the zero padding and an overrun would show.
  Put(0x2000, Bytes(24, 0xFF));
  SetTextAt(0x2000, "ABC", 16);
  Bytes expected = {0x41, 0x42, 0x43};
  expected.resize(16, 0x00);
  expected.push_back(0xFF);  // the byte after the field is not touched
  EXPECT_EQ(Read(0x2000, 17), expected);

  // A longer name fills the field without a terminator.
  SetTextAt(0x2000, "ABCDEFGHIJKLMNOPQRST", 16);
  EXPECT_EQ(Read(0x2000, 17), Bytes({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 0xFF}));
  EXPECT_EQ(GetTextAt(0x2000, 16).Bytes(), std::string("ABCDEFGHIJKLMNOP\0", 17));

  // The field is bytes: a double-byte name is copied as it is and cut at the field length.
  SetTextAt(0x2000, CpView::OfBytes(kGbkName), 3);
  // The 'D' is left from the write before: a length of 3 changes three bytes, even though that
  // halves the second character.
  EXPECT_EQ(Read(0x2000, 4), Bytes({0xD6, 0xD0, 0xCE, 'D'}));
  SetTextAt(0x2000, CpView::OfBytes(kGbkName), 6);
  EXPECT_EQ(GetTextAt(0x2000, 6).Bytes(), kGbkName + '\0');
}

TEST_F(RadioText, AddressesOutsideTheImageThrowWithoutWriting) {
  const std::int32_t nearEnd = 0x0A1BFFF8;
  Put(nearEnd, Bytes(8, 0x55));
  // "ABC" would fit in the 8 bytes left, but the whole field of 16 has to lie inside the image,
  // and that is checked before the first byte is written.
  EXPECT_THROW(SetTextAt(nearEnd, "ABC", 16), ImageRangeError);
  EXPECT_EQ(Read(nearEnd, 8), Bytes(8, 0x55));
  EXPECT_THROW(GetTextAt(nearEnd, 16), ImageRangeError);
  EXPECT_THROW(GetTextAt(-1, 4), ImageRangeError);
  // A terminator before the end of the image ends the read in time.
  CommData().Set(nearEnd + 2, 0x00);
  // Reading, unlike writing, checks only as far as it gets: it stops after two bytes, although 16
  // would run past the end.
  EXPECT_EQ(GetTextAt(nearEnd, 16).Bytes(), std::string("\x55\x55\0", 3));
  EXPECT_THROW(SetPackedTextAt(0x0A1BFFFE, "ABC", 16), ImageRangeError);
  // Byte 6 is 0x0A1BFFFE, the first address the packed write aimed at.
  EXPECT_EQ(Read(nearEnd, 8)[6], 0x55);
}

TEST_F(RadioText, ContactDataAddressesSkipTheUnusedTailOfEachBlock) {
  // Blocks start 0x40000 apart and use their first 100000 bytes. In the last case 99990 + 17 =
  // 100007, which is 7 bytes into the next block.
  const std::int32_t area = 0x05500000;
  struct Case {
    std::int32_t address, offset, expected;
  };
  const Case cases[] = {
      {area, 0, area},
      {area, 5, area + 5},
      {area + 99999, 0, area + 99999},
      {area + 99999, 1, 0x05540000},
      {area + 99995, 10, 0x05540005},
      {0x05540000 + 99990, 17, 0x05580007},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GetContactDataAddr(c.address, c.offset), c.expected) << std::hex << c.address << "+" << c.offset;
}

TEST_F(RadioText, PackedTextsCrossTheUsedPartOfTheirBlock) {
  // Three used bytes remain here, so "ABC" ends this block and "DEF" opens the next.
  const std::int32_t start = 0x05500000 + 99997;
  Put(0x05500000 + 100000, {0xEE});  // the unused tail must stay as it is
  EXPECT_EQ(SetPackedTextAt(start, "ABCDEF", 16), 6);
  CommData().Set(GetContactDataAddr(start, 6), 0x00);  // the caller's terminator
  EXPECT_EQ(Read(start, 4), Bytes({'A', 'B', 'C', 0xEE}));
  EXPECT_EQ(Read(0x05540000, 4), Bytes({'D', 'E', 'F', 0x00}));

  CpText text;
  // Six letters and the terminator make 7, the offset at which a following text would start.
  EXPECT_EQ(GetPackedTextAt(text, start, 17), 7);
  EXPECT_EQ(text.Bytes(), std::string("ABCDEF\0", 7));

  // At most n bytes, no terminator of its own.
  EXPECT_EQ(SetPackedTextAt(0x05500000, "ABCDEFGH", 4), 4);
  EXPECT_EQ(Read(0x05500000, 5), Bytes({'A', 'B', 'C', 'D', 0x00}));
  EXPECT_EQ(SetPackedTextAt(0x05500000, "", 4), 0);

  // The count consumed: terminator included, or n when none came.
  EXPECT_EQ(GetPackedTextAt(text, 0x05500000, 4), 4);
  EXPECT_EQ(text.Bytes(), std::string("ABCD\0", 5));
  // An empty text still consumes its terminator, so a caller stepping by the count moves on.
  EXPECT_EQ(GetPackedTextAt(text, 0x05500000 + 4, 17), 1);
  EXPECT_EQ(text.Bytes(), std::string("\0", 1));
}

// For "a" and two double-byte characters the page needs 1 + 2 + 2 = 5 bytes; with a limit of 4 the
// last character goes whole, leaving 3.
TEST_F(RadioText, TypedNamesAreLimitedInDataCodePageBytes) {
  struct Case {
    std::string text;
    std::int16_t n;
    bool tooLong;
    std::string cut;
  };
  const Case cases[] = {
      {"", 0, false, ""},
      {"ABCD", 4, false, "ABCD"},
      {"ABCDE", 4, true, "ABCD"},
      {kUtf8Name, 4, false, kUtf8Name},        // 6 UTF-8 bytes, but 4 in code page 936
      {kUtf8Name, 3, true, "\xE4\xB8\xAD"},    // never half a character
      {"a" + kUtf8Name, 4, true, "a\xE4\xB8\xAD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsTooLong(c.text, c.n), c.tooLong) << c.text << " " << c.n;
    EXPECT_EQ(CutToBytes(c.text, c.n), c.cut) << c.text << " " << c.n;
  }
}

}  // namespace
}  // namespace tz
