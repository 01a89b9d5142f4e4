#pragma once
// The .dcf export: the codeplug in the raw record layout of the related model G606HT. The
// conversions build G606HT records from this model's records and leave the sources as they
// are; the file is built from the working tables without touching the file image, so edits
// not yet saved still count as unsaved afterwards.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "files/g606ht_records.h"

namespace tz {

inline constexpr const char* kDcfExportOk = "Export File OK";
inline constexpr const char* kDcfHeaderError = "GetCurAllData_Error";
inline constexpr std::int32_t kDcfNoticeText = 302537;
// The edition whose files carry both contact lists packed.
inline constexpr const char* kPackedContactEdition = "Soft_English";

G606HT_ChannelData MakeG606HTChannel(const ChannelData& c);
G606HT_SelfCodeData MakeG606HTSelfCode(const SelfCodeData& r);
G606HT_Zone MakeG606HTZone(const zones& z);
G606HT_ScanList MakeG606HTScanList(const ScanList& l);
G606HT_Tone5Data MakeG606HTTone5(const Tone5Data& t);
DTMFData MakeG606HTDTMF(const DTMFData& d);
Tone2Data MakeG606HTTone2(const Tone2Data& t);
G606HT_Option MakeG606HTOption(const option& o);
G606HT_OneKeyData MakeG606HTOneKey(const OneKeyData& k);
G606HT_Aprs MakeG606HTAprs(const APRS_Information& a);
G606HT_OptionalEx MakeG606HTOptionalEx(const Optional_Ex& x);
G606HT_ToneTip MakeG606HTToneTip(const Opt_ToneTip& t);
// The file's header from `cp`'s main record and the current band code; the layout flags
// as this writer stores them for `edition`.
DcfHeader MakeG606HTHeader(const Codeplug& cp, const std::string& edition);

// The whole file: `header`, then the tables of `cp` (the working tables when exporting)
// and the current band limits. A spare record whose companion is too long for the file's
// 16-bit length throws std::length_error. Packing a contact list replaces ContactStream()
// and the counts go to TableCounts(), as every raw record writer leaves them.
std::vector<std::uint8_t> BuildDcfFile(const Codeplug& cp, const DcfHeader& header);

// The export command's work: the notice of text 302537, then the file from the working
// tables written under a temporary name and renamed over `path` (owner-only), then
// "Export File OK". A failure while the header is built shows "GetCurAllData_Error", any
// other failure text 99113; either way no file is written and an old one stays. False on
// failure.
bool ExportDcfFile(const std::filesystem::path& path);

}  // namespace tz
