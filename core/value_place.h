#pragma once
// Where a value of a codeplug lives, for the messages of a save or a radio write that had to
// refuse it: the list (or settings part) by its window text, the record within a list, and the
// field by its record's field name. The writers note the field (or the record, or the part of a
// record) whose value they refuse; the code that reports the refusal turns it into these words.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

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

// The words of a place: "<list>, record <n>, field <name>" (texts 99550 to 99552).
std::string PlaceText(const ValuePlace& place);
// The words of its list and field, without the record's number nor an array's places
// ("<list>, field <name>", text 99551; the list alone for a place without a field): what the
// values of one field of many records have in common, where they are counted together.
std::string ListFieldText(const ValuePlace& place);

// `text`, and on a new line the place of the first of the noted bytes that `cp` holds, when
// one is: "<list>, record <n>, field <name>" (texts 99550 to 99552). Notes go from the
// innermost (a value, perhaps one computed from fields) out to the record that holds it.
std::string WithValuePlace(std::string text, const Codeplug& cp, std::span<const RefusedField> noted);

// A value the radio or this model's file cannot hold, and the nearest value it takes: the
// radio's encoders in a dry run and the writer of a file being opened report one where they
// would refuse the value, and the open takes it (TakeValues) and lists it. The rule of what a
// field takes stays with the code that refuses the value.
struct TakenValue {
  RefusedField Field;  // in the codeplug that was asked
  std::string From;    // the value as it was, as shown
  std::string To;      // the value taken, as shown
  // Writes the value taken at the field (a writable pointer to it).
  std::function<void(void*)> Take;
};

// A number field and the value it takes instead.
template <class F>
TakenValue TakenNumber(const F& field, F to) {
  const auto text = [](F v) {
    if constexpr (std::is_floating_point_v<F>) {
      const auto d = static_cast<double>(v);
      if (std::isinf(d)) return std::string(d < 0 ? "-Infinity" : "Infinity");
      return DoubleText(d);
    }
    else
      return std::to_string(static_cast<std::int64_t>(v));
  };
  return {RefusedField::Of(field), text(field), text(to), [to](void* at) { *static_cast<F*>(at) = to; }};
}
// A text field and the text it takes instead (ended, as a file or the radio ends it).
template <std::size_t N>
TakenValue TakenText(const FixedText<N>& field, CpText to) {
  return {RefusedField::Of(field), ToUtf8(field.View()), ToUtf8(to),
          [to](void* at) { static_cast<FixedText<N>*>(at)->AssignEnded(to); }};
}

// What the radio's encoders answer of a codeplug asked in a dry run: nothing refused and
// nothing taken when the write would take it whole; Refused, what the first encoder that
// failed noted (innermost first, perhaps nothing), for a value no value taken mends; Taken,
// every value the radio cannot hold with the nearest value it takes.
struct RadioAnswer {
  std::optional<std::vector<RefusedField>> Refused;
  std::vector<TakenValue> Taken;
};

// The bytes of a noted field of `cp`, writable: a record of a list is reached through its
// table, so the change is noted as any other. Nothing when `cp` does not hold them.
void* WritableAt(Codeplug& cp, RefusedField field);

// Takes every value into `cp`, each field found once (the cost grows with the values, not with
// the records of the tables). False, with nothing taken and the value noted in `unplaced`,
// when one names a field `cp` does not hold.
bool TakeValues(Codeplug& cp, std::span<const TakenValue> values, RefusedField* unplaced = nullptr);
// The same, telling `afterEach` of each value right after it was taken (its index in `values`
// and the field written), while its record is at hand.
bool TakeValues(Codeplug& cp, std::span<const TakenValue> values, RefusedField* unplaced,
                const std::function<void(std::size_t, const void*)>& afterEach);

// The line that tells the user of a value taken: its place, the value as it was and the value
// taken ("<place>: <from> -> <to>").
std::string TakenValueLine(const Codeplug& cp, const TakenValue& value);

// The lines of many values taken in one codeplug, each as TakenValueLine gives it, with the
// words of their places looked up once for all of them.
class TakenLineMaker {
 public:
  explicit TakenLineMaker(const Codeplug& cp) : cp_(cp) {}
  std::string Line(const TakenValue& value);

 private:
  // The field of a list's record placed last: where its table lies, the field's offset in a
  // record and its size, and the words of its place cut where the record's number stands.
  struct LastField {
    const std::byte* Begin = nullptr;
    std::size_t Bytes = 0, RecordSize = 1, Offset = 0, Size = 0;
    std::vector<std::string> AroundRecord;
  };
  const Codeplug& cp_;
  std::vector<std::pair<std::int32_t, std::string>> texts_;
  LastField last_;
};

// The lines of the values taken whose value changed, in their order.
std::vector<std::string> TakenLines(const Codeplug& cp, std::span<const TakenValue> taken);

}  // namespace tz
