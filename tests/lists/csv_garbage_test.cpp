// Every reader of list files takes any bytes: random texts built from the characters that
// matter to the syntax never crash a reader, and a refused or failed file is never applied.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "lists/csv_apply.h"
#include "lists/csv_import.h"
#include "lists/csv_text.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

std::string Garbage(std::mt19937& rng, std::size_t maxLength) {
  static const std::string pieces[] = {",",   "\"", "\r",  "\n",       "\r\n", " ",   "\0", "<br/>",    "1",
                                       "250", "-3", "7.5", "Radio ID", "Name", "No.", "x",  "\xC4\xE3", "\xFF"};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::string s;
  for (std::size_t n = length(rng); n > 0; --n) s += pieces[pick(rng)];
  return s;
}

class GarbageTest : public ListsTest {};

TEST_F(GarbageTest, ReadersTakeAnyText) {
  std::mt19937 rng(741);
  CsvSplit split;
  std::vector<ListFileEntry> entries;
  bool failed = false;
  for (int round = 0; round < 150; ++round) {
    const std::string text = Garbage(rng, 400);
    SplitCsvLine(text, split);
    ASSERT_LE(split.Count, kMaxCsvFields);
    CsvLineReader lines(text);
    std::string_view line;
    while (lines.Next(line)) ASSERT_LE(line.size(), text.size());
    CsvItemReader items(text);
    std::string item;
    while (items.Next(item)) ASSERT_LE(item.size(), text.size());
    ReadListFileEntries(text, entries, failed);
    for (int k : {kListRadioIds, kListContacts, kListDmrIds}) {
      StartImport();
      Import().ListHeaderOK = {};
      Import().ListFailed = {};
      ImportFromText(k, text, round % 3 ? "f.csv" : "f.cgi");
      // A refused or failed list is never applied.
      if (Import().ListFailed[static_cast<std::size_t>(k)]) {
        ASSERT_FALSE(Import().ListHeaderOK[static_cast<std::size_t>(k)]);
      }
    }
  }
}

}  // namespace
}  // namespace tz::test
