/*
 * Turns stored values into the texts people see and edit, and reads such texts back into values.
 * Reading strips the text first, then parses it, then holds it against its limits; a failure comes
 * back as a ValueError inside Parsed rather than as an exception raised here. IntText and IntValue
 * are a pair that picks the conversion from an IntFormat, so a change to how one kind is shown
 * needs the matching change in how it is read. Choice texts come from the language table at each
 * call, so they follow its current contents. The one piece of shared state is the pointer behind
 * CellTextsTakenInto, through which RecordTextValue reports texts it had to alter.
 */
#include "core/value_text.h"

#include <cmath>
#include <optional>

#include "core/ctcss.h"
#include "core/formatters.h"
#include "core/hex_text.h"
#include "core/lang.h"
#include "core/signal_text.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {

namespace {

// TrimNull without a copy: a CSV file has a number in many of its millions of cells.
std::string_view Cleaned(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  // The result is a view into the caller's text, so it must not outlive that text.
  return RTrimNullView(s);
}

// The number of a cleaned text, or why there is none.
Parsed<double> NumberOf(std::string_view cleaned) {
  std::optional<double> v = TryValueOfText(cleaned);
  // Infinity and NaN must stop here: NaN compares false with both limits, so it would pass the
  // range checks further on and reach the cast to an integer.
  if (!v || !std::isfinite(*v)) return Parsed<double>::Fail(ValueError::NotANumber);
  return {*v};
}

Parsed<std::int64_t> WholeInRange(double v, std::int64_t min, std::int64_t max) {
  // Rounding comes before the range check, so with a maximum of 15 the text "15.4" is taken as 15,
  // while "15.6" becomes 16 and is refused.
  const double r = RoundHalfEven(v);
  if (r < static_cast<double>(min) || r > static_cast<double>(max)) return Parsed<std::int64_t>::Fail(ValueError::OutOfRange);
  return {static_cast<std::int64_t>(r)};
}

// Three decimals give "#0.000"; zero or fewer give "#0", without a point.
std::string DecimalPattern(int decimals) { return decimals > 0 ? "#0." + std::string(static_cast<std::size_t>(decimals), '0') : "#0"; }

}  // namespace

// ---- Whole numbers

std::string NumberText(std::int64_t value) { return std::to_string(value); }

Parsed<std::int64_t> NumberValue(std::string_view text, std::int64_t min, std::int64_t max) {
  const Parsed<double> v = NumberOf(Cleaned(text));
  if (!v) return Parsed<std::int64_t>::Fail(v.Error);
  return WholeInRange(v.Value, min, max);
}

// ---- Fixed decimals

std::string DecimalText(double value, int decimals) { return FormatNumber(value, DecimalPattern(decimals)); }

// Unlike NumberValue this does not round: the value is compared and returned as typed, and both
// limits are themselves allowed.
Parsed<double> DecimalValue(std::string_view text, double min, double max) {
  const Parsed<double> v = NumberOf(Cleaned(text));
  if (!v) return v;
  if (v.Value < min || v.Value > max) return Parsed<double>::Fail(ValueError::OutOfRange);
  return v;
}

std::string FrequencyText(double mhz, int decimals) { return DecimalText(mhz, decimals); }

Parsed<double> FrequencyValue(std::string_view text) {
  const Parsed<double> v = NumberOf(Cleaned(text));
  if (!v) return v;
  if (!(v.Value > 0)) return Parsed<double>::Fail(ValueError::OutOfRange);
  return v;
}

Parsed<double> FrequencyValue(std::string_view text, double maxMhz) {
  // The first check has already refused zero and negative numbers; its error is passed on
  // unchanged, and only a good value is held against the maximum, which is itself allowed.
  const Parsed<double> v = FrequencyValue(text);
  if (v && v.Value > maxMhz) return Parsed<double>::Fail(ValueError::OutOfRange);
  return v;
}

std::string TenthsText(std::int64_t tenths) { return FormatNumber(static_cast<double>(tenths) * 0.1, "#0.0"); }

// The limits count tenths, not whole units: "88.54" becomes 885.4, rounds to 885 and is then
// compared with min and max.
Parsed<std::int64_t> TenthsValue(std::string_view text, std::int64_t min, std::int64_t max) {
  const Parsed<double> v = NumberOf(Cleaned(text));
  if (!v) return Parsed<std::int64_t>::Fail(v.Error);
  // Ten times the typed value, taken at the 15 digits the number texts keep, so that
  // "0.3" gives 3 and not 2.9999.
  return WholeInRange(ValueOfText(FormatNumber(v.Value * 10, "0.#########")), min, max);
}

// ---- Choices

ChoiceTexts ChoiceTexts::Run(std::int32_t base, std::int32_t count) {
  ChoiceTexts c;
  // Values count up from 0 along with the keys: Run(12000, 3) pairs 0, 1 and 2 with texts 12000,
  // 12001 and 12002.
  for (std::int32_t v = 0; v < count; ++v) c.Choices.push_back({v, base + v});
  return c;
}

// The other value should be one of the listed values, since ChoiceKey looks up its text in the
// same list and gives 0 when it is not there.
ChoiceTexts ChoiceTexts::WithOther(std::initializer_list<Choice> list, std::int32_t other) {
  ChoiceTexts c;
  c.Choices = list;
  c.HasOther = true;
  c.OtherValue = other;
  return c;
}

std::int32_t ChoiceKey(const ChoiceTexts& choices, std::int64_t value) {
  for (const Choice& c : choices.Choices)
    if (c.Value == value) return c.Key;
  // A stored value outside the list is shown as the other value: a channel type of 9 gets the text
  // of value 1, key 20054. Key 0 means that there is no text.
  if (choices.HasOther)
    for (const Choice& c : choices.Choices)
      if (c.Value == choices.OtherValue) return c.Key;
  return 0;
}

std::string ChoiceText(const ChoiceTexts& choices, std::int64_t value) {
  const std::int32_t key = ChoiceKey(choices, value);
  return key != 0 ? GetLangText(key) : std::string();
}

Parsed<std::int32_t> ChoiceValue(const ChoiceTexts& choices, std::string_view text) {
  const std::string t = TrimNull(text);
  // The whole text must match exactly, in the language now loaded. Where two choices share a text,
  // the earlier one is taken.
  for (const Choice& c : choices.Choices)
    if (GetLangText(c.Key) == t) return {c.Value};
  return Parsed<std::int32_t>::Fail(ValueError::NoSuchText);
}

// For callers that need a value whatever the text says: an unknown text gives the other value, or
// 0 when the list has none.
std::int32_t ChoiceValueOrOther(const ChoiceTexts& choices, std::string_view text) {
  const Parsed<std::int32_t> v = ChoiceValue(choices, text);
  if (v) return v.Value;
  return choices.HasOther ? choices.OtherValue : 0;
}

namespace choices {

const ChoiceTexts& ChannelType() {
  // Built on the first call and shared afterwards, as are the lists below. They hold keys rather
  // than texts, so a change of language does not make them stale.
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 20053}, {1, 20054}, {2, 20055}, {3, 20056}}, 1);
  return c;
}
const ChoiceTexts& Power() {
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 20057}, {1, 20058}, {2, 20059}, {3, 20060}}, 0);
  return c;
}
const ChoiceTexts& Bandwidth() {
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 20061}, {1, 20062}}, 0);
  return c;
}
const ChoiceTexts& CallType() {
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 20550}, {1, 20551}, {2, 20552}}, 0);
  return c;
}
const ChoiceTexts& OnOff() {
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 20050}, {1, 20085}}, 0);
  return c;
}
const ChoiceTexts& Signalling() {
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 20050}, {1, 20063}, {2, 20064}, {3, 20065}}, 0);
  return c;
}
const ChoiceTexts& Squelch() {
  static const ChoiceTexts c =
      ChoiceTexts::WithOther({{0, 20068}, {1, 20069}, {2, 20070}, {3, 20071}, {4, 20072}}, 0);
  return c;
}
const ChoiceTexts& PttId() {
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 20050}, {1, 20073}, {2, 20074}, {3, 20075}}, 0);
  return c;
}
const ChoiceTexts& Slot() {
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 11910}, {1, 11911}, {2, 11912}}, 2);
  return c;
}
const ChoiceTexts& FmScan() {
  static const ChoiceTexts c = ChoiceTexts::WithOther({{0, 21350}, {1, 21351}}, 1);
  return c;
}

}  // namespace choices

// ---- Whole-number field kinds

std::string IntText(const IntFormat& f, std::int64_t v) {
  switch (f.Kind) {
    case FieldKind::Number: return NumberText(v);
    // Stored from 0 and shown from 1; IntValue takes the 1 off again.
    case FieldKind::Counted: return NumberText(v + 1);
    case FieldKind::Choice: return f.Choices ? ChoiceText(*f.Choices, v) : std::string();
    case FieldKind::Tenths: return TenthsText(v);
    case FieldKind::Times10: return NumberText(v * 10);
    // Values outside 0 to 15 show a language text instead of a number, while IntValue accepts only
    // the numbers 0 to 15.
    case FieldKind::ColourCode: return v >= 0 && v <= 15 ? NumberText(v) : GetLangText(11912);
    case FieldKind::Slot: return v == 1 ? "2" : "1";
    case FieldKind::Hex: return HexPad(static_cast<std::int32_t>(v), f.Digits);
  }
  return {};
}

Parsed<std::int64_t> IntValue(const IntFormat& f, std::string_view text) {
  using P = Parsed<std::int64_t>;
  switch (f.Kind) {
    case FieldKind::Number: return NumberValue(text, f.Min, f.Max);
    case FieldKind::Counted: {
      // The limits move up with the shown number: stored limits of 0 and 249 accept "1" to "250".
      const P v = NumberValue(text, f.Min + 1, f.Max + 1);
      return v ? P{v.Value - 1} : v;
    }
    case FieldKind::Choice: {
      if (!f.Choices) return P::Fail(ValueError::NoSuchText);
      const Parsed<std::int32_t> c = ChoiceValue(*f.Choices, text);
      return c ? P{c.Value} : P::Fail(c.Error);
    }
    case FieldKind::Tenths: return TenthsValue(text, f.Min, f.Max);
    case FieldKind::Times10: {
      const Parsed<double> v = NumberOf(Cleaned(text));
      if (!v) return P::Fail(v.Error);
      // The range is widened so that the last digit can be dropped: with limits 0 and 10, "109"
      // passes and gives 10. This also lets in numbers that fall short after the division, such as
      // "41" with a minimum of 5, so the result is checked again below.
      const P whole = WholeInRange(v.Value, f.Min * 10 - 9, f.Max * 10 + 9);
      if (!whole) return whole;
      const std::int64_t tenth = whole.Value / 10;  // truncated toward zero
      if (tenth < f.Min || tenth > f.Max) return P::Fail(ValueError::OutOfRange);
      return {tenth};
    }
    case FieldKind::ColourCode: return NumberValue(text, 0, 15);
    case FieldKind::Slot: {
      const P v = NumberValue(text, 1, 2);
      return v ? P{v.Value - 1} : v;
    }
    case FieldKind::Hex: {
      const std::string t = TrimNull(text);
      // A Digits of 0 sets no limit on the length.
      if (t.empty() || (f.Digits > 0 && t.size() > static_cast<std::size_t>(f.Digits))) return P::Fail(ValueError::BadForm);
      std::int64_t v = 0;
      for (char ch : t) {
        int d = -1;
        if (ch >= '0' && ch <= '9') d = ch - '0';
        else if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
        else if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
        if (d < 0) return P::Fail(ValueError::BadForm);
        v = v * 16 + d;
        // Checked after each digit, so the 64-bit sum cannot overflow however long the text is.
        if (v > 0xFFFFFFFFLL) return P::Fail(ValueError::OutOfRange);
      }
      if (v < f.Min || v > f.Max) return P::Fail(ValueError::OutOfRange);
      return {v};
    }
  }
  return P::Fail(ValueError::BadForm);
}

// ---- Squelch tones

std::string SquelchToneText(const SquelchTone& t) { return ToneText(t.Type, t.CtcssIndex, t.DcsCode, t.CustomCtcss); }

Parsed<SquelchTone> SquelchToneValue(std::string_view text, const SquelchTone& current) {
  using P = Parsed<SquelchTone>;
  const std::string t = TrimNull(text);
  // Starting from the current tone keeps the fields the text says nothing about: switching to type
  // 0, for instance, leaves the stored index and codes as they were.
  SquelchTone tone = current;
  if (t == GetLangText(10050)) {
    tone.Type = 0;
    return {tone};
  }
  if (t.size() == 5 && t[0] == 'D' && (t[4] == 'N' || t[4] == 'I')) {
    std::int16_t code = 0;
    for (int i = 1; i <= 3; ++i) {
      if (t[i] < '0' || t[i] > '7') return P::Fail(ValueError::BadForm);
      // The three digits are octal: "D023N" gives 2 * 8 + 3 = 19.
      code = static_cast<std::int16_t>(code * 8 + (t[i] - '0'));
    }
    tone.Type = 2;
    // Three octal digits reach at most 511, so adding 512 keeps the "I" codes apart from the "N"
    // codes: "D023I" is stored as 531.
    tone.DcsCode = static_cast<std::int16_t>(code + (t[4] == 'I' ? 512 : 0));
    return {tone};
  }
  const auto& table = CtcssTexts();
  for (int i = 0; i < kCtcssCount; ++i) {
    if (table[static_cast<std::size_t>(i)] == t) {
      tone.Type = 1;
      tone.CtcssIndex = static_cast<std::int16_t>(i);
      return {tone};
    }
  }
  // The limits are tenths, 0.1 to 3276.7; the upper one is the largest 16-bit value, which the
  // cast to CustomCtcss below relies on.
  const Parsed<std::int64_t> custom = TenthsValue(t, 1, 32767);
  if (!custom) return P::Fail(custom.Error == ValueError::NotANumber ? ValueError::BadForm : custom.Error);
  // A number that names a tone of the table is that tone ("88.50" is 88.5).
  const std::string shown = TenthsText(custom.Value);
  for (int i = 0; i < kCtcssCount; ++i) {
    if (table[static_cast<std::size_t>(i)] == shown) {
      tone.Type = 1;
      tone.CtcssIndex = static_cast<std::int16_t>(i);
      return {tone};
    }
  }
  tone.Type = 1;
  // An index one past the end of the table marks a tone that is not in it; its value in tenths is
  // then in CustomCtcss.
  tone.CtcssIndex = kCtcssCount;
  tone.CustomCtcss = static_cast<std::int16_t>(custom.Value);
  return {tone};
}

// ---- Record texts

std::string RecordText(CpView text) { return ToUtf8(RTrimNullView(text)); }

Parsed<CpText> RecordTextValue(std::string_view utf8, std::size_t bytes, TextFit fit) {
  std::optional<CpText> exact = FromUtf8Exact(utf8);
  if (!exact) return Parsed<CpText>::Fail(ValueError::NotInCodePage);
  CpText local = std::move(*exact);
  // The length is counted in code page bytes, not in those of the UTF-8 text, so the conversion
  // has to come first.
  if (local.size() > bytes) {
    if (fit == TextFit::Refuse) return Parsed<CpText>::Fail(ValueError::TooLong);
    local = CpText(CutBytes(local, bytes));
  }
  // Tested after the cut, so an end that lay in the part cut off no longer counts.
  if (HoldsTextEndByte(local.Bytes()) && HasTextEnd(local)) {
    CpText form = RadioTextForm(local);
    // The report needs the text both before and after the change, so it must be made before form
    // is moved into local.
    if (std::vector<TakenRecordText>* into = CellTextsTakenInto()) into->push_back({utf8, local, form});
    local = std::move(form);
  }
  return {std::move(local)};
}

// Returns the pointer itself by reference, so a caller can install a list and later set it back to
// null, which turns reporting off. The list stays the caller's and must live as long as it is
// installed; the pointer is one for the whole program, not one per thread.
std::vector<TakenRecordText>*& CellTextsTakenInto() {
  static std::vector<TakenRecordText>* into = nullptr;
  return into;
}

// ---- Signalling codes

std::string DtmfText(CpView storedCode) { return DtmfCodeToText(RTrimNullView(storedCode)); }

Parsed<CpText> DtmfValue(std::string_view text, std::size_t maxSymbols) {
  const std::string t = TrimNull(text);
  for (char ch : t) {
    // Lower-case letters are refused, not converted. An empty text passes and is handed on as an
    // empty code.
    const bool ok = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'D') || ch == '*' || ch == '#';
    if (!ok) return Parsed<CpText>::Fail(ValueError::BadForm);
  }
  if (t.size() > maxSymbols) return Parsed<CpText>::Fail(ValueError::TooLong);
  return {DtmfTextToCode(t)};
}

}  // namespace tz
