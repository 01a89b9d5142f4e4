/*
 * Pins the packed byte layout of the settings and APRS records, and the accessors that reach the
 * same bytes under other names. Sizes and offsets are compared with fixed numbers, and round trips
 * then show that packing followed by unpacking loses nothing. The accessor tests write through a
 * name and look for the first packed byte that changed, or compare addresses to prove that two
 * names share one field. A field that is moved, resized or inserted therefore shows up here as a
 * shifted offset.
 */
#include <gtest/gtest.h>

#include "core/records/aprs_record.h"
#include "core/records/settings_records.h"
#include "tests/core/record_test_support.h"

namespace tz {
namespace {

using test::ExpectOffsets;
using test::FirstPackedByteWritten;

// The sizes agree with the offsets below. In APRS_Information, for example, Reserved starts at 655
// and fills the last 22 bytes up to 677.
TEST(SettingsRecords, PackedSizes) {
  EXPECT_EQ(PackedSize<option>(), 239u);
  EXPECT_EQ(PackedSize<Optional_Ex>(), 168u);
  EXPECT_EQ(PackedSize<ToneTipEntry>(), 8u);
  EXPECT_EQ(PackedSize<Opt_ToneTip>(), 200u);
  EXPECT_EQ(PackedSize<Talk_Alias>(), 131u);
  EXPECT_EQ(PackedSize<GpsExampleText>(), 32u);
  EXPECT_EQ(PackedSize<AprsCallEntry>(), 10u);
  EXPECT_EQ(PackedSize<APRS_Information>(), 677u);
}

TEST(SettingsRecords, PackedOffsets) {
  // A wrong width in one field shifts every offset after it, so the listed fields bracket the ones
  // between them. VfoScanFreq0 at 109 and VfoScanFreq3 at 121 leave 4 bytes for each limit.
  ExpectOffsets<option>({{"Beep", 0},
                         {"MaxVol", 92},
                         {"DigiStunKillEn", 94},
                         {"EnSoundEffect", 108},
                         {"VfoScanFreq0", 109},
                         {"VfoScanFreq3", 121},
                         {"UhfAutoRep", 125},
                         {"Ext_Opt2", 144},
                         {"PfKey", 145},
                         {"Start_Char", 165},
                         {"Start_Char2", 179},
                         {"Password_Char", 193},
                         {"Reserved", 201},
                         {"Scan_Pri_Current", 234},
                         {"File_Optimization", 238}});
  ExpectOffsets<Optional_Ex>({{"AutoRepFreq0", 0},
                              {"AutoRepFreq3", 24},
                              {"AutoRepeaterB", 32},
                              {"CurRoamZone", 39},
                              {"SteTime", 75},
                              {"SerialFun0", 76},
                              {"ExByte101", 101},
                              {"FmMonEx", 119},
                              {"Reserved", 120}});
  // Each group takes 40 bytes: five tones of 8 bytes each, which gives the 200 bytes of the whole
  // record.
  ExpectOffsets<Opt_ToneTip>({{"S", 0}, {"E", 40}, {"O", 80}, {"Group4", 120}, {"Group5", 160}});
  ExpectOffsets<Talk_Alias>({{"ExTxTalkAliasName", 2}, {"SctRxTalkAliasDis", 29}, {"GpsAntMode", 35}, {"Reserved", 36}});
  ExpectOffsets<APRS_Information>({{"AprsTxFreq", 2},
                                   {"AprsTxDelay", 10},
                                   {"LongtiKind", 40},
                                   {"DestAdd", 42},
                                   {"DestId", 48},
                                   {"SourceAdd", 50},
                                   {"SourceId", 56},
                                   {"GateAdd", 58},
                                   {"GpsTable", 78},
                                   {"GpsIcon", 79},
                                   {"AprsTxText", 80},
                                   {"AprsTxPower", 140},
                                   {"DigiUpNum", 144},
                                   {"DigiUpChan", 145},
                                   {"DigiUpId", 161},
                                   {"DigiUpAttr", 165},
                                   {"AprsRoamSet", 166},
                                   {"DigiAprsSlot", 167},
                                   {"AprsBsEnWait", 175},
                                   {"DigiUpId1", 176},
                                   {"DigiUpAttr1", 208},
                                   {"AprsSet316", 216},
                                   {"AprsCallFilter", 217},
                                   {"GateAddEx", 537},
                                   {"AprsSet902", 573},
                                   {"FixAltitude", 575},
                                   {"FilterPosition", 579},
                                   {"FilterOther", 587},
                                   {"AprsSet917", 588},
                                   {"AprsSet918", 589},
                                   {"AprsSet919", 590},
                                   {"AprsFreq", 591},
                                   {"Reserved", 655}});
  ExpectOffsets<AprsCallEntry>({{"CallEn", 0}, {"CallSign", 2}, {"CallSsid", 8}});
}

// The fixture is empty because the test needs only the type. A record joins the round trip by
// being added to SettingsTypes.
template <class R>
class SettingsRoundTrip : public ::testing::Test {};
using SettingsTypes =
    ::testing::Types<option, Optional_Ex, Opt_ToneTip, Talk_Alias, GpsExampleText, APRS_Information>;
TYPED_TEST_SUITE(SettingsRoundTrip, SettingsTypes);

TYPED_TEST(SettingsRoundTrip, EdgeValuesSurvive) {
  test::ExpectRoundTrip<TypeParam>(1);
  test::ExpectRoundTrip<TypeParam>(7);
}

TEST(SettingsRecords, ReservedBytesAndFullTextsAreCarried) {
  Talk_Alias t{};
  t.ExTxTalkAliasName.Assign("ABCDEFGHIJKLMNOPQRSTUVWXYZ0");  // all 27 bytes, no NUL
  t.GpsAntMode = 0xFF;
  // Reserved starts at 36 and the record has 131 bytes, so index 94 is its last byte, packed at
  // 130. Reserved bytes must survive unchanged even though they have no named meaning.
  t.Reserved[94] = 0xA5;
  std::vector<std::uint8_t> b = PackRecord(t);
  // The alias starts at offset 2 and is 27 bytes long, so it ends just before byte 29. With no
  // room for a terminator, reading it back must stop at the field's width.
  EXPECT_EQ(std::string(b.begin() + 2, b.begin() + 29), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0");
  EXPECT_EQ(b[35], 0xFF);
  EXPECT_EQ(b[130], 0xA5);
  Talk_Alias back{};
  ASSERT_TRUE(UnpackRecord(b.data(), b.size(), back));
  EXPECT_EQ(back.ExTxTalkAliasName.Text(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0"_cp);
  EXPECT_EQ(back.Reserved[94], 0xA5);
}

TEST(SettingsRecords, VfoScanLimitsAreSinglesInTheFile) {
  option o{};
  // The bytes are expected lowest first, so 0x43080333 is packed as 33 03 08 43. A double would
  // take 8 bytes and move everything after it.
  o.VfoScanFreq0 = 136.0125f;  // 0x43080333
  std::vector<std::uint8_t> b = PackRecord(o);
  EXPECT_EQ(b[109], 0x33);
  EXPECT_EQ(b[110], 0x03);
  EXPECT_EQ(b[111], 0x08);
  EXPECT_EQ(b[112], 0x43);
}

TEST(SettingsNames, OptExCountsTheBytesAfterSteTime) {
  const std::size_t steTime = PackedOffsetOf<Optional_Ex>("SteTime");
  // Numbering starts at 1: SteTime lies at 75, so OptEx(1) is byte 76 and OptEx(44) is byte 119.
  // Writing through each number proves the run has no gap or swapped pair.
  for (int n = 1; n <= kOptExCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(FirstPackedByteWritten<Optional_Ex>([n](Optional_Ex& ex) { ex.OptEx(n) = 0x5A; }), steTime + n);
  }
  Optional_Ex ex{};
  // Comparing addresses shows that both names reach the same byte, which equal values alone would
  // not prove.
  EXPECT_EQ(&ex.OptEx(1), &ex.SerialFun0);
  EXPECT_EQ(&ex.OptEx(44), &ex.FmMonEx);
  // The const overload is a separate function, so it is checked on its own.
  const Optional_Ex& cex = ex;
  EXPECT_EQ(&cex.OptEx(7), &ex.Work_AMCH);
  // Both neighbours of the range 1 to 44 must throw, so that a wrong number cannot reach SteTime
  // or Reserved.
  EXPECT_THROW(ex.OptEx(0), SubscriptError);
  EXPECT_THROW(ex.OptEx(45), SubscriptError);
}

TEST(SettingsNames, EditorNamesOfTheOptExBytes) {
  struct Case {
    OptExName name;
    // A pointer to member lets each row name its field as data; the loop applies it to one record
    // with ex.*c.field.
    std::uint8_t Optional_Ex::*field;
  };
  const Case cases[] = {
      {OptExName::HandOpKind, &Optional_Ex::SerialFun0},     {OptExName::AutoPowerOffKind, &Optional_Ex::PowerOffKind},
      {OptExName::SmsFormat, &Optional_Ex::SmsFormat},       {OptExName::CurAmChan, &Optional_Ex::Work_AMCH},
      {OptExName::AmSqlLevel, &Optional_Ex::AmSQL},          {OptExName::ChanInfoDis, &Optional_Ex::ChanInfoDis},
      {OptExName::MicLevel2, &Optional_Ex::MicGainEx},       {OptExName::HsKeyFunA1, &Optional_Ex::BhtOpt0},
      {OptExName::HsUpDownKind, &Optional_Ex::BhtOpt9},      {OptExName::AreaSql, &Optional_Ex::ExByte99},
      {OptExName::RepModeEx, &Optional_Ex::ExByte101},       {OptExName::BtVolB, &Optional_Ex::ExByte113},
      {OptExName::PreWaveTime, &Optional_Ex::PreCarrierTime}, {OptExName::HandOpSwitch1, &Optional_Ex::SerialFun1},
      {OptExName::HandOpSwitch4, &Optional_Ex::SerialFun4},  {OptExName::FmBandRange, &Optional_Ex::FmMonEx},
  };
  Optional_Ex ex{};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.name));
    EXPECT_EQ(&ex.OptEx(c.name), &(ex.*c.field));
  }
}

TEST(SettingsNames, KeyBytesAndToneGroups) {
  // The 20 key bytes run from 145 to 164, right before Start_Char at 165. Keys count from 0, so
  // pf(20) is the first number refused.
  for (int k = 0; k < kPfKeyCount; ++k)
    EXPECT_EQ(FirstPackedByteWritten<option>([k](option& o) { o.pf(k) = 1; }), 145u + k);
  option o{};
  EXPECT_THROW(o.pf(20), SubscriptError);
  EXPECT_THROW(o.pf(-1), SubscriptError);

  // The 25 tone pairs follow group by group, tone by tone, each Freq then Time.
  for (int g = 0; g < kToneTipGroupCount; ++g)
    for (int t = 0; t < kToneTipToneCount; ++t) {
      SCOPED_TRACE(g * 10 + t);
      // The lowest byte of 1000 (0x03E8) is not zero, so the first changed byte is also the start
      // of the field. Group 2, tone 3 gives 40 * 2 + 8 * 3 = 104, with its Time at 108.
      EXPECT_EQ(FirstPackedByteWritten<Opt_ToneTip>([&](Opt_ToneTip& tip) { tip.Group(g)[t].Freq = 1000; }),
                static_cast<std::size_t>(40 * g + 8 * t));
      EXPECT_EQ(FirstPackedByteWritten<Opt_ToneTip>([&](Opt_ToneTip& tip) { tip.Group(g)[t].Time = 100; }),
                static_cast<std::size_t>(40 * g + 8 * t + 4));
    }
  Opt_ToneTip tip{};
  EXPECT_EQ(&tip.Group(0), &tip.S);
  EXPECT_EQ(&tip.Group(2), &tip.O);
  EXPECT_THROW(tip.Group(5), SubscriptError);
}

TEST(SettingsNames, AprsStreamAndEditorNamesMeetTheRecordFields) {
  using A = APRS_Information;
  struct Case {
    const char* name;
    // The offset is that of the first byte that changes, not always of the field's start. Writing
    // the double 1.0 at 599 changes only its last two bytes, so 605 is expected.
    void (*set)(A&);
    std::size_t offset;
  };
  // Several names may share one offset on purpose: HighUnit and AprsAltUnit both reach byte 589.
  // AprsOpt does not follow the bytes throughout: 1 to 10 are bytes 579 to 588, but 11 is 590,
  // skipping 589. Filter entries are 10 bytes long, so entry 31 starts at 217 + 310 = 527, with
  // its call 2 bytes in and its SSID 8 bytes in.
  const Case cases[] = {
      {"HighUnit", [](A& a) { a.HighUnit() = 1; }, 589},
      {"AprsAltUnit", [](A& a) { a.AprsAltUnit() = 1; }, 589},
      {"RxFilterSet", [](A& a) { a.RxFilterSet() = 1; }, 216},
      {"AprsOptFlag", [](A& a) { a.AprsOptFlag() = 1; }, 216},
      {"AltitudeSet", [](A& a) { a.AltitudeSet() = 1; }, 573},
      {"AprsDisTime", [](A& a) { a.AprsDisTime() = 1; }, 573},
      {"Altitude", [](A& a) { a.Altitude() = 1; }, 575},
      {"AprsAltitude", [](A& a) { a.AprsAltitude() = 1; }, 575},
      {"AprsOpt1", [](A& a) { a.AprsOpt(1) = 1; }, 579},
      {"AprsOpt9", [](A& a) { a.AprsOpt(9) = 1; }, 587},
      {"AprsOpt10", [](A& a) { a.AprsOpt(10) = 1; }, 588},
      {"AnaAprsTx", [](A& a) { a.AnaAprsTx() = 1; }, 588},
      {"AprsOpt11", [](A& a) { a.AprsOpt(11) = 1; }, 590},
      {"AprsPassAll", [](A& a) { a.AprsPassAll() = 1; }, 590},
      {"AprsRxTypeFilter(0)", [](A& a) { a.AprsRxTypeFilter(0) = 1; }, 579},
      {"AprsRxTypeFilter(8)", [](A& a) { a.AprsRxTypeFilter(8) = 1; }, 587},
      {"AprsFreqs(1)", [](A& a) { a.AprsFreqs()[1] = 1.0; }, 599 + 6},  // 1.0 = 3FF0000000000000
      {"AprsTxFreqs(1)", [](A& a) { a.AprsTxFreqs()[1] = 1.0; }, 599 + 6},
      {"AprsReserved", [](A& a) { a.AprsReserved()[0] = 1; }, 655},
      {"RxFilters(0).Enable", [](A& a) { a.RxFilters(0).Enable() = 1; }, 217},
      {"RxFilters(31).Call", [](A& a) { a.RxFilters(31).Call().Assign("N0CALL"); }, 217 + 310 + 2},
      {"RxFilters(31).Ssid", [](A& a) { a.RxFilters(31).Ssid() = 1; }, 217 + 310 + 8},
      {"AprsRxFilter(3).RxEnable", [](A& a) { a.AprsRxFilter(3).RxEnable() = 1; }, 217 + 30},
      {"AprsRxFilter(3).RxCall", [](A& a) { a.AprsRxFilter(3).RxCall().Assign("X"); }, 217 + 30 + 2},
      {"AprsRxFilter(3).RxSsid", [](A& a) { a.AprsRxFilter(3).RxSsid() = 1; }, 217 + 30 + 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstPackedByteWritten<A>(c.set), c.offset);
  }
  A a{};
  EXPECT_EQ(&a.HighUnit(), &a.AprsSet918);
  // The same nine bytes are numbered from 1 by one accessor and from 0 by the other, so code
  // moving between them has to shift the index by one.
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(&a.AprsOpt(n), &a.AprsRxTypeFilter(n - 1));
  const A& ca = a;
  EXPECT_EQ(&ca.AprsOpt(11), &a.AprsSet919);
  // Each accessor has its own limits: AprsOpt takes 1 to 11, AprsRxTypeFilter 0 to 8 and the
  // filter entries 0 to 31.
  EXPECT_THROW(a.AprsOpt(0), SubscriptError);
  EXPECT_THROW(a.AprsOpt(12), SubscriptError);
  EXPECT_THROW(a.AprsRxTypeFilter(9), SubscriptError);
  EXPECT_THROW(a.RxFilters(32), SubscriptError);
  EXPECT_THROW(a.AprsRxFilter(-1), SubscriptError);
}

}  // namespace
}  // namespace tz
