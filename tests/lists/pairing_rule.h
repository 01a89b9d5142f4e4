#pragma once
// The pairing rule of an import's lines and a list's records of one key, written apart from the
// program's pairing (lists/line_pairing.h) for the tests to compare with: every pair of a record
// and a line, sorted by the cells (and member items) they share, most first, then the pair at the
// line's own number, then the record's order, then the line's; each pair taken while both are
// free. The DMR ID list's key is the radio ID alone: the rule among the persons and lines of each
// radio ID, the name one cell like the others, and a line of a radio ID no person holds new.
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

// A person of the DMR ID list or a line of its file: the radio ID, and the row of the cells
// compared (the name among them).
struct PersonRow {
  std::int32_t Id;
  PairingRow Row;
};

// The pairs (the person's place in `olds`, the line's in `news`) the DMR ID list's rule makes,
// sorted: the rule among those of each radio ID.
inline std::vector<std::pair<std::uint32_t, std::uint32_t>> RadioIdRulePairs(const std::vector<PersonRow>& olds,
                                                                             const std::vector<PersonRow>& news) {
  std::vector<std::int32_t> ids;
  for (const PersonRow& p : olds) ids.push_back(p.Id);
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
  for (const std::int32_t id : ids) {
    std::vector<PairingRow> o, n;
    std::vector<std::uint32_t> oAt, nAt;
    for (std::uint32_t i = 0; i < olds.size(); ++i)
      if (olds[i].Id == id) {
        o.push_back(olds[i].Row);
        oAt.push_back(i);
      }
    for (std::uint32_t i = 0; i < news.size(); ++i)
      if (news[i].Id == id) {
        n.push_back(news[i].Row);
        nAt.push_back(i);
      }
    for (const auto& [a, b] : RulePairs(o, n)) out.emplace_back(oAt[a], nAt[b]);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace tz::test
