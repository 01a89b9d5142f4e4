#pragma once
// Where the radio keeps each table in its address space: one named constant per region and
// the address of record n of the tables spread over several 0x40000 segments. The codecs
// (codec/memory_map.h), the link's pass plan and the embedded-information window all take
// their addresses from here.
#include <cstdint>

namespace tz {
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

// The radio's information area: the programming password block and the product record
// (area code, serial number, dates, dealer and repair texts of 16 bytes each from +0x30).
inline constexpr std::int32_t kInfoArea = 0x02FA0000;
inline constexpr std::int32_t kInfoAreaSize = 256;
inline constexpr std::int32_t kPasswordBlock = 0x02FA0020;
inline constexpr std::int32_t kInfoAreaCode = 0x02FA002C;  // 4 bytes
inline constexpr std::int32_t kInfoSerialNumber = 0x02FA0030;
inline constexpr std::int32_t kInfoProductionDate = 0x02FA0040;
inline constexpr std::int32_t kInfoManufactureCode = 0x02FA0050;
inline constexpr std::int32_t kInfoMaintainedDate = 0x02FA0060;
inline constexpr std::int32_t kInfoDealerCode = 0x02FA0070;
inline constexpr std::int32_t kInfoStockDate = 0x02FA0080;
inline constexpr std::int32_t kInfoSellDate = 0x02FA0090;
inline constexpr std::int32_t kInfoSeller = 0x02FA00A0;
inline constexpr std::int32_t kInfoRepairReason = 0x02FA00B0;  // 80 bytes

// Channel n (0..4001; 4000 and 4001 are VFO A and B).
constexpr std::int32_t ChannelAddr(std::int32_t n) { return kChannels + (n / 128) * 0x40000 + (n % 128) * 64; }
constexpr std::int32_t ScanListAddr(std::int32_t k) { return kScanLists + (k / 16) * 0x40000 + (k % 16) * 0x200; }
constexpr std::int32_t ContactAddr(std::int32_t j) { return kContacts + (j / 1000) * 0x40000 + (j % 1000) * 100; }
constexpr std::int32_t SmsTextAddr(std::int32_t n) { return kSmsTexts + (n / 8) * 0x40000 + (n % 8) * 0x100; }
constexpr std::int32_t DigitIndexAddr(std::int32_t d) { return kDigitIndex + (d / 16000) * 0x40000 + (d % 16000) * 8; }

}  // namespace radio_map

}  // namespace tz
