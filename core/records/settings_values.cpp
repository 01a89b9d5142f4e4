// What the fields of the general settings may hold (core/field_values.h).
//
// A choice setting holds the position of an entry of its list in the settings window (the
// stored value is the position unless a row says otherwise), so its values run from 0 to
// the list's last position. Where a list's entries depend on the installation (the receiver
// choices, the key functions a feature switch leaves out), the statement holds every entry
// any installation offers.
#include <array>
#include <cstdint>
#include <initializer_list>

#include "core/field_values.h"
#include "core/records/channel_records.h"

namespace tz {

namespace {

struct Run {
  std::int32_t First;
  std::int32_t Last;
};

// The values of runs of whole numbers, ascending, N in all.
template <std::size_t N>
consteval std::array<std::int32_t, N> Runs(std::initializer_list<Run> runs) {
  std::array<std::int32_t, N> out{};
  std::size_t n = 0;
  for (const Run& r : runs)
    for (std::int32_t v = r.First; v <= r.Last; ++v) {
      if (n == N) throw "more values than the array holds";
      out[n++] = v;
    }
  if (n != N) throw "fewer values than the array holds";
  return out;
}

// A key setting stores the position of its function in the key-function catalogue's master
// list (core/key_functions.h): 0 no function, 1..45 the coded functions, 46 and 47 the two
// functions of keys A to D, 48..59 the twelve named ones, 54 among them the one the long
// presses and the further key's short press leave out. Code 5 (position 5) is never offered,
// codes 11 and 17 (positions 10 and 16) not on a long press.
constexpr auto kShortPress = Runs<57>({{0, 4}, {6, 45}, {48, 59}});
constexpr auto kShortPressWithPair = Runs<59>({{0, 4}, {6, 59}});
constexpr auto kLongPress = Runs<54>({{0, 4}, {6, 9}, {11, 15}, {17, 45}, {48, 53}, {55, 59}});
constexpr auto kFurtherShortPress = Runs<56>({{0, 4}, {6, 45}, {48, 53}, {55, 59}});
constexpr auto kHandsetShortPress = Runs<56>({{0, 4}, {6, 45}, {49, 59}});
constexpr auto kHandsetLongPress = Runs<53>({{0, 4}, {6, 9}, {11, 15}, {17, 45}, {49, 53}, {55, 59}});

// The lock switches: bit 0 forced key lock, bits 3, 4 and 5 knob, keypad and side-key lock;
// the other bits have no place in the radio's lock byte.
constexpr std::array<std::int32_t, 16> kLockSwitches = {0,  1,  8,  9,  16, 17, 24, 25,
                                                        32, 33, 40, 41, 48, 49, 56, 57};

// A prompt tone lasts whole tens of milliseconds up to 200 (the radio counts tens).
constexpr auto kToneTimes = [] {
  std::array<std::int32_t, 21> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::int32_t>(10 * i);
  return out;
}();

// Hold times "1" .. "30" seconds, "30min" and unlimited, stored as position + 1; 0 where a
// file that does not carry them leaves them as every reader starts, all 0.
constexpr FieldValues HoldTime() { return Range(1, 32).OrFresh(0); }
// Seven display colours, eight for the standby text.
constexpr FieldValues Colour() { return Range(0, 6); }
// The VFO-scan and auto-repeater limits: a count of 10 Hz whose top byte the radio reads up
// to 3.
constexpr FieldValues CountLimit() { return DecimalRange(0.0, 671.08863); }

constexpr std::int64_t kLastZone = kZoneCount - 1;
constexpr std::int64_t kLastFmChannel = kFmChannelCount - 2;  // the last entry is the VFO
constexpr std::int64_t kLastAmChannel = kAmChannelCount - 2;

}  // namespace

TZ_STATEMENT(option, {
    {"Beep", Range(0, 10)},
    {"DSP", Flag()},
    {"KeyLock", Flag()},
    {"AutoPowerOff", Range(0, 4)},
    {"TOT", Range(0, 8)},
    // One edition offers only 0, another only 1, a third both.
    {"Language", Range(0, 1)},
    {"StartDspSet", Range(0, 2)},
    {"Password", Flag()},
    {"Step", Range(0, 9)},
    {"SQL1", Range(0, 5)},
    {"SQL2", Range(0, 5)},
    {"ScanType", Range(0, 2)},
    {"MicLevel", Range(0, 4)},
    {"RMV1", Flag()},
    {"RMV2", Flag()},
    {"STE_Type", Range(0, 5)},
    {"STE_Freq", Range(0, 2)},
    {"GroupTalkHold", HoldTime()},
    {"PersonTalkHold", HoldTime()},
    {"PreWave", Bits(8)},  // no window edits it: the radio's byte
    {"Preamble", Range(0, 60)},
    {"Work_FMCH", Range(0, kLastFmChannel)},
    {"FM_VFO", Flag()},
    {"Work_Zone1", Range(0, kLastZone)},
    {"Work_Zone2", Range(0, kLastZone)},
    {"FM_En", Range(0, 3)},  // off, FM, and with the AM receiver two AM choices
    {"Record_En", Flag()},
    {"MonType", Flag()},
    {"Lightness", Range(0, 4)},
    {"AutoBKLightTime", Range(0, 6)},
    {"Gps", Flag()},
    {"MsgRing", Flag()},
    {"FreqDis", Flag()},
    {"FmMon", Flag()},
    {"MainState", Flag()},
    {"SubMode", Flag()},
    {"TBST", Range(0, 3)},
    {"CallRing", Flag()},
    {"TmZone", Range(0, 31)},
    {"TalkTips", Range(0, 3)},
    {"OverVoice", Flag()},
    {"SqOnVoice", Range(0, 3)},
    {"IdleWait", Range(0, 11)},
    {"MissCallFilter", Flag()},
    {"Boot_Sound", Flag()},
    {"TalkOverPoint", Flag()},
    {"MaxVol", Range(0, 8)},
    {"DigiStunKillEn", Flag()},
    {"RemoteMoniEn", Flag()},
    {"GpsReplyEn", Flag()},
    {"PfLongTime", Range(0, 4)},
    {"VolNoteEn", Flag()},
    {"AutoRepeater", Range(0, 2)},
    {"DigiMoni", Range(0, 2)},
    {"DigiMoniCc", Flag()},
    {"DigiMoniId", Flag()},
    {"DigiMoniSlot", Flag()},
    {"LastCallDis", Range(0, 3)},
    {"AnaHoldTime", Range(0, 30)},
    {"DateDisKind", Flag()},
    {"GpsTextUsed", Flag()},
    {"EnSoundEffect", Flag()},
    {"VfoScanFreq0", CountLimit()},
    {"VfoScanFreq1", CountLimit()},
    {"VfoScanFreq2", CountLimit()},
    {"VfoScanFreq3", CountLimit()},
    {"UhfAutoRep", Range(0, kAutoRepFreqCount)},
    {"VhfAutoRep", Range(0, kAutoRepFreqCount)},
    {"CurTalkPathHold", Flag()},
    {"PriZoneA", Range(0, kZoneCount)},
    {"PriZoneB", Range(0, kZoneCount)},
    {"RecordDelay", Range(0, 25)},
    {"CallModeDisKind", Flag()},
    {"BlueToothOn", Flag()},
    {"MicInBlueTooth", Flag()},
    {"SpkInBlueTooth", Flag()},
    {"WtRecordNote", Flag()},
    {"MeasurePeriod", Range(5, 255).OrFresh(0)},  // the number of seconds itself
    {"BhtMicGain", Range(0, 4)},
    {"BhtSpkGain", Range(0, 4)},
    {"ChanNumDisKind", Flag()},
    {"MenuDisWorkContact", Flag()},
    {"WanderPerod", Bits(8)},
    {"Ext_Opt1", Listed(kLockSwitches)},
    {"WanderEffectWait", Range(0, 30)},
    {"Ext_Opt2", Flag()},
    // Keys 1 to 6, A to D, then their long presses. A new codeplug gives key k the function
    // at position k, which for three keys is one their lists do not offer.
    {"PfKey[0]", Listed(kShortPress)},
    {"PfKey[1]", Listed(kShortPress)},
    {"PfKey[2]", Listed(kShortPress)},
    {"PfKey[3]", Listed(kShortPress)},
    {"PfKey[4]", Listed(kShortPress)},
    {"PfKey[5]", Listed(kShortPress).OrFresh(5)},
    {"PfKey[6]", Listed(kShortPressWithPair)},
    {"PfKey[7]", Listed(kShortPressWithPair)},
    {"PfKey[8]", Listed(kShortPressWithPair)},
    {"PfKey[9]", Listed(kShortPressWithPair)},
    {"PfKey[10]", Listed(kLongPress).OrFresh(10)},
    {"PfKey[11]", Listed(kLongPress)},
    {"PfKey[12]", Listed(kLongPress)},
    {"PfKey[13]", Listed(kLongPress)},
    {"PfKey[14]", Listed(kLongPress)},
    {"PfKey[15]", Listed(kLongPress)},
    {"PfKey[16]", Listed(kLongPress).OrFresh(16)},
    {"PfKey[17]", Listed(kLongPress)},
    {"PfKey[18]", Listed(kLongPress)},
    {"PfKey[19]", Listed(kLongPress)},
    // The radio keeps one byte per character.
    {"Start_Char", TextValues(TextChars::SingleByte, 14)},
    {"Start_Char2", TextValues(TextChars::SingleByte, 14)},
    {"Password_Char", TextValues(TextChars::Digits, 8)},
})

TZ_STATEMENT(Optional_Ex, {
    {"AutoRepFreq0", CountLimit()},
    {"AutoRepFreq1", CountLimit()},
    {"AutoRepFreq2", CountLimit()},
    {"AutoRepFreq3", CountLimit()},
    {"AutoRepeaterB", Range(0, 2)},
    {"BookOwnId", Flag()},
    {"StartChUse", Flag()},
    {"StartZone1", Range(0, kLastZone)},
    {"StartZone2", Range(0, kLastZone)},
    {"StartCurChan1", Range(0, 250)},
    {"StartCurChan2", Range(0, 250)},
    {"CurRoamZone", Range(0, kRoamZoneCount - 1)},
    {"BsModeCheck", Flag()},
    {"TimeBsCheck", Range(0, 9)},
    {"BsCheckTimes", Range(0, 2)},
    {"FixRomanStartOp", Flag()},
    {"TxDimWait", Range(0, 30)},
    {"DiviDisEn", Flag()},
    {"LastHeardChanSet", Flag()},
    {"ChanNameColour", Colour()},
    {"OutRepNote", Range(0, 2)},
    {"RxDimWait", Range(0, 30)},
    {"TimeRoamOn", Flag()},
    {"OutNoteTimes", Range(0, 9)},
    {"TimeTotForbid", Bits(8)},
    {"VOX", Range(0, 3)},
    {"VoxDelay", Range(0, 25)},
    {"BhtHoldTime", Range(0, 31)},
    {"HandSpkPath", Flag()},
    {"CallSignRedDis", Colour()},
    {"DisUnitSet", Flag()},
    {"BhtPttHold", Flag()},
    {"PttSleepTime", Range(0, 4)},
    {"FanCtrl", Range(0, 2)},
    {"CurWxChan", Range(0, 9)},
    {"GpsMode", Range(0, 2)},
    // A new codeplug leaves the dialled call hold times at 0, before the first entry.
    {"DialGroupHold", HoldTime()},
    {"DialPrivateHold", HoldTime()},
    {"KeyPushS", Listed(kFurtherShortPress)},
    {"KeyPushL", Listed(kLongPress)},
    {"ChanNameColourB", Colour()},
    {"WorkCharDisColour", Range(0, 7)},
    {"DigiEmgKind", Flag()},
    {"comVersion", Flag()},
    {"bkpic", Range(0, 2)},
    {"TotPreEn", Flag()},
    {"BhtHoldDelay", Range(0, 10)},
    {"SteTime", Range(0, 99)},
    // The bytes after SteTime, by the settings window's names.
    {"SerialFun0", Flag()},        // hand operation mode
    {"ExColour1", Colour()},       // zone name colour A
    {"ExColour2", Colour()},       // zone name colour B
    {"PowerOffKind", Flag()},
    {"SmsFormat", Range(0, 2)},
    {"FmMemCh", Flag()},           // AM receiver: frequency or memory
    {"Work_AMCH", Range(0, kLastAmChannel)},
    {"AmOffsetDir", Flag()},
    {"AmSQL", Range(0, 5)},
    {"ChanInfoDis", Bits(3)},      // channel type, time slot, colour code
    {"IdleToneKind", Flag()},
    {"TimeFormat", Flag()},
    {"MicGainEx", Range(0, 4)},
    {"BhtOpt0", Listed(kHandsetShortPress)},
    {"BhtOpt1", Listed(kHandsetShortPress)},
    {"BhtOpt2", Listed(kHandsetShortPress)},
    {"BhtOpt3", Listed(kHandsetLongPress)},
    {"BhtOpt4", Listed(kHandsetLongPress)},
    {"BhtOpt5", Listed(kHandsetLongPress)},
    {"BhtOpt6", Range(0, 4)},      // handset microphone gain
    {"BhtOpt7", Range(0, 31)},
    {"BhtOpt8", Range(0, 14)},     // handset backlight time
    {"BhtOpt9", Flag()},
    {"ExByte99", Flag()},          // area squelch
    {"ExByte100", Range(0, 2)},    // repeater colour code limit
    {"ExByte102", Range(0, 2)},    // repeater slot path A
    {"ExByte103", Range(0, 2)},    // repeater slot path B
    {"ExByte104", Range(0, 9)},    // handset receive filter
    {"ExByte105", Flag()},
    {"ExByte106", Listed(kHandsetLongPress)},
    {"ExByte107", Listed(kHandsetLongPress)},
    {"ExByte108", Listed(kHandsetLongPress)},
    {"ExByte109", Range(0, 8)},    // Bluetooth voice-operated level
    {"ExByte110", Range(0, 9)},    // Bluetooth voice-operated delay
    {"ExByte111", Range(0, 9)},    // handset transmit filter
    {"ExByte112", Range(0, 32)},   // Bluetooth volume A
    {"ExByte113", Range(0, 32)},   // Bluetooth volume B
    {"PreCarrierTime", Range(0, 8)},
    {"SerialFun1", Flag()},
    {"SerialFun2", Flag()},
    {"SerialFun3", Flag()},
    {"SerialFun4", Flag()},
    {"FmMonEx", Flag()},           // FM band 87.5-108 or 76-108 MHz
})

// A prompt tone is silence (0, as a new codeplug leaves every second tone) or 300 to 3000 Hz.
TZ_STATEMENT(Opt_ToneTip, {
    {"S.Freq", Range(300, 3000).OrFresh(0)},
    {"S.Time", Listed(kToneTimes)},
    {"E.Freq", Range(300, 3000).OrFresh(0)},
    {"E.Time", Listed(kToneTimes)},
    {"O.Freq", Range(300, 3000).OrFresh(0)},
    {"O.Time", Listed(kToneTimes)},
    {"Group4.Freq", Range(300, 3000).OrFresh(0)},
    {"Group4.Time", Listed(kToneTimes)},
    {"Group5.Freq", Range(300, 3000).OrFresh(0)},
    {"Group5.Time", Listed(kToneTimes)},
})

// The talker alias itself stays in files, the radio carrying the settings after it; its text is
// stated all the same, so that no text a codeplug keeps holds a character the radio ends its
// texts at.
TZ_STATEMENT(Talk_Alias, {
    {"ExTxTalkAliasName", TextValues(TextChars::Any, 27)},
    {"SctRxTalkAliasDis", Range(0, 2)},
    {"SctTalkAliasForm", Range(0, 2)},
    {"WxAlarm", Flag()},
    {"RepMode", Flag()},
    {"KeyVoice", Bits(8)},
    {"SpkMode", Range(0, 2)},
    {"GpsAntMode", Flag()},
})

}  // namespace tz
