#pragma once
// Where the radio keeps each table in its address space, the marking rule of the encoders,
// and the value encodings that every codec shares (little-endian numbers, packed BCD
// digits, bitmaps). All access goes through the checked radio image: an address outside
// it throws ImageRangeError, and a value that does not fit its bytes throws OverflowError
// or ConversionError; the codecs trap both as their own failure.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tz {

// Change-counter numbers of the record types, as the factory test counts them.
enum MarkKind : std::int16_t {
  kMarkChannels = 0,
  kMarkRadioIds = 1,
  kMarkZones = 2,
  kMarkScanLists = 3,
  kMarkSettings = 4,  // general settings, APRS settings and roaming
  kMarkContacts = 5,  // contacts and digital contacts
  kMarkDtmf = 6,
  kMarkTwoTone = 7,
  kMarkFiveTone = 8,
  kMarkAlarm = 9,
  kMarkAddressBook = 10,
  kMarkSms = 12,
  kMarkFm = 13,
  kMarkOneTouch = 15,
  kMarkGroupLists = 16,
  kMarkCodePairs = 17,
  kMarkAutoRepeater = 18,
};

// Whether an encoder marks the blocks it writes: always in a normal write; while the
// factory test is open only for the record types it chose.
bool IsWriteMarkNeeded(std::int16_t kind);

// ---- The memory map ----
namespace radio_map {

inline constexpr std::int32_t kChannels = 0x00800000;  // 128 channels per 0x40000
inline constexpr std::int32_t kChannelExtension = 0x2000;  // from each channel's block
inline constexpr std::int32_t kChannelBitmap = 0x024C1500;

inline constexpr std::int32_t kZoneMembers = 0x01000000;  // 0x200 per zone
inline constexpr std::int32_t kZoneNames = 0x02540000;    // 32 per zone
inline constexpr std::int32_t kZoneBitmap = 0x024C1300;
inline constexpr std::int32_t kZoneHideBitmap = 0x024C1360;
inline constexpr std::int32_t kZonePositionsA = 0x02500100;
inline constexpr std::int32_t kZonePositionsB = 0x02500300;

inline constexpr std::int32_t kScanLists = 0x01080000;  // 16 lists per 0x40000
inline constexpr std::int32_t kScanBitmap = 0x024C1340;

inline constexpr std::int32_t kRadioIds = 0x02580000;  // 32 per ID
inline constexpr std::int32_t kRadioIdBitmap = 0x024C1320;

inline constexpr std::int32_t kAddressBookOrder = 0x02900000;
inline constexpr std::int32_t kAddressBookUsed = 0x02900100;
inline constexpr std::int32_t kAddressBook = 0x02940000;  // 24 per entry

inline constexpr std::int32_t kContactNumbers = 0x02600000;
inline constexpr std::int32_t kContactBitmap = 0x02640000;  // a cleared bit marks a used contact
inline constexpr std::int32_t kContacts = 0x02680000;       // 1000 contacts per 0x40000
inline constexpr std::int32_t kDigitIndex = 0x04000000;     // 16000 entries per 0x40000
inline constexpr std::int32_t kContactIndex = 0x04800000;
inline constexpr std::int32_t kDigitCount = 0x04840000;
inline constexpr std::int32_t kPackedContacts = 0x05500000;
inline constexpr std::int32_t kPackedBlock = 0x40000;
inline constexpr std::int32_t kPackedUsed = 100000;  // bytes of each block that hold data
// 307 blocks up to the end of the image.
inline constexpr std::int64_t kPackedCapacity = std::int64_t{307} * kPackedUsed;

inline constexpr std::int32_t kFm = 0x02480000;  // 4 per channel
inline constexpr std::int32_t kFmVfo = 0x02480200;
inline constexpr std::int32_t kFmBitmap = 0x02480210;
inline constexpr std::int32_t kFmScanBitmap = 0x02480220;

inline constexpr std::int32_t kAm = 0x02BC0000;  // 32 per channel
inline constexpr std::int32_t kAmVfo = 0x02BC1000;
inline constexpr std::int32_t kAmBitmap = 0x02BC1020;
inline constexpr std::int32_t kAmScanBitmap = 0x02BC1040;

inline constexpr std::int32_t kZoneBars = 0x02504000;  // 32 per bar
inline constexpr std::int32_t kCodePairFirst = 0x024C1700;   // 2 per pair
inline constexpr std::int32_t kCodePairSecond = 0x024C1800;  // 40 per pair, the code at +16

// Channel n (0..4001; 4000 and 4001 are VFO A and B).
constexpr std::int32_t ChannelAddr(std::int32_t n) { return kChannels + (n / 128) * 0x40000 + (n % 128) * 64; }
constexpr std::int32_t ScanListAddr(std::int32_t k) { return kScanLists + (k / 16) * 0x40000 + (k % 16) * 0x200; }
constexpr std::int32_t ContactAddr(std::int32_t j) { return kContacts + (j / 1000) * 0x40000 + (j % 1000) * 100; }
constexpr std::int32_t DigitIndexAddr(std::int32_t d) { return kDigitIndex + (d / 16000) * 0x40000 + (d % 16000) * 8; }

}  // namespace radio_map

// ---- Value encodings ----

// One byte of a value that must hold 0..255 (OverflowError otherwise).
void PutByte(std::int64_t address, std::int64_t value);
std::uint8_t GetByte(std::int64_t address);
// Little-endian numbers. PutLe16 takes 0..65535 (OverflowError otherwise); PutLe32 the low
// 32 bits of the value.
void PutLe16(std::int64_t address, std::int64_t value);
void PutLe32(std::int64_t address, std::uint32_t value);
std::uint16_t GetLe16(std::int64_t address);
std::uint32_t GetLe32(std::int64_t address);

// `value` as decimal digits, at least `width` of them ("00000000" style): 1234567, 8 gives
// "01234567". A negative value keeps its sign, so it never passes as digits.
std::string DecimalDigits(std::int64_t value, int width);
// The bytes of a text of decimal digits packed two per byte, the first digit in the high
// nibble: "43850000" gives 43 85 00 00. ConversionError for any other character or a count
// that is not exactly 2 x `bytes`.
std::vector<std::uint8_t> BcdBytes(std::string_view digits, int bytes);
// Packs a text of decimal digits two per byte, the first digit in the high nibble:
// "43850000" gives 43 85 00 00. ConversionError for any other character or a count that
// is not exactly 2 x `bytes`.
void PutBcd(std::int64_t address, std::string_view digits, int bytes);
// The hexadecimal digits of `bytes` bytes from `address`; the number they spell when every
// digit is decimal, else nothing.
std::string HexDigitsAt(std::int64_t address, int bytes);
std::optional<std::int64_t> GetBcd(std::int64_t address, int bytes);
// The decimal value of a text of hexadecimal digits, nothing when one is not decimal.
std::optional<std::int64_t> DecimalValue(std::string_view digits);

// Bitmaps: bit (n mod 8) of byte `base` + n div 8.
bool GetBit(std::int64_t base, std::int32_t n);
void SetBit(std::int64_t base, std::int32_t n);
void ClearBit(std::int64_t base, std::int32_t n);

// Upper-case hexadecimal without leading zeros, as the failure messages show addresses.
std::string HexAddress(std::int64_t address);

}  // namespace tz
