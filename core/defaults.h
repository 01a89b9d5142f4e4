#pragma once
// The defaults of a new codeplug. InitAllData sets every table and record of the working
// copy, field by field, and then makes the file image equal to it, so a new codeplug counts
// as unchanged. Each step sets only the fields it lists: at start-up the rest is zero, and
// after File > New it keeps what the codeplug open before held. The frequency defaults
// follow the current band limits (Model()).
#include <cstdint>

namespace tz {

// Start-up and File > New. False when the closing copy into the file image failed (it has
// shown its message then).
bool InitAllData();

// Every channel slot: ID := slot + 1, not in use, no rebound contact or group list; the
// other fields keep their values. The channel decoder runs it before a radio read too.
void ResetChannelTable();

// The steps of InitAllData, in the order it runs them.
void InitRadioDataHead();
void InitTone5Data();
void InitDTMFData();
void InitTone2Data();
void InitOptionData();
void InitAlertData();
void InitZoneBars();
void InitOneKeyData();
void InitEmgCodes();
void InitAesKeys();
void InitArc4Keys();
void InitChannels();
void InitSelfCodes();
void InitZones();
void InitScanLists();
void InitAddressBook();
void InitContacts();
void InitSpareTables();
void InitSmsLists();
void InitFmChannels();
void InitAmChannels();
void InitSpareRecords();
void InitGroupLists();
void InitAutoRepFreqs();

// Channel `number` (1..4002; 4001 and 4002 are VFO A and B) := the default channel
// template at `frequency` MHz with `dup` and `offset`, named "Channel " and its record
// number text, in use.
void NewChannelFromTemplate(std::int32_t number, double frequency, std::int16_t dup, double offset);

// FM (AM) channel `number` (1..101; 101 is the VFO entry) := in use at `frequency` MHz,
// in the scan when `scan` is 1.
void SetDefaultFmChannel(std::int16_t number, double frequency, std::int16_t scan);
void SetDefaultAmChannel(std::int16_t number, double frequency, std::int16_t scan);

}  // namespace tz
