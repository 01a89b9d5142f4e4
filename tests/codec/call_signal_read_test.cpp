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
constexpr std::int64_t kAtDtmfSet = 0x024C1080;     // DTMF settings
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
      {"DTMF response 7", kAtDtmfSet + 2, {7}, [](const Codeplug& c) -> double { return c.RadioData.DTMFData.UncodeAck; },
       2, ": 7 -> 2"},
      {"DTMF first digit delay 251", kAtDtmfSet + 4, {251},
       [](const Codeplug& c) -> double { return c.RadioData.DTMFData.EncodeDelay; }, 250, ": 251 -> 250"},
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
