#pragma once
// The cells of the references (core/field_refs.h): one engine for every column that names a
// record of another list. A record in use is written by its name where a reader finds that
// record by the cell (the name is not empty, keeps no blank the cell loses at its ends, is none
// of the reference's "none" words in the file's language, and the reader's finder, RefNames,
// takes it for the name and what it compares beside it: a call type, a radio ID, frequencies);
// any other slot by its number from 1, marked with "#" (NumberedSlotText), which a reader takes
// where no name in use is that text (SlotOfRefText). So the program's own file gives back every
// reference it holds.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "lists/csv_apply.h"
#include "lists/csv_list.h"
#include "lists/csv_list_parts.h"

namespace tz {

// The slot form of a reference's cells.
inline SlotRefForm FormOf(Ref id) {
  const RefRow& r = RefOf(id);
  return {r.Slots, r.Csv.Bare, r.Csv.EmptyIsFirst};
}

// The first reference of a holder's record read from a line (not a member list, whose names
// are found at the apply) that names neither a slot of its row's list nor none, whatever the
// other lists hold (RefWithinSlots): a cell gives what the write takes, or is refused in the
// column of that field. nullptr when every one does.
inline const RefRow* RefPastItsSlots(RefHolder holder, const void* record) {
  for (const RefRow& row : ReferenceRows()) {
    if (row.Holder != holder || row.IsMembers() || !RowHoldsIn(row, record)) continue;
    for (std::size_t e = 0; e < row.Spot.Count; ++e)
      if (!RefWithinSlots(row, RefValueIn(row, record, e))) return &row;
  }
  return nullptr;
}

// Whether a name (UTF-8, as its field holds it) reads back as itself in a cell of reference
// `id`: not empty, no blank at its ends, and none of the reference's none words in the words
// of the file (the language a file is written or read in).
inline bool NameCellReadsBack(std::string_view utf8, Ref id) {
  if (utf8.empty() || TrimNullView(utf8) != utf8) return false;
  for (const std::int32_t key : RefOf(id).Csv.NoneKeys)
    if (key != 0 && IsCleanedCsvLangText(utf8, key)) return false;
  return true;
}

// One item of a member cell: the records it may name (a name: the records that bear it in the
// order a reader takes them, seen where the finder keeps them, RefNames::Named; a marked number:
// its slot, which it names whatever else the cell names).
struct MemberItem {
  // Those whose lines in this import wrote the name exactly as the item writes it, where the
  // record holds another form of it (the radio's, RadioTextForm, or one made unique); then those
  // named exactly as the item is written (in the radio's form), then exactly as it is without the
  // blanks at its ends (where it has any), then those whose names without their blanks are that;
  // each in list order. A record may stand in more than one.
  std::array<std::span<const std::int32_t>, 4> InOrder;
  std::int32_t Slot = -1;  // a marked number's
  // Whether record `slot`, which a cell took for this item, is one the item names only in the
  // radio's form of its text: the text holds a character the radio ends its texts at ("я" of
  // code page 1251, held "Я"), and no line of this import wrote that record's name as the item
  // writes it. The file leaves it open which of the records holding the form the cell means, so
  // the import lists the one it took (RefCellAt).
  bool TookByForm(std::int32_t slot) const {
    return Form && slot >= 0 && slot != Slot &&
           std::find(InOrder[0].begin(), InOrder[0].end(), slot) == InOrder[0].end();
  }
  bool Form = false;  // the text holds a character the radio ends its texts at
  bool Marked() const { return Slot >= 0; }
  bool Empty() const {
    return !Marked() && std::all_of(InOrder.begin(), InOrder.end(), [](const auto& r) { return r.empty(); });
  }
};
// The records the items of one member cell name. A marked number names its slot; then each name,
// in order, names the first of its records that no item of the cell named before: a name that
// occurs n times names the n records of that name that the cell does not name otherwise. -1 for
// an item left nothing to name, which the caller lists.
inline std::vector<std::int32_t> NameMembers(const std::vector<MemberItem>& items) {
  std::vector<std::int32_t> named(items.size(), -1);
  std::unordered_set<std::int32_t> taken;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].Marked()) {
      named[i] = items[i].Slot;
      taken.insert(named[i]);
    }
  const auto firstLeft = [&](const MemberItem& item) -> std::int32_t {
    for (const std::span<const std::int32_t> records : item.InOrder)
      for (const std::int32_t r : records)
        if (taken.insert(r).second) return r;
    return -1;
  };
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!items[i].Marked()) named[i] = firstLeft(items[i]);
  return named;
}

// ---- What a reference cell took: the one way every reader of a reference cell takes the
// records it names, and says what the file left open.
//
// A cell names first the record whose line in this import wrote the name as the cell writes it
// (RefNames::AddWrittenOf), then those named as it is written, in the radio's form where it holds
// a character the radio ends its texts at (RefNames::Named), then its marked number's slot. Where
// the radio's form makes two names of the files one ("я" and "Я", both held "Я") and no line
// wrote the name as the cell writes it, the file leaves it open which record the cell means: the
// import lists the one the cell took (CsvListPart::TakenRefs: the cell's line and column, its
// text, the record's name and place). A cell that names nothing is noted with the names not
// found (CsvListPart::MissingRefs); the caller then gives the reference what its rule gives.

// Any record the items name may be taken.
struct AnyRecord {
  bool operator()(std::int32_t) const { return true; }
};

// One reference cell of a line: the part reading it, its line's record number, its field and
// the reference it gives (its row, core/field_refs.h, names the list whose records it names).
class RefCellAt {
 public:
  RefCellAt(CsvListPart& part, std::int32_t recordNo, std::int16_t field, Ref id)
      : part_(part), recordNo_(recordNo), field_(field), list_(RefOf(id).List) {}

  // The record a single reference's cell takes, its text as the cell writes it `written`: of the
  // records the items name (tried in turn: a channel by its name and frequencies, then by its
  // name), in the order a reader takes them, the first `accept` takes (a zone's work channel: one
  // of the zone's members); else an item's marked number whose slot `accept` takes; -1 for none,
  // noted as a name that names nothing.
  template <class Accept = AnyRecord>
  std::int32_t Take(CpView written, std::initializer_list<MemberItem> tries, Accept accept = {}) const {
    for (const MemberItem& item : tries)
      for (const std::span<const std::int32_t> records : item.InOrder)
        for (const std::int32_t slot : records)
          if (accept(slot)) return Took(written, item, slot);
    for (const MemberItem& item : tries)
      if (item.Marked() && accept(item.Slot)) return item.Slot;
    part_.NoteMissing(recordNo_, field_, written);
    return -1;
  }
  template <class Accept = AnyRecord>
  std::int32_t Take(CpView written, const MemberItem& item, Accept accept = {}) const {
    return Take(written, {item}, accept);
  }
  // The records the items of a member cell name (NameMembers), each item's text as the cell
  // writes it `written[k]`: -1 for an item left nothing to name, noted as a name that names
  // nothing.
  std::vector<std::int32_t> TakeMembers(std::span<const CpView> written, const std::vector<MemberItem>& items) const {
    std::vector<std::int32_t> named = NameMembers(items);
    for (std::size_t k = 0; k < named.size(); ++k)
      if (named[k] < 0)
        part_.NoteMissing(recordNo_, field_, written[k]);
      else
        Took(written[k], items[k], named[k]);
    return named;
  }

 private:
  std::int32_t Took(CpView written, const MemberItem& item, std::int32_t slot) const {
    if (item.TookByForm(slot)) part_.NoteTakenRef(recordNo_, field_, written, list_, slot);
    return slot;
  }
  CsvListPart& part_;
  std::int32_t recordNo_;
  std::int16_t field_;
  RefList list_;
};

// ---- What a reference cell's text names: one finder for every reader.
//
// A cell names a record in use by its name: the record named exactly as the splitter read the
// cell (up to a NUL; blanks the file put outside quotes are gone, those inside kept: `" A"`
// names " A" where one is in use), else the record named as the cell without the blanks at its
// ends, else the first whose name without its blanks is that text (a spreadsheet's cell that
// lost them), as the pairing of lines takes the exact name before the loose one. A reader
// compares what the line says beside the name as part of the key (`beside`: a contact's call
// type and radio ID, a channel's frequencies). Where the text names no record so, a marked number
// names its slot
// (SlotOfRefText). The indexes are built once per step over the tables as they stand, never
// searched record by record per reference.

// The key of a name as held (a field's View(): a blank at its start, or at its end before the
// NUL that ends it, kept) with what a reader compares beside it.
inline std::string RefNameKey(CpView name, std::string_view beside = {}) {
  std::string key(beside);
  key += '\x1f';
  key += name.Bytes();
  return key;
}

// The records in use of one list by the names reference cells name them by.
class RefNames {
 public:
  // Record `slot` named `name` (as held, a field's View()), `beside` what a reader compares
  // beside its name; the records are added in list order.
  void Add(std::int32_t slot, CpView name, std::string_view beside = {}) {
    exact_[RefNameKey(name, beside)].push_back(slot);
    const std::string loose = NameKey(name);
    if (loose.size() != name.size()) blankEnded_[RefNameKey(CpView::OfBytes(loose), beside)].push_back(slot);
  }
  // Record `slot`, whose line in this import wrote its name `written` (CsvListPart::NameAsWritten)
  // where the record holds another form of it: a cell writing the name so names it first.
  void AddWritten(std::int32_t slot, CpView written, std::string_view beside = {}) {
    written_[RefNameKey(written, beside)].push_back(slot);
  }
  // The names the lines of list `list`'s file wrote in this import where their records hold
  // another form of them, each with what a reader compares beside it (`beside(slot)`).
  // Only the records `inUse(slot)` holds in use count.
  template <class InUse, class Beside>
  void AddWrittenOf(RefList list, InUse inUse, Beside beside) {
    const CsvListPart* p = CsvListOf(FileListOf(list));
    if (!p) return;
    std::vector<std::pair<std::size_t, CpView>> named;
    p->ForEachNameAsWritten([&](std::size_t entry, CpView name) { named.emplace_back(entry, name); });
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [entry, name] : named) {
      const auto slot = static_cast<std::int32_t>(entry);
      if (inUse(slot)) AddWritten(slot, name, beside(slot));
    }
  }
  template <class Tbl>
  void AddWrittenOf(RefList list, const Tbl& t) {
    const auto made = t.Head();
    AddWrittenOf(
        list, [&](std::int32_t s) { return static_cast<std::size_t>(s) < made.size() && ValidRecord(made[static_cast<std::size_t>(s)]); },
        [](std::int32_t) { return std::string(); });
  }
  // The records the text names (a cell's text as the file writes it, up to a NUL), as an item
  // of a member cell holds them (NameMembers), seen where this keeps them: those named as it is
  // written, then as it is without the blanks at its ends, then those whose names are that
  // without theirs.
  MemberItem Named(CpView text, std::string_view beside = {}) const {
    MemberItem item;
    text = UpToNul(text);
    if (!written_.empty())
      if (const auto it = written_.find(RefNameKey(text, beside)); it != written_.end()) item.InOrder[0] = it->second;
    // A text holding a character the radio ends its texts at names a record by the form the
    // record holds it in ("я" of code page 1251 as "Я").
    CpText form;
    if (HasTextEnd(text)) {
      form = RadioTextForm(text);
      text = form;
      item.Form = true;
    }
    const std::string written = RefNameKey(text, beside);
    const std::string trimmed = RefNameKey(CpView::OfBytes(NameKey(text)), beside);
    if (const auto it = exact_.find(written); it != exact_.end()) item.InOrder[1] = it->second;
    if (trimmed != written)
      if (const auto it = exact_.find(trimmed); it != exact_.end()) item.InOrder[2] = it->second;
    if (const auto it = blankEnded_.find(trimmed); it != blankEnded_.end()) item.InOrder[3] = it->second;
    return item;
  }
  // One item of a member cell: the records its text names; where it names none, the slot of
  // its marked number.
  MemberItem Item(CpView text, SlotRefForm form, std::string_view beside = {}) const {
    MemberItem item = Named(text, beside);
    if (item.Empty()) item.Slot = SlotOfRefText(text, form);
    return item;
  }

 private:
  // The records by their names as held, and those whose names have blanks at their ends by
  // their names without them; those whose lines wrote their names in another form, by them.
  std::unordered_map<std::string, std::vector<std::int32_t>> exact_, blankEnded_, written_;
};

// The records in use of table `t`, each named by `nameOf(record)`.
template <class Tbl, class NameOf>
RefNames RefNamesOf(const Tbl& t, NameOf nameOf) {
  RefNames names;
  const auto made = t.Head();
  for (std::size_t i = 0; i < made.size(); ++i)
    if (ValidRecord(made[i])) names.Add(static_cast<std::int32_t>(i), nameOf(made[i]).View());
  return names;
}

// What a reader compares beside a contact's name: the call type its line gives (-1: any) and,
// in the same-name mode, the radio ID (-1: any).
inline std::string ContactBeside(std::int16_t callType, std::int32_t id) {
  std::string beside = callType >= 0 ? std::to_string(callType) : std::string();
  beside += '\x1e';
  if (id >= 0) beside += std::to_string(id);
  return beside;
}
// The contacts in use of `kind` (a group list's members: the group call contacts) by their
// names with what a line gives beside a contact: each way of asking (with a call type or not,
// with a radio ID or not) is indexed when first asked, so that an apply whose lines name no
// contact walks none.
class ContactNames {
 public:
  // `asWritten`: the contacts as the import leaves them, whose lines' names a cell finds as they
  // were written (RefNames::AddWritten); the contacts before the import have none.
  explicit ContactNames(const Codeplug& c, RefKind kind = RefKind::Any, bool asWritten = false)
      : c_(c), kind_(kind), asWritten_(asWritten) {}
  // The records the text names with the call type and radio ID given (-1: not given).
  const RefNames& With(std::int16_t callType, std::int32_t id, std::string& beside) const {
    beside = ContactBeside(callType, id);
    std::optional<RefNames>& names = by_[(callType >= 0 ? 1 : 0) + (id >= 0 ? 2 : 0)];
    if (!names) {
      names.emplace();
      const std::span<const Contacts> made = c_.Contacts.Head();
      for (std::size_t i = 0; i < made.size(); ++i) {
        const Contacts& ct = made[i];
        if (!ValidRecord(ct) || (kind_ == RefKind::Group && ct.Call_Type != 1)) continue;
        names->Add(static_cast<std::int32_t>(i), ct.Name.View(),
                   ContactBeside(callType >= 0 ? ct.Call_Type : std::int16_t{-1}, id >= 0 ? ct.Code : -1));
      }
      if (asWritten_)
        names->AddWrittenOf(
            RefList::Contacts,
            [&](std::int32_t s) {
              return static_cast<std::size_t>(s) < made.size() && ValidRecord(made[static_cast<std::size_t>(s)]) &&
                     (kind_ != RefKind::Group || made[static_cast<std::size_t>(s)].Call_Type == 1);
            },
            [&](std::int32_t s) {
              const Contacts& ct = made[static_cast<std::size_t>(s)];
              return ContactBeside(callType >= 0 ? ct.Call_Type : std::int16_t{-1}, id >= 0 ? ct.Code : -1);
            });
    }
    return *names;
  }
  MemberItem Item(CpView text, std::int16_t callType, std::int32_t id, SlotRefForm form) const {
    std::string beside;
    return With(callType, id, beside).Item(text, form, beside);
  }

 private:
  const Codeplug& c_;
  RefKind kind_;
  bool asWritten_;
  mutable std::array<std::optional<RefNames>, 4> by_;
};
// How a contact's line names it: its call type and, in the same-name mode, its radio ID.
inline std::string ContactKeyOf(const Contacts& c, bool sameName) {
  return RefNameKey(c.Name.View(), ContactBeside(c.Call_Type, sameName ? c.Code : -1));
}

// ---- Cells naming a record the import takes away (TakenAway, core/field_refs.h).

// The finder `make(codeplug)` over the records in use before the import, made only while an
// import's apply finds references and takes a record of `list` away (most take none).
template <class Make>
auto FinderBefore(const Codeplug& now, RefList list, Make make) -> std::optional<decltype(make(now))> {
  const TakenAway* away = TakenAway::Current();
  if (!away || !away->AnyGone(now, list)) return std::nullopt;
  return std::optional<decltype(make(now))>(make(away->Before()));
}
// The step at which an item names its first record (0 as a line wrote it, 1 as written, 2
// without the blanks at its ends, 3 by names without theirs); kNoStep for none.
inline constexpr int kNoStep = 4;
inline int NamedStep(const MemberItem& item) {
  for (int step = 0; step < kNoStep; ++step)
    if (!item.InOrder[static_cast<std::size_t>(step)].empty()) return step;
  return kNoStep;
}
// The record of `list` a cell named before the import where the import took it away, so that
// the reference is settled (TakenAway::Settle); -1 where the cell names a record that stays, a
// new one or nothing. `before`: what the finder over the records in use before the import takes
// for the cell; `now`: what it takes over the records as the import leaves them. A name names
// the record it named before unless a record in use now bears the name more closely (a record
// new to the list named exactly so); a member's name, each of the records of its name before
// (NameMembers gives them out in turn), so it is taken away only when all of them are. A
// number names the slot it named, taken away where that slot's record is and the slot is
// empty now.
inline std::int64_t TakenAwaySlot(const Codeplug& now, RefList list, const MemberItem& before,
                                  const MemberItem& found, bool member = false) {
  const TakenAway* away = TakenAway::Current();
  if (!away) return -1;
  if (const int step = NamedStep(before); step < kNoStep) {
    const std::span<const std::int32_t> named = before.InOrder[static_cast<std::size_t>(step)];
    if (step > NamedStep(found)) return -1;
    const auto gone = [&](std::int32_t slot) { return away->Gone(now, list, slot); };
    if (member ? std::all_of(named.begin(), named.end(), gone) : gone(named.front())) return named.front();
    return -1;
  }
  if (!before.Marked() || NamedStep(found) < kNoStep || RefListInUse(now, list, before.Slot)) return -1;
  return away->Gone(now, list, before.Slot) ? before.Slot : -1;
}

// A member cell's item that named a record the import took away names nothing now: it leaves
// its list and is listed with the names that found nothing, never taking a namesake.
// `before(i)`: item i as the finder over the records before the import takes it.
template <class Before>
void DropTakenAway(std::vector<MemberItem>& items, const Codeplug& now, RefList list, Before before) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (TakenAwaySlot(now, list, before(i), items[i], true) >= 0) items[i] = MemberItem{};
}

// The first record in use of table `t` bearing each key (the key a reader looks a record up
// by, RefNameKey of its name as held and what the reader compares beside it: `keyOf(record)`,
// nullopt for a record no reader finds), built once and kept while the table holds the same
// records (its content stamp). Each call site (its `keyOf`) has its own. A name written reads
// back as itself (NameCellReadsBack), so the reader's exact look-up of it finds this record.
template <class Tbl, class KeyOf>
std::int64_t FirstBearer(const Tbl& t, const std::string& key, KeyOf keyOf) {
  struct Index {
    const void* table = nullptr;
    std::uint64_t stamp = 0;
    std::unordered_map<std::string, std::int64_t> first;
  };
  static Index index;
  if (index.table != &t || index.stamp != t.ContentStamp()) {
    index.table = &t;
    index.stamp = t.ContentStamp();
    index.first.clear();
    const auto made = t.Head();
    for (std::size_t i = 0; i < made.size(); ++i)
      if (ValidRecord(made[i]))
        if (std::optional<std::string> k = keyOf(made[i])) index.first.emplace(std::move(*k), static_cast<std::int64_t>(i));
  }
  const auto it = index.first.find(key);
  return it == index.first.end() ? -1 : it->second;
}

// The cell of reference `id` naming slot `slot` of table `t`, whose records are named by
// `nameOf(record)` (a FixedText) and looked up by `keyOf(record)` (FirstBearer): the name of
// a record in use that a reader finds by it (the first in use of its exact name and what the
// reader compares beside it), else the numbered text; a slot not in use of a
// list without records in use whose empty cell names the first record, empty. nullopt for a
// value outside the reference's slots (its none, which the caller writes).
template <class Tbl, class NameOf, class KeyOf>
std::optional<CpText> RefCellText(const Tbl& t, std::int64_t slot, Ref id, NameOf nameOf, KeyOf keyOf) {
  const SlotRefForm form = FormOf(id);
  if (slot < 0 || slot >= form.Count || static_cast<std::size_t>(slot) >= t.size()) return std::nullopt;
  const auto made = t.Head();
  const auto named = [&](const auto& r) -> CpView { return nameOf(r).View(); };
  if (static_cast<std::size_t>(slot) < made.size() && ValidRecord(made[static_cast<std::size_t>(slot)])) {
    const auto& r = made[static_cast<std::size_t>(slot)];
    const std::optional<std::string> key = keyOf(r);
    if (key && NameCellReadsBack(ToUtf8(named(r)), id) && FirstBearer(t, *key, keyOf) == slot) return CpText(named(r));
  } else if (form.EmptyIsFirst && slot == 0 &&
             std::none_of(made.begin(), made.end(), [](const auto& r) { return ValidRecord(r); })) {
    return CpText();
  }
  return NumberedSlotText(t, static_cast<std::int32_t>(slot), form, [&](const auto& r) -> const auto& { return nameOf(r); });
}

}  // namespace tz
