#include "core/compact_tables.h"

#include <algorithm>
#include <array>

#include "core/codeplug.h"
#include "core/record_in_use.h"
#include "core/record_words.h"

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

bool ExpandOptimizedTables(std::vector<std::string>* placed) {
  Codeplug& c = File();
  const TableCountArray& counts = TableCounts();
  return ForEachCountedTable(c, [&](int k, auto& table) {
    if (k >= kExpandedTables) return true;
    const std::int64_t n = counts[static_cast<std::size_t>(k)];
    const auto tell = [&](const PlacedElsewhere& p) {
      if (placed) placed->push_back(PlacedLine(table, CompactTableListKey(k), CompactTableName(k), p));
    };
    if (k != kSpareRecordsTable) return PlaceStoredRecords(table, n, tell);
    // A spare record's blob goes where the record goes.
    std::vector<SpareBlob> aside;
    return PlaceStoredRecords(
        table, n, tell,
        [&](std::int64_t from, std::int64_t to) {
          c.SpareBlobs[static_cast<std::size_t>(to)] = c.SpareBlobs[static_cast<std::size_t>(from)];
        },
        [&](std::int64_t from) { aside.push_back(c.SpareBlobs[static_cast<std::size_t>(from)]); },
        [&](std::size_t d, std::int64_t to) { c.SpareBlobs[static_cast<std::size_t>(to)] = std::move(aside[d]); });
  });
}

std::int32_t CompactTableListKey(int k) {
  // The lists' window texts (12000 + the list's number); 0 for the spare tables and SMS boxes.
  constexpr std::array<std::int32_t, kExpandedTables> kKeys = {12000, 12001, 12002, 12003, 12004, 12005,
                                                               12017, 0,     0,     0,     0,     0,
                                                               0,     12012, 12013, 0,     12015};
  return k >= 0 && k < kExpandedTables ? kKeys[static_cast<std::size_t>(k)] : 0;
}

std::string_view CompactTableName(int k) {
  constexpr std::array<std::string_view, kExpandedTables> kNames = {
      "Channels",    "SelfCode", "Zones",    "ScanLists",  "CBs",        "Contacts",     "DigitContacts",
      "SpareTable1", "SpareTable2", "SpareTable3", "SmsBox1", "SmsBox2", "SmsBox3",  "PreSMS",
      "FmChannels",  "SpareRecords", "GCallList"};
  return k >= 0 && k < kExpandedTables ? kNames[static_cast<std::size_t>(k)] : std::string_view{};
}

namespace compact_detail {

std::vector<bool> RisingRun(const std::vector<std::int64_t>& numbers) {
  // The longest strictly rising run by patience: ends[l] is the place of the record that ends
  // the run of length l + 1 with the smallest number, before[i] the place before i in its run.
  // Of the longest runs it keeps, where two records give one number, the first in the file.
  std::vector<std::int64_t> ends;
  std::vector<std::int64_t> before(numbers.size(), -1);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const std::int64_t v = numbers[i];
    if (v < 0) continue;
    const auto at = std::lower_bound(ends.begin(), ends.end(), v,
                                     [&](std::int64_t place, std::int64_t value) {
                                       return numbers[static_cast<std::size_t>(place)] < value;
                                     });
    // Of two records of one number the first in the file stays in the run.
    if (at != ends.end() && numbers[static_cast<std::size_t>(*at)] == v) continue;
    if (at != ends.begin()) before[i] = *(at - 1);
    if (at == ends.end())
      ends.push_back(static_cast<std::int64_t>(i));
    else
      *at = static_cast<std::int64_t>(i);
  }
  std::vector<bool> in(numbers.size(), false);
  for (std::int64_t i = ends.empty() ? -1 : ends.back(); i >= 0; i = before[static_cast<std::size_t>(i)])
    in[static_cast<std::size_t>(i)] = true;
  return in;
}

}  // namespace compact_detail

}  // namespace tz
