// The APRS settings list: one line of 177 columns that reads back into the working record.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/codeplug.h"
#include "core/lang.h"
#include "lists/csv_apply.h"
#include "lists/csv_list.h"
#include "lists/csv_text.h"
#include "platform/files.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

class AprsListTest : public ListsTest {
 protected:
  static APRS_Information& Aprs() { return Live().Aprs; }
  static void FillAprs() {
    APRS_Information& a = Aprs();
    a = APRS_Information{};
    a.AprsTxSpace = 120;
    a.AprsFixTime = 7;
    a.AprsRoamSet = 2;
    a.LatiDegree = 22;
    a.LongtiMinMark = 45;  // hundredths of a minute, one byte
    a.LongtiKind = 1;
    a.DigiUpChan[7] = 300;
    a.DigiAprsSlot[3] = 1;
    a.DigiUpId1[0] = 9000001;
    a.DigiUpAttr1[5] = 2;
    a.DigiUpId = 123456;
    a.DestAdd.Assign("APRS");
    a.SourceAdd.Assign("N0CALL");
    a.GpsTable.Assign("/");
    a.GpsIcon.Assign(">");
    a.GateAdd.Assign("WIDE1-1,WIDE2-1");
    a.AprsTxText.Assign("Hello, \"world\"");
    a.AprsTxFreq = 144.39;
    a.AprsTxDelay = 30;
    a.AprsPrewave = 25;
    a.AprsTxPower = 1;
    a.AprsCallFilter[31].CallEn = 1;
    a.AprsCallFilter[31].CallSign.Assign("BG1AB");
    a.AprsCallFilter[31].CallSsid = 9;
    a.FilterOther = 1;
    a.AprsFreq[7] = 439.125;
    // Fields the list has no column for.
    a.FixAltitude = 1200;
    a.AprsSet918 = 1;
    a.DigiUpNum = 3;
    a.GateAddEx.Assign("EXTRA");
  }
};

TEST_F(AprsListTest, OneTitleLineAndOneRecordLine) {
  FillAprs();
  const std::vector<std::string> lines = ExportLines(kListAprs);
  ASSERT_EQ(lines.size(), 2u);
  CsvSplit split;
  SplitCsvLine(lines[0], split);
  ASSERT_EQ(split.Count, 177);
  EXPECT_EQ(split.Fields[0], GetLangText(29935));
  EXPECT_EQ(split.Fields[12], "channel1");
  EXPECT_EQ(split.Fields[64], GetLangText(299977) + "1");
  EXPECT_EQ(split.Fields[176], GetLangText(29917) + "7");
  // The digit of the frequency titles stands inside the quotes, as a spreadsheet keeps it.
  EXPECT_NE(lines[0].find(",\"" + GetLangText(29917) + "0\","), std::string::npos);
  EXPECT_TRUE(lines[0].ends_with(",\"" + GetLangText(29917) + "7\""));
  SplitCsvLine(lines[1], split);
  ASSERT_EQ(split.Count, 177);
  EXPECT_EQ(split.Fields[0], "120");
  EXPECT_EQ(split.Fields[56], "144.39");
  EXPECT_EQ(split.Fields[57], "600");
  EXPECT_EQ(split.Fields[61], "250");
  EXPECT_EQ(split.Fields[63], "0");
  EXPECT_EQ(split.Fields[176], "439.125");
}

TEST_F(AprsListTest, ExportThenImportChangesNothing) {
  FillAprs();
  const std::vector<std::string> lines = ExportLines(kListAprs);
  ResetImportState();
  ASSERT_TRUE(ImportLines(kListAprs, {lines[0], lines[1]}));
  EXPECT_TRUE(Shown().empty());
  Aprs() = APRS_Information{};
  FillAprs();
  // The file's values replace the working ones; the fields without a column keep theirs.
  Aprs().AprsTxSpace = 1;
  Aprs().AprsCallFilter[31].CallSign.Assign("X");
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(ExportLines(kListAprs), lines);
  EXPECT_EQ(Aprs().FixAltitude, 1200);
  EXPECT_EQ(Aprs().AprsSet918, 1);
  EXPECT_EQ(Aprs().DigiUpNum, 3);
  EXPECT_EQ(Aprs().GateAddEx.Text(), "EXTRA"_cp);
  EXPECT_EQ(Aprs().AprsCallFilter[31].CallSign.Text(), "BG1AB"_cp);
}

TEST_F(AprsListTest, ScaledAndRoundedCells) {
  struct Case {
    const char* delay;
    const char* prewave;
    const char* degree;
    std::int16_t wantDelay;
    std::uint8_t wantPrewave;
    std::int16_t wantDegree;
  };
  const Case cases[] = {{"100", "250", "22.5", 5, 25, 22}, {"50", "0", "23.5", 2, 0, 24}};
  for (const Case& c : cases) {
    FillAprs();
    ResetImportState();
    ASSERT_TRUE(ImportLines(kListAprs, {Line({GetLangText(29931), GetLangText(29946), "LatiDegree"}),
                                        Line({c.delay, c.prewave, c.degree})}));
    ASSERT_TRUE(ApplyImport());
    EXPECT_EQ(Aprs().AprsTxDelay, c.wantDelay) << c.delay;
    EXPECT_EQ(Aprs().AprsPrewave, c.wantPrewave) << c.prewave;
    EXPECT_EQ(Aprs().LatiDegree, c.wantDegree) << c.degree;
    EXPECT_EQ(Aprs().AprsTxSpace, 120);
  }
}

TEST_F(AprsListTest, AFileFailingPartWayIsNotApplied) {
  FillAprs();
  ASSERT_TRUE(ImportLines(kListAprs, {Line({GetLangText(29936), GetLangText(29935)}), Line({"9", "soon"}),
                                      Line({"8", "8"})}));
  EXPECT_FALSE(Flagged(kListAprs));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].rfind("ImportFromFileErrorr---19--list.csv\r\n", 0), 0u);
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Aprs().AprsFixTime, 7);

  // The list holds one record: a second data line refuses the file.
  ResetImportState();
  TestPrompt().Reset();
  ASSERT_TRUE(ImportLines(kListAprs, {Line({GetLangText(29936)}), Line({"9"}), Line({"x"})}));
  EXPECT_FALSE(Flagged(kListAprs));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find(", line 3: "), std::string::npos);
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Aprs().AprsFixTime, 7);
}

// The eight frequency titles in each form a file gives them: as this program writes them (the
// digit inside the quotes), as older versions wrote them (the digit after the closing quote),
// and as a spreadsheet saves either (the files LibreOffice Calc wrote, fixtures/calc/*.calc.csv:
// it keeps the quotes of the older form as part of the title and quotes it again). Every form names its column: the frequencies the
// user changed in the spreadsheet are imported, with no column left out.
TEST_F(AprsListTest, TheFrequencyTitlesOfEveryFormAreRead) {
  for (const char* file : {"aprs_old_titles.csv", "aprs_old_titles.calc.csv", "aprs_titles.calc.csv"}) {
    SCOPED_TRACE(file);
    FillAprs();
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    const std::filesystem::path path = std::filesystem::path(TZ_SOURCE_DIR) / "tests" / "lists" / "fixtures" / "calc" / file;
    ASSERT_TRUE(ImportFromFile(kListAprs, path.string()));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    EXPECT_TRUE(UnknownColumnsText().empty()) << UnknownColumnsText();
    ASSERT_TRUE(ApplyImport());
    EXPECT_EQ(Aprs().AprsTxSpace, 60);
    for (int i = 0; i < kAprsFreqCount; ++i) EXPECT_DOUBLE_EQ(Aprs().AprsFreq[i], 145.1 + 0.1 * i) << i;
  }
}

// A delay past what the field may hold (no open or import leaves one) is written as it
// stands, in milliseconds, and its import is refused at its cell rather than cut.
TEST_F(AprsListTest, ADelayBeyondSixteenBitsIsWrittenAsItStandsAndRefusedBack) {
  FillAprs();
  Aprs().AprsTxDelay = 1639;
  TempDir dir;
  const std::string path = (dir / "aprs.csv").string();
  ASSERT_TRUE(ExportToFile(kListAprs, path));
  EXPECT_TRUE(Shown().empty());
  StartImport();
  ResetImportState();
  EXPECT_TRUE(ImportFromFile(kListAprs, path));
  EXPECT_FALSE(Flagged(kListAprs));
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("32780"), std::string::npos) << Shown()[0];
}

}  // namespace
}  // namespace tz::test
