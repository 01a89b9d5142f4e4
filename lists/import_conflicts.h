#pragma once
// The duplicate checks of an import: each record, once read, is checked against the
// records the same import has already read into the list's temporaries; a duplicate adds a
// text to the conflict list, which the import dialog offers to show at the end.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tz {

inline constexpr std::size_t kMaxConflictLines = 10000;

// A duplicate the import found: kind 1 stops the import, kind 2 is a repeated name the
// user may make unique.
struct ImportConflict {
  std::int16_t Kind = 0;
  std::int32_t Other = 0;  // index of the earlier record it repeats
  std::string Text;        // the repeated value (UTF-8)
};
// What the user chose about a repeated name.
enum class DuplicateAnswer : std::uint8_t { Stop, Rename, Keep };
using AppliedDuplicateAsk = std::function<DuplicateAnswer(std::int32_t index, std::int32_t other, const std::string& name)>;

// The texts of the current import's conflicts; emptied when an import starts.
std::vector<std::string>& ConflictList();
// Appends a text while fewer than kMaxConflictLines are stored.
void AddConflictLine(std::string text);

// The message or question of a conflict kind (1 the stop, 2 the go-on question, 3 the
// make-unique question).
std::string ConflictTitle(int kind);
// One conflict-list text: the kind, the list, the value and the two record numbers.
std::string ConflictLineText(int kind, int k, std::int32_t recordNo, std::int32_t otherIndex, std::string_view text);

// The byte limit of the names the import makes unique.
inline constexpr std::size_t kImportNameBytes = 16;

// Makes names unique over one set of names that only grows between two Forget calls: a
// name's candidates are its last digits replaced by a counter (a digit appended to a name
// without), the first character dropped while the name is longer than the limit. The walk
// of each name goes on where it stopped the last time, so n records of one name cost n
// candidates.
class UniqueNamer {
 public:
  // `name` and the result are UTF-8; free(candidate) tells that no record bears it.
  std::string Make(std::string_view name, const std::function<bool(const std::string&)>& free);
  // A name may have left the set: every walk starts again from its beginning.
  void Forget() { walks_.clear(); }

 private:
  struct Walk {
    std::string Text;  // the last candidate given
    std::size_t Digits = 1;
    std::int64_t Counter = 1;
  };
  std::unordered_map<std::string, Walk> walks_;
};

// A name made from `name` that no record of list k's temporaries bears (UniqueNamer over
// the list's names); the name itself for a list that makes no names unique.
std::string MakeUniqueName(int k, std::string_view name);

}  // namespace tz
