// The .dcf reader against files laid down by the test builder from the layout's description:
// every member of the header and of each record read from its own offset, records put at the
// positions their IDs name, friends marked by their place in the whole table; and, through the
// Open command, the header's band, the digital contacts' records, damaged files and group
// lists a damaged member ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/codeplug.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "export/dcf_export.h"
#include "files/container.h"
#include "files/field_stream_frame.h"
#include "import/g606ht_dcf.h"
#include "import/g606ht_family.h"
#include "import/g606ht_import.h"
#include "import/model_road.h"
#include "tests/common/test_support.h"
#include "tests/files/open_fixture.h"
#include "tests/import/dcf_builder.h"
#include "tests/import/g315ht_builder.h"

namespace tz {
namespace {

using test::DcfContact;
using test::DcfParts;
using test::DcfRecord;
namespace dcf = test::dcf;

enum class W { U8, I16, I32, F32, F64 };

// A member's value as the bytes it came from: whole numbers as they are, floating-point
// numbers as their bit patterns (so that any pattern compares, not-a-number included).
template <class T>
std::int64_t Raw(const T& v) {
  if constexpr (std::is_same_v<T, double>) {
    std::uint64_t b = 0;
    std::memcpy(&b, &v, 8);
    return static_cast<std::int64_t>(b);
  } else if constexpr (std::is_same_v<T, float>) {
    std::uint32_t b = 0;
    std::memcpy(&b, &v, 4);
    return b;
  } else {
    return v;
  }
}
std::int64_t DcfValueAt(const DcfRecord& r, std::size_t at, W w) {
  switch (w) {
    case W::U8: return r.U8At(at);
    case W::I16: return r.I16At(at);
    case W::I32: return r.I32At(at);
    case W::F32: return static_cast<std::uint32_t>(r.I32At(at));
    case W::F64: return static_cast<std::int64_t>(r.Bits64At(at));
  }
  return 0;
}

template <class R>
struct Member {
  const char* name;
  std::size_t at;
  W width;
  std::int64_t (*get)(const R&);
};
#define TZ_AT(member, offset, width) {#member, offset, W::width, [](const R& r) { return Raw(r.member); }}

template <class R>
void ExpectMembers(const R& got, const DcfRecord& bytes, const std::vector<Member<R>>& members) {
  for (const Member<R>& m : members)
    EXPECT_EQ(m.get(got), DcfValueAt(bytes, m.at, m.width)) << m.name << " at " << m.at;
}

constexpr std::size_t O = dcf::kOption, T5 = dcf::kTone5, D = dcf::kDtmf, T2 = dcf::kTone2, A = dcf::kAlert,
                      K = dcf::kOneKey;

std::vector<Member<G606HT_RadioData>> HeaderMembers() {
  using R = G606HT_RadioData;
  return {
      TZ_AT(Band, 8, I16),
      // 5-tone part
      TZ_AT(Tone5Data.Ptt_ID, T5 + 0, U8), TZ_AT(Tone5Data.UncodeToneLong, T5 + 4, U8),
      TZ_AT(Tone5Data.EncodeDelay, T5 + 11, U8), TZ_AT(Tone5Data.UncodeResetTime, T5 + 14, U8),
      TZ_AT(Tone5Data.FirstDelay, T5 + 15, I16), TZ_AT(Tone5Data.FirstDelayAfterStop, T5 + 27, I16),
      TZ_AT(Tone5Data.Tone5Infomation2[0].CodeType, T5 + 45, U8),
      TZ_AT(Tone5Data.Tone5Infomation2[15].ToneCount, T5 + 45 + 15 * 48 + 2, U8),
      TZ_AT(Tone5Data.Tone5InfoStart.ID, T5 + 813, I16), TZ_AT(Tone5Data.Tone5InfoStart.ToneLong, T5 + 813 + 7, U8),
      TZ_AT(Tone5Data.Tone5InfoEnd.Valid, T5 + 885 + 2, I16), TZ_AT(Tone5Data.Tone5Info[0].CodeType, T5 + 957 + 4, U8),
      TZ_AT(Tone5Data.Tone5Info[99].ToneSet, T5 + 957 + 99 * 72 + 5, U8),
      TZ_AT(Tone5Data.CurTone5DefineTS[0], T5 + 8157, I16), TZ_AT(Tone5Data.CurTone5DefineTS[15], T5 + 8187, I16),
      // DTMF part
      TZ_AT(DTMFData.DTMFEncInfo[0].Length, D + 16, I16), TZ_AT(DTMFData.DTMFEncInfo[15].Length, D + 15 * 18 + 16, I16),
      TZ_AT(DTMFData.DTMFStun.Length, D + 288 + 3 * 18 + 16, I16), TZ_AT(DTMFData.InterCode, D + 360, I16),
      TZ_AT(DTMFData.DTMF_DECTM, D + 370, I16), TZ_AT(DTMFData.DTMF_Beep, D + 375, I16),
      TZ_AT(DTMFData.D_Code, D + 385, I16),
      // 2-tone part
      TZ_AT(Tone2Data.Decode_FirstTone, T2 + 0, F64), TZ_AT(Tone2Data.Decode_SecondTone, T2 + 8, F64),
      TZ_AT(Tone2Data.Decode_ACK, T2 + 16, U8), TZ_AT(Tone2Data.DecodeType, T2 + 23, U8),
      TZ_AT(Tone2Data.tone2inf[0].ID, T2 + 40, I16), TZ_AT(Tone2Data.tone2inf[0].SecondTone, T2 + 52, F64),
      TZ_AT(Tone2Data.tone2inf[23].Valid, T2 + 40 + 23 * 44 + 2, I16),
      // general settings, every member
      TZ_AT(option.Beep, O + 0, I16), TZ_AT(option.DSP, O + 2, I16), TZ_AT(option.KeyLock, O + 4, I16),
      TZ_AT(option.AutoPowerOff, O + 6, I16), TZ_AT(option.TOT, O + 8, I16), TZ_AT(option.Language, O + 10, I16),
      TZ_AT(option.StartDspSet, O + 12, I16), TZ_AT(option.Password, O + 14, I16), TZ_AT(option.Step, O + 16, I16),
      TZ_AT(option.SQL1, O + 18, I16), TZ_AT(option.SQL2, O + 20, I16), TZ_AT(option.PowerSave, O + 22, I16),
      TZ_AT(option.VOX, O + 24, I16), TZ_AT(option.VOX_Delay, O + 26, I16), TZ_AT(option.ScanType, O + 28, I16),
      TZ_AT(option.MicLevel, O + 30, I16), TZ_AT(option.KeyFunction[0], O + 32, I16),
      TZ_AT(option.KeyFunction[9], O + 50, I16), TZ_AT(option.RMV1, O + 52, I16), TZ_AT(option.RMV2, O + 54, I16),
      TZ_AT(option.STE_Type, O + 56, I16), TZ_AT(option.STE_Freq, O + 58, I16),
      TZ_AT(option.GroupTalkHold, O + 60, I16), TZ_AT(option.PersonTalkHold, O + 62, I16),
      TZ_AT(option.PreWave, O + 64, I16), TZ_AT(option.Preamble, O + 66, I16), TZ_AT(option.Work_FMCH, O + 68, I16),
      TZ_AT(option.FM_VFO, O + 70, I16), TZ_AT(option.Work_Zone1, O + 72, I16), TZ_AT(option.Work_Zone2, O + 74, I16),
      TZ_AT(option.FM_En, O + 76, I16), TZ_AT(option.Record_En, O + 78, I16), TZ_AT(option.FailAlarm, O + 80, I16),
      TZ_AT(option.MonType, O + 82, I16), TZ_AT(option.Lightness, O + 84, I16),
      TZ_AT(option.AutoBKLightTime, O + 86, I16), TZ_AT(option.Gps, O + 88, I16), TZ_AT(option.MsgRing, O + 90, I16),
      TZ_AT(option.FreqDis, O + 92, I16), TZ_AT(option.FmMon, O + 94, I16), TZ_AT(option.MainState, O + 96, I16),
      TZ_AT(option.SubMode, O + 98, I16), TZ_AT(option.TBST, O + 100, I16), TZ_AT(option.CallRing, O + 102, I16),
      TZ_AT(option.TmZone, O + 104, I16), TZ_AT(option.TalkTips, O + 106, I16),
      TZ_AT(option.OverVoice, O + 108, I16), TZ_AT(option.VoxHeadset, O + 110, I16),
      TZ_AT(option.Voice_Note, O + 138, I16), TZ_AT(option.SqOnVoice, O + 140, I16),
      TZ_AT(option.IdleWait, O + 142, I16), TZ_AT(option.MissCallFilter, O + 144, I16),
      TZ_AT(option.Boot_Sound, O + 146, I16), TZ_AT(option.TalkOverPoint, O + 148, I16),
      TZ_AT(option.MaxVol, O + 150, I16), TZ_AT(option.DigiStunKillEn, O + 152, U8),
      TZ_AT(option.RemoteMoniEn, O + 154, U8), TZ_AT(option.GpsReplyEn, O + 155, U8),
      TZ_AT(option.ContactOutSetEn, O + 156, U8), TZ_AT(option.PfLongTime, O + 173, U8),
      TZ_AT(option.VolNoteEn, O + 174, U8), TZ_AT(option.AutoRepeater, O + 175, U8),
      TZ_AT(option.DigiMoni, O + 176, U8), TZ_AT(option.AprsUpDate, O + 177, U8),
      TZ_AT(option.AprsTxFreq, O + 178, F64), TZ_AT(option.ManDownWait, O + 186, U8),
      TZ_AT(option.AnaHoldTime, O + 187, U8), TZ_AT(option.DateDisKind, O + 188, U8),
      TZ_AT(option.VfoScanFreq[0], O + 189, F32), TZ_AT(option.VfoScanFreq[3], O + 201, F32),
      TZ_AT(option.UhfAutoRep, O + 205, U8), TZ_AT(option.VhfAutoRep, O + 206, U8),
      TZ_AT(option.CurTalkPathHold, O + 207, U8), TZ_AT(option.PriZoneA, O + 208, U8),
      TZ_AT(option.PriZoneB, O + 209, U8), TZ_AT(option.EnSoundEffect, O + 210, U8),
      TZ_AT(option.MsgOacsuSet, O + 211, U8), TZ_AT(option.DigiMoniCc, O + 212, U8),
      TZ_AT(option.DigiMoniId, O + 213, U8), TZ_AT(option.DigiMoniSlot, O + 214, U8),
      TZ_AT(option.LastCallDis, O + 215, U8), TZ_AT(option.EarMaxVol, O + 216, U8),
      TZ_AT(option.GpsTextUsed, O + 217, U8), TZ_AT(option.RecordDelay, O + 218, U8),
      TZ_AT(option.CallModeDisKind, O + 219, U8), TZ_AT(option.CallSignRedDis, O + 220, U8),
      TZ_AT(option.MeasurePeriod, O + 221, U8), TZ_AT(option.MenuDisWorkContact, O + 222, U8),
      TZ_AT(option.KeyVoiceSet, O + 223, U8), TZ_AT(option.DisUnitSet, O + 224, U8),
      TZ_AT(option.Knob_Lock, O + 225, U8), TZ_AT(option.Keyboard_Lock, O + 226, U8),
      TZ_AT(option.SideKey_Lock, O + 227, U8), TZ_AT(option.TxLastCallDis, O + 228, U8),
      TZ_AT(option.ForcedLock, O + 229, U8), TZ_AT(option.SmsFormat, O + 230, U8),
      TZ_AT(option.AutoRepeaterB, O + 231, U8), TZ_AT(option.BookOwnId, O + 232, U8),
      // alert part: settings, the alarm contact, the texts after its reserved bytes
      TZ_AT(alert_Information.AnaKind, A + 0, I16), TZ_AT(alert_Information.AnaChan, A + 12, I16),
      TZ_AT(alert_Information.DigiChan, A + 20, I16), TZ_AT(alert_Information.DigiAlarmRevEn, A + 38, I16),
      TZ_AT(alert_Information.AlarmContact.ID, A + 40, I32), TZ_AT(alert_Information.AlarmContact.Call_Type, A + 46, I16),
      TZ_AT(alert_Information.AlarmContact.Code, A + 82, I32), TZ_AT(alert_Information.AlarmContact.Ring, A + 86, I16),
      TZ_AT(alert_Information.AlarmContact.MyFriend, A + 148, U8),
      // one-touch part
      TZ_AT(OneKeyData.QiuckCall[0].Kind, K + 0, I16), TZ_AT(OneKeyData.QiuckCall[3].Call_ID, K + 14, I16),
      TZ_AT(OneKeyData.StatusInformation[0].Valid, K + 16, I16),
      TZ_AT(OneKeyData.StatusInformation[31].ID, K + 16 + 31 * 36 + 2, I16),
      TZ_AT(OneKeyData.OneKeys[0].Kind, K + 1168, I16), TZ_AT(OneKeyData.OneKeys[0].CallList, K + 1174, I32),
      TZ_AT(OneKeyData.OneKeys[0].Content_Index, K + 1184, I16),
      TZ_AT(OneKeyData.OneKeys[17].Content_ID, K + 1168 + 17 * 18 + 12, I16),
  };
}

std::vector<Member<G606HT_ChannelData>> ChannelMembers() {
  using R = G606HT_ChannelData;
  return {
      TZ_AT(Valid, 2, I16),         TZ_AT(RX_Fre, 4, F64),         TZ_AT(Dup, 12, I16),
      TZ_AT(Offset_Fre, 14, F64),   TZ_AT(Type, 22, I16),          TZ_AT(Power, 24, I16),
      TZ_AT(WN, 26, I16),           TZ_AT(Invert, 28, I16),        TZ_AT(OVIE, 30, I16),
      TZ_AT(OacsuSet, 32, I16),     TZ_AT(TalkAround, 34, I16),    TZ_AT(Dec_Type, 36, I16),
      TZ_AT(Dec_CTCSS, 38, I16),    TZ_AT(Dec_DCS, 40, I16),       TZ_AT(Enc_Type, 42, I16),
      TZ_AT(Enc_CTCSS, 44, I16),    TZ_AT(Enc_DCS, 46, I16),       TZ_AT(Define_CTCSS, 48, I16),
      TZ_AT(Call_ID, 50, I32),      TZ_AT(Own_ID, 54, I16),        TZ_AT(Ptt_ID, 56, I16),
      TZ_AT(RepLock, 58, I16),      TZ_AT(SQLCON, 60, I16),        TZ_AT(ScanList, 62, I16),
      TZ_AT(GroupID, 64, I16),      TZ_AT(RPGA, 66, I16),          TZ_AT(RPGRCODE_2T, 68, I16),
      TZ_AT(RPGRCODE_5T, 70, I16),  TZ_AT(DTMFCode, 72, I16),      TZ_AT(CC, 74, I16),
      TZ_AT(Slot, 76, I16),         TZ_AT(TDMA, 78, I16),          TZ_AT(TRUNK, 80, I16),
      TZ_AT(BS_Mode, 82, I16),      TZ_AT(EMG_Key, 84, I16),       TZ_AT(Alone, 86, I16),
      TZ_AT(Reserved_EMG_Code, 88, I16), TZ_AT(EMG_Kind, 90, I16), TZ_AT(Call_ID_Index, 108, I32),
      TZ_AT(GroupID_Index, 112, I16), TZ_AT(R2ToneDecGroup, 114, I16), TZ_AT(link_measure, 116, U8),
      TZ_AT(simplex, 117, U8),      TZ_AT(DigiAprsUpDate, 118, U8), TZ_AT(DigiAprsUpNum, 119, U8),
      TZ_AT(rec_only, 120, U8),
  };
}

std::vector<Member<G606HT_Aprs>> AprsMembers() {
  using R = G606HT_Aprs;
  return {
      TZ_AT(AprsTxSpace, 0, I16),    TZ_AT(AprsFixTime, 2, I16),   TZ_AT(FixPoinsion, 4, I16),
      TZ_AT(LatiDegree, 6, I16),     TZ_AT(LatiMinInt, 8, I16),    TZ_AT(LatiMinMark, 10, I16),
      TZ_AT(LatiKind, 12, I16),      TZ_AT(LongtiDegree, 14, I16), TZ_AT(LongtiMinInt, 16, I16),
      TZ_AT(LongtiMinMark, 18, I16), TZ_AT(LongtiKind, 20, I16),   TZ_AT(AprsTxPower, 22, U8),
      TZ_AT(DigiUpChan[0], 23, I16), TZ_AT(DigiUpChan[7], 37, I16), TZ_AT(DigiUpId, 39, I32),
      TZ_AT(DigiUpAttr, 43, U8),     TZ_AT(DigiAprsSlot, 44, U8),
  };
}
#undef TZ_AT

// A record in use at position `id` - 1, patterned elsewhere.
DcfRecord Used(std::size_t size, unsigned seed, int id) { return DcfRecord(size, seed).I16(0, id).I16(2, 1); }

DcfContact Contact(std::int32_t id, const std::string& tag) {
  DcfContact c;
  c.id = id;
  c.callType = 0;
  c.name = "N" + tag;
  c.city = "Ci" + tag;
  c.code = 1000 + id;
  c.ring = 1;
  c.callSign = "CS" + tag;
  c.prov = "Pr" + tag;
  c.country = "Co" + tag;
  c.remarks = "Re" + tag;
  return c;
}

// A file with records at the first and last positions of the tables the reader keeps, and
// one record of each table it passes over.
DcfParts DcfSample(int band) {
  DcfParts p;
  p.header = test::DcfHeaderRecord("G606HTE ", band, "V102");
  p.channels = {Used(dcf::kChannel, 10, 9).Text(92, "ch nine", 16), Used(dcf::kChannel, 11, 4002).Text(92, "last", 16)};
  p.selfCodes = {Used(dcf::kSelfCode, 12, 250).Text(10, "me", 16)};
  p.zones = {Used(dcf::kZone, 13, 1).I16(4, 2).Text(520, "zone one", 16)};
  p.scanLists = {Used(dcf::kScanList, 14, 250).Text(4, "scan", 16).I16(32, 3)};
  p.book = {Used(dcf::kBook, 15, 128).Text(4, "12345", 14).I16(18, 5).Text(20, "book", 15)};
  p.contacts = {Contact(1, "first"), Contact(10000, "last")};
  p.digitPacked = true;
  p.digitContacts = {Contact(3, "three"), Contact(500000, "top")};
  p.digitContacts[1].callType = 1;
  p.friends = {2, 499999};
  for (std::size_t t = 0; t < 3; ++t) p.spare44[t] = {Used(dcf::kSpare44, 20 + static_cast<unsigned>(t), 1)};
  for (std::size_t t = 0; t < 3; ++t) p.sms[t] = {Used(dcf::kSms, 23 + static_cast<unsigned>(t), 1)};
  // The prefab text's number at byte 30: none (the pattern there is no number of eight digits).
  p.sms[3] = {Used(dcf::kSms, 26, 100).I32(30, 0).Text(50, "prefab", 200)};
  p.fm = {Used(dcf::kFm, 27, 101)};
  p.spare46 = {DcfRecord(dcf::kSpare46, 28).I32(0, 7).I16(4, 1)};
  p.companions = {"companion"};
  p.groupLists = {Used(dcf::kGroupList, 29, 250).Text(4, "group", 35).I16(39, 2)};
  p.offsets.F64(0, 0.6).F64(249 * 8, 7.6);
  p.limits = {136.125, 173.875, 400.5, 479.5};
  p.repeatedOffsets = {0.6, 0, 0};
  p.optionalEx = DcfRecord(dcf::kOptionalEx, 6);
  return p;
}

class DcfReader : public ::testing::Test {
 protected:
  void SetUp() override { SizeG606HTDigitContacts(kG606HTRawDigitContacts); }
};

TEST_F(DcfReader, HeaderPartsComeFromTheirOffsets) {
  const DcfParts p = DcfSample(5);
  ASSERT_TRUE(G606HT_LoadDcfFile(test::BuildCompactDcf(p)));
  const G606HT_RadioData& r = G606HT().RadioData;
  EXPECT_EQ(r.Model.Text(), "G606HTE"_cp);
  EXPECT_EQ(r.Version.Text(), "V102"_cp);
  ExpectMembers(r, p.header, HeaderMembers());
}

TEST_F(DcfReader, RecordsComeFromTheirOffsetsToTheirPositions) {
  const DcfParts p = DcfSample(5);
  ASSERT_TRUE(G606HT_LoadDcfFile(test::BuildCompactDcf(p)));
  const G606HTFamily& f = G606HT();

  // Channels at the positions their IDs name, every other position not in use.
  ExpectMembers(f.Channels[8], p.channels[0], ChannelMembers());
  ExpectMembers(f.Channels[4001], p.channels[1], ChannelMembers());
  EXPECT_EQ(f.Channels[8].Name.Text(), "ch nine"_cp);
  EXPECT_EQ(f.Channels[4001].Name.Text(), "last"_cp);
  for (std::size_t i = 0; i < f.Channels.size(); ++i) {
    if (f.Channels[i].ID != static_cast<int>(i + 1)) ADD_FAILURE() << "channel ID at " << i;
    if (i != 8 && i != 4001 && f.Channels[i].Valid != 0) ADD_FAILURE() << "channel " << i << " in use";
  }

  const G606HT_SelfCodeData& id = f.SelfCode[249];
  EXPECT_EQ(id.Code, p.selfCodes[0].I32At(4));
  EXPECT_EQ(id.CC, p.selfCodes[0].I16At(8));
  EXPECT_EQ(id.Name.Text(), "me"_cp);

  const G606HT_Zone& z = f.Zones[0];
  EXPECT_EQ(z.CH_Count, 2);
  EXPECT_EQ(z.CH_Index[0], p.zones[0].I16At(6));
  EXPECT_EQ(z.CH_Index[249], p.zones[0].I16At(6 + 249 * 2));
  EXPECT_EQ(z.CurWorkCH, p.zones[0].I16At(506));
  EXPECT_EQ(z.CurWorkCH_Sub, p.zones[0].I16At(508));
  EXPECT_EQ(z.ZoneName.Text(), "zone one"_cp);

  const G606HT_ScanList& s = f.ScanLists[249];
  const DcfRecord& sb = p.scanLists[0];
  EXPECT_EQ(s.Name.Text(), "scan"_cp);
  EXPECT_EQ(s.ScanSet.Scn_Mode, sb.U8At(21));
  EXPECT_EQ(s.ScanSet.Scn_PriorityCh, sb.U8At(22));
  EXPECT_EQ(s.ScanSet.Scn_PriorityCH1, sb.I16At(23));
  EXPECT_EQ(s.ScanSet.Scn_PriorityCH2, sb.I16At(25));
  EXPECT_EQ(s.ScanSet.Scn_RevertCh, sb.U8At(27));
  EXPECT_EQ(s.ScanSet.Scn_LookBackTimeA, sb.U8At(28));
  EXPECT_EQ(s.ScanSet.Scn_LookBackTimeB, sb.U8At(29));
  EXPECT_EQ(s.ScanSet.Scn_DropoutDelay, sb.U8At(30));
  EXPECT_EQ(s.ScanSet.Scn_DwellTime, sb.U8At(31));
  EXPECT_EQ(s.CH_Count, 3);
  EXPECT_EQ(s.Zone_Index[49], sb.I16At(34 + 49 * 2));
  EXPECT_EQ(s.CH_Index[0], sb.I16At(134));

  EXPECT_EQ(f.CBs[127].CallID.Text(), "12345"_cp);
  EXPECT_EQ(f.CBs[127].Num, 5);
  EXPECT_EQ(f.CBs[127].CBName.Text(), "book"_cp);

  // Whole contact records and packed digital contacts, the six texts apart.
  for (const auto& [table, position, c] :
       {std::tuple{&f.Contacts, 0, p.contacts[0]}, std::tuple{&f.Contacts, 9999, p.contacts[1]},
        std::tuple{&f.DigitContacts, 2, p.digitContacts[0]}, std::tuple{&f.DigitContacts, 499999, p.digitContacts[1]}}) {
    const Contacts& got = (*table)[static_cast<std::size_t>(position)];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(got.Valid, 1);
    EXPECT_EQ(got.ID, position + 1);
    EXPECT_EQ(got.Call_Type, c.callType);
    EXPECT_EQ(got.Code, c.code);
    EXPECT_EQ(got.Ring, c.ring);
    EXPECT_EQ(got.Name.Text(), CpBytes(c.name));
    EXPECT_EQ(got.City.Text(), CpBytes(c.city));
    EXPECT_EQ(got.CallSign.Text(), CpBytes(c.callSign));
    EXPECT_EQ(got.Prov.Text(), CpBytes(c.prov));
    EXPECT_EQ(got.Country.Text(), CpBytes(c.country));
    EXPECT_EQ(got.Remarks.Text(), CpBytes(c.remarks));
  }
  // Friends by their place in the whole table.
  EXPECT_EQ(f.DigitContacts[2].MyFriend, 1);
  EXPECT_EQ(f.DigitContacts[499999].MyFriend, 1);
  EXPECT_EQ(f.DigitContacts[0].Valid, 0);

  EXPECT_EQ(f.PreSMS[99].Context.Text(), "prefab"_cp);
  EXPECT_EQ(f.PreSMS[99].Code, p.sms[3][0].I32At(30));
  EXPECT_EQ(Raw(f.PreSMS[99].Size), static_cast<std::int64_t>(p.sms[3][0].Bits64At(20)));
  EXPECT_EQ(f.FmChannels[100].Scan, p.fm[0].I16At(4));
  EXPECT_EQ(Raw(f.FmChannels[100].RxFre), static_cast<std::int64_t>(p.fm[0].Bits64At(6)));
  EXPECT_EQ(f.GCallList[249].G_Name.Text(), "group"_cp);
  EXPECT_EQ(f.GCallList[249].G_Count, 2);
  EXPECT_EQ(f.GCallList[249].G_Call[63], p.groupLists[0].I32At(41 + 63 * 4));

  EXPECT_EQ(f.EMGCodes[0].Code_N, p.codePairs.I32At(0));
  EXPECT_EQ(f.EMGCodes[31].Code_E, p.codePairs.I32At(31 * 8 + 4));
  EXPECT_EQ(f.AutoRepFreqs[0], 0.6);
  EXPECT_EQ(f.AutoRepFreqs[249], 7.6);
  EXPECT_EQ(f.Tone2Decodes[15].Decode_ACK, p.tone2Decodes.U8At(15 * 53 + 20));
  EXPECT_EQ(Raw(f.Tone2Decodes[15].SecondTone), static_cast<std::int64_t>(p.tone2Decodes.Bits64At(15 * 53 + 12)));
  EXPECT_EQ(f.ToneTip.S[0].Freq, p.toneTip.I32At(0));
  EXPECT_EQ(f.ToneTip.E[0].Time, p.toneTip.I32At(44));
  EXPECT_EQ(f.ToneTip.O[4].Time, p.toneTip.I32At(116));
  EXPECT_EQ(f.GpsExampleText.Text(), "GPS $POS"_cp);
  EXPECT_EQ(f.AutoRepFreq, p.limits);
  ExpectMembers(f.Aprs, p.aprs, AprsMembers());
  const G606HT_OptionalEx& x = f.OptionalEx;
  for (const auto& [got, at] : {std::pair{x.StartChUse, 0}, std::pair{x.StartZone1, 1}, std::pair{x.StartZone2, 2},
                                std::pair{x.StartCurChan1, 3}, std::pair{x.StartCurChan2, 4},
                                std::pair{x.LastHeardChanSet, 5}})
    EXPECT_EQ(got, p.optionalEx.U8At(static_cast<std::size_t>(at))) << at;
}

TEST_F(DcfReader, WholeContactRecordsAndOldScanListsOfTheirFlags) {
  DcfParts p = DcfSample(5);
  p.digitPacked = false;  // whole 109-byte records, each with its own friend mark
  p.digitContacts[0].myFriend = 1;
  p.friends.clear();
  p.contactsPacked = true;
  p.header.U8(dcf::kFlags, 0);  // scan lists in the old form: priority channels one lower
  p.scanLists[0].I16(23, 7).I16(25, 0);
  ASSERT_TRUE(G606HT_LoadDcfFile(test::BuildCompactDcf(p)));
  const G606HTFamily& f = G606HT();
  EXPECT_EQ(f.DigitContacts[2].Name.Text(), "Nthree"_cp);
  EXPECT_EQ(f.DigitContacts[2].MyFriend, 1);
  EXPECT_EQ(f.DigitContacts[499999].MyFriend, 0);
  EXPECT_EQ(f.Contacts[9999].Remarks.Text(), "Relast"_cp);
  EXPECT_EQ(f.ScanLists[249].ScanSet.Scn_PriorityCH1, 8);
  EXPECT_EQ(f.ScanLists[249].ScanSet.Scn_PriorityCH2, 0);
}

// Through the Open command, over a codeplug open before.
class DcfOpen : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    RegisterG606HTImporter();
    openName_ = "radio.dcf";
  }
  // A file whose header settings are all 0 (values every conversion takes) but the few that
  // hold a new codeplug's value, with records.
  static DcfParts Plain(int band) {
    DcfParts p = DcfSample(band);
    p.header = DcfRecord::Zeros(dcf::kHeader).Text(0, "G606HTE ", 8).I16(dcf::kBand, band).Text(10, "V102", 4);
    for (std::size_t i = 0; i < 5; ++i) p.header.U8(dcf::kFlags + i, 1);
    test::DcfSignallingAsNew(p.header);
    // The private contact's mark alone: the group contact's, which this model's file does not
    // keep, would be listed at the open.
    p.friends = {2};
    p.channels.clear();
    p.zones.clear();
    p.scanLists.clear();
    p.selfCodes.clear();
    p.book.clear();
    p.groupLists.clear();
    p.fm.clear();
    p.aprs = DcfRecord::Zeros(dcf::kAprs);
    p.optionalEx = DcfRecord::Zeros(dcf::kOptionalEx);
    p.codePairs = DcfRecord::Zeros(dcf::kCodePairs);
    p.tone2Decodes = DcfRecord::Zeros(dcf::kTone2Decodes);
    p.toneTip = DcfRecord::Zeros(dcf::kToneTip);
    return p;
  }
};

// A file whose header says its body is not compact holds every table at its full size, up to
// the 2-tone decodes, and nothing after them: the tone tips, the GPS text, the auto-repeater
// limits, the APRS and extended settings it does not keep open with a fresh start's values of
// the file's band, not as zeros.
TEST_F(DcfOpen, AFullBodyOpensWhatItDoesNotKeepAsAFreshStart) {
  DcfParts p = Plain(8);
  p.header.U8(dcf::kFlags + 4, 0);  // not compact
  // The tables at their full sizes, as the layout describes them, every record not in use.
  constexpr std::size_t kOldGroupList = 2 + 2 + 20 + 2 + 14 * 4;
  constexpr std::size_t kEmptyBlob = 4;  // its Valid and a length of 0
  const std::size_t body = 4002 * dcf::kChannel + 250 * dcf::kSelfCode + 250 * dcf::kZone + 250 * dcf::kScanList +
                           128 * dcf::kBook + 10000 * dcf::kContact + 500000 * dcf::kContact + 3 * 256 * dcf::kSpare44 +
                           3 * 100 * dcf::kSms + 100 * dcf::kSms + 101 * dcf::kFm + 50000 * dcf::kSpare46 +
                           50000 * kEmptyBlob + 250 * kOldGroupList + dcf::kCodePairs + dcf::kOffsets +
                           dcf::kTone2Decodes;
  std::vector<std::uint8_t> file = p.header.bytes;
  file.resize(file.size() + body, 0);
  ASSERT_NE(file.size(), kG606HTFullFileSize);
  ASSERT_TRUE(Open(file, LoadNotice::Silent)) << testing::PrintToString(Shown());
  EXPECT_EQ(Model().CurBandCode, 8);
  // A fresh start of band 8 (UHF 400 to 470 MHz, VHF 136 to 174 MHz).
  const auto fresh = std::make_unique<Codeplug>();
  ResetToFreshStart(*fresh);
  const Optional_Ex& x = Live().OptionalEx;
  EXPECT_EQ((std::array<double, 4>{x.AutoRepFreq0, x.AutoRepFreq1, x.AutoRepFreq2, x.AutoRepFreq3}),
            (std::array<double, 4>{136, 174, 400, 470}));
  EXPECT_EQ(PackRecord(Live().OptionalEx), PackRecord(fresh->OptionalEx));
  EXPECT_EQ(test::Differences(Live().Aprs, fresh->Aprs), "");
  EXPECT_EQ(PackRecord(Live().ToneTip), PackRecord(fresh->ToneTip));
  EXPECT_EQ(Live().GpsExampleText.View(), fresh->GpsExampleText.View());
}

TEST_F(DcfOpen, HeaderBandBecomesTheBandOnlyWhenKnown) {
  for (const int band : {0, 5, 18}) {
    SCOPED_TRACE(band);
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(test::BuildCompactDcf(Plain(band))));
    EXPECT_EQ(Model().CurBandCode, band);
    EXPECT_EQ(Live().RadioData.Band, band);
    EXPECT_EQ(Shown(), std::vector<std::string>{kLoadOk});
  }
  for (const int band : {19, -1}) {
    SCOPED_TRACE(band);
    Keep();
    test::TestPrompt().Reset();
    EXPECT_FALSE(Open(test::BuildCompactDcf(Plain(band))));
    // The band code follows the model's 8 bytes.
    EXPECT_EQ(Shown(), std::vector<std::string>{test::FileError() + "\nBand code " + std::to_string(band) + ", byte 8"});
    ExpectKept();
  }
}

// Every text a digital contact's record holds reaches the contact, Country and Remarks among
// them, over a contact of the data open before whose every field is its own: a packed block of
// 7-bit texts opens as it stands; whole records with texts in the data code page (Chinese) open
// as this model's file keeps a digital contact, in 7-bit characters with each other character a
// "?", and each such text is listed with the file's own. The contact list of the same file,
// which this model's file does not pack, keeps its Chinese texts as they are.
TEST_F(DcfOpen, EveryDigitalContactTakesTheSixTextsItsRecordHolds) {
  struct Texts {
    std::string name, city, callSign, prov, country, remarks;
  };
  struct Case {
    const char* what;
    bool packed;
    Texts file;    // the record's texts, in the data code page
    Texts opened;  // as this model's file keeps a digital contact
    std::vector<std::string> listed;  // the open's list of what this model's file keeps otherwise
  };
  const std::string contact = "Digital Contact List, record 3, field ";
  const Case cases[] = {
      {"a packed block", true,
       {"Nordkapp", "Tromso", "LA1ABC", "Finnmark", "Norway", "ferry 07:40"},
       {"Nordkapp", "Tromso", "LA1ABC", "Finnmark", "Norway", "ferry 07:40"},
       {}},
      {"whole records, Chinese", false,
       {"\xC4\xCF\xBE\xA9 Li", "\xB1\xB1\xBE\xA9", "BG1XYZ", "\xBD\xAD\xCB\xD5", "\xD6\xD0\xB9\xFA", "\xB1\xB8\xD7\xA2 7"},
       {"?? Li", "??", "BG1XYZ", "??", "??", "?? 7"},
       {contact + "Name: 南京 Li -> ?? Li", contact + "City: 北京 -> ??", contact + "Prov: 江苏 -> ??",
        contact + "Country: 中国 -> ??", contact + "Remarks: 备注 7 -> ?? 7"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The data open before: the slot the file fills holds a contact of its own in every field.
    Contacts& before = Live().DigitContacts[2];
    before.Valid = 1;
    before.Call_Type = 1;
    before.Code = 777;
    before.Ring = 3;
    before.Name.AssignEnded("Old name");
    before.City.AssignEnded("Old city");
    before.CallSign.AssignEnded("OLD1");
    before.Prov.AssignEnded("Old prov");
    before.Country.AssignEnded("NO");
    before.Remarks.AssignEnded("old note");
    GetCurAllData();

    DcfParts p = Plain(5);
    p.digitPacked = k.packed;
    DcfContact& c = p.digitContacts[0];  // record 3
    c.name = k.file.name;
    c.city = k.file.city;
    c.callSign = k.file.callSign;
    c.prov = k.file.prov;
    c.country = k.file.country;
    c.remarks = k.file.remarks;
    c.code = 4711;
    c.ring = 2;
    c.myFriend = 1;  // the whole record's own mark; the packed block's is the friend list's
    // The contact list's first contact, in Chinese.
    DcfContact& listed = p.contacts[0];
    listed.name = "\xCD\xF5 Wang";
    listed.city = "\xC9\xBD\xB6\xAB";
    listed.prov = "\xB3\xA4\xB3\xC7";
    listed.country = "\xC8\xD5\xB1\xBE";
    listed.remarks = "\xCB\xB5\xC3\xF7";
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(test::BuildCompactDcf(p))) << testing::PrintToString(Shown());

    const Contacts& got = Live().DigitContacts[2];
    EXPECT_EQ(got.ID, 3);
    EXPECT_EQ(got.Valid, 1);
    EXPECT_EQ(got.Call_Type, 0);
    EXPECT_EQ(got.Code, 4711);
    EXPECT_EQ(got.Ring, 2);
    EXPECT_EQ(got.MyFriend, 1);
    EXPECT_EQ(got.Name.Text(), CpBytes(k.opened.name));
    EXPECT_EQ(got.City.Text(), CpBytes(k.opened.city));
    EXPECT_EQ(got.CallSign.Text(), CpBytes(k.opened.callSign));
    EXPECT_EQ(got.Prov.Text(), CpBytes(k.opened.prov));
    EXPECT_EQ(got.Country.Text(), CpBytes(k.opened.country));
    EXPECT_EQ(got.Remarks.Text(), CpBytes(k.opened.remarks));
    std::vector<std::string> lines = test::ShownFormLines();
    std::vector<std::string> expected = k.listed;
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);

    // Saved as this model's file, nothing is asked, and a reopen gives the texts that opened.
    ASSERT_TRUE(test::SavesWithoutAsking(dir_ / "saved.rdt"));
    ASSERT_TRUE(Load_FileData(CurrentFile().CurFileName, LoadMode::MakeWorking, LoadNotice::Silent));
    EXPECT_EQ(Live().DigitContacts[2].Country.Text(), CpBytes(k.opened.country));
    EXPECT_EQ(Live().DigitContacts[2].Remarks.Text(), CpBytes(k.opened.remarks));

    const Contacts& first = Live().Contacts[0];
    EXPECT_EQ(first.Name.Text(), CpBytes(listed.name));
    EXPECT_EQ(first.City.Text(), CpBytes(listed.city));
    EXPECT_EQ(first.CallSign.Text(), CpBytes(listed.callSign));
    EXPECT_EQ(first.Prov.Text(), CpBytes(listed.prov));
    EXPECT_EQ(first.Country.Text(), CpBytes(listed.country));
    EXPECT_EQ(first.Remarks.Text(), CpBytes(listed.remarks));
  }
}

// A file of another model opened before leaves nothing in the digital contacts the .dcf then
// opens: the same .dcf gives the same contacts, field by field, whether it is opened over the
// data open before or right after a G929HTII file whose digital contacts fill the same slots
// and more (their country "NO").
TEST_F(DcfOpen, AfterAnotherModelsFileTheDigitalContactsAreTheDcfsOwn) {
  RegisterG929HTIIImporter();
  DcfParts p = Plain(5);
  p.digitContacts.push_back(Contact(6, "six"));
  p.digitContacts.back().ring = 3;
  p.digitContacts.back().callType = 1;
  p.digitPacked = false;
  const std::vector<std::uint8_t> dcf = test::BuildCompactDcf(p);
  ASSERT_TRUE(Open(dcf)) << testing::PrintToString(Shown());
  const auto alone = std::make_unique<Codeplug>(Live());

  test::G315HTContent ii;
  ii.g929ht2 = true;
  ii.model = "G929HTII";
  for (const std::int32_t id : {3, 4, 6}) {
    Contacts c{};
    c.ID = id;
    c.Valid = 1;
    c.Code = 9000 + id;
    c.Ring = 1;
    const std::string tag = std::to_string(id);
    c.Name.AssignEnded(CpBytes("Oslo " + tag));
    c.City.AssignEnded(CpBytes("Bergen " + tag));
    c.CallSign.AssignEnded(CpBytes("LA9N" + tag));
    c.Prov.AssignEnded(CpBytes("Vestland " + tag));
    c.Country.AssignEnded("NO");
    c.Remarks.AssignEnded(CpBytes("from the II " + tag));
    ii.digitContacts.push_back(c);
  }
  ii.friends = {2, 3, 5};
  openName_ = "g929ii.dat";
  ASSERT_TRUE(Open(test::G315HTContainer(test::BuildG315HTBody(ii, 1299).bytes, 1299))) << testing::PrintToString(Shown());
  ASSERT_EQ(Live().DigitContacts[2].Country.Text(), "NO"_cp);
  ASSERT_EQ(Live().DigitContacts[3].Valid, 1);

  openName_ = "radio.dcf";
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(dcf)) << testing::PrintToString(Shown());
  for (const auto& [slot, tag] : {std::pair{2, "three"}, std::pair{5, "six"}}) {
    SCOPED_TRACE(tag);
    const Contacts& c = Live().DigitContacts[static_cast<std::size_t>(slot)];
    EXPECT_EQ(c.Name.Text(), CpBytes("N" + std::string(tag)));
    EXPECT_EQ(c.City.Text(), CpBytes("Ci" + std::string(tag)));
    EXPECT_EQ(c.CallSign.Text(), CpBytes("CS" + std::string(tag)));
    EXPECT_EQ(c.Prov.Text(), CpBytes("Pr" + std::string(tag)));
    EXPECT_EQ(c.Country.Text(), CpBytes("Co" + std::string(tag)));
    EXPECT_EQ(c.Remarks.Text(), CpBytes("Re" + std::string(tag)));
    EXPECT_EQ(c.Code, 1000 + slot + 1);
  }
  EXPECT_EQ(Live().DigitContacts[3].Valid, 0);  // the G929HTII file's alone
  test::ExpectSameTable(Live().DigitContacts, alone->DigitContacts, "digital contact");
}

// A member of a receive group list damaged in one byte (the top byte of its contact number)
// is below 0, and the list ends at its first such member: the open lists the list whose member
// count it lowers, with the count in the file, the count kept and the member that ends it.
// A count past the list's 64 places ends at the places; a damaged member past the count ends
// nothing. A list left without a member, as its first is damaged or as the file gives it none,
// the radio does not take: the open leaves it out and says so, the list by its name, what it
// holds and its place (zones and scan lists without members stay, as the radio takes them).
TEST_F(DcfOpen, AGroupListTheOpenEndsOrLeavesOutIsListed) {
  struct Case {
    const char* what;
    int count;
    int damaged;  // the member whose top byte is set (1 .. 64), 0 for none
    int kept;     // the member count the open keeps, 0 for a list left out
    const char* listed;  // the line of the list of changes
    const char* left;    // the line of the list of records
  };
  const std::string list = "Receive Group Lists, record 250, field G_Count: ";
  const std::string record = "Receive Group Lists, record 250: left out, as the radio takes no receive group list without a member";
  const Case cases[] = {
      {"member 23 of 64", 64, 23, 22, "64 -> 22 (the list ends at member 23, which holds -2147483648)", nullptr},
      {"member 1 of 64", 64, 1, 0, nullptr, "64 members, "},
      {"member 64 of 64", 64, 64, 63, "64 -> 63 (the list ends at member 64, which holds -2147483648)", nullptr},
      {"member 23 of a count of 100", 100, 23, 22, "100 -> 22 (the list ends at member 23, which holds -2147483648)",
       nullptr},
      {"a count of 100", 100, 0, 64, "100 -> 64", nullptr},
      {"member 23 past a count of 22", 22, 23, 22, nullptr, nullptr},
      {"no member", 0, 0, 0, nullptr, "no member, "},
      {"no damage", 64, 0, 64, nullptr, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DcfParts p = Plain(5);
    // Every member names the contact list's first contact (place 0), which is in use.
    DcfRecord g = DcfRecord::Zeros(dcf::kGroupList).I16(0, 250).I16(2, 1).Text(4, "All hands", 35).I16(39, k.count);
    for (std::size_t m = 0; m < 64; ++m) g.I32(41 + 4 * m, 0);
    if (k.damaged > 0) g.U8(41 + 4 * static_cast<std::size_t>(k.damaged - 1) + 3, 0x80);
    // A zone and a scan list in use without members.
    p.zones = {DcfRecord::Zeros(dcf::kZone).I16(0, 3).I16(2, 1)};
    p.scanLists = {DcfRecord::Zeros(dcf::kScanList).I16(0, 4).I16(2, 1)};
    p.groupLists = {g};
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(test::BuildCompactDcf(p))) << testing::PrintToString(Shown());
    const GroupCallS_64& got = Live().GCallList[249];
    EXPECT_EQ(got.Valid, k.kept > 0 ? 1 : 0);
    if (k.kept > 0) {
      EXPECT_EQ(got.G_Count, k.kept);
    }
    const auto lines = [](const char* line, const std::string& head) {
      return line ? std::vector<std::string>{head + line} : std::vector<std::string>{};
    };
    // The zone and scan list of zeros bring values of their own to the list of changes.
    std::vector<std::string> groups;
    for (const std::string& line : test::ShownChangeLines())
      if (line.starts_with("Receive Group Lists")) groups.push_back(line);
    EXPECT_EQ(groups, lines(k.listed, list));
    std::vector<std::string> left = lines(k.left, "\"All hands\", ");
    if (!left.empty()) left[0] += record;
    if (k.damaged == 1) left[0] += " (the list ends at member 1, which holds -2147483648)";
    EXPECT_EQ(test::ShownRecordLines(), left);
    EXPECT_EQ(Live().Zones[2].Valid, 1);
    EXPECT_EQ(Live().ScanLists[3].Valid, 1);
    EXPECT_EQ(Shown().back(), kLoadOk);
  }
}

// The older group list of 14 places (the header's second flag 0): its count is a value of the
// record read whole, not a length. A count past the places opens at the members the places
// hold and is listed as any list the open cuts; a count below 0 leaves the list without a member,
// which the radio does not take: left out and said. The file is not refused for either.
TEST_F(DcfOpen, AnOlderGroupListsCountPastItsPlacesIsCutAndListed) {
  DcfParts p = Plain(5);
  p.header.U8(dcf::kFlags + 1, 0);
  constexpr std::size_t kOld = 2 + 2 + 20 + 2 + 14 * 4;  // ID, Valid, name, count, 14 members
  const auto old = [](int id, const char* name, int count) {
    DcfRecord g = DcfRecord::Zeros(kOld).I16(0, id).I16(2, 1).Text(4, name, 20).I16(24, count);
    for (std::size_t m = 0; m < 14; ++m) g.I32(26 + 4 * m, 0);  // the contact list's first contact
    return g;
  };
  p.groupLists = {old(5, "Twenty", 20), old(6, "Minus", -1)};
  ASSERT_TRUE(Open(test::BuildCompactDcf(p), LoadNotice::Silent)) << testing::PrintToString(Shown());
  EXPECT_TRUE(test::ChangesListed("Receive Group Lists, record 5, field G_Count: 20 -> 14 (the list ends at member "
                                  "15, which holds -1)"));
  EXPECT_EQ(test::ShownRecordLines(), std::vector<std::string>{"\"Minus\", no member, Receive Group Lists, record 6: "
                                                               "left out, as the radio takes no receive group list "
                                                               "without a member"});
  EXPECT_EQ(Live().GCallList[4].Valid, 1);
  EXPECT_EQ(Live().GCallList[4].G_Count, 14);
  EXPECT_EQ(Live().GCallList[5].Valid, 0);
}

// A receive group list whose only member names a contact the file does not hold: the member is
// taken out, as the radio takes it out, and the list, left without a member, which the radio
// does not take, is left out and said among the records by its name and place.
TEST_F(DcfOpen, AGroupListWhoseOnlyMemberNamesNoContactIsLeftOutAndSaid) {
  DcfParts p = Plain(5);
  DcfRecord g = DcfRecord::Zeros(dcf::kGroupList).I16(0, 7).I16(2, 1).Text(4, "Lone", 35).I16(39, 1);
  for (std::size_t m = 0; m < 64; ++m) g.I32(41 + 4 * m, -1);
  g.I32(41, 400000);  // a digital contact slot the file leaves empty
  p.groupLists = {g};
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(test::BuildCompactDcf(p), LoadNotice::Silent)) << testing::PrintToString(Shown());
  EXPECT_EQ(test::ShownRecordLines(),
            std::vector<std::string>{"\"Lone\", no member, Receive Group Lists, record 7: left out, as the radio takes "
                                     "no receive group list without a member"});
  const std::vector<std::string> changes = test::ShownChangeLines();
  EXPECT_NE(std::find_if(changes.begin(), changes.end(),
                         [](const std::string& l) { return l.starts_with("Receive Group Lists, record 7, field G_Call[1]: "); }),
            changes.end())
      << testing::PrintToString(changes);
  EXPECT_EQ(Live().GCallList[6].Valid, 0);
}

TEST_F(DcfOpen, AFriendMarkStaysOnlyOnAPrivateContactInUse) {
  // This model keeps a friend mark only on a private digital contact in use (its file stores
  // no other): the marks of the group-call contact 500,000 and of the unused slot 8 go.
  DcfParts p = Plain(5);
  p.friends = {2, 7, 499999};
  ASSERT_TRUE(Open(test::BuildCompactDcf(p)));
  const auto& digital = Live().DigitContacts;
  EXPECT_EQ(digital[2].MyFriend, 1);
  EXPECT_EQ(digital[7].MyFriend, 0);
  EXPECT_EQ(digital[499999].Call_Type, 1);
  EXPECT_EQ(digital[499999].Code, 501000);
  EXPECT_EQ(digital[499999].MyFriend, 0);
}

// This model's file keeps the count of friend marks in 16 bits: a .dcf with more marks opens
// with the first 65,535 kept and the rest left out, listed once the file has opened; saved and
// reopened, the data are what opened. One mark fewer opens as it is.
TEST_F(DcfOpen, FriendMarksPastWhatThisModelsFileKeepsAreLeftOutAndListed) {
  for (const std::int32_t marks : {65535, 65537}) {
    SCOPED_TRACE(marks);
    DcfParts p = Plain(5);
    p.digitContacts.clear();
    p.friends.clear();
    for (std::int32_t i = 0; i < marks; ++i) {
      test::DcfContact c;
      c.id = i + 1;
      c.code = 10000 + i;
      c.name = "F" + std::to_string(i);
      p.digitContacts.push_back(c);
      p.friends.push_back(i);
    }
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(test::BuildCompactDcf(p))) << testing::PrintToString(Shown());
    const auto& digital = Live().DigitContacts;
    EXPECT_EQ(digital[65534].MyFriend, 1);
    if (marks == 65535) {
      EXPECT_EQ(Shown(), std::vector<std::string>{kLoadOk});
      continue;
    }
    EXPECT_EQ(digital[65535].MyFriend, 0);
    EXPECT_EQ(digital[65536].MyFriend, 0);
    EXPECT_EQ(digital[65536].Code, 10000 + 65536);  // the contact itself stays
    EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99161) + "\nFriend marks: 65537 -> 65535", kLoadOk}));
    CurrentFile().CurFileName = (dir_ / "saved.rdt").string();
    ASSERT_TRUE(SaveCurrentFile());
    ASSERT_TRUE(Load_FileData(CurrentFile().CurFileName, LoadMode::ImageOnly, LoadNotice::Silent));
    test::TakeFieldsTheFileDoesNotCarry(File(), Live());
    EXPECT_FALSE(IsDataChanged()) << test::FirstDifference(File(), Live());
  }
}

// A .dcf carries the 2-tone decode settings outside the decode list, the user-defined 5-tone
// standard, the radio IDs' colour codes and the prefab texts' numbers, which this model's file
// does not: the open takes each as a save and a reopen give it (a new codeplug's) and lists it
// among the values this model's file keeps otherwise, so that the first save after the open asks
// nothing.
TEST_F(DcfOpen, TheSettingsOnlyTheDcfCarriesAreTakenAtTheOpenAndTheSaveAsksNothing) {
  DcfParts p = Plain(5);
  p.sms[3].front().I32(30, 24681357);  // the prefab text's number
  // 2-tone part: the decode tones at 0 and 8, then bytes from 16: response, five settings, type.
  p.header.F64(dcf::kTone2, 500.0).F64(dcf::kTone2 + 8, 600.0).U8(dcf::kTone2 + 16, 1).U8(dcf::kTone2 + 23, 1);
  // The user standard, symbols 0 to F, in an order of the file's own (tenths of a hertz).
  constexpr int kStandard[16] = {3100, 2950, 31000, 12000, 4400, 27500, 9900, 15500,
                                 6600, 21000, 3300, 18800, 7700, 25000, 11100, 30000};
  for (std::size_t s = 0; s < 16; ++s) p.header.I16(dcf::kTone5 + 8157 + 2 * s, kStandard[s]);
  // Three radio IDs: number, in use, radio ID, colour code, name.
  const struct {
    int id, code, cc;
    const char* name;
  } ids[] = {{1, 1200001, 7, "First"}, {4, 1200004, 3, "Fourth"}, {9, 1200009, 12, "Ninth"}};
  for (const auto& id : ids)
    p.selfCodes.push_back(
        DcfRecord::Zeros(dcf::kSelfCode).I16(0, id.id).I16(2, 1).I32(4, id.code).I16(8, id.cc).Text(10, id.name, 16));
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(test::BuildCompactDcf(p))) << testing::PrintToString(Shown());

  // Each value listed with what this model's file gives back (a new codeplug's).
  const std::string five = GetLangText(12022) + ", field CurTone5DefineTS[";
  const std::string two = GetLangText(12023) + ", field ";
  const std::string id = GetLangText(12001) + ", record ";
  constexpr int kNew[16] = {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300,
                            20000, 22000, 28000, 8100,  9700,  8850,  26000, 9300};
  std::vector<std::string> expected;
  for (std::size_t s = 0; s < 16; ++s)
    expected.push_back(five + std::to_string(s + 1) + "]: " + std::to_string(kStandard[s]) + " -> " + std::to_string(kNew[s]));
  for (const char* line : {"Decode_FirstTone: 500 -> 321.7", "Decode_SecondTone: 600 -> 928.1", "Decode_ACK: 1 -> 0",
                           "DecodeType: 1 -> 0"})
    expected.push_back(two + line);
  for (const char* line : {"1, field CC: 7 -> 0", "4, field CC: 3 -> 0", "9, field CC: 12 -> 0"})
    expected.push_back(id + line);
  expected.push_back("Preset SMS, record 100, field Code: 24681357 -> 0");
  EXPECT_EQ(test::ShownFormLines(), expected);
  EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{kLoadOk});
  const RadioData& r = Live().RadioData;
  EXPECT_DOUBLE_EQ(r.Tone2Data.Decode_FirstTone, 321.7);
  EXPECT_DOUBLE_EQ(r.Tone2Data.Decode_SecondTone, 928.1);
  EXPECT_EQ(r.Tone2Data.Decode_ACK, 0);
  EXPECT_EQ(r.Tone2Data.DecodeType, 0);
  for (std::size_t s = 0; s < 16; ++s) EXPECT_EQ(r.Tone5Data.CurTone5DefineTS[s], kNew[s]) << s;
  for (const auto& id : ids) {
    const SelfCodeData& got = Live().SelfCode[static_cast<std::size_t>(id.id - 1)];
    EXPECT_EQ(got.Valid, 1);
    EXPECT_EQ(got.Code, id.code);
    EXPECT_EQ(got.CC, 0);
  }
  EXPECT_EQ(Live().PreSMS[99].Code, 0);
  EXPECT_FALSE(IsDataChanged());

  // The first save asks nothing: its question is never put.
  EXPECT_TRUE(test::SavesWithoutAsking(dir_ / "saved.rdt"));
}

// A member below 0 (an end mark, a place left empty) names nothing: the open takes it out of its
// list, never as the first channel, and lists the list by its count and the places taken out. A
// zone or scan list left without a member, whether its members were below 0 or named no memory
// channel, is removed and said so among the records, by its name and place.
TEST_F(DcfOpen, AMemberBelowZeroNamesNothingAndAListLeftWithoutMembersIsSaidRemoved) {
  struct Case {
    const char* what;
    bool scan;                          // a scan list, else a zone
    std::vector<int> members;
    std::vector<std::int16_t> kept;     // the members the open keeps; none: the list removed
    const char* change;                 // the line of the list of changes, after the place
  };
  const Case cases[] = {
      {"a zone whose only member is -1", false, {-1}, {}, nullptr},
      {"a zone whose only member is -5", false, {-5}, {}, nullptr},
      {"a zone whose members are -1 and -5", false, {-5, -1}, {}, nullptr},
      {"a zone of a member past the memory channels", false, {4005}, {}, "CH_Index[1]: 4005 -> -1"},
      {"a zone of -5 between two channels", false, {1, -5, 0}, {1, 0},
       "CH_Count: 3 -> 2 (members given again or below 0 taken out: 2)"},
      {"a scan list whose only member is -1", true, {-1}, {}, nullptr},
      {"a scan list ending at -1", true, {0, 1, -1}, {0, 1}, "CH_Count: 3 -> 2 (members given again or below 0 taken out: 3)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DcfParts p = Plain(5);
    // Channels 1 and 2 in use.
    p.channels = {DcfRecord::Zeros(dcf::kChannel).I16(0, 1).I16(2, 1).F64(4, 439.125),
                  DcfRecord::Zeros(dcf::kChannel).I16(0, 2).I16(2, 1).F64(4, 439.250)};
    std::string list;
    if (k.scan) {
      DcfRecord l = DcfRecord::Zeros(dcf::kScanList).I16(0, 3).I16(2, 1).Text(4, "Scan Beta", 16);
      l.I16(32, static_cast<int>(k.members.size()));
      for (std::size_t m = 0; m < 50; ++m) l.I16(134 + 2 * m, m < k.members.size() ? k.members[m] : -1);
      p.scanLists = {l};
      list = GetLangText(12003) + ", record 3";
    } else {
      DcfRecord z = DcfRecord::Zeros(dcf::kZone).I16(0, 3).I16(2, 1).Text(520, "Zone Alpha", 16);
      z.I16(4, static_cast<int>(k.members.size()));
      for (std::size_t m = 0; m < 250; ++m) z.I16(6 + 2 * m, m < k.members.size() ? k.members[m] : -1);
      z.I16(506, k.kept.empty() ? 0 : k.kept.front()).I16(508, k.kept.empty() ? 0 : k.kept.back());
      p.zones = {z};
      list = GetLangText(12002) + ", record 3";
    }
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(test::BuildCompactDcf(p))) << testing::PrintToString(Shown());
    const std::int16_t valid = k.scan ? Live().ScanLists[2].Valid : Live().Zones[2].Valid;
    const std::int16_t count = k.scan ? Live().ScanLists[2].CH_Count : Live().Zones[2].CH_Count;
    const auto* first = k.scan ? Live().ScanLists[2].CH_Index.data() : Live().Zones[2].CH_Index.data();
    std::vector<std::string> lines;
    for (const std::string& line : test::ShownChangeLines())
      if (line.starts_with(list + ", field CH_")) lines.push_back(line);
    if (k.kept.empty()) {
      EXPECT_EQ(valid, 0);
      const std::string name = k.scan ? "\"Scan Beta\"" : "\"Zone Alpha\"";
      EXPECT_EQ(test::ShownRecordLines(),
                std::vector<std::string>{name + ", no member, " + list + ": removed, as no member is left"});
    } else {
      EXPECT_EQ(valid, 1);
      EXPECT_EQ(std::vector<std::int16_t>(first, first + count), k.kept);
      EXPECT_EQ(test::ShownRecordLines(), std::vector<std::string>{});
    }
    EXPECT_EQ(lines, k.change ? std::vector<std::string>{list + ", field " + k.change} : std::vector<std::string>{});
    EXPECT_EQ(Shown().back(), kLoadOk);
  }
}

// The data open in the form a save and a reopen give them: a 2-tone decode tone to the tenth
// of a hertz this model's file keeps, and no name for a 5-tone code not in use (the file does
// not store one).
TEST_F(DcfOpen, ValuesOpenAsThisModelsFileKeepsThem) {
  DcfParts p = Plain(5);
  p.tone2Decodes.I16(2 * 53, 3).I16(2 * 53 + 2, 1).F64(2 * 53 + 4, 1234.56).F64(2 * 53 + 12, 2e-310);
  const std::size_t code = dcf::kTone5 + 957 + 40 * 72;
  p.header.I16(code, 41).I16(code + 2, 0).Text(code + 48, "unused", 8);
  ASSERT_TRUE(Open(test::BuildCompactDcf(p))) << testing::PrintToString(Shown());
  const Tone2_Decode& d = Live().Tone2Decodes[2];
  EXPECT_EQ(d.Valid, 1);
  EXPECT_DOUBLE_EQ(d.FirstTone, 1234.6);
  EXPECT_EQ(d.SecondTone, 0.0);
  EXPECT_EQ(Live().RadioData.Tone5Data.Tone5Info[40].Valid, 0);
  EXPECT_EQ(Live().RadioData.Tone5Data.Tone5Info[40].ToneShow.Raw().Bytes(), std::string(8, '\0'));

  // Saved and reopened, they are what opened.
  const auto opened = std::make_unique<Codeplug>(Live());
  CurrentFile().CurFileName = (dir_ / "saved.rdt").string();
  ASSERT_TRUE(SaveCurrentFile());
  ASSERT_TRUE(Load_FileData(CurrentFile().CurFileName, LoadMode::MakeWorking, LoadNotice::Silent));
  EXPECT_EQ(Raw(Live().Tone2Decodes[2].FirstTone), Raw(opened->Tone2Decodes[2].FirstTone));
  EXPECT_EQ(Raw(Live().Tone2Decodes[2].SecondTone), Raw(opened->Tone2Decodes[2].SecondTone));
  EXPECT_EQ(Live().RadioData.Tone5Data.Tone5Info[40].ToneShow.Raw().Bytes(), opened->RadioData.Tone5Data.Tone5Info[40].ToneShow.Raw().Bytes());
}

// The radio packs a channel's push-to-talk ID and squelch into one byte, four bits each: an ID
// of 162 beside a squelch of 4 (a sum of 226, which the radio would read as ID 2 and squelch
// 14) opens at the last of the IDs, listed, and the squelch as it is. The alarm's analog
// channel, which names no channel in use in the file, takes the analog channel that is.
TEST_F(DcfOpen, APackedChannelFieldPastItsBitsOpensAtTheTopOfThemListed) {
  DcfParts p = Plain(5);
  p.channels = {DcfRecord::Zeros(dcf::kChannel).I16(0, 10).I16(2, 1).F64(4, 439.125).I16(56, 162).I16(60, 4)};
  ASSERT_TRUE(Open(test::BuildCompactDcf(p))) << testing::PrintToString(Shown());
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99161) + "\nChannel List, record 10, field Ptt_ID: 162 -> 3" +
                                                   "\nAlarm Settings, field AnaChan: 0 -> 9",
                                               kLoadOk}));
  EXPECT_EQ(Live().Channels[9].Ptt_ID, 3);
  EXPECT_EQ(Live().Channels[9].SQLCON, 4);
}

// The program's own .dcf opens again on a fresh program with no list of changes: the own
// 5-tone decode ID and its digit count are passed over together, so the file's count of five
// is not asked of the fresh program's empty ID.
TEST_F(DcfOpen, TheProgramsOwnFileReopensOnAFreshProgramWithNoListOfChanges) {
  Tone5Data& t = Live().RadioData.Tone5Data;
  t.UncodeTones2.AssignEnded(CpBytes("12345"));
  t.UncodeToneCount = 5;
  GetCurAllData();
  const auto path = dir_ / "own.dcf";
  ASSERT_TRUE(ExportDcfFile(path));
  InitAllData();
  GetCurAllData();
  ASSERT_EQ(Live().RadioData.Tone5Data.UncodeToneCount, 0);
  test::TestPrompt().Reset();
  const std::string saved = test::ReadText(path);
  ASSERT_TRUE(Open(std::vector<std::uint8_t>(saved.begin(), saved.end())));
  EXPECT_EQ(Shown(), std::vector<std::string>{kLoadOk});
  EXPECT_EQ(Live().RadioData.Tone5Data.UncodeToneCount, 0);
  EXPECT_EQ(Live().RadioData.Tone5Data.UncodeTones2.Text(), CpBytes(""));
}

TEST_F(DcfOpen, DamagedFileIsRefusedAndChangesNothing) {
  const auto whole = test::BuildCompactDcf(Plain(5));
  struct Case {
    const char* what;
    std::ptrdiff_t change;  // bytes cut (negative) or appended
  };
  for (const Case& c : {Case{"one byte short", -1}, Case{"eight bytes short", -8}, Case{"24 bytes short", -24},
                        Case{"one byte more", 1}, Case{"24 bytes more", 24}}) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes = whole;
    bytes.resize(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(whole.size()) + c.change), 0x2D);
    Keep();
    test::TestPrompt().Reset();
    EXPECT_FALSE(Open(bytes));
    // Cut short, the reading runs out inside the records; lengthened, the file should have
    // ended where its last record does.
    if (c.change < 0) {
      EXPECT_TRUE(test::ShownDataRefusedUpTo(bytes.size()));
    } else {
      EXPECT_EQ(Shown(), std::vector<std::string>{test::FileError() + "\nEnd of the file, byte " +
                                                  std::to_string(whole.size())});
    }
    ExpectKept();
  }
  // The whole file opens.
  test::TestPrompt().Reset();
  EXPECT_TRUE(Open(whole));
  EXPECT_EQ(Shown(), std::vector<std::string>{kLoadOk});
}

}  // namespace
}  // namespace tz
