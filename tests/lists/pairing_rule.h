#pragma once
// The pairing rule of an import's lines and a list's records of one key, written apart from the
// program's pairing (lists/line_pairing.h) for the tests to compare with: every pair of a record
// and a line, sorted by the cells (and member items) they share, most first, then the pair at the
// line's own number, then the record's order, then the line's; each pair taken while both are
// free.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace tz::test {

// A row as a user sees it: its number (the entry it names), plain cells, then one member cell
// of "|" items.
struct PairingRow {
  std::size_t Entry;
  std::vector<std::string> Cells;
  std::vector<std::string> Members;
};

// What the rule counts as equal between two rows: the plain cells equal at their places, and
// the member items both cells hold (each item as often as both hold it).
inline std::size_t SharedCells(const PairingRow& a, const PairingRow& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < std::min(a.Cells.size(), b.Cells.size()); ++i) n += a.Cells[i] == b.Cells[i];
  std::vector<std::string> x = a.Members, y = b.Members;
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  std::vector<std::string> both;
  std::set_intersection(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(both));
  return n + both.size();
}

// The pairs (the record's place in `olds`, the line's in `news`) the rule makes, sorted.
inline std::vector<std::pair<std::uint32_t, std::uint32_t>> RulePairs(const std::vector<PairingRow>& olds,
                                                                      const std::vector<PairingRow>& news) {
  struct P {
    std::size_t Equal;
    bool Own;
    std::uint32_t O, N;
  };
  std::vector<P> all;
  for (std::uint32_t o = 0; o < olds.size(); ++o)
    for (std::uint32_t n = 0; n < news.size(); ++n)
      all.push_back({SharedCells(olds[o], news[n]), olds[o].Entry == news[n].Entry, o, n});
  std::sort(all.begin(), all.end(), [](const P& a, const P& b) {
    if (a.Equal != b.Equal) return a.Equal > b.Equal;
    if (a.Own != b.Own) return a.Own;
    if (a.O != b.O) return a.O < b.O;
    return a.N < b.N;
  });
  std::vector<bool> oldTaken(olds.size()), newTaken(news.size());
  std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
  for (const P& p : all)
    if (!oldTaken[p.O] && !newTaken[p.N]) {
      oldTaken[p.O] = newTaken[p.N] = true;
      out.emplace_back(p.O, p.N);
    }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace tz::test
