// The signalling code lists: the 5-tone (9), 2-tone (10) and DTMF (11) encode codes of the
// radio record. The codes' other settings are not part of the lists; the references that
// channels and quick calls hold to these codes are tested by those lists' own passes.
#include <algorithm>
#include <optional>

#include "core/lookups.h"
#include "core/signal_lookups.h"
#include "lists/csv_list_parts.h"
#include "platform/numbers.h"

namespace tz {
namespace {

using T5 = ::tz::Tone5Info;
using T2 = ::tz::tone2inf;
using TD = DTMFCodeEntry;

template <class R>
bool InUseRecord(const R& r) {
  return r.Valid > 0;
}

// A column titled by a key of the given section.
template <class R>
CsvColumn<R> Column(std::int32_t key, std::int16_t field, std::string_view section = "OTHER") {
  CsvColumn<R> c;
  c.Key = key;
  c.Field = field;
  c.Section = section;
  return c;
}

// A tested number within [lo, hi] (outside limited to the nearer end); nothing for a text
// that is not a number.
std::optional<double> LimitedNumber(std::string_view cell, double lo, double hi) {
  const std::optional<double> v = TryValueOfText(TrimNull(cell));
  if (!v) return std::nullopt;
  return std::clamp(*v, lo, hi);
}

// ---- 5-tone codes.

std::vector<CsvColumn<T5>> Tone5Columns() {
  std::vector<CsvColumn<T5>> c;
  c.push_back(Column<T5>(60053, 0, "OPTION"));
  auto tones = Column<T5>(60079, 1, "OPTION");
  tones.Text = [](const T5& r) { return FieldText(r.Tones); };
  tones.Read = [](T5& r, std::string_view cell) {
    // The symbols are stored as they stand; the count is that of the whole text.
    const CpText t = FromUtf8(TrimNull(cell));
    if (t.size() > 255) return false;
    r.Tones.Assign(t);
    r.ToneCount = static_cast<std::uint8_t>(t.size());
    r.Valid = t.empty() ? 0 : 1;
    return true;
  };
  c.push_back(tones);
  auto standard = Column<T5>(60061, 2, "OPTION");
  standard.Text = [](const T5& r) { return ToneStandardName(r.ToneSet); };
  standard.Read = [](T5& r, std::string_view cell) {
    r.ToneSet = static_cast<std::uint8_t>(ToneStandardFromName(TrimNull(cell)));
    return true;
  };
  c.push_back(standard);
  auto time = Column<T5>(60080, 3, "OPTION");
  time.Text = [](const T5& r) { return NumberText(r.ToneLong); };
  time.Read = [](T5& r, std::string_view cell) {
    const std::optional<double> v = LimitedNumber(cell, 30, 100);
    r.ToneLong = v ? static_cast<std::uint8_t>(RoundHalfEven(*v)) : 70;
    return true;
  };
  c.push_back(time);
  auto show = Column<T5>(60305, 4, "OPTION");
  show.Text = [](const T5& r) { return FieldText(r.ToneShow); };
  show.Read = [](T5& r, std::string_view cell) {
    ReadPaddedText(r.ToneShow, cell);
    return true;
  };
  c.push_back(show);
  return c;
}

RecordAccess<T5> Tone5Records() {
  return {[](const Codeplug& c) { return std::span<const T5>(c.RadioData.Tone5Data.Tone5Info); },
          [](Codeplug& c) { return std::span<T5>(c.RadioData.Tone5Data.Tone5Info); }};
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
  c.push_back(Column<T2>(60053, 0, "OPTION"));
  auto first = Column<T2>(60054, 1, "OPTION");
  first.Text = [](const T2& r) { return DecimalText(r.FirstTone, 1); };
  first.Read = [](T2& r, std::string_view cell) {
    const std::optional<double> v = LimitedNumber(cell, 288, 3106);
    if (v) r.FirstTone = *v;
    r.Valid = v ? 1 : 0;
    return true;
  };
  c.push_back(first);
  auto second = Column<T2>(60055, 2, "OPTION");
  second.Text = [](const T2& r) { return DecimalText(r.SecondTone, 1); };
  second.Read = [](T2& r, std::string_view cell) {
    r.SecondTone = LimitedNumber(cell, 288, 3106).value_or(0);
    return true;
  };
  c.push_back(second);
  auto show = Column<T2>(60304, 3, "OPTION");
  show.Text = [](const T2& r) { return FieldText(r.ToneShow); };
  show.Read = [](T2& r, std::string_view cell) {
    ReadPaddedText(r.ToneShow, cell);
    return true;
  };
  c.push_back(show);
  return c;
}

RecordAccess<T2> Tone2Records() {
  return {[](const Codeplug& c) { return std::span<const T2>(c.RadioData.Tone2Data.tone2inf); },
          [](Codeplug& c) { return std::span<T2>(c.RadioData.Tone2Data.tone2inf); }};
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
  c.push_back(Column<TD>(20030, 0));
  auto code = Column<TD>(1602, 1);
  // The stored symbols, cut to the digits that count.
  code.Text = [](const TD& r) { return RecordText(LeftOfTrim(CpView::OfBytes(r.Code.Raw()), r.Length)); };
  code.Read = [](TD& r, std::string_view cell) {
    const CpText t = FromUtf8(TrimNull(cell));
    if (t.size() > static_cast<std::size_t>(INT16_MAX)) return false;
    r.Code.Assign(t);
    r.Length = static_cast<std::int16_t>(t.size());
    return true;
  };
  c.push_back(code);
  return c;
}

RecordAccess<TD> DtmfRecords() {
  return {[](const Codeplug& c) { return std::span<const TD>(c.RadioData.DTMFData.DTMFEncInfo); },
          [](Codeplug& c) { return std::span<TD>(c.RadioData.DTMFData.DTMFEncInfo); }};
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
                        }}) {}
  bool RecordLine(std::int32_t n, std::string& line) const override {
    if (!CsvRecordsPart::RecordLine(n, line)) return false;
    line.push_back(',');
    return true;
  }
};

}  // namespace

std::unique_ptr<CsvListPart> MakeTone5CodeList() {
  return std::make_unique<CsvRecordsPart<T5>>(
      CsvRecordsPart<T5>::Rules{Tone5Columns(), Tone5Records(), kTone5CodeCount, 1, &InUseRecord<T5>, &InitTone5});
}
std::unique_ptr<CsvListPart> MakeTone2CodeList() {
  return std::make_unique<CsvRecordsPart<T2>>(
      CsvRecordsPart<T2>::Rules{Tone2Columns(), Tone2Records(), kTone2CodeCount, 1, &InUseRecord<T2>, &InitTone2});
}
std::unique_ptr<CsvListPart> MakeDtmfCodeList() { return std::make_unique<DtmfPart>(); }

}  // namespace tz
