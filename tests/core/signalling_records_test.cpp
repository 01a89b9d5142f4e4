/*
 * Pins the packed layout of the signalling, alert and one-key records, and of the two radio data
 * records that contain them. Fixed sizes and offsets catch a moved field, round trips catch a lost
 * one, and two hand-written byte lists check the encoding itself. Further tests show that
 * whole-record comparison reaches deeply nested fields and that alternative accessor names share
 * one byte. Because the large records nest the smaller ones, a size change in a small record also
 * shifts offsets in the large ones.
 */
#include <gtest/gtest.h>

#include "core/records/alert_records.h"
#include "core/records/radio_data.h"
#include "core/records/signalling_records.h"
#include "tests/core/record_test_support.h"

namespace tz {
namespace {

using test::ExpectOffsets;
using test::FirstPackedByteWritten;

TEST(SignallingRecords, PackedSizes) {
  EXPECT_EQ(PackedSize<Tone5Infomation2>(), 48u);
  EXPECT_EQ(PackedSize<Tone5Info>(), 72u);
  EXPECT_EQ(PackedSize<Tone5Data>(), 8192u);
  EXPECT_EQ(PackedSize<DTMFCodeEntry>(), 18u);
  EXPECT_EQ(PackedSize<DTMFData>(), 399u);
  EXPECT_EQ(PackedSize<tone2inf>(), 44u);
  EXPECT_EQ(PackedSize<Tone2Data>(), 1096u);
  EXPECT_EQ(PackedSize<Tone2_Decode>(), 53u);
  EXPECT_EQ(PackedSize<alert_Information>(), 1149u);
  EXPECT_EQ(PackedSize<QuickCallEntry>(), 4u);
  EXPECT_EQ(PackedSize<StatusTextEntry>(), 36u);
  EXPECT_EQ(PackedSize<OneKeyEntry>(), 18u);
  EXPECT_EQ(PackedSize<OneKeyData>(), 1600u);
  EXPECT_EQ(PackedSize<OldOneKeyData>(), 1492u);
  // The older record is 292 bytes longer: it has 400 bytes of Numbers that the newer one lacks,
  // while its one-key part is 108 bytes shorter (1492 against 1600).
  EXPECT_EQ(PackedSize<RadioData>(), 12689u);
  EXPECT_EQ(PackedSize<OldRadioData>(), 12981u);
}

TEST(SignallingRecords, PackedOffsets) {
  // The nested arrays can be checked from the gaps: 816 - 48 = 768 bytes hold 16 entries of 48,
  // and 8160 - 960 = 7200 bytes hold 100 entries of 72.
  ExpectOffsets<Tone5Data>({{"UncodeTones_Reserved", 5},
                            {"EncodeDelay", 11},
                            {"FirstDelay", 15},
                            {"FirstDelayAfterStop", 27},
                            {"UncodeTones2", 29},
                            {"DecodeOptionMask", 36},
                            {"Reserved", 38},
                            {"DecodeOptionFlag", 46},
                            {"Tone5Infomation2", 48},
                            {"Tone5InfoStart", 816},
                            {"Tone5InfoEnd", 888},
                            {"Tone5Info", 960},
                            {"CurTone5DefineTS", 8160}});
  ExpectOffsets<Tone5Infomation2>({{"ToneCount", 2}, {"Tones", 3}, {"ToneShow", 16}, {"Reserved", 32}});
  ExpectOffsets<Tone5Info>({{"CodeType", 4}, {"ToneLong", 7}, {"Tones", 8}, {"ToneShow", 48}, {"Reserved", 56}});
  // The first 288 bytes are 16 code entries of 18 bytes; the start, end, kill and stun codes
  // follow in the same 18-byte steps.
  ExpectOffsets<DTMFData>({{"DTMFEncStart", 288},
                           {"DTMFEncEnd", 306},
                           {"DTMFKill", 324},
                           {"DTMFStun", 342},
                           {"InterCode", 360},
                           {"DTMF_DECTM", 370},
                           {"DTMFID", 372},
                           {"DTMF_Beep", 375},
                           {"D_Code", 385},
                           {"Reserved", 387}});
  ExpectOffsets<Tone2Data>({{"Decode_ACK", 16}, {"DecodeType", 23}, {"Reserved", 24}, {"tone2inf", 40}});
  ExpectOffsets<tone2inf>({{"FirstTone", 4}, {"SecondTone", 12}, {"ToneShow", 20}, {"Reserved", 28}});
  ExpectOffsets<Tone2_Decode>(
      {{"FirstTone", 4}, {"SecondTone", 12}, {"Decode_ACK", 20}, {"ToneShow", 21}, {"Reserved", 37}});
  ExpectOffsets<alert_Information>({{"AnaChan", 12},
                                    {"DigiChan", 20},
                                    {"DigiAlarmRevEn", 38},
                                    {"AlarmContact", 40},
                                    {"SMS_Str", 149},
                                    {"D_Stun_Str", 399},
                                    {"D_Kill_Str", 649},
                                    {"D_Awake_Str", 899}});
  ExpectOffsets<OneKeyEntry>(
      {{"CallList", 6}, {"CallKind", 10}, {"Content_ID", 12}, {"Call_ID_Index", 14}, {"Content_Index", 16}});
  ExpectOffsets<OneKeyData>({{"QiuckCall", 0}, {"StatusInformation", 16}, {"OneKeys", 1168}});
  // Each part starts where the one before it ends: 14 + 8192 = 8206, then 8206 + 399 = 8605, and
  // so on up to 11089 + 1600 = 12689.
  ExpectOffsets<RadioData>({{"Band", 8},
                            {"Version", 10},
                            {"Tone5Data", 14},
                            {"DTMFData", 8206},
                            {"Tone2Data", 8605},
                            {"option", 9701},
                            {"alert_Information", 9940},
                            {"OneKeyData", 11089}});
  // Numbers pushes each of the following parts 400 bytes further back than in RadioData, so
  // Tone5Data starts at 414 instead of 14.
  ExpectOffsets<OldRadioData>({{"Numbers", 14},
                               {"Tone5Data", 414},
                               {"DTMFData", 8606},
                               {"Tone2Data", 9005},
                               {"option", 10101},
                               {"alert_Information", 10340},
                               {"OneKeyData", 11489}});
}

// The fixture carries only the type; adding a record to SignallingTypes is enough to have it
// round-tripped.
template <class R>
class SignallingRoundTrip : public ::testing::Test {};
using SignallingTypes = ::testing::Types<Tone5Data, DTMFData, Tone2Data, Tone2_Decode, alert_Information, OneKeyData,
                                         OldOneKeyData, RadioData, OldRadioData>;
TYPED_TEST_SUITE(SignallingRoundTrip, SignallingTypes);

TYPED_TEST(SignallingRoundTrip, EdgeValuesSurvive) {
  test::ExpectRoundTrip<TypeParam>(3);
  test::ExpectRoundTrip<TypeParam>(11);
}

TEST(SignallingRecords, HandCheckedDecodeEntryBytes) {
  Tone2_Decode d{};
  d.ID = 15;
  // A negative value shows the two's complement form: -1 in 16 bits is FF FF.
  d.Valid = -1;
  d.FirstTone = 1000.0;
  d.SecondTone = 0.5;
  d.Decode_ACK = 2;
  // Two letters in a 16-byte field: the other 14 bytes must be packed as blanks, not as NULs.
  d.ToneShow.Assign("AB");
  const std::vector<std::uint8_t> expected = {
      0x0F, 0x00, 0xFF, 0xFF,                          // ID, Valid
      0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x8F, 0x40,  // 1000.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,  // 0.5
      0x02,                                            // Decode_ACK
      'A',  'B',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ',  ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
      0,    0,    0,    0,    0,    0,    0,    0,    0,   0,   0,   0,   0,   0,   0,   0,
  };
  // Comparing the whole vector also checks the length of 53 bytes, so a stray padding byte would
  // fail here.
  EXPECT_EQ(PackRecord(d), expected);
}

TEST(SignallingRecords, RadioDataBeginsWithTheFourteenByteHeader) {
  auto r = std::make_unique<RadioData>();
  // AssignEnded writes a NUL after the text and blanks after that, whereas Assign leaves out the
  // NUL. The eight model bytes are therefore TZ741, one NUL and two blanks.
  r->Model.AssignEnded("TZ741");
  r->Band = 0x0102;
  r->Version.Assign("V200");
  // Ptt_ID is the first byte of Tone5Data, so finding 0x77 at byte 14 proves that the header is
  // exactly 14 bytes long with no padding after it.
  r->Tone5Data.Ptt_ID = 0x77;
  std::vector<std::uint8_t> b = PackRecord(*r);
  const std::vector<std::uint8_t> head = {'T', 'Z', '7', '4', '1', 0, ' ', ' ', 0x02, 0x01, 'V', '2', '0', '0', 0x77};
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin(), b.begin() + 15), head);
}

TEST(SignallingRecords, WholeRecordComparisonReachesTheLastNestedField) {
  auto a = std::make_unique<RadioData>();
  auto b = std::make_unique<RadioData>();
  // Two fresh records must compare equal first; otherwise the inequalities below would prove
  // nothing.
  EXPECT_TRUE(FieldsEqual(*a, *b));
  // The last field of the last one-key entry lies at the very end of the record, so a comparison
  // that stops early would miss it.
  b->OneKeyData.OneKeys[kOneKeyCount - 1].Content_Index = -1;
  EXPECT_FALSE(FieldsEqual(*a, *b));
  *b = *a;
  // The copy just above made the records equal again, so this one reserved byte is the only
  // difference left to find.
  b->Tone5Data.Tone5Info[kTone5CodeCount - 1].Reserved[15] = 1;
  EXPECT_FALSE(FieldsEqual(*a, *b));

  auto oldA = std::make_unique<OldRadioData>();
  auto oldB = std::make_unique<OldRadioData>();
  oldB->OneKeyData.OneKeys[kOldOneKeyCount - 1].Content_Index = -1;
  EXPECT_FALSE(FieldsEqual(*oldA, *oldB));
  // Undoes the first difference, so that the next check depends on Numbers alone.
  oldB->OneKeyData = oldA->OneKeyData;
  oldB->Numbers[99] = 1;
  EXPECT_FALSE(FieldsEqual(*oldA, *oldB));
}

TEST(SignallingNames, FileStreamAndEditorNamesOfTheDecodeSwitches) {
  struct Case {
    const char* name;
    void (*set)(Tone5Data&);
    std::size_t offset;
  };
  // The names come in pairs, two for the mask at 36 and two for the flag at 46. The second table
  // column writes through the accessor, and the third says which packed byte has to change.
  const Case cases[] = {
      {"SwitchBits", [](Tone5Data& t) { t.SwitchBits() = 0x7F; }, 36},
      {"UncodeDigitMask", [](Tone5Data& t) { t.UncodeDigitMask() = 0x7F; }, 36},
      {"SwitchFlag", [](Tone5Data& t) { t.SwitchFlag() = 1; }, 46},
      {"ShowAnyId", [](Tone5Data& t) { t.ShowAnyId() = 1; }, 46},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstPackedByteWritten<Tone5Data>(c.set), c.offset);
  }
  Tone5Data t{};
  // Reads go through the const overloads here, which must return the same fields as the writable
  // ones used in the table.
  const Tone5Data& ct = t;
  EXPECT_EQ(&ct.SwitchBits(), &t.DecodeOptionMask);
  EXPECT_EQ(&ct.ShowAnyId(), &t.DecodeOptionFlag);
}

}  // namespace
}  // namespace tz
