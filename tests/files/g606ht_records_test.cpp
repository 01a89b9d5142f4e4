/*
 * Checks that a record packed to bytes unpacks to equal fields, that its packed size and field
 * offsets hold, and that a blob cut short or too long is refused with position and output
 * untouched.
 */
#include "files/g606ht_records.h"

#include <gtest/gtest.h>

namespace tz::test {
namespace {

TEST(G606HTRecords, OneLayoutServesWritingAndReading) {
  G606HT_RadioData r{};
  r.Model.Assign("G606HTE");
  r.Band = 5;
  r.option.File_Optimization = 1;
  r.option.VfoScanFreq[2] = 146.52f;
  r.alert_Information.AlarmContact.Code = 1234567;
  r.OneKeyData.OneKeys[17].CallList = -2;
  const std::vector<std::uint8_t> bytes = PackRecord(r);
  // Fatal on a mismatch, as the next check indexes byte 9937.
  ASSERT_EQ(bytes.size(), 12642u);
  EXPECT_EQ(bytes[9937], 1);  // the last layout flag closes the general settings
  EXPECT_EQ(PackedOffsetOf<G606HT_Option>("VfoScanFreq"), 189u);
  EXPECT_EQ(PackedOffsetOf<G606HT_Aprs>("DigiAprsSlot"), 44u);
  EXPECT_EQ(PackedOffsetOf<G606HT_Zone>("ZoneName"), 520u);
  EXPECT_EQ(PackedOffsetOf<G606HT_ScanList>("CH_Count"), 32u);

  G606HT_RadioData back{};
  ASSERT_TRUE(UnpackRecord(bytes.data(), bytes.size(), back));
  EXPECT_TRUE(FieldsEqual(back, r));
  EXPECT_FALSE(UnpackRecord(bytes.data(), bytes.size() - 1, back));
}

TEST(G606HTRecords, SpareBlobsCarryASixteenBitLength) {
  SpareBlob blob{1, {7, 8, 9}};
  std::vector<std::uint8_t> out;
  ASSERT_TRUE(PutVarBlob(out, blob));
  // The first number and the length take two bytes each, low byte first: length 3 is 3, 0.
  EXPECT_EQ(out, (std::vector<std::uint8_t>{1, 0, 3, 0, 7, 8, 9}));

  SpareBlob back;
  std::size_t pos = 0;
  ASSERT_TRUE(GetVarBlob(out.data(), out.size(), pos, back));
  EXPECT_EQ(back, blob);
  EXPECT_EQ(pos, out.size());
  // The read above left the position at 7.
  pos = 0;
  EXPECT_FALSE(GetVarBlob(out.data(), out.size() - 1, pos, back));  // runs out
  EXPECT_EQ(pos, 0u);

  // One byte more than the 65535 a 16-bit length can state.
  SpareBlob tooLong{1, std::vector<std::uint8_t>(0x10000)};
  std::vector<std::uint8_t> none;
  EXPECT_FALSE(PutVarBlob(none, tooLong));
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace tz::test
