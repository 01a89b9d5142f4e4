#pragma once
// The parts of the lists that have their columns, each made once for the table of
// CsvListOf (csv_list.cpp). A list added later declares its maker here.
#include <climits>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/value_text.h"
#include "lists/csv_list.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"

namespace tz {

std::unique_ptr<CsvListPart> MakeRadioIdList();  // list 1
std::unique_ptr<CsvListPart> MakeContactList();  // list 5
std::unique_ptr<CsvListPart> MakeDmrIdList();    // list 15
std::unique_ptr<CsvListPart> MakeTone5CodeList();   // list 9
std::unique_ptr<CsvListPart> MakeTone2CodeList();   // list 10
std::unique_ptr<CsvListPart> MakeDtmfCodeList();    // list 11
std::unique_ptr<CsvListPart> MakeQuickCallList();   // list 12
std::unique_ptr<CsvListPart> MakeStatusTextList();  // list 13
std::unique_ptr<CsvListPart> MakeHotKeyList();      // list 14
std::unique_ptr<CsvListPart> MakeRoamChannelList(); // list 17
std::unique_ptr<CsvListPart> MakeRoamZoneList();    // list 18
std::unique_ptr<CsvListPart> MakeAprsList();        // list 19
std::unique_ptr<CsvListPart> MakeZoneBarList();     // list 21
std::unique_ptr<CsvListPart> MakeAesKeyList();      // list 22
std::unique_ptr<CsvListPart> MakeArc4KeyList();     // list 23
std::unique_ptr<CsvListPart> MakeChannelList();        // list 0
std::unique_ptr<CsvListPart> MakeZoneList();           // list 2
std::unique_ptr<CsvListPart> MakeScanList();           // list 3
std::unique_ptr<CsvListPart> MakeAddressBookList();    // list 4
std::unique_ptr<CsvListPart> MakeSmsList();            // list 6
std::unique_ptr<CsvListPart> MakeFmChannelList();      // list 7
std::unique_ptr<CsvListPart> MakeGroupListList();      // list 8
std::unique_ptr<CsvListPart> MakeAutoRepOffsetList();  // list 16
std::unique_ptr<CsvListPart> MakeAmChannelList();      // list 20

// ---- Cell readers and value texts that many lists share, on top of core/value_text.h.

// A fixed text field as the writers show it (RTrimNull, UTF-8).
template <std::size_t N>
std::string FieldText(const FixedText<N>& f) {
  return RecordText(f.Raw());
}
// A cell cleaned as TrimNull cleans it, without a copy (a DMR ID file has millions of cells).
inline std::string_view TrimNullView(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return RTrimNullView(s);
}
// The cleaned cell, cut to the field, padded with blanks.
template <std::size_t N>
void ReadPaddedText(FixedText<N>& f, std::string_view cell) {
  f.Assign(RecordTextValue(TrimNullView(cell), N, TextFit::Cut).Value);
}
// A name column that also says whether the record is in use: the name as ReadPaddedText
// stores it, and the record in use exactly when that name is not empty, so a record number
// given twice takes the later line's name and use, and no record in use is unnamed.
template <class R, std::size_t N>
void ReadNameAndUse(R& r, FixedText<N>& f, std::string_view cell) {
  ReadPaddedText(f, cell);
  r.Valid = RTrimNullView(f.Raw()).empty() ? 0 : 1;
}
// The cleaned cell followed by one NUL (when there is room), padded with blanks.
template <std::size_t N>
void ReadEndedText(FixedText<N>& f, std::string_view cell) {
  f.AssignEnded(RecordTextValue(TrimNullView(cell), N, TextFit::Cut).Value);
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

// A tested whole-number field: a number is stored (false when it lies outside the field's
// type), any other text stores `other`.
template <class T>
bool ReadTestedNumber(T& field, std::string_view cell, T other) {
  const Parsed<std::int64_t> v = NumberValue(cell, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
  if (v.Error == ValueError::OutOfRange) return false;
  field = v ? static_cast<T>(v.Value) : other;
  return true;
}

// The cell as a fixed text of the field, kept as it stands (leading blanks included; what
// follows a NUL and trailing blanks dropped), padded with blanks.
template <std::size_t N>
void ReadKeptText(FixedText<N>& f, std::string_view cell) {
  f.Assign(RecordTextValue(RTrimNull(cell), N, TextFit::Cut).Value);
}

// All characters of a fixed text field as stored, trailing blanks and NULs included
// (UTF-8); the splitter drops them again where the field ends its line.
template <std::size_t N>
std::string WholeFieldText(const FixedText<N>& f) {
  return ToUtf8(f.Raw());
}
// The reader of a WholeFieldText column: the cleaned cell, cut and padded; an empty cell is
// a field never assigned (NULs, which is how the writer writes such a field and the
// splitter gives it back), so the program's own file gives back its records.
template <std::size_t N>
void ReadWholeFieldText(FixedText<N>& f, std::string_view cell) {
  if (TrimNullView(cell).empty())
    f = FixedText<N>{};
  else
    ReadPaddedText(f, cell);
}
// A choice column's two directions over one table of words (an unknown text takes the
// table's value for the rest).
template <class R, auto Member, const ChoiceTexts& (*Table)()>
std::string ChoiceFieldText(const R& r) {
  return ChoiceText(Table(), r.*Member);
}
template <class R, auto Member, const ChoiceTexts& (*Table)()>
bool ReadChoiceField(R& r, std::string_view cell) {
  r.*Member = static_cast<std::remove_reference_t<decltype(r.*Member)>>(ChoiceValueOrOther(Table(), cell));
  return true;
}

// The items of a member cell: split at every "|", each trimmed, the empty ones dropped;
// false when more than `max` items remain.
bool SplitMemberCell(std::string_view cell, std::size_t max, std::vector<std::string>& items);

}  // namespace tz
