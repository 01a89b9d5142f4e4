#include "lists/csv_apply.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "core/formatters.h"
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

// The key by which an import finds a record again once its list is replaced: the text the
// list's file names the record by, as the record holds it (`Exact`: a name with the blanks at
// its ends a cell may lose) and as the list's reader compares it (`Loose`: without them), each
// with what else the reader compares: a contact's call type; in the same-name mode a channel's
// frequencies and a contact's radio ID; whether a channel is one of the VFO channels.
struct RecordKeys {
  std::string Exact, Loose;
};

// A name as a record holds it (RTrimNull) and as a cell reads it, with what the reader
// compares beside it.
bool NamedKey(CpView held, RecordKeys& key, std::string_view beside = {}) {
  key.Exact.assign(held.Bytes()).append(beside);
  key.Loose.assign(NameKey(held)).append(beside);
  return true;
}
// A whole number after the separator, beside a name.
void AppendBeside(std::string& out, std::int64_t v) {
  char digits[24];
  out.push_back('\x1f');
  out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

// The key by which the lists' files name a record and their readers find it: a channel by its
// name, and in the same-name mode by its receive and transmit frequencies too; a contact by its
// name and call type, and in the same-name mode by its radio ID too; a radio ID, zone, scan
// list, group list, roaming channel or zone and an AM channel by its name; an FM channel and an
// auto-repeater offset by the frequency its file writes. The other lists name their records by
// number (false). `name`: the record's name as its line gave it, where the import renamed it.
bool RecordKey(const Codeplug& c, RefList list, std::size_t slot, const CpText* name, RecordKeys& key) {
  const auto held = [name](const auto& field) { return name ? CpView(*name) : field.View(); };
  switch (list) {
    case RefList::Channels: {
      const ChannelData& ch = c.Channels.Head()[slot];
      std::string beside;
      if (slot >= kMemoryChannelCount) AppendBeside(beside, 1);
      if (SameNameOn()) beside += '\x1f' + FormatFre(ch.RX_Fre) + '\x1f' + GetTxFre(ch.RX_Fre, ch.Dup, ch.Offset_Fre);
      return NamedKey(held(ch.Name), key, beside);
    }
    case RefList::Contacts: {
      const Contacts& ct = c.Contacts.Head()[slot];
      std::string beside;  // short enough to stay in the string's own room
      AppendBeside(beside, ct.Call_Type);
      if (SameNameOn()) AppendBeside(beside, ct.Code);
      return NamedKey(held(ct.Name), key, beside);
    }
    case RefList::RadioIds: return NamedKey(held(c.SelfCode.Head()[slot].Name), key);
    case RefList::Zones: return NamedKey(held(c.Zones.Head()[slot].ZoneName), key);
    case RefList::ScanLists: return NamedKey(held(c.ScanLists.Head()[slot].Name), key);
    case RefList::GroupLists: return NamedKey(held(c.GCallList.Head()[slot].G_Name), key);
    case RefList::RoamChannels: return NamedKey(held(c.RoamChannels.Head()[slot].WCName), key);
    case RefList::RoamZones: return NamedKey(held(c.RoamZones.Head()[slot].Name), key);
    case RefList::AmChannels: return NamedKey(held(c.AmChannels.Head()[slot].Name), key);
    case RefList::FmChannels:
      key.Exact = FrequencyText(c.FmChannels.Head()[slot].RxFre, 3);
      key.Loose = key.Exact;
      return true;
    case RefList::AutoRepOffsets:
      // An offset its file does not write keeps its number.
      key.Exact = FreUnitText(c.AutoRepFreqs.Head()[slot]);
      key.Loose = key.Exact;
      return !key.Exact.empty();
    default: return false;
  }
}

// Whether the lists' files name the records of a list by a key (RecordKey), not by number.
bool KeyedList(RefList list) {
  switch (list) {
    case RefList::Channels:
    case RefList::Contacts:
    case RefList::RadioIds:
    case RefList::Zones:
    case RefList::ScanLists:
    case RefList::GroupLists:
    case RefList::RoamChannels:
    case RefList::RoamZones:
    case RefList::AmChannels:
    case RefList::FmChannels:
    case RefList::AutoRepOffsets: return true;
    default: return false;
  }
}

// Whether the records list k's file names again keep what it does not carry. The DMR ID list's
// file carries every field of its records but the friend mark, which the list keeps itself, and
// no other list names them: its half million records are not kept twice.
bool KeepsUncarried(int k) { return k != kListDmrIds; }

// What tells records of one key apart: a channel its frequencies and a contact its radio ID
// (what the same-name mode compares), a record of another list what its file says of it. The
// first two are the record's own numbers (OwnContent), written only where records of one key
// meet; the texts of another list's record depend on the records it names, and are made in the
// codeplug they describe.
struct OwnContent {
  double Rx = 0, Offset = 0;
  std::int64_t Whole = 0;  // a channel's duplex, a contact's radio ID
};
bool HasOwnContent(RefList list) { return list == RefList::Channels || list == RefList::Contacts; }
OwnContent OwnContentOf(const Codeplug& c, RefList list, std::size_t slot) {
  if (list == RefList::Contacts) return {0, 0, c.Contacts.Head()[slot].Code};
  const ChannelData& ch = c.Channels.Head()[slot];
  return {ch.RX_Fre, ch.Offset_Fre, ch.Dup};
}
void OwnContentText(RefList list, const OwnContent& v, std::string& out) {
  out.clear();
  if (list == RefList::Contacts) return AppendBeside(out, v.Whole);
  out = FormatFre(v.Rx) + '\x1f' + GetTxFre(v.Rx, static_cast<std::int16_t>(v.Whole), v.Offset);
}
void RecordContent(const Codeplug& c, RefList list, std::size_t slot, const CsvListPart& part, std::string& out) {
  if (HasOwnContent(list)) return OwnContentText(list, OwnContentOf(c, list, slot), out);
  out.clear();
  part.CarriedText(c, slot, out);
}

// The records of a list the import replaces, found again: each record in use before is paired
// with the record in use after that its file gave for it, by key and, among records of one key,
// by what they hold. The exact key comes before the loose one (a name that lost a blank at an
// end in a spreadsheet); the place among the records of a key decides only among records
// holding the same, and last among those of a key whose content the user changed.
class ListMatch {
 public:
  // Before anything is copied: the records in use of list `list`, whose file is list `part`'s,
  // among its entries that count (`before`, CountingEntries of `c`). `after` holds the entries
  // that count as the import leaves the list by the time the records are first asked for.
  ListMatch(const Codeplug& c, RefList list, const CsvListPart& part, std::span<const std::size_t> before,
            const std::vector<std::size_t>& after)
      : list_(list), part_(part), after_(after) {
    const CsvTextScope texts;  // each language text of the columns looked up once
    RecordKeys key;
    EachInUse(c, before, [&](std::size_t s) {
      if (!RecordKey(c, list, s, nullptr, key)) return;
      old_.Add(static_cast<std::int64_t>(s), Id(key.Exact), Id(key.Loose));
      // A record's own numbers are kept to be written where records of its key meet; the texts
      // of another list's record are made while the codeplug they describe stands.
      if (HasOwnContent(list))
        old_.Own.push_back(OwnContentOf(c, list, s));
      else
        RecordContent(c, list, s, part, old_.Content.emplace_back());
    });
  }
  // Where record `slot` (in use before) stands now; -1 without a counterpart. The records as
  // the import leaves them are paired when first asked for. A record without a key (an offset
  // its file does not write) keeps its number.
  std::int64_t NewOf(const Codeplug& c, std::int64_t slot) {
    Pair(c);
    const std::int64_t i = old_.IndexOf(slot);
    return i < 0 ? slot : old_.Other[static_cast<std::size_t>(i)];
  }
  // The slot that record `slot` (in use now) stood at before; -1 for a record new to the list.
  std::int64_t OldOf(const Codeplug& c, std::int64_t slot) {
    Pair(c);
    const std::int64_t i = new_.IndexOf(slot);
    if (i < 0) return RefListInUse(c, list_, slot) ? slot : -1;
    return new_.Other[static_cast<std::size_t>(i)];
  }

 private:
  struct Side {
    std::vector<std::int64_t> Slot;   // ascending
    std::vector<std::int32_t> Exact, Loose;
    std::vector<std::string> Content;
    std::vector<OwnContent> Own;      // before the import, of a list whose content is the record's own
    std::vector<std::int64_t> Other;  // the slot paired with, -1 none
    void Add(std::int64_t slot, std::int32_t exact, std::int32_t loose) {
      Slot.push_back(slot);
      Exact.push_back(exact);
      Loose.push_back(loose);
    }
    std::int64_t IndexOf(std::int64_t slot) const {
      const auto it = std::lower_bound(Slot.begin(), Slot.end(), slot);
      return it != Slot.end() && *it == slot ? it - Slot.begin() : -1;
    }
  };
  // Calls f(slot) for each record in use of the list among its entries that count, in slot
  // order.
  template <class F>
  void EachInUse(const Codeplug& c, std::span<const std::size_t> counting, F f) const {
    for (const std::size_t s : counting)
      if (RefListInUse(c, list_, static_cast<std::int64_t>(s))) f(s);
  }
  std::int32_t Id(const std::string& key) {
    return keys_.try_emplace(key, static_cast<std::int32_t>(keys_.size())).first->second;
  }
  void Pair(const Codeplug& c) {
    if (paired_) return;
    paired_ = true;
    const CsvTextScope texts;
    RecordKeys key;
    EachInUse(c, after_, [&](std::size_t s) {
      if (RecordKey(c, list_, s, part_.NameBeforeRename(s), key))
        new_.Add(static_cast<std::int64_t>(s), Id(key.Exact), Id(key.Loose));
    });
    new_.Content.resize(new_.Slot.size());
    std::vector<bool> known(new_.Slot.size(), false);
    const auto content = [&](std::size_t i) -> const std::string& {
      if (!known[i]) {
        RecordContent(c, list_, static_cast<std::size_t>(new_.Slot[i]), part_, new_.Content[i]);
        known[i] = true;
      }
      return new_.Content[i];
    };
    if (!old_.Own.empty()) old_.Content.resize(old_.Slot.size());
    std::vector<bool> oldKnown(old_.Own.size(), false);
    const auto oldContent = [&](std::size_t o) -> const std::string& {
      if (o < oldKnown.size() && !oldKnown[o]) {
        OwnContentText(list_, old_.Own[o], old_.Content[o]);
        oldKnown[o] = true;
      }
      return old_.Content[o];
    };
    // What records hold decides only among records of one key (as the cells read it): where
    // one record before and one after bear a key, they are each other's whatever they hold,
    // and neither is written.
    std::unordered_map<std::int32_t, std::pair<std::uint32_t, std::uint32_t>> bearers;  // before, after
    for (const std::int32_t k : old_.Loose) ++bearers[k].first;
    for (const std::int32_t k : new_.Loose) ++bearers[k].second;
    const auto contentDecides = [&](std::size_t o) {
      const auto& [before, after] = bearers[old_.Loose[o]];
      return before > 1 || after > 1;
    };
    old_.Other.assign(old_.Slot.size(), -1);
    new_.Other.assign(new_.Slot.size(), -1);
    // The records after the import by key, in slot order, each handed out from the front: a
    // record once paired is never offered again, so a pass costs each record once, whatever
    // number of records share a key.
    struct Bearers {
      std::vector<std::size_t> Records;
      std::size_t Next = 0;
      std::int64_t First(const std::vector<std::int64_t>& paired) {
        while (Next < Records.size() && paired[Records[Next]] >= 0) ++Next;
        return Next < Records.size() ? static_cast<std::int64_t>(Records[Next]) : -1;
      }
    };
    std::array<std::unordered_map<std::int32_t, Bearers>, 2> after;
    for (std::size_t i = 0; i < new_.Slot.size(); ++i) {
      after[0][new_.Exact[i]].Records.push_back(i);
      after[1][new_.Loose[i]].Records.push_back(i);
    }
    // Where what records hold decides, the bearers of a key by what they hold, made when the key
    // is first met in such a pass.
    std::array<std::unordered_map<std::int32_t, std::unordered_map<std::string, Bearers>>, 2> byContent;
    for (const bool matchContent : {true, false})
      for (const int loose : {0, 1})
        for (std::size_t o = 0; o < old_.Slot.size(); ++o) {
          if (old_.Other[o] >= 0) continue;
          const std::int32_t key = loose ? old_.Loose[o] : old_.Exact[o];
          const auto it = after[loose].find(key);
          if (it == after[loose].end()) continue;
          Bearers* from = &it->second;
          if (matchContent && contentDecides(o)) {
            const auto [groups, made] = byContent[loose].try_emplace(key);
            if (made)
              for (const std::size_t n : it->second.Records) groups->second[content(n)].Records.push_back(n);
            const auto same = groups->second.find(oldContent(o));
            if (same == groups->second.end()) continue;
            from = &same->second;
          }
          const std::int64_t n = from->First(new_.Other);
          if (n < 0) continue;
          old_.Other[o] = new_.Slot[static_cast<std::size_t>(n)];
          new_.Other[static_cast<std::size_t>(n)] = old_.Slot[o];
        }
  }

  RefList list_;
  const CsvListPart& part_;
  const std::vector<std::size_t>& after_;
  std::unordered_map<std::string, std::int32_t> keys_;
  Side old_, new_;
  bool paired_ = false;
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
      p->MarkTempsUsed();
    }
  // The passes write the working tables themselves. What they may write is kept first, and
  // put back when a step fails or the user stops the apply: the codeplug is then exactly as
  // it was.
  KeptTables kept;
  std::vector<TakenValue> settled;
  // The words of the lists' columns, which finding records again and keeping what the files do
  // not carry compare, looked up once for the whole apply.
  const CsvTextScope texts;
  try {
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->KeepWritten(kept);
    Codeplug& live = Live();
    // The references that the import does not read again (those of the lists not imported,
    // and of the settings) follow their records by key into the lists it replaces; only those
    // whose record has no counterpart there are settled. The records of the lists replaced
    // are found again by the same keys, and those the files name again keep what the files do
    // not carry.
    std::uint32_t replaced = 0;
    // The entries of each list imported that count, before the copy (`before`) and as the
    // passes leave them (`counting`): each list's records scanned once for each.
    std::array<std::vector<std::size_t>, kListNoCount> before, counting;
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k) && KeepsUncarried(k))
        p->CountingEntries(live, before[static_cast<std::size_t>(k)]);
    std::array<std::unique_ptr<ListMatch>, kRefListCount> matches;
    for (int l = 0; l < kRefListCount; ++l) {
      const auto list = static_cast<RefList>(l);
      const int k = FileListOf(list);
      if (!flagged(k)) continue;
      replaced |= RefListBit(list);
      if (!KeyedList(list)) continue;
      matches[static_cast<std::size_t>(l)] = std::make_unique<ListMatch>(
          live, list, *CsvListOf(k), before[static_cast<std::size_t>(k)], counting[static_cast<std::size_t>(k)]);
    }
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k) && KeepsUncarried(k))
        p->NoteBefore(live, before[static_cast<std::size_t>(k)]);
    const RefWatch::Follow follow = [&](RefList list, std::int64_t slot) -> std::int64_t {
      ListMatch* m = matches[static_cast<std::size_t>(list)].get();
      return m ? m->NewOf(Live(), slot) : slot;
    };
    RefWatch watch;
    watch.Note(live, replaced, [&](RefHolder holder, std::size_t i) {
      const int k = FileListOf(holder);
      return flagged(k) && CsvListOf(k)->GivesRecord(i);
    });
    for (const RefHolder holder : watch.Holders()) KeepHolder(kept, holder);

    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->CopyImportTemp(live, kept);
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->FinishImportedList(live);
    // The lists whose entries fall out of use without members settle first: every other
    // list then finds its references among the entries as the import leaves them, so a
    // reference to an entry that ends unused finds none (and is listed), and the same import
    // made again finds the same.
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k) && p->UseFollowsMembers()) p->ResolveListRefs(live);
    // From here on the records of the lists imported keep their use: the other lists' references
    // are found and settled without taking any of them out of use (the watch settles the lists not
    // imported), and the keeping changes no use flag. Their entries that count are found once, for
    // finding the records again, keeping what the files do not carry and the stand check.
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k) && KeepsUncarried(k))
        p->CountingEntries(live, counting[static_cast<std::size_t>(k)]);
    watch.SettleMembers(live, follow, settled);
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k) && !p->UseFollowsMembers()) p->ResolveListRefs(live);
    watch.SettleOthers(live, follow, settled);
    // Each record the files name again keeps what they do not carry: the record a list with
    // keys found again, the record of the same number in any other list.
    for (int k = 0; k < kListNoCount; ++k) {
      CsvListPart* p = CsvListOf(k);
      if (!p || !flagged(k) || !KeepsUncarried(k)) continue;
      ListMatch* m = nullptr;
      for (int l = 0; l < kRefListCount && !m; ++l)
        if (FileListOf(static_cast<RefList>(l)) == k) m = matches[static_cast<std::size_t>(l)].get();
      const std::vector<std::int64_t>& lines = st.RecordLines[static_cast<std::size_t>(k)];
      p->KeepUncarried(live, counting[static_cast<std::size_t>(k)], [&](std::size_t entry) -> std::int64_t {
        if (m) return m->OldOf(live, static_cast<std::int64_t>(entry));
        const std::int64_t recordNo = p->RecordNoOf(entry);
        const bool given = recordNo >= 0 && recordNo < static_cast<std::int64_t>(lines.size()) &&
                           lines[static_cast<std::size_t>(recordNo)] > 0;
        return given ? static_cast<std::int64_t>(entry) : -1;
      });
    }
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
  SettledLines() = TakenLines(Live(), settled);
  RemoveDuplicateMembers();
  return true;
}

const std::vector<std::string>& SettledReferenceLines() { return SettledLines(); }

}  // namespace tz
