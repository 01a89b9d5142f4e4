// The TZ306 file body as a layout table on the field-stream engine, and the family's own
// tables: its band texts, key names and store.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "import/contact_blocks.h"
#include "import/field_engine.h"
#include "import/g606ht_container.h"
#include "import/related_sections.h"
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

using Ctx = RelatedCtx<TZ306Family>;
using S = Step<Ctx>;
using R = RelatedSections<Ctx>;

constexpr S kKeyFunction[] = {F(kByte, OP.pf[static_cast<std::size_t>(c.member)])};

constexpr S kHead[] = {
    F(Text(8), c.f.RadioData.Model), F(kInt16, c.f.RadioData.Band), F(Text(4), c.f.RadioData.Version),
    F(kByte, c.f.SoftEnglish),
    // 5-tone
    F(kByte, T5.UncodeAck), F(kByte, T5.UncodeToneSet), F(kByte, T5.UncodeToneCount), F(kByte, T5.UncodeToneLong),
    F(Bounded(7), T5.UncodeTones2),
    ONCE(R::kTone5Codes),
    ONCE(R::kDtmfTone2),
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
    ONCE(R::kAlarmAndKeys),
};

// ---- Channels and the lists.

constexpr S kUnused[] = {SKIP(kByte)};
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
    SKIP(kByte).Gated(Since(1020)), SKIP(kByte).Gated(Since(1024))};
constexpr S kSelfCode[] = {F(U(3), SC.Code), F(Bounded(26), SC.Name)};

constexpr S kLists[] = {
    R::ChannelTable(kChannel),
    TableStep<Ctx>(kByte, RESET(Each(c.f.SelfCode, [](G929HT_SelfCodeData& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                   })),
                   kByte, 0, CAP(SelfCode), SELECT(SC.Valid = 1), kSelfCode),
    R::kZoneTable,
    TableStep<Ctx>(kByte, RESET(Each(c.f.ScanLists, [](WP_RZ3_ScanList& r, int p) {
                     r.ID = static_cast<std::int16_t>(p + 1);
                     r.Valid = 0;
                     r.CH_Count = 0;
                     r.CH_Index.fill(-1);
                     r.Name.AssignEnded("");
                     r.ScanSet = G606HT_ScanSet{};
                   })),
                   kByte, 0, CAP(ScanLists), SELECT(SL.Valid = 1), R::kScan),
    ONCE(R::kCBsToDigitContacts), R::kFriendTable, ONCE(R::kPreSmsToTone2Decodes),
};

// ---- Alert tones, APRS with roaming, roaming zones, extended settings, keys.

constexpr S kRoamChannel[] = {F(Scaled(4, 5), RC.RX_Freq), F(Scaled(4, 5), RC.TX_Freq), F(kByte, RC.CC),
                              F(kByte, RC.Slot), F(Bounded(16), RC.WCName)};
constexpr S kDigiUpChan[] = {F(kInt16, AP.DigiUpChan[static_cast<std::size_t>(c.member)])};
constexpr S kDigiAprsSlot[] = {F(kByte, AP.DigiAprsSlot[static_cast<std::size_t>(c.member)])};
constexpr S kAprsNumber[] = {SKIP(U(4))};

// A run of `n` bytes no later step uses, present past version `after`.
constexpr S Unused(int n, int after) { return RepeatStep<Ctx>(n, nullptr, kUnused).Gated(Since(after)); }

constexpr S kTail[] = {
    RepeatStep<Ctx>(3, +[](Ctx& c, int g) { c.group = g; }, R::kToneGroup),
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
    TableStep<Ctx>(U(2), R::ResetRoamZones, kInt16, 0, CAP(RoamZones), SELECT(RZ.Valid = 1), R::kRoamZone),
    // APRS continued; the extended tables are consumed
    F(kByte, AP.AprsUpKind), F(kByte, AP.DigiAprsUpDate), F(kByte, AP.DigiUpNum), F(kByte, AP.DigiUpAttr),
    F(U(3), AP.DigiUpId), RepeatStep<Ctx>(8, MEMBER, kDigiUpChan), F(kByte, AP.AprsRoamSet),
    RepeatStep<Ctx>(8, MEMBER, kDigiAprsSlot), F(kByte, AP.AprsBsEnWait),
    RepeatStep<Ctx>(8, nullptr, kAprsNumber).Gated(Since(1013)), Unused(8, 1013),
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
    Unused(1, 1025), Unused(4, 1026), Unused(1, 1027),
    // talker alias
    F(kByte, TA.SctTxTalkAliasEn), F(kByte, TA.SctTxTalkAliasKind), F(kByte, TA.SctRxTalkAliasDis),
    F(kByte, TA.SctTalkAliasForm), F(Bounded(27), TA.ExTxTalkAliasName), Unused(5, 1001),
    // AES keys: consumed; no section of the tree carries them
    RepeatStep<Ctx>(255, nullptr, R::kAesKeyOld).Gated({1004, false, 1010}),
    RepeatStep<Ctx>(255, nullptr, R::kAesKey).Gated(Since(1010)),
};

constexpr S kBody[] = {ONCE(kHead), ONCE(kLists), ONCE(kTail)};

}  // namespace

bool TZ306_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  SizeTZ306DigitContacts(static_cast<std::int32_t>(TZ306().DigitContacts.size()));
  return ReadRelatedBody(TZ306(), std::span<const S>(kBody), body, tag);
}

}  // namespace tz
