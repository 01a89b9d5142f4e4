#include "core/field_values.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "core/codeplug.h"
#include "core/lang.h"
#include "core/record_in_use.h"
#include "core/records/contact_values.h"
#include "core/records/contact_records.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/text_scans.h"

namespace tz {
namespace {

// "The write to the radio was refused: %1 is not a value this field holds. ..."
constexpr std::int32_t kOutsideStatementText = 99501;

}  // namespace

std::int64_t FieldValues::Nearest(std::int64_t v) const {
  if (Holds(v)) return v;
  std::int64_t best = 0;
  std::uint64_t bestDistance = std::numeric_limits<std::uint64_t>::max();
  const auto consider = [&](std::int64_t c) {
    const std::uint64_t d = c > v ? static_cast<std::uint64_t>(c) - static_cast<std::uint64_t>(v)
                                  : static_cast<std::uint64_t>(v) - static_cast<std::uint64_t>(c);
    if (d < bestDistance || (d == bestDistance && c < best)) {
      best = c;
      bestDistance = d;
    }
  };
  if (ListSize == 0) {
    consider(std::clamp(v, Lo, Hi));
  } else {
    for (std::uint16_t i = 0; i < ListSize; ++i) consider(List[i]);
  }
  if (HasFresh) consider(Fresh);
  return best;
}

bool CharAdmitted(TextChars chars, unsigned char c) {
  const bool digit = c >= '0' && c <= '9';
  switch (chars) {
    case TextChars::Any:
      return !RadioEndsTextAt(c);
    case TextChars::SingleByte:
      return !IsLeadByte(c) && !RadioEndsTextAt(c);
    case TextChars::Digits:
      return digit;
    case TextChars::Dtmf:
      return digit || (c >= 'A' && c <= 'D') || c == '*' || c == '#';
    case TextChars::Hex:
    case TextChars::FiveTone:
      return digit || (c >= 'A' && c <= 'F');
  }
  return false;
}

namespace {

template <class T>
T Load(const void* at) {
  T v;
  std::memcpy(&v, at, sizeof(T));
  return v;
}

// A whole number where it lies, of a kind known when compiling (the digital contacts' rows)
// or when running (every other row).
template <Storage K>
[[gnu::always_inline]] inline std::int64_t WholeAs(const void* at) {
  if constexpr (K == Storage::I8) return Load<std::int8_t>(at);
  else if constexpr (K == Storage::U8) return Load<std::uint8_t>(at);
  else if constexpr (K == Storage::I16) return Load<std::int16_t>(at);
  else if constexpr (K == Storage::U16) return Load<std::uint16_t>(at);
  else if constexpr (K == Storage::I32) return Load<std::int32_t>(at);
  else if constexpr (K == Storage::U32) return Load<std::uint32_t>(at);
  else static_assert(K == Storage::I8, "a whole number");
}
[[gnu::always_inline]] inline std::int64_t WholeIn(Storage kind, const void* at) {
  switch (kind) {
    case Storage::I8: return WholeAs<Storage::I8>(at);
    case Storage::U8: return WholeAs<Storage::U8>(at);
    case Storage::I16: return WholeAs<Storage::I16>(at);
    case Storage::U16: return WholeAs<Storage::U16>(at);
    case Storage::I32: return WholeAs<Storage::I32>(at);
    case Storage::U32: return WholeAs<Storage::U32>(at);
    default: return 0;
  }
}

double DecimalAt(const FieldSpot& spot, const void* at) {
  return spot.Kind == Storage::F32 ? static_cast<double>(Load<float>(at)) : Load<double>(at);
}

// The text of a text field as readers take it.
CpView TextAt(const FieldSpot& spot, const void* at) {
  return CpView::OfBytes(RTrimNullView(std::string_view(static_cast<const char*>(at), spot.Size)));
}

// The text inside its statement nearest to `text`: a text of any characters or of one byte
// per character in the form the radio holds it (RadioTextForm, SingleByteForm: a character
// whose byte ends the radio's texts as the capital of its letter or "?", a double-byte
// character of a single-byte text as "?"); of another set a character outside it dropped (a
// lower-case letter of a set of capitals taken as its capital); then cut to the length.
CpText TextInside(const FieldValues& values, CpView text) {
  std::string out;
  if (values.Chars == TextChars::Any) {
    out = RadioTextForm(text).Bytes();
  } else if (values.Chars == TextChars::SingleByte) {
    out = SingleByteForm(text).Bytes();
  } else {
    const std::string_view bytes = text.Bytes();
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      auto c = static_cast<unsigned char>(bytes[i]);
      if (IsLeadByte(c)) {
        if (i + 1 < bytes.size()) ++i;
        continue;
      }
      if (c >= 'a' && c <= 'z' && CharAdmitted(values.Chars, static_cast<unsigned char>(c - 'a' + 'A'))) c = static_cast<unsigned char>(c - 'a' + 'A');
      if (CharAdmitted(values.Chars, c)) out.push_back(static_cast<char>(c));
    }
  }
  if (values.MaxLength && out.size() > values.MaxLength)
    out = std::string(CutBytes(std::string_view(out), values.MaxLength));
  return CpText::OfBytes(std::move(out));
}

bool TextInsideAlready(const FieldValues& values, CpView text) {
  const std::string_view bytes = text.Bytes();
  if (values.MaxLength && bytes.size() > values.MaxLength) return false;
  // A double-byte character whose second byte ends the radio's texts is no character of any
  // set, whose bytes each pass alone.
  if (values.Chars == TextChars::Any) return !HasTextEnd(text);
  if (values.Chars == TextChars::SingleByte) return !HasDoubleByte(text) && !HasTextEnd(text);
  for (const char c : bytes)
    if (!CharAdmitted(values.Chars, static_cast<unsigned char>(c))) return false;
  return true;
}

std::string NumberShown(std::int64_t v) { return std::to_string(v); }

template <class T>
void StoreWhole(void* at, std::int64_t v) {
  const T t = static_cast<T>(v);
  std::memcpy(at, &t, sizeof(T));
}

void StoreWholeAt(Storage kind, void* at, std::int64_t v) {
  switch (kind) {
    case Storage::I8: return StoreWhole<std::int8_t>(at, v);
    case Storage::U8: return StoreWhole<std::uint8_t>(at, v);
    case Storage::I16: return StoreWhole<std::int16_t>(at, v);
    case Storage::U16: return StoreWhole<std::uint16_t>(at, v);
    case Storage::I32: return StoreWhole<std::int32_t>(at, v);
    case Storage::U32: return StoreWhole<std::uint32_t>(at, v);
    default: return;
  }
}

}  // namespace

std::int64_t WholeAt(const FieldSpot& spot, const void* at) { return WholeIn(spot.Kind, at); }

bool Inside(const StatedField& row, const void* at) {
  const FieldValues& v = row.Values;
  switch (v.Kind) {
    case FieldValues::Form::Whole:
      return v.Holds(WholeAt(row.Spot, at));
    case FieldValues::Form::Decimal: {
      const double d = DecimalAt(row.Spot, at);
      return (d >= v.DecimalLo && d <= v.DecimalHi) || (v.HasFresh && d == static_cast<double>(v.Fresh));
    }
    case FieldValues::Form::Text:
      return TextInsideAlready(v, TextAt(row.Spot, at));
  }
  return true;
}

TakenValue TakenInside(const StatedField& row, const void* at) {
  const FieldValues& v = row.Values;
  const RefusedField field{at, row.Spot.Size};
  switch (v.Kind) {
    case FieldValues::Form::Whole: {
      const std::int64_t from = WholeAt(row.Spot, at);
      const std::int64_t to = v.Nearest(from);
      const Storage kind = row.Spot.Kind;
      return {field, NumberShown(from), NumberShown(to), [kind, to](void* p) { StoreWholeAt(kind, p, to); }};
    }
    case FieldValues::Form::Decimal: {
      const double from = DecimalAt(row.Spot, at);
      double to = std::isnan(from) ? v.DecimalLo : std::clamp(from, v.DecimalLo, v.DecimalHi);
      // A fresh-start value outside the range (0 for "no tone") is a value inside as well.
      if (v.HasFresh && !std::isnan(from) &&
          std::abs(from - static_cast<double>(v.Fresh)) < std::abs(from - to))
        to = static_cast<double>(v.Fresh);
      const bool single = row.Spot.Kind == Storage::F32;
      const auto shown = [](double d) {
        if (std::isinf(d)) return std::string(d < 0 ? "-Infinity" : "Infinity");
        return DoubleText(d);
      };
      return {field, shown(from), shown(to), [single, to](void* p) {
                if (single) {
                  const auto f = static_cast<float>(to);
                  std::memcpy(p, &f, sizeof f);
                } else {
                  std::memcpy(p, &to, sizeof to);
                }
              }};
    }
    case FieldValues::Form::Text: {
      const CpView from = TextAt(row.Spot, at);
      CpText to = TextInside(v, from);
      const std::size_t size = row.Spot.Size;
      std::string shown = ToUtf8(to);
      return {field, ToUtf8(from), std::move(shown), [size, to = std::move(to)](void* p) {
                // The text, one NUL when shorter than the field, then blanks: a built text.
                auto* bytes = static_cast<char*>(p);
                const std::string_view cut = CutBytes(to.Bytes(), size);
                std::fill(bytes, bytes + size, ' ');
                std::copy(cut.begin(), cut.end(), bytes);
                if (cut.size() < size) bytes[cut.size()] = '\0';
              }};
    }
  }
  return {};
}

namespace {

// ---- The walk: a stated field's check made once per statement, so that a record costs the
// loads of its stated fields and their comparisons (the digital contacts are half a million).

// The characters of each set, for the walk's code page (which decides the lead bytes).
struct CharSets {
  std::array<std::array<bool, 256>, 6> Admitted{};
  CharSets() {
    for (std::size_t set = 0; set < Admitted.size(); ++set)
      for (std::size_t c = 0; c < 256; ++c)
        Admitted[set][c] = CharAdmitted(static_cast<TextChars>(set), static_cast<unsigned char>(c));
  }
};

struct RowCheck {
  enum class Way : std::uint8_t {
    Span,   // a whole number Lo .. Hi
    Exact,  // asked of the row itself (a listed set, a fresh-start value, a decimal)
    Text,   // a text's length and characters (no content of a text field lies inside
            // whatever it holds: every set leaves out the bytes that end the radio's texts)
  };
  // A text as long as its field may be whose field holds no byte that could lie outside its
  // set lies inside, whatever the field holds: one of any characters without a byte 0xFF, one
  // of one byte per character without a byte above 7 bits. The scan of its field's bytes, a
  // word at a time, answers for nearly every text; only a field where it finds such a byte is
  // asked of its text as readers take it (a byte past the text's end is no part of it).
  enum class Scan : std::uint8_t { None, TextEnd, HighByte };
  const StatedField* Row = nullptr;
  std::size_t Offset = 0;
  std::size_t Stride = 0;
  std::uint16_t Count = 1;
  Storage Kind = Storage::I8;
  Way How = Way::Exact;
  Scan Quick = Scan::None;
  std::int64_t Lo = 0;
  std::int64_t Hi = 0;
};

RowCheck CheckOf(const StatedField& row) {
  RowCheck c;
  c.Row = &row;
  c.Offset = row.Spot.Offset;
  c.Stride = row.Spot.Stride;
  c.Count = row.Spot.Count;
  c.Kind = row.Spot.Kind;
  const FieldValues& v = row.Values;
  switch (v.Kind) {
    case FieldValues::Form::Whole:
      if (v.ListSize == 0 && !v.HasFresh) {
        c.How = RowCheck::Way::Span;
        c.Lo = v.Lo;
        c.Hi = v.Hi;
      }
      break;
    case FieldValues::Form::Decimal:
      break;
    case FieldValues::Form::Text: {
      c.How = RowCheck::Way::Text;
      const bool wholeField = v.MaxLength == 0 || v.MaxLength >= row.Spot.Size;
      if (wholeField && v.Chars == TextChars::Any) c.Quick = RowCheck::Scan::TextEnd;
      if (wholeField && v.Chars == TextChars::SingleByte) c.Quick = RowCheck::Scan::HighByte;
      break;
    }
  }
  return c;
}

std::vector<RowCheck> ChecksOf(std::span<const StatedField> rows) {
  std::vector<RowCheck> checks;
  checks.reserve(rows.size());
  for (const StatedField& row : rows) checks.push_back(CheckOf(row));
  return checks;
}

template <class R>
std::span<const RowCheck> RecordChecks() {
  static const std::vector<RowCheck> checks = ChecksOf(StatementOf<R>());
  return checks;
}

// The text rows' checks alone, asked of a record not in use: its numbers are no one's values,
// but every text a codeplug keeps is one the radio holds, whatever its record's use (an
// unused key's text is a cell of the key list all the same).
std::vector<RowCheck> TextChecksOf(std::span<const RowCheck> checks) {
  std::vector<RowCheck> texts;
  for (const RowCheck& c : checks)
    if (c.How == RowCheck::Way::Text) texts.push_back(c);
  return texts;
}

template <class R>
std::span<const RowCheck> RecordTextChecks() {
  static const std::vector<RowCheck> checks = TextChecksOf(RecordChecks<R>());
  return checks;
}

// The digital contacts' rows, known when compiling: half a million records are asked on every
// open, so their common case (every field inside) is the loads and comparisons alone. The
// numbers their packed record keeps, then its six texts, each ended there by a 00 and read up
// to the first 00 or FF: a text holding FF would end early and shift every text and record
// after it.
constexpr auto kDigitContactNumberRows =
    PickRows(kContactRows, std::to_array<std::string_view>({"Call_Type", "Ring", "Code"}));
constexpr auto kDigitContactRows = PickRows(
    kContactRows, std::to_array<std::string_view>(
                      {"Call_Type", "Ring", "Code", "Name", "City", "CallSign", "Prov", "Country", "Remarks"}));
constexpr std::size_t kDigitContactTextsFrom = kDigitContactNumberRows.size();

// The two words of eight covering a text field of the digital contacts (the second
// overlapping the first for a field shorter than 16 bytes).
template <const auto& Rows, std::size_t K, std::size_t W>
[[gnu::always_inline]] inline std::uint64_t TextWord(const std::byte* base) {
  constexpr StatedField row = Rows[K];
  static_assert(row.Values.Kind == FieldValues::Form::Text && row.Values.Chars == TextChars::Any &&
                    row.Values.MaxLength >= row.Spot.Size && row.Spot.Count == 1 && row.Spot.Size >= 8 &&
                    row.Spot.Size <= 16,
                "a digital contact's text may hold any character of the radio's texts and fill its field");
  std::uint64_t w;
  std::memcpy(&w, base + row.Spot.Offset + (W == 0 ? 0 : row.Spot.Size - 8), 8);
  return w;
}
// Whether a text field of the digital contacts may hold a byte the radio ends its texts at: a
// scan of the words covering their fields for 0xFF (a 00 ends the text here as well; bytes
// after it are no part of the text, so the answer is a "may"). Texts of 7 bits, nearly every
// list, are told by one test of their words taken together; the others word by word. A record
// where one may is then asked of its texts as the readers take them.
template <const auto& Rows, std::size_t From, std::size_t... I>
[[gnu::always_inline]] inline bool TextsMayEnd(const void* record, std::index_sequence<I...>) {
  static_assert(RadioEndsTextAt(0xFF) && RadioEndsTextAt(0x00), "the scan looks for 0xFF, a 00 ending the text");
  const auto* base = static_cast<const std::byte*>(record);
  const std::uint64_t all = ((TextWord<Rows, From + I, 0>(base) | TextWord<Rows, From + I, 1>(base)) | ...);
  if (!word_scan::HighBytes(all)) return false;
  return ((word_scan::FfBytes(TextWord<Rows, From + I, 0>(base)) | word_scan::FfBytes(TextWord<Rows, From + I, 1>(base))) |
          ...) != 0;
}

// Whether every row of `Rows` (whole numbers lo .. hi, one entry each) holds in the record at
// `record`; a record where one does not is then asked row by row.
template <const auto& Rows, std::size_t... I>
[[gnu::always_inline]] inline bool AllInside(const void* record, std::index_sequence<I...>) {
  static_assert(((Rows[I].Values.Kind == FieldValues::Form::Whole && Rows[I].Values.ListSize == 0 &&
                  !Rows[I].Values.HasFresh && Rows[I].Spot.Count == 1) && ...),
                "rows known when compiling are whole-number ranges of single fields");
  const auto* base = static_cast<const std::byte*>(record);
  const auto inside = [base](const StatedField& row, auto value) {
    return value >= row.Values.Lo && value <= row.Values.Hi;
  };
  return (inside(Rows[I], WholeAs<Rows[I].Spot.Kind>(base + Rows[I].Spot.Offset)) & ...);
}

// The GPS text is no record with a field list: one text beside the settings, which the radio
// keeps one byte per character in the 32 bytes of its field.
constexpr std::array<StatedField, 1> kGpsTextRows{
    StatedField{"GpsExampleText", FieldSpot{0, Storage::Text, static_cast<std::uint16_t>(GpsExampleText::kSize), 1, 0},
                TextValues(TextChars::SingleByte, static_cast<std::uint16_t>(GpsExampleText::kSize))}};

std::span<const RowCheck> GpsTextChecks() {
  static const std::vector<RowCheck> checks = ChecksOf(kGpsTextRows);
  return checks;
}

// An auto-repeater offset is no record either: one double in MHz per entry of its table, 0 for
// an entry not set, else what the offset window stores, 0.001 to 90 MHz. The radio reads four
// bytes of 10 Hz (up to 260 MHz taken as they are) and the file three (up to 167.77215 MHz);
// neither is a value the window gives an entry.
constexpr std::array<StatedField, 1> kAutoRepOffsetRows{
    StatedField{"AutoRepFreqs", FieldSpot{0, Storage::F64, sizeof(double), 1, 0}, DecimalRange(0.001, 90.0).OrFresh(0)}};

std::span<const RowCheck> AutoRepOffsetChecks() {
  static const std::vector<RowCheck> checks = ChecksOf(kAutoRepOffsetRows);
  return checks;
}

std::span<const RowCheck> DigitContactChecks() {
  static const std::vector<RowCheck> checks = ChecksOf(DigitContactStatement());
  return checks;
}

std::span<const RowCheck> DigitContactTextChecks() {
  static const std::vector<RowCheck> checks = TextChecksOf(DigitContactChecks());
  return checks;
}

// Whether a text field's bytes, as readers take them (trailing blanks dropped, then from the
// first NUL on), lie inside: the text itself, character by character.
bool TextAsReadHolds(const RowCheck& c, const std::byte* at, const CharSets& sets) {
  const std::string_view text = RTrimNullView(std::string_view(reinterpret_cast<const char*>(at), c.Row->Spot.Size));
  const FieldValues& v = c.Row->Values;
  if (v.MaxLength && text.size() > v.MaxLength) return false;
  const auto& admitted = sets.Admitted[static_cast<std::size_t>(v.Chars)];
  for (const char ch : text)
    if (!admitted[static_cast<unsigned char>(ch)]) return false;
  return true;
}

// The same, answered by the scan of the field's bytes where the row has one (RowCheck::Scan).
[[gnu::always_inline]] inline bool TextHolds(const RowCheck& c, const std::byte* at, const CharSets& sets) {
  switch (c.Quick) {
    case RowCheck::Scan::TextEnd:
      if (!MayHoldTextEnd(at, c.Row->Spot.Size)) return true;
      break;
    case RowCheck::Scan::HighByte:
      if (!MayHoldHighByte(at, c.Row->Spot.Size)) return true;
      break;
    case RowCheck::Scan::None:
      break;
  }
  return TextAsReadHolds(c, at, sets);
}

[[gnu::always_inline]] inline bool CheckHolds(const RowCheck& c, const std::byte* at, const CharSets& sets) {
  switch (c.How) {
    case RowCheck::Way::Span: {
      const std::int64_t v = WholeIn(c.Kind, at);
      return v >= c.Lo && v <= c.Hi;
    }
    case RowCheck::Way::Exact:
      return Inside(*c.Row, at);
    case RowCheck::Way::Text:
      return TextHolds(c, at, sets);
  }
  return true;
}

// Calls f(row, at) for every checked field of the record at `record` outside its statement;
// stops, false, when f returns false.
template <class F>
bool EachOutside(const void* record, std::span<const RowCheck> checks, const CharSets& sets, F&& f) {
  const auto* base = static_cast<const std::byte*>(record);
  for (const RowCheck& c : checks)
    for (std::uint16_t e = 0; e < c.Count; ++e) {
      const std::byte* at = base + c.Offset + e * c.Stride;
      if (!CheckHolds(c, at, sets) && !f(*c.Row, static_cast<const void*>(at))) return false;
    }
  return true;
}

// A record type's checks grouped for asking first whether all of them hold: the whole-number
// bounds by how their fields are stored, every entry of a stated array its own bound, so that
// a record in the common case costs a tight loop of loads and comparisons per storage kind;
// the texts a scan answers (RowCheck::Scan) by the words covering their fields, taken together:
// words without a byte above 7 bits answer for every one of them at once, and only a record
// whose words hold one asks them each; the other checks (listed values, decimals, the other
// texts) as they stand. Only a record where one does not hold is walked row by row, in the
// statement's order, for what lies outside.
struct Bound {
  std::size_t Offset;
  std::int64_t Lo, Hi;
};
struct ScannedTexts {
  std::vector<std::size_t> Words;  // where each word of eight covering their fields begins
  std::vector<RowCheck> Texts;
};
struct GroupedChecks {
  std::array<std::vector<Bound>, 6> Spans;  // by Storage, I8 .. U32
  ScannedTexts Scanned;
  std::vector<RowCheck> Others;
};

// Whether a text check is answered by the words covering its field: a scan and a field of a
// word at least, so that no word reaches past the field.
bool ScannedByWords(const RowCheck& c) {
  return c.How == RowCheck::Way::Text && c.Quick != RowCheck::Scan::None && c.Row->Spot.Size >= 8;
}

void AddScanned(ScannedTexts& s, const RowCheck& c) {
  s.Texts.push_back(c);
  const std::size_t size = c.Row->Spot.Size;
  for (std::uint16_t e = 0; e < c.Count; ++e) {
    const std::size_t at = c.Offset + e * c.Stride;
    for (std::size_t w = 0; w + 8 < size; w += 8) s.Words.push_back(at + w);
    s.Words.push_back(at + size - 8);
  }
}

GroupedChecks GroupChecks(std::span<const RowCheck> checks) {
  GroupedChecks g;
  for (const RowCheck& c : checks) {
    if (ScannedByWords(c)) {
      AddScanned(g.Scanned, c);
      continue;
    }
    if (c.How != RowCheck::Way::Span) {
      g.Others.push_back(c);
      continue;
    }
    for (std::uint16_t e = 0; e < c.Count; ++e)
      g.Spans[static_cast<std::size_t>(c.Kind)].push_back({c.Offset + e * c.Stride, c.Lo, c.Hi});
  }
  return g;
}

template <Storage K>
[[gnu::always_inline]] inline bool BoundsHold(const std::byte* base, const std::vector<Bound>& bounds) {
  bool holds = true;
  for (const Bound& b : bounds) {
    const std::int64_t v = WholeAs<K>(base + b.Offset);
    holds &= v >= b.Lo && v <= b.Hi;
  }
  return holds;
}

bool EachHolds(const std::byte* base, const std::vector<RowCheck>& checks, const CharSets& sets) {
  for (const RowCheck& c : checks)
    for (std::uint16_t e = 0; e < c.Count; ++e)
      if (!CheckHolds(c, base + c.Offset + e * c.Stride, sets)) return false;
  return true;
}

[[gnu::always_inline]] inline std::uint64_t WordAt(const std::byte* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

[[gnu::always_inline]] inline bool ScannedHold(const std::byte* base, const ScannedTexts& s, const CharSets& sets) {
  const std::size_t* at = s.Words.data();
  const std::size_t n = s.Words.size();
  std::uint64_t all = 0, more = 0;
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    all |= WordAt(base + at[i]);
    more |= WordAt(base + at[i + 1]);
  }
  if (i < n) all |= WordAt(base + at[i]);
  return !word_scan::HighBytes(all | more) || EachHolds(base, s.Texts, sets);
}

bool AllChecksHold(const void* record, const GroupedChecks& g, const CharSets& sets) {
  const auto* base = static_cast<const std::byte*>(record);
  if (!(BoundsHold<Storage::I8>(base, g.Spans[0]) & BoundsHold<Storage::U8>(base, g.Spans[1]) &
        BoundsHold<Storage::I16>(base, g.Spans[2]) & BoundsHold<Storage::U16>(base, g.Spans[3]) &
        BoundsHold<Storage::I32>(base, g.Spans[4]) & BoundsHold<Storage::U32>(base, g.Spans[5])))
    return false;
  return ScannedHold(base, g.Scanned, sets) && EachHolds(base, g.Others, sets);
}

template <class R>
const GroupedChecks& GroupedRecordChecks() {
  static const GroupedChecks grouped = GroupChecks(RecordChecks<R>());
  return grouped;
}

// The text checks of a record not in use, grouped the same way: the scanned ones by their
// words, the others as they stand.
struct GroupedTexts {
  ScannedTexts Scanned;
  std::vector<RowCheck> Others;
};

template <class R>
const GroupedTexts& GroupedTextChecks() {
  static const GroupedTexts grouped = [] {
    GroupedTexts g;
    for (const RowCheck& c : RecordTextChecks<R>()) {
      if (ScannedByWords(c))
        AddScanned(g.Scanned, c);
      else
        g.Others.push_back(c);
    }
    return g;
  }();
  return grouped;
}

bool TextChecksHold(const void* record, const GroupedTexts& g, const CharSets& sets) {
  const auto* base = static_cast<const std::byte*>(record);
  return ScannedHold(base, g.Scanned, sets) && EachHolds(base, g.Others, sets);
}

// Whether the six texts of the digital contact at `record` lie inside, as readers take them.
bool DigitContactTextsAsReadHold(const void* record) {
  const auto* base = static_cast<const std::byte*>(record);
  for (std::size_t k = kDigitContactTextsFrom; k < kDigitContactRows.size(); ++k)
    if (!Inside(kDigitContactRows[k], base + kDigitContactRows[k].Spot.Offset)) return false;
  return true;
}
// The same answered by the scan of their fields for a byte 0xFF, compiled, and asked of the
// texts only where it finds one.
[[gnu::always_inline]] inline bool DigitContactTextsHold(const void* record) {
  return !TextsMayEnd<kDigitContactRows, kDigitContactTextsFrom>(
             record, std::make_index_sequence<kDigitContactRows.size() - kDigitContactTextsFrom>()) ||
         DigitContactTextsAsReadHold(record);
}
// The numbers and the texts of the digital contact at `record`, every row known when compiling.
[[gnu::always_inline]] inline bool DigitContactRowsHold(const void* record) {
  return AllInside<kDigitContactNumberRows>(record, std::make_index_sequence<kDigitContactNumberRows.size()>()) &&
         DigitContactTextsHold(record);
}

// Calls visit(record, checks) for every record the statement asks about: every single record
// and every made slot of every list the radio carries, a record in use with its statement's
// checks, a record not in use with its text rows' alone (every text a codeplug keeps is in
// the radio's form, whatever its record's use); stops when visit returns false. A record where
// every check holds is not visited. The slots past the made ones hold their fresh-start
// records, which lie inside: a table costs the slots a file or an edit reached, never its
// capacity.
template <class F>
void ForEachStatedRecord(const Codeplug& cp, StatedParts parts, const CharSets& sets, F&& visit) {
  bool going = true;
  const auto one = [&](const auto& record, std::span<const RowCheck> checks) {
    if (going && !checks.empty()) going = visit(static_cast<const void*>(&record), checks);
  };
  const auto single = [&](const auto& record) {
    one(record, RecordChecks<std::remove_cvref_t<decltype(record)>>());
  };
  const auto list = [&](const auto& table, std::span<const RowCheck> checks, std::span<const RowCheck> textChecks,
                        auto allInside, auto textsInside) {
    if ((checks.empty() && textChecks.empty()) || !going) return;
    for (const auto& record : table.Head()) {
      const void* at = static_cast<const void*>(&record);
      bool inUse = true;
      if constexpr (requires { InUse(record); }) inUse = InUse(record);
      if (inUse ? checks.empty() || allInside(at) : textChecks.empty() || textsInside(at)) continue;
      if (!(going = visit(at, inUse ? checks : textChecks))) return;
    }
  };
  const auto own = [&](const auto& table) {
    using Record = typename std::remove_cvref_t<decltype(table.Head())>::value_type;
    const GroupedChecks& grouped = GroupedRecordChecks<Record>();
    const GroupedTexts& texts = GroupedTextChecks<Record>();
    list(
        table, RecordChecks<Record>(), RecordTextChecks<Record>(),
        [&](const void* record) { return AllChecksHold(record, grouped, sets); },
        [&](const void* record) { return TextChecksHold(record, texts, sets); });
  };
  // Half a million records, each asked inline: the rows compiled, no call per record.
  if (parts.DigitContacts)
    for (const Contacts& record : cp.DigitContacts.Head()) {
      const bool inUse = InUse(record);
      if (inUse ? DigitContactRowsHold(&record) : DigitContactTextsHold(&record)) continue;
      if (!(going = visit(static_cast<const void*>(&record), inUse ? DigitContactChecks() : DigitContactTextChecks())))
        return;
    }
  if (!parts.Others) return;
  const RadioData& r = cp.RadioData;
  single(r.Tone5Data);
  single(r.DTMFData);
  single(r.Tone2Data);
  single(r.option);
  single(r.alert_Information);
  single(r.OneKeyData);
  single(cp.ToneTip);
  single(cp.Aprs);
  single(cp.OptionalEx);
  single(cp.TalkAlias);
  one(cp.GpsExampleText, GpsTextChecks());
  own(cp.Channels);
  own(cp.SelfCode);
  own(cp.Zones);
  own(cp.ScanLists);
  own(cp.CBs);
  own(cp.Contacts);
  own(cp.RoamZones);
  own(cp.EMGCodes);
  own(cp.ZoneBars);
  own(cp.AmChannels);
  own(cp.Arc4Keys);
  own(cp.PreSMS);
  own(cp.FmChannels);
  own(cp.GCallList);
  own(cp.EMGCode32);
  // The offsets' made entries, each a decimal compared where it lies.
  for (const double& offset : cp.AutoRepFreqs.Head())
    if (going && !Inside(kAutoRepOffsetRows[0], &offset) && !(going = visit(static_cast<const void*>(&offset), AutoRepOffsetChecks())))
      return;
  own(cp.RoamChannels);
  own(cp.Tone2Decodes);
}

}  // namespace

std::span<const StatedField> DigitContactStatement() { return kDigitContactRows; }

std::span<const StatedField> GpsTextStatement() { return kGpsTextRows; }

std::span<const StatedField> AutoRepOffsetStatement() { return kAutoRepOffsetRows; }

bool DigitContactHolds(const void* record) { return DigitContactRowsHold(record); }

std::vector<TakenValue> TakeOutsideStatement(const Codeplug& cp, StatedParts parts) {
  std::vector<TakenValue> taken;
  const CharSets sets;
  ForEachStatedRecord(cp, parts, sets, [&](const void* record, std::span<const RowCheck> checks) {
    EachOutside(record, checks, sets, [&](const StatedField& row, const void* at) {
      taken.push_back(TakenInside(row, at));
      return true;
    });
    return true;
  });
  return taken;
}

std::optional<RefusedField> FirstOutsideStatement(const Codeplug& cp, StatedParts parts) {
  std::optional<RefusedField> first;
  const CharSets sets;
  ForEachStatedRecord(cp, parts, sets, [&](const void* record, std::span<const RowCheck> checks) {
    return EachOutside(record, checks, sets, [&](const StatedField& row, const void* at) {
      first = RefusedField{at, row.Spot.Size};
      return false;
    });
  });
  return first;
}

std::string OutsideStatementText(const Codeplug& cp, RefusedField field) {
  std::string value;
  const CharSets sets;
  ForEachStatedRecord(cp, {}, sets, [&](const void* record, std::span<const RowCheck> checks) {
    return EachOutside(record, checks, sets, [&](const StatedField& row, const void* at) {
      if (at != field.At) return true;
      value = TakenInside(row, at).From;
      return false;
    });
  });
  return OutsideValueText(value);
}

std::string OutsideValueText(const std::string& value) { return GetLangTextWith(kOutsideStatementText, {value}); }

}  // namespace tz
