#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/comm_data.h"
#include "core/contact_packing.h"
#include "core/defaults.h"
#include "core/file_image.h"
#include "core/model_identity.h"
#include "core/run_settings.h"
#include "tests/common/both_scans.h"
#include "tests/common/test_support.h"
#include "tests/core/codeplug_fixture.h"
#include "tests/core/record_test_support.h"

namespace tz {
namespace {

// Fields that the defaults do not set keep what earlier tests left: start from zero.
class FileImage : public test::NewCodeplug {
 protected:
  void SetUp() override {
    Live() = Codeplug{};
    NewCodeplug::SetUp();
  }
};

TEST_F(FileImage, CopyIntoTheImageStampsThisModel) {
  Live().RadioData.Model.Assign("G929HT");
  Live().RadioData.Version.Assign("V100");
  Live().RadioData.Band = 7;
  Model().CurBandCode = 2;
  Live().DigitContacts[499999].Valid = 1;
  ASSERT_TRUE(GetCurAllData());
  EXPECT_EQ(Live().RadioData.Model.Raw().Bytes(), "TZ741   ");
  EXPECT_EQ(Live().RadioData.Version.Raw().Bytes(), "V200");
  EXPECT_EQ(Live().RadioData.Band, 2);
  EXPECT_TRUE(FieldsEqual(File().RadioData, Live().RadioData));
  EXPECT_EQ(File().DigitContacts[499999].Valid, 1);
  EXPECT_FALSE(IsDataChanged());
}

TEST_F(FileImage, CopyIntoTheWorkingTablesTakesTheImagesIdentity) {
  // An image filled with edge values everywhere, as a loaded file may hold them.
  Codeplug& f = File();
  test::EdgeFiller(1).Fill(f.RadioData);
  for (std::size_t i = 0; i < 300; ++i) test::EdgeFiller(static_cast<unsigned>(i)).Fill(f.Channels[i]);
  test::EdgeFiller(2).Fill(f.Aprs);
  test::EdgeFiller(4).Fill(f.OptionalEx);
  f.RadioData.Model.Assign("TZ741");
  f.RadioData.Band = 5;
  f.Aprs.HighUnit() = 1;
  f.DigitContacts[12].Valid = 1;
  f.SpareBlobs[3] = SpareBlob{1, {9, 8}};

  ASSERT_TRUE(FileImageToData());
  EXPECT_EQ(Model().CurModelName, "TZ741");
  EXPECT_EQ(Model().CurBandCode, 5);
  EXPECT_EQ(Model().CurBandText, GetBandText(5));
  EXPECT_EQ(Model().BandRxLow[0], 434.0);
  EXPECT_EQ(Model().BandRxHigh[0], 447.0);
  EXPECT_EQ(Settings().AltitudeUnit, 1);
  EXPECT_TRUE(FieldsEqual(Live().Channels[299], f.Channels[299]));
  EXPECT_EQ(Live().SpareBlobs[3], f.SpareBlobs[3]);
  EXPECT_FALSE(IsDataChanged());
}

TEST_F(FileImage, AnUnknownBandCodeIsRefusedBeforeAnythingChanges) {
  for (std::int16_t band : {std::int16_t{19}, std::int16_t{-1}}) {
    File().RadioData.Band = band;
    File().Channels[0].Name.Assign("from file");
    EXPECT_FALSE(FileImageToData());
    EXPECT_EQ(Model().CurBandCode, 0);
    EXPECT_EQ(Live().RadioData.Band, 0);
    EXPECT_EQ(Live().Channels[0].Name.Text(), "Channel 1"_cp);
  }
  EXPECT_TRUE(IsKnownBandCode(18));
  EXPECT_FALSE(IsKnownBandCode(19));
}

// One change to the working tables, after an optional setup applied to both sides.
struct ChangeCase {
  const char* what;
  std::function<void(Codeplug&)> setup;  // applied to the working copy and the image alike
  std::function<void(Codeplug&)> change;  // applied to the working copy only
};

void Apply(const ChangeCase& c) {
  if (c.setup) {
    c.setup(Live());
    c.setup(File());
  }
  ASSERT_FALSE(IsDataChanged()) << "setup alone";
  c.change(Live());
}

void Use(Codeplug& c) { c.Zones[0].Valid = 1; }

// The first and the last digital contact in use, each text padded with blanks; every value
// distinct.
void UseFirstAndLastContacts(Codeplug& c) {
  Contacts& first = c.DigitContacts[0];
  first.Valid = 1;
  first.ID = 1;
  first.Call_Type = 0;
  first.Code = 2620001;
  first.Ring = 1;
  first.MyFriend = 0;
  first.Name.Assign("Alice Rivera");
  first.City.Assign("Bergen");
  first.CallSign.Assign("DL1AB");
  first.Prov.Assign("Vestland");
  first.Country.Assign("Netherlands-1235");
  first.Remarks.Assign("first floor");
  Contacts& last = c.DigitContacts[kDigitContactCount - 1];
  last.Valid = 1;
  last.ID = static_cast<std::int32_t>(kDigitContactCount);
  last.Call_Type = 1;
  last.Code = 91;
  last.Ring = 0;
  last.MyFriend = 1;
  last.Name.Assign("World wide");
  last.City.Assign("Lyon");
  last.CallSign.Assign("F4XYZ");
  last.Prov.Assign("Rhone");
  last.Country.Assign("France");
  last.Remarks.Assign("Second floor");
}

// The bytes of a record between its fields and after the last one (none where the record
// has none).
void FillPadding(Contacts& r, char byte) {
  auto* p = reinterpret_cast<char*>(&r);
  for (std::size_t i = offsetof(Contacts, Reserved_City) + 1; i < offsetof(Contacts, Code); ++i) p[i] = byte;
  for (std::size_t i = offsetof(Contacts, MyFriend) + 1; i < sizeof(Contacts); ++i) p[i] = byte;
}

const std::vector<ChangeCase>& CountedChanges() {
  static const std::vector<ChangeCase> cases = {
      // Channels: the change rules' fields and the later fields the file carries.
      {"channel name", nullptr, [](Codeplug& c) { c.Channels[0].Name.Assign("Renamed"); }},
      {"channel frequency", nullptr, [](Codeplug& c) { c.Channels[1].RX_Fre = 155.5; }},
      {"channel deleted", nullptr, [](Codeplug& c) { c.Channels[1].Valid = 0; }},
      {"VFO power", nullptr, [](Codeplug& c) { c.Channels[kVfoB].Power = 0; }},
      {"channel msg_rec", nullptr, [](Codeplug& c) { c.Channels[0].msg_rec = 1; }},
      {"channel enc_type", nullptr, [](Codeplug& c) { c.Channels[0].EncryptType = 1; }},
      {"channel ARC4 key", nullptr, [](Codeplug& c) { c.Channels[0].Arc4Key = 3; }},
      {"channel ext flag 4", nullptr, [](Codeplug& c) { c.Channels[0].ExtFlag4 = 1; }},
      {"channel alias", nullptr, [](Codeplug& c) { c.Channels[0].ChannelAlias = 1; }},
      {"channel roam_forbid", nullptr, [](Codeplug& c) { c.Channels[0].roam_forbid = 1; }},
      {"code pair", nullptr, [](Codeplug& c) { c.EMGCodes[31].Code_E = 0x1234; }},
      {"radio ID added", nullptr, [](Codeplug& c) { c.SelfCode[249].Valid = 1; }},
      {"radio ID colour code", [](Codeplug& c) { c.SelfCode[0].Valid = 1; }, [](Codeplug& c) { c.SelfCode[0].CC = 3; }},
      {"zone hide", Use, [](Codeplug& c) { c.Zones[0].ZoneHide = 1; }},
      {"zone member", [](Codeplug& c) { Use(c); c.Zones[0].CH_Count = 2; c.Zones[0].CH_Index[1] = 1; },
       [](Codeplug& c) { c.Zones[0].CH_Index[1] = 4; }},
      {"scan list time", [](Codeplug& c) { c.ScanLists[0].Valid = 1; },
       [](Codeplug& c) { c.ScanLists[0].ScanSet.Scn_Time2 = 4; }},
      {"scan list member zone", [](Codeplug& c) { c.ScanLists[0].Valid = 1; c.ScanLists[0].CH_Count = 1; },
       [](Codeplug& c) { c.ScanLists[0].Zone_Index[0] = 2; }},
      {"address book number", [](Codeplug& c) { c.CBs[127].Valid = 1; },
       [](Codeplug& c) { c.CBs[127].CallID.Assign("123"); }},
      {"contact remarks", nullptr, [](Codeplug& c) { c.Contacts[0].Remarks.Assign("note"); }},
      {"digital contact added", nullptr, [](Codeplug& c) { c.DigitContacts[499999].Valid = 1; }},
      {"digital contact friend", [](Codeplug& c) { c.DigitContacts[5].Valid = 1; },
       [](Codeplug& c) { c.DigitContacts[5].MyFriend = 1; }},
      // Contacts in use first and last, each with one field changed: the first field of the
      // first contact, the last field of the last, and texts beside texts whose bytes differ.
      {"first contact's ID", UseFirstAndLastContacts, [](Codeplug& c) { c.DigitContacts[0].ID = 77; }},
      {"last contact's friend mark", UseFirstAndLastContacts,
       [](Codeplug& c) { c.DigitContacts[kDigitContactCount - 1].MyFriend = 0; }},
      {"last contact's last text", UseFirstAndLastContacts,
       [](Codeplug& c) { c.DigitContacts[kDigitContactCount - 1].Remarks.Assign("Second floox"); }},
      {"first contact's first text", UseFirstAndLastContacts,
       [](Codeplug& c) { c.DigitContacts[0].Name.AssignEnded("Alice Rivers"); }},
      {"a remark after a name ended otherwise", UseFirstAndLastContacts, [](Codeplug& c) {
         c.DigitContacts[0].Name.AssignEnded("Alice Rivera");
         c.DigitContacts[0].Remarks.Assign("first flour");
       }},
      {"a text's last character", UseFirstAndLastContacts,
       [](Codeplug& c) { c.DigitContacts[0].Country.SetRaw("Netherlands-1234"); }},
      {"a text ended one character early", UseFirstAndLastContacts,
       [](Codeplug& c) { c.DigitContacts[0].City.SetRaw("Berge\0n        "); }},
      {"a blank before the NUL", UseFirstAndLastContacts,
       [](Codeplug& c) { c.DigitContacts[0].CallSign.SetRaw("DL1AB \0 "); }},
      {"a code behind equal texts in other bytes", UseFirstAndLastContacts, [](Codeplug& c) {
         c.DigitContacts[0].Remarks.AssignEnded("first floor");
         c.DigitContacts[0].Code = 2620002;
       }},
      {"channel frequency from zero", [](Codeplug& c) { c.Channels[0].RX_Fre = 0.0; },
       [](Codeplug& c) { c.Channels[0].RX_Fre = 1e-300; }},
      {"spare 44 value", [](Codeplug& c) { c.SpareTable3[255].Valid = 1; },
       [](Codeplug& c) { c.SpareTable3[255].Value2 = 1; }},
      {"prefab SMS text", [](Codeplug& c) { c.PreSMS[0].Valid = 1; }, [](Codeplug& c) { c.PreSMS[0].Context.Assign("hi"); }},
      {"kept SMS read mark", [](Codeplug& c) { c.SmsBox1[0].Valid = 1; }, [](Codeplug& c) { c.SmsBox1[0].Readed = 1; }},
      {"FM frequency", nullptr, [](Codeplug& c) { c.FmChannels[0].RxFre = 90.0; }},
      {"AM channel name", nullptr, [](Codeplug& c) { c.AmChannels[0].Name.Assign("Tower"); }},
      {"spare record", [](Codeplug& c) { c.SpareRecords[49999].Valid = 1; },
       [](Codeplug& c) { c.SpareRecords[49999].Value3 = 1; }},
      {"spare blob byte", [](Codeplug& c) { c.SpareRecords[7].Valid = 1; c.SpareRecords[7].BlobLength = 2;
                                            c.SpareBlobs[7] = SpareBlob{1, {1, 2, 3}}; },
       [](Codeplug& c) { c.SpareBlobs[7].Bytes[1] = 5; }},
      {"DTMF kill code", nullptr, [](Codeplug& c) { c.RadioData.DTMFData.DTMFKill.Code.Assign("12"); }},
      {"2-tone code use", nullptr, [](Codeplug& c) { c.RadioData.Tone2Data.tone2inf[3].Valid = 1; }},
      {"2-tone setting", nullptr, [](Codeplug& c) { c.RadioData.Tone2Data.Tone1 = 1; }},
      {"5-tone code use", nullptr, [](Codeplug& c) { c.RadioData.Tone5Data.Tone5Info[6].Valid = 1; }},
      {"5-tone switches", nullptr, [](Codeplug& c) { c.RadioData.Tone5Data.DecodeOptionMask = 1; }},
      {"5-tone symbols", nullptr, [](Codeplug& c) { c.RadioData.Tone5Data.CurTone5DefineTS[0] = 1; }},
      {"5-tone end code", nullptr, [](Codeplug& c) { c.RadioData.Tone5Data.Tone5InfoEnd.Tones.Assign("12"); }},
      {"5-tone information code", nullptr,
       [](Codeplug& c) { c.RadioData.Tone5Data.Tone5Infomation2[15].ToneShow.Assign("x"); }},
      {"call ring", nullptr, [](Codeplug& c) { c.RadioData.option.CallRing = 2; }},
      {"VFO scan limit", nullptr, [](Codeplug& c) { c.RadioData.option.VfoScanFreq2 = 140.0f; }},
      {"start text 2", nullptr, [](Codeplug& c) { c.RadioData.option.Start_Char2.Assign("Hello"); }},
      {"key function", nullptr, [](Codeplug& c) { c.RadioData.option.PfKey[19] = 0; }},
      {"group call extension", nullptr, [](Codeplug& c) { c.RadioData.option.GroupCallS_Ext = 1; }},
      {"alarm channel", nullptr, [](Codeplug& c) { c.RadioData.alert_Information.DigiChan = 2; }},
      {"alarm contact ID", nullptr, [](Codeplug& c) { c.RadioData.alert_Information.AlarmContact.Code = 9; }},
      {"alarm text", nullptr, [](Codeplug& c) { c.RadioData.alert_Information.D_Kill_Str.Assign("k"); }},
      {"quick call", nullptr, [](Codeplug& c) { c.RadioData.OneKeyData.QiuckCall[3].Call_ID = 2; }},
      {"status text", nullptr, [](Codeplug& c) { c.RadioData.OneKeyData.StatusInformation[31].Content.Assign("s"); }},
      {"hot key list", nullptr, [](Codeplug& c) { c.RadioData.OneKeyData.OneKeys[23].CallList = 4; }},
      {"group list name", nullptr, [](Codeplug& c) { c.GCallList[249].G_Name.Assign("G"); }},
      {"group list member", [](Codeplug& c) { c.GCallList[0].G_Count = 1; c.GCallList[0].G_Call[0] = 0; },
       [](Codeplug& c) { c.GCallList[0].G_Call[0] = 3; }},
      {"auto-repeater offset", nullptr, [](Codeplug& c) { c.AutoRepFreqs[249] = 5.0; }},
      {"extended book own ID", nullptr, [](Codeplug& c) { c.OptionalEx.BookOwnId = 1; }},
      {"extended key push", nullptr, [](Codeplug& c) { c.OptionalEx.KeyPushL = 1; }},
      {"extended com version", nullptr, [](Codeplug& c) { c.OptionalEx.comVersion = 1; }},
      {"extended picture", nullptr, [](Codeplug& c) { c.OptionalEx.bkpic = 1; }},
      {"extended byte 1", nullptr, [](Codeplug& c) { c.OptionalEx.OptEx(1) = 1; }},
      {"extended byte 44", nullptr, [](Codeplug& c) { c.OptionalEx.OptEx(44) = 1; }},
      {"auto-repeater limit", nullptr, [](Codeplug& c) { c.OptionalEx.AutoRepFreq3 = 470.0; }},
      {"talker alias", nullptr, [](Codeplug& c) { c.TalkAlias.ExTxTalkAliasName.Assign("me"); }},
      {"GPS antenna", nullptr, [](Codeplug& c) { c.TalkAlias.GpsAntMode = 1; }},
      {"2-tone decode", nullptr, [](Codeplug& c) { c.Tone2Decodes[15].Decode_ACK = 1; }},
      {"fifth tone group", nullptr, [](Codeplug& c) { c.ToneTip.Group5[4].Time = 5; }},
      {"GPS template text", nullptr, [](Codeplug& c) { c.GpsExampleText.Assign("$GPRMC"); }},
      {"APRS report ID", nullptr, [](Codeplug& c) { c.Aprs.DigiUpId1[7] = 1; }},
      {"APRS receive list", nullptr, [](Codeplug& c) { c.Aprs.RxFilters(31).Ssid() = 3; }},
      {"APRS receive switch", nullptr, [](Codeplug& c) { c.Aprs.RxFilterSet() = 1; }},
      {"APRS path", nullptr, [](Codeplug& c) { c.Aprs.GateAddEx.Assign("WIDE3"); }},
      {"APRS altitude", nullptr, [](Codeplug& c) { c.Aprs.Altitude() = 100; }},
      {"APRS packet filter", nullptr, [](Codeplug& c) { c.Aprs.AprsOpt(9) = 1; }},
      {"APRS altitude unit", nullptr, [](Codeplug& c) { c.Aprs.HighUnit() = 1; }},
      {"APRS frequencies", nullptr, [](Codeplug& c) { c.Aprs.AprsFreq[7] = 144.39; }},
      {"APRS source", nullptr, [](Codeplug& c) { c.Aprs.SourceAdd.Assign("DL1ABC"); }},
      {"roaming channel", nullptr, [](Codeplug& c) { c.RoamChannels[0].WCName.Assign("R"); }},
      {"roaming zone member", nullptr, [](Codeplug& c) { c.RoamZones[0].RomaCH_Index[0] = 1; }},
      {"AES key", nullptr, [](Codeplug& c) { c.EMGCode32[254].EMG_Key.Assign("AB"); }},
      {"ARC4 key", nullptr, [](Codeplug& c) { c.Arc4Keys[0].KeyNum = 1; }},
      {"zone bar", nullptr, [](Codeplug& c) { c.ZoneBars[31].Radius = 100; }},
  };
  return cases;
}

TEST_F(FileImage, AChangeToAnyFieldTheFileCarriesCounts) {
  for (const ChangeCase& c : CountedChanges()) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(InitAllData());
    Apply(c);
    EXPECT_TRUE(IsDataChanged());
  }
}

const std::vector<ChangeCase>& IgnoredChanges() {
  static const std::vector<ChangeCase> cases = {
      // The working copy's own helper fields.
      {"rebound contact", nullptr, [](Codeplug& c) { c.Channels[0].Call_ID_Index = 7; }},
      {"rebound group list", nullptr, [](Codeplug& c) { c.Channels[0].GroupID_Index = 7; }},
      {"TDMA item switch", nullptr, [](Codeplug& c) { c.Channels[0].set_tdma_item_en = 1; }},
      {"hot key indexes", nullptr, [](Codeplug& c) {
         c.RadioData.OneKeyData.OneKeys[0].Call_ID_Index = 3;
         c.RadioData.OneKeyData.OneKeys[0].Content_Index = 3;
       }},
      // Neither in the file nor in the change rules.
      {"file-layout switch", nullptr, [](Codeplug& c) { c.RadioData.option.File_Optimization = 1; }},
      {"channel reserved code", nullptr, [](Codeplug& c) { c.Channels[0].Reserved_EMG_Code = 1; }},
      {"header", nullptr, [](Codeplug& c) { c.RadioData.Version.Assign("V100"); }},
      {"contact friend mark", nullptr, [](Codeplug& c) { c.Contacts[0].MyFriend = 1; }},
      {"SMS slot", [](Codeplug& c) { c.PreSMS[0].Valid = 1; }, [](Codeplug& c) { c.PreSMS[0].NoteAdd = 50; }},
      {"2-tone decode type", nullptr, [](Codeplug& c) { c.RadioData.Tone2Data.DecodeType = 1; }},
      {"zone bar name", nullptr, [](Codeplug& c) { c.ZoneBars[0].ZoneBarName.Assign("x"); }},
      // Entries not in use, and members past the count.
      {"empty channel", nullptr, [](Codeplug& c) { c.Channels[17].RX_Fre = 145.0; }},
      {"roaming channel in use as 2", [](Codeplug& c) { c.RoamChannels[1].Valid = 2; },
       [](Codeplug& c) { c.RoamChannels[1].RX_Freq = 145.0; }},
      {"zone member past the count", [](Codeplug& c) { Use(c); c.Zones[0].CH_Count = 1; },
       [](Codeplug& c) { c.Zones[0].CH_Index[1] = 4; }},
      // Texts are compared as readers take them.
      {"name ended by NULs", nullptr, [](Codeplug& c) { c.Channels[0].Name.AssignEnded("Channel 1"); }},
      // Equal values in other bytes, in the first and the last digital contact.
      {"texts ended by a NUL", UseFirstAndLastContacts, [](Codeplug& c) {
         for (Contacts* r : {&c.DigitContacts[0], &c.DigitContacts[kDigitContactCount - 1]})
           ForEachPackedText(*r, [](auto& t) { t.AssignEnded(t.Text()); });
       }},
      {"bytes after a NUL", UseFirstAndLastContacts, [](Codeplug& c) {
         c.DigitContacts[0].Name.SetRaw("Alice Rivera\0xyz");
         c.DigitContacts[kDigitContactCount - 1].Remarks.SetRaw("Second floor\0\x01 ~");
       }},
      {"padding and reserved bytes", UseFirstAndLastContacts, [](Codeplug& c) {
         for (Contacts* r : {&c.DigitContacts[0], &c.DigitContacts[kDigitContactCount - 1]}) {
           FillPadding(*r, '\x5a');
           r->Reserved_Name.SetRaw("\x01\x02");
           r->Reserved_Remarks.SetRaw("\x03");
         }
       }},
      {"an unused contact's bytes", nullptr, [](Codeplug& c) {
         c.DigitContacts[3].Name.Assign("nobody");
         c.DigitContacts[3].Code = 5;
       }},
      {"frequency -0 against 0", [](Codeplug& c) { c.Channels[0].RX_Fre = 0.0; },
       [](Codeplug& c) { c.Channels[0].RX_Fre = -0.0; }},
      {"frequency NaN of another payload",
       [](Codeplug& c) { c.Channels[0].RX_Fre = std::bit_cast<double>(std::uint64_t{0x7FF8000000000000}); },
       [](Codeplug& c) { c.Channels[0].RX_Fre = std::bit_cast<double>(std::uint64_t{0xFFF8000000000123}); }},
      {"name with trailing blanks", nullptr, [](Codeplug& c) {
         c.Contacts[0].Name.SetRaw("Contact 1\0\0\0\0\0\0\0");
       }},
  };
  return cases;
}

TEST_F(FileImage, ChangesOutsideTheFileAndTheRulesDoNotCount) {
  for (const ChangeCase& c : IgnoredChanges()) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(InitAllData());
    Apply(c);
    EXPECT_FALSE(IsDataChanged());
  }
  // A blank before the NUL is part of the text.
  ASSERT_TRUE(InitAllData());
  Live().Channels[0].Name.AssignEnded("Channel 1 ");
  EXPECT_TRUE(IsDataChanged());
}

// The change rules for one contact, written plainly: an entry not in use on both sides does
// not count; numbers by value; texts as readers take them (trailing blanks off, then cut at
// the first NUL); reserved bytes and padding never.
bool PlainSameContact(const Contacts& a, const Contacts& b, bool friendCounts) {
  if (a.Valid != b.Valid) return false;
  if (a.Valid <= 0) return true;
  const auto same = [](const auto& x, const auto& y) {
    return RTrimNullView(std::string_view(x.bytes.data(), x.bytes.size())) ==
           RTrimNullView(std::string_view(y.bytes.data(), y.bytes.size()));
  };
  return a.ID == b.ID && a.Call_Type == b.Call_Type && a.Code == b.Code && a.Ring == b.Ring &&
         (!friendCounts || a.MyFriend == b.MyFriend) && same(a.Name, b.Name) && same(a.City, b.City) &&
         same(a.CallSign, b.CallSign) && same(a.Prov, b.Prov) && same(a.Country, b.Country) &&
         same(a.Remarks, b.Remarks);
}

// Random contacts of few distinct bytes (NULs, blanks, letters, a control and a code-page
// byte), and a copy of each with one to three bytes anywhere in it replaced: numbers, texts
// before and after their end, reserved bytes, padding and the in-use mark. The 16-byte scans
// and the plain ones answer alike.
TEST_F(FileImage, AContactCountsAsChangedExactlyWhenAFieldValueDiffers) {
  std::mt19937 rng(53);
  static constexpr std::string_view kBytes("\0 \0 a Z~\x01\xe9", 10);
  const auto pick = [&] { return kBytes[rng() % kBytes.size()]; };
  int changed = 0;
  constexpr int kTrials = 1200;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE(trial);
    const bool digital = trial % 2 == 0;
    const std::size_t slot = trial % 3 == 0 ? 0 : 6;
    std::array<char, sizeof(Contacts)> bytes;
    for (char& c : bytes) c = pick();
    Contacts base;
    std::memcpy(&base, bytes.data(), sizeof base);
    base.Valid = 1;
    Contacts edited = base;
    auto* p = reinterpret_cast<char*>(&edited);
    for (std::uint32_t n = 1 + rng() % 3; n > 0; --n) p[rng() % sizeof(Contacts)] = pick();
    // Both the image and the working copy in use or not, now and then.
    if (trial % 7 == 0) base.Valid = edited.Valid = 0;

    Contacts& live = digital ? Live().DigitContacts[slot] : Live().Contacts[slot];
    Contacts& file = digital ? File().DigitContacts[slot] : File().Contacts[slot];
    live = edited;
    file = base;
    const bool expected = !PlainSameContact(edited, base, digital);
    changed += expected ? 1 : 0;
    EXPECT_EQ(test::InBothScans([] { return IsSameListData(); }), std::pair(!expected, !expected));
    file = edited;
    ASSERT_TRUE(IsSameListData());
  }
  // Both answers were asked for often.
  EXPECT_GT(changed, kTrials / 6);
  EXPECT_GT(kTrials - changed, kTrials / 6) << changed;
}

// A slot one side has made and the other has not is compared with its fresh-start record,
// either way round: equal while it holds that record, changed once it is taken in use, and the
// comparison makes no slot on the other side.
TEST_F(FileImage, ASlotMadeOnOneSideIsComparedWithItsFreshStart) {
  for (const bool liveMade : {true, false}) {
    for (const bool edited : {false, true}) {
      SCOPED_TRACE(std::string(liveMade ? "made in the working data" : "made in the image") +
                   (edited ? ", edited" : ", fresh"));
      Live().Contacts.Reset();
      File().Contacts.Reset();
      Live().DigitContacts.Reset();
      File().DigitContacts.Reset();
      Codeplug& made = liveMade ? Live() : File();
      const Codeplug& other = liveMade ? File() : Live();
      (void)made.Contacts[6];
      (void)made.DigitContacts[6];
      if (edited) made.DigitContacts[6].Valid = 1;
      EXPECT_EQ(IsSameListData(), !edited);
      EXPECT_EQ(other.Contacts.FreshFrom(), 0u);
      EXPECT_EQ(other.DigitContacts.FreshFrom(), 0u);
    }
  }
}

// A load resets the file image keeping its pages and fills what its file holds: when it ends,
// the image gives back the pages of the larger codeplug before, which no slot holds any more.
// New gives back every page of the digital contacts, in the working tables and the image: a new
// codeplug costs what a fresh start costs.
TEST_F(FileImage, ALoadAndNewGiveBackThePagesOfALargerCodeplug) {
  constexpr std::size_t kRoom = Table<Contacts, kDigitContactCount>::kRoomBytes;
  const auto resident = [](const Codeplug& cp) { return test::ResidentPages(cp.DigitContacts.Head().data(), kRoom); };
  for (std::size_t i = 0; i < 100000; ++i) Live().DigitContacts[i].Valid = 1;
  ASSERT_TRUE(GetCurAllData());
  {
    FileLoadScope load;
    ClearAllTables(File());
    for (std::size_t i = 0; i < 10000; ++i) File().DigitContacts[i].Valid = 1;
  }
  EXPECT_LE(resident(File()), test::PagesOf(10000 * sizeof(Contacts)) + test::LargePagePages());
  EXPECT_EQ(File().DigitContacts[9999].Valid, 1);

  ASSERT_TRUE(NewFile());
  EXPECT_EQ(resident(Live()), 0u);
  EXPECT_EQ(resident(File()), 0u);
}

// The scratch memory of a save's packing and of an open's dry run of the radio's encoders is
// kept for the next one, and given back by New with the codeplug it served.
TEST_F(FileImage, NewGivesBackThePackingAndDryRunScratch) {
  std::vector<Contacts> list(100000);
  for (std::size_t i = 0; i < list.size(); ++i) {
    list[i].ID = static_cast<std::int32_t>(i + 1);
    list[i].Valid = 1;
    list[i].Name.Assign("packed");
  }
  PackContactList(list);
  ASSERT_GT(ContactStream().ContactStreamLen, 1000000);
  const std::uint8_t* scratch = nullptr;
  {
    const ScratchCommData dryRun;
    scratch = CommData().Span(0, 1);
    std::memset(CommData().Span(0, 1 << 20), 0x5A, 1 << 20);
  }
  ASSERT_TRUE(NewFile());
  EXPECT_EQ(ContactStream().ContactStreamLen, 0);
  // The parts of pages at either end of the buffer are written as zero, not given back.
  EXPECT_LE(test::ResidentPages(ContactStream().data(), ContactStream().size()), 2u);
  EXPECT_EQ(test::ResidentPages(scratch, CommImage::kSize), 0u);
}

TEST_F(FileImage, NewFileCountsAsUnchanged) {
  Live().Channels[0].Name.Assign("edited");
  ASSERT_TRUE(IsDataChanged());
  ASSERT_TRUE(NewFile());
  EXPECT_FALSE(IsDataChanged());
}

}  // namespace
}  // namespace tz
