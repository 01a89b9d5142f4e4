#pragma once
// The received-APRS data file (.dat): both counts, then all 513 packet records and all 513
// weather records in their packed little-endian layouts (387 and 67 bytes), 232,910 bytes in
// all, with no tag or version. The reader is a pure function over the file's bytes; it takes
// a file only when its size is exact and both counts lie within the lists, so a damaged or
// foreign file never replaces what the lists hold.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/fields.h"
#include "link/aprs_records.h"

namespace tz {

inline constexpr std::size_t kAprsPacketRecordBytes = 387;
inline constexpr std::size_t kAprsStationRecordBytes = 67;
inline constexpr std::size_t kAprsDatSize =
    8 + kAprsListCapacity * kAprsPacketRecordBytes + kAprsListCapacity * kAprsStationRecordBytes;

// The two display lists and their counts, apart from the run's state.
struct AprsDisplayLists {
  Table<AprsPacketData, kAprsListCapacity> Packets;
  Table<AprsStationData, kAprsListCapacity> Stations;
  std::int32_t PacketCount = 0;
  std::int32_t StationCount = 0;
};

// A copy of the run's lists and counts, and putting such a copy back.
std::unique_ptr<AprsDisplayLists> CopyAprsDisplayLists();
void PutAprsDisplayLists(const AprsDisplayLists& lists);

// The file's bytes for the lists and counts as they stand.
std::vector<std::uint8_t> AprsDatBytes(const ReceivedAprsState& s);
// The lists of a file's bytes; nothing when the size is not exact or a count lies outside
// 0 .. 513.
std::unique_ptr<AprsDisplayLists> ParseAprsDat(std::span<const std::uint8_t> bytes);

// Writes the run's lists to the file atomically (a failed write keeps the old file).
bool SaveAprsDat(const std::filesystem::path& file);
// Reads the file into the run's lists; on any failure the lists stay as they were.
bool LoadAprsDat(const std::filesystem::path& file);

}  // namespace tz
