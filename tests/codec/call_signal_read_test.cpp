// What the radio holds of the call-side and signalling fields, read as it stands: a byte the
// radio holds outside what its field takes is not masked, reset or replaced by the decoder
// in silence, but read whole, taken to the nearest value inside and listed by the read.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codec/dispatch.h"
#include "core/defaults.h"
#include "tests/codec/codec_fixture.h"
#include "tests/common/statement_walk.h"

namespace tz {
namespace {

using test::Bytes;

// Addresses of the radio's layout.
constexpr std::int64_t kAtContact0 = 0x02680000;    // contact record 0, the ring at +39
constexpr std::int64_t kAtTone5Code1 = 0x024C0000;  // 5-tone encode code 1, the tone time at +3
constexpr std::int64_t kAtTone5Start = 0x024C1040;  // 5-tone start code, the tone time at +3
constexpr std::int64_t kAtTone5Info1 = 0x024C0D00;  // 5-tone decode code 1, the count at +2
constexpr std::int64_t kAtTone5Set = 0x024C1020;    // 5-tone settings, the own ID's count at +3
constexpr std::int64_t kAtDtmfSet = 0x024C1080;     // DTMF settings
constexpr std::int64_t kAtTone2Set = 0x024C1299;    // 2-tone settings, the first tone's time first
constexpr std::int64_t kAtTone2Decode0 = 0x024C2400;  // 2-tone decode entry 0, second tone at +2

class CallSignalRead : public test::CodecTest {
 protected:
  void SetUp() override {
    CodecTest::SetUp();
    ASSERT_TRUE(InitAllData());
    test::MakeSweepBase(Live());
  }
};

TEST_F(CallSignalRead, ARadioValueOutsideItsFieldIsReadWholeTakenToTheNearestInsideAndListed) {
  struct Row {
    const char* what;
    std::int64_t address;
    Bytes bytes;
    double (*field)(const Codeplug&);
    double taken;
    std::string line;  // the end of the line the read lists
  };
  const std::vector<Row> rows = {
      {"contact ring 0x12", kAtContact0 + 39, {0x12}, [](const Codeplug& c) -> double { return c.Contacts[0].Ring; }, 2,
       ": 18 -> 2"},
      {"5-tone code tone time 120 ms", kAtTone5Code1 + 3, {120},
       [](const Codeplug& c) -> double { return c.RadioData.Tone5Data.Tone5Info[0].ToneLong; }, 100, ": 120 -> 100"},
      {"5-tone start code tone time 20 ms", kAtTone5Start + 3, {20},
       [](const Codeplug& c) -> double { return c.RadioData.Tone5Data.Tone5InfoStart.ToneLong; }, 30, ": 20 -> 30"},
      // Nearer "no tone time yet" than 30 ms.
      {"5-tone end code tone time 10 ms", kAtTone5Start + 0x20 + 3, {10},
       [](const Codeplug& c) -> double { return c.RadioData.Tone5Data.Tone5InfoEnd.ToneLong; }, 0, ": 10 -> 0"},
      {"5-tone decode code of 200 symbols", kAtTone5Info1 + 2, {200},
       [](const Codeplug& c) -> double { return c.RadioData.Tone5Data.Tone5Infomation2[0].ToneCount; }, 13,
       ": 200 -> 13"},
      {"5-tone own ID of 9 digits", kAtTone5Set + 3, {9},
       [](const Codeplug& c) -> double { return c.RadioData.Tone5Data.UncodeToneCount; }, 7, ": 9 -> 7"},
      {"5-tone stop code E", kAtTone5Set + 0x12, {0xE},
       [](const Codeplug& c) -> double { return c.RadioData.Tone5Data.StopTimeCode; }, 13, ": 14 -> 13"},
      {"DTMF separator 9", kAtDtmfSet, {9}, [](const Codeplug& c) -> double { return c.RadioData.DTMFData.InterCode; },
       10, ": 9 -> 10"},
      {"DTMF group code 32", kAtDtmfSet + 1, {32},
       [](const Codeplug& c) -> double { return c.RadioData.DTMFData.GroupCode; }, 15, ": 32 -> 15"},
      {"DTMF response 7", kAtDtmfSet + 2, {7}, [](const Codeplug& c) -> double { return c.RadioData.DTMFData.UncodeAck; },
       2, ": 7 -> 2"},
      {"DTMF first digit delay 251", kAtDtmfSet + 4, {251},
       [](const Codeplug& c) -> double { return c.RadioData.DTMFData.EncodeDelay; }, 250, ": 251 -> 250"},
      {"2-tone first tone time 0", kAtTone2Set, {0},
       [](const Codeplug& c) -> double { return c.RadioData.Tone2Data.Tone1; }, 5, ": 0 -> 5"},
      // Below 1 Hz a second tone is none: 0.5 Hz is no tone, not 288 Hz.
      {"2-tone decode second tone 0.5 Hz", kAtTone2Decode0 + 2, {5, 0},
       [](const Codeplug& c) { return c.Tone2Decodes[0].SecondTone; }, 0, ": 0.5 -> 0"},
  };
  const auto base = std::make_unique<Codeplug>(Live());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Live() = *base;
    ClearCommData();
    ASSERT_TRUE(EncodeAll({1, 1})) << testing::PrintToString(Messages());
    test::PutBytes(row.address, row.bytes);
    ASSERT_TRUE(DecodeAll({1, 1})) << testing::PrintToString(Messages());
    EXPECT_EQ(row.field(Live()), row.taken);
    const std::vector<std::string>& lines = CodecState().ReadTaken;
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_TRUE(lines[0].ends_with(row.line)) << lines[0];
    EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
  }
}

}  // namespace
}  // namespace tz
