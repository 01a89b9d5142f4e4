/*
 * Declares plain value records and, for those made of fields, a RecordFields list that names the
 * members in file order. Code that handles records generically works from those lists, and the
 * reference rows look fields up in a record by their name as text. Three checked accessors, pf,
 * OptEx and Group, turn a number into a reference to one member, so callers read and write the
 * record in place and get a SubscriptError for a number outside the range. A change to a member
 * has to be carried through the struct, its list and, for the bytes after SteTime, the position
 * table and the editor's enum.
 */
#pragma once
// The general settings of the radio: five records that exist once each. `option` lives
// inside RadioData; `Optional_Ex`, `Opt_ToneTip`, `Talk_Alias` and the GPS template text
// stand alone. Field order and widths are the raw record file layout; reserved bytes are
// carried as they are.
//
// Several parts of the program know the later bytes of `Optional_Ex` only by position
// ("the n-th byte after SteTime"): the codeplug file stream calls them OptEx1 .. OptEx44,
// the settings editor gives them names of its own (OptExName). Both reach the one field
// through OptEx(n), so the position is written down here and nowhere else.
#include <array>
#include <cstdint>
#include <tuple>

#include "core/fields.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {

// Both the length of PfKey and the bound that pf checks, so the two cannot drift apart. A change
// also moves every byte of the raw record behind PfKey.
inline constexpr int kPfKeyCount = 20;
// Bounds OptEx and sizes kOptExFields. It has to equal the last value of OptExName, FmBandRange =
// 44, and the number of single bytes between SteTime and Reserved in Optional_Ex.
inline constexpr int kOptExCount = 44;
// Group spells out its five cases and Opt_ToneTip its five members, so changing this count alone
// changes neither of them.
inline constexpr int kToneTipGroupCount = 5;
// The length of each ToneTipGroup, and so part of the file layout: five tones of two 32-bit
// numbers make 40 bytes a group and 200 bytes for the five groups.
inline constexpr int kToneTipToneCount = 5;

// The main general settings (inside RadioData).
struct option {
  // From here to MaxVol each setting takes two bytes: 47 numbers, 94 bytes in all. Narrowing one
  // of them would shift everything behind it in the raw record.
  std::int16_t Beep;
  std::int16_t DSP;
  std::int16_t KeyLock;
  std::int16_t AutoPowerOff;
  std::int16_t TOT;
  std::int16_t Language;
  std::int16_t StartDspSet;
  std::int16_t Password;
  std::int16_t Step;
  std::int16_t SQL1;
  std::int16_t SQL2;
  std::int16_t ScanType;
  std::int16_t MicLevel;
  std::int16_t RMV1;
  std::int16_t RMV2;
  std::int16_t STE_Type;
  std::int16_t STE_Freq;
  std::int16_t GroupTalkHold;
  std::int16_t PersonTalkHold;
  std::int16_t PreWave;
  std::int16_t Preamble;
  // A slot in the FM channel list, not a number from 1: its reference row sets no base. The row
  // accepts slots below the VFO entry and wants a channel in use; when that channel leaves use,
  // the first one in use takes its place.
  std::int16_t Work_FMCH;
  std::int16_t FM_VFO;
  // A zone slot without a base, unlike PriZoneA below, which adds 1. Its reference row lets it
  // name a zone in use and moves it to the first one in use when its zone goes.
  std::int16_t Work_Zone1;
  std::int16_t Work_Zone2;
  std::int16_t FM_En;
  std::int16_t Record_En;
  std::int16_t MonType;
  std::int16_t Lightness;
  std::int16_t AutoBKLightTime;
  std::int16_t Gps;
  std::int16_t MsgRing;
  std::int16_t FreqDis;
  std::int16_t FmMon;
  std::int16_t MainState;
  std::int16_t SubMode;
  std::int16_t TBST;
  std::int16_t CallRing;
  std::int16_t TmZone;
  std::int16_t TalkTips;
  std::int16_t OverVoice;
  std::int16_t SqOnVoice;
  std::int16_t IdleWait;
  std::int16_t MissCallFilter;
  std::int16_t Boot_Sound;
  std::int16_t TalkOverPoint;
  std::int16_t MaxVol;
  // One-byte settings start here. With the 94 bytes before them, these 15 end at byte 109, which
  // is no multiple of four, so the position of the floats in memory may differ from the sum of the
  // widths. Reach fields through the list or by name, not by a computed offset.
  std::uint8_t DigiStunKillEn;
  std::uint8_t RemoteMoniEn;
  std::uint8_t GpsReplyEn;
  std::uint8_t PfLongTime;
  std::uint8_t VolNoteEn;
  std::uint8_t AutoRepeater;
  std::uint8_t DigiMoni;
  std::uint8_t DigiMoniCc;
  std::uint8_t DigiMoniId;
  std::uint8_t DigiMoniSlot;
  std::uint8_t LastCallDis;
  std::uint8_t AnaHoldTime;
  std::uint8_t DateDisKind;
  std::uint8_t GpsTextUsed;
  std::uint8_t EnSoundEffect;
  float VfoScanFreq0;
  float VfoScanFreq1;
  float VfoScanFreq2;
  float VfoScanFreq3;
  // The number of a repeater offset counted from 1, with 0 for none: slot 0 is stored as 1, slot 3
  // as 4. The offset named has to be in use, and the same holds for VhfAutoRep.
  std::uint8_t UhfAutoRep;
  std::uint8_t VhfAutoRep;
  std::uint8_t CurTalkPathHold;
  // A zone's slot plus 1, with 0 for no priority zone, so slot 9 is stored as 10. Copying a value
  // from Work_Zone1 without adding 1 would name the zone before it, and slot 0 would turn into
  // none.
  std::uint8_t PriZoneA;
  std::uint8_t PriZoneB;
  std::uint8_t RecordDelay;
  std::uint8_t CallModeDisKind;
  std::uint8_t BlueToothOn;
  std::uint8_t MicInBlueTooth;
  std::uint8_t SpkInBlueTooth;
  std::uint8_t WtRecordNote;
  std::uint8_t MeasurePeriod;
  std::uint8_t BhtMicGain;
  std::uint8_t BhtSpkGain;
  std::uint8_t ChanNumDisKind;
  std::uint8_t MenuDisWorkContact;
  std::uint8_t WanderPerod;
  std::uint8_t Ext_Opt1;
  std::uint8_t WanderEffectWait;
  std::uint8_t Ext_Opt2;
  std::array<std::uint8_t, kPfKeyCount> PfKey;
  FixedText<14> Start_Char;
  FixedText<14> Start_Char2;
  FixedText<8> Password_Char;
  std::array<std::uint8_t, 33> Reserved;
  // File-format switches of the raw record file; the radio never sees them.
  std::uint8_t Scan_Pri_Current;
  // These switches stand behind Reserved. A new setting carved out of Reserved must shorten it by
  // the same number of bytes, or the switches move and are read from the wrong place.
  std::uint8_t GroupCallS_Ext;
  std::uint8_t Contact_Compression;
  std::uint8_t RX_Contact_Compression;
  std::uint8_t File_Optimization;

  // The settings editor and the export database call the key-function bytes pf(0) .. pf(19).
  // k = 0 .. 19 (SubscriptError otherwise).
  std::uint8_t& pf(int k);
  // Shares the range check of the other overload. The cast drops const just for the call, which
  // writes nothing, and the result goes back to the caller as const.
  const std::uint8_t& pf(int k) const { return const_cast<option*>(this)->pf(k); }
};

// The index is checked while it is still signed: converted first, -1 would become a huge unsigned
// number. pf(0) is the first key byte and pf(19) the last; pf(20) throws. The reference points
// into this record and lives no longer than it does.
inline std::uint8_t& option::pf(int k) {
  if (k < 0 || k >= kPfKeyCount) throw SubscriptError("Subscript out of range");
  return PfKey[static_cast<std::size_t>(k)];
}

// The settings editor's names of the 44 bytes after SteTime, by position (1-based).
enum class OptExName : int {
  // Only the first name carries a number and the rest count on from it, so the order here is the
  // meaning: a name inserted in the middle shifts every later one to another byte. The names often
  // differ from the struct's: HsKeyFunA1 is 14 and reaches BhtOpt0, AmVfoMem is 6 and reaches
  // FmMemCh, HandOpSwitch1 is 40 and reaches SerialFun1.
  HandOpKind = 1, ZoneNameColour, ZoneNameColourB, AutoPowerOffKind, SmsFormat, AmVfoMem, CurAmChan,
  AmOffset, AmSqlLevel, ChanInfoDis, IdleChanToneEn, DateDisFormat, MicLevel2,
  HsKeyFunA1, HsKeyFunA2, HsKeyFunA3, HsKeyFunB1, HsKeyFunB2, HsKeyFunB3,
  HsMicGain, HsHiddenValue, HsBacklightTime, HsUpDownKind, AreaSql, RepCcLimit, RepModeEx,
  RepSlotPathA, RepSlotPathB, HsRxFilterLevel, HsShutdownRf, HsKeyFunC1, HsKeyFunC2, HsKeyFunC3,
  BtVoxLevel, BtVoxDelay, HsTxFilterLevel, BtVolA, BtVolB, PreWaveTime,
  HandOpSwitch1, HandOpSwitch2, HandOpSwitch3, HandOpSwitch4, FmBandRange,
};

// The extended settings.
struct Optional_Ex {
  // The four doubles take 32 bytes and the 44 single bytes up to SteTime bring the record to 76.
  // The 44 numbered bytes end at 120, and Reserved fills it up to 168.
  double AutoRepFreq0;
  double AutoRepFreq1;
  double AutoRepFreq2;
  double AutoRepFreq3;
  std::uint8_t AutoRepeaterB;
  std::uint8_t BookOwnId;
  std::uint8_t StartChUse;
  // A zone slot without a base. Unlike the work zones in option, it may go on naming a slot that
  // is not in use; when its zone is removed it moves to the first one in use.
  std::uint8_t StartZone1;
  std::uint8_t StartZone2;
  // A place in the member list of the power-on zone, not a channel slot. It means nothing without
  // StartZone1, and a change to that zone's members can make the same number stand for another
  // channel.
  std::uint8_t StartCurChan1;
  std::uint8_t StartCurChan2;
  // A roaming zone slot without a base. The channel field of the same name differs: it stores the
  // slot plus 1 and keeps 0 for off, so values cannot be copied between the two unchanged.
  std::uint8_t CurRoamZone;
  std::uint8_t BsModeCheck;
  std::uint8_t TimeBsCheck;
  std::uint8_t BsCheckTimes;
  std::uint8_t FixRomanStartOp;
  std::uint8_t TxDimWait;
  std::uint8_t DiviDisEn;
  std::uint8_t LastHeardChanSet;
  std::uint8_t ChanNameColour;
  std::uint8_t OutRepNote;
  std::uint8_t RxDimWait;
  std::uint8_t TimeRoamOn;
  std::uint8_t OutNoteTimes;
  std::uint8_t TimeTotForbid;
  std::uint8_t VOX;
  std::uint8_t VoxDelay;
  std::uint8_t BhtHoldTime;
  std::uint8_t HandSpkPath;
  std::uint8_t CallSignRedDis;
  std::uint8_t DisUnitSet;
  std::uint8_t BhtPttHold;
  std::uint8_t PttSleepTime;
  std::uint8_t FanCtrl;
  std::uint8_t CurWxChan;
  std::uint8_t GpsMode;
  std::uint8_t DialGroupHold;
  std::uint8_t DialPrivateHold;
  std::uint8_t KeyPushS;
  std::uint8_t KeyPushL;
  std::uint8_t ChanNameColourB;
  std::uint8_t WorkCharDisColour;
  std::uint8_t DigiEmgKind;
  std::uint8_t comVersion;
  std::uint8_t bkpic;
  std::uint8_t TotPreEn;
  std::uint8_t BhtHoldDelay;
  std::uint8_t SteTime;
  // OptEx1 .. OptEx44 from here on.
  std::uint8_t SerialFun0;
  std::uint8_t ExColour1;
  std::uint8_t ExColour2;
  std::uint8_t PowerOffKind;
  std::uint8_t SmsFormat;
  std::uint8_t FmMemCh;
  // The seventh byte after SteTime, which the editor calls CurAmChan. The reference rows reach it
  // by this name as the current AM channel: a slot below the VFO entry, naming a channel in use.
  std::uint8_t Work_AMCH;
  std::uint8_t AmOffsetDir;
  std::uint8_t AmSQL;
  std::uint8_t ChanInfoDis;
  std::uint8_t IdleToneKind;
  std::uint8_t TimeFormat;
  std::uint8_t MicGainEx;
  std::uint8_t BhtOpt0;
  std::uint8_t BhtOpt1;
  std::uint8_t BhtOpt2;
  std::uint8_t BhtOpt3;
  std::uint8_t BhtOpt4;
  std::uint8_t BhtOpt5;
  std::uint8_t BhtOpt6;
  std::uint8_t BhtOpt7;
  std::uint8_t BhtOpt8;
  std::uint8_t BhtOpt9;
  // The number in the name is the byte's offset by field widths: 76 bytes lie before SerialFun0
  // and this is the 24th from there, so 76 + 23 = 99. It is therefore OptEx(24), and ExByte113 is
  // OptEx(38).
  std::uint8_t ExByte99;
  std::uint8_t ExByte100;
  std::uint8_t ExByte101;
  std::uint8_t ExByte102;
  std::uint8_t ExByte103;
  std::uint8_t ExByte104;
  std::uint8_t ExByte105;
  std::uint8_t ExByte106;
  std::uint8_t ExByte107;
  std::uint8_t ExByte108;
  std::uint8_t ExByte109;
  std::uint8_t ExByte110;
  std::uint8_t ExByte111;
  std::uint8_t ExByte112;
  std::uint8_t ExByte113;
  // The numbering by offset stops here, but the positions run on: this is OptEx(39), the editor's
  // PreWaveTime, and SerialFun1 follows as 40.
  std::uint8_t PreCarrierTime;
  std::uint8_t SerialFun1;
  std::uint8_t SerialFun2;
  std::uint8_t SerialFun3;
  std::uint8_t SerialFun4;
  std::uint8_t FmMonEx;
  // Not reachable through OptEx, whose range ends at FmMonEx. Giving one of these bytes a name
  // means shortening the array by one, so that the record keeps its length.
  std::array<std::uint8_t, 48> Reserved;

  // The n-th byte after SteTime, n = 1 .. 44 (SubscriptError otherwise).
  std::uint8_t& OptEx(int n);
  // Declared here and defined below, because the body needs kOptExFields, and that table can take
  // the members' addresses only once the struct is complete.
  const std::uint8_t& OptEx(int n) const;
  // The enum does not convert to int by itself, so this overload does it and leaves the range
  // check to the int version, which also catches a number cast to OptExName by force.
  std::uint8_t& OptEx(OptExName n) { return OptEx(static_cast<int>(n)); }
  const std::uint8_t& OptEx(OptExName n) const { return OptEx(static_cast<int>(n)); }
};

// Entry n - 1 is the n-th byte after SteTime, in the order of both the struct and OptExName. The
// compiler rejects a list that is too long but fills a short one with null member pointers, which
// OptEx must not follow, so keep exactly one entry for each position.
inline constexpr std::array<std::uint8_t Optional_Ex::*, kOptExCount> kOptExFields = {
    &Optional_Ex::SerialFun0, &Optional_Ex::ExColour1, &Optional_Ex::ExColour2, &Optional_Ex::PowerOffKind,
    &Optional_Ex::SmsFormat, &Optional_Ex::FmMemCh, &Optional_Ex::Work_AMCH, &Optional_Ex::AmOffsetDir,
    &Optional_Ex::AmSQL, &Optional_Ex::ChanInfoDis, &Optional_Ex::IdleToneKind, &Optional_Ex::TimeFormat,
    &Optional_Ex::MicGainEx, &Optional_Ex::BhtOpt0, &Optional_Ex::BhtOpt1, &Optional_Ex::BhtOpt2,
    &Optional_Ex::BhtOpt3, &Optional_Ex::BhtOpt4, &Optional_Ex::BhtOpt5, &Optional_Ex::BhtOpt6,
    &Optional_Ex::BhtOpt7, &Optional_Ex::BhtOpt8, &Optional_Ex::BhtOpt9, &Optional_Ex::ExByte99,
    &Optional_Ex::ExByte100, &Optional_Ex::ExByte101, &Optional_Ex::ExByte102, &Optional_Ex::ExByte103,
    &Optional_Ex::ExByte104, &Optional_Ex::ExByte105, &Optional_Ex::ExByte106, &Optional_Ex::ExByte107,
    &Optional_Ex::ExByte108, &Optional_Ex::ExByte109, &Optional_Ex::ExByte110, &Optional_Ex::ExByte111,
    &Optional_Ex::ExByte112, &Optional_Ex::ExByte113, &Optional_Ex::PreCarrierTime, &Optional_Ex::SerialFun1,
    &Optional_Ex::SerialFun2, &Optional_Ex::SerialFun3, &Optional_Ex::SerialFun4, &Optional_Ex::FmMonEx,
};

// Going through member pointers avoids arithmetic on the address of SteTime. Traced for CurAmChan:
// n = 7 passes the check, entry 6 is Work_AMCH, and the caller gets a reference to that byte of
// this record. 0 and 45 throw before the table is read.
inline std::uint8_t& Optional_Ex::OptEx(int n) {
  if (n < 1 || n > kOptExCount) throw SubscriptError("Subscript out of range");
  return this->*kOptExFields[static_cast<std::size_t>(n - 1)];
}
inline const std::uint8_t& Optional_Ex::OptEx(int n) const { return const_cast<Optional_Ex*>(this)->OptEx(n); }

// One prompt tone: frequency in Hz (0 = no tone) and duration in milliseconds.
struct ToneTipEntry {
  std::int32_t Freq;
  std::int32_t Time;
};
using ToneTipGroup = std::array<ToneTipEntry, kToneTipToneCount>;

// Five groups of five prompt tones; the first three groups are called S, E and O.
struct Opt_ToneTip {
  // Named members in file order rather than an array of groups; Group gives access by number.
  ToneTipGroup S;
  ToneTipGroup E;
  ToneTipGroup O;
  ToneTipGroup Group4;
  ToneTipGroup Group5;

  // Group g = 0 .. 4 (SubscriptError otherwise).
  ToneTipGroup& Group(int g);
  const ToneTipGroup& Group(int g) const { return const_cast<Opt_ToneTip*>(this)->Group(g); }
};

// The number counts from 0 while the last two names count from 1, so Group(3) returns Group4 and
// Group(4) returns Group5. A negative number ends in the default case too. Only the group is
// checked here: the tone inside it is picked by the array's own operator[], which checks nothing.
inline ToneTipGroup& Opt_ToneTip::Group(int g) {
  switch (g) {
    case 0: return S;
    case 1: return E;
    case 2: return O;
    case 3: return Group4;
    case 4: return Group5;
    default: throw SubscriptError("Subscript out of range");
  }
}

// The talker alias and seven further radio settings.
struct Talk_Alias {
  std::uint8_t SctTxTalkAliasEn;
  std::uint8_t SctTxTalkAliasKind;
  FixedText<27> ExTxTalkAliasName;
  std::uint8_t SctRxTalkAliasDis;
  std::uint8_t SctTalkAliasForm;
  std::uint8_t WxAlarm;
  // A field apart from the one the editor calls RepModeEx, which is the 26th byte after SteTime,
  // ExByte101 in Optional_Ex.
  std::uint8_t RepMode;
  std::uint8_t KeyVoice;
  std::uint8_t SpkMode;
  std::uint8_t GpsAntMode;
  std::array<std::uint8_t, 95> Reserved;
};

// The GPS template text the radio sends when GpsTextUsed is on.
using GpsExampleText = FixedText<32>;

// Repeats the struct's members in their order; a member left out here is unknown to whatever works
// from the list. Names matter as well: the reference rows ask for "Work_Zone1", "PriZoneA" and
// others as text, and renaming such a field without its row stops the build.
template <> struct RecordFields<option> {
  static constexpr auto list = FieldList(
      TZ_FIELD(option, Beep), TZ_FIELD(option, DSP), TZ_FIELD(option, KeyLock), TZ_FIELD(option, AutoPowerOff),
      TZ_FIELD(option, TOT), TZ_FIELD(option, Language), TZ_FIELD(option, StartDspSet), TZ_FIELD(option, Password),
      TZ_FIELD(option, Step), TZ_FIELD(option, SQL1), TZ_FIELD(option, SQL2), TZ_FIELD(option, ScanType),
      TZ_FIELD(option, MicLevel), TZ_FIELD(option, RMV1), TZ_FIELD(option, RMV2), TZ_FIELD(option, STE_Type),
      TZ_FIELD(option, STE_Freq), TZ_FIELD(option, GroupTalkHold), TZ_FIELD(option, PersonTalkHold),
      TZ_FIELD(option, PreWave), TZ_FIELD(option, Preamble), TZ_FIELD(option, Work_FMCH), TZ_FIELD(option, FM_VFO),
      TZ_FIELD(option, Work_Zone1), TZ_FIELD(option, Work_Zone2), TZ_FIELD(option, FM_En),
      TZ_FIELD(option, Record_En), TZ_FIELD(option, MonType), TZ_FIELD(option, Lightness),
      TZ_FIELD(option, AutoBKLightTime), TZ_FIELD(option, Gps), TZ_FIELD(option, MsgRing), TZ_FIELD(option, FreqDis),
      TZ_FIELD(option, FmMon), TZ_FIELD(option, MainState), TZ_FIELD(option, SubMode), TZ_FIELD(option, TBST),
      TZ_FIELD(option, CallRing), TZ_FIELD(option, TmZone), TZ_FIELD(option, TalkTips), TZ_FIELD(option, OverVoice),
      TZ_FIELD(option, SqOnVoice), TZ_FIELD(option, IdleWait), TZ_FIELD(option, MissCallFilter),
      TZ_FIELD(option, Boot_Sound), TZ_FIELD(option, TalkOverPoint), TZ_FIELD(option, MaxVol),
      TZ_FIELD(option, DigiStunKillEn), TZ_FIELD(option, RemoteMoniEn), TZ_FIELD(option, GpsReplyEn),
      TZ_FIELD(option, PfLongTime), TZ_FIELD(option, VolNoteEn), TZ_FIELD(option, AutoRepeater),
      TZ_FIELD(option, DigiMoni), TZ_FIELD(option, DigiMoniCc), TZ_FIELD(option, DigiMoniId),
      TZ_FIELD(option, DigiMoniSlot), TZ_FIELD(option, LastCallDis), TZ_FIELD(option, AnaHoldTime),
      TZ_FIELD(option, DateDisKind), TZ_FIELD(option, GpsTextUsed), TZ_FIELD(option, EnSoundEffect),
      TZ_FIELD(option, VfoScanFreq0), TZ_FIELD(option, VfoScanFreq1), TZ_FIELD(option, VfoScanFreq2),
      TZ_FIELD(option, VfoScanFreq3), TZ_FIELD(option, UhfAutoRep), TZ_FIELD(option, VhfAutoRep),
      TZ_FIELD(option, CurTalkPathHold), TZ_FIELD(option, PriZoneA), TZ_FIELD(option, PriZoneB),
      TZ_FIELD(option, RecordDelay), TZ_FIELD(option, CallModeDisKind), TZ_FIELD(option, BlueToothOn),
      TZ_FIELD(option, MicInBlueTooth), TZ_FIELD(option, SpkInBlueTooth), TZ_FIELD(option, WtRecordNote),
      TZ_FIELD(option, MeasurePeriod), TZ_FIELD(option, BhtMicGain), TZ_FIELD(option, BhtSpkGain),
      TZ_FIELD(option, ChanNumDisKind), TZ_FIELD(option, MenuDisWorkContact), TZ_FIELD(option, WanderPerod),
      TZ_FIELD(option, Ext_Opt1), TZ_FIELD(option, WanderEffectWait), TZ_FIELD(option, Ext_Opt2),
      TZ_FIELD(option, PfKey), TZ_FIELD(option, Start_Char), TZ_FIELD(option, Start_Char2),
      TZ_FIELD(option, Password_Char), TZ_FIELD(option, Reserved), TZ_FIELD(option, Scan_Pri_Current),
      TZ_FIELD(option, GroupCallS_Ext), TZ_FIELD(option, Contact_Compression),
      TZ_FIELD(option, RX_Contact_Compression), TZ_FIELD(option, File_Optimization));
};

// Each byte after SteTime is listed under its struct name, so generic code sees those names and
// not the editor's. PfKey in option and Reserved here are single entries, although each covers
// many bytes.
template <> struct RecordFields<Optional_Ex> {
  static constexpr auto list = FieldList(
      TZ_FIELD(Optional_Ex, AutoRepFreq0), TZ_FIELD(Optional_Ex, AutoRepFreq1), TZ_FIELD(Optional_Ex, AutoRepFreq2),
      TZ_FIELD(Optional_Ex, AutoRepFreq3), TZ_FIELD(Optional_Ex, AutoRepeaterB), TZ_FIELD(Optional_Ex, BookOwnId),
      TZ_FIELD(Optional_Ex, StartChUse), TZ_FIELD(Optional_Ex, StartZone1), TZ_FIELD(Optional_Ex, StartZone2),
      TZ_FIELD(Optional_Ex, StartCurChan1), TZ_FIELD(Optional_Ex, StartCurChan2), TZ_FIELD(Optional_Ex, CurRoamZone),
      TZ_FIELD(Optional_Ex, BsModeCheck), TZ_FIELD(Optional_Ex, TimeBsCheck), TZ_FIELD(Optional_Ex, BsCheckTimes),
      TZ_FIELD(Optional_Ex, FixRomanStartOp), TZ_FIELD(Optional_Ex, TxDimWait), TZ_FIELD(Optional_Ex, DiviDisEn),
      TZ_FIELD(Optional_Ex, LastHeardChanSet), TZ_FIELD(Optional_Ex, ChanNameColour), TZ_FIELD(Optional_Ex, OutRepNote),
      TZ_FIELD(Optional_Ex, RxDimWait), TZ_FIELD(Optional_Ex, TimeRoamOn), TZ_FIELD(Optional_Ex, OutNoteTimes),
      TZ_FIELD(Optional_Ex, TimeTotForbid), TZ_FIELD(Optional_Ex, VOX), TZ_FIELD(Optional_Ex, VoxDelay),
      TZ_FIELD(Optional_Ex, BhtHoldTime), TZ_FIELD(Optional_Ex, HandSpkPath), TZ_FIELD(Optional_Ex, CallSignRedDis),
      TZ_FIELD(Optional_Ex, DisUnitSet), TZ_FIELD(Optional_Ex, BhtPttHold), TZ_FIELD(Optional_Ex, PttSleepTime),
      TZ_FIELD(Optional_Ex, FanCtrl), TZ_FIELD(Optional_Ex, CurWxChan), TZ_FIELD(Optional_Ex, GpsMode),
      TZ_FIELD(Optional_Ex, DialGroupHold), TZ_FIELD(Optional_Ex, DialPrivateHold), TZ_FIELD(Optional_Ex, KeyPushS),
      TZ_FIELD(Optional_Ex, KeyPushL), TZ_FIELD(Optional_Ex, ChanNameColourB), TZ_FIELD(Optional_Ex, WorkCharDisColour),
      TZ_FIELD(Optional_Ex, DigiEmgKind), TZ_FIELD(Optional_Ex, comVersion), TZ_FIELD(Optional_Ex, bkpic),
      TZ_FIELD(Optional_Ex, TotPreEn), TZ_FIELD(Optional_Ex, BhtHoldDelay), TZ_FIELD(Optional_Ex, SteTime),
      TZ_FIELD(Optional_Ex, SerialFun0), TZ_FIELD(Optional_Ex, ExColour1), TZ_FIELD(Optional_Ex, ExColour2),
      TZ_FIELD(Optional_Ex, PowerOffKind), TZ_FIELD(Optional_Ex, SmsFormat), TZ_FIELD(Optional_Ex, FmMemCh),
      TZ_FIELD(Optional_Ex, Work_AMCH), TZ_FIELD(Optional_Ex, AmOffsetDir), TZ_FIELD(Optional_Ex, AmSQL),
      TZ_FIELD(Optional_Ex, ChanInfoDis), TZ_FIELD(Optional_Ex, IdleToneKind), TZ_FIELD(Optional_Ex, TimeFormat),
      TZ_FIELD(Optional_Ex, MicGainEx), TZ_FIELD(Optional_Ex, BhtOpt0), TZ_FIELD(Optional_Ex, BhtOpt1),
      TZ_FIELD(Optional_Ex, BhtOpt2), TZ_FIELD(Optional_Ex, BhtOpt3), TZ_FIELD(Optional_Ex, BhtOpt4),
      TZ_FIELD(Optional_Ex, BhtOpt5), TZ_FIELD(Optional_Ex, BhtOpt6), TZ_FIELD(Optional_Ex, BhtOpt7),
      TZ_FIELD(Optional_Ex, BhtOpt8), TZ_FIELD(Optional_Ex, BhtOpt9), TZ_FIELD(Optional_Ex, ExByte99),
      TZ_FIELD(Optional_Ex, ExByte100), TZ_FIELD(Optional_Ex, ExByte101), TZ_FIELD(Optional_Ex, ExByte102),
      TZ_FIELD(Optional_Ex, ExByte103), TZ_FIELD(Optional_Ex, ExByte104), TZ_FIELD(Optional_Ex, ExByte105),
      TZ_FIELD(Optional_Ex, ExByte106), TZ_FIELD(Optional_Ex, ExByte107), TZ_FIELD(Optional_Ex, ExByte108),
      TZ_FIELD(Optional_Ex, ExByte109), TZ_FIELD(Optional_Ex, ExByte110), TZ_FIELD(Optional_Ex, ExByte111),
      TZ_FIELD(Optional_Ex, ExByte112), TZ_FIELD(Optional_Ex, ExByte113), TZ_FIELD(Optional_Ex, PreCarrierTime),
      TZ_FIELD(Optional_Ex, SerialFun1), TZ_FIELD(Optional_Ex, SerialFun2), TZ_FIELD(Optional_Ex, SerialFun3),
      TZ_FIELD(Optional_Ex, SerialFun4), TZ_FIELD(Optional_Ex, FmMonEx), TZ_FIELD(Optional_Ex, Reserved));
};

// Stands before the list of Opt_ToneTip, whose groups are arrays of this type: a specialization
// has to be declared before the first use that would instantiate it.
template <> struct RecordFields<ToneTipEntry> {
  static constexpr auto list = FieldList(TZ_FIELD(ToneTipEntry, Freq), TZ_FIELD(ToneTipEntry, Time));
};

template <> struct RecordFields<Opt_ToneTip> {
  static constexpr auto list =
      FieldList(TZ_FIELD(Opt_ToneTip, S), TZ_FIELD(Opt_ToneTip, E), TZ_FIELD(Opt_ToneTip, O),
                      TZ_FIELD(Opt_ToneTip, Group4), TZ_FIELD(Opt_ToneTip, Group5));
};

// ExTxTalkAliasName sits between single bytes, so a change of its length would move all the
// settings behind it in the file.
template <> struct RecordFields<Talk_Alias> {
  static constexpr auto list = FieldList(
      TZ_FIELD(Talk_Alias, SctTxTalkAliasEn), TZ_FIELD(Talk_Alias, SctTxTalkAliasKind),
      TZ_FIELD(Talk_Alias, ExTxTalkAliasName), TZ_FIELD(Talk_Alias, SctRxTalkAliasDis),
      TZ_FIELD(Talk_Alias, SctTalkAliasForm), TZ_FIELD(Talk_Alias, WxAlarm), TZ_FIELD(Talk_Alias, RepMode),
      TZ_FIELD(Talk_Alias, KeyVoice), TZ_FIELD(Talk_Alias, SpkMode), TZ_FIELD(Talk_Alias, GpsAntMode),
      TZ_FIELD(Talk_Alias, Reserved));
};

}  // namespace tz
