#pragma once
// Where a value of a codeplug lives, for the messages of a save or a radio write that had to
// refuse it: the list (or settings part) by its window text, the record within a list, and the
// field by its record's field name. The writers note the field (or the record, or the part of a
// record) whose value they refuse; the code that reports the refusal turns it into these words.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/codeplug.h"

namespace tz {

// What a writer noted: the bytes of the refused field, record or part of a record.
struct RefusedField {
  const void* At = nullptr;
  std::size_t Size = 0;

  template <class T>
  static RefusedField Of(const T& v) {
    return {&v, sizeof(T)};
  }
  explicit operator bool() const { return At != nullptr; }
};

struct ValuePlace {
  std::string List;         // the list's or settings part's text in the interface language
  std::int64_t Record = 0;  // 1-based position in the list; 0 for a single record
  // The field's name, members of nested records joined by "." and array entries numbered
  // from 1 ("OneKeys[5].MenuType"); empty when the whole record was noted or the list's
  // records are one value.
  std::string Field;
};

// The place of the noted bytes within `cp`; nothing when no table or record of `cp` holds
// them (a value the writer computed, or a copy).
std::optional<ValuePlace> PlaceOf(const Codeplug& cp, RefusedField field);

// `text`, and on a new line the place of the first of the noted bytes that `cp` holds, when
// one is: "<list>, record <n>, field <name>" (texts 99550 to 99552). Notes go from the
// innermost (a value, perhaps one computed from fields) out to the record that holds it.
std::string WithValuePlace(std::string text, const Codeplug& cp, std::span<const RefusedField> noted);

}  // namespace tz
