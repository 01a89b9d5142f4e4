#pragma once
// The codecs of the general settings (with the APRS settings and the roaming lists), SMS
// texts, 5-tone, 2-tone and DTMF signalling, alarm, one-touch keys, receive group lists,
// AES and ARC4 keys and repeater offsets, in the form the dispatch calls them. Until each
// is written it succeeds without touching the image or the tables.
namespace tz {

void SetCommDataByPreSMS();
void SetCommDataByOption();
void SetCommDataBy5Tone();
void SetCommDataBy2Tone();
void SetCommDataByDTMF();
void SetCommDataByAlarm();
void SetCommDataByOneKey();
void SetCommDataByGCall();
void SetCommDataByEMG_Code();
void SetCommDataByAutoRepFreqs();
void SetCommDataByARC4();

void GetOneKeyFromCommData();
void GetGCallFromCommData();
void GetPreSMSFromCommData();
void GetOptionFromCommData();
void Get5ToneFromCommData();
void Get2ToneFromCommData();
void GetDTMFFromCommData();
void GetAlarmFromCommData();
void GetEMG_CodeFromCommData();
void GetAutoRepFreqsFromCommData();
void GetARC4FromCommData();

}  // namespace tz
