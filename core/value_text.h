#pragma once
// The value texts of the field kinds, both ways: a stored value shown as text, and a text
// read back into a value with its check. The grids, the editors, the CSV lists and the
// exports convert through these functions so that a value reads the same everywhere and a
// text that one of them writes is one the others take.
//
// Shared rules of the readers (text -> value):
// - The text is first cleaned with TrimNull (blanks around it and everything from a NUL
//   dropped), except where a function says otherwise.
// - A number is what IsNumber accepts ("." as decimal point whatever the locale); whole
//   numbers round half to even. A value outside the accepted range is refused, never
//   clamped: clamping is the caller's rule where a feature asks for one.
// - A word (a choice) is compared exactly and case-sensitively with the language texts in
//   the order its table gives; the first equal one wins.
// Texts are UTF-8; record texts are converted from and to the data code page here.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fixed_text.h"
#include "platform/text_scans.h"

namespace tz {

// Why a text was refused.
enum class ValueError : std::uint8_t {
  None,
  NotANumber,  // a number was expected (the empty text included)
  OutOfRange,  // a number outside the field's range
  NoSuchText,  // a word that no choice of the field has
  BadForm,     // a text of the wrong form (a tone, a code with a symbol it cannot hold)
  TooLong,     // a text longer than the field
  NotInCodePage,  // a text with a character the data code page cannot hold
  ControlCharacter,  // a name holding a line end, a tab or another control character
  Missing,     // no value where the record needs one (an empty cell)
  DoubleByte,  // a character of two bytes in a text the radio keeps one byte per character
  OutsideBand,  // a receive frequency outside the bands the radio receives on
};

// The result of reading a text: the value, or why there is none.
template <class T>
struct Parsed {
  T Value{};
  ValueError Error = ValueError::None;
  explicit operator bool() const { return Error == ValueError::None; }
  static Parsed Fail(ValueError e) { return Parsed{T{}, e}; }
};

// ---- Whole numbers.

std::string NumberText(std::int64_t value);
// A number rounded half to even, within [min, max].
Parsed<std::int64_t> NumberValue(std::string_view text, std::int64_t min, std::int64_t max);

// ---- Fixed decimals (frequencies in MHz, times in tenths of a second, tones in Hz).

// The value with exactly `decimals` decimals ("#0.00000" for 5).
std::string DecimalText(double value, int decimals);
// A number within [min, max] (no rounding).
Parsed<double> DecimalValue(std::string_view text, double min, double max);

// A frequency in MHz as "#0.00000"; read back as any number above 0 (the band and raster
// checks of the editors come after, in core/frequency.h).
std::string FrequencyText(double mhz, int decimals = 5);
Parsed<double> FrequencyValue(std::string_view text);
// The same up to `maxMhz`: what a frequency field holds (a kHz or Hz figure is refused).
Parsed<double> FrequencyValue(std::string_view text, double maxMhz);

// A value stored in tenths shown as "#0.0" (scan times, the custom CTCSS tone).
std::string TenthsText(std::int64_t tenths);
// The number x 10 rounded half to even, within [min, max] tenths.
Parsed<std::int64_t> TenthsValue(std::string_view text, std::int64_t min, std::int64_t max);

// ---- Choices: a field stored as a small number and shown as a word.

struct Choice {
  std::int32_t Value;
  std::int32_t Key;  // language key (section OTHER) of its text
};
// The words of a field. A value not listed shows the text of `OtherValue` when
// `HasOther`, else the empty text.
struct ChoiceTexts {
  std::vector<Choice> Choices;
  bool HasOther = false;
  std::int32_t OtherValue = 0;

  // Values 0 .. count - 1 shown as keys base .. base + count - 1.
  static ChoiceTexts Run(std::int32_t base, std::int32_t count);
  // The listed values; every other value shows as `other`.
  static ChoiceTexts WithOther(std::initializer_list<Choice> choices, std::int32_t other);
};
std::string ChoiceText(const ChoiceTexts& choices, std::int64_t value);
// The language key of that text; 0 for the empty text.
std::int32_t ChoiceKey(const ChoiceTexts& choices, std::int64_t value);
// The value of the first choice whose text equals the cleaned text; NoSuchText otherwise.
Parsed<std::int32_t> ChoiceValue(const ChoiceTexts& choices, std::string_view text);
// The same where a text no choice has stands for the rest: the value whose text shows for
// unlisted values (0 for a table without one).
std::int32_t ChoiceValueOrOther(const ChoiceTexts& choices, std::string_view text);

// The choice tables of the field kinds that several lists share.
namespace choices {
// Channel type: 0 digital, 1 analog, 2 digital + analog, 3 analog + digital.
const ChoiceTexts& ChannelType();
const ChoiceTexts& Power();       // 0 low .. 3 turbo
const ChoiceTexts& Bandwidth();   // 0 narrow, 1 wide
const ChoiceTexts& CallType();    // contacts: 0 private, 1 group, 2 all call
const ChoiceTexts& OnOff();       // 1 on; any other value off
const ChoiceTexts& Signalling();  // channel signalling (RPGA): 0 off, 1 DTMF, 2 2-tone, 3 5-tone
const ChoiceTexts& Squelch();     // squelch condition (SQLCON): 0 .. 4
const ChoiceTexts& PttId();       // 0 off, 1 .. 3
const ChoiceTexts& Slot();        // time slot as the grids show it: 0 slot 1, 1 slot 2, 2 auto
const ChoiceTexts& FmScan();      // FM and AM channels: 0 off, 1 on
}  // namespace choices

// ---- Field kinds stored as whole numbers, for column tables.

enum class FieldKind : std::uint8_t {
  Number,      // decimal whole number
  Counted,     // stored from 0, shown from 1
  Choice,      // a word of `Choices`
  Tenths,      // stored in tenths, shown "#0.0"
  Times10,     // shown ten times the stored value; read back divided by 10, truncated
  ColourCode,  // 0..15 as a number; another stored value shows text 11912
  Slot,        // a DMR time slot as a number: 1 "2", any other value "1"
  Hex,         // upper-case hex of `Digits` digits
};
struct IntFormat {
  FieldKind Kind = FieldKind::Number;
  std::int64_t Min = 0;  // range of the stored value a text may give
  std::int64_t Max = 0;
  const ChoiceTexts* Choices = nullptr;  // Choice
  int Digits = 0;                        // Hex
};
std::string IntText(const IntFormat& format, std::int64_t value);
Parsed<std::int64_t> IntValue(const IntFormat& format, std::string_view text);

// ---- Squelch tones (receive and transmit tone of a channel).

struct SquelchTone {
  std::int16_t Type = 0;         // 0 none, 1 CTCSS, 2 DCS
  std::int16_t CtcssIndex = 0;   // 0..50 a tone of the table; 51 the custom tone
  std::int16_t DcsCode = 0;      // bits 0..8 the octal code, bit 9 inverted
  std::int16_t CustomCtcss = 0;  // custom tone in tenths of Hz
  bool operator==(const SquelchTone&) const = default;
};
// Text 10050 for none, a CTCSS tone as in the table (the custom tone "#0.0" Hz), a DCS
// code "D023N" or "D023I".
std::string SquelchToneText(const SquelchTone& tone);
// The tone of a text: text 10050, a tone of the table, another number of Hz (the custom
// tone, 0.1 to 3276.7), or "D" with three octal digits and "N" or "I". A custom tone keeps
// the CTCSS index 51; the fields a text does not name come from `current`.
Parsed<SquelchTone> SquelchToneValue(std::string_view text, const SquelchTone& current = {});

// ---- Record texts.

// A record text as readers take it (RTrimNull), in UTF-8.
std::string RecordText(CpView text);
inline std::string RecordText(const CpText& text) { return RecordText(CpView(text)); }
template <std::size_t N>
std::string RecordText(const FixedText<N>& field) {
  return ToUtf8(field.View());
}
// How a text longer than its field is taken.
enum class TextFit : std::uint8_t { Cut, Refuse };
// The data-code-page bytes of a UTF-8 text for a field of `bytes` bytes: cut to the field
// (never inside a double-byte character), or TooLong; NotInCodePage for a text with a
// character the data code page cannot hold (never stored as a substitute). The text is
// not cleaned. Every field a text is read into is one the radio holds, so the text comes in
// the form the radio holds it (RadioTextForm: "я" of code page 1251 as "Я", which the radio
// would take for the text's end), noted where CellTextsTakenInto points.
Parsed<CpText> RecordTextValue(std::string_view utf8, std::size_t bytes, TextFit fit);
// A text that RecordTextValue took in the radio's form: the text it was given (`Given`, a view
// of the caller's text, which tells the caller where it lay), its bytes and the bytes taken.
struct TakenRecordText {
  std::string_view Given;
  CpText From;
  CpText To;
};
// Where RecordTextValue notes each text it takes in the radio's form; nothing is noted while
// it is null (the list import points it at a line's notes while it reads the line).
std::vector<TakenRecordText>*& CellTextsTakenInto();
// Whether the data-code-page bytes `bytes` hold a byte the radio ends its texts at (0x00 or
// 0xFF), looked for a word at a time: a text without one holds no character that ends the
// radio's texts (HasTextEnd of platform/codepage.h), so it needs no other form. A text of the
// code page 936 never holds 0xFF, nor one of ASCII; most texts pay a few instructions.
inline bool HoldsTextEndByte(std::string_view bytes) {
  const auto ending = [](std::uint64_t w) { return word_scan::ZeroBytes(w) | word_scan::FfBytes(w); };
  const char* p = bytes.data();
  const std::size_t n = bytes.size();
  if (n >= 8) {
    std::uint64_t w;
    for (std::size_t i = 0; i + 8 < n; i += 8) {
      std::memcpy(&w, p + i, 8);
      if (ending(w)) return true;
    }
    std::memcpy(&w, p + n - 8, 8);
    return ending(w) != 0;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(p[i]) == 0x00 || static_cast<unsigned char>(p[i]) == 0xFF) return true;
  return false;
}

// ---- Signalling codes (DTMF): stored symbols 0-9, A-D, E (shown "*") and F (shown "#").

std::string DtmfText(CpView storedCode);
// The stored code of a typed one of at most `maxSymbols` symbols; BadForm for any other
// character, TooLong for a longer code.
Parsed<CpText> DtmfValue(std::string_view text, std::size_t maxSymbols);

}  // namespace tz
