/*
 * Holds the one G606HT family of a run and answers lookups about its band codes, keys and model
 * name. Constructing a family sizes its tables up front, so a reader fills existing slots by
 * position; the sizing and reset functions go through the same store that G606HT() reads from. The
 * WP_RZ3 lookups and table sizes sit here too, since both families share the same texts.
 */
#include "import/g606ht_family.h"

#include <algorithm>
#include <array>

#include "import/family_store.h"
#include "import/tree_text.h"
#include "import/wp_rz3_records.h"

namespace tz {

// Entry 0 doubles as the fallback: codes 1 to 8 pick their own text, while 0, -1 or 9 give the
// first one. The result is therefore never empty and cannot show whether a code is known.
std::string_view RelatedBandText(std::int16_t band) {
  static constexpr std::array<std::string_view, 9> kTexts = {
      "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
      "UHF {Rx(400 - 480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}",
      "UHF {Rx(400-480MHz) Tx(420-450MHz)} VHF {Rx(136-174MHz) Tx(144-148 MHz)}",
      "UHF {Rx(400-480MHz) Tx(430-440MHz)} VHF {Rx(136-174MHz) Tx(144-146 MHz)}",
      "UHF {Rx(400-480MHz) Tx(420-450MHz)} MHF{Rx(222-225MHz) Tx(222-225MHz)} VHF{Rx(136-174MHz) Tx(144-148 MHz)}",
      "UHF{434 - 438 MHz} VHF{144 - 146 MHz}",
      "UHF{403 - 470 MHz} VHF{136 - 174 MHz}",
      "UHF{400 - 520 MHz} VHF{136 - 174 MHz}",
      "UHF{400-520MHz} MHF{222-225MHz} VHF{136-174MHz}",
  };
  return band >= 1 && band <= 8 ? kTexts[static_cast<std::size_t>(band)] : kTexts[0];
}

// The long names repeat the short ones five places on: key 2 is "PF3_S" and key 7 "PF3_L". Keep
// both halves in step.
std::string_view RelatedKeyName(std::int32_t key) {
  static constexpr std::array<std::string_view, 10> kNames = {"PF1_S", "PF2_S", "PF3_S", "P1_S", "P2_S",
                                                              "PF1_L", "PF2_L", "PF3_L", "P1_L", "P2_L"};
  return key >= 0 && key < 10 ? kNames[static_cast<std::size_t>(key)] : std::string_view{};
}

std::string_view G606HT_GetBandText(std::int16_t band) { return RelatedBandText(band); }
std::string_view WP_RZ3_GetBandText(std::int16_t band) { return RelatedBandText(band); }
std::string_view G606HT_GetKeyName(std::int32_t key) { return RelatedKeyName(key); }
std::string_view WP_RZ3_GetKeyName(std::int32_t key) { return RelatedKeyName(key); }

// The model is compared first, so a foreign model gives OtherModel even when its version is
// "V100". Both comparisons are exact and case-sensitive.
ModelCheck G606HT_CheckModel(std::string_view model, std::string_view version) {
  if (RTrimNullView(model) != "G606HTE") return ModelCheck::OtherModel;
  const std::string_view v = RTrimNullView(version);
  return v == "V100" || v == "V101" || v == "V102" ? ModelCheck::Known : ModelCheck::OtherVersion;
}

G606HTFamily::G606HTFamily(std::size_t digitContacts)
    : Channels(kG606HTChannelCount),
      SelfCode(kG606HTSelfCodeCount),
      Zones(kG606HTZoneCount),
      ScanLists(kG606HTScanListCount),
      CBs(kG606HTCBCount),
      Contacts(kG606HTContactCount),
      DigitContacts(DigitContactSlots(digitContacts)),
      PreSMS(kG606HTPreSMSCount),
      FmChannels(kG606HTFmCount),
      GCallList(kG606HTGroupListCount),
      EMGCodes(kG606HTEmgCodeCount),
      AutoRepFreqs(kG606HTAutoRepFreqCount),
      Tone2Decodes(kG606HTTone2DecodeCount) {}

WP_RZ3Family::WP_RZ3Family(std::size_t digitContacts)
    : Channels(4002),
      SelfCode(250),
      Zones(250),
      ScanLists(250),
      CBs(128),
      Contacts(10000),
      DigitContacts(DigitContactSlots(digitContacts)),
      PreSMS(100),
      FmChannels(101),
      GCallList(250),
      EMGCodes(32),
      AutoReps(250),
      Tone2Decodes(16),
      RoamChannels(250) {}

namespace {
// Built on first use, so no other file's static initialisation has to run before it.
FamilyStore<G606HTFamily>& Store() {
  static FamilyStore<G606HTFamily> store;
  return store;
}
}  // namespace

G606HTFamily& G606HT() { return Store().Get(); }
void SizeG606HTDigitContacts(std::int32_t digitContacts) { Store().Size(digitContacts); }
void ResetG606HT() { Store().Renew(); }

}  // namespace tz
