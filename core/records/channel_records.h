#pragma once
// The channel side of the codeplug: channels, zones, scan lists, roaming channels and
// roaming zones, FM and AM channels and the position-based zone entries. Field order and
// widths are the raw record file layout (and, for the channel, the layout of Default.ini);
// reserved bytes are carried as they are.
//
// The member lists of zones and scan lists are plain fields (CH_Count, CH_Index,
// Zone_Index): they are contiguous in the packed layout either way, and every reader and
// writer of the program addresses them by those names. The scan settings are one nested
// record (ScanSet) because the scan-list editor and the radio move them as one group.
#include <array>
#include <cstdint>
#include <string>
#include <tuple>

#include "core/fields.h"
#include "platform/fixed_text.h"

namespace tz {

// Channels: 4000 memory channels, then the two VFO channels, which are always in use.
inline constexpr int kChannelCount = 4002;
inline constexpr int kMemoryChannelCount = 4000;
inline constexpr int kVfoA = 4000;
inline constexpr int kVfoB = 4001;

inline constexpr int kZoneCount = 250;
inline constexpr int kZoneMemberCount = 250;
inline constexpr int kScanListCount = 250;
inline constexpr int kScanMemberCount = 50;
inline constexpr int kRoamChannelCount = 250;
inline constexpr int kRoamZoneCount = 64;
inline constexpr int kRoamZoneMemberCount = 64;

// FM broadcast and air-band channels: 100 channels, then the VFO entry.
inline constexpr int kFmChannelCount = 101;
inline constexpr int kFmVfo = 100;
inline constexpr int kAmChannelCount = 101;
inline constexpr int kAmVfo = 100;

// Auto-repeater offsets (doubles in MHz, 0 = unused entry).
inline constexpr int kAutoRepFreqCount = 250;
inline constexpr int kZoneBarCount = 32;

struct ChannelData {
  std::int16_t ID;
  std::int16_t Valid;
  double RX_Fre;
  std::int16_t Dup;
  double Offset_Fre;
  std::int16_t Type;
  std::int16_t Power;
  std::int16_t WN;
  std::int16_t Invert;
  std::int16_t OVIE;
  std::int16_t OacsuSet;
  std::int16_t TalkAround;
  std::int16_t Dec_Type;
  std::int16_t Dec_CTCSS;
  std::int16_t Dec_DCS;  // bits 0..8 the octal code's value, bit 9 (512) inverted
  std::int16_t Enc_Type;
  std::int16_t Enc_CTCSS;
  std::int16_t Enc_DCS;
  std::int16_t Define_CTCSS;  // custom tone in tenths of Hz
  std::int32_t Call_ID;       // contact slot, 0-based
  std::int16_t Own_ID;        // radio-ID slot, 0-based
  std::int16_t Ptt_ID;
  std::int16_t RepLock;
  std::int16_t SQLCON;
  std::int16_t ScanList;  // scan-list slot, 0-based; 255 = none
  std::int16_t GroupID;   // receive group list number, 1-based; 0 = none
  std::int16_t RPGA;
  std::int16_t RPGRCODE_2T;
  std::int16_t RPGRCODE_5T;
  std::int16_t DTMFCode;
  std::int16_t CC;
  std::int16_t Slot;
  std::int16_t TDMA;
  std::int16_t TRUNK;
  std::int16_t BS_Mode;
  std::int16_t EMG_Key;
  std::int16_t Alone;
  std::int16_t Reserved_EMG_Code;
  std::int16_t EMG_Kind;
  FixedText<16> Name;
  std::int32_t Call_ID_Index;  // -1 except while a radio read rebinds contacts
  std::int16_t GroupID_Index;
  std::int16_t R2ToneDecGroup;
  std::uint8_t link_measure;
  std::uint8_t simplex;
  std::uint8_t AprsUpKind;
  std::uint8_t AprsUpDate;
  std::uint8_t DigiAprsUpDate;
  std::uint8_t DigiAprsUpNum;
  std::int16_t Offset_Fre_Ex;
  std::uint8_t CurRoamZone;
  std::uint8_t Response;
  std::uint8_t DisturE;
  std::uint8_t DisturFreq;
  std::uint8_t dup_call;
  std::uint8_t closure;
  std::uint8_t tx_int;
  std::uint8_t roam_forbid;
  std::uint8_t NormalEmgCode;
  std::uint8_t mul_emg;
  std::uint8_t random_emg;
  std::uint8_t set_tdma_item_en;
  std::uint8_t msg_rec;
  std::uint8_t ExtFlag1;
  std::uint8_t ExtNumber1;
  std::uint8_t ExtNumber2;
  std::uint8_t ExtFlag2;
  std::uint8_t ChannelAlias;
  std::uint8_t ExtFlag3;
  std::uint8_t ExtFlag4;
  std::uint8_t ExtChoice8;
  std::uint8_t Arc4Key;
  std::uint8_t EncryptType;  // 0 AES (EMG_Key), 1 ARC4 (Arc4Key)
  std::array<std::uint8_t, 76> Reserved;
};

struct zones {
  std::int16_t ID;
  std::int16_t Valid;
  std::int16_t CH_Count;
  std::array<std::int16_t, kZoneMemberCount> CH_Index;  // channel slots; -1 from CH_Count on
  std::int16_t CurWorkCH;      // channel slot (the radio keeps the member position)
  std::int16_t CurWorkCH_Sub;
  std::array<std::uint8_t, 10> Reserved;
  FixedText<16> ZoneName;
  std::array<std::uint8_t, 11> Reserved2;
  std::uint8_t ZoneHide;
  std::array<std::uint8_t, 64> Reserved3;
};

struct ScanSettings {
  std::uint8_t Scn_Mode;
  std::uint8_t Scn_PriorityCh;
  std::int16_t Scn_PriorityCH1;  // 0 and 1 fixed choices; v >= 2 is channel slot v - 2
  std::int16_t Scn_PriorityCH2;
  std::uint8_t Scn_RevertCh;
  std::uint8_t Scn_LookBackTimeA;  // tenths of a second
  std::uint8_t Scn_LookBackTimeB;
  std::uint8_t Scn_DropoutDelay;
  std::uint8_t Scn_DwellTime;
  std::uint8_t Scn_Time1;  // time choice 0..31
  std::uint8_t Scn_Time2;
  std::uint8_t Scn_Seconds;
};

struct ScanList {
  std::int16_t ID;
  std::int16_t Valid;
  FixedText<16> Name;
  FixedText<1> Reserved_Name;
  ScanSettings ScanSet;
  std::int16_t CH_Count;
  std::array<std::int16_t, kScanMemberCount> Zone_Index;  // kept beside the members; not sent
  std::array<std::int16_t, kScanMemberCount> CH_Index;    // channel slots; -1 from CH_Count on
  std::array<std::uint8_t, 64> Reserved;
};

// Roaming channel: no ID field, its number is its slot + 1.
struct Wander_Channel {
  std::int16_t Valid;
  double RX_Freq;
  double TX_Freq;
  std::uint8_t CC;
  std::uint8_t Slot;
  FixedText<16> WCName;
};

struct Cur_RomaZones {
  std::int16_t ID;
  std::int16_t Valid;
  FixedText<16> Name;
  std::int16_t RomaCH_Count;
  std::array<std::int16_t, kRoamZoneMemberCount> RomaCH_Index;  // roaming-channel slots
  std::array<std::uint8_t, 100> Reserved;
};

struct Fmdata {
  std::int16_t ID;
  std::int16_t Valid;
  std::int16_t Scan;
  double RxFre;
  std::array<std::uint8_t, 16> Reserved;
};

struct AmChannelData {
  std::int16_t ID;
  std::int16_t Valid;
  std::int16_t Scan;
  double RxFre;
  FixedText<16> Name;
  std::array<std::uint8_t, 28> Reserved;
};

struct ZoneBarData {
  std::uint8_t Enable;
  std::uint8_t ZoneIndex;  // zone slot; 254 and 255 off
  std::int16_t LatDeg;
  std::int16_t LatMin;
  std::int16_t LatMinFrac;
  std::int16_t LatNS;
  std::int16_t LonDeg;
  std::int16_t LonMin;
  std::int16_t LonMinFrac;
  std::int16_t LonEW;
  std::int32_t Radius;  // metres
  FixedText<16> ZoneBarName;  // never set, stored or sent
};

template <> struct RecordFields<ChannelData> {
  using R = ChannelData;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, ID), TZ_FIELD(R, Valid), TZ_FIELD(R, RX_Fre), TZ_FIELD(R, Dup), TZ_FIELD(R, Offset_Fre),
      TZ_FIELD(R, Type), TZ_FIELD(R, Power), TZ_FIELD(R, WN), TZ_FIELD(R, Invert), TZ_FIELD(R, OVIE),
      TZ_FIELD(R, OacsuSet), TZ_FIELD(R, TalkAround), TZ_FIELD(R, Dec_Type), TZ_FIELD(R, Dec_CTCSS),
      TZ_FIELD(R, Dec_DCS), TZ_FIELD(R, Enc_Type), TZ_FIELD(R, Enc_CTCSS), TZ_FIELD(R, Enc_DCS),
      TZ_FIELD(R, Define_CTCSS), TZ_FIELD(R, Call_ID), TZ_FIELD(R, Own_ID), TZ_FIELD(R, Ptt_ID),
      TZ_FIELD(R, RepLock), TZ_FIELD(R, SQLCON), TZ_FIELD(R, ScanList), TZ_FIELD(R, GroupID), TZ_FIELD(R, RPGA),
      TZ_FIELD(R, RPGRCODE_2T), TZ_FIELD(R, RPGRCODE_5T), TZ_FIELD(R, DTMFCode), TZ_FIELD(R, CC),
      TZ_FIELD(R, Slot), TZ_FIELD(R, TDMA), TZ_FIELD(R, TRUNK), TZ_FIELD(R, BS_Mode), TZ_FIELD(R, EMG_Key),
      TZ_FIELD(R, Alone), TZ_FIELD(R, Reserved_EMG_Code), TZ_FIELD(R, EMG_Kind), TZ_FIELD(R, Name),
      TZ_FIELD(R, Call_ID_Index), TZ_FIELD(R, GroupID_Index), TZ_FIELD(R, R2ToneDecGroup),
      TZ_FIELD(R, link_measure), TZ_FIELD(R, simplex), TZ_FIELD(R, AprsUpKind), TZ_FIELD(R, AprsUpDate),
      TZ_FIELD(R, DigiAprsUpDate), TZ_FIELD(R, DigiAprsUpNum), TZ_FIELD(R, Offset_Fre_Ex),
      TZ_FIELD(R, CurRoamZone), TZ_FIELD(R, Response), TZ_FIELD(R, DisturE), TZ_FIELD(R, DisturFreq),
      TZ_FIELD(R, dup_call), TZ_FIELD(R, closure), TZ_FIELD(R, tx_int), TZ_FIELD(R, roam_forbid),
      TZ_FIELD(R, NormalEmgCode), TZ_FIELD(R, mul_emg), TZ_FIELD(R, random_emg), TZ_FIELD(R, set_tdma_item_en),
      TZ_FIELD(R, msg_rec), TZ_FIELD(R, ExtFlag1), TZ_FIELD(R, ExtNumber1), TZ_FIELD(R, ExtNumber2),
      TZ_FIELD(R, ExtFlag2), TZ_FIELD(R, ChannelAlias), TZ_FIELD(R, ExtFlag3), TZ_FIELD(R, ExtFlag4),
      TZ_FIELD(R, ExtChoice8), TZ_FIELD(R, Arc4Key), TZ_FIELD(R, EncryptType), TZ_FIELD(R, Reserved));
};

template <> struct RecordFields<zones> {
  using R = zones;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, ID), TZ_FIELD(R, Valid), TZ_FIELD(R, CH_Count), TZ_FIELD(R, CH_Index), TZ_FIELD(R, CurWorkCH),
      TZ_FIELD(R, CurWorkCH_Sub), TZ_FIELD(R, Reserved), TZ_FIELD(R, ZoneName), TZ_FIELD(R, Reserved2),
      TZ_FIELD(R, ZoneHide), TZ_FIELD(R, Reserved3));
};

template <> struct RecordFields<ScanSettings> {
  using R = ScanSettings;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, Scn_Mode), TZ_FIELD(R, Scn_PriorityCh), TZ_FIELD(R, Scn_PriorityCH1), TZ_FIELD(R, Scn_PriorityCH2),
      TZ_FIELD(R, Scn_RevertCh), TZ_FIELD(R, Scn_LookBackTimeA), TZ_FIELD(R, Scn_LookBackTimeB),
      TZ_FIELD(R, Scn_DropoutDelay), TZ_FIELD(R, Scn_DwellTime), TZ_FIELD(R, Scn_Time1), TZ_FIELD(R, Scn_Time2),
      TZ_FIELD(R, Scn_Seconds));
};

template <> struct RecordFields<ScanList> {
  using R = ScanList;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, ID), TZ_FIELD(R, Valid), TZ_FIELD(R, Name), TZ_FIELD(R, Reserved_Name), TZ_FIELD(R, ScanSet),
      TZ_FIELD(R, CH_Count), TZ_FIELD(R, Zone_Index), TZ_FIELD(R, CH_Index), TZ_FIELD(R, Reserved));
};

template <> struct RecordFields<Wander_Channel> {
  using R = Wander_Channel;
  static constexpr auto list = FieldList(TZ_FIELD(R, Valid), TZ_FIELD(R, RX_Freq), TZ_FIELD(R, TX_Freq),
                                               TZ_FIELD(R, CC), TZ_FIELD(R, Slot), TZ_FIELD(R, WCName));
};

template <> struct RecordFields<Cur_RomaZones> {
  using R = Cur_RomaZones;
  static constexpr auto list = FieldList(TZ_FIELD(R, ID), TZ_FIELD(R, Valid), TZ_FIELD(R, Name),
                                               TZ_FIELD(R, RomaCH_Count), TZ_FIELD(R, RomaCH_Index),
                                               TZ_FIELD(R, Reserved));
};

template <> struct RecordFields<Fmdata> {
  using R = Fmdata;
  static constexpr auto list = FieldList(TZ_FIELD(R, ID), TZ_FIELD(R, Valid), TZ_FIELD(R, Scan),
                                               TZ_FIELD(R, RxFre), TZ_FIELD(R, Reserved));
};

template <> struct RecordFields<AmChannelData> {
  using R = AmChannelData;
  static constexpr auto list = FieldList(TZ_FIELD(R, ID), TZ_FIELD(R, Valid), TZ_FIELD(R, Scan),
                                               TZ_FIELD(R, RxFre), TZ_FIELD(R, Name), TZ_FIELD(R, Reserved));
};

template <> struct RecordFields<ZoneBarData> {
  using R = ZoneBarData;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, Enable), TZ_FIELD(R, ZoneIndex), TZ_FIELD(R, LatDeg), TZ_FIELD(R, LatMin), TZ_FIELD(R, LatMinFrac),
      TZ_FIELD(R, LatNS), TZ_FIELD(R, LonDeg), TZ_FIELD(R, LonMin), TZ_FIELD(R, LonMinFrac), TZ_FIELD(R, LonEW),
      TZ_FIELD(R, Radius), TZ_FIELD(R, ZoneBarName));
};

}  // namespace tz
