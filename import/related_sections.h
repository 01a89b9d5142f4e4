#pragma once
// The sections of the related models' file bodies, stated once for every stream: G606HT,
// WP_RZ3, G929HT, WPRZ3X, G315HT (with G929HTII) and TZ306 (with G437HTII). A section is a
// table of steps over a stream's context; a row whose presence differs between streams takes
// its gate from the stream's SectionLayout (import/related_layout.h), and the few other
// differences (the form of an emptied text, the scan-list reset, the TZ306 option record,
// the alarm code's reading) are data of that layout too. A body file lists its sections in
// order and states only its own rows between them.
//
// Where the families' records name a member differently (the G606HT decode text, the TZ306
// key-function bytes, the tone-tip groups), a small accessor picks the family's member.
//
// The tables are written in the shorthand of import/step_macros.h, closed again at the end
// of this header; a body file opens it for its own rows after its includes.
#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/defaults.h"
#include "core/records/alert_records.h"
#include "core/records/channel_records.h"
#include "core/records/contact_records.h"
#include "core/records/settings_records.h"
#include "core/records/signalling_records.h"
#include "core/record_words.h"
#include "files/container.h"
#include "files/g606ht_records.h"
#include "files/open_notices.h"
#include "files/signalling_rows.h"
#include "files/stream_support.h"
#include "import/contact_blocks.h"
#include "import/field_engine.h"
#include "import/g606ht_container.h"
#include "import/related_layout.h"
#include "platform/prompt.h"

#include "import/step_macros.h"

namespace tz {

// The reading state of one body: the family filled, the family's run-time layout, and the
// entry, member and tone-tip group being read. `packing` is the contact-packing flag of the
// families that keep none of their own.
template <class Family, const SectionLayout& Sections>
struct RelatedCtx {
  static constexpr const SectionLayout& kLayout = Sections;
  Family& f;
  const StreamLayout& layout;
  int version = 0;
  int pos = 0;
  int member = 0;
  int group = 0;
  std::uint8_t packing = 1;
  // What the reading says of the records it could not store where the file places them.
  std::vector<std::string> said{};
};

// The spare bytes a family's run-time layout lists (SPARE): one for each gate the version
// passes.
inline void SpareBytes(std::span<const int> gates, StreamCursor& in) {
  for (int gate : gates)
    if (in.Version() > gate) in.Byte();
}

template <class T>
void Each(std::vector<T>& v, auto fn) {
  for (std::size_t p = 0; p < v.size(); ++p) fn(v[p], static_cast<int>(p));
}
inline std::size_t At(int i) { return static_cast<std::size_t>(i); }

template <class Ctx>
struct RelatedSections {
  using S = Step<Ctx>;
  static constexpr Gate G(SectionRow row) { return Ctx::kLayout.gate[row]; }

  // Runs of fields consumed and not kept.
  template <Encoding E>
  static constexpr S kSkip[] = {SKIP(E)};

  // The lists' and settings parts' window texts, which name the records an open could not store
  // where the file places them.
  static constexpr std::int32_t kChannelList = 12000, kRadioIdList = 12001, kZoneList = 12002,
                                kScanListList = 12003, kAddressBook = 12004, kContactList = 12005,
                                kRoamZoneList = 12006, kCodePairs = 12007, kPresetSms = 12012,
                                kFmChannelList = 12013, kGroupLists = 12015, kDigitContactList = 12017,
                                kOffsets = 12018, kRoamChannelList = 12019, kFiveTone = 12022, kTwoTone = 12023,
                                kDtmf = 12024, kOneTouchKeys = 12028;

  // ---- The families' own names for the same member.

  // How the family's emptied texts are kept.
  static constexpr EmptyText kEmpty = Ctx::kLayout.emptyText;
  static void StorePacking(Ctx& c, const FieldValue& v) {
    if constexpr (requires { c.f.SoftEnglish; })
      Put(c.f.SoftEnglish, v);
    else
      Put(c.packing, v);
  }
  static void PackedDefault(Ctx& c) { StorePacking(c, FieldValue{1, 1, {}}); }
  static bool Packed(const Ctx& c) {
    if constexpr (requires { c.f.SoftEnglish; })
      return c.f.SoftEnglish == 1;
    else
      return c.packing == 1;
  }
  // The 6-character decode text, kept in the 7-character one too where the family has it.
  static void ShortDecodeCode(Ctx& c, const FieldValue& v) {
    auto& t5 = T5;
    if constexpr (requires { t5.UncodeTones_Reserved; }) {
      Put(t5.UncodeTones_Reserved, v);
      t5.UncodeTones2.AssignEnded(t5.UncodeTones_Reserved.Text());
    } else {
      Put(t5.UncodeTones, v);
      if constexpr (requires { t5.UncodeTones2; }) t5.UncodeTones2.AssignEnded(t5.UncodeTones.Text());
    }
  }
  static void LongDecodeCode(Ctx& c, const FieldValue& v) {
    if constexpr (requires { T5.UncodeTones2; }) Put(T5.UncodeTones2, v);
  }
  static void KeyFunction(Ctx& c, const FieldValue& v) {
    if constexpr (requires { OP.pf; })
      Put(OP.pf[At(c.member)], v);
    else
      Put(OP.KeyFunction[At(c.member)], v);
  }
  static ToneTipEntry& Tone(Ctx& c) {
    if constexpr (requires { c.f.ToneTip.Group(0); }) {
      return c.f.ToneTip.Group(c.group)[At(c.member)];
    } else {
      static_assert(Ctx::kLayout.gate[kToneGroups45] == kNever,
                    "a family of three tone-tip groups reads no fourth and fifth: its layout must close kToneGroups45");
      ToneTipGroup* const groups[] = {&c.f.ToneTip.S, &c.f.ToneTip.E, &c.f.ToneTip.O};
      return (*groups[At(c.group)])[At(c.member)];
    }
  }

  // ---- Head and 5-tone.

  static constexpr S kInfoCode[] = {ROWS(Tone5InfoCodeRows, I2)};
  static constexpr S kEncodeCode[] = {ROWS(Tone5CodeRows, TI)};

  // The head, the 5-tone settings, the info codes, the start and end codes and the codes.
  static constexpr S kHead[] = {
      F(Text(8), c.f.RadioData.Model), F(kInt16, c.f.RadioData.Band), F(Text(4), c.f.RadioData.Version),
      FieldStep<Ctx>(kByte, StorePacking).Gated(G(kPackingByte), PackedDefault),
      F(kByte, T5.UncodeAck), F(kByte, T5.UncodeToneSet), F(kByte, T5.UncodeToneCount), F(kByte, T5.UncodeToneLong),
      FieldStep<Ctx>(Bounded(6), ShortDecodeCode).Gated(G(kShortDecodeCode)),
      FieldStep<Ctx>(Bounded(7), LongDecodeCode).Gated(G(kLongDecodeCode)),
      F(kByte, T5.EncodeDelay), F(kByte, T5.EndTM), F(kByte, T5.LockOutTM), F(kByte, T5.UncodeResetTime),
      F(kByte, T5.FirstDelay), F(kByte, T5.Beep), F(kByte, T5.ANI_InterChar), F(kByte, T5.StopTimeCode),
      F(kByte, T5.StopTime), F(kByte, T5.DecodeTime), F(kByte, T5.FirstDelayAfterStop),
      // info codes: file number k is info code k (entry k - 1)
      TableStep<Ctx>(kByte, RESET(for (auto& r : T5.Tone5Infomation2) {
                       r.CodeType = r.UncodeAck = r.ToneCount = 0;
                       r.Tones.AssignEnded("");
                       r.ToneShow.AssignEnded("");
                     }),
                     kByte, 1, PLACES(T5.Tone5Infomation2), SELECT(), kInfoCode)
          .Fixed(kFiveTone, WORDS(T5.Tone5Infomation2)),
      ROWS(Tone5EdgeCode, T5.Tone5InfoStart), ROWS(Tone5EdgeCode, T5.Tone5InfoEnd),
      TableStep<Ctx>(kByte, RESET(UnlistAll(T5.Tone5Info, kEmpty)), kByte, 1, PLACES(T5.Tone5Info), SELECT(TI.Valid = 1), kEncodeCode)
          .Fixed(kFiveTone, WORDS(T5.Tone5Info)),
  };
  // The two switch bytes of the later G929HT-shaped records.
  static constexpr S kTone5Ext[] = {F(kByte, T5.Tone5Ext1).Gated(G(kTone5Ext1)),
                                    F(kByte, T5.Tone5Ext2).Gated(G(kTone5Ext2))};

  // ---- DTMF and 2-tone.

  static constexpr S kDtmfCode[] = {F(kByte, DT.DTMFEncInfo[At(c.pos)].Length),
                                    F(Bounded(16), DT.DTMFEncInfo[At(c.pos)].Code)};
  static constexpr S kTone2Code[] = {ROWS(Tone2CodeRows, TC)};
  static constexpr S kDtmfTone2[] = {
      TableStep<Ctx>(kByte, RESET(for (auto& r : DT.DTMFEncInfo) r.Length = 0), kByte, 0, PLACES(DT.DTMFEncInfo),
                     SELECT(), kDtmfCode)
          .Fixed(kDtmf, WORDS(DT.DTMFEncInfo)),
      ROWS(DtmfTail, DT),
      // 2-tone
      ROWS(Tone2Settings, T2),
      TableStep<Ctx>(kByte, RESET(UnlistAll(T2.tone2inf, kEmpty)), kByte, 1, PLACES(T2.tone2inf), SELECT(TC.Valid = 1), kTone2Code)
          .Fixed(kTwoTone, WORDS(T2.tone2inf)),
  };

  // ---- General settings. The TZ306 record lacks the rows gated kFullOption and has its own
  // number of key-function bytes.

  static constexpr S kKeyFunction[] = {FieldStep<Ctx>(kByte, KeyFunction)};
#define FULL(row) row.Gated(G(kFullOption))
  static constexpr S kOptionToAutoRepeater[] = {
      F(kByte, OP.Beep), F(kByte, OP.DSP), F(kByte, OP.KeyLock), F(kByte, OP.AutoPowerOff), F(kByte, OP.TOT),
      F(kByte, OP.Language), F(kByte, OP.StartDspSet), F(kByte, OP.Password), F(kByte, OP.Step), F(kByte, OP.SQL1),
      F(kByte, OP.SQL2), FULL(F(kByte, OP.PowerSave)), FULL(F(kByte, OP.VOX)), FULL(F(kByte, OP.VOX_Delay)),
      F(kByte, OP.ScanType), F(kByte, OP.MicLevel),
      RepeatStep<Ctx>(Ctx::kLayout.keyFunctions, MEMBER, kKeyFunction),
      F(kByte, OP.RMV1), F(kByte, OP.RMV2), F(kByte, OP.STE_Type), F(kByte, OP.STE_Freq), F(kByte, OP.GroupTalkHold),
      F(kByte, OP.PersonTalkHold), F(kByte, OP.PreWave), F(kByte, OP.Preamble), F(kByte, OP.Work_FMCH),
      F(kByte, OP.FM_VFO), F(kByte, OP.Work_Zone1), F(kByte, OP.Work_Zone2), F(kByte, OP.FM_En),
      F(kByte, OP.Record_En), FULL(F(kByte, OP.FailAlarm)), F(kByte, OP.MonType), F(kByte, OP.Lightness),
      F(kByte, OP.AutoBKLightTime), F(kByte, OP.Gps), F(kByte, OP.MsgRing), F(kByte, OP.FreqDis), F(kByte, OP.FmMon),
      F(kByte, OP.MainState), F(kByte, OP.SubMode), F(kByte, OP.TBST), F(kByte, OP.CallRing), F(kByte, OP.TmZone),
      F(kByte, OP.TalkTips), F(kByte, OP.OverVoice), FULL(F(kByte, OP.VoxHeadset)),
      F(Bounded(14), OP.Start_Char), F(Bounded(8), OP.Password_Char),
      FULL(F(kByte, OP.Voice_Note)), F(kByte, OP.SqOnVoice), F(kByte, OP.IdleWait), F(kByte, OP.MissCallFilter),
      F(kByte, OP.Boot_Sound), F(kByte, OP.TalkOverPoint), F(kByte, OP.MaxVol),
      F(kByte, OP.DigiStunKillEn), F(kByte, OP.RemoteMoniEn), F(kByte, OP.GpsReplyEn),
      FULL(F(kByte, OP.ContactOutSetEn)), F(Bounded(14), OP.Start_Char2),
      F(kByte, OP.PfLongTime), F(kByte, OP.VolNoteEn), F(kByte, OP.AutoRepeater),
  };
  static constexpr S kOptionFromDigiMoni[] = {
      F(kByte, OP.DigiMoni), FULL(F(kByte, OP.ManDownWait)), F(kByte, OP.AnaHoldTime), F(kByte, OP.DateDisKind),
      F(Scaled(4, 5), OP.VfoScanFreq[0]), F(Scaled(4, 5), OP.VfoScanFreq[1]), F(Scaled(4, 5), OP.VfoScanFreq[2]),
      F(Scaled(4, 5), OP.VfoScanFreq[3]),
      F(kByte, OP.UhfAutoRep), F(kByte, OP.VhfAutoRep), F(kByte, OP.CurTalkPathHold), F(kByte, OP.PriZoneA),
      F(kByte, OP.PriZoneB), F(kByte, OP.EnSoundEffect), FULL(F(kByte, OP.MsgOacsuSet)), F(kByte, OP.DigiMoniCc),
      F(kByte, OP.DigiMoniId), F(kByte, OP.DigiMoniSlot), F(kByte, OP.LastCallDis), FULL(F(kByte, OP.EarMaxVol)),
      F(kByte, OP.GpsTextUsed), F(kByte, OP.RecordDelay), F(kByte, OP.CallModeDisKind),
  };
#undef FULL
  // The settings of the later records, up to WanderPerod.
  static constexpr S kLaterOption[] = {
      F(kByte, OP.BlueToothOn).Gated(G(kBlueTooth)), F(kByte, OP.MicInBlueTooth).Gated(G(kBlueTooth)),
      F(kByte, OP.SpkInBlueTooth).Gated(G(kBlueTooth)), F(kByte, OP.WtRecordNote).Gated(G(kBlueTooth)),
      F(kByte, OP.MeasurePeriod).Gated(G(kMeasurePeriod), RESET(OP.MeasurePeriod = 5)),
      F(kByte, OP.BhtMicGain).Gated(G(kBhtGains)), F(kByte, OP.BhtSpkGain).Gated(G(kBhtGains)),
      F(kByte, OP.ChanNumDisKind).Gated(G(kBhtGains)), F(kByte, OP.MenuDisWorkContact).Gated(G(kBhtGains)),
      F(kByte, OP.WanderPerod).Gated(G(kBhtGains)),
  };
  // The two flag bytes of the G929HT-shaped records.
  static constexpr S kOptionFlags[] = {F(kByte, OP.Ext_Opt1).Gated(G(kOptionExt1)),
                                       F(kByte, OP.WanderEffectWait).Gated(G(kOptionExt1)),
                                       F(kByte, OP.Ext_Opt2).Gated(G(kOptionExt2))};
  static constexpr S kOption[] = {ONCE(kOptionToAutoRepeater), ONCE(kOptionFromDigiMoni), ONCE(kLaterOption)};

  // ---- Alarm and one-touch keys (as many keys as the family's record holds).

  static constexpr S kAlarm[] = {
      F(kByte, AL.AnaKind), F(kByte, AL.ToneType), F(kByte, AL.Tone_ID), F(kByte, AL.Time), F(kByte, AL.Tx_Time),
      F(kByte, AL.Rx_Time), F(kWord, AL.AnaChan), F(kByte, AL.Set1), F(kByte, AL.Cycle), F(kByte, AL.DigiKind),
      F(kWord, AL.DigiChan), F(kByte, AL.Digi_Time), F(kByte, AL.Digi_Tx_Time), F(kByte, AL.Digi_Rx_Time),
      F(kByte, AL.Digi_Set), F(kByte, AL.Digi_Cycle), F(kByte, AL.AloneTime), F(kByte, AL.AloneProTime),
      F(kByte, AL.AloneAck), F(kByte, AL.DigiAlarmRevEn), F(kByte, AL.AlarmContact.Call_Type),
      F(Ctx::kLayout.alarmCode, AL.AlarmContact.Code),
      // the family's alarm fields nothing reads after the parse
      SPARE(alarmSpare),
  };

  static constexpr S kQuickCallId[] = {F(kWord, OK.QiuckCall[At(c.member)].Call_ID)};
  static constexpr S kQuickCall[] = {F(kByte, OK.QiuckCall[At(c.member)].Kind).Then(kQuickCallId)};
  static constexpr S kStatusText[] = {F(Bounded(32), OK.StatusInformation[At(c.pos)].Content)};
  static constexpr S kOneKey[] = {F(kByte, HK.Kind),    F(kByte, HK.MenuType), F(kByte, HK.CallAttr),
                                  F(U(2), HK.CallList), F(kByte, HK.CallKind), F(kByte, HK.Content_ID)};
  static constexpr S kOneTouch[] = {
      RepeatStep<Ctx>(kQuickCallCount, MEMBER, kQuickCall),
      TableStep<Ctx>(kByte, RESET(UnlistAll(OK.StatusInformation, kEmpty)),
                     kByte, 0, PLACES(OK.StatusInformation), SELECT(OK.StatusInformation[At(i)].Valid = 1), kStatusText)
          .Fixed(kOneTouchKeys, WORDS(OK.StatusInformation)),
      TableStep<Ctx>(kByte, RESET(for (std::size_t i = 0; i < OK.OneKeys.size(); ++i) SetDefaultOneKey(OK.OneKeys[i], i)),
                     kByte, 0, PLACES(OK.OneKeys), SELECT(), kOneKey)
          .Fixed(kOneTouchKeys, WORDS(OK.OneKeys)),
  };
  static constexpr S kAlarmAndKeys[] = {ONCE(kAlarm), ONCE(kOneTouch)};

  // ---- Channels and the lists.

  // A channel up to `simplex`; each family states its own end.
  static constexpr S kChannelStart[] = {
      F(Scaled(4, 5), CH.RX_Fre), F(kByte, CH.Dup), F(Scaled(4, 5), CH.Offset_Fre), F(kByte, CH.Type),
      F(kByte, CH.Power), F(kByte, CH.WN), F(kByte, CH.Invert), F(kByte, CH.OVIE), F(kByte, CH.OacsuSet),
      F(kByte, CH.TalkAround), F(kByte, CH.Dec_Type), F(kByte, CH.Dec_CTCSS), F(kWord, CH.Dec_DCS),
      F(kByte, CH.Enc_Type), F(kByte, CH.Enc_CTCSS), F(kWord, CH.Enc_DCS), F(kWord, CH.Define_CTCSS),
      F(U(2), CH.Call_ID), F(kByte, CH.Own_ID), F(kByte, CH.Ptt_ID), F(kByte, CH.RepLock), F(kByte, CH.SQLCON),
      F(kByte, CH.ScanList), F(kByte, CH.GroupID), F(kByte, CH.RPGA), F(kByte, CH.RPGRCODE_2T),
      F(kByte, CH.RPGRCODE_5T), F(kByte, CH.DTMFCode), F(kByte, CH.CC), F(kByte, CH.Slot), F(kByte, CH.TDMA),
      F(kByte, CH.TRUNK), F(kByte, CH.BS_Mode), F(kByte, CH.EMG_Key), F(kByte, CH.Alone), F(kByte, CH.EMG_Kind),
      F(Bounded(16), CH.Name), F(kByte, CH.R2ToneDecGroup), F(kByte, CH.link_measure).Gated(G(kLinkMeasure)),
      F(kByte, CH.simplex).Gated(G(kSimplex))};
  // The G929HT-shaped channel's APRS bytes up to `Response` (the file has AprsUpDate first).
  static constexpr S kChannelToResponse[] = {
      ONCE(kChannelStart), F(kByte, CH.AprsUpDate).Gated(G(kChannelAprs)),
      FieldStep<Ctx>(kByte, +[](Ctx& c, const FieldValue& v) {
        CH.DigiAprsUpDate = static_cast<std::uint8_t>(std::min<std::int64_t>(v.i, 1));
      }).Gated(G(kChannelAprs)),
      F(kByte, CH.AprsUpKind).Gated(G(kChannelAprs)), F(kByte, CH.DigiAprsUpNum).Gated(G(kChannelAprs)),
      F(kWord, CH.Offset_Fre_Ex).Gated(G(kOffsetEx)), F(kByte, CH.CurRoamZone).Gated(G(kChannelRoamZone)),
      F(kByte, CH.Response).Gated(G(kResponse))};
  // The channel table read by the family's channel entry.
  static constexpr S ChannelTable(std::span<const S> channel) {
    return TableStep<Ctx>(U(2), RESET(UnlistAll(c.f.Channels)),
                          kInt16, 0, CAP(Channels), SELECT(CH.Valid = 1), channel)
        .Listed(kChannelList, WORDS(c.f.Channels));
  }

  static constexpr S kSelfCode[] = {F(U(3), SC.Code), F(Bounded(16), SC.Name).Gated(G(kShortSelfName)),
                                    F(Bounded(26), SC.Name).Gated(G(kLongSelfName))};
  static constexpr S kZoneMember[] = {F(kInt16, ZN.CH_Index[At(c.member)])};
  static constexpr S kZone[] = {MembersStep<Ctx>(kByte, PLACES(ZN.CH_Index), TO(ZN.CH_Count), MEMBER, kZoneMember),
                                F(kInt16, ZN.CurWorkCH), F(kInt16, ZN.CurWorkCH_Sub), F(Bounded(16), ZN.ZoneName)};
  // The radio IDs and the zones.
  static constexpr S kSelfCodesAndZones[] = {
      TableStep<Ctx>(kByte, RESET(UnlistAll(c.f.SelfCode)),
                     kByte, 0, CAP(SelfCode), SELECT(SC.Valid = 1), kSelfCode)
          .Listed(kRadioIdList, WORDS(c.f.SelfCode)),
      TableStep<Ctx>(kByte, RESET(UnlistAll(c.f.Zones, kEmpty)),
                     kByte, 0, CAP(Zones), SELECT(ZN.Valid = 1), kZone)
          .Listed(kZoneList, WORDS(c.f.Zones)),
  };
  // One hide byte per zone in use, in zone order, after every zone entry.
  static void ReadZoneHides(Ctx& c, StreamCursor& in) {
    for (auto& z : c.f.Zones)
      if constexpr (requires { z.ZoneHide; })
        if (z.Valid == 1) z.ZoneHide = in.Byte();
  }
  static constexpr S kZoneHides[] = {CallStep<Ctx>(ReadZoneHides).Gated(G(kZoneHideBytes))};

  static constexpr S kScanMember[] = {F(kByte, SL.Zone_Index[At(c.member)]), F(kInt16, SL.CH_Index[At(c.member)])};
  static constexpr S kScan[] = {F(Bounded(16), SL.Name), F(kByte, SL.ScanSet.Scn_Mode),
                                F(kByte, SL.ScanSet.Scn_PriorityCh), F(kInt16, SL.ScanSet.Scn_PriorityCH1),
                                F(kInt16, SL.ScanSet.Scn_PriorityCH2), F(kByte, SL.ScanSet.Scn_RevertCh),
                                F(kByte, SL.ScanSet.Scn_LookBackTimeA), F(kByte, SL.ScanSet.Scn_LookBackTimeB),
                                F(kByte, SL.ScanSet.Scn_DropoutDelay), F(kByte, SL.ScanSet.Scn_DwellTime),
                                MembersStep<Ctx>(kByte, PLACES(SL.CH_Index), TO(SL.CH_Count), MEMBER, kScanMember)};
  static constexpr S kCB[] = {F(kByte, CB.Num), F(kCounted, CB.CallID), F(Bounded(15), CB.CBName)};
  static constexpr S kContact[] = {F(kByte, CT.Call_Type),  F(U(4), CT.Code),           F(kByte, CT.Ring),
                                   F(Bounded(16), CT.Name), F(Bounded(15), CT.City),    F(Bounded(8), CT.CallSign),
                                   F(Bounded(16), CT.Prov), F(Bounded(16), CT.Country), F(Bounded(16), CT.Remarks)};
  static void UnpackDigitContacts(Ctx& c, std::span<const std::uint8_t> b) {
    // The block's records come without a mark and so do the slots it reaches unused: only
    // the slots reached before it can hold one, so they are cleared first, not every slot
    // the block wrote passed over again.
    ClearFriendMarks(c.f.DigitContacts);
    const std::int32_t last = UnpackBlock(c.f.DigitContacts, b, &c.said, kDigitContactList);
    if constexpr (requires { c.f.LastDigitSlot; }) c.f.LastDigitSlot = last;
  }
  static bool ShortDigitBlock(const Ctx& c) { return c.version <= c.layout.longDigitBlock; }
  static bool LongDigitBlock(const Ctx& c) { return c.version > c.layout.longDigitBlock; }
  // Scan lists, address book, contacts (plain or packed), digital contacts and friend marks.
  static constexpr S kScanToFriends[] = {
      TableStep<Ctx>(kByte, RESET(Each(c.f.ScanLists, [](auto& r, int p) { UnlistedEntry(r, p, kEmpty, Ctx::kLayout.zeroScanSet); })),
                     kByte, 0, CAP(ScanLists), SELECT(SL.Valid = 1), kScan)
          .Listed(kScanListList, WORDS(c.f.ScanLists)),
      TableStep<Ctx>(kByte, RESET(UnlistAll(c.f.CBs)),
                     kByte, 0, CAP(CBs), SELECT(CB.Valid = 1), kCB)
          .Listed(kAddressBook, WORDS(c.f.CBs)),
      TableStep<Ctx>(U(2), RESET(ResetContacts(c.f.Contacts, false)), kInt16, 0, CAP(Contacts),
                     SELECT(CT.Valid = 1), kContact)
          .Listed(kContactList, WORDS(c.f.Contacts))
          .If(+[](const Ctx& c) { return !Packed(c); }),
      PackedStep<Ctx>(RESET(ResetContacts(c.f.Contacts, false)),
                      +[](Ctx& c, std::span<const std::uint8_t> b) { UnpackBlock(c.f.Contacts, b, &c.said, kContactList); })
          .If(Packed),
      PackedStep<Ctx>(RESET(ResetContacts(c.f.DigitContacts)), UnpackDigitContacts, U(3)).If(ShortDigitBlock),
      PackedStep<Ctx>(RESET(ResetContacts(c.f.DigitContacts)), UnpackDigitContacts, U(4)).If(LongDigitBlock),
      // friend marks name 0-based slots
      TableStep<Ctx>(U(2), nullptr, U(3), 0, CAP(DigitContacts),
                     SELECT(c.f.DigitContacts.SetFriendMark(At(i))), std::span<const S>{})
          .Gated(G(kFriends)),
  };

  static constexpr S kPreSms[] = {F(Bounded(200), PS.Context)};
  static constexpr S kFm[] = {F(kByte, FM.Scan), F(Scaled(2, 2), FM.RxFre)};
  static constexpr S kGroupMember[] = {F(U(2), GL.G_Call[At(c.member)])};
  static constexpr S kGroup[] = {
      F(Bounded(35), GL.G_Name),
      MembersStep<Ctx>(kByte, PLACES(GL.G_Call), TO(GL.G_Count), MEMBER, kGroupMember)};
  static constexpr S kEmg[] = {F(U(2), EC.Code_N), F(U(2), EC.Code_E)};
  // Messages, FM channels, group lists and code pairs.
  static constexpr S kMessagesToCodes[] = {
      TableStep<Ctx>(kByte, RESET(UnlistAll(c.f.PreSMS)),
                     kByte, 0, CAP(PreSMS), SELECT(PS.Valid = 1), kPreSms)
          .Listed(kPresetSms, WORDS(c.f.PreSMS)),
      TableStep<Ctx>(kByte, RESET(UnlistAll(c.f.FmChannels)),
                     kByte, 0, CAP(FmChannels), SELECT(FM.Valid = 1), kFm)
          .Listed(kFmChannelList, WORDS(c.f.FmChannels)),
      TableStep<Ctx>(kByte, RESET(UnlistAll(c.f.GCallList, kEmpty)),
                     kByte, 0, CAP(GCallList), SELECT(GL.Valid = 1), kGroup)
          .Listed(kGroupLists, WORDS(c.f.GCallList)),
      TableStep<Ctx>(kByte, RESET(for (emg_codes& r : c.f.EMGCodes) r.Code_N = r.Code_E = 0xFFFF), kByte, 0,
                     CAP(EMGCodes), SELECT(), kEmg)
          .Fixed(kCodePairs, WORDS(c.f.EMGCodes)),
  };
  // The repeater offsets of the families that keep one frequency each.
  static constexpr S kAutoRep[] = {F(Scaled(3, 5), c.f.AutoRepFreqs[At(c.pos)])};
  static constexpr S kAutoRepFreqs[] = {
      TableStep<Ctx>(kByte, RESET(std::fill(c.f.AutoRepFreqs.begin(), c.f.AutoRepFreqs.end(), 0.0)), kByte, 0,
                     CAP(AutoRepFreqs), SELECT(), kAutoRep)
          .Fixed(kOffsets, WORDS(c.f.AutoRepFreqs))};
  static constexpr S kTone2Decode[] = {F(Scaled(2, 1), TD.FirstTone), F(Scaled(2, 1), TD.SecondTone),
                                       F(kByte, TD.Decode_ACK), F(Bounded(16), TD.ToneShow)};
  // The 2-tone decodes (numbered from 0, unlike the other lists), the tone-tip groups and the
  // GPS text.
  static constexpr S kTone[] = {F(U(2), Tone(c).Freq), F(U(2), Tone(c).Time)};
  static constexpr S kToneGroup[] = {RepeatStep<Ctx>(kToneTipToneCount, MEMBER, kTone)};
  static constexpr S kTone2DecodesToGps[] = {
      TableStep<Ctx>(kByte, RESET(UnlistAll(c.f.Tone2Decodes, kEmpty)),
                     kByte, 0, CAP(Tone2Decodes), SELECT(TD.Valid = 1), kTone2Decode)
          .Listed(kTwoTone, WORDS(c.f.Tone2Decodes)),
      RepeatStep<Ctx>(3, +[](Ctx& c, int g) { c.group = g; }, kToneGroup),
      RepeatStep<Ctx>(2, +[](Ctx& c, int g) { c.group = 3 + g; }, kToneGroup).Gated(G(kToneGroups45)),
      F(Bounded(32), c.f.GpsExampleText),
  };

  // ---- APRS with roaming, roaming zones, extended settings, talker alias, keys.

  static constexpr S kRoamChannel[] = {
      F(Scaled(4, 5), RC.RX_Freq), F(Scaled(4, 5), RC.TX_Freq),
      F(kByte, RC.CC).Gated(G(kRoamCcSlot), RESET(RC.CC = 16)),
      F(kByte, RC.Slot).Gated(G(kRoamCcSlot), RESET(RC.Slot = 2)),
      F(Bounded(16), RC.WCName).Gated(G(kRoamName), RESET(RC.WCName.AssignEnded("")))};
  static void ResetRoamChannels(Ctx& c) { UnlistAll(c.f.RoamChannels); }
  // The APRS record up to the roaming channels.
  static constexpr S kAprs[] = {
      F(kByte, AP.AprsUpDate), F(Scaled(4, 5), AP.AprsTxFreq), F(kByte, AP.AprsTxDelay), F(kByte, AP.AprsTxCdt),
      F(kByte, AP.AprsCtc), F(kWord, AP.AprsDcs), F(kByte, AP.AprsTxSpace), F(kByte, AP.AprsFixTime),
      F(kByte, AP.AprsBeep), F(kByte, AP.FixPoinsion), F(kByte, AP.LatiDegree), F(kByte, AP.LatiMinInt),
      F(kByte, AP.LatiMinMark), F(kByte, AP.LatiKind), F(kByte, AP.LongtiDegree), F(kByte, AP.LongtiMinInt),
      F(kByte, AP.LongtiMinMark), F(kByte, AP.LongtiKind), F(Bounded(6), AP.DestAdd), F(kByte, AP.DestId),
      F(Bounded(6), AP.SourceAdd), F(kByte, AP.SourceId), F(Bounded(20), AP.GateAdd), F(Text(1), AP.GpsTable),
      F(Text(1), AP.GpsIcon), F(Bounded(60), AP.AprsTxText),
      F(kByte, AP.AprsTxPower).Gated(G(kAprsPower)), F(kByte, AP.AprsPrewave).Gated(G(kAprsPower)),
      TableStep<Ctx>(U(2), ResetRoamChannels, kInt16, 0, CAP(RoamChannels), SELECT(RC.Valid = 1), kRoamChannel)
          .Listed(kRoamChannelList, WORDS(c.f.RoamChannels))
          .Gated(G(kAprsPower), ResetRoamChannels),
  };

  static constexpr S kRoamMember[] = {F(kByte, RZ.RomaCH_Index[At(c.member)])};
  static constexpr S kRoamZone[] = {
      F(Bounded(16), RZ.Name),
      MembersStep<Ctx>(kByte, PLACES(RZ.RomaCH_Index), TO(RZ.RomaCH_Count), MEMBER, kRoamMember)};
  static void ResetRoamZones(Ctx& c) { UnlistAll(c.f.RoamZones); }
  static constexpr S kDigiUpChan[] = {F(kWord, AP.DigiUpChan[At(c.member)]).Gated(G(kAprsDigital))};
  // The roaming zones (reset on every file) and the APRS extension up to the analog busy check.
  static constexpr S kRoamZonesToAprsBusy[] = {
      TableStep<Ctx>(U(2), ResetRoamZones, kInt16, 0, CAP(RoamZones), SELECT(RZ.Valid = 1), kRoamZone)
          .Listed(kRoamZoneList, WORDS(c.f.RoamZones))
          .Gated(G(kRoamZones), ResetRoamZones),
      F(kByte, AP.AprsUpKind).Gated(G(kAprsDigital)), F(kByte, AP.DigiAprsUpDate).Gated(G(kAprsDigital)),
      F(kByte, AP.DigiUpNum).Gated(G(kAprsDigital), RESET(AP.DigiUpNum = 1)),
      F(kByte, AP.DigiUpAttr).Gated(G(kAprsDigital)),
      F(U(3), AP.DigiUpId).Gated(G(kAprsDigital), RESET(AP.DigiUpId = 1)),
      RepeatStep<Ctx>(8, MEMBER, kDigiUpChan),
      F(kByte, AP.AprsRoamSet).Gated(G(kAprsRoamSet)),
      // DigiAprsSlot: slot 0 alone at first, all eight later
      F(kByte, AP.DigiAprsSlot[0]).Gated(G(kAprsSlot0)), F(kByte, AP.DigiAprsSlot[1]).Gated(G(kAprsSlots)),
      F(kByte, AP.DigiAprsSlot[2]).Gated(G(kAprsSlots)), F(kByte, AP.DigiAprsSlot[3]).Gated(G(kAprsSlots)),
      F(kByte, AP.DigiAprsSlot[4]).Gated(G(kAprsSlots)), F(kByte, AP.DigiAprsSlot[5]).Gated(G(kAprsSlots)),
      F(kByte, AP.DigiAprsSlot[6]).Gated(G(kAprsSlots)), F(kByte, AP.DigiAprsSlot[7]).Gated(G(kAprsSlots)),
      F(kByte, AP.AprsBsEnWait).Gated(G(kAprsBsEnWait)), F(kByte, AP.AnaAprsBusy).Gated(G(kAnaAprsBusy)),
  };

  // Files before the repeater limits were stored do not keep them: the tree leaves them out,
  // so they take a fresh start's values of the band the open ends on (its limits, the VHF
  // pair first), whatever band was current before.
  static void LimitsNotKept(Ctx& c) { c.f.RepeaterLimitsKept = false; }
  // The extended settings up to `ComVersion`.
  static constexpr S kExtended[] = {
      F(kByte, OX.AutoRepeaterB).Gated(G(kRepeaterLimits)),
      F(Scaled(4, 5), OX.AutoRepFreq0).Gated(G(kRepeaterLimits), LimitsNotKept),
      F(Scaled(4, 5), OX.AutoRepFreq1).Gated(G(kRepeaterLimits)),
      F(Scaled(4, 5), OX.AutoRepFreq2).Gated(G(kRepeaterLimits)),
      F(Scaled(4, 5), OX.AutoRepFreq3).Gated(G(kRepeaterLimits)),
      F(kByte, OX.BookOwnId).Gated(G(kBookOwnId)), F(kByte, OX.AprsDistanceDis).Gated(G(kAprsDistance)),
      F(kByte, OX.StartChUse).Gated(G(kStartChannels)), F(kByte, OX.StartZone1).Gated(G(kStartChannels)),
      F(kByte, OX.StartZone2).Gated(G(kStartChannels)),
      F(kByte, OX.StartCurChan1).Gated(G(kStartChannels), RESET(OX.StartCurChan1 = 250)),
      F(kByte, OX.StartCurChan2).Gated(G(kStartChannels), RESET(OX.StartCurChan2 = 250)),
      F(kByte, OX.MenuLowPower).Gated(G(kMenuLowPower)),
      F(kByte, OX.BsModeCheck).Gated(G(kBsCheck)), F(kByte, OX.TimeBsCheck).Gated(G(kBsCheck)),
      F(kByte, OX.BsCheckTimes).Gated(G(kBsCheckTimes)), F(kByte, OX.FixRomanStartOp).Gated(G(kBsCheckTimes)),
      F(kByte, OX.TxDimWait).Gated(G(kTxDimWait)), F(kByte, OX.DiviDisEn).Gated(G(kLastHeard)),
      F(kByte, OX.LastHeardChanSet).Gated(G(kLastHeard)), F(kByte, OX.ChanNameColour).Gated(G(kChanNameColour)),
      F(kByte, OX.OutRepNote).Gated(G(kChanNameColour)), F(kByte, OX.RxDimWait).Gated(G(kChanNameColour)),
      F(kByte, OX.TimeRoamOn).Gated(G(kChanNameColour)), F(kByte, OX.CurRoamZone).Gated(G(kChanNameColour)),
      F(kByte, OX.RoamEffectChanDis).Gated(G(kRoamEffect)), F(kByte, OX.FixTimeMute).Gated(G(kRoamEffect)),
      F(kByte, OX.ComVersion).Gated(G(kComVersion)),
  };
  // The APRS fields after the analog busy check (after AprsBsEnWait where the stream has no
  // busy check).
  static constexpr S kRxFilter[] = {F(kByte, RF.FilterEn), F(Text(6), RF.FilterCall)};
  static constexpr S kRxFilterSsid[] = {F(kByte, RF.FilterSsid)};
  static constexpr S kDigiUpId1[] = {F(U(4), AP.DigiUpId1[At(c.member)])};
  static constexpr S kDigiUpAttr1[] = {F(kByte, AP.DigiUpAttr1[At(c.member)])};
  static constexpr S kAprsExtFlag[] = {F(kByte, AP.AprsExtFlags[At(c.member)])};
  static constexpr S kAprsFreq[] = {F(Scaled(4, 5), AP.AprsFreqs[At(c.member)])};
  // The rows of these fields; the file's version holds each where its gate opens.
  static constexpr SectionRow kAprsTailRows[] = {kAprsExtId,   kDigiUpIds,    kRxFilters, kRxFilterSsids, kAprsExtLong,
                                                 kAprsExtFlags, kAprsExtB,     kAprsExtC,  kAprsFreqs,     kAprsExtD};
  static void NoteAprsRowsHeld(Ctx& c, StreamCursor&) {
    for (SectionRow row : kAprsTailRows) c.f.AprsRowsHeld[row] = G(row).Open(c.version);
  }
  static constexpr S kAprsTail[] = {
      CallStep<Ctx>(NoteAprsRowsHeld),
      F(U(4), AP.AprsExtId).Gated(G(kAprsExtId)), F(kByte, AP.AprsExtAttr).Gated(G(kAprsExtId)),
      RepeatStep<Ctx>(8, MEMBER, kDigiUpId1).Gated(G(kDigiUpIds)),
      RepeatStep<Ctx>(8, MEMBER, kDigiUpAttr1).Gated(G(kDigiUpIds)),
      F(kByte, AP.RxFilterOn).Gated(G(kRxFilters)), RepeatStep<Ctx>(32, MEMBER, kRxFilter).Gated(G(kRxFilters)),
      RepeatStep<Ctx>(32, MEMBER, kRxFilterSsid).Gated(G(kRxFilterSsids)),
      F(Text(36), AP.GateAddEx).Gated(G(kRxFilterSsids)),
      F(kByte, AP.AprsExtWord).Gated(G(kAprsExtLong)), F(U(4), AP.AprsExtLong).Gated(G(kAprsExtLong)),
      RepeatStep<Ctx>(9, MEMBER, kAprsExtFlag).Gated(G(kAprsExtFlags)), F(kByte, AP.AprsExtB).Gated(G(kAprsExtB)),
      F(kByte, AP.AprsExtC).Gated(G(kAprsExtC)), RepeatStep<Ctx>(8, MEMBER, kAprsFreq).Gated(G(kAprsFreqs)),
      F(kByte, AP.AprsExtD).Gated(G(kAprsExtD)),
  };
  // The extended settings after ComVersion, in the G929HT numbering; the bytes after V1278
  // only where the stream has them, and then the family's spare bytes.
  static bool LateOptEx(const Ctx&) { return Ctx::kLayout.gate[kOptExLate] != kNever; }
#define B_(n) F(kByte, OX.OptExB[n - 1])
#define LATE(n, v) B_(n).Gated(From(v)).If(LateOptEx)
  static constexpr S kExtendedTail[] = {
      B_(1).Gated(From(1258)), B_(2).Gated(From(1259)), B_(3).Gated(From(1260)), B_(4).Gated(From(1262)),
      B_(5).Gated(From(1263)), B_(6).Gated(From(1264)), B_(7).Gated(From(1265)), B_(8).Gated(From(1265)),
      B_(9).Gated(From(1265)), B_(10).Gated(From(1265)), B_(11).Gated(From(1265)), B_(12).Gated(From(1266)),
      B_(13).Gated(From(1266)), B_(14).Gated(From(1266)), B_(15).Gated(From(1266)),
      F(Scaled(4, 5), OX.OptExFreq[0]).Gated(From(1267)), F(Scaled(4, 5), OX.OptExFreq[1]).Gated(From(1267)),
      F(Scaled(4, 5), OX.OptExFreq[2]).Gated(From(1267)), F(Scaled(4, 5), OX.OptExFreq[3]).Gated(From(1267)),
      B_(16).Gated(From(1270)), B_(17).Gated(From(1270)), B_(18).Gated(From(1273)), B_(19).Gated(From(1273)),
      B_(20).Gated(From(1274)), F(kByte, OX.bkpic).Gated(From(1276)), B_(21).Gated(From(1277)),
      B_(22).Gated(From(1277)), LATE(23, 1279), LATE(24, 1279), LATE(25, 1279),
      // out of order in the file: 26, 31, 32, then 27 to 30
      LATE(26, 1281), LATE(31, 1291), LATE(32, 1298), LATE(27, 1288), LATE(28, 1288), LATE(29, 1288), LATE(30, 1288),
      SPARE(extendedSpare),
  };
#undef LATE
#undef B_
  static constexpr S kTalkAlias[] = {
      F(kByte, TA.SctTxTalkAliasEn).Gated(G(kTalkAliasFields)), F(kByte, TA.SctTxTalkAliasKind).Gated(G(kTalkAliasFields)),
      F(kByte, TA.SctRxTalkAliasDis).Gated(G(kTalkAliasFields)), F(kByte, TA.SctTalkAliasForm).Gated(G(kTalkAliasFields)),
      F(Bounded(27), TA.ExTxTalkAliasName).Gated(G(kTalkAliasFields), RESET(TA.ExTxTalkAliasName.AssignEnded(""))),
  };
  // AES keys (the key text, its number and its key number), position-based zones (ten bytes
  // and a 2-byte radius) and ARC4 keys (a number and ten digits): consumed; no section of
  // the tree carries them.
  static constexpr S kShortAesKey[] = {SKIP(Text(32)), SKIP(kByte), SKIP(kByte)};
  static constexpr S kLongAesKey[] = {SKIP(Text(64)), SKIP(kByte), SKIP(kByte)};
  static constexpr S kZoneBar[] = {RepeatStep<Ctx>(10, nullptr, kSkip<kByte>), SKIP(U(2))};
  static constexpr S kArc4Key[] = {SKIP(kByte), SKIP(Text(10))};
  static constexpr S kKeysAndZoneBars[] = {
      RepeatStep<Ctx>(255, nullptr, kShortAesKey).Gated(G(kShortAesKeys)),
      RepeatStep<Ctx>(255, nullptr, kLongAesKey).Gated(G(kLongAesKeys)),
      RepeatStep<Ctx>(16, nullptr, kZoneBar).Gated(G(kZoneBars16)),
      RepeatStep<Ctx>(32, nullptr, kZoneBar).Gated(G(kZoneBars32)),
      RepeatStep<Ctx>(255, nullptr, kArc4Key).Gated(G(kArc4Keys)),
  };

  // ---- The G929HT-shaped streams (G929HT, WPRZ3X, G315HT, TZ306) read these alike: the head
  // to the one-touch keys, and the lists after the channel table up to the APRS extension.
  static constexpr S kRelatedHead[] = {ONCE(kHead),   ONCE(kTone5Ext),     ONCE(kDtmfTone2),
                                       ONCE(kOption), ONCE(kOptionFlags), ONCE(kAlarmAndKeys)};
  static constexpr S kRelatedLists[] = {
      ONCE(kSelfCodesAndZones), ONCE(kZoneHides),       ONCE(kScanToFriends), ONCE(kMessagesToCodes),
      ONCE(kAutoRepFreqs),      ONCE(kTone2DecodesToGps), ONCE(kAprs),        ONCE(kRoamZonesToAprsBusy)};
};

// Walks a body table over `body` of version tag `tag` into `family`; true when the body was
// consumed exactly, else "Get_FileData_Ver_Error" is shown. A file the tables cannot read
// fails the engine with StreamError; any other exception is a fault of the program, not of
// the file, and goes on to the caller as it is.
template <class Ctx, class Family>
[[nodiscard]] bool ReadRelatedBody(Family& family, const StreamLayout& layout, std::span<const Step<Ctx>> steps,
                     std::span<const std::uint8_t> body, std::string_view tag) {
  StreamCursor in(body, TagVersion(tag));
  Ctx ctx{family, layout, in.Version()};
  bool bytesLeft = false;
  try {
    RunSteps<Ctx>(ctx, in, steps);
    if (in.AtEnd()) {
      // Said only of a file that opens.
      if constexpr (requires { ctx.said; }) HoldOpenRecords(std::move(ctx.said));
      return true;
    }
    bytesLeft = true;
  } catch (const StreamError&) {
  }
  // The body follows the container's tag and length in the file.
  MsgBox(StreamRefusalText(kStreamReadError, static_cast<std::int64_t>(in.Pos()), bytesLeft));
  return false;
}

}  // namespace tz

#include "import/step_macros_end.h"
