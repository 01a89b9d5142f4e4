#pragma once
// What every field the radio carries may hold, stated once.
//
// Each record type states its fields' values in one table beside its field list
// (core/records/*_values.cpp): a whole number's range or its list of meanings, a text's
// characters and length, a decimal's range, and the fresh-start value where that lies
// outside them. The statement is the narrowest the radio gives a meaning to: what its bits
// hold, cut to what the windows offer and the lists read. Every way in and out asks it:
// the open of any file and the radio read take a value outside it to the nearest value
// inside and list the change (TakeOutsideStatement); the CSV import refuses such a cell
// (StatedValues gives a column the range of its field); a window shows what the statement
// lets the data hold; and the write refuses a codeplug that holds anything else
// (FirstOutsideStatement), so that what reaches the radio is what the data hold.
//
// A statement names its fields as the record's field list does (core/fields.h): "Ring";
// an array entry "PfKey[3]" (from 0); every entry of an array "PfKey", or of an array of
// records "Tone5Info.CodeType"; a field of a nested record "AlarmContact.Ring". A name
// the record does not have does not compile.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/field_layout.h"
#include "core/fields.h"
#include "core/value_place.h"

namespace tz {

struct Codeplug;

// The characters a stated text may hold (every other character of the data code page is
// refused or, by an open, dropped). No set holds a character whose byte ends the radio's texts
// (RadioEndsTextAt: 0x00 or 0xFF, "я" of code page 1251, "ÿ" of 1252): the radio would read the
// text only up to it. Such a character is taken as RadioTextForm gives it.
enum class TextChars : std::uint8_t {
  Any,         // any text of the data code page the radio holds as it is
  SingleByte,  // the same, one byte per character: no double-byte character (the radio's call signs)
  Digits,      // 0-9
  Dtmf,        // 0-9, A-D, * and #
  Hex,         // 0-9, A-F
  FiveTone,    // the 5-tone symbols 0-9, A-F
};

// What one field may hold.
struct FieldValues {
  enum class Form : std::uint8_t { Whole, Decimal, Text };
  Form Kind = Form::Whole;
  // Whole: Lo .. Hi, or the values of List when it has any (ascending). Decimal: Lo .. Hi
  // in units of DecimalUnit.
  std::int64_t Lo = 0;
  std::int64_t Hi = 0;
  const std::int32_t* List = nullptr;
  std::uint16_t ListSize = 0;
  // A value outside the rest that a fresh start gives the field, held as well.
  bool HasFresh = false;
  std::int64_t Fresh = 0;
  // Text: its characters and its length in bytes as readers take it.
  TextChars Chars = TextChars::Any;
  std::uint16_t MaxLength = 0;
  double DecimalLo = 0;
  double DecimalHi = 0;

  constexpr FieldValues OrFresh(std::int64_t fresh) const {
    FieldValues v = *this;
    v.HasFresh = true;
    v.Fresh = fresh;
    return v;
  }
  // Whether a whole number lies inside.
  constexpr bool Holds(std::int64_t v) const {
    if (HasFresh && v == Fresh) return true;
    if (ListSize == 0) return v >= Lo && v <= Hi;
    for (std::uint16_t i = 0; i < ListSize; ++i)
      if (List[i] == v) return true;
    return false;
  }
  // The value inside nearest to v (the lower of two as near); v itself when inside.
  std::int64_t Nearest(std::int64_t v) const;
  // The smallest and largest values inside (the fresh-start value included).
  constexpr std::int64_t Least() const {
    const std::int64_t lo = ListSize ? List[0] : Lo;
    return HasFresh && Fresh < lo ? Fresh : lo;
  }
  constexpr std::int64_t Most() const {
    const std::int64_t hi = ListSize ? List[ListSize - 1] : Hi;
    return HasFresh && Fresh > hi ? Fresh : hi;
  }
};

// A whole number lo .. hi.
constexpr FieldValues Range(std::int64_t lo, std::int64_t hi) {
  FieldValues v;
  v.Lo = lo;
  v.Hi = hi;
  return v;
}
// A switch: 0 off, 1 on.
constexpr FieldValues Flag() { return Range(0, 1); }
// A number of n bits, 0 .. 2^n - 1.
constexpr FieldValues Bits(int n) { return Range(0, (std::int64_t{1} << n) - 1); }
// The listed values only (an array with static storage, ascending).
template <std::size_t N>
constexpr FieldValues Listed(const std::array<std::int32_t, N>& values) {
  FieldValues v;
  v.List = values.data();
  v.ListSize = static_cast<std::uint16_t>(N);
  v.Lo = values.front();
  v.Hi = values.back();
  return v;
}
// A text of at most maxLength bytes of the given characters.
constexpr FieldValues TextValues(TextChars chars, std::uint16_t maxLength) {
  FieldValues v;
  v.Kind = FieldValues::Form::Text;
  v.Chars = chars;
  v.MaxLength = maxLength;
  return v;
}
// A decimal (a float or double field) lo .. hi.
constexpr FieldValues DecimalRange(double lo, double hi) {
  FieldValues v;
  v.Kind = FieldValues::Form::Decimal;
  v.DecimalLo = lo;
  v.DecimalHi = hi;
  return v;
}

// Whether a character (a byte of the data code page, below 128 for every set but Any and
// SingleByte) belongs to a set.
bool CharAdmitted(TextChars chars, unsigned char c);

// ---- Where a stated field lies in its record, found from the field list at compile time.

enum class Storage : std::uint8_t { I8, U8, I16, U16, I32, U32, F32, F64, Text };

struct FieldSpot {
  std::size_t Offset = 0;  // of the first entry
  Storage Kind = Storage::I8;
  std::uint16_t Size = 0;  // bytes of one entry
  std::uint16_t Count = 1;  // entries stated alike
  std::size_t Stride = 0;   // bytes from one entry to the next
};

namespace field_spot {

template <class T>
constexpr FieldSpot Leaf() {
  FieldSpot s;
  s.Size = sizeof(T);
  if constexpr (std::is_same_v<T, std::int8_t>) s.Kind = Storage::I8;
  else if constexpr (std::is_same_v<T, std::uint8_t>) s.Kind = Storage::U8;
  else if constexpr (std::is_same_v<T, std::int16_t>) s.Kind = Storage::I16;
  else if constexpr (std::is_same_v<T, std::uint16_t>) s.Kind = Storage::U16;
  else if constexpr (std::is_same_v<T, std::int32_t>) s.Kind = Storage::I32;
  else if constexpr (std::is_same_v<T, std::uint32_t>) s.Kind = Storage::U32;
  else if constexpr (std::is_same_v<T, float>) s.Kind = Storage::F32;
  else if constexpr (std::is_same_v<T, double>) s.Kind = Storage::F64;
  else if constexpr (IsFixedText<T>::value) s.Kind = Storage::Text;
  else throw "a stated field is a number or a text";
  return s;
}

template <class R>
constexpr FieldSpot In(std::string_view path);

// The rest of a path after a field of type T: "", "[i]...", ".Sub...".
template <class T>
constexpr FieldSpot After(std::string_view rest) {
  if constexpr (IsStdArray<T>::value) {
    using E = typename T::value_type;
    constexpr std::size_t n = std::tuple_size_v<T>;
    if (!rest.empty() && rest.front() == '[') {
      const std::size_t close = rest.find(']');
      if (close == std::string_view::npos || close == 1) throw "an entry is written [n]";
      std::size_t i = 0;
      for (std::size_t k = 1; k < close; ++k) {
        if (rest[k] < '0' || rest[k] > '9') throw "an entry is written [n]";
        i = i * 10 + static_cast<std::size_t>(rest[k] - '0');
      }
      if (i >= n) throw "an entry past the array";
      FieldSpot s = After<E>(rest.substr(close + 1));
      s.Offset += i * sizeof(E);
      return s;
    }
    // Every entry alike: one level of entries only.
    FieldSpot s;
    if constexpr (HasFieldList<E>) {
      if (rest.empty() || rest.front() != '.') throw "an array of records is stated by its fields";
      s = In<E>(rest.substr(1));
    } else {
      if (!rest.empty()) throw "a path goes on past a number";
      s = Leaf<E>();
    }
    if (s.Count != 1) throw "entries of entries are stated one array at a time";
    s.Count = static_cast<std::uint16_t>(n);
    s.Stride = sizeof(E);
    return s;
  } else if constexpr (HasFieldList<T>) {
    if (rest.empty() || rest.front() != '.') throw "a nested record is stated by its fields";
    return In<T>(rest.substr(1));
  } else {
    if (!rest.empty()) throw "a path goes on past a number or a text";
    return Leaf<T>();
  }
}

template <class R>
constexpr FieldSpot In(std::string_view path) {
  const std::size_t cut = path.find_first_of(".[");
  const std::string_view head = path.substr(0, cut);
  const std::string_view rest = cut == std::string_view::npos ? std::string_view() : path.substr(cut);
  constexpr auto offsets = FieldOffsets<R>();
  FieldSpot out;
  bool found = false;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (([&] {
       if (found || head != std::string_view(FieldAt<I>(RecordFields<R>::list).name)) return;
       found = true;
       out = After<FieldType<R, I>>(rest);
       out.Offset += offsets[I];
     }()),
     ...);
  }(std::make_index_sequence<FieldCount<R>()>{});
  if (!found) throw "no field of that name";
  return out;
}

}  // namespace field_spot

// One row of a statement: the field's name, where it lies and its values.
struct StatedField {
  std::string_view Name;
  FieldSpot Spot;
  FieldValues Values;
};

// A row of a statement as written: the field's name and its values.
template <class R>
struct Stated {
  std::string_view Name;
  FieldValues Values;
};

// A statement of R made of rows, each name checked against R's field list and each form
// against the field's type when it is compiled:
//   StateFields<Contacts>(std::to_array<Stated<Contacts>>({{"Ring", Range(0, 2)}, ...}))
template <class R, std::size_t N>
consteval std::array<StatedField, N> StateFields(const std::array<Stated<R>, N>& rows) {
  std::array<StatedField, N> out{};
  for (std::size_t k = 0; k < N; ++k) {
    out[k] = StatedField{rows[k].Name, field_spot::In<R>(rows[k].Name), rows[k].Values};
    const StatedField& f = out[k];
    const bool text = f.Spot.Kind == Storage::Text;
    const bool decimal = f.Spot.Kind == Storage::F32 || f.Spot.Kind == Storage::F64;
    if (text != (f.Values.Kind == FieldValues::Form::Text)) throw "a text field is stated as a text";
    if (decimal != (f.Values.Kind == FieldValues::Form::Decimal)) throw "a decimal field is stated as a decimal";
    for (std::size_t j = 0; j < k; ++j)
      if (out[j].Name == f.Name) throw "a field is stated twice";
  }
  return out;
}

// Some rows of a statement, by name, in the order named: for a form of a record that keeps
// only some of its fields (the packed digital contacts), whose values stay stated once.
template <std::size_t N, std::size_t M>
consteval std::array<StatedField, M> PickRows(const std::array<StatedField, N>& rows,
                                             const std::array<std::string_view, M>& names) {
  std::array<StatedField, M> out{};
  for (std::size_t k = 0; k < M; ++k) {
    bool found = false;
    for (const StatedField& row : rows)
      if (row.Name == names[k]) {
        out[k] = row;
        found = true;
      }
    if (!found) throw "a picked field is stated";
  }
  return out;
}

// The statement of a record type: every row stated for R (none for a record whose fields the
// radio does not carry or the statement leaves whole). Specialised in core/records/*_values.cpp.
template <class R>
std::span<const StatedField> StatementOf();
// Whether R is a record type with a statement of its own (every type the walk asks).
template <class R>
inline constexpr bool kStatedRecord = false;
// The record types the codeplug walk asks (one statement each, perhaps empty).
#define TZ_STATED_RECORD(R)                          \
  template <>                                        \
  std::span<const StatedField> StatementOf<R>();     \
  template <>                                        \
  inline constexpr bool kStatedRecord<R> = true;
TZ_STATED_RECORD(ChannelData)
TZ_STATED_RECORD(zones)
TZ_STATED_RECORD(ScanList)
TZ_STATED_RECORD(Wander_Channel)
TZ_STATED_RECORD(Cur_RomaZones)
TZ_STATED_RECORD(Fmdata)
TZ_STATED_RECORD(AmChannelData)
TZ_STATED_RECORD(ZoneBarData)
TZ_STATED_RECORD(SelfCodeData)
TZ_STATED_RECORD(Contacts)
TZ_STATED_RECORD(CommunicationUnit)
TZ_STATED_RECORD(GroupCallS_64)
TZ_STATED_RECORD(SMSData)
TZ_STATED_RECORD(EMG_Code32s)
TZ_STATED_RECORD(emg_codes)
TZ_STATED_RECORD(Arc4KeyData)
TZ_STATED_RECORD(Tone5Data)
TZ_STATED_RECORD(DTMFData)
TZ_STATED_RECORD(Tone2Data)
TZ_STATED_RECORD(Tone2_Decode)
TZ_STATED_RECORD(option)
TZ_STATED_RECORD(Optional_Ex)
TZ_STATED_RECORD(Opt_ToneTip)
TZ_STATED_RECORD(Talk_Alias)
TZ_STATED_RECORD(alert_Information)
TZ_STATED_RECORD(OneKeyData)
TZ_STATED_RECORD(APRS_Information)
#undef TZ_STATED_RECORD

// Defines the statement of R from its rows (in core/records/*_values.cpp):
//   TZ_STATEMENT(Contacts, {{"Call_Type", Range(0, 2)}, {"Ring", Range(0, 2)}})
#define TZ_STATEMENT(R, ...)                                                     \
  template <>                                                                    \
  std::span<const StatedField> StatementOf<R>() {                                \
    static constexpr auto rows = StateFields<R>(std::to_array<Stated<R>>(__VA_ARGS__)); \
    return rows;                                                                 \
  }
// A record whose fields the statement leaves as they are.
#define TZ_NO_STATEMENT(R)                        \
  template <>                                     \
  std::span<const StatedField> StatementOf<R>() { \
    return {};                                    \
  }

// The statement of the digital contacts (the 500,000-entry list). They are records of the
// contact list's type, but the radio and every file carry them only in a packed form: a
// 24-bit radio ID, a call type and a ring of two bits each (of which the radio gives 0..2 a
// meaning), and six texts, each as long as its field may be (the contacts' rows), which the
// radio ends each with a 00 and reads up to its first 00 or FF: a character whose byte is FF
// ("я" of code page 1251, "ÿ" of 1252) would end the text early and shift every text and
// record after it, so no text holds one (RadioTextForm takes it).
std::span<const StatedField> DigitContactStatement();
// Whether every field of that statement lies inside in the digital contact at `record`: the
// rows compiled, a few loads and comparisons per record, and the texts a scan of their bytes
// for the one that ends the radio's texts.
bool DigitContactHolds(const void* record);
// The statement of the GPS text (Codeplug::GpsExampleText), which is no record: one text the
// radio keeps one byte per character.
std::span<const StatedField> GpsTextStatement();
// The statement of an auto-repeater offset (an entry of Codeplug::AutoRepFreqs, a double in
// MHz), which is no record either: 0 for an entry not set, else 0.001 to 90 MHz, what the
// offset window stores. The radio's four bytes and the file's three hold more; the settings'
// two choices of an offset name its entry.
std::span<const StatedField> AutoRepOffsetStatement();

// The values stated for a field of R by its name in the statement ("Ring", "PfKey[3]",
// "PfKey"; an entry of an array stated as a whole finds that row): nothing when unstated.
template <class R>
const FieldValues* StatedValues(std::string_view name) {
  for (const StatedField& f : StatementOf<R>())
    if (f.Name == name) return &f.Values;
  const std::size_t open = name.rfind('[');
  if (open != std::string_view::npos && name.back() == ']' && name.find('.') == std::string_view::npos) {
    const std::string_view whole = name.substr(0, open);
    for (const StatedField& f : StatementOf<R>())
      if (f.Name == whole) return &f.Values;
  }
  return nullptr;
}

// The field-list name of a member of R ("" for a member the list does not name).
template <class R, class T>
std::string_view FieldNameOf(T R::*member) {
  std::string_view name;
  ApplyFields(RecordFields<R>::list, [&](const auto&... fd) {
    (
        [&] {
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(fd.member)>, T R::*>)
            if (fd.member == member) name = fd.name;
        }(),
        ...);
  });
  return name;
}
// The values stated for a member of R (every entry of an array member), nothing when unstated.
template <class R, class T>
const FieldValues* StatedValuesOf(T R::*member) {
  return StatedValues<R>(FieldNameOf(member));
}

// ---- A record against its statement.

// One field found outside its statement: where its bytes lie and the value taken instead.
// `At` points into the record asked; Take writes the value taken at a field of the same
// type (the same bytes in another copy).
struct OutsideValue {
  const StatedField* Row = nullptr;
  const void* At = nullptr;
  std::uint16_t Entry = 0;  // of a row stated for every entry
};

// The value a field holds, as a whole number (Whole rows).
std::int64_t WholeAt(const FieldSpot& spot, const void* at);
// Whether the field at `at` lies inside its statement.
bool Inside(const StatedField& row, const void* at);
// The value taken for a field outside its statement, in the form the open lists it.
TakenValue TakenInside(const StatedField& row, const void* at);

// Every stated field of a record outside its statement.
template <class R>
std::vector<OutsideValue> OutsideStatement(const R& record) {
  std::vector<OutsideValue> out;
  for (const StatedField& row : StatementOf<R>())
    for (std::uint16_t e = 0; e < row.Spot.Count; ++e) {
      const void* at = reinterpret_cast<const std::byte*>(&record) + row.Spot.Offset + e * row.Spot.Stride;
      if (!Inside(row, at)) out.push_back({&row, at, e});
    }
  return out;
}

// ---- A whole codeplug against the statement: the records in use of every list and every
// single record.

// Which parts of a codeplug are asked: a transfer of the digital contacts alone or of the
// other data alone asks its own.
struct StatedParts {
  bool DigitContacts = true;
  bool Others = true;
};

// Every value of `cp` outside the statement, each with the nearest value inside (TakeValues
// stores them; the place and the two values make the line an open or a read lists).
std::vector<TakenValue> TakeOutsideStatement(const Codeplug& cp, StatedParts parts = {});
// The first value of `cp` outside the statement (the write refuses the codeplug, naming it).
std::optional<RefusedField> FirstOutsideStatement(const Codeplug& cp, StatedParts parts = {});
// The message of a write refused for such a value: the value as it stands (the place is
// added under it by the caller).
std::string OutsideStatementText(const Codeplug& cp, RefusedField field);
// The same message for a value as it is shown.
std::string OutsideValueText(const std::string& value);


}  // namespace tz
