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

#include "platform/fixed_text.h"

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

inline constexpr std::int32_t kRoamChannels = 0x01040000;  // 32 per channel
inline constexpr std::int32_t kRoamChannelBitmap = 0x01042000;
inline constexpr std::int32_t kRoamZoneBitmap = 0x01042080;
inline constexpr std::int32_t kRoamZones = 0x01043000;  // 128 per zone

inline constexpr std::int32_t kSmsHeaders = 0x01640000;  // 16 per slot
inline constexpr std::int32_t kSmsUsed = 0x01640800;     // 0x00 = slot in use, 0xFF = free
inline constexpr std::int32_t kSmsFirst = 0x01640880;    // first slot of the chain, 0xFF = none
inline constexpr std::int32_t kSmsTexts = 0x02140000;    // 8 slots of 0x100 per 0x40000

inline constexpr std::int32_t kTone5Codes = 0x024C0000;  // 32 per encode code
inline constexpr std::int32_t kTone5Bitmap = 0x024C0C80;
inline constexpr std::int32_t kTone5InfoCodes = 0x024C0D00;  // 32 per decode code
inline constexpr std::int32_t kTone5Standard = 0x024C1000;   // 2 per symbol
inline constexpr std::int32_t kTone5Settings = 0x024C1020;
inline constexpr std::int32_t kTone5Start = 0x024C1040;
inline constexpr std::int32_t kTone5End = 0x024C1060;

inline constexpr std::int32_t kDtmfSettings = 0x024C1080;
inline constexpr std::int32_t kDtmfSpecialCodes = 0x024C1090;  // start, end, kill, stun; 16 each
inline constexpr std::int32_t kDtmfCodes = 0x02500500;         // 16 per code

inline constexpr std::int32_t kTone2Codes = 0x024C1100;  // 16 per encode code
inline constexpr std::int32_t kTone2Bitmap = 0x024C1280;
inline constexpr std::int32_t kTone2Settings = 0x024C1290;  // the seven bytes from 0x024C1299
inline constexpr std::int32_t kTone2Decodes = 0x024C2400;   // 32 per decode entry
inline constexpr std::int32_t kTone2DecodeBitmap = 0x024C2600;

inline constexpr std::int32_t kAlarm = 0x024C1400;
inline constexpr std::int32_t kAlarmContact = 0x024C1440;
inline constexpr std::int32_t kAutoRepFreqs = 0x024C2000;  // 4 per offset
inline constexpr std::int32_t kAesKeys = 0x024C4000;       // 64 per key
inline constexpr std::int32_t kArc4Keys = 0x025C0C00;      // 16 per key

inline constexpr std::int32_t kSettings = 0x02500000;
inline constexpr std::int32_t kPowerOnTexts = 0x02500600;
inline constexpr std::int32_t kAprsSettings = 0x02501000;
inline constexpr std::int32_t kAprsText = 0x02501200;
inline constexpr std::int32_t kGpsText = 0x02501280;
inline constexpr std::int32_t kSettingsExtension = 0x02501400;
inline constexpr std::int32_t kAprsCalls = 0x02501800;  // 8 per call sign

inline constexpr std::int32_t kQuickCalls = 0x025C0000;   // 2 per quick call
inline constexpr std::int32_t kStatusTexts = 0x025C0100;  // 32 per text
inline constexpr std::int32_t kHotKeys = 0x025C0500;      // 48 per key
inline constexpr std::int32_t kStatusBitmap = 0x025C0B00;
inline constexpr std::int32_t kGroupListBitmap = 0x025C0B10;
inline constexpr std::int32_t kGroupLists = 0x02980000;  // 0x200 per list

// Channel n (0..4001; 4000 and 4001 are VFO A and B).
constexpr std::int32_t ChannelAddr(std::int32_t n) { return kChannels + (n / 128) * 0x40000 + (n % 128) * 64; }
constexpr std::int32_t ScanListAddr(std::int32_t k) { return kScanLists + (k / 16) * 0x40000 + (k % 16) * 0x200; }
constexpr std::int32_t ContactAddr(std::int32_t j) { return kContacts + (j / 1000) * 0x40000 + (j % 1000) * 100; }
constexpr std::int32_t SmsTextAddr(std::int32_t n) { return kSmsTexts + (n / 8) * 0x40000 + (n % 8) * 0x100; }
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
// BcdBytes written at `address`.
void PutBcd(std::int64_t address, std::string_view digits, int bytes);
// The two upper-case hexadecimal digits of each of `bytes` bytes from `address`, first
// byte first.
std::string HexDigitsAt(std::int64_t address, int bytes);
// The number those digits spell when every one is decimal, else nothing.
std::optional<std::int64_t> GetBcd(std::int64_t address, int bytes);
// The decimal value of a text of hexadecimal digits, nothing when one is not decimal.
std::optional<std::int64_t> DecimalValue(std::string_view digits);

// Texts that the radio keeps one byte per character (call signs, power-on texts, signalling
// code names): the bytes from `address` up to the first 0x00 or 0xFF, at most `maxLen`.
std::string TextBytesAt(std::int64_t address, int maxLen);
// A signalling code's name read as TextBytesAt into its field. A name that a terminator
// ended is a built text: one NUL follows it.
template <std::size_t N>
void AssignTextBytesAt(FixedText<N>& field, std::int64_t address, int maxLen) {
  const std::string name = TextBytesAt(address, maxLen);
  if (name.size() < static_cast<std::size_t>(maxLen))
    field.AssignEnded(name);
  else
    field.Assign(name);
}
// Writes `size` bytes: byte i of `text` while there is one, then `pad`. A double-byte
// character among the bytes written has no single-byte code: ConversionError, and nothing
// is written.
void PutSingleByteText(std::int64_t address, std::string_view text, int size, std::uint8_t pad);

// The value 0..15 of one hexadecimal digit ("0".."9", "A".."F", either case); ConversionError
// for any other character.
int HexDigitValue(char c);

// A frequency as a count of 10 Hz (MHz x 100000, ties to even). OverflowError when the count
// is negative or does not fit a signed 32-bit number.
std::int32_t TenHzCount(double mhz);

// Bitmaps: bit (n mod 8) of byte `base` + n div 8.
bool GetBit(std::int64_t base, std::int32_t n);
void SetBit(std::int64_t base, std::int32_t n);
void ClearBit(std::int64_t base, std::int32_t n);

// Upper-case hexadecimal without leading zeros: the failure messages show addresses so, and
// the signalling codes and keys spell a lone digit so.
std::string HexText(std::int64_t value);

}  // namespace tz
