#include "lists/csv_apply.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <iterator>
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

// One apply of an import: its passes, in the order Run calls them, over the lists whose files
// were accepted. An import applies the user's edits: what differs between each file and what our
// own export of the list it replaces writes. Each line names a record that counted before
// (lists/line_pairing.h), which keeps what the line does not change; a record left without a
// line is gone, and only the references to it are settled and listed.
class ImportApply {
 public:
  explicit ImportApply(const ImportState& st) : st_(st), live_(Live()) {}

  // False when a step failed (a message said why) or the user stopped the apply: the codeplug
  // is then as it was.
  bool Run() {
    try {
      KeepWhatTheStepsWrite();
      NoteTheRecordsBefore();
      PairTheLines();
      NoteTheReferencesTheLinesLeave();
      NoteTheReferencesThatFollow();
      KeepWhatTheLinesMayTakeAway();
      {
        const TakenAway::Scope scope(*takenAway_);
        CopyAndFinishTheLists();
        KeepWhatTheFilesDoNotSay();
        FindTheMembers();
        FindTheOtherReferences();
        SettleTheNumbersNamingWhatWasTakenAway();
      }
      SettleTheReferencesReadAgain();
      watch_.SettleOthers(live_, follow_, settled_);
      TakeWhatMayNotStand();
      if (!AskAboutDuplicates()) {
        kept_.PutBack();
        return false;
      }
    } catch (const std::exception& e) {
      kept_.PutBack();
      MsgBox(std::string("ApplyImport Error: ") + e.what());
      return false;
    }
    kept_.Clear();
    return true;
  }
  const std::vector<TakenValue>& Settled() const { return settled_; }
  const std::vector<EmptiedList>& EmptiedLists() const { return emptied_; }

 private:
  bool Flagged(int k) const { return k >= 0 && st_.ListHeaderOK[static_cast<std::size_t>(k)]; }
  // A list imported whose records the lines name again, keeping what the lines do not change.
  bool Keeps(int k) const {
    const CsvListPart* p = k >= 0 ? CsvListOf(k) : nullptr;
    return p && Flagged(k) && p->KeepsUncarried();
  }
  template <class F>
  void ForEachImported(F f) {
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && Flagged(k)) f(k, *p);
  }

  // The passes write the working tables themselves. What they may write is kept first, and put
  // back when a step fails or the user stops the apply: the codeplug is then exactly as it was.
  void KeepWhatTheStepsWrite() {
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k)) {
        p->MissingRefs().clear();
        p->TakenRefs().clear();
        p->Emptied().clear();
        p->MarkTempsUsed();
        p->ClearPaired();
      }
    ForEachImported([&](int, CsvListPart& p) { p.KeepWritten(kept_); });
    for (int l = 0; l < kRefListCount; ++l)
      if (Flagged(FileListOf(static_cast<RefList>(l)))) replaced_ |= RefListBit(static_cast<RefList>(l));
  }

  // The entries of each list imported that count before the copy, kept with what our export
  // writes of them while the codeplug still holds what their references name.
  void NoteTheRecordsBefore() {
    for (int k = 0; k < kListNoCount; ++k)
      if (Keeps(k)) {
        CsvListPart* p = CsvListOf(k);
        const CsvWordsOf words(p->FileLanguage());
        p->CountingEntries(live_, before_[static_cast<std::size_t>(k)]);
        p->NoteBefore(live_, before_[static_cast<std::size_t>(k)]);
      }
  }

  // Each line names a record of before (lists/line_pairing.h) and keeps the references its
  // cells say of as our export of that record did. The DMR ID list, which keeps no lines, pairs
  // after the copy (its KeepUncarried).
  void PairTheLines() {
    for (int k = 0; k < kListNoCount; ++k) {
      if (!Keeps(k)) continue;
      CsvListPart* p = CsvListOf(k);
      if (!p->KeepsLines()) continue;
      const CsvWordsOf words(p->FileLanguage());
      Pairing& pairing = pairings_[static_cast<std::size_t>(k)];
      std::vector<std::size_t> lines;
      p->LineEntries(lines);
      PairLines(*p, before_[static_cast<std::size_t>(k)], lines, pairing);
      for (std::size_t e = 0; e < pairing.OldOf.size(); ++e)
        if (const std::int64_t old = pairing.OldOf[e]; old >= 0)
          p->SetPaired(e, old, p->UnchangedRefs(e, static_cast<std::size_t>(old)));
    }
    // A reference names afterwards the record its record's line gave; a list numbered by its
    // lines, and one whose lines did not name records again, by its number.
    follow_ = [this](RefList list, std::int64_t slot) -> std::int64_t {
      const int k = FileListOf(list);
      if (!Keeps(k) || !CsvListOf(k)->KeepsLines()) return slot;
      return pairings_[static_cast<std::size_t>(k)].New(slot);
    };
  }

  // Whether a line of the file of `list` gives slot `slot`.
  bool Fills(RefList list, std::int64_t slot) {
    const int k = FileListOf(list);
    if (!Flagged(k)) return false;
    std::vector<std::uint8_t>& f = filled_[static_cast<std::size_t>(k)];
    if (f.empty()) {
      std::vector<std::size_t> lines;
      CsvListOf(k)->LineEntries(lines);
      f.assign(static_cast<std::size_t>(RefListSize(list)) + 1, 0);
      for (const std::size_t e : lines)
        if (e < f.size()) f[e] = 1;
    }
    return slot >= 0 && static_cast<std::size_t>(slot) < f.size() && f[static_cast<std::size_t>(slot)] != 0;
  }

  // A reference a line leaves as it was whose record no line names (gone), or that named a slot
  // not in use that a line now fills, is read from its cell as the file writes it where that
  // names a record new to the list (a file of another codeplug's lists: its zone bars naming
  // zone "0"); where it names a record another line names (a namesake of the record deleted), it
  // is settled and listed (SettleTheReferencesReadAgain). Of a list whose lines name their
  // records by key, a line is the record it names again, so a reference of it read again may
  // only name a record new to the list; a list numbered by its lines takes what its cell says.
  void NoteTheReferencesTheLinesLeave() {
    for (int k = 0; k < kListNoCount; ++k) {
      const std::optional<RefHolder> holder = HolderOfList(k);
      if (!holder || !Keeps(k)) continue;
      CsvListPart* p = CsvListOf(k);
      const Pairing& pairing = pairings_[static_cast<std::size_t>(k)];
      for (std::size_t old = 0; old < pairing.NewOf.size(); ++old) {
        const std::int64_t now = pairing.NewOf[old];
        if (now < 0 || !HolderInUse(live_, *holder, old)) continue;
        std::uint64_t refs = p->KeptRefs(static_cast<std::size_t>(now));
        for (const RefRow& row : ReferenceRows()) {
          if (row.Holder != *holder || row.IsMembers() || (refs & RefBit(row.Id)) == 0 || !RowHolds(live_, row, old))
            continue;
          Reread r{static_cast<std::size_t>(now), &row, {}};
          bool gone = false;
          for (std::size_t e = 0, n = RefEntries(live_, row, old); e < n; ++e) {
            const std::int64_t v = RefValueAt(live_, row, old, e);
            const std::int64_t slot = row.SlotOf(v);
            r.Was.push_back(v);
            if (slot < 0 || (replaced_ & RefListBit(row.List)) == 0) continue;
            gone = gone || (RefListInUse(live_, row.List, slot) ? follow_(row.List, slot) < 0 : Fills(row.List, slot));
          }
          if (!gone) continue;
          refs &= ~RefBit(row.Id);
          if (p->NamesRecordsByKey()) reread_.push_back(std::move(r));
        }
        p->SetPaired(static_cast<std::size_t>(now), static_cast<std::int64_t>(old), refs);
      }
    }
  }

  // The references of the lists not imported and of the settings to the lists replaced, and
  // those a record named again keeps, noted to follow their records.
  void NoteTheReferencesThatFollow() {
    watch_.Note(live_, replaced_, [&](RefHolder holder, std::size_t i) {
      const int k = FileListOf(holder);
      return Flagged(k) && CsvListOf(k)->GivesRecord(i);
    });
    for (int k = 0; k < kListNoCount; ++k) {
      const std::optional<RefHolder> holder = HolderOfList(k);
      if (!holder || !Keeps(k)) continue;
      const CsvListPart* p = CsvListOf(k);
      const Pairing& pairing = pairings_[static_cast<std::size_t>(k)];
      for (std::size_t old = 0; old < pairing.NewOf.size(); ++old) {
        const std::int64_t now = pairing.NewOf[old];
        if (now < 0) continue;
        const std::uint64_t refs = p->KeptRefs(static_cast<std::size_t>(now));
        if (refs == 0) continue;
        for (const RefRow& row : ReferenceRows())
          if (row.Holder == *holder && (refs & RefBit(row.Id)) != 0)
            watch_.NoteKeptAt(live_, row, static_cast<std::uint32_t>(old), static_cast<std::uint32_t>(now));
      }
    }
    for (const RefHolder holder : watch_.Holders()) KeepHolder(kept_, holder);
  }

  // The records of the lists the import may take records from, as they are before the copy: a
  // cell naming one the import takes away is settled (TakenAway), the lists whose records leave
  // use without members among them where the import replaces the list of their members (a DMR
  // ID list's import takes no zone away, and keeps none).
  void KeepWhatTheLinesMayTakeAway() {
    std::uint32_t lists = replaced_;
    for (bool grew = true; grew;) {
      grew = false;
      for (const RefRow& row : ReferenceRows()) {
        if (!row.IsMembers() || (lists & RefListBit(row.List)) == 0 || FileListOf(row.Holder) < 0) continue;
        for (int l = 0; l < kRefListCount; ++l) {
          const auto holderList = static_cast<RefList>(l);
          if (FileListOf(holderList) != FileListOf(row.Holder) || (lists & RefListBit(holderList)) != 0) continue;
          lists |= RefListBit(holderList);
          grew = true;
        }
      }
    }
    takenAway_ = std::make_unique<TakenAway>(live_, File(), lists, follow_);
  }

  // The temporaries become the working lists, and each list finishes; then the entries that
  // count of each list whose records lines name again are found once, for keeping what the files
  // do not carry and the stand check (the half million DMR IDs only where their file leaves a
  // column out).
  void CopyAndFinishTheLists() {
    ForEachImported([&](int, CsvListPart& p) { p.CopyImportTemp(live_, kept_); });
    ForEachImported([&](int, CsvListPart& p) { p.FinishImportedList(live_); });
    for (int k = 0; k < kListNoCount; ++k)
      if (Keeps(k)) CsvListOf(k)->CountingEntries(live_, counting_[static_cast<std::size_t>(k)]);
  }

  // Each record the files name again keeps what its line does not change: the references its
  // line leaves as they were, then every other field its file's columns do not show otherwise.
  // Before any reference follows its record: a record's kind that its file does not carry (a
  // contact's call type) decides which references may name it, and a hot key's target kind
  // which list its target is.
  void KeepWhatTheFilesDoNotSay() {
    for (int k = 0; k < kListNoCount; ++k) {
      // A list without records before the import has nothing to keep.
      if (!Keeps(k) || before_[static_cast<std::size_t>(k)].empty()) continue;
      CsvListPart* p = CsvListOf(k);
      const CsvWordsOf words(p->FileLanguage());
      p->WriteKeptRefs(live_);
      p->KeepUncarried(live_, counting_[static_cast<std::size_t>(k)], [p](std::size_t entry) { return p->PairedOld(entry); });
    }
  }

  // The lists the files left without members, each said after the values settled before it.
  void NoteEmptied() {
    ForEachImported([&](int k, CsvListPart& p) {
      for (const std::size_t entry : p.Emptied()) emptied_.push_back({k, entry, settled_.size()});
      p.Emptied().clear();
    });
  }

  // The members that follow their records first (those of the lists not imported and those a
  // line left as they were), then the lists whose entries fall out of use without members find
  // the members their files changed: every other list then finds its references among the
  // entries as the import leaves them, so a reference to an entry that ends unused finds none
  // (and is listed), and the same import made again finds the same.
  void FindTheMembers() {
    NoteEmptied();
    std::vector<RefWatch::Emptied> emptiedHolders;
    watch_.SettleMembers(live_, follow_, settled_, &emptiedHolders);
    for (const RefWatch::Emptied& e : emptiedHolders) emptied_.push_back({FileListOf(e.Holder), e.Record, e.At});
    ForEachImported([&](int, CsvListPart& p) {
      if (p.UseFollowsMembers()) p.ResolveListRefs(live_);
    });
    NoteEmptied();
  }
  void FindTheOtherReferences() {
    ForEachImported([&](int, CsvListPart& p) {
      if (!p.UseFollowsMembers()) p.ResolveListRefs(live_);
    });
  }

  // A reference a line gives that names a slot the import left empty, where a record stood that
  // the import took away (a zone bar's or an APRS report's number, which its list stores as
  // written; a list's line that the finders did not settle), names no slot: it is settled by its
  // row and listed as a cell naming that record by name or marked number is (TakenAway). A
  // reference to a slot empty before stays a reference to nothing.
  void SettleTheNumbersNamingWhatWasTakenAway() {
    std::vector<std::size_t> lines;
    for (int k = 0; k < kListNoCount; ++k) {
      const std::optional<RefHolder> holder = HolderOfList(k);
      CsvListPart* p = CsvListOf(k);
      if (!holder || !p || !Flagged(k)) continue;
      lines.clear();
      p->LineEntries(lines);
      // A list of one record (the APRS settings) is the line its file gives.
      if (lines.empty() && HolderRecords(live_, *holder) == 1) lines.push_back(0);
      for (const std::size_t i : lines) {
        if (i >= HolderRecords(live_, *holder) || !HolderInUse(live_, *holder, i)) continue;
        for (const RefRow& row : ReferenceRows()) {
          if (row.Holder != *holder || row.IsMembers() || p->KeepsRef(i, row.Id) || !RowHolds(live_, row, i)) continue;
          for (std::size_t e = 0, n = RefEntries(live_, row, i); e < n; ++e) {
            const std::int64_t slot = row.SlotOf(RefValueAt(live_, row, i, e));
            if (slot < 0 || RefListInUse(live_, row.List, slot) || takenAway_->SettledHere(row.Id, i, e)) continue;
            if (takenAway_->Gone(live_, row.List, slot)) takenAway_->Settle(live_, row.Id, i, e, slot);
          }
        }
      }
    }
  }

  // A reference read again that names a record another line names is settled and listed (one
  // whose cell named a record the import took away was settled as it was found, and is listed
  // here once).
  void SettleTheReferencesReadAgain() {
    std::vector<TakenValue>& found = takenAway_->Settled();
    settled_.insert(settled_.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    found.clear();
    for (const Reread& r : reread_) {
      const int named = FileListOf(r.Row->List);
      if (named < 0) continue;
      const Pairing& pairing = pairings_[static_cast<std::size_t>(named)];
      for (std::size_t e = 0, n = std::min(r.Was.size(), RefEntries(live_, *r.Row, r.Record)); e < n; ++e) {
        const std::int64_t slot = r.Row->SlotOf(RefValueAt(live_, *r.Row, r.Record, e));
        if (slot < 0 || pairing.IsNew(slot) || takenAway_->SettledHere(r.Row->Id, r.Record, e)) continue;
        const std::int64_t to = GoneValue(live_, *r.Row, r.Record, e);
        SetRefValueAt(live_, *r.Row, r.Record, e, to);
        settled_.push_back({RefusedField{RefFieldAt(live_, *r.Row, r.Record, e), r.Row->Spot.Size}, NumberText(r.Was[e]),
                            NumberText(to), {}});
      }
    }
  }

  // What the import leaves that may not stand is taken and listed as an open takes it: an
  // imported key naming a text not in use, a setting that must name a record in use whose slot
  // the import left unused. Only then does the write take what the import made.
  void TakeWhatMayNotStand() {
    std::uint32_t importedHolders = 0;
    for (int h = 0; h < kRefHolderCount; ++h)
      if (Flagged(FileListOf(static_cast<RefHolder>(h)))) importedHolders |= RefHolderBit(static_cast<RefHolder>(h));
    if (LeavesAllStanding(live_, importedHolders, watch_, counting_)) return;
    for (int h = 0; h < kRefHolderCount; ++h) KeepHolder(kept_, static_cast<RefHolder>(h));
    if (!TakeOutsideReferencesInto(live_, settled_)) throw std::logic_error("a reference outside the codeplug");
  }

  // The duplicates that only finding the references again made, asked about as the read ones
  // are; false when the user stopped the import.
  bool AskAboutDuplicates() {
    for (int k = 0; k < kListNoCount; ++k) {
      CsvListPart* p = CsvListOf(k);
      if (!p || !Flagged(k)) continue;
      const auto ask = [k](std::int32_t index, std::int32_t other, const std::string& name) {
        AddConflictLine(ConflictLineText(2, k, index + 1, other, name));
        return AnswerDuplicateName(DuplicateRecordsText(k, index + 1, other + 1, name));
      };
      if (!p->CheckApplied(live_, ask)) return false;
    }
    return true;
  }

  struct Reread {
    std::size_t Record;
    const RefRow* Row;
    std::vector<std::int64_t> Was;
  };

  const ImportState& st_;
  Codeplug& live_;
  KeptTables kept_;
  std::vector<TakenValue> settled_;
  std::vector<EmptiedList> emptied_;
  std::uint32_t replaced_ = 0;  // bit n: RefList n is replaced by the import
  // By list: the entries that count before the copy and as the passes leave them, the pairing of
  // the lines, the entries the lines give.
  std::array<std::vector<std::size_t>, kListNoCount> before_, counting_;
  std::array<Pairing, kListNoCount> pairings_;
  std::array<std::vector<std::uint8_t>, kListNoCount> filled_;
  RefWatch::Follow follow_;
  std::vector<Reread> reread_;
  RefWatch watch_;
  std::unique_ptr<TakenAway> takenAway_;
};

}  // namespace

bool ApplyImport() {
  SettledLines().clear();
  const ImportState& st = Import();
  if (std::none_of(st.ListHeaderOK.begin(), st.ListHeaderOK.end(), [](bool ok) { return ok; })) return true;
  // The words of the lists' columns, which our export of the records replaced and the keeping
  // of what the files do not carry compare, looked up once for the whole apply, each list's in
  // the language of its file (CsvWordsOf).
  const CsvTextScope texts;
  ImportApply apply(st);
  if (!apply.Run()) return false;
  SettledLines() = ImportLines(Live(), apply.Settled(), apply.EmptiedLists());
  RemoveDuplicateMembers();
  return true;
}

const std::vector<std::string>& SettledReferenceLines() { return SettledLines(); }

}  // namespace tz
