/*
 * Carries the received APRS lists between the shared run state, a detached copy and a fixed-size
 * file image. Saving packs the state straight into bytes; loading parses into a separate copy
 * first and puts it into the state only when the whole parse succeeded. Writer and reader must
 * keep the same field order, since the bytes carry nothing that names them.
 */
#include "aprs/aprs_dat.h"

#include "platform/files.h"

namespace tz {

// A field added to or resized in either record would shift all bytes after it, so such a change
// stops the build here.
static_assert(PackedSize<AprsPacketData>() == kAprsPacketRecordBytes);
static_assert(PackedSize<AprsStationData>() == kAprsStationRecordBytes);
static_assert(kAprsDatSize == 232910);

std::vector<std::uint8_t> AprsDatBytes(const ReceivedAprsState& s) {
  std::vector<std::uint8_t> out;
  out.reserve(kAprsDatSize);
  PackedWriter w(out);
  w.Put(s.AprsPacketCount);
  w.Put(s.AprsStationCount);
  // Every slot is written, also those past the count, which keeps the size constant. The station
  // records therefore start at byte 8 + 513 * 387 = 198,539.
  for (std::size_t i = 0; i < kAprsListCapacity; ++i) w.Put(s.AprsPacketList[i]);
  for (std::size_t i = 0; i < kAprsListCapacity; ++i) w.Put(s.AprsStationList[i]);
  return out;
}

std::unique_ptr<AprsDisplayLists> ParseAprsDat(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kAprsDatSize) return nullptr;
  PackedReader r(bytes.data(), bytes.size());
  auto lists = std::make_unique<AprsDisplayLists>();
  r.Get(lists->PacketCount);
  r.Get(lists->StationCount);
  constexpr auto kMax = static_cast<std::int32_t>(kAprsListCapacity);
  // The counts are checked before any record is read. A count of 513 is a full list and passes;
  // 514 or -1 refuses the file.
  if (lists->PacketCount < 0 || lists->PacketCount > kMax || lists->StationCount < 0 || lists->StationCount > kMax)
    return nullptr;
  for (std::size_t i = 0; i < kAprsListCapacity; ++i) r.Get(lists->Packets[i]);
  for (std::size_t i = 0; i < kAprsListCapacity; ++i) r.Get(lists->Stations[i]);
  if (r.Failed()) return nullptr;
  return lists;
}

bool SaveAprsDat(const std::filesystem::path& file) {
  if (file.empty()) return false;
  return WriteFileAtomic(file, AprsDatBytes(ReceivedAprs()), false);
}

bool LoadAprsDat(const std::filesystem::path& file) {
  if (file.empty()) return false;
  std::vector<std::uint8_t> bytes;
  if (!ReadWholeFile(file, bytes)) return false;
  std::unique_ptr<AprsDisplayLists> lists = ParseAprsDat(bytes);
  if (!lists) return false;
  // Reached only with a complete parse, so the earlier returns leave the run's lists untouched.
  PutAprsDisplayLists(*lists);
  return true;
}

std::unique_ptr<AprsDisplayLists> CopyAprsDisplayLists() {
  const ReceivedAprsState& s = ReceivedAprs();
  auto lists = std::make_unique<AprsDisplayLists>();
  for (std::size_t i = 0; i < kAprsListCapacity; ++i) {
    lists->Packets[i] = s.AprsPacketList[i];
    lists->Stations[i] = s.AprsStationList[i];
  }
  lists->PacketCount = s.AprsPacketCount;
  lists->StationCount = s.AprsStationCount;
  return lists;
}

// Overwrites all slots, not just those in use, so no earlier record stays behind past the new
// counts. The rest of the state is not touched.
void PutAprsDisplayLists(const AprsDisplayLists& lists) {
  ReceivedAprsState& s = ReceivedAprs();
  for (std::size_t i = 0; i < kAprsListCapacity; ++i) {
    s.AprsPacketList[i] = lists.Packets[i];
    s.AprsStationList[i] = lists.Stations[i];
  }
  s.AprsPacketCount = lists.PacketCount;
  s.AprsStationCount = lists.StationCount;
}

}  // namespace tz
