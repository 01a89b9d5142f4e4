// The written lines of the auto-repeater offsets and the AM channels.
#include "lists/csv_list.h"
#include "lists/csv_text.h"

#include <gtest/gtest.h>

#include "core/codeplug.h"
#include "core/lang.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

TEST_F(ListsTest, OffsetAndAmChannelExportLines) {
  Live().AutoRepFreqs.Fill(0);
  Live().AutoRepFreqs[0] = 0.0005;
  Live().AutoRepFreqs[1] = 0.5;
  Live().AutoRepFreqs[2] = 1.5;
  EXPECT_EQ(ExportLines(kListAutoRepOffsets),
            (std::vector<std::string>{Line({GetLangText(11800), GetLangText(11801)}), Line({"2", "500.00 KHz"}),
                                      Line({"3", "1.50000 MHz"})}));

  Live().AmChannels.Fill(AmChannelData{});
  AmChannelData& am = Live().AmChannels[3];
  am.Valid = 1;
  am.RxFre = 118.1;
  am.Scan = 1;
  am.Name.Assign("Tower");
  const std::vector<std::string> lines = ExportLines(kListAmChannels);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], Line({"4", "118.1000", "1", "Tower           "}));
  // The stored blanks stand inside the quotes, so the cell keeps them (the reader pads the name
  // as its field is assigned).
  CsvSplit split;
  SplitCsvLine(lines[1], split);
  EXPECT_EQ(split.Fields[3], "Tower           ");
}

}  // namespace
}  // namespace tz::test
