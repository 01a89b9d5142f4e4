// The APRS entries the radio gives: the first byte splits the entries between its two lists,
// each entry is 32 data bytes; then the display lists built from them.
#include <vector>

#include "link/aprs_records.h"
#include "tests/fuzz/fuzz_support.h"

TZ_FUZZ_TARGET(aprs_records) {
  using namespace tz;
  fuzz::Reader in(fuzz::Begin(data, size));
  const std::size_t firstListEntries = in.Byte();
  std::vector<AprsRawEntry> lists[2];
  while (!in.Empty()) {
    auto& list = lists[lists[0].size() < firstListEntries ? 0 : 1];
    if (list.size() == kAprsListCapacity) break;
    AprsRawEntry e;
    e.Index = static_cast<std::int32_t>(list.size());
    const auto bytes = in.Take(kAprsEntryDataSize);
    std::copy(bytes.begin(), bytes.end(), e.Data.begin());
    list.push_back(e);
  }
  EmptyAprsDisplayLists();
  DecodeAprsEntries(lists[0], lists[1]);
  BuildAprsDisplayLists(static_cast<std::int32_t>(lists[0].size()), static_cast<std::int32_t>(lists[1].size()));
  return 0;
}
