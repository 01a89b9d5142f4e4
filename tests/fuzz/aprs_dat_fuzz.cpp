// A received-APRS `.dat` file opened in the received-APRS window, then shown in its three grids
// and exported as CSV. The first input byte picks how the rest becomes the file: as it stands
// (refused unless its size and counts hold), or laid into a file of the exact size (the two
// counts, then a 2-byte length that splits the rest between the first packet records and the
// first weather records; zero bytes elsewhere), so that the records reach the grids.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "aprs/aprs_dat.h"
#include "aprs/aprs_grids.h"
#include "link/aprs_records.h"
#include "tests/files/codeplug_compare.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes DatFile(tz::fuzz::Reader& in) {
  if (in.Byte() % 4 == 0) {
    const auto rest = in.Rest();
    return Bytes(rest.begin(), rest.end());
  }
  Bytes file(tz::kAprsDatSize, 0);
  const auto counts = in.Take(8);
  std::copy(counts.begin(), counts.end(), file.begin());
  const std::size_t split = in.Byte() | in.Byte() << 8;
  const auto packets = in.Take(std::min(split, tz::kAprsListCapacity * tz::kAprsPacketRecordBytes));
  std::copy(packets.begin(), packets.end(), file.begin() + 8);
  const auto stations = in.Take(tz::kAprsListCapacity * tz::kAprsStationRecordBytes);
  std::copy(stations.begin(), stations.end(),
            file.begin() + 8 + static_cast<std::ptrdiff_t>(tz::kAprsListCapacity * tz::kAprsPacketRecordBytes));
  return file;
}

bool SameLists(const tz::AprsDisplayLists& a, const tz::AprsDisplayLists& b) {
  if (a.PacketCount != b.PacketCount || a.StationCount != b.StationCount) return false;
  for (std::size_t i = 0; i < tz::kAprsListCapacity; ++i)
    if (!tz::test::Same(a.Packets[i], b.Packets[i]) || !tz::test::Same(a.Stations[i], b.Stations[i])) return false;
  return true;
}

}  // namespace

TZ_FUZZ_TARGET(aprs_dat) {
  using namespace tz;
  fuzz::Reader in(fuzz::Begin(data, size));
  const Bytes file = DatFile(in);
  const auto path = fuzz::AsFile(file, "received.dat");
  const auto before = CopyAprsDisplayLists();
  if (!LoadAprsDat(path)) {
    if (!SameLists(*CopyAprsDisplayLists(), *before)) std::abort();
    return 0;
  }
  const ReceivedAprsState& s = ReceivedAprs();
  const AprsGrids grids = BuildAprsGrids(s);
  // Every record counted shows as a row of its grid, every row as wide as its heading.
  if (grids[0].size() + grids[1].size() - 2 < static_cast<std::size_t>(s.AprsPacketCount) ||
      grids[2].size() - 1 < static_cast<std::size_t>(s.AprsStationCount))
    std::abort();
  for (const AprsGrid& g : grids)
    for (const auto& row : g)
      if (g.empty() || row.size() != g.front().size()) std::abort();
  if (!ExportAprsCsv(path.parent_path() / "received.csv", grids)) std::abort();
  EmptyAprsDisplayLists();
  return 0;
}
