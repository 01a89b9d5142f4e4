// The WP_RZ3 file body as a layout table on the field-stream engine, and the family's store.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/model_identity.h"
#include "import/contact_blocks.h"
#include "import/field_engine.h"
#include "import/g606ht_container.h"
#include "import/wp_rz3_family.h"
#include "platform/prompt.h"

namespace tz {

namespace {
std::unique_ptr<WP_RZ3Family>& Family() {
  static std::unique_ptr<WP_RZ3Family> family = std::make_unique<WP_RZ3Family>();
  return family;
}
}  // namespace

WP_RZ3Family& WP_RZ3() { return *Family(); }

void SizeWP_RZ3DigitContacts(std::int32_t digitContacts) {
  Family().reset();  // the old tables go before the new ones are built
  Family() = std::make_unique<WP_RZ3Family>(static_cast<std::size_t>(std::max(digitContacts, 0)));
}

DTMFCodeEntry& WP_RZ3_DTMFCode(DTMFData& dtmf, int k) {
  if (k >= 0 && k < kDtmfCodeCount) return dtmf.DTMFEncInfo[static_cast<std::size_t>(k)];
  switch (k - kDtmfCodeCount) {
    case 0:
      return dtmf.DTMFEncStart;
    case 1:
      return dtmf.DTMFEncEnd;
    case 2:
      return dtmf.DTMFKill;
    case 3:
      return dtmf.DTMFStun;
    default:
      throw std::out_of_range("no such DTMF code");
  }
}

namespace {

struct Ctx {
  WP_RZ3Family& f;
  int pos = 0;     // the entry being read
  int member = 0;  // the member (or tone, or DTMF code) being read
  int group = 0;   // the tone-tip group being read
};
using S = Step<Ctx>;

#define TO(expr) +[](Ctx & c, const FieldValue& v) { Put(expr, v); }
#define F(enc, expr) FieldStep<Ctx>(enc, TO(expr))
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
std::size_t At(int i) { return static_cast<std::size_t>(i); }

#define T5 c.f.RadioData.Tone5Data
#define DT c.f.RadioData.DTMFData
#define T2 c.f.RadioData.Tone2Data
#define OP c.f.RadioData.option
#define AL c.f.RadioData.alert_Information
#define OK c.f.RadioData.OneKeyData

// ---- Head, 5-tone, DTMF, 2-tone, general settings, alarm, one-touch keys.

constexpr S kStartTones[] = {F(Bounded(40), T5.Tone5InfoStart.Tones), F(kByte, T5.Tone5InfoStart.ToneSet),
                             F(kByte, T5.Tone5InfoStart.ToneLong)};
constexpr S kEndTones[] = {F(Bounded(40), T5.Tone5InfoEnd.Tones), F(kByte, T5.Tone5InfoEnd.ToneSet),
                           F(kByte, T5.Tone5InfoEnd.ToneLong)};
#define I2 T5.Tone5Infomation2[At(c.pos)]
constexpr S kInfoCode[] = {F(kByte, I2.CodeType), F(kByte, I2.UncodeAck), F(kByte, I2.ToneCount),
                           F(Bounded(13), I2.Tones), F(Bounded(16), I2.ToneShow)};
#define TI T5.Tone5Info[At(c.pos)]
constexpr S kEncodeCode[] = {F(kByte, TI.CodeType), F(kByte, TI.ToneSet),     F(kByte, TI.ToneCount),
                             F(kByte, TI.ToneLong), F(Bounded(40), TI.Tones), F(Bounded(8), TI.ToneShow)};
// The DTMF codes are one list of 20; the table reads 0 to 15 by position, then 16 to 19 in turn.
#define DC WP_RZ3_DTMFCode(DT, c.member)
constexpr S kDtmfText[] = {F(Bounded(16), DC.Code)};
constexpr S kDtmfCode[] = {F(kByte, DC.Length).Then(kDtmfText)};
constexpr S kDtmfListed[] = {F(kByte, DC.Length), F(Bounded(16), DC.Code)};
#define TC T2.tone2inf[At(c.pos)]
constexpr S kTone2Code[] = {F(Scaled(2, 1), TC.FirstTone), F(Scaled(2, 1), TC.SecondTone), F(Bounded(8), TC.ToneShow)};
constexpr S kQuickCallId[] = {F(kInt16, OK.QiuckCall[At(c.member)].Call_ID)};
constexpr S kQuickCall[] = {F(kByte, OK.QiuckCall[At(c.member)].Kind).Then(kQuickCallId)};
constexpr S kStatusText[] = {F(Bounded(32), OK.StatusInformation[At(c.pos)].Content)};
#define HK OK.OneKeys[At(c.pos)]
constexpr S kOneKey[] = {F(kByte, HK.Kind), F(kByte, HK.MenuType), F(kByte, HK.CallAttr),
                         F(U(2), HK.CallList), F(kByte, HK.CallKind), F(kByte, HK.Content_ID)};

// A four-byte number at 2^31 or above is out of range for the field.
void AlarmCode(Ctx& c, const FieldValue& v) {
  if (v.i < 0) throw StreamError("a number out of range");
  Put(AL.AlarmContact.Code, v);
}

constexpr S kHead[] = {
    F(Text(8), c.f.RadioData.Model), F(kInt16, c.f.RadioData.Band), F(Text(4), c.f.RadioData.Version),
    // 5-tone
    F(kByte, T5.UncodeAck), F(kByte, T5.UncodeToneSet), F(kByte, T5.UncodeToneCount), F(kByte, T5.UncodeToneLong),
    F(Bounded(6), T5.UncodeTones), F(kByte, T5.EncodeDelay), F(kByte, T5.EndTM), F(kByte, T5.LockOutTM),
    F(kByte, T5.UncodeResetTime), F(kByte, T5.FirstDelay), F(kByte, T5.Beep), F(kByte, T5.ANI_InterChar),
    F(kByte, T5.StopTimeCode), F(kByte, T5.StopTime), F(kByte, T5.DecodeTime), F(kByte, T5.FirstDelayAfterStop),
    TableStep<Ctx>(kByte, RESET(for (auto& r : T5.Tone5Infomation2) {
                     r.CodeType = r.UncodeAck = r.ToneCount = 0;
                     r.Tones.AssignEnded("");
                     r.ToneShow.AssignEnded("");
                   }),
                   kByte, 1, FIXED(kTone5InfoCodeCount), SELECT(), kInfoCode),
    F(kByte, T5.Tone5InfoStart.ToneCount).Then(kStartTones), F(kByte, T5.Tone5InfoEnd.ToneCount).Then(kEndTones),
    TableStep<Ctx>(kByte, RESET(for (int i = 0; i < kTone5CodeCount; ++i) {
                     Tone5Info& r = T5.Tone5Info[At(i)];
                     r.ID = static_cast<std::int16_t>(i + 1);
                     r.Valid = 0;
                     r.CodeType = r.ToneSet = r.ToneCount = 0;
                     r.ToneLong = 70;
                     r.Tones.Assign("");
                   }),
                   kByte, 1, FIXED(kTone5CodeCount), SELECT(TI.Valid = 1), kEncodeCode),
    // DTMF: the listed codes, then the start, end, kill and stun codes
    TableStep<Ctx>(kByte, RESET(for (auto& r : DT.DTMFEncInfo) r.Length = 0), kByte, 0, FIXED(kDtmfCodeCount),
                   SELECT(c.member = i), kDtmfListed),
    RepeatStep<Ctx>(4, +[](Ctx& c, int j) { c.member = kDtmfCodeCount + j; }, kDtmfCode),
    F(kByte, DT.InterCode), F(kByte, DT.GroupCode), F(kByte, DT.UncodeAck), F(kByte, DT.DTMF_TM),
    F(kByte, DT.EncodeDelay), F(kByte, DT.DTMF_DECTM), F(Text(3), DT.DTMFID), F(kByte, DT.DTMF_Beep),
    F(kByte, DT.DTMF_ENDTM), F(kByte, DT.DTMF_LOCKOUTTM), F(kByte, DT.DTMFSpeed), F(kByte, DT.PTTID),
    F(kByte, DT.D_Code),
    // 2-tone
    F(kByte, T2.Tone1), F(kByte, T2.Tone2), F(kByte, T2.LongTone), F(kByte, T2.Interval), F(kByte, T2.ResetTime),
    F(kByte, T2.Beep),
    TableStep<Ctx>(kByte, RESET(for (int i = 0; i < kTone2CodeCount; ++i) {
                     tone2inf& r = T2.tone2inf[At(i)];
                     r.ID = static_cast<std::int16_t>(i + 1);
                     r.Valid = 0;
                     r.FirstTone = r.SecondTone = 0;
                     r.ToneShow.Assign("");
                   }),
                   kByte, 1, FIXED(kTone2CodeCount), SELECT(TC.Valid = 1), kTone2Code),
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
    F(kByte, OP.Flags1).Gated(From(1237)), F(kByte, OP.Flags2).Gated(From(1237)),
    // alarm
    F(kByte, AL.AnaKind), F(kByte, AL.ToneType), F(kByte, AL.Tone_ID), F(kByte, AL.Time), F(kByte, AL.Tx_Time),
    F(kByte, AL.Rx_Time), F(kInt16, AL.AnaChan), F(kByte, AL.Set1), F(kByte, AL.Cycle), F(kByte, AL.DigiKind),
    F(kInt16, AL.DigiChan), F(kByte, AL.Digi_Time), F(kByte, AL.Digi_Tx_Time), F(kByte, AL.Digi_Rx_Time),
    F(kByte, AL.Digi_Set), F(kByte, AL.Digi_Cycle), F(kByte, AL.AloneTime), F(kByte, AL.AloneProTime),
    F(kByte, AL.AloneAck), F(kByte, AL.DigiAlarmRevEn), F(kByte, AL.AlarmContact.Call_Type),
    FieldStep<Ctx>(U(4), AlarmCode),
    // quick calls, status texts, one-touch keys
    RepeatStep<Ctx>(kQuickCallCount, MEMBER, kQuickCall),
    TableStep<Ctx>(kByte, RESET(for (int i = 0; i < kStatusTextCount; ++i) {
                     StatusTextEntry& r = OK.StatusInformation[At(i)];
                     r.Valid = 0;
                     r.ID = static_cast<std::int16_t>(i + 1);
                     r.Content.Assign("");
                   }),
                   kByte, 0, FIXED(kStatusTextCount), SELECT(OK.StatusInformation[At(i)].Valid = 1), kStatusText),
    TableStep<Ctx>(kByte, RESET(for (int i = 0; i < kG606HTOneKeyCount; ++i) {
                     OneKeyEntry& r = OK.OneKeys[At(i)];
                     r.Kind = 1;
                     r.MenuType = static_cast<std::int16_t>(i % 13 + 1);
                     r.CallAttr = 1;
                     r.CallList = 0;
                     r.CallKind = 0;
                     r.Content_ID = 0;
                   }),
                   kByte, 0, FIXED(kG606HTOneKeyCount), SELECT(), kOneKey),
};

// ---- Channels and the lists.

#define CH c.f.Channels[At(c.pos)]
constexpr S kChannel[] = {
    F(Scaled(4, 5), CH.RX_Fre), F(kByte, CH.Dup), F(Scaled(4, 5), CH.Offset_Fre), F(kByte, CH.Type),
    F(kByte, CH.Power), F(kByte, CH.WN), F(kByte, CH.Invert), F(kByte, CH.OVIE), F(kByte, CH.OacsuSet),
    F(kByte, CH.TalkAround), F(kByte, CH.Dec_Type), F(kByte, CH.Dec_CTCSS), F(kInt16, CH.Dec_DCS),
    F(kByte, CH.Enc_Type), F(kByte, CH.Enc_CTCSS), F(kInt16, CH.Enc_DCS), F(kInt16, CH.Define_CTCSS),
    F(U(2), CH.Call_ID), F(kByte, CH.Own_ID), F(kByte, CH.Ptt_ID), F(kByte, CH.RepLock), F(kByte, CH.SQLCON),
    F(kByte, CH.ScanList), F(kByte, CH.GroupID), F(kByte, CH.RPGA), F(kByte, CH.RPGRCODE_2T),
    F(kByte, CH.RPGRCODE_5T), F(kByte, CH.DTMFCode), F(kByte, CH.CC), F(kByte, CH.Slot), F(kByte, CH.TDMA),
    F(kByte, CH.TRUNK), F(kByte, CH.BS_Mode), F(kByte, CH.EMG_Key), F(kByte, CH.Alone), F(kByte, CH.EMG_Kind),
    F(Bounded(16), CH.Name), F(kByte, CH.R2ToneDecGroup),
    F(kByte, CH.link_measure).Gated(From(1237), RESET(CH.link_measure = 0)),
    F(kByte, CH.simplex).Gated(From(1237), RESET(CH.simplex = 0)),
    F(kByte, CH.ChanExt1).Gated(From(1241), RESET(CH.ChanExt1 = 0)),
    F(kByte, CH.ChanExt2).Gated(From(1241), RESET(CH.ChanExt2 = 0))};
#define SC c.f.SelfCode[At(c.pos)]
constexpr S kSelfCode[] = {F(U(3), SC.Code), F(Bounded(16), SC.Name)};
#define ZN c.f.Zones[At(c.pos)]
constexpr S kZoneMember[] = {F(kInt16, ZN.CH_Index[At(c.member)])};
constexpr S kZone[] = {MembersStep<Ctx>(kByte, FIXED(250), TO(ZN.CH_Count), MEMBER, kZoneMember),
                       F(kInt16, ZN.CurWorkCH), F(kInt16, ZN.CurWorkCH_Sub), F(Bounded(16), ZN.ZoneName)};
#define SL c.f.ScanLists[At(c.pos)]
constexpr S kScanMember[] = {F(kByte, SL.Zone_Index[At(c.member)]), F(kInt16, SL.CH_Index[At(c.member)])};
constexpr S kScan[] = {F(Bounded(16), SL.Name), F(kByte, SL.ScanSet.Scn_Mode), F(kByte, SL.ScanSet.Scn_PriorityCh),
                       F(kInt16, SL.ScanSet.Scn_PriorityCH1), F(kInt16, SL.ScanSet.Scn_PriorityCH2),
                       F(kByte, SL.ScanSet.Scn_RevertCh), F(kByte, SL.ScanSet.Scn_LookBackTimeA),
                       F(kByte, SL.ScanSet.Scn_LookBackTimeB), F(kByte, SL.ScanSet.Scn_DropoutDelay),
                       F(kByte, SL.ScanSet.Scn_DwellTime),
                       MembersStep<Ctx>(kByte, FIXED(50), TO(SL.CH_Count), MEMBER, kScanMember)};
#define CB c.f.CBs[At(c.pos)]
constexpr S kCB[] = {F(kByte, CB.Num), F(kCounted, CB.CallID), F(Bounded(15), CB.CBName)};
#define PS c.f.PreSMS[At(c.pos)]
constexpr S kPreSms[] = {F(Bounded(200), PS.Context)};
#define FM c.f.FmChannels[At(c.pos)]
constexpr S kFm[] = {F(kByte, FM.Scan), F(Scaled(2, 2), FM.RxFre)};
#define GL c.f.GCallList[At(c.pos)]
constexpr S kGroupMember[] = {F(U(2), GL.G_Call[At(c.member)])};
constexpr S kGroup[] = {F(Bounded(35), GL.G_Name),
                        MembersStep<Ctx>(kByte, FIXED(kGroupListMemberCount), TO(GL.G_Count), MEMBER, kGroupMember)};
#define EC c.f.EMGCodes[At(c.pos)]
constexpr S kEmg[] = {F(U(2), EC.Code_N), F(U(2), EC.Code_E)};
// The offset's tone settings come receive side first, each side CDT, CTCSS, DCS.
#define AR c.f.AutoReps[At(c.pos)]
constexpr S kAutoRepTones[] = {F(kByte, AR.DeCdtSet), F(kByte, AR.DeCtcSet), F(kInt16, AR.DeDcsCode),
                               F(kByte, AR.EnCdtSet), F(kByte, AR.EnCtcSet), F(kInt16, AR.EnDcsCode)};
constexpr S kAutoRep[] = {F(Scaled(3, 5), AR.Offset),
                          ONCE(kAutoRepTones).Gated(From(1239), RESET(AR.DeCdtSet = AR.DeCtcSet = AR.DeDcsCode =
                                                                          AR.EnCdtSet = AR.EnCtcSet = AR.EnDcsCode = 0))};
#define TD c.f.Tone2Decodes[At(c.pos)]
constexpr S kTone2Decode[] = {F(Scaled(2, 1), TD.FirstTone), F(Scaled(2, 1), TD.SecondTone),
                              F(kByte, TD.Decode_ACK), F(Bounded(16), TD.ToneShow)};

constexpr S kLists[] = {
    TableStep<Ctx>(U(2), RESET(Each(c.f.Channels, [](WP_RZ3_Channel& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.Call_ID_Index = -1;
                     r.GroupID_Index = -1;
                   })),
                   kInt16, 0, CAP(Channels), SELECT(CH.Valid = 1), kChannel),
    TableStep<Ctx>(kByte, RESET(Each(c.f.SelfCode, [](WP_RZ3_SelfCodeData& r, int p) {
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
                     r.ZoneName.Assign("");
                   })),
                   kByte, 0, CAP(Zones), SELECT(ZN.Valid = 1), kZone),
    TableStep<Ctx>(kByte, RESET(Each(c.f.ScanLists, [](WP_RZ3_ScanList& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.CH_Count = 0;
                     r.CH_Index.fill(-1);
                     r.Name.Assign("");
                     r.ScanSet = G606HT_ScanSet{0, 0, 0, 0, 0, 20, 30, 31, 31};
                   })),
                   kByte, 0, CAP(ScanLists), SELECT(SL.Valid = 1), kScan),
    TableStep<Ctx>(kByte, RESET(Each(c.f.CBs, [](CommunicationUnit& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.CallID.AssignEnded("");
                     r.Num = 0;
                     r.CBName.AssignEnded("");
                   })),
                   kByte, 0, CAP(CBs), SELECT(CB.Valid = 1), kCB),
    // The two packed blocks; the friend marks follow the digital contacts, from V1236.
    PackedStep<Ctx>(RESET(ResetContacts(c.f.Contacts, false)),
                    +[](Ctx& c, std::span<const std::uint8_t> b) { UnpackBlock(c.f.Contacts, b); }),
    PackedStep<Ctx>(RESET(ResetContacts(c.f.DigitContacts, false)),
                    +[](Ctx& c, std::span<const std::uint8_t> b) {
                      UnpackBlock(c.f.DigitContacts, b);
                      for (Contacts& r : c.f.DigitContacts) r.MyFriend = 0;
                    }),
    TableStep<Ctx>(U(2), nullptr, U(3), 0, CAP(DigitContacts), SELECT(c.f.DigitContacts[At(i)].MyFriend = 1),
                   std::span<const S>{})
        .Gated(From(1236)),
    TableStep<Ctx>(kByte, RESET(Each(c.f.PreSMS, [](WP_RZ3_SMSData& r, int p) {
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
                     r.G_Name.Assign("");
                     r.G_Count = 0;
                     r.G_Call.fill(-1);
                   })),
                   kByte, 0, CAP(GCallList), SELECT(GL.Valid = 1), kGroup),
    TableStep<Ctx>(kByte, RESET(for (emg_codes& r : c.f.EMGCodes) r.Code_N = r.Code_E = 0xFFFF), kByte, 0,
                   CAP(EMGCodes), SELECT(), kEmg),
    TableStep<Ctx>(kByte, RESET(for (WP_RZ3_AutoRep& r : c.f.AutoReps) r.Offset = 0), kByte, 0, CAP(AutoReps),
                   SELECT(), kAutoRep),
    TableStep<Ctx>(kByte, RESET(Each(c.f.Tone2Decodes, [](Tone2_Decode& r, int p) {
                     r.ID = static_cast<std::int16_t>(p);  // numbered from 0, unlike the other lists
                     r.Valid = 0;
                     r.FirstTone = r.SecondTone = 0;
                     r.Decode_ACK = 0;
                     r.ToneShow.Assign("");
                   })),
                   kByte, 0, CAP(Tone2Decodes), SELECT(TD.Valid = 1), kTone2Decode),
};

// ---- Tone tips, GPS text, APRS with roaming channels, extended settings.

ToneTipEntry& Tone(Ctx& c) {
  ToneTipGroup* const groups[] = {&c.f.ToneTip.S, &c.f.ToneTip.E, &c.f.ToneTip.O};
  return (*groups[At(c.group)])[At(c.member)];
}
constexpr S kTone[] = {F(U(2), Tone(c).Freq), F(U(2), Tone(c).Time)};
constexpr S kToneGroup[] = {RepeatStep<Ctx>(kToneTipToneCount, MEMBER, kTone)};

#define AP c.f.Aprs
#define RC c.f.RoamChannels[At(c.pos)]
constexpr S kRoamChannel[] = {
    F(Scaled(4, 5), RC.RX_Freq), F(Scaled(4, 5), RC.TX_Freq),
    F(kByte, RC.CC).Gated(From(1234), RESET(RC.CC = 16)), F(kByte, RC.Slot).Gated(From(1234), RESET(RC.Slot = 2)),
    F(Bounded(16), RC.WCName).Gated(From(1236), RESET(RC.WCName.AssignEnded("")))};
#define OX c.f.OptionalEx

void ResetRoamChannels(Ctx& c) {
  for (WP_RZ3_RoamChannel& r : c.f.RoamChannels) r.Valid = 0;
}

// Files before the repeater limits were stored take them from this model's current band,
// the VHF pair first.
void LimitsFromBand(Ctx& c) {
  const ModelIdentity& m = Model();
  OX.AutoRepFreq0 = m.BandRxLow[1];
  OX.AutoRepFreq1 = m.BandRxHigh[1];
  OX.AutoRepFreq2 = m.BandRxLow[0];
  OX.AutoRepFreq3 = m.BandRxHigh[0];
}

constexpr S kLimits[] = {F(Scaled(4, 5), OX.AutoRepFreq0), F(Scaled(4, 5), OX.AutoRepFreq1),
                         F(Scaled(4, 5), OX.AutoRepFreq2), F(Scaled(4, 5), OX.AutoRepFreq3)};
constexpr S kExtList[] = {F(kInt16, OX.ExtList[At(c.member)])};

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
    F(Text(1), AP.GpsIcon), F(Bounded(60), AP.AprsTxText),
    // APRS power and the roaming channels, from V1233
    F(kByte, AP.AprsTxPower).Gated(From(1233), RESET(AP.AprsTxPower = 0)),
    F(kByte, AP.AprsPrewave).Gated(From(1233), RESET(AP.AprsPrewave = 0)),
    TableStep<Ctx>(U(2), ResetRoamChannels, kInt16, 0, CAP(RoamChannels), SELECT(RC.Valid = 1), kRoamChannel)
        .Gated(From(1233), ResetRoamChannels),
    // extended settings; the gates are not in file order
    ONCE(kLimits).Gated(From(1237), LimitsFromBand),
    F(kByte, OX.ResetEn).Gated(From(1238)), F(kByte, OX.TimeTotForbid).Gated(From(1239)),
    F(kByte, OX.ExtByte1).Gated(From(1240)), F(kByte, OX.ExtByte2).Gated(From(1242)),
    F(kByte, OX.ExtByte3).Gated(From(1242)), F(kByte, OX.ExtByte4).Gated(From(1243)),
    F(kByte, OX.ExtWord1).Gated(From(1241)), F(kByte, OX.ExtWord2).Gated(From(1241)),
    F(kByte, OX.ExtByte5).Gated(From(1241)),
    F(kByte, OX.ExtWord3).Gated(From(1241)), F(kByte, OX.ExtWord4).Gated(From(1241), RESET(OX.ExtWord4 = 23)),
    F(kByte, OX.ExtWord5).Gated(From(1241)), F(kByte, OX.ExtWord6).Gated(From(1241)),
    F(kByte, OX.ExtWord7).Gated(From(1241)), F(kByte, OX.ExtWord8).Gated(From(1241), RESET(OX.ExtWord8 = 113)),
    F(kByte, OX.ExtWord9).Gated(From(1241)), F(kByte, OX.ExtWord10).Gated(From(1241)),
    F(kByte, OX.ExtWord11).Gated(From(1241)),
    F(kByte, OX.ExtByte6).Gated(From(1241)), F(kByte, OX.ExtByte7).Gated(From(1241)),
    F(U(3), OX.ExtLong).Gated(From(1241), RESET(OX.ExtLong = 1)),
    RepeatStep<Ctx>(8, MEMBER, kExtList).Gated(From(1241), RESET(OX.ExtList.fill(4002))),
};

constexpr S kBody[] = {ONCE(kHead), ONCE(kLists), ONCE(kTail)};

}  // namespace

bool WP_RZ3_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  SizeWP_RZ3DigitContacts(static_cast<std::int32_t>(WP_RZ3().DigitContacts.size()));
  Ctx ctx{WP_RZ3()};
  StreamCursor in(body, TagVersion(tag));
  try {
    RunSteps<Ctx>(ctx, in, kBody);
    if (in.AtEnd()) return true;
  } catch (const std::runtime_error&) {
  } catch (const std::out_of_range&) {
  }
  MsgBox(kStreamReadError);
  return false;
}

}  // namespace tz
