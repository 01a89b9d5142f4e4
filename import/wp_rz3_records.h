#pragma once
// The WP_RZ3 record family: the tables that the WP_RZ3 importer fills and the standard-tree
// writer reads. Declared with the fields the writer reads, in their order and widths; the
// importer adds what its file carries besides.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/records/alert_records.h"
#include "core/records/channel_records.h"
#include "core/records/contact_records.h"
#include "core/records/settings_records.h"
#include "core/records/signalling_records.h"
#include "files/g606ht_records.h"
#include "import/contact_slots.h"
#include "platform/fixed_text.h"

namespace tz {

struct WP_RZ3_Tone5Data {
  std::uint8_t UncodeAck;
  std::uint8_t UncodeToneSet;
  std::uint8_t UncodeToneCount;
  std::uint8_t UncodeToneLong;
  FixedText<6> UncodeTones;
  std::uint8_t EncodeDelay;
  std::uint8_t EndTM;
  std::uint8_t LockOutTM;
  std::uint8_t UncodeResetTime;
  std::int16_t FirstDelay;
  std::int16_t Beep;
  std::int16_t ANI_InterChar;
  std::int16_t StopTimeCode;
  std::int16_t StopTime;
  std::int16_t DecodeTime;
  std::int16_t FirstDelayAfterStop;
  std::array<::tz::Tone5Infomation2, kTone5InfoCodeCount> Tone5Infomation2;  // info codes 1 .. 16
  ::tz::Tone5Info Tone5InfoStart;
  ::tz::Tone5Info Tone5InfoEnd;
  std::array<::tz::Tone5Info, kTone5CodeCount> Tone5Info;  // encode entries 1 .. 100
  // No user-defined standard: these files do not carry one, so an import keeps the data's.
};

// The option record of the related models up to `WanderPerod`; each family adds its flag bytes.
struct RelatedOption {
  std::int16_t Beep, DSP, KeyLock, AutoPowerOff, TOT, Language, StartDspSet, Password, Step, SQL1, SQL2,
      PowerSave, VOX, VOX_Delay, ScanType, MicLevel;
  std::array<std::int16_t, kG606HTKeyFunctionCount> KeyFunction;
  std::int16_t RMV1, RMV2, STE_Type, STE_Freq, GroupTalkHold, PersonTalkHold, PreWave, Preamble, Work_FMCH,
      FM_VFO, Work_Zone1, Work_Zone2, FM_En, Record_En, FailAlarm, MonType, Lightness, AutoBKLightTime, Gps,
      MsgRing, FreqDis, FmMon, MainState, SubMode, TBST, CallRing, TmZone, TalkTips, OverVoice, VoxHeadset;
  FixedText<14> Start_Char;
  FixedText<8> Password_Char;
  std::int16_t Voice_Note, SqOnVoice, IdleWait, MissCallFilter, Boot_Sound, TalkOverPoint, MaxVol;
  std::uint8_t DigiStunKillEn, RemoteMoniEn, GpsReplyEn, ContactOutSetEn;
  FixedText<14> Start_Char2;
  std::uint8_t PfLongTime, VolNoteEn, AutoRepeater, DigiMoni, AprsUpDate;
  double AprsTxFreq;
  std::uint8_t ManDownWait, AnaHoldTime, DateDisKind;
  std::array<float, 4> VfoScanFreq;
  std::uint8_t UhfAutoRep, VhfAutoRep, CurTalkPathHold, PriZoneA, PriZoneB, EnSoundEffect, MsgOacsuSet,
      DigiMoniCc, DigiMoniId, DigiMoniSlot, LastCallDis, EarMaxVol, GpsTextUsed, RecordDelay, CallModeDisKind,
      BlueToothOn, MicInBlueTooth, SpkInBlueTooth, WtRecordNote, MeasurePeriod, BhtMicGain, BhtSpkGain,
      ChanNumDisKind, MenuDisWorkContact, WanderPerod;
};

struct WP_RZ3_Option : RelatedOption {
  // Bit 0 ForcedLock, 1 CallSignRedDis, 2 DisUnitSet, 3 Knob_Lock, 4 Keyboard_Lock,
  // 5 SideKey_Lock, 6-7 AutoRepeaterB.
  std::uint8_t Flags1;
  // Bit 0 TxLastCallDis, 1 SmsFormat, 4-7 KeyVoiceSet.
  std::uint8_t Flags2;
};

// The main record of the related models, by the family's 5-tone, option and one-touch records.
template <class Tone5, class Option, class OneKey>
struct RelatedRadioData {
  FixedText<8> Model;
  std::int16_t Band;
  FixedText<4> Version;
  Tone5 Tone5Data;
  ::tz::DTMFData DTMFData;
  ::tz::Tone2Data Tone2Data;
  Option option;
  ::tz::alert_Information alert_Information;
  OneKey OneKeyData;
};
using WP_RZ3_RadioData = RelatedRadioData<WP_RZ3_Tone5Data, WP_RZ3_Option, G606HT_OneKeyData>;

// The settings kept outside the main record.
struct WP_RZ3_OptionalEx {
  double AutoRepFreq0, AutoRepFreq1, AutoRepFreq2, AutoRepFreq3;
  std::uint8_t ResetEn, TimeTotForbid;
  // Kept from the file, read by nobody.
  std::uint8_t ExtByte1, ExtByte2, ExtByte3, ExtByte4;
  std::int16_t ExtWord1, ExtWord2;
  std::uint8_t ExtByte5;
  std::int16_t ExtWord3, ExtWord4, ExtWord5, ExtWord6, ExtWord7, ExtWord8, ExtWord9, ExtWord10, ExtWord11;
  std::uint8_t ExtByte6, ExtByte7;
  std::int32_t ExtLong;
  std::array<std::int16_t, 8> ExtList;
};

struct WP_RZ3_ChannelData {
  std::int16_t ID, Valid;
  double RX_Fre;
  std::int16_t Dup;
  double Offset_Fre;
  std::int16_t Type, Power, WN, Invert, OVIE, OacsuSet, TalkAround, Dec_Type, Dec_CTCSS, Dec_DCS, Enc_Type,
      Enc_CTCSS, Enc_DCS, Define_CTCSS;
  std::int32_t Call_ID;
  std::int16_t Own_ID, Ptt_ID, RepLock, SQLCON, ScanList, GroupID, RPGA, RPGRCODE_2T, RPGRCODE_5T, DTMFCode, CC,
      Slot, TDMA, TRUNK, BS_Mode, EMG_Key, Alone, EMG_Kind;
  FixedText<16> Name;
  std::int16_t R2ToneDecGroup;
  std::uint8_t link_measure, simplex;
};

// The channel as the WP_RZ3 file fills it: the two list references this model resolves
// later (-1 until then) and two bytes later files add, which no tree section carries.
struct WP_RZ3_Channel : WP_RZ3_ChannelData {
  std::int32_t Call_ID_Index;
  std::int16_t GroupID_Index;
  std::uint8_t ChanExt1, ChanExt2;
};

struct WP_RZ3_SelfCodeData {
  std::int16_t ID, Valid;
  std::int32_t Code;
  std::int16_t CC;
  FixedText<16> Name;
};

struct WP_RZ3_Zone {
  std::int16_t ID, Valid, CH_Count;
  std::array<std::int16_t, 250> CH_Index;
  std::int16_t CurWorkCH, CurWorkCH_Sub;
  FixedText<16> ZoneName;
};

struct WP_RZ3_ScanList {
  std::int16_t ID, Valid;
  FixedText<16> Name;
  G606HT_ScanSet ScanSet;
  std::int16_t CH_Count;
  std::array<std::int16_t, 50> Zone_Index;
  std::array<std::int16_t, 50> CH_Index;
};

// The digital contact: the twelve contact fields and what the WP_RZ3 file adds.
using WP_RZ3_DigitContact = ::tz::Contacts;

struct WP_RZ3_PreSMS {
  std::int16_t ID, Valid;
  FixedText<200> Context;
};

// The SMS text as the WP_RZ3 file fills it: its place in the list besides.
struct WP_RZ3_SMSData : WP_RZ3_PreSMS {
  std::int16_t NoteAdd;
};

struct WP_RZ3_AutoRep {
  double Offset;
  std::int16_t EnDcsCode, DeDcsCode, EnCtcSet, DeCtcSet, EnCdtSet, DeCdtSet;
};

struct WP_RZ3_RoamChannel {
  std::int16_t Valid;
  double RX_Freq, TX_Freq;
  std::uint8_t CC, Slot;
  FixedText<16> WCName;
};

struct WP_RZ3_Aprs {
  std::int16_t AprsUpDate;
  double AprsTxFreq;
  std::int16_t AprsTxDelay, AprsTxCdt, AprsCtc, AprsDcs, AprsTxSpace, AprsFixTime, AprsBeep, FixPoinsion,
      LatiDegree, LatiMinInt, LatiMinMark, LatiKind, LongtiDegree, LongtiMinInt, LongtiMinMark, LongtiKind;
  FixedText<6> DestAdd;
  std::int16_t DestId;
  FixedText<6> SourceAdd;
  std::int16_t SourceId;
  FixedText<20> GateAdd;
  FixedText<1> GpsTable;
  FixedText<1> GpsIcon;
  FixedText<60> AprsTxText;
  std::uint8_t AprsTxPower, AprsPrewave;
};

struct WP_RZ3Family {
  explicit WP_RZ3Family(std::size_t digitContacts = 0);

  WP_RZ3_RadioData RadioData{};
  WP_RZ3_OptionalEx OptionalEx{};
  bool RepeaterLimitsKept = true;  // the file keeps the four auto-repeater limits
  std::vector<WP_RZ3_Channel> Channels;           // 4002
  std::vector<WP_RZ3_SelfCodeData> SelfCode;      // 250
  std::vector<WP_RZ3_Zone> Zones;                 // 250
  std::vector<WP_RZ3_ScanList> ScanLists;         // 250
  std::vector<CommunicationUnit> CBs;             // 128
  ContactSlots Contacts;                          // 10000, made as a file reaches them
  ContactSlots DigitContacts;                     // sized by the open (160000)
  std::vector<WP_RZ3_SMSData> PreSMS;             // 100
  std::vector<Fmdata> FmChannels;                 // 101
  std::vector<GroupCallS_64> GCallList;           // 250
  std::vector<emg_codes> EMGCodes;                // 32
  std::vector<WP_RZ3_AutoRep> AutoReps;           // 250
  std::vector<Tone2_Decode> Tone2Decodes;         // 16
  G606HT_ToneTip ToneTip{};
  FixedText<32> GpsExampleText{};
  std::vector<WP_RZ3_RoamChannel> RoamChannels;   // 250
  WP_RZ3_Aprs Aprs{};
};

inline constexpr int kWP_RZ3DigitContacts = 160000;

std::string_view WP_RZ3_GetBandText(std::int16_t band);
std::string_view WP_RZ3_GetKeyName(std::int32_t key);

}  // namespace tz
