#include "lists/line_pairing.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "lists/csv_list.h"
#include "lists/csv_list_parts.h"

namespace tz {

namespace {

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

PairRoad& Road() {
  static PairRoad road = PairRoad::Chosen;
  return road;
}

}  // namespace

void SetPairRoad(PairRoad road) { Road() = road; }

void PairFeatures::Cell(std::size_t column, std::uint64_t meaningHash) {
  features_.push_back(Mix(meaningHash + (column * 2 + 1) * 0xD6E8FEB86659FD93ULL));
}

void PairFeatures::Items(std::size_t column, std::string_view meaning) {
  // The same item twice is two features: the second is the item seen once before.
  items_.clear();
  for (std::size_t start = 0;;) {
    const std::size_t bar = meaning.find('|', start);
    const std::string_view item = meaning.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    const std::uint64_t h = std::hash<std::string_view>{}(item);
    std::uint32_t seen = 0;
    bool known = false;
    for (auto& [hash, times] : items_)
      if (hash == h) {
        seen = times++;
        known = true;
        break;
      }
    if (!known) items_.emplace_back(h, 1);
    features_.push_back(Mix(h + (column * 2 + 2) * 0xD6E8FEB86659FD93ULL + seen * 0x9FB21C651E98DF25ULL));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
}

std::vector<std::uint64_t>& PairFeatures::Sorted() {
  std::sort(features_.begin(), features_.end());
  return features_;
}

std::size_t EqualFeatures(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b) {
  std::size_t n = 0;
  for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i] < b[j]) {
      ++i;
    } else if (b[j] < a[i]) {
      ++j;
    } else {
      ++n;
      ++i;
      ++j;
    }
  }
  return n;
}

namespace {

// Groups left with at most this many pairs (records left times lines left) find an old's lines by
// the counts of every pair left, made once; larger ones through the index of the lines' features.
constexpr std::size_t kCountedPairs = std::size_t{1} << 16;

// The level greedy of PairMostEqual.
class MostEqual {
 public:
  MostEqual(std::span<const PairRow> olds, std::span<const PairRow> news,
            std::vector<std::pair<std::uint32_t, std::uint32_t>>& out)
      : olds_(olds), news_(news), out_(out), oldFree_(olds.size(), 1), newFree_(news.size(), 1) {}

  void Run() {
    const std::size_t O = olds_.size(), N = news_.size();
    if (O == 0 || N == 0) return;
    freeNews_ = N;
    std::vector<std::uint32_t> freeOlds(O);
    for (std::uint32_t o = 0; o < O; ++o) freeOlds[o] = o;
    // The line at each record's own entry (both sides in entry order), and what they share.
    own_.assign(O, -1);
    std::size_t longestNew = 0;
    for (const PairRow& n : news_) longestNew = std::max(longestNew, n.Features.size());
    std::size_t top = 0;
    for (std::size_t o = 0, n = 0; o < O; ++o) {
      while (n < N && news_[n].Entry < olds_[o].Entry) ++n;
      if (n < N && news_[n].Entry == olds_[o].Entry) own_[o] = static_cast<std::int64_t>(n);
      top = std::max(top, std::min(olds_[o].Features.size(), longestNew));
    }
    // The records by what they share with their own lines, for each level's own pairs.
    std::vector<std::vector<std::uint32_t>> ownAt(top + 1);
    for (std::uint32_t o = 0; o < O; ++o)
      if (own_[o] >= 0) {
        const std::size_t e = EqualFeatures(olds_[o].Features, news_[static_cast<std::size_t>(own_[o])].Features);
        ownAt[std::min(e, top)].push_back(o);
      }
    for (std::size_t t = top + 1; t-- > 0;) {
      if (freeOlds.empty() || freeNews_ == 0) return;
      for (const std::uint32_t o : ownAt[t])
        if (oldFree_[o] && newFree_[static_cast<std::size_t>(own_[o])]) Link(o, static_cast<std::uint32_t>(own_[o]));
      if (freeNews_ == 0) return;
      // The lines left are indexed (or counted) once some are left after the own-number pairs: a
      // file of our export as it was numbered pairs on them alone.
      std::erase_if(freeOlds, [&](std::uint32_t o) { return !oldFree_[o]; });
      if (freeOlds.empty()) return;
      if (!counted_) ChooseRoad(freeOlds);
      for (const std::uint32_t o : freeOlds) {
        if (!oldFree_[o]) continue;
        if (freeNews_ == 0) return;
        const std::int64_t n = counted_ ? FindCounted(o, t) : FindIndexed(o, t);
        if (n >= 0) Link(o, static_cast<std::uint32_t>(n));
      }
      std::erase_if(freeOlds, [&](std::uint32_t o) { return !oldFree_[o]; });
    }
  }

 private:
  void Link(std::uint32_t o, std::uint32_t n) {
    oldFree_[o] = 0;
    newFree_[n] = 0;
    --freeNews_;
    out_.emplace_back(o, n);
  }

  // Counts every pair left once few are left; till then indexes the lines' features.
  void ChooseRoad(const std::vector<std::uint32_t>& freeOlds) {
    const PairRoad road = Road();
    const bool few = freeOlds.size() * freeNews_ <= kCountedPairs;
    if (road == PairRoad::Counted || (road == PairRoad::Chosen && few))
      MakeCounts(freeOlds);
    else if (!indexed_)
      MakeIndex();
  }

  // ---- Counted: what every record left shares with every line left.
  void MakeCounts(const std::vector<std::uint32_t>& freeOlds) {
    counted_ = true;
    row_.assign(olds_.size(), 0);
    for (std::uint32_t n = 0; n < news_.size(); ++n)
      if (newFree_[n]) lines_.push_back(n);
    counts_.resize(freeOlds.size() * lines_.size());
    for (std::size_t r = 0; r < freeOlds.size(); ++r) {
      const std::uint32_t o = freeOlds[r];
      row_[o] = static_cast<std::uint32_t>(r);
      for (std::size_t c = 0; c < lines_.size(); ++c)
        counts_[r * lines_.size() + c] =
            static_cast<std::uint32_t>(EqualFeatures(olds_[o].Features, news_[lines_[c]].Features));
    }
  }
  // The first line left sharing at least `t` features with record `o`; -1 none.
  std::int64_t FindCounted(std::uint32_t o, std::size_t t) const {
    const std::uint32_t* row = counts_.data() + static_cast<std::size_t>(row_[o]) * lines_.size();
    for (std::size_t c = 0; c < lines_.size(); ++c)
      if (newFree_[lines_[c]] && row[c] >= t) return lines_[c];
    return -1;
  }

  // ---- Indexed: the lines of each feature, in order (a table of the features, each its range
  // of postings, made in two passes: the features are hashes already).
  static constexpr std::uint32_t kNoFeature = ~std::uint32_t{0};
  // The feature's place among those indexed; kNoFeature when no line left has it (`add`: made).
  std::uint32_t FeatureAt(std::uint64_t f, bool add) {
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = static_cast<std::size_t>(f ^ (f >> 29)) & mask;; i = (i + 1) & mask) {
      auto& [key, id] = table_[i];
      if (id == kNoFeature) {
        if (!add) return kNoFeature;
        key = f;
        id = static_cast<std::uint32_t>(starts_.size());
        starts_.push_back(0);
        return id;
      }
      if (key == f) return id;
    }
  }
  void MakeIndex() {
    indexed_ = true;
    std::size_t total = 0;
    for (std::uint32_t n = 0; n < news_.size(); ++n)
      if (newFree_[n]) total += news_[n].Features.size();
    std::size_t capacity = 16;
    while (capacity < 2 * total) capacity *= 2;
    table_.assign(capacity, {0, kNoFeature});
    std::vector<std::uint32_t> ids;  // each line's features' places, in turn
    ids.reserve(total);
    for (std::uint32_t n = 0; n < news_.size(); ++n)
      if (newFree_[n])
        for (const std::uint64_t f : news_[n].Features) {
          ids.push_back(FeatureAt(f, true));
          ++starts_[ids.back()];
        }
    std::uint32_t at = 0;
    for (std::uint32_t& s : starts_) at += std::exchange(s, at);
    starts_.push_back(at);
    cursor_.assign(starts_.begin(), starts_.end() - 1);
    postings_.resize(total);
    std::size_t k = 0;
    for (std::uint32_t n = 0; n < news_.size(); ++n)
      if (newFree_[n])
        for (std::size_t i = 0; i < news_[n].Features.size(); ++i) postings_[cursor_[ids[k++]]++] = n;
    cursor_.assign(starts_.begin(), starts_.end() - 1);
    // Each record's probes in one room, at the place of its features among all records'.
    probeAt_.resize(olds_.size() + 1);
    probeAt_[0] = 0;
    for (std::size_t o = 0; o < olds_.size(); ++o)
      probeAt_[o + 1] = probeAt_[o] + static_cast<std::uint32_t>(olds_[o].Features.size());
    probes_.resize(probeAt_.back());
    probeState_.assign(olds_.size(), 0);
  }
  // The postings of record o's features, the `count` rarest first (a feature no line has costs
  // nothing and is probed first; -1): the rarest found on the record's first question, the others
  // sorted only when more than one is probed.
  std::span<const std::int64_t> ProbesOf(std::uint32_t o, std::size_t count) {
    const std::span<std::int64_t> p(probes_.data() + probeAt_[o], olds_[o].Features.size());
    const auto length = [&](std::int64_t k) {
      return k < 0 ? 0 : starts_[static_cast<std::size_t>(k) + 1] - starts_[static_cast<std::size_t>(k)];
    };
    if (probeState_[o] == 0) {
      for (std::size_t i = 0; i < p.size(); ++i) {
        const std::uint32_t id = FeatureAt(olds_[o].Features[i], false);
        p[i] = id == kNoFeature ? -1 : static_cast<std::int64_t>(id);
      }
      if (!p.empty())
        std::iter_swap(p.begin(), std::min_element(p.begin(), p.end(), [&](std::int64_t a, std::int64_t b) {
                         return length(a) < length(b);
                       }));
      probeState_[o] = 1;
    }
    if (count > 1 && probeState_[o] == 1) {
      std::stable_sort(p.begin(), p.end(), [&](std::int64_t a, std::int64_t b) { return length(a) < length(b); });
      probeState_[o] = 2;
    }
    return p;
  }
  // The first line left sharing at least `t` features with record `o`; -1 none. A line sharing
  // t of the record's m features shares at least one of any m - t + 1 of them: those probed.
  std::int64_t FindIndexed(std::uint32_t o, std::size_t t) {
    if (t == 0) {
      while (anyFrom_ < news_.size() && !newFree_[anyFrom_]) ++anyFrom_;
      return anyFrom_ < news_.size() ? static_cast<std::int64_t>(anyFrom_) : -1;
    }
    const std::size_t m = olds_[o].Features.size();
    if (m < t) return -1;
    const std::size_t count = m - t + 1;
    const std::span<const std::int64_t> probes = ProbesOf(o, count);
    std::uint32_t best = static_cast<std::uint32_t>(news_.size());
    for (std::size_t k = 0; k < count; ++k) {
      if (probes[k] < 0) continue;
      const auto p = static_cast<std::size_t>(probes[k]);
      std::uint32_t& from = cursor_[p];
      const std::uint32_t end = starts_[p + 1];
      while (from < end && !newFree_[postings_[from]]) ++from;
      for (std::uint32_t i = from; i < end; ++i) {
        const std::uint32_t n = postings_[i];
        if (n >= best) break;
        if (!newFree_[n]) continue;
        if (EqualFeatures(olds_[o].Features, news_[n].Features) >= t) {
          best = n;
          break;
        }
      }
    }
    return best < news_.size() ? static_cast<std::int64_t>(best) : -1;
  }

  std::span<const PairRow> olds_, news_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>>& out_;
  std::vector<std::uint8_t> oldFree_, newFree_;
  std::size_t freeNews_ = 0;
  std::vector<std::int64_t> own_;  // by record: the line at its own entry, -1 none
  // Counted.
  bool counted_ = false;
  std::vector<std::uint32_t> row_, lines_, counts_;
  // Indexed.
  bool indexed_ = false;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> table_;  // a feature, its place (kNoFeature: free)
  std::vector<std::uint32_t> starts_, postings_, cursor_;
  std::vector<std::int64_t> probes_;        // by record, at probeAt_: its features' places (ProbesOf)
  std::vector<std::uint32_t> probeAt_;
  std::vector<std::uint8_t> probeState_;    // by record: 0 none made, 1 the rarest first, 2 sorted
  std::size_t anyFrom_ = 0;
};

}  // namespace

void PairMostEqual(std::span<const PairRow> olds, std::span<const PairRow> news,
                   std::vector<std::pair<std::uint32_t, std::uint32_t>>& out) {
  MostEqual(olds, news, out).Run();
}

namespace {

// The three steps of PairLines over one list.
class LinePairer {
 public:
  LinePairer(const CsvListPart& part, std::span<const std::size_t> before, std::span<const std::size_t> lines,
             Pairing& out)
      : part_(part), out_(out) {
    std::size_t top = 0;
    for (const std::size_t o : before) top = std::max(top, o + 1);
    for (const std::size_t e : lines) top = std::max(top, e + 1);
    out_.NewOf.assign(top, -1);
    out_.OldOf.assign(top, -1);
    CsvListPart::PairKeyText key, lineKey;
    // A record (or line) without a key is the record of its number.
    std::vector<std::uint8_t> keyless(top, 0);
    olds_.reserve(before.size());
    news_.reserve(lines.size());
    keys_.reserve((before.size() + lines.size()) * 8);
    const auto keyed = [&](std::size_t entry, bool before, CsvListPart::PairKeyText& k) {
      if (!part.PairKey(entry, before, k) || (k.Exact.empty() && k.Beside.empty())) return false;
      names_ = names_ || k.Name;
      renames_ = renames_ || k.Renames;
      return true;
    };
    // A record and the line at its own number of one key that say the same in every cell pair
    // first: no pair of either shares more, and among pairs of as many the own number comes
    // first, so the rule pairs them whatever else their key holds. Where the part can tell it
    // from the records alone (SameRow), a file of our export as it was numbered costs a
    // comparison a line, and neither is kept for the steps (but a record whose name the rename
    // asks whether a record bears).
    std::size_t n = 0;
    for (const std::size_t o : before) {
      if (!keyed(o, true, key)) {
        keyless[o] |= 1;
        continue;
      }
      while (n < lines.size() && lines[n] < o) ++n;
      if (n < lines.size() && lines[n] == o && keyed(o, false, lineKey) && lineKey.Exact == key.Exact &&
          lineKey.Beside == key.Beside && part.SameRow(o, o)) {
        Link(o, o);
        if (!key.Renames) continue;
      }
      olds_.push_back(Add(o, key));
    }
    for (const std::size_t e : lines) {
      if (out_.OldOf[e] >= 0) continue;
      if (keyed(e, false, key))
        news_.push_back(Add(e, key));
      else
        keyless[e] |= 2;
    }
    for (std::size_t i = 0; i < top; ++i)
      if (keyless[i] == 3) Link(i, i);
  }

  void Pair() {
    PairByKey(false);
    // Without a name among the keys the loose key is the exact one; without the rename the
    // lines left are new.
    if (!names_ && !renames_) return;
    if (!MakeLooseKeys()) return;
    if (names_) PairByKey(true);
    if (renames_) PairRenamed();
  }

 private:
  // A record or a line of a key: its entry and its keys, whose bytes stand one after the other
  // in the rooms of all keys (a list of half a million makes two strings, not a million).
  struct Side {
    std::uint32_t Entry;
    std::uint32_t At, Size;              // the exact key in keys_: what it is besides, then the key
    std::uint32_t LooseAt, LooseSize;    // the loose key in looseKeys_ (MakeLooseKeys)
    std::uint32_t BesideSize;            // the bytes of the exact key before the key
    bool Name;                           // the key is a name, whose loose key is without its blanks
    bool Quoted;                         // a line's name given in quotes at both its ends
  };
  Side Add(std::size_t entry, const CsvListPart::PairKeyText& key) {
    Side s{static_cast<std::uint32_t>(entry), static_cast<std::uint32_t>(keys_.size()), 0, 0, 0, 0, key.Name, key.Quoted};
    if (!key.Beside.empty()) {
      keys_.append(key.Beside).append(1, '\x1f');
      s.BesideSize = static_cast<std::uint32_t>(key.Beside.size() + 1);
    }
    keys_.append(key.Exact);
    s.Size = static_cast<std::uint32_t>(keys_.size() - s.At);
    return s;
  }
  void MakeLoose(Side& s) {
    const std::string_view exact = Exact(s);
    s.LooseAt = static_cast<std::uint32_t>(looseKeys_.size());
    looseKeys_.append(exact.substr(0, s.BesideSize));
    if (s.Name)
      looseKeys_.append(NameKey(CpView::OfBytes(exact.substr(s.BesideSize))));
    else
      looseKeys_.append(exact.substr(s.BesideSize));
    s.LooseSize = static_cast<std::uint32_t>(looseKeys_.size() - s.LooseAt);
  }
  std::string_view Exact(const Side& s) const { return std::string_view(keys_).substr(s.At, s.Size); }
  std::string_view Loose(const Side& s) const { return std::string_view(looseKeys_).substr(s.LooseAt, s.LooseSize); }
  std::string_view KeyOf(const Side& s, bool loose) const { return loose ? Loose(s) : Exact(s); }
  std::string_view Beside(const Side& s) const { return Exact(s).substr(0, s.BesideSize); }

  // A line's name without a blank at either end: the file may have lost them (a spreadsheet
  // saves them outside quotes, where they are layout), so the line is the name of every record
  // whose name is it without its end blanks, and is paired among them in the loose step. Only a
  // name given with blanks, or in quotes at both its ends, is exact.
  bool LooseName(const Side& s) const {
    if (!s.Name || s.Quoted) return false;
    const std::string_view name = Exact(s).substr(s.BesideSize);
    return !name.empty() && name.front() != ' ' && name.back() != ' ';
  }
  bool OldPaired(std::size_t i) const { return out_.NewOf[olds_[i].Entry] >= 0; }
  bool NewPaired(std::size_t i) const { return out_.OldOf[news_[i].Entry] >= 0; }
  void Link(std::size_t oldEntry, std::size_t newEntry) {
    out_.NewOf[oldEntry] = static_cast<std::int32_t>(newEntry);
    out_.OldOf[newEntry] = static_cast<std::int32_t>(oldEntry);
  }

  // The loose keys of every record (the rename asks whether any bears a line's name) and of
  // the lines left; false when no record or no line is left.
  bool MakeLooseKeys() {
    bool oldLeft = false, newLeft = false;
    for (std::size_t i = 0; i < olds_.size(); ++i) oldLeft = oldLeft || !OldPaired(i);
    for (std::size_t i = 0; i < news_.size(); ++i) newLeft = newLeft || !NewPaired(i);
    if (!oldLeft || !newLeft) return false;
    looseKeys_.reserve(keys_.size());
    for (Side& s : olds_) MakeLoose(s);
    for (std::size_t i = 0; i < news_.size(); ++i)
      if (!NewPaired(i)) MakeLoose(news_[i]);
    return true;
  }

  // The records and lines left, each by its key's hash, in one array sorted by hash, then side
  // (records first), then order: the rows of a key stand together, each side in entry order,
  // without a table of keys or a vector per key.
  struct Keyed {
    std::uint64_t Hash;
    std::uint64_t At;  // the side (bit 32: a line) and the index into olds_ or news_
    bool operator<(const Keyed& o) const { return Hash != o.Hash ? Hash < o.Hash : At < o.At; }
  };
  static constexpr std::uint64_t kLine = std::uint64_t{1} << 32;
  // What a key is sorted by: a key of at most seven bytes itself, its length in the top byte, so
  // that no two such keys share it; a longer one its hash, the top byte at least 8.
  static std::uint64_t SortKey(std::string_view key) {
    if (key.size() <= 7) {
      std::uint64_t v = static_cast<std::uint64_t>(key.size()) << 56;
      for (std::size_t i = 0; i < key.size(); ++i) v |= std::uint64_t{static_cast<unsigned char>(key[i])} << (8 * i);
      return v;
    }
    const std::uint64_t h = std::hash<std::string_view>{}(key);
    return h >> 56 < 8 ? h | std::uint64_t{8} << 56 : h;
  }
  std::string_view KeyOfRow(const Keyed& k, bool loose) const {
    return (k.At & kLine) != 0 ? KeyOf(news_[static_cast<std::size_t>(k.At & (kLine - 1))], loose)
                               : KeyOf(olds_[static_cast<std::size_t>(k.At)], loose);
  }

  // Steps 1 and 2: among the records and lines left, those of one key.
  void PairByKey(bool loose) {
    keyed_.clear();
    keyed_.reserve(olds_.size() + news_.size());
    for (std::size_t i = 0; i < olds_.size(); ++i)
      if (!OldPaired(i)) keyed_.push_back({SortKey(KeyOf(olds_[i], loose)), i});
    const std::size_t oldCount = keyed_.size();
    if (oldCount == 0) return;
    for (std::size_t i = 0; i < news_.size(); ++i)
      if (!NewPaired(i) && (loose || !LooseName(news_[i]))) keyed_.push_back({SortKey(KeyOf(news_[i], loose)), kLine | i});
    if (keyed_.size() == oldCount) return;
    // Each side sorted apart, then merged: the records and the lines of a file of our export
    // each come in the order of their keys, which one sort of both after each other would meet
    // as its worst case.
    const auto mid = keyed_.begin() + static_cast<std::ptrdiff_t>(oldCount);
    if (!std::is_sorted(keyed_.begin(), mid)) std::sort(keyed_.begin(), mid);
    if (!std::is_sorted(mid, keyed_.end())) std::sort(mid, keyed_.end());
    std::inplace_merge(keyed_.begin(), mid, keyed_.end());
    for (std::size_t a = 0; a < keyed_.size();) {
      std::size_t b = a + 1;
      while (b < keyed_.size() && keyed_[b].Hash == keyed_[a].Hash) ++b;
      // A hash two keys share (a chance): the run sorted by key, its order kept within each. A
      // short key is its own sort key.
      bool one = keyed_[a].Hash >> 56 < 8;
      if (!one) {
        const std::string_view first = KeyOfRow(keyed_[a], loose);
        one = true;
        for (std::size_t i = a + 1; i < b && one; ++i) one = KeyOfRow(keyed_[i], loose) == first;
      }
      if (!one)
        std::stable_sort(keyed_.begin() + static_cast<std::ptrdiff_t>(a), keyed_.begin() + static_cast<std::ptrdiff_t>(b),
                         [&](const Keyed& x, const Keyed& y) { return KeyOfRow(x, loose) < KeyOfRow(y, loose); });
      for (std::size_t c = a; c < b;) {
        std::size_t d = c + 1;
        while (d < b && (one || KeyOfRow(keyed_[d], loose) == KeyOfRow(keyed_[c], loose))) ++d;
        PairKeyRows(std::span<const Keyed>(keyed_).subspan(c, d - c));
        c = d;
      }
      a = b;
    }
  }
  // The rows of one key: its records, then its lines.
  void PairKeyRows(std::span<const Keyed> rows) {
    std::size_t m = 0;
    while (m < rows.size() && (rows[m].At & kLine) == 0) ++m;
    if (m == 0 || m == rows.size()) return;
    // A line and a record that are each other's only ones of the key are paired whatever they
    // hold.
    if (m == 1 && rows.size() == 2) {
      Link(olds_[static_cast<std::size_t>(rows[0].At)].Entry, news_[static_cast<std::size_t>(rows[1].At & (kLine - 1))].Entry);
      return;
    }
    groupOlds_.clear();
    groupNews_.clear();
    for (std::size_t i = 0; i < m; ++i) groupOlds_.push_back(static_cast<std::size_t>(rows[i].At));
    for (std::size_t i = m; i < rows.size(); ++i) groupNews_.push_back(static_cast<std::size_t>(rows[i].At & (kLine - 1)));
    PairGroup(groupOlds_, groupNews_);
  }

  // Step 3: a line whose name no record bears names the record no line named that its export
  // row equals in every cell the file carries but the name and the number.
  void PairRenamed() {
    std::unordered_set<std::string_view> borne;
    for (const Side& s : olds_) {
      borne.insert(Exact(s));
      borne.insert(Loose(s));
    }
    // The records and lines left, by what they say besides the key.
    std::unordered_map<std::uint64_t, Group> groups;
    const auto whole = [&](const Side& s, CellRoom& room, bool before) {
      const std::span<const std::uint64_t> f = Cells(room, s, before);
      std::uint64_t h = std::hash<std::string_view>{}(Beside(s)) ^ f.size();
      for (const std::uint64_t x : f) h = h * 0x100000001B3ULL ^ x;
      return h;
    };
    bool any = false;
    for (std::size_t i = 0; i < news_.size(); ++i)
      if (!NewPaired(i) && !borne.contains(Exact(news_[i])) && !borne.contains(Loose(news_[i]))) {
        groups[whole(news_[i], newCells_, false)].News.push_back(i);
        any = true;
      }
    if (!any) return;
    for (std::size_t i = 0; i < olds_.size(); ++i)
      if (!OldPaired(i))
        if (const auto it = groups.find(whole(olds_[i], oldCells_, true)); it != groups.end())
          it->second.Olds.push_back(i);
    for (auto& [h, g] : groups) {
      if (g.Olds.empty()) continue;
      // Equal in every cell (a hash's chance aside): the line at the record's own entry first,
      // then each record in order takes the first line left.
      const auto same = [&](std::size_t o, std::size_t n) {
        if (NewPaired(n) || Beside(olds_[o]) != Beside(news_[n])) return false;
        const std::span<const std::uint64_t> a = Cells(oldCells_, olds_[o], true), b = Cells(newCells_, news_[n], false);
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
      };
      std::unordered_map<std::size_t, std::size_t> lineAt;  // by entry
      for (const std::size_t n : g.News) lineAt.emplace(news_[n].Entry, n);
      for (const std::size_t o : g.Olds)
        if (const auto it = lineAt.find(olds_[o].Entry); it != lineAt.end() && same(o, it->second))
          Link(olds_[o].Entry, news_[it->second].Entry);
      std::size_t from = 0;
      for (const std::size_t o : g.Olds) {
        if (OldPaired(o)) continue;
        while (from < g.News.size() && NewPaired(g.News[from])) ++from;
        for (std::size_t k = from; k < g.News.size(); ++k)
          if (same(o, g.News[k])) {
            Link(olds_[o].Entry, news_[g.News[k]].Entry);
            break;
          }
      }
    }
  }

  struct Group {
    std::vector<std::size_t> Olds, News;  // indexes into olds_ and news_, in entry order
  };

  // The features of the records or lines of one side, made once each, one after the other in
  // one room.
  struct CellRoom {
    std::vector<std::uint64_t> Cells;
    std::vector<std::uint32_t> At, Size;  // by index into the side: where its features start, how many
    static constexpr std::uint32_t kNotMade = ~std::uint32_t{0};
  };
  std::span<const std::uint64_t> Cells(CellRoom& room, const Side& s, bool before) {
    const auto i = static_cast<std::size_t>(&s - (before ? olds_.data() : news_.data()));
    if (room.At.empty()) {
      room.At.assign(before ? olds_.size() : news_.size(), CellRoom::kNotMade);
      room.Size.assign(room.At.size(), 0);
    }
    if (room.At[i] == CellRoom::kNotMade) {
      scratch_.Clear();
      part_.PairCells(s.Entry, before, scratch_);
      const std::vector<std::uint64_t>& f = scratch_.Sorted();
      room.At[i] = static_cast<std::uint32_t>(room.Cells.size());
      room.Size[i] = static_cast<std::uint32_t>(f.size());
      room.Cells.insert(room.Cells.end(), f.begin(), f.end());
    }
    return {room.Cells.data() + room.At[i], room.Size[i]};
  }

  void PairGroup(const std::vector<std::size_t>& olds, const std::vector<std::size_t>& news) {
    // Every side's features made before any span is taken: the rooms grow, by as many as the
    // first row's for each row at once.
    const auto make = [&](CellRoom& room, const std::vector<std::size_t>& rows, std::vector<Side>& side, bool before) {
      const std::size_t first = Cells(room, side[rows.front()], before).size();
      const std::size_t need = room.Cells.size() + first * rows.size();
      if (need > room.Cells.capacity()) room.Cells.reserve(std::max(need, 2 * room.Cells.capacity()));
      for (const std::size_t r : rows) Cells(room, side[r], before);
    };
    make(oldCells_, olds, olds_, true);
    make(newCells_, news, news_, false);
    rowsOld_.clear();
    rowsNew_.clear();
    for (const std::size_t o : olds) rowsOld_.push_back({olds_[o].Entry, Cells(oldCells_, olds_[o], true)});
    for (const std::size_t n : news) rowsNew_.push_back({news_[n].Entry, Cells(newCells_, news_[n], false)});
    pairs_.clear();
    PairMostEqual(rowsOld_, rowsNew_, pairs_);
    for (const auto& [o, n] : pairs_) Link(rowsOld_[o].Entry, rowsNew_[n].Entry);
  }

  const CsvListPart& part_;
  Pairing& out_;
  std::vector<Side> olds_, news_;
  std::string keys_, looseKeys_;
  bool names_ = false;    // some key is a name (the loose step)
  bool renames_ = false;  // some key renames (the rename step)
  std::vector<Keyed> keyed_;
  std::vector<std::size_t> groupOlds_, groupNews_;
  CellRoom oldCells_, newCells_;
  PairFeatures scratch_;
  std::vector<PairRow> rowsOld_, rowsNew_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_;
};

}  // namespace

void PairLines(const CsvListPart& part, std::span<const std::size_t> before, std::span<const std::size_t> lines,
               Pairing& out) {
  LinePairer pairer(part, before, lines, out);
  pairer.Pair();
}

}  // namespace tz
