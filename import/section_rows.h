#pragma once
// The rows of the related models' streams whose presence differs between streams: each
// stream's SectionLayout (import/related_layout.h) gives the gate of every one, and a family
// notes which of some its file held (the APRS fields after the analog busy check).
#include <cstdint>

namespace tz {

// The rows whose gate is the stream's.
enum SectionRow : std::uint8_t {
  kPackingByte,      // the contact-packing byte after the head (1 where it is missing)
  kShortDecodeCode,  // the 6-character 5-tone decode code
  kLongDecodeCode,   // the 7-character 5-tone decode code
  kTone5Ext1,
  kTone5Ext2,
  kFullOption,  // the option fields the TZ306 record lacks
  kBlueTooth,   // BlueToothOn .. WtRecordNote
  kMeasurePeriod,
  kBhtGains,  // BhtMicGain .. WanderPerod
  kOptionExt1,  // Ext_Opt1, WanderEffectWait
  kOptionExt2,
  kLinkMeasure,
  kSimplex,
  kChannelAprs,  // AprsUpDate .. DigiAprsUpNum of a channel
  kOffsetEx,
  kChannelRoamZone,
  kResponse,
  kShortSelfName,  // a radio ID's name of 16 characters
  kLongSelfName,   // of 26
  kZoneHideBytes,
  kFriends,
  kToneGroups45,
  kAprsPower,  // AprsTxPower, AprsPrewave and the roaming channels
  kRoamCcSlot,
  kRoamName,
  kRoamZones,
  kAprsDigital,  // AprsUpKind .. DigiUpChan
  kAprsRoamSet,
  kAprsSlot0,
  kAprsSlots,  // DigiAprsSlot 1 .. 7
  kAprsBsEnWait,
  kAnaAprsBusy,
  kAprsExtId,      // AprsExtId, AprsExtAttr
  kDigiUpIds,      // DigiUpId1, DigiUpAttr1
  kRxFilters,      // RxFilterOn and the filters' switches and calls
  kRxFilterSsids,  // the filters' SSIDs and GateAddEx
  kAprsExtLong,    // AprsExtWord, AprsExtLong
  kAprsExtFlags,
  kAprsExtB,
  kAprsExtC,
  kAprsFreqs,
  kAprsExtD,
  kRepeaterLimits,  // AutoRepeaterB and the four limits
  kBookOwnId,
  kAprsDistance,
  kStartChannels,
  kMenuLowPower,
  kBsCheck,
  kBsCheckTimes,
  kTxDimWait,
  kLastHeard,  // DiviDisEn, LastHeardChanSet
  kChanNameColour,  // ChanNameColour .. CurRoamZone
  kRoamEffect,      // RoamEffectChanDis, FixTimeMute
  kComVersion,
  kOptExLate,  // OptExB23 .. OptExB32 at their versions (kAlways), or none (kNever)
  kTalkAliasFields,
  kShortAesKeys,
  kLongAesKeys,
  kZoneBars16,
  kZoneBars32,
  kArc4Keys,
  kSectionRowCount
};

}  // namespace tz
