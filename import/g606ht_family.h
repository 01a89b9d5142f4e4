#pragma once
// The G606HT record family: the tables one codeplug of the related model G606HT fills while
// it is imported. The container reader and the raw record reader fill it; the standard-tree
// writer reads it. Every load starts from a fresh family (numbers 0, texts NUL, nothing in
// use), so nothing of an earlier import reaches the tree.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/records/channel_records.h"
#include "core/records/contact_records.h"
#include "core/records/signalling_records.h"
#include "files/file_results.h"
#include "files/g606ht_records.h"
#include "import/contact_slots.h"

namespace tz {

inline constexpr int kG606HTChannelCount = 4002;
inline constexpr int kG606HTSelfCodeCount = 250;
inline constexpr int kG606HTZoneCount = 250;
inline constexpr int kG606HTScanListCount = 250;
inline constexpr int kG606HTCBCount = 128;
inline constexpr int kG606HTContactCount = 10000;
inline constexpr int kG606HTPreSMSCount = 100;
inline constexpr int kG606HTFmCount = 101;
inline constexpr int kG606HTGroupListCount = 250;
inline constexpr int kG606HTEmgCodeCount = 32;
inline constexpr int kG606HTAutoRepFreqCount = 250;
inline constexpr int kG606HTTone2DecodeCount = 16;
inline constexpr int kG606HTContainerDigitContacts = 200000;
inline constexpr int kG606HTRawDigitContacts = 500000;

struct G606HTFamily {
  explicit G606HTFamily(std::size_t digitContacts = 0);

  G606HT_RadioData RadioData{};
  std::vector<G606HT_ChannelData> Channels;
  std::vector<G606HT_SelfCodeData> SelfCode;
  std::vector<G606HT_Zone> Zones;
  std::vector<G606HT_ScanList> ScanLists;
  std::vector<CommunicationUnit> CBs;
  // Both contact tables make their slots when first reached: a file fills a few of them.
  ContactSlots Contacts;
  ContactSlots DigitContacts;  // sized by the open before each load
  std::vector<SMSData> PreSMS;
  std::vector<Fmdata> FmChannels;
  std::vector<GroupCallS_64> GCallList;
  std::vector<emg_codes> EMGCodes;
  std::vector<double> AutoRepFreqs;
  std::vector<Tone2_Decode> Tone2Decodes;
  G606HT_ToneTip ToneTip{};
  FixedText<32> GpsExampleText{};
  std::array<double, 4> AutoRepFreq{};  // VHF low, VHF high, UHF low, UHF high (MHz)
  bool RepeaterLimitsKept = true;       // the file keeps AutoRepFreq
  // The file keeps the records after the 2-tone decodes: the tone tips, the GPS text, the APRS
  // and extended settings (a raw file's full body ends with the decodes).
  bool ClosingRecordsKept = true;
  G606HT_Aprs Aprs{};
  G606HT_OptionalEx OptionalEx{};
  // The file held the main record and the radio IDs whole (a raw record file), with the
  // settings no field stream carries: the 2-tone decode settings outside the decode list, the
  // user-defined 5-tone standard and the radio IDs' colour codes.
  bool WholeRecords = false;
};

// The family of the run.
G606HTFamily& G606HT();
// A fresh family whose digital-contact table has `digitContacts` positions.
void SizeG606HTDigitContacts(std::int32_t digitContacts);
// A fresh family of the same digital-contact size, for the next load.
void ResetG606HT();

// The band text of a band code; the WP_RZ3 family gives the same texts.
std::string_view G606HT_GetBandText(std::int16_t band);
// "PF1_S" .. "P2_L" for keys 0 .. 9, else the empty text.
std::string_view G606HT_GetKeyName(std::int32_t key);

// 0 for model "G606HTE" with data version "V100", "V101" or "V102"; 2 for that model with
// another version; 1 for another model.
[[nodiscard]] ModelCheck G606HT_CheckModel(std::string_view model, std::string_view version);

}  // namespace tz
