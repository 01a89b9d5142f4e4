// The APRS settings list (19): the one APRS record as one line of 177 columns under its
// header, without a record-number column. An import starts from the working record, so
// the fields the file has no column for keep their values.
#include <stdexcept>
#include <utility>

#include "lists/csv_list_parts.h"
#include "platform/numbers.h"

namespace tz {
namespace {

using A = APRS_Information;

// What the fields hold in the codeplug file: most are one byte; a few two bytes (16-bit
// fields), the talk groups 24 bits.
constexpr std::int64_t kByte = 255;
constexpr std::int64_t kTwoBytes = INT16_MAX;
constexpr std::int64_t kTalkGroup = 16777215;

// A number column of a field reached through `Get`, from 0 to `Max`.
template <auto Get, std::int64_t Max = kByte>
CsvColumn<A> NumberColumn() {
  CsvColumn<A> c;
  c.Text = [](const A& r) { return NumberText(Get(r)); };
  c.Read = [](A& r, std::string_view cell) { return ReadNumberField(Get(r), cell, 0, Max); };
  return c;
}
template <auto Member>
constexpr auto Field = [](auto& r) -> auto& { return r.*Member; };

template <auto Member, std::int64_t Max = kByte>
CsvColumn<A> Number() {
  return NumberColumn<Field<Member>, Max>();
}
template <auto Member>
CsvColumn<A> AprsTextColumn() {
  CsvColumn<A> c;
  c.Text = [](const A& r) { return FieldText(r.*Member); };
  c.Read = [](A& r, std::string_view cell) { return ReadPaddedText(r.*Member, cell); };
  return c;
}
// A frequency in MHz, 0 for none.
template <auto Get>
CsvColumn<A> Frequency() {
  CsvColumn<A> c;
  c.Text = [](const A& r) { return DoubleText(Get(r)); };
  c.Read = [](A& r, std::string_view cell) {
    const Parsed<double> v = DecimalValue(cell, 0, kMaxChannelMHz);
    if (v) Get(r) = v.Value;
    return v.Error;
  };
  return c;
}

CsvColumn<A> Titled(CsvColumn<A> c, std::int32_t key, std::string suffix = {}) {
  c.Key = key;
  c.Suffix = std::move(suffix);
  return c;
}
CsvColumn<A> Named(CsvColumn<A> c, std::string_view fixed, std::string suffix = {}) {
  c.Fixed = fixed;
  c.Suffix = std::move(suffix);
  return c;
}

// A column naming the channel of a report entry.
CsvColumn<A> ReportChannel(CsvColumn<A> c) {
  c.Refs = RefBit(Ref::AprsReportChannel);
  return c;
}

// The digital report entries: channel, slot, talk group and call type of each.
template <std::size_t... I>
void AddReports(std::vector<CsvColumn<A>>& c, std::index_sequence<I...>) {
  (..., (c.push_back(ReportChannel(Named(NumberColumn<[](auto& r) -> auto& { return r.DigiUpChan[I]; }, kTwoBytes>(),
                                         "channel", std::to_string(I + 1)))),
         c.push_back(Named(NumberColumn<[](auto& r) -> auto& { return r.DigiAprsSlot[I]; }>(), "slot",
                           std::to_string(I + 1))),
         c.push_back(Named(NumberColumn<[](auto& r) -> auto& { return r.DigiUpId1[I]; }, kTalkGroup>(), "Aprs Tg",
                           std::to_string(I + 1))),
         c.push_back(Named(NumberColumn<[](auto& r) -> auto& { return r.DigiUpAttr1[I]; }>(), "Call Type",
                           std::to_string(I + 1)))));
}

// The receive call-sign list: enable flag, call sign and SSID of each row.
template <std::size_t... I>
void AddCallFilters(std::vector<CsvColumn<A>>& c, std::index_sequence<I...>) {
  const auto call = []<std::size_t J>() {
    CsvColumn<A> col;
    col.Text = [](const A& r) { return FieldText(r.AprsCallFilter[J].CallSign); };
    col.Read = [](A& r, std::string_view cell) { return ReadKeptText(r.AprsCallFilter[J].CallSign, cell); };
    return col;
  };
  (..., (c.push_back(Titled(NumberColumn<[](auto& r) -> auto& { return r.AprsCallFilter[I].CallEn; }>(), 299977,
                            std::to_string(I + 1))),
         c.push_back(Titled(call.template operator()<I>(), 299978, std::to_string(I + 1))),
         c.push_back(Titled(NumberColumn<[](auto& r) -> auto& { return r.AprsCallFilter[I].CallSsid; }>(), 299979,
                            std::to_string(I + 1)))));
}

template <std::size_t... I>
void AddTypeFilters(std::vector<CsvColumn<A>>& c, std::index_sequence<I...>) {
  (..., c.push_back(Titled(NumberColumn<[](auto& r) -> auto& { return r.AprsRxTypeFilter(I); }>(),
                           299985 + static_cast<std::int32_t>(I))));
}

// The eight frequencies, numbered from 0. Their digit stands inside the quotes of the title:
// older files put it after the closing quote, which the splitter reads as the same title but
// a spreadsheet keeps the quotes of (the header reads both, MatchHeader).
template <std::size_t... I>
void AddFrequencies(std::vector<CsvColumn<A>>& c, std::index_sequence<I...>) {
  (..., c.push_back(Titled(Frequency<[](auto& r) -> auto& { return r.AprsFreq[I]; }>(), 29917, std::to_string(I))));
}

std::vector<CsvColumn<A>> AprsColumns() {
  std::vector<CsvColumn<A>> c;
  c.push_back(Titled(Number<&A::AprsTxSpace>(), 29935));
  c.push_back(Titled(Number<&A::AprsFixTime>(), 29936));
  c.push_back(Titled(Number<&A::AprsRoamSet>(), 29953));
  c.push_back(Titled(Number<&A::FixPoinsion>(), 29938));
  c.push_back(Named(Number<&A::LatiDegree>(), "LatiDegree"));
  c.push_back(Named(Number<&A::LatiMinInt>(), "LatiMinInt"));
  c.push_back(Named(Number<&A::LatiMinMark>(), "LatiMinMark"));
  c.push_back(Titled(Number<&A::LatiKind>(), 29947));
  c.push_back(Named(Number<&A::LongtiDegree>(), "LongtiDegree"));
  c.push_back(Named(Number<&A::LongtiMinInt>(), "LongtiMinInt"));
  c.push_back(Named(Number<&A::LongtiMinMark>(), "LongtiMinMark"));
  c.push_back(Titled(Number<&A::LongtiKind>(), 29948));
  AddReports(c, std::make_index_sequence<kAprsReportCount>());
  c.push_back(Titled(Number<&A::DigiUpId, kTalkGroup>(), 29916));
  c.push_back(Titled(Number<&A::DigiUpAttr>(), 29952));
  c.push_back(Titled(Number<&A::AprsBsEnWait>(), 29954));
  c.push_back(Titled(Number<&A::AprsBeep>(), 29937));
  c.push_back(Titled(AprsTextColumn<&A::DestAdd>(), 29906));
  c.push_back(Titled(Number<&A::DestId>(), 29943));
  c.push_back(Titled(AprsTextColumn<&A::SourceAdd>(), 29907));
  c.push_back(Titled(Number<&A::SourceId>(), 29944));
  c.push_back(Titled(AprsTextColumn<&A::GpsTable>(), 29909));
  c.push_back(Titled(AprsTextColumn<&A::GpsIcon>(), 29910));
  c.push_back(Titled(AprsTextColumn<&A::GateAdd>(), 29908));
  c.push_back(Titled(AprsTextColumn<&A::AprsTxText>(), 29911));
  c.push_back(Titled(Frequency<Field<&A::AprsTxFreq>>(), 29905));
  CsvColumn<A> delay;
  // Stored in steps of 20 ms, written in milliseconds.
  delay.Text = [](const A& r) { return NumberText(std::int64_t{r.AprsTxDelay} * 20); };
  delay.Read = [](A& r, std::string_view cell) {
    std::int16_t ms = 0;
    if (const ValueError e = ReadNumberField(ms, cell, 0, kByte * 20); e != ValueError::None) return e;
    r.AprsTxDelay = static_cast<std::int16_t>(RoundHalfEven(ms / 20.0));
    return ValueError::None;
  };
  c.push_back(Titled(delay, 29931));
  c.push_back(Titled(Number<&A::AprsTxCdt>(), 29932));
  c.push_back(Titled(Number<&A::AprsCtc>(), 29933));
  c.push_back(Titled(Number<&A::AprsDcs, kTwoBytes>(), 29934));
  CsvColumn<A> prewave;
  // Stored in steps of 10 ms, written in milliseconds.
  prewave.Text = [](const A& r) { return NumberText(r.AprsPrewave * 10); };
  prewave.Read = [](A& r, std::string_view cell) {
    std::int16_t ms = 0;
    if (const ValueError e = ReadNumberField(ms, cell, 0, kByte * 10); e != ValueError::None) return e;
    r.AprsPrewave = static_cast<std::uint8_t>(RoundHalfEven(ms / 10.0));
    return ValueError::None;
  };
  c.push_back(Titled(prewave, 29946));
  c.push_back(Titled(Number<&A::AprsTxPower>(), 29945));
  CsvColumn<A> zero;
  zero.Text = [](const A&) { return std::string("0"); };
  c.push_back(Titled(zero, 29955));
  AddCallFilters(c, std::make_index_sequence<kAprsCallFilterCount>());
  AddTypeFilters(c, std::make_index_sequence<kAprsTypeFilterCount>());
  AddFrequencies(c, std::make_index_sequence<kAprsFreqCount>());
  // The import's field of a column is its file column; the constant column is not read.
  for (std::size_t i = 0; i < c.size(); ++i) c[i].Field = c[i].Read ? static_cast<std::int16_t>(i + 1) : -1;
  return c;
}

class AprsPart : public CsvRecordsPart<A> {
 public:
  AprsPart()
      : CsvRecordsPart({AprsColumns(),
                        {[](const Codeplug& c) { return std::span<const A>(&c.Aprs, 1); },
                         [](Codeplug& c) { return std::span<A>(&c.Aprs, 1); },
                         [](KeptTables& k) { k.Keep<&Codeplug::Aprs>(); }},
                        1, 1, nullptr, nullptr}) {}
  // The import starts from the working record: a field without a column keeps its value.
  void InitListTemp() override {
    temp_ = TempRoom(1);
    temp_[0] = Live().Aprs;
  }
};

}  // namespace

std::unique_ptr<CsvListPart> MakeAprsList() { return std::make_unique<AprsPart>(); }

}  // namespace tz
