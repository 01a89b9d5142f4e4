// An import that is refused, or whose apply fails once its passes have written the working
// tables, leaves the codeplug exactly as it was, whatever list it reads. The files are the
// lists' own exports of a codeplug with a record in use in every list, read into a new
// codeplug, so that each apply writes what a real file makes it write.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "lists/csv_apply.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "tests/common/statement_walk.h"
#include "tests/files/codeplug_compare.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

// A list that fails the last step of every apply it takes part in, once every pass has
// written the working tables.
class FailingLastPart : public CsvListPart {
 public:
  std::size_t ColumnCount() const override { return 0; }
  const CsvHeader& Header(std::size_t) const override { return header_; }
  bool RecordLine(std::int32_t, std::string&) const override { return false; }
  void InitListTemp() override {}
  bool NamesRecord(std::int32_t) const override { return true; }
  ValueError ParseListLine(std::int32_t, std::int16_t, std::string_view) override { return ValueError::None; }
  void KeepWritten(KeptTables&, bool) override {}
  void CopyImportTemp(Codeplug&, KeptTables&) override {}
  bool CheckApplied(Codeplug&, const AppliedDuplicateAsk&) override { throw std::runtime_error("no room"); }

 private:
  CsvHeader header_;
};

class RollbackTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    ASSERT_TRUE(InitAllData());
    MakeSweepBase(Live());
    for (int k = 0; k < kListNoCount; ++k)
      files_.push_back(CsvListOf(k) ? ListFileBytes(k) : std::string());
    ASSERT_TRUE(InitAllData());
  }
  void TearDown() override {
    if (swapped_ >= 0) SwapCsvListPart(swapped_, std::move(saved_));
    ListsTest::TearDown();
  }
  // List `k` imported and applied while list `failing` fails the apply's last step.
  void FailAtTheEnd(int failing) {
    saved_ = SwapCsvListPart(failing, std::make_unique<FailingLastPart>());
    swapped_ = failing;
    Import().ListHeaderOK[static_cast<std::size_t>(failing)] = true;
  }
  void PutBackPart() {
    SwapCsvListPart(swapped_, std::move(saved_));
    swapped_ = -1;
  }
  void StartAgain() {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
  }
  std::vector<std::string> files_;  // the sweep codeplug's file of each list ("" without columns)
  std::unique_ptr<CsvListPart> saved_;
  int swapped_ = -1;
};

// Every list, its file refused at its last line and then applied with a list that fails: the
// codeplug is the one before the import. A list not read keeps, and puts back, the records
// in use that finding its references again rewrites; a list read replaces its table.
TEST_F(RollbackTest, EveryListLeavesTheCodeplugAsItWasWhenRefusedOrFailed) {
  for (int k = 0; k < kListNoCount; ++k) {
    if (files_[static_cast<std::size_t>(k)].empty()) continue;
    SCOPED_TRACE(ListCaption(k));
    const std::string& file = files_[static_cast<std::size_t>(k)];
    const auto before = std::make_unique<Codeplug>(Live());

    // The last line is longer than any line of the list: the file is refused there.
    StartAgain();
    const std::string refused = file + std::string(static_cast<std::size_t>(LongestListLine(k)) + 1, 'x') + "\r\n";
    ASSERT_TRUE(ImportFromText(k, refused, "list.csv"));
    EXPECT_FALSE(Flagged(k));
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("ImportFromFileErrorr---"), std::string::npos);
    EXPECT_TRUE(ApplyImport());
    ExpectSameCodeplug(Live(), *before);

    // The whole file read, then the apply's last step fails after every pass wrote.
    StartAgain();
    ASSERT_TRUE(ImportFromText(k, file, "list.csv"));
    ASSERT_TRUE(Flagged(k));
    FailAtTheEnd(k == kListArc4Keys ? kListAesKeys : kListArc4Keys);
    EXPECT_FALSE(ApplyImport());
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown().back(), "ApplyImport Error: no room");
    PutBackPart();
    ExpectSameCodeplug(Live(), *before);
  }
}

// A channel file that renames the first channel and drops the others: the apply replaces the
// channel table and rewrites the zones and scan lists in use, whose members it no longer
// finds. A failure after that puts back every record of them; without one the change stays.
TEST_F(RollbackTest, AFailedChannelImportPutsBackTheListsWhoseMembersItRewrote) {
  MakeSweepBase(Live());
  const std::vector<std::string> lines = ExportLines(kListChannels);
  ASSERT_GE(lines.size(), 3u);
  std::string first = lines[1];
  const std::size_t name = first.find("\",\"") + 3;
  first.replace(name, first.find('"', name) - name, "Renamed");
  const std::string file = lines[0] + "\r\n" + first + "\r\n";
  const auto before = std::make_unique<Codeplug>(Live());

  StartAgain();
  ASSERT_TRUE(ImportFromText(kListChannels, FromUtf8(file).Bytes(), "channels.csv"));
  FailAtTheEnd(kListArc4Keys);
  EXPECT_FALSE(ApplyImport());
  PutBackPart();
  ExpectSameCodeplug(Live(), *before);

  StartAgain();
  ASSERT_TRUE(ImportFromText(kListChannels, FromUtf8(file).Bytes(), "channels.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Live().Channels[0].Name.Text(), "Renamed"_cp);
  EXPECT_EQ(Live().Channels[1].Valid, 0);
  bool zonesChanged = false;
  for (std::size_t i = 0; i < Live().Zones.size(); ++i)
    zonesChanged = zonesChanged || !Same(std::as_const(Live()).Zones[i], std::as_const(*before).Zones[i]);
  EXPECT_TRUE(zonesChanged);
}

}  // namespace
}  // namespace tz::test
