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
constexpr std::int64_t kAtChannel0 = 0x00800000;  // channel 0: the 2-tone entry at +18, the group list at +28
constexpr std::int64_t kAtSettings = 0x02500000;  // auto-repeater +0x9C, priority zone +0x9F, start channel +0xBB
constexpr std::int64_t kAtScanList0 = 0x01080000;  // scan list 0, its priority channel 1 at +2
constexpr std::int64_t kAtAprs = 0x02501000;  // transmit frequency +1, report channel +0x40, report ID +0x50
constexpr std::int64_t kAtHotKey0 = 0x025C0500;  // hot key 0, its contact at +4

class CallSignalRead : public test::CodecTest {
 protected:
  void SetUp() override {
    CodecTest::SetUp();
    ASSERT_TRUE(InitAllData());
    test::MakeSweepBase(Live());
    // Hot key 0 calls a contact, so that its contact number is one.
    Live().RadioData.OneKeyData.OneKeys[0].CallAttr = 2;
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
      // List numbers past their lists, not the none the write sends: not read as none.
      {"channel 2-tone decode entry 0x20", kAtChannel0 + 18, {0x20},
       [](const Codeplug& c) -> double { return c.Channels[0].R2ToneDecGroup; }, 16, ": 33 -> 16"},
      {"channel group list byte 250", kAtChannel0 + 28, {250},
       [](const Codeplug& c) -> double { return c.Channels[0].GroupID; }, 250, ": 251 -> 250"},
      // A setting that names a record in use or none: past its list, none, as the record
      // nearest it is not in use (one line from the value read to the value taken).
      {"UHF auto-repeater offset byte 254", kAtSettings + 0x9C, {254},
       [](const Codeplug& c) -> double { return c.RadioData.option.UhfAutoRep; }, 0, ": 255 -> 0"},
      {"priority zone B byte 252", kAtSettings + 0xA0, {252},
       [](const Codeplug& c) -> double { return c.RadioData.option.PriZoneB; }, 0, ": 253 -> 0"},
      {"start channel A byte 250", kAtSettings + 0xBB, {250},
       [](const Codeplug& c) -> double { return c.OptionalEx.StartCurChan1; }, 250, ": 251 -> 250"},
      {"scan priority channel 1 word 4001", kAtScanList0 + 2, {0xA1, 0x0F},
       [](const Codeplug& c) -> double { return c.ScanLists[0].ScanSet.Scn_PriorityCH1; }, 4001, ": 4002 -> 4001"},
      {"APRS report channel word 0xFFFF", kAtAprs + 0x40, {0xFF, 0xFF},
       [](const Codeplug& c) -> double { return c.Aprs.DigiUpChan[0]; }, 4002, ": 32767 -> 4002"},
      {"hot key contact FE FF FF FF", kAtHotKey0 + 4, {0xFE, 0xFF, 0xFF, 0xFF},
       [](const Codeplug& c) -> double { return c.RadioData.OneKeyData.OneKeys[0].CallList; }, 10000,
       ": 2147483647 -> 10000"},
      // Digits that spell no number are no value: not set, listed with the digits themselves.
      {"APRS report ID 1A 00 00 00", kAtAprs + 0x50, {0x1A, 0x00, 0x00, 0x00},
       [](const Codeplug& c) -> double { return c.Aprs.DigiUpId1[0]; }, 0, ": 1A000000 -> 0"},
      {"APRS frequency 14 4A 90 00", kAtAprs + 0x01, {0x14, 0x4A, 0x90, 0x00},
       [](const Codeplug& c) { return c.Aprs.AprsTxFreq; }, 0, ": 144A9000 -> 0"},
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
