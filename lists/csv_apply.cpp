#include "lists/csv_apply.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "core/formatters.h"
#include "core/lang.h"
#include "core/members.h"
#include "core/value_text.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "lists/csv_list_parts.h"
#include "lists/csv_refs.h"
#include "lists/import_conflicts.h"
#include "lists/kept_tables.h"
#include "lists/list_numbers.h"
#include "platform/prompt.h"

namespace tz {

int FileListOf(RefList list) {
  switch (list) {
    case RefList::Channels: return kListChannels;
    case RefList::RadioIds: return kListRadioIds;
    case RefList::Zones: return kListZones;
    case RefList::ScanLists: return kListScanLists;
    case RefList::Contacts: return kListContacts;
    case RefList::GroupLists: return kListGroupLists;
    case RefList::RoamChannels: return kListRoamChannels;
    case RefList::RoamZones: return kListRoamZones;
    case RefList::FmChannels: return kListFmChannels;
    case RefList::AmChannels: return kListAmChannels;
    case RefList::AutoRepOffsets: return kListAutoRepOffsets;
    case RefList::DtmfCodes: return kListDtmfCodes;
    case RefList::TwoToneCodes: return kListTone2Codes;
    case RefList::FiveToneCodes: return kListTone5Codes;
    case RefList::QuickCalls: return kListQuickCalls;
    case RefList::PrefabSms: return kListSms;
    case RefList::StatusTexts: return kListStatusTexts;
    case RefList::TwoToneDecodes: return -1;
  }
  return -1;
}

int FileListOf(RefHolder holder) {
  switch (holder) {
    case RefHolder::Channels: return kListChannels;
    case RefHolder::Zones: return kListZones;
    case RefHolder::ScanLists: return kListScanLists;
    case RefHolder::GroupLists: return kListGroupLists;
    case RefHolder::RoamZones: return kListRoamZones;
    case RefHolder::ZoneBars: return kListZoneBars;
    case RefHolder::QuickCalls: return kListQuickCalls;
    case RefHolder::HotKeys: return kListHotKeys;
    case RefHolder::Aprs: return kListAprs;
    default: return -1;
  }
}

namespace {

// The holder of references whose records are list k's; nothing for a list that holds none.
std::optional<RefHolder> HolderOfList(int k) {
  for (int h = 0; h < kRefHolderCount; ++h)
    if (FileListOf(static_cast<RefHolder>(h)) == k) return static_cast<RefHolder>(h);
  return std::nullopt;
}

// "<list>, record <n> "<name>": no member is left, so it is out of use".
constexpr std::int32_t kEmptiedKey = 99164;
// "<list>, field <name>: <before> -> <now> (<n> records)".
constexpr std::int32_t kAlikeKey = 99165;

// Keeps what settling a holder's references may write: the records in use of a list, the
// single record that holds the others.
void KeepHolder(KeptTables& kept, RefHolder holder) {
  const auto used = [](const auto& r) { return r.Valid > 0; };
  switch (holder) {
    case RefHolder::Channels: return kept.KeepWhere<&Codeplug::Channels>(used);
    case RefHolder::Zones: return kept.KeepWhere<&Codeplug::Zones>(used);
    case RefHolder::ScanLists: return kept.KeepWhere<&Codeplug::ScanLists>(used);
    case RefHolder::GroupLists: return kept.KeepWhere<&Codeplug::GCallList>(used);
    case RefHolder::RoamZones: return kept.KeepWhere<&Codeplug::RoamZones>(used);
    case RefHolder::ZoneBars: return kept.Keep<&Codeplug::ZoneBars>();
    case RefHolder::Alarm:
    case RefHolder::QuickCalls:
    case RefHolder::HotKeys:
    case RefHolder::Settings: return kept.Keep<&Codeplug::RadioData>();
    case RefHolder::MoreSettings: return kept.Keep<&Codeplug::OptionalEx>();
    case RefHolder::Aprs: return kept.Keep<&Codeplug::Aprs>();
  }
}

// The lines of one list's file paired with the records that counted before: by entry, the
// record each line names (-1: a record new to the list) and the line naming each record (-1:
// the record left without a line, which is gone).
struct Pairing {
  std::vector<std::int64_t> NewOf;   // by the entry of a record before
  std::vector<std::uint8_t> Paired;  // by the entry of a line: it names a record of before
  std::int64_t New(std::int64_t old) const {
    return old >= 0 && static_cast<std::size_t>(old) < NewOf.size() ? NewOf[static_cast<std::size_t>(old)] : -1;
  }
  // Whether entry `entry` after the import holds no record of before: a record new to the list
  // (a list whose lines do not name records again, unchanged, holds none).
  bool IsNew(std::int64_t entry) const {
    return entry >= 0 && (static_cast<std::size_t>(entry) >= Paired.size() || Paired[static_cast<std::size_t>(entry)] == 0);
  }
};

// Groups of more records of one name than this (records before times lines) are paired by the
// cells that are equal in all or all but one place first (indexes of the cells), then each
// line in order takes the best of what is left: counting every line against every record of a
// name ten thousand records bear would cost a hundred million comparisons.
constexpr std::size_t kWholeGroup = std::size_t{1} << 16;

// Pairs the lines of one list's file with the records of before, among records of one key.
class LinePairer {
 public:
  LinePairer(const CsvListPart& part, std::span<const std::size_t> before, Pairing& out, std::size_t& cellsMade)
      : part_(part), out_(out), cellsMade_(cellsMade) {
    std::vector<std::size_t> lines;
    part.LineEntries(lines);
    std::size_t top = 0;
    for (const std::size_t o : before) top = std::max(top, o + 1);
    for (const std::size_t e : lines) top = std::max(top, e + 1);
    out_.NewOf.assign(top, -1);
    oldOf_.assign(top, -1);
    CsvListPart::PairKeyText key;
    // A record (or line) without a key is the record of its number.
    std::vector<std::uint8_t> keyless(top, 0);
    for (const std::size_t o : before) {
      if (part.PairKey(o, true, key) && !key.Exact.empty())
        olds_.push_back(Side::Of(o, key));
      else
        keyless[o] |= 1;
    }
    for (const std::size_t e : lines) {
      if (part.PairKey(e, false, key) && !key.Exact.empty())
        news_.push_back(Side::Of(e, key));
      else
        keyless[e] |= 2;
    }
    for (std::size_t i = 0; i < top; ++i)
      if (keyless[i] == 3) Link(i, i);
  }

  // (1) the exact name as the record held it and the line gave it, (2) the name a cell reads
  // (without the blanks at its ends that a spreadsheet loses), each among the records and lines
  // not paired yet.
  void Pair() {
    for (const bool loose : {false, true}) {
      if (loose) {
        // The loose keys of what is left, made only where something is.
        bool oldLeft = false, newLeft = false;
        for (std::size_t i = 0; i < olds_.size(); ++i)
          if (!OldPaired(i)) {
            oldLeft = true;
            olds_[i].MakeLoose();
          }
        for (std::size_t i = 0; i < news_.size(); ++i)
          if (!NewPaired(i)) {
            newLeft = true;
            news_[i].MakeLoose();
          }
        if (!oldLeft || !newLeft) return;
      }
      std::unordered_map<std::string_view, Group> groups;
      for (std::size_t i = 0; i < olds_.size(); ++i)
        if (!OldPaired(i)) groups[olds_[i].KeyOf(loose)].Olds.push_back(i);
      for (std::size_t i = 0; i < news_.size(); ++i)
        if (!NewPaired(i))
          if (const auto it = groups.find(news_[i].KeyOf(loose)); it != groups.end()) it->second.News.push_back(i);
      for (auto& [key, g] : groups)
        if (!g.News.empty()) PairGroup(g);
    }
  }
  std::int64_t OldOf(std::size_t entry) const { return entry < oldOf_.size() ? oldOf_[entry] : -1; }

 private:
  struct Side {
    std::size_t Entry;
    std::string Exact, Loose;  // what it is besides its key, then the key
    std::size_t BesideSize;    // the bytes of Exact before the key
    bool Name;                 // the key is a name, whose loose key is without its blanks
    static Side Of(std::size_t entry, CsvListPart::PairKeyText& key) {
      if (key.Beside.empty()) return {entry, std::move(key.Exact), {}, 0, key.Name};
      std::string exact = key.Beside + '\x1f' + key.Exact;
      return {entry, std::move(exact), {}, key.Beside.size() + 1, key.Name};
    }
    void MakeLoose() {
      Loose = Exact.substr(0, BesideSize);
      Loose += Name ? NameKey(CpView::OfBytes(std::string_view(Exact).substr(BesideSize))) : Exact.substr(BesideSize);
    }
    std::string_view KeyOf(bool loose) const { return loose ? Loose : Exact; }
  };
  struct Group {
    std::vector<std::size_t> Olds, News;  // indexes into olds_ and news_, in entry order
  };

  bool OldPaired(std::size_t i) const { return out_.NewOf[olds_[i].Entry] >= 0; }
  bool NewPaired(std::size_t i) const { return oldOf_[news_[i].Entry] >= 0; }
  void Link(std::size_t oldEntry, std::size_t newEntry) {
    out_.NewOf[oldEntry] = static_cast<std::int64_t>(newEntry);
    oldOf_[newEntry] = static_cast<std::int64_t>(oldEntry);
  }

  // The cells of the records or lines of one side, made once each where a key several bear is
  // decided, one after the other in one room.
  struct CellRoom {
    std::vector<std::uint64_t> Cells;
    std::vector<std::uint32_t> At, Size;  // by index into the side: where its cells start, how many
    static constexpr std::uint32_t kNotMade = ~std::uint32_t{0};
    std::span<const std::uint64_t> Of(std::size_t i) const { return {Cells.data() + At[i], Size[i]}; }
  };
  std::span<const std::uint64_t> Cells(CellRoom& room, const Side& s, bool before) {
    const auto i = static_cast<std::size_t>(&s - (before ? olds_.data() : news_.data()));
    if (room.At.empty()) {
      room.At.assign(before ? olds_.size() : news_.size(), CellRoom::kNotMade);
      room.Size.assign(room.At.size(), 0);
    }
    if (room.At[i] == CellRoom::kNotMade) {
      part_.PairCells(s.Entry, before, scratch_);
      ++cellsMade_;
      room.At[i] = static_cast<std::uint32_t>(room.Cells.size());
      room.Size[i] = static_cast<std::uint32_t>(scratch_.size());
      room.Cells.insert(room.Cells.end(), scratch_.begin(), scratch_.end());
    }
    return room.Of(i);
  }
  static std::size_t Equal(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b) {
    std::size_t n = 0;
    for (std::size_t i = 0, m = std::min(a.size(), b.size()); i < m; ++i) n += a[i] == b[i];
    return n;
  }

  // A line names, among the records of its key, the record whose export has the most cells
  // equal to its own; a tie goes to the record at the line's own number, then to the first in
  // order (records before lines). A line and a record that are each other's only ones of the key
  // are paired whatever they hold.
  void PairGroup(const Group& g) {
    if (g.Olds.size() == 1 && g.News.size() == 1) return Link(olds_[g.Olds[0]].Entry, news_[g.News[0]].Entry);
    if (g.Olds.size() * g.News.size() <= kWholeGroup) return PairWhole(g.Olds, g.News);
    PairByIndex(g);
  }
  // Every line against every record of the group, the pairs taken best first.
  void PairWhole(const std::vector<std::size_t>& olds, const std::vector<std::size_t>& news) {
    struct Candidate {
      std::uint32_t Equal;
      bool Own;
      std::uint32_t O, N;  // places in olds and news
    };
    std::vector<Candidate> all;
    all.reserve(olds.size() * news.size());
    for (std::uint32_t o = 0; o < olds.size(); ++o) {
      const Side& os = olds_[olds[o]];
      const std::span<const std::uint64_t> oc = Cells(oldCells_, os, true);
      for (std::uint32_t n = 0; n < news.size(); ++n) {
        const Side& ns = news_[news[n]];
        all.push_back({static_cast<std::uint32_t>(Equal(oc, Cells(newCells_, ns, false))), os.Entry == ns.Entry, o, n});
      }
    }
    std::sort(all.begin(), all.end(), [](const Candidate& a, const Candidate& b) {
      if (a.Equal != b.Equal) return a.Equal > b.Equal;
      if (a.Own != b.Own) return a.Own;
      if (a.O != b.O) return a.O < b.O;
      return a.N < b.N;
    });
    for (const Candidate& c : all) {
      const std::size_t o = olds[c.O], n = news[c.N];
      if (!OldPaired(o) && !NewPaired(n)) Link(olds_[o].Entry, news_[n].Entry);
    }
  }
  // A large group: the records whose cells are all equal to a line's (own number first, then
  // in order), then those equal in all but one place, then each line in order takes the record
  // of most equal cells left (whole where what is left is small).
  void PairByIndex(const Group& g) {
    std::size_t width = 0;
    for (const std::size_t o : g.Olds) width = std::max(width, Cells(oldCells_, olds_[o], true).size());
    for (const std::size_t n : g.News) width = std::max(width, Cells(newCells_, news_[n], false).size());
    // The hash of a side's cells but the one at `skip` (width: none skipped).
    const auto hashOf = [&](std::span<const std::uint64_t> cells, std::size_t skip) {
      std::size_t h = 0x9e3779b97f4a7c15ULL;
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i == skip) continue;
        h ^= cells[i] + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
      }
      return h;
    };
    // Cells all equal (none skipped), then all but the one at each place.
    std::vector<std::size_t> skips{width};
    for (std::size_t i = 0; i < width; ++i) skips.push_back(i);
    for (const std::size_t skip : skips) {
      if (std::all_of(g.News.begin(), g.News.end(), [&](std::size_t n) { return NewPaired(n); })) return;
      const std::size_t need = skip == width ? width : width - 1;
      // The records of each hash, in order, handed out from the front.
      std::unordered_map<std::size_t, std::vector<std::size_t>> byHash;
      for (const std::size_t o : g.Olds)
        if (!OldPaired(o)) byHash[hashOf(oldCells_.Of(o), skip)].push_back(o);
      std::unordered_map<std::size_t, std::size_t> next;
      // The line's own number first.
      for (const std::size_t n : g.News) {
        if (NewPaired(n)) continue;
        const auto it = byHash.find(hashOf(newCells_.Of(n), skip));
        if (it == byHash.end()) continue;
        for (const std::size_t o : it->second)
          if (!OldPaired(o) && olds_[o].Entry == news_[n].Entry && Equal(oldCells_.Of(o), newCells_.Of(n)) >= need) {
            Link(olds_[o].Entry, news_[n].Entry);
            break;
          }
      }
      for (const std::size_t n : g.News) {
        if (NewPaired(n)) continue;
        const auto it = byHash.find(hashOf(newCells_.Of(n), skip));
        if (it == byHash.end()) continue;
        std::size_t& from = next[it->first];
        for (std::size_t k = from; k < it->second.size(); ++k) {
          const std::size_t o = it->second[k];
          if (OldPaired(o) || Equal(oldCells_.Of(o), newCells_.Of(n)) < need) continue;
          Link(olds_[o].Entry, news_[n].Entry);
          if (k == from) ++from;
          break;
        }
        while (from < it->second.size() && OldPaired(it->second[from])) ++from;
      }
    }
    std::vector<std::size_t> olds, news;
    for (const std::size_t o : g.Olds)
      if (!OldPaired(o)) olds.push_back(o);
    for (const std::size_t n : g.News)
      if (!NewPaired(n)) news.push_back(n);
    if (olds.empty() || news.empty()) return;
    if (olds.size() * news.size() <= kWholeGroup) return PairWhole(olds, news);
    for (const std::size_t n : news) {
      std::size_t best = olds.size();
      std::size_t bestEqual = 0;
      for (std::size_t k = 0; k < olds.size(); ++k) {
        const std::size_t o = olds[k];
        if (OldPaired(o)) continue;
        const std::size_t e = Equal(oldCells_.Of(o), newCells_.Of(n));
        const bool own = olds_[o].Entry == news_[n].Entry;
        if (best == olds.size() || e > bestEqual ||
            (e == bestEqual && own && olds_[olds[best]].Entry != news_[n].Entry)) {
          best = k;
          bestEqual = e;
        }
      }
      if (best < olds.size()) Link(olds_[olds[best]].Entry, news_[n].Entry);
    }
  }

  const CsvListPart& part_;
  Pairing& out_;
  std::size_t& cellsMade_;
  std::vector<std::int64_t> oldOf_;  // by the entry of a line
  std::vector<Side> olds_, news_;
  CellRoom oldCells_, newCells_;
  std::vector<std::uint64_t> scratch_;
};

// Whether every reference of the records the import wrote or settled may stand: those of the
// lists imported and those the watch noted. The references of the other records name what
// they named, in lists the import did not change. `counting`: the entries of each list that
// count as the import leaves it (CountingEntries), by list number.
bool LeavesAllStanding(const Codeplug& c, std::uint32_t imported, const RefWatch& watch,
                       const std::array<std::vector<std::size_t>, kListNoCount>& counting) {
  std::vector<const RefRow*> rows;  // the rows of the holder asked
  const auto stands = [&](std::size_t i) {
    for (const RefRow* row : rows) {
      if (!RowHolds(c, *row, i)) continue;
      for (std::size_t e = 0, n = RefEntriesAsked(c, *row, i); e < n; ++e)
        if (!RefStands(c, *row, i, e)) return false;
    }
    return true;
  };
  for (int h = 0; h < kRefHolderCount; ++h) {
    const auto holder = static_cast<RefHolder>(h);
    if ((imported & RefHolderBit(holder)) == 0) continue;
    rows.clear();
    for (const RefRow& row : ReferenceRows())
      if (row.Holder == holder) rows.push_back(&row);
    // The records the list holds in use: those its part counts (a table's made slots only).
    for (const std::size_t i : counting[static_cast<std::size_t>(FileListOf(holder))])
      if (i < HolderRecords(c, holder) && HolderInUse(c, holder, i) && !stands(i)) return false;
  }
  return watch.AllStand(c);
}

std::vector<std::string>& SettledLines() {
  static std::vector<std::string> lines;
  return lines;
}

// A list the import left without members: the list, its entry and the number of values
// settled before it.
struct EmptiedList {
  int List;
  std::size_t Entry;
  std::size_t At;
};

// The lines the import lists after it: the references it settled, those alike (the same list,
// field and change) in one line with their count, as the save's question counts them, and each
// list it left without members by its name, after the values settled before it.
std::vector<std::string> ImportLines(const Codeplug& c, std::span<const TakenValue> settled,
                                     const std::vector<EmptiedList>& emptied) {
  std::vector<std::string> lines;
  struct Alike {
    std::string Words;  // the list and field, no record number nor array place
    std::size_t First;  // the first value of them
    std::size_t Count;
  };
  std::vector<Alike> groups;
  std::unordered_map<std::string, std::size_t> byKey;
  for (std::size_t i = 0; i < settled.size(); ++i) {
    const TakenValue& v = settled[i];
    if (v.From == v.To) continue;
    const std::optional<ValuePlace> place = PlaceOf(c, v.Field);
    std::string words = place ? ListFieldText(*place) : std::string();
    const std::string key = words + '\x1f' + v.From + '\x1f' + v.To;
    const auto [it, fresh] = byKey.try_emplace(key, groups.size());
    if (fresh)
      groups.push_back({std::move(words), i, 1});
    else
      ++groups[it->second].Count;
  }
  TakenLineMaker maker(c);
  std::vector<const EmptiedList*> lists;
  for (const EmptiedList& e : emptied) lists.push_back(&e);
  std::stable_sort(lists.begin(), lists.end(), [](const EmptiedList* a, const EmptiedList* b) { return a->At < b->At; });
  std::size_t next = 0;
  const auto emptiedUpTo = [&](std::size_t at) {
    for (; next < lists.size() && lists[next]->At <= at; ++next) {
      const CsvListPart* p = CsvListOf(lists[next]->List);
      const std::optional<ValuePlace> place = p ? PlaceOf(c, p->RecordBytes(c, lists[next]->Entry)) : std::nullopt;
      if (place) lines.push_back(GetLangTextWith(kEmptiedKey, {PlaceText(*place), p->RecordName(c, lists[next]->Entry)}));
    }
  };
  for (const Alike& g : groups) {
    emptiedUpTo(g.First);
    const TakenValue& v = settled[g.First];
    if (g.Count == 1 || g.Words.empty())
      lines.push_back(maker.Line(v));
    else
      lines.push_back(GetLangTextWith(kAlikeKey, {g.Words, v.From, v.To, std::to_string(g.Count)}));
  }
  emptiedUpTo(~std::size_t{0});
  return lines;
}

}  // namespace

bool ApplyImport() {
  const ImportState& st = Import();
  SettledLines().clear();
  bool any = false;
  for (bool ok : st.ListHeaderOK) any = any || ok;
  if (!any) return true;
  const auto flagged = [&](int k) { return k >= 0 && st.ListHeaderOK[static_cast<std::size_t>(k)]; };
  for (int k = 0; k < kListNoCount; ++k)
    if (CsvListPart* p = CsvListOf(k)) {
      p->MissingRefs().clear();
      p->Emptied().clear();
      p->MarkTempsUsed();
      p->ClearPaired();
    }
  // The passes write the working tables themselves. What they may write is kept first, and
  // put back when a step fails or the user stops the apply: the codeplug is then exactly as
  // it was.
  KeptTables kept;
  std::vector<TakenValue> settled;
  std::vector<EmptiedList> emptied;
  // The words of the lists' columns, which our export of the records replaced and the keeping
  // of what the files do not carry compare, looked up once for the whole apply.
  const CsvTextScope texts;
  try {
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->KeepWritten(kept);
    Codeplug& live = Live();
    // An import applies the user's edits: what differs between each file and what our own
    // export of the list it replaces writes. Each line names a record that counted before (the
    // one of its name whose export has most cells equal to it), which keeps what the line does
    // not change; a record left without a line is gone, and only the references to it are
    // settled and listed.
    const auto keeps = [&](int k) {
      const CsvListPart* p = k >= 0 ? CsvListOf(k) : nullptr;
      return p && flagged(k) && p->KeepsUncarried();
    };
    // The entries of each list imported that count, before the copy (`before`) and as the
    // passes leave them (`counting`): each list's records scanned once for each.
    std::array<std::vector<std::size_t>, kListNoCount> before, counting;
    for (int k = 0; k < kListNoCount; ++k)
      if (keeps(k)) {
        CsvListPart* p = CsvListOf(k);
        p->CountingEntries(live, before[static_cast<std::size_t>(k)]);
        p->NoteBefore(live, before[static_cast<std::size_t>(k)]);
      }
    // The lines paired with the records of before, while the codeplug still holds them (what
    // a line is compared with is our export of the codeplug as it is).
    std::array<Pairing, kListNoCount> pairings;
    std::size_t cellsMade = 0;
    for (int k = 0; k < kListNoCount; ++k) {
      if (!keeps(k)) continue;
      CsvListPart* p = CsvListOf(k);
      if (!p->KeepsLines()) continue;
      Pairing& pairing = pairings[static_cast<std::size_t>(k)];
      LinePairer pairer(*p, before[static_cast<std::size_t>(k)], pairing, cellsMade);
      pairer.Pair();
      pairing.Paired.assign(pairing.NewOf.size(), 0);
      for (std::size_t e = 0; e < pairing.NewOf.size(); ++e)
        if (const std::int64_t old = pairer.OldOf(e); old >= 0) {
          pairing.Paired[e] = 1;
          p->SetPaired(e, old, p->UnchangedRefs(e, static_cast<std::size_t>(old)));
        }
    }
    std::uint32_t replaced = 0;  // bit n: RefList n is replaced by the import
    for (int l = 0; l < kRefListCount; ++l)
      if (flagged(FileListOf(static_cast<RefList>(l)))) replaced |= RefListBit(static_cast<RefList>(l));
    // A reference names afterwards the record its record's line gave; a list numbered by its
    // lines, and one whose lines did not name records again, by its number.
    const RefWatch::Follow follow = [&](RefList list, std::int64_t slot) -> std::int64_t {
      const int k = FileListOf(list);
      if (!keeps(k) || !CsvListOf(k)->KeepsLines()) return slot;
      return pairings[static_cast<std::size_t>(k)].New(slot);
    };
    // A reference a line leaves as it was whose record no line names (gone), or that named a
    // slot not in use that a line now fills, is read from its cell as the file writes it where
    // that names a record new to the list (a file of another codeplug's lists: its zone bars
    // naming zone "0"); where it names a record another line names (a namesake of the record
    // deleted), it is settled and listed.
    std::array<std::vector<std::uint8_t>, kListNoCount> filled;  // by list: the entries its lines give
    const auto fills = [&](RefList list, std::int64_t slot) {
      const int k = FileListOf(list);
      if (!flagged(k)) return false;
      std::vector<std::uint8_t>& f = filled[static_cast<std::size_t>(k)];
      if (f.empty()) {
        std::vector<std::size_t> lines;
        CsvListOf(k)->LineEntries(lines);
        f.assign(static_cast<std::size_t>(RefListSize(list)) + 1, 0);
        for (const std::size_t e : lines)
          if (e < f.size()) f[e] = 1;
      }
      return slot >= 0 && static_cast<std::size_t>(slot) < f.size() && f[static_cast<std::size_t>(slot)] != 0;
    };
    struct Reread {
      std::size_t Record;
      const RefRow* Row;
      std::vector<std::int64_t> Was;
    };
    // Of a list whose lines name their records by key, a line is the record it names again,
    // so a reference of it read again may only name a record new to the list; a list numbered
    // by its lines takes what its cell says, as a line of that number says it.
    std::vector<Reread> reread;
    for (int k = 0; k < kListNoCount; ++k) {
      const std::optional<RefHolder> holder = HolderOfList(k);
      if (!holder || !keeps(k)) continue;
      CsvListPart* p = CsvListOf(k);
      const Pairing& pairing = pairings[static_cast<std::size_t>(k)];
      for (std::size_t old = 0; old < pairing.NewOf.size(); ++old) {
        const std::int64_t now = pairing.NewOf[old];
        if (now < 0 || !HolderInUse(live, *holder, old)) continue;
        std::uint64_t refs = p->KeptRefs(static_cast<std::size_t>(now));
        for (const RefRow& row : ReferenceRows()) {
          if (row.Holder != *holder || row.IsMembers() || (refs & RefBit(row.Id)) == 0 || !RowHolds(live, row, old))
            continue;
          Reread r{static_cast<std::size_t>(now), &row, {}};
          const bool keyed = p->NamesRecordsByKey();
          bool gone = false;
          for (std::size_t e = 0, n = RefEntries(live, row, old); e < n; ++e) {
            const std::int64_t v = RefValueAt(live, row, old, e);
            const std::int64_t slot = row.SlotOf(v);
            r.Was.push_back(v);
            if (slot < 0 || (replaced & RefListBit(row.List)) == 0) continue;
            gone = gone || (RefListInUse(live, row.List, slot) ? follow(row.List, slot) < 0 : fills(row.List, slot));
          }
          if (!gone) continue;
          refs &= ~RefBit(row.Id);
          if (keyed) reread.push_back(std::move(r));
        }
        p->SetPaired(static_cast<std::size_t>(now), static_cast<std::int64_t>(old), refs);
      }
    }
    RefWatch watch;
    watch.Note(live, replaced, [&](RefHolder holder, std::size_t i) {
      const int k = FileListOf(holder);
      return flagged(k) && CsvListOf(k)->GivesRecord(i);
    });
    // A record named again keeps each reference its line says of as our export of the record
    // did (or does not say), following its record as those of the lists not imported.
    for (int k = 0; k < kListNoCount; ++k) {
      const std::optional<RefHolder> holder = HolderOfList(k);
      if (!holder || !keeps(k)) continue;
      const CsvListPart* p = CsvListOf(k);
      const Pairing& pairing = pairings[static_cast<std::size_t>(k)];
      for (std::size_t old = 0; old < pairing.NewOf.size(); ++old) {
        const std::int64_t now = pairing.NewOf[old];
        if (now < 0) continue;
        const std::uint64_t refs = p->KeptRefs(static_cast<std::size_t>(now));
        if (refs == 0) continue;
        for (const RefRow& row : ReferenceRows())
          if (row.Holder == *holder && (refs & RefBit(row.Id)) != 0)
            watch.NoteKeptAt(live, row, static_cast<std::uint32_t>(old), static_cast<std::uint32_t>(now));
      }
    }
    for (const RefHolder holder : watch.Holders()) KeepHolder(kept, holder);

    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->CopyImportTemp(live, kept);
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->FinishImportedList(live);
    // The entries that count of each list whose records lines name again are found once, for
    // keeping what the files do not carry and the stand check (the half million DMR IDs only
    // where their file leaves a column out).
    for (int k = 0; k < kListNoCount; ++k)
      if (keeps(k)) CsvListOf(k)->CountingEntries(live, counting[static_cast<std::size_t>(k)]);
    // Each record the files name again keeps what its line does not change: the references its
    // line leaves as they were, then every other field its file's columns do not show otherwise.
    // Before any reference follows its record: a record's kind that its file does not carry (a
    // contact's call type) decides which references may name it, and a hot key's target kind
    // which list its target is.
    for (int k = 0; k < kListNoCount; ++k) {
      // A list without records before the import has nothing to keep.
      if (!keeps(k) || before[static_cast<std::size_t>(k)].empty()) continue;
      CsvListPart* p = CsvListOf(k);
      p->WriteKeptRefs(live);
      p->KeepUncarried(live, counting[static_cast<std::size_t>(k)], [p](std::size_t entry) { return p->PairedOld(entry); });
    }
    // The members that follow their records first (those of the lists not imported and those a
    // line left as they were), then the lists whose entries fall out of use without members find
    // the members their files changed: every other list then finds its references among the
    // entries as the import leaves them, so a reference to an entry that ends unused finds none
    // (and is listed), and the same import made again finds the same.
    // The lists the files left without members, each said after the values settled before it.
    const auto noteEmptied = [&] {
      for (int k = 0; k < kListNoCount; ++k)
        if (CsvListPart* p = CsvListOf(k); p && flagged(k)) {
          for (const std::size_t entry : p->Emptied()) emptied.push_back({k, entry, settled.size()});
          p->Emptied().clear();
        }
    };
    noteEmptied();
    std::vector<RefWatch::Emptied> emptiedHolders;
    watch.SettleMembers(live, follow, settled, &emptiedHolders);
    for (const RefWatch::Emptied& e : emptiedHolders) emptied.push_back({FileListOf(e.Holder), e.Record, e.At});
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k) && p->UseFollowsMembers()) p->ResolveListRefs(live);
    noteEmptied();
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k) && !p->UseFollowsMembers()) p->ResolveListRefs(live);
    // A reference read again that names a record another line names is settled and listed.
    for (const Reread& r : reread) {
      const int named = FileListOf(r.Row->List);
      if (named < 0) continue;
      const Pairing& pairing = pairings[static_cast<std::size_t>(named)];
      for (std::size_t e = 0, n = std::min(r.Was.size(), RefEntries(live, *r.Row, r.Record)); e < n; ++e) {
        const std::int64_t slot = r.Row->SlotOf(RefValueAt(live, *r.Row, r.Record, e));
        if (slot < 0 || pairing.IsNew(slot)) continue;
        const std::int64_t to = GoneValue(live, *r.Row, r.Record, e);
        SetRefValueAt(live, *r.Row, r.Record, e, to);
        settled.push_back({RefusedField{RefFieldAt(live, *r.Row, r.Record, e), r.Row->Spot.Size}, NumberText(r.Was[e]),
                           NumberText(to), {}});
      }
    }
    watch.SettleOthers(live, follow, settled);
    // What the import leaves that may not stand is taken and listed as an open takes it: an
    // imported key naming a text not in use, a setting that must name a record in use whose
    // slot the import left unused. Only then does the write take what the import made.
    std::uint32_t importedHolders = 0;
    for (int h = 0; h < kRefHolderCount; ++h)
      if (flagged(FileListOf(static_cast<RefHolder>(h)))) importedHolders |= RefHolderBit(static_cast<RefHolder>(h));
    if (!LeavesAllStanding(live, importedHolders, watch, counting)) {
      for (int h = 0; h < kRefHolderCount; ++h) KeepHolder(kept, static_cast<RefHolder>(h));
      if (!TakeOutsideReferencesInto(live, settled)) throw std::logic_error("a reference outside the codeplug");
    }
    for (int k = 0; k < kListNoCount; ++k) {
      CsvListPart* p = CsvListOf(k);
      if (!p || !flagged(k)) continue;
      const auto ask = [k](std::int32_t index, std::int32_t other, const std::string& name) {
        AddConflictLine(ConflictLineText(2, k, index + 1, other, name));
        return AnswerDuplicateName();
      };
      if (!p->CheckApplied(live, ask)) {
        kept.PutBack();
        return false;
      }
    }
  } catch (const std::exception& e) {
    kept.PutBack();
    MsgBox(std::string("ApplyImport Error: ") + e.what());
    return false;
  }
  kept.Clear();
  SettledLines() = ImportLines(Live(), settled, emptied);
  RemoveDuplicateMembers();
  return true;
}

const std::vector<std::string>& SettledReferenceLines() { return SettledLines(); }

}  // namespace tz
