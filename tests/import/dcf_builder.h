#pragma once
// Test-side builder of .dcf files (the related model G606HT's raw record layout), written
// from the layout's description byte by byte: each record is laid down at the offsets and
// widths the description gives, sharing nothing with the program's record types, their field
// lists or the export. A record starts from a pattern in which every byte position holds
// its own value, so a field read from the wrong place, or two fields swapped, show.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tz::test {

// Sizes of the records in the file, as the description gives them.
namespace dcf {
inline constexpr std::size_t kHeader = 12642;
inline constexpr std::size_t kCounts = 400;
inline constexpr std::size_t kChannel = 214;
inline constexpr std::size_t kSelfCode = 37;
inline constexpr std::size_t kZone = 611;
inline constexpr std::size_t kScanList = 298;
inline constexpr std::size_t kBook = 52;
inline constexpr std::size_t kContact = 109;
inline constexpr std::size_t kSpare44 = 44;
inline constexpr std::size_t kSms = 306;
inline constexpr std::size_t kFm = 30;
inline constexpr std::size_t kSpare46 = 46;
inline constexpr std::size_t kGroupList = 297;
inline constexpr std::size_t kCodePairs = 32 * 8;
inline constexpr std::size_t kOffsets = 250 * 8;
inline constexpr std::size_t kTone2Decodes = 16 * 53;
inline constexpr std::size_t kToneTip = 120;
inline constexpr std::size_t kGpsText = 32;
inline constexpr std::size_t kAprs = 145;
inline constexpr std::size_t kOptionalEx = 106;

// Where the header's parts start.
inline constexpr std::size_t kBand = 8;
inline constexpr std::size_t kTone5 = 14;
inline constexpr std::size_t kDtmf = 8203;
inline constexpr std::size_t kTone2 = 8602;
inline constexpr std::size_t kOption = 9698;
inline constexpr std::size_t kFlags = 9933;  // scan lists, group lists, contacts, digital contacts, compact
inline constexpr std::size_t kAlert = 9938;
inline constexpr std::size_t kOneKey = 11150;
}  // namespace dcf

// One record's bytes, with little-endian setters and getters at byte offsets.
class DcfRecord {
 public:
  // `size` bytes of the pattern of `seed`: byte i is (seed * 31 + i * 7 + i / 251) mod 256,
  // so no two neighbouring 2-byte fields hold the same value.
  DcfRecord(std::size_t size, unsigned seed);
  static DcfRecord Zeros(std::size_t size);

  DcfRecord& U8(std::size_t at, int v);
  DcfRecord& I16(std::size_t at, int v);
  DcfRecord& I32(std::size_t at, std::int64_t v);
  DcfRecord& F64(std::size_t at, double v);
  // Exactly n bytes: the text, then 0 bytes.
  DcfRecord& Text(std::size_t at, std::string_view text, std::size_t n);

  int U8At(std::size_t at) const { return bytes[at]; }
  int I16At(std::size_t at) const;
  std::int32_t I32At(std::size_t at) const;
  float F32At(std::size_t at) const;
  double F64At(std::size_t at) const;
  std::uint64_t Bits64At(std::size_t at) const;
  // The text of n bytes up to its first 0 byte.
  std::string TextAt(std::size_t at, std::size_t n) const;

  std::vector<std::uint8_t> bytes;
};

// A contact as the packed block and the 109-byte record carry it.
struct DcfContact {
  std::int32_t id = 1;  // the record number, 1-based
  std::int16_t callType = 0;
  std::string name, city;
  std::int32_t code = 0;
  std::int16_t ring = 0;
  std::string callSign, prov, country, remarks;
  std::uint8_t myFriend = 0;
};
// The 109-byte record of a contact in use (Valid 1); its reserved texts hold the pattern.
DcfRecord DcfContactRecord(const DcfContact& c, unsigned seed);
// The packed block: its 4-byte length, then the packed contacts in the order given, then one
// filler byte that the length counts.
std::vector<std::uint8_t> DcfPackedBlock(const std::vector<DcfContact>& contacts);

// A compact file's parts, in file order. Every list holds whole records; the counts are
// their numbers unless `counts` overrides a position.
struct DcfParts {
  DcfRecord header = DcfRecord(dcf::kHeader, 1);
  std::vector<DcfRecord> channels, selfCodes, zones, scanLists, book;
  bool contactsPacked = false, digitPacked = false;  // also set the header's flags
  std::vector<DcfContact> contacts, digitContacts;
  std::array<std::vector<DcfRecord>, 3> spare44;
  std::array<std::vector<DcfRecord>, 4> sms;  // the two unused arrays, the read-only one, the prefab texts
  std::vector<DcfRecord> fm;
  std::vector<DcfRecord> spare46;
  std::vector<std::string> companions;  // one text per record of spare46
  std::vector<DcfRecord> groupLists;
  DcfRecord codePairs = DcfRecord(dcf::kCodePairs, 2);
  DcfRecord offsets = DcfRecord::Zeros(dcf::kOffsets);
  DcfRecord tone2Decodes = DcfRecord(dcf::kTone2Decodes, 3);
  DcfRecord toneTip = DcfRecord(dcf::kToneTip, 4);
  std::string gpsText = "GPS $POS";
  std::vector<std::int32_t> friends;  // positions in the whole digital contact table
  std::array<double, 4> limits{136.0, 174.0, 400.0, 480.0};
  std::array<double, 3> repeatedOffsets{};
  DcfRecord aprs = DcfRecord(dcf::kAprs, 5);
  DcfRecord optionalEx = DcfRecord(dcf::kOptionalEx, 6);
  std::array<std::int32_t, 100> counts{};
  std::array<bool, 100> countSet{};
  void Count(std::size_t position, std::int32_t n) {
    counts[position] = n;
    countSet[position] = true;
  }
};

// A header of model `model` (8 bytes), band and data version, the flags of a compact file
// with every other byte patterned.
DcfRecord DcfHeaderRecord(std::string_view model, int band, std::string_view version);

// The header's signalling settings for which 0 is no setting the radio takes set to a new
// codeplug's values (the rest of the header as it was): the 5-tone delays and end time, the
// user standard's tones, the DTMF separator, group symbol and times, the 2-tone tone lengths
// and decode tones.
void DcfSignallingAsNew(DcfRecord& header);

// The whole compact file.
std::vector<std::uint8_t> BuildCompactDcf(const DcfParts& parts);

// Where the APRS record starts in BuildCompactDcf(parts).
std::size_t DcfAprsOffset(const DcfParts& parts);

}  // namespace tz::test
