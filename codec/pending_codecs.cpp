/*
 * Gives the encoders and decoders named here empty bodies, so a call returns at once, throws
 * nothing and marks no blocks.
 */
#include "codec/pending_codecs.h"

namespace tz {

void SetCommDataByPreSMS() {}
void SetCommDataByOption() {}
void SetCommDataBy5Tone() {}
void SetCommDataBy2Tone() {}
void SetCommDataByDTMF() {}
void SetCommDataByAlarm() {}
void SetCommDataByOneKey() {}
void SetCommDataByGCall() {}
void SetCommDataByEMG_Code() {}
void SetCommDataByAutoRepFreqs() {}
void SetCommDataByARC4() {}

// After one of these empty decoders runs, the working tables still hold their earlier values, not
// cleared ones.
void GetOneKeyFromCommData() {}
void GetGCallFromCommData() {}
void GetPreSMSFromCommData() {}
void GetOptionFromCommData() {}
void Get5ToneFromCommData() {}
void Get2ToneFromCommData() {}
void GetDTMFFromCommData() {}
void GetAlarmFromCommData() {}
void GetEMG_CodeFromCommData() {}
void GetAutoRepFreqsFromCommData() {}
void GetARC4FromCommData() {}

}  // namespace tz
