#pragma once
// The cells of the references (core/field_refs.h): one engine for every column that names a
// record of another list. A record in use is written by its name where a reader finds that
// record by the cell (the name is not empty, keeps no blank the cell loses at its ends, is none
// of the reference's "none" words in the file's language, and no record in use before it has
// the key the reader looks up: the name, with the call type or frequencies the reader also
// compares); any other slot by its number from 1, marked with "#" (NumberedSlotText), which a
// reader takes where no name in use is that text (SlotOfRefText). So the program's own file
// gives back every reference it holds.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/field_refs.h"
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

// The first record in use of table `t` bearing each key (the key a reader looks a record up
// by: `keyOf(record)`, nullopt for a record no reader finds), built once and kept while the
// table holds the same records (its content stamp). Each call site (its `keyOf`) has its own.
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
// a record in use that a reader finds by it, else the numbered text; a slot not in use of a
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

// One item of a member cell: the records it may name, in list order (a name: every record of
// that name; a marked number: its slot, which it names whatever else the cell names).
struct MemberItem {
  std::vector<std::int32_t> Candidates;
  bool Marked = false;
};
// The records the items of one member cell name. A marked number names its slot; then each name,
// in order, names the first of its records that no item of the cell named before: a name that
// occurs n times names the n records of that name that the cell does not name otherwise. -1 for
// an item left nothing to name, which the caller lists.
inline std::vector<std::int32_t> NameMembers(const std::vector<MemberItem>& items) {
  std::vector<std::int32_t> named(items.size(), -1);
  std::vector<std::int32_t> taken;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].Marked && !items[i].Candidates.empty()) {
      named[i] = items[i].Candidates.front();
      taken.push_back(named[i]);
    }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].Marked) continue;
    for (const std::int32_t r : items[i].Candidates)
      if (std::find(taken.begin(), taken.end(), r) == taken.end()) {
        named[i] = r;
        taken.push_back(r);
        break;
      }
  }
  return named;
}

}  // namespace tz
