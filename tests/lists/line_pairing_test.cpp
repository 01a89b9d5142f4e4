// The pairing of a key's records and lines (lists/line_pairing.h) against the rule written
// here apart from it: every pair of a record and a line, sorted by the cells (and member items)
// they share, most first, then the pair at the line's own number, then the record's order, then
// the line's; each pair taken while both are free. Every road the pairing has (the inverted index
// of the lines' features, the counts of every pair) is run on every group, small and large.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "lists/line_pairing.h"
#include "tests/lists/pairing_rule.h"

namespace tz::test {
namespace line_pairing {

using Row = PairingRow;
using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// The pairing's answer on `road`.
Pairs Paired(const std::vector<Row>& olds, const std::vector<Row>& news, PairRoad road) {
  std::vector<std::vector<std::uint64_t>> features;
  const auto make = [&](const Row& r) {
    PairFeatures f;
    for (std::size_t i = 0; i < r.Cells.size(); ++i) f.Cell(i, std::hash<std::string>{}(r.Cells[i]));
    std::string members;
    for (std::size_t i = 0; i < r.Members.size(); ++i) members += (i ? "|" : "") + r.Members[i];
    if (!r.Members.empty()) f.Items(r.Cells.size(), members);
    features.push_back(f.Sorted());
  };
  for (const Row& r : olds) make(r);
  for (const Row& r : news) make(r);
  std::vector<PairRow> o, n;
  for (std::size_t i = 0; i < olds.size(); ++i) o.push_back({olds[i].Entry, features[i]});
  for (std::size_t i = 0; i < news.size(); ++i) n.push_back({news[i].Entry, features[olds.size() + i]});
  SetPairRoad(road);
  Pairs out;
  PairMostEqual(o, n, out);
  SetPairRoad(PairRoad::Chosen);
  std::sort(out.begin(), out.end());
  return out;
}

constexpr PairRoad kRoads[] = {PairRoad::Chosen, PairRoad::Indexed, PairRoad::Counted};
const char* RoadName(PairRoad r) {
  return r == PairRoad::Indexed ? "indexed" : r == PairRoad::Counted ? "counted" : "chosen";
}

// Groups drawn with few values per cell (many rows alike, many ties), entries that often meet
// (own numbers), member cells of repeated items, and sides of different sizes.
TEST(LinePairingTest, EveryRoadPairsAsTheRuleOnRandomGroups) {
  for (const std::uint32_t seed : {1u, 7u, 42u, 1234u, 99991u}) {
    std::mt19937 rng(seed);
    const auto pick = [&](std::uint32_t n) { return static_cast<std::uint32_t>(rng() % n); };
    for (int round = 0; round < 300; ++round) {
      const std::size_t olds = 1 + pick(9), news = 1 + pick(9), columns = pick(5), values = 1 + pick(3);
      const bool members = pick(2) == 1;
      const auto row = [&](std::size_t entries) {
        Row r{pick(static_cast<std::uint32_t>(entries)), {}, {}};
        for (std::size_t c = 0; c < columns; ++c) r.Cells.push_back(std::to_string(pick(static_cast<std::uint32_t>(values))));
        if (members)
          for (std::uint32_t m = 0, count = pick(5); m < count; ++m) r.Members.push_back("M" + std::to_string(pick(4)));
        return r;
      };
      // Entries distinct on each side, in order, as a list's records and lines are.
      const auto side = [&](std::size_t count) {
        std::vector<Row> rows;
        std::vector<std::size_t> entries;
        while (entries.size() < count) {
          const std::size_t e = pick(static_cast<std::uint32_t>(count * 2));
          if (std::find(entries.begin(), entries.end(), e) == entries.end()) entries.push_back(e);
        }
        std::sort(entries.begin(), entries.end());
        for (const std::size_t e : entries) {
          rows.push_back(row(1));
          rows.back().Entry = e;
        }
        return rows;
      };
      const std::vector<Row> o = side(olds), n = side(news);
      const Pairs want = RulePairs(o, n);
      for (const PairRoad road : kRoads)
        ASSERT_EQ(Paired(o, n, road), want) << "seed " << seed << ", round " << round << ", " << RoadName(road);
    }
  }
}

// Large groups: 300 records of one key, most alike in every cell but one of a few values, a
// line for most of them at its own number or another, some edited in a cell, some records left
// without a line, some lines new; and a member list of items from a small set.
TEST(LinePairingTest, EveryRoadPairsAsTheRuleOnLargeGroups) {
  for (const std::uint32_t seed : {3u, 2024u}) {
    std::mt19937 rng(seed);
    const auto pick = [&](std::uint32_t n) { return static_cast<std::uint32_t>(rng() % n); };
    for (const std::size_t count : {280u, 300u, 420u}) {
      std::vector<Row> olds;
      for (std::size_t i = 0; i < count; ++i) {
        Row r{i, {"Dup", std::to_string(430 + i % 6), std::to_string(i % 4), "x"}, {}};
        for (std::uint32_t m = 0, k = pick(4); m < k; ++m) r.Members.push_back("CH" + std::to_string(pick(12)));
        olds.push_back(r);
      }
      std::vector<Row> news;
      for (std::size_t i = 0; i < count; ++i) {
        if (pick(10) == 0) continue;  // deleted
        Row r = olds[i];
        if (pick(3) == 0) r.Entry = count + i;  // numbered anew
        if (pick(4) == 0) r.Cells[pick(4)] = "edited";
        if (pick(5) == 0 && !r.Members.empty()) r.Members.pop_back();
        news.push_back(r);
      }
      for (std::size_t i = 0; i < 20; ++i) news.push_back({3 * count + i, {"Dup", "431", "9", "x"}, {"CH1"}});
      std::sort(news.begin(), news.end(), [](const Row& a, const Row& b) { return a.Entry < b.Entry; });
      const Pairs want = RulePairs(olds, news);
      for (const PairRoad road : kRoads)
        EXPECT_EQ(Paired(olds, news, road), want) << "seed " << seed << ", " << count << " records, " << RoadName(road);
    }
  }
}

// The rule's own cases, stated by hand.
TEST(LinePairingTest, AMemberCellCountsByItsItems) {
  // Three lists of one name with one member each; the line keeps the second's member and adds
  // one: it names the second, not the first in order.
  const std::vector<Row> olds = {{0, {"S"}, {"UHF Rpt 1"}}, {1, {"S"}, {"2m Simplex"}}, {2, {"S"}, {"Rpt, North"}}};
  const std::vector<Row> news = {{0, {"S"}, {"2m Simplex", "Digital Two"}}, {1, {"S"}, {"Rpt, North"}}};
  for (const PairRoad road : kRoads)
    EXPECT_EQ(Paired(olds, news, road), (Pairs{{1, 0}, {2, 1}})) << RoadName(road);
  // An item given twice counts twice.
  const std::vector<Row> twice = {{0, {}, {"A", "B"}}, {1, {}, {"A", "A"}}};
  const std::vector<Row> line = {{5, {}, {"A", "A", "C"}}};
  for (const PairRoad road : kRoads) EXPECT_EQ(Paired(twice, line, road), (Pairs{{1, 0}})) << RoadName(road);
}

}  // namespace line_pairing
}  // namespace tz::test
