// The line splitter, the line and item readers and the field writer.
#include "lists/csv_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "lists/csv_list.h"
#include "lists/list_numbers.h"
#include "platform/codepage.h"
#include "tests/common/both_scans.h"

namespace tz {
namespace {

std::vector<std::string> Split(std::string_view line) {
  CsvSplit s;
  SplitCsvLine(line, s);
  return {s.Fields.begin(), s.Fields.begin() + s.Count};
}

TEST(SplitCsvLine, Cells) {
  struct Case {
    std::string line;
    std::vector<std::string> cells;
  };
  const std::vector<Case> cases = {
      {"", {""}},
      {"\"1\",\"Name\"", {"1", "Name"}},
      {"\"a,b\",c", {"a,b", "c"}},
      {"\"a\"\"b\"", {"a\"b"}},                       // a doubled quote inside quotes gives one
      {"\"ab\"c\"", {"abc\""}},                       // an undoubled quote ends the quoted part
      // NULs are text (the readers end a text at its first one); only blanks are layout.
      {std::string("x,ab  \0cd", 9), {"x", std::string("ab  \0cd", 7)}},
      {std::string("x,ab \0 \0", 8), {"x", std::string("ab \0 \0", 6)}},
      {"plain,text", {"plain", "text"}},
      // A line end after a closing quote is text when one line is cut alone.
      {"\"a\"\r,\"b\"\n", {"a\r", "b\n"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.line), c.cells) << c.line;
}

// Blanks (spaces and tabs) outside quotes at a cell's ends are the file's layout, in every cell
// alike: a hand-written file's blank after a comma, a spreadsheet's padding. Blanks inside quotes
// are the text's, at either end of any cell, the last one included.
TEST(SplitCsvLine, BlanksOutsideQuotesAreLayoutAndInsideThemText) {
  struct Case {
    std::string line;
    std::vector<std::string> cells;
  };
  const std::vector<Case> cases = {
      {"1, Channel 1, 440.00000", {"1", "Channel 1", "440.00000"}},
      {"1,\" Channel 1\",440.00000", {"1", " Channel 1", "440.00000"}},
      {"1, \" A\" ,\"A \"", {"1", " A", "A "}},            // blanks around the quotes dropped
      {"\t1\t,\t\" A \"\t", {"1", " A "}},                    // tabs as blanks
      {"\"a\" , b  ", {"a", "b"}},                          // the last cell as any other
      {" a b ,  ,\"  \"", {"a b", "", "  "}},               // blanks within a text stay
      {"  x\"y \" z  ,w", {"xy  z", "w"}},                  // a quoted part inside a cell
      {"\" a\"\"\" , \"b \"\"\" ", {" a\"", "b \""}},        // doubled quotes, blanks around
      {" \"open ", {"open "}},                               // a cell left open keeps its end
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.line), c.cells) << c.line;
  // The line reader cuts the same (a line ending inside quotes would take the next line in).
  for (const Case& c : cases) {
    if (std::count(c.line.begin(), c.line.end(), '"') % 2 != 0) continue;
    const std::string text = c.line + "\r\n" + c.line;
    CsvLineReader lines(text);
    CsvSplit s;
    std::string_view line;
    for (int n = 0; n < 2; ++n) {
      ASSERT_TRUE(lines.Next(line, s));
      EXPECT_EQ(std::vector<std::string>(s.Fields.begin(), s.Fields.begin() + s.Count), c.cells) << c.line;
    }
  }
}

// A list line has at most 299 cells: 300 or more mark the line too wide, the first 300 kept.
TEST(SplitCsvLine, ALineOfThreeHundredCellsIsTooWide) {
  std::string line = "0";
  for (int i = 1; i < 299; ++i) line += "," + std::to_string(i);
  CsvSplit s;
  SplitCsvLine(line, s);
  EXPECT_EQ(s.Count, 299);
  EXPECT_FALSE(s.Overflow);

  for (const std::string& wide : {line + ",299", line + ",299,300,301"}) {
    SplitCsvLine(wide, s);
    EXPECT_EQ(s.Count, 300);
    EXPECT_TRUE(s.Overflow);
    EXPECT_EQ(s.Fields[299], "299");
  }
  // A long line of few cells is not wide.
  SplitCsvLine(std::string(20000, 'a'), s);
  EXPECT_EQ(s.Count, 1);
  EXPECT_FALSE(s.Overflow);
}

// A text that ends inside a quoted cell says so: only a file cut short (or a closing quote
// missing) ends there.
TEST(SplitCsvLine, ATextEndingInsideQuotesIsMarked) {
  const std::pair<const char*, bool> cases[] = {
      {"\"1\",\"Beta\",\"145.52", true},  {"\"1\",\"Beta\",\"145.52500\"", false},
      {"1,Beta,145.52", false},                {"\"a\"\"b\"", false},
      {"\"a\"\"", true},                     {"\"a,b\",\"", true},
      {"", false},                             {"\"\"", false},
  };
  CsvSplit s;
  for (const auto& [line, open] : cases) {
    SplitCsvLine(line, s);
    EXPECT_EQ(s.OpenAtEnd, open) << line;
  }
  // The next split starts afresh.
  SplitCsvLine("\"x", s);
  SplitCsvLine("y", s);
  EXPECT_FALSE(s.OpenAtEnd);
}

TEST(AppendCsvField, QuotesAndCommasSurviveTheSplitter) {
  std::string line;
  AppendCsvField(line, "a,b");
  line += ",";
  AppendCsvField(line, "say \"hi\"");
  line += ",";
  AppendCsvField(line, "");
  EXPECT_EQ(line, "\"a,b\",\"say \"\"hi\"\"\",\"\"");
  EXPECT_EQ(Split(line), (std::vector<std::string>{"a,b", "say \"hi\"", ""}));
}

// Each line with the number of the file line it starts on.
std::vector<std::pair<std::string, std::int64_t>> Lines(std::string_view text) {
  CsvLineReader r(text);
  std::vector<std::pair<std::string, std::int64_t>> out;
  std::string_view line;
  while (r.Next(line)) out.emplace_back(std::string(line), r.LineNumber());
  return out;
}

TEST(CsvLineReader, LineEndsOfEveryKind) {
  using L = std::vector<std::pair<std::string, std::int64_t>>;
  struct Case {
    std::string text;
    L lines;
  };
  const std::vector<Case> cases = {
      {"a\r\nb\r\n", {{"a", 1}, {"b", 2}}},
      {"a\nb\n", {{"a", 1}, {"b", 2}}},
      {"a\rb\rc", {{"a", 1}, {"b", 2}, {"c", 3}}},
      {"a\r\nb\nc\rd", {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}},  // mixed, as an editor leaves a file
      {"a\r\n\r\nb", {{"a", 1}, {"", 2}, {"b", 3}}},
      // A line break inside a quoted cell belongs to the cell; the next line counts on.
      {"1,\"two\nlines\"\n2,x\n", {{"1,\"two\nlines\"", 1}, {"2,x", 3}}},
      {"1,\"a\r\nb\",\"c\"\r\n2\r\n", {{"1,\"a\r\nb\",\"c\"", 1}, {"2", 3}}},
      {"\"say \"\"hi\"\"\"\n3", {{"\"say \"\"hi\"\"\"", 1}, {"3", 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text), c.lines) << c.text;
}

// The reader that cuts each line into cells as it finds the line: every line of a text with
// its cells and the number of the file line it starts on; the lines are those the plain
// reader finds.
struct CutLine {
  std::vector<std::string> cells;
  std::int64_t lineNo;
  bool overflow = false;
  bool operator==(const CutLine&) const = default;
};
std::vector<CutLine> CutLines(std::string_view text) {
  CsvLineReader cut(text), plain(text);
  CsvSplit s;
  std::vector<CutLine> out;
  std::string_view line, plainLine;
  while (cut.Next(line, s)) {
    EXPECT_TRUE(plain.Next(plainLine));
    EXPECT_EQ(line, plainLine);
    EXPECT_EQ(cut.LineNumber(), plain.LineNumber());
    out.push_back({{s.Fields.begin(), s.Fields.begin() + s.Count}, cut.LineNumber(), s.Overflow});
  }
  EXPECT_FALSE(plain.Next(plainLine));
  return out;
}

TEST(CsvLineReader, CutsEachLineIntoCellsAsItReadsIt) {
  using C = std::vector<CutLine>;
  struct Case {
    std::string text;
    C lines;
  };
  const std::vector<Case> cases = {
      // The program's own export: every cell quoted, CR LF.
      {"\"No.\",\"Radio ID\",\"Name\"\r\n\"1\",\"3100001\",\"Anna\"\r\n\"2\",\"3100002\",\"Bert\"\r\n",
       {{{"No.", "Radio ID", "Name"}, 1}, {{"1", "3100001", "Anna"}, 2}, {{"2", "3100002", "Bert"}, 3}}},
      // Lone LF and lone CR, mixed; the last line without an end.
      {"a,b\nc,d\re,f\r\ng", {{{"a", "b"}, 1}, {{"c", "d"}, 2}, {{"e", "f"}, 3}, {{"g"}, 4}}},
      // Empty cells, quoted and not; an empty line is one empty cell.
      {",,\r\n\"\",\"\"\r\n\r\nx,", {{{"", "", ""}, 1}, {{"", ""}, 2}, {{""}, 3}, {{"x", ""}, 4}}},
      // Doubled quotes give one; a comma inside quotes is text.
      {"\"say \"\"hi\"\"\",\"a,b\"\n\"\"\"\"\n", {{{"say \"hi\"", "a,b"}, 1}, {{"\""}, 2}}},
      // Quotes inside a cell: the quoted part joins the text around it.
      {"ab\"c,d\"e,f\n", {{{"abc,de", "f"}, 1}}},
      // Line ends inside quotes belong to the cell, of every kind; the lines count on.
      {"1,\"two\r\nlines\",x\r\n2,\"a\nb\rc\",\"\r\"\n3",
       {{{"1", "two\r\nlines", "x"}, 1}, {{"2", "a\nb\rc", "\r"}, 3}, {{"3"}, 7}}},
      // A quote left open takes the rest of the text.
      {"1,\"open\nstill\n", {{{"1", "open\nstill\n"}, 1}}},
      // The blanks outside quotes at a cell's ends are layout, a NUL text.
      {std::string("\"a\" , b  \r\nx,ab  \0 \n", 20), {{{"a", "b"}, 1}, {{"x", std::string("ab  \0", 5)}, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(CutLines(c.text), c.lines) << c.text;

  // A line of more than 299 cells is marked, its first 300 kept; the rest of it, a line end
  // inside quotes included, is passed over to the next line.
  std::string wide;
  for (int i = 0; i < 300; ++i) wide += std::to_string(i) + ",";
  wide += "\"x\ny\",z\nnext";
  const C lines = CutLines(wide);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].overflow);
  EXPECT_EQ(lines[0].cells.size(), 300u);
  EXPECT_EQ(lines[0].cells[299], "299");
  EXPECT_EQ(lines[1], (CutLine{{"next"}, 3}));
}

// The reader looks at a text a block of bytes at a time. The same lines, moved along by a
// first line of every length from 0 to 70, cut the same wherever a quote, a comma, the CR
// and the LF of a line end, a line end inside quotes or the end of the text falls against
// the blocks; the last line has no line end, so the end of the text falls at every place too.
TEST(CsvLineReader, CutsTheSameWhereverTheLinesStand) {
  const std::string lines =
      "\"1\",\"3100001\",\"CALL1\",\"Anna Maria Louisa\",\"Rio de Janeiro\",\"State\",\"Country\","
      "\"DMR\",\"Private Call\",\"None\"\r\n"
      "\"2\",\"a,b\",\"say \"\"hi\"\"\",\"\",x\"y\"z,\"two\r\nlines\",\"lone\rcr\",\"lone\nlf\",  tail  \n"
      "\"\"\"\"\"\"\r"
      "3,,\"0123456789012345678901234567890123456789,0123456789012345678901234567890123456789\"\r\n"
      "\"end\",\"no line end\"  ";
  const std::vector<CutLine> expected = {
      {{"1", "3100001", "CALL1", "Anna Maria Louisa", "Rio de Janeiro", "State", "Country", "DMR", "Private Call",
        "None"},
       2},
      {{"2", "a,b", "say \"hi\"", "", "xyz", "two\r\nlines", "lone\rcr", "lone\nlf", "tail"}, 3},
      {{"\"\""}, 7},
      {{"3", "", "0123456789012345678901234567890123456789,0123456789012345678901234567890123456789"}, 8},
      {{"end", "no line end"}, 9},
  };
  for (std::size_t shift = 0; shift <= 70; ++shift) {
    std::vector<CutLine> want = {{{std::string(shift, '#')}, 1}};
    want.insert(want.end(), expected.begin(), expected.end());
    EXPECT_EQ(CutLines(std::string(shift, '#') + "\n" + lines), want) << "moved by " << shift;
    // One line cut alone: its line ends are text; the blanks before the first cell's quote are
    // layout.
    const std::string line = std::string(shift, ' ') + "\"a\"\"b\",\"c\r\nd\",e\rf\ng,\"h,i\"";
    EXPECT_EQ(Split(line), (std::vector<std::string>{"a\"b", "c\r\nd", "e\rf\ng", "h,i"}))
        << "moved by " << shift;
  }
}

// A file with the UTF-8 mark: the mark is no part of the first cell.
TEST(CsvLineReader, TheMarkOfAUtf8FileIsNoPartOfTheFirstCell) {
  ListFileText f;
  DecodeListFile("\xEF\xBB\xBF\"No.\",\"M\xC3\xBCller\"\r\n\"1\",\"x\"", f);
  EXPECT_EQ(CutLines(f.Text), (std::vector<CutLine>{{{"No.", "M\xC3\xBCller"}, 1}, {{"1", "x"}, 2}}));
}

// The splitter and the line reader cut alike with the 16-byte scans and with the plain ones
// (8 bytes in a word), on texts of the bytes that cut and of others, of every length around
// both block sizes, and on lines of more cells than a split holds: the cells, the marks of a
// split, the lines and the file line each starts on.
TEST(CsvLineReader, CutsAlikeInBothScanForms) {
  std::mt19937 random(1104);
  static constexpr char kBytes[] = {'"', ',', '\r', '\n', 'a', ' ', '\0', '\x80', ',', '"'};
  std::vector<std::string> texts;
  for (int i = 0; i < 6000; ++i) {
    // Mostly short; now and then long enough for 300 cells.
    const std::size_t n = i % 50 == 0 ? 600 + i % 97 : static_cast<std::size_t>(i % 71);
    std::string t;
    for (std::size_t k = 0; k < n; ++k)
      t += kBytes[std::uniform_int_distribution<std::size_t>(0, sizeof(kBytes) - 1)(random)];
    texts.push_back(t);
  }
  const auto cut = [&] {
    std::vector<std::string> out;
    CsvSplit split;
    for (const std::string& t : texts) {
      std::string seen;
      const auto cells = [&](const CsvSplit& s) {
        seen += "|" + std::to_string(s.Count) + (s.Overflow ? "O" : "") + (s.OpenAtEnd ? "Q" : "");
        for (int c = 0; c < s.Count; ++c) seen += "[" + std::string(s.Fields[static_cast<std::size_t>(c)]) + "]";
      };
      SplitCsvLine(t, split);
      cells(split);
      CsvLineReader lines(t);
      std::string_view line;
      while (lines.Next(line, split)) {
        seen += "\n" + std::to_string(lines.LineNumber()) + ":" + std::string(line);
        cells(split);
      }
      CsvLineReader plain(t);
      while (plain.Next(line)) seen += "\n" + std::to_string(plain.LineNumber()) + ":" + std::string(line);
      out.push_back(seen);
    }
    return out;
  };
  const auto [sixteen, plain] = test::InBothScans(cut);
  ASSERT_EQ(sixteen.size(), plain.size());
  for (std::size_t i = 0; i < texts.size(); ++i)
    ASSERT_EQ(sixteen[i], plain[i]) << testing::PrintToString(texts[i]);
}

// The test programs' second run, under the comma locale, cuts with the plain form, so that
// every test of this and the other programs of scans in two forms checks that form too; the
// first run takes the 16-byte form where the build has it, as the program does.
TEST(CsvLineReader, TheSecondRunCutsWithThePlainForm) {
  const char* locale = std::getenv("LC_ALL");
  const bool second = locale != nullptr && std::string_view(locale).starts_with("de_DE");
  EXPECT_EQ(SixteenByteScans(), kSixteenByteScansBuilt && !second);
}

TEST(CsvItemReader, Items) {
  CsvItemReader r("24\r\n0,\"Channel.CSV\"\r\n 1 , x y \n z,\"q,\nr\"tail\r5");
  std::vector<std::string> items;
  std::string item;
  while (r.Next(item)) items.push_back(item);
  EXPECT_EQ(items, (std::vector<std::string>{"24", "0", "Channel.CSV", "1", "x y", "z", "q,\nrtail", "5"}));
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.Next(item));
}

// The character code of a file a user brings: the mark or valid UTF-8 with high bytes is
// UTF-8; a file in the data code page (GBK here) is converted; plain ASCII stays as it is.
TEST(DecodeListFile, UsesTheCodeTheFileIsWrittenIn) {
  SetDataCodePage(936);
  struct Case {
    std::string bytes;
    std::string text;
    bool utf8;
  };
  const std::vector<Case> cases = {
      {"\xEF\xBB\xBF\"No.\",\"M\xC3\xBCller\"\r\n", "\"No.\",\"M\xC3\xBCller\"\r\n", true},
      {"\xEF\xBB\xBF\"Bob\"", "\"Bob\"", true},
      {"\"M\xC3\xBCller\"\n", "\"M\xC3\xBCller\"\n", true},
      {"\"\xD6\xD0\xCE\xC4\"\r\n", "\"\xE4\xB8\xAD\xE6\x96\x87\"\r\n", false},  // GBK of two characters
      {"\"plain\"\r\n", "\"plain\"\r\n", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    ListFileText f;
    DecodeListFile(c.bytes, f);
    EXPECT_EQ(std::string(f.Text), c.text) << c.bytes;
    EXPECT_EQ(f.Utf8, c.utf8) << c.bytes;
  }
}

// A file valid both as UTF-8 and in the data code page is read the way that gives text of
// one script, cased as words are, without rare GBK characters; where both do, or neither,
// the way whose text the data code page holds; where that is the same too, the caller asks.
TEST(DecodeListFile, AFileValidBothWaysIsReadTheWayThatGivesText) {
  enum Want { Utf8, CodePage, Ask };
  struct Case {
    int codePage;
    std::string bytes;
    Want want;
    const char* what;
  };
  const std::vector<Case> cases = {
      // GBK names whose bytes also form UTF-8: "С÷", "ΰƽ" and "ɽˮ" mix scripts.
      {936, "1,\xD0\xA1\xC3\xB7\r\n2,\xCE\xB0\xC6\xBD\r\n", CodePage, "GBK Xiaomei, Weiping"},
      {936, "3,\xC9\xBD\xCB\xAE\r\n", CodePage, "GBK Shanshui"},
      // UTF-8 Chinese read as GBK gives characters outside GB2312.
      {936, "1,\xE5\xBC\xA0\xE4\xBC\x9F\r\n", Utf8, "UTF-8 Zhang Wei"},
      // UTF-8 Latin letters read as GBK give a CJK character inside a Latin word.
      {936, "1,M\xC3\xBCller\r\n", Utf8, "UTF-8 Mueller on 936"},
      // UTF-8 read in the single-byte pages gives signs beside letters, capitals after small ones.
      {1252, "1,M\xC3\xBCller\r\n", Utf8, "UTF-8 Mueller on 1252"},
      {1252, "1,Stra\xC3\x9F" "e\r\n", Utf8, "UTF-8 Strasse on 1252"},
      {1252, "1,\xE5\xBC\xA0\xE4\xBC\x9F\r\n", Utf8, "UTF-8 Chinese on 1252"},
      {1251, "1,\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82\r\n", Utf8, "UTF-8 Privet on 1251"},
      // A code-page 1251 text whose UTF-8 reading ("ѳ", fita) that page cannot hold.
      {1251, "1,\xD1\xB3\r\n", CodePage, "1251 Si"},
      // One GBK character that reads as one Cyrillic letter: nothing tells them apart.
      {936, "1,\xD0\xA1\r\n", Ask, "GBK Xiao alone"},
      // GBK characters outside GB2312 whose bytes also read as Cyrillic run into a Latin letter
      // ("9\u0418\u043C\u044Fp"): without Chinese in the UTF-8 reading, rare characters are
      // text of the code page, and only the UTF-8 reading is marked. The program's own export
      // of such a name comes back as it was.
      {936, "2,91,TG 9\xD0\x98\xD0\xBC\xD1\x8Fp Call\r\n", CodePage, "GBK rare characters, UTF-8 two scripts in a word"},
      // GBK characters outside GB2312 that read as clean Cyrillic: Chinese or Russian, in doubt.
      {936, "2,91,TG 9\xD0\x98\xD0\xBC.csvCall\r\n", Ask, "GBK rare characters or clean UTF-8 Cyrillic"},
  };
  for (const Case& c : cases) {
    SetDataCodePage(c.codePage);
    ListFileText f;
    DecodeListFile(c.bytes, f);
    EXPECT_EQ(f.Utf8, c.want != CodePage) << c.what;
    EXPECT_EQ(f.Ambiguous, c.want == Ask) << c.what;
    EXPECT_EQ(std::string(f.Text), c.want == CodePage ? ToUtf8(CpView::OfBytes(c.bytes)) : c.bytes) << c.what;
    // As the user chooses: either reading.
    DecodeListFile(c.bytes, f, ListFileCode::DataCodePage);
    EXPECT_EQ(std::string(f.Text), ToUtf8(CpView::OfBytes(c.bytes))) << c.what;
    DecodeListFile(c.bytes, f, ListFileCode::Utf8);
    EXPECT_EQ(std::string(f.Text), c.bytes) << c.what;
    EXPECT_FALSE(f.Ambiguous) << c.what;
  }
}

// A file with a UTF-16 byte-order mark, either way round, is not read as text of bytes.
TEST(DecodeListFile, AUtf16FileIsNotRead) {
  SetDataCodePage(936);
  for (const std::string& bytes : {std::string("\xFF\xFEN\0o\0.\0", 8), std::string("\xFE\xFF\0N\0o\0.", 8)}) {
    ListFileText f;
    DecodeListFile(bytes, f);
    EXPECT_TRUE(f.Utf16);
    EXPECT_TRUE(f.Text.empty());
  }
}

// The two-byte characters of code page 936: a lead byte 0x81 to 0xFE takes a second byte
// 0x40 to 0xFE but 0x7F; a lead byte as the file's last byte has none.
TEST(FirstBrokenCharacter, CodePage936) {
  SetDataCodePage(936);
  constexpr auto kWhole = std::string_view::npos;
  const std::vector<std::pair<std::string, std::size_t>> cases = {
      {"a,\xD6\xD0", kWhole},  {"a,\xD6", 2},         {"\xD6\x7F,b", 0}, {"x\xD6\x80", kWhole},
      {"\xD6\x40", kWhole},    {"\xD6\x3F", 0},       {"\xD6\xFE", kWhole}, {"\xD6\xFF", 0},
      {"\xD6\xD0\xB5", 2},     {"\x81\x40\xFE", 2},
  };
  for (const auto& [bytes, at] : cases) EXPECT_EQ(FirstBrokenCharacter(bytes), at) << bytes;
  SetDataCodePage(1252);
  EXPECT_EQ(FirstBrokenCharacter("a,\xD6"), kWhole);
}

}  // namespace
}  // namespace tz

namespace tz::test {
namespace {

// What a cell says, as a line is compared with our export: a number by its value (our export
// writes "438.50000", a spreadsheet saves 438.5), each "|" item apart, the blanks and NULs at
// an item's ends not counted, any other text as it stands. The cells that say the same give
// the same number to compare (CellMeaningHash), whichever way each is made.
TEST(CellMeaning, CellsThatSayTheSame) {
  const std::vector<std::vector<std::string>> same = {
      {"438.50000", "438.5", " 438.5 ", "438.500", "0438.5", "4.385E2", "+438.5"},
      {"0", "0.00000", "-0", "00", "0.", ".0", "-0.0"},
      {"0.5", ".5", "0.50", "5E-1"},
      {"-12.25", "-12.250", "-1.225e1"},
      {"2620001", "02620001", "2620001.0"},
      {"123456789012345", "0123456789012345"},
      {"Group Call", "Group Call ", " Group Call", std::string("Group Call\0\0", 12)},
      {"A|438.5|B", "A | 438.50000|B ", " A|438.5|B"},
      {"", " ", std::string("\0", 1)},
  };
  std::string scratch;
  for (const auto& texts : same) {
    SCOPED_TRACE(texts.front());
    for (const std::string& t : texts) {
      EXPECT_EQ(CellMeaning(t), CellMeaning(texts.front())) << "\"" << t << "\"";
      EXPECT_EQ(CellMeaningHash(t, scratch), CellMeaningHash(texts.front(), scratch)) << "\"" << t << "\"";
    }
  }
  // And those that do not.
  const std::vector<std::pair<std::string, std::string>> differ = {
      {"438.5", "438.51"}, {"Dup", "dup"},       {"A|B", "B|A"},     {"A|B", "A B"},      {"1,5", "1.5"},
      {"#12", "12"},       {"Trio|Trio", "Trio"}, {"0.5", "5"},       {"123456789012345", "123456789012346"},
      {"-1", "1"},         {"D023N", "D023I"},    {"Private Call", "Group Call"},
  };
  for (const auto& [a, b] : differ) {
    EXPECT_NE(CellMeaning(a), CellMeaning(b)) << a << " / " << b;
    EXPECT_NE(CellMeaningHash(a, scratch), CellMeaningHash(b, scratch)) << a << " / " << b;
  }
}

}  // namespace
}  // namespace tz::test
