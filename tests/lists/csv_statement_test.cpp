// The CSV way in keeps to the statement of what each field may hold: a cell is checked once
// its column has stored it (after the column's conversion), a value outside refuses the file
// naming its line and column and leaves the data as they were, and what the statement holds
// is taken. Three views: a list of the tests' own over entries of an array of a stated
// record (hand-written files), every stated field that a real list carries (found through
// the lists' own export), and the program's own export of a codeplug holding values at the
// ends, which imports back to the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/field_values.h"
#include "core/fields.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "lists/csv_list_parts.h"
#include "platform/numbers.h"
#include "tests/common/statement_walk.h"
#include "tests/lists/lists_fixture.h"

namespace tz {

// A record of the tests' own, held in an array of a record with a statement: every form of
// value a statement gives (a flag, a range with a fresh-start value outside it, a listed set,
// a text of some characters, a decimal).
struct SampleEntry {
  std::uint8_t Valid;
  std::uint8_t Flag;
  std::int16_t Level;
  std::int16_t Kind;
  FixedText<8> Code;
  double Tone;
};
struct SampleHolder {
  std::array<SampleEntry, 4> Entries;
  SampleEntry Single;
};
template <>
struct RecordFields<SampleEntry> {
  static constexpr auto list = FieldList(TZ_FIELD(SampleEntry, Valid), TZ_FIELD(SampleEntry, Flag),
                                         TZ_FIELD(SampleEntry, Level), TZ_FIELD(SampleEntry, Kind),
                                         TZ_FIELD(SampleEntry, Code), TZ_FIELD(SampleEntry, Tone));
};
template <>
struct RecordFields<SampleHolder> {
  static constexpr auto list = FieldList(TZ_FIELD(SampleHolder, Entries), TZ_FIELD(SampleHolder, Single));
};

namespace {
constexpr std::array<std::int32_t, 3> kCsvSampleKinds = {1, 4, 9};
}  // namespace

TZ_STATEMENT(SampleHolder, {
    {"Entries.Flag", Flag()},
    {"Entries.Level", Range(-5, 30).OrFresh(99)},
    {"Entries.Kind", Listed(kCsvSampleKinds)},
    {"Entries.Code", TextValues(TextChars::Hex, 6)},
    {"Entries.Tone", DecimalRange(67.0, 254.1)},
    // Not an entry of the array: the list of entries does not take it.
    {"Single.Level", Range(0, 1)},
})

namespace test {
// Named apart from the other test files, which a batched build compiles with this one.
namespace csv_statement {

std::array<SampleEntry, 4>& Samples() {
  static std::array<SampleEntry, 4> samples{};
  return samples;
}

SampleEntry UnusedSample() {
  SampleEntry e{};
  e.Level = 99;
  e.Kind = 1;
  e.Code.Assign("");
  e.Tone = 67.0;
  return e;
}

// A part whose "Shift" cell is kept as the line is read and stored into the level at the
// line's end, as a channel's transmit frequency becomes its shift.
class ShiftingPart : public CsvRecordsPart<SampleEntry> {
 public:
  using CsvRecordsPart::CsvRecordsPart;
  ValueError ParseListLine(std::int32_t recordNo, std::int16_t field, std::string_view cell) override {
    if (field != 6) return CsvRecordsPart::ParseListLine(recordNo, field, cell);
    std::int16_t shift = 0;
    if (const ValueError e = ReadTestedNumber<std::int16_t>(shift, cell, 0); e != ValueError::None) return e;
    shift_ = shift;
    return ValueError::None;
  }
  ValueError EndRecord(std::int32_t recordNo, std::int16_t&) override {
    if (shift_ != 0 && TempRecord(recordNo)) temp_[static_cast<std::size_t>(recordNo - 1)].Level = shift_;
    shift_ = 0;
    return ValueError::None;
  }
  std::int16_t DerivedField(const StatedField& row) const override { return row.Name == "Entries.Level" ? 6 : -1; }

 private:
  std::int16_t shift_ = 0;
};

// Record n is sample n; the level is counted from 1 in the file (a column that converts), or
// given as a shift that the line's end stores.
std::unique_ptr<CsvListPart> SamplePart() {
  using S = SampleEntry;
  std::vector<CsvColumn<S>> c(7);
  c[0].Fixed = "No";
  c[0].Field = 0;
  c[1].Fixed = "Flag";
  c[1].Field = 1;
  c[1].Text = [](const S& r) { return NumberText(r.Flag); };
  c[1].Read = [](S& r, std::string_view cell) {
    r.Valid = 1;
    return ReadNumberField(r.Flag, cell);
  };
  c[2].Fixed = "Level";
  c[2].Field = 2;
  c[2].Text = [](const S& r) { return NumberText(r.Level + 1); };
  c[2].Read = [](S& r, std::string_view cell) {
    return ReadIntField(r.Level, cell, {FieldKind::Counted, INT16_MIN, INT16_MAX - 1}, r.Level);
  };
  c[3].Fixed = "Kind";
  c[3].Field = 3;
  c[3].Text = [](const S& r) { return NumberText(r.Kind); };
  c[3].Read = [](S& r, std::string_view cell) { return ReadTestedNumber<std::int16_t>(r.Kind, cell, r.Kind); };
  c[4].Fixed = "Code";
  c[4].Field = 4;
  c[4].Text = [](const S& r) { return FieldText(r.Code); };
  c[4].Read = [](S& r, std::string_view cell) { return ReadPaddedText(r.Code, cell); };
  c[5].Fixed = "Tone";
  c[5].Field = 5;
  c[5].Text = [](const S& r) { return DecimalText(r.Tone, 1); };
  c[5].Read = [](S& r, std::string_view cell) { return ReadFrequencyField(r.Tone, cell, 6553.5); };
  c[6].Fixed = "Shift";
  c[6].Field = 6;
  c[6].Text = [](const S&) { return std::string(); };
  RecordAccess<S> samples{[](const Codeplug&) { return std::span<const S>(Samples()); },
                          [](Codeplug&) { return std::span<S>(Samples()); }, [](KeptTables&) {}};
  return std::make_unique<ShiftingPart>(CsvRecordsPart<S>::Rules{
      c, samples, 4, 1, [](const S& r) { return r.Valid > 0; },
      [](std::span<S> t) { std::fill(t.begin(), t.end(), UnusedSample()); }, nullptr, 0,
      [] { return EntryStatement<SampleHolder, SampleEntry>("Entries"); }});
}

class CsvStatementTest : public ListsTest {
 protected:
  void TearDown() override {
    for (auto& [k, part] : saved_) SwapCsvListPart(k, std::move(part));
    saved_.clear();
    ListsTest::TearDown();
  }
  void Use(int k, std::unique_ptr<CsvListPart> part) { saved_.emplace_back(k, SwapCsvListPart(k, std::move(part))); }
  // The refusal shown for a cell: the file, its line and its column (from 1).
  static std::string Where(int line, int column) {
    return "values.csv, line " + std::to_string(line) + ": Column " + std::to_string(column) + " (";
  }
  std::vector<std::pair<int, std::unique_ptr<CsvListPart>>> saved_;
};

TEST_F(CsvStatementTest, AnEntryOfAnArrayTakesTheRowsStatedForEveryEntry) {
  const std::vector<StatedField> rows = EntryStatement<SampleHolder, SampleEntry>("Entries");
  std::vector<std::string> names;
  for (const StatedField& r : rows) {
    names.emplace_back(r.Name);
    EXPECT_EQ(r.Spot.Count, 1) << r.Name;
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Entries.Flag", "Entries.Level", "Entries.Kind", "Entries.Code",
                                             "Entries.Tone"}));
  EXPECT_EQ(rows[1].Spot.Offset, offsetof(SampleEntry, Level));
  EXPECT_EQ(rows[4].Spot.Offset, offsetof(SampleEntry, Tone));
  EXPECT_TRUE((EntryStatement<SampleHolder, SampleEntry>("Entrie").empty()));
}

// Each cell a hand-written file gives, on the third line after a line the file takes: inside
// the statement it is stored, outside it the file is refused naming the line and column,
// and nothing of the file reaches the data.
TEST_F(CsvStatementTest, HandWrittenCellsAreCheckedAgainstTheStatementAfterTheirConversion) {
  Use(kListTone5Codes, SamplePart());
  struct Case {
    std::vector<std::string> Cells;  // No, Flag, Level (from 1), Kind, Code, Tone, Shift
    int Refused;                     // the column refused, 0: taken
    std::string Why;                 // a word of the refusal
  };
  const std::vector<Case> cases = {
      {{"2", "1", "31", "9", "09AF", "254.1", ""}, 0, ""},
      {{"2", "0", "-4", "1", "", "67", ""}, 0, ""},
      {{"2", "1", "100", "4", "0123AB", "100", ""}, 0, ""},  // 99: the fresh-start level
      {{"2", "2", "1", "1", "1", "100", ""}, 2, "outside"},
      {{"2", "255", "1", "1", "1", "100", ""}, 2, "outside"},
      {{"2", "1", "32", "1", "1", "100", ""}, 3, "outside"},
      {{"2", "1", "-5", "1", "1", "100", ""}, 3, "outside"},
      {{"2", "1", "99", "1", "1", "100", ""}, 3, "outside"},
      {{"2", "1", "1", "5", "1", "100", ""}, 4, "outside"},
      {{"2", "1", "1", "0", "1", "100", ""}, 4, "outside"},
      {{"2", "1", "1", "1", "12*4", "100", ""}, 5, "form"},
      {{"2", "1", "1", "1", "1#", "100", ""}, 5, "form"},
      {{"2", "1", "1", "1", "1-2", "100", ""}, 5, "form"},
      {{"2", "1", "1", "1", "1.2", "100", ""}, 5, "form"},
      {{"2", "1", "1", "1", "1+2", "100", ""}, 5, "form"},
      {{"2", "1", "1", "1", "1 2", "100", ""}, 5, "form"},
      {{"2", "1", "1", "1", "G1", "100", ""}, 5, "form"},
      {{"2", "1", "1", "1", "ab", "100", ""}, 5, "form"},
      {{"2", "1", "1", "1", "1234567", "100", ""}, 5, "longer"},
      {{"2", "1", "1", "1", "1", "66.9", ""}, 6, "outside"},
      {{"2", "1", "1", "1", "1", "254.2", ""}, 6, "outside"},
      {{"2", "1", "1", "1", "1", "100", "30"}, 0, ""},
      {{"2", "1", "1", "1", "1", "100", "31"}, 7, "outside"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& cell : c.Cells) line += (line.empty() ? "" : ",") + cell;
    SCOPED_TRACE(line);
    Samples().fill(UnusedSample());
    Samples()[3].Valid = 1;
    Samples()[3].Flag = 1;
    const auto before = Samples();
    ImportTextAndApply(kListTone5Codes, UserFile({"No,Flag,Level,Kind,Code,Tone,Shift", "1,0,1,4,7,88.5,", line}));
    if (c.Refused == 0) {
      ASSERT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
      const SampleEntry& e = Samples()[1];
      EXPECT_EQ(e.Flag, std::stoi(c.Cells[1]));
      EXPECT_EQ(e.Level, c.Cells[6].empty() ? std::stoi(c.Cells[2]) - 1 : std::stoi(c.Cells[6]));
      EXPECT_EQ(e.Kind, std::stoi(c.Cells[3]));
      EXPECT_EQ(e.Code.Text(), FromUtf8(c.Cells[4]));
      EXPECT_EQ(e.Tone, TryValueOfText(c.Cells[5]).value_or(-1));  // "." whatever the locale
      EXPECT_EQ(Samples()[0].Level, 0);
      EXPECT_EQ(Samples()[3].Valid, 0);  // the file replaced the list
      continue;
    }
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find(Where(3, c.Refused)), std::string::npos) << Shown()[0];
    EXPECT_NE(Shown()[0].find(c.Why), std::string::npos) << Shown()[0];
    EXPECT_FALSE(Flagged(kListTone5Codes));
    EXPECT_EQ(std::memcmp(&Samples(), &before, sizeof before), 0);
  }
}

// ---- The real lists' cells that were taken whatever they held.

// Whether the statement `rows` refuses a record given what `set` gives it.
template <class R>
bool Refuses(const std::vector<StatedField>& rows, void (*set)(R&)) {
  R none{}, given{};
  set(given);
  return ChangedOutside(rows, &none, &given) != ValueError::None;
}

// Hand-written files (a byte-order mark, CR LF) giving the one-bit columns of a channel and
// the APRS type filters 2, and the code texts characters no code holds: each is refused at
// its line and column when the statement of its field refuses the value, taken as the open
// takes it when the statement holds it (whatever the rows stated when this runs).
TEST_F(CsvStatementTest, CellsOnceTakenWhateverTheyHeldFollowTheStatement) {
  const auto channelFile = [](std::int32_t key, const std::string& value) {
    return UserFile({Line({T(10000), T(20001), T(20010), T(key)}), Line({"1", "Flags", "438.50000", "1"}),
                     Line({"2", "Flags 2", "439.50000", value})});
  };
  const auto dtmfFile = [](const std::string& code) {
    return UserFile({Line({T(20030), T(1602)}), Line({"1", "0123456789ABCDEF"}), Line({"2", code})});
  };
  const auto fiveFile = [](const std::string& code) {
    const auto opt = [](std::int32_t key) { return GetLangText(key, "OPTION"); };
    return UserFile({Line({opt(60053), opt(60079)}), Line({"1", "0123456789ABCDEF"}), Line({"2", code})});
  };
  struct Case {
    int List;
    std::string Text;
    bool Refused;
    int Column;
  };
  using CH = ChannelData;
  const auto channels = OwnStatement<CH>();
  const auto dtmf = EntryStatement<DTMFData, DTMFCodeEntry>("DTMFEncInfo");
  const auto five = EntryStatement<Tone5Data, Tone5Info>("Tone5Info");
  std::vector<Case> cases = {
      {kListChannels, channelFile(20159, "2"), Refuses<CH>(channels, [](CH& c) { c.roam_forbid = 2; }), 4},
      {kListChannels, channelFile(20159, "255"), Refuses<CH>(channels, [](CH& c) { c.roam_forbid = 255; }), 4},
      {kListChannels, channelFile(19904, "2"), Refuses<CH>(channels, [](CH& c) { c.ExtFlag1 = 2; }), 4},
      {kListChannels, channelFile(19905, "2"), Refuses<CH>(channels, [](CH& c) { c.ExtFlag2 = 2; }), 4},
      {kListChannels, channelFile(19906, "2"), Refuses<CH>(channels, [](CH& c) { c.ChannelAlias = 2; }), 4},
      {kListChannels, channelFile(20154, "9"), Refuses<CH>(channels, [](CH& c) { c.DigiAprsUpNum = 8; }), 4},
  };
  for (int i = 0; i < kAprsTypeFilterCount; ++i) {
    APRS_Information given = Live().Aprs;
    given.AprsRxTypeFilter(i) = 2;
    cases.push_back({kListAprs, UserFile({Line({T(299985 + i)}), Line({"2"})}),
                     ChangedOutside(OwnStatement<APRS_Information>(), &Live().Aprs, &given) != ValueError::None, 1});
  }
  for (const std::string code : {"12*4", "1#", "1-2", "1.2", "1+2", "1 2", "G1"}) {
    const DTMFCodeEntry none{};
    DTMFCodeEntry given{};
    given.Code.Assign(FromUtf8(code));
    given.Length = static_cast<std::int16_t>(code.size());
    cases.push_back({kListDtmfCodes, dtmfFile(code), ChangedOutside(dtmf, &none, &given) != ValueError::None, 2});
  }
  for (const std::string code : {"1-2", "1+2", "1 2"}) {
    const Tone5Info none{};
    Tone5Info given{};
    given.Valid = 1;
    given.Tones.Assign(FromUtf8(code));
    given.ToneCount = static_cast<std::uint8_t>(code.size());
    cases.push_back({kListTone5Codes, fiveFile(code), ChangedOutside(five, &none, &given) != ValueError::None, 2});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    const std::string before = ListFileBytes(c.List);
    ImportTextAndApply(c.List, c.Text);
    if (!c.Refused) {
      EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
      EXPECT_TRUE(Flagged(c.List));
      continue;
    }
    ASSERT_EQ(Shown().size(), 1u);
    // The APRS list has one record, on the line after its header.
    EXPECT_NE(Shown()[0].find(Where(c.List == kListAprs ? 2 : 3, c.Column)), std::string::npos) << Shown()[0];
    EXPECT_FALSE(Flagged(c.List));
    EXPECT_EQ(ListFileBytes(c.List), before);
  }
}

// ---- Values that have no word of their own, and frequencies of 0.

// Hand-written channel files giving record 2 a cell in one column: a stated value without a
// word of its own is read from its number (a choice as itself, a list slot not in use counted
// from 1, a receive frequency of 0, no frequency set); a value the statement refuses, or a
// tone of a kind that has no text, is refused at its line and column.
TEST_F(CsvStatementTest, ChannelCellsReadNumbersBackAndRefuseWhatTheStatementRefuses) {
  using CH = ChannelData;
  struct Case {
    std::int32_t Key;  // the column's title
    std::string Cell;
    int Refused;  // the column refused (3 the receive frequency, 4 the one under test), 0: taken
    double (*Field)(const CH&);
    double Value;
  };
  const auto type = [](const CH& c) { return static_cast<double>(c.Type); };
  const auto rxTone = [](const CH& c) { return static_cast<double>(c.Dec_Type); };
  const auto txTone = [](const CH& c) { return static_cast<double>(c.Enc_Type); };
  const auto scan = [](const CH& c) { return static_cast<double>(c.ScanList); };
  const auto group = [](const CH& c) { return static_cast<double>(c.GroupID); };
  const auto rx = [](const CH& c) { return c.RX_Fre; };
  const std::vector<Case> cases = {
      {20020, "3", 0, type, 3},
      {20020, T(20056), 0, type, 3},
      {20020, "4", 4, type, 0},
      {20020, "-1", 4, type, 0},
      {20020, "70000", 4, type, 0},  // past the field's 16 bits
      {20020, "Kind", 4, type, 0},
      {20023, "?3", 4, rxTone, 0},
      {20024, "?-1", 4, txTone, 0},
      {20024, "D023N", 0, txTone, 2},
      {20036, "250", 0, scan, 249},  // scan list 250, not in use
      {20036, "7", 0, scan, 0},      // the name of scan list 1
      {20036, "1", 0, scan, 0},
      {20036, "251", 0, scan, 255},  // names no list: none, as a name that finds nothing
      {20036, T(20089), 0, scan, 255},
      {20037, "250", 0, group, 250},  // group list 250, not in use
      {20037, T(20089), 0, group, 0},
      {20010, "0.00000", 0, rx, 0},
      {20010, "-0", 0, rx, 0},
      {20010, "-0.00001", 3, rx, 0},
      {20010, "1000", 3, rx, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Key) + " " + c.Cell);
    ASSERT_TRUE(InitAllData());
    // Scan list 1 in use under a name that is a number: a name is found before a number.
    for (auto& s : Live().ScanLists) s.Valid = 0;
    for (auto& g : Live().GCallList) g.Valid = 0;
    // Its member, channel 1, keeps its name through the file, so the list stays in use.
    ScanList& named = Live().ScanLists[0];
    named.Valid = 1;
    named.Name.AssignEnded("7"_cp);
    named.CH_Count = 1;
    named.CH_Index[0] = 0;
    Live().Channels[0].Valid = 1;
    Live().Channels[0].Name.AssignEnded("First"_cp);
    const bool rxColumn = c.Key == 20010;
    const std::string header = rxColumn ? Line({T(10000), T(20001), T(20010)})
                                        : Line({T(10000), T(20001), T(20010), T(c.Key)});
    const std::string second =
        rxColumn ? Line({"2", "Second", c.Cell}) : Line({"2", "Second", "439.50000", c.Cell});
    const std::string file =
        UserFile({header, rxColumn ? Line({"1", "First", "438.50000"}) : Line({"1", "First", "438.50000", ""}), second});
    const std::string before = ListFileBytes(kListChannels);
    ImportTextAndApply(kListChannels, file);
    if (c.Refused == 0) {
      ASSERT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
      const CH& ch = std::as_const(Live().Channels)[1];
      EXPECT_EQ(ch.Valid, 1);
      EXPECT_EQ(c.Field(ch), c.Value);
      EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
      continue;
    }
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find(Where(3, c.Refused)), std::string::npos) << Shown()[0];
    EXPECT_FALSE(Flagged(kListChannels));
    EXPECT_EQ(ListFileBytes(kListChannels), before);
  }
}

// What the channel list writes for values without a word of their own, and that the file
// gives them back (or is refused where the value lies outside the statement).
TEST_F(CsvStatementTest, ChannelValuesWithoutAWordAreWrittenAsTheirNumbers) {
  ASSERT_TRUE(InitAllData());
  for (auto& s : Live().ScanLists) s.Valid = 0;
  for (auto& g : Live().GCallList) g.Valid = 0;
  ChannelData& ch = Live().Channels[0];
  ch.Valid = 1;
  ch.RX_Fre = 0;
  ch.Type = 4;  // outside: no word, and not the word of 1 either
  ch.Dec_Type = 3;
  ch.Enc_Type = 1;
  ch.Enc_CTCSS = 1;
  ch.ScanList = 249;
  ch.GroupID = 250;
  const std::vector<std::string> lines = ExportLines(kListChannels);
  ASSERT_GE(lines.size(), 2u);
  const std::string& line = lines[1];
  for (const std::string cell : {"\"0.00000\"", "\"4\"", "\"?3\"", "\"67.0\"", "\"250\""})
    EXPECT_NE(line.find("," + cell + ","), std::string::npos) << cell << " in " << line;
  EXPECT_EQ(line.find(T(20089)), std::string::npos) << line;

  // Inside the statement again, the file gives the channel back as it was.
  ch.Type = 3;
  ch.Dec_Type = 2;
  ch.Dec_DCS = 531;
  const ChannelData kept = ch;
  const std::string file = ListFileBytes(kListChannels);
  ImportTextAndApply(kListChannels, file);
  ASSERT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
  const ChannelData& back = std::as_const(Live().Channels)[0];
  EXPECT_EQ(back.RX_Fre, 0);
  EXPECT_EQ(back.Type, kept.Type);
  EXPECT_EQ(back.Dec_Type, 2);
  EXPECT_EQ(back.Dec_DCS, 531);
  EXPECT_EQ(back.ScanList, 249);
  EXPECT_EQ(back.GroupID, 250);
  EXPECT_EQ(ListFileBytes(kListChannels), file);
}

// A channel naming a list slot not in use keeps it when another list alone is imported: the
// reference travels through the apply as the slot's number.
TEST_F(CsvStatementTest, AnUnusedSlotAChannelNamesSurvivesTheImportOfAnotherList) {
  ASSERT_TRUE(InitAllData());
  for (auto& s : Live().ScanLists) s.Valid = 0;
  for (auto& g : Live().GCallList) g.Valid = 0;
  ChannelData& ch = Live().Channels[0];
  ch.Valid = 1;
  ch.ScanList = 249;
  ch.GroupID = 250;
  ImportTextAndApply(kListContacts, ListFileBytes(kListContacts));
  ASSERT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
  EXPECT_EQ(std::as_const(Live().Channels)[0].ScanList, 249);
  EXPECT_EQ(std::as_const(Live().Channels)[0].GroupID, 250);
}

// Roaming channels hold a frequency of 0 (none set) like any other: a line in use gives
// both frequency cells, and a frequency outside the digits is refused at its cell.
TEST_F(CsvStatementTest, RoamingChannelFrequenciesOfZeroAreValuesOfTheirOwn) {
  struct Case {
    std::string Rx, Tx;
    int Refused;  // the column refused, 0: taken
  };
  const std::vector<Case> cases = {
      {"0", "0", 0}, {"0.00000", "435.1", 0}, {"430.1", "0.00000", 0},
      {"430.1", "", 3},  // in use without its transmit frequency
      {"", "0", 2},      // a transmit frequency without a receive one
      {"-1", "435.1", 2}, {"430.1", "1000", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rx + " / " + c.Tx);
    const std::string before = ListFileBytes(kListRoamChannels);
    const std::string file = UserFile({Line({T(11900), T(11901), T(11902), T(11905)}),
                                       Line({"1", "431.0", "436.0", "First"}), Line({"2", c.Rx, c.Tx, "Second"})});
    ImportTextAndApply(kListRoamChannels, file);
    if (c.Refused == 0) {
      ASSERT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
      const Wander_Channel& w = std::as_const(Live().RoamChannels)[1];
      EXPECT_EQ(w.Valid, 1);
      EXPECT_EQ(w.RX_Freq, TryValueOfText(c.Rx).value_or(-1));
      EXPECT_EQ(w.TX_Freq, TryValueOfText(c.Tx).value_or(-1));
      // And the program's own file of it gives it back.
      const std::string own = ListFileBytes(kListRoamChannels);
      ImportTextAndApply(kListRoamChannels, own);
      EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
      EXPECT_EQ(ListFileBytes(kListRoamChannels), own);
      continue;
    }
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find(Where(3, c.Refused)), std::string::npos) << Shown()[0];
    EXPECT_FALSE(Flagged(kListRoamChannels));
    EXPECT_EQ(ListFileBytes(kListRoamChannels), before);
  }
}

// An AM channel's name is written whole and read as it stands, leading blanks kept; its
// frequency of 0 lies outside the air band and is refused at its cell.
TEST_F(CsvStatementTest, AnAmChannelKeepsTheLeadingBlanksOfItsName) {
  const std::string header = Line({T(10900), T(10901), T(10902), T(10903)});
  ImportTextAndApply(kListAmChannels, UserFile({header, Line({"1", "118.0000", "1", "  Tower"})}));
  ASSERT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
  const AmChannelData& am = std::as_const(Live().AmChannels)[0];
  EXPECT_EQ(am.Name.Text(), "  Tower"_cp);
  const std::string own = ListFileBytes(kListAmChannels);
  EXPECT_NE(own.find("\"  Tower         \""), std::string::npos) << own;
  ImportTextAndApply(kListAmChannels, own);
  EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
  EXPECT_EQ(std::as_const(Live().AmChannels)[0].Name.Text(), "  Tower"_cp);
  EXPECT_EQ(ListFileBytes(kListAmChannels), own);

  ImportTextAndApply(kListAmChannels, UserFile({header, Line({"1", "118.0000", "1", "A"}), Line({"2", "0", "1", "B"})}));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find(Where(3, 2)), std::string::npos) << Shown()[0];
  EXPECT_EQ(ListFileBytes(kListAmChannels), own);
}

// ---- Every stated field a real list carries.

// The value of a stated field to try: a whole number, a text or a decimal.
struct Value {
  std::string Shown;
  bool Inside = false;
  void (*Put)(void* at, const StatedField& row, const Value& v) = nullptr;
  std::int64_t Whole = 0;
  std::string Text;
  double Decimal = 0;
};

void PutWhole(void* at, const StatedField& row, const Value& v) { PutWholeAt(row, at, v.Whole); }
void PutText(void* at, const StatedField& row, const Value& v) { PutTextAt(row, at, v.Text); }
// The same text padded with blanks alone, as a fixed text is assigned.
void PutPaddedText(void* at, const StatedField& row, const Value& v) {
  PutText(at, row, v);
  std::replace(static_cast<char*>(at), static_cast<char*>(at) + row.Spot.Size, '\0', ' ');
}
void PutDecimal(void* at, const StatedField& row, const Value& v) { PutDecimalAt(row, at, v.Decimal); }

// The characters a text of the set may hold, in the order they are tried (a blank, which a
// cell's cleaning drops at either end, is not tried).
std::string AdmittedChars(TextChars chars) {
  std::string out;
  for (int c = 0x21; c < 0x7F; ++c)
    if (CharAdmitted(chars, static_cast<unsigned char>(c)) && c != ',' && c != '"') out.push_back(static_cast<char>(c));
  return out;
}

// The values to try of a stated field: each end inside and past each end, the storage's
// extremes; a text with every character it may hold at its longest, one character more, and
// each character a code text is known to be given wrongly.
std::vector<Value> ValuesOf(const StatedField& row) {
  std::vector<Value> out;
  const FieldValues& v = row.Values;
  switch (v.Kind) {
    case FieldValues::Form::Whole:
      for (const Probe& p : ProbesOf(row)) out.push_back({std::to_string(p.Value), p.Inside, &PutWhole, p.Value, {}, 0});
      break;
    case FieldValues::Form::Decimal:
      for (const double d : {v.DecimalLo, v.DecimalHi, v.DecimalLo - 1, v.DecimalHi + 1})
        out.push_back({DoubleText(d), d >= v.DecimalLo && d <= v.DecimalHi, &PutDecimal, 0, {}, d});
      break;
    case FieldValues::Form::Text: {
      const std::size_t longest = std::min<std::size_t>(v.MaxLength ? v.MaxLength : row.Spot.Size, row.Spot.Size);
      const std::string chars = AdmittedChars(v.Chars);
      std::string all;
      for (std::size_t i = 0; i < longest; ++i) all.push_back(chars[i % chars.size()]);
      // Every admitted character, in as many texts of the longest length as it takes.
      for (std::size_t from = 0; from < chars.size(); from += longest) {
        std::string t = chars.substr(from, longest);
        out.push_back({"\"" + t + "\"", true, &PutText, 0, t, 0});
      }
      out.push_back({"\"" + all + "\"", true, &PutText, 0, all, 0});
      if (longest < row.Spot.Size) {
        const std::string more = all + chars[0];
        out.push_back({"\"" + more + "\"", false, &PutText, 0, more, 0});
      }
      for (const char c : std::string("*#-.+ Gga")) {
        if (CharAdmitted(v.Chars, static_cast<unsigned char>(c))) continue;
        // Inside the text, so that no trimming of the cell drops it.
        const std::string t = std::string(1, chars[0]) + c + chars[0];
        out.push_back({"\"" + t + "\"", false, &PutText, 0, t, 0});
      }
      break;
    }
  }
  return out;
}

// The list files of every list, written from the working data.
std::map<int, std::string> AllExports() {
  std::map<int, std::string> out;
  for (int k = 0; k < kListNoCount; ++k)
    if (CsvListOf(k)) out[k] = ListFileBytes(k);
  return out;
}
// The files of the lists that may carry a field of the digital contacts (the DMR ID list
// alone), or of any other record (every other list): writing the DMR ID list reads its half a
// million records.
std::map<int, std::string> ExportsFor(const StatedPlace& p) {
  std::map<int, std::string> out;
  for (int k = 0; k < kListNoCount; ++k)
    if (CsvListOf(k) && (k == kListDmrIds) == p.Digital) out[k] = ListFileBytes(k);
  return out;
}

// The first line (from 1) and the first cell (from 1) in which two files differ.
std::pair<int, int> FirstDifference(const std::string& a, const std::string& b) {
  int line = 1, cell = 1;
  bool quoted = false;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) return {line, cell};
    if (a[i] == '"') quoted = !quoted;
    if (!quoted && a[i] == ',') ++cell;
    if (a[i] == '\n') ++line, cell = 1;
  }
  return {line, cell};
}

class CsvStatementSweep : public CsvStatementTest {
 protected:
  void SetUp() override {
    CsvStatementTest::SetUp();
    ASSERT_TRUE(InitAllData());
    MakeSweepBase(Live());
    base_ = std::make_unique<Codeplug>(Live());
    baseFiles_ = AllExports();
    // The same codeplug with every digital contact made, which the DMR ID list's files read:
    // a copy of it is a copy, where the few made of `base_` would be made again each time.
    digitalBase_ = std::make_unique<Codeplug>(Live());
  }
  const Codeplug& Base(const StatedPlace& p) const { return p.Digital ? *digitalBase_ : *base_; }
  // The sweep's codeplug with value `v` in the field at `p`.
  void Put(const StatedPlace& p, const Value& v) {
    Live() = Base(p);
    v.Put(p.At(Live()), *p.Row, v);
  }
  std::unique_ptr<Codeplug> base_, digitalBase_;
  std::map<int, std::string> baseFiles_;
};

TEST_F(CsvStatementSweep, TheSweepsCodeplugImportsBackAsItLeft) {
  for (const auto& [k, text] : baseFiles_) {
    SCOPED_TRACE(k);
    ImportTextAndApply(k, text);
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    EXPECT_EQ(ListFileBytes(k), text);
  }
}

// Every list that carries a stated field (its file changes with the field, and its import
// gives the field back) takes each value inside back as itself, and refuses a file that
// gives one outside at the line and column of its cell, the data as they were.
TEST_F(CsvStatementSweep, EveryStatedFieldAListCarriesKeepsItsValuesInsideAndRefusesTheRest) {
  for (const StatedPlace& p : StatedPlaces()) {
    if (!p.InUseIn(*base_)) continue;
    // The DMR ID list reads half a million records a file: its columns, the contact list's
    // table, are walked there in full, and here with the most inside and one past each end.
    std::vector<Value> values = ValuesOf(*p.Row);
    // A receive frequency holds the bands the radio receives on: their ends inside, a
    // frequency beside the bands and one between them outside.
    if (std::vector<std::pair<double, double>> bands; ReceiveBandsOf(p.Where, bands)) {
      std::erase_if(values, [](const Value& v) { return v.Inside; });
      double lowest = bands.front().first, highest = bands.front().second;
      for (const auto& [lo, hi] : bands) {
        for (const double d : {lo, hi}) values.push_back({DoubleText(d), true, &PutDecimal, 0, {}, d});
        lowest = std::min(lowest, lo);
        highest = std::max(highest, hi);
      }
      for (const double d : {lowest - 1, highest + 1, (bands.front().first + bands.back().second) / 2})
        if (std::none_of(bands.begin(), bands.end(), [d](const auto& b) { return d >= b.first && d <= b.second; }))
          values.push_back({DoubleText(d), false, &PutDecimal, 0, {}, d});
    }
    if (p.Digital && p.Whole()) {
      const FieldValues& f = p.Row->Values;
      std::erase_if(values, [&](const Value& v) {
        return v.Whole != f.Least() && v.Whole != f.Most() && v.Whole != f.Least() - 1 && v.Whole != f.Most() + 1;
      });
    }
    const std::string held = HeldAt(*p.Row, p.At(*base_));
    // A value inside other than the one the field holds.
    const auto other = std::find_if(values.begin(), values.end(), [&](const Value& v) {
      if (!v.Inside) return false;
      std::vector<std::byte> bytes(p.Row->Spot.Size);
      v.Put(bytes.data(), *p.Row, v);
      return HeldAt(*p.Row, bytes.data()) != held;
    });
    if (other == values.end()) continue;  // a field of one value: no file can change it
    Put(p, *other);
    std::vector<std::pair<int, std::string>> showing;
    for (const auto& [k, text] : ExportsFor(p))
      if (text != baseFiles_[k]) showing.emplace_back(k, text);
    for (const auto& [k, otherFile] : showing) {
      // A list that carries the field gives it back from its file; one that only shows it
      // (a channel showing its contact's call type) leaves it, and takes its file whole too.
      if (!p.Digital) {  // the DMR ID list carries the digital contacts
        SCOPED_TRACE(p.Where + " = " + other->Shown + ", list " + std::to_string(k));
        Live() = Base(p);
        ImportTextAndApply(k, otherFile);
        EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
        if (HeldAt(*p.Row, p.At(std::as_const(Live()))) == held) continue;
      }
      // The file of each value; a value outside that the list writes as it writes one inside
      // (a word for the rest) or not at all cannot be given by a file.
      std::vector<std::string> files;
      for (const Value& v : values) {
        Put(p, v);
        files.push_back(ListFileBytes(k));
      }
      for (std::size_t i = 0; i < values.size(); ++i) {
        const Value& v = values[i];
        const std::string& file = files[i];
        SCOPED_TRACE(p.Where + " = " + v.Shown + ", list " + std::to_string(k));
        if (v.Inside) {
          if (p.Digital && v.Whole != p.Row->Values.Most()) continue;
          // The import starts from the other value, so that it shows it brought this one.
          Put(p, v.Shown == other->Shown ? values[i == 0 ? 1 : 0] : *other);
          ImportTextAndApply(k, file);
          EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
          std::vector<std::byte> expected(p.Row->Spot.Size);
          v.Put(expected.data(), *p.Row, v);
          const std::string readBack = TextReadBack(p.Where, HeldAt(*p.Row, expected.data()), p.Row->Spot.Size);
          EXPECT_EQ(HeldAt(*p.Row, p.At(std::as_const(Live()))), readBack);
          // A short ARC4 key comes back as the ten digits the radio gets, and its file is that
          // key's.
          if (readBack != HeldAt(*p.Row, expected.data())) {
            const std::string again = ListFileBytes(k);
            Put(p, {"", true, &PutPaddedText, 0, readBack, 0});
            EXPECT_EQ(again, ListFileBytes(k));
            continue;
          }
          if (!p.Digital) {
            // A text written with its padding (a key, an AM channel's name) cannot carry it:
            // its reader drops the trailing blanks, and the import pads the text as the
            // list's reader does, with one NUL or with blanks alone.
            const std::string again = ListFileBytes(k);
            if (again != file && v.Put == &PutText) {
              Value padded = v;
              padded.Put = &PutPaddedText;
              Put(p, padded);
              const std::string paddedFile = ListFileBytes(k);
              if (again == paddedFile) continue;
            }
            EXPECT_EQ(again, file);
          }
          continue;
        }
        bool written = file != baseFiles_[k];
        for (std::size_t j = 0; j < values.size(); ++j)
          if (values[j].Inside && files[j] == file) written = false;
        if (!written) continue;
        Live() = Base(p);
        ImportTextAndApply(k, file);
        EXPECT_EQ(Shown().size(), 1u);
        if (Shown().size() != 1u) continue;
        const auto [line, column] = FirstDifference(file, baseFiles_[k]);
        EXPECT_NE(Shown()[0].find(Where(line, column)), std::string::npos) << Shown()[0];
        EXPECT_FALSE(Flagged(k));
        if (!p.Digital) {
          EXPECT_EQ(ListFileBytes(k), baseFiles_[k]);
        }
        EXPECT_EQ(HeldAt(*p.Row, p.At(std::as_const(Live()))), held);
      }
    }
  }
}

// ---- The program's own files of a codeplug holding values at the ends.

TEST_F(CsvStatementTest, TheProgramsOwnFilesOfValuesAtTheEndsImportBackToTheSameValues) {
  ASSERT_TRUE(InitAllData());
  Codeplug& cp = Live();
  ChannelData& ch = cp.Channels[0];
  ch.Valid = 1;
  ch.Name.AssignEnded("Ends"_cp);
  ch.RX_Fre = 400.0;
  ch.Dup = 2;
  ch.Offset_Fre = 0.6;  // transmits on 399.4 MHz
  ch.roam_forbid = 1;
  ch.ExtFlag1 = 1;
  ch.ExtFlag2 = 1;
  ch.ChannelAlias = 1;
  Tone5Info& five = cp.RadioData.Tone5Data.Tone5Info[0];
  five.Valid = 1;
  five.Tones.Assign("0123456789ABCDEF"_cp);
  five.ToneCount = 16;
  // The longest tone time the radio gives a meaning to (a file's 120 ms opens taken to it).
  const FieldValues* toneLong = StatedValues<Tone5Data>("Tone5Info.ToneLong");
  ASSERT_NE(toneLong, nullptr);
  five.ToneLong = static_cast<decltype(five.ToneLong)>(toneLong->Most());
  DTMFCodeEntry& dtmf = cp.RadioData.DTMFData.DTMFEncInfo[0];
  dtmf.Code.Assign("0123456789ABCDEF"_cp);
  dtmf.Length = 16;
  for (int i = 0; i < kAprsTypeFilterCount; ++i) cp.Aprs.AprsRxTypeFilter(i) = 1;
  const std::map<int, std::string> files = AllExports();

  ASSERT_TRUE(InitAllData());
  ImportEveryFile(files);
  const Codeplug& back = Live();
  EXPECT_EQ(back.Channels[0].RX_Fre, 400.0);
  EXPECT_EQ(back.Channels[0].Dup, 2);
  EXPECT_NEAR(back.Channels[0].Offset_Fre, 0.6, 1e-9);
  EXPECT_EQ(back.Channels[0].roam_forbid, 1);
  EXPECT_EQ(back.Channels[0].ExtFlag1, 1);
  EXPECT_EQ(back.Channels[0].ExtFlag2, 1);
  EXPECT_EQ(back.Channels[0].ChannelAlias, 1);
  EXPECT_EQ(back.RadioData.Tone5Data.Tone5Info[0].ToneLong, toneLong->Most());
  EXPECT_EQ(back.RadioData.Tone5Data.Tone5Info[0].Tones.Text(), "0123456789ABCDEF"_cp);
  EXPECT_EQ(back.RadioData.DTMFData.DTMFEncInfo[0].Code.Text(), "0123456789ABCDEF"_cp);
  for (int i = 0; i < kAprsTypeFilterCount; ++i) EXPECT_EQ(back.Aprs.AprsRxTypeFilter(i), 1) << i;
  EXPECT_EQ(AllExports(), files);
  EXPECT_FALSE(FirstOutsideStatement(back).has_value());
}

}  // namespace csv_statement
}  // namespace test
}  // namespace tz
