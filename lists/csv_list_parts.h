#pragma once
// The parts of the lists that have their columns, each made once for the table of
// CsvListOf (csv_list.cpp). A list added later declares its maker here.
#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/frequency.h"
#include "core/records/contact_records.h"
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

// ---- What the lists' tables share.

// A record with a Valid flag is in use while the flag is set.
template <class R>
bool ValidRecord(const R& r) {
  return r.Valid > 0;
}

// True while the names of a list may repeat (the "same name" setting).
bool SameNameOn();

// A column titled by a key of the given section, read and written through its field alone.
template <class R>
CsvColumn<R> KeyColumn(std::int32_t key, std::int16_t field, std::string_view section = "OTHER") {
  CsvColumn<R> c;
  c.Key = key;
  c.Field = field;
  c.Section = section;
  return c;
}

// ---- Cell readers and value texts that many lists share, on top of core/value_text.h.
// A reader returns why a cell cannot be taken (ValueError::None when it was): a cell that
// should be a number and is some other text, a value outside what its field holds, a text
// the data code page cannot hold. An empty cell is "not given": a number column takes the
// value the list gives for it.

// A fixed text field as the writers show it (RTrimNull, UTF-8).
template <std::size_t N>
std::string FieldText(const FixedText<N>& f) {
  return RecordText(f);
}
// Whether `test` finds a byte in any word of `s`: words of eight bytes, of four for a text of
// four to seven, the last word overlapping the one before, so that a short cell costs a few
// word tests rather than one per byte; bytes one by one below four. `test(word)` gives the
// high bit of each byte it finds (a word of four bytes stands in the low half); `byte(c)` the
// same for one byte. A DMR ID file has millions of short cells.
template <class WordTest, class ByteTest>
bool AnyByte(std::string_view s, WordTest test, ByteTest byte) {
  const std::size_t n = s.size();
  const char* p = s.data();
  const auto at = [&]<class W>(W, std::size_t i) {
    W w;
    std::memcpy(&w, p + i, sizeof w);
    return test(static_cast<std::uint64_t>(w)) != 0;
  };
  if (n >= 8) {
    for (std::size_t i = 0; i + 8 < n; i += 8)
      if (at(std::uint64_t{}, i)) return true;
    return at(std::uint64_t{}, n - 8);
  }
  if (n >= 4) return at(std::uint32_t{}, 0) || at(std::uint32_t{}, n - 4);
  for (std::size_t i = 0; i < n; ++i)
    if (byte(static_cast<unsigned char>(p[i]))) return true;
  return false;
}
inline constexpr std::uint64_t kByteOnes = 0x0101010101010101ULL, kByteHighs = 0x8080808080808080ULL;
// The high bit of each zero byte of a word (exact as to whether there is one).
constexpr std::uint64_t ZeroBytes(std::uint64_t w) { return (w - kByteOnes) & ~w & kByteHighs; }
// The same for a word of four bytes in the low half when `four` (the zero bytes above it are
// not asked; a borrow only runs upwards, so the low half's answer stays exact).
constexpr std::uint64_t LowZeroBytes(std::uint64_t w, bool four) {
  return ZeroBytes(w) & (four ? 0x80808080ULL : kByteHighs);
}
// A cell cleaned as TrimNull cleans it, without a copy and without a library search per
// cell (a DMR ID file has millions of short cells).
inline std::string_view TrimNullView(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  const bool four = s.size() < 8;
  if (!AnyByte(s, [four](std::uint64_t w) { return LowZeroBytes(w, four); }, [](unsigned char c) { return c == 0; }))
    return s;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i] == '\0') return s.substr(0, i);
  return s;
}
inline bool EmptyCell(std::string_view cell) { return TrimNullView(cell).empty(); }

// The data-code-page bytes of a text cell for a field of N bytes, cut to the field.
inline ValueError CellBytes(std::string_view text, std::size_t n, CpText& bytes) {
  Parsed<CpText> v = RecordTextValue(text, n, TextFit::Cut);
  if (!v) return v.Error;
  bytes = std::move(v.Value);
  return ValueError::None;
}
// True when the text needs no conversion: ASCII is the same in every code.
inline bool IsAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}
// Copies n bytes, at most 16, without a library call: the first and the last bytes in the
// widest loads that fit, overlapping (a name of a DMR ID file is copied millions of times).
inline void CopyShort(void* to, const char* from, std::size_t n) {
  auto* out = static_cast<char*>(to);
  const auto pair = [&]<class W>(W) {
    W first, last;
    std::memcpy(&first, from, sizeof(W));
    std::memcpy(&last, from + n - sizeof(W), sizeof(W));
    std::memcpy(out, &first, sizeof(W));
    std::memcpy(out + n - sizeof(W), &last, sizeof(W));
  };
  if (n >= 8) {
    pair(std::uint64_t{});
  } else if (n >= 4) {
    pair(std::uint32_t{});
  } else if (n > 0) {
    out[0] = from[0];
    out[n / 2] = from[n / 2];
    out[n - 1] = from[n - 1];
  }
}
// An ASCII cell into a fixed text field, cut to the field, `ended` with one NUL when there
// is room.
template <std::size_t N>
void StoreAscii(FixedText<N>& f, std::string_view ascii, bool ended) {
  // The same bytes in UTF-8 and the data code page, written straight into the field: blanks
  // first (N is known, so that is a few stores), then the text over them.
  const std::size_t n = std::min(ascii.size(), N);
  std::memset(f.bytes.data(), ' ', N);
  // An empty cell may have no bytes at all (a null view): there is nothing to copy then.
  if constexpr (N <= 16)
    CopyShort(f.bytes.data(), ascii.data(), n);
  else if (n > 0)
    std::memcpy(f.bytes.data(), ascii.data(), n);
  if (ended && n < N) f.bytes[n] = '\0';
}
// True when no byte of `s` is a control character (below 0x20, or 0x7F) or above 127: text
// of one line that is the same in every code. Each word test is exact for "any byte of the
// word".
inline bool PlainAsciiLine(std::string_view s) {
  const bool four = s.size() < 8;
  return !AnyByte(
      s,
      [four](std::uint64_t w) {
        const std::uint64_t below = (w - kByteOnes * 0x20) & ~w;  // a byte below 0x20
        return (below | ZeroBytes(w ^ (kByteOnes * 0x7F)) | w) & (four ? 0x80808080ULL : kByteHighs);
      },
      [](unsigned char c) { return c < 0x20 || c >= 0x7F; });
}
template <std::size_t N>
ValueError StoreText(FixedText<N>& f, std::string_view text, bool ended) {
  if (IsAscii(text)) {
    StoreAscii(f, text, ended);
    return ValueError::None;
  }
  CpText converted;
  if (const ValueError e = CellBytes(text, N, converted); e != ValueError::None) return e;
  if (ended)
    f.AssignEnded(converted);
  else
    f.Assign(converted);
  return ValueError::None;
}
// True when the NUL at `at` ends the text: only NULs and blanks follow it (a field written
// as it is stored, its padding included). A NUL with text after it would cut the text.
inline bool NulEndsText(std::string_view s, std::size_t at) {
  for (std::size_t i = at + 1; i < s.size(); ++i)
    if (s[i] != '\0' && s[i] != ' ') return false;
  return true;
}
// A name (of a record, or of a record it names) is one line of text: a line end of a
// quoted cell, a tab or another control character in it is refused, as no editor lets one be
// typed and the radio shows names on one line. A NUL is refused too unless only the padding
// of a stored field follows it, which is no part of the cell.
inline ValueError NameCellError(std::string_view cell) {
  while (!cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const auto u = static_cast<unsigned char>(cell[i]);
    if (u == 0) return NulEndsText(cell, i) ? ValueError::None : ValueError::ControlCharacter;
    if (u < 0x20 || u == 0x7F) return ValueError::ControlCharacter;
  }
  return ValueError::None;
}

// The cleaned cell, cut to the field, padded with blanks.
template <std::size_t N>
ValueError ReadPaddedText(FixedText<N>& f, std::string_view cell) {
  return StoreText(f, TrimNullView(cell), false);
}
// A name cell cleaned, checked as NameCellError checks it and stored as StoreText stores it,
// in one pass over its bytes (a DMR ID file has millions of names). `keepLeading`: the blanks
// at its start are part of the name (a record's own name, which the program writes as it is
// stored), else they are dropped.
template <std::size_t N>
ValueError StoreName(FixedText<N>& f, std::string_view cell, bool ended, bool keepLeading = false) {
  while (!keepLeading && !cell.empty() && cell.front() == ' ') cell.remove_prefix(1);
  while (!cell.empty() && cell.back() == ' ') cell.remove_suffix(1);
  if (PlainAsciiLine(cell)) {
    StoreAscii(f, cell, ended);
    return ValueError::None;
  }
  unsigned char high = 0;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const auto u = static_cast<unsigned char>(cell[i]);
    if (u == 0) {
      if (!NulEndsText(cell, i)) return ValueError::ControlCharacter;
      cell = cell.substr(0, i);
      break;
    }
    if (u < 0x20 || u == 0x7F) return ValueError::ControlCharacter;
    high |= u;
  }
  if (high < 0x80) {
    StoreAscii(f, cell, ended);
    return ValueError::None;
  }
  return StoreText(f, cell, ended);
}
// The same for a name.
template <std::size_t N>
ValueError ReadPaddedName(FixedText<N>& f, std::string_view cell) {
  return StoreName(f, cell, false);
}
// A record's own name, which other lists name it by: its blanks at the start kept, as the
// record stores them and the list writes them (readers of the names in other cells compare
// names without them, lists/csv_refs.h), padded with blanks or ended with one NUL.
template <std::size_t N>
ValueError ReadOwnName(FixedText<N>& f, std::string_view cell) {
  return StoreName(f, cell, false, true);
}
template <std::size_t N>
ValueError ReadOwnEndedName(FixedText<N>& f, std::string_view cell) {
  return StoreName(f, cell, true, true);
}
// A name column that also says whether the record is in use: the name as ReadOwnName stores
// it, and the record in use exactly when that name is not empty, so no record in use is
// unnamed.
template <class R, std::size_t N>
ValueError ReadNameAndUse(R& r, FixedText<N>& f, std::string_view cell) {
  if (const ValueError e = ReadOwnName(f, cell); e != ValueError::None) return e;
  r.Valid = f.View().empty() ? 0 : 1;
  return ValueError::None;
}
// The cleaned cell followed by one NUL (when there is room), padded with blanks.
template <std::size_t N>
ValueError ReadEndedText(FixedText<N>& f, std::string_view cell) {
  return StoreText(f, TrimNullView(cell), true);
}
// The same for a name.
template <std::size_t N>
ValueError ReadEndedName(FixedText<N>& f, std::string_view cell) {
  return StoreName(f, cell, true);
}
// The cell as a fixed text of the field, kept as it stands (leading blanks included; what
// follows a NUL and trailing blanks dropped), padded with blanks.
template <std::size_t N>
ValueError ReadKeptText(FixedText<N>& f, std::string_view cell) {
  return StoreText(f, RTrimNullView(cell), false);
}
// The same for a name.
template <std::size_t N>
ValueError ReadKeptName(FixedText<N>& f, std::string_view cell) {
  if (const ValueError e = NameCellError(cell); e != ValueError::None) return e;
  return ReadKeptText(f, cell);
}
// A reference to a record of another list, kept by name (data code page, as the cell writes it:
// the finder takes a character the radio ends its texts at as the record whose line wrote it so,
// else in the radio's form, RadioTextForm) until the import is applied, as the splitter read the
// cell, up to a NUL: a quoted blank at either end is part of the name the finder looks for first
// (RefNames of lists/csv_refs.h), so `" A"` can name " A". A
// cell of blanks alone is no name, and a word its row gives for "none" (RefCsv::NoneKeys of
// core/field_refs.h, in the words of the file, blanks around it or not) is kept as no name.
inline ValueError ReadRefName(CpText& name, std::string_view cell, const std::array<std::int32_t, 2>& noneKeys = {}) {
  if (const ValueError e = NameCellError(cell); e != ValueError::None) return e;
  const std::string_view t = TrimNullView(cell);
  if (t.empty()) {
    name.clear();
    return ValueError::None;
  }
  for (const std::int32_t key : noneKeys)
    if (key != 0 && IsCleanedCsvLangText(t, key)) {
      name.clear();
      return ValueError::None;
    }
  std::optional<CpText> bytes = FromUtf8Exact(cell.substr(0, cell.find('\0')));
  if (!bytes) return ValueError::NotInCodePage;
  // The name as the cell writes it: the finder looks for the record whose line wrote it so, then
  // for the one holding it in the radio's form (RefNames of lists/csv_refs.h).
  name = std::move(*bytes);
  return ValueError::None;
}

// The value of a cleaned cell of plain digits (at most 15, so that it is exact as the
// general reading's number is); nullopt for any other text.
inline std::optional<std::int64_t> PlainDigitsValue(std::string_view cleaned) {
  if (cleaned.empty() || cleaned.size() > 15) return std::nullopt;
  std::int64_t v = 0;
  for (char c : cleaned) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}
// NumberValue of a cell, a cell of plain digits read without the general reading (the
// record numbers and radio IDs of a DMR ID file are millions of them).
inline Parsed<std::int64_t> WholeNumberOfCell(std::string_view cell, std::int64_t min, std::int64_t max) {
  if (const std::optional<std::int64_t> v = PlainDigitsValue(TrimNullView(cell))) {
    if (*v < min || *v > max) return Parsed<std::int64_t>::Fail(ValueError::OutOfRange);
    return {*v};
  }
  return NumberValue(cell, min, max);
}

// A radio ID that decides whether the record is used: a number its 24 bits hold is stored
// and marks the record used (which IDs a record may hold is the statement's); an empty cell
// leaves it unused with 0.
template <class R>
ValueError ReadIdAndUse(R& r, std::string_view cell) {
  const std::string_view cleaned = TrimNullView(cell);
  if (cleaned.empty()) {
    r.Code = 0;
    r.Valid = 0;
    return ValueError::None;
  }
  // Plain digits (every ID of a DMR ID file) read at once from the cell as cleaned.
  const std::optional<std::int64_t> digits = PlainDigitsValue(cleaned);
  const Parsed<std::int64_t> v = !digits ? NumberValue(cell, 0, kMaxContactCode)
                                 : *digits > kMaxContactCode ? Parsed<std::int64_t>::Fail(ValueError::OutOfRange)
                                                             : Parsed<std::int64_t>{*digits};
  if (!v) return v.Error;
  r.Code = static_cast<std::int32_t>(v.Value);
  r.Valid = 1;
  return ValueError::None;
}

// A whole-number field (byte, 16-bit or 32-bit): the cleaned cell rounded half to even,
// within [min, max] (by default what the field's type holds).
template <class T>
ValueError ReadNumberField(T& field, std::string_view cell, std::int64_t min = std::numeric_limits<T>::min(),
                           std::int64_t max = std::numeric_limits<T>::max()) {
  const Parsed<std::int64_t> v = WholeNumberOfCell(cell, min, max);
  if (!v) return v.Error;
  field = static_cast<T>(v.Value);
  return ValueError::None;
}

// A whole-number field whose cell may be left empty: an empty cell stores `empty`.
template <class T>
ValueError ReadTestedNumber(T& field, std::string_view cell, T empty, std::int64_t min = std::numeric_limits<T>::min(),
                            std::int64_t max = std::numeric_limits<T>::max()) {
  if (EmptyCell(cell)) {
    field = empty;
    return ValueError::None;
  }
  return ReadNumberField(field, cell, min, max);
}

// A whole number written in `format` (a colour code, a slot, a number counted from 1, ...);
// an empty cell stores `empty`.
template <class T>
ValueError ReadIntField(T& field, std::string_view cell, const IntFormat& format, T empty = T{}) {
  if (EmptyCell(cell)) {
    field = empty;
    return ValueError::None;
  }
  const Parsed<std::int64_t> v = IntValue(format, cell);
  if (!v) return v.Error;
  field = static_cast<T>(v.Value);
  return ValueError::None;
}

// A frequency in MHz from 0 to `max` (what the field's digits hold); an empty cell leaves the
// field. 0 is the digits all zero, no frequency set (a slot's fresh value), which the list
// writes as "0.00000" and so reads back. The bands a frequency may lie in are the
// statement's: a file keeps what an open keeps, whatever an editor's band limits say.
inline ValueError ReadFrequencyField(double& field, std::string_view cell, double max) {
  if (EmptyCell(cell)) return ValueError::None;
  const Parsed<double> v = DecimalValue(cell, 0, max);
  if (!v) return v.Error;
  field = v.Value + 0.0;  // "-0" is 0, not a negative zero the list would write "-0.00000"
  return ValueError::None;
}
// A receive frequency: as ReadFrequencyField, and within the bands the radio receives on
// (`inBands`: the receive limits of the codeplug's band mode, or the FM band of its setting),
// as the editors take one; the write would send it, and the radio receives nowhere else.
// The transmit frequencies keep what the open and the lists' own files allow.
inline bool InReceiveBands(double mhz) { return InBands(mhz, 1); }
inline ValueError ReadReceiveFrequency(double& field, std::string_view cell, double max,
                                       bool (*inBands)(double) = &InReceiveBands) {
  double v = field;
  if (const ValueError e = ReadFrequencyField(v, cell, max); e != ValueError::None) return e;
  if (!EmptyCell(cell) && !inBands(v)) return ValueError::OutsideBand;
  field = v;
  return ValueError::None;
}
// What the frequency fields hold: channels, AM channels and roaming channels 8 digits of
// 10 Hz (below 1000 MHz), FM channels 4 digits of 10 kHz in the codeplug file.
inline constexpr double kMaxChannelMHz = 999.99999;
inline constexpr double kMaxFmMHz = 655.35;

// The characters of a fixed text field as stored, trailing blanks included, up to its first
// NUL (UTF-8): a cell never holds a NUL byte. The blanks stand inside the cell's quotes; a
// reader pads as its field is assigned, so a file that drops them gives the same field.
template <std::size_t N>
std::string WholeFieldText(const FixedText<N>& f) {
  return ToUtf8(UpToNul(f.Raw()));
}
// The value of a word of a choice table in the words of the file being read. An empty
// cell stands for the rest, as the table says (the value whose word shows for values the
// table lacks, 0 for a table without one: the writer writes no word for such a value);
// any other text is none of the column's words.
Parsed<std::int32_t> CsvChoiceValue(const ChoiceTexts& choices, std::string_view cell);
// The word of a choice's value as a cell writes it (CsvLangText), the reverse of
// CsvChoiceValue: in the words of the file being read or compared (CsvWordsOf), else of the
// current language; empty for a value without a word.
std::string CsvChoiceText(const ChoiceTexts& choices, std::int64_t value);
// A contact's call type (0..2) as a cell writes it, in the same words; empty for any other.
std::string CsvCallTypeText(std::int16_t callType);
// The call type of contact `index` of the lookup tables as a cell writes it; empty for a slot
// not in use.
std::string ContactCallTypeCell(std::int32_t index);
// Stores the value of a choice cell into `field`; NoSuchText for a word the table lacks.
template <class T>
ValueError ReadChoiceCell(T& field, const ChoiceTexts& choices, std::string_view cell) {
  const Parsed<std::int32_t> v = CsvChoiceValue(choices, cell);
  if (!v) return v.Error;
  field = static_cast<T>(v.Value);
  return ValueError::None;
}
// The index of the first of `keys` whose text (in the words of the file) the cell is; -1
// for an empty cell; NoSuchText for any other text. For the columns whose words are not
// one table.
ValueError CsvWordIndex(std::string_view cell, std::initializer_list<std::int32_t> keys, int& index);
// The same for a name written whole (an AM channel's): the name as it stands, leading blanks
// kept (what follows a NUL and trailing blanks dropped), padded with blanks; an empty cell a
// field never assigned.
template <std::size_t N>
ValueError ReadWholeFieldName(FixedText<N>& f, std::string_view cell) {
  if (const ValueError e = NameCellError(cell); e != ValueError::None) return e;
  const std::string_view kept = RTrimNullView(cell);
  if (kept.empty()) {
    f = FixedText<N>{};
    return ValueError::None;
  }
  return StoreText(f, kept, false);
}
// A choice column whose every value is written so that it reads back as itself: a value
// with a word of its own as that word, any other value as its number (a value the table
// shows with the word of another would come back as that other). The reader takes the
// words, an empty cell as the rest (CsvChoiceValue), and a whole number as itself, which
// the statement then checks.
template <class R, auto Member, const ChoiceTexts& (*Table)()>
std::string NumberedChoiceText(const R& r) {
  for (const Choice& c : Table().Choices)
    if (c.Value == r.*Member) return CsvLangText(c.Key);
  return NumberText(r.*Member);
}
template <class R, auto Member, const ChoiceTexts& (*Table)()>
ValueError ReadNumberedChoice(R& r, std::string_view cell) {
  const Parsed<std::int32_t> v = CsvChoiceValue(Table(), cell);
  if (v) {
    r.*Member = static_cast<std::remove_reference_t<decltype(r.*Member)>>(v.Value);
    return ValueError::None;
  }
  if (const ValueError e = ReadNumberField(r.*Member, cell); e != ValueError::NotANumber) return e;
  return v.Error;
}
// A choice column's two directions over one table of words (an unknown text takes the
// table's value for the rest).
template <class R, auto Member, const ChoiceTexts& (*Table)()>
std::string ChoiceFieldText(const R& r) {
  // Through the list's words, looked up once while a file is read or written.
  const std::int32_t key = ChoiceKey(Table(), r.*Member);
  return key != 0 ? CsvLangText(key) : std::string();
}
template <class R, auto Member, const ChoiceTexts& (*Table)()>
ValueError ReadChoiceField(R& r, std::string_view cell) {
  return ReadChoiceCell(r.*Member, Table(), cell);
}
// The call type of a contact by its words in the file; -1 for any other text.
std::int16_t CsvCallTypeOfText(std::string_view cell);

// The items of a member cell: split at every "|", each as the splitter read the cell, up to a
// NUL (a name's quoted blanks at its ends are the finder's to weigh), those of blanks alone dropped; TooLong
// when more than `max` items remain.
ValueError SplitMemberCell(std::string_view cell, std::size_t max, std::vector<std::string>& items);

// A reference to a slot of a list (0-based) by its number: a slot that a record's name
// cannot name (one not in use, which a reference may hold) is written as the slot's number
// counted from 1, as the list's own file numbers its records, after as many "#" as keep the
// text from being the name of a record in use; a reader finds a name first, then such a
// number, so each reads back as itself.
struct SlotRefForm {
  std::int32_t Count;  // the list's slots
  bool Bare;           // the bare number is a form of its own
  bool EmptyIsFirst;   // an empty cell names the first record in use, else slot 0
};

// A name as the readers of reference cells compare it: as a record's text is read (RTrimNull),
// without the blanks at either end, which a cell loses. The writers ask the same key, so that
// a name read back as a number ("3 ", " #3") is never written where that number stands.
inline std::string NameKey(CpView name) {
  std::string_view b = RTrimNullView(name).Bytes();
  while (!b.empty() && b.front() == ' ') b.remove_prefix(1);
  while (!b.empty() && b.back() == ' ') b.remove_suffix(1);
  return std::string(b);
}
template <std::size_t N>
std::string NameKey(const FixedText<N>& name) {
  return NameKey(name.View());
}

// The numbered text of slot `slot` of table `t` whose records are named by `name` (a member
// or a callable giving the name field): marked until no record in use bears it as its name,
// as a reader finds names (NameKey). The names in use are gathered once and kept while the
// table holds the same records (its content stamp), so that a list of many numbered cells
// does not walk the table for each. Each call site (its `name`) has its own.
template <class Tbl, class N>
CpText NumberedSlotText(const Tbl& t, std::int32_t slot, SlotRefForm form, N name) {
  struct Names {
    const void* table = nullptr;
    std::uint64_t stamp = 0;
    std::unordered_set<std::string> loose;
  };
  static Names names;
  if (names.table != &t || names.stamp != t.ContentStamp()) {
    names.table = &t;
    names.stamp = t.ContentStamp();
    names.loose.clear();
    for (const auto& r : t.Head())
      if (ValidRecord(r)) names.loose.insert(NameKey(std::invoke(name, r)));
  }
  std::string text = std::to_string(slot + 1);
  if (!form.Bare) text.insert(0, 1, '#');
  // A name is at most as long as its field, so the marks end within a few.
  while (names.loose.contains(text)) text.insert(0, 1, '#');
  return CpText::OfBytes(std::move(text));
}
// The slot (0-based) a reference text names by its number; -1 for any other text.
inline std::int32_t SlotOfRefText(CpView text, SlotRefForm form) {
  std::string_view t = RTrimNullView(text).Bytes();
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  const std::size_t marks = t.find_first_not_of('#');
  if (marks == std::string_view::npos || (marks == 0 && !form.Bare)) return -1;
  const std::optional<std::int64_t> n = PlainDigitsValue(t.substr(marks));
  return n && *n >= 1 && *n <= form.Count ? static_cast<std::int32_t>(*n - 1) : -1;
}

}  // namespace tz
