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
#include "core/default_channel.h"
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
  void KeepWritten(KeptTables&) override {}
  void CopyImportTemp(Codeplug&, KeptTables&) override {}
  bool CheckApplied(Codeplug&, const AppliedDuplicateAsk&) override { throw std::runtime_error("no room"); }

 private:
  CsvHeader header_;
};

// Line `line` of the channel list's own export, numbered `n` and named `name`: the first two
// cells are the record number and the name.
std::string ChannelLine(const std::string& line, int n, const std::string& name) {
  const std::size_t nameAt = line.find("\",\"") + 3;
  return "\"" + std::to_string(n) + "\",\"" + name + line.substr(line.find('"', nameAt));
}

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

// A channel file of one channel, at record 3: the apply replaces the channel table and
// settles the zones and scan lists in use, whose members it leaves out of use, and the
// settings that name them. A failure after that puts back every record of them; without one
// the change stays.
TEST_F(RollbackTest, AFailedChannelImportPutsBackTheListsItSettled) {
  MakeSweepBase(Live());
  const std::vector<std::string> lines = ExportLines(kListChannels);
  ASSERT_GE(lines.size(), 3u);
  // Another channel in its place: a new name, and a receive frequency of its own (the same
  // cells but for the name would rename the first channel).
  std::string line = ChannelLine(lines[1], 3, "Renamed");
  const std::size_t rx = line.find(".", line.find("\",\"", line.find("Renamed")));
  ASSERT_NE(rx, std::string::npos);
  line[rx + 1] = line[rx + 1] == '9' ? '8' : static_cast<char>(line[rx + 1] + 1);
  const std::string file = lines[0] + "\r\n" + line + "\r\n";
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
  EXPECT_EQ(Live().Channels[2].Name.Text(), "Renamed"_cp);
  EXPECT_EQ(Live().Channels[0].Valid, 0);
  EXPECT_EQ(Live().Zones[0].Valid, 0);
  EXPECT_EQ(Live().ScanLists[0].Valid, 0);
  EXPECT_FALSE(SettledReferenceLines().empty());
}

// A channel file of one line, for channel 3: every memory channel it does not name, before
// and after its own, becomes the default channel under the template's own name, not in use,
// numbered by its slot; the VFO channels the file does not carry stay as they were. Only the
// channels up to the file's last one were made to read it.
TEST_F(RollbackTest, EveryMemoryChannelAFileDoesNotNameBecomesTheDefaultChannelUnused) {
  MakeSweepBase(Live());
  Live().Channels[kVfoB].RX_Fre = 433.125;
  const std::vector<std::string> lines = ExportLines(kListChannels);
  ASSERT_GE(lines.size(), 2u);
  const auto before = std::make_unique<Codeplug>(Live());
  DefaultChannelTemplate().DefaultChannel.RX_Fre = 145.6125;
  DefaultChannelTemplate().DefaultChannel.Name.AssignEnded(FromUtf8("Blank"));

  StartAgain();
  ASSERT_TRUE(ImportFromText(kListChannels, FromUtf8(lines[0] + "\r\n" + ChannelLine(lines[1], 3, "Third") + "\r\n").Bytes(),
                             "channels.csv"));
  const auto* part = dynamic_cast<const CsvRecordsPart<ChannelData>*>(CsvListOf(kListChannels));
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->Temp().size(), 3u);
  ASSERT_TRUE(ApplyImport());

  const Codeplug& now = Live();
  EXPECT_EQ(now.Channels[2].Valid, 1);
  EXPECT_EQ(now.Channels[2].Name.Text(), "Third"_cp);
  for (const std::size_t slot : {0u, 1u, 3u, 1999u, 3999u}) {
    SCOPED_TRACE(slot);
    const ChannelData& ch = now.Channels[slot];
    EXPECT_EQ(ch.Valid, 0);
    EXPECT_EQ(ch.ID, static_cast<std::int16_t>(slot + 1));
    EXPECT_EQ(ch.RX_Fre, 145.6125);
    EXPECT_EQ(ch.Name.Text(), "Blank"_cp);
    EXPECT_EQ(ch.Call_ID_Index, -1);
    EXPECT_EQ(ch.GroupID_Index, -1);
  }
  EXPECT_TRUE(Same(now.Channels[kVfoA], before->Channels[kVfoA]));
  EXPECT_TRUE(Same(now.Channels[kVfoB], before->Channels[kVfoB]));
}

// The channels a failed import puts back are every kind an unused channel can be: the
// record a fresh start leaves, the default channel an earlier import left, a channel deleted
// since that keeps what it held; and the channels in use, those the file names and those it
// does not.
TEST_F(RollbackTest, AFailedChannelImportPutsBackEveryUnusedChannelAsItWas) {
  MakeSweepBase(Live());
  DefaultChannelTemplate().DefaultChannel.RX_Fre = 145.6125;
  DefaultChannelTemplate().DefaultChannel.Name.AssignEnded(FromUtf8("Blank"));
  const std::vector<std::string> lines = ExportLines(kListChannels);
  ASSERT_GE(lines.size(), 3u);
  StartAgain();
  ASSERT_TRUE(ImportFromText(
      kListChannels,
      FromUtf8(lines[0] + "\r\n" + ChannelLine(lines[1], 2, "Second") + "\r\n" + ChannelLine(lines[2], 30, "Thirty") + "\r\n")
          .Bytes(),
      "channels.csv"));
  ASSERT_TRUE(ApplyImport());
  ChannelData fresh{};
  fresh.ID = 11;
  fresh.Call_ID_Index = -1;
  fresh.GroupID_Index = -1;
  Live().Channels[10] = fresh;
  Live().Channels[20].Valid = 0;
  Live().Channels[20].RX_Fre = 146.52;
  Live().Channels[20].Name.AssignEnded(FromUtf8("Deleted"));
  Live().Channels[kVfoA].Power = 2;
  const auto before = std::make_unique<Codeplug>(Live());

  StartAgain();
  ASSERT_TRUE(ImportFromText(kListChannels, FromUtf8(lines[0] + "\r\n" + ChannelLine(lines[1], 5, "Fifth") + "\r\n").Bytes(),
                             "channels.csv"));
  FailAtTheEnd(kListArc4Keys);
  EXPECT_FALSE(ApplyImport());
  PutBackPart();
  ExpectSameCodeplug(Live(), *before);
  EXPECT_EQ(Live().Channels[29].Name.Text(), "Thirty"_cp);
}

// A new codeplug's channels are the file image's by copy: a failed import puts them back from
// the image, after which they count as unchanged against it again.
TEST_F(RollbackTest, AFailedImportIntoANewCodeplugPutsTheChannelsBackFromTheFileImage) {
  DefaultChannelTemplate().DefaultChannel.RX_Fre = 145.6125;
  ASSERT_TRUE(Live().Channels.EqualByCopy(File().Channels));
  const auto before = std::make_unique<Codeplug>(Live());

  StartAgain();
  ASSERT_TRUE(ImportFromText(kListChannels, files_[static_cast<std::size_t>(kListChannels)], "channels.csv"));
  ASSERT_TRUE(Flagged(kListChannels));
  FailAtTheEnd(kListArc4Keys);
  EXPECT_FALSE(ApplyImport());
  PutBackPart();
  ExpectSameCodeplug(Live(), *before);
  EXPECT_TRUE(Live().Channels.EqualByCopy(File().Channels));
}

}  // namespace
}  // namespace tz::test
