// The AES and ARC4 keys and the auto-repeater offsets.
#include <gtest/gtest.h>

#include <algorithm>

#include "codec/key_offset_codec.h"
#include "core/defaults.h"
#include "core/field_values.h"
#include "core/lang.h"
#include "tests/codec/codec_fixture.h"

namespace tz {
namespace {

using test::Bytes;
using test::Cat;
using test::ReadBytes;
using test::TestMarks;

std::int32_t Aes(int i) { return 0x024C4000 + 64 * i; }
std::int32_t Arc4(int i) { return 0x025C0C00 + 16 * i; }
std::int32_t Offset(int i) { return 0x024C2000 + 4 * i; }

bool TestMarked(std::int64_t address) {
  const auto& m = TestMarks();
  return std::find(m.begin(), m.end(), address / 16) != m.end();
}

class KeyOffsetCodec : public test::CodecTest {
 protected:
  void SetUp() override {
    CodecTest::SetUp();
    // The factory test is open and chose nothing: the key areas are sent all the same.
    Marking().TransferMarking = false;
    Marking().FactoryTestOpen = true;
    Marking().TestKindFlags.fill(0);
    TestMarks().clear();
    Marking().TestBlockMark = [](std::int32_t b) { TestMarks().push_back(b); };
  }
};

// Every key is sent right-aligned in its 32 bytes, as the key editor stores a shorter key,
// with its digit count at +34.
TEST_F(KeyOffsetCodec, AesKeys) {
  struct Case {
    std::string text;
    std::uint8_t digits;
    Bytes bytes;  // +1 to +32
  } cases[] = {
      {"0123456789ABCDEF", 16, Cat({Bytes(24, 0x00), {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}})},
      {"12345", 5, Cat({Bytes(29, 0x00), {0x01, 0x23, 0x45}})},
      {std::string(64, 'F'), 64, Bytes(32, 0xFF)},
      {"0A", 2, Cat({Bytes(31, 0x00), {0x0A}})},
      {std::string(60, '0') + "00A5", 5, Cat({Bytes(30, 0x00), {0x00, 0xA5}})},  // as the editor stores "000A5"
  };
  auto& keys = Live().EMGCode32;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    keys[i].key_id = static_cast<std::uint8_t>(i + 1);
    keys[i].EMG_Key.Assign(CpBytes(cases[i].text));
    keys[i].aes_key_num = cases[i].digits;
  }
  keys[254].key_id = 7;  // no key: digit count 0
  keys[254].EMG_Key.Assign("ABCD");
  SetCommDataByEMG_Code();
  ASSERT_TRUE(CodecState().EncodeOK);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(CommData().Get(Aes(i)), i + 1);
    EXPECT_EQ(ReadBytes(Aes(i) + 1, 32), cases[i].bytes) << cases[i].text;
    EXPECT_EQ(CommData().Get(Aes(i) + 34), cases[i].digits);
  }
  EXPECT_EQ(ReadBytes(Aes(254) + 30, 3), (Bytes{0x00, 0xAB, 0xCD}));
  EXPECT_TRUE(TestMarked(0x024C4000));
  EXPECT_TRUE(TestMarked(0x024C7FF0));

  // Read back whole: the same 64 digits, so the next write sends the same bytes.
  Live() = Blank();
  keys[254].EMG_Key.Assign("old");
  GetEMG_CodeFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string& t = cases[i].text;
    EXPECT_EQ(keys[i].EMG_Key.Text(), CpBytes(std::string(64 - t.size(), '0') + t));
    EXPECT_EQ(keys[i].aes_key_num, cases[i].digits);
  }
  EXPECT_EQ(keys[254].key_id, 7);
  EXPECT_EQ(keys[254].EMG_Key.Text(), ""_cp);
  const Bytes sent = ReadBytes(Aes(0), 5 * 64);
  SetCommDataByEMG_Code();
  EXPECT_EQ(ReadBytes(Aes(0), 5 * 64), sent);

  // Erased memory: the digit count past the text reads as many digits as the text holds.
  test::PutBytes(Aes(3), Bytes(64, 0xFF));
  GetEMG_CodeFromCommData();
  EXPECT_EQ(keys[3].aes_key_num, 255);
  EXPECT_EQ(keys[3].EMG_Key.Text().Bytes(), std::string(64, 'F'));
}

// A radio whose key digits start at the first byte (written by other software from a key
// file) reads the counted digits from there.
TEST_F(KeyOffsetCodec, AKeyFromTheFirstByteReadsItsCountedDigits) {
  const struct {
    Bytes bytes;
    std::uint8_t digits;
    std::string text;
  } cases[] = {
      {{0x12, 0x34, 0x05}, 5, "12345"},
      {{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}, 16, "0123456789ABCDEF"},
      {{0x0A}, 1, "A"},
  };
  for (const auto& c : cases) {
    test::PutBytes(Aes(0), Cat({{1}, c.bytes, Bytes(33 - c.bytes.size(), 0x00), {c.digits}}));
    GetEMG_CodeFromCommData();
    ASSERT_TRUE(CodecState().DecodeOK);
    EXPECT_EQ(Live().EMGCode32[0].EMG_Key.Text(), CpBytes(c.text));
  }
}

TEST_F(KeyOffsetCodec, Arc4Keys) {
  auto& keys = Live().Arc4Keys;
  keys[0].KeyNum = 1;
  keys[0].KeyText.Assign("0123456789");
  keys[254].KeyNum = 255;
  keys[254].KeyText.Assign("ABCDEF0123");
  SetCommDataByARC4();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(ReadBytes(Arc4(0), 7), (Bytes{1, 0x01, 0x23, 0x45, 0x67, 0x89, 0}));
  EXPECT_EQ(ReadBytes(Arc4(254), 6), (Bytes{255, 0xAB, 0xCD, 0xEF, 0x01, 0x23}));
  EXPECT_TRUE(TestMarked(0x025C0C00 + 4079));

  Live() = Blank();
  GetARC4FromCommData();
  EXPECT_EQ(keys[0].KeyText.Text(), "0123456789"_cp);
  EXPECT_EQ(keys[254].KeyNum, 255);
  EXPECT_EQ(keys[254].KeyText.Text(), "ABCDEF0123"_cp);
  EXPECT_EQ(keys[5].KeyNum, 0);
  EXPECT_EQ(keys[5].KeyText.Text(), "0000000000"_cp);  // read whatever the key number
}

TEST_F(KeyOffsetCodec, AutoRepeaterOffsets) {
  auto& offsets = Live().AutoRepFreqs;
  offsets[0] = 5.0;
  offsets[1] = 0.0005;
  offsets[249] = 260.0;
  Marking() = BlockMarking{};
  SetCommDataByAutoRepFreqs();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(ReadBytes(Offset(0), 8), (Bytes{0x20, 0xA1, 0x07, 0x00, 0x32, 0x00, 0x00, 0x00}));
  EXPECT_EQ(ReadBytes(Offset(249), 4), (Bytes{0x80, 0xBA, 0x8C, 0x01}));
  EXPECT_TRUE(test::BlockMarked(Offset(249)));

  test::PutBytes(Offset(2), {0x81, 0xBA, 0x8C, 0x01});  // 260.00001 MHz
  test::PutBytes(Offset(3), {0x20, 0xA1, 0x07, 0x80});  // the top bit is not part of the count
  Live() = Blank();
  GetAutoRepFreqsFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  EXPECT_EQ(offsets[0], 5.0);
  EXPECT_EQ(offsets[1], 0.0);
  EXPECT_EQ(offsets[2], 0.0);
  EXPECT_EQ(offsets[3], 5.0);
  EXPECT_EQ(offsets[249], 260.0);

  for (double bad : {-0.00001, 21474.83648}) {
    test::TestPrompt().Reset();
    offsets[7] = bad;
    SetCommDataByAutoRepFreqs();
    EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByAutoRepFreqsError\nAuto Repeater Offsets, record 8"}) << bad;
  }
}

TEST_F(KeyOffsetCodec, OffsetsAreNotMarkedWhileTheFactoryTestLeavesThemOut) {
  Live().AutoRepFreqs[0] = 5.0;
  SetCommDataByAutoRepFreqs();
  EXPECT_EQ(ReadBytes(Offset(0), 1), Bytes{0x20});
  EXPECT_TRUE(TestMarks().empty());
}

// A radio's offset table holds four bytes of 10 Hz an entry, which the radio reads up to 260 MHz
// (above, and below 0.001 MHz, it is no offset); an entry of the program holds 0 or what the
// offset window stores, 0.001 to 90 MHz. A read takes an offset past 90 MHz to 90 and lists it
// with its place, the value read and the value taken; the write then sends what the data hold.
TEST_F(KeyOffsetCodec, AReadTakesAnOffsetPastWhatAnEntryHoldsAndListsIt) {
  struct Case {
    std::uint32_t count;  // of 10 Hz, as the radio holds it
    double taken;         // MHz
    const char* line;     // what the read lists ("" nothing)
  };
  const Case cases[] = {
      {9'000'000, 90.0, ""},
      {9'000'001, 90.0, "90.00001 -> 90"},
      {16'777'215, 90.0, "167.77215 -> 90"},  // the most the file's three bytes hold
      {26'000'000, 90.0, "260 -> 90"},        // the most the radio reads as an offset
      {26'000'001, 0.0, ""},                  // past it the radio's none
      {100, 0.001, ""},
      {99, 0.0, ""},
  };
  ASSERT_TRUE(InitAllData());
  Marking() = BlockMarking{};
  ASSERT_TRUE(EncodeAll({0, 1})) << testing::PrintToString(Messages());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::uint32_t c = cases[i].count;
    test::PutBytes(Offset(static_cast<int>(i)), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
                                                 static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 24)});
  }
  ASSERT_TRUE(DecodeAll({0, 1})) << testing::PrintToString(Messages());
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_DOUBLE_EQ(Live().AutoRepFreqs[i], cases[i].taken) << cases[i].count;
    if (*cases[i].line)
      expected.push_back("Auto Repeater Offsets, record " + std::to_string(i + 1) + ": " + cases[i].line);
  }
  EXPECT_EQ(CodecState().ReadTaken, expected);
  EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());

  // What the read took is written as it stands.
  test::TestPrompt().Reset();
  ASSERT_TRUE(EncodeAll({0, 1})) << testing::PrintToString(Messages());
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(ReadBytes(Offset(static_cast<int>(i)), 4), (Bytes{0x40, 0x54, 0x89, 0x00}));
  // An offset past what an entry holds, as a file or a list could not give one, refuses the
  // write naming its entry.
  Live().AutoRepFreqs[9] = 90.00001;
  EXPECT_FALSE(EncodeAll({0, 1}));
  EXPECT_EQ(Messages(), std::vector<std::string>{GetLangTextWith(99501, {"90.00001"}) + "\nAuto Repeater Offsets, record 10"});
}

}  // namespace
}  // namespace tz
