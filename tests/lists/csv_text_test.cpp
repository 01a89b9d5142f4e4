// The line splitter, the line and item readers and the field writer.
#include "lists/csv_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/list_numbers.h"

namespace tz {
namespace {

std::vector<std::string> Split(std::string_view line, int k = kListRadioIds) {
  CsvSplit s;
  SplitCsvLine(line, k, s);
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
      {"\"a\" , b  ", {"a ", " b"}},                  // only the last cell is trimmed
      {std::string("x,ab  \0cd", 9), {"x", "ab  "}},  // cut at the NUL after the blanks go
      {"plain,text", {"plain", "text"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Split(c.line), c.cells) << c.line;
}

TEST(SplitCsvLine, KeepsAtMostThreeHundredCells) {
  std::string line = "0";
  for (int i = 1; i < 300; ++i) line += "," + std::to_string(i);
  CsvSplit s;
  SplitCsvLine(line, kListChannels, s);
  EXPECT_EQ(s.Count, 300);
  EXPECT_FALSE(s.Overflow);
  EXPECT_EQ(s.Fields[299], "299");

  SplitCsvLine(line + ",300", kListChannels, s);
  EXPECT_EQ(s.Count, 300);
  EXPECT_TRUE(s.Overflow);
  EXPECT_EQ(s.Fields[299], "299");
}

TEST(SplitCsvLine, LongDmrIdLineSetsTheSevenColumnFlag) {
  CsvSplit s;
  SplitCsvLine(std::string(10001, 'a'), kListDmrIds, s);
  EXPECT_TRUE(s.SevenColumnIdList);
  EXPECT_EQ(s.Count, 0);

  CsvSplit t;
  SplitCsvLine(std::string(10000, 'a'), kListDmrIds, t);
  EXPECT_FALSE(t.SevenColumnIdList);
  EXPECT_EQ(t.Count, 1);
  SplitCsvLine(std::string(10001, 'a'), kListContacts, t);
  EXPECT_FALSE(t.SevenColumnIdList);
  EXPECT_EQ(t.Count, 1);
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

std::vector<std::string> Lines(std::string_view text, bool lf) {
  CsvLineReader r(text, lf);
  std::vector<std::string> out;
  std::string_view line;
  while (r.Next(line)) out.emplace_back(line);
  return out;
}

TEST(CsvLineReader, LineEnds) {
  EXPECT_EQ(Lines("a\r\nb\rc", false), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Lines("a\r\nb\r\n", false), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Lines("a\nb\n", false), (std::vector<std::string>{"a\nb\n"}));
  EXPECT_EQ(Lines("a\nb\n", true), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Lines("a\r\n\r\nb", true), (std::vector<std::string>{"a", "", "b"}));
}

TEST(CsvItemReader, Items) {
  CsvItemReader r("24\r\n0,\"Channel.CSV\"\r\n 1 , x y \n z,\"q,r\"tail");
  std::vector<std::string> items;
  std::string item;
  while (r.Next(item)) items.push_back(item);
  EXPECT_EQ(items, (std::vector<std::string>{"24", "0", "Channel.CSV", "1", "x y \n z", "q,rtail"}));
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.Next(item));
}

}  // namespace
}  // namespace tz
