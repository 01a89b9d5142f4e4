// The G315HT stream as one layout table on the field-stream engine, for every family that
// writes it (G315HT, G929HTII: what they differ in is their StreamLayout), and the G315HT
// family's own tables: its store, band texts and key names. The records are the G929HT
// family's.
//
// Gates: a field gated at n is in the file when the version is greater than n (Since(n)).
// G315HT versions end at 1280, so the fields later versions added never appear in its
// files; a fresh family gives them 0.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/model_identity.h"
#include "import/contact_blocks.h"
#include "import/field_engine.h"
#include "import/g315ht_family.h"
#include "import/g606ht_container.h"
#include "import/standard_writers.h"
#include "import/tree_text.h"
#include "platform/prompt.h"

namespace tz {

G315HTFamily& FamilyStore::Get() {
  if (!family) family = std::make_unique<G315HTFamily>(static_cast<std::size_t>(capacity));
  return *family;
}

void FamilyStore::Size(std::int32_t digitContacts) {
  capacity = std::max(digitContacts, 0);
  family.reset();  // the old tables go before the new ones are built
  family = std::make_unique<G315HTFamily>(static_cast<std::size_t>(capacity));
}

void FamilyStore::ReleaseDigitContacts() { std::vector<Contacts>().swap(Get().DigitContacts); }

namespace {
FamilyStore& Store() {
  static FamilyStore store;
  return store;
}
}  // namespace

G315HTFamily& G315HT() { return Store().Get(); }
void SizeG315HTDigitContacts(std::int32_t digitContacts) { Store().Size(digitContacts); }
void ReleaseG315HTDigitContacts() { Store().ReleaseDigitContacts(); }

// The G315HT band codes are the G929HT ones.
std::string_view G315HT_GetBandText(std::int16_t band) { return G929HT_GetBandText(band); }
std::string_view G315HT_GetKeyName(std::int32_t index) { return RelatedKeyName(index); }

// The G315HT tree has the G929HT outline node for node, band and key names included.
void G315HT_DataToStandard(const G315HTFamily& family) { G929HT_DataToStandard(family); }

namespace {

struct Ctx {
  G315HTFamily& f;
  const StreamLayout& layout;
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
#define SKIPS(n, enc) RepeatStep<Ctx>(n, nullptr, kSkip<enc>)

template <class T>
void Each(std::vector<T>& v, auto fn) {
  for (std::size_t p = 0; p < v.size(); ++p) fn(v[p], static_cast<int>(p));
}

// Runs of fields consumed and not kept.
template <Encoding E>
constexpr S kSkip[] = {SKIP(E)};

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
constexpr S kOneKey[] = {F(kByte, HK.Kind), F(kByte, HK.MenuType), F(kByte, HK.CallAttr),
                         F(U(2), HK.CallList), F(kByte, HK.CallKind), F(kByte, HK.Content_ID)};

// Older files carry the decode text in its six-character form; both forms end up in
// UncodeTones2.
void OldDecodeCode(Ctx& c, const FieldValue& v) {
  Put(T5.UncodeTones, v);
  T5.UncodeTones2.AssignEnded(T5.UncodeTones.Text());
}

constexpr S kHead[] = {
    F(Text(8), c.f.RadioData.Model), F(kInt16, c.f.RadioData.Band), F(Text(4), c.f.RadioData.Version),
    F(kByte, c.f.SoftEnglish).Gated(Since(1252), RESET(c.f.SoftEnglish = 1)),
    // 5-tone
    F(kByte, T5.UncodeAck), F(kByte, T5.UncodeToneSet), F(kByte, T5.UncodeToneCount), F(kByte, T5.UncodeToneLong),
    F(Bounded(7), T5.UncodeTones2).Gated(Since(1238)),
    FieldStep<Ctx>(Bounded(6), OldDecodeCode).Gated(Until(1238)),
    F(kByte, T5.EncodeDelay), F(kByte, T5.EndTM), F(kByte, T5.LockOutTM), F(kByte, T5.UncodeResetTime),
    F(kByte, T5.FirstDelay), F(kByte, T5.Beep), F(kByte, T5.ANI_InterChar), F(kByte, T5.StopTimeCode),
    F(kByte, T5.StopTime), F(kByte, T5.DecodeTime), F(kByte, T5.FirstDelayAfterStop),
    // info codes: file number k is info code k (entry k - 1)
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
    F(kByte, T5.Tone5Ext1).Gated(Since(1282)), F(kByte, T5.Tone5Ext2).Gated(Since(1294)),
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
    F(kByte, OP.BlueToothOn).Gated(Since(1231)), F(kByte, OP.MicInBlueTooth).Gated(Since(1231)),
    F(kByte, OP.SpkInBlueTooth).Gated(Since(1231)), F(kByte, OP.WtRecordNote).Gated(Since(1231)),
    F(kByte, OP.MeasurePeriod).Gated(Since(1234), RESET(OP.MeasurePeriod = 5)),
    F(kByte, OP.BhtMicGain).Gated(Since(1235)), F(kByte, OP.BhtSpkGain).Gated(Since(1235)),
    F(kByte, OP.ChanNumDisKind).Gated(Since(1235)), F(kByte, OP.MenuDisWorkContact).Gated(Since(1235)),
    F(kByte, OP.WanderPerod).Gated(Since(1235)),
    F(kByte, OP.Ext_Opt1).Gated(Since(1236)), F(kByte, OP.WanderEffectWait).Gated(Since(1236)),
    F(kByte, OP.Ext_Opt2).Gated(Since(1237)),
    // alarm
    F(kByte, AL.AnaKind), F(kByte, AL.ToneType), F(kByte, AL.Tone_ID), F(kByte, AL.Time), F(kByte, AL.Tx_Time),
    F(kByte, AL.Rx_Time), F(kInt16, AL.AnaChan), F(kByte, AL.Set1), F(kByte, AL.Cycle), F(kByte, AL.DigiKind),
    F(kInt16, AL.DigiChan), F(kByte, AL.Digi_Time), F(kByte, AL.Digi_Tx_Time), F(kByte, AL.Digi_Rx_Time),
    F(kByte, AL.Digi_Set), F(kByte, AL.Digi_Cycle), F(kByte, AL.AloneTime), F(kByte, AL.AloneProTime),
    F(kByte, AL.AloneAck), F(kByte, AL.DigiAlarmRevEn), F(kByte, AL.AlarmContact.Call_Type),
    F(U(4), AL.AlarmContact.Code),
    // the family's alarm fields nothing reads after the parse
    SPARE(alarmSpare),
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

// ---- Channels and the lists.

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
    F(Bounded(16), CH.Name), F(kByte, CH.R2ToneDecGroup), F(kByte, CH.link_measure).Gated(Since(1236)),
    F(kByte, CH.simplex).Gated(Since(1237)),
    // the file has AprsUpDate before AprsUpKind
    F(kByte, CH.AprsUpDate).Gated(Since(1241)),
    FieldStep<Ctx>(kByte, +[](Ctx& c, const FieldValue& v) {
      CH.DigiAprsUpDate = static_cast<std::uint8_t>(std::min<std::int64_t>(v.i, 1));
    }).Gated(Since(1241)),
    F(kByte, CH.AprsUpKind).Gated(Since(1241)), F(kByte, CH.DigiAprsUpNum).Gated(Since(1241)),
    F(kInt16, CH.Offset_Fre_Ex).Gated(Since(1244)), F(kByte, CH.CurRoamZone).Gated(Since(1249)),
    F(kByte, CH.Response).Gated(Since(1251)), F(kByte, CH.roam_forbid).Gated(Since(1257)),
    F(kByte, CH.NormalEmgCode).Gated(Since(1271)), SKIP(kByte).Gated(Since(1272)),
    F(kByte, CH.mul_emg).Gated(Since(1274)), F(kByte, CH.random_emg).Gated(Since(1274)),
    SKIP(kByte).Gated(Since(1277)), SPARE(channelSpare)};
#define SC c.f.SelfCode[static_cast<std::size_t>(c.pos)]
constexpr S kSelfCode[] = {F(U(3), SC.Code), F(Bounded(16), SC.Name).Gated(Until(1254)),
                           F(Bounded(26), SC.Name).Gated(Since(1254))};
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

// One hide byte per zone in use, in slot order, after every zone entry; files without them
// leave the fresh family's 0.
void ZoneHides(Ctx& c, StreamCursor& in) {
  for (G929HT_Zone& z : c.f.Zones)
    if (z.Valid == 1) z.ZoneHide = in.Byte();
}
bool ShortDigitBlock(const Ctx& c) { return c.version <= c.layout.longDigitBlock; }
bool LongDigitBlock(const Ctx& c) { return c.version > c.layout.longDigitBlock; }

constexpr S kLists[] = {
    TableStep<Ctx>(U(2), RESET(Each(c.f.Channels, [](G929HT_ChannelData& r, int p) {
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
    TableStep<Ctx>(kByte, RESET(Each(c.f.Zones, [](G929HT_Zone& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.CH_Count = 0;
                     r.CH_Index.fill(-1);
                     r.CurWorkCH = 0;
                     r.CurWorkCH_Sub = 1;
                     r.ZoneName.AssignEnded("");
                   })),
                   kByte, 0, CAP(Zones), SELECT(ZN.Valid = 1), kZone),
    CallStep<Ctx>(ZoneHides).Gated(Since(1291)),
    TableStep<Ctx>(kByte, RESET(Each(c.f.ScanLists, [](WP_RZ3_ScanList& r, int p) {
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
    TableStep<Ctx>(U(2), RESET(ResetContacts(c.f.Contacts, false)), kInt16, 0, CAP(Contacts),
                   SELECT(CT.Valid = 1), kContact)
        .If(+[](const Ctx& c) { return c.f.SoftEnglish != 1; }),
    PackedStep<Ctx>(RESET(ResetContacts(c.f.Contacts, false)),
                    +[](Ctx& c, std::span<const std::uint8_t> b) { UnpackBlock(c.f.Contacts, b); })
        .If(+[](const Ctx& c) { return c.f.SoftEnglish == 1; }),
    PackedStep<Ctx>(RESET(ResetContacts(c.f.DigitContacts)), UnpackDigitContacts, U(3)).If(ShortDigitBlock),
    PackedStep<Ctx>(RESET(ResetContacts(c.f.DigitContacts)), UnpackDigitContacts, U(4)).If(LongDigitBlock),
    // friend marks name 0-based slots
    TableStep<Ctx>(U(2), nullptr, U(3), 0, CAP(DigitContacts),
                   SELECT(c.f.DigitContacts[static_cast<std::size_t>(i)].MyFriend = 1), std::span<const S>{})
        .Gated(Since(1235)),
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

// ---- Alert tones, APRS with roaming, roaming zones, extended settings, alias, keys, extra list.

ToneTipEntry& Tone(Ctx& c) {
  return c.f.ToneTip.Group(c.group)[static_cast<std::size_t>(c.member)];
}
constexpr S kTone[] = {F(U(2), Tone(c).Freq), F(U(2), Tone(c).Time)};
constexpr S kToneGroup[] = {RepeatStep<Ctx>(kToneTipToneCount, MEMBER, kTone)};

#define AP c.f.Aprs
#define RC c.f.RoamChannels[static_cast<std::size_t>(c.pos)]
constexpr S kRoamChannel[] = {
    F(Scaled(4, 5), RC.RX_Freq), F(Scaled(4, 5), RC.TX_Freq),
    F(kByte, RC.CC).Gated(Since(1233), RESET(RC.CC = 16)), F(kByte, RC.Slot).Gated(Since(1233), RESET(RC.Slot = 2)),
    F(Bounded(16), RC.WCName).Gated(Since(1235), RESET(RC.WCName.AssignEnded("")))};
#define RZ c.f.RoamZones[static_cast<std::size_t>(c.pos)]
constexpr S kRoamMember[] = {F(kByte, RZ.RomaCH_Index[static_cast<std::size_t>(c.member)])};
constexpr S kRoamZone[] = {F(Bounded(16), RZ.Name),
                           MembersStep<Ctx>(kByte, FIXED(kRoamZoneMemberCount), TO(RZ.RomaCH_Count), MEMBER,
                                            kRoamMember)};
// An AES key entry: the key text, its number and its key number.
constexpr S kAesKeyShort[] = {SKIP(Text(32)), SKIP(kByte), SKIP(kByte)};
constexpr S kAesKeyLong[] = {SKIP(Text(64)), SKIP(kByte), SKIP(kByte)};
// An entry of the extra list: four bytes, two 2-byte values, an 8-byte text.
constexpr S kExtraEntry[] = {SKIPS(4, kByte), SKIPS(2, U(2)), SKIP(Text(8))};
constexpr S kExtraList[] = {SKIPS(3, kByte), SKIPS(2, U(2)), SKIPS(5, kByte),
                            RepeatStep<Ctx>(100, nullptr, kExtraEntry)};
// An APRS call entry: its switch and its call sign.
constexpr S kCallEntry[] = {SKIP(kByte), SKIP(Text(6))};
// A position-based zone: ten bytes and a 2-byte radius.
constexpr S kZoneBar[] = {SKIPS(10, kByte), SKIP(U(2))};
// An ARC4 key: its number and its ten digits.
constexpr S kArc4Key[] = {SKIP(kByte), SKIP(Text(10))};
#define OX c.f.OptionalEx
#define TA c.f.TalkAlias

void ResetRoamZones(Ctx& c) {
  Each(c.f.RoamZones, [](Cur_RomaZones& r, int p) {
    r.ID = static_cast<std::int16_t>(p + 1);
    r.Valid = 0;
    r.RomaCH_Count = 0;
    r.RomaCH_Index.fill(-1);
  });
}

// Files before the repeater limits were stored take them from this model's current band.
void LimitsFromBand(Ctx& c) {
  const ModelIdentity& m = Model();
  OX.AutoRepFreq0 = m.BandRxLow[1];
  OX.AutoRepFreq1 = m.BandRxHigh[1];
  OX.AutoRepFreq2 = m.BandRxLow[0];
  OX.AutoRepFreq3 = m.BandRxHigh[0];
}

constexpr S kTail[] = {
    RepeatStep<Ctx>(3, +[](Ctx& c, int g) { c.group = g; }, kToneGroup),
    RepeatStep<Ctx>(2, +[](Ctx& c, int g) { c.group = 3 + g; }, kToneGroup).Gated(Since(1296)),
    F(Bounded(32), c.f.GpsExampleText),
    // APRS
    F(kByte, AP.AprsUpDate), F(Scaled(4, 5), AP.AprsTxFreq), F(kByte, AP.AprsTxDelay), F(kByte, AP.AprsTxCdt),
    F(kByte, AP.AprsCtc), F(kInt16, AP.AprsDcs), F(kByte, AP.AprsTxSpace), F(kByte, AP.AprsFixTime),
    F(kByte, AP.AprsBeep), F(kByte, AP.FixPoinsion), F(kByte, AP.LatiDegree), F(kByte, AP.LatiMinInt),
    F(kByte, AP.LatiMinMark), F(kByte, AP.LatiKind), F(kByte, AP.LongtiDegree), F(kByte, AP.LongtiMinInt),
    F(kByte, AP.LongtiMinMark), F(kByte, AP.LongtiKind), F(Bounded(6), AP.DestAdd), F(kByte, AP.DestId),
    F(Bounded(6), AP.SourceAdd), F(kByte, AP.SourceId), F(Bounded(20), AP.GateAdd), F(Text(1), AP.GpsTable),
    F(Text(1), AP.GpsIcon), F(Bounded(60), AP.AprsTxText),
    F(kByte, AP.AprsTxPower).Gated(Since(1232)), F(kByte, AP.AprsPrewave).Gated(Since(1232)),
    TableStep<Ctx>(U(2), RESET(for (auto& r : c.f.RoamChannels) r.Valid = 0), kInt16, 0, CAP(RoamChannels),
                   SELECT(RC.Valid = 1), kRoamChannel)
        .Gated(Since(1232), RESET(for (auto& r : c.f.RoamChannels) r.Valid = 0)),
    // roaming zones: reset on every file, stored above 1247
    TableStep<Ctx>(U(2), ResetRoamZones, kInt16, 0, CAP(RoamZones), SELECT(RZ.Valid = 1), kRoamZone)
        .Gated(Since(1247), ResetRoamZones),
    // APRS digital reports
    F(kByte, AP.AprsUpKind).Gated(Since(1239)), F(kByte, AP.DigiAprsUpDate).Gated(Since(1239)),
    F(kByte, AP.DigiUpNum).Gated(Since(1239), RESET(AP.DigiUpNum = 1)), F(kByte, AP.DigiUpAttr).Gated(Since(1239)),
    F(U(3), AP.DigiUpId).Gated(Since(1239), RESET(AP.DigiUpId = 1)),
    F(kInt16, AP.DigiUpChan[0]).Gated(Since(1239)), F(kInt16, AP.DigiUpChan[1]).Gated(Since(1239)),
    F(kInt16, AP.DigiUpChan[2]).Gated(Since(1239)), F(kInt16, AP.DigiUpChan[3]).Gated(Since(1239)),
    F(kInt16, AP.DigiUpChan[4]).Gated(Since(1239)), F(kInt16, AP.DigiUpChan[5]).Gated(Since(1239)),
    F(kInt16, AP.DigiUpChan[6]).Gated(Since(1239)), F(kInt16, AP.DigiUpChan[7]).Gated(Since(1239)),
    F(kByte, AP.AprsRoamSet).Gated(Since(1243)),
    // DigiAprsSlot: none up to 1244, slot 0 alone at 1245, all eight above
    F(kByte, AP.DigiAprsSlot[0]).Gated(Since(1244)), F(kByte, AP.DigiAprsSlot[1]).Gated(Since(1245)),
    F(kByte, AP.DigiAprsSlot[2]).Gated(Since(1245)), F(kByte, AP.DigiAprsSlot[3]).Gated(Since(1245)),
    F(kByte, AP.DigiAprsSlot[4]).Gated(Since(1245)), F(kByte, AP.DigiAprsSlot[5]).Gated(Since(1245)),
    F(kByte, AP.DigiAprsSlot[6]).Gated(Since(1245)), F(kByte, AP.DigiAprsSlot[7]).Gated(Since(1245)),
    F(kByte, AP.AprsBsEnWait).Gated(Since(1250)), F(kByte, AP.AnaAprsBusy).Gated(Since(1255)),
    // the fields after AnaAprsBusy reach no tree section: consumed
    SKIP(U(4)).Gated(Since(1267)), SKIP(kByte).Gated(Since(1267)),
    SKIPS(8, U(4)).Gated(Since(1268)), SKIPS(8, kByte).Gated(Since(1268)),
    SKIP(kByte).Gated(Since(1283)), RepeatStep<Ctx>(32, nullptr, kCallEntry).Gated(Since(1283)),
    SKIPS(32, kByte).Gated(Since(1284)), SKIP(Text(36)).Gated(Since(1284)), SKIP(kByte).Gated(Since(1285)),
    SKIP(U(4)).Gated(Since(1285)), SKIPS(9, kByte).Gated(Since(1287)), SKIP(kByte).Gated(Since(1288)),
    SKIP(kByte).Gated(Since(1290)), SKIPS(8, U(4)).Gated(Since(1293)), SKIP(kByte).Gated(Since(1295)),
    // extended settings
    F(kByte, OX.AutoRepeaterB).Gated(Since(1240)),
    F(Scaled(4, 5), OX.AutoRepFreq0).Gated(Since(1240), LimitsFromBand),
    F(Scaled(4, 5), OX.AutoRepFreq1).Gated(Since(1240)), F(Scaled(4, 5), OX.AutoRepFreq2).Gated(Since(1240)),
    F(Scaled(4, 5), OX.AutoRepFreq3).Gated(Since(1240)),
    F(kByte, OX.BookOwnId).Gated(Since(1241)), F(kByte, OX.AprsDistanceDis).Gated(Since(1242)),
    F(kByte, OX.StartChUse).Gated(Since(1244)), F(kByte, OX.StartZone1).Gated(Since(1244)),
    F(kByte, OX.StartZone2).Gated(Since(1244)),
    F(kByte, OX.StartCurChan1).Gated(Since(1244), RESET(OX.StartCurChan1 = 250)),
    F(kByte, OX.StartCurChan2).Gated(Since(1244), RESET(OX.StartCurChan2 = 250)),
    F(kByte, OX.MenuLowPower).Gated(Since(1244)),
    F(kByte, OX.BsModeCheck).Gated(Since(1246)), F(kByte, OX.TimeBsCheck).Gated(Since(1246)),
    F(kByte, OX.BsCheckTimes).Gated(Since(1247)), F(kByte, OX.FixRomanStartOp).Gated(Since(1247)),
    F(kByte, OX.TxDimWait).Gated(Since(1248)), F(kByte, OX.DiviDisEn).Gated(Since(1250)),
    F(kByte, OX.LastHeardChanSet).Gated(Since(1250)), F(kByte, OX.ChanNameColour).Gated(Since(1254)),
    F(kByte, OX.OutRepNote).Gated(Since(1254)), F(kByte, OX.RxDimWait).Gated(Since(1254)),
    F(kByte, OX.TimeRoamOn).Gated(Since(1254)), F(kByte, OX.CurRoamZone).Gated(Since(1254)),
    F(kByte, OX.RoamEffectChanDis).Gated(Since(1255)), F(kByte, OX.FixTimeMute).Gated(Since(1255)),
    F(kByte, OX.ComVersion).Gated(Since(1256)),
    // settings named after their versions: consumed, none reaches the tree but bkpic
    SKIP(kByte).Gated(Since(1257)), SKIP(kByte).Gated(Since(1258)), SKIP(kByte).Gated(Since(1259)),
    SKIP(kByte).Gated(Since(1261)), SKIP(kByte).Gated(Since(1262)), SKIP(kByte).Gated(Since(1263)),
    SKIPS(5, kByte).Gated(Since(1264)), SKIPS(4, kByte).Gated(Since(1265)), SKIPS(4, U(4)).Gated(Since(1266)),
    SKIPS(2, kByte).Gated(Since(1269)), SKIPS(2, kByte).Gated(Since(1272)), SKIP(kByte).Gated(Since(1273)),
    F(kByte, OX.bkpic).Gated(Since(1275)), SKIPS(2, kByte).Gated(Since(1276)), SPARE(extendedSpare),
    // talker alias
    F(kByte, TA.SctTxTalkAliasEn).Gated(Since(1253)), F(kByte, TA.SctTxTalkAliasKind).Gated(Since(1253)),
    F(kByte, TA.SctRxTalkAliasDis).Gated(Since(1253)), F(kByte, TA.SctTalkAliasForm).Gated(Since(1253)),
    F(Bounded(27), TA.ExTxTalkAliasName).Gated(Since(1253), RESET(TA.ExTxTalkAliasName.AssignEnded(""))),
    // AES keys and the extra list: consumed; no section of the tree carries them
    RepeatStep<Ctx>(255, nullptr, kAesKeyShort).Gated({1260, false, 1270}),
    RepeatStep<Ctx>(255, nullptr, kAesKeyLong).Gated(Since(1270)),
    // zone bars: 16 up to 1294, 32 above; ARC4 keys; the extra list of the families that have one
    RepeatStep<Ctx>(16, nullptr, kZoneBar).Gated({1291, false, 1294}),
    RepeatStep<Ctx>(32, nullptr, kZoneBar).Gated(Since(1294)),
    RepeatStep<Ctx>(255, nullptr, kArc4Key).Gated(Since(1298)),
    ONCE(kExtraList).If(+[](const Ctx& c) { return c.version > c.layout.extraList; }),
};

constexpr S kBody[] = {ONCE(kHead), ONCE(kLists), ONCE(kTail)};

}  // namespace

bool ParseRelatedBody(FamilyStore& store, const StreamLayout& layout, std::span<const std::uint8_t> body,
                      std::string_view tag) {
  store.Size(store.capacity);
  StreamCursor in(body, TagVersion(tag));
  Ctx ctx{store.Get(), layout, in.Version()};
  try {
    RunSteps<Ctx>(ctx, in, kBody);
    if (in.AtEnd()) return true;
  } catch (const std::runtime_error&) {
  } catch (const std::out_of_range&) {
  }
  MsgBox(kStreamReadError);
  return false;
}

namespace {
// G315HT: four alarm fields of 6 bytes and six channel bytes from 1280, 2 extended bytes
// from 1280, the 4-byte digital-contact length from 1279, the extra list from 1280.
constexpr int kAlarmSpare[] = {1279, 1279, 1279, 1279, 1279, 1279};
constexpr int kChannelSpare[] = {1279, 1279, 1279, 1279, 1279, 1279};
constexpr int kExtendedSpare[] = {1279, 1279};
}  // namespace

const StreamLayout& G315HTLayout() {
  static constexpr StreamLayout layout{kAlarmSpare, kChannelSpare, 1278, kExtendedSpare, 1279};
  return layout;
}

bool G315HT_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  return ParseRelatedBody(Store(), G315HTLayout(), body, tag);
}

}  // namespace tz
