// The lists of one value per record: the prefab SMS texts (6), the FM channels (7), the
// auto-repeater offsets (16) and the AM channels (20).
#include <limits>
#include <span>
#include <vector>

#include "core/field_values.h"
#include "core/formatters.h"
#include "core/lang.h"
#include "lists/csv_list_parts.h"
#include "platform/numbers.h"

namespace tz {
namespace {

template <class R>
CsvColumn<R> ShortListColumn(std::int32_t key, std::int16_t field, std::string (*text)(const R&),
                 ValueError (*read)(R&, std::string_view) = nullptr, bool needed = false) {
  CsvColumn<R> c;
  c.Key = key;
  c.Field = field;
  c.Text = text;
  c.Read = read;
  c.Needed = needed;
  return c;
}
// The column of a record's own name, by which the other lists' files name it.
template <class R>
CsvColumn<R> OwnNameColumn(CsvColumn<R> c) {
  c.OwnName = true;
  return c;
}

// A frequency cell that decides whether the channel is used: a frequency up to `Max` MHz
// within the channel's band (the FM band of the codeplug's setting, the air band) is stored
// and marks it used; an empty cell leaves the frequency and marks it unused.
template <class R, const double& Max, bool (*InBand)(double)>
ValueError ReadUsedFrequency(R& r, std::string_view cell) {
  r.Valid = 0;
  if (EmptyCell(cell)) return ValueError::None;
  if (const ValueError e = ReadReceiveFrequency(r.RxFre, cell, Max, InBand); e != ValueError::None) return e;
  r.Valid = 1;
  return ValueError::None;
}

// A part over the first 100 entries of a table whose last entry (the VFO) the import
// leaves alone.
template <class R>
class ChannelsPart : public CsvRecordsPart<R> {
 public:
  using CsvRecordsPart<R>::CsvRecordsPart;
  void CopyImportTemp(Codeplug& target, KeptTables&) override {
    const std::span<R> out = this->rules_.Records.Write(target);
    const std::size_t n = std::min<std::size_t>({out.size(), this->temp_.size(), static_cast<std::size_t>(this->rules_.Count)});
    std::copy_n(this->temp_.begin(), n, out.begin());
  }
};

// ---- Auto-repeater offsets.

// The offset of a cell: "<number> KHz" or "<number> MHz", in MHz; a text with neither unit, or
// without a number before it, cannot be taken. What an offset may be (0, or what the offset
// window stores) is the offsets' statement, which the import asks once the cell is stored.
ValueError ReadOffset(double& offset, std::string_view cell) {
  const std::string t = TrimNull(cell);
  std::size_t at = t.find("KHz");
  const bool khz = at != std::string::npos;
  if (!khz) at = t.find("MHz");
  if (at == std::string::npos) return ValueError::BadForm;
  const Parsed<double> v = DecimalValue(std::string_view(t).substr(0, at), std::numeric_limits<double>::lowest(),
                                        std::numeric_limits<double>::max());
  if (!v) return v.Error;
  offset = khz ? v.Value / 1000 : v.Value;
  return ValueError::None;
}

std::vector<StatedField> OffsetStatement() {
  const std::span<const StatedField> rows = AutoRepOffsetStatement();
  return {rows.begin(), rows.end()};
}

CsvRecordsPart<double>::Rules OffsetRules() {
  CsvRecordsPart<double>::Rules rules{
      {ShortListColumn<double>(11800, 0, nullptr),
       ShortListColumn<double>(11801, 1, [](const double& v) { return FreUnitText(v); }, &ReadOffset, true)},
      TableRecords<&Codeplug::AutoRepFreqs>(),
      kAutoRepFreqCount,
      1,
      [](const double& v) { return !FreUnitText(v).empty(); },
      [](std::span<double> t) { std::fill(t.begin(), t.end(), 0.0); }};
  rules.Statement = &OffsetStatement;
  return rules;
}

class OffsetPart : public CsvRecordsPart<double> {
 public:
  OffsetPart() : CsvRecordsPart(OffsetRules()) {
    // An offset its file does not write keeps its number.
    KeyBy([](const double& v) { return FreUnitText(v); }, false);
  }
};

}  // namespace

std::unique_ptr<CsvListPart> MakeSmsList() {
  using R = SMSData;
  return std::make_unique<CsvRecordsPart<R>>(CsvRecordsPart<R>::Rules{
      {ShortListColumn<R>(11200, 0, nullptr), ShortListColumn<R>(
                                      11204, 1, [](const R& r) { return FieldText(r.Context); },
                                      [](R& r, std::string_view cell) {
                                        r.Valid = EmptyCell(cell) ? 0 : 1;
                                        return ReadEndedText(r.Context, cell);
                                      },
                                      true)},
      TableRecords<&Codeplug::PreSMS>(), kSmsCount, 1, &ValidRecord<R>, [](std::span<R> t) {
        for (std::size_t i = 0; i < t.size(); ++i) {
          t[i].ID = static_cast<std::int16_t>(i + 1);
          t[i].Valid = 0;
          t[i].NoteAdd = static_cast<std::int16_t>(i);
        }
      }});
}

std::unique_ptr<CsvListPart> MakeFmChannelList() {
  using R = Fmdata;
  auto part = std::make_unique<ChannelsPart<R>>(CsvRecordsPart<R>::Rules{
      {ShortListColumn<R>(11300, 0, nullptr),
       ShortListColumn<R>(
           11301, 1, [](const R& r) { return FrequencyText(r.RxFre, 3); }, &ReadUsedFrequency<R, kMaxFmMHz, &InFmBand>, true),
       ShortListColumn<R>(
           11302, 2, &ChoiceFieldText<R, &R::Scan, &choices::FmScan>, &ReadChoiceField<R, &R::Scan, &choices::FmScan>)},
      TableRecords<&Codeplug::FmChannels>(), kFmChannelCount - 1, 1, &ValidRecord<R>, [](std::span<R> t) {
        for (std::size_t i = 0; i < t.size(); ++i) {
          t[i].ID = static_cast<std::int16_t>(i + 1);
          t[i].Valid = 0;
          t[i].Scan = 0;
        }
      }});
  // The lines name a channel by its frequency as written.
  part->KeyBy([](const R& r) { return FrequencyText(r.RxFre, 3); }, false);
  return part;
}

std::unique_ptr<CsvListPart> MakeAutoRepOffsetList() { return std::make_unique<OffsetPart>(); }

// The AM file has no record-number column: the first column is recognised but not read,
// so the channels close up: each line that gives a channel takes the next place, and a line
// without a frequency takes none (the file written back has no line for it either).
std::unique_ptr<CsvListPart> MakeAmChannelList() {
  using R = AmChannelData;
  auto part = std::make_unique<ChannelsPart<R>>(CsvRecordsPart<R>::Rules{
      {ShortListColumn<R>(10900, 1, nullptr),
       ShortListColumn<R>(
           10901, 2, [](const R& r) { return FrequencyText(r.RxFre, 4); }, &ReadUsedFrequency<R, kMaxChannelMHz, &InAirBand>,
           true),
       ShortListColumn<R>(
           // A byte in the codeplug file.
           10902, 3, [](const R& r) { return NumberText(r.Scan); },
           // An empty cell is no scan: a line of a number and empty cells gives no channel, and
           // is not refused for its scan cell.
           [](R& r, std::string_view cell) { return ReadTestedNumber(r.Scan, cell, decltype(r.Scan){0}, 0, 255); }),
       OwnNameColumn(ShortListColumn<R>(
           // The name as stored, its trailing blanks included; the splitter drops them again.
           10903, 4, [](const R& r) { return WholeFieldText(r.Name); },
           [](R& r, std::string_view cell) { return ReadWholeFieldName(r.Name, cell); }))},
      TableRecords<&Codeplug::AmChannels>(), kAmChannelCount - 1, 1, &ValidRecord<R>, [](std::span<R> t) {
        // Reset before each file as the FM channels are, so no channel of an earlier
        // import reappears.
        for (std::size_t i = 0; i < t.size(); ++i) {
          t[i] = R{};
          t[i].ID = static_cast<std::int16_t>(i + 1);
        }
      }});
  part->KeyBy(&NameKeyText<R, &R::Name>);
  return part;
}

}  // namespace tz
