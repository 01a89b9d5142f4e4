// The byte-cursor primitives: value encodings, texts, packed contacts and reads past the end.
#include "files/field_stream.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "tests/common/test_support.h"
#include "core/lang.h"
#include "platform/numbers.h"
#include "tests/files/stream_builder.h"

namespace tz {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test works on a cursor of its own.
class FieldStreamTest : public ::testing::Test {
 protected:
  // The recorded prompts are shared beyond one test, so they are emptied here; the tests that
  // count messages or read shown[0] depend on starting from none.
  void SetUp() override { test::TestPrompt().Reset(); }

  // Replacing the whole cursor also puts its position back to 0. The buffer is zero-filled, so
  // Written cuts at FilePos to keep bytes that no write reached out of the comparison.
  void StartWrite(std::size_t capacity = 64) { cur = FieldCursor(Bytes(capacity, 0)); }
  Bytes Written() const { return Bytes(cur.FileData.begin(), cur.FileData.begin() + cur.FilePos); }
  void StartRead(const Bytes& b) { cur = FieldCursor(b); }
  // A reader of bytes it does not own: they lie in front of two more bytes, which it must
  // not read.
  void StartBorrowedRead(const Bytes& b) {
    // The bytes must be complete before they are lent: inserting the two extra ones can move the
    // vector's storage, which would leave an earlier span dangling.
    backing = b;
    backing.insert(backing.end(), {'X', 'Y'});
    cur = FieldCursor();
    cur.Borrow(std::span<const std::uint8_t>(backing).first(b.size()));
  }

  FieldCursor cur;
  // Storage for the borrowed reader. It is a member so that it outlives the helper that lends it;
  // changing its size while cur still borrows it would invalidate the span.
  Bytes backing;
};

TEST_F(FieldStreamTest, EncodingsWriteTheirBytes) {
  struct Case {
    const char* name;
    std::function<void()> write;
    Bytes bytes;
  };
  // Integers go low byte first. A negative Integer is not written in two's complement: -1 gives FF
  // 00, which fits a high byte taken as the quotient by 256 cut toward zero. File_Set_UInt does
  // write two's complement, -2 as FE FF. A decimal is scaled by a power of ten and rounded: 67.0
  // with one digit is 670, or 0x029E, and 123.45 is 1234.5, which goes to the even 1234. For
  // texts, the first number is a fixed width and the second a maximum.
  const Case cases[] = {
      {"u16 1000", [this] { File_Set_Int(cur, 1000, 2); }, {0xE8, 0x03}},
      {"u16 -1 of an Integer", [this] { File_Set_Int(cur, -1, 2); }, {0xFF, 0x00}},
      {"u8 in 3", [this] { File_Set_Int(cur, -1, 3); }, {0xFF, 0x00, 0x00}},
      {"u16 Long 65535", [this] { File_Set_Long(cur, 65535, 2); }, {0xFF, 0xFF}},
      {"s16 -2", [this] { File_Set_UInt(cur, -2, 2); }, {0xFE, 0xFF}},
      {"dec(2,1) 67.0", [this] { File_Set_Double(cur, 67.0, 1, 2); }, {0x9E, 0x02}},
      {"dec(2,1) 123.45 ties to even", [this] { File_Set_Double(cur, 123.45, 1, 2); }, {0xD2, 0x04}},
      {"dec(2,1) 1000.05", [this] { File_Set_Double(cur, 1000.05, 1, 2); }, {0x10, 0x27}},
      {"dec(4,5) 136.0125", [this] { File_Set_Double(cur, 136.0125, 5, 4); }, {0xE2, 0x89, 0xCF, 0x00}},
      {"dec(4,5) of a single", [this] { File_Set_Double(cur, static_cast<double>(136.0125f), 5, 4); }, {0xE2, 0x89, 0xCF, 0x00}},
      {"u32 16777216", [this] { File_Set_Long(cur, 16777216, 4); }, {0x00, 0x00, 0x00, 0x01}},
      {"u8 of 300 through a Long", [this] { File_Set_Long(cur, 300, 1); }, {44}},
      {"u8 -5 / 256 / 300",
       [this] {
         // A negative value becomes 0, while one above 255 keeps its low byte: 256 gives 0, and
         // 300 - 256 gives 44.
         for (int v : {-5, 256, 300}) File_Set_Byte(cur, File_Byte_Value(v));
       },
       {0, 0, 44}},
      {"fix(4) V200", [this] { File_Set_Byte_Data_Str(cur, "V200", 4, 0); }, {'V', '2', '0', '0'}},
      {"fix(4) AB", [this] { File_Set_Byte_Data_Str(cur, "AB", 4, 0); }, {'A', 'B', 0, 0}},
      {"fix(2) cuts", [this] { File_Set_Byte_Data_Str(cur, "ABC", 2, 0); }, {'A', 'B'}},
      {"txt(8) empty", [this] { File_Set_Byte_Data_Str(cur, "", 0, 8); }, {0}},
      {"txt(8) of 8 letters", [this] { File_Set_Byte_Data_Str(cur, "ABCDEFGH", 0, 8); }, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}},
      {"txt(8) of 10 letters", [this] { File_Set_Byte_Data_Str(cur, "ABCDEFGHIJ", 0, 8); }, {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'}},
      {"txt trims spaces and stops at a NUL",
       [this] {
         File_Set_Byte_Data_Str(cur, "AB  ", 0, 8);
         // The explicit length of 3 keeps the NUL and the D in the input; a plain literal would
         // already end at the C, and the stop at the NUL would go untested.
         File_Set_Byte_Data_Str(cur, CpView::OfBytes(std::string_view("C\0D", 3)), 0, 8);
       },
       {'A', 'B', 0, 'C', 0}},
      {"raw", [this] { File_Set_Bytes(cur, Bytes{1, 2, 3}, 2); }, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWrite();
    c.write();
    EXPECT_EQ(Written(), c.bytes);
  }
}

TEST_F(FieldStreamTest, EncodingsReadTheirValues) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::function<void()> readAndCheck;
    std::int32_t advance;
  };
  // The same width means different things to different readers: File_Get_Int with 3 takes its
  // value from the first byte and skips two, while File_Get_Long with 3 joins all three. For
  // dec(4,5) the bytes are 0x029D1910, or 43850000, which divided by 100000 is 438.5.
  const Case cases[] = {
      {"u16 Integer", {0xE8, 0x03}, [this] { std::int16_t v = 0; File_Get_Int(cur, v, 2); EXPECT_EQ(v, 1000); }, 2},
      {"u16 Long takes 32768", {0x00, 0x80}, [this] { std::int32_t v = 0; File_Get_Long(cur, v, 2); EXPECT_EQ(v, 32768); }, 2},
      {"u8 in 3", {7, 9, 9}, [this] { std::int16_t v = 0; File_Get_Int(cur, v, 3); EXPECT_EQ(v, 7); }, 3},
      {"s16", {0xFE, 0xFF}, [this] { std::int16_t v = 0; File_Get_SInt(cur, v, 2); EXPECT_EQ(v, -2); }, 2},
      {"u24", {0xFF, 0xFF, 0xFF}, [this] { std::int32_t v = 0; File_Get_Long(cur, v, 3); EXPECT_EQ(v, 16777215); }, 3},
      {"dec(2,1)", {0xD2, 0x04}, [this] { double v = 0; File_Get_Double(cur, v, 1, 2); EXPECT_DOUBLE_EQ(v, 123.4); }, 2},
      {"dec(4,5)", {0x10, 0x19, 0x9D, 0x02}, [this] { double v = 0; File_Get_Double(cur, v, 5, 4); EXPECT_DOUBLE_EQ(v, 438.5); }, 4},
      {"fix(4) ends at its first 0", {'A', 'B', 0, 'C'}, [this] { EXPECT_EQ(File_Get_Byte_Data_Str(cur, 4, 0), "AB"_cp); }, 4},
      {"txt(8) takes its 0", {'A', 0, 'B'}, [this] { EXPECT_EQ(File_Get_Byte_Data_Str(cur, 0, 8), "A"_cp); }, 2},
      {"txt(4) without a 0 takes 4", {'A', 'B', 'C', 'D', 'E'}, [this] { EXPECT_EQ(File_Get_Byte_Data_Str(cur, 0, 4), "ABCD"_cp); }, 4},
      {"txt into a field: ended, then spaces",
       {'A', 'B', 0},
       [this] {
         FixedText<4> t;
         File_Get_Byte_Data_Str(cur, t, 0, 4);
         EXPECT_EQ(t.Raw().Bytes(), std::string_view("AB\0 ", 4));
       },
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRead(c.bytes);
    c.readAndCheck();
    // The position shows how much was consumed, which the value alone cannot: a fixed text uses
    // its full width even when it ends early, a limited one stops just after its 0.
    EXPECT_EQ(cur.FilePos, c.advance);
  }
}

TEST_F(FieldStreamTest, ValuesOutsideTheirEncodingFail) {
  // 0x8000 is 32768, one more than a 16-bit signed integer holds. The target keeps its 5, so a
  // caller's value survives a failed read.
  StartRead({0x00, 0x80});
  std::int16_t i = 5;
  EXPECT_THROW(File_Get_Int(cur, i, 2), OverflowError);
  EXPECT_EQ(i, 5);
  StartRead({0x00, 0x00, 0x00, 0x80});
  std::int32_t l = 0;
  EXPECT_THROW(File_Get_Long(cur, l, 4), OverflowError);
  EXPECT_THROW(File_Get_Long(cur, l, 0), ConversionError);

  StartWrite();
  EXPECT_THROW(File_Set_Long(cur, -1, 4), OverflowError);
  // The quotient of -256 by 256 is -1, which no byte holds, so this fails although -1 itself can
  // be written in two bytes.
  EXPECT_THROW(File_Set_Int(cur, -256, 2), OverflowError);
  EXPECT_THROW(File_Set_Double(cur, -0.5, 1, 2), OverflowError);
  // Scaled by 100 this is 2147483648, exactly one past the largest accepted value.
  EXPECT_THROW(File_Set_Double(cur, 21474836.48, 2, 4), OverflowError);
}

// An older file's single-precision values reach the writer as they are: every value outside
// 0 .. 2^31 - 1 once scaled, infinities and NaN fail before any conversion, and nothing is
// written.
TEST_F(FieldStreamTest, ScaledValuesOutsideBothBoundsFail) {
  // The two large negatives differ in kind: -1.0e12 times 1000 still fits a 64-bit integer, while
  // -9.3e18 is below that range even unscaled. The last one scales to -0.51 and rounds to -1, so
  // it fails, whereas -0.0004 further down scales to -0.4 and rounds to an accepted 0.
  const double cases[] = {-1.0e12,
                          -9.3e18,
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(),
                          static_cast<double>(-std::numeric_limits<float>::max()),
                          -0.00051};
  for (const double v : cases) {
    SCOPED_TRACE(v);
    StartWrite();
    EXPECT_THROW(File_Set_Double(cur, v, 3, 4), OverflowError);
    EXPECT_EQ(cur.FilePos, 0);
  }
  StartWrite();
  File_Set_Double(cur, -0.0004, 3, 4);  // rounds to 0
  EXPECT_EQ(Written(), (Bytes{0, 0, 0, 0}));
}

TEST_F(FieldStreamTest, ScalesOutsideOneToNine) {
  // A scale of 0 gives 0 silently; 10 gives the same 0 but shows a message. The empty check has to
  // come between the two calls to tell them apart.
  EXPECT_EQ(GetValid_Ddl(0), 0);
  EXPECT_TRUE(test::TestPrompt().shown.empty());
  EXPECT_EQ(GetValid_Ddl(10), 0);
  ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
  EXPECT_EQ(test::TestPrompt().shown[0].text, "GetValid_Ddl Error!");

  // With 0 decimals the two directions differ: reading a stored 1 overflows, while writing 5.5
  // succeeds and stores 0. That is how a scale factor of 0 behaves when divided by and multiplied
  // by.
  StartRead({1, 0});
  double d = 0;
  EXPECT_THROW(File_Get_Double(cur, d, 0, 2), OverflowError);
  StartWrite();
  File_Set_Double(cur, 5.5, 0, 2);
  EXPECT_EQ(Written(), (Bytes{0, 0}));
}

TEST_F(FieldStreamTest, TextWithoutLengthTakesOneByteBothWays) {
  StartWrite();
  File_Set_Byte_Data_Str(cur, "12345", 0, 0);
  EXPECT_EQ(Written(), (Bytes{'1'}));
  StartRead({'1', 'X'});
  EXPECT_EQ(File_Get_Byte_Data_Str(cur, 0, 0), "1"_cp);
  EXPECT_EQ(cur.FilePos, 1);
  // Both calls go on after their message instead of throwing. The write ran first, so its message
  // is the first of the two.
  ASSERT_EQ(test::TestPrompt().shown.size(), 2u);
  EXPECT_EQ(test::TestPrompt().shown[0].text, "File_Set_Byte_Data_Str Error");
  EXPECT_EQ(test::TestPrompt().shown[1].text, "File_Get_Byte_Data_Str Error");
}

TEST_F(FieldStreamTest, ReadingPastTheEndFails) {
  // Started at position 2 of three bytes, each read has one byte left and needs more. The locals
  // stay uninitialised because the read is expected to throw before it assigns them.
  const std::vector<std::pair<const char*, std::function<void()>>> reads = {
      {"u16", [this] { std::int16_t v; File_Get_Int(cur, v, 2); }},
      {"s16", [this] { std::int16_t v; File_Get_SInt(cur, v, 2); }},
      {"u32", [this] { std::int32_t v; File_Get_Long(cur, v, 4); }},
      {"fix(4)", [this] { File_Get_Byte_Data_Str(cur, 4, 0); }},
      {"txt without its 0", [this] { File_Get_Byte_Data_Str(cur, 0, 8); }},
  };
  // The borrowed round shows that the span sets the end: X and Y lie right behind it in memory, so
  // a reader that overran would find bytes there and a u16 would succeed.
  for (const bool borrowed : {false, true}) {
    SCOPED_TRACE(borrowed ? "borrowed bytes" : "own bytes");
    const auto start = [&] { borrowed ? StartBorrowedRead({'A', 'B', 'C'}) : StartRead({'A', 'B', 'C'}); };
    for (const auto& [name, read] : reads) {
      SCOPED_TRACE(name);
      // A failed text read can leave the cursor moved, so every case begins with a new one.
      start();
      cur.FilePos = 2;
      EXPECT_THROW(read(), SubscriptError);
    }
    // A text the stream ends inside fails at the stream's end, the place its refusal names.
    start();
    cur.FilePos = 1;
    EXPECT_THROW(File_Get_Byte_Data_Str(cur, 0, 8), SubscriptError);
    EXPECT_EQ(cur.FilePos, 3);
    // One position is just past the end and one is before the start. Remaining must give 0 for -1
    // too, where a plain subtraction would give 4.
    for (std::int32_t pos : {3, -1}) {
      start();
      cur.FilePos = pos;
      EXPECT_THROW(File_Get_Byte(cur), SubscriptError);
      EXPECT_EQ(cur.Remaining(), 0);
    }
    start();
    std::int32_t p = 0;
    EXPECT_THROW(File_Get_Compressed_Contact(cur, p), SubscriptError);
  }

  // The first value leaves one byte of room. The second needs two and must fail without moving the
  // cursor, so no half-written value is counted as written.
  StartWrite(3);
  File_Set_Int(cur, 1, 2);
  EXPECT_THROW(File_Set_Int(cur, 1, 2), SubscriptError);
  EXPECT_EQ(cur.FilePos, 2);
}

TEST_F(FieldStreamTest, CursorsKeepTheirOwnPlace) {
  // An importer reading its own container while this model's stream is written: neither
  // moves the other.
  StartWrite(4);
  FieldCursor other(Bytes{0x34, 0x12, 7}, "V1000");
  File_Set_Int(cur, 1000, 2);
  std::int16_t v = 0;
  File_Get_Int(other, v, 2);
  EXPECT_EQ(v, 0x1234);
  File_Set_Byte(cur, 9);
  EXPECT_EQ(File_Get_Byte(other), 7);
  EXPECT_EQ(Written(), (Bytes{0xE8, 0x03, 9}));
  EXPECT_EQ(cur.Remaining(), 1);
  EXPECT_EQ(other.Remaining(), 0);
  EXPECT_EQ(other.FileVersion, "V1000");
  EXPECT_THROW(File_Get_Byte(other), SubscriptError);
  EXPECT_EQ(other.FilePos, 3);
}

TEST_F(FieldStreamTest, ABorrowingReaderReadsTheBytesWhereTheyLie) {
  StartBorrowedRead({0x34, 0x12, 'h', 'i', 0, 7});
  // Equal addresses prove that borrowing made no copy.
  EXPECT_EQ(cur.Bytes().data(), backing.data());
  EXPECT_EQ(cur.Remaining(), 6);
  std::int16_t v = 0;
  File_Get_Int(cur, v, 2);
  EXPECT_EQ(v, 0x1234);
  EXPECT_EQ(File_Get_Byte_Data_Str(cur, 0, 8), "hi"_cp);
  EXPECT_EQ(File_Get_Byte(cur), 7);
  EXPECT_EQ(cur.Remaining(), 0);
  EXPECT_THROW(File_Get_Byte(cur), SubscriptError);
  // Written to afterwards, the cursor writes bytes of its own; the borrowed ones stay.
  const Bytes before = backing;
  cur.FilePos = 0;
  // The cursor owns no bytes yet, so a write needs permission to grow. The result holds just the
  // two written bytes: the borrowed contents are not carried over into FileData.
  cur.GrowLimit = 8;
  File_Set_Int(cur, 1000, 2);
  EXPECT_EQ(cur.FileData, (Bytes{0xE8, 0x03}));
  EXPECT_EQ(cur.Bytes().data(), cur.FileData.data());
  EXPECT_EQ(backing, before);
}

// A forward writer grows its room a step ahead: its bytes past the cursor are zeros not yet
// written, a block reaching past them is appended where the cursor stands, and a limit lowered
// below the room grown fails a write as it would without the room.
TEST_F(FieldStreamTest, AForwardWritersRoomGrowsAStepAhead) {
  cur = FieldCursor();
  cur.GrowLimit = 100;
  cur.GrowStep = 16;
  File_Set_Int(cur, 1000, 2);
  EXPECT_EQ(cur.FileData.size(), 16u);  // grown a step, not two bytes
  EXPECT_EQ(Written(), (Bytes{0xE8, 0x03}));
  File_Set_Long(cur, 0x0A0B0C, 3);
  const Bytes block = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  // A length of 0 takes the whole block. From position 5 its 20 bytes end at 25, past the 16 there
  // are, and the buffer ends exactly there, with no spare step added.
  File_Set_Bytes(cur, block, 0);  // reaches past the room: appended at the cursor
  EXPECT_EQ(cur.FilePos, 25);
  EXPECT_EQ(cur.FileData.size(), 25u);
  Bytes expected = {0xE8, 0x03, 0x0C, 0x0B, 0x0A};
  expected.insert(expected.end(), block.begin(), block.end());
  EXPECT_EQ(Written(), expected);
  // The buffer is full at 25, so this byte grows it by a step to 41. The next three then fill 26
  // to 28 and leave the size alone.
  File_Set_Byte(cur, 0x77);
  File_Set_Bytes(cur, {block.data(), 3}, 3);  // within the room: written in place
  EXPECT_EQ(cur.FilePos, 29);
  EXPECT_EQ(cur.FileData.size(), 41u);
  EXPECT_EQ(cur.FileData[28], 3);
  EXPECT_EQ(cur.FileData[29], 0);
  cur.GrowLimit = 30;  // below the room grown
  // This byte takes index 29 and ends exactly at the limit of 30, so it passes; the next would be
  // the 31st and fails although 41 bytes exist.
  File_Set_Byte(cur, 0x55);
  EXPECT_THROW(File_Set_Byte(cur, 0x66), SubscriptError);
}

TEST_F(FieldStreamTest, SevenBitTexts) {
  // "A", then "B": 'A' in bits 0-6, its end in bits 7-13, 'B' from bit 6 of the second byte.
  StartRead({0x41, 0x80, 0x10, 0x00});
  std::int32_t i = 0, b = 0;
  // The place is kept by the caller as a byte index and a bit within it. Two 7-bit codes end at
  // bit 14, which is byte 1, bit 6; two more end at bit 28, byte 3, bit 4. The cursor's own
  // position is not used.
  EXPECT_EQ(File_Get_7Bit_Str(cur, i, b), "A"_cp);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(b, 6);
  EXPECT_EQ(File_Get_7Bit_Str(cur, i, b), "B"_cp);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(cur.FilePos, 0);

  // A text whose end character is not in the buffer.
  StartRead({0x41, 0x41});
  // The first stream left i and b past this shorter buffer, so they must go back to 0. Two codes
  // fit into its 16 bits, neither of them 0, and the third would need bits up to 20.
  i = 0;
  b = 0;
  EXPECT_THROW(File_Get_7Bit_Str(cur, i, b), SubscriptError);
}

TEST_F(FieldStreamTest, PackedContacts) {
  Contacts c{};
  c.ID = 25;
  c.Code = 0x123456;
  c.Call_Type = 1;
  c.Ring = 2;
  const Bytes empty = test::PackedContact(c);
  ASSERT_EQ(empty.size(), 12u);  // six head bytes, six empty texts of 7 bits
  EXPECT_EQ(Bytes(empty.begin(), empty.begin() + 6), (Bytes{0x56, 0x34, 0x12, 25, 0, 0x90}));

  c.Name.AssignEnded("Ann");
  c.City.AssignEnded("Oslo");
  c.Remarks.AssignEnded("r");
  Bytes two = test::PackedContact(c);
  // A second contact behind the first shows that reading ends on a whole byte. The first one's
  // texts and their ends take 14 codes, or 98 bits, padded to 13 bytes; with the six head bytes,
  // the next contact starts at 19.
  two.insert(two.end(), empty.begin(), empty.end());
  StartRead(two);
  std::int32_t p = 0;
  const Contacts a = File_Get_Compressed_Contact(cur, p);
  EXPECT_EQ(p, static_cast<std::int32_t>(two.size() - empty.size()));
  EXPECT_EQ(a.ID, 25);
  EXPECT_EQ(a.Code, 0x123456);
  // Valid was not set on the contact that was packed; the reader supplies the 1.
  EXPECT_EQ(a.Valid, 1);
  EXPECT_EQ(a.Call_Type, 1);
  EXPECT_EQ(a.Ring, 2);
  EXPECT_EQ(a.MyFriend, 0);
  EXPECT_EQ(a.Name.Raw().Bytes(), std::string_view("Ann\0            ", 16));
  EXPECT_EQ(a.City.Text(), "Oslo"_cp);
  EXPECT_EQ(a.CallSign.Text(), ""_cp);
  EXPECT_EQ(a.Remarks.Text(), "r"_cp);
  const Contacts e = File_Get_Compressed_Contact(cur, p);
  EXPECT_EQ(p, static_cast<std::int32_t>(two.size()));
  EXPECT_EQ(e.Name.Text(), ""_cp);
  EXPECT_EQ(cur.FilePos, 0);
}

TEST_F(FieldStreamTest, LimitedValuesAreNoted) {
  cur.Limited.clear();
  EXPECT_EQ(LimitForFile(cur, 65535, 65535, {limit_names::kFriendMarks}), 65535);
  EXPECT_TRUE(cur.Limited.empty());
  // The value returned is the limit, while the note keeps the original 70000 and the numbers that
  // complete its name. The call before it shows that a value equal to the limit is not noted.
  EXPECT_EQ(LimitForFile(cur, 70000, 65535, {limit_names::kAlertToneDuration, 2, 4}), 65535);
  ASSERT_EQ(cur.Limited.size(), 1u);
  EXPECT_EQ(cur.Limited[0].Value, 70000);
  EXPECT_EQ(cur.Limited[0].What.Text(), "Alert tone group 2, tone 4, duration (ms)");
  // The names are the interface language's.
  SetLanguage(4);
  EXPECT_EQ(cur.Limited[0].What.Text(), "Hinweistongruppe 2, Ton 4, Dauer (ms)");
  // The language is global state, so it is put back for the tests that follow. The check above is
  // an EXPECT, which lets the test reach this line even when it fails.
  SetLanguage(1);
}

}  // namespace
}  // namespace tz
