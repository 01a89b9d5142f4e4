#pragma once
// What every stated field may hold, written here from the descriptions of the records, the
// radio's layout, the editors' lists and the files, apart from the statement of values
// (core/records/*_values.cpp): each row the values as those descriptions give them, so that a
// wrong row of the statement shows against it (field_values_table_test.cpp). A row whose
// descriptions would lose or change data carries the values the statement holds instead, and
// says why.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "core/field_values.h"

namespace tz::test {

// A field's values as written here: whole numbers in runs, a decimal span (with 0 for "not
// set" where the field takes it), or a text's characters and length.
struct WrittenValues {
  FieldValues::Form Form = FieldValues::Form::Whole;
  std::vector<std::pair<std::int64_t, std::int64_t>> Runs;  // whole numbers, first .. last each
  double Low = 0;
  double High = 0;
  bool OrZero = false;  // a decimal that holds 0 as well
  TextChars Chars = TextChars::Any;
  int Length = 0;

  bool Holds(std::int64_t v) const {
    for (const auto& [first, last] : Runs)
      if (v >= first && v <= last) return true;
    return false;
  }
  // The values of both.
  WrittenValues operator|(const WrittenValues& o) const {
    WrittenValues out = *this;
    out.Runs.insert(out.Runs.end(), o.Runs.begin(), o.Runs.end());
    return out;
  }
  WrittenValues OrZeroToo() const {
    WrittenValues out = *this;
    out.OrZero = true;
    return out;
  }
};

// The whole numbers first .. last.
inline WrittenValues Span(std::int64_t first, std::int64_t last) {
  WrittenValues v;
  v.Runs.push_back({first, last});
  return v;
}
inline WrittenValues One(std::int64_t value) { return Span(value, value); }
inline WrittenValues OffOn() { return Span(0, 1); }
// A list whose entries are stored as their positions: 0 .. entries - 1.
inline WrittenValues Positions(int entries) { return Span(0, entries - 1); }
inline WrittenValues Mhz(double low, double high) {
  WrittenValues v;
  v.Form = FieldValues::Form::Decimal;
  v.Low = low;
  v.High = high;
  return v;
}
inline WrittenValues Chars(TextChars chars, int length) {
  WrittenValues v;
  v.Form = FieldValues::Form::Text;
  v.Chars = chars;
  v.Length = length;
  return v;
}

struct WrittenRow {
  std::string_view Record;  // the record type ("ChannelData"), "DigitContacts" for the packed form
  std::string_view Field;   // as the statement names it
  WrittenValues Values;
};

namespace written {

// The key-function catalogue: the master list holds "no function", the codes 1 to 46 but 7
// (which has no function), the two functions of keys A to D, then twelve named functions; a
// key stores the master position of its function.
inline std::int64_t CodePosition(int code) { return code < 7 ? code : code - 1; }
constexpr std::int64_t kPairFirst = 46;   // the first function of keys A to D
constexpr std::int64_t kNamedFirst = 48;  // the first of the twelve named functions
// A key list: no function, every code but the ones left out, then the named functions
// `named` (0 .. 11) and, for keys A to D, the pair.
inline WrittenValues KeyList(std::initializer_list<int> leftOut, std::initializer_list<int> named, bool pair = false) {
  WrittenValues v = One(0);
  for (int code = 1; code <= 46; ++code) {
    bool out = code == 7;
    for (int l : leftOut) out = out || l == code;
    if (!out) v = v | One(CodePosition(code));
  }
  if (pair) v = v | Span(kPairFirst, kPairFirst + 1);
  for (int n : named) v = v | One(kNamedFirst + n);
  return v;
}
inline WrittenValues ShortPress() { return KeyList({5}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}); }
inline WrittenValues ShortPressWithPair() { return KeyList({5}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, true); }
// The long presses leave out codes 11 and 17 and the seventh named function.
inline WrittenValues LongPress() { return KeyList({5, 11, 17}, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11}); }
inline WrittenValues FurtherShortPress() { return KeyList({5}, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11}); }
// The handset's keys offer the named functions from the second on.
inline WrittenValues HandsetShortPress() { return KeyList({5}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}); }
inline WrittenValues HandsetLongPress() { return KeyList({5, 11, 17}, {1, 2, 3, 4, 5, 7, 8, 9, 10, 11}); }

// The lock byte's switches: bit 0 forced key lock, bits 3, 4 and 5 knob, keypad and side keys.
inline WrittenValues LockSwitches() {
  WrittenValues v;
  for (int bits = 0; bits < 16; ++bits) {
    const int value = (bits & 1) | ((bits >> 1) & 1) << 3 | ((bits >> 2) & 1) << 4 | ((bits >> 3) & 1) << 5;
    v = v | One(value);
  }
  return v;
}

// A hold-time list: "1" .. "30", "30min", unlimited, stored as position + 1; 0 where a file
// that does not carry the setting leaves it.
inline WrittenValues HoldTime() { return Span(1, 32) | One(0); }
// The seven display colours.
inline WrittenValues Colour() { return Positions(7); }
// A frequency limit kept as a four-byte count of 10 Hz whose top byte the radio reads up to 3.
inline WrittenValues CountLimit() { return Mhz(0, 0x03FFFFFF / 100000.0); }
// Eight BCD digits of 10 Hz.
inline WrittenValues BcdMhz() { return Mhz(0, 99999999 / 100000.0); }
// A prompt tone: silence or 300 to 3000 Hz; its length whole tens of ms up to 200.
inline WrittenValues ToneFrequency() { return One(0) | Span(300, 3000); }
inline WrittenValues ToneTime() {
  WrittenValues v;
  for (int ms = 0; ms <= 200; ms += 10) v = v | One(ms);
  return v;
}
// An APRS frequency: within the receive ranges of any band (136 to 520 MHz), or 0 not set.
inline WrittenValues AprsMhz() { return Mhz(136, 520).OrZeroToo(); }
// The 5-tone standards: fifteen named ones and the user-defined one.
inline WrittenValues ToneStandard() { return Positions(16); }
// A 2-tone tone: 288 to 3106 Hz.
inline WrittenValues TwoTone() { return Mhz(288, 3106); }

}  // namespace written

// Every stated field, record by record.
inline const std::vector<WrittenRow>& WrittenTable() {
  using namespace written;
  static const std::vector<WrittenRow> rows = [] {
    std::vector<WrittenRow> t;
    const auto add = [&](std::string_view record, std::initializer_list<std::pair<std::string_view, WrittenValues>> fields) {
      for (const auto& [name, values] : fields) t.push_back({record, name, values});
    };
    // A channel: the radio's channel block and the channel editor's lists.
    add("ChannelData", {
        {"RX_Fre", BcdMhz()},
        {"Dup", Positions(3)},           // none, plus, minus
        {"Offset_Fre", BcdMhz()},
        {"Type", Positions(4)},          // analog, digital, two mixed kinds
        {"Power", Positions(4)},
        {"WN", Positions(2)},
        {"Invert", OffOn()},
        {"OVIE", OffOn()},
        {"OacsuSet", OffOn()},
        {"TalkAround", OffOn()},
        {"Dec_Type", Positions(3)},      // off, CTCSS, DCS
        {"Dec_CTCSS", Positions(52)},    // 51 table tones, then "Define"
        {"Dec_DCS", Positions(1024)},    // D000N .. D777N, D000I .. D777I
        {"Enc_Type", Positions(3)},
        {"Enc_CTCSS", Positions(52)},
        {"Enc_DCS", Positions(1024)},
        // 50.0 to 260.0 Hz in tenths; a record never given a custom tone holds 0.
        {"Define_CTCSS", Span(500, 2600) | One(0)},
        {"Call_ID", Span(0, 9999)},      // a contact's slot
        {"Own_ID", Span(0, 249)},        // a radio ID's slot
        {"Ptt_ID", Positions(4)},
        {"RepLock", Positions(4)},       // the digital channels' transmit-permit list (the analog one has 3)
        {"SQLCON", Positions(5)},
        {"ScanList", Span(0, 249) | One(255)},
        {"GroupID", Span(0, 250)},       // a list's number, 0 none
        {"RPGA", Positions(4)},          // off, DTMF, 2-tone, 5-tone
        {"RPGRCODE_2T", Span(0, 23)},
        {"RPGRCODE_5T", Span(0, 99)},
        {"DTMFCode", Span(0, 15)},
        {"CC", Span(0, 15)},
        {"Slot", Positions(2)},
        {"TDMA", Span(0, 2)},            // what the DMR-mode list sets
        {"TRUNK", OffOn()},
        {"BS_Mode", OffOn()},
        {"EMG_Key", Span(0, 255)},       // off, or AES key entry 1 .. 255
        {"Alone", OffOn()},
        {"EMG_Kind", OffOn()},
        {"Name", Chars(TextChars::Any, 16)},
        {"R2ToneDecGroup", Span(0, 16)},  // an entry's number, 0 none
        {"link_measure", OffOn()},
        {"simplex", OffOn()},
        {"AprsUpKind", Positions(3)},
        {"AprsUpDate", Positions(3)},
        {"DigiAprsUpDate", Positions(2)},
        {"DigiAprsUpNum", Positions(8)},
        {"Offset_Fre_Ex", Span(-127, 127)},  // the correction box's -1270 .. 1270 in tens
        {"Response", OffOn()},
        {"DisturE", Positions(13)},      // off, nine settings, two more, custom
        {"DisturFreq", Positions(29)},   // 1.3k .. 4.1k
        {"dup_call", OffOn()},
        {"closure", OffOn()},
        {"tx_int", Positions(3)},
        {"roam_forbid", Positions(2)},
        {"NormalEmgCode", Span(0, 32)},  // off, or code pair 1 .. 32
        {"mul_emg", Positions(2)},
        {"random_emg", Positions(2)},
        {"msg_rec", Positions(2)},
        {"ExtFlag1", OffOn()},
        {"ExtNumber1", Span(0, 100)},    // 5-tone code 1 .. 100, then the last entry
        {"ExtNumber2", Span(0, 100)},
        {"ExtFlag2", OffOn()},
        {"ChannelAlias", OffOn()},
        {"ExtFlag3", OffOn()},
        {"ExtChoice8", Positions(8)},    // "1" .. "8"
        {"Arc4Key", Span(0, 255)},       // off, or ARC4 key entry 1 .. 255
        {"EncryptType", Positions(2)},   // AES, ARC4
    });
    add("zones", {{"ZoneName", Chars(TextChars::Any, 16)}, {"ZoneHide", OffOn()}});
    add("ScanList", {
        {"Name", Chars(TextChars::Any, 16)},
        {"ScanSet.Scn_Mode", OffOn()},
        {"ScanSet.Scn_PriorityCh", Positions(4)},  // none, channel 1, channel 2, both
        // The two fixed choices, then channel slot v - 2 of the memory channels 0 .. 3999.
        {"ScanSet.Scn_PriorityCH1", Span(0, 3999 + 2)},
        {"ScanSet.Scn_PriorityCH2", Span(0, 3999 + 2)},
        {"ScanSet.Scn_RevertCh", Positions(8)},
        {"ScanSet.Scn_LookBackTimeA", Span(5, 50)},
        {"ScanSet.Scn_LookBackTimeB", Span(5, 50)},
        {"ScanSet.Scn_DropoutDelay", Span(1, 50)},
        {"ScanSet.Scn_DwellTime", Span(1, 50)},
        {"ScanSet.Scn_Time1", Positions(32)},
        {"ScanSet.Scn_Time2", Positions(32)},
        {"ScanSet.Scn_Seconds", Span(0, 30)},
    });
    add("Wander_Channel", {
        {"RX_Freq", BcdMhz()},
        {"TX_Freq", BcdMhz()},
        {"CC", Positions(17)},   // colour codes 0 .. 15, then one more choice
        {"Slot", Positions(3)},
        {"WCName", Chars(TextChars::Any, 16)},
    });
    add("Cur_RomaZones", {{"Name", Chars(TextChars::Any, 16)}});
    add("Fmdata", {{"Scan", OffOn()}, {"RxFre", Mhz(76, 108)}});
    add("AmChannelData", {{"Scan", OffOn()}, {"RxFre", Mhz(108, 145)}, {"Name", Chars(TextChars::Any, 16)}});
    add("ZoneBarData", {
        {"Enable", OffOn()},
        // A zone's slot; off is 254 in the radio's own terms and 255 in the window's.
        {"ZoneIndex", Span(0, 249) | One(254) | One(255)},
        {"LatDeg", Span(0, 90)},
        {"LatMin", Span(0, 59)},
        {"LatMinFrac", Span(0, 99)},
        {"LatNS", OffOn()},
        {"LonDeg", Span(0, 180)},
        {"LonMin", Span(0, 59)},
        {"LonMinFrac", Span(0, 99)},
        {"LonEW", OffOn()},
        // The window takes 9 to 100,000 metres, but this model's file keeps the radius in two
        // bytes: a save would give another radius back. 65,535 at the most, and 0 where a new
        // codeplug leaves the entry.
        {"Radius", Span(9, 65535) | One(0)},
        {"ZoneBarName", Chars(TextChars::Any, 16)},  // declared, never set: a text of its 16 bytes
    });
    add("SelfCodeData", {
        {"Code", Span(1, 16777215) | One(0)},  // 0 where no number was given
        {"CC", Span(0, 15)},
        {"Name", Chars(TextChars::Any, 26)},
    });
    add("Contacts", {
        {"Call_Type", Positions(3)},  // private, group, all call
        {"Name", Chars(TextChars::Any, 16)},
        {"City", Chars(TextChars::Any, 15)},
        {"Code", Span(0, 16777215)},  // 16777215 the all-call ID
        {"Ring", Positions(3)},
        {"CallSign", Chars(TextChars::Any, 8)},
        {"Prov", Chars(TextChars::Any, 16)},
        {"Country", Chars(TextChars::Any, 16)},
        {"Remarks", Chars(TextChars::Any, 16)},
    });
    // The packed record: the radio ID, call type and ring, and the six texts, each ended by a
    // 00 and up to 16, 15, 8, 16, 16 and 16 bytes.
    add("DigitContacts", {
        {"Call_Type", Positions(3)},
        {"Ring", Positions(3)},
        {"Code", Span(0, 16777215)},
        {"Name", Chars(TextChars::Any, 16)},
        {"City", Chars(TextChars::Any, 15)},
        {"CallSign", Chars(TextChars::Any, 8)},
        {"Prov", Chars(TextChars::Any, 16)},
        {"Country", Chars(TextChars::Any, 16)},
        {"Remarks", Chars(TextChars::Any, 16)},
    });
    // The GPS text, no record: 32 bytes the radio keeps one byte per character.
    add("GpsExampleText", {{"GpsExampleText", Chars(TextChars::SingleByte, 32)}});
    // An auto-repeater offset, no record: what the offset window stores, 0 (empty) or 0.001 to
    // 90 MHz.
    add("AutoRepFreqs", {{"AutoRepFreqs", Mhz(0.001, 90).OrZeroToo()}});
    add("CommunicationUnit", {{"CallID", Chars(TextChars::Digits, 14)}, {"CBName", Chars(TextChars::Any, 15)}});
    add("GroupCallS_64", {{"G_Name", Chars(TextChars::Any, 16)}});
    add("SMSData", {{"Attr", Span(0, 255)}, {"Code", Span(0, 99999999)}, {"Context", Chars(TextChars::Any, 200)}});
    add("EMG_Code32s", {{"EMG_Key", Chars(TextChars::Hex, 64)}, {"aes_key_num", Span(0, 64)}});
    add("emg_codes", {{"Code_N", Span(0, 0xFFFF)}, {"Code_E", Span(0, 0xFFFF)}});
    add("Arc4KeyData", {{"KeyText", Chars(TextChars::Hex, 10)}});

    // 5-tone: the settings block, the standards and the editor's lists.
    add("Tone5Data", {
        {"UncodeAck", Positions(3)},
        {"UncodeToneSet", ToneStandard()},
        {"UncodeToneCount", Span(0, 7)},
        {"UncodeToneLong", Span(30, 100)},
        {"EncodeDelay", Span(1, 255)},
        {"EndTM", Span(1, 255)},
        {"LockOutTM", One(0) | Span(5, 75)},
        {"UncodeResetTime", Span(0, 250)},
        {"FirstDelay", Span(1, 255)},
        {"Beep", OffOn()},
        {"ANI_InterChar", One(0) | Span(10, 15)},  // none, or A .. F
        {"StopTimeCode", One(0) | One(0xB) | One(0xC) | One(0xD) | One(0xF)},
        {"StopTime", Span(0, 255)},
        {"DecodeTime", Span(0, 200)},
        {"FirstDelayAfterStop", Span(0, 250)},
        {"UncodeTones2", Chars(TextChars::Digits, 7)},
        {"DecodeOptionMask", Span(0, 127)},
        {"DecodeOptionFlag", OffOn()},
        {"Tone5Infomation2.CodeType", Positions(7)},
        {"Tone5Infomation2.UncodeAck", Positions(3)},
        {"Tone5Infomation2.ToneCount", Span(0, 13)},
        {"Tone5Infomation2.Tones", Chars(TextChars::FiveTone, 13)},
        {"Tone5Infomation2.ToneShow", Chars(TextChars::SingleByte, 7)},
        {"Tone5InfoStart.ToneSet", ToneStandard()},
        {"Tone5InfoStart.ToneCount", Span(0, 40)},
        {"Tone5InfoStart.ToneLong", Span(30, 100) | One(0)},  // 0: never given a tone time
        {"Tone5InfoStart.Tones", Chars(TextChars::FiveTone, 40)},
        {"Tone5InfoStart.ToneShow", Chars(TextChars::Any, 8)},  // not kept by the radio: the field's 8 bytes
        {"Tone5InfoEnd.ToneSet", ToneStandard()},
        {"Tone5InfoEnd.ToneCount", Span(0, 40)},
        {"Tone5InfoEnd.ToneLong", Span(30, 100) | One(0)},
        {"Tone5InfoEnd.Tones", Chars(TextChars::FiveTone, 40)},
        {"Tone5InfoEnd.ToneShow", Chars(TextChars::Any, 8)},
        {"Tone5Info.ToneSet", ToneStandard()},
        {"Tone5Info.ToneCount", Span(0, 40)},
        {"Tone5Info.ToneLong", Span(30, 100)},
        {"Tone5Info.Tones", Chars(TextChars::FiveTone, 40)},
        {"Tone5Info.ToneShow", Chars(TextChars::SingleByte, 7)},
        {"CurTone5DefineTS", Span(2885, 31060)},  // 288.5 .. 3106.0 Hz in tenths
    });
    add("DTMFData", {
        {"DTMFEncInfo.Code", Chars(TextChars::Hex, 16)},
        {"DTMFEncInfo.Length", Span(0, 16)},
        {"DTMFEncStart.Code", Chars(TextChars::Hex, 16)},
        {"DTMFEncStart.Length", Span(0, 16)},
        {"DTMFEncEnd.Code", Chars(TextChars::Hex, 16)},
        {"DTMFEncEnd.Length", Span(0, 16)},
        {"DTMFKill.Code", Chars(TextChars::Hex, 14)},
        {"DTMFKill.Length", Span(0, 14)},
        {"DTMFStun.Code", Chars(TextChars::Hex, 14)},
        {"DTMFStun.Length", Span(0, 14)},
        {"InterCode", Span(10, 15)},
        {"GroupCode", Span(10, 15) | One(255)},
        {"UncodeAck", Positions(3)},
        {"DTMF_TM", Span(1, 250)},
        {"EncodeDelay", Span(0, 250)},
        {"DTMF_DECTM", Span(0, 250)},
        {"DTMFID", Chars(TextChars::Digits, 3)},
        {"DTMF_Beep", OffOn()},
        {"DTMF_ENDTM", Span(1, 250)},
        {"DTMF_LOCKOUTTM", One(0) | Span(5, 250)},  // the pause list runs up to the reset time
        {"DTMFSpeed", Positions(5)},
        {"PTTID", OffOn() | One(10)},  // a new codeplug holds 10
        {"D_Code", Positions(17)},
    });
    add("Tone2Data", {
        {"Tone1", Span(5, 100)},
        {"Tone2", Span(5, 100)},
        {"LongTone", Span(5, 100)},
        {"Interval", Positions(21)},
        {"ResetTime", Positions(251)},
        {"Beep", OffOn()},
        {"tone2inf.FirstTone", TwoTone().OrZeroToo()},
        {"tone2inf.SecondTone", TwoTone().OrZeroToo()},
        {"tone2inf.ToneShow", Chars(TextChars::SingleByte, 8)},
    });
    add("Tone2_Decode", {
        {"FirstTone", TwoTone()},
        {"SecondTone", TwoTone().OrZeroToo()},
        {"Decode_ACK", Positions(3)},
        {"ToneShow", Chars(TextChars::SingleByte, 16)},
    });

    // The general settings: each choice list of the settings window stores its position.
    add("option", {
        {"Beep", Positions(11)},
        {"DSP", Positions(2)},
        {"KeyLock", Positions(2)},
        {"AutoPowerOff", Positions(5)},
        {"TOT", Positions(9)},
        {"Language", Positions(2)},  // the editions offer the first, the second, or both
        {"StartDspSet", Positions(3)},
        {"Password", Positions(2)},
        {"Step", Positions(10)},
        {"SQL1", Positions(6)},
        {"SQL2", Positions(6)},
        {"ScanType", Positions(3)},
        {"MicLevel", Positions(5)},
        {"RMV1", Positions(2)},
        {"RMV2", Positions(2)},
        {"STE_Type", Positions(6)},
        {"STE_Freq", Positions(3)},
        {"GroupTalkHold", HoldTime()},
        {"PersonTalkHold", HoldTime()},
        {"PreWave", Span(0, 255)},  // no window edits it: the radio's byte
        {"Preamble", Positions(61)},
        {"Work_FMCH", Span(0, 99)},
        {"FM_VFO", Positions(2)},
        {"Work_Zone1", Span(0, 249)},
        {"Work_Zone2", Span(0, 249)},
        {"FM_En", Positions(4)},
        {"Record_En", Positions(2)},
        {"MonType", Positions(2)},
        {"Lightness", Positions(5)},
        {"AutoBKLightTime", Positions(7)},
        {"Gps", Positions(2)},
        {"MsgRing", Positions(2)},
        {"FreqDis", Positions(2)},
        {"FmMon", Positions(2)},
        {"MainState", Positions(2)},
        {"SubMode", Positions(2)},
        {"TBST", Positions(4)},
        {"CallRing", Positions(2)},
        {"TmZone", Positions(32)},
        {"TalkTips", Positions(4)},
        {"OverVoice", Positions(2)},
        {"SqOnVoice", Positions(4)},
        {"IdleWait", Positions(12)},
        {"MissCallFilter", Positions(2)},
        {"Boot_Sound", Positions(2)},
        {"TalkOverPoint", Positions(2)},
        {"MaxVol", Positions(9)},
        {"DigiStunKillEn", Positions(2)},
        {"RemoteMoniEn", Positions(2)},
        {"GpsReplyEn", Positions(2)},
        {"PfLongTime", Positions(5)},
        {"VolNoteEn", Positions(2)},
        {"AutoRepeater", Positions(3)},
        {"DigiMoni", Positions(3)},
        {"DigiMoniCc", Positions(2)},
        {"DigiMoniId", Positions(2)},
        {"DigiMoniSlot", Positions(2)},
        {"LastCallDis", Positions(4)},
        {"AnaHoldTime", Span(0, 30)},
        {"DateDisKind", Positions(2)},
        {"GpsTextUsed", Positions(2)},
        {"EnSoundEffect", Positions(2)},
        {"VfoScanFreq0", CountLimit()},
        {"VfoScanFreq1", CountLimit()},
        {"VfoScanFreq2", CountLimit()},
        {"VfoScanFreq3", CountLimit()},
        {"UhfAutoRep", Span(0, 250)},  // an offset entry's number, 0 none
        {"VhfAutoRep", Span(0, 250)},
        {"CurTalkPathHold", Positions(2)},
        {"PriZoneA", Span(0, 250)},  // a zone's number, 0 none
        {"PriZoneB", Span(0, 250)},
        {"RecordDelay", Positions(26)},
        {"CallModeDisKind", Positions(2)},
        {"BlueToothOn", Positions(2)},
        {"MicInBlueTooth", Positions(2)},
        {"SpkInBlueTooth", Positions(2)},
        {"WtRecordNote", Positions(2)},
        {"MeasurePeriod", Span(5, 255) | One(0)},  // the seconds themselves; 0 where no file set them
        {"BhtMicGain", Positions(5)},
        {"BhtSpkGain", Positions(5)},
        {"ChanNumDisKind", Positions(2)},
        {"MenuDisWorkContact", Positions(2)},
        {"WanderPerod", Positions(256)},
        {"Ext_Opt1", LockSwitches()},
        {"WanderEffectWait", Positions(31)},
        {"Ext_Opt2", Positions(2)},
        // Keys 1 to 6, A to D, then the long presses of both. A new codeplug gives key k the
        // function at master position k.
        {"PfKey[0]", ShortPress()},
        {"PfKey[1]", ShortPress()},
        {"PfKey[2]", ShortPress()},
        {"PfKey[3]", ShortPress()},
        {"PfKey[4]", ShortPress()},
        {"PfKey[5]", ShortPress() | One(5)},
        {"PfKey[6]", ShortPressWithPair()},
        {"PfKey[7]", ShortPressWithPair()},
        {"PfKey[8]", ShortPressWithPair()},
        {"PfKey[9]", ShortPressWithPair()},
        {"PfKey[10]", LongPress() | One(10)},
        {"PfKey[11]", LongPress()},
        {"PfKey[12]", LongPress()},
        {"PfKey[13]", LongPress()},
        {"PfKey[14]", LongPress()},
        {"PfKey[15]", LongPress()},
        {"PfKey[16]", LongPress() | One(16)},
        {"PfKey[17]", LongPress()},
        {"PfKey[18]", LongPress()},
        {"PfKey[19]", LongPress()},
        {"Start_Char", Chars(TextChars::SingleByte, 14)},
        {"Start_Char2", Chars(TextChars::SingleByte, 14)},
        {"Password_Char", Chars(TextChars::Digits, 8)},
    });
    add("Optional_Ex", {
        {"AutoRepFreq0", CountLimit()},
        {"AutoRepFreq1", CountLimit()},
        {"AutoRepFreq2", CountLimit()},
        {"AutoRepFreq3", CountLimit()},
        {"AutoRepeaterB", Positions(3)},
        {"BookOwnId", Positions(2)},
        {"StartChUse", Positions(2)},
        {"StartZone1", Span(0, 249)},
        {"StartZone2", Span(0, 249)},
        {"StartCurChan1", Span(0, 250)},  // the VFO, or member 1 .. 250 of the zone
        {"StartCurChan2", Span(0, 250)},
        {"CurRoamZone", Span(0, 63)},
        {"BsModeCheck", Positions(2)},
        {"TimeBsCheck", Positions(10)},
        {"BsCheckTimes", Positions(3)},
        {"FixRomanStartOp", Positions(2)},
        {"TxDimWait", Positions(31)},
        {"DiviDisEn", Positions(2)},
        {"LastHeardChanSet", Positions(2)},
        {"ChanNameColour", Colour()},
        {"OutRepNote", Positions(3)},
        {"RxDimWait", Positions(31)},
        {"TimeRoamOn", Positions(2)},
        {"OutNoteTimes", Positions(10)},
        {"TimeTotForbid", Positions(256)},
        {"VOX", Positions(4)},
        {"VoxDelay", Positions(26)},
        {"BhtHoldTime", Positions(32)},
        {"HandSpkPath", Positions(2)},
        {"CallSignRedDis", Colour()},
        {"DisUnitSet", Positions(2)},
        {"BhtPttHold", Positions(2)},
        {"PttSleepTime", Positions(5)},
        {"FanCtrl", Positions(3)},
        {"CurWxChan", Positions(10)},
        {"GpsMode", Positions(3)},
        {"DialGroupHold", HoldTime()},
        {"DialPrivateHold", HoldTime()},
        {"KeyPushS", FurtherShortPress()},
        {"KeyPushL", LongPress()},
        {"ChanNameColourB", Colour()},
        {"WorkCharDisColour", Positions(8)},
        {"DigiEmgKind", Positions(2)},
        {"comVersion", Positions(2)},
        {"bkpic", Positions(3)},
        {"TotPreEn", Positions(2)},
        {"BhtHoldDelay", Positions(11)},
        {"SteTime", Positions(100)},
        // The bytes after the squelch-tail time, by the settings window's names.
        {"SerialFun0", Positions(2)},       // hand operation kind
        {"ExColour1", Colour()},            // zone name colour A
        {"ExColour2", Colour()},            // zone name colour B
        {"PowerOffKind", Positions(2)},
        {"SmsFormat", Positions(3)},
        {"FmMemCh", Positions(2)},          // AM receiver: frequency or memory
        {"Work_AMCH", Span(0, 99)},
        {"AmOffsetDir", Positions(2)},
        {"AmSQL", Positions(6)},
        {"ChanInfoDis", Span(0, 7)},        // three switches, a bit each
        {"IdleToneKind", Positions(2)},
        {"TimeFormat", Positions(2)},
        {"MicGainEx", Positions(5)},
        {"BhtOpt0", HandsetShortPress()},
        {"BhtOpt1", HandsetShortPress()},
        {"BhtOpt2", HandsetShortPress()},
        {"BhtOpt3", HandsetLongPress()},
        {"BhtOpt4", HandsetLongPress()},
        {"BhtOpt5", HandsetLongPress()},
        {"BhtOpt6", Positions(5)},          // handset microphone gain
        {"BhtOpt7", Positions(32)},
        {"BhtOpt8", Positions(15)},         // handset backlight time
        {"BhtOpt9", Positions(2)},
        {"ExByte99", Positions(2)},         // area squelch
        {"ExByte100", Positions(3)},        // repeater colour code limit
        {"ExByte102", Positions(3)},        // repeater slot path A
        {"ExByte103", Positions(3)},        // repeater slot path B
        {"ExByte104", Positions(10)},       // handset receive filter
        {"ExByte105", Positions(2)},
        {"ExByte106", HandsetLongPress()},
        {"ExByte107", HandsetLongPress()},
        {"ExByte108", HandsetLongPress()},
        {"ExByte109", Positions(9)},        // Bluetooth voice-operated level
        {"ExByte110", Positions(10)},       // Bluetooth voice-operated delay
        {"ExByte111", Positions(10)},       // handset transmit filter
        {"ExByte112", Span(0, 32)},         // Bluetooth volume A
        {"ExByte113", Span(0, 32)},         // Bluetooth volume B
        {"PreCarrierTime", Positions(9)},
        {"SerialFun1", Positions(2)},
        {"SerialFun2", Positions(2)},
        {"SerialFun3", Positions(2)},
        {"SerialFun4", Positions(2)},
        {"FmMonEx", Positions(2)},          // FM band 87.5-108 or 76-108 MHz
    });
    add("Opt_ToneTip", {
        {"S.Freq", ToneFrequency()},
        {"S.Time", ToneTime()},
        {"E.Freq", ToneFrequency()},
        {"E.Time", ToneTime()},
        {"O.Freq", ToneFrequency()},
        {"O.Time", ToneTime()},
        {"Group4.Freq", ToneFrequency()},
        {"Group4.Time", ToneTime()},
        {"Group5.Freq", ToneFrequency()},
        {"Group5.Time", ToneTime()},
    });
    add("Talk_Alias", {
        {"ExTxTalkAliasName", Chars(TextChars::Any, 27)},  // the alias window's 27 bytes
        {"SctRxTalkAliasDis", Positions(3)},
        {"SctTalkAliasForm", Positions(3)},
        {"WxAlarm", Positions(2)},
        {"RepMode", Positions(2)},
        {"KeyVoice", Span(0, 255)},  // no window edits it: the radio's byte
        {"SpkMode", Positions(3)},
        {"GpsAntMode", Positions(2)},
    });

    // The alarms: the alarm editor's lists; the alarm contact as a contact.
    add("alert_Information", {
        {"AnaKind", Positions(4)},
        {"ToneType", Positions(3)},       // none, DTMF, 5-tone
        {"Tone_ID", Span(0, 99)},         // a code of the list ToneType names, from 0
        {"Time", Span(1, 255) | One(0)},  // 0 where a file without the alarm leaves it
        {"Tx_Time", Span(1, 255) | One(0)},
        {"Rx_Time", Span(1, 255) | One(0)},
        {"AnaChan", Span(0, 3999)},
        {"Set1", Positions(2)},
        {"Cycle", Positions(256)},
        {"DigiKind", Positions(4)},
        {"DigiChan", Span(0, 3999)},
        {"Digi_Time", Span(1, 255) | One(0)},
        {"Digi_Tx_Time", Span(1, 255) | One(0)},
        {"Digi_Rx_Time", Span(1, 255) | One(0)},
        {"Digi_Set", Positions(2)},
        {"Digi_Cycle", Positions(256)},
        {"AloneTime", Positions(256)},
        {"AloneProTime", Positions(256)},
        {"AloneAck", Positions(2)},
        {"DigiAlarmRevEn", OffOn()},
        {"AlarmContact.Call_Type", Positions(3)},
        {"AlarmContact.Name", Chars(TextChars::Any, 16)},
        {"AlarmContact.City", Chars(TextChars::Any, 15)},
        {"AlarmContact.Code", Span(0, 99999999)},  // the ID box's eight digits
        {"AlarmContact.Ring", Positions(3)},        // a contact's ring choices
        // The texts the radio does not keep, which the raw files and other models' trees bring:
        // the contact's further texts as a contact's, the alarm's texts as long as their fields.
        {"AlarmContact.CallSign", Chars(TextChars::Any, 8)},
        {"AlarmContact.Prov", Chars(TextChars::Any, 16)},
        {"AlarmContact.Country", Chars(TextChars::Any, 16)},
        {"AlarmContact.Remarks", Chars(TextChars::Any, 16)},
        {"SMS_Str", Chars(TextChars::Any, 250)},
        {"D_Stun_Str", Chars(TextChars::Any, 250)},
        {"D_Kill_Str", Chars(TextChars::Any, 250)},
        {"D_Awake_Str", Chars(TextChars::Any, 250)},
    });
    add("OneKeyData", {
        {"QiuckCall.Kind", Positions(4)},           // off, DTMF, 2-tone, 5-tone
        {"QiuckCall.Call_ID", Span(0, 100)},        // a code's number in the longest list
        {"StatusInformation.Content", Chars(TextChars::Any, 31)},
        {"OneKeys.Kind", Positions(2)},             // a call, a menu function
        {"OneKeys.MenuType", Span(0, 15)},
        {"OneKeys.CallAttr", Span(0, 2)},           // none, a quick call, a contact
        {"OneKeys.CallList", Span(0, 10000)},
        {"OneKeys.CallKind", Span(0, 6)},
        {"OneKeys.Content_ID", Span(0, 100)},       // a prefab SMS 1 .. 100 or a status text 1 .. 32
    });
    add("APRS_Information", {
        {"AprsUpDate", Span(0, 255)},   // no window edits it: the radio's byte
        {"AprsTxFreq", AprsMhz()},
        {"AprsTxDelay", Positions(256)},
        {"AprsTxCdt", Positions(3)},
        {"AprsCtc", Span(0, 50)},
        {"AprsDcs", Span(0, 511)},
        {"AprsTxSpace", Span(0, 255)},
        {"AprsFixTime", Span(0, 255)},
        {"AprsBeep", Positions(2)},
        {"FixPoinsion", Positions(2)},
        {"LatiDegree", Span(0, 90)},
        {"LatiMinInt", Span(0, 59)},
        {"LatiMinMark", Span(0, 99)},
        {"LatiKind", Positions(2)},
        {"LongtiDegree", Span(0, 180)},
        {"LongtiMinInt", Span(0, 59)},
        {"LongtiMinMark", Span(0, 99)},
        {"LongtiKind", Positions(2)},
        {"DestAdd", Chars(TextChars::SingleByte, 6)},
        {"DestId", Span(0, 15)},
        {"SourceAdd", Chars(TextChars::SingleByte, 6)},
        {"SourceId", Span(0, 15)},
        {"GateAdd", Chars(TextChars::SingleByte, 20)},
        {"GpsTable", Chars(TextChars::SingleByte, 1)},
        {"GpsIcon", Chars(TextChars::SingleByte, 1)},
        {"AprsTxText", Chars(TextChars::SingleByte, 60)},
        {"AprsTxPower", Span(0, 3)},
        {"AprsPrewave", Positions(256)},
        {"AprsUpKind", OffOn()},       // the radio keeps a flag
        {"DigiAprsUpDate", Span(0, 3)},
        {"DigiUpNum", Span(0, 8)},     // report entry 1 .. 8, 0 none
        {"DigiUpChan", Span(0, 4002)},  // a channel's number, the VFOs included; 0 none
        {"AprsRoamSet", Positions(2)},
        {"DigiAprsSlot", Positions(3)},
        {"AprsBsEnWait", Positions(11)},
        {"DigiUpId1", Span(0, 16777215)},
        {"DigiUpAttr1", Positions(3)},
        {"AprsCallFilter.CallEn", OffOn()},
        {"AprsCallFilter.CallSign", Chars(TextChars::SingleByte, 6)},
        {"AprsCallFilter.CallSsid", Span(0, 16)},  // an SSID, or 16 off
        {"GateAddEx", Chars(TextChars::SingleByte, 36)},
        {"AprsSet902", Positions(14)},
        {"FixAltitude", Span(0, 65535)},
        {"FilterPosition", OffOn()},
        {"FilterMicE", OffOn()},
        {"FilterObject", OffOn()},
        {"FilterItem", OffOn()},
        {"FilterMessage", OffOn()},
        {"FilterWx", OffOn()},
        {"FilterNmea", OffOn()},
        {"FilterStatus", OffOn()},
        {"FilterOther", OffOn()},
        {"AprsSet917", Positions(2)},
        {"AprsSet919", Positions(2)},
        {"AprsFreq", AprsMhz()},
    });
    return t;
  }();
  return rows;
}

}  // namespace tz::test
