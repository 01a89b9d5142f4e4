#pragma once
// The WPRZ3X record family: the tables its file body fills and its standard-tree writer
// reads. A WPRZ3X codeplug is a G929HT codeplug of an earlier generation, so the family
// shares the G929HT record types and differs where its files do: the last channel bytes
// (`rec_only` of its own) and nothing behind `ComVersion` in the extended settings.
//
// The family is parsed fresh at every load (every member starts at 0), so nothing of an
// earlier file reaches the next import.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "import/g929ht_family.h"

namespace tz {

struct WPRZ3X_ChannelData : G929HT_ChannelData {
  std::uint8_t rec_only;
};

struct WPRZ3XFamily {
  explicit WPRZ3XFamily(std::size_t digitContacts = 0);

  G929HT_RadioData RadioData{};
  std::int16_t SoftEnglish = 0;  // 1: the contact list comes packed
  std::vector<WPRZ3X_ChannelData> Channels;      // 4002
  std::vector<G929HT_SelfCodeData> SelfCode;     // 250
  std::vector<WP_RZ3_Zone> Zones;                // 250
  std::vector<WP_RZ3_ScanList> ScanLists;        // 250
  std::vector<CommunicationUnit> CBs;            // 128
  std::vector<::tz::Contacts> Contacts;          // 10000
  std::vector<::tz::Contacts> DigitContacts;     // sized by the open (200000)
  std::vector<G929HT_PreSMS> PreSMS;             // 100
  std::vector<Fmdata> FmChannels;                // 101
  std::vector<GroupCallS_64> GCallList;          // 250
  std::vector<emg_codes> EMGCodes;               // 32
  std::vector<double> AutoRepFreqs;              // 250
  std::vector<Tone2_Decode> Tone2Decodes;        // 16
  Opt_ToneTip ToneTip{};
  FixedText<32> GpsExampleText{};
  G929HT_Aprs Aprs{};
  std::vector<WP_RZ3_RoamChannel> RoamChannels;  // 250
  std::vector<Cur_RomaZones> RoamZones;          // 64
  G929HT_OptionalEx OptionalEx{};                // read up to ComVersion
  G929HT_TalkAlias TalkAlias{};
};

inline constexpr std::int32_t kWPRZ3XDigitContacts = 200000;

// The family of the run.
WPRZ3XFamily& WPRZ3X();
// A fresh family whose digital-contact table has `digitContacts` positions.
void SizeWPRZ3XDigitContacts(std::int32_t digitContacts);

// The band text of a WPRZ3X band code: the G929HT table with its own row 10; "" for a code
// the family does not know.
std::string_view WPRZ3X_GetBandText(std::int16_t band);

// The node name of key-function number `key`, the G929HT names; "" for any other number.
std::string_view WPRZ3X_GetKeyName(std::int32_t key);

// Parses a WPRZ3X body of version tag `tag` into a fresh family and reports whether the
// body was consumed exactly; shows "Get_FileData_Ver_Error" when it was not.
bool WPRZ3X_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag);

}  // namespace tz
