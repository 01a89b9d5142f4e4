#pragma once
// The G606HT raw record file (.dcf): the family's records written whole, one after the
// other. A file of exactly 33,032,348 bytes opens with the full header (the old layout of
// every table at full size); any other opens with the compact header, whose layout flags
// say whether a compact body (counts, then the records in use) follows. This reader reads
// what the .dcf export writes, the three repeated offsets before the APRS record included,
// and refuses any other file that does not end exactly where its header and counts say.
#include <array>
#include <cstdint>
#include <span>

#include "core/fields.h"
#include "core/records/alert_records.h"
#include "files/container.h"
#include "files/g606ht_records.h"

namespace tz {

inline constexpr std::size_t kG606HTFullFileSize = 33'032'348;
inline constexpr const char* kPackedContactsShort = "Open file RX_Contact Error!";

// The header of a full-layout file.
struct G606HT_FullHeader {
  FixedText<8> Model;
  std::int16_t Band;
  FixedText<4> Version;
  std::array<std::int32_t, 100> Counts;  // not used
  G606HT_Tone5Data Tone5Data;
  ::tz::DTMFData DTMFData;
  ::tz::Tone2Data Tone2Data;
  G606HT_Option option;
  ::tz::alert_Information alert_Information;
  G606HT_OneKeyData OneKeyData;
};
template <> struct RecordFields<G606HT_FullHeader> {
  using R = G606HT_FullHeader;
  static constexpr auto list = FieldList(
      TZ_FIELD(R, Model), TZ_FIELD(R, Band), TZ_FIELD(R, Version), TZ_FIELD(R, Counts), TZ_FIELD(R, Tone5Data),
      TZ_FIELD(R, DTMFData), TZ_FIELD(R, Tone2Data), TZ_FIELD(R, option), TZ_FIELD(R, alert_Information),
      TZ_FIELD(R, OneKeyData));
};

// Copies a full header into the family's main record.
void G606HT_SetHeader(const G606HT_FullHeader& h);

// Reads the file's bytes into a fresh family. Every count and friend position is checked
// against its table; a file that runs out, goes on after its last record, breaks a check or
// does not name this family with a data version it has fails. A stored record whose number
// names no slot, or one another record holds, is kept at a free slot (PlaceStoredRecords of
// core/compact_tables.h) and held among the records of the open with what else the reading
// says (a packed block shorter than its count), shown only when the file opens. False on
// failure (the caller reports it), with what could not be read and where in `where` when given.
bool G606HT_LoadDcfFile(std::span<const std::uint8_t> bytes, UnreadablePlace* where = nullptr);

}  // namespace tz
