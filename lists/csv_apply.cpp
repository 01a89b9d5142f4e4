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
#include <unordered_set>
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

// The fields of the column maps that the readers compare beside a name, where the file has
// their columns: a contact's call type (and in the same-name mode its radio ID), a channel's
// transmit frequency (and its receive frequency, a column every channel file has).
constexpr std::int16_t kContactIdField = 1, kContactCallTypeField = 8, kChannelTxField = 3;

// The key by which the lists' files name a record and their readers find it: a channel by its
// name, and in the same-name mode by its receive and transmit frequencies too; a contact by its
// name and call type, and in the same-name mode by its radio ID too; a radio ID, zone, scan
// list, group list, roaming channel or zone and an AM channel by its name; an FM channel and an
// auto-repeater offset by the frequency its file writes. What the file of `part` has no column
// for is no part of the key. The other lists name their records by number (false). `name`: the
// record's name as its line gave it, where the record holds another (NameAsGiven).
bool RecordKey(const Codeplug& c, RefList list, std::size_t slot, const CpText* name, const CsvListPart& part,
               RecordKeys& key) {
  const auto held = [name](const auto& field) { return name ? CpView(*name) : field.View(); };
  switch (list) {
    case RefList::Channels: {
      const ChannelData& ch = c.Channels.Head()[slot];
      std::string beside;
      if (slot >= kMemoryChannelCount) AppendBeside(beside, 1);
      if (SameNameOn()) {
        beside += '\x1f' + FormatFre(ch.RX_Fre);
        if (part.FileCarries(kChannelTxField)) beside += '\x1f' + GetTxFre(ch.RX_Fre, ch.Dup, ch.Offset_Fre);
      }
      return NamedKey(held(ch.Name), key, beside);
    }
    case RefList::Contacts: {
      const Contacts& ct = c.Contacts.Head()[slot];
      std::string beside;  // short enough to stay in the string's own room
      if (part.FileCarries(kContactCallTypeField)) AppendBeside(beside, ct.Call_Type);
      if (SameNameOn() && part.FileCarries(kContactIdField)) AppendBeside(beside, ct.Code);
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

class ListMatch;

// The lists an apply finds again, by RefList: the lists whose file names their records by a key.
struct Matches {
  std::array<std::unique_ptr<ListMatch>, kRefListCount> Lists;
  std::uint32_t Replaced = 0;  // bit n: RefList n is replaced by the import
  ListMatch* Of(RefList list) const { return Lists[static_cast<std::size_t>(list)].get(); }
};

// Appends a tag and a whole number: how the pairing writes what a reference names.
void AppendToken(std::string& out, char tag, std::int64_t v) {
  char digits[24];
  out.push_back(tag);
  out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
  out.push_back(',');
}

// The records of a list the import replaces, found again: each record in use before is paired
// with the record in use after that its file's line names. A line names the record that
// (1) bears its name (the exact name as the record held it and the line gave it before the name
// a cell reads, without the blanks at its ends that a spreadsheet loses) and holds the same in
// every cell the file carries, a reference cell by the record it names; then (2) among the
// records of that name not yet paired, the record that stood at the line's own number (a file
// keeps a line's number unless the user numbers the lines anew); then (3) the next of that name
// in the order of both. Only a record left without a line is gone. What records hold is asked
// only of keys that several records bear before or after: where one record before and one after
// bear a key, they are each other's whatever they hold.
class ListMatch {
 public:
  // Before anything is copied: the records in use of list `list`, whose file is list `part`'s,
  // among its entries that count (`before`, CountingEntries of `c`). `after` holds the entries
  // that count as the import leaves the list by the time the records are first asked for;
  // `all` the other lists found again, whose records a reference names.
  ListMatch(const Codeplug& c, RefList list, const CsvListPart& part, std::span<const std::size_t> before,
            const std::vector<std::size_t>& after, const Matches& all)
      : list_(list), part_(part), after_(after), all_(all) {
    RecordKeys key;
    for (const std::size_t s : before)
      if (RefListInUse(c, list_, static_cast<std::int64_t>(s)) && RecordKey(c, list, s, nullptr, part_, key))
        old_.Add(static_cast<std::int64_t>(s), Id(key.Exact), Id(key.Loose));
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

  // What a reference of a record being paired names, the same before and after the import:
  // none (its value), a slot that holds no record (its number: a reference to nothing), or a
  // record: in a list the import did not replace its slot, in a list replaced the slot of its
  // counterpart after the import (or gone), and while that list is itself being paired (the
  // channels' scan lists name channels) the record's key.
  static void Token(const Codeplug& c, const Matches& all, const RefRow& row, std::int64_t v, bool before,
                    std::string& out) {
    const std::int64_t slot = row.SlotOf(v);
    if (slot < 0) return AppendToken(out, 'n', v);
    ListMatch* m = (all.Replaced & RefListBit(row.List)) != 0 ? all.Of(row.List) : nullptr;
    if (!m) return AppendToken(out, 's', slot);
    m->Pair(c);
    const Side& side = before ? m->old_ : m->new_;
    const std::int64_t i = side.IndexOf(slot);
    if (i < 0) return AppendToken(out, 'e', slot);
    if (m->pairing_) return AppendToken(out, 'k', side.Exact[static_cast<std::size_t>(i)]);
    if (!before) return AppendToken(out, 's', slot);
    const std::int64_t now = side.Other[static_cast<std::size_t>(i)];
    return now < 0 ? AppendToken(out, 'g', 0) : AppendToken(out, 's', now);
  }

 private:
  struct Side {
    std::vector<std::int64_t> Slot;   // ascending
    std::vector<std::int32_t> Exact, Loose;
    std::vector<std::string> Content;   // what the file says of each, made where it decides
    std::vector<std::int32_t> Says;     // the number of its Content among both sides'; -1 not made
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
    bool Paired(std::size_t i) const { return Other[i] >= 0; }
  };
  std::int32_t Id(const std::string& key) {
    return keys_.try_emplace(key, static_cast<std::int32_t>(keys_.size())).first->second;
  }
  // What the file says of record i of a side (PairingText), made once, by its number among
  // the contents of both sides: equal numbers, equal contents.
  std::int32_t Content(const Codeplug& c, Side& side, std::size_t i, bool before) {
    if (side.Says[i] < 0) {
      const CsvListPart::RefToken token = [&](const RefRow& row, std::int64_t v, std::string& out) {
        Token(c, all_, row, v, before, out);
      };
      std::string& text = side.Content[i];
      if (!part_.PairingText(c, static_cast<std::size_t>(side.Slot[i]), before, token, text))
        text.assign(1, '\x1e').append(std::to_string(i)).push_back(before ? 'b' : 'a');
      // The texts stay where they are (each side's are made room for once): looked up in place.
      side.Says[i] = says_.try_emplace(std::string_view(text), static_cast<std::int32_t>(says_.size())).first->second;
    }
    return side.Says[i];
  }
  void Link(std::size_t o, std::size_t n) {
    old_.Other[o] = new_.Slot[n];
    new_.Other[n] = old_.Slot[o];
  }

  // The records after the import of one group (a key, or a key and what they hold), in slot
  // order, each handed out from the front: a record once paired is never offered again, so a
  // pass costs each record once, whatever number of records share a key.
  struct Bearers {
    std::vector<std::size_t> Records;
    std::size_t Next = 0;
    std::int64_t First(const Side& side) {
      while (Next < Records.size() && side.Paired(Records[Next])) ++Next;
      return Next < Records.size() ? static_cast<std::int64_t>(Records[Next]) : -1;
    }
  };

  void Pair(const Codeplug& c) {
    if (paired_ || pairing_) return;
    pairing_ = true;
    const CsvTextScope texts;
    RecordKeys key;
    for (const std::size_t s : after_)
      if (RefListInUse(c, list_, static_cast<std::int64_t>(s)) &&
          RecordKey(c, list_, s, part_.NameAsGiven(s), part_, key))
        new_.Add(static_cast<std::int64_t>(s), Id(key.Exact), Id(key.Loose));
    for (Side* side : {&old_, &new_}) {
      side->Content.resize(side->Slot.size());
      side->Says.assign(side->Slot.size(), -1);
      side->Other.assign(side->Slot.size(), -1);
    }
    // The records of each key after the import, in slot order, by the exact and the loose key.
    std::array<std::unordered_map<std::int32_t, Bearers>, 2> after;
    for (std::size_t i = 0; i < new_.Slot.size(); ++i) {
      after[0][new_.Exact[i]].Records.push_back(i);
      after[1][new_.Loose[i]].Records.push_back(i);
    }
    const auto keyOf = [&](const Side& side, std::size_t i, int loose) {
      return loose ? side.Loose[i] : side.Exact[i];
    };
    // A key one record bears on each side: those two, whatever they hold.
    std::unordered_map<std::int32_t, std::uint32_t> before;
    for (const std::int32_t k : old_.Loose) ++before[k];
    for (std::size_t o = 0; o < old_.Slot.size(); ++o) {
      const Bearers& b = after[1][old_.Loose[o]];
      if (before[old_.Loose[o]] == 1 && b.Records.size() == 1) Link(o, b.Records.front());
    }
    // The record after the import at the slot where record o stood, of its key; -1 none.
    const auto atOwnNumber = [&](std::size_t o, int loose) -> std::int64_t {
      const std::int64_t n = new_.IndexOf(old_.Slot[o]);
      if (n < 0 || new_.Paired(static_cast<std::size_t>(n)) ||
          keyOf(new_, static_cast<std::size_t>(n), loose) != keyOf(old_, o, loose))
        return -1;
      return n;
    };
    // (1) Bearing the name and holding the same: the record at the line's own number first,
    // then the order; the exact name before the loose one. The records of a key by what they
    // hold are grouped when the key is first met.
    const auto group = [](std::int32_t k, std::int32_t says) {
      return static_cast<std::uint64_t>(static_cast<std::uint32_t>(k)) << 32 | static_cast<std::uint32_t>(says);
    };
    for (const int loose : {0, 1}) {
      for (std::size_t o = 0; o < old_.Slot.size(); ++o) {
        if (old_.Paired(o)) continue;
        const std::int64_t n = atOwnNumber(o, loose);
        if (n >= 0 && Content(c, new_, static_cast<std::size_t>(n), false) == Content(c, old_, o, true))
          Link(o, static_cast<std::size_t>(n));
      }
      std::unordered_map<std::uint64_t, Bearers> byContent;
      std::unordered_set<std::int32_t> grouped;
      for (std::size_t o = 0; o < old_.Slot.size(); ++o) {
        if (old_.Paired(o)) continue;
        const std::int32_t k = keyOf(old_, o, loose);
        const auto it = after[loose].find(k);
        if (it == after[loose].end() || it->second.First(new_) < 0) continue;
        if (grouped.insert(k).second)
          for (const std::size_t n : it->second.Records)
            if (!new_.Paired(n)) byContent[group(k, Content(c, new_, n, false))].Records.push_back(n);
        const auto same = byContent.find(group(k, Content(c, old_, o, true)));
        if (same == byContent.end()) continue;
        if (const std::int64_t n = same->second.First(new_); n >= 0) Link(o, static_cast<std::size_t>(n));
      }
    }
    // (2) Of that name, at the line's own number; (3) of that name, in order.
    for (const int loose : {0, 1})
      for (std::size_t o = 0; o < old_.Slot.size(); ++o)
        if (const std::int64_t n = old_.Paired(o) ? -1 : atOwnNumber(o, loose); n >= 0)
          Link(o, static_cast<std::size_t>(n));
    for (const int loose : {0, 1})
      for (std::size_t o = 0; o < old_.Slot.size(); ++o) {
        if (old_.Paired(o)) continue;
        const auto it = after[loose].find(keyOf(old_, o, loose));
        if (it == after[loose].end()) continue;
        if (const std::int64_t n = it->second.First(new_); n >= 0) Link(o, static_cast<std::size_t>(n));
      }
    pairing_ = false;
    paired_ = true;
  }

  RefList list_;
  const CsvListPart& part_;
  const std::vector<std::size_t>& after_;
  const Matches& all_;
  std::unordered_map<std::string, std::int32_t> keys_;
  std::unordered_map<std::string_view, std::int32_t> says_;  // the contents made, over both sides' texts
  Side old_, new_;
  bool paired_ = false;
  bool pairing_ = false;  // being paired: a reference to the list is told by its record's key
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
    // and of the settings) follow their records into the lists it replaces; only those whose
    // record has no counterpart there are settled. The records of the lists replaced are found
    // again by what their files say of them, and those the files name again keep what the files
    // do not carry, their references among it.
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
    Matches matches;
    for (int l = 0; l < kRefListCount; ++l) {
      const auto list = static_cast<RefList>(l);
      const int k = FileListOf(list);
      if (!flagged(k)) continue;
      matches.Replaced |= RefListBit(list);
      if (!KeyedList(list) || !keeps(k)) continue;
      matches.Lists[static_cast<std::size_t>(l)] =
          std::make_unique<ListMatch>(live, list, *CsvListOf(k), before[static_cast<std::size_t>(k)],
                                      counting[static_cast<std::size_t>(k)], matches);
    }
    const RefWatch::Follow follow = [&](RefList list, std::int64_t slot) -> std::int64_t {
      ListMatch* m = matches.Of(list);
      return m ? m->NewOf(Live(), slot) : slot;
    };
    RefWatch watch;
    watch.Note(live, matches.Replaced, [&](RefHolder holder, std::size_t i) {
      const int k = FileListOf(holder);
      return flagged(k) && CsvListOf(k)->GivesRecord(i);
    });
    // A record the file gives anew keeps each reference its file does not carry, following its
    // record as those of the lists not imported.
    watch.NoteKept(
        live,
        [&](RefHolder holder, std::size_t i) {
          const int k = FileListOf(holder);
          return keeps(k) && CsvListOf(k)->GivesRecord(i);
        },
        [&](const RefRow& row) {
          const int k = FileListOf(row.Holder);
          return !keeps(k) || CsvListOf(k)->CarriesRef(row.Id);
        });
    for (const RefHolder holder : watch.Holders()) KeepHolder(kept, holder);

    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->CopyImportTemp(live, kept);
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->FinishImportedList(live);
    // The lists whose entries fall out of use without members settle first: every other
    // list then finds its references among the entries as the import leaves them, so a
    // reference to an entry that ends unused finds none (and is listed), and the same import
    // made again finds the same. What the other lists' files name is found before as well, for
    // finding their records again by the records they name.
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k) && p->UseFollowsMembers()) p->ResolveListRefs(live);
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k) && !p->UseFollowsMembers()) p->FindRefsEarly(live);
    // From here on the records of the lists imported keep their use: the other lists' references
    // are found and settled without taking any of them out of use (the watch settles the lists not
    // imported), and the keeping changes no use flag. The entries that count of a list whose
    // records are found again by key, or that holds references, are found once, for finding the
    // records again, keeping what the files do not carry and the stand check (a list numbered by
    // its lines keeps only records that counted before: the half million DMR IDs are not scanned).
    std::uint32_t holding = 0;  // bit k: list k holds references
    for (int h = 0; h < kRefHolderCount; ++h)
      if (const int k = FileListOf(static_cast<RefHolder>(h)); k >= 0) holding |= std::uint32_t{1} << k;
    const auto matchOf = [&](int k) -> ListMatch* {
      for (int l = 0; l < kRefListCount; ++l)
        if (FileListOf(static_cast<RefList>(l)) == k) return matches.Of(static_cast<RefList>(l));
      return nullptr;
    };
    for (int k = 0; k < kListNoCount; ++k)
      if (keeps(k) && (matchOf(k) || (holding & (std::uint32_t{1} << k)) != 0))
        CsvListOf(k)->CountingEntries(live, counting[static_cast<std::size_t>(k)]);
    // Each record the files name again keeps what they do not carry: the record a list with
    // keys found again, the record of the same number in any other list. Before any reference
    // follows its record: a record's kind that its file does not carry (a contact's call type)
    // decides which references may name it, and a hot key's target kind which list its target is.
    for (int k = 0; k < kListNoCount; ++k) {
      // A list without records before the import has nothing to keep.
      if (!keeps(k) || before[static_cast<std::size_t>(k)].empty()) continue;
      CsvListPart* p = CsvListOf(k);
      ListMatch* m = matchOf(k);
      const std::vector<std::int64_t>& lines = st.RecordLines[static_cast<std::size_t>(k)];
      const auto& candidates = m ? counting[static_cast<std::size_t>(k)] : before[static_cast<std::size_t>(k)];
      p->KeepUncarried(live, candidates, [&](std::size_t entry) -> std::int64_t {
        if (m) return m->OldOf(live, static_cast<std::int64_t>(entry));
        const std::int64_t recordNo = p->RecordNoOf(entry);
        const bool given = recordNo >= 0 && recordNo < static_cast<std::int64_t>(lines.size()) &&
                           lines[static_cast<std::size_t>(recordNo)] > 0;
        return given ? static_cast<std::int64_t>(entry) : -1;
      });
    }
    watch.SettleMembers(live, follow, settled);
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k) && !p->UseFollowsMembers()) p->ResolveListRefs(live);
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
  SettledLines() = TakenLines(Live(), settled);
  RemoveDuplicateMembers();
  return true;
}

const std::vector<std::string>& SettledReferenceLines() { return SettledLines(); }

}  // namespace tz
