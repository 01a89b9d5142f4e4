#pragma once
// Which record each line of an imported list file names: the one rule of every list.
//
// An import applies the user's edits against our own export of the records it replaces, so a
// line names a record of before by three steps, each among the records and lines the steps
// before it left:
//  1. the exact key: among the records of its key (its name as held and as the splitter reads
//     it, a quoted blank at its end included, or a frequency as written; PairKey) a line names the one
//     whose export row has the most cells equal to the line's, then the one at the line's own
//     number, then the first in order, the best pairs taken first (PairMostEqual);
//  2. the loose key: the same among the names without the blanks at their ends, which a
//     spreadsheet loses;
//  3. the rename: a line whose name no record of the list bears, equal in every cell the file
//     carries but the name and the number to a record no line named, names that record (the one
//     at the line's own number first, then the first in order): the user renamed it.
// A record left without a line is gone.
//
// The key is what a record is to the user. The contact list's is the name: channels, group
// lists and keys name a contact by it, so a contact is its name, and a line of another name is
// a rename or a new contact. The DMR ID list's is the radio ID alone: a person is their radio
// ID, the one cell every list of persons gives alike, while names, cities and call signs are
// spelt, cut and lost to a code page in many ways (a codeplug file keeps "??" for a Chinese
// name), and no list names a DMR ID. So a line names the contact of
// its radio ID whatever its name (one contact of the radio ID: that one; several: step 1 among
// them, the name one cell like the others), and there is no rename: a line of a radio ID no
// contact holds is a new person (PairKeyText::Renames).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace tz {

class CsvListPart;

// What a row (a line of the file, or our export of a record of before) says, as lines are
// compared: one feature per cell (the column's place with what the cell means, CellMeaning) and,
// for a member cell, one per item instead (the column, the item and how often it came before in
// the cell), so that a list keeping all but one of its members is nearer its own record than a
// namesake sharing none. Two rows have as many cells (and items) equal as features in common.
class PairFeatures {
 public:
  void Clear() { features_.clear(); }
  // A cell of column `column` whose meaning hashes to `meaningHash` (CellMeaningHash).
  void Cell(std::size_t column, std::uint64_t meaningHash);
  // A member cell of column `column` as CellMeaning gives it: its "|" items, each a feature.
  void Items(std::size_t column, std::string_view meaning);
  // The features, sorted (each row's features are distinct but for a hash's chance).
  std::vector<std::uint64_t>& Sorted();

 private:
  std::vector<std::uint64_t> features_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> items_;  // an item's hash, times seen
};

// The features two rows share (each sorted): the cells and items equal.
std::size_t EqualFeatures(std::span<const std::uint64_t> a, std::span<const std::uint64_t> b);

// A record of before or a line of one key: its entry (the record's slot, or the entry the line's
// number gives) and its features (PairFeatures::Sorted).
struct PairRow {
  std::size_t Entry;
  std::span<const std::uint64_t> Features;
};

// How PairMostEqual finds an old's candidate lines: by what is left (an inverted index of the
// lines' features while many are left, the counts of every pair left once few are), or always
// one of the two (tests run every group through both).
enum class PairRoad : std::uint8_t { Chosen, Indexed, Counted };
void SetPairRoad(PairRoad road);

// Pairs the records of before (`olds`) with the lines (`news`) of one key, each in entry order:
// the pairs of most features in common first, among those of as many the line at the record's
// own entry first, then by the record's order, then the line's. So a line names the record whose
// export has most cells equal to its own, then the one at its own number, then the first in
// order. `out` gets (index into olds, index into news) of each pair. The pairs are taken a level
// of equal cells at a time from the most down: at each, the own-number pairs, then each record
// left in order takes the first line left as equal (none is more equal by then), found through
// the features it shares with it; a level costs what its records' rarest features do, so a file
// of our export sorted, numbered again or with a few cells edited per line costs about its length.
void PairMostEqual(std::span<const PairRow> olds, std::span<const PairRow> news,
                   std::vector<std::pair<std::uint32_t, std::uint32_t>>& out);

// The lines of one list's file paired with the records that counted before: by entry, the
// record each line names (-1: a record new to the list) and the line naming each record (-1:
// the record left without a line, which is gone).
struct Pairing {
  // Entries lie below a list's 500,000 records.
  std::vector<std::int32_t> NewOf;  // by the entry of a record before
  std::vector<std::int32_t> OldOf;  // by the entry of a line
  std::int64_t New(std::int64_t old) const {
    return old >= 0 && static_cast<std::size_t>(old) < NewOf.size() ? NewOf[static_cast<std::size_t>(old)] : -1;
  }
  std::int64_t Old(std::int64_t entry) const {
    return entry >= 0 && static_cast<std::size_t>(entry) < OldOf.size() ? OldOf[static_cast<std::size_t>(entry)] : -1;
  }
  // Whether entry `entry` after the import holds no record of before: a record new to the list
  // (a list whose lines do not name records again, unchanged, holds none).
  bool IsNew(std::int64_t entry) const { return entry >= 0 && Old(entry) < 0; }
};

// The three steps above for one list: `before` the entries of the records that counted before,
// `lines` the entries the file's lines gave, each in order; the part gives each side's key
// (PairKey) and features (PairCells). A record and a line of a list that names its records by
// number (no key) are paired at their number.
void PairLines(const CsvListPart& part, std::span<const std::size_t> before, std::span<const std::size_t> lines,
               Pairing& out);

}  // namespace tz
