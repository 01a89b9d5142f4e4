#pragma once
// The compact layout of the raw record files: a big table may be stored as its records in
// use only, in slot order, each keeping its own ID, with a block of 100 counts saying how
// many records of each table follow. Both operations work on the file image.
//
// Count index k: 0 channels, 1 radio IDs, 2 zones, 3 scan lists, 4 address book,
// 5 contacts, 6 digital contacts, 7..9 the three 44-byte spare tables, 10..12 the kept SMS
// boxes 1..3, 13 the prefab SMS texts, 14 FM channels, 15 the 52-byte spare records (with
// their blobs), 16 receive group call lists, 17 the 2-tone decode entries; 18..99 unused.
#include <array>
#include <cstdint>

#include "core/codeplug.h"

namespace tz {

inline constexpr int kTableCountSlots = 100;
using TableCountArray = std::array<std::int32_t, kTableCountSlots>;

// The counts of the last file written or read; one block for the run.
TableCountArray& TableCounts();

// All counts := 0, then count k := the records in use (Valid > 0) of table k, k = 0..17,
// of the file image unless told otherwise.
void CountOptimizedTables(const Codeplug& cp = File());

// Rebuilds tables 0..16 of the file image from their compacted form: slots from the count
// on are marked not in use, each record moves to slot ID - 1 (a 52-byte spare record takes
// its blob along), and every slot gets ID := slot + 1. The 2-tone decode entries are
// stored whole and stay as they are. A count outside 0 .. the table's size, or an ID that
// names a slot past the table's end, stops the expansion and returns false: the loader
// then reports a failed load.
bool ExpandOptimizedTables();

}  // namespace tz
