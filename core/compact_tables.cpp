#include "core/compact_tables.h"

#include "core/codeplug.h"
#include "core/record_in_use.h"

namespace tz {

namespace {

// Calls f(k, table) for tables 0..17 of the compact layout, in count order, until f
// returns false; false when it did.
template <class C, class F>
bool ForEachCountedTable(C& c, F&& f) {
  return f(0, c.Channels) && f(1, c.SelfCode) && f(2, c.Zones) && f(3, c.ScanLists) && f(4, c.CBs) &&
         f(5, c.Contacts) && f(6, c.DigitContacts) && f(7, c.SpareTable1) && f(8, c.SpareTable2) &&
         f(9, c.SpareTable3) && f(10, c.SmsBox1) && f(11, c.SmsBox2) && f(12, c.SmsBox3) && f(13, c.PreSMS) &&
         f(14, c.FmChannels) && f(15, c.SpareRecords) && f(16, c.GCallList) && f(17, c.Tone2Decodes);
}

constexpr int kExpandedTables = 17;  // tables 0..16; the 2-tone decode entries are stored whole
constexpr int kSpareRecordsTable = 15;

}  // namespace

TableCountArray& TableCounts() {
  static TableCountArray counts{};
  return counts;
}

void CountOptimizedTables(const Codeplug& cp) {
  TableCountArray& counts = TableCounts();
  counts.fill(0);
  ForEachCountedTable(cp, [&](int k, const auto& table) {
    std::int32_t n = 0;
    for (const auto& r : table.Head())  // a fresh-start record is not in use
      if (InUse(r)) ++n;
    counts[static_cast<std::size_t>(k)] = n;
    return true;
  });
}

bool ExpandOptimizedTables() {
  Codeplug& c = File();
  const TableCountArray& counts = TableCounts();
  return ForEachCountedTable(c, [&](int k, auto& table) {
    if (k >= kExpandedTables) return true;
    const std::int64_t size = static_cast<std::int64_t>(table.size());
    const std::int64_t n = counts[static_cast<std::size_t>(k)];
    if (n < 0 || n > size) return false;
    // Past the table's fresh tail every record is unused and numbered already; a record
    // moved there takes its own number along.
    const auto reached = static_cast<std::int64_t>(table.FreshFrom());
    for (std::int64_t i = n; i < reached; ++i) table[static_cast<std::size_t>(i)].Valid = 0;
    // Downward: a record never moves below its own slot, so one still to move is never
    // overwritten.
    for (std::int64_t i = n - 1; i >= 0; --i) {
      auto& r = table[static_cast<std::size_t>(i)];
      const std::int64_t id = r.ID;
      if (id <= 0 || id - 1 == i) continue;
      if (id > size) return false;
      const auto to = static_cast<std::size_t>(id - 1);
      table[to] = r;
      r.Valid = 0;
      if (k == kSpareRecordsTable) c.SpareBlobs[to] = c.SpareBlobs[static_cast<std::size_t>(i)];
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(reached); ++i)
      table[i].ID = static_cast<decltype(table[i].ID)>(i + 1);
    return true;
  });
}

}  // namespace tz
