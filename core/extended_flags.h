#pragma once
// The feature switches of the installation: 100 bytes kept in Init.EXT, loaded once at
// start-up and changed only by the extended-function and accessory dialogs. They are not
// part of the codeplug: neither sent to the radio nor stored in codeplug files.
//
// Byte i is switch i. Bytes 0 to 4 show the optional contact fields; from 5 on they announce
// optional radio hardware and functions (named by Feature). Bytes 14 to 99 mean nothing and
// are written back as read.
#include <array>
#include <cstdint>

namespace tz {

inline constexpr std::size_t kExtendedFlagCount = 100;
using ExtendedFlagBytes = std::array<std::uint8_t, kExtendedFlagCount>;

// The switch bytes by what they turn on.
enum class Feature : int {
  ContactCity = 0,
  ContactCallSign = 1,
  ContactState = 2,
  ContactCountry = 3,
  ContactRemarks = 4,
  Gps = 5,
  Bluetooth = 6,
  LongRecording = 7,
  Aprs = 8,
  AnalogAprsRx = 9,
  AmReceiver = 10,
  BluetoothHandset = 11,
  AnalogAprsRxBox = 12,
  ZoneHideSelect = 13,
};
// The first switch of the accessory dialog and how many it has (bytes 5 to 13).
inline constexpr int kFirstAccessorySwitch = 5;
inline constexpr int kAccessorySwitchCount = 9;
inline constexpr int kContactSwitchCount = 5;

struct FeatureSwitches {
  // All 0 before the load and while Init.EXT is missing or unreadable.
  ExtendedFlagBytes ExtendedFlags{};
  // The accessory dialog's OK stored the switches (false from its opening until then).
  bool AnnexAccepted = false;
};

FeatureSwitches& Features();
inline ExtendedFlagBytes& ExtendedFlags() { return Features().ExtendedFlags; }

// A switch is on when its byte is not 0, except the AM receiver, which is on only when its
// byte is exactly 1 (a hand-edited 2 counts as off).
bool FeatureOn(Feature f);
// Byte `index` (0..99) is not 0.
bool FlagSet(int index);

// Fills the switches from Init.EXT: its first 100 bytes, the bytes a shorter file lacks 0;
// all 0 when the file is missing or cannot be read. Creates nothing.
void LoadInitExt();
// Writes the 100 switches as the first 100 bytes of Init.EXT, atomically; bytes the file
// holds past them stay as they were. False when the file could not be written; the switches
// in memory keep their values.
bool SaveInitExt();

}  // namespace tz
