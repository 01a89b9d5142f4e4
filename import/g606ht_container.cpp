#include "import/g606ht_container.h"

#include <algorithm>
#include <string>

#include "core/contact_packing.h"
#include "core/model_identity.h"
#include "files/container.h"
#include "import/contact_blocks.h"
#include "import/field_engine.h"
#include "import/g606ht_family.h"
#include "platform/prompt.h"

namespace tz {
namespace {

struct Ctx {
  G606HTFamily& f;
  int pos = 0;     // the entry being read
  int member = 0;  // the member (or tone) being read
  int group = 0;   // the tone-tip group being read
  std::uint8_t packing = 1;  // 1: the contact list comes packed
};
using S = Step<Ctx>;

#define TO(expr) +[](Ctx & c, const FieldValue& v) { Put(expr, v); }
#define F(enc, expr) FieldStep<Ctx>(enc, TO(expr))
#define CAP(table) +[](const Ctx& c) { return static_cast<int>(c.f.table.size()); }
#define FIXED(n) +[](const Ctx&) { return n; }
#define SELECT(stmt) +[](Ctx & c, int i) { c.pos = i; stmt; }
#define MEMBER +[](Ctx & c, int j) { c.member = j; }
#define RESET(body) +[](Ctx & c) { body; }

// The tables' own resets.
template <class T>
void Each(std::vector<T>& v, auto fn) {
  for (std::size_t p = 0; p < v.size(); ++p) fn(v[p], static_cast<int>(p));
}
ToneTipEntry& Tone(Ctx& c) {
  G606HT_ToneTip& t = c.f.ToneTip;
  ToneTipGroup& g = c.group == 0 ? t.S : c.group == 1 ? t.E : t.O;
  return g[static_cast<std::size_t>(c.member)];
}

#define T5 c.f.RadioData.Tone5Data
#define DT c.f.RadioData.DTMFData
#define T2 c.f.RadioData.Tone2Data
#define OP c.f.RadioData.option
#define AL c.f.RadioData.alert_Information
#define OK c.f.RadioData.OneKeyData

// ---- The stream head: identity, signalling, settings, alert, one-touch.

constexpr S kStartTones[] = {F(Bounded(40), T5.Tone5InfoStart.Tones), F(kByte, T5.Tone5InfoStart.ToneSet),
                             F(kByte, T5.Tone5InfoStart.ToneLong)};
constexpr S kEndTones[] = {F(Bounded(40), T5.Tone5InfoEnd.Tones), F(kByte, T5.Tone5InfoEnd.ToneSet),
                           F(kByte, T5.Tone5InfoEnd.ToneLong)};
constexpr S kInfoCode[] = {F(kByte, T5.Tone5Infomation2[c.pos].CodeType), F(kByte, T5.Tone5Infomation2[c.pos].UncodeAck),
                           F(kByte, T5.Tone5Infomation2[c.pos].ToneCount),
                           F(Bounded(13), T5.Tone5Infomation2[c.pos].Tones),
                           F(Bounded(16), T5.Tone5Infomation2[c.pos].ToneShow)};
constexpr S kEncodeCode[] = {F(kByte, T5.Tone5Info[c.pos].CodeType), F(kByte, T5.Tone5Info[c.pos].ToneSet),
                             F(kByte, T5.Tone5Info[c.pos].ToneCount), F(kByte, T5.Tone5Info[c.pos].ToneLong),
                             F(Bounded(40), T5.Tone5Info[c.pos].Tones), F(Bounded(8), T5.Tone5Info[c.pos].ToneShow)};
constexpr S kDtmfCode[] = {F(kByte, DT.DTMFEncInfo[c.pos].Length), F(Bounded(16), DT.DTMFEncInfo[c.pos].Code)};
constexpr S kDtmfStart[] = {F(Bounded(16), DT.DTMFEncStart.Code)};
constexpr S kDtmfEnd[] = {F(Bounded(16), DT.DTMFEncEnd.Code)};
constexpr S kDtmfKill[] = {F(Bounded(16), DT.DTMFKill.Code)};
constexpr S kDtmfStun[] = {F(Bounded(16), DT.DTMFStun.Code)};
constexpr S kTone2Code[] = {F(Scaled(2, 1), T2.tone2inf[c.pos].FirstTone), F(Scaled(2, 1), T2.tone2inf[c.pos].SecondTone),
                            F(Bounded(8), T2.tone2inf[c.pos].ToneShow)};
constexpr S kQuickCallId[] = {F(kInt16, OK.QiuckCall[c.member].Call_ID)};
constexpr S kQuickCall[] = {F(kByte, OK.QiuckCall[c.member].Kind).Then(kQuickCallId)};
constexpr S kStatusText[] = {F(Bounded(32), OK.StatusInformation[c.pos].Content)};
constexpr S kOneKey[] = {F(kByte, OK.OneKeys[c.pos].Kind),     F(kByte, OK.OneKeys[c.pos].MenuType),
                         F(kByte, OK.OneKeys[c.pos].CallAttr), F(U(2), OK.OneKeys[c.pos].CallList),
                         F(kByte, OK.OneKeys[c.pos].CallKind), F(kByte, OK.OneKeys[c.pos].Content_ID)};

void OldDecodeCode(Ctx& c, const FieldValue& v) {
  Put(T5.UncodeTones_Reserved, v);
  T5.UncodeTones2.AssignEnded(T5.UncodeTones_Reserved.Text());
}

constexpr S kHead[] = {
    F(Text(8), c.f.RadioData.Model), F(kInt16, c.f.RadioData.Band), F(Text(4), c.f.RadioData.Version),
    F(kByte, c.packing).Gated(Since(1241), RESET(c.packing = 1)),
    F(kByte, T5.UncodeAck), F(kByte, T5.UncodeToneSet), F(kByte, T5.UncodeToneCount), F(kByte, T5.UncodeToneLong),
    F(Bounded(7), T5.UncodeTones2).Gated(Since(1234)), FieldStep<Ctx>(Bounded(6), OldDecodeCode).Gated(Until(1234)),
    F(kByte, T5.EncodeDelay), F(kByte, T5.EndTM), F(kByte, T5.LockOutTM), F(kByte, T5.UncodeResetTime),
    F(kByte, T5.FirstDelay), F(kByte, T5.Beep), F(kByte, T5.ANI_InterChar), F(kByte, T5.StopTimeCode),
    F(kByte, T5.StopTime), F(kByte, T5.DecodeTime), F(kByte, T5.FirstDelayAfterStop),
    TableStep<Ctx>(kByte, RESET(for (auto& r : T5.Tone5Infomation2) {
                     r.CodeType = r.UncodeAck = r.ToneCount = 0;
                     r.Tones.AssignEnded("");
                     r.ToneShow.AssignEnded("");
                   }),
                   kByte, 1, FIXED(kTone5InfoCodeCount), SELECT(), kInfoCode),
    F(kByte, T5.Tone5InfoStart.ToneCount).Then(kStartTones),
    F(kByte, T5.Tone5InfoEnd.ToneCount).Then(kEndTones),
    TableStep<Ctx>(kByte, RESET(for (int i = 0; i < kTone5CodeCount; ++i) {
                     Tone5Info& r = T5.Tone5Info[static_cast<std::size_t>(i)];
                     r.ID = static_cast<std::int16_t>(i + 1);
                     r.Valid = 0;
                     r.CodeType = r.ToneSet = r.ToneCount = 0;
                     r.ToneLong = 70;
                     r.Tones.AssignEnded("");
                   }),
                   kByte, 1, FIXED(kTone5CodeCount), SELECT(T5.Tone5Info[static_cast<std::size_t>(i)].Valid = 1),
                   kEncodeCode),
    TableStep<Ctx>(kByte, RESET(for (auto& r : DT.DTMFEncInfo) r.Length = 0), kByte, 0, FIXED(kDtmfCodeCount),
                   SELECT(), kDtmfCode),
    F(kByte, DT.DTMFEncStart.Length).Then(kDtmfStart), F(kByte, DT.DTMFEncEnd.Length).Then(kDtmfEnd),
    F(kByte, DT.DTMFKill.Length).Then(kDtmfKill), F(kByte, DT.DTMFStun.Length).Then(kDtmfStun),
    F(kByte, DT.InterCode), F(kByte, DT.GroupCode), F(kByte, DT.UncodeAck), F(kByte, DT.DTMF_TM),
    F(kByte, DT.EncodeDelay), F(kByte, DT.DTMF_DECTM), F(Text(3), DT.DTMFID), F(kByte, DT.DTMF_Beep),
    F(kByte, DT.DTMF_ENDTM), F(kByte, DT.DTMF_LOCKOUTTM), F(kByte, DT.DTMFSpeed), F(kByte, DT.PTTID),
    F(kByte, DT.D_Code),
    F(kByte, T2.Tone1), F(kByte, T2.Tone2), F(kByte, T2.LongTone), F(kByte, T2.Interval), F(kByte, T2.ResetTime),
    F(kByte, T2.Beep),
    TableStep<Ctx>(kByte, RESET(for (int i = 0; i < kTone2CodeCount; ++i) {
                     tone2inf& r = T2.tone2inf[static_cast<std::size_t>(i)];
                     r.ID = static_cast<std::int16_t>(i + 1);
                     r.Valid = 0;
                     r.FirstTone = r.SecondTone = 0;
                     r.ToneShow.AssignEnded("");
                   }),
                   kByte, 1, FIXED(kTone2CodeCount), SELECT(T2.tone2inf[static_cast<std::size_t>(i)].Valid = 1),
                   kTone2Code),
    F(kByte, OP.Beep), F(kByte, OP.DSP), F(kByte, OP.KeyLock), F(kByte, OP.AutoPowerOff), F(kByte, OP.TOT),
    F(kByte, OP.Language), F(kByte, OP.StartDspSet), F(kByte, OP.Password), F(kByte, OP.Step), F(kByte, OP.SQL1),
    F(kByte, OP.SQL2), F(kByte, OP.PowerSave), F(kByte, OP.VOX), F(kByte, OP.VOX_Delay), F(kByte, OP.ScanType),
    F(kByte, OP.MicLevel),
    F(kByte, OP.KeyFunction[0]), F(kByte, OP.KeyFunction[1]), F(kByte, OP.KeyFunction[2]),
    F(kByte, OP.KeyFunction[3]), F(kByte, OP.KeyFunction[4]), F(kByte, OP.KeyFunction[5]),
    F(kByte, OP.KeyFunction[6]), F(kByte, OP.KeyFunction[7]), F(kByte, OP.KeyFunction[8]),
    F(kByte, OP.KeyFunction[9]),
    F(kByte, OP.RMV1), F(kByte, OP.RMV2), F(kByte, OP.STE_Type), F(kByte, OP.STE_Freq), F(kByte, OP.GroupTalkHold),
    F(kByte, OP.PersonTalkHold), F(kByte, OP.PreWave), F(kByte, OP.Preamble), F(kByte, OP.Work_FMCH),
    F(kByte, OP.FM_VFO), F(kByte, OP.Work_Zone1), F(kByte, OP.Work_Zone2), F(kByte, OP.FM_En),
    F(kByte, OP.Record_En), F(kByte, OP.FailAlarm), F(kByte, OP.MonType), F(kByte, OP.Lightness),
    F(kByte, OP.AutoBKLightTime), F(kByte, OP.Gps), F(kByte, OP.MsgRing), F(kByte, OP.FreqDis), F(kByte, OP.FmMon),
    F(kByte, OP.MainState), F(kByte, OP.SubMode), F(kByte, OP.TBST), F(kByte, OP.CallRing), F(kByte, OP.TmZone),
    F(kByte, OP.TalkTips), F(kByte, OP.OverVoice), F(kByte, OP.VoxHeadset),
    F(Bounded(14), OP.Start_Char), F(Bounded(8), OP.Password_Char),
    F(kByte, OP.Voice_Note), F(kByte, OP.SqOnVoice), F(kByte, OP.IdleWait), F(kByte, OP.MissCallFilter),
    F(kByte, OP.Boot_Sound), F(kByte, OP.TalkOverPoint), F(kByte, OP.MaxVol),
    F(kByte, OP.DigiStunKillEn), F(kByte, OP.RemoteMoniEn), F(kByte, OP.GpsReplyEn), F(kByte, OP.ContactOutSetEn),
    F(Bounded(14), OP.Start_Char2),
    F(kByte, OP.PfLongTime), F(kByte, OP.VolNoteEn), F(kByte, OP.AutoRepeater),
    F(kByte, OP.AutoRepeaterB).Gated(Since(1238)),
    F(kByte, OP.DigiMoni), F(kByte, OP.ManDownWait), F(kByte, OP.AnaHoldTime), F(kByte, OP.DateDisKind),
    F(Scaled(4, 5), OP.VfoScanFreq[0]), F(Scaled(4, 5), OP.VfoScanFreq[1]), F(Scaled(4, 5), OP.VfoScanFreq[2]),
    F(Scaled(4, 5), OP.VfoScanFreq[3]),
    F(kByte, OP.UhfAutoRep), F(kByte, OP.VhfAutoRep), F(kByte, OP.CurTalkPathHold), F(kByte, OP.PriZoneA),
    F(kByte, OP.PriZoneB), F(kByte, OP.EnSoundEffect), F(kByte, OP.MsgOacsuSet), F(kByte, OP.DigiMoniCc),
    F(kByte, OP.DigiMoniId), F(kByte, OP.DigiMoniSlot), F(kByte, OP.LastCallDis), F(kByte, OP.EarMaxVol),
    F(kByte, OP.GpsTextUsed), F(kByte, OP.RecordDelay), F(kByte, OP.CallModeDisKind),
    F(kByte, OP.BookOwnId).Gated(Since(1239)),
    F(kByte, AL.AnaKind), F(kByte, AL.ToneType), F(kByte, AL.Tone_ID), F(kByte, AL.Time), F(kByte, AL.Tx_Time),
    F(kByte, AL.Rx_Time), F(kInt16, AL.AnaChan), F(kByte, AL.Set1), F(kByte, AL.Cycle), F(kByte, AL.DigiKind),
    F(kInt16, AL.DigiChan), F(kByte, AL.Digi_Time), F(kByte, AL.Digi_Tx_Time), F(kByte, AL.Digi_Rx_Time),
    F(kByte, AL.Digi_Set), F(kByte, AL.Digi_Cycle), F(kByte, AL.AloneTime), F(kByte, AL.AloneProTime),
    F(kByte, AL.AloneAck), F(kByte, AL.DigiAlarmRevEn), F(kByte, AL.AlarmContact.Call_Type),
    F(U(4), AL.AlarmContact.Code),
    RepeatStep<Ctx>(kQuickCallCount, MEMBER, kQuickCall),
    TableStep<Ctx>(kByte, RESET(for (int i = 0; i < kStatusTextCount; ++i) {
                     StatusTextEntry& r = OK.StatusInformation[static_cast<std::size_t>(i)];
                     r.Valid = 0;
                     r.ID = static_cast<std::int16_t>(i + 1);
                     r.Content.AssignEnded("");
                   }),
                   kByte, 0, FIXED(kStatusTextCount),
                   SELECT(OK.StatusInformation[static_cast<std::size_t>(i)].Valid = 1), kStatusText),
    TableStep<Ctx>(kByte, RESET(for (int i = 0; i < kG606HTOneKeyCount; ++i) {
                     OneKeyEntry& r = OK.OneKeys[static_cast<std::size_t>(i)];
                     r.Kind = 1;
                     r.MenuType = static_cast<std::int16_t>(i % 13 + 1);
                     r.CallAttr = 1;
                     r.CallList = 0;
                     r.CallKind = 0;
                     r.Content_ID = 0;
                   }),
                   kByte, 0, FIXED(kG606HTOneKeyCount), SELECT(), kOneKey),
};

// ---- The lists and the tail.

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
    F(Bounded(16), CH.Name), F(kByte, CH.R2ToneDecGroup), F(kByte, CH.link_measure).Gated(Since(1234)),
    F(kByte, CH.simplex).Gated(Since(1236)), F(kByte, CH.DigiAprsUpDate).Gated(Since(1240)),
    F(kByte, CH.DigiAprsUpNum).Gated(Since(1240)), F(kByte, CH.rec_only).Gated(Since(1243))};
#define SC c.f.SelfCode[static_cast<std::size_t>(c.pos)]
constexpr S kSelfCode[] = {F(U(3), SC.Code), F(Bounded(16), SC.Name)};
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
constexpr S kContact[] = {F(kByte, CT.Call_Type),     F(U(4), CT.Code),           F(kByte, CT.Ring),
                          F(Bounded(16), CT.Name),    F(Bounded(15), CT.City),    F(Bounded(8), CT.CallSign),
                          F(Bounded(16), CT.Prov),    F(Bounded(16), CT.Country), F(Bounded(16), CT.Remarks)};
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
constexpr S kTone[] = {F(U(2), Tone(c).Freq), F(U(2), Tone(c).Time)};
constexpr S kToneGroup[] = {RepeatStep<Ctx>(kToneTipToneCount, MEMBER, kTone)};
#define AP c.f.Aprs
constexpr S kAprs[] = {
    F(kByte, AP.AprsTxSpace), F(kByte, AP.AprsFixTime), F(kByte, AP.AprsTxPower), F(kByte, AP.FixPoinsion),
    F(kByte, AP.LatiDegree), F(kByte, AP.LatiMinInt), F(kByte, AP.LatiMinMark), F(kByte, AP.LatiKind),
    F(kByte, AP.LongtiDegree), F(kByte, AP.LongtiMinInt), F(kByte, AP.LongtiMinMark), F(kByte, AP.LongtiKind),
    F(kByte, AP.DigiUpAttr), F(kByte, AP.DigiAprsSlot), F(U(3), AP.DigiUpId), F(kInt16, AP.DigiUpChan[0]),
    F(kInt16, AP.DigiUpChan[1]), F(kInt16, AP.DigiUpChan[2]), F(kInt16, AP.DigiUpChan[3]),
    F(kInt16, AP.DigiUpChan[4]), F(kInt16, AP.DigiUpChan[5]), F(kInt16, AP.DigiUpChan[6]),
    F(kInt16, AP.DigiUpChan[7])};
constexpr S kLimits[] = {F(Scaled(4, 5), c.f.AutoRepFreq[0]), F(Scaled(4, 5), c.f.AutoRepFreq[1]),
                         F(Scaled(4, 5), c.f.AutoRepFreq[2]), F(Scaled(4, 5), c.f.AutoRepFreq[3])};

void AprsDefaults(Ctx& c) {
  AP = G606HT_Aprs{};
  AP.LatiDegree = 23;
  AP.LongtiDegree = 113;
  AP.DigiUpId = 1;
  AP.DigiUpChan.fill(4002);
}
// Files before the limits were stored take them from this model's current band.
void LimitsFromBand(Ctx& c) {
  const ModelIdentity& m = Model();
  c.f.AutoRepFreq = {m.BandRxLow[1], m.BandRxHigh[1], m.BandRxLow[0], m.BandRxHigh[0]};
}

constexpr S kLists[] = {
    TableStep<Ctx>(U(2), RESET(Each(c.f.Channels, [](G606HT_ChannelData& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.Call_ID_Index = -1;
                     r.GroupID_Index = -1;
                   })),
                   kInt16, 0, CAP(Channels), SELECT(CH.Valid = 1), kChannel),
    TableStep<Ctx>(kByte, RESET(Each(c.f.SelfCode, [](G606HT_SelfCodeData& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                   })),
                   kByte, 0, CAP(SelfCode), SELECT(SC.Valid = 1), kSelfCode),
    TableStep<Ctx>(kByte, RESET(Each(c.f.Zones, [](G606HT_Zone& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.CH_Count = 0;
                     r.CH_Index.fill(-1);
                     r.CurWorkCH = 0;
                     r.CurWorkCH_Sub = 1;
                     r.ZoneName.AssignEnded("");
                   })),
                   kByte, 0, CAP(Zones), SELECT(ZN.Valid = 1), kZone),
    TableStep<Ctx>(kByte, RESET(Each(c.f.ScanLists, [](G606HT_ScanList& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.CH_Count = 0;
                     r.CH_Index.fill(-1);
                     r.Name.AssignEnded("");
                     r.ScanSet = G606HT_ScanSet{0, 0, 0, 0, 0, 20, 30, 31, 31};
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
    TableStep<Ctx>(U(2), RESET(ResetContacts(c.f.Contacts)), kInt16, 0, CAP(Contacts), SELECT(CT.Valid = 1),
                   kContact)
        .If(+[](const Ctx& c) { return c.packing != 1; }),
    PackedStep<Ctx>(RESET(ResetContacts(c.f.Contacts)),
                    +[](Ctx& c, std::span<const std::uint8_t> b) { UnpackBlock(c.f.Contacts, b); })
        .If(+[](const Ctx& c) { return c.packing == 1; }),
    PackedStep<Ctx>(RESET(ResetContacts(c.f.DigitContacts)),
                    +[](Ctx& c, std::span<const std::uint8_t> b) {
                      UnpackBlock(c.f.DigitContacts, b);
                      for (Contacts& r : c.f.DigitContacts) r.MyFriend = 0;
                    }),
    TableStep<Ctx>(U(2), nullptr, U(3), 0, CAP(DigitContacts),
                   SELECT(c.f.DigitContacts[static_cast<std::size_t>(i)].MyFriend = 1), std::span<const S>{})
        .Gated(Since(1233)),
    TableStep<Ctx>(kByte, RESET(Each(c.f.PreSMS, [](SMSData& r, int p) {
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
    RepeatStep<Ctx>(3, +[](Ctx& c, int g) { c.group = g; }, kToneGroup),
    F(Bounded(32), c.f.GpsExampleText),
    RepeatStep<Ctx>(1, nullptr, kLimits).Gated(Since(1237), LimitsFromBand),
    F(kByte, OP.CallSignRedDis).Gated(Since(1231)),
    F(kByte, OP.MeasurePeriod).Gated(Since(1232), RESET(OP.MeasurePeriod = 5)),
    F(kByte, OP.MenuDisWorkContact).Gated(Since(1233)),
    F(kByte, OP.KeyVoiceSet).Gated(Since(1234)), F(kByte, OP.DisUnitSet).Gated(Since(1234)),
    F(kByte, OP.Knob_Lock).Gated(Since(1234)), F(kByte, OP.Keyboard_Lock).Gated(Since(1234)),
    F(kByte, OP.SideKey_Lock).Gated(Since(1234)), F(kByte, OP.TxLastCallDis).Gated(Since(1234)),
    F(kByte, OP.ForcedLock).Gated(Since(1235)), F(kByte, OP.SmsFormat).Gated(Since(1235)),
    RepeatStep<Ctx>(1, nullptr, kAprs).Gated(Since(1240), AprsDefaults),
    F(kByte, c.f.OptionalEx.StartChUse).Gated(Since(1240)), F(kByte, c.f.OptionalEx.StartZone1).Gated(Since(1240)),
    F(kByte, c.f.OptionalEx.StartZone2).Gated(Since(1240)),
    F(kByte, c.f.OptionalEx.StartCurChan1).Gated(Since(1240)),
    F(kByte, c.f.OptionalEx.StartCurChan2).Gated(Since(1240)),
    F(kByte, c.f.OptionalEx.LastHeardChanSet).Gated(Since(1242)),
};

constexpr S kStream[] = {RepeatStep<Ctx>(1, nullptr, kHead), RepeatStep<Ctx>(1, nullptr, kLists)};

}  // namespace

VersionCheck G606HT_IsFileData_Ver(std::string_view tag) {
  const int v = TagVersion(tag);
  if (v >= 1231 && v <= 1244) return VersionCheck::Readable;
  if (!IsFileVer_Tag(tag)) return VersionCheck::NoTag;
  MsgBox(std::string("IsFileData_Ver_Error!\r\nSoft FileVersion:") + kG606HTSoftVersion +
         "\r\nOpen FileVersion:" + std::string(tag));
  return VersionCheck::Refused;
}

bool G606HT_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  ResetG606HT();
  Ctx ctx{G606HT()};
  StreamCursor in(body, TagVersion(tag));
  try {
    RunSteps<Ctx>(ctx, in, kStream);
    if (in.AtEnd()) return true;
  } catch (const StreamError&) {
  } catch (const std::out_of_range&) {
  }
  MsgBox(kStreamReadError);
  return false;
}

}  // namespace tz
