#pragma once
// The parts of the lists that have their columns, each made once for the table of
// CsvListOf (csv_list.cpp). A list added later declares its maker here.
#include <climits>
#include <limits>
#include <memory>

#include "core/value_text.h"
#include "lists/csv_list.h"
#include "platform/fixed_text.h"

namespace tz {

std::unique_ptr<CsvListPart> MakeRadioIdList();  // list 1
std::unique_ptr<CsvListPart> MakeContactList();  // list 5
std::unique_ptr<CsvListPart> MakeDmrIdList();    // list 15

// ---- Cell readers and value texts that many lists share, on top of core/value_text.h.

// A fixed text field as the writers show it (RTrimNull, UTF-8).
template <std::size_t N>
std::string FieldText(const FixedText<N>& f) {
  return RecordText(f.Raw());
}
// The cleaned cell, cut to the field, padded with blanks.
template <std::size_t N>
void ReadPaddedText(FixedText<N>& f, std::string_view cell) {
  f.Assign(RecordTextValue(TrimNull(cell), N, TextFit::Cut).Value);
}
// The cleaned cell followed by one NUL (when there is room), padded with blanks.
template <std::size_t N>
void ReadEndedText(FixedText<N>& f, std::string_view cell) {
  f.AssignEnded(RecordTextValue(TrimNull(cell), N, TextFit::Cut).Value);
}

// A used-or-not number column (a radio ID): a number is stored and marks the record used;
// a cell that is no number leaves it unused with 0; false for a number beyond 32 bits.
template <class R>
bool ReadIdAndUse(R& r, std::string_view cell) {
  const Parsed<std::int64_t> v = NumberValue(cell, INT32_MIN, INT32_MAX);
  if (v.Error == ValueError::OutOfRange) return false;
  r.Code = v ? static_cast<std::int32_t>(v.Value) : 0;
  r.Valid = v ? 1 : 0;
  return true;
}

// A whole-number field (byte, 16-bit or 32-bit): the cleaned cell rounded half to even;
// false for a cell that is no number or a value outside the field's type.
template <class T>
bool ReadNumberField(T& field, std::string_view cell) {
  const Parsed<std::int64_t> v = NumberValue(cell, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  if (!v) return false;
  field = static_cast<T>(v.Value);
  return true;
}

}  // namespace tz
