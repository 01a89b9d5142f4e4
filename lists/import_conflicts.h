#pragma once
// The duplicate checks of an import: each cell of a line is checked against the records
// the same import has already read into the list's temporaries; a duplicate adds a text to
// the conflict list, which the import dialog offers to show at the end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tz {

inline constexpr std::size_t kMaxConflictLines = 10000;

// The texts of the current import's conflicts; emptied when an import starts.
std::vector<std::string>& ConflictList();
// Appends a text while fewer than kMaxConflictLines are stored.
void AddConflictLine(std::string text);

// The check of one cell (field index of the column map) of record `recordNo` of list k:
// 0 no conflict, 1 a duplicate that stops the import, 2 a duplicate name. A conflict adds
// its text to the conflict list.
std::int16_t CheckImportConflicts(int k, std::int32_t recordNo, std::int16_t field, std::string_view cell);

// The message or question of a conflict kind (1 the stop, 2 the go-on question, 3 the
// make-unique question).
std::string ConflictTitle(int kind);
// One conflict-list text: the kind, the list, the value and the two record numbers.
std::string ConflictLineText(int kind, int k, std::int32_t recordNo, std::int32_t otherIndex, std::string_view text);

// A name made from `name` that no record of list k's temporaries bears: its last digits
// replaced by a counter (a digit appended to a name without), the first character dropped
// while the name is longer than the list's limit.
std::string MakeUniqueName(int k, std::string_view name);

}  // namespace tz
