#pragma once
// The defaults of a new codeplug. InitAllData sets every table and record of the working
// copy, field by field, and then makes the file image equal to it, so a new codeplug counts
// as unchanged. Each step sets only the fields it lists: at start-up the rest is zero, and
// after File > New it keeps what the codeplug open before held. The frequency defaults
// follow the current band limits (Model()).
#include <cstddef>
#include <cstdint>

#include "core/codeplug.h"

namespace tz {

// Start-up and File > New. False when the closing copy into the file image failed (it has
// shown its message then).
bool InitAllData();

// The steps of InitAllData on one codeplug, in the order it runs them: every table and
// record of `cp` gets its defaults, nothing else changes (no file state, no file image).
// The file readers run it on the file image after clearing it, to start from the values a
// fresh start holds.
void InitAllTables(Codeplug& cp);

// Every table and record of `cp` as at start-up: each slot holds its fresh-start record
// (FreshRecord: zero, the contacts and spare records numbered, the spare lists empty), made
// again only where something reaches it, and each single record is zero. The tables keep
// their pages for the load that fills them again; the load gives back what it did not fill
// (GiveBackUnmadePages, when its FileLoadScope ends).
void ClearAllTables(Codeplug& cp);

// Every channel slot: ID := slot + 1, not in use, no rebound contact or group list; the
// other fields keep their values. The channel decoder runs it before a radio read too.
void ResetChannelTable(Codeplug& cp = Live());
// The same for the channel `ch` of slot `slot`.
inline void MarkChannelUnused(ChannelData& ch, std::size_t slot) {
  ch.ID = static_cast<std::int16_t>(slot + 1);
  ch.Valid = 0;
  ch.Call_ID_Index = -1;
  ch.GroupID_Index = -1;
}

// The steps of InitAllData, in the order it runs them; each works on the working copy
// unless given another codeplug.
void InitRadioDataHead(Codeplug& cp = Live());
void InitTone5Data(Codeplug& cp = Live());
// The user-defined 5-tone standard's 16 symbol frequencies as a new codeplug holds them.
void InitUserFiveToneStandard(Tone5Data& t);
void InitDTMFData(Codeplug& cp = Live());
// A DTMF code as a fresh start holds it: no symbols, the text blank.
void InitDtmfCode(DTMFCodeEntry& e);
void InitTone2Data(Codeplug& cp = Live());
// The 2-tone decode settings outside the decode list (first and second tone, response, decode
// type) as a new codeplug holds them. Neither the radio (but for the decode type) nor this
// model's file carries them: a read gives them these values before it takes the decode type,
// which is what a save and a reopen give them.
void InitTwoToneDecodeSettings(Tone2Data& t);
void InitOptionData(Codeplug& cp = Live());
void InitAlertData(Codeplug& cp = Live());
void InitZoneBars(Codeplug& cp = Live());
void InitOneKeyData(Codeplug& cp = Live());
void InitEmgCodes(Codeplug& cp = Live());
void InitAesKeys(Codeplug& cp = Live());
void InitArc4Keys(Codeplug& cp = Live());
void InitChannels(Codeplug& cp = Live());
void InitSelfCodes(Codeplug& cp = Live());
void InitZones(Codeplug& cp = Live());
void InitScanLists(Codeplug& cp = Live());
void InitAddressBook(Codeplug& cp = Live());
void InitContacts(Codeplug& cp = Live());
void InitSpareTables(Codeplug& cp = Live());
void InitSmsLists(Codeplug& cp = Live());
void InitFmChannels(Codeplug& cp = Live());
void InitAmChannels(Codeplug& cp = Live());
void InitSpareRecords(Codeplug& cp = Live());
void InitGroupLists(Codeplug& cp = Live());
void InitAutoRepFreqs(Codeplug& cp = Live());

// The defaults of one one-touch key (its working-copy indexes aside) and of the 16 5-tone
// decode codes; the file reader's older-version fillers share them.
void SetDefaultOneKey(OneKeyEntry& key, std::size_t index);
void ResetTone5InfoCodes(Tone5Data& tone5);

// Channel `number` (1..4002; 4001 and 4002 are VFO A and B) := the default channel
// template at `frequency` MHz with `dup` and `offset`, named "Channel " and its record
// number text, in use.
void NewChannelFromTemplate(std::int32_t number, double frequency, std::int16_t dup, double offset,
                            Codeplug& cp = Live());

// FM (AM) channel `number` (1..101; 101 is the VFO entry) := in use at `frequency` MHz,
// in the scan when `scan` is 1.
void SetDefaultFmChannel(std::int16_t number, double frequency, std::int16_t scan, Codeplug& cp = Live());
void SetDefaultAmChannel(std::int16_t number, double frequency, std::int16_t scan, Codeplug& cp = Live());

}  // namespace tz
