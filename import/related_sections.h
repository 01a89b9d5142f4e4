#pragma once
// The sections the related families' file bodies share: the G929HT-shaped stream that the
// G929HT, WPRZ3X and TZ306 bodies read into the same record types. Each family's body table
// takes these sections whole and states only its own rows around them (its gates, its
// channel end, its extra lists). A section is a table of steps over a family's context, so
// one statement serves every family whose records carry the same members.
//
// The step macros below are for the body files that include this header.
#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/model_identity.h"
#include "import/contact_blocks.h"
#include "import/field_engine.h"
#include "import/g606ht_container.h"
#include "import/g929ht_family.h"
#include "platform/prompt.h"

namespace tz {

// The reading state of one body: the family filled and the entry, member and tone-tip group
// being read.
template <class Family>
struct RelatedCtx {
  Family& f;
  int pos = 0;
  int member = 0;
  int group = 0;
};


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

#define T5 c.f.RadioData.Tone5Data
#define DT c.f.RadioData.DTMFData
#define T2 c.f.RadioData.Tone2Data
#define OP c.f.RadioData.option
#define AL c.f.RadioData.alert_Information
#define OK c.f.RadioData.OneKeyData

template <class Ctx>
struct RelatedSections {
  using S = Step<Ctx>;

  // ---- 5-tone, DTMF, 2-tone, settings, alarm, one-touch keys.

static constexpr S kStartTones[] = {F(Bounded(40), T5.Tone5InfoStart.Tones), F(kByte, T5.Tone5InfoStart.ToneSet),
                             F(kByte, T5.Tone5InfoStart.ToneLong)};
static constexpr S kEndTones[] = {F(Bounded(40), T5.Tone5InfoEnd.Tones), F(kByte, T5.Tone5InfoEnd.ToneSet),
                           F(kByte, T5.Tone5InfoEnd.ToneLong)};
#define I2 T5.Tone5Infomation2[static_cast<std::size_t>(c.pos)]
static constexpr S kInfoCode[] = {F(kByte, I2.CodeType), F(kByte, I2.UncodeAck), F(kByte, I2.ToneCount),
                           F(Bounded(13), I2.Tones), F(Bounded(16), I2.ToneShow)};
#define TI T5.Tone5Info[static_cast<std::size_t>(c.pos)]
static constexpr S kEncodeCode[] = {F(kByte, TI.CodeType), F(kByte, TI.ToneSet),     F(kByte, TI.ToneCount),
                             F(kByte, TI.ToneLong), F(Bounded(40), TI.Tones), F(Bounded(8), TI.ToneShow)};
static constexpr S kDtmfCode[] = {F(kByte, DT.DTMFEncInfo[static_cast<std::size_t>(c.pos)].Length),
                           F(Bounded(16), DT.DTMFEncInfo[static_cast<std::size_t>(c.pos)].Code)};
static constexpr S kDtmfStart[] = {F(Bounded(16), DT.DTMFEncStart.Code)};
static constexpr S kDtmfEnd[] = {F(Bounded(16), DT.DTMFEncEnd.Code)};
static constexpr S kDtmfKill[] = {F(Bounded(16), DT.DTMFKill.Code)};
static constexpr S kDtmfStun[] = {F(Bounded(16), DT.DTMFStun.Code)};
#define TC T2.tone2inf[static_cast<std::size_t>(c.pos)]
static constexpr S kTone2Code[] = {F(Scaled(2, 1), TC.FirstTone), F(Scaled(2, 1), TC.SecondTone), F(Bounded(8), TC.ToneShow)};
static constexpr S kQuickCallId[] = {F(kInt16, OK.QiuckCall[static_cast<std::size_t>(c.member)].Call_ID)};
static constexpr S kQuickCall[] = {F(kByte, OK.QiuckCall[static_cast<std::size_t>(c.member)].Kind).Then(kQuickCallId)};
static constexpr S kStatusText[] = {F(Bounded(32), OK.StatusInformation[static_cast<std::size_t>(c.pos)].Content)};
#define HK OK.OneKeys[static_cast<std::size_t>(c.pos)]
static constexpr S kOneKey[] = {F(kByte, HK.Kind), F(kByte, HK.MenuType), F(kByte, HK.CallAttr),
                         F(U(2), HK.CallList), F(kByte, HK.CallKind), F(kByte, HK.Content_ID)};

static void NewDecodeCode(Ctx& c, const FieldValue& v) {
  Put(T5.UncodeTones, v);
  T5.UncodeTones2.AssignEnded(T5.UncodeTones.Text());
}

  // The 5-tone timings and the code tables after the decode code.
  static constexpr S kTone5Codes[] = {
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
  };
  // DTMF and 2-tone.
  static constexpr S kDtmfTone2[] = {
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
  };
  // The general settings of the G929HT-shaped files with the version gates of the 12xx tags.
  static constexpr S kGeneralSettings[] = {
    // general settings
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
    F(kByte, OP.PfLongTime), F(kByte, OP.VolNoteEn), F(kByte, OP.AutoRepeater), F(kByte, OP.DigiMoni),
    F(kByte, OP.ManDownWait), F(kByte, OP.AnaHoldTime), F(kByte, OP.DateDisKind),
    F(Scaled(4, 5), OP.VfoScanFreq[0]), F(Scaled(4, 5), OP.VfoScanFreq[1]), F(Scaled(4, 5), OP.VfoScanFreq[2]),
    F(Scaled(4, 5), OP.VfoScanFreq[3]),
    F(kByte, OP.UhfAutoRep), F(kByte, OP.VhfAutoRep), F(kByte, OP.CurTalkPathHold), F(kByte, OP.PriZoneA),
    F(kByte, OP.PriZoneB), F(kByte, OP.EnSoundEffect), F(kByte, OP.MsgOacsuSet), F(kByte, OP.DigiMoniCc),
    F(kByte, OP.DigiMoniId), F(kByte, OP.DigiMoniSlot), F(kByte, OP.LastCallDis), F(kByte, OP.EarMaxVol),
    F(kByte, OP.GpsTextUsed), F(kByte, OP.RecordDelay), F(kByte, OP.CallModeDisKind),
    F(kByte, OP.BlueToothOn).Gated(From(1232)), F(kByte, OP.MicInBlueTooth).Gated(From(1232)),
    F(kByte, OP.SpkInBlueTooth).Gated(From(1232)), F(kByte, OP.WtRecordNote).Gated(From(1232)),
    F(kByte, OP.MeasurePeriod).Gated(From(1235), RESET(OP.MeasurePeriod = 5)),
    F(kByte, OP.BhtMicGain).Gated(From(1236)), F(kByte, OP.BhtSpkGain).Gated(From(1236)),
    F(kByte, OP.ChanNumDisKind).Gated(From(1236)), F(kByte, OP.MenuDisWorkContact).Gated(From(1236)),
    F(kByte, OP.WanderPerod).Gated(From(1236)),
    F(kByte, OP.Ext_Opt1).Gated(From(1237)), F(kByte, OP.WanderEffectWait).Gated(From(1237)),
    F(kByte, OP.Ext_Opt2).Gated(From(1238)),
  };
  // The alarm and the one-touch keys (as many keys as the family's record holds).
  static constexpr int OneKeyCount() { return static_cast<int>(std::tuple_size_v<std::remove_cvref_t<decltype(std::declval<Ctx&>().f.RadioData.OneKeyData.OneKeys)>>); }
  static constexpr S kAlarmAndKeys[] = {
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
    TableStep<Ctx>(kByte, RESET(for (int i = 0; i < OneKeyCount(); ++i) {
                     OneKeyEntry& r = OK.OneKeys[static_cast<std::size_t>(i)];
                     r.Kind = 1;
                     r.MenuType = static_cast<std::int16_t>(i % 13 + 1);
                     r.CallAttr = 1;
                     r.CallList = 0;
                     r.CallKind = 0;
                     r.Content_ID = 0;
                   }),
                   kByte, 0, FIXED(OneKeyCount()), SELECT(), kOneKey),
  };
  static constexpr S kSignallingToKeys[] = {ONCE(kDtmfTone2), ONCE(kGeneralSettings), ONCE(kAlarmAndKeys)};

  // ---- Channels and the lists.

#define CH c.f.Channels[static_cast<std::size_t>(c.pos)]
  // A channel up to `Response`; each family states its own end.
  static constexpr S kChannelStart[] = {
    F(Scaled(4, 5), CH.RX_Fre), F(kByte, CH.Dup), F(Scaled(4, 5), CH.Offset_Fre), F(kByte, CH.Type),
    F(kByte, CH.Power), F(kByte, CH.WN), F(kByte, CH.Invert), F(kByte, CH.OVIE), F(kByte, CH.OacsuSet),
    F(kByte, CH.TalkAround), F(kByte, CH.Dec_Type), F(kByte, CH.Dec_CTCSS), F(kInt16, CH.Dec_DCS),
    F(kByte, CH.Enc_Type), F(kByte, CH.Enc_CTCSS), F(kInt16, CH.Enc_DCS), F(kInt16, CH.Define_CTCSS),
    F(U(2), CH.Call_ID), F(kByte, CH.Own_ID), F(kByte, CH.Ptt_ID), F(kByte, CH.RepLock), F(kByte, CH.SQLCON),
    F(kByte, CH.ScanList), F(kByte, CH.GroupID), F(kByte, CH.RPGA), F(kByte, CH.RPGRCODE_2T),
    F(kByte, CH.RPGRCODE_5T), F(kByte, CH.DTMFCode), F(kByte, CH.CC), F(kByte, CH.Slot), F(kByte, CH.TDMA),
    F(kByte, CH.TRUNK), F(kByte, CH.BS_Mode), F(kByte, CH.EMG_Key), F(kByte, CH.Alone), F(kByte, CH.EMG_Kind),
    F(Bounded(16), CH.Name), F(kByte, CH.R2ToneDecGroup), F(kByte, CH.link_measure).Gated(From(1237)),
    F(kByte, CH.simplex).Gated(From(1238)), F(kByte, CH.AprsUpDate).Gated(From(1242)),
    FieldStep<Ctx>(kByte, +[](Ctx& c, const FieldValue& v) {
      CH.DigiAprsUpDate = static_cast<std::uint8_t>(std::min<std::int64_t>(v.i, 1));
    }).Gated(From(1242)),
    F(kByte, CH.AprsUpKind).Gated(From(1242)), F(kByte, CH.DigiAprsUpNum).Gated(From(1242)),
    F(kInt16, CH.Offset_Fre_Ex).Gated(From(1245)), F(kByte, CH.CurRoamZone).Gated(From(1250)),
    F(kByte, CH.Response).Gated(From(1252))};
#define SC c.f.SelfCode[static_cast<std::size_t>(c.pos)]
static constexpr S kSelfCode[] = {F(U(3), SC.Code), F(Bounded(16), SC.Name).Gated(Until(1254)),
                           F(Bounded(26), SC.Name).Gated(From(1255))};
#define ZN c.f.Zones[static_cast<std::size_t>(c.pos)]
static constexpr S kZoneMember[] = {F(kInt16, ZN.CH_Index[static_cast<std::size_t>(c.member)])};
static constexpr S kZone[] = {MembersStep<Ctx>(kByte, FIXED(250), TO(ZN.CH_Count), MEMBER, kZoneMember),
                       F(kInt16, ZN.CurWorkCH), F(kInt16, ZN.CurWorkCH_Sub), F(Bounded(16), ZN.ZoneName)};
// One hide byte per zone in use, in zone order, after every zone entry.
#define SL c.f.ScanLists[static_cast<std::size_t>(c.pos)]
static constexpr S kScanMember[] = {F(kByte, SL.Zone_Index[static_cast<std::size_t>(c.member)]),
                             F(kInt16, SL.CH_Index[static_cast<std::size_t>(c.member)])};
static constexpr S kScan[] = {F(Bounded(16), SL.Name), F(kByte, SL.ScanSet.Scn_Mode), F(kByte, SL.ScanSet.Scn_PriorityCh),
                       F(kInt16, SL.ScanSet.Scn_PriorityCH1), F(kInt16, SL.ScanSet.Scn_PriorityCH2),
                       F(kByte, SL.ScanSet.Scn_RevertCh), F(kByte, SL.ScanSet.Scn_LookBackTimeA),
                       F(kByte, SL.ScanSet.Scn_LookBackTimeB), F(kByte, SL.ScanSet.Scn_DropoutDelay),
                       F(kByte, SL.ScanSet.Scn_DwellTime),
                       MembersStep<Ctx>(kByte, FIXED(50), TO(SL.CH_Count), MEMBER, kScanMember)};
#define CB c.f.CBs[static_cast<std::size_t>(c.pos)]
static constexpr S kCB[] = {F(kByte, CB.Num), F(kCounted, CB.CallID), F(Bounded(15), CB.CBName)};
#define CT c.f.Contacts[static_cast<std::size_t>(c.pos)]
static constexpr S kContact[] = {F(kByte, CT.Call_Type),  F(U(4), CT.Code),           F(kByte, CT.Ring),
                          F(Bounded(16), CT.Name), F(Bounded(15), CT.City),    F(Bounded(8), CT.CallSign),
                          F(Bounded(16), CT.Prov), F(Bounded(16), CT.Country), F(Bounded(16), CT.Remarks)};
#define PS c.f.PreSMS[static_cast<std::size_t>(c.pos)]
static constexpr S kPreSms[] = {F(Bounded(200), PS.Context)};
#define FM c.f.FmChannels[static_cast<std::size_t>(c.pos)]
static constexpr S kFm[] = {F(kByte, FM.Scan), F(Scaled(2, 2), FM.RxFre)};
#define GL c.f.GCallList[static_cast<std::size_t>(c.pos)]
static constexpr S kGroupMember[] = {F(U(2), GL.G_Call[static_cast<std::size_t>(c.member)])};
static constexpr S kGroup[] = {F(Bounded(35), GL.G_Name),
                        MembersStep<Ctx>(kByte, FIXED(kGroupListMemberCount), TO(GL.G_Count), MEMBER, kGroupMember)};
#define EC c.f.EMGCodes[static_cast<std::size_t>(c.pos)]
static constexpr S kEmg[] = {F(U(2), EC.Code_N), F(U(2), EC.Code_E)};
static constexpr S kAutoRep[] = {F(Scaled(3, 5), c.f.AutoRepFreqs[static_cast<std::size_t>(c.pos)])};
#define TD c.f.Tone2Decodes[static_cast<std::size_t>(c.pos)]
static constexpr S kTone2Decode[] = {F(Scaled(2, 1), TD.FirstTone), F(Scaled(2, 1), TD.SecondTone),
                              F(kByte, TD.Decode_ACK), F(Bounded(16), TD.ToneShow)};

  // Scan lists to 2-tone decodes: the lists after the zones.
  static constexpr S kScanTable = TableStep<Ctx>(kByte, RESET(Each(c.f.ScanLists, [](WP_RZ3_ScanList& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.CH_Count = 0;
                     r.CH_Index.fill(-1);
                     r.Name.AssignEnded("");
                     r.ScanSet = G606HT_ScanSet{0, 0, 0, 0, 0, 20, 30, 31, 31};
                   })),
                   kByte, 0, CAP(ScanLists), SELECT(SL.Valid = 1), kScan);
  // Talk groups, contacts and the digital contacts.
  static constexpr S kCBsToDigitContacts[] = {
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
    PackedStep<Ctx>(RESET(ResetContacts(c.f.DigitContacts)),
                    +[](Ctx& c, std::span<const std::uint8_t> b) {
                      UnpackBlock(c.f.DigitContacts, b);
                      for (Contacts& r : c.f.DigitContacts) r.MyFriend = 0;
                    }),
  };
  // The digital contacts marked as friends.
  static constexpr S kFriendTable = TableStep<Ctx>(U(2), nullptr, U(3), 0, CAP(DigitContacts),
                   SELECT(c.f.DigitContacts[static_cast<std::size_t>(i)].MyFriend = 1), std::span<const S>{});
  // Preset messages to 2-tone decodes.
  static constexpr S kPreSmsToTone2Decodes[] = {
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
  // Scan lists to 2-tone decodes: the lists after the zones.
  static constexpr S kListsAfterZones[] = {kScanTable, ONCE(kCBsToDigitContacts),
                                               kFriendTable.Gated(From(1236)), ONCE(kPreSmsToTone2Decodes)};

  // The channel table read by the family's channel entry, then the own codes and the zones.
  static constexpr S ChannelTable(std::span<const S> channel) {
    return TableStep<Ctx>(U(2), RESET(Each(c.f.Channels, [](auto& r, int p) {
                            r.ID = static_cast<std::int16_t>(p + 1);
                            r.Valid = 0;
                            r.Call_ID_Index = -1;
                            r.GroupID_Index = -1;
                          })),
                          kInt16, 0, CAP(Channels), SELECT(CH.Valid = 1), channel);
  }
  static constexpr S kSelfCodeTable = TableStep<Ctx>(kByte, RESET(Each(c.f.SelfCode, [](auto& r, int p) {
                                                       r.ID = static_cast<std::int16_t>(p + 1);
                                                       r.Valid = 0;
                                                     })),
                                                     kByte, 0, CAP(SelfCode), SELECT(SC.Valid = 1), kSelfCode);
  static constexpr S kZoneTable = TableStep<Ctx>(kByte, RESET(Each(c.f.Zones, [](auto& r, int p) {
                                                   r.ID = static_cast<std::int16_t>(p + 1);
                                                   r.Valid = 0;
                                                   r.CH_Count = 0;
                                                   r.CH_Index.fill(-1);
                                                   r.CurWorkCH = 0;
                                                   r.CurWorkCH_Sub = 1;
                                                   r.ZoneName.AssignEnded("");
                                                 })),
                                                 kByte, 0, CAP(Zones), SELECT(ZN.Valid = 1), kZone);

  // ---- Alert tones, APRS with roaming, roaming zones, extended settings, talker alias.

static ToneTipEntry& Tone(Ctx& c) {
  return c.f.ToneTip.Group(c.group)[static_cast<std::size_t>(c.member)];
}
static constexpr S kTone[] = {F(U(2), Tone(c).Freq), F(U(2), Tone(c).Time)};
static constexpr S kToneGroup[] = {RepeatStep<Ctx>(kToneTipToneCount, MEMBER, kTone)};

#define AP c.f.Aprs
#define RC c.f.RoamChannels[static_cast<std::size_t>(c.pos)]
static constexpr S kRoamChannel[] = {
    F(Scaled(4, 5), RC.RX_Freq), F(Scaled(4, 5), RC.TX_Freq),
    F(kByte, RC.CC).Gated(From(1234), RESET(RC.CC = 16)), F(kByte, RC.Slot).Gated(From(1234), RESET(RC.Slot = 2)),
    F(Bounded(16), RC.WCName).Gated(From(1236), RESET(RC.WCName.AssignEnded("")))};
#define RZ c.f.RoamZones[static_cast<std::size_t>(c.pos)]
static constexpr S kRoamMember[] = {F(kByte, RZ.RomaCH_Index[static_cast<std::size_t>(c.member)])};
static constexpr S kRoamZone[] = {F(Bounded(16), RZ.Name),
                           MembersStep<Ctx>(kByte, FIXED(kRoamZoneMemberCount), TO(RZ.RomaCH_Count), MEMBER,
                                            kRoamMember)};
static constexpr S kAesKeyOld[] = {SKIP(Text(32)), SKIP(kByte), SKIP(kByte)};
static constexpr S kAesKey[] = {SKIP(Text(64)), SKIP(kByte), SKIP(kByte)};
static constexpr S kZoneBar[] = {SKIP(kByte), SKIP(kByte), SKIP(kByte), SKIP(kByte), SKIP(kByte), SKIP(kByte),
                          SKIP(kByte), SKIP(kByte), SKIP(kByte), SKIP(kByte), SKIP(U(2))};
#define OX c.f.OptionalEx
#define TA c.f.TalkAlias

static void ResetRoamZones(Ctx& c) {
  Each(c.f.RoamZones, [](Cur_RomaZones& r, int p) {
    r.ID = static_cast<std::int16_t>(p + 1);
    r.Valid = 0;
    r.RomaCH_Count = 0;
    r.RomaCH_Index.fill(-1);
  });
}

// Files before the repeater limits were stored take them from this model's current band.
static void LimitsFromBand(Ctx& c) {
  const ModelIdentity& m = Model();
  OX.AutoRepFreq0 = m.BandRxLow[1];
  OX.AutoRepFreq1 = m.BandRxHigh[1];
  OX.AutoRepFreq2 = m.BandRxLow[0];
  OX.AutoRepFreq3 = m.BandRxHigh[0];
}

  // The GPS text, APRS, roaming channels and zones, and the APRS extension up to the
  // analog busy check.
  static constexpr S kAprs[] = {
    F(Bounded(32), c.f.GpsExampleText),
    // APRS
    F(kByte, AP.AprsUpDate), F(Scaled(4, 5), AP.AprsTxFreq), F(kByte, AP.AprsTxDelay), F(kByte, AP.AprsTxCdt),
    F(kByte, AP.AprsCtc), F(kInt16, AP.AprsDcs), F(kByte, AP.AprsTxSpace), F(kByte, AP.AprsFixTime),
    F(kByte, AP.AprsBeep), F(kByte, AP.FixPoinsion), F(kByte, AP.LatiDegree), F(kByte, AP.LatiMinInt),
    F(kByte, AP.LatiMinMark), F(kByte, AP.LatiKind), F(kByte, AP.LongtiDegree), F(kByte, AP.LongtiMinInt),
    F(kByte, AP.LongtiMinMark), F(kByte, AP.LongtiKind), F(Bounded(6), AP.DestAdd), F(kByte, AP.DestId),
    F(Bounded(6), AP.SourceAdd), F(kByte, AP.SourceId), F(Bounded(20), AP.GateAdd), F(Text(1), AP.GpsTable),
    F(Text(1), AP.GpsIcon), F(Bounded(60), AP.AprsTxText),
    F(kByte, AP.AprsTxPower).Gated(From(1233)), F(kByte, AP.AprsPrewave).Gated(From(1233)),
    TableStep<Ctx>(U(2), RESET(for (auto& r : c.f.RoamChannels) r.Valid = 0), kInt16, 0, CAP(RoamChannels),
                   SELECT(RC.Valid = 1), kRoamChannel)
        .Gated(From(1233), RESET(for (auto& r : c.f.RoamChannels) r.Valid = 0)),
    // roaming zones: reset on every file, stored from V1248
    TableStep<Ctx>(U(2), ResetRoamZones, kInt16, 0, CAP(RoamZones), SELECT(RZ.Valid = 1), kRoamZone)
        .Gated(From(1248), ResetRoamZones),
    // APRS extension
    F(kByte, AP.AprsUpKind).Gated(From(1240)), F(kByte, AP.DigiAprsUpDate).Gated(From(1240)),
    F(kByte, AP.DigiUpNum).Gated(From(1240), RESET(AP.DigiUpNum = 1)), F(kByte, AP.DigiUpAttr).Gated(From(1240)),
    F(U(3), AP.DigiUpId).Gated(From(1240), RESET(AP.DigiUpId = 1)),
    F(kInt16, AP.DigiUpChan[0]).Gated(From(1240)), F(kInt16, AP.DigiUpChan[1]).Gated(From(1240)),
    F(kInt16, AP.DigiUpChan[2]).Gated(From(1240)), F(kInt16, AP.DigiUpChan[3]).Gated(From(1240)),
    F(kInt16, AP.DigiUpChan[4]).Gated(From(1240)), F(kInt16, AP.DigiUpChan[5]).Gated(From(1240)),
    F(kInt16, AP.DigiUpChan[6]).Gated(From(1240)), F(kInt16, AP.DigiUpChan[7]).Gated(From(1240)),
    F(kByte, AP.AprsRoamSet).Gated(From(1244)), F(kByte, AP.DigiAprsSlot[0]).Gated(From(1245)),
    F(kByte, AP.DigiAprsSlot[1]).Gated(From(1246)), F(kByte, AP.DigiAprsSlot[2]).Gated(From(1246)),
    F(kByte, AP.DigiAprsSlot[3]).Gated(From(1246)), F(kByte, AP.DigiAprsSlot[4]).Gated(From(1246)),
    F(kByte, AP.DigiAprsSlot[5]).Gated(From(1246)), F(kByte, AP.DigiAprsSlot[6]).Gated(From(1246)),
    F(kByte, AP.DigiAprsSlot[7]).Gated(From(1246)), F(kByte, AP.AprsBsEnWait).Gated(From(1251)),
    F(kByte, AP.AnaAprsBusy).Gated(From(1256)),
  };
  // The extended settings up to `ComVersion`.
  static constexpr S kExtendedToComVersion[] = {
    F(kByte, OX.AutoRepeaterB).Gated(From(1241)),
    F(Scaled(4, 5), OX.AutoRepFreq0).Gated(From(1241), LimitsFromBand), F(Scaled(4, 5), OX.AutoRepFreq1).Gated(From(1241)),
    F(Scaled(4, 5), OX.AutoRepFreq2).Gated(From(1241)), F(Scaled(4, 5), OX.AutoRepFreq3).Gated(From(1241)),
    F(kByte, OX.BookOwnId).Gated(From(1242)), F(kByte, OX.AprsDistanceDis).Gated(From(1243)),
    F(kByte, OX.StartChUse).Gated(From(1245)), F(kByte, OX.StartZone1).Gated(From(1245)),
    F(kByte, OX.StartZone2).Gated(From(1245)),
    F(kByte, OX.StartCurChan1).Gated(From(1245), RESET(OX.StartCurChan1 = 250)),
    F(kByte, OX.StartCurChan2).Gated(From(1245), RESET(OX.StartCurChan2 = 250)),
    F(kByte, OX.MenuLowPower).Gated(From(1245)),
    F(kByte, OX.BsModeCheck).Gated(From(1247)), F(kByte, OX.TimeBsCheck).Gated(From(1247)),
    F(kByte, OX.BsCheckTimes).Gated(From(1248)), F(kByte, OX.FixRomanStartOp).Gated(From(1248)),
    F(kByte, OX.TxDimWait).Gated(From(1249)), F(kByte, OX.DiviDisEn).Gated(From(1251)),
    F(kByte, OX.LastHeardChanSet).Gated(From(1251)), F(kByte, OX.ChanNameColour).Gated(From(1255)),
    F(kByte, OX.OutRepNote).Gated(From(1255)), F(kByte, OX.RxDimWait).Gated(From(1255)),
    F(kByte, OX.TimeRoamOn).Gated(From(1255)), F(kByte, OX.CurRoamZone).Gated(From(1255)),
    F(kByte, OX.RoamEffectChanDis).Gated(From(1256)), F(kByte, OX.FixTimeMute).Gated(From(1256)),
    F(kByte, OX.ComVersion).Gated(From(1257)),
  };
  static constexpr S kTalkAlias[] = {
    F(kByte, TA.SctTxTalkAliasEn).Gated(From(1254)), F(kByte, TA.SctTxTalkAliasKind).Gated(From(1254)),
    F(kByte, TA.SctRxTalkAliasDis).Gated(From(1254)), F(kByte, TA.SctTalkAliasForm).Gated(From(1254)),
    F(Bounded(27), TA.ExTxTalkAliasName).Gated(From(1254)),
  };
};

// Walks a family's body table over `body` of version tag `tag` into `family`; true when the
// body was consumed exactly, else "Get_FileData_Ver_Error" is shown.
template <class Family>
bool ReadRelatedBody(Family& family, std::span<const Step<RelatedCtx<Family>>> steps,
                     std::span<const std::uint8_t> body, std::string_view tag) {
  RelatedCtx<Family> ctx{family};
  StreamCursor in(body, TagVersion(tag));
  try {
    RunSteps<RelatedCtx<Family>>(ctx, in, steps);
    if (in.AtEnd()) return true;
  } catch (const StreamError&) {
  } catch (const std::out_of_range&) {
  } catch (const std::runtime_error&) {
  }
  MsgBox(kStreamReadError);
  return false;
}

}  // namespace tz
