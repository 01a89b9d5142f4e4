// The import driver, the header recognition and the record numbers, through the radio ID
// list (1), the contact list (5) and the DMR ID list (15).
#include "lists/csv_import.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>

#include "core/codeplug.h"
#include "core/field_values.h"
#include "core/lookups.h"
#include "lists/csv_apply.h"
#include "lists/csv_list.h"
#include "lists/csv_list_parts.h"
#include "lists/import_conflicts.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

std::string RadioIdHeader() { return Line({GetLangText(10100), GetLangText(10101), GetLangText(10103)}); }
std::string DmrHeader() {
  return Line({GetLangText(10500), "Radio ID", "Callsign", "Name", "City", "State", "Country", "Remarks",
               GetLangText(10505), GetLangText(10502)});
}

class ImportTest : public ListsTest {};

TEST_F(ImportTest, ReadRecordNumber) {
  struct Case {
    int k;
    std::string cell;
    std::int32_t n;
  };
  const std::vector<Case> cases = {
      {kListRadioIds, "7", 7},
      {kListRadioIds, "7.5", 8},
      {kListRadioIds, "6.5", 6},
      {kListRadioIds, "2.5", 2},
      {kListRadioIds, "0", 0},
      {kListRadioIds, "-3", -3},
      {kListRadioIds, " 12 ", 12},
      {kListRadioIds, "250", 250},
      {kListRadioIds, "251", -1},
      {kListRadioIds, "", -1},
      {kListRadioIds, "x7", -1},
      {kListRadioIds, "1e1", 10},
      {kListHotKeys, KeyNameText(1), 1},
      {kListHotKeys, KeyNameText(18), 18},
      {kListHotKeys, KeyNameText(19), -1},
      {kListHotKeys, "7", 7},  // numbered as the list writes it
      {kListHotKeys, "25", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadRecordNumber(c.k, c.cell), c.n) << c.k << " '" << c.cell << "'";
}

// A header whose every cell names a field or the record number in the user's language is
// matched without the other languages' titles: that holds only while no language's title of
// the record number names a field's column in another language.
TEST_F(ImportTest, RecordNumberTitleNamesNoFieldInAnyLanguage) {
  for (int k = 0; k < kListNoCount; ++k) {
    const CsvListPart* part = CsvListOf(k);
    if (!part) continue;
    for (std::size_t c = 0; c < part->ColumnCount(); ++c) {
      if (part->Header(c).Field != 0) continue;
      for (int from = 1; from <= kLanguageCount; ++from) {
        const std::string title = ColumnTitleIn(part->Header(c), from);
        for (int in = 1; in <= kLanguageCount; ++in)
          EXPECT_LE(HeaderColumnIndex(k, title, in), 0) << "list " << k << " \"" << title << "\" language " << in;
      }
    }
  }
}

// A header wholly in the user's language and one wholly in another have every field
// matched, whichever language the user has.
TEST_F(ImportTest, HeaderMatchedInItsOwnLanguage) {
  for (int user = 1; user <= kLanguageCount; ++user)
    for (int written = 1; written <= kLanguageCount; ++written) {
      const CsvListPart* part = CsvListOf(kListChannels);
      std::vector<std::string> titles;
      int fields = 0;
      for (std::size_t c = 0; c < part->ColumnCount(); ++c)
        if (ColumnPresent(part->Header(c))) {
          titles.push_back(ColumnTitleIn(part->Header(c), written));
          fields += part->Header(c).Field > 0 ? 1 : 0;
        }
      std::vector<std::string_view> cells(titles.begin(), titles.end());
      SetLanguage(user);
      const HeaderMatch m = MatchHeader(kListChannels, cells.data(), static_cast<int>(cells.size()));
      SetLanguage(1);
      EXPECT_EQ(m.Fields, fields) << "user " << user << " file " << written;
      EXPECT_TRUE(m.Unknown.empty()) << "user " << user << " file " << written;
      EXPECT_TRUE(m.Missing.empty()) << "user " << user << " file " << written;
    }
}

TEST_F(ImportTest, HeaderColumns) {
  EXPECT_EQ(HeaderColumnIndex(kListDmrIds, "Radio ID"), 1);
  EXPECT_EQ(HeaderColumnIndex(kListDmrIds, "  Radio ID  "), 1);
  EXPECT_EQ(HeaderColumnIndex(kListDmrIds, "radio id"), -1);
  EXPECT_EQ(HeaderColumnIndex(kListDmrIds, "RadioID"), -1);
  EXPECT_EQ(HeaderColumnIndex(kListContacts, GetLangText(10506)), 2);  // the language name of the call sign
  EXPECT_EQ(HeaderColumnIndex(kListRadioIds, GetLangText(10103)), 2);
  EXPECT_EQ(HeaderColumnIndex(24, "Radio ID"), -1);
}

// A first line of seven cells naming no column is a DMR ID file without a header, read
// with the fixed map; any other line naming no column is refused.
TEST_F(ImportTest, HeaderAcceptance) {
  struct Case {
    int k;
    int cells;  // cells naming no field
    bool accepted;
  };
  for (const Case c : {Case{kListDmrIds, 7, true}, Case{kListDmrIds, 6, false}, Case{kListDmrIds, 8, false},
                       Case{kListContacts, 7, false}}) {
    StartImport();
    ResetImportState();
    std::string line = "3100001";
    for (int i = 1; i < c.cells; ++i) line += ",x" + std::to_string(i);
    ASSERT_TRUE(ImportFromText(c.k, line + "\r\n", "f.csv"));
    EXPECT_EQ(Flagged(c.k), c.accepted) << c.k << " " << c.cells;
  }
  // The record-number column alone is not enough.
  EXPECT_TRUE(ImportFromText(kListRadioIds, Line({GetLangText(10100)}) + "\r\n", "f.csv"));
  EXPECT_FALSE(Flagged(kListRadioIds));
}

// Columns are found by their titles wherever they stand: a file of the same-name mode reads
// with the mode off, every column in its place.
TEST_F(ImportTest, AFileOfTheOtherSameNameModeKeepsEveryColumn) {
  Settings().SameNameMode = 1;
  Live().Channels[0].Valid = 1;
  Live().Channels[0].Name.Assign("Alias");
  Live().Channels[0].ChannelAlias = 1;
  const std::vector<std::string> lines = ExportLines(kListChannels);
  Settings().SameNameMode = 0;
  Live().Channels[0].ChannelAlias = 0;
  std::string file;
  for (const std::string& l : lines) file += l + "\r\n";
  ASSERT_TRUE(ImportFromText(kListChannels, FromUtf8(file).Bytes(), "ch.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Live().Channels[0].ChannelAlias, 1);
}

TEST_F(ImportTest, HeaderOfTheRecordNumberOnlyIsRefused) {
  const std::string file = Line({GetLangText(10100)}) + "\r\n" + Line({"1"}) + "\r\n";
  EXPECT_TRUE(ImportFromText(kListRadioIds, file, "ids.csv"));
  EXPECT_FALSE(Flagged(kListRadioIds));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "ImportFromFileError---1--ids.csv\r\n" + GetLangText(29111) + ", file ids.csv: " +
                            GetLangText(99404));
}

TEST_F(ImportTest, RadioIdsReadIntoTheTemporaries) {
  const std::string file = RadioIdHeader() + "\r\n" + Line({"3", "1234", "Base"}) + "\r\n\r\n" +
                           Line({"", "", "NoId"}) + "\r\n" + Line({"", "", ""}) + "\r\n" + Line({"", "77", "Fifth"});
  ASSERT_TRUE(ImportFromText(kListRadioIds, file, "ids.csv"));
  EXPECT_TRUE(Flagged(kListRadioIds));
  EXPECT_TRUE(Shown().empty());
  ASSERT_TRUE(ApplyImport());
  const auto& ids = Live().SelfCode;
  EXPECT_EQ(ids[2].Valid, 1);
  EXPECT_EQ(ids[2].Code, 1234);
  EXPECT_EQ(ids[2].Name.Text(), "Base"_cp);
  EXPECT_EQ(ids[1].Valid, 0);  // line 2: a record without a number stays unused
  EXPECT_EQ(ids[1].Name.Text(), "NoId"_cp);
  // The line of empty cells takes line number 3 but imports nothing; the next line is 4.
  EXPECT_EQ(ids[3].Code, 77);
  EXPECT_EQ(ids[3].Valid, 1);
  EXPECT_EQ(ids[0].Valid, 0);
}

TEST_F(ImportTest, LoneLineFeedsEndLines) {
  const std::string file = RadioIdHeader() + "\n" + Line({"1", "11", "A"}) + "\n" + Line({"2", "22", "B"}) + "\n";
  ASSERT_TRUE(ImportFromText(kListRadioIds, file, "ids.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Live().SelfCode[0].Code, 11);
  EXPECT_EQ(Live().SelfCode[1].Code, 22);
}

TEST_F(ImportTest, RecordsBeyondTheLimitRefuseTheFile) {
  std::string file = RadioIdHeader() + "\r\n";
  for (int i = 1; i <= 252; ++i) file += Line({"", std::to_string(1000 + i), "N" + std::to_string(i)}) + "\r\n";
  ASSERT_TRUE(ImportFromText(kListRadioIds, file, "ids.csv"));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].rfind("ImportFromFileErrorr---1--ids.csv\r\n", 0), 0u);
  EXPECT_FALSE(Flagged(kListRadioIds));
}

TEST_F(ImportTest, ReadFailuresLeaveTheListUnapplied) {
  const CpText before = Live().SelfCode[0].Name.Text();
  for (const std::string& bad : {Line({"0", "5", "Zero"}), Line({"2", "4294967296", "Big"})}) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    const std::string file = RadioIdHeader() + "\r\n" + Line({"1", "5", "One"}) + "\r\n" + bad + "\r\n";
    ASSERT_TRUE(ImportFromText(kListRadioIds, file, "ids.csv"));
    EXPECT_FALSE(Flagged(kListRadioIds));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].rfind("ImportFromFileErrorr---1--ids.csv\r\n" + GetLangText(29111) + ", file ids.csv, line 3: ", 0), 0u);
    ASSERT_TRUE(ApplyImport());
    EXPECT_EQ(Live().SelfCode[0].Name.Text(), before);
  }
}

TEST(CellRules, NumberFieldsRefuseValuesOutsideTheirType) {
  std::uint8_t b = 9;
  std::int16_t i = 9;
  EXPECT_EQ(ReadNumberField(b, "256"), ValueError::OutOfRange);
  EXPECT_EQ(ReadNumberField(b, "-1"), ValueError::OutOfRange);
  EXPECT_EQ(ReadNumberField(b, " 2.5 "), ValueError::None);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(ReadNumberField(i, "40000"), ValueError::OutOfRange);
  EXPECT_EQ(ReadNumberField(i, "abc"), ValueError::NotANumber);
  EXPECT_EQ(ReadNumberField(i, "-32768"), ValueError::None);
  EXPECT_EQ(i, -32768);
  EXPECT_EQ(ReadNumberField(i, "40", 1, 15), ValueError::OutOfRange);
}

// ---- The DMR ID list.

class DmrIdImportTest : public ListsTest {
 protected:
  static std::vector<std::pair<std::int32_t, std::string>> Used() {
    std::vector<std::pair<std::int32_t, std::string>> out;
    const auto& t = Live().DigitContacts;
    for (std::size_t i = 0; i < t.size(); ++i)
      if (t[i].Valid > 0)
        out.emplace_back(t[i].Code, ToUtf8(t[i].Name.View()) + "/" + ToUtf8(t[i].CallSign.View()) + "@" + std::to_string(i + 1));
    return out;
  }
  void Read(const std::string& file, const std::string& name = "ids.csv") {
    ASSERT_TRUE(ImportFromText(kListDmrIds, file, name));
    ASSERT_TRUE(ApplyImport());
  }
};

TEST_F(DmrIdImportTest, HeadedFile) {
  Read(DmrHeader() + "\r\n" + Line({"2", "3100001", "AB1CD", "Ann", "", "", "", "", GetLangText(20551), ""}) + "\r\n");
  EXPECT_EQ(Used(), (std::vector<std::pair<std::int32_t, std::string>>{{3100001, "Ann/AB1CD@2"}}));
  EXPECT_EQ(Live().DigitContacts[1].Call_Type, 1);
}

// A line of the layout the program exports, cell by cell: the record number, the radio ID and
// the texts as their fields hold them (every byte: a text ends with a NUL when it is shorter
// than its field, a longer one is cut, never inside a character of the data code page), or
// the line refused with its column and value.
TEST_F(DmrIdImportTest, EachCellOfAnExportedLineAsItsFieldHoldsIt) {
  struct Case {
    std::string no, id, call, name, city;
    std::size_t index = 0;
    std::int32_t code = 0;
    std::string callBytes, nameBytes, cityBytes;  // 8, 16 and 15 bytes
    std::vector<std::string> refusal;             // the words of the refusal, empty when taken
  };
  const std::string gbk9 = "\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4\xD6\xD0\xCE\xC4";  // 8 of 9 characters
  // Radio ID 0 is taken as the statement of a contact's ID says.
  const FieldValues* ids = StatedValuesOf(&Contacts::Code);
  const Case zero = !ids || ids->Holds(0)
                        ? Case{"7", "0", "C", "x", "x", 6, 0, std::string("C\0      ", 8),
                               std::string("x\0              ", 16), std::string("x\0             ", 15), {}}
                        : Case{"7", "0", "C", "x", "x", 0, 0, "", "", "", {"line 2:", "Column 2 (Radio ID): 0 is outside"}};
  const std::vector<Case> cases = {
      zero,
      {"1", "3100001", "VE3THW", "  Anna  ", "Toronto", 0, 3100001, std::string("VE3THW\0 ", 8),
       std::string("Anna\0           ", 16), std::string("Toronto\0       ", 15)},
      {"2", "1", "ABCDEFGHI", "ABCDEFGHIJKLMNOP", "Rio de Janeiro Norte", 1, 1, "ABCDEFGH", "ABCDEFGHIJKLMNOP",
       "Rio de Janeiro "},
      {"3", "007", "", "ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMN", 2, 7, std::string("\0       ", 8), "ABCDEFGHIJKLMNOP",
       std::string("ABCDEFGHIJKLMN\0", 15)},
      {"0000500000", " 16777215 ", "C", "", "", 499999, 16777215, std::string("C\0      ", 8),
       std::string("\0               ", 16), std::string("\0              ", 15)},
      // A NUL followed only by padding ends the name (a field written as stored).
      {"4", "0000000000000016", "C", std::string("Bo b  \0 \0", 9), "x", 3, 16, std::string("C\0      ", 8),
       std::string("Bo b  \0         ", 16), std::string("x\0             ", 15)},
      {"5", "1e3", "C", "\xE4\xB8\xAD\xE6\x96\x87", "x", 4, 1000, std::string("C\0      ", 8),
       std::string("\xD6\xD0\xCE\xC4\0           ", 16), std::string("x\0             ", 15)},
      {"6", "12.5", "C", "\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87"
                         "\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD",
       "x", 5, 12, std::string("C\0      ", 8), gbk9, std::string("x\0             ", 15)},
      {"7", "3100007", "C", "A\tB", "x", 0, 0, "", "", "", {"line 2:", "Column 4 (Name): the name holds"}},
      {"7", "3100007", "C", "AB\x7F", "x", 0, 0, "", "", "", {"line 2:", "Column 4 (Name): the name holds"}},
      // A NUL with text after it would cut the name.
      {"7", "3100007", "C", std::string("Bo b  \0xy", 9), "x", 0, 0, "", "", "", {"line 2:", "Column 4 (Name): the name holds"}},
      {"7", "3100007", "C\nD", "x", "x", 0, 0, "", "", "", {"line 2:", "Column 3 (Callsign): the name holds"}},
      {"7", "16777216", "C", "x", "x", 0, 0, "", "", "", {"line 2:", "Column 2 (Radio ID): 16777216 is outside"}},
      {"7", "3,5", "C", "x", "x", 0, 0, "", "", "", {"line 2:", "Column 2 (Radio ID): \"3,5\" is not a number"}},
      {"500001", "3100007", "C", "x", "x", 0, 0, "", "", "", {"line 2:", "number 500001 names no entry"}},
  };
  for (const Case& c : cases) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    Live().DigitContacts.Fill(Contacts{});
    const std::string file =
        DmrHeader() + "\r\n" + Line({c.no, c.id, c.call, c.name, c.city, "", "", "", "Private Call", "None"}) + "\r\n";
    ASSERT_TRUE(ImportFromText(kListDmrIds, file, "ids.csv")) << c.name;
    ASSERT_TRUE(ApplyImport());
    if (!c.refusal.empty()) {
      ASSERT_EQ(Shown().size(), 1u) << c.name;
      for (const std::string& w : c.refusal) EXPECT_NE(Shown()[0].find(w), std::string::npos) << Shown()[0];
      EXPECT_EQ(Live().DigitContacts[0].Valid, 0);
      continue;
    }
    EXPECT_TRUE(Shown().empty()) << c.name;
    const Contacts& r = Live().DigitContacts[c.index];
    EXPECT_EQ(r.Valid, 1) << c.name;
    EXPECT_EQ(r.Code, c.code) << c.name;
    EXPECT_EQ(std::string(r.CallSign.bytes.data(), 8), c.callBytes) << c.name;
    EXPECT_EQ(std::string(r.Name.bytes.data(), 16), c.nameBytes) << c.name;
    EXPECT_EQ(std::string(r.City.bytes.data(), 15), c.cityBytes) << c.name;
  }
}

TEST_F(DmrIdImportTest, HeaderlessSevenColumnsWithCrLfAndCr) {
  const std::vector<std::pair<std::int32_t, std::string>> want = {{1023001, "Wayne/VE3THW@1"}, {1023002, "Eve/VE3X@2"}};
  for (const std::string end : {"\r\n", "\r"}) {
    StartImport();
    ResetImportState();
    Live().DigitContacts.Fill(Contacts{});
    Read("1023001,VE3THW,Wayne,Toronto,Ontario,Canada,DMR" + end + "1023002,VE3X,Eve,a,b,c,d" + end);
    EXPECT_EQ(Used(), want);
    EXPECT_EQ(Live().DigitContacts[0].City.Text(), "Toronto"_cp);
  }
}

// A seven-column file with lone line feeds (a DMR ID database as downloaded): its header
// line is a header, every later line a record, the last one without its line feed too.
TEST_F(DmrIdImportTest, SevenColumnFileWithLoneLineFeeds) {
  std::string file = "Radio ID,Callsign,Name,City,State,Country,Remarks\n";
  const int n = 400;
  for (int i = 1; i <= n; ++i)
    file += std::to_string(3000000 + i) + ",C" + std::to_string(i) + ",Name" + std::to_string(i) + ",x,y,z,r\n";
  file.pop_back();
  Read(file);
  const auto used = Used();
  ASSERT_EQ(used.size(), static_cast<std::size_t>(n));
  EXPECT_EQ(used.front(), (std::pair<std::int32_t, std::string>{3000001, "Name1/C1@1"}));
  EXPECT_EQ(used.back(), (std::pair<std::int32_t, std::string>{3000000 + n, "Name400/C400@400"}));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(DmrIdImportTest, ALineLongerThanADmrIdLineRefusesTheFile) {
  Live().DigitContacts[0].Valid = 1;
  Live().DigitContacts[0].Code = 42;
  const std::string file = DmrHeader() + "\r\n" + Line({"1", "3100001", "", "Ann", "", "", "", "", "", ""}) + "\r\n" +
                           std::string(10001, 'x') + "\r\n";
  ASSERT_TRUE(ImportFromText(kListDmrIds, file, "ids.csv"));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].rfind("ImportFromFileErrorr---15--ids.csv\r\n", 0), 0u);
  EXPECT_NE(Shown()[0].find("10000"), std::string::npos);
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Live().DigitContacts[0].Code, 42);
}

TEST_F(DmrIdImportTest, CgiDownloadLosesAnUnendedLastRecord) {
  const std::string file = "\"Radio ID\",\"Callsign\",\"Name<br/>3100001\",\"AB1\",\"Ann<br/>3100002\",\"AB2\",\"Bob\"";
  Read(file, "down.cgi");
  EXPECT_EQ(Used(), (std::vector<std::pair<std::int32_t, std::string>>{{3100001, "Ann/AB1@1"}}));
  // An upper-case ending is a CSV file: its one line is a header naming fields and nothing else.
  StartImport();
  ResetImportState();
  ASSERT_TRUE(ImportFromText(kListDmrIds, file, "down.CGI"));
  EXPECT_TRUE(Flagged(kListDmrIds));
}

TEST_F(DmrIdImportTest, FriendMarksSurviveWhereNameIdAndCallSignAgree) {
  auto mark = [](std::size_t i, std::int32_t code, const char* name, const char* call) {
    Contacts& c = Live().DigitContacts[i];
    c = Contacts{};
    c.Valid = 1;
    c.Code = code;
    c.Name.AssignEnded(CpBytes(name));
    c.CallSign.AssignEnded(CpBytes(call));
    c.MyFriend = 1;
  };
  mark(0, 100, "Ann", "A1");
  mark(1, 200, "Bob", "B1");
  Read(DmrHeader() + "\r\n" + Line({"5", "100", "A1", "Ann", "", "", "", "", "", ""}) + "\r\n" +
       Line({"6", "200", "B2", "Bob", "", "", "", "", "", ""}) + "\r\n");
  EXPECT_EQ(Live().DigitContacts[4].MyFriend, 1);
  EXPECT_EQ(Live().DigitContacts[5].MyFriend, 0);
  EXPECT_EQ(Live().DigitContacts[0].Valid, 0);
}

// The new list is built in a table of its own whose slots are made as the file reaches them:
// a file of records 2, 3 and 6 makes the first six slots, the ones it skips and every slot
// after it fresh (numbered by their slot, as a new codeplug's), and nothing of the list it
// replaced (records 1 and 9 in use) shows through.
TEST_F(DmrIdImportTest, TheNewListHoldsTheFileAndFreshSlotsUpToItsLastRecord) {
  for (const std::size_t i : {0u, 8u}) {
    Live().DigitContacts[i].Valid = 1;
    Live().DigitContacts[i].Code = 900 + static_cast<std::int32_t>(i);
  }
  Read(DmrHeader() + "\r\n" + Line({"2", "3100002", "B2", "Bea", "Rome", "", "", "", "", ""}) + "\r\n" +
       Line({"3", "3100003", "C3", "Cid", "", "", "", "", GetLangText(20551), ""}) + "\r\n" +
       Line({"6", "3100006", "F6", "Fay", "", "", "", "", "", GetLangText(20554)}) + "\r\n");
  const auto& t = std::as_const(Live()).DigitContacts;
  EXPECT_EQ(t.FreshFrom(), 6u);
  for (const std::size_t fresh : {0u, 3u, 4u, 6u, 8u, 499'999u}) {
    const Contacts want = FreshContactSlot(fresh);
    EXPECT_EQ(std::memcmp(&t[fresh], &want, sizeof want), 0) << "slot " << fresh;
  }
  EXPECT_EQ(Used(), (std::vector<std::pair<std::int32_t, std::string>>{
                        {3100002, "Bea/B2@2"}, {3100003, "Cid/C3@3"}, {3100006, "Fay/F6@6"}}));
  EXPECT_EQ(t[1].City.Text(), "Rome"_cp);
  EXPECT_EQ(t[2].Call_Type, 1);
  EXPECT_EQ(t[5].Ring, 1);
}

// A second DMR ID file in the same import replaces the first whole: a record only the first
// gave is fresh again.
TEST_F(DmrIdImportTest, ASecondFileOfOneImportReplacesTheFirst) {
  ASSERT_TRUE(ImportFromText(kListDmrIds,
                             DmrHeader() + "\r\n" + Line({"1", "3100001", "", "Ann", "", "", "", "", "", ""}) + "\r\n" +
                                 Line({"4", "3100004", "", "Dan", "", "", "", "", "", ""}) + "\r\n",
                             "first.csv"));
  Read(DmrHeader() + "\r\n" + Line({"2", "3100002", "", "Bea", "", "", "", "", "", ""}) + "\r\n", "second.csv");
  EXPECT_EQ(std::as_const(Live()).DigitContacts.FreshFrom(), 2u);
  EXPECT_EQ(Used(), (std::vector<std::pair<std::int32_t, std::string>>{{3100002, "Bea/@2"}}));
}

// A name cell of every length up to past its field, with a control character, a DEL, a
// character above 127 or a NUL at every place: plain text is stored ended and cut to the
// field, a control character or DEL anywhere refuses the cell, a NUL ends it only where blanks
// alone follow it, and a character of the data code page is stored as its bytes there.
TEST_F(DmrIdImportTest, ANameCellAtEveryLengthWithEveryKindOfCharacterAtEveryPlace) {
  const auto stored = [](std::string_view text) {
    std::string f(16, ' ');
    f.replace(0, std::min<std::size_t>(text.size(), 16), text.substr(0, 16));
    if (text.size() < 16) f[text.size()] = '\0';
    return f;
  };
  const auto held = [](const FixedText<16>& f) { return std::string(f.bytes.begin(), f.bytes.end()); };
  for (std::size_t n = 0; n <= 20; ++n) {
    std::string plain;
    for (std::size_t i = 0; i < n; ++i) plain += static_cast<char>('a' + i);
    FixedText<16> f;
    ASSERT_EQ(ReadEndedName(f, plain), ValueError::None) << n;
    EXPECT_EQ(held(f), stored(plain)) << n;
    for (std::size_t at = 0; at < n; ++at) {
      for (const char bad : {'\x01', '\t', '\x1F', '\x7F'}) {
        std::string cell = plain;
        cell[at] = bad;
        EXPECT_EQ(ReadEndedName(f, cell), ValueError::ControlCharacter) << n << " " << at << " " << int(bad);
      }
      std::string nul = plain;
      nul[at] = '\0';
      EXPECT_EQ(ReadEndedName(f, nul), at + 1 == n ? ValueError::None : ValueError::ControlCharacter) << n << " " << at;
      nul.replace(at + 1, std::string::npos, n - at - 1, ' ');
      ASSERT_EQ(ReadEndedName(f, nul), ValueError::None) << n << " " << at;
      EXPECT_EQ(held(f), stored(plain.substr(0, at))) << n << " " << at;
      if (n > 14) continue;
      // "\u4E2D" (3 bytes of UTF-8) is two bytes of code page 936.
      std::string wide = plain;
      wide.replace(at, 1, "\xE4\xB8\xAD");
      ASSERT_EQ(ReadEndedName(f, wide), ValueError::None) << n << " " << at;
      std::string gbk = plain;
      gbk.replace(at, 1, "\xD6\xD0");
      EXPECT_EQ(held(f), stored(gbk)) << n << " " << at;
    }
  }
}

// ---- Duplicates.

TEST_F(ImportTest, DuplicateQuestionsComeOncePerImport) {
  const std::string ids =
      RadioIdHeader() + "\r\n" + Line({"1", "1", "Same"}) + "\r\n" + Line({"2", "2", "Same"}) + "\r\n";
  const std::string contacts = Line({GetLangText(10500), "Radio ID", "Name", GetLangText(10505)}) + "\r\n" +
                               Line({"1", "7", "Dup", "Private Call"}) + "\r\n" + Line({"2", "8", "Dup", "Private Call"}) +
                               "\r\n";
  TestPrompt().Script({Answer::Yes, Answer::Yes});
  ASSERT_TRUE(ImportFromText(kListRadioIds, ids, "ids.csv"));
  ASSERT_TRUE(ImportFromText(kListContacts, contacts, "c.csv"));
  EXPECT_EQ(Shown(), DuplicateQuestions(kListRadioIds, "ids.csv", 2, "Same", 3, "Same", "Same"));
  EXPECT_EQ(ConflictList().size(), 2u);
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Live().SelfCode[1].Name.Text(), "Same1"_cp);
  EXPECT_EQ(Live().Contacts[1].Name.Text(), "Dup1"_cp);
}

TEST_F(ImportTest, NoToTheDuplicateQuestionStopsTheImport) {
  const std::string ids =
      RadioIdHeader() + "\r\n" + Line({"1", "1", "Same"}) + "\r\n" + Line({"2", "2", "Same"}) + "\r\n";
  TestPrompt().Script({Answer::No});
  EXPECT_FALSE(ImportFromText(kListRadioIds, ids, "ids.csv"));
  EXPECT_TRUE(Import().DuplicateAsked);
}

TEST_F(ImportTest, SameContactTwiceStopsTheImport) {
  const std::string head = Line({GetLangText(10500), "Radio ID", "Name", GetLangText(10505)}) + "\r\n";
  const std::string file =
      head + Line({"1", "7", "A", "Group Call"}) + "\r\n" + Line({"2", "7", "B", "Group Call"}) + "\r\n";
  EXPECT_FALSE(ImportFromText(kListContacts, file, "c.csv"));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], ConflictTitle(1) + "\r\n" + ListCaption(kListContacts) +
                            ", file c.csv: lines 2 and 3 both give radio ID 7 as Group Call.\r\n" + T(99444));
  EXPECT_TRUE(Import().ConflictStopShown);
  // Another call type is another contact.
  StartImport();
  ResetImportState();
  TestPrompt().Reset();
  const std::string other =
      head + Line({"1", "7", "A", "Group Call"}) + "\r\n" + Line({"2", "7", "B", "Private Call"}) + "\r\n";
  EXPECT_TRUE(ImportFromText(kListContacts, other, "c.csv"));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ImportTest, MakeUniqueName) {
  const std::string file = RadioIdHeader() + "\r\n" + Line({"1", "1", "A"}) + "\r\n" + Line({"2", "1", "A1"}) + "\r\n" +
                           Line({"3", "1", "ABCDEFGHIJKLMNOP"}) + "\r\n";
  ASSERT_TRUE(ImportFromText(kListRadioIds, file, "ids.csv"));
  EXPECT_EQ(MakeUniqueName(kListRadioIds, "A"), "A2");
  EXPECT_EQ(MakeUniqueName(kListRadioIds, "A9"), "A2");
  EXPECT_EQ(MakeUniqueName(kListRadioIds, "ABCDEFGHIJKLMNOP"), "BCDEFGHIJKLMNOP1");
}

// ---- List files.

TEST_F(ImportTest, ListFileEntries) {
  std::vector<ListFileEntry> e;
  bool failed = false;
  EXPECT_TRUE(ReadListFileEntries("2\r\n1,\"ids.csv\"\r\n15,\"dmr.csv\"\r\n", e, failed));
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[1].ListNo, 15);
  EXPECT_EQ(e[1].FileName, "dmr.csv");
  EXPECT_FALSE(ReadListFileEntries("0\r\n", e, failed));
  EXPECT_FALSE(failed);
  EXPECT_FALSE(ReadListFileEntries("2000000000\r\n1,\"ids.csv\"\r\n", e, failed));
  EXPECT_TRUE(failed);
}

TEST_F(ImportTest, ImportFromFileListGoesOnAfterABadEntry) {
  TempDir dir;
  WriteText(dir / "ids.csv", RadioIdHeader() + "\r\n" + Line({"4", "44", "Four"}) + "\r\n");
  WriteText(dir / "all.LST", "2\r\n30,\"x.csv\"\r\n1,\"ids.csv\"\r\n");
  ASSERT_TRUE(ImportFromFileList((dir / "all.LST").string()));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].rfind("ImportFromFileError---30--" + (dir / "x.csv").string() + "\r\n", 0), 0u);
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Live().SelfCode[3].Code, 44);

  WriteText(dir / "short.LST", "3\r\n1,\"ids.csv\"\r\n");
  TestPrompt().Reset();
  EXPECT_FALSE(ImportFromFileList((dir / "short.LST").string()));
  EXPECT_EQ(Shown(), std::vector<std::string>{"ImportFromFileListError"});
}

// ---- Applying.

TEST_F(ImportTest, ApplyWithoutAcceptedListsChangesNothing) {
  // The zone's member is a channel in use, so the zone keeps it when references resolve.
  Live().Channels[3].Valid = 1;
  Live().Channels[3].Name.Assign("C3");
  zones& z = Live().Zones[0];
  z.Valid = 1;
  z.CH_Count = 2;
  z.CH_Index[0] = 3;
  z.CH_Index[1] = 3;
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Live().Zones[0].CH_Count, 2);

  Import().ListHeaderOK[kListRadioIds] = true;
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Live().Zones[0].CH_Count, 1);
}

}  // namespace
}  // namespace tz::test
