// The signalling code lists: the 5-tone (9), 2-tone (10) and DTMF (11) encode codes of the
// radio record. The codes' other settings are not part of the lists; the references that
// channels and quick calls hold to these codes are tested by those lists' own passes.
#include <algorithm>
#include <optional>

#include "core/lang.h"
#include "core/lookups.h"
#include "core/signal_lookups.h"
#include "lists/csv_list_parts.h"
#include "platform/numbers.h"

namespace tz {
namespace {

using T5 = ::tz::Tone5Info;
using T2 = ::tz::tone2inf;
using TD = DTMFCodeEntry;

// The signalling codes live in the radio record.
void KeepRadioData(KeptTables& k) { k.Keep<&Codeplug::RadioData>(); }

// The stored symbols of a code as they stand, at most `max` of them.
ValueError ReadSymbols(std::string_view cell, std::size_t max, CpText& symbols) {
  const Parsed<CpText> v = RecordTextValue(TrimNullView(cell), max, TextFit::Refuse);
  if (!v) return v.Error;
  symbols = v.Value;
  return ValueError::None;
}

// What a 2-tone tone holds: a 16-bit word of tenths of a hertz. The tone length is a byte of
// milliseconds. What they may hold within that is the statement's.
constexpr double kMaxTwoTone = 6553.5;

// ---- 5-tone codes.

std::vector<CsvColumn<T5>> Tone5Columns() {
  std::vector<CsvColumn<T5>> c;
  c.push_back(KeyColumn<T5>(60053, 0, "OPTION"));
  auto tones = KeyColumn<T5>(60079, 1, "OPTION");
  tones.Text = [](const T5& r) { return FieldText(r.Tones); };
  tones.Needed = true;
  tones.Read = [](T5& r, std::string_view cell) {
    // The symbols are stored as they stand; the count is that of the whole text.
    CpText t;
    if (const ValueError e = ReadSymbols(cell, decltype(r.Tones)::kSize, t); e != ValueError::None) return e;
    r.Tones.Assign(t);
    r.ToneCount = static_cast<std::uint8_t>(t.size());
    r.Valid = t.empty() ? 0 : 1;
    return ValueError::None;
  };
  c.push_back(tones);
  auto standard = KeyColumn<T5>(60061, 2, "OPTION");
  // A standard without a name (one the radio holds past the named ones) is written as its
  // number, so that it reads back as itself and the statement decides whether it is taken.
  standard.Text = [](const T5& r) {
    std::string name = ToneStandardName(r.ToneSet);
    return name.empty() ? NumberText(r.ToneSet) : name;
  };
  standard.Read = [](T5& r, std::string_view cell) {
    // The user-defined standard by its name in the file's words; the fixed names as they stand;
    // a whole number as itself; any other text the first standard, as before.
    const std::string t = TrimNull(cell);
    if (t == CsvLangText(3102)) {
      r.ToneSet = static_cast<std::uint8_t>(ToneStandardFromName(GetLangText(3102)));
      return ValueError::None;
    }
    const std::int16_t named = ToneStandardFromName(t);
    if (named != 0 || t.empty() || t == ToneStandardName(0)) {
      r.ToneSet = static_cast<std::uint8_t>(named);
      return ValueError::None;
    }
    if (const ValueError e = ReadNumberField(r.ToneSet, cell); e != ValueError::NotANumber) return e;
    r.ToneSet = 0;
    return ValueError::None;
  };
  c.push_back(standard);
  auto time = KeyColumn<T5>(60080, 3, "OPTION");
  time.Text = [](const T5& r) { return NumberText(r.ToneLong); };
  time.Read = [](T5& r, std::string_view cell) {
    return ReadTestedNumber<std::uint8_t>(r.ToneLong, cell, 70);
  };
  c.push_back(time);
  auto show = KeyColumn<T5>(60305, 4, "OPTION");
  show.Text = [](const T5& r) { return FieldText(r.ToneShow); };
  // The radio keeps the name one byte per character: a name with a two-byte character is
  // refused here, where its line is known, not when the radio is written.
  show.Read = [](T5& r, std::string_view cell) {
    decltype(r.ToneShow) name;
    if (const ValueError e = ReadPaddedText(name, cell); e != ValueError::None) return e;
    if (HasDoubleByte(name.View())) return ValueError::DoubleByte;
    r.ToneShow = name;
    return ValueError::None;
  };
  c.push_back(show);
  return c;
}

RecordAccess<T5> Tone5Records() {
  return {[](const Codeplug& c) { return std::span<const T5>(c.RadioData.Tone5Data.Tone5Info); },
          [](Codeplug& c) { return std::span<T5>(c.RadioData.Tone5Data.Tone5Info); },
          &KeepRadioData};
}

void InitTone5(std::span<T5> t) {
  T5 blank{};
  blank.ToneLong = 70;
  blank.Tones.Assign("");
  blank.ToneShow.Assign("");
  std::fill(t.begin(), t.end(), blank);
  for (std::size_t i = 0; i < t.size(); ++i) t[i].ID = static_cast<std::int16_t>(i + 1);
}

// ---- 2-tone codes.

std::vector<CsvColumn<T2>> Tone2Columns() {
  std::vector<CsvColumn<T2>> c;
  c.push_back(KeyColumn<T2>(60053, 0, "OPTION"));
  auto first = KeyColumn<T2>(60054, 1, "OPTION");
  first.Text = [](const T2& r) { return DecimalText(r.FirstTone, 1); };
  first.Needed = true;
  first.Read = [](T2& r, std::string_view cell) {
    r.Valid = 0;
    if (EmptyCell(cell)) return ValueError::None;
    const Parsed<double> v = DecimalValue(cell, 0, kMaxTwoTone);
    if (!v) return v.Error;
    r.FirstTone = v.Value;
    r.Valid = 1;
    return ValueError::None;
  };
  c.push_back(first);
  auto second = KeyColumn<T2>(60055, 2, "OPTION");
  second.Text = [](const T2& r) { return DecimalText(r.SecondTone, 1); };
  // A code of one tone has 0 as its second.
  second.Read = [](T2& r, std::string_view cell) {
    r.SecondTone = 0;
    if (EmptyCell(cell)) return ValueError::None;
    const Parsed<double> v = DecimalValue(cell, 0, kMaxTwoTone);
    if (!v) return v.Error;
    r.SecondTone = v.Value;
    return ValueError::None;
  };
  c.push_back(second);
  auto show = KeyColumn<T2>(60304, 3, "OPTION");
  show.Text = [](const T2& r) { return FieldText(r.ToneShow); };
  show.Read = [](T2& r, std::string_view cell) { return ReadPaddedText(r.ToneShow, cell); };
  c.push_back(show);
  return c;
}

RecordAccess<T2> Tone2Records() {
  return {[](const Codeplug& c) { return std::span<const T2>(c.RadioData.Tone2Data.tone2inf); },
          [](Codeplug& c) { return std::span<T2>(c.RadioData.Tone2Data.tone2inf); },
          &KeepRadioData};
}

void InitTone2(std::span<T2> t) {
  T2 blank{};
  blank.ToneShow.Assign("");
  std::fill(t.begin(), t.end(), blank);
  for (std::size_t i = 0; i < t.size(); ++i) t[i].ID = static_cast<std::int16_t>(i + 1);
}

// ---- DTMF codes.

std::vector<CsvColumn<TD>> DtmfColumns() {
  std::vector<CsvColumn<TD>> c;
  c.push_back(KeyColumn<TD>(20030, 0));
  auto code = KeyColumn<TD>(1602, 1);
  // The stored symbols, cut to the digits that count.
  code.Text = [](const TD& r) {
    const CpText digits = LeftOfTrim(r.Code.Raw(), r.Length);
    return RecordText(digits);
  };
  code.Needed = true;
  code.Read = [](TD& r, std::string_view cell) {
    CpText t;
    if (const ValueError e = ReadSymbols(cell, decltype(r.Code)::kSize, t); e != ValueError::None) return e;
    r.Code.Assign(t);
    r.Length = static_cast<std::int16_t>(t.size());
    return ValueError::None;
  };
  c.push_back(code);
  return c;
}

RecordAccess<TD> DtmfRecords() {
  return {[](const Codeplug& c) { return std::span<const TD>(c.RadioData.DTMFData.DTMFEncInfo); },
          [](Codeplug& c) { return std::span<TD>(c.RadioData.DTMFData.DTMFEncInfo); },
          &KeepRadioData};
}

// Every record line of the DTMF list ends with a comma.
class DtmfPart : public CsvRecordsPart<TD> {
 public:
  DtmfPart()
      : CsvRecordsPart({DtmfColumns(), DtmfRecords(), kDtmfCodeCount, 1, [](const TD& r) { return r.Length > 0; },
                        [](std::span<TD> t) {
                          TD blank{};
                          blank.Code.Assign("");
                          std::fill(t.begin(), t.end(), blank);
                        },
                        nullptr, 0, [] { return EntryStatement<DTMFData, TD>("DTMFEncInfo"); }}) {}
  bool RecordLine(std::int32_t n, std::string& line) const override {
    if (!CsvRecordsPart::RecordLine(n, line)) return false;
    line.push_back(',');
    return true;
  }
};

}  // namespace

std::unique_ptr<CsvListPart> MakeTone5CodeList() {
  return std::make_unique<CsvRecordsPart<T5>>(
      CsvRecordsPart<T5>::Rules{Tone5Columns(), Tone5Records(), kTone5CodeCount, 1, &ValidRecord<T5>, &InitTone5,
                                nullptr, 0, [] { return EntryStatement<Tone5Data, T5>("Tone5Info"); }});
}
std::unique_ptr<CsvListPart> MakeTone2CodeList() {
  return std::make_unique<CsvRecordsPart<T2>>(
      CsvRecordsPart<T2>::Rules{Tone2Columns(), Tone2Records(), kTone2CodeCount, 1, &ValidRecord<T2>, &InitTone2,
                                nullptr, 0, [] { return EntryStatement<Tone2Data, T2>("tone2inf"); }});
}
std::unique_ptr<CsvListPart> MakeDtmfCodeList() { return std::make_unique<DtmfPart>(); }

}  // namespace tz
