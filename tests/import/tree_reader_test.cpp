// The standard-tree reader: the merge into the file image, the value conversions, the
// record numbers and member lists, and the failures that end the reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/file_image.h"
#include "core/lang.h"
#include "codec/dispatch.h"
#include "codec/tone5_codec.h"
#include "files/container.h"
#include "files/file_form.h"
#include "files/kept_contacts.h"
#include "import/imported_image.h"
#include "import/standard_reader.h"
#include "import/standard_tree.h"
#include "import/tree_reader.h"
#include "import/tree_text.h"
#include "platform/codepage.h"
#include "tests/common/both_scans.h"
#include "tests/common/test_support.h"
#include "tests/files/file_test_support.h"

namespace tz {
namespace {

class TreeReader : public ::testing::Test {
 protected:
  void SetUp() override {
    InitAllData();
    GetCurAllData();
    ClearStandard();
  }
  static std::int32_t Root(const char* name, const char* value = "") { return AddStandardNode(name, value, "", 0); }
  static std::int32_t Child(std::int32_t parent, const char* name, const std::string& value = "") {
    return AddStandardNode(name, value, "Child", parent);
  }
  // A section holding one record node with one field.
  static void One(const char* section, const char* word, const std::string& number, const char* key,
                  const std::string& value) {
    Child(Child(Root(section), word, number), key, value);
  }
  static void Read() { ReadStandardTree(kThisModelName); }
};

TEST_F(TreeReader, ChannelsAreClearedThenFilledByNumber) {
  Live().Channels[3].Valid = 1;
  Live().Channels[4001].Valid = 1;
  GetCurAllData();
  const std::int32_t s = Root("Channel");
  const std::int32_t a = Child(s, "CH", "0");
  Child(a, "Valid", "1");
  Child(a, "RX_Fre", "438.5");
  Child(a, "Name", "CH A");
  Child(a, "Unknown", "x");
  Child(Child(s, "CH", "4000"), "Valid", "1");
  const std::int32_t noValid = Child(s, "CH", "7");
  Child(noValid, "Power", "2");
  Child(Child(s, "CH", "4002"), "Valid", "1");  // one past the last: passed over
  Child(Child(s, "ch", "8"), "Valid", "1");     // not the record word
  Child(Child(s, "CH", "5.5"), "Valid", "1");   // half to even: record 6
  Child(Child(s, "CH", "4.5"), "Valid", "1");   // record 4
  Read();
  const auto& ch = File().Channels;
  EXPECT_EQ(ch[0].Valid, 1);
  EXPECT_DOUBLE_EQ(ch[0].RX_Fre, 438.5);
  EXPECT_EQ(ch[0].Name.Raw().Bytes(), "CH A            ");
  EXPECT_EQ(ch[4000].Valid, 1);
  EXPECT_EQ(ch[4001].Valid, 0);
  EXPECT_EQ(ch[3].Valid, 0);
  EXPECT_EQ(ch[7].Valid, 0);
  EXPECT_EQ(ch[7].Power, 2);
  EXPECT_EQ(ch[8].Valid, 0);
  EXPECT_EQ(ch[6].Valid, 1);
  EXPECT_EQ(ch[4].Valid, 1);
  EXPECT_EQ(ch[5].Valid, 0);
}

TEST_F(TreeReader, FailuresEndTheReading) {
  struct Case {
    const char* what;
    void (*build)();
  };
  const Case cases[] = {
      {"empty record number", [] { One("Channel", "CH", "", "Valid", "1"); }},
      {"letter record number", [] { One("Channel", "CH", "x", "Valid", "1"); }},
      {"Call_ID past 16 bits", [] { One("Channel", "CH", "0", "Call_ID", "40000"); }},
      {"16-bit field past range", [] { One("Channel", "CH", "0", "Power", "32768"); }},
      {"byte past range", [] { One("Channel", "CH", "0", "simplex", "256"); }},
      {"KeyVoiceSet 16", [] { Child(Root("Option"), "KeyVoiceSet", "16"); }},
      {"key function 300", [] { Child(Root("Option"), "PF1_S", "300"); }},
      {"tone tip entry 5", [] { Child(Child(Root("Opt_ToneTip"), "S", "5"), "Freq", "1"); }},
      {"tone tip not a number", [] { Child(Root("Opt_ToneTip"), "Q", "x"); }},
      {"251st zone member",
       [] {
         const std::int32_t chs = Child(Child(Root("Zones"), "Zone", "0"), "CHs", "250");
         for (int i = 0; i < 251; ++i) Child(chs, "CH_Index", std::to_string(i));
       }},
      {"65th group member",
       [] {
         const std::int32_t g = Child(Child(Root("GCall_List"), "GCall", "0"), "G_Count", "64");
         for (int i = 0; i < 65; ++i) Child(g, "ContactID", std::to_string(i));
       }},
  };
  for (const Case& c : cases) {
    ClearStandard();
    c.build();
    EXPECT_ANY_THROW(Read()) << c.what;
  }
}

// One record in use of `section` with `key` = `value`.
void AddRecordInUse(const char* section, const char* word, const char* key, const std::string& value) {
  const std::int32_t r = AddStandardNode(word, "2", "Child", AddStandardNode(section, "", "", 0));
  AddStandardNode("Valid", "1", "Child", r);
  AddStandardNode(key, value, "Child", r);
}
// A DTMF record or the 5-tone settings: two nodes (a count or length and its symbols).
void Pair(const char* section, const char* record, const char* first, const std::string& a, const char* second,
          const std::string& b) {
  std::int32_t r = AddStandardNode(section, "", "", 0);
  if (*record) r = AddStandardNode(record, "3", "Child", r);  // a listed code: number 3
  AddStandardNode(first, a, "Child", r);
  AddStandardNode(second, b, "Child", r);
}

TEST_F(TreeReader, WhatASaveOrTheRadioCannotHoldIsTakenAtTheNearestOrRefusedWithItsPlace) {
  // Whatever an import opens can be saved and written to the radio: the tree reader holds the
  // values, and the import's last step (ImageFitsFile) asks this model's file writer and the
  // radio's encoders. A value with a nearest value its field takes is put to it and listed under
  // text 99161 (place: value in the file -> value taken); one without (a frequency past its
  // BCD digits, a symbol that is no digit) refuses the file with its place under text 99113. A
  // frequency of a record in use fills its BCD digits (10 Hz below 1,000 MHz; FM in 10 kHz below
  // 10,000 MHz), a DTMF code sends its first Length symbols (hexadecimal), the DTMF ID is
  // decimal, the 5-tone own ID sends its first count characters (at most seven, decimal digits;
  // the ID itself is the data's before), the radio keeps names and power-on lines one byte per
  // character, and a code pair is two bytes in the file and the radio.
  struct Case {
    const char* what;
    std::function<void()> build;
    const char* refused;  // the place under 99113, or
    const char* taken;    // the line under 99161, or
    const char* kept = nullptr;  // the line under 99650; none: it opens as it is
  };
  ASSERT_TRUE(SetDataCodePage(936));  // B0 A1: one double-byte character
  const Case cases[] = {
      {"roaming transmit at 1,000 MHz", [] { AddRecordInUse("Wander_CHs", "Wander_CH", "TX_Freq", "1000"); }, nullptr,
       "Roaming Channel List, record 3, field TX_Freq: 1000 -> 999.99999"},  // the largest the digits give
      {"roaming receive at 438.5 MHz", [] { AddRecordInUse("Wander_CHs", "Wander_CH", "RX_Freq", "438.5"); }, nullptr, nullptr},
      {"APRS transmit at 1,000 MHz", [] { Child(Root("APRS"), "AprsTxFreq", "1000"); }, nullptr,
       "APRS, field AprsTxFreq: 1000 -> 520"},  // the top of the highest band
      {"APRS transmit at 144.39 MHz", [] { Child(Root("APRS"), "AprsTxFreq", "144.39"); }, nullptr, nullptr},
      // The top of the broadcast band; the current FM channel, which names no channel in use,
      // takes the one that is.
      {"FM at 10,000 MHz", [] { AddRecordInUse("FMDadas", "FM", "RxFre", "10000"); }, nullptr,
       "FM Channel List, record 3, field RxFre: 10000 -> 108\nOptional Settings, field Work_FMCH: 0 -> 2"},
      {"FM at 108 MHz", [] { AddRecordInUse("FMDadas", "FM", "RxFre", "108"); }, nullptr,
       "Optional Settings, field Work_FMCH: 0 -> 2"},
      {"DTMF length past its symbols", [] { Pair("DTMF", "EncStart", "Length", "5", "Code", "47"); }, nullptr,
       "DTMF, field DTMFEncStart.Length: 5 -> 2"},
      {"DTMF length of its symbols", [] { Pair("DTMF", "EncStart", "Length", "2", "Code", "4F"); }, nullptr, nullptr},
      // A symbol the code cannot hold is dropped, and the length follows the symbols kept.
      {"DTMF symbol not hexadecimal", [] { Pair("DTMF", "Kill", "Length", "3", "Code", "4G1"); }, nullptr,
       "DTMF, field DTMFKill.Code: 4G1 -> 41\nDTMF, field DTMFKill.Length: 3 -> 2"},
      {"listed DTMF code past its symbols", [] { Pair("DTMF", "EncInfo", "Length", "4", "Code", "123"); }, nullptr,
       "DTMF, field DTMFEncInfo[4].Length: 4 -> 3"},
      {"DTMF ID not decimal", [] { Child(Root("DTMF"), "ID", "1A"); }, nullptr, "DTMF, field DTMFID: 1A -> 1"},
      // The own ID's count goes with the ID the data keep: a count of the file, past the kept
      // ID's digits or past seven, is passed over.
      {"5-tone ID count past the digits kept", [] { Pair("5Tone", "", "UncodeToneCount", "6", "UncodeTones2", "385"); },
       nullptr, nullptr},
      {"5-tone ID count past seven", [] { Pair("5Tone", "", "UncodeToneCount", "8", "UncodeTones2", "3851234"); },
       nullptr, nullptr},
      {"5-tone start code symbol not hexadecimal", [] { Pair("5Tone", "InfoStart", "ToneCount", "3", "Tones", "1G3"); },
       nullptr, "5-Tone, field Tone5InfoStart.Tones: 1G3 -> 13"},
      {"5-tone code count past 40", [] { Pair("5Tone", "InfoStart", "ToneCount", "41", "Tones", "12"); }, nullptr,
       "5-Tone, field Tone5InfoStart.ToneCount: 41 -> 40"},
      {"5-tone start code of hexadecimal symbols", [] { Pair("5Tone", "InfoStart", "ToneCount", "5", "Tones", "1A3"); },
       nullptr, nullptr},
      {"5-tone decode code count past 13", [] { Pair("5Tone", "InfoCode", "ToneCount", "14", "Tones", "1"); }, nullptr,
       "5-Tone, field Tone5Infomation2[3].ToneCount: 14 -> 13"},
      {"5-tone decode code name double-byte",
       [] { Pair("5Tone", "InfoCode", "ToneCount", "2", "ToneShow", "\xB0\xA1"); }, nullptr,
       "5-Tone, field Tone5Infomation2[3].ToneShow: 啊 -> ?"},
      // This model's file keeps no user standard: a new codeplug's.
      {"5-tone standard frequency below 0", [] { Child(Child(Root("5Tone"), "DefineTS"), "Code", "-1"); }, nullptr,
       nullptr, "5-Tone, field CurTone5DefineTS[1]: -1 -> 24000"},
      {"2-tone code name double-byte", [] { AddRecordInUse("2Tone", "Inf", "ToneShow", "A\xB0\xA1"); }, nullptr,
       "2-Tone, field tone2inf[2].ToneShow: A啊 -> A?"},
      {"power-on line double-byte", [] { Child(Root("Option"), "Start_Char", "\xB0\xA1"); }, nullptr,
       "Optional Settings, field Start_Char: 啊 -> ?"},
      {"power-on line single-byte", [] { Child(Root("Option"), "Start_Char", "HELLO"); }, nullptr, nullptr},
      {"code pair past 16 bits", [] { One("EMG_Codes", "EMG_Code", "0", "Code_N", "65536"); }, nullptr,
       "Encryption Codes, record 1, field Code_N: 65536 -> 65535"},
      {"negative code pair", [] { One("EMG_Codes", "EMG_Code", "31", "Code_E", "-1"); }, nullptr,
       "Encryption Codes, record 32, field Code_E: -1 -> 0"},
  };
  const std::string fileError = GetLangText(kFileErrorText);
  const std::string changes = GetLangText(99161);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InitAllData();
    GetCurAllData();
    ClearStandard();
    test::TestPrompt().Reset();
    c.build();
    ASSERT_NO_THROW(Read());
    if (c.refused) {
      EXPECT_FALSE(ImageFitsFile());
      EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{fileError + "\n" + c.refused});
      continue;
    }
    EXPECT_TRUE(ImageFitsFile());
    if (c.taken)
      EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{changes + "\n" + c.taken});
    else if (c.kept)
      EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{GetLangText(99650) + "\n" + c.kept});
    else
      EXPECT_TRUE(test::ShownTexts().empty());
    ASSERT_TRUE(FileImageToData());
    EXPECT_TRUE(EncodeAll({1, 1}));
  }
}

TEST_F(TreeReader, NothingIsReadForAnotherModelOrAnEmptyTree) {
  One("Channel", "CH", "0", "Valid", "1");
  StandardToData("TZ741 ");
  StandardToData("G929HT");
  EXPECT_FALSE(IsDataChanged());
  ClearStandard();
  Read();
  EXPECT_FALSE(IsDataChanged());
}

TEST_F(TreeReader, RoamingAndEncryptionSectionsDoNotClear) {
  for (int i = 0; i < 3; ++i) {
    Live().RoamChannels[static_cast<std::size_t>(i)].Valid = 1;
    Live().RoamChannels[static_cast<std::size_t>(i)].RX_Freq = 400 + i;
    Live().RoamZones[static_cast<std::size_t>(i)].Valid = 1;
  }
  Live().EMGCodes[5].Code_N = 77;
  GetCurAllData();
  const std::int32_t w = Root("Wander_CHs");
  Child(Child(w, "Wander_CH", "0"), "RX_Freq", "431.25");
  Child(Child(w, "Wander_CH", "1"), "Valid", "0");
  Root("RomaZones");
  One("EMG_Codes", "EMG_Code", "31", "Code_N", "9");
  Child(Child(Standard().Find(-1, "EMG_Codes"), "EMG_Code", "30"), "Code_E", "65535");  // the largest pair half
  Child(Child(Standard().Find(-1, "EMG_Codes"), "EMG_Code", "32"), "Code_N", "9");
  Root("Band", "UHF");
  Root("AutoRepFreqs");
  Read();
  const auto& f = File();
  EXPECT_DOUBLE_EQ(f.RoamChannels[0].RX_Freq, 431.25);
  EXPECT_EQ(f.RoamChannels[0].Valid, 1);
  EXPECT_EQ(f.RoamChannels[1].Valid, 0);
  EXPECT_EQ(f.RoamChannels[2].Valid, 1);
  EXPECT_DOUBLE_EQ(f.RoamChannels[2].RX_Freq, 402);
  EXPECT_EQ(f.RoamZones[2].Valid, 1);
  EXPECT_EQ(f.EMGCodes[5].Code_N, 77);
  EXPECT_EQ(f.EMGCodes[31].Code_N, 9);
  EXPECT_EQ(f.EMGCodes[30].Code_E, 65535);
  EXPECT_EQ(f.RadioData.Band, Live().RadioData.Band);
}

TEST_F(TreeReader, MemberListsStoreTheCountAndKeepWhatLiesBehind) {
  for (int i = 0; i < 10; ++i) Live().Zones[0].CH_Index[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(100 + i);
  Live().Zones[0].CH_Count = 10;
  for (int i = 0; i < 10; ++i) Live().Zones[1].CH_Index[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(200 + i);
  Live().Zones[1].CH_Count = 10;
  GetCurAllData();
  const std::int32_t zoneList = Root("Zones");
  const std::int32_t z = Child(zoneList, "Zone", "0");
  Child(z, "Valid", "1");
  const std::int32_t chs = Child(z, "CHs", "3");
  for (int i = 0; i < 5; ++i) Child(chs, i == 2 ? "Other" : "CH_Index", std::to_string(i));
  // A count past the members the file names (a damaged file): the places it covers beyond them
  // are empty, not what lay there before.
  const std::int32_t chs2 = Child(Child(zoneList, "Zone", "1"), "CHs", "300");
  Child(chs2, "CH_Index", "5");
  Child(chs2, "CH_Index", "6");
  const std::int32_t sc = Child(Root("Scans"), "Scan", "1");
  const std::int32_t sch = Child(sc, "CHs", "1");
  Child(sch, "CH_Index", "7");
  Child(sch, "Zone_Index", "2");
  Child(Child(sc, "ScanSet"), "Scn_DwellTime", "9");
  Read();
  const zones& zone = File().Zones[0];
  EXPECT_EQ(zone.Valid, 1);
  EXPECT_EQ(zone.CH_Count, 3);
  EXPECT_EQ(zone.CH_Index[0], 0);
  EXPECT_EQ(zone.CH_Index[1], 1);
  EXPECT_EQ(zone.CH_Index[2], 3);
  EXPECT_EQ(zone.CH_Index[3], 4);
  EXPECT_EQ(zone.CH_Index[4], 104);
  const zones& damaged = File().Zones[1];
  EXPECT_EQ(damaged.CH_Count, 300);
  EXPECT_EQ(damaged.CH_Index[0], 5);
  EXPECT_EQ(damaged.CH_Index[1], 6);
  for (std::size_t k = 2; k < damaged.CH_Index.size(); ++k) EXPECT_EQ(damaged.CH_Index[k], -1) << k;
  const ScanList& scan = File().ScanLists[1];
  EXPECT_EQ(scan.CH_Count, 1);
  EXPECT_EQ(scan.CH_Index[0], 7);
  EXPECT_EQ(scan.Zone_Index[0], 2);
  EXPECT_EQ(scan.ScanSet.Scn_DwellTime, 9);
}

// The own 5-tone decode ID (under either node a writer gives it), its digit count and its tone
// length are passed over: the data open before keep them, the count with its ID, so nothing is
// taken and what opens can be written to the radio.
TEST_F(TreeReader, TheOwnDecodeIdItsCountAndToneLengthKeepTheDataBefore) {
  for (const char* node : {"UncodeTones2", "UncodeTones", "UncodeToneLong", "UncodeToneCount"}) {
    SCOPED_TRACE(node);
    InitAllData();
    Tone5Data& before = Live().RadioData.Tone5Data;
    before.UncodeTones2.AssignEnded("385"_cp);
    before.UncodeToneCount = 3;
    before.UncodeToneLong = 55;
    GetCurAllData();
    ClearStandard();
    const std::int32_t t5 = Root("5Tone");
    Child(t5, "UncodeToneCount", "5");
    Child(t5, node, "90817");
    Read();
    const Tone5Data& read = File().RadioData.Tone5Data;
    EXPECT_EQ(read.UncodeTones2.Text(), "385"_cp);
    EXPECT_EQ(read.UncodeToneLong, 55);
    EXPECT_EQ(read.UncodeToneCount, 3);
    test::TestPrompt().Reset();
    ASSERT_TRUE(ImageFitsFile());
    EXPECT_EQ(read.UncodeToneCount, 3);
    EXPECT_EQ(test::ShownTexts(), std::vector<std::string>{});
    ASSERT_TRUE(FileImageToData());
    SetCommDataBy5Tone();
    EXPECT_TRUE(CodecState().EncodeOK);
  }
}

// The settings only a raw record file carries (the 2-tone decode settings outside the decode
// list, the user-defined 5-tone standard, a radio ID's colour code) come from a tree that has
// them; a tree without them, of a file that lacks them, leaves them as the image an import
// starts from holds them: their fresh-start values, not those of the data open before.
TEST_F(TreeReader, SettingsATreeLacksTakeTheirFreshStartValues) {
  for (const bool carried : {false, true}) {
    SCOPED_TRACE(carried);
    InitAllData();
    Tone2Data& two = Live().RadioData.Tone2Data;
    two.Decode_FirstTone = 500.0;
    two.Decode_SecondTone = 600.0;
    two.Decode_ACK = 1;
    two.DecodeType = 1;
    Live().RadioData.Tone5Data.CurTone5DefineTS.fill(3000);
    Live().SelfCode[2].Valid = 1;
    Live().SelfCode[2].CC = 7;
    GetCurAllData();
    StartImportedImage();
    ClearStandard();
    const std::int32_t t5 = Root("5Tone");
    Child(t5, "UncodeAck", "1");
    const std::int32_t t2 = Root("2Tone");
    Child(t2, "Tone1", "6");
    const std::int32_t id = Child(Root("Person"), "PC", "2");
    Child(id, "Valid", "1");
    Child(id, "Code", "1234567");
    if (carried) {
      Child(t2, "Decode_FirstTone", "400.5");
      Child(t2, "Decode_SecondTone", "700.5");
      Child(t2, "Decode_ACK", "2");
      Child(t2, "DecodeType", "3");
      const std::int32_t ts = Child(t5, "DefineTS");
      for (int s = 0; s < 16; ++s) Child(ts, "Code", std::to_string(5000 + s));
      Child(id, "CC", "9");
    }
    Read();
    const RadioData& r = File().RadioData;
    EXPECT_EQ(r.Tone2Data.Tone1, 6);
    EXPECT_EQ(r.Tone2Data.Decode_FirstTone, carried ? 400.5 : 321.7);
    EXPECT_EQ(r.Tone2Data.Decode_SecondTone, carried ? 700.5 : 928.1);
    EXPECT_EQ(r.Tone2Data.Decode_ACK, carried ? 2 : 0);
    EXPECT_EQ(r.Tone2Data.DecodeType, carried ? 3 : 0);
    EXPECT_EQ(r.Tone5Data.CurTone5DefineTS[0], carried ? 5000 : 24000);
    EXPECT_EQ(r.Tone5Data.CurTone5DefineTS[15], carried ? 5015 : 9300);
    EXPECT_EQ(File().SelfCode[2].Code, 1234567);
    EXPECT_EQ(File().SelfCode[2].CC, carried ? 9 : 0);
  }
}

// A value the reader cannot take ends the reading, named by where it lies in the tree: the
// section, the record with its number and the node with its value; what no key reads (a
// member list past its places) by the nodes above it.
TEST_F(TreeReader, AValueItCannotTakeIsNamedByItsPlaceInTheTree) {
  struct Case {
    const char* what;
    std::function<void()> build;
    const char* place;
  };
  const Case cases[] = {
      {"a channel frequency that is no number", [] { One("Channel", "CH", "4", "RX_Fre", "438,5"); },
       "Channel > CH 4, field RX_Fre = \"438,5\""},
      {"a setting past its byte", [] { Child(Root("2Tone"), "Beep", "256"); }, "2Tone, field Beep = \"256\""},
      {"a 5-tone code count past its byte", [] { Pair("5Tone", "InfoStart", "ToneCount", "300", "Tones", "1"); },
       "5Tone > InfoStart 3, field ToneCount = \"300\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearStandard();
    c.build();
    try {
      Read();
      ADD_FAILURE() << "read";
    } catch (const UnreadableValue& e) {
      EXPECT_EQ(std::string(e.what()), c.place);
    }
  }
}

TEST_F(TreeReader, SettingsSectionsAndTheirSubRecords) {
  Live().RadioData.option.Ext_Opt1 = 0xF0;
  Live().RadioData.Tone5Data.Tone5Info[0].ToneSet = 4;
  GetCurAllData();
  const std::int32_t t5 = Root("5Tone");
  Child(t5, "EncodeDelay", "12");
  Child(Child(t5, "Info", "0"), "ToneSet", "1");    // counts from 1: passed over
  Child(Child(t5, "Info", "101"), "ToneSet", "1");  // past the last: passed over
  Child(Child(t5, "Info", "100"), "ToneSet", "3");
  Child(Child(t5, "InfoCode", "1"), "Tones", "123");
  const std::int32_t ts = Child(t5, "DefineTS");
  for (int i = 0; i < 20; ++i) Child(ts, i == 1 ? "X" : "Code", std::to_string(i));
  const std::int32_t d = Root("DTMF");
  const std::int32_t last = Child(d, "EncInfo", "15");
  Child(last, "Length", "4");
  Child(last, "Code", "9A0F");  // the symbols the length sends
  Child(Child(d, "Kill"), "Code", "99");
  Child(d, "ID", "12345");
  const std::int32_t o = Root("Option");
  Child(o, "ForcedLock", "1");
  Child(o, "WorkBackPic", "0");
  Child(o, "KeyVoiceSet", "15");
  Child(o, "PF1_S", "3");
  Child(o, "P2_L", "9");
  Child(o, "VfoScanFreq1", "145.5");
  Child(o, "StartChUse", "1");
  const std::int32_t a = Root("Alert");
  Child(a, "Set", "2");
  Child(a, "CallCode", "123456");
  const std::int32_t k = Root("OneKey");
  Child(Child(k, "OneKeys", "23"), "CallList", "300");
  Child(Child(k, "Q_Call", "4"), "Kind", "1");
  Child(Child(Child(Root("Opt_ToneTip"), "E", "2"), "Freq", "1000"), "x", "y");
  Root("GpsExampleText", "hello");
  Child(Root("APRS"), "GateAdd", "WIDE1-1");
  Read();
  const RadioData& r = File().RadioData;
  EXPECT_EQ(r.Tone5Data.EncodeDelay, 12);
  EXPECT_EQ(r.Tone5Data.Tone5Info[0].ToneSet, 4);
  EXPECT_EQ(r.Tone5Data.Tone5Info[99].ToneSet, 3);
  EXPECT_EQ(r.Tone5Data.Tone5Infomation2[0].Tones.Raw().Bytes(), "123          ");
  EXPECT_EQ(r.Tone5Data.CurTone5DefineTS[0], 0);
  EXPECT_EQ(r.Tone5Data.CurTone5DefineTS[1], 2);
  EXPECT_EQ(r.Tone5Data.CurTone5DefineTS[15], 16);
  EXPECT_EQ(r.DTMFData.DTMFEncInfo[15].Length, 4);
  EXPECT_EQ(r.DTMFData.DTMFKill.Code.Text(), "99"_cp);
  EXPECT_EQ(r.DTMFData.DTMFID.Raw().Bytes(), "123");
  EXPECT_EQ(r.option.Ext_Opt1, 0x71);
  EXPECT_EQ(r.option.Ext_Opt2 >> 4, 15);
  EXPECT_EQ(r.option.PfKey[0], 3);
  EXPECT_EQ(r.option.PfKey[9], 9);
  EXPECT_FLOAT_EQ(r.option.VfoScanFreq1, 145.5f);
  EXPECT_EQ(r.alert_Information.Set1, 2);
  EXPECT_EQ(r.alert_Information.AlarmContact.Code, 123456);
  EXPECT_EQ(r.OneKeyData.OneKeys[23].CallList, 300);
  EXPECT_EQ(File().ToneTip.E[2].Freq, 1000);
  EXPECT_EQ(File().GpsExampleText.Text(), "hello"_cp);
  EXPECT_EQ(File().Aprs.GateAdd.Text(), "WIDE1-1"_cp);
  EXPECT_EQ(File().OptionalEx.StartChUse, 1);  // "Option" fills the extended settings too
}

// What the families' trees carry of the settings this model keeps outside the records the
// older vocabulary fills: each node reaches the member of the same name (the extended
// settings and the talker alias from "Option"), the numbered nodes of the offsets and limits
// their places, and a node of the one family whose meaning differs from this model's is
// passed over.
TEST_F(TreeReader, WhatTheFamiliesCarryBesideTheOlderVocabularyReachesItsMember) {
  struct Case {
    const char* section;
    std::vector<const char*> path;  // record words with their numbers, then the node
    const char* value;
    double want;  // the member's value read
    std::function<double()> got;
  };
  const Codeplug& f = File();
  const Case cases[] = {
      {"5Tone", {"Ptt_ID"}, "2", 2, [&] { return f.RadioData.Tone5Data.Ptt_ID; }},
      {"Option", {"WanderEffectWait"}, "7", 7, [&] { return f.RadioData.option.WanderEffectWait; }},
      {"Option", {"StartZone2"}, "12", 12, [&] { return f.OptionalEx.StartZone2; }},
      {"Option", {"StartCurChan1"}, "13", 13, [&] { return f.OptionalEx.StartCurChan1; }},
      {"Option", {"LastHeardChanSet"}, "1", 1, [&] { return f.OptionalEx.LastHeardChanSet; }},
      {"Option", {"AutoRepeaterB"}, "2", 2, [&] { return f.OptionalEx.AutoRepeaterB; }},
      {"Option", {"AutoRepFreq2"}, "400.5", 400.5, [&] { return f.OptionalEx.AutoRepFreq2; }},
      {"Option", {"TimeTotForbid"}, "3", 3, [&] { return f.OptionalEx.TimeTotForbid; }},
      {"Option", {"bkpic"}, "4", 4, [&] { return f.OptionalEx.bkpic; }},
      {"Option", {"SctTxTalkAliasKind"}, "1", 1, [&] { return f.TalkAlias.SctTxTalkAliasKind; }},
      {"Alert", {"CallRing"}, "1", 1, [&] { return f.RadioData.alert_Information.AlarmContact.Ring; }},
      {"APRS", {"DigiUpChan5"}, "33", 33, [&] { return f.Aprs.DigiUpChan[5]; }},
      {"APRS", {"DigiUpAttr"}, "1", 1, [&] { return f.Aprs.DigiUpAttr; }},
      {"APRS", {"DigiUpId"}, "2000123", 2000123, [&] { return f.Aprs.DigiUpId; }},
      {"APRS", {"DigiAprsSlot6"}, "2", 2, [&] { return f.Aprs.DigiAprsSlot[6]; }},
      {"APRS", {"DigiAprsSlot"}, "17", 9, [&] { return f.Aprs.DigiAprsSlot[0]; }},  // passed over: stays 9
      {"Channel", {"CH", "3", "DigiAprsUpNum"}, "6", 6, [&] { return f.Channels[3].DigiAprsUpNum; }},
      {"Channel", {"CH", "3", "Offset_Fre_Ex"}, "-27", -27, [&] { return f.Channels[3].Offset_Fre_Ex; }},
      {"PreSMSs", {"PreSMS", "4", "Code"}, "12345678", 12345678, [&] { return f.PreSMS[4].Code; }},
      {"AutoRepFreqs", {"249"}, "7.5", 7.5, [&] { return f.AutoRepFreqs[249]; }},
      {"AutoRepFreq", {"3"}, "479.5", 479.5, [&] { return f.OptionalEx.AutoRepFreq3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " " + c.path.back());
    InitAllData();
    Live().Aprs.DigiAprsSlot[0] = 9;
    GetCurAllData();
    ClearStandard();
    std::int32_t at = Root(c.section);
    for (std::size_t i = 0; i + 1 < c.path.size(); i += 2) at = Child(at, c.path[i], c.path[i + 1]);
    Child(at, c.path.back(), c.value);
    Read();
    EXPECT_EQ(c.got(), c.want);
  }
  // The alarm contact's texts and the four alarm texts, each its own.
  ClearStandard();
  const std::int32_t a = Root("Alert");
  Child(a, "CallName", "Base");
  Child(a, "CallCity", "Ulm");
  Child(a, "SMS_Str", "help");
  Child(a, "D_Stun_Str", "stun");
  Child(a, "D_Kill_Str", "kill");
  Child(a, "D_Awake_Str", "awake");
  Child(Root("Option"), "ExTxTalkAliasName", "alias");
  Read();
  const alert_Information& alarm = f.RadioData.alert_Information;
  EXPECT_EQ(alarm.AlarmContact.Name.Text(), "Base"_cp);
  EXPECT_EQ(alarm.AlarmContact.City.Text(), "Ulm"_cp);
  EXPECT_EQ(alarm.SMS_Str.Text(), "help"_cp);
  EXPECT_EQ(alarm.D_Stun_Str.Text(), "stun"_cp);
  EXPECT_EQ(alarm.D_Kill_Str.Text(), "kill"_cp);
  EXPECT_EQ(alarm.D_Awake_Str.Text(), "awake"_cp);
  EXPECT_EQ(f.TalkAlias.ExTxTalkAliasName.Text(), "alias"_cp);
}

TEST_F(TreeReader, ContactsAndDigitContactsAreSeparateTables) {
  One("Contacts", "Contact", "2", "Code", "100");
  One("RX_Contacts", "RX_Contact", "2", "Code", "200");
  Read();
  EXPECT_EQ(File().Contacts[2].Code, 100);
  EXPECT_EQ(File().DigitContacts[2].Code, 200);
}

// A contact field as the family writers state one: its name, its value text, its member.
#define FIELD(name, member)                                                \
  ContactField{name, [](const Contacts& c) { return TreeText(c.member); }, \
               [](const Contacts& c) -> const void* { return &c.member; }}

// The writers' fields, each the very member its key fills, in the keys' order.
const ContactField kWriterFields[] = {
    FIELD("ID", ID),       FIELD("Valid", Valid),     FIELD("Call_Type", Call_Type), FIELD("Name", Name),
    FIELD("City", City),   FIELD("Code", Code),       FIELD("Ring", Ring),           FIELD("CallSign", CallSign),
    FIELD("Prov", Prov),   FIELD("Country", Country), FIELD("Remarks", Remarks),     FIELD("MyFriend", MyFriend)};

// Both contact tables of the image read from `table`, its records kept under the fields
// `with` in a tree of their own, read through their nodes when `asNodes`. Gives, for the
// digital contacts and the contacts, whether their nodes were made (false: read as records).
std::pair<bool, bool> ReadKeptTables(const ContactSlots& table, std::span<const ContactField> with, bool asNodes) {
  GetCurAllData();
  ClearStandard();
  AddStandardNode("Model", "", "", 0);
  const std::int32_t digits = AddStandardNode("RX_Contacts", "", "", 0);
  Standard().AddContactEntries(digits, "RX_Contact", table, with);
  const std::int32_t contacts = AddStandardNode("Contacts", "", "", 0);
  Standard().AddContactEntries(contacts, "Contact", table, with);
  if (asNodes) {
    Standard().Node(Standard().Node(digits).FirstChild);
    Standard().Node(Standard().Node(contacts).LastChild);
  }
  ReadStandardTree(kThisModelName);
  return {Standard().Kept(digits) == nullptr, Standard().Kept(contacts) == nullptr};
}

// The bytes of the first n records of a table.
template <class T>
std::string RecordBytes(const T& t, std::size_t n) {
  return std::string(reinterpret_cast<const char*>(&t[0]), n * sizeof(Contacts));
}

// Contact records the tree keeps are read as the reader reads their nodes: the same image,
// byte for byte, from texts of every form (ended, padded, cut short by a NUL, bytes above 127,
// full length), numbers at their limits, records not in use and one past the table, a name
// given twice and one no key has.
TEST_F(TreeReader, KeptContactRecordsReadAsTheirNodes) {
  static const ContactField fields[] = {
      FIELD("ID", ID),           FIELD("Valid", Valid), FIELD("Call_Type", Call_Type), FIELD("Name", Name),
      FIELD("City", City),       FIELD("Code", Code),   FIELD("Ring", Ring),           FIELD("CallSign", CallSign),
      FIELD("Prov", Prov),       FIELD("Country", Country), FIELD("Remarks", Remarks), FIELD("MyFriend", MyFriend),
      FIELD("Unknown", Code),    FIELD("Ring", Ring)};
  // A value that is another member's text: read from its node.
  static const ContactField other[] = {FIELD("ID", ID), FIELD("Name", City), FIELD("Code", Code)};
  // The working data the import merges into: bytes the tree does not carry stay.
  for (std::size_t p = 0; p < 8; ++p) {
    Live().Contacts[p].Reserved_Name.SetRaw("\x7f\x7f");
    Live().DigitContacts[p].Reserved_Remarks.SetRaw("\x5a");
    Live().DigitContacts[p].Valid = 1;
    Live().Contacts[p].Valid = 1;
  }
  const std::size_t beyond = File().Contacts.size();
  ContactSlots table(beyond + 1);
  const auto put = [&](std::size_t p, std::int16_t valid, std::int32_t id, std::int32_t code) {
    Contacts c{};
    c.Valid = valid;
    c.ID = id;
    c.Code = code;
    c.Call_Type = static_cast<std::int16_t>(-2 + static_cast<int>(p));
    c.Ring = static_cast<std::int16_t>(300 + p);
    c.MyFriend = static_cast<std::uint8_t>(250 + p);
    c.Name.AssignEnded(CpView::OfBytes("Name " + std::to_string(p)));
    c.City.Assign(CpView::OfBytes("City  "));
    c.CallSign.SetRaw("AB\0CD   ");
    c.Prov.SetRaw("\xb0\xa1\xb0\xa2Prov 16 bytes!");
    c.Country.Clear();
    c.Remarks.SetRaw("  lead and tail ");
    c.Reserved_Name.SetRaw("xy");
    table.Put(p, c);
  };
  put(0, 1, 1, 2147483647);
  put(1, 0, 2, 5);  // not in use
  put(2, 32767, -2147483647 - 1, -1);
  put(4, -3, 4, 4);  // not in use
  put(5, 2, 6, 0);
  put(beyond, 1, 7, 7);  // no record of the image's contacts: passed over
  const auto read = [&](bool asNodes, std::span<const ContactField> with) {
    const auto [digitNodes, contactNodes] = ReadKeptTables(table, with, asNodes);
    // Records read as records leave their nodes unmade.
    EXPECT_EQ(digitNodes, asNodes || with.data() == other);
    EXPECT_EQ(contactNodes, asNodes || with.data() == other);
    return std::pair{RecordBytes(File().DigitContacts, beyond + 1), RecordBytes(File().Contacts, beyond)};
  };
  const auto otherAsNodes = read(true, other);
  // A digital contact's text ends as a packed one reads back; a contact's is padded.
  EXPECT_EQ(File().DigitContacts[2].Name.Raw().Bytes(), std::string_view("City\0           ", 16));
  EXPECT_EQ(File().Contacts[2].Name.Raw().Bytes(), "City            ");
  EXPECT_TRUE(read(false, other) == otherAsNodes);
  const auto asNodes = read(true, fields);
  const auto asRecords = read(false, fields);
  EXPECT_TRUE(asRecords.first == asNodes.first);
  EXPECT_TRUE(asRecords.second == asNodes.second);
  // The reading did happen: a record in use, one cleared, the one past the contacts' table.
  EXPECT_EQ(File().DigitContacts[2].ID, -2147483647 - 1);
  EXPECT_EQ(File().DigitContacts[2].Name.Raw().Bytes(), std::string_view("Name 2\0         ", 16));
  EXPECT_EQ(File().Contacts[2].Name.Raw().Bytes(), "Name 2          ");
  EXPECT_EQ(File().DigitContacts[2].Ring, 302);
  EXPECT_EQ(File().DigitContacts[1].Valid, 0);
  EXPECT_EQ(File().DigitContacts[beyond].ID, 7);
  EXPECT_EQ(File().Contacts[5].Reserved_Name.Raw().Bytes(), "\x7f\x7f");
}


// Every form a kept record's text can take, at every length, in every field: the record read
// as a whole is what its nodes give, what the copy field by field gives, and what the plain
// rule gives (the text up to its first NUL, or without one up to its last byte that is no
// blank, then blanks to the field's end; for a digital contact the text less its trailing
// blanks and a NUL first when it is shorter than its field), next to numbers at their limits,
// reserved bytes the import does not carry, records not in use and records past the
// contacts' table.
TEST_F(TreeReader, KeptContactRecordsOfEveryFormReadAsTheRuleSays) {
  const std::span<const ContactField> writers = kWriterFields;
  // The same and a field no key has: copied field by field.
  static const ContactField withUnknown[] = {
      FIELD("ID", ID),       FIELD("Valid", Valid),     FIELD("Call_Type", Call_Type), FIELD("Name", Name),
      FIELD("City", City),   FIELD("Code", Code),       FIELD("Ring", Ring),           FIELD("CallSign", CallSign),
      FIELD("Prov", Prov),   FIELD("Country", Country), FIELD("Remarks", Remarks),     FIELD("MyFriend", MyFriend),
      FIELD("Unknown", Code)};
  // Lists of the writers' length that are not the keys one for one: each member a list leaves
  // out keeps the working data's bytes.
  static const ContactField noRemarks[] = {
      FIELD("ID", ID),       FIELD("Valid", Valid),     FIELD("Call_Type", Call_Type), FIELD("Name", Name),
      FIELD("City", City),   FIELD("Code", Code),       FIELD("Ring", Ring),           FIELD("CallSign", CallSign),
      FIELD("Prov", Prov),   FIELD("Country", Country), FIELD("Remark", Remarks),      FIELD("MyFriend", MyFriend)};
  static const ContactField noFriend[] = {
      FIELD("ID", ID),       FIELD("Valid", Valid),     FIELD("Call_Type", Call_Type), FIELD("Name", Name),
      FIELD("City", City),   FIELD("Code", Code),       FIELD("Ring", Ring),           FIELD("CallSign", CallSign),
      FIELD("Prov", Prov),   FIELD("Country", Country), FIELD("Remarks", Remarks),     FIELD("Friend", MyFriend)};
  static const ContactField ringTwice[] = {
      FIELD("ID", ID),       FIELD("Valid", Valid),     FIELD("Call_Type", Call_Type), FIELD("Name", Name),
      FIELD("City", City),   FIELD("Code", Code),       FIELD("Ring", Ring),           FIELD("Ring", Ring),
      FIELD("Prov", Prov),   FIELD("Country", Country), FIELD("Remarks", Remarks),     FIELD("MyFriend", MyFriend)};
  static const ContactField reordered[] = {
      FIELD("Valid", Valid), FIELD("ID", ID),           FIELD("Call_Type", Call_Type), FIELD("Name", Name),
      FIELD("City", City),   FIELD("Code", Code),       FIELD("Ring", Ring),           FIELD("CallSign", CallSign),
      FIELD("Prov", Prov),   FIELD("Country", Country), FIELD("Remarks", Remarks),     FIELD("MyFriend", MyFriend)};
  static const ContactField shorter[] = {
      FIELD("ID", ID),       FIELD("Valid", Valid),     FIELD("Call_Type", Call_Type), FIELD("Name", Name),
      FIELD("City", City),   FIELD("Code", Code),       FIELD("Ring", Ring),           FIELD("CallSign", CallSign),
      FIELD("Prov", Prov),   FIELD("Country", Country), FIELD("Remarks", Remarks)};
  // A value that is another member's text: read from its node.
  static const ContactField cityAsName[] = {
      FIELD("ID", ID),       FIELD("Valid", Valid),     FIELD("Call_Type", Call_Type), FIELD("Name", City),
      FIELD("City", City),   FIELD("Code", Code),       FIELD("Ring", Ring),           FIELD("CallSign", CallSign),
      FIELD("Prov", Prov),   FIELD("Country", Country), FIELD("Remarks", Remarks),     FIELD("MyFriend", MyFriend)};

  // The N bytes of form `form` holding a text of `length` bytes (where the form has one),
  // distinct from record to record by `seed`.
  const auto raw = [](std::size_t n, int form, std::size_t length, std::size_t seed) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('!' + (seed * 7 + i * 13) % 94);
    std::string r;
    switch (form) {
      case 0: r = text + '\0'; break;                                      // ended, then blanks
      case 1: r = text; break;                                             // blanks only
      case 2: r = text.substr(0, length / 2) + "  " + '\0' + "\x01zq"; break;  // blanks before the NUL
      case 3: r = text.substr(0, length / 2) + '\0' + text; break;         // bytes after the NUL
      case 4: r = std::string(n, '\0'); break;                              // never assigned
      case 5: r = std::string(n, ' '); break;                               // blanks only
      case 6:  // bytes above 127: double-byte characters, one cut by the field's end
        for (std::size_t i = 0; i < length; ++i) r += i % 2 == 0 ? '\xb0' : static_cast<char>(0xa1 + seed % 90);
        if (length % 2 == 0 && length < n) r += '\xb0';  // a lead byte as the text's last
        break;
      case 7: r = "  " + text; break;  // leading blanks
      case 8:  // full to the last byte, a lead byte
        r = text + std::string(n, '~');
        r.resize(n);
        r.back() = '\xb0';
        break;
      case 9: r = text + " \t\xa0\xff"; break;  // bytes other than a blank that look blank
    }
    r.resize(n, ' ');
    return r;
  };
  const auto set = [](auto& field, const std::string& bytes) { field.SetRaw(bytes.data()); };
  constexpr int kForms = 10;
  const std::size_t count = File().Contacts.size() + 64;  // some records past the contacts' table
  const std::size_t used = count + 8;                      // the working data's records in use
  // The working data the import merges into: every slot in use, with bytes of its own in
  // every field the tree carries and in those it does not.
  const auto working = [&](Contacts& c, std::size_t p) {
    c.Valid = 1;
    c.ID = static_cast<std::int32_t>(900000 + p);
    c.Code = static_cast<std::int32_t>(800000 + p);
    c.Call_Type = 3;
    c.Ring = 4;
    c.MyFriend = static_cast<std::uint8_t>(p % 7 == 0 ? 1 : 0);
    set(c.Name, raw(16, 1, 16, p + 1));
    set(c.City, raw(15, 1, 15, p + 2));
    set(c.CallSign, raw(8, 1, 8, p + 3));
    set(c.Remarks, raw(16, 1, 16, p + 4));
    c.Reserved_Name.SetRaw("\x7fw");
    c.Reserved_City.SetRaw("w");
    c.Reserved_CallSign.SetRaw("\x7f");
    c.Reserved_Prov.SetRaw("w");
    c.Reserved_Country.SetRaw("\x7f");
    c.Reserved_Remarks.SetRaw("w");
  };
  for (std::size_t p = 0; p < used; ++p) {
    if (p < File().Contacts.size()) working(Live().Contacts[p], p);
    working(Live().DigitContacts[p], p);
  }
  ContactSlots table(count + 16);  // and slots the family never reached
  std::vector<bool> inUse(used);
  constexpr std::int32_t kLimits32[] = {-2147483647 - 1, 2147483647, -1, 0, 16777215, 16777216};
  constexpr std::int16_t kLimits16[] = {-32768, 32767, -1, 0, 255, 256};
  for (std::size_t p = 0; p < count; ++p) {
    Contacts c{};
    c.Valid = p % 11 == 5 ? 0 : p % 13 == 7 ? static_cast<std::int16_t>(-1 - p % 3) : p % 17 == 3 ? 32767
                                                                                        : static_cast<std::int16_t>(1 + p % 4);
    // The last records of the contacts' table not in use: those it holds are cleared.
    if (p + 3 >= File().Contacts.size() && p < File().Contacts.size()) c.Valid = 0;
    inUse[p] = c.Valid > 0;
    c.ID = p % 9 < 6 ? kLimits32[p % 6] : static_cast<std::int32_t>(p + 1);
    c.Code = p % 7 < 6 ? kLimits32[(p / 7) % 6] : static_cast<std::int32_t>(3 * p);
    c.Call_Type = kLimits16[p % 6];
    c.Ring = kLimits16[(p / 6) % 6];
    c.MyFriend = static_cast<std::uint8_t>(p * 37);
    // Each field goes through every form at every length, in another order than its neighbours.
    const auto form = [&](std::size_t f) { return static_cast<int>((p + 3 * f) % kForms); };
    const auto length = [&](std::size_t f, std::size_t n) { return (p / kForms + 5 * f) % (n + 1); };
    set(c.Name, raw(16, form(0), length(0, 16), p));
    set(c.City, raw(15, form(1), length(1, 15), p + 1));
    set(c.CallSign, raw(8, form(2), length(2, 8), p + 2));
    set(c.Prov, raw(16, form(3), length(3, 16), p + 3));
    set(c.Country, raw(16, form(4), length(4, 16), p + 4));
    set(c.Remarks, raw(16, form(5), length(5, 16), p + 5));
    c.Reserved_Name.SetRaw("rR");
    c.Reserved_City.SetRaw("r");
    c.Reserved_CallSign.SetRaw("R");
    c.Reserved_Prov.SetRaw("\0");
    c.Reserved_Country.SetRaw("r");
    c.Reserved_Remarks.SetRaw("R");
    table.Put(p, c);
  }
  using Bytes = std::pair<std::string, std::string>;
  const auto read = [&](bool asNodes, std::span<const ContactField> with) {
    const auto [digitNodes, contactNodes] = ReadKeptTables(table, with, asNodes);
    // Records read as records leave their nodes unmade.
    EXPECT_EQ(digitNodes, asNodes || with.data() == cityAsName);
    EXPECT_EQ(contactNodes, asNodes || with.data() == cityAsName);
    return Bytes{RecordBytes(File().DigitContacts, used), RecordBytes(File().Contacts, File().Contacts.size())};
  };

  // The plain rule, written out record by record: a digital contact's text (`ended`) is ended
  // by a NUL when it is shorter than its field, as a packed text reads back.
  const auto asRead = [](const auto& field, bool ended) {
    std::string b(field.Raw().Bytes());
    const std::size_t nul = b.find('\0');
    std::string text = b.substr(0, nul);
    if (nul == std::string::npos)
      while (!text.empty() && text.back() == ' ') text.pop_back();
    if (ended) {
      while (!text.empty() && text.back() == ' ') text.pop_back();
      if (text.size() < b.size()) text += '\0';
    }
    return text + std::string(b.size() - text.size(), ' ');
  };
  const auto expected = [&](const auto& work, std::size_t n, bool ended) {
    std::vector<Contacts> out(n);
    for (std::size_t p = 0; p < n; ++p) {
      Contacts e = work[p];
      e.Valid = 0;
      if (inUse[p]) {
        const Contacts& s = table[p];
        e.ID = s.ID;
        e.Valid = s.Valid;
        e.Call_Type = s.Call_Type;
        e.Code = s.Code;
        e.Ring = s.Ring;
        e.MyFriend = s.MyFriend;
        set(e.Name, asRead(s.Name, ended));
        set(e.City, asRead(s.City, ended));
        set(e.CallSign, asRead(s.CallSign, ended));
        set(e.Prov, asRead(s.Prov, ended));
        set(e.Country, asRead(s.Country, ended));
        set(e.Remarks, asRead(s.Remarks, ended));
      }
      out[p] = e;
    }
    return out;
  };
  const auto rule = Bytes{RecordBytes(expected(Live().DigitContacts, used, true), used),
                          RecordBytes(expected(Live().Contacts, File().Contacts.size(), false), File().Contacts.size())};
  const Bytes asRecords = read(false, writers);
  // The first record that differs, to tell where a fault lies.
  const auto firstDiffering = [](const std::string& a, const std::string& b) {
    return std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
  };
  EXPECT_TRUE(asRecords == rule) << "record " << firstDiffering(asRecords.first, rule.first) / sizeof(Contacts)
                                 << ", contacts' record "
                                 << firstDiffering(asRecords.second, rule.second) / sizeof(Contacts);
  EXPECT_TRUE(read(true, writers) == rule);
  EXPECT_TRUE(read(false, withUnknown) == rule);
  // The reading did happen: the last records read, and the working records after them cleared.
  const std::size_t contacts = File().Contacts.size();
  ASSERT_TRUE(inUse[count - 1] && inUse[contacts - 4]);
  EXPECT_EQ(File().DigitContacts[count - 1].ID, table[count - 1].ID);
  EXPECT_EQ(File().DigitContacts[count].Valid, 0);
  EXPECT_EQ(File().DigitContacts[count].ID, Live().DigitContacts[count].ID);
  EXPECT_EQ(File().Contacts[contacts - 4].ID, table[contacts - 4].ID);
  EXPECT_EQ(File().Contacts[contacts - 1].Valid, 0);
  const struct {
    const char* what;
    std::span<const ContactField> fields;
  } lists[] = {{"Remarks under another name", noRemarks},
               {"MyFriend under another name", noFriend},
               {"Ring twice", ringTwice},
               {"another order", reordered},
               {"no MyFriend", shorter},
               {"City's text as the name", cityAsName}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.what);
    const Bytes nodes = read(true, list.fields);
    EXPECT_TRUE(read(false, list.fields) == nodes);
    if (list.fields.data() == noRemarks) {
      // What the list leaves out is not copied.
      EXPECT_FALSE(nodes == rule);
      EXPECT_EQ(File().DigitContacts[1].Remarks.Raw().Bytes(), Live().DigitContacts[1].Remarks.Raw().Bytes());
    }
  }
}

// The digital contacts copied whole are told to the open's check as they are made: when every
// record comes back from the packed form byte for byte and every other slot is as the reading
// resets it, the check finds the head known as read, with what measuring it would give;
// otherwise it is not known and the check measures it. Each case changes one slot.
TEST_F(TreeReader, KeptDigitContactsAreKnownAsReadWhenTheMeasureFindsThemSo) {
  const std::span<const ContactField> writers = kWriterFields;
  constexpr std::size_t kSlots = 40;
  constexpr std::size_t kGap = 17;  // a slot the file leaves out
  // Texts ended, padded with blanks, blanks before the NUL, bytes after it, full, empty.
  const auto text = [](std::size_t p, std::size_t f, std::size_t n) {
    std::string t;
    for (std::size_t i = 0; i < (p * 3 + f * 5) % (n + 1); ++i) t += static_cast<char>('a' + (p + i + f) % 26);
    switch ((p + f) % 5) {
      case 0: t += '\0'; break;
      case 1: break;
      case 2: t += "  \0"; break;
      case 3: t += std::string("\0zz", 3); break;
      default: t = std::string(n, 'Q'); break;
    }
    t.resize(n, ' ');
    return t;
  };
  const auto make = [&](ContactSlots& table) {
    for (std::size_t p = 0; p < kSlots; ++p) {
      if (p == kGap) continue;
      Contacts c{};
      c.ID = static_cast<std::int32_t>(p + 1);
      c.Valid = 1;
      c.Call_Type = static_cast<std::int16_t>(p % 4);
      c.Ring = static_cast<std::int16_t>((p / 4) % 4);
      c.Code = static_cast<std::int32_t>(p % 3 == 0 ? 16777215 - p : 1000 + p);
      c.MyFriend = static_cast<std::uint8_t>(p % 9 == 4 ? 1 : 0);
      c.Name.SetRaw(text(p, 0, 16).data());
      c.City.SetRaw(text(p, 1, 15).data());
      c.CallSign.SetRaw(text(p, 2, 8).data());
      c.Prov.SetRaw(text(p, 3, 16).data());
      c.Country.SetRaw(text(p, 4, 16).data());
      c.Remarks.SetRaw(text(p, 5, 16).data());
      table.Put(p, c);
    }
  };
  const auto known = [] {
    const KnownTextBytes& k = DigitContactTextBytes();
    return k.Stamp != 0 && k.Stamp == std::as_const(File()).DigitContacts.ContentStamp();
  };
  // What measuring finds: whether every slot comes back as it is (a friend mark aside).
  const auto measuredAsRead = [](KeptDigitBlock& measured) {
    if (!MeasureKeptBlock(std::as_const(File()).DigitContacts.Head(), measured)) return false;
    return std::all_of(measured.Slots.begin(), measured.Slots.end(),
                       [](std::uint8_t s) { return (s & KeptDigitBlock::kForm) == KeptDigitBlock::kAsRead; });
  };

  {
    SCOPED_TRACE("every slot as read");
    ContactSlots table(kSlots + 8);
    make(table);
    ReadKeptTables(table, writers, false);
    KeptDigitBlock measured, told;
    ASSERT_TRUE(measuredAsRead(measured));
    ASSERT_TRUE(known());
    const auto& head = std::as_const(File()).DigitContacts.Head();
    ASSERT_TRUE(KeptAsRead(head, std::as_const(File()).DigitContacts.ContentStamp(), told));
    EXPECT_EQ(told.Slots, measured.Slots);
    EXPECT_EQ(told.Records, measured.Records);
    EXPECT_EQ(told.TextBytes, measured.TextBytes);
    EXPECT_EQ(told.Length, measured.Length);
    EXPECT_EQ(told.Records, static_cast<std::int64_t>(kSlots - 1));
    EXPECT_NE(std::count(told.Slots.begin(), told.Slots.end(), KeptDigitBlock::kMarked), 0);
    EXPECT_EQ(told.FriendMarks, measured.FriendMarks);
    EXPECT_FALSE(told.FriendMarks.empty());
    ASSERT_TRUE(DigitContactTextBytes().MarksKnown);
  }
  {
    // The marks noted are the ones the passes over marks find: the check's, and the file
    // form's (a mark the file would store otherwise is set as it stores it), each against the
    // same pass over every record.
    SCOPED_TRACE("marks of every kind");
    InitAllData();
    // The slot the file leaves out holds the reset, but a mark.
    Contacts& w = Live().DigitContacts[kGap];
    w = UnusedContact();
    w.ID = w.Code = static_cast<std::int32_t>(kGap + 1);
    w.MyFriend = 1;
    ContactSlots table(kSlots + 8);
    make(table);
    for (const auto [p, type, mark] : {std::tuple{2u, 0, 1}, {3u, 1, 1}, {6u, 0, 3}, {7u, 2, 9}, {39u, 0, 1}}) {
      Contacts r = table[p];
      r.Call_Type = static_cast<std::int16_t>(type);
      r.MyFriend = static_cast<std::uint8_t>(mark);
      table.Put(p, r);
    }
    ReadKeptTables(table, writers, false);
    ASSERT_TRUE(known());
    std::vector<std::int32_t> marked;
    for (std::size_t p = 0; p < kSlots; ++p)
      if (std::as_const(File()).DigitContacts[p].MyFriend != 0) marked.push_back(static_cast<std::int32_t>(p));
    EXPECT_EQ(DigitContactTextBytes().Marked, marked);
    KeptDigitBlock told, walked;
    const auto& head = std::as_const(File()).DigitContacts.Head();
    ASSERT_TRUE(KeptAsRead(head, std::as_const(File()).DigitContacts.ContentStamp(), told));
    DigitContactTextBytes().MarksKnown = false;  // the same, every record walked
    ASSERT_TRUE(KeptAsRead(head, std::as_const(File()).DigitContacts.ContentStamp(), walked));
    EXPECT_EQ(told.Slots, walked.Slots);
    EXPECT_EQ(told.FriendMarks, walked.FriendMarks);
    // The file form, with the marks known and with every record walked.
    DigitContactTextBytes().MarksKnown = true;
    Codeplug kept = File();
    ImageAsFileKeepsIt(File());
    DigitContactTextBytes().MarksKnown = false;
    ImageAsFileKeepsIt(kept);
    EXPECT_EQ(RecordBytes(File().DigitContacts, kSlots), RecordBytes(kept.DigitContacts, kSlots));
    EXPECT_EQ(File().DigitContacts[6].MyFriend, 1);  // a private call's mark, as stored
    EXPECT_EQ(File().DigitContacts[3].MyFriend, 0);  // a group call's, which no file stores
    EXPECT_EQ(File().DigitContacts[kGap].MyFriend, 0);  // and a slot's not in use
  }
  {
    SCOPED_TRACE("the working data's slots past the file's last, as the reading resets them");
    InitAllData();
    Contacts& w = Live().DigitContacts[kSlots + 3];
    w = UnusedContact();
    w.ID = w.Code = static_cast<std::int32_t>(kSlots + 4);
    ContactSlots table(kSlots + 8);
    make(table);
    ReadKeptTables(table, writers, false);
    KeptDigitBlock measured;
    EXPECT_EQ(std::as_const(File()).DigitContacts.Head().size(), kSlots + 4);
    EXPECT_TRUE(measuredAsRead(measured));
    EXPECT_TRUE(known());
  }

  const struct {
    const char* what;
    std::function<void(Contacts&)> change;  // of slot 5 of the family's table
    std::function<void()> working;          // of the working data the import merges into
  } cases[] = {
      {"a byte above 127", [](Contacts& c) { c.City.bytes[1] = '\x80'; }, {}},
      {"the byte 127", [](Contacts& c) { c.Remarks.bytes[0] = '\x7f'; }, {}},
      {"in use as 2", [](Contacts& c) { c.Valid = 2; }, {}},
      {"off its slot", [](Contacts& c) { c.ID = 7; }, {}},
      {"a call type past its bits", [](Contacts& c) { c.Call_Type = 4; }, {}},
      {"a ring past its bits", [](Contacts& c) { c.Ring = 4; }, {}},
      {"a code past its bits", [](Contacts& c) { c.Code = 16777216; }, {}},
      {"a code below zero", [](Contacts& c) { c.Code = -1; }, {}},
      {"a reserved byte of the working record", {}, [] { Live().DigitContacts[5].Reserved_Prov.SetRaw("k"); }},
      {"the left-out slot holding a working record", {},
       [] {
         Contacts& w = Live().DigitContacts[kGap];
         w = UnusedContact();
         w.ID = w.Code = static_cast<std::int32_t>(kGap + 1);
         w.Valid = 1;
         w.Name.AssignEnded("kept");
       }},
      {"a working record past the file's last slot", {},
       [] {
         Contacts& w = Live().DigitContacts[kSlots + 3];
         w = UnusedContact();
         w.ID = w.Code = static_cast<std::int32_t>(kSlots + 4);
         w.Valid = 1;
         w.Name.AssignEnded("kept");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    InitAllData();
    if (c.working) c.working();
    ContactSlots table(kSlots + 8);
    make(table);
    if (c.change) {
      Contacts r = table[5];
      c.change(r);
      table.Put(5, r);
    }
    ReadKeptTables(table, writers, false);
    KeptDigitBlock measured;
    EXPECT_FALSE(measuredAsRead(measured));
    EXPECT_FALSE(known());
  }
}

// The whole-record reading of kept contacts gives the same with the 16-byte scans as with the
// plain ones, on records whose every text takes shapes of every kind: copied into the image's
// tables from a family's table, and read where they lie in the room the image takes over from
// a family that let its digital contacts go. The image's records byte for byte, and what is
// noted of the digital contacts as read.
TEST_F(TreeReader, KeptContactsReadAlikeInBothScanForms) {
  std::mt19937 random(929);
  constexpr std::size_t kSlots = 3000;
  std::vector<Contacts> records(kSlots);
  for (std::size_t p = 0; p < kSlots; ++p) {
    Contacts& c = records[p];
    c.ID = static_cast<std::int32_t>(p + 1);
    c.Valid = p % 7 == 3 ? 0 : 1;
    c.Call_Type = static_cast<std::int16_t>(p % 3);
    c.Ring = static_cast<std::int16_t>(p % 4);
    c.Code = static_cast<std::int32_t>(5000 + p);
    c.MyFriend = p % 11 == 0 ? 1 : 0;
    c.Name.SetRaw(test::TextShape(random, 16).data());
    c.City.SetRaw(test::TextShape(random, 15).data());
    c.CallSign.SetRaw(test::TextShape(random, 8).data());
    c.Prov.SetRaw(test::TextShape(random, 16).data());
    c.Country.SetRaw(test::TextShape(random, 16).data());
    c.Remarks.SetRaw(test::TextShape(random, 16).data());
  }
  const auto read = [&](bool letGo) {
    InitAllData();
    GetCurAllData();
    ClearStandard();
    AddStandardNode("Model", "", "", 0);
    const std::int32_t digits = AddStandardNode("RX_Contacts", "", "", 0);
    const std::int32_t contacts = AddStandardNode("Contacts", "", "", 0);
    auto digitTable = std::make_unique<ContactSlots>(kSlots, letGo ? kDigitContactCount : kSlots);
    ContactSlots contactTable(kSlots);
    for (std::size_t p = 0; p < kSlots; ++p) {
      digitTable->Put(p, records[p]);
      contactTable.Put(p, records[p]);
    }
    Standard().AddContactEntries(digits, "RX_Contact", *digitTable, kWriterFields);
    Standard().AddContactEntries(contacts, "Contact", contactTable, kWriterFields);
    if (letGo) digitTable.reset();
    ReadStandardTree(kThisModelName);
    const KnownTextBytes& k = DigitContactTextBytes();
    const bool known = k.Stamp != 0 && k.Stamp == std::as_const(File()).DigitContacts.ContentStamp();
    return std::tuple{RecordBytes(File().DigitContacts, kSlots), RecordBytes(File().Contacts, kSlots), known,
                      known ? k.Records : 0, known ? k.TextBytes : 0, known ? k.BlockLength : 0};
  };
  for (const bool letGo : {false, true}) {
    SCOPED_TRACE(letGo ? "read where they lie" : "copied");
    const auto [sixteen, plain] = test::InBothScans([&] { return read(letGo); });
    EXPECT_TRUE(std::get<0>(sixteen) == std::get<0>(plain));
    EXPECT_TRUE(std::get<1>(sixteen) == std::get<1>(plain));
    EXPECT_EQ(std::get<2>(sixteen), std::get<2>(plain));
    EXPECT_EQ(std::get<3>(sixteen), std::get<3>(plain));
    EXPECT_EQ(std::get<4>(sixteen), std::get<4>(plain));
    EXPECT_EQ(std::get<5>(sixteen), std::get<5>(plain));
  }
}

#undef FIELD

}  // namespace
}  // namespace tz
