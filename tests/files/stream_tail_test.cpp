// The field stream's last sections: SMS texts, FM channels, group lists, code pairs, offsets,
// 2-tone decode, tone tips, GPS text, APRS, roaming, extended settings, talker alias, keys,
// AM channels and position zones. Version gates at their boundaries, the values the writer
// limits, the entries the reader resets, and indexes outside their tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/run_settings.h"
#include "files/field_stream.h"
#include "files/field_stream_frame.h"
#include "tests/common/test_support.h"
#include "tests/files/codeplug_compare.h"
#include "tests/files/file_test_support.h"
#include "tests/files/stream_builder.h"
#include "tests/files/tail_sample.h"

namespace tz {
namespace {

using Bytes = std::vector<std::uint8_t>;

using test::FillTail;
using test::FindBytes;
using test::T;
using test::TextBytes;

// Writes and reads the tail of the field stream and compares the result with a filled sample. Two
// codeplugs take part: the live one, reached through Src(), holds the sample, and the file image,
// File(), is what a save takes its data from and what a read fills. A test therefore copies Src()
// into File() before it saves, or has the independent builder make the bytes for a chosen version,
// and then reads them back into File(). Changes made through Src() last only for one test, as each
// setup resets and refills the live codeplug.
class StreamTail : public ::testing::Test {
 protected:
  // The order counts: the reset has to come before the sample, or it would wipe it, and
  // LikeReaderGives comes last because it adjusts the filled tables for comparison with what a
  // read returns. The prompt is shared by the tests and some of them count its messages, so it
  // starts out empty.
  void SetUp() override {
    test::TestPrompt().Reset();
    Settings().EditionName.clear();
    ResetToFreshStart(Live());
    FillTail(Live());
    test::LikeReaderGives(Live());
  }
  static Codeplug& Src() { return Live(); }
  bool Read(const Bytes& bytes, int version) { return test::ReadStream(bytes, version, stream_); }

  CodeplugStream stream_;  // the stream the test writes or reads
};

TEST_F(StreamTail, WriteThenReadGivesEveryTableBack) {
  // The save works on File(), so the sample has to be copied there first.
  File() = Src();
  Set_FileData_Ver(stream_);
  // Comparing with the builder's bytes checks the layout itself; a round trip alone would miss a
  // mistake that writer and reader share.
  EXPECT_TRUE(stream_.FileData == test::BuildStream(Src()));
  // Whatever the file image held before, the stream gives the tables back.
  File().AmChannels[1].Valid = 1;
  // A text in an unused slot must be gone after the read, which shows that the reader clears
  // entries the stream does not name.
  File().PreSMS[5].Context = T<200>("stale");
  ASSERT_TRUE(Get_FileData_Ver(stream_));
  test::ExpectSameCodeplug(File(), Src());
  EXPECT_TRUE(test::TestPrompt().shown.empty());
}

// A gate is the last version without the field: the ARC4 rows, with gate 1052, expect the absent
// value at 1052 and the sample's value from 1053 on. The absent value is what the reader leaves
// when the stream has no such field; it is mostly 0, but 3000 for the frequency of tone group 4
// and 255 for the zone of a position bar.
TEST_F(StreamTail, GatedFieldsAppearAfterTheirVersion) {
  struct Gated {
    const char* name;
    int gate;
    std::function<double(const Codeplug&)> get;
    double absent;
  };
  // Makes a getter for one numbered option, so that the OptEx rows below need only the number.
  const auto ex = [](int n) { return [n](const Codeplug& c) { return static_cast<double>(c.OptionalEx.OptEx(n)); }; };
  const std::vector<Gated> rows = {
      {"tone group 4", 1050, [](const Codeplug& c) { return double(c.ToneTip.Group4[0].Freq); }, 3000},
      {"tone group 5 time", 1050, [](const Codeplug& c) { return double(c.ToneTip.Group5[4].Time); }, 0},
      {"DigiUpId1", 1013, [](const Codeplug& c) { return double(c.Aprs.DigiUpId1[7]); }, 0},
      {"DigiUpAttr1", 1013, [](const Codeplug& c) { return double(c.Aprs.DigiUpAttr1[0]); }, 0},
      {"RxFilterSet", 1029, [](const Codeplug& c) { return double(c.Aprs.RxFilterSet()); }, 0},
      {"RxFilters Enable", 1029, [](const Codeplug& c) { return double(c.Aprs.RxFilters(31).Enable()); }, 0},
      {"RxFilters Call", 1029, [](const Codeplug& c) { return double(c.Aprs.RxFilters(3).Call().Text().size()); }, 0},
      {"RxFilters Ssid", 1030, [](const Codeplug& c) { return double(c.Aprs.RxFilters(5).Ssid()); }, 0},
      {"GateAddEx", 1030, [](const Codeplug& c) { return double(c.Aprs.GateAddEx.Text().size()); }, 0},
      {"AltitudeSet", 1032, [](const Codeplug& c) { return double(c.Aprs.AltitudeSet()); }, 0},
      {"Altitude", 1032, [](const Codeplug& c) { return double(c.Aprs.Altitude()); }, 0},
      {"AprsOpt1", 1035, [](const Codeplug& c) { return double(c.Aprs.AprsOpt(1)); }, 0},
      {"AprsOpt9", 1035, [](const Codeplug& c) { return double(c.Aprs.AprsOpt(9)); }, 0},
      {"AprsOpt10", 1037, [](const Codeplug& c) { return double(c.Aprs.AprsOpt(10)); }, 0},
      {"HighUnit", 1038, [](const Codeplug& c) { return double(c.Aprs.HighUnit()); }, 0},
      {"AprsFreqs", 1042, [](const Codeplug& c) { return c.Aprs.AprsFreqs()[7]; }, 0},
      {"AprsOpt11", 1047, [](const Codeplug& c) { return double(c.Aprs.AprsOpt(11)); }, 0},
      {"OutNoteTimes", 1000, [](const Codeplug& c) { return double(c.OptionalEx.OutNoteTimes); }, 0},
      {"VoxDelay", 1000, [](const Codeplug& c) { return double(c.OptionalEx.VoxDelay); }, 0},
      {"BhtHoldTime", 1004, [](const Codeplug& c) { return double(c.OptionalEx.BhtHoldTime); }, 0},
      {"HandSpkPath", 1006, [](const Codeplug& c) { return double(c.OptionalEx.HandSpkPath); }, 0},
      {"DisUnitSet", 1007, [](const Codeplug& c) { return double(c.OptionalEx.DisUnitSet); }, 0},
      {"CurWxChan", 1008, [](const Codeplug& c) { return double(c.OptionalEx.CurWxChan); }, 0},
      {"GpsMode", 1009, [](const Codeplug& c) { return double(c.OptionalEx.GpsMode); }, 0},
      {"DialPrivateHold", 1010, [](const Codeplug& c) { return double(c.OptionalEx.DialPrivateHold); }, 0},
      {"KeyPushL", 1011, [](const Codeplug& c) { return double(c.OptionalEx.KeyPushL); }, 0},
      {"WorkCharDisColour", 1014, [](const Codeplug& c) { return double(c.OptionalEx.WorkCharDisColour); }, 0},
      {"DigiEmgKind", 1015, [](const Codeplug& c) { return double(c.OptionalEx.DigiEmgKind); }, 0},
      {"comVersion", 1016, [](const Codeplug& c) { return double(c.OptionalEx.comVersion); }, 0},
      {"bkpic", 1017, [](const Codeplug& c) { return double(c.OptionalEx.bkpic); }, 0},
      {"TotPreEn", 1018, [](const Codeplug& c) { return double(c.OptionalEx.TotPreEn); }, 0},
      {"BhtHoldDelay", 1019, [](const Codeplug& c) { return double(c.OptionalEx.BhtHoldDelay); }, 0},
      {"SteTime", 1021, [](const Codeplug& c) { return double(c.OptionalEx.SteTime); }, 0},
      {"OptEx1", 1022, ex(1), 0},   {"OptEx4", 1023, ex(4), 0},   {"OptEx5", 1025, ex(5), 0},
      {"OptEx7", 1027, ex(7), 0},   {"OptEx8", 1033, ex(8), 0},   {"OptEx13", 1036, ex(13), 0},
      {"OptEx23", 1039, ex(23), 0}, {"OptEx24", 1040, ex(24), 0}, {"OptEx26", 1042, ex(26), 0},
      {"OptEx28", 1043, ex(28), 0}, {"OptEx33", 1045, ex(33), 0}, {"OptEx36", 1046, ex(36), 0},
      {"OptEx35", 1048, ex(35), 0}, {"OptEx34", 1048, ex(34), 0}, {"OptEx38", 1049, ex(38), 0},
      {"OptEx39", 1051, ex(39), 0}, {"OptEx40", 1053, ex(40), 0}, {"OptEx44", 1053, ex(44), 0},
      {"GpsAntMode", 1001, [](const Codeplug& c) { return double(c.TalkAlias.GpsAntMode); }, 0},
      {"WxAlarm", 1001, [](const Codeplug& c) { return double(c.TalkAlias.WxAlarm); }, 0},
      {"AES key", 1004, [](const Codeplug& c) { return double(c.EMGCode32[254].key_id); }, 0},
      {"AES digits", 1004, [](const Codeplug& c) { return double(c.EMGCode32[0].aes_key_num); }, 0},
      {"AM channel", 1027, [](const Codeplug& c) { return double(c.AmChannels[100].Valid); }, 0},
      {"AM name", 1031, [](const Codeplug& c) { return double(c.AmChannels[4].Name.Text().size()); }, 0},
      {"zone bar 0", 1040, [](const Codeplug& c) { return double(c.ZoneBars[0].Radius); }, 0},
      {"zone bar 31", 1044, [](const Codeplug& c) { return double(c.ZoneBars[31].Radius); }, 0},
      {"zone bar 31 zone", 1044, [](const Codeplug& c) { return double(c.ZoneBars[31].ZoneIndex); }, 255},
      {"ARC4 number", 1052, [](const Codeplug& c) { return double(c.Arc4Keys[254].KeyNum); }, 0},
      {"ARC4 key", 1052, [](const Codeplug& c) { return double(c.Arc4Keys[0].KeyText.Text().size()); }, 0},
  };
  // The newest version is always tried; the loop adds both sides of every gate.
  std::vector<int> versions = {1054};
  for (const Gated& g : rows) {
    versions.push_back(g.gate);
    versions.push_back(g.gate + 1);
  }
  // Sorting has to come first, since unique drops only equal neighbours, and many rows share a
  // gate.
  std::sort(versions.begin(), versions.end());
  versions.erase(std::unique(versions.begin(), versions.end()), versions.end());
  for (int v : versions) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(Read(test::BuildStream(Src(), {v, 0}), v));
    // Every row is checked at every version, not just at its own gate. A field read at the wrong
    // version shifts all that follows it in the stream, and this shows up in the later rows.
    for (const Gated& g : rows) EXPECT_EQ(g.get(File()), v > g.gate ? g.get(Src()) : g.absent) << g.name;
    // The fields read in every version.
    EXPECT_EQ(File().OptionalEx.CurRoamZone, Src().OptionalEx.CurRoamZone);
    EXPECT_EQ(File().OptionalEx.TimeRoamOn, Src().OptionalEx.TimeRoamOn);
    EXPECT_EQ(File().Aprs.AprsBsEnWait, Src().Aprs.AprsBsEnWait);
    EXPECT_EQ(File().TalkAlias.ExTxTalkAliasName.Text(), Src().TalkAlias.ExTxTalkAliasName.Text());
    EXPECT_EQ(File().RoamZones[63].RomaCH_Index[1], 249);
    EXPECT_EQ(File().Tone2Decodes[15].ToneShow.Text().Bytes(), std::string(16, 'D'));
  }
  EXPECT_TRUE(test::TestPrompt().shown.empty());
}

TEST_F(StreamTail, KeyTextWidthsAndAmFrequenciesFollowTheVersion) {
  // These versions are the two sides of both key gates: no key up to 1004, 32 characters from 1005
  // to 1011, and 64 from 1012 on.
  for (int v : {1004, 1005, 1011, 1012}) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(Read(test::BuildStream(Src(), {v, 0}), v));
    const std::string want = v <= 1004 ? "" : v <= 1011 ? std::string(32, 'A') : std::string(64, 'A');
    EXPECT_EQ(File().EMGCode32[0].EMG_Key.Text().Bytes(), want);
  }
  // Channels appear from 1028 on, while names and the finer frequency come only with 1032. The
  // same channel thus reads as 120.01 without a name at 1028 and 1031, and as 120.00833 with its
  // name at 1032.
  for (int v : {1027, 1028, 1031, 1032}) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(Read(test::BuildStream(Src(), {v, 0}), v));
    const AmChannelData& a = File().AmChannels[2];
    EXPECT_EQ(a.Valid, v > 1027 ? 1 : 0);
    // At 1027 the channel is not in the stream, so there is no frequency to compare.
    if (v > 1027) {
      EXPECT_DOUBLE_EQ(a.RxFre, v > 1031 ? 120.00833 : 120.01);
    }
    EXPECT_EQ(a.Name.Text(), v > 1031 ? "Air 2"_cp : ""_cp);
    EXPECT_EQ(File().AmChannels[1].Valid, 0);
  }
}

TEST_F(StreamTail, AmNamesFollowTheirChannelsInReadingOrder) {
  File() = Src();
  Set_FileData_Ver(stream_);
  const Bytes& b = stream_.FileData;
  // Count, then (index, scan, frequency) per channel, then the four names.
  const std::string names = "Air 0" + std::string(11, '\0') + "Air 2" + std::string(11, '\0') + "Air 4" +
                            std::string(11, '\0') + "Air 100" + std::string(9, '\0');
  // Each name fills 16 bytes, as in 5 letters and 11 zeros, and the four stand back to back.
  // Finding them as one run proves that no channel record lies between them.
  const auto at = std::search(b.begin(), b.end(), names.begin(), names.end());
  ASSERT_NE(at, b.end());
  // A channel record takes 6 bytes: index, scan and a 4-byte frequency. Four of them put the first
  // record 24 bytes before the names and the count one byte before that; the last record, channel
  // 100, starts 6 bytes before the names.
  EXPECT_EQ(*(at - 4 * 6 - 1), 4);
  EXPECT_EQ(*(at - 4 * 6), 0);
  EXPECT_EQ(*(at - 6), 100);
  ASSERT_TRUE(Read(b, 1054));
  for (int i : {0, 2, 4, 100}) EXPECT_EQ(File().AmChannels[i].Name.Text().Bytes(), "Air " + std::to_string(i));
  // Names are matched by the order of the records, not by slot number, so the unused slot 3 takes
  // none.
  EXPECT_EQ(File().AmChannels[3].Valid, 0);
}

TEST_F(StreamTail, WriterCutsGroupListsAndLeavesOutDefaults) {
  Codeplug& s = Src();
  GroupCallS_64& gap = s.GCallList[5];
  // The members are 5, 7, -1, 9 with a count of 4. The cut comes at index 2, so two members are
  // kept and the 9 is lost.
  gap.Valid = 1;
  gap.G_Name = T<35>("gap");
  gap.G_Count = 4;
  gap.G_Call[0] = 5;
  gap.G_Call[1] = 7;
  gap.G_Call[2] = -1;
  gap.G_Call[3] = 9;
  // Lists 6 and 7 end up with no members, one through its count of 0 and one through an empty
  // first member, so both are turned off.
  s.GCallList[6].Valid = 1;
  s.GCallList[6].G_Count = 0;
  s.GCallList[7].Valid = 1;
  s.GCallList[7].G_Count = 2;
  s.GCallList[7].G_Call[0] = -1;
  // Both offsets lie below the smallest stored one, 0.001, so they are left out and read back as
  // 0.
  s.AutoRepFreqs[10] = 0.0009;
  s.AutoRepFreqs[11] = -5.0;
  File() = s;
  Set_FileData_Ver(stream_);
  // The file image's lists are cut as they were written.
  EXPECT_EQ(File().GCallList[5].G_Count, 2);
  EXPECT_EQ(File().GCallList[6].Valid, 0);
  EXPECT_EQ(File().GCallList[7].Valid, 0);
  ASSERT_TRUE(Read(stream_.FileData, 1054));
  const GroupCallS_64& g = File().GCallList[5];
  EXPECT_EQ(g.G_Count, 2);
  EXPECT_EQ(g.G_Call[1], 7);
  // Places behind the last stored member read as -1, including the one that held the 9.
  EXPECT_EQ(g.G_Call[2], -1);
  EXPECT_EQ(g.G_Call[3], -1);
  EXPECT_EQ(File().GCallList[6].Valid, 0);
  EXPECT_EQ(File().GCallList[7].Valid, 0);
  EXPECT_EQ(File().EMGCodes[0].Code_E, 0x1234);
  // Pairs that are not in the stream come back with both halves unset.
  EXPECT_EQ(File().EMGCodes[1].Code_N, 0xFFFF);
  EXPECT_EQ(File().EMGCodes[1].Code_E, 0xFFFF);
  EXPECT_EQ(File().AutoRepFreqs[10], 0.0);
  EXPECT_EQ(File().AutoRepFreqs[11], 0.0);
  // An offset of exactly 0.001 is still stored.
  EXPECT_DOUBLE_EQ(File().AutoRepFreqs[0], 0.001);
}

TEST_F(StreamTail, ValuesTooLargeForTheFileAreLimitedAndReported) {
  Codeplug& s = Src();
  // Offsets are stored in steps of 10 Hz in 3 bytes: 200.0 gives 20000000, which is over 16777215,
  // so 167.77215 comes back.
  s.AutoRepFreqs[3] = 200.0;
  // Tones are stored in tenths of a hertz in 2 bytes: 7000.0 gives 70000, is limited to 65535 and
  // reads back as 6553.5. The second tone fits and has to stay 100.0.
  s.Tone2Decodes[0] = {0, 1, 7000.0, 100.0, 0, T<16>(""), {}};
  s.ToneTip.E[1].Freq = 70000;
  s.ToneTip.Group5[4].Time = 100000;
  s.ZoneBars[7].Radius = 1000000;
  File() = s;
  Set_FileData_Ver(stream_);
  const auto& limited = stream_.Limited;
  ASSERT_EQ(limited.size(), 5u);
  // All five limits are reported in a single message. Its lines number entries from 1, so
  // AutoRepFreqs[3] appears as offset 4 and ZoneBars[7] as zone 8.
  ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
  const std::string& text = test::TestPrompt().shown[0].text;
  for (const char* line : {"Auto-repeater offset 4 (10 Hz): 20000000 -> 16777215",
                           "2-tone decode 1, first tone (0.1 Hz): 70000 -> 65535",
                           "Alert tone group 2, tone 2, frequency (Hz): 70000 -> 65535",
                           "Alert tone group 5, tone 5, duration (ms): 100000 -> 65535",
                           "Position-based zone 8, radius (m): 1000000 -> 65535"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  ASSERT_TRUE(Read(stream_.FileData, 1054));
  EXPECT_DOUBLE_EQ(File().AutoRepFreqs[3], 167.77215);
  EXPECT_DOUBLE_EQ(File().Tone2Decodes[0].FirstTone, 6553.5);
  EXPECT_DOUBLE_EQ(File().Tone2Decodes[0].SecondTone, 100.0);
  EXPECT_EQ(File().ToneTip.E[1].Freq, 65535);
  EXPECT_EQ(File().ZoneBars[7].Radius, 65535);

  // A negative tone cannot be stored at all.
  s.Tone2Decodes[0].FirstTone = -1;
  // The read above replaced the file image, so the source has to be copied again. Unlike a value
  // that is too large, which is limited, a negative one stops the save with an exception.
  File() = s;
  EXPECT_THROW(Set_FileData_Ver(stream_), OverflowError);
}

TEST_F(StreamTail, ReaderResetsWhatTheStreamDoesNotCarry) {
  const Bytes bytes = test::BuildStream(Src(), {1044, 0});
  // The image is reset only to learn what the reader should leave in entries the stream does not
  // carry.
  ResetToFreshStart(File());
  const Codeplug& fresh = File();
  // These have to be copies: `fresh` refers to the image itself, which is overwritten below.
  const SMSData freshSms = fresh.PreSMS[50];
  const Wander_Channel freshRoam = fresh.RoamChannels[10];
  const AmChannelData freshAm = fresh.AmChannels[50];
  // An image holding values everywhere the stream says nothing.
  Codeplug& f = File();
  // The sample and the old values set after it go into the image, not the source, so whatever
  // survives the read was left behind by the reader.
  f = Src();
  f.PreSMS[50].Context = T<200>("old");
  f.PreSMS[50].Attr = 7;
  f.RoamChannels[10].RX_Freq = 123.0;
  f.RoamChannels[10].WCName = T<16>("old");
  f.AmChannels[50].RxFre = 130.0;
  f.AmChannels[50].Name = T<16>("old");
  f.ZoneBars[20].Enable = 1;
  f.OptionalEx.Reserved[0] = 9;
  f.TalkAlias.Reserved[0] = 9;
  f.EMGCode32[3].Reserved[0] = 9;
  ASSERT_TRUE(Read(bytes, 1044));
  EXPECT_TRUE(test::Same(File().PreSMS[50], freshSms));
  EXPECT_TRUE(test::Same(File().RoamChannels[10], freshRoam));
  EXPECT_TRUE(test::Same(File().AmChannels[50], freshAm));
  EXPECT_EQ(File().OptionalEx.Reserved[0], 0);
  EXPECT_EQ(File().TalkAlias.Reserved[0], 0);
  EXPECT_EQ(File().EMGCode32[3].Reserved[0], 0);
  // Position zones 16 to 31 are not in a 1044 file: off, no zone.
  EXPECT_EQ(File().ZoneBars[20].Enable, 0);
  EXPECT_EQ(File().ZoneBars[20].ZoneIndex, 255);
  // Zone 15 is the last one a 1044 stream holds; its sample radius is 65535 less its index, 65520.
  EXPECT_EQ(File().ZoneBars[15].Radius, 65535 - 15);
  // Numbering the reader gives.
  for (int i : {0, 50, 99}) {
    // The reader numbers all slots, used or not: ID counts from 1 and NoteAdd from 0, so slot 99
    // gets 100 and 99.
    EXPECT_EQ(File().PreSMS[i].ID, i + 1);
    EXPECT_EQ(File().PreSMS[i].NoteAdd, i);
  }
  // Here the numbering starts at 0, unlike that of the SMS texts above and the roaming zones
  // below.
  EXPECT_EQ(File().Tone2Decodes[15].ID, 15);
  EXPECT_EQ(File().Tone2Decodes[3].ID, 3);
  EXPECT_EQ(File().FmChannels[50].Valid, 0);
  EXPECT_EQ(File().RoamZones[30].Valid, 0);
  // The zone is off but still gets its number, slot 30 becoming 31.
  EXPECT_EQ(File().RoamZones[30].ID, 31);
  EXPECT_EQ(File().RoamZones[63].RomaCH_Index[2], -1);
}

TEST_F(StreamTail, IndexesAndCountsOutsideTheirTablesFailTheParse) {
  Codeplug& s = Src();
  // Slot 7 of each table gets a text or value that is easy to find in the stream. The patches
  // below search for these marks and step from there to the index or count of the same record.
  s.PreSMS[7].Valid = 1;
  s.PreSMS[7].Context = T<200>("MKSM");
  // 123.45 is stored in hundredths as 12345, or 0x3039, so its bytes are 39 30 with the low one
  // first. Together with the 0xAB before them they form the search pattern.
  s.FmChannels[7] = {8, 1, 0xAB, 123.45, {}};
  s.GCallList[7].Valid = 1;
  s.GCallList[7].G_Name = T<35>("MKGL");
  // Both codes are stored low byte first, giving EF BE FE CA; the index stands one byte before
  // them.
  s.EMGCodes[7] = {0xBEEF, 0xCAFE};
  // 1.23456 becomes 123456 steps, or 0x01E240, stored in three bytes as 40 E2 01.
  s.AutoRepFreqs[7] = 1.23456;
  s.Tone2Decodes[7] = {7, 1, 1.0, 2.0, 0, T<16>("MKTD"), {}};
  s.RoamChannels[7] = {1, 1.0, 2.0, 0, 0, T<16>("MKRC")};
  s.RoamZones[7].Valid = 1;
  s.RoamZones[7].Name = T<16>("MKRZ");
  // 123.45678 becomes 12345678, or 0xBC614E, stored in four bytes as 4E 61 BC 00 right after the
  // scan byte 0x5A.
  s.AmChannels[7] = {8, 1, 0x5A, 123.45678, T<16>("am"), {}};
  const Bytes base = test::BuildStream(s);

  // Each row names a place in the stream, then bytes that must fail the parse and bytes that must
  // not. Where an index runs from 0, the first value outside is the table's size, as 250 is for
  // group lists with 249 still good; FM indexes start at 1, so 100 is good and 101 is not. A text
  // shorter than its field ends in one 0 byte, so the member count stands 5 bytes after the start
  // of a four-letter name. Roaming indexes take two bytes, and 7, 0x80 makes 0x8007, outside the
  // table whether read as signed or not.
  const test::BytePatch patches[] = {
      {"SMS 100", [](const Bytes& b) { return FindBytes(b, TextBytes("MKSM")) - 1; }, {100}, {99}},
      {"FM 101", [](const Bytes& b) { return FindBytes(b, {0xAB, 0x39, 0x30}) - 1; }, {101}, {100}},
      {"group list 250", [](const Bytes& b) { return FindBytes(b, TextBytes("MKGL")) - 1; }, {250}, {249}},
      {"group list of 65 members", [](const Bytes& b) { return FindBytes(b, TextBytes("MKGL")) + 5; }, {65}, {0}},
      {"code pair 32", [](const Bytes& b) { return FindBytes(b, {0xEF, 0xBE, 0xFE, 0xCA}) - 1; }, {32}, {31}},
      {"offset 250", [](const Bytes& b) { return FindBytes(b, {0x40, 0xE2, 0x01}) - 1; }, {250}, {249}},
      {"2-tone decode 16", [](const Bytes& b) { return FindBytes(b, TextBytes("MKTD")) - 6; }, {16}, {15}},
      {"roaming channel 250", [](const Bytes& b) { return FindBytes(b, TextBytes("MKRC")) - 12; }, {0xFA, 0}, {0xF8, 0}},
      {"roaming channel with a high byte of 0x80", [](const Bytes& b) { return FindBytes(b, TextBytes("MKRC")) - 12; },
       {7, 0x80}, {7, 0}},
      {"roaming zone 64", [](const Bytes& b) { return FindBytes(b, TextBytes("MKRZ")) - 2; }, {64, 0}, {62, 0}},
      {"roaming zone of 65 members", [](const Bytes& b) { return FindBytes(b, TextBytes("MKRZ")) + 5; }, {65}, {0}},
      {"AM 101", [](const Bytes& b) { return FindBytes(b, {0x5A, 0x4E, 0x61, 0xBC, 0x00}) - 1; }, {101}, {99}},
  };
  // The good bytes matter as much as the bad: they show that a failure comes from the value and
  // not from a patch put in the wrong place.
  test::ExpectOnlyBadPatchesFail(base, patches);
}

TEST_F(StreamTail, WriterRefusesMemberCountsBeyondTheirLists) {
  Src().RoamZones[7].Valid = 1;
  // A zone has room for 64 members, so 65 would make the writer read past the list. It throws
  // here, whereas too high a count in a group list is cut to 64.
  Src().RoamZones[7].RomaCH_Count = 65;
  File() = Src();
  EXPECT_THROW(Set_FileData_Ver(stream_), SubscriptError);
}

}  // namespace
}  // namespace tz
