// The field stream's sections 1 to 13: version gates, the end check, failures of the parse,
// fresh-start values of what the stream does not carry, and write-then-read.
#include "files/field_stream_frame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/common/test_support.h"
#include "core/contact_packing.h"
#include "core/defaults.h"
#include "core/file_image.h"
#include "core/run_settings.h"
#include "files/field_stream.h"
#include "platform/numbers.h"
#include "platform/pages.h"
#include "tests/files/codeplug_compare.h"
#include "tests/files/file_test_support.h"
#include "tests/files/stream_builder.h"

namespace tz {
namespace {

using Bytes = std::vector<std::uint8_t>;

using test::FindBytes;
using test::Same;
using test::T;
using test::TextBytes;

// A codeplug with something in every section: used and unused entries, the first and the
// last slot of each table, gated fields, texts at their full lengths.
void FillSample(Codeplug& cp) {
  // The reader sets the channels' rebound indexes to none.
  for (ChannelData& ch : cp.Channels) ch.Call_ID_Index = ch.GroupID_Index = -1;
  RadioData& rd = cp.RadioData;
  rd.Band = 3;
  Tone5Data& t5 = rd.Tone5Data;
  t5.UncodeAck = 1;
  t5.UncodeToneSet = 2;
  t5.UncodeToneCount = 5;
  t5.UncodeToneLong = 80;
  t5.UncodeTones2 = T<7>("1234567");
  t5.EncodeDelay = 21;
  t5.EndTM = 22;
  t5.LockOutTM = 23;
  t5.UncodeResetTime = 24;
  t5.FirstDelay = 250;
  t5.Beep = 1;
  t5.ANI_InterChar = 14;
  t5.StopTimeCode = 3;
  t5.StopTime = 33;
  t5.DecodeTime = 4;
  t5.FirstDelayAfterStop = 5;
  t5.Tone5Infomation2[0].CodeType = 2;
  t5.Tone5Infomation2[0].Tones = T<13>("1234567890ABC");
  t5.Tone5Infomation2[15].ToneShow = T<16>("last info");
  t5.Tone5InfoStart.ToneCount = 5;
  t5.Tone5InfoStart.Tones = T<40>("12345");
  t5.Tone5InfoStart.ToneSet = 2;
  t5.Tone5InfoStart.ToneLong = 60;
  for (int j : {0, 49, 99}) {
    Tone5Info& c = t5.Tone5Info[j];
    c.Valid = 1;
    c.CodeType = static_cast<std::uint8_t>(j % 3);
    c.ToneSet = 1;
    c.ToneCount = 5;
    c.ToneLong = static_cast<std::uint8_t>(40 + j);
    c.Tones = T<40>("0123456789012345678901234567890123456789");
    c.ToneShow = T<8>("code");
  }
  t5.SwitchBits() = 0x55;
  t5.SwitchFlag() = 1;

  DTMFData& d = rd.DTMFData;
  d.DTMFEncInfo[0] = {T<16>("123"), 3};
  d.DTMFEncInfo[15] = {T<16>("0123456789ABCDEF"), 16};
  d.DTMFEncStart = {T<16>("AB"), 2};
  d.DTMFStun = {T<16>("999"), 3};
  d.InterCode = 15;
  d.GroupCode = 11;
  d.DTMF_TM = 30;
  d.DTMFID = T<3>("123");
  d.DTMFSpeed = 2;
  d.D_Code = 12;

  Tone2Data& t2 = rd.Tone2Data;
  t2.Tone1 = 6;
  t2.Tone2 = 7;
  t2.LongTone = 12;
  t2.Beep = 1;
  t2.tone2inf[0].Valid = 1;
  t2.tone2inf[0].FirstTone = 1000.5;
  t2.tone2inf[0].SecondTone = 6553.5;
  t2.tone2inf[0].ToneShow = T<8>("two");
  t2.tone2inf[23].Valid = 1;
  t2.tone2inf[23].FirstTone = 321.7;

  // Every setting a value of its own, so that a row read into the wrong field shows.
  option& o = rd.option;
  int n = 0;
  ForEachField(o, [&](const char*, auto& f) {
    using F = std::remove_reference_t<decltype(f)>;
    if constexpr (std::is_same_v<F, std::int16_t> || std::is_same_v<F, std::uint8_t>) f = static_cast<F>(++n * 3 % 256);
  });
  for (int k = 0; k < kPfKeyCount; ++k) o.PfKey[k] = static_cast<std::uint8_t>(200 + k);
  o.Scan_Pri_Current = o.GroupCallS_Ext = o.Contact_Compression = o.RX_Contact_Compression = o.File_Optimization = 0;
  o.VfoScanFreq0 = 136.0125f;
  o.VfoScanFreq1 = 174.0f;
  o.VfoScanFreq2 = 400.00001f;
  o.VfoScanFreq3 = 480.0f;
  o.Start_Char = T<14>("ABCDEFGHIJKLMN");
  o.Start_Char2 = T<14>("second");
  o.Password_Char = T<8>("12345678");

  alert_Information& a = rd.alert_Information;
  n = 0;
  ForEachField(a, [&](const char*, auto& f) {
    using F = std::remove_reference_t<decltype(f)>;
    if constexpr (std::is_same_v<F, std::int16_t>) f = static_cast<F>(++n * 5);
  });
  a.AnaChan = 300;
  a.DigiChan = 4001;
  a.AlarmContact.Call_Type = 1;
  a.AlarmContact.Code = 20000000;

  OneKeyData& k = rd.OneKeyData;
  k.QiuckCall[1] = {2, 7};
  k.QiuckCall[2] = {3, 300};
  k.QiuckCall[3] = {1, 1};
  k.StatusInformation[0] = {1, 1, T<32>("status one")};
  k.StatusInformation[31] = {1, 32, T<32>("12345678901234567890123456789012")};
  k.OneKeys[0].Kind = 2;
  k.OneKeys[12].MenuType = 1;
  k.OneKeys[23] = {3, 4, 2, 1000, 1, 9, -1, -1};

  ChannelData& c = cp.Channels[5];
  c.Valid = 1;
  c.RX_Fre = 438.5;
  c.Dup = 1;
  c.Offset_Fre = 5;
  c.Type = 1;
  c.Dec_DCS = 0x213;
  c.Enc_DCS = 0x7FFF;
  c.Define_CTCSS = 2541;
  c.Call_ID = 9999;
  c.ScanList = 255;
  c.Name = T<16>("Channel 6 long x");
  c.Offset_Fre_Ex = -100;
  c.CurRoamZone = 3;
  c.Response = 1;
  c.DigiAprsUpDate = 1;
  c.AprsUpKind = 2;
  c.DisturE = 1;
  c.DisturFreq = 2;
  // The fields the radio packs into one byte differ from each other and still fill their
  // byte (bytes 52 and 61 of the radio's channel block), so the radio could take the channel.
  c.link_measure = 1;
  c.simplex = 1;
  c.closure = 3;
  c.dup_call = 1;
  c.tx_int = 2;
  c.roam_forbid = 1;
  c.set_tdma_item_en = 7;
  c.NormalEmgCode = 8;
  c.mul_emg = 7;
  c.random_emg = 6;
  c.msg_rec = 5;
  c.ExtFlag1 = 4;
  c.ExtNumber1 = 13;
  c.ExtNumber2 = 14;
  c.ExtFlag2 = 3;
  c.ChannelAlias = 2;
  c.ExtFlag3 = 1;
  c.ExtFlag4 = 18;
  c.ExtChoice8 = 19;
  c.Arc4Key = 20;
  c.EncryptType = 1;

  cp.SelfCode[0] = {1, 1, 1234567, 0, T<26>("12345678901234567890123456"), {}};
  cp.SelfCode[249] = {250, 1, 16777215, 0, T<26>("last"), {}};

  zones& z = cp.Zones[0];
  z.Valid = 1;
  z.CH_Count = 3;
  z.CH_Index[0] = 5;
  z.CH_Index[1] = 0;
  z.CH_Index[2] = kVfoB;
  z.CurWorkCH = 5;
  z.CurWorkCH_Sub = 2;
  z.ZoneName = T<16>("Zone one");
  z.ZoneHide = 1;
  cp.Zones[249].Valid = 1;
  cp.Zones[249].ZoneName = T<16>("Empty zone");
  cp.Zones[249].ZoneHide = 7;

  ScanList& l = cp.ScanLists[3];
  l.Valid = 1;
  l.Name = T<16>("Scan");
  l.ScanSet = {1, 2, 300, 2, 3, 21, 31, 32, 33, 4, 5, 6};
  l.CH_Count = 2;
  l.Zone_Index[0] = 0;
  l.CH_Index[0] = 5;
  l.Zone_Index[1] = 249;
  l.CH_Index[1] = 0;

  CommunicationUnit& b = cp.CBs[0];
  b.Valid = 1;
  b.Num = 5;
  b.CallID = T<14>("12345");
  b.CBName = T<15>("Book entry 15ch");
  cp.CBs[127].Valid = 1;
  cp.CBs[127].Num = 14;
  cp.CBs[127].CallID = T<14>("12345678901234");

  Contacts& ct = cp.Contacts[9999];
  ct.Valid = 1;
  ct.Call_Type = 2;
  ct.Code = 9999999;
  ct.Ring = 1;
  ct.Name = T<16>("Last contact");
  ct.City = T<15>("City");
  ct.CallSign = T<8>("CALL");
  ct.Prov = T<16>("Prov");
  ct.Country = T<16>("Country");
  ct.Remarks = T<16>("Remarks");

  for (int i : {0, 1, 499999}) {
    Contacts& dc = cp.DigitContacts[i];
    dc.Valid = 1;
    dc.Code = 3100000 + i;
    dc.Name = T<16>("Digital");
    dc.Call_Type = i == 1 ? 1 : 0;
    dc.MyFriend = i == 1 ? 0 : 1;
  }
}

// The codeplug a test writes or builds streams from is the working copy, as in a save: a
// fresh start with the sample in it.
class StreamSections : public ::testing::Test {
 protected:
  void SetUp() override {
    test::TestPrompt().Reset();
    Settings().EditionName.clear();
    ResetToFreshStart(Live());
    FillSample(Live());
  }

  static Codeplug& Src() { return Live(); }
  bool Read(const Bytes& bytes, int version) { return test::ReadStream(bytes, version, stream_); }

  CodeplugStream stream_;  // the stream the test writes or reads
  static bool ShownReadError() { return test::ShownReadError(); }
};

TEST_F(StreamSections, WriteThenReadGivesTheTablesBack) {
  for (const char* edition : {"", "Soft_German", "Soft_English"}) {
    SCOPED_TRACE(edition);
    Settings().EditionName = edition;
    const int packed = std::string(edition) == "Soft_English" ? 1 : 0;
    File() = Src();
    Set_FileData_Ver(stream_);
    const CodeplugStream& s = stream_;
    EXPECT_EQ(s.FileVersion, "V1054");
    EXPECT_EQ(static_cast<std::size_t>(s.FilePos), s.FileData.size());
    // The writer and the test's own builder agree to the byte.
    EXPECT_TRUE(s.FileData == test::BuildStream(Src(), {1054, packed}));

    // Whatever the file image held before, the stream gives the tables back.
    Settings().EditionName = packed ? "" : "Soft_English";
    ResetToFreshStart(File());
    File().Channels[5].Name = T<16>("stale");
    File().Contacts[9999].Valid = 0;
    stream_.FilePos = 17;
    ASSERT_TRUE(Get_FileData_Ver(stream_));
    EXPECT_EQ(stream_.SoftEnglish, packed);
    test::ExpectSameSettingsAndLists(File(), Src());
  }
  EXPECT_TRUE(test::TestPrompt().shown.empty());
}

TEST_F(StreamSections, GatedFieldsAppearAfterTheirVersion) {
  struct Gated {
    const char* name;
    int gate;
    std::function<int(const Codeplug&)> get;
  };
  const Gated rows[] = {
      {"SwitchBits", 1028, [](const Codeplug& c) { return c.RadioData.Tone5Data.SwitchBits(); }},
      {"SwitchFlag", 1044, [](const Codeplug& c) { return c.RadioData.Tone5Data.SwitchFlag(); }},
      {"DisturE", 1002, [](const Codeplug& c) { return c.Channels[5].DisturE; }},
      {"DisturFreq", 1002, [](const Codeplug& c) { return c.Channels[5].DisturFreq; }},
      {"closure", 1002, [](const Codeplug& c) { return c.Channels[5].closure; }},
      {"dup_call", 1002, [](const Codeplug& c) { return c.Channels[5].dup_call; }},
      {"tx_int", 1002, [](const Codeplug& c) { return c.Channels[5].tx_int; }},
      {"roam_forbid", 1003, [](const Codeplug& c) { return c.Channels[5].roam_forbid; }},
      {"set_tdma_item_en", 1012, [](const Codeplug& c) { return c.Channels[5].set_tdma_item_en; }},
      {"NormalEmgCode", 1015, [](const Codeplug& c) { return c.Channels[5].NormalEmgCode; }},
      {"mul_emg", 1015, [](const Codeplug& c) { return c.Channels[5].mul_emg; }},
      {"random_emg", 1015, [](const Codeplug& c) { return c.Channels[5].random_emg; }},
      {"msg_rec", 1020, [](const Codeplug& c) { return c.Channels[5].msg_rec; }},
      {"opt_flag_1", 1024, [](const Codeplug& c) { return c.Channels[5].ExtFlag1; }},
      {"ext_byte_0", 1026, [](const Codeplug& c) { return c.Channels[5].ExtNumber1; }},
      {"ext_byte_1", 1026, [](const Codeplug& c) { return c.Channels[5].ExtNumber2; }},
      {"opt_flag_2", 1036, [](const Codeplug& c) { return c.Channels[5].ExtFlag2; }},
      {"ChannelAlias", 1040, [](const Codeplug& c) { return c.Channels[5].ChannelAlias; }},
      {"opt_flag_3", 1041, [](const Codeplug& c) { return c.Channels[5].ExtFlag3; }},
      {"opt_flag_4", 1042, [](const Codeplug& c) { return c.Channels[5].ExtFlag4; }},
      {"opt_byte_1", 1042, [](const Codeplug& c) { return c.Channels[5].ExtChoice8; }},
      {"opt_byte_2", 1052, [](const Codeplug& c) { return c.Channels[5].Arc4Key; }},
      {"enc_type", 1052, [](const Codeplug& c) { return c.Channels[5].EncryptType; }},
      {"ZoneHide", 1040, [](const Codeplug& c) { return c.Zones[0].ZoneHide; }},
      {"ZoneHide of a zone without members", 1040, [](const Codeplug& c) { return c.Zones[249].ZoneHide; }},
      {"Scn_Ext1", 1045, [](const Codeplug& c) { return c.ScanLists[3].ScanSet.Scn_Time1; }},
      {"Scn_Ext2", 1045, [](const Codeplug& c) { return c.ScanLists[3].ScanSet.Scn_Time2; }},
      {"Scn_Ext3", 1045, [](const Codeplug& c) { return c.ScanLists[3].ScanSet.Scn_Seconds; }},
  };
  // Each gate n at n and n + 1; the digital contacts' length is 3 bytes up to 1034.
  const int versions[] = {1000, 1002, 1003, 1004, 1012, 1013, 1015, 1016, 1020, 1021, 1024, 1025, 1026, 1027,
                          1028, 1029, 1034, 1035, 1036, 1037, 1040, 1041, 1042, 1043, 1044, 1045, 1046, 1052,
                          1053, 1054};
  for (int v : versions) {
    SCOPED_TRACE(v);
    ASSERT_TRUE(Read(test::BuildStream(Src(), {v, 0}), v));
    for (const Gated& g : rows) EXPECT_EQ(g.get(File()), v > g.gate ? g.get(Src()) : 0) << g.name;
    // Fields just before a gate are read in every version.
    EXPECT_EQ(File().Channels[5].Response, 1);
    EXPECT_EQ(File().Channels[5].CurRoamZone, 3);
    EXPECT_EQ(File().ScanLists[3].CH_Index[1], 0);
    EXPECT_EQ(File().ScanLists[3].Zone_Index[1], 249);
    EXPECT_TRUE(Same(File().DigitContacts[499999], Src().DigitContacts[499999]));
  }
  EXPECT_TRUE(test::TestPrompt().shown.empty());
}

TEST_F(StreamSections, EndCheckRefusesOneByteMoreOrLess) {
  for (int v : {1000, 1002, 1012, 1027, 1034, 1035, 1040, 1041, 1045, 1054}) {
    SCOPED_TRACE(v);
    Bytes bytes = test::BuildStream(Src(), {v, v % 2});
    ASSERT_TRUE(Read(bytes, v));
    bytes.push_back(0);
    test::TestPrompt().Reset();
    EXPECT_FALSE(Read(bytes, v));
    EXPECT_TRUE(ShownReadError());
    bytes.resize(bytes.size() - 2);
    test::TestPrompt().Reset();
    EXPECT_FALSE(Read(bytes, v));
    EXPECT_TRUE(ShownReadError());
    EXPECT_EQ(test::TestPrompt().shown.size(), 1u);
  }
}

TEST_F(StreamSections, ATagThatIsNoNumberFailsAtTheFirstGate) {
  stream_ = test::StreamOf(test::BuildStream(Src()), 1054);
  stream_.FileVersion = "V10x4";
  EXPECT_FALSE(Get_FileData_Ver(stream_));
  EXPECT_TRUE(ShownReadError());
}

TEST_F(StreamSections, IndexesOutsideTheirTableFailTheParse) {
  Codeplug& s = Src();
  s.RadioData.OneKeyData.StatusInformation[5] = {1, 6, T<32>("MKST")};
  s.RadioData.Tone5Data.Tone5Info[6].Valid = 1;
  s.RadioData.Tone5Data.Tone5Info[6].Tones = T<40>("MKT5");
  s.RadioData.Tone5Data.Tone5Infomation2[2].Tones = T<13>("MKIN");
  s.RadioData.DTMFData.DTMFEncInfo[2] = {T<16>("MKDT"), 4};
  s.RadioData.Tone2Data.tone2inf[1].Valid = 1;
  s.RadioData.Tone2Data.tone2inf[1].ToneShow = T<8>("MK2T");
  s.RadioData.OneKeyData.OneKeys[3] = {0xAB, 0xCD, 0xEF, 0, 0, 0, -1, -1};
  s.Channels[7].Valid = 1;
  s.Channels[7].Name = T<16>("MKCH");
  s.SelfCode[10] = {11, 1, 5, 0, T<26>("MKID"), {}};
  s.Zones[7].Valid = 1;
  s.Zones[7].ZoneName = T<16>("MKZN");
  s.ScanLists[9].Valid = 1;
  s.ScanLists[9].Name = T<16>("MKSC");
  s.CBs[4] = {5, 1, T<14>("12"), 2, T<15>("MKCB"), {}, {}};
  s.Contacts[20].Valid = 1;
  s.Contacts[20].Name = T<16>("MKCT");
  const Bytes base = test::BuildStream(s);
  const std::size_t tail = test::BuildTailSections(s).size();

  // Each patch puts a bad and a good entry number where the marked entry's number begins.
  const test::BytePatch patches[] = {
      {"status text 32", [](const Bytes& b) { return FindBytes(b, TextBytes("MKST")) - 1; }, {32}, {31}},
      {"5-tone code 0", [](const Bytes& b) { return FindBytes(b, TextBytes("MKT5")) - 5; }, {0}, {100}},
      {"5-tone code 101", [](const Bytes& b) { return FindBytes(b, TextBytes("MKT5")) - 5; }, {101}, {100}},
      {"information code 17", [](const Bytes& b) { return FindBytes(b, TextBytes("MKIN")) - 4; }, {17}, {16}},
      {"information code 0", [](const Bytes& b) { return FindBytes(b, TextBytes("MKIN")) - 4; }, {0}, {16}},
      {"DTMF code 16", [](const Bytes& b) { return FindBytes(b, TextBytes("MKDT")) - 2; }, {16}, {15}},
      {"2-tone code 25", [](const Bytes& b) { return FindBytes(b, TextBytes("MK2T")) - 5; }, {25}, {24}},
      {"hot key 24", [](const Bytes& b) { return FindBytes(b, {0xAB, 0xCD, 0xEF}) - 1; }, {24}, {23}},
      {"channel 4002", [](const Bytes& b) { return FindBytes(b, TextBytes("MKCH")) - 48; }, {0xA2, 0x0F}, {0xA1, 0x0F}},
      {"channel number with a high byte of 0x80", [](const Bytes& b) { return FindBytes(b, TextBytes("MKCH")) - 48; },
       {0x07, 0x80}, {0x07, 0x00}},
      {"radio ID 250", [](const Bytes& b) { return FindBytes(b, TextBytes("MKID")) - 4; }, {250}, {249}},
      {"zone 250", [](const Bytes& b) { return FindBytes(b, TextBytes("MKZN")) - 6; }, {250}, {248}},
      {"zone of 251 members", [](const Bytes& b) { return FindBytes(b, TextBytes("MKZN")) - 5; }, {251}, {0}},
      {"zone work channel with a high byte of 0x80", [](const Bytes& b) { return FindBytes(b, TextBytes("MKZN")) - 4; },
       {0x00, 0x80}, {0x00, 0x00}},
      {"scan list 250", [](const Bytes& b) { return FindBytes(b, TextBytes("MKSC")) - 1; }, {250}, {248}},
      {"scan list of 51 members", [](const Bytes& b) { return FindBytes(b, TextBytes("MKSC")) + 5 + 14; }, {51}, {0}},
      {"address book 128", [](const Bytes& b) { return FindBytes(b, TextBytes("MKCB")) - 4; }, {128}, {127}},
      {"contact 10000", [](const Bytes& b) { return FindBytes(b, TextBytes("MKCT")) - 8; }, {0x10, 0x27}, {0x0F, 0x27}},
      {"friend mark 500000", [&](const Bytes& b) { return b.size() - tail - 3; }, {0x20, 0xA1, 0x07},
       {0x1F, 0xA1, 0x07}},
  };
  test::ExpectOnlyBadPatchesFail(base, patches);
}

TEST_F(StreamSections, FieldsTheStreamDoesNotCarryTakeFreshStartValues) {
  const Bytes bytes = test::BuildStream(Src());
  // What a fresh start holds in the fields the stream leaves out.
  ResetToFreshStart(File());
  const RadioData freshRadio = File().RadioData;
  const ChannelData fresh5 = File().Channels[5];
  const ChannelData fresh9 = File().Channels[9];
  const SelfCodeData freshId = File().SelfCode[5];
  const Arc4KeyData freshKey = File().Arc4Keys[0];
  // A codeplug open before, with values in every field the stream leaves out.
  Codeplug& f = File();
  f = Src();
  f.SelfCode[0].CC = 5;
  f.SelfCode[5].CC = 6;
  f.RadioData.alert_Information.SMS_Str = T<250>("alarm text");
  f.RadioData.alert_Information.AlarmContact.Name = T<16>("alarm");
  f.RadioData.DTMFData.DTMFKill.Code = T<16>("123");
  f.RadioData.Tone5Data.Tone5InfoEnd.Tones = T<40>("987");
  f.RadioData.Tone5Data.Tone5InfoEnd.ToneLong = 90;
  f.RadioData.OneKeyData.QiuckCall[0].Call_ID = 12;
  f.RadioData.OneKeyData.OneKeys[5].Call_ID_Index = 3;
  f.RadioData.Tone5Data.Tone5Info[6].ToneShow = T<8>("old");
  f.RadioData.Tone5Data.CurTone5DefineTS[0] = 1;
  f.RadioData.Tone2Data.Decode_FirstTone = 1;
  f.RadioData.option.File_Optimization = 1;
  f.Channels[9].RX_Fre = 145.5;
  f.Channels[9].Name = T<16>("old channel");
  f.Channels[5].Reserved_EMG_Code = 4;
  f.Zones[9].ZoneHide = 1;
  f.Contacts[9999].MyFriend = 1;
  f.Arc4Keys[0].KeyNum = 1;

  ASSERT_TRUE(Read(bytes, 1054));
  const RadioData& rd = File().RadioData;
  const RadioData& fr = freshRadio;
  EXPECT_EQ(File().SelfCode[0].CC, freshId.CC);
  EXPECT_EQ(File().SelfCode[5].CC, freshId.CC);
  EXPECT_TRUE(Same(rd.alert_Information.SMS_Str, fr.alert_Information.SMS_Str));
  EXPECT_TRUE(Same(rd.alert_Information.AlarmContact.Name, fr.alert_Information.AlarmContact.Name));
  EXPECT_TRUE(Same(rd.DTMFData.DTMFKill, fr.DTMFData.DTMFKill));
  EXPECT_TRUE(Same(rd.Tone5Data.Tone5InfoEnd, fr.Tone5Data.Tone5InfoEnd));
  EXPECT_EQ(rd.OneKeyData.QiuckCall[0].Call_ID, 0);
  EXPECT_EQ(rd.OneKeyData.OneKeys[5].Call_ID_Index, -1);
  EXPECT_TRUE(Same(rd.Tone5Data.Tone5Info[6], fr.Tone5Data.Tone5Info[6]));
  EXPECT_TRUE(Same(rd.Tone5Data.CurTone5DefineTS, fr.Tone5Data.CurTone5DefineTS));
  EXPECT_NE(rd.Tone5Data.CurTone5DefineTS[0], 0);
  EXPECT_EQ(rd.Tone2Data.Decode_FirstTone, fr.Tone2Data.Decode_FirstTone);
  EXPECT_EQ(rd.option.File_Optimization, 0);
  EXPECT_TRUE(Same(File().Channels[9], fresh9));
  EXPECT_EQ(File().Channels[5].Reserved_EMG_Code, fresh5.Reserved_EMG_Code);
  EXPECT_EQ(File().Zones[9].ZoneHide, 0);
  EXPECT_EQ(File().Contacts[9999].MyFriend, 0);
  EXPECT_TRUE(Same(File().Arc4Keys[0], freshKey));
  // The whole of the stream's tables as written.
  test::ExpectSameSettingsAndLists(File(), Src());
}

TEST_F(StreamSections, ReaderRepairsAndResets) {
  // A byte past what its field holds is read as it stands: the open takes it and lists it.
  Src().Channels[5].DigiAprsUpDate = 2;
  ASSERT_TRUE(Read(test::BuildStream(Src(), {1000, 0}), 1000));
  EXPECT_EQ(File().Channels[5].DigiAprsUpDate, 2);
  // Entries the stream does not name.
  EXPECT_EQ(File().Channels[9].Call_ID_Index, -1);
  EXPECT_EQ(File().Zones[9].CurWorkCH_Sub, 1);
  const ScanSettings& s = File().ScanLists[9].ScanSet;
  EXPECT_EQ(s.Scn_LookBackTimeA, 20);
  EXPECT_EQ(s.Scn_LookBackTimeB, 30);
  EXPECT_EQ(s.Scn_DropoutDelay, 31);
  EXPECT_EQ(s.Scn_DwellTime, 31);
  EXPECT_EQ(File().ScanLists[3].CH_Index[2], -1);
  EXPECT_EQ(File().Contacts[24].Code, 25);
  EXPECT_EQ(File().RadioData.Tone5Data.Tone5Info[6].ToneLong, 70);
  EXPECT_EQ(File().RadioData.Tone5Data.Tone5Info[6].ID, 7);
}

TEST_F(StreamSections, WriterKeepsDependentRowsWithTheirByte) {
  // A kind or a length whose stored byte is 0 is followed by nothing, as the reader expects.
  Src().RadioData.OneKeyData.QiuckCall[1] = {256, 7};
  Src().RadioData.DTMFData.DTMFEncEnd = {T<16>("12"), 512};
  File() = Src();
  Set_FileData_Ver(stream_);
  const Bytes written = stream_.FileData;
  ASSERT_TRUE(Read(written, 1054));
  EXPECT_EQ(File().RadioData.OneKeyData.QiuckCall[1].Kind, 0);
  EXPECT_EQ(File().RadioData.DTMFData.DTMFEncEnd.Length, 0);
  EXPECT_EQ(File().RadioData.OneKeyData.QiuckCall[2].Call_ID, 300);

  // An address-book number of no digits takes one byte both ways.
  Src().CBs[0].Num = 0;
  File() = Src();
  test::TestPrompt().Reset();
  Set_FileData_Ver(stream_);
  ASSERT_TRUE(Read(stream_.FileData, 1054));
  EXPECT_EQ(File().CBs[0].Num, 0);
  EXPECT_EQ(File().CBs[0].CallID.Text(), "1"_cp);
  EXPECT_EQ(File().CBs[0].CBName.Text(), "Book entry 15ch"_cp);
  ASSERT_EQ(test::TestPrompt().shown.size(), 2u);
  EXPECT_EQ(test::TestPrompt().shown[0].text, "File_Set_Byte_Data_Str Error");
  EXPECT_EQ(test::TestPrompt().shown[1].text, "File_Get_Byte_Data_Str Error");
}

TEST_F(StreamSections, SettingsAreStoredAsOneByte) {
  Src().RadioData.option.Beep = 300;
  Src().RadioData.option.DSP = -1;
  Src().RadioData.Tone5Data.FirstDelay = 256;
  File() = Src();
  Set_FileData_Ver(stream_);
  ASSERT_TRUE(Read(stream_.FileData, 1054));
  EXPECT_EQ(File().RadioData.option.Beep, 44);
  EXPECT_EQ(File().RadioData.option.DSP, 0);
  EXPECT_EQ(File().RadioData.Tone5Data.FirstDelay, 0);
}

TEST_F(StreamSections, FriendMarks) {
  Codeplug& s = Src();
  s.DigitContacts[1].MyFriend = 1;  // a group call: not stored as a friend
  File() = s;
  Set_FileData_Ver(stream_);
  Bytes bytes = stream_.FileData;
  ASSERT_TRUE(Read(bytes, 1054));
  EXPECT_EQ(File().DigitContacts[0].MyFriend, 1);
  EXPECT_EQ(File().DigitContacts[1].MyFriend, 0);
  EXPECT_EQ(File().DigitContacts[499999].MyFriend, 1);

  // A mark on an entry the block does not fill marks it all the same.
  const std::size_t end = bytes.size() - test::BuildTailSections(s).size();
  bytes[end - 3] = 7;
  bytes[end - 2] = 0;
  bytes[end - 1] = 0;
  ASSERT_TRUE(Read(bytes, 1054));
  EXPECT_EQ(File().DigitContacts[7].Valid, 0);
  EXPECT_EQ(File().DigitContacts[7].MyFriend, 1);
}

TEST_F(StreamSections, MoreFriendMarksThanTheCountHoldsAreLimitedAndReported) {
  Codeplug& s = Src();
  const int marks = 65537;
  for (int i = 0; i < marks; ++i) {
    s.DigitContacts[i].Valid = 1;
    s.DigitContacts[i].Call_Type = 0;
    s.DigitContacts[i].MyFriend = 1;
  }
  s.DigitContacts[499999].MyFriend = 0;
  File() = s;
  Set_FileData_Ver(stream_);
  ASSERT_EQ(stream_.Limited.size(), 1u);
  EXPECT_EQ(stream_.Limited[0].Value, marks);
  EXPECT_EQ(stream_.Limited[0].Stored, 65535);
  ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
  EXPECT_NE(test::TestPrompt().shown[0].text.find("Friend marks: 65537 -> 65535"), std::string::npos);

  ASSERT_TRUE(Read(stream_.FileData, 1054));
  EXPECT_EQ(File().DigitContacts[65534].MyFriend, 1);
  EXPECT_EQ(File().DigitContacts[65535].MyFriend, 0);
  EXPECT_EQ(File().DigitContacts[65536].Valid, 1);
}

TEST_F(StreamSections, WriterFailsOnValuesItsEncodingsCannotHold) {
  Src().RadioData.alert_Information.AlarmContact.Code = -1;
  File() = Src();
  EXPECT_THROW(Set_FileData_Ver(stream_), OverflowError);
  Src().RadioData.alert_Information.AlarmContact.Code = 1;
  Src().Zones[0].CH_Count = 251;
  File() = Src();
  EXPECT_THROW(Set_FileData_Ver(stream_), SubscriptError);
}

TEST_F(StreamSections, AStreamLongerThanTheBufferFailsTheWrite) {
  Codeplug& s = Src();
  for (Contacts& c : s.DigitContacts) {
    c.Valid = 1;
    c.Name = T<16>("NNNNNNNNNNNNNNNN");
    c.City = T<15>("CCCCCCCCCCCCCCC");
    c.CallSign = T<8>("SSSSSSSS");
    c.Prov = T<16>("PPPPPPPPPPPPPPPP");
    c.Country = T<16>("OOOOOOOOOOOOOOOO");
    c.Remarks = T<16>("RRRRRRRRRRRRRRRR");
  }
  File() = s;
  EXPECT_THROW(Set_FileData_Ver(stream_), SubscriptError);
}

// The room a stream written leaves for the next holds the pages that stream filled: a short
// stream written after a long one leaves no more of them, and New gives the room back.
TEST_F(StreamSections, TheKeptStreamRoomHoldsThePagesTheLastStreamFilled) {
  Codeplug& s = Src();
  for (std::size_t p = 0; p < 100000; ++p) {
    s.DigitContacts[p].Valid = 1;
    s.DigitContacts[p].Name = T<16>("NNNNNNNNNNNNNNNN");
  }
  File() = s;
  const std::uint8_t* room = nullptr;
  std::size_t capacity = 0;
  {
    CodeplugStream longer;
    Set_FileData_Ver(longer);
    ASSERT_GT(longer.FileData.size(), std::size_t{2} << 20);
    room = longer.FileData.data();
    capacity = longer.FileData.capacity();
  }
  ResetToFreshStart(File());
  std::size_t written = 0;
  {
    CodeplugStream shorter;
    Set_FileData_Ver(shorter);
    ASSERT_EQ(shorter.FileData.data(), room);  // the room the long one left
    written = shorter.FileData.size();
  }
  EXPECT_LE(test::ResidentPages(room, capacity), test::PagesOf(written) + 1 + test::LargePagePages());
  GiveBackKeptMemory();
#if !defined(__SANITIZE_ADDRESS__)
  // The room is freed whole; AddressSanitizer keeps freed memory mapped in its quarantine, so
  // the pages can be seen going only where the C library gives them back. A room the C library
  // took from the heap (after earlier tests left a free block that large) shares its first and
  // last page with its neighbours, which stay: the pages wholly inside it are what must go.
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(room);
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t last = (begin + capacity) / page * page;
  EXPECT_EQ(test::ResidentPages(reinterpret_cast<const void*>(first), last - first), 0u);
#endif
}

// Streams whose contact sections the test puts together by hand.
class PackedBlocks : public StreamSections {
 protected:
  Bytes WithContacts(const test::StreamBytes& contacts, int version = 1054) {
    Bytes bytes = test::BuildSettingsAndLists(Src(), {version, 1});
    bytes.insert(bytes.end(), contacts.bytes.begin(), contacts.bytes.end());
    const Bytes tail = test::BuildTailSections(Src(), {version, 1});
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  }
  static void EmptyDigitalAndFriends(test::StreamBytes& b) {
    b.U32(1);
    b.U8(0);
    b.U16(0);
  }
  static Contacts Numbered(std::int32_t id, std::string_view name) {
    Contacts c{};
    c.ID = id;
    c.Valid = 1;
    c.Code = 100 + id;
    c.Name = T<16>(name);
    return c;
  }
};

TEST_F(PackedBlocks, RecordsLandInTheSlotTheyName) {
  const Bytes rec = test::PackedContact(Numbered(25, "x"));
  test::StreamBytes b;
  b.U24(static_cast<std::int64_t>(rec.size()) + 1);
  b.Raw(rec);
  b.U8(0);
  EmptyDigitalAndFriends(b);
  ASSERT_TRUE(Read(WithContacts(b), 1054));
  EXPECT_EQ(File().Contacts[24].Name.Text(), "x"_cp);
  EXPECT_EQ(File().Contacts[24].Code, 125);
  EXPECT_EQ(File().Contacts[0].Valid, 0);
  EXPECT_EQ(File().Contacts[23].Code, 24);
  EXPECT_EQ(stream_.SoftEnglish, 1);
}

TEST_F(PackedBlocks, AnEmptyBlockIsOneByte) {
  test::StreamBytes b;
  b.U24(1);
  b.U8(0);
  EmptyDigitalAndFriends(b);
  ASSERT_TRUE(Read(WithContacts(b), 1054));
  for (const Contacts& c : File().Contacts) ASSERT_EQ(c.Valid, 0);
}

TEST_F(PackedBlocks, ABlockLongerThanTheTableKeepsWhatFits) {
  test::StreamBytes block;
  for (int id = 1; id <= kContactCount; ++id) block.Raw(test::PackedContact(Numbered(id, "")));
  block.Raw(test::PackedContact(Numbered(1, "extra")));
  block.U8(0);
  test::StreamBytes b;
  b.U24(static_cast<std::int64_t>(block.bytes.size()));
  b.Raw(block.bytes);
  EmptyDigitalAndFriends(b);
  ASSERT_TRUE(Read(WithContacts(b), 1054));
  EXPECT_EQ(File().Contacts[0].Name.Text(), ""_cp);
  EXPECT_EQ(File().Contacts[9999].Valid, 1);
}

TEST_F(PackedBlocks, ALastRecordRunningPastTheTrailingByteIsDropped) {
  const Bytes first = test::PackedContact(Numbered(3, ""));
  const Bytes second = test::PackedContact(Numbered(4, ""));
  test::StreamBytes b;
  // The length ends inside the second record's head; its texts run on into what follows.
  b.U24(static_cast<std::int64_t>(first.size()) + 6);
  b.Raw(first);
  b.Raw(Bytes(second.begin(), second.begin() + 6));
  EmptyDigitalAndFriends(b);
  ASSERT_TRUE(Read(WithContacts(b), 1054));
  EXPECT_EQ(File().Contacts[2].Valid, 1);
  EXPECT_EQ(File().Contacts[3].Valid, 0);
}

// The dropped record names a slot that an earlier record of the block filled: that record
// stays, every byte of it.
TEST_F(PackedBlocks, ADroppedRecordLeavesItsSlotAsTheBlockHadMadeIt) {
  Contacts kept = Numbered(3, "first");
  kept.City = T<15>("Kept city");
  const Bytes first = test::PackedContact(kept);
  Contacts later = Numbered(3, "second name");
  later.Code = 777;
  later.Remarks = T<16>("a long remark");
  const Bytes second = test::PackedContact(later);
  test::StreamBytes b;
  // The block ends 3 bytes before the second record does, inside its remark: the rest of
  // it is read from what follows the block and runs past the block's last byte.
  const std::size_t cut = second.size() - 3;
  b.U24(static_cast<std::int64_t>(first.size() + cut));
  b.Raw(first);
  b.Raw(Bytes(second.begin(), second.begin() + static_cast<std::ptrdiff_t>(cut)));
  EmptyDigitalAndFriends(b);
  ASSERT_TRUE(Read(WithContacts(b), 1054));
  const Contacts& c = File().Contacts[2];
  EXPECT_EQ(c.Name.Text(), "first"_cp);
  EXPECT_EQ(c.City.Text(), "Kept city"_cp);
  EXPECT_EQ(c.Code, 103);
  EXPECT_EQ(c.Valid, 1);
}

TEST_F(PackedBlocks, RecordNumbersOutsideTheTableFail) {
  for (std::int32_t id : {0, kContactCount + 1}) {
    SCOPED_TRACE(id);
    const Bytes rec = test::PackedContact(Numbered(id, ""));
    test::StreamBytes b;
    b.U24(static_cast<std::int64_t>(rec.size()) + 1);
    b.Raw(rec);
    b.U8(0);
    EmptyDigitalAndFriends(b);
    test::TestPrompt().Reset();
    EXPECT_FALSE(Read(WithContacts(b), 1054));
    EXPECT_TRUE(ShownReadError());
  }
}

TEST_F(PackedBlocks, DigitalContactLengthIsThreeBytesUpTo1034) {
  const Bytes rec = test::PackedContact(Numbered(500000, "last"));
  for (int v : {1034, 1035}) {
    SCOPED_TRACE(v);
    test::StreamBytes b;
    b.U24(1);
    b.U8(0);
    if (v > 1034) b.U32(static_cast<std::int64_t>(rec.size()) + 1);
    else b.U24(static_cast<std::int64_t>(rec.size()) + 1);
    b.Raw(rec);
    b.U8(0);
    b.U16(1);
    b.U24(499999);
    ASSERT_TRUE(Read(WithContacts(b, v), v));
    EXPECT_EQ(File().DigitContacts[499999].Name.Text(), "last"_cp);
    EXPECT_EQ(File().DigitContacts[499999].MyFriend, 1);
  }
}

// Every byte of two contact records, field by field (no padding compared).
bool SameSlot(const Contacts& a, const Contacts& b) {
  return std::tie(a.ID, a.Valid, a.Call_Type, a.Code, a.Ring, a.MyFriend) ==
             std::tie(b.ID, b.Valid, b.Call_Type, b.Code, b.Ring, b.MyFriend) &&
         a.Name.bytes == b.Name.bytes && a.Reserved_Name.bytes == b.Reserved_Name.bytes &&
         a.City.bytes == b.City.bytes && a.Reserved_City.bytes == b.Reserved_City.bytes &&
         a.CallSign.bytes == b.CallSign.bytes && a.Reserved_CallSign.bytes == b.Reserved_CallSign.bytes &&
         a.Prov.bytes == b.Prov.bytes && a.Reserved_Prov.bytes == b.Reserved_Prov.bytes &&
         a.Country.bytes == b.Country.bytes && a.Reserved_Country.bytes == b.Reserved_Country.bytes &&
         a.Remarks.bytes == b.Remarks.bytes && a.Reserved_Remarks.bytes == b.Reserved_Remarks.bytes;
}

// The first slot where two digital contact lists differ; -1 when none does.
template <class TableT>
std::int64_t FirstOtherSlot(const TableT& a, const TableT& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!SameSlot(std::as_const(a)[i], std::as_const(b)[i])) return static_cast<std::int64_t>(i);
  return -1;
}

// An open over a file image that an earlier open filled (records in use, friend marks and
// reserved bytes in slots before, between, at and after the block's records) leaves the
// digital contacts as a whole fresh start does with the block's records stored over it, in
// block order: records that name their slots in rising order with gaps, one naming a slot
// passed (a gap, and a record of the block, which it replaces), and a last record that runs
// past the block and is dropped, inside the earlier open's slots or past them.
TEST_F(PackedBlocks, DigitalSlotsAreAFreshStartWithTheBlocksRecordsStoredInOrder) {
  struct Case {
    const char* what;
    std::int32_t dropped;  // the record number of the record that runs past the block
  } cases[] = {{"dropped inside the earlier records", 100}, {"dropped past them", 3000}};
  // The earlier open's records.
  const std::vector<std::int32_t> earlier = {1, 2, 3, 5, 6, 9, 11, 12, 20, 39, 41, 99, 100, 150, 2000};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (std::int32_t id : earlier) {
      Contacts& c = File().DigitContacts[static_cast<std::size_t>(id - 1)];
      c = Numbered(id + 7, "earlier");
      c.Remarks = T<16>("earlier remark");
      c.MyFriend = 1;
      c.Reserved_Name = T<2>("rr");
      c.Reserved_Remarks = T<1>("r");
    }
    std::vector<Contacts> records;
    for (std::int32_t id : {3, 6, 10, 4, 6, 12, 40}) {
      Contacts c = Numbered(id, "record " + std::to_string(records.size()));
      c.City = T<15>(std::string(id % 16, 'c'));
      c.CallSign = T<8>("CS" + std::to_string(id));
      c.Prov = T<16>("");
      c.Country = T<16>("Country " + std::to_string(id));
      c.Remarks = T<16>(std::string(static_cast<std::size_t>(16 - id % 5), 'R'));
      c.Call_Type = static_cast<std::int16_t>(id % 4);
      c.Ring = static_cast<std::int16_t>(id % 3);
      records.push_back(c);
    }
    test::StreamBytes block;
    for (const Contacts& c : records) block.Raw(test::PackedContact(c));
    Contacts last = Numbered(k.dropped, "dropped");
    last.Remarks = T<16>("runs past the end");
    const Bytes dropped = test::PackedContact(last);
    // The block ends 3 bytes before the last record does.
    block.Raw(Bytes(dropped.begin(), dropped.end() - 3));
    test::StreamBytes b;
    b.U24(1);
    b.U8(0);
    b.U32(static_cast<std::int64_t>(block.bytes.size()));
    b.Raw(block.bytes);
    b.U16(1);  // one friend mark
    b.U24(9);
    const Bytes stream = WithContacts(b);
    ASSERT_TRUE(Read(stream, 1054));

    const auto reference = std::make_unique<Codeplug>();
    ResetToFreshStart(*reference);
    for (const Contacts& c : records) reference->DigitContacts[static_cast<std::size_t>(c.ID - 1)] = c;
    reference->DigitContacts[9].MyFriend = 1;
    EXPECT_EQ(FirstOtherSlot(File().DigitContacts, reference->DigitContacts), -1);
    // The slots the table takes for fresh are fresh: a reset or a copy passes over them.
    EXPECT_GE(File().DigitContacts.FreshFrom(), 40u);
    for (std::size_t i = File().DigitContacts.FreshFrom(); i < 3001; ++i)
      ASSERT_TRUE(SameSlot(std::as_const(File().DigitContacts)[i], std::as_const(reference->DigitContacts)[i])) << i;
  }
}

// A read that fails, before the digital contacts or inside their block after records were
// stored, leaves a table that the copy of the working tables puts back whole, though the
// working tables are fresh from a slot well before the ones the failed read reached.
TEST_F(PackedBlocks, AReadThatFailsLeavesTheImageForTheCopyBack) {
  test::StreamBytes block;
  for (std::int32_t id : {200, 300, 0, 400}) block.Raw(test::PackedContact(Numbered(id, "x")));
  block.U8(0);
  test::StreamBytes b;
  b.U24(1);
  b.U8(0);
  b.U32(static_cast<std::int64_t>(block.bytes.size()));
  b.Raw(block.bytes);
  b.U16(0);
  const Bytes failsInTheBlock = WithContacts(b);
  for (const bool inTheBlock : {true, false}) {
    SCOPED_TRACE(inTheBlock);
    ResetToFreshStart(Live());
    Live().DigitContacts[69] = Numbered(70, "working");
    GetCurAllData();
    // An earlier open's records past the working tables' fresh tail.
    for (std::int32_t id : {150, 199, 299, 1000}) File().DigitContacts[static_cast<std::size_t>(id - 1)] = Numbered(id, "earlier");
    stream_ = test::StreamOf(inTheBlock ? failsInTheBlock : test::BuildStream(Src()), 1054);
    if (!inTheBlock) stream_.FileVersion = "V10x4";  // fails at the first gate
    EXPECT_FALSE(Get_FileData_Ver(stream_));
    GetCurAllData();
    EXPECT_EQ(FirstOtherSlot(File().DigitContacts, Live().DigitContacts), -1);
  }
}

TEST_F(PackedBlocks, AHeadByteOtherThanOneReadsThePlainForm) {
  Bytes bytes = test::BuildStream(Src(), {1054, 0});
  bytes[8 + 2 + 4] = 2;  // the head byte after model, band and data version
  ASSERT_TRUE(Read(bytes, 1054));
  EXPECT_EQ(stream_.SoftEnglish, 2);
  EXPECT_EQ(File().Contacts[9999].Name.Text(), "Last contact"_cp);
}

}  // namespace
}  // namespace tz

namespace tz {
namespace {

// The reset before a read makes again only the spare slots a file or an edit may have
// reached, however they were reached (one slot, the whole table, a copy of another table);
// what it leaves there is what a whole clear and numbering give.
TEST(FreshStartReset, PutsBackEverySpareSlotAnEarlierFileReached) {
  const auto reference = std::make_unique<Codeplug>();
  ClearAllTables(*reference);
  InitAllTables(*reference);
  using Records = decltype(reference->SpareRecords);
  using Blobs = decltype(reference->SpareBlobs);
  struct Reach {
    const char* how;
    std::function<void(Codeplug&)> write;
    std::vector<std::size_t> slots;
  };
  const Reach reaches[] = {
      {"one slot",
       [](Codeplug& c) {
         c.SpareRecords[7].Valid = 1;
         c.SpareRecords[7].Value1 = 5;
         c.SpareBlobs[7] = {1, {1, 2, 3}};
       },
       {7}},
      {"the whole table",
       [](Codeplug& c) {
         c.SpareRecords.data()[49'999].Value3 = 9;
         c.SpareBlobs.data()[49'999].Bytes = {4};
       },
       {49'999}},
      {"a copy of another table",
       [](Codeplug& c) {
         const auto records = std::make_unique<Records>();  // zero records: ID 0 everywhere
         const auto blobs = std::make_unique<Blobs>();
         (*records)[40'000].Valid = 1;
         (*records)[40'000].ID = 77;
         (*blobs)[40'000] = {2, {9}};
         c.SpareRecords = *records;
         c.SpareBlobs = *blobs;
       },
       {0, 40'000, 49'999}},
  };
  Codeplug& f = File();
  ResetToFreshStart(f);
  for (const Reach& r : reaches) {
    SCOPED_TRACE(r.how);
    r.write(f);
    ResetToFreshStart(f);
    EXPECT_TRUE(f.SpareRecords.IsFresh());
    EXPECT_TRUE(f.SpareBlobs.IsFresh());
    for (const std::size_t slot : r.slots) {
      EXPECT_TRUE(Same(std::as_const(f.SpareRecords)[slot], std::as_const(reference->SpareRecords)[slot])) << slot;
      EXPECT_EQ(std::as_const(f.SpareBlobs)[slot], std::as_const(reference->SpareBlobs)[slot]) << slot;
    }
  }
}

}  // namespace
}  // namespace tz
