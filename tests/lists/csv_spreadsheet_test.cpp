// Lists edited in a spreadsheet come back: every list of a codeplug rich in cells a spreadsheet
// reads its own way, opened and saved as LibreOffice Calc saves it (numbers without their
// zeros, texts unquoted, a field's quotes doubled, older titles quoted again), imports back
// to every value its file carries. The builder of what Calc saves is held to files Calc wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "core/defaults.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "platform/files.h"
#include "tests/lists/lists_fixture.h"
#include "tests/lists/rich_codeplug.h"
#include "tests/lists/spreadsheet_save.h"

namespace tz::test {
namespace {

namespace fs = std::filesystem;

fs::path CalcFixtures() { return fs::path(TZ_SOURCE_DIR) / "tests" / "lists" / "fixtures" / "calc"; }

class SpreadsheetTest : public ListsTest, public testing::WithParamInterface<bool> {};

// Every file of fixtures/calc as Calc saved it, byte for byte.
TEST_F(ListsTest, TheSpreadsheetBuilderSavesWhatCalcSaved) {
  int pairs = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(CalcFixtures())) {
    const std::string name = e.path().filename().string();
    if (!name.ends_with(".calc.csv")) continue;
    SCOPED_TRACE(name);
    std::string in, saved;
    ASSERT_TRUE(ReadWholeFile(CalcFixtures() / (name.substr(0, name.size() - 9) + ".csv"), in));
    ASSERT_TRUE(ReadWholeFile(e.path(), saved));
    EXPECT_EQ(AsSavedBySpreadsheet(in), saved);
    ++pairs;
  }
  EXPECT_GE(pairs, 26);
}

// Every list of the rich codeplug written, saved by a spreadsheet and imported in one import
// into a new codeplug (as a user exports all lists, edits them and imports the list file): the
// import says nothing, and each list written again is the file the rich codeplug wrote, so
// every value a list file carries came back. In both same-name modes.
TEST_P(SpreadsheetTest, EveryListOfARichCodeplugComesBackThroughASpreadsheet) {
  Settings().SameNameMode = GetParam() ? 1 : 0;
  ASSERT_TRUE(InitAllData());
  MakeRichCodeplug(Live());
  std::map<int, std::string> files;
  for (int k = 0; k < kListNoCount; ++k) files[k] = ListFileBytes(k);

  ASSERT_TRUE(InitAllData());
  StartImport();
  ResetImportState();
  TestPrompt().Reset();
  for (const auto& [k, file] : files)
    ASSERT_TRUE(ImportFromText(k, AsSavedBySpreadsheet(file), "list" + std::to_string(k) + ".csv")) << k;
  EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
  EXPECT_TRUE(UnknownColumnsText().empty()) << UnknownColumnsText();
  for (int k = 0; k < kListNoCount; ++k) EXPECT_TRUE(Flagged(k)) << k;
  ASSERT_TRUE(ApplyImport());
  EXPECT_TRUE(MissingReferencesText().empty()) << MissingReferencesText();
  for (const auto& [k, file] : files) EXPECT_EQ(ListFileBytes(k), file) << "list " << k;
}

INSTANTIATE_TEST_SUITE_P(SameNameMode, SpreadsheetTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "On" : "Off"; });

}  // namespace
}  // namespace tz::test
