/*
 * Pins the packed byte layout of the channel, zone, scan list, roaming, FM and AM records and
 * checks that packing loses nothing. Three approaches complement each other: offsets computed from
 * the field list are compared with written-out tables, a byte pattern is unpacked and packed again
 * for each record type, and records filled with edge values are packed, looked at byte by byte in
 * places, and read back. FieldsEqual is tested for finding a difference as well as for equality.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/records/channel_records.h"

namespace tz {
namespace {

using Layout = std::vector<std::pair<std::string, std::size_t>>;

// Every field of R with its packed offset, in field-list order.
template <class R>
Layout PackedLayout() {
  // The offset is a running sum of packed field sizes, so compiler padding has no part in it: ID
  // at 0 takes 2 bytes and puts Valid at 2. A field inserted, resized or moved shifts the entries
  // after it and shows up by name.
  Layout out;
  std::size_t offset = 0;
  R r{};
  ForEachField(r, [&](const char* name, const auto& f) {
    // The name is recorded before the offset moves on, so each entry holds where its field starts.
    // The visitor gets a const reference, which has to be stripped to reach the type PackedSize
    // measures.
    out.emplace_back(name, offset);
    offset += PackedSize<std::remove_cvref_t<decltype(f)>>();
  });
  return out;
}

TEST(ChannelRecords, ChannelDataLayoutIsTheFileLayout) {
  // Differences between neighbours give the field sizes: RX_Fre runs from 4 to 12, so 8 bytes, and
  // Name from 92 to 108, so 16. The last field has no neighbour; the total of 223 below fixes
  // Reserved at 76 bytes.
  const Layout expected = {
      {"ID", 0}, {"Valid", 2}, {"RX_Fre", 4}, {"Dup", 12}, {"Offset_Fre", 14}, {"Type", 22}, {"Power", 24},
      {"WN", 26}, {"Invert", 28}, {"OVIE", 30}, {"OacsuSet", 32}, {"TalkAround", 34}, {"Dec_Type", 36},
      {"Dec_CTCSS", 38}, {"Dec_DCS", 40}, {"Enc_Type", 42}, {"Enc_CTCSS", 44}, {"Enc_DCS", 46},
      {"Define_CTCSS", 48}, {"Call_ID", 50}, {"Own_ID", 54}, {"Ptt_ID", 56}, {"RepLock", 58}, {"SQLCON", 60},
      {"ScanList", 62}, {"GroupID", 64}, {"RPGA", 66}, {"RPGRCODE_2T", 68}, {"RPGRCODE_5T", 70},
      {"DTMFCode", 72}, {"CC", 74}, {"Slot", 76}, {"TDMA", 78}, {"TRUNK", 80}, {"BS_Mode", 82}, {"EMG_Key", 84},
      {"Alone", 86}, {"Reserved_EMG_Code", 88}, {"EMG_Kind", 90}, {"Name", 92}, {"Call_ID_Index", 108},
      {"GroupID_Index", 112}, {"R2ToneDecGroup", 114}, {"link_measure", 116}, {"simplex", 117},
      {"AprsUpKind", 118}, {"AprsUpDate", 119}, {"DigiAprsUpDate", 120}, {"DigiAprsUpNum", 121},
      {"Offset_Fre_Ex", 122}, {"CurRoamZone", 124}, {"Response", 125}, {"DisturE", 126}, {"DisturFreq", 127},
      {"dup_call", 128}, {"closure", 129}, {"tx_int", 130}, {"roam_forbid", 131}, {"NormalEmgCode", 132},
      {"mul_emg", 133}, {"random_emg", 134}, {"set_tdma_item_en", 135}, {"msg_rec", 136}, {"ExtFlag1", 137},
      {"ExtNumber1", 138}, {"ExtNumber2", 139}, {"ExtFlag2", 140}, {"ChannelAlias", 141}, {"ExtFlag3", 142},
      {"ExtFlag4", 143}, {"ExtChoice8", 144}, {"Arc4Key", 145}, {"EncryptType", 146}, {"Reserved", 147},
  };
  EXPECT_EQ(PackedLayout<ChannelData>(), expected);
  static_assert(PackedSize<ChannelData>() == 223);
}

TEST(ChannelRecords, ZoneAndScanListLayoutsAreTheFileLayouts) {
  // CH_Index spans 6 to 506, which is 250 members of two bytes each.
  const Layout zone = {
      {"ID", 0},          {"Valid", 2},         {"CH_Count", 4},     {"CH_Index", 6},  {"CurWorkCH", 506},
      {"CurWorkCH_Sub", 508}, {"Reserved", 510}, {"ZoneName", 520}, {"Reserved2", 536}, {"ZoneHide", 547},
      {"Reserved3", 548},
  };
  EXPECT_EQ(PackedLayout<zones>(), zone);
  static_assert(PackedSize<zones>() == 612);

  // ScanSet appears as one field from 21 to 35, because the field walk does not descend into it;
  // its 14 bytes must match the ScanSettings total checked below.
  const Layout scan = {
      {"ID", 0},         {"Valid", 2},       {"Name", 4},        {"Reserved_Name", 20}, {"ScanSet", 21},
      {"CH_Count", 35},  {"Zone_Index", 37}, {"CH_Index", 137}, {"Reserved", 237},
  };
  EXPECT_EQ(PackedLayout<ScanList>(), scan);
  static_assert(PackedSize<ScanList>() == 301);

  // Offsets inside the scan settings, which start at 21 in the scan list.
  const Layout settings = {
      {"Scn_Mode", 0},          {"Scn_PriorityCh", 1},    {"Scn_PriorityCH1", 2}, {"Scn_PriorityCH2", 4},
      {"Scn_RevertCh", 6},      {"Scn_LookBackTimeA", 7}, {"Scn_LookBackTimeB", 8}, {"Scn_DropoutDelay", 9},
      {"Scn_DwellTime", 10},    {"Scn_Time1", 11},        {"Scn_Time2", 12},       {"Scn_Seconds", 13},
  };
  EXPECT_EQ(PackedLayout<ScanSettings>(), settings);
  static_assert(PackedSize<ScanSettings>() == 14);

  // RxFre starts at 6, where only a packed layout would put an 8-byte field.
  const Layout fm = {{"ID", 0}, {"Valid", 2}, {"Scan", 4}, {"RxFre", 6}, {"Reserved", 14}};
  EXPECT_EQ(PackedLayout<Fmdata>(), fm);
  static_assert(PackedSize<Fmdata>() == 30);
}

// Every byte of a packed record, reserved bytes included, survives a read and a write.
template <class R>
class EveryByteKept : public ::testing::Test {};
using AllRecords = ::testing::Types<ChannelData, zones, ScanList, Wander_Channel, Cur_RomaZones, Fmdata,
                                    AmChannelData, ZoneBarData>;
TYPED_TEST_SUITE(EveryByteKept, AllRecords);

TYPED_TEST(EveryByteKept, UnpackThenPackGivesTheSameBytes) {
  std::vector<std::uint8_t> bytes(PackedSize<TypeParam>());
  // The pattern starts 3, 10, 17. Since 7 is odd, the values repeat only after 256 bytes, so bytes
  // that are swapped, shifted or dropped give a different result.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
  TypeParam r{};
  // The fields receive arbitrary values here, not sensible ones, so this also shows that unpacking
  // neither rejects nor corrects what it reads.
  ASSERT_TRUE(UnpackRecord(bytes.data(), bytes.size(), r));
  EXPECT_EQ(PackRecord(r), bytes);
}

TEST(ChannelRecords, ChannelWithEdgeValuesReadsBackIdentical) {
  ChannelData c{};
  c.ID = 4002;
  c.Valid = 1;
  // Neither 438.12345 nor -0.6 has an exact binary form, so a detour through single precision
  // would change them.
  c.RX_Fre = 438.12345;
  c.Offset_Fre = -0.6;
  c.Dec_DCS = 0x0213;  // D023 inverted
  c.Define_CTCSS = 2511;
  c.Call_ID = -1;
  c.Call_ID_Index = -1;
  c.GroupID_Index = -1;
  c.Offset_Fre_Ex = -128;
  c.Name.Assign("ABCDEFGHIJKLMNOP");  // fills all 16 bytes: no NUL
  c.EncryptType = 1;
  // First and last reserved bytes get different values, so both ends of the array are pinned, at
  // 147 and 222.
  c.Reserved.front() = 0xA5;
  c.Reserved.back() = 0xFF;

  std::vector<std::uint8_t> b = PackRecord(c);
  ASSERT_EQ(b.size(), 223u);
  EXPECT_EQ(std::string(b.begin() + 92, b.begin() + 108), "ABCDEFGHIJKLMNOP");
  // 0x0213 is stored low byte first: 0x13 at 40, then 0x02 at 41.
  EXPECT_EQ(b[40], 0x13);
  EXPECT_EQ(b[41], 0x02);
  EXPECT_EQ(b[108], 0xFF);  // Call_ID_Index -1, all four bytes
  EXPECT_EQ(b[111], 0xFF);
  // As a 16-bit value -128 is 0xFF80, so the low byte 0x80 comes first and the sign fills the
  // second byte.
  EXPECT_EQ(b[122], 0x80);  // Offset_Fre_Ex -128
  EXPECT_EQ(b[123], 0xFF);
  EXPECT_EQ(b[147], 0xA5);
  EXPECT_EQ(b[222], 0xFF);

  ChannelData back{};
  ASSERT_TRUE(UnpackRecord(b.data(), b.size(), back));
  EXPECT_TRUE(FieldsEqual(c, back));
  EXPECT_EQ(back.Name.Text(), "ABCDEFGHIJKLMNOP"_cp);

  // Changed-data detection sees the last reserved byte too.
  back.Reserved.back() = 0;
  EXPECT_FALSE(FieldsEqual(c, back));
}

TEST(ChannelRecords, ZoneAndScanListMembersReadBackIdentical) {
  zones z{};
  z.ID = 1;
  z.Valid = 1;
  z.CH_Count = 2;
  // Filling with -1 first marks all slots as unused; the two real members then overwrite the
  // front, in line with CH_Count.
  z.CH_Index.fill(-1);
  z.CH_Index[0] = 3999;
  z.CH_Index[1] = kVfoB;
  z.CurWorkCH = 3999;
  z.CurWorkCH_Sub = kVfoB;
  z.ZoneName.AssignEnded("Zone 1");
  z.ZoneHide = 1;
  z.Reserved3.back() = 0x5A;
  std::vector<std::uint8_t> zb = PackRecord(z);
  ASSERT_EQ(zb.size(), 612u);
  // 3999 is 0x0F9F. Member 2, the first unused one, lies at 6 + 2 * 2 = 10, and the last byte of
  // member 249 at 505.
  EXPECT_EQ(zb[6], 0x9F);  // 3999 little-endian
  EXPECT_EQ(zb[7], 0x0F);
  EXPECT_EQ(zb[10], 0xFF);  // first unused member
  EXPECT_EQ(zb[505], 0xFF);  // last member
  // The explicit length 7 keeps the NUL in the expected string; without it the terminator after
  // the name would go unchecked.
  EXPECT_EQ(std::string(zb.begin() + 520, zb.begin() + 527), std::string("Zone 1\0", 7));
  EXPECT_EQ(zb[547], 1);
  zones zback{};
  ASSERT_TRUE(UnpackRecord(zb.data(), zb.size(), zback));
  EXPECT_TRUE(FieldsEqual(z, zback));

  ScanList s{};
  s.ID = 250;
  s.Valid = 1;
  // Sixteen characters fill Name up to offset 20, so the 'x' checked there shows that the name
  // does not spill into Reserved_Name.
  s.Name.Assign("0123456789ABCDEF");
  s.Reserved_Name.Assign("x");
  s.ScanSet.Scn_PriorityCH1 = 4001;  // channel slot 3999
  s.ScanSet.Scn_PriorityCH2 = 1;
  s.ScanSet.Scn_LookBackTimeA = 50;
  s.ScanSet.Scn_Seconds = 30;
  s.CH_Count = 50;
  for (int i = 0; i < kScanMemberCount; ++i) {
    // Rising channel indexes against a constant -1 for the zones make a mix-up of the two arrays
    // visible.
    s.CH_Index[i] = static_cast<std::int16_t>(i);
    s.Zone_Index[i] = -1;
  }
  s.Reserved.back() = 0xFF;
  std::vector<std::uint8_t> sb = PackRecord(s);
  ASSERT_EQ(sb.size(), 301u);
  EXPECT_EQ(sb[20], 'x');
  // Scn_PriorityCH1 is at 2 within the settings, which start at 21, hence 23; 4001 is 0x0FA1.
  // Scn_Seconds follows the same way at 21 + 13 = 34.
  EXPECT_EQ(sb[23], 0xA1);  // 4001 little-endian
  EXPECT_EQ(sb[24], 0x0F);
  EXPECT_EQ(sb[34], 30);
  EXPECT_EQ(sb[35], 50);
  EXPECT_EQ(sb[37], 0xFF);
  EXPECT_EQ(sb[137 + 2 * 49], 49);  // last member
  ScanList sback{};
  ASSERT_TRUE(UnpackRecord(sb.data(), sb.size(), sback));
  EXPECT_TRUE(FieldsEqual(s, sback));
  // Scn_Time2 was left at 0, so this single change shows that the comparison looks inside the
  // nested settings.
  sback.ScanSet.Scn_Time2 = 1;
  EXPECT_FALSE(FieldsEqual(s, sback));
}

TEST(ChannelRecords, SmallRecordsReadBackIdentical) {
  Fmdata fm{};
  fm.ID = 101;
  fm.Valid = 1;
  fm.Scan = 1;
  fm.RxFre = 108.0;
  // Setting the very last reserved byte makes a copy that stops short fail the comparison.
  fm.Reserved.back() = 0xEE;
  Fmdata fmBack{};
  std::vector<std::uint8_t> fb = PackRecord(fm);
  ASSERT_TRUE(UnpackRecord(fb.data(), fb.size(), fmBack));
  EXPECT_TRUE(FieldsEqual(fm, fmBack));

  Cur_RomaZones rz{};
  rz.ID = 64;
  rz.Valid = 1;
  rz.Name.Assign("Roam Zone 64");
  rz.RomaCH_Count = 64;
  // Counting down from 249 gives each member its own value, different from its position, so
  // reordered members cannot compare equal.
  for (int i = 0; i < kRoamZoneMemberCount; ++i) rz.RomaCH_Index[i] = static_cast<std::int16_t>(249 - i);
  rz.Reserved.back() = 1;
  Cur_RomaZones rzBack{};
  std::vector<std::uint8_t> rb = PackRecord(rz);
  ASSERT_TRUE(UnpackRecord(rb.data(), rb.size(), rzBack));
  EXPECT_TRUE(FieldsEqual(rz, rzBack));

  Wander_Channel w{};
  w.Valid = 1;
  w.RX_Freq = 439.9875;
  w.TX_Freq = 430.0125;
  w.CC = 15;
  w.Slot = 1;
  w.WCName.AssignEnded("Roam Channel 1");
  Wander_Channel wBack{};
  std::vector<std::uint8_t> wb = PackRecord(w);
  ASSERT_TRUE(UnpackRecord(wb.data(), wb.size(), wBack));
  EXPECT_TRUE(FieldsEqual(w, wBack));

  AmChannelData am{};
  am.ID = 101;
  am.Valid = 1;
  am.RxFre = 136.975;
  am.Name.Assign("AIR");
  am.Reserved.back() = 0x7F;
  AmChannelData amBack{};
  std::vector<std::uint8_t> ab = PackRecord(am);
  ASSERT_TRUE(UnpackRecord(ab.data(), ab.size(), amBack));
  EXPECT_TRUE(FieldsEqual(am, amBack));
}

TEST(ChannelRecords, AZoneBarsLayoutAndComparisonAreItsFields) {
  ZoneBarData a{};
  a.Enable = 1;
  a.ZoneIndex = 254;
  a.LatDeg = 89;
  a.LonDeg = -179;
  a.LonEW = 1;
  a.Radius = -1;
  // The copy starts out equal, so the later change of Radius from -1 to 0 is the only thing that
  // can make the comparison fail.
  ZoneBarData b = a;
  EXPECT_TRUE(FieldsEqual(a, b));
  EXPECT_EQ(PackRecord(a), PackRecord(b));
  // The offset is looked up by field name, which ties the name Radius to byte 18 of the packed
  // record.
  EXPECT_EQ(PackedOffsetOf<ZoneBarData>("Radius"), 18u);
  b.Radius = 0;
  EXPECT_FALSE(FieldsEqual(a, b));
}

}  // namespace
}  // namespace tz
