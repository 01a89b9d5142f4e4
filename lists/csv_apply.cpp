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
#include "lists/line_pairing.h"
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
    for (int k = 0; k < kListNoCount; ++k) {
      if (!keeps(k)) continue;
      CsvListPart* p = CsvListOf(k);
      if (!p->KeepsLines()) continue;
      Pairing& pairing = pairings[static_cast<std::size_t>(k)];
      std::vector<std::size_t> lines;
      p->LineEntries(lines);
      PairLines(*p, before[static_cast<std::size_t>(k)], lines, pairing);
      for (std::size_t e = 0; e < pairing.OldOf.size(); ++e)
        if (const std::int64_t old = pairing.OldOf[e]; old >= 0)
          p->SetPaired(e, old, p->UnchangedRefs(e, static_cast<std::size_t>(old)));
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
