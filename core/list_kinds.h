#pragma once
// The lists of the main window's tree, one kind each. The stored number of a kind (the edit
// state's `ListKind`, the clipboard flags, the grids' order, the language keys of the grid
// headers) is its enumerator value; code names a kind by the enumerator and turns a stored
// number into a kind only through ListKindOf.
#include <cstdint>
#include <optional>

namespace tz {

enum class ListKind : std::int16_t {
  Channels = 0,
  RadioIds = 1,
  Zones = 2,
  ScanLists = 3,
  AddressBook = 4,
  Contacts = 5,
  RoamZones = 6,
  EncryptionCodes = 7,
  ZoneBars = 8,
  AmChannels = 9,
  Arc4Keys = 10,
  SmsBox = 11,  // kept SMS texts, never shown in the tree
  PrefabSms = 12,
  FmChannels = 13,
  Blank = 14,  // a grid that shows no list
  GroupLists = 15,
  AesKeys = 16,
  DigitContacts = 17,
  AutoRepOffsets = 18,
  RoamChannels = 19,
};

inline constexpr int kListKindCount = 20;

// The stored number of a kind.
constexpr std::int16_t ListNumber(ListKind k) { return static_cast<std::int16_t>(k); }
// The kind of a stored number; nothing for a number that names no list.
constexpr std::optional<ListKind> ListKindOf(int number) {
  if (number < 0 || number >= kListKindCount) return std::nullopt;
  return static_cast<ListKind>(number);
}

// The stored numbers under the names that the queries and list operations use.
namespace list_kind {
inline constexpr std::int16_t kChannels = ListNumber(ListKind::Channels);
inline constexpr std::int16_t kRadioIds = ListNumber(ListKind::RadioIds);
inline constexpr std::int16_t kZones = ListNumber(ListKind::Zones);
inline constexpr std::int16_t kScanLists = ListNumber(ListKind::ScanLists);
inline constexpr std::int16_t kAddressBook = ListNumber(ListKind::AddressBook);
inline constexpr std::int16_t kContacts = ListNumber(ListKind::Contacts);
inline constexpr std::int16_t kRoamZones = ListNumber(ListKind::RoamZones);
inline constexpr std::int16_t kEncryptionCodes = ListNumber(ListKind::EncryptionCodes);
inline constexpr std::int16_t kZoneBars = ListNumber(ListKind::ZoneBars);
inline constexpr std::int16_t kAmChannels = ListNumber(ListKind::AmChannels);
inline constexpr std::int16_t kArc4Keys = ListNumber(ListKind::Arc4Keys);
inline constexpr std::int16_t kSmsBox = ListNumber(ListKind::SmsBox);
inline constexpr std::int16_t kPrefabSms = ListNumber(ListKind::PrefabSms);
inline constexpr std::int16_t kFmChannels = ListNumber(ListKind::FmChannels);
inline constexpr std::int16_t kGroupLists = ListNumber(ListKind::GroupLists);
inline constexpr std::int16_t kAesKeys = ListNumber(ListKind::AesKeys);
inline constexpr std::int16_t kDigitContacts = ListNumber(ListKind::DigitContacts);
inline constexpr std::int16_t kAutoRepOffsets = ListNumber(ListKind::AutoRepOffsets);
inline constexpr std::int16_t kRoamChannels = ListNumber(ListKind::RoamChannels);
}  // namespace list_kind

}  // namespace tz
