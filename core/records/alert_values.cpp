// What the fields of the alarm, one-touch and APRS records may hold (core/field_values.h).
//
// A choice holds the position of an entry of its window's list unless a row says otherwise.
// The numbers the radio never receives (the one-touch editor's working values, the status
// texts' numbers, the older files' single report entry, the APRS flag without a control and
// the altitude unit) stay unstated. Every text is stated, the radio's or not: a text a file
// brings is kept and may be written again (the alarm's texts go to the raw record files and
// the companion database), so none holds a character the radio ends its texts at.
#include <cstdint>

#include "core/field_values.h"
#include "core/records/channel_records.h"
#include "core/records/contact_records.h"
#include "core/records/signalling_records.h"

namespace tz {

namespace {

// A memory channel's index, the two VFO channels after them left out.
constexpr std::int64_t kLastMemoryChannel = kChannelCount - 3;
// An APRS frequency in MHz: the lowest to the highest receive limit of every band any
// installation has (VHF from 136, UHF up to 520), or 0 for a frequency not set.
constexpr FieldValues AprsFrequency() { return DecimalRange(136.0, 520.0).OrFresh(0); }
// "1" .. "255", stored as the number; 0 where a file that does not carry the alarm leaves
// it as every reader starts, all 0.
constexpr FieldValues OneTo255() { return Range(1, 255).OrFresh(0); }

}  // namespace

TZ_STATEMENT(alert_Information, {
    {"AnaKind", Range(0, 3)},
    {"ToneType", Range(0, 2)},                 // none, DTMF, 5-tone
    {"Tone_ID", Range(0, kTone5CodeCount - 1)},  // a code of the list ToneType names, from 0
    {"Time", OneTo255()},
    {"Tx_Time", OneTo255()},
    {"Rx_Time", OneTo255()},
    {"AnaChan", Range(0, kLastMemoryChannel)},
    {"Set1", Flag()},
    {"Cycle", Bits(8)},
    {"DigiKind", Range(0, 3)},
    {"DigiChan", Range(0, kLastMemoryChannel)},
    {"Digi_Time", OneTo255()},
    {"Digi_Tx_Time", OneTo255()},
    {"Digi_Rx_Time", OneTo255()},
    {"Digi_Set", Flag()},
    {"Digi_Cycle", Bits(8)},
    {"AloneTime", Bits(8)},     // "1" .. "256", stored as the number - 1
    {"AloneProTime", Bits(8)},
    {"AloneAck", Flag()},
    {"DigiAlarmRevEn", Flag()},
    {"AlarmContact.Call_Type", Range(0, 2)},  // private, group, all call
    {"AlarmContact.Name", TextValues(TextChars::Any, 16)},
    {"AlarmContact.City", TextValues(TextChars::Any, 15)},
    {"AlarmContact.Code", Range(0, 99999999)},
    {"AlarmContact.Ring", Range(0, 2)},  // a contact's ring: none, ring, online tips
    // The contact's further texts and the alarm's four texts: neither the radio nor this model's
    // file keeps them, the older raw files and other models' trees bring them. A contact's
    // texts as long as a contact's, the four texts their fields' 250 bytes.
    {"AlarmContact.CallSign", TextValues(TextChars::Any, 8)},
    {"AlarmContact.Prov", TextValues(TextChars::Any, 16)},
    {"AlarmContact.Country", TextValues(TextChars::Any, 16)},
    {"AlarmContact.Remarks", TextValues(TextChars::Any, 16)},
    {"SMS_Str", TextValues(TextChars::Any, 250)},
    {"D_Stun_Str", TextValues(TextChars::Any, 250)},
    {"D_Kill_Str", TextValues(TextChars::Any, 250)},
    {"D_Awake_Str", TextValues(TextChars::Any, 250)},
})

// The quick calls' code numbers are checked against their kinds' lists by the code upkeep;
// here a number holds any code of the longest list (5-tone, 1 to 100). A hot key's content
// number likewise holds any entry of the longer of its two lists (the prepared SMS texts,
// 1 to 100; the status texts have 32), 0 none; the write sends one that names a text not in
// use as none.
TZ_STATEMENT(OneKeyData, {
    {"QiuckCall.Kind", Range(0, 3)},  // off, DTMF, 2-tone, 5-tone
    {"QiuckCall.Call_ID", Range(0, kTone5CodeCount)},
    {"StatusInformation.Content", TextValues(TextChars::Any, 31)},  // the radio keeps 31 bytes
    {"OneKeys.Kind", Flag()},
    {"OneKeys.MenuType", Range(0, 15)},
    {"OneKeys.CallAttr", Range(0, 2)},  // none, a quick call, a contact
    {"OneKeys.CallList", Range(0, kContactCount)},
    {"OneKeys.CallKind", Range(0, 6)},
    {"OneKeys.Content_ID", Range(0, kSmsCount)},
})

TZ_STATEMENT(APRS_Information, {
    {"AprsUpDate", Bits(8)},
    {"AprsTxFreq", AprsFrequency()},
    {"AprsTxDelay", Bits(8)},   // steps of 20 ms
    {"AprsTxCdt", Range(0, 2)},  // none, CTCSS, DCS
    {"AprsCtc", Range(0, 50)},
    {"AprsDcs", Range(0, 511)},
    {"AprsTxSpace", Bits(8)},
    {"AprsFixTime", Bits(8)},
    {"AprsBeep", Flag()},
    // Sent as it stands while the GPS feature is on; without it the radio always takes the
    // fixed position, whatever the field holds.
    {"FixPoinsion", Flag()},
    {"LatiDegree", Range(0, 90)},
    {"LatiMinInt", Range(0, 59)},
    {"LatiMinMark", Range(0, 99)},
    {"LatiKind", Flag()},
    {"LongtiDegree", Range(0, 180)},
    {"LongtiMinInt", Range(0, 59)},
    {"LongtiMinMark", Range(0, 99)},
    {"LongtiKind", Flag()},
    {"DestAdd", TextValues(TextChars::SingleByte, 6)},
    {"DestId", Range(0, 15)},
    {"SourceAdd", TextValues(TextChars::SingleByte, 6)},
    {"SourceId", Range(0, 15)},
    {"GateAdd", TextValues(TextChars::SingleByte, 20)},
    {"GpsTable", TextValues(TextChars::SingleByte, 1)},
    {"GpsIcon", TextValues(TextChars::SingleByte, 1)},
    {"AprsTxText", TextValues(TextChars::SingleByte, 60)},
    {"AprsTxPower", Range(0, 3)},
    {"AprsPrewave", Bits(8)},   // steps of 10 ms
    {"AprsUpKind", Flag()},
    {"DigiAprsUpDate", Range(0, 3)},
    {"DigiUpNum", Range(0, kAprsReportCount)},
    {"DigiUpChan", Range(0, kChannelCount)},  // a channel number, the VFOs included; 0 none
    {"AprsRoamSet", Flag()},
    {"DigiAprsSlot", Range(0, 2)},
    {"AprsBsEnWait", Range(0, 10)},  // steps of 100 ms
    {"DigiUpId1", Range(0, 16777215)},
    {"DigiUpAttr1", Range(0, 2)},   // private, group, all call
    {"AprsCallFilter.CallEn", Flag()},
    {"AprsCallFilter.CallSign", TextValues(TextChars::SingleByte, 6)},
    {"AprsCallFilter.CallSsid", Range(0, 16)},  // an SSID, or 16 for none
    {"GateAddEx", TextValues(TextChars::SingleByte, 36)},
    {"AprsSet902", Range(0, 13)},   // 3 .. 15 seconds, or always
    {"FixAltitude", Range(0, 65535)},  // feet
    {"FilterPosition", Flag()},
    {"FilterMicE", Flag()},
    {"FilterObject", Flag()},
    {"FilterItem", Flag()},
    {"FilterMessage", Flag()},
    {"FilterWx", Flag()},
    {"FilterNmea", Flag()},
    {"FilterStatus", Flag()},
    {"FilterOther", Flag()},
    {"AprsSet917", Flag()},
    {"AprsSet919", Flag()},
    {"AprsFreq", AprsFrequency()},
})

}  // namespace tz
