// The general settings, the APRS settings and the roaming lists: one encoder and one
// decoder for all three.
#include <gtest/gtest.h>

#include <functional>

#include "codec/memory_map.h"
#include "codec/settings_codec.h"
#include "core/extended_flags.h"
#include "tests/codec/codec_fixture.h"

namespace tz {
namespace {

using test::Bytes;
using test::Field;
using test::ReadBytes;
using test::Repeat;

// Start addresses of the regions in the radio's image. The tests give each field as one of these
// plus its offset, so a changed layout shows as a wrong byte at a known place.
constexpr std::int32_t kMain = 0x02500000;
constexpr std::int32_t kTexts = 0x02500600;
constexpr std::int32_t kGps = 0x02501280;
constexpr std::int32_t kExt = 0x02501400;
constexpr std::int32_t kAprs = 0x02501000;
constexpr std::int32_t kBeacon = 0x02501200;
constexpr std::int32_t kCalls = 0x02501800;
// 250 records of 32 bytes end at 0x01041F40, below the bitmap at 0x01042000. The two bitmaps hold
// one bit for each roaming channel or zone, set when the entry is in use.
constexpr std::int32_t kRoamChannels = 0x01040000;
constexpr std::int32_t kRoamChannelBitmap = 0x01042000;
constexpr std::int32_t kRoamZoneBitmap = 0x01042080;
constexpr std::int32_t kRoamZones = 0x01043000;

// Every region the one encoder writes: [address, length).
const std::vector<std::pair<std::int32_t, std::int32_t>> kRegions = {
    {kMain, 240}, {kTexts, 48}, {kGps, 48},  {kExt, 512}, {kAprs, 256}, {kBeacon, 64}, {kCalls, 256},
    {kRoamChannels, 250 * 32}, {kRoamChannelBitmap, 32}, {kRoamZoneBitmap, 8}, {kRoamZones, 64 * 128}};

// Runs each test with the GPS feature switched on, since the encoder and decoder treat the fixed
// position differently without it. The flags are shared by the whole program, so the fixture saves
// them and puts them back, and a test may change them freely.
class SettingsCodec : public test::CodecTest {
 protected:
  void SetUp() override {
    CodecTest::SetUp();
    // The copy has to be taken before the flag is changed, or TearDown would put back the test's
    // value.
    savedFlags_ = ExtendedFlags();
    ExtendedFlags()[5] = 1;  // the GPS feature
  }
  void TearDown() override {
    ExtendedFlags() = savedFlags_;
    CodecTest::TearDown();
  }
  // ASSERT_TRUE needs a function returning void, and on failure it leaves just this helper: the
  // calling test runs on to its own checks.
  static void Decode() {
    GetOptionFromCommData();
    ASSERT_TRUE(CodecState().DecodeOK);
  }
  std::array<std::uint8_t, 100> savedFlags_{};
};

// Fills settings with telling values, encodes them and checks the bytes one region at a time, then
// decodes into a blank table. The values include largest counts, list numbers at their limits and
// texts that fill their field, so that a lost bit, a wrong offset or a missing conversion shows.
TEST_F(SettingsCodec, MainBlockAndExtensionAsTheRadioHoldsThem) {
  Codeplug& cp = Live();
  option& o = cp.RadioData.option;
  o.Beep = 1, o.Record_En = 27;
  cp.RadioData.DTMFData.DTMFSpeed = 9;
  o.MonType = 28, o.MsgRing = 3, o.Boot_Sound = 3, o.CallRing = 2, o.MaxVol = 20;
  o.DigiStunKillEn = 1, o.LastCallDis = 3, o.EnSoundEffect = 1;
  // Frequencies go as a little-endian count of 10 Hz steps. 400.0 gives 40000000, or 0x02625A00,
  // sent as 00 5A 62 02. 136.0125 has no exact float, so the count must be rounded to reach
  // 13601250 (0x00CF89E2).
  o.VfoScanFreq0 = 400.0f, o.VfoScanFreq3 = 136.0125f;
  // This is the largest count the field takes: 67108863, or 0x03FFFFFF.
  cp.OptionalEx.AutoRepFreq1 = 671.08863;
  // A tone is a frequency and a time. The time is sent divided by ten with the remainder dropped,
  // so 1234 goes as 123 and reads back as 1230, and 655359 goes as 65535, the most two bytes hold.
  cp.ToneTip.S[0] = {1000, 1234};
  cp.ToneTip.O[4] = {65535, 655359};
  cp.ToneTip.Group5[4] = {440, 90};
  // List numbers count from 1 here and from 0 in the radio, with 0xFF for none: 0 goes as 0xFF,
  // 250 as 0xF9 and 251 as 0xFA.
  o.UhfAutoRep = 0, o.VhfAutoRep = 250, o.PriZoneA = 251, o.PriZoneB = 1;
  o.Ext_Opt1 = 0xFF, o.Ext_Opt2 = 3;
  // A start channel of 251 goes as 0xFF, unlike a priority zone of 251, and so reads back as 0.
  cp.OptionalEx.StartChUse = 3, cp.OptionalEx.StartCurChan1 = 250, cp.OptionalEx.StartCurChan2 = 251;
  // From here many values name their own place: 0xBD belongs at offset 0xBD of the main block, and
  // in the extension block 0x9E belongs at offset 0x1E. Two fields swapped by mistake would show
  // at once.
  cp.OptionalEx.CurRoamZone = 0xBD, cp.OptionalEx.TimeRoamOn = 0xC8;
  o.pf(0) = 0xC9, o.pf(19) = 0xDC;
  cp.OptionalEx.OutNoteTimes = 0xDE, cp.OptionalEx.BhtHoldDelay = 0xE3;
  cp.OptionalEx.SerialFun1 = 0x80, cp.OptionalEx.FmMonEx = 0x84;
  cp.TalkAlias.SctRxTalkAliasDis = 0x9E, cp.TalkAlias.GpsAntMode = 0xA4;
  cp.OptionalEx.HandSpkPath = 0xA5, cp.OptionalEx.ExByte111 = 0xD3, cp.OptionalEx.ExByte109 = 0xD4;
  cp.OptionalEx.ExByte113 = 0xD7, cp.OptionalEx.PreCarrierTime = 0x88;
  cp.OptionalEx.ExByte101 = 0x55;  // not carried
  o.Start_Char.Assign("ABC");
  o.Start_Char2.Assign(CpBytes(std::string(14, 'Z')));
  o.Password_Char.AssignEnded("12345678");
  cp.GpsExampleText.Assign(CpBytes(std::string(32, 'G')));
  // Bytes the encoder leaves alone keep what the image held; 0x3B is always cleared.
  for (std::int32_t a : {kMain + 0x3B, kMain + 0xA3, kMain + 0xDD, kMain + 0xE4}) CommData().Set(a, 0x77);
  // The filler covers offsets 0x05 to 0x1D of the extension block. Both of its ends are checked
  // after the write, next to the fields that border it.
  test::PutBytes(kExt + 0x05, Repeat(0x77, 25));

  SetCommDataByOption();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(ReadBytes(kMain, 1), Bytes{1});
  // 0x1B lies between two option fields but comes from the DTMF data, so this block gathers
  // settings from more than one structure.
  EXPECT_EQ(ReadBytes(kMain + 0x1A, 4), (Bytes{27, 9, 28, 0}));
  // Every setting goes as the data hold it (the write's check keeps them inside first).
  EXPECT_EQ(ReadBytes(kMain + 0x20, 1), Bytes{0x03});
  EXPECT_EQ(ReadBytes(kMain + 0x26, 1), Bytes{0x02});
  EXPECT_EQ(ReadBytes(kMain + 0x2D, 3), (Bytes{0x03, 0x00, 0x14}));
  EXPECT_EQ(ReadBytes(kMain + 0x30, 1), Bytes{1});
  EXPECT_EQ(ReadBytes(kMain + 0x3A, 6), (Bytes{3, 0x00, 0, 0, 0, 1}));
  EXPECT_EQ(ReadBytes(kMain + 0x40, 4), (Bytes{0x00, 0x5A, 0x62, 0x02}));
  EXPECT_EQ(ReadBytes(kMain + 0x4C, 4), (Bytes{0xE2, 0x89, 0xCF, 0x00}));
  EXPECT_EQ(ReadBytes(kMain + 0x54, 4), (Bytes{0xFF, 0xFF, 0xFF, 0x03}));
  // Each tone group holds its five frequencies first and then its five times, two bytes apiece.
  // The first time is therefore ten bytes after the first frequency, at 0x6A, and the fifth is at
  // offset 18 of its group.
  EXPECT_EQ(ReadBytes(kMain + 0x60, 2), (Bytes{0xE8, 0x03}));
  EXPECT_EQ(ReadBytes(kMain + 0x6A, 2), (Bytes{0x7B, 0x00}));
  EXPECT_EQ(ReadBytes(kMain + 0x60 + 40 + 8, 2), (Bytes{0xFF, 0xFF}));
  EXPECT_EQ(ReadBytes(kMain + 0x60 + 40 + 18, 2), (Bytes{0xFF, 0xFF}));
  EXPECT_EQ(ReadBytes(kMain + 0x9C, 5), (Bytes{0xFF, 0xF9, 0x00, 0xFA, 0x00}));
  EXPECT_EQ(ReadBytes(kMain + 0xA3, 1), Bytes{0x77});
  // Four bits of the lock byte are carried, and they change places on the way: 0xFF goes out as
  // 0x1B (bits 0, 1, 3 and 4) and comes back as 0x39 (bits 0, 3, 4 and 5).
  EXPECT_EQ(ReadBytes(kMain + 0xB0, 1), Bytes{0x1B});
  EXPECT_EQ(ReadBytes(kMain + 0xB4, 1), Bytes{0x03});
  EXPECT_EQ(ReadBytes(kMain + 0xB8, 1), Bytes{0x03});
  EXPECT_EQ(ReadBytes(kMain + 0xBB, 3), (Bytes{0xF9, 0xFF, 0xBD}));
  EXPECT_EQ(ReadBytes(kMain + 0xC8, 2), (Bytes{0xC8, 0xC9}));
  EXPECT_EQ(ReadBytes(kMain + 0xDC, 3), (Bytes{0xDC, 0x77, 0xDE}));
  EXPECT_EQ(ReadBytes(kMain + 0xE3, 2), (Bytes{0xE3, 0x77}));
  EXPECT_EQ(ReadBytes(kExt, 6), (Bytes{0x80, 0, 0, 0, 0x84, 0x77}));
  EXPECT_EQ(ReadBytes(kExt + 0x1D, 10), (Bytes{0x77, 0x9E, 0, 0, 0, 0, 0, 0xA4, 0xA5, 0}));
  EXPECT_EQ(ReadBytes(kExt + 0x52, 6), (Bytes{0, 0xD3, 0xD4, 0, 0, 0xD7}));
  EXPECT_EQ(ReadBytes(kExt + 0x58 + 20 + 8, 2), (Bytes{0xB8, 0x01}));
  EXPECT_EQ(ReadBytes(kExt + 0x58 + 20 + 18, 2), (Bytes{9, 0}));
  EXPECT_EQ(ReadBytes(kExt + 0x80, 2), (Bytes{0x88, 0x00}));
  EXPECT_EQ(ReadBytes(kTexts, 48),
            test::Cat({Field("ABC", 16), Field(std::string(14, 'Z'), 16), Field("12345678", 8), Repeat(0, 8)}));
  EXPECT_EQ(ReadBytes(kGps, 34), Field(std::string(32, 'G'), 34));
  // These are the first block of the main region and the last blocks of several others, so a mark
  // range that stops short is noticed.
  for (std::int32_t a : {kMain, kMain + 0xE0, kTexts + 0x20, kGps + 0x20, kExt + 0x1F0, kAprs + 0xF0, kCalls + 0xF0})
    EXPECT_TRUE(test::BlockMarked(a)) << std::hex << a;

  // Read back into a blank table: each field whole as the radio holds it (what lies outside
  // the statement is taken by DecodeAll, not here); the lock byte keeps its four switches.
  const Codeplug sent = Live();
  Live() = Blank();
  // The value differs from the 0x55 set before the write, so finding 0x66 afterwards shows that
  // the decoder left the field alone.
  Live().OptionalEx.ExByte101 = 0x66;
  Live().TalkAlias.ExTxTalkAliasName.Assign("kept");
  Decode();
  const option& r = Live().RadioData.option;
  EXPECT_EQ(r.MsgRing, 3);
  EXPECT_EQ(r.Boot_Sound, 3);
  EXPECT_EQ(r.CallRing, 2);
  EXPECT_EQ(r.MaxVol, 20);
  EXPECT_EQ(Live().RadioData.DTMFData.DTMFSpeed, 9);
  EXPECT_FLOAT_EQ(r.VfoScanFreq0, 400.0f);
  EXPECT_EQ(r.VfoScanFreq3, 136.0125f);
  EXPECT_DOUBLE_EQ(Live().OptionalEx.AutoRepFreq1, 671.08863);
  EXPECT_EQ(Live().ToneTip.S[0].Time, 1230);
  EXPECT_EQ(Live().ToneTip.O[4].Time, 655350);
  EXPECT_EQ(Live().ToneTip.Group5[4].Freq, 440);
  EXPECT_EQ(r.UhfAutoRep, 0);
  EXPECT_EQ(r.VhfAutoRep, 250);
  EXPECT_EQ(r.PriZoneA, 251);  // past the zones: for the read to take and list
  EXPECT_EQ(r.Ext_Opt1, 0x39);
  EXPECT_EQ(r.Ext_Opt2, 3);
  EXPECT_EQ(Live().OptionalEx.StartCurChan1, 250);
  EXPECT_EQ(Live().OptionalEx.StartCurChan2, 0);
  // The raw field is compared because a short text comes back filled with blanks to its full 14
  // characters.
  EXPECT_EQ(r.Start_Char.Raw().Bytes(), "ABC" + std::string(11, ' '));
  EXPECT_EQ(r.Password_Char.Text(), "12345678"_cp);
  EXPECT_EQ(Live().GpsExampleText.Text().Bytes(), std::string(32, 'G'));
  EXPECT_EQ(Live().OptionalEx.ExByte101, 0x66);
  EXPECT_EQ(Live().TalkAlias.ExTxTalkAliasName.Text(), "kept"_cp);
  // The fields named here are left out because they are not carried or, as with StartCurChan2, do
  // not come back as they went.
  test::ExpectSameFields(sent.OptionalEx, Live().OptionalEx, {"StartCurChan2", "ExByte101", "Reserved"});
  test::ExpectSameFields(sent.TalkAlias, Live().TalkAlias,
                         {"SctTxTalkAliasEn", "SctTxTalkAliasKind", "ExTxTalkAliasName", "Reserved"});
}

// The decoder reads every setting's byte whole; only the lock byte (its bits move) and the
// counts and list numbers have rules of their own.
TEST_F(SettingsCodec, DecoderReadsWholeBytesAndLimits) {
  // Each case puts a few bytes into an otherwise empty image and asks one question of the decoded
  // table. Most use 0xFF, which would come back smaller if the decoder masked or limited the byte.
  struct Case {
    std::int32_t address;
    Bytes bytes;
    std::function<bool(const Codeplug&)> check;
    const char* what;
  } cases[] = {
      {kMain + 0x40, {0x00, 0x00, 0x00, 0x04}, [](const Codeplug& c) { return c.RadioData.option.VfoScanFreq0 == 0.0f; },
       "a count above 0x03FFFFFF is no limit"},
      {kMain + 0x5C, {0xFF, 0xFF, 0xFF, 0x03}, [](const Codeplug& c) { return c.OptionalEx.AutoRepFreq3 == 671.08863; },
       "the largest count"},
      {kMain + 0x30, Repeat(0xFF, 11), [](const Codeplug& c) {
         const option& o = c.RadioData.option;
         return o.DigiStunKillEn == 0xFF && o.PfLongTime == 0xFF && o.DigiMoniSlot == 0xFF && o.LastCallDis == 0xFF;
       }, "switches and the last-call byte whole"},
      {kMain + 0x3C, Repeat(0xFF, 4), [](const Codeplug& c) {
         return c.RadioData.option.DateDisKind == 0xFF && c.RadioData.option.GpsTextUsed == 0xFF;
       }, "0x3C to 0x3F"},
      {kMain + 0x9E, {0xFE}, [](const Codeplug& c) { return c.RadioData.option.CurTalkPathHold == 0xFE; }, "a switch whole"},
      {kMain + 0x1C, Repeat(0xFF, 20), [](const Codeplug& c) {
         const option& o = c.RadioData.option;
         return o.MsgRing == 0xFF && o.CallRing == 0xFF && o.Boot_Sound == 0xFF && o.MaxVol == 0xFF;
       }, "the switches and the volume of 0x1C to 0x2F whole"},
      {kMain + 0xB0, {0xFF}, [](const Codeplug& c) { return c.RadioData.option.Ext_Opt1 == 0x39; }, "lock bits"},
      {kMain + 0xB7, {0xFF, 0xFE}, [](const Codeplug& c) {
         return c.OptionalEx.BookOwnId == 0xFF && c.OptionalEx.StartChUse == 0xFE;
       }, "0xB7 and 0xB8"},
      // List numbers whole: only 255, the none the write sends, reads as none.
      {kMain + 0x9C, {0xFA, 0xFE, 0xFF, 0xF9, 0xFF}, [](const Codeplug& c) {
         // Each number is the byte plus one: 0xFA is 251 and 0xFE is 255, while 0xFF becomes 0.
         // The third byte, at 0x9E, is a switch and not a list number.
         const option& o = c.RadioData.option;
         return o.UhfAutoRep == 251 && o.VhfAutoRep == 255 && o.PriZoneA == 250 && o.PriZoneB == 0;
       }, "list numbers"},
      {kMain + 0xBB, {0xFA, 0xFF}, [](const Codeplug& c) {
         return c.OptionalEx.StartCurChan1 == 251 && c.OptionalEx.StartCurChan2 == 0;
       }, "start channels"},
  };
  // The image and the table are both emptied for each case, so no result can come from the bytes
  // or values of the case before.
  for (const Case& c : cases) {
    ClearCommData();
    test::PutBytes(c.address, c.bytes);
    Live() = Blank();
    Decode();
    EXPECT_TRUE(c.check(Live())) << c.what;
  }
}

// Follows how far the encoder gets when a value does not fit. It works through the general
// settings, the APRS settings and the roaming lists in that order, stops at the first failure and
// marks blocks last, so what was encoded before the failure stays in the image unmarked.
TEST_F(SettingsCodec, AFailureWritesNothingAfterIt) {
  // The later sections get data as well, so their regions would not stay empty if the encoder went
  // on after the failure.
  Live().Aprs.AprsTxFreq = 144.39;
  Live().RoamChannels[0].Valid = 1;
  Live().RoamZones[0].Valid = 1;
  Live().RoamZones[0].RomaCH_Count = 1;
  // 256 is one more than a byte holds, and Beep is the first byte of the main block, so the
  // failure comes before anything is written there.
  Live().RadioData.option.Beep = 256;
  SetCommDataByOption();
  EXPECT_FALSE(CodecState().EncodeOK);
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByOptionError\nOptional Settings, field Beep"});
  for (const auto& [a, n] : kRegions) {
    EXPECT_FALSE(test::AnyByteSet(a, a + n)) << std::hex << a;
    EXPECT_FALSE(test::BlockMarked(a)) << std::hex << a;
  }

  // A failure in the APRS section stops the roaming lists and the last marks too.
  Live().RadioData.option.Beep = 1;
  // The altitude is sent in two bytes, which hold at most 65535.
  Live().Aprs.FixAltitude = 70000;
  test::TestPrompt().Reset();
  // The failed write left EncodeOK false. It is set back, and the old messages are dropped, so
  // that the next result belongs to this write alone.
  CodecState().EncodeOK = true;
  SetCommDataByOption();
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByOptionError\nAPRS, field FixAltitude"});
  EXPECT_EQ(CommData().Get(kMain), 1);
  // The transmit frequency comes before the altitude in the APRS section and is already in the
  // image: 144.39 as the decimal digits 14 43 90 00.
  EXPECT_EQ(ReadBytes(kAprs + 1, 4), (Bytes{0x14, 0x43, 0x90, 0x00}));
  // The range of 0x100 bytes takes in both roaming bitmaps, as the zones' one starts 0x80 after
  // the channels'.
  EXPECT_FALSE(test::AnyByteSet(kRoamChannelBitmap, kRoamChannelBitmap + 0x100));
  EXPECT_FALSE(test::BlockMarked(kAprs));

  // The receive filters share one byte, a bit each: a position filter of 2 (a sum the byte
  // holds) would reach the radio as the Mic-E filter. It is named as any field past its bits.
  Live().Aprs.FixAltitude = 100;
  Live().Aprs.FilterPosition = 2;
  test::TestPrompt().Reset();
  CodecState().EncodeOK = true;
  SetCommDataByOption();
  EXPECT_FALSE(CodecState().EncodeOK);
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByOptionError\nAPRS, field FilterPosition"});
}

TEST_F(SettingsCodec, TextsWithoutASingleByteCodeFailTheWrite) {
  // In this code page the Chinese characters take two bytes each, while these fields go to the
  // radio as single-byte text.
  SetDataCodePage(936);
  Live().RadioData.option.Start_Char2.Assign(FromUtf8("开机"));
  SetCommDataByOption();
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByOptionError\nOptional Settings, field Start_Char2"});
  EXPECT_FALSE(test::AnyByteSet(kTexts + 0x10, kTexts + 0x20));

  // A GPS template with a double-byte character, as another model's file can bring one.
  Live() = Blank();
  test::TestPrompt().Reset();
  CodecState().EncodeOK = true;
  Live().GpsExampleText.AssignEnded(FromUtf8("GPS 位置"));
  SetCommDataByOption();
  EXPECT_FALSE(CodecState().EncodeOK);
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByOptionError\nOptional Settings, field GpsExampleText"});

  // The APRS path is sent from its two fields split after its 21st character: the field that
  // holds the double-byte character is named, the first or the second.
  struct Case {
    const char* gate;
    const char* gateEx;
    const char* named;
  } cases[] = {
      {"WIDE1-1,路", "", "GateAdd"},
      {"WIDE1-1,WIDE2-1,ABCD", "E路", "GateAddEx"},
      {"WIDE1-1,WIDE2-1,ABCD", "路", "GateAddEx"},  // its first character goes with the first part
  };
  // Each case starts from a blank table, a cleared message list and EncodeOK true, because the
  // failure of the case before would otherwise still be there.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.named);
    Live() = Blank();
    test::TestPrompt().Reset();
    CodecState().EncodeOK = true;
    Live().Aprs.AprsTxFreq = 144.39;
    Live().Aprs.GateAdd.AssignEnded(FromUtf8(k.gate));
    Live().Aprs.GateAddEx.AssignEnded(FromUtf8(k.gateEx));
    SetCommDataByOption();
    EXPECT_FALSE(CodecState().EncodeOK);
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string("SetCommDataByOptionError\nAPRS, field ") + k.named});
  }
}

// A decode that has already failed must not go on changing the table. Each of the three sections
// has a byte set in the image, so one that ignored the flag would show in its own field, and the
// decoder adds no message of its own.
TEST_F(SettingsCodec, NothingChangesWhileDecodeOkIsFalse) {
  test::PutBytes(kMain, {5});
  test::PutBytes(kAprs, {6});
  test::PutBytes(kRoamChannelBitmap, {0x01});
  CodecState().DecodeOK = false;
  GetOptionFromCommData();
  EXPECT_EQ(Live().RadioData.option.Beep, 0);
  EXPECT_EQ(Live().Aprs.AprsUpDate, 0);
  EXPECT_EQ(Live().RoamChannels[0].Valid, 0);
  EXPECT_TRUE(Messages().empty());
}

// Checks the APRS block, the call filters and the beacon text byte by byte, then reads them back.
// Frequencies and IDs go as packed decimal, highest digits first, while the DCS code, the report
// channels and the altitude go as two bytes, lowest first.
TEST_F(SettingsCodec, AprsSettingsAsTheRadioHoldsThem) {
  APRS_Information& a = Live().Aprs;
  a.AprsTxFreq = 144.39;
  a.AprsDcs = 0x1234;
  a.DestAdd.Assign("APRS");
  a.SourceAdd.AssignEnded("BG0AA");
  const std::string path = "WIDE1-1,WIDE2-2,ABCDEFGHI";  // 25 characters
  // The program splits the path after 20 characters and the radio after 21. The 'E' that opens the
  // second field is therefore sent at the end of the radio's first part, and the decoder has to
  // move it back.
  a.GateAdd.Assign(CpBytes(path.substr(0, 20)));
  a.GateAddEx.AssignEnded(CpBytes(path.substr(20)));
  a.GpsTable.Assign("/");
  a.GpsIcon.Assign(">");
  a.DigiUpNum = 9;
  // Channel numbers 1 to 4002 go as one less. The 0, 4003 and -1 here all go as 4002 (A2 0F), the
  // word for none, and read back as 0.
  a.DigiUpChan = {0, 4002, 1, 4003, -1, 0, 0, 0};
  // Eight nines fill the four packed bytes, the largest ID they can hold.
  a.DigiUpId1[7] = 99999999;
  a.FixAltitude = 1000;
  a.FilterPosition = a.FilterMicE = a.FilterObject = a.FilterItem = a.FilterMessage = a.FilterWx = a.FilterNmea =
      a.FilterStatus = a.FilterOther = 1;
  a.AprsFreq[7] = 999.99999;
  a.RxFilters(31).CallEn = 1;
  a.RxFilters(31).CallSign.Assign("N0CALL");
  a.RxFilters(31).CallSsid = 15;
  a.AprsTxText.Assign(CpBytes(std::string(60, 'T')));
  SetCommDataByOption();
  ASSERT_TRUE(CodecState().EncodeOK);
  EXPECT_EQ(ReadBytes(kAprs + 1, 4), (Bytes{0x14, 0x43, 0x90, 0x00}));
  EXPECT_EQ(ReadBytes(kAprs + 8, 2), (Bytes{0x34, 0x12}));
  EXPECT_EQ(ReadBytes(kAprs + 0x16, 6), (Bytes{0x41, 0x50, 0x52, 0x53, 0x20, 0x20}));
  EXPECT_EQ(ReadBytes(kAprs + 0x1D, 6), (Bytes{'B', 'G', '0', 'A', 'A', 0x20}));
  EXPECT_EQ(ReadBytes(kAprs + 0x24, 21), Field(path.substr(0, 21), 21));
  EXPECT_EQ(ReadBytes(kAprs + 0x39, 2), (Bytes{'/', '>'}));
  // The report entry counts from 1 in the program and from 0 in the radio, so 9 goes as 8.
  EXPECT_EQ(ReadBytes(kAprs + 0x3F, 1), Bytes{0x08});
  EXPECT_EQ(ReadBytes(kAprs + 0x40, 10), (Bytes{0xA2, 0x0F, 0xA1, 0x0F, 0x00, 0x00, 0xA2, 0x0F, 0xA2, 0x0F}));
  EXPECT_EQ(ReadBytes(kAprs + 0x6C, 4), (Bytes{0x99, 0x99, 0x99, 0x99}));
  EXPECT_EQ(ReadBytes(kAprs + 0x82, 35), Field(path.substr(21), 35));
  // The altitude 1000 is 0x03E8. After it come the nine filters at one bit each: eight fill the
  // first byte and the ninth is the lowest bit of the next.
  EXPECT_EQ(ReadBytes(kAprs + 0xA6, 4), (Bytes{0xE8, 0x03, 0xFF, 0x01}));
  EXPECT_EQ(ReadBytes(kAprs + 0xC8, 4), (Bytes{0x99, 0x99, 0x99, 0x99}));
  EXPECT_FALSE(test::AnyByteSet(kAprs + 0xCC, kAprs + 0x100));
  // A call filter takes eight bytes: the enable switch, six characters of call sign and the SSID.
  // Entry 31 is the last that fits the 256 bytes of its region.
  EXPECT_EQ(ReadBytes(kCalls + 31 * 8, 8), (Bytes{1, 'N', '0', 'C', 'A', 'L', 'L', 15}));
  EXPECT_EQ(ReadBytes(kBeacon, 62), Field(std::string(60, 'T'), 62));

  // A copy is needed because 'a' refers into Live(), which the next statement overwrites.
  const APRS_Information sent = a;
  Live() = Blank();
  Live().Aprs.DigiUpId = 77;
  Decode();
  const APRS_Information& r = Live().Aprs;
  EXPECT_EQ(r.GateAdd.Text().Bytes(), path.substr(0, 20));
  EXPECT_EQ(r.GateAddEx.Text().Bytes(), path.substr(20));
  EXPECT_EQ(r.DestAdd.Raw().Bytes(), "APRS  ");
  EXPECT_EQ(r.DigiUpNum, 9);  // read whole: DecodeAll takes it to the last report entry
  EXPECT_EQ(r.DigiUpChan[0], 0);
  EXPECT_EQ(r.DigiUpChan[1], 4002);
  EXPECT_EQ(r.DigiUpChan[3], 0);
  EXPECT_EQ(r.DigiUpId, 77);
  // DigiUpChan is left out because its values outside the channel range come back as 0. The
  // entries that matter are compared one by one above.
  EXPECT_EQ(test::FirstDifference(sent, r, {"DigiUpChan", "DigiUpId", "DigiUpAttr", "AprsSet316", "AprsSet918", "Reserved"}), "");
}

// The blank is the 21st character of the path and so the last byte of the radio's first part, at
// 0x24 + 20. If it were trimmed as padding, the second field would come back as "X".
TEST_F(SettingsCodec, AprsPathWithABlankAfterItsTwentiethCharacter) {
  Live().Aprs.GateAdd.Assign(CpBytes(std::string(20, 'P')));
  Live().Aprs.GateAddEx.AssignEnded(" X");
  SetCommDataByOption();
  EXPECT_EQ(CommData().Get(kAprs + 0x38), ' ');
  Live() = Blank();
  Decode();
  EXPECT_EQ(Live().Aprs.GateAddEx.Text(), " X"_cp);
}

// With the GPS feature on, the field passes unchanged both ways. With it off, 1 is written
// whatever the field holds, and 1 is read whatever the radio holds.
TEST_F(SettingsCodec, FixedPositionFollowsTheGpsFeature) {
  struct Case {
    std::uint8_t gps;
    std::int16_t field;
    std::uint8_t image;  // what the radio holds when it is read
    std::uint8_t written;
    std::int16_t read;
  } cases[] = {{1, 0, 0, 0, 0}, {1, 2, 7, 2, 7}, {0, 0, 0, 1, 1}, {0, 2, 7, 1, 1}};
  for (const Case& c : cases) {
    ExtendedFlags()[5] = c.gps;
    Live().Aprs.FixPoinsion = c.field;
    SetCommDataByOption();
    EXPECT_EQ(CommData().Get(kAprs + 0x0D), c.written);
    // The byte just written is replaced before the read, so the decoder is tested on a value of
    // its own and not on the encoder's result.
    CommData().Set(kAprs + 0x0D, c.image);
    Decode();
    EXPECT_EQ(Live().Aprs.FixPoinsion, c.read) << int(c.gps) << " " << c.field;
  }
}

// Uses a channel in the middle of its list and the last zone, so that the record address and the
// bitmap bit are both put to the test, then damages a few bytes to see what the decoder keeps.
TEST_F(SettingsCodec, RoamingChannelsAndZones) {
  Wander_Channel& ch = Live().RoamChannels[9];
  ch.Valid = 1;
  ch.RX_Freq = 438.5;
  ch.TX_Freq = 431.0125;
  ch.CC = 15;
  ch.Slot = 1;
  ch.WCName.Assign("Repeater");
  Live().RoamChannels[10].CC = 3;  // not in use: writes nothing
  Cur_RomaZones& z = Live().RoamZones[63];
  z.Valid = 1;
  z.RomaCH_Count = 3;
  z.RomaCH_Index[0] = 0, z.RomaCH_Index[1] = 5, z.RomaCH_Index[2] = 7;
  z.Name.Assign("Zone");
  test::PutBytes(kRoamChannelBitmap, Repeat(0xFF, 32));  // cleared and rewritten whole
  test::PutBytes(kRoamZoneBitmap, Repeat(0xFF, 8));
  SetCommDataByOption();
  ASSERT_TRUE(CodecState().EncodeOK);
  // Channel 9 is bit 1 of byte 1, which gives 0x02. Zone 63 is bit 7 of byte 7, which gives 0x80.
  EXPECT_EQ(ReadBytes(kRoamChannelBitmap, 32), test::Cat({{0x00, 0x02}, Repeat(0, 30)}));
  EXPECT_EQ(ReadBytes(kRoamZoneBitmap, 8), test::Cat({Repeat(0, 7), {0x80}}));
  // Record 9 starts at 9 * 32 = 0x120. It holds the receive and transmit frequencies as packed
  // decimal, the colour code, the slot and then the name.
  EXPECT_EQ(ReadBytes(0x01040120, 27),
            test::Cat({{0x43, 0x85, 0x00, 0x00, 0x43, 0x10, 0x12, 0x50, 15, 1}, Field("Repeater", 17)}));
  EXPECT_FALSE(test::AnyByteSet(0x01040140, 0x01040160));
  const std::int32_t za = kRoamZones + 63 * 128;
  // A zone's record opens with 64 member bytes, the unused ones filled with 0xFF, and the name
  // follows at offset 64.
  EXPECT_EQ(ReadBytes(za, 81), test::Cat({{0, 5, 7}, Repeat(0xFF, 61), Field("Zone", 17)}));
  EXPECT_TRUE(test::BlockMarked(za + 112));
  EXPECT_TRUE(test::BlockMarked(kRoamZoneBitmap));

  // Reading: a member byte of 250 is read whole, for the read to take it out and list it
  // (DecodeAll), and 0xFF ends the list; a frequency that is not decimal keeps its value;
  // entries not in use keep everything but Valid.
  CommData().Set(za + 1, 250);
  // This is the first byte of the transmit frequency. Its upper digit becomes A, which is not
  // decimal, so the 146.0 set below has to survive the read.
  CommData().Set(0x01040120 + 4, 0xA0);
  Live() = Blank();
  Live().RoamChannels[9].TX_Freq = 146.0;
  // A value that must be replaced, unlike those given to zone 0 below: zone 63 is in use, so its
  // members come from the radio.
  Live().RoamZones[63].RomaCH_Index[1] = 42;
  Live().RoamZones[0].Name.Assign("kept");
  Live().RoamZones[0].RomaCH_Count = 4;
  Decode();
  EXPECT_EQ(Live().RoamChannels[9].Valid, 1);
  EXPECT_DOUBLE_EQ(Live().RoamChannels[9].RX_Freq, 438.5);
  EXPECT_DOUBLE_EQ(Live().RoamChannels[9].TX_Freq, 146.0);
  EXPECT_EQ(Live().RoamChannels[9].WCName.Text(), "Repeater"_cp);
  EXPECT_EQ(Live().RoamZones[63].RomaCH_Count, 3);
  EXPECT_EQ(Live().RoamZones[63].RomaCH_Index[1], 250);
  EXPECT_EQ(Live().RoamZones[63].Name.Text(), "Zone"_cp);
  EXPECT_EQ(Live().RoamZones[0].Valid, 0);
  EXPECT_EQ(Live().RoamZones[0].ID, 1);
  EXPECT_EQ(Live().RoamZones[0].RomaCH_Count, 4);
  EXPECT_EQ(Live().RoamZones[0].Name.Text(), "kept"_cp);
}

TEST_F(SettingsCodec, RoamingZoneMemberBeyondAByteFailsTheWrite) {
  Live().RoamZones[2].Valid = 1;
  Live().RoamZones[2].RomaCH_Count = 1;
  Live().RoamZones[2].RomaCH_Index[0] = 256;
  SetCommDataByOption();
  // The message counts both the record and the member from 1, so RoamZones[2] is record 3 and its
  // first member is RomaCH_Index[1].
  EXPECT_EQ(Messages(), std::vector<std::string>{"SetCommDataByOptionError\nRoaming Zone List, record 3, field RomaCH_Index[1]"});
  // The zone's bit, bit 2 of the first byte, is set before its members are encoded, so it stays in
  // the image after the failure.
  EXPECT_EQ(CommData().Get(kRoamZoneBitmap), 0x04);
}

}  // namespace
}  // namespace tz
