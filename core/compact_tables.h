#pragma once
// The compact layout of the raw record files: a big table may be stored as its records in
// use only, in slot order, each keeping its own ID, with a block of 100 counts saying how
// many records of each table follow. Both operations work on the file image.
//
// Count index k: 0 channels, 1 radio IDs, 2 zones, 3 scan lists, 4 address book,
// 5 contacts, 6 digital contacts, 7..9 the three 44-byte spare tables, 10..12 the kept SMS
// boxes 1..3, 13 the prefab SMS texts, 14 FM channels, 15 the 52-byte spare records (with
// their blobs), 16 receive group call lists, 17 the 2-tone decode entries; 18..99 unused.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/free_slots.h"

namespace tz {

inline constexpr int kTableCountSlots = 100;
using TableCountArray = std::array<std::int32_t, kTableCountSlots>;

// The counts of the last file written or read; one block for the run.
TableCountArray& TableCounts();

// All counts := 0, then count k := the records in use (Valid > 0) of table k, k = 0..17,
// of the file image unless told otherwise.
void CountOptimizedTables(const Codeplug& cp = File());

// A record of a compact table that the placement did not put as the file's order says. The file
// names each stored record's slot by its ID and keeps the records in rising order of their
// slots: a record out of that order, one whose number another record of the file gives, or one
// that names no slot is damaged. None is left out: each is kept, at the slot it names when that
// is free, else at a free slot. A stored record not in use is damaged too, and left out.
struct PlacedElsewhere {
  enum class Kind : std::uint8_t {
    OutOfOrder,  // out of the file's order: kept at the slot it names, which no other took
    SlotHeld,    // names a slot another record of the file holds: kept at a free slot
    NoSlot,      // names no slot (ID 0 or less, or past the table): kept at its place in the file
                 // when that is free (as the format keeps a record of no number), else at a free slot
    NotInUse,    // not in use, which a compact table does not store: left out
  };
  Kind What = Kind::OutOfOrder;
  std::int64_t Stored = 0;   // its place among the table's records in the file, from 0
  std::int64_t Number = 0;   // the ID it holds in the file
  std::int64_t Holder = -1;  // SlotHeld: the place in the file of the record holding slot Number - 1
  std::int64_t Slot = 0;     // the slot it is kept at (-1: left out)
};

// Rebuilds tables 0..16 of the file image from their compacted form: slots from the count
// on are marked not in use, each record moves to slot ID - 1 (a 52-byte spare record takes
// its blob along), and every slot gets ID := slot + 1. The 2-tone decode entries are
// stored whole and stay as they are. A record that cannot go where its number says is placed
// as PlaceStoredRecords places it, and the line that tells of it (PlacedLine of
// core/record_words.h) is added to `placed`. A count outside 0 .. the table's size stops the
// expansion and returns false: the loader then reports a failed load.
bool ExpandOptimizedTables(std::vector<std::string>* placed = nullptr);

// The language key of the list whose records table k of the compact layout holds (0 for the
// tables no window shows), and those tables' own names.
std::int32_t CompactTableListKey(int k);
std::string_view CompactTableName(int k);

namespace compact_detail {
// The slots a table has made (the others hold their fresh form).
template <class Table>
std::size_t MadeSlotCount(const Table& table) {
  if constexpr (requires { table.FreshFrom(); })
    return table.FreshFrom();
  else if constexpr (requires { table.Reached(); })
    return table.Reached();
  else
    return table.size();
}
// The places of the longest run of records, in file order, whose numbers rise (`numbers` of the
// records that name a slot; the others -1): the records the file keeps in its order.
std::vector<bool> RisingRun(const std::vector<std::int64_t>& numbers);
}  // namespace compact_detail

// Puts the `n` records a compact table holds at places 0 .. n - 1 where their numbers say (slot
// ID - 1), the slots from n on not in use, and numbers every slot by its place. The records that
// keep the file's rising order take their slots; a record out of that order takes its slot when
// no other took it; a record that names no slot stays at its place in the file when no other
// took it. Any other is kept at the first free slot after the one the record before it in the
// file took, so that no record is lost; a record not in use is left out. Each record not placed
// as the file's order says is told to `placed` before any record moves. `companion(from, to)`
// moves what travels with a record (a spare record's blob); a record that moves down is set
// aside first (`aside(i)` keeps its companion, `back(d, to)` puts the d-th set aside at `to`).
// False, nothing moved, for a count outside 0 .. the table's size.
template <class Table, class Placed, class Companion, class Aside, class Back>
bool PlaceStoredRecords(Table& table, std::int64_t n, Placed&& placed, Companion&& companion, Aside&& aside,
                        Back&& back) {
  using R = std::remove_cvref_t<decltype(table[0])>;
  using Kind = PlacedElsewhere::Kind;
  const auto size = static_cast<std::int64_t>(table.size());
  if (n < 0 || n > size) return false;
  const std::int64_t made = static_cast<std::int64_t>(compact_detail::MadeSlotCount(table));
  for (std::int64_t i = n; i < made; ++i) table[static_cast<std::size_t>(i)].Valid = 0;
  const auto numberAt = [&](std::int64_t i) -> std::int64_t { return std::as_const(table)[static_cast<std::size_t>(i)].ID; };
  const auto inUse = [&](std::int64_t i) { return std::as_const(table)[static_cast<std::size_t>(i)].Valid > 0; };
  // The files as written: every record in use, every number names a slot and the numbers rise.
  // Downward, a record never moves below its own place, so one still to move is never
  // overwritten.
  bool rising = true;
  for (std::int64_t i = 0, last = 0; i < n && rising; ++i) {
    const std::int64_t id = numberAt(i);
    rising = id > last && id <= size && inUse(i);
    last = id;
  }
  if (rising) {
    for (std::int64_t i = n - 1; i >= 0; --i) {
      const std::int64_t to = numberAt(i) - 1;
      if (to == i) continue;
      table[static_cast<std::size_t>(to)] = std::as_const(table)[static_cast<std::size_t>(i)];
      table[static_cast<std::size_t>(i)].Valid = 0;
      companion(i, to);
    }
  } else {
    // Where each record goes, and which record took each slot.
    std::vector<std::int64_t> numbers(static_cast<std::size_t>(n), -1);
    std::vector<PlacedElsewhere> told(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
      if (!inUse(i))
        told[static_cast<std::size_t>(i)] = {Kind::NotInUse, i, numberAt(i), -1, -1};
      else if (const std::int64_t id = numberAt(i); id >= 1 && id <= size)
        numbers[static_cast<std::size_t>(i)] = id;
    const std::vector<bool> inRun = compact_detail::RisingRun(numbers);
    std::vector<std::int64_t> target(static_cast<std::size_t>(n), -1);
    std::unordered_map<std::int64_t, std::int64_t> holder;  // slot -> place in the file
    const auto take = [&](std::int64_t i, std::int64_t slot) {
      const bool took = holder.emplace(slot, i).second;
      if (took) target[static_cast<std::size_t>(i)] = slot;
      return took;
    };
    for (std::int64_t i = 0; i < n; ++i)
      if (inRun[static_cast<std::size_t>(i)]) take(i, numbers[static_cast<std::size_t>(i)] - 1);
    for (std::int64_t i = 0; i < n; ++i) {
      const std::int64_t id = numbers[static_cast<std::size_t>(i)];
      if (id < 0 || inRun[static_cast<std::size_t>(i)]) continue;
      PlacedElsewhere& t = told[static_cast<std::size_t>(i)];
      t = {Kind::OutOfOrder, i, id, -1, id - 1};
      if (!take(i, id - 1)) {
        t.What = Kind::SlotHeld;
        t.Holder = holder.at(id - 1);
      }
    }
    for (std::int64_t i = 0; i < n; ++i)
      if (numbers[static_cast<std::size_t>(i)] < 0 && inUse(i)) {
        told[static_cast<std::size_t>(i)] = {Kind::NoSlot, i, numberAt(i), -1, i};
        take(i, i);
      }
    // The rest after the slot the record before them took, in file order (the free slots
    // known once, however many records look for one).
    std::int64_t after = 0;
    std::optional<FreeSlots> free;
    for (std::int64_t i = 0; i < n; ++i) {
      if (!inUse(i)) continue;
      if (target[static_cast<std::size_t>(i)] < 0) {
        if (!free) {
          free.emplace(static_cast<std::size_t>(size));
          for (const auto& [slot, place] : holder) free->Take(static_cast<std::size_t>(slot));
        }
        const auto slot = static_cast<std::int64_t>(free->From(static_cast<std::size_t>(after)));
        take(i, slot);
        free->Take(static_cast<std::size_t>(slot));
        told[static_cast<std::size_t>(i)].Slot = slot;
      }
      after = target[static_cast<std::size_t>(i)] + 1;
    }
    for (std::int64_t i = 0; i < n; ++i)
      if (!inRun[static_cast<std::size_t>(i)]) placed(told[static_cast<std::size_t>(i)]);
    // Down first, aside; then up, from the top, so that no record still to move is overwritten;
    // then the records set aside to their slots.
    std::vector<std::pair<R, std::int64_t>> down;
    for (std::int64_t i = 0; i < n; ++i) {
      const std::int64_t to = target[static_cast<std::size_t>(i)];
      if (to >= 0 && to < i) {
        down.emplace_back(std::as_const(table)[static_cast<std::size_t>(i)], to);
        aside(i);
      }
    }
    for (std::int64_t i = n - 1; i >= 0; --i) {
      const std::int64_t to = target[static_cast<std::size_t>(i)];
      if (to <= i) continue;
      table[static_cast<std::size_t>(to)] = std::as_const(table)[static_cast<std::size_t>(i)];
      companion(i, to);
    }
    for (std::size_t d = 0; d < down.size(); ++d) {
      table[static_cast<std::size_t>(down[d].second)] = down[d].first;
      back(d, down[d].second);
    }
    // A place in the file that no record took is not in use.
    for (std::int64_t i = 0; i < n; ++i)
      if (!holder.contains(i)) table[static_cast<std::size_t>(i)].Valid = 0;
  }
  const std::size_t numbered = compact_detail::MadeSlotCount(table);
  for (std::size_t i = 0; i < numbered; ++i) {
    auto& r = table[i];
    r.ID = static_cast<std::remove_cvref_t<decltype(r.ID)>>(i + 1);
  }
  return true;
}
template <class Table, class Placed>
bool PlaceStoredRecords(Table& table, std::int64_t n, Placed&& placed) {
  return PlaceStoredRecords(table, n, placed, [](std::int64_t, std::int64_t) {}, [](std::int64_t) {},
                            [](std::size_t, std::int64_t) {});
}

}  // namespace tz
