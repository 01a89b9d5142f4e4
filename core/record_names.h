#pragma once
// Default record names. A record that the program creates or that arrives without a name
// is named after a base text ("Channel 1", "Zone 1", ...) whose trailing number counts up
// until no other record of its list has that name.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/cp_text.h"

namespace tz {

// Makes `name` (data-code-page bytes) unique: while `taken` reports that another record in
// use has the candidate, a counter starting at 1 replaces the candidate's last characters
// with its digits ("Zone 7" gives "Zone 1" first; after "Channel 9" comes "Channel10"),
// and a candidate longer than `byteLimit` bytes loses its first character, one per step.
// The name is first cleaned with RTrimNull; a name that collides with nothing is returned
// as it is, even when it is longer than the limit.
CpText MakeNewName(CpView name, int byteLimit, const std::function<bool(CpView)>& taken);

// The same within list kind `listKind` of the working tables (the lists whose description
// names a name field), the record at `index` not counting. Names are compared after
// RTrimNull, exactly; only records in use count. Any other list kind has no names to
// collide with.
CpText MakeNewName(std::int16_t listKind, CpView name, std::int32_t index, std::int16_t byteLimit);

// Names many records of one list in a row, each with the name MakeNewName(listKind, base,
// index, byteLimit) would give it at that moment, without indexing the list again and
// counting from 1 again for every record. It serves a walk that fills slots not in use:
// the names in use are indexed once, when the namer is made; every name the walk stores
// meanwhile is reported through Add (the names Next gives count as stored), and no name
// leaves the list during the walk, so the next free number only grows.
class RecordNamer {
 public:
  RecordNamer(std::int16_t listKind, CpView base, int byteLimit);
  CpText Next();
  void Add(CpView storedName);

  // The candidates MakeNewName tries, in their order (`cur` holds data-code-page bytes).
  struct Candidates {
    std::string cur;
    std::int64_t n = 0;
    std::size_t w = 1;
    int byteLimit;
    void Advance();
  };

 private:
  Candidates candidates_;
  std::unordered_set<std::string> used_;
};

}  // namespace tz
