#pragma once
// The G929HT record family: the tables its file body fills and its standard-tree writer
// reads. The records share the WP_RZ3 family's types where the fields agree and add the
// G929HT members by name; each member is named by the tree key it is written under.
//
// The family is parsed fresh at every load (every member starts at 0), so nothing of an
// earlier file reaches the next import.
#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/records/settings_records.h"
#include "files/file_results.h"
#include "import/section_rows.h"
#include "import/wp_rz3_records.h"

namespace tz {

struct G929HT_Tone5Data : WP_RZ3_Tone5Data {
  FixedText<7> UncodeTones2;
  std::int16_t Tone5Ext1, Tone5Ext2;
};

struct G929HT_Option : RelatedOption {
  // Bits 0 to 7: ForcedLock, CallSignRedDis, DisUnitSet, Knob_Lock, Keyboard_Lock,
  // SideKey_Lock, WorkCharDisColour, WorkBackPic.
  std::uint8_t Ext_Opt1;
  std::uint8_t WanderEffectWait;
  // Bit 0 TxLastCallDis, bit 1 SmsFormat, bits 4 to 7 KeyVoiceSet.
  std::uint8_t Ext_Opt2;
};

using G929HT_RadioData = RelatedRadioData<G929HT_Tone5Data, G929HT_Option, G606HT_OneKeyData>;

struct G929HT_ChannelData : WP_RZ3_ChannelData {
  std::int32_t Call_ID_Index;
  std::int16_t GroupID_Index;
  std::uint8_t AprsUpKind, AprsUpDate, DigiAprsUpDate, DigiAprsUpNum;
  std::int16_t Offset_Fre_Ex;
  std::uint8_t CurRoamZone, Response, DisturE, DisturFreq, dup_call, closure, tx_int, roam_forbid, NormalEmgCode,
      mul_emg, random_emg, set_tdma_item_en, msg_rec, ChanExt1, ChanExt2, ChanExt3, ChanExt4, ChannelAlias;
};

struct G929HT_SelfCodeData {
  std::int16_t ID, Valid;
  std::int32_t Code;
  std::int16_t CC;
  FixedText<26> Name;
};

struct G929HT_Zone : WP_RZ3_Zone {
  std::uint8_t ZoneHide;
};

struct G929HT_PreSMS : WP_RZ3_PreSMS {
  std::int16_t NoteAdd;
};

struct G929HT_RxFilter {
  std::uint8_t FilterEn;
  FixedText<6> FilterCall;
  std::uint8_t FilterSsid;
};

struct G929HT_Aprs : WP_RZ3_Aprs {
  std::uint8_t AprsUpKind, DigiAprsUpDate, DigiUpNum;
  std::array<std::int16_t, 8> DigiUpChan;
  std::int32_t DigiUpId;
  std::uint8_t DigiUpAttr, AprsRoamSet;
  std::array<std::uint8_t, 8> DigiAprsSlot;
  std::uint8_t AprsBsEnWait, AnaAprsBusy;
  std::int32_t AprsExtId;
  std::uint8_t AprsExtAttr;
  std::array<std::int32_t, 8> DigiUpId1;
  std::array<std::uint8_t, 8> DigiUpAttr1;
  std::uint8_t RxFilterOn;
  std::array<G929HT_RxFilter, 32> RxFilter;
  FixedText<36> GateAddEx;
  std::int16_t AprsExtWord;
  std::int32_t AprsExtLong;
  std::array<std::uint8_t, 9> AprsExtFlags;  // AprsExtFlags1 .. AprsExtFlags9
  std::uint8_t AprsExtB, AprsExtD, AprsExtC;
  std::array<double, 8> AprsFreqs;
};

struct G929HT_OptionalEx {
  double AutoRepFreq0, AutoRepFreq1, AutoRepFreq2, AutoRepFreq3;
  std::uint8_t AutoRepeaterB, BookOwnId, AprsDistanceDis, StartChUse, StartZone1, StartZone2, StartCurChan1,
      StartCurChan2, MenuLowPower, BsModeCheck, TimeBsCheck, BsCheckTimes, FixRomanStartOp, TxDimWait, DiviDisEn,
      LastHeardChanSet, ChanNameColour, OutRepNote, RxDimWait, TimeRoamOn, CurRoamZone, RoamEffectChanDis,
      FixTimeMute, ComVersion;
  std::array<std::uint8_t, 32> OptExB;  // OptExB1 .. OptExB32
  std::array<double, 4> OptExFreq;
  std::uint8_t bkpic;
};

struct G929HT_TalkAlias {
  std::uint8_t SctTxTalkAliasEn, SctTxTalkAliasKind;
  FixedText<27> ExTxTalkAliasName;
  std::uint8_t SctRxTalkAliasDis, SctTalkAliasForm;
};

// The tables every family of the G929HT-shaped stream fills; a family names its own radio,
// channel and zone records.
template <class Radio, class Channel, class Zone>
struct RelatedFamily {
  explicit RelatedFamily(std::size_t digitContacts = 0)
      : Channels(kChannelCount),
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
        AutoRepFreqs(250),
        Tone2Decodes(16),
        RoamChannels(250),
        RoamZones(64) {}

  Radio RadioData{};
  std::int16_t SoftEnglish = 0;  // 1: the contact list comes packed
  std::int32_t LastDigitSlot = -1;  // the slot of the last record the digital-contact block stored
  bool RepeaterLimitsKept = true;   // the file keeps the four auto-repeater limits
  // The rows of the APRS fields after the analog busy check that the file holds (a stream
  // without them holds none): the tree leaves out the nodes of the others, which then keep a
  // fresh start's values, not the zeros of a fresh family.
  std::bitset<kSectionRowCount> AprsRowsHeld{};
  std::vector<Channel> Channels;                 // 4002
  std::vector<G929HT_SelfCodeData> SelfCode;     // 250
  std::vector<Zone> Zones;                       // 250
  std::vector<WP_RZ3_ScanList> ScanLists;        // 250
  std::vector<CommunicationUnit> CBs;            // 128
  ContactSlots Contacts;                         // 10000, made as a file reaches them
  ContactSlots DigitContacts;                    // sized by the open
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
  G929HT_OptionalEx OptionalEx{};
  G929HT_TalkAlias TalkAlias{};
};

struct G929HTFamily : RelatedFamily<G929HT_RadioData, G929HT_ChannelData, G929HT_Zone> {
  using RelatedFamily::RelatedFamily;
};

inline constexpr std::int32_t kG929HTDigitContacts = 200000;

// The family of the run.
G929HTFamily& G929HT();
// A fresh family whose digital-contact table has `digitContacts` positions.
void SizeG929HTDigitContacts(std::int32_t digitContacts);
// Frees the digital-contact table once the standard tree holds its contacts (the capacity of
// the next parse stays).
void ReleaseG929HTDigitContacts();

// The band text of a G929HT band code; "" for a code the family does not know.
std::string_view G929HT_GetBandText(std::int16_t band);

// Parses a G929HT body (the container's N bytes) of version tag `tag` into a fresh family
// and reports whether the body was consumed exactly; shows "Get_FileData_Ver_Error" when
// it was not.
bool G929HT_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag);

}  // namespace tz
