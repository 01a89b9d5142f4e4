// The TZ306 file body as a layout table on the field-stream engine, and the family's own
// tables: its band texts, key names and store.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "import/contact_blocks.h"
#include "import/field_engine.h"
#include "import/g606ht_container.h"
#include "import/tz306_family.h"
#include "import/wprz3x_family.h"
#include "platform/prompt.h"

namespace tz {

namespace {
std::unique_ptr<TZ306Family>& Family() {
  static std::unique_ptr<TZ306Family> family = std::make_unique<TZ306Family>();
  return family;
}
}  // namespace

TZ306Family& TZ306() { return *Family(); }

void SizeTZ306DigitContacts(std::int32_t digitContacts) {
  Family().reset();  // the old tables go before the new ones are built
  Family() = std::make_unique<TZ306Family>(static_cast<std::size_t>(std::max(digitContacts, 0)));
}

std::string_view TZ306_GetBandText(std::int16_t band) {
  // The WPRZ3X table but for code 15, whose middle band is 222 to 225 MHz.
  if (band == 15) return "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}";
  return WPRZ3X_GetBandText(band);
}

std::string_view TZ306_GetKeyName(std::int32_t key) {
  static constexpr std::string_view kNames[kTZ306KeyFunctionCount] = {
      "PF1_S", "PF2_S", "PF3_S", "PF4_S", "PF5_S", "PF6_S", "PA_S", "PB_S", "PC_S", "PD_S",
      "PF1_L", "PF2_L", "PF3_L", "PF4_L", "PF5_L", "PF6_L", "PA_L", "PB_L", "PC_L", "PD_L"};
  return key >= 0 && key < kTZ306KeyFunctionCount ? kNames[key] : std::string_view{};
}

namespace {

struct Ctx {
  TZ306Family& f;
  const TZ306StreamLayout& layout;
  int version = 0;
  int pos = 0;     // the entry being read
  int member = 0;  // the member (or tone) being read
  int group = 0;   // the tone-tip group being read
};
using S = Step<Ctx>;

#define TO(expr) +[](Ctx & c, const FieldValue& v) { Put(expr, v); }
#define F(enc, expr) FieldStep<Ctx>(enc, TO(expr))
#define SKIP(enc) FieldStep<Ctx>(enc, +[](Ctx&, const FieldValue&) {})
#define CAP(table) +[](const Ctx& c) { return static_cast<int>(c.f.table.size()); }
#define FIXED(n) +[](const Ctx&) { return n; }
#define SELECT(stmt) +[](Ctx & c, int i) { c.pos = i; stmt; }
#define MEMBER +[](Ctx & c, int j) { c.member = j; }
#define RESET(body) +[](Ctx & c) { body; }
#define ONCE(steps) RepeatStep<Ctx>(1, nullptr, steps)

template <class T>
void Each(std::vector<T>& v, auto fn) {
  for (std::size_t p = 0; p < v.size(); ++p) fn(v[p], static_cast<int>(p));
}

// The spare bytes a family's layout lists: one for each gate the version passes.
void Spare(std::span<const int> gates, StreamCursor& in) {
  for (int gate : gates)
    if (in.Version() > gate) in.Byte();
}
#define SPARE(list) CallStep<Ctx>(+[](Ctx& c, StreamCursor& in) { Spare(c.layout.list, in); })

#define T5 c.f.RadioData.Tone5Data
#define DT c.f.RadioData.DTMFData
#define T2 c.f.RadioData.Tone2Data
#define OP c.f.RadioData.option
#define AL c.f.RadioData.alert_Information
#define OK c.f.RadioData.OneKeyData

// ---- Head, 5-tone, DTMF, 2-tone, settings, alarm, one-touch keys.

constexpr S kStartTones[] = {F(Bounded(40), T5.Tone5InfoStart.Tones), F(kByte, T5.Tone5InfoStart.ToneSet),
                             F(kByte, T5.Tone5InfoStart.ToneLong)};
constexpr S kEndTones[] = {F(Bounded(40), T5.Tone5InfoEnd.Tones), F(kByte, T5.Tone5InfoEnd.ToneSet),
                           F(kByte, T5.Tone5InfoEnd.ToneLong)};
#define I2 T5.Tone5Infomation2[static_cast<std::size_t>(c.pos)]
constexpr S kInfoCode[] = {F(kByte, I2.CodeType), F(kByte, I2.UncodeAck), F(kByte, I2.ToneCount),
                           F(Bounded(13), I2.Tones), F(Bounded(16), I2.ToneShow)};
#define TI T5.Tone5Info[static_cast<std::size_t>(c.pos)]
constexpr S kEncodeCode[] = {F(kByte, TI.CodeType), F(kByte, TI.ToneSet),     F(kByte, TI.ToneCount),
                             F(kByte, TI.ToneLong), F(Bounded(40), TI.Tones), F(Bounded(8), TI.ToneShow)};
constexpr S kDtmfCode[] = {F(kByte, DT.DTMFEncInfo[static_cast<std::size_t>(c.pos)].Length),
                           F(Bounded(16), DT.DTMFEncInfo[static_cast<std::size_t>(c.pos)].Code)};
constexpr S kDtmfStart[] = {F(Bounded(16), DT.DTMFEncStart.Code)};
constexpr S kDtmfEnd[] = {F(Bounded(16), DT.DTMFEncEnd.Code)};
constexpr S kDtmfKill[] = {F(Bounded(16), DT.DTMFKill.Code)};
constexpr S kDtmfStun[] = {F(Bounded(16), DT.DTMFStun.Code)};
#define TC T2.tone2inf[static_cast<std::size_t>(c.pos)]
constexpr S kTone2Code[] = {F(Scaled(2, 1), TC.FirstTone), F(Scaled(2, 1), TC.SecondTone), F(Bounded(8), TC.ToneShow)};
constexpr S kQuickCallId[] = {F(kInt16, OK.QiuckCall[static_cast<std::size_t>(c.member)].Call_ID)};
constexpr S kQuickCall[] = {F(kByte, OK.QiuckCall[static_cast<std::size_t>(c.member)].Kind).Then(kQuickCallId)};
constexpr S kStatusText[] = {F(Bounded(32), OK.StatusInformation[static_cast<std::size_t>(c.pos)].Content)};
#define HK OK.OneKeys[static_cast<std::size_t>(c.pos)]
constexpr S kKeyFunction[] = {F(kByte, OP.pf[static_cast<std::size_t>(c.member)])};
constexpr S kOneKey[] = {F(kByte, HK.Kind), F(kByte, HK.MenuType), F(kByte, HK.CallAttr),
                         F(U(2), HK.CallList), F(kByte, HK.CallKind), F(kByte, HK.Content_ID)};

constexpr S kHead[] = {
    F(Text(8), c.f.RadioData.Model), F(kInt16, c.f.RadioData.Band), F(Text(4), c.f.RadioData.Version),
    F(kByte, c.f.SoftEnglish),
    // 5-tone
    F(kByte, T5.UncodeAck), F(kByte, T5.UncodeToneSet), F(kByte, T5.UncodeToneCount), F(kByte, T5.UncodeToneLong),
    F(Bounded(7), T5.UncodeTones2),
    F(kByte, T5.EncodeDelay), F(kByte, T5.EndTM), F(kByte, T5.LockOutTM), F(kByte, T5.UncodeResetTime),
    F(kByte, T5.FirstDelay), F(kByte, T5.Beep), F(kByte, T5.ANI_InterChar), F(kByte, T5.StopTimeCode),
    F(kByte, T5.StopTime), F(kByte, T5.DecodeTime), F(kByte, T5.FirstDelayAfterStop),
    TableStep<Ctx>(kByte, RESET(for (auto& r : T5.Tone5Infomation2) {
                     r.CodeType = r.UncodeAck = r.ToneCount = 0;
                     r.Tones.AssignEnded("");
                     r.ToneShow.AssignEnded("");
                   }),
                   kByte, 1, FIXED(kTone5InfoCodeCount), SELECT(), kInfoCode),
    F(kByte, T5.Tone5InfoStart.ToneCount).Then(kStartTones), F(kByte, T5.Tone5InfoEnd.ToneCount).Then(kEndTones),
    TableStep<Ctx>(kByte, RESET(for (int i = 0; i < kTone5CodeCount; ++i) {
                     Tone5Info& r = T5.Tone5Info[static_cast<std::size_t>(i)];
                     r.ID = static_cast<std::int16_t>(i + 1);
                     r.Valid = 0;
                     r.CodeType = r.ToneSet = r.ToneCount = 0;
                     r.ToneLong = 70;
                     r.Tones.AssignEnded("");
                   }),
                   kByte, 1, FIXED(kTone5CodeCount), SELECT(TI.Valid = 1), kEncodeCode),
    F(kByte, T5.Tone5Ext1).Gated(Since(1028)),
    // DTMF
    TableStep<Ctx>(kByte, RESET(for (auto& r : DT.DTMFEncInfo) r.Length = 0), kByte, 0, FIXED(kDtmfCodeCount),
                   SELECT(), kDtmfCode),
    F(kByte, DT.DTMFEncStart.Length).Then(kDtmfStart), F(kByte, DT.DTMFEncEnd.Length).Then(kDtmfEnd),
    F(kByte, DT.DTMFKill.Length).Then(kDtmfKill), F(kByte, DT.DTMFStun.Length).Then(kDtmfStun),
    F(kByte, DT.InterCode), F(kByte, DT.GroupCode), F(kByte, DT.UncodeAck), F(kByte, DT.DTMF_TM),
    F(kByte, DT.EncodeDelay), F(kByte, DT.DTMF_DECTM), F(Text(3), DT.DTMFID), F(kByte, DT.DTMF_Beep),
    F(kByte, DT.DTMF_ENDTM), F(kByte, DT.DTMF_LOCKOUTTM), F(kByte, DT.DTMFSpeed), F(kByte, DT.PTTID),
    F(kByte, DT.D_Code),
    // 2-tone
    F(kByte, T2.Tone1), F(kByte, T2.Tone2), F(kByte, T2.LongTone), F(kByte, T2.Interval), F(kByte, T2.ResetTime),
    F(kByte, T2.Beep),
    TableStep<Ctx>(kByte, RESET(for (int i = 0; i < kTone2CodeCount; ++i) {
                     tone2inf& r = T2.tone2inf[static_cast<std::size_t>(i)];
                     r.ID = static_cast<std::int16_t>(i + 1);
                     r.Valid = 0;
                     r.FirstTone = r.SecondTone = 0;
                     r.ToneShow.AssignEnded("");
                   }),
                   kByte, 1, FIXED(kTone2CodeCount), SELECT(TC.Valid = 1), kTone2Code),
    // general settings
    F(kByte, OP.Beep), F(kByte, OP.DSP), F(kByte, OP.KeyLock), F(kByte, OP.AutoPowerOff), F(kByte, OP.TOT),
    F(kByte, OP.Language), F(kByte, OP.StartDspSet), F(kByte, OP.Password), F(kByte, OP.Step), F(kByte, OP.SQL1),
    F(kByte, OP.SQL2), F(kByte, OP.ScanType), F(kByte, OP.MicLevel),
    RepeatStep<Ctx>(kTZ306KeyFunctionCount, MEMBER, kKeyFunction),
    F(kByte, OP.RMV1), F(kByte, OP.RMV2), F(kByte, OP.STE_Type), F(kByte, OP.STE_Freq), F(kByte, OP.GroupTalkHold),
    F(kByte, OP.PersonTalkHold), F(kByte, OP.PreWave), F(kByte, OP.Preamble), F(kByte, OP.Work_FMCH),
    F(kByte, OP.FM_VFO), F(kByte, OP.Work_Zone1), F(kByte, OP.Work_Zone2), F(kByte, OP.FM_En),
    F(kByte, OP.Record_En), F(kByte, OP.MonType), F(kByte, OP.Lightness), F(kByte, OP.AutoBKLightTime),
    F(kByte, OP.Gps), F(kByte, OP.MsgRing), F(kByte, OP.FreqDis), F(kByte, OP.FmMon), F(kByte, OP.MainState),
    F(kByte, OP.SubMode), F(kByte, OP.TBST), F(kByte, OP.CallRing), F(kByte, OP.TmZone), F(kByte, OP.TalkTips),
    F(kByte, OP.OverVoice),
    F(Bounded(14), OP.Start_Char), F(Bounded(8), OP.Password_Char),
    F(kByte, OP.SqOnVoice), F(kByte, OP.IdleWait), F(kByte, OP.MissCallFilter), F(kByte, OP.Boot_Sound),
    F(kByte, OP.TalkOverPoint), F(kByte, OP.MaxVol),
    F(kByte, OP.DigiStunKillEn), F(kByte, OP.RemoteMoniEn), F(kByte, OP.GpsReplyEn),
    F(Bounded(14), OP.Start_Char2),
    F(kByte, OP.PfLongTime), F(kByte, OP.VolNoteEn), F(kByte, OP.AutoRepeater), F(kByte, OP.DigiMoni),
    F(kByte, OP.AnaHoldTime), F(kByte, OP.DateDisKind),
    F(Scaled(4, 5), OP.VfoScanFreq[0]), F(Scaled(4, 5), OP.VfoScanFreq[1]), F(Scaled(4, 5), OP.VfoScanFreq[2]),
    F(Scaled(4, 5), OP.VfoScanFreq[3]),
    F(kByte, OP.UhfAutoRep), F(kByte, OP.VhfAutoRep), F(kByte, OP.CurTalkPathHold), F(kByte, OP.PriZoneA),
    F(kByte, OP.PriZoneB), F(kByte, OP.EnSoundEffect), F(kByte, OP.DigiMoniCc), F(kByte, OP.DigiMoniId),
    F(kByte, OP.DigiMoniSlot), F(kByte, OP.LastCallDis), F(kByte, OP.GpsTextUsed), F(kByte, OP.RecordDelay),
    F(kByte, OP.CallModeDisKind), F(kByte, OP.BlueToothOn), F(kByte, OP.MicInBlueTooth),
    F(kByte, OP.SpkInBlueTooth), F(kByte, OP.WtRecordNote), F(kByte, OP.MeasurePeriod), F(kByte, OP.BhtMicGain),
    F(kByte, OP.BhtSpkGain), F(kByte, OP.ChanNumDisKind), F(kByte, OP.MenuDisWorkContact),
    F(kByte, OP.WanderPerod), F(kByte, OP.Ext_Opt1), F(kByte, OP.WanderEffectWait), F(kByte, OP.Ext_Opt2),
    // alarm
    F(kByte, AL.AnaKind), F(kByte, AL.ToneType), F(kByte, AL.Tone_ID), F(kByte, AL.Time), F(kByte, AL.Tx_Time),
    F(kByte, AL.Rx_Time), F(kInt16, AL.AnaChan), F(kByte, AL.Set1), F(kByte, AL.Cycle), F(kByte, AL.DigiKind),
    F(kInt16, AL.DigiChan), F(kByte, AL.Digi_Time), F(kByte, AL.Digi_Tx_Time), F(kByte, AL.Digi_Rx_Time),
    F(kByte, AL.Digi_Set), F(kByte, AL.Digi_Cycle), F(kByte, AL.AloneTime), F(kByte, AL.AloneProTime),
    F(kByte, AL.AloneAck), F(kByte, AL.DigiAlarmRevEn), F(kByte, AL.AlarmContact.Call_Type),
    F(U(4), AL.AlarmContact.Code),
    // one-touch keys
    RepeatStep<Ctx>(kQuickCallCount, MEMBER, kQuickCall),
    TableStep<Ctx>(kByte, RESET(for (int i = 0; i < kStatusTextCount; ++i) {
                     StatusTextEntry& r = OK.StatusInformation[static_cast<std::size_t>(i)];
                     r.Valid = 0;
                     r.ID = static_cast<std::int16_t>(i + 1);
                     r.Content.AssignEnded("");
                   }),
                   kByte, 0, FIXED(kStatusTextCount),
                   SELECT(OK.StatusInformation[static_cast<std::size_t>(i)].Valid = 1), kStatusText),
    TableStep<Ctx>(kByte, RESET(for (int i = 0; i < kTZ306OneKeyCount; ++i) {
                     OneKeyEntry& r = OK.OneKeys[static_cast<std::size_t>(i)];
                     r.Kind = 1;
                     r.MenuType = static_cast<std::int16_t>(i % 13 + 1);
                     r.CallAttr = 1;
                     r.CallList = 0;
                     r.CallKind = 0;
                     r.Content_ID = 0;
                   }),
                   kByte, 0, FIXED(kTZ306OneKeyCount), SELECT(), kOneKey),
};

// ---- Channels and the lists.

constexpr S kUnused[] = {SKIP(kByte)};
#define CH c.f.Channels[static_cast<std::size_t>(c.pos)]
constexpr S kChannel[] = {
    F(Scaled(4, 5), CH.RX_Fre), F(kByte, CH.Dup), F(Scaled(4, 5), CH.Offset_Fre), F(kByte, CH.Type),
    F(kByte, CH.Power), F(kByte, CH.WN), F(kByte, CH.Invert), F(kByte, CH.OVIE), F(kByte, CH.OacsuSet),
    F(kByte, CH.TalkAround), F(kByte, CH.Dec_Type), F(kByte, CH.Dec_CTCSS), F(kInt16, CH.Dec_DCS),
    F(kByte, CH.Enc_Type), F(kByte, CH.Enc_CTCSS), F(kInt16, CH.Enc_DCS), F(kInt16, CH.Define_CTCSS),
    F(U(2), CH.Call_ID), F(kByte, CH.Own_ID), F(kByte, CH.Ptt_ID), F(kByte, CH.RepLock), F(kByte, CH.SQLCON),
    F(kByte, CH.ScanList), F(kByte, CH.GroupID), F(kByte, CH.RPGA), F(kByte, CH.RPGRCODE_2T),
    F(kByte, CH.RPGRCODE_5T), F(kByte, CH.DTMFCode), F(kByte, CH.CC), F(kByte, CH.Slot), F(kByte, CH.TDMA),
    F(kByte, CH.TRUNK), F(kByte, CH.BS_Mode), F(kByte, CH.EMG_Key), F(kByte, CH.Alone), F(kByte, CH.EMG_Kind),
    F(Bounded(16), CH.Name), F(kByte, CH.R2ToneDecGroup), F(kByte, CH.link_measure),
    F(kByte, CH.simplex), F(kByte, CH.AprsUpDate),
    FieldStep<Ctx>(kByte, +[](Ctx& c, const FieldValue& v) {
      CH.DigiAprsUpDate = static_cast<std::uint8_t>(std::min<std::int64_t>(v.i, 1));
    }),
    F(kByte, CH.AprsUpKind), F(kByte, CH.DigiAprsUpNum), F(kInt16, CH.Offset_Fre_Ex), F(kByte, CH.CurRoamZone),
    F(kByte, CH.Response),
    // later bytes, only set_tdma_item_en of them kept
    RepeatStep<Ctx>(5, nullptr, kUnused).Gated(Since(1002)), SKIP(kByte).Gated(Since(1003)),
    F(kByte, CH.set_tdma_item_en).Gated(Since(1012)), RepeatStep<Ctx>(3, nullptr, kUnused).Gated(Since(1015)),
    SKIP(kByte).Gated(Since(1020)), SKIP(kByte).Gated(Since(1024)), SPARE(channelSpare)};
#define SC c.f.SelfCode[static_cast<std::size_t>(c.pos)]
constexpr S kSelfCode[] = {F(U(3), SC.Code), F(Bounded(26), SC.Name)};
#define ZN c.f.Zones[static_cast<std::size_t>(c.pos)]
constexpr S kZoneMember[] = {F(kInt16, ZN.CH_Index[static_cast<std::size_t>(c.member)])};
constexpr S kZone[] = {MembersStep<Ctx>(kByte, FIXED(250), TO(ZN.CH_Count), MEMBER, kZoneMember),
                       F(kInt16, ZN.CurWorkCH), F(kInt16, ZN.CurWorkCH_Sub), F(Bounded(16), ZN.ZoneName)};
#define SL c.f.ScanLists[static_cast<std::size_t>(c.pos)]
constexpr S kScanMember[] = {F(kByte, SL.Zone_Index[static_cast<std::size_t>(c.member)]),
                             F(kInt16, SL.CH_Index[static_cast<std::size_t>(c.member)])};
constexpr S kScan[] = {F(Bounded(16), SL.Name), F(kByte, SL.ScanSet.Scn_Mode), F(kByte, SL.ScanSet.Scn_PriorityCh),
                       F(kInt16, SL.ScanSet.Scn_PriorityCH1), F(kInt16, SL.ScanSet.Scn_PriorityCH2),
                       F(kByte, SL.ScanSet.Scn_RevertCh), F(kByte, SL.ScanSet.Scn_LookBackTimeA),
                       F(kByte, SL.ScanSet.Scn_LookBackTimeB), F(kByte, SL.ScanSet.Scn_DropoutDelay),
                       F(kByte, SL.ScanSet.Scn_DwellTime),
                       MembersStep<Ctx>(kByte, FIXED(50), TO(SL.CH_Count), MEMBER, kScanMember)};
#define CB c.f.CBs[static_cast<std::size_t>(c.pos)]
constexpr S kCB[] = {F(kByte, CB.Num), F(kCounted, CB.CallID), F(Bounded(15), CB.CBName)};
#define CT c.f.Contacts[static_cast<std::size_t>(c.pos)]
constexpr S kContact[] = {F(kByte, CT.Call_Type),  F(U(4), CT.Code),           F(kByte, CT.Ring),
                          F(Bounded(16), CT.Name), F(Bounded(15), CT.City),    F(Bounded(8), CT.CallSign),
                          F(Bounded(16), CT.Prov), F(Bounded(16), CT.Country), F(Bounded(16), CT.Remarks)};
#define PS c.f.PreSMS[static_cast<std::size_t>(c.pos)]
constexpr S kPreSms[] = {F(Bounded(200), PS.Context)};
#define FM c.f.FmChannels[static_cast<std::size_t>(c.pos)]
constexpr S kFm[] = {F(kByte, FM.Scan), F(Scaled(2, 2), FM.RxFre)};
#define GL c.f.GCallList[static_cast<std::size_t>(c.pos)]
constexpr S kGroupMember[] = {F(U(2), GL.G_Call[static_cast<std::size_t>(c.member)])};
constexpr S kGroup[] = {F(Bounded(35), GL.G_Name),
                        MembersStep<Ctx>(kByte, FIXED(kGroupListMemberCount), TO(GL.G_Count), MEMBER, kGroupMember)};
#define EC c.f.EMGCodes[static_cast<std::size_t>(c.pos)]
constexpr S kEmg[] = {F(U(2), EC.Code_N), F(U(2), EC.Code_E)};
constexpr S kAutoRep[] = {F(Scaled(3, 5), c.f.AutoRepFreqs[static_cast<std::size_t>(c.pos)])};
#define TD c.f.Tone2Decodes[static_cast<std::size_t>(c.pos)]
constexpr S kTone2Decode[] = {F(Scaled(2, 1), TD.FirstTone), F(Scaled(2, 1), TD.SecondTone),
                              F(kByte, TD.Decode_ACK), F(Bounded(16), TD.ToneShow)};

void UnpackDigitContacts(Ctx& c, std::span<const std::uint8_t> b) {
  UnpackBlock(c.f.DigitContacts, b);
  for (Contacts& r : c.f.DigitContacts) r.MyFriend = 0;
}

constexpr S kLists[] = {
    TableStep<Ctx>(U(2), RESET(Each(c.f.Channels, [](TZ306_ChannelData& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.Call_ID_Index = -1;
                     r.GroupID_Index = -1;
                   })),
                   kInt16, 0, CAP(Channels), SELECT(CH.Valid = 1), kChannel),
    TableStep<Ctx>(kByte, RESET(Each(c.f.SelfCode, [](G929HT_SelfCodeData& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                   })),
                   kByte, 0, CAP(SelfCode), SELECT(SC.Valid = 1), kSelfCode),
    TableStep<Ctx>(kByte, RESET(Each(c.f.Zones, [](WP_RZ3_Zone& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.CH_Count = 0;
                     r.CH_Index.fill(-1);
                     r.CurWorkCH = 0;
                     r.CurWorkCH_Sub = 1;
                     r.ZoneName.AssignEnded("");
                   })),
                   kByte, 0, CAP(Zones), SELECT(ZN.Valid = 1), kZone),
    TableStep<Ctx>(kByte, RESET(Each(c.f.ScanLists, [](WP_RZ3_ScanList& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.CH_Count = 0;
                     r.CH_Index.fill(-1);
                     r.Name.AssignEnded("");
                     r.ScanSet = G606HT_ScanSet{};
                   })),
                   kByte, 0, CAP(ScanLists), SELECT(SL.Valid = 1), kScan),
    TableStep<Ctx>(kByte, RESET(Each(c.f.CBs, [](CommunicationUnit& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.CallID.AssignEnded("");
                     r.CBName.AssignEnded("");
                     r.Num = 0;
                   })),
                   kByte, 0, CAP(CBs), SELECT(CB.Valid = 1), kCB),
    TableStep<Ctx>(U(2), RESET(ResetContacts(c.f.Contacts, false)), kInt16, 0, CAP(Contacts),
                   SELECT(CT.Valid = 1), kContact)
        .If(+[](const Ctx& c) { return c.f.SoftEnglish != 1; }),
    PackedStep<Ctx>(RESET(ResetContacts(c.f.Contacts, false)),
                    +[](Ctx& c, std::span<const std::uint8_t> b) { UnpackBlock(c.f.Contacts, b); })
        .If(+[](const Ctx& c) { return c.f.SoftEnglish == 1; }),
    // the block length takes 4 bytes above 1034
    PackedStep<Ctx>(RESET(ResetContacts(c.f.DigitContacts)), UnpackDigitContacts, U(3)).Gated(Until(1034)),
    PackedStep<Ctx>(RESET(ResetContacts(c.f.DigitContacts)), UnpackDigitContacts, U(4)).Gated(Since(1034)),
    TableStep<Ctx>(U(2), nullptr, U(3), 0, CAP(DigitContacts),
                   SELECT(c.f.DigitContacts[static_cast<std::size_t>(i)].MyFriend = 1), std::span<const S>{}),
    TableStep<Ctx>(kByte, RESET(Each(c.f.PreSMS, [](G929HT_PreSMS& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.NoteAdd = static_cast<std::int16_t>(p);
                   })),
                   kByte, 0, CAP(PreSMS), SELECT(PS.Valid = 1), kPreSms),
    TableStep<Ctx>(kByte, RESET(Each(c.f.FmChannels, [](Fmdata& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.Scan = 0;
                   })),
                   kByte, 0, CAP(FmChannels), SELECT(FM.Valid = 1), kFm),
    TableStep<Ctx>(kByte, RESET(Each(c.f.GCallList, [](GroupCallS_64& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.G_Name.AssignEnded("");
                     r.G_Count = 0;
                     r.G_Call.fill(-1);
                   })),
                   kByte, 0, CAP(GCallList), SELECT(GL.Valid = 1), kGroup),
    TableStep<Ctx>(kByte, RESET(for (emg_codes& r : c.f.EMGCodes) r.Code_N = r.Code_E = 0xFFFF), kByte, 0,
                   CAP(EMGCodes), SELECT(), kEmg),
    TableStep<Ctx>(kByte, RESET(std::fill(c.f.AutoRepFreqs.begin(), c.f.AutoRepFreqs.end(), 0.0)), kByte, 0,
                   CAP(AutoRepFreqs), SELECT(), kAutoRep),
    TableStep<Ctx>(kByte, RESET(Each(c.f.Tone2Decodes, [](Tone2_Decode& r, int p) {
                     r.ID = static_cast<std::int16_t>(p);
                     r.Valid = 0;
                     r.FirstTone = r.SecondTone = 0;
                     r.Decode_ACK = 0;
                     r.ToneShow.AssignEnded("");
                   })),
                   kByte, 0, CAP(Tone2Decodes), SELECT(TD.Valid = 1), kTone2Decode),
};

// ---- Alert tones, APRS with roaming, roaming zones, extended settings, keys.

ToneTipEntry& Tone(Ctx& c) {
  return c.f.ToneTip.Group(c.group)[static_cast<std::size_t>(c.member)];
}
constexpr S kTone[] = {F(U(2), Tone(c).Freq), F(U(2), Tone(c).Time)};
constexpr S kToneGroup[] = {RepeatStep<Ctx>(kToneTipToneCount, MEMBER, kTone)};

#define AP c.f.Aprs
#define RC c.f.RoamChannels[static_cast<std::size_t>(c.pos)]
constexpr S kRoamChannel[] = {F(Scaled(4, 5), RC.RX_Freq), F(Scaled(4, 5), RC.TX_Freq), F(kByte, RC.CC),
                              F(kByte, RC.Slot), F(Bounded(16), RC.WCName)};
#define RZ c.f.RoamZones[static_cast<std::size_t>(c.pos)]
constexpr S kRoamMember[] = {F(kByte, RZ.RomaCH_Index[static_cast<std::size_t>(c.member)])};
constexpr S kRoamZone[] = {F(Bounded(16), RZ.Name),
                           MembersStep<Ctx>(kByte, FIXED(kRoamZoneMemberCount), TO(RZ.RomaCH_Count), MEMBER,
                                            kRoamMember)};
constexpr S kDigiUpChan[] = {F(kInt16, AP.DigiUpChan[static_cast<std::size_t>(c.member)])};
constexpr S kDigiAprsSlot[] = {F(kByte, AP.DigiAprsSlot[static_cast<std::size_t>(c.member)])};
constexpr S kAprsNumber[] = {SKIP(U(4))};
// An APRS call entry: its switch and its call sign.
constexpr S kCallEntry[] = {SKIP(kByte), SKIP(Text(6))};
constexpr S kAesKeyOld[] = {SKIP(Text(32)), SKIP(kByte), SKIP(kByte)};
constexpr S kAesKey[] = {SKIP(Text(64)), SKIP(kByte), SKIP(kByte)};
#define OX c.f.OptionalEx
#define TA c.f.TalkAlias

// A run of `n` bytes no later step uses, present past version `after`.
constexpr S Unused(int n, int after) { return RepeatStep<Ctx>(n, nullptr, kUnused).Gated(Since(after)); }

// The AM channel list: a count, entries of an index (0..100), a scan byte and a frequency
// (2 bytes up to 1031, 4 above), then from 1032 a 16-byte name for each entry.
void SkipAmList(Ctx&, StreamCursor& in) {
  constexpr int kAmChannels = 101;
  const int n = static_cast<int>(in.Byte());
  const bool wide = in.Version() > 1031;
  for (int i = 0; i < n; ++i) {
    if (in.Byte() >= kAmChannels) throw StreamError("AM channel index out of range");
    in.Byte();
    in.Block(wide ? 4 : 2);
  }
  if (!wide) return;
  if (n > kAmChannels) throw StreamError("too many AM channel names");
  in.Block(static_cast<std::size_t>(n) * 16);
}

void ResetRoamZones(Ctx& c) {
  Each(c.f.RoamZones, [](Cur_RomaZones& r, int p) {
    r.ID = static_cast<std::int16_t>(p + 1);
    r.Valid = 0;
    r.RomaCH_Count = 0;
    r.RomaCH_Index.fill(-1);
  });
}

constexpr S kTail[] = {
    RepeatStep<Ctx>(3, +[](Ctx& c, int g) { c.group = g; }, kToneGroup),
    F(Bounded(32), c.f.GpsExampleText),
    // APRS
    F(kByte, AP.AprsUpDate), F(Scaled(4, 5), AP.AprsTxFreq), F(kByte, AP.AprsTxDelay), F(kByte, AP.AprsTxCdt),
    F(kByte, AP.AprsCtc), F(kInt16, AP.AprsDcs), F(kByte, AP.AprsTxSpace), F(kByte, AP.AprsFixTime),
    F(kByte, AP.AprsBeep), F(kByte, AP.FixPoinsion), F(kByte, AP.LatiDegree), F(kByte, AP.LatiMinInt),
    F(kByte, AP.LatiMinMark), F(kByte, AP.LatiKind), F(kByte, AP.LongtiDegree), F(kByte, AP.LongtiMinInt),
    F(kByte, AP.LongtiMinMark), F(kByte, AP.LongtiKind), F(Bounded(6), AP.DestAdd), F(kByte, AP.DestId),
    F(Bounded(6), AP.SourceAdd), F(kByte, AP.SourceId), F(Bounded(20), AP.GateAdd), F(Text(1), AP.GpsTable),
    F(Text(1), AP.GpsIcon), F(Bounded(60), AP.AprsTxText), F(kByte, AP.AprsTxPower), F(kByte, AP.AprsPrewave),
    // roaming channels and zones
    TableStep<Ctx>(U(2), RESET(for (auto& r : c.f.RoamChannels) r.Valid = 0), kInt16, 0, CAP(RoamChannels),
                   SELECT(RC.Valid = 1), kRoamChannel),
    TableStep<Ctx>(U(2), ResetRoamZones, kInt16, 0, CAP(RoamZones), SELECT(RZ.Valid = 1), kRoamZone),
    // APRS continued; the extended tables are consumed
    F(kByte, AP.AprsUpKind), F(kByte, AP.DigiAprsUpDate), F(kByte, AP.DigiUpNum), F(kByte, AP.DigiUpAttr),
    F(U(3), AP.DigiUpId), RepeatStep<Ctx>(8, MEMBER, kDigiUpChan), F(kByte, AP.AprsRoamSet),
    RepeatStep<Ctx>(8, MEMBER, kDigiAprsSlot), F(kByte, AP.AprsBsEnWait),
    RepeatStep<Ctx>(8, nullptr, kAprsNumber).Gated(Since(1013)), Unused(8, 1013),
    Unused(1, 1029), RepeatStep<Ctx>(32, nullptr, kCallEntry).Gated(Since(1029)), Unused(32, 1030),
    SKIP(Text(36)).Gated(Since(1030)), Unused(1, 1032), SKIP(U(4)).Gated(Since(1032)),
    // extended settings
    F(kByte, OX.AutoRepeaterB), F(Scaled(4, 5), OX.AutoRepFreq0), F(Scaled(4, 5), OX.AutoRepFreq1),
    F(Scaled(4, 5), OX.AutoRepFreq2), F(Scaled(4, 5), OX.AutoRepFreq3), F(kByte, OX.BookOwnId),
    F(kByte, OX.StartChUse), F(kByte, OX.StartZone1), F(kByte, OX.StartZone2), F(kByte, OX.StartCurChan1),
    F(kByte, OX.StartCurChan2), F(kByte, OX.BsModeCheck), F(kByte, OX.TimeBsCheck), F(kByte, OX.BsCheckTimes),
    F(kByte, OX.FixRomanStartOp), F(kByte, OX.TxDimWait), F(kByte, OX.DiviDisEn), F(kByte, OX.LastHeardChanSet),
    F(kByte, OX.ChanNameColour), F(kByte, OX.OutRepNote), F(kByte, OX.RxDimWait), F(kByte, OX.TimeRoamOn),
    F(kByte, OX.CurRoamZone),
    // later bytes, in file order (bkpic comes before the bytes of V1015)
    Unused(4, 1000), Unused(1, 1005), Unused(1, 1006), Unused(2, 1007), Unused(4, 1008), Unused(1, 1009),
    Unused(2, 1010), Unused(2, 1010), F(kByte, OX.bkpic).Gated(Since(1017)), Unused(2, 1014), Unused(1, 1015),
    Unused(1, 1016), Unused(1, 1018), Unused(1, 1019), Unused(1, 1021), Unused(1, 1022), Unused(3, 1023),
    Unused(1, 1025), SPARE(extendedSpare),
    // talker alias
    F(kByte, TA.SctTxTalkAliasEn), F(kByte, TA.SctTxTalkAliasKind), F(kByte, TA.SctRxTalkAliasDis),
    F(kByte, TA.SctTalkAliasForm), F(Bounded(27), TA.ExTxTalkAliasName), Unused(5, 1001),
    // AES keys: consumed; no section of the tree carries them
    RepeatStep<Ctx>(255, nullptr, kAesKeyOld).Gated({1004, false, 1010}),
    RepeatStep<Ctx>(255, nullptr, kAesKey).Gated(Since(1010)),
    // AM channels: consumed; no section of the tree carries them
    CallStep<Ctx>(SkipAmList).If(+[](const Ctx& c) { return c.version > c.layout.amList; }),
};

constexpr S kBody[] = {ONCE(kHead), ONCE(kLists), ONCE(kTail)};

}  // namespace

namespace {
// TZ306: four spare bytes at the end of the extended settings from 1027 and one from 1028.
constexpr int kTZ306ExtendedSpare[] = {1026, 1026, 1026, 1026, 1027};
}  // namespace

const TZ306StreamLayout& TZ306Layout() {
  static constexpr TZ306StreamLayout layout{{}, kTZ306ExtendedSpare};
  return layout;
}

bool TZ306_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  return ParseTZ306Stream(Family(), TZ306Layout(), body, tag);
}

bool ParseTZ306Stream(std::unique_ptr<TZ306Family>& store, const TZ306StreamLayout& layout,
                      std::span<const std::uint8_t> body, std::string_view tag) {
  const std::size_t capacity = store ? store->DigitContacts.size() : 0;
  store.reset();  // the old tables go before the new ones are built
  store = std::make_unique<TZ306Family>(capacity);
  StreamCursor in(body, TagVersion(tag));
  Ctx ctx{*store, layout, in.Version()};
  try {
    RunSteps<Ctx>(ctx, in, kBody);
    if (in.AtEnd()) return true;
  } catch (const StreamError&) {
  } catch (const std::out_of_range&) {
  } catch (const std::runtime_error&) {
  }
  MsgBox(kStreamReadError);
  return false;
}

}  // namespace tz
