// The FM and AM channels, the scan lists, the zone bars and the encryption code pairs.
#include <gtest/gtest.h>

#include "codec/code_pair_codec.h"
#include "codec/fm_am_codec.h"
#include "codec/memory_map.h"
#include "codec/scan_codec.h"
#include "codec/zone_bar_codec.h"
#include "tests/codec/codec_fixture.h"

namespace tz {
namespace {

using test::Bytes;
using test::Field;
using test::ReadBytes;

std::int32_t ScanAt(int k) { return 0x01080000 + (k / 16) * 0x40000 + (k % 16) * 0x200; }

class ListCodecs : public test::CodecTest {};

TEST_F(ListCodecs, FmChannels) {
  auto& fm = Live().FmChannels;
  fm[0].Valid = 1, fm[0].Scan = 1, fm[0].RxFre = 87.5;
  fm[9].Valid = 1, fm[9].RxFre = 108.0;
  fm[10].Scan = 1, fm[10].RxFre = 99.9;  // not in use: writes nothing
  fm[kFmVfo].Valid = 1, fm[kFmVfo].RxFre = 76.0;
  SetCommDataByFM();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(ReadBytes(0x02480000, 4), (Bytes{0x00, 0x87, 0x50, 0x00}));
  EXPECT_EQ(ReadBytes(0x02480024, 3), (Bytes{0x01, 0x08, 0x00}));
  EXPECT_EQ(ReadBytes(0x02480028, 3), (Bytes{0, 0, 0}));
  EXPECT_EQ(ReadBytes(0x02480200, 3), (Bytes{0x00, 0x76, 0x00}));
  EXPECT_EQ(ReadBytes(0x02480210, 2), (Bytes{0x01, 0x02}));
  EXPECT_EQ(ReadBytes(0x02480220, 2), (Bytes{0x01, 0x00}));
  EXPECT_TRUE(test::BlockMarked(0x02480220));

  // The VFO entry reads in use and not scanned whatever the radio holds; a frequency that
  // is not decimal reads as not in use and keeps the old value.
  test::PutBytes(0x02480008, {0x8A, 0x00, 0x00});
  test::PutBytes(0x02480210, {0x05, 0x00});
  Live() = Blank();
  fm[2].RxFre = 95.0;
  fm[kFmVfo].Scan = 1;
  GetFMFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  EXPECT_EQ(fm[0].Valid, 1);
  EXPECT_EQ(fm[0].Scan, 1);
  EXPECT_DOUBLE_EQ(fm[0].RxFre, 87.5);
  EXPECT_EQ(fm[2].Valid, 0);
  EXPECT_DOUBLE_EQ(fm[2].RxFre, 95.0);
  EXPECT_EQ(fm[9].Valid, 0);
  EXPECT_EQ(fm[kFmVfo].Valid, 1);
  EXPECT_EQ(fm[kFmVfo].Scan, 0);
  EXPECT_DOUBLE_EQ(fm[kFmVfo].RxFre, 76.0);
}

TEST_F(ListCodecs, FmFrequencyBeyondSixDigitsFailsTheWrite) {
  Live().FmChannels[3].Valid = 1;
  Live().FmChannels[3].RxFre = 10000.0;
  SetCommDataByFM();
  EXPECT_FALSE(CodecState().EncodeOK);
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByFMError\nFM Channel List, record 4, field RxFre"});
}

TEST_F(ListCodecs, AmChannelsAreAlwaysSent) {
  Marking().TransferMarking = false;
  Marking().FactoryTestOpen = true;
  Marking().TestKindFlags.fill(0);
  static std::vector<std::int32_t> marks;
  marks.clear();
  Marking().TestBlockMark = [](std::int32_t b) { marks.push_back(b); };
  auto& am = Live().AmChannels;
  am[2].Valid = 1, am[2].Scan = 1, am[2].RxFre = 118.1, am[2].Name.Assign("TOWER");
  am[kAmVfo].Valid = 1, am[kAmVfo].RxFre = 121.5;
  SetCommDataByAM();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(ReadBytes(0x02BC0040, 21), test::Cat({{0x11, 0x81, 0x00, 0x00}, Field("TOWER", 17)}));
  EXPECT_EQ(ReadBytes(0x02BC1000, 4), (Bytes{0x12, 0x15, 0x00, 0x00}));
  EXPECT_EQ(ReadBytes(0x02BC1020, 1), Bytes{0x04});
  EXPECT_EQ(ReadBytes(0x02BC1040, 1), Bytes{0x04});
  for (std::int64_t a : {0x02BC0040, 0x02BC0050, 0x02BC1000, 0x02BC1030, 0x02BC1050})
    EXPECT_NE(std::find(marks.begin(), marks.end(), a / 16), marks.end()) << std::hex << a;

  Live() = Blank();
  GetAMFromCommData();
  EXPECT_EQ(am[2].Valid, 1);
  EXPECT_EQ(am[2].Scan, 1);
  EXPECT_DOUBLE_EQ(am[2].RxFre, 118.1);
  EXPECT_EQ(am[2].Name.Text(), "TOWER"_cp);
  EXPECT_EQ(am[kAmVfo].Valid, 1);
  EXPECT_DOUBLE_EQ(am[kAmVfo].RxFre, 121.5);
  EXPECT_EQ(am[3].Valid, 0);
}

// A VFO entry not in use goes to the radio as no frequency (the AM VFO is always sent, its
// bytes as the cleared image holds them) and reads back not in use, keeping its other
// fields, instead of in use at a frequency of 0 that the read would take into the band.
TEST_F(ListCodecs, AVfoNotInUseReadsBackNotInUse) {
  auto& fm = Live().FmChannels;
  auto& am = Live().AmChannels;
  fm[kFmVfo] = {};
  fm[kFmVfo].RxFre = 99.5;
  am[kAmVfo] = {};
  am[kAmVfo].RxFre = 120.0;
  am[kAmVfo].Name.Assign("kept");
  SetCommDataByFM();
  SetCommDataByAM();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(ReadBytes(0x02BC1000, 4), (Bytes{0, 0, 0, 0}));
  EXPECT_TRUE(test::BlockMarked(0x02BC1000));
  // One frequency digit in the VFO's bytes is a frequency: the entry is in use.
  test::PutBytes(0x02480202, {0x01});
  GetFMFromCommData();
  GetAMFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  EXPECT_EQ(am[kAmVfo].Valid, 0);
  EXPECT_DOUBLE_EQ(am[kAmVfo].RxFre, 120.0);
  EXPECT_EQ(am[kAmVfo].Name.Text(), "kept"_cp);
  EXPECT_EQ(fm[kFmVfo].Valid, 1);
  EXPECT_DOUBLE_EQ(fm[kFmVfo].RxFre, 0.01);
  test::PutBytes(0x02480202, {0x00});
  GetFMFromCommData();
  EXPECT_EQ(fm[kFmVfo].Valid, 0);
  EXPECT_DOUBLE_EQ(fm[kFmVfo].RxFre, 0.01);
}

TEST_F(ListCodecs, ScanListLayoutAndPriorityChannels) {
  ScanList& l = Live().ScanLists[16];
  l.Valid = 1;
  l.Name.Assign("Scan A");
  l.ScanSet = {1, 2, 0, 4001, 3, 4, 5, 6, 7, 8, 9, 10};
  l.CH_Count = 3;
  l.CH_Index[0] = 0, l.CH_Index[1] = 5, l.CH_Index[2] = 3999;
  l.Zone_Index[0] = 7;
  Live().ScanLists[15] = l;
  Live().ScanLists[15].ScanSet.Scn_PriorityCH1 = 1;
  Live().ScanLists[15].ScanSet.Scn_PriorityCH2 = 2;
  SetCommDataByScan();
  ASSERT_TRUE(CodecState().EncodeOK);
  const std::int32_t a = ScanAt(16);
  ASSERT_EQ(a, 0x010C0000);
  EXPECT_EQ(ReadBytes(a, 15), (Bytes{1, 2, 0xFF, 0xFF, 0xA0, 0x0F, 4, 0, 5, 0, 6, 0, 7, 0, 3}));
  EXPECT_EQ(ReadBytes(a + 15, 17), Field("Scan A", 17));
  EXPECT_EQ(ReadBytes(a + 32, 6), (Bytes{0x00, 0x00, 0x05, 0x00, 0x9F, 0x0F}));
  EXPECT_EQ(ReadBytes(a + 38, 94), test::Repeat(0xFF, 94));
  EXPECT_EQ(ReadBytes(a + 132, 4), (Bytes{8, 9, 10, 0}));
  EXPECT_EQ(ReadBytes(ScanAt(15) + 2, 4), (Bytes{0x00, 0x00, 0x01, 0x00}));
  EXPECT_EQ(ReadBytes(0x024C1340, 3), (Bytes{0x00, 0x80, 0x01}));

  const ScanList sent = l;
  Live() = Blank();
  Live().ScanLists[16].Zone_Index[0] = 9;
  GetScanFromCommData();
  ASSERT_TRUE(CodecState().DecodeOK);
  // The last channel survives as a priority channel; the zone numbers are not carried.
  test::ExpectSameFields(sent, Live().ScanLists[16], {"ID", "Zone_Index"});
  EXPECT_EQ(Live().ScanLists[16].Zone_Index[0], 9);
  EXPECT_EQ(Live().ScanLists[15].ScanSet.Scn_PriorityCH1, 1);
  EXPECT_EQ(Live().ScanLists[15].ScanSet.Scn_PriorityCH2, 2);
}

TEST_F(ListCodecs, ScanListReadRules) {
  test::PutBytes(0x024C1340, {0x07});
  // List 0: a priority word past the last channel (read whole, for the read to take and list)
  // and the word the write sends for none, an empty name. List 1: no members.
  // List 2: a member past the memory channels is read whole, for the read to take it out of
  // the list and list it (DecodeAll).
  test::PutBytes(ScanAt(0) + 2, {0xA1, 0x0F, 0xFF, 0xFF});
  test::PutBytes(ScanAt(0) + 32, {0x01, 0x00, 0xFF, 0xFF});
  test::PutBytes(ScanAt(1) + 32, {0xFF, 0xFF});
  test::PutBytes(ScanAt(2) + 32, {0x02, 0x00, 0xA0, 0x0F, 0x03, 0x00, 0xFF, 0xFF});
  test::PutBytes(ScanAt(2) + 15, Field("Busy", 16));
  GetScanFromCommData();
  const auto& s = Live().ScanLists;
  EXPECT_EQ(s[0].Valid, 1);
  EXPECT_EQ(s[0].ScanSet.Scn_PriorityCH1, 4002);
  EXPECT_EQ(s[0].ScanSet.Scn_PriorityCH2, 0);
  EXPECT_EQ(s[0].Name.Text(), "Scan List 1"_cp);
  EXPECT_EQ(s[1].Valid, 0);
  EXPECT_EQ(s[2].CH_Count, 3);
  EXPECT_EQ(s[2].CH_Index[1], 4000);
  EXPECT_EQ(s[2].Name.Text(), "Busy"_cp);
}

TEST_F(ListCodecs, ScanListWithANegativeMemberFailsTheWrite) {
  Live().ScanLists[0].Valid = 1;
  Live().ScanLists[0].CH_Count = 1;
  Live().ScanLists[1] = Live().ScanLists[0];
  Live().ScanLists[1].CH_Index[0] = -1;
  Live().ScanLists[2] = Live().ScanLists[0];
  SetCommDataByScan();
  EXPECT_FALSE(CodecState().EncodeOK);
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByScanError\nScan List, record 2, field CH_Index[1]"});
  EXPECT_EQ(ReadBytes(0x024C1340, 1), Bytes{0x03});
}

TEST_F(ListCodecs, ZoneBars) {
  ZoneBarData& z = Live().ZoneBars[0];
  z = {1, 254, 31, 45, 99, 1, 121, 30, 50, 0, 1000, {}};
  Live().ZoneBars[31].Radius = 0x01020304;
  Live().ZoneBars[31].ZoneBarName.Assign("not sent");
  Marking().TransferMarking = false;  // sent whatever the factory test chose
  SetCommDataByZoneBars();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(ReadBytes(0x02504000, 16), (Bytes{1, 254, 31, 45, 99, 1, 121, 30, 50, 0, 0, 0, 0xE8, 0x03, 0, 0}));
  EXPECT_FALSE(test::AnyByteSet(0x02504010, 0x02504020));

  const ZoneBarData first = z;
  Live() = Blank();
  GetZoneBarsFromCommData();
  test::ExpectSameFields(first, Live().ZoneBars[0], {"ZoneBarName"});
  EXPECT_EQ(Live().ZoneBars[31].Radius, 0x01020304);
  EXPECT_EQ(Live().ZoneBars[31].ZoneBarName.Text(), ""_cp);

  Live().ZoneBars[3].LatMinFrac = -1;
  SetCommDataByZoneBars();
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByEMG_CodeError\nPosition-Based Zones, record 4, field LatMinFrac"});
}

TEST_F(ListCodecs, EncryptionCodePairs) {
  Live().EMGCodes[0] = {0x1234, 0xFFFF};
  Live().EMGCodes[31] = {0x00FF, 0x0100};
  SetCommDataByEMG_Code1();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(ReadBytes(0x024C1700, 2), (Bytes{0x12, 0x34}));
  EXPECT_EQ(ReadBytes(0x024C1810, 2), (Bytes{0xFF, 0xFF}));
  EXPECT_EQ(ReadBytes(0x024C1700 + 62, 2), (Bytes{0x00, 0xFF}));
  EXPECT_EQ(ReadBytes(0x024C1800 + 31 * 40 + 16, 2), (Bytes{0x01, 0x00}));
  EXPECT_FALSE(test::AnyByteSet(0x024C1800, 0x024C1810));

  Live() = Blank();
  GetEMG_Code1FromCommData();
  EXPECT_EQ(Live().EMGCodes[0].Code_N, 0x1234);
  EXPECT_EQ(Live().EMGCodes[0].Code_E, 0xFFFF);
  EXPECT_EQ(Live().EMGCodes[31].Code_E, 0x0100);

  Live().EMGCodes[1].Code_E = -2;
  SetCommDataByEMG_Code1();
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByEMG_CodeError\nEncryption Codes, record 2, field Code_E"});
}

}  // namespace
}  // namespace tz
