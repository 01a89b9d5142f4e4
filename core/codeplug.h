#pragma once
// The whole codeplug in memory. Every table and single record exists twice: the working
// copy, which the editors, the radio codecs and the list import change, and the file
// image, which the file readers and writers and the other-model importers fill and read.
// The two are copied into each other whole; the data count as changed when the working
// copy differs from the file image.
#include <cstdint>
#include <string>
#include <vector>
#include <type_traits>

#include "core/records/alert_records.h"
#include "core/records/aprs_record.h"
#include "core/records/channel_records.h"
#include "core/records/contact_records.h"
#include "core/records/radio_data.h"
#include "core/records/settings_records.h"
#include "core/records/signalling_records.h"
#include "core/records/spare_records.h"
#include "core/table.h"

namespace tz {

struct Codeplug {
  // Lists, with the list kind of the main window's tree.
  Table<ChannelData, kChannelCount> Channels;                 // 0
  Table<SelfCodeData, kSelfCodeCount> SelfCode;               // 1
  Table<zones, kZoneCount> Zones;                             // 2
  Table<ScanList, kScanListCount> ScanLists;                  // 3
  Table<CommunicationUnit, kCommunicationUnitCount> CBs;      // 4 address book
  Table<::tz::Contacts, kContactCount> Contacts;              // 5
  Table<Cur_RomaZones, kRoamZoneCount> RoamZones;             // 6
  Table<emg_codes, kEmgCodeCount> EMGCodes;                   // 7
  Table<ZoneBarData, kZoneBarCount> ZoneBars;                 // 8
  Table<AmChannelData, kAmChannelCount> AmChannels;           // 9
  Table<Arc4KeyData, kArc4KeyCount> Arc4Keys;                 // 10
  Table<SMSData, kSmsCount> SmsBox3;                          // 11 (never shown)
  Table<SMSData, kSmsCount> PreSMS;                           // 12
  Table<Fmdata, kFmChannelCount> FmChannels;                  // 13
  Table<GroupCallS_64, kGroupListCount> GCallList;            // 15
  Table<EMG_Code32s, kAesKeyCount> EMGCode32;                 // 16 AES keys
  Table<::tz::Contacts, kDigitContactCount> DigitContacts;    // 17
  Table<double, kAutoRepFreqCount> AutoRepFreqs;              // 18
  Table<Wander_Channel, kRoamChannelCount> RoamChannels;      // 19
  Table<Tone2_Decode, kTone2DecodeCount> Tone2Decodes;

  // Kept only so that a raw record file of another model's layout is complete.
  Table<SMSData, kSmsCount> SmsBox1;
  Table<SMSData, kSmsCount> SmsBox2;
  Table<SpareRecord44, kSpareTableCount> SpareTable1;
  Table<SpareRecord44, kSpareTableCount> SpareTable2;
  Table<SpareRecord44, kSpareTableCount> SpareTable3;
  Table<SpareRecord52, kSpareRecordCount> SpareRecords;
  Table<SpareBlob, kSpareRecordCount> SpareBlobs;

  // Single records.
  ::tz::RadioData RadioData{};
  Opt_ToneTip ToneTip{};
  ::tz::GpsExampleText GpsExampleText{};
  APRS_Information Aprs{};
  Optional_Ex OptionalEx{};
  Talk_Alias TalkAlias{};
};

// Calls `each(table)` for every table of `cp`, for work that is the same on all of them.
template <class Cp, class Each>
  requires std::is_same_v<std::remove_const_t<Cp>, Codeplug>
void ForEachTable(Cp& cp, Each&& each) {
  each(cp.Channels);
  each(cp.SelfCode);
  each(cp.Zones);
  each(cp.ScanLists);
  each(cp.CBs);
  each(cp.Contacts);
  each(cp.RoamZones);
  each(cp.EMGCodes);
  each(cp.ZoneBars);
  each(cp.AmChannels);
  each(cp.Arc4Keys);
  each(cp.SmsBox3);
  each(cp.PreSMS);
  each(cp.FmChannels);
  each(cp.GCallList);
  each(cp.EMGCode32);
  each(cp.DigitContacts);
  each(cp.AutoRepFreqs);
  each(cp.RoamChannels);
  each(cp.Tone2Decodes);
  each(cp.SmsBox1);
  each(cp.SmsBox2);
  each(cp.SpareTable1);
  each(cp.SpareTable2);
  each(cp.SpareTable3);
  each(cp.SpareRecords);
  each(cp.SpareBlobs);
}

// The pages of every table of `cp` past its made slots go back to the system
// (Table::GiveBackUnmade): after a load that reset the tables keeping their pages.
void GiveBackUnmadePages(Codeplug& cp);

// The working copy and the file image; each is allocated once, on first use.
Codeplug& Live();
Codeplug& File();

// Which file the data belong to.
struct FileState {
  std::string CurFileName = "new.rdt";  // path of the current codeplug file
  bool IsUntitled = true;               // the data have no file yet
  // The working tables were copied into the file image without reaching a file (a save
  // that failed to write, or a failed load while the data counted as changed): the image
  // no longer matches what is on disk, so the data count as changed until the next
  // successful copy either way.
  bool SaveFailed = false;
  // The values a save was last agreed to change in the file it wrote, and the file: a later
  // save to it asks only of values not agreed then (files/file_keeps.h, FileChanges). Each
  // value by a key of its place and its value: outside the digital contacts sorted; of the
  // digital contacts one key per slot (0: none), all of them agreed while their table holds
  // the records it held then (its content stamp).
  std::string AgreedChangesFile;
  std::vector<std::uint64_t> AgreedChanges;
  std::vector<std::uint64_t> AgreedDigitChanges;
  std::uint64_t AgreedDigitStamp = 0;
};
FileState& CurrentFile();

}  // namespace tz
