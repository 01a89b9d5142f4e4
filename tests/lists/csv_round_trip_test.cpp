// The program's own list files come back as they left: a list exported and imported again
// gives back its records, the duplicate checks read whole records whatever the order of
// the columns, and what an import accepts its export gives back without a question.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/default_channel.h"
#include "core/defaults.h"
#include "core/contact_packing.h"
#include "core/fields.h"
#include "files/container.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "lists/csv_text.h"
#include "lists/import_conflicts.h"
#include "tests/lists/lists_fixture.h"
#include "tests/lists/rich_codeplug.h"

namespace tz::test {
namespace {

// A quoted CSV line of the cells.
std::string Row(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& c : cells) line += (line.empty() ? "\"" : ",\"") + c + "\"";
  return line;
}

// A file of lines (UTF-8, CR LF).
std::string FileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return FromUtf8(text).ByteString();
}

class RoundTripTest : public ListsTest {
 protected:
  // One import of the files (list, text) with the answers scripted: false when the user
  // stopped it while reading or applying.
  static bool ImportAndApply(const std::vector<std::pair<int, std::string>>& files) {
    StartImport();
    ResetImportState();
    for (const auto& [k, text] : files)
      if (!ImportFromText(k, text, "list.csv")) return false;
    return ApplyImport();
  }
  static std::vector<std::string> Shown() { return ListsTest::Shown(); }
  static Contacts& Contact(std::size_t i) { return Live().Contacts[i]; }
  static void SetContact(std::size_t i, CpView name, std::int32_t id, std::int16_t type) {
    Contacts& c = Contact(i);
    c.Valid = 1;
    c.Name.AssignEnded(name);
    c.Code = id;
    c.Call_Type = type;
  }
  static void ClearContacts() {
    for (Contacts& c : Live().Contacts) c.Valid = 0;
  }
  // The bytes of the codeplug as Save writes them.
  std::string SavedBytes() {
    CurrentFile().CurFileName = (dir_ / "saved.rdt").string();
    EXPECT_TRUE(SaveCurrentFile());
    return ReadText(dir_ / "saved.rdt");
  }
  TempDir dir_;
};

// ---- Channels.

TEST_F(RoundTripTest, ChannelListOfANewCodeplugComesBack) {
  // A new codeplug's channels, one of them changed in the editor's DMR mode.
  ChannelData& edited = Live().Channels[1];
  edited.set_tdma_item_en = 3;
  edited.simplex = 1;
  edited.TDMA = 2;
  const auto before = std::make_unique<Codeplug>(Live());
  const std::string exported = ListFileBytes(kListChannels);
  ASSERT_TRUE(ImportAndApply({{kListChannels, exported}}));
  EXPECT_TRUE(Shown().empty());
  for (const int i : UsedSlots(before->Channels)) {
    const ChannelData& was = std::as_const(before->Channels)[static_cast<std::size_t>(i)];
    const ChannelData& now = std::as_const(Live().Channels)[static_cast<std::size_t>(i)];
    EXPECT_EQ(Differing(Carried(was), Carried(now)), std::vector<std::string>{}) << "channel " << i + 1;
  }
  EXPECT_EQ(UsedSlots(Live().Channels), UsedSlots(before->Channels));
  EXPECT_EQ(ListFileBytes(kListChannels), exported);
}

// The channels a file does not name become the same records whatever the channels in use
// were called before (a new codeplug's "Channel 1" included).
TEST_F(RoundTripTest, ChannelsAFileDoesNotNameDoNotDependOnTheNamesInUse) {
  const std::string file = FileText({Row({T(10000), T(20001), T(20010)}), Row({"3", "Kilo", "438.5"})});
  std::vector<std::unique_ptr<Codeplug>> results;
  for (const CpView oldName : {"Channel 1"_cp, "Lima"_cp}) {
    ASSERT_TRUE(InitAllData());
    Live().Channels[0].Name.AssignEnded(oldName);
    ASSERT_TRUE(ImportAndApply({{kListChannels, file}})) << ToUtf8(oldName);
    results.push_back(std::make_unique<Codeplug>(Live()));
  }
  for (std::size_t i = 0; i < kChannelCount; ++i)
    EXPECT_EQ(Differing(std::as_const(results[0]->Channels)[i], std::as_const(results[1]->Channels)[i]),
              std::vector<std::string>{})
        << "channel " << i + 1;
  EXPECT_EQ(Live().Channels[3].Name.Text(), DefaultChannelTemplate().DefaultChannel.Name.Text());
}

// The DMR mode item and the two flags it stands for, in files written by hand.
TEST_F(RoundTripTest, DmrModeItemAndItsFlags) {
  struct Case {
    const char* what;
    std::vector<std::string> titles, cells;
    std::uint8_t item, simplex;
    std::int16_t tdma;
  };
  const std::string on = T(20085), off = T(20050);
  const std::string no = T(10000), name = T(20001), rx = T(20010), item = T(20160), simplex = T(19900),
                    tdma = T(20042);
  const std::vector<Case> cases = {
      {"the item alone sets both flags", {no, name, rx, item}, {"1", "A", "430.1", "2"}, 2, 1, 1},
      {"TDMA 2 is written Off", {no, name, rx, tdma, simplex, item}, {"1", "A", "430.1", off, on, "3"}, 3, 1, 2},
      {"a default channel: item 0, not simplex",
       {no, name, rx, tdma, simplex, item},
       {"1", "A", "430.1", off, off, "0"},
       0,
       0,
       0},
      {"a flag cell after the item wins", {no, name, rx, item, simplex}, {"1", "A", "430.1", "2", off}, 2, 0, 1},
      {"a flag cell before the item wins too", {no, name, rx, simplex, item}, {"1", "A", "430.1", on, "1"}, 1, 1, 0},
      {"the flags alone", {no, name, rx, tdma, simplex}, {"1", "A", "430.1", on, on}, 0, 1, 1},
      {"an item of no flags keeps them", {no, name, rx, tdma, simplex, item}, {"1", "A", "430.1", on, off, "7"}, 7, 0,
       1},
      {"TDMA 2 written as its number", {no, name, rx, tdma, simplex, item}, {"1", "A", "430.1", "2", off, "1"}, 1, 0, 2},
      {"TDMA 0 beside the item of TDMA 2 written as its number",
       {no, name, rx, tdma, simplex, item},
       {"1", "A", "430.1", "0", on, "3"},
       3,
       1,
       0},
  };
  for (const Case& c : cases) {
    // A channel new to the list each time: one the file names again keeps the item or the
    // flags the file has no column for.
    Live().Channels[0].Valid = 0;
    ASSERT_TRUE(ImportAndApply({{kListChannels, FileText({Row(c.titles), Row(c.cells)})}})) << c.what;
    const ChannelData& ch = Live().Channels[0];
    EXPECT_EQ(ch.set_tdma_item_en, c.item) << c.what;
    EXPECT_EQ(ch.simplex, c.simplex) << c.what;
    EXPECT_EQ(ch.TDMA, c.tdma) << c.what;
  }
}

// Every TDMA value beside every position of the DMR mode list comes back from the program's own
// file: the flag's cell says the flag (2, which has no word, as its number), and the DMR mode
// cell the mode the flags work by (simplex 1 and TDMA 0 Simplex, position 0; TDMA 1 and 2
// positions 2 and 3), whatever position the record keeps; a channel the file names again keeps
// its position, one new to the list takes the mode.
TEST_F(RoundTripTest, EveryTdmaValueBesideEveryDmrModeItemComesBack) {
  for (std::uint8_t item = 0; item <= 4; ++item)
    for (std::int16_t tdma = 0; tdma <= 2; ++tdma) {
      SCOPED_TRACE("item " + std::to_string(item) + ", TDMA " + std::to_string(tdma));
      ASSERT_TRUE(InitAllData());
      ChannelData& ch = Live().Channels[0];
      ch.Valid = 1;
      ch.Name.AssignEnded("Mode"_cp);
      ch.RX_Fre = 438.5;
      ch.set_tdma_item_en = item;
      ch.TDMA = tdma;
      ch.simplex = 1;
      const std::string file = ListFileBytes(kListChannels);
      const std::vector<std::string> lines = ExportLines(kListChannels);
      const std::string written = tdma == 1 ? T(20085) : tdma == 2 ? std::to_string(tdma) : T(20050);
      const std::string mode = tdma == 0 ? "0" : std::to_string(tdma + 1);
      CsvSplit titles, cells;
      SplitCsvLine(lines[0], titles);
      SplitCsvLine(lines[1], cells);
      const auto cellOf = [&](std::int32_t key) {
        const auto column = std::find(titles.Fields.begin(), titles.Fields.begin() + titles.Count, T(key));
        EXPECT_NE(column, titles.Fields.begin() + titles.Count) << T(key);
        return std::string(cells.Fields[static_cast<std::size_t>(column - titles.Fields.begin())]);
      };
      EXPECT_EQ(cellOf(20042), written);
      EXPECT_EQ(cellOf(20160), mode);
      ch.TDMA = tdma == 0 ? 1 : 0;
      ASSERT_TRUE(ImportAndApply({{kListChannels, file}}));
      EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
      EXPECT_EQ(Live().Channels[0].TDMA, tdma);
      EXPECT_EQ(Live().Channels[0].simplex, 1);
      EXPECT_EQ(Live().Channels[0].set_tdma_item_en, item);
      EXPECT_EQ(ListFileBytes(kListChannels), file);
      // The same file over a channel of another name and frequency: a channel new to the list.
      Live().Channels[0].Name.AssignEnded("Other"_cp);
      Live().Channels[0].RX_Fre = 430.0;
      Live().Channels[0].set_tdma_item_en = 4;
      ASSERT_TRUE(ImportAndApply({{kListChannels, file}}));
      EXPECT_EQ(Live().Channels[0].TDMA, tdma);
      EXPECT_EQ(Live().Channels[0].set_tdma_item_en, std::stoi(mode));
    }
}

// A new codeplug's channels work as Repeater (simplex 0, TDMA 0) while the mode list's position
// they keep is 0 (Simplex): their DMR mode cell says Repeater, position 1, and a file that says
// the mode alone (a peer that reads the DMR mode and writes no flags of its own) imported into
// another codeplug keeps them Repeater, as does the whole file over channels that work as
// Simplex.
TEST_F(RoundTripTest, ANewCodeplugsChannelsSayRepeater) {
  ASSERT_TRUE(InitAllData());
  const std::span<const ChannelData> made = std::as_const(Live().Channels).Head();
  ASSERT_GE(made.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    ASSERT_TRUE(made[i].Valid > 0);
    ASSERT_EQ(made[i].simplex, 0);
    ASSERT_EQ(made[i].TDMA, 0);
  }
  const std::string file = ListFileBytes(kListChannels);
  const std::vector<std::string> lines = ExportLines(kListChannels);
  CsvSplit titles;
  SplitCsvLine(lines[0], titles);
  const auto column = static_cast<std::size_t>(
      std::find(titles.Fields.begin(), titles.Fields.begin() + titles.Count, T(20160)) - titles.Fields.begin());
  ASSERT_LT(column, static_cast<std::size_t>(titles.Count));
  std::vector<std::string> modeOnly = {Row({T(10000), T(20001), T(20010), T(20160)})};
  for (std::size_t l = 1; l <= 2; ++l) {
    CsvSplit cells;
    SplitCsvLine(lines[l], cells);
    EXPECT_EQ(cells.Fields[column], "1") << lines[l];
    modeOnly.push_back(Row({std::string(cells.Fields[0]), std::string(cells.Fields[1]), std::string(cells.Fields[2]),
                            std::string(cells.Fields[column])}));
  }
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "our whole export" : "the DMR mode alone");
    ASSERT_TRUE(InitAllData());
    for (std::size_t i = 0; i < 2; ++i) {
      ChannelData& ch = Live().Channels[i];
      ch.Name.AssignEnded(i == 0 ? "Simplex 1"_cp : "Simplex 2"_cp);
      ch.simplex = 1;
      ch.set_tdma_item_en = 0;
    }
    ASSERT_TRUE(ImportAndApply({{kListChannels, whole ? file : FileText(modeOnly)}}));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(std::as_const(Live().Channels)[i].simplex, 0) << "channel " << i + 1;
      EXPECT_EQ(std::as_const(Live().Channels)[i].TDMA, 0) << "channel " << i + 1;
    }
  }
}

// The whole key of a channel, whatever the order of its columns: the slot before the name,
// and names that differ only past the 16 bytes a name keeps.
TEST_F(RoundTripTest, ChannelKeysAreReadFromTheWholeRecord) {
  struct Case {
    const char* what;
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> lines;
    bool asked;
  };
  const std::string no = T(10000), name = T(20001), rx = T(20010), cc = T(20034), slot = T(20035);
  const std::vector<Case> cases = {
      {"slot first, same key", {no, slot, cc, rx, name}, {{"1", "2", "3", "430.1", "Alpha"}, {"2", "2", "3", "430.1", "Alpha"}},
       true},
      {"slot first, another name", {no, slot, cc, rx, name}, {{"1", "2", "3", "430.1", "Alpha"}, {"2", "2", "3", "430.1", "Bravo"}},
       false},
      {"no slot column", {no, name, rx}, {{"1", "Alpha", "430.1"}, {"2", "Alpha", "430.10000"}}, true},
      {"cut to one name", {no, name, rx}, {{"1", "ABCDEFGHIJKLMNOPx", "430.1"}, {"2", "ABCDEFGHIJKLMNOPy", "430.1"}},
       true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {Row(c.titles)};
    for (const auto& cells : c.lines) lines.push_back(Row(cells));
    TestPrompt().Reset();
    TestPrompt().Script({Answer::Yes, Answer::Yes});
    ASSERT_TRUE(ImportAndApply({{kListChannels, FileText(lines)}})) << c.what;
    EXPECT_EQ(!Shown().empty(), c.asked) << c.what;
    if (c.asked) {
      ASSERT_EQ(ConflictList().size(), 1u) << c.what;
      EXPECT_EQ(ConflictList()[0].rfind(T(99008) + "," + T(29110) + ":", 0), 0u) << ConflictList()[0];
      EXPECT_NE(Live().Channels[0].Name.Text(), Live().Channels[1].Name.Text()) << c.what;
    }
  }
}

// A record number given twice, in either order of a named and an unnamed line: the file is
// refused naming both lines, and the list keeps what it held (no line silently replaces the
// other).
TEST_F(RoundTripTest, ARecordNumberGivenTwiceIsRefused) {
  struct Case {
    int k;
    std::string header;
    std::string line;  // the record-number and name cells, with ",X" for the second name
    std::function<std::int16_t()> valid;
  };
  const std::vector<Case> cases = {
      {kListChannels, Row({T(10000), T(20001), T(20010)}), "1,X,430.1",
       [] { return static_cast<std::int16_t>(Live().Channels[0].Valid); }},
      {kListZones, Row({T(10200), T(20211), T(20202)}), "1,X,X",
       [] { return static_cast<std::int16_t>(Live().Zones[0].Valid); }},
      {kListScanLists, Row({T(10300), T(20301), T(20303)}), "1,X,X",
       [] { return static_cast<std::int16_t>(Live().ScanLists[0].Valid); }},
  };
  for (const Case& c : cases) {
    std::string second = c.line;
    second.replace(second.find(",X,"), 3, ",,");
    const std::int16_t before = c.valid();
    for (const auto& lines : {std::vector<std::string>{c.header, c.line, second}, {c.header, second, c.line}}) {
      TestPrompt().Reset();
      ASSERT_TRUE(ImportAndApply({{c.k, FileText(lines)}})) << c.k;
      ASSERT_EQ(Shown().size(), 1u) << c.k;
      EXPECT_NE(Shown()[0].find("line 3: Lines 2 and 3 both give entry number 1."), std::string::npos) << Shown()[0];
      EXPECT_EQ(c.valid(), before) << c.k;
    }
  }
}

// Two channels of one name whose contact cells differ while one of them names no contact:
// as applied both point at the first contact, so the export would give them one key.
TEST_F(RoundTripTest, ChannelsThatMeetInTheFallbackContact) {
  ClearContacts();
  SetContact(3, "Talk1", 100, 1);
  SetContact(5, "Talk2", 200, 1);
  const std::string no = T(10000), name = T(20001), rx = T(20010), contact = T(20025);
  struct Case {
    const char* what;
    std::string otherContact;
  };
  for (const Case& c : {Case{"an empty cell", ""}, Case{"a name of no contact", "Nobody"}}) {
    const std::string file = FileText({Line({no, name, rx, contact}), Line({"1", "Alpha", "430.1", "Talk1"}),
                                       Line({"2", "Alpha", "430.1", c.otherContact}),
                                       Line({"3", "Alpha", "430.1", "Talk2"})});
    // Renamed: the second channel, which fell back to Talk1.
    TestPrompt().Reset();
    TestPrompt().Script({Answer::Yes, Answer::Yes});
    ASSERT_TRUE(ImportAndApply({{kListChannels, file}})) << c.what;
    EXPECT_EQ(Shown(), DuplicateQuestions(kListChannels, "list.csv", 2, "Alpha", 3, "Alpha", "Alpha")) << c.what;
    EXPECT_EQ(Live().Channels[1].Name.Text(), "Alpha1"_cp) << c.what;
    EXPECT_EQ(Live().Channels[1].Call_ID, 3) << c.what;
    EXPECT_EQ(Live().Channels[2].Name.Text(), "Alpha"_cp) << c.what;
    ASSERT_EQ(ConflictList().size(), 1u);
    EXPECT_EQ(ConflictList()[0], T(99008) + "," + T(29110) + ":Alpha(" + T(99012) + "2," + T(99012) + "1)");
    // The program's own file of them imports without a question and gives itself back.
    const std::string exported = ListFileBytes(kListChannels);
    TestPrompt().Reset();
    ASSERT_TRUE(ImportAndApply({{kListChannels, exported}})) << c.what;
    EXPECT_TRUE(Shown().empty()) << c.what;
    EXPECT_EQ(ListFileBytes(kListChannels), exported) << c.what;

    // No to the question: nothing of the import is applied.
    const std::string saved = SavedBytes();
    TestPrompt().Reset();
    TestPrompt().Script({Answer::No});
    EXPECT_FALSE(ImportAndApply({{kListChannels, file}})) << c.what;
    EXPECT_EQ(SavedBytes(), saved) << c.what;
  }

  // Kept: a duplicate as read is listed once; the one the fallback made is listed too.
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Yes, Answer::No});
  ASSERT_TRUE(ImportAndApply({{kListChannels, FileText({Line({no, name, rx, contact}), Line({"1", "Alpha", "430.1", "Talk1"}),
                                                       Line({"2", "Alpha", "430.1", "Talk1"}),
                                                       Line({"3", "Alpha", "430.1", ""})})}}));
  EXPECT_EQ(Shown(), DuplicateQuestions(kListChannels, "list.csv", 2, "Alpha", 3, "Alpha", "Alpha"));
  ASSERT_EQ(ConflictList().size(), 2u);
  EXPECT_EQ(ConflictList()[1], T(99008) + "," + T(29110) + ":Alpha(" + T(99012) + "3," + T(99012) + "1)");
  EXPECT_EQ(Live().Channels[2].Name.Text(), "Alpha"_cp);
}

// ---- Contacts.

// The radio ID test runs once the record is read, as the contact editor's rule: one radio
// ID per call type, whatever the order of the columns and with or without a call type column.
TEST_F(RoundTripTest, ContactRadioIdsAreCheckedOnTheWholeRecord) {
  const std::string no = T(10500), type = T(10505), priv = T(20550), group = T(20551);
  struct Case {
    const char* what;
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> lines;
    bool stopped;
  };
  const std::vector<Case> cases = {
      {"call type before the radio ID", {no, type, "Name", "Radio ID"},
       {{"1", group, "North", "100"}, {"2", group, "South", "200"}}, false},
      {"call type before the radio ID, one ID", {no, type, "Name", "Radio ID"},
       {{"1", group, "North", "100"}, {"2", group, "South", "100"}}, true},
      {"no call type column, one ID", {no, "Radio ID", "Name"}, {{"1", "100", "North"}, {"2", "100", "South"}}, true},
      {"no call type column", {no, "Radio ID", "Name"}, {{"1", "100", "North"}, {"2", "200", "South"}}, false},
      {"one ID, two call types", {no, "Radio ID", "Name", type},
       {{"1", "100", "North", priv}, {"2", "100", "South", group}}, false},
      {"one ID, the second not in use", {no, "Radio ID", "Name"}, {{"1", "100", "North"}, {"2", "", "South"}}, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {Row(c.titles)};
    for (const auto& cells : c.lines) lines.push_back(Row(cells));
    TestPrompt().Reset();
    const std::string file = FileText(lines);
    EXPECT_EQ(ImportAndApply({{kListContacts, file}}), !c.stopped) << c.what;
    if (c.stopped) {
      // The program's line, then where: both lines, the radio ID and the call type as read.
      ASSERT_EQ(Shown().size(), 1u) << c.what;
      EXPECT_EQ(Shown()[0].rfind(ConflictTitle(1) + "\r\n", 0), 0u) << Shown()[0];
      EXPECT_NE(Shown()[0].find("lines 2 and 3 both give radio ID 100 as "), std::string::npos) << Shown()[0];
      ASSERT_EQ(ConflictList().size(), 1u) << c.what;
      EXPECT_EQ(ConflictList()[0], T(99007) + "," + T(29115) + ":100(" + T(99012) + "2," + T(99012) + "1)");
      continue;
    }
    EXPECT_TRUE(Shown().empty()) << c.what;
    // Its own export comes back without a question.
    const std::string exported = ListFileBytes(kListContacts);
    ASSERT_TRUE(ImportAndApply({{kListContacts, exported}})) << c.what;
    EXPECT_TRUE(Shown().empty()) << c.what;
    EXPECT_EQ(ListFileBytes(kListContacts), exported) << c.what;
  }
}

// ---- Whole-field texts.

// Keys and AM channel names are written as stored, NULs of a field never assigned included;
// the splitter gives such a cell back empty, which reads back as the field never assigned.
TEST_F(RoundTripTest, FieldsNeverAssignedComeBackAsTheyLeft) {
  AmChannelData& am = Live().AmChannels[0];
  am = AmChannelData{};
  am.ID = 1;
  am.Valid = 1;
  am.RxFre = 120.5;
  Live().Arc4Keys[1].KeyNum = 7;
  Live().Arc4Keys[1].KeyText.Assign("0A1B2C3D4E");
  Live().EMGCode32[2].EMG_Key = FixedText<64>{};
  const auto before = std::make_unique<Codeplug>(Live());
  for (const int k : {kListAmChannels, kListAesKeys, kListArc4Keys}) {
    const std::string exported = ListFileBytes(k);
    ASSERT_TRUE(ImportAndApply({{k, exported}})) << k;
    EXPECT_EQ(ListFileBytes(k), exported) << k;
  }
  EXPECT_EQ(Differing(std::as_const(Live().AmChannels)[0], std::as_const(before->AmChannels)[0]),
            std::vector<std::string>{});
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(FieldsEqual(std::as_const(Live().Arc4Keys)[i], std::as_const(before->Arc4Keys)[i])) << i;
    EXPECT_TRUE(FieldsEqual(std::as_const(Live().EMGCode32)[i], std::as_const(before->EMGCode32)[i])) << i;
  }
}

// ---- Every column a list reads, it writes.

// A contact's texts as a user gives them: distinct in every field, Latin and Chinese.
void SetContactTexts(Contacts& c, const char* callSign, const char* name, const char* city, const char* state,
                     const char* country, const char* remarks) {
  c.CallSign.AssignEnded(FromUtf8(callSign));
  c.Name.AssignEnded(FromUtf8(name));
  c.City.AssignEnded(FromUtf8(city));
  c.Prov.AssignEnded(FromUtf8(state));
  c.Country.AssignEnded(FromUtf8(country));
  c.Remarks.AssignEnded(FromUtf8(remarks));
}

// Every list of a codeplug holding values of their own in its records (the rich codeplug, its
// contacts and DMR IDs with every text of their own), in both same-name modes: the header of
// each list's own file, read back as an import reads it, names every column the list's import
// reads (a column of the same-name mode while the mode is on, since only it tells records of
// one name apart); and the files imported into a new codeplug give every contact and DMR ID
// back field for field, and every list writes the same file again. (The export of the
// contacts once wrote their call sign, city, state, country and remarks only while the main
// window showed them, and an export imported back lost them.)
TEST_F(RoundTripTest, EveryListWritesEveryColumnItsImportReads) {
  for (const bool sameName : {false, true}) {
    SCOPED_TRACE(sameName ? "same-name mode" : "names unique");
    Settings().SameNameMode = sameName ? 1 : 0;
    ASSERT_TRUE(InitAllData());
    MakeRichCodeplug(Live());
    SetContactTexts(Contact(1), "K1ABC", "Bob", "Springfield", "IL", "USA", "club, \"north\"");
    SetContactTexts(Contact(2), "BG7XYZ", "张三", "深圳", "广东", "中国", "备注");
    Contacts& digital = Live().DigitContacts[1];
    digital = Live().DigitContacts[0];
    digital.ID = 2;
    digital.Code = 4600001;
    SetContactTexts(digital, "BD4ABC", "李四", "南京", "江苏", "中国", "无线电");
    SetContactTexts(Live().DigitContacts[0], "N0CALL", "Carol", "Denver", "CO", "USA", "net control");

    std::map<int, std::string> files;
    for (int k = 0; k < kListNoCount; ++k) {
      const CsvListPart* part = CsvListOf(k);
      if (!part) continue;
      SCOPED_TRACE("list " + std::to_string(k));
      files[k] = ListFileBytes(k);
      const std::string titles = ExportLines(k).at(0);
      CsvSplit header;
      SplitCsvLine(titles, header);
      const HeaderMatch match = MatchHeader(k, header.Fields.data(), header.Count);
      EXPECT_TRUE(match.Missing.empty());
      EXPECT_TRUE(match.Unknown.empty());
      for (std::size_t i = 0; i < part->ColumnCount(); ++i) {
        const CsvHeader& h = part->Header(i);
        if (h.Field < 0 || (h.When == CsvWhen::SameName && !sameName)) continue;
        EXPECT_NE(std::find(match.Map.begin(), match.Map.end(), h.Field), match.Map.end())
            << "the column " << ColumnTitle(h) << " (field " << h.Field << ") is not written";
      }
    }
    const auto before = std::make_unique<Codeplug>(Live());

    ASSERT_TRUE(InitAllData());
    ImportEveryFile(files);
    // A contact's friend mark is no column's, nor are its reserved bytes; a text is compared
    // as the program shows it, not by the padding after it.
    const auto carried = [](Contacts c, const Contacts& back) {
      ForEachPackedText(c, [](auto& t) { t.AssignEnded(CpText(RTrimNullView(t.View()))); });
      c.MyFriend = back.MyFriend;
      c.Reserved_Name = back.Reserved_Name;
      c.Reserved_City = back.Reserved_City;
      c.Reserved_CallSign = back.Reserved_CallSign;
      c.Reserved_Prov = back.Reserved_Prov;
      c.Reserved_Country = back.Reserved_Country;
      c.Reserved_Remarks = back.Reserved_Remarks;
      return c;
    };
    for (std::size_t i = 0; i < 3; ++i) {
      const Contacts& back = std::as_const(Live()).Contacts[i];
      EXPECT_EQ(Differing(carried(before->Contacts[i], back), carried(back, back)), std::vector<std::string>{})
          << "contact " << i;
    }
    for (std::size_t i = 0; i < 2; ++i) {
      const Contacts& back = std::as_const(Live()).DigitContacts[i];
      EXPECT_EQ(Differing(carried(std::as_const(*before).DigitContacts[i], back), carried(back, back)),
                std::vector<std::string>{})
          << "DMR ID " << i;
    }
    EXPECT_EQ(ToUtf8(Contact(1).City.View()), "Springfield");
    EXPECT_EQ(ToUtf8(Contact(1).CallSign.View()), "K1ABC");
    for (const auto& [k, text] : files) EXPECT_EQ(ListFileBytes(k), text) << "list " << k;
  }
}

// ---- Unique names.

TEST_F(RoundTripTest, NamesMadeUniqueFollowTheNamesInUse) {
  const std::string head = Line({T(10100), T(10101), T(10103)});
  TestPrompt().Script({Answer::Yes, Answer::Yes});
  // Three records of one name, another name between, and one more of the first; a record
  // number is given once (a second line of one record is refused).
  ASSERT_TRUE(ImportAndApply({{kListRadioIds, FileText({head, Line({"1", "11", "Echo"}), Line({"2", "12", "Echo"}),
                                                        Line({"3", "13", "Echo"}), Line({"4", "14", "Golf"}),
                                                        Line({"5", "15", "Echo"})})}}));
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) names.push_back(ToUtf8(Live().SelfCode[static_cast<std::size_t>(i)].Name.View()));
  EXPECT_EQ(names, (std::vector<std::string>{"Echo", "Echo1", "Echo2", "Golf", "Echo3"}));
  // Asked about without storing, a name gives the same answer each time.
  EXPECT_EQ(MakeUniqueName(kListRadioIds, "Echo"), "Echo4");
  EXPECT_EQ(MakeUniqueName(kListRadioIds, "Echo"), "Echo4");
}

// ---- Refused imports change nothing.

TEST_F(RoundTripTest, ASaveAfterAStoppedImportIsTheSaveBefore) {
  const std::string ids = FileText({Line({T(10100), T(10101), T(10103)}), Line({"1", "11", "Echo"}),
                                    Line({"2", "12", "Echo"})});
  const std::string contacts = FileText({Line({T(10500), "Radio ID", "Name"}), Line({"1", "100", "North"}),
                                         Line({"2", "100", "South"})});
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> files;
    std::vector<Answer> answers;
  };
  const std::vector<Case> cases = {
      {"No to the duplicate question", {{kListRadioIds, ids}}, {Answer::No}},
      {"a repeated radio ID of a contact", {{kListRadioIds, ids}, {kListContacts, contacts}}, {Answer::Yes, Answer::Yes}},
  };
  for (const Case& c : cases) {
    const std::string saved = SavedBytes();
    TestPrompt().Reset();
    for (Answer a : c.answers) TestPrompt().Script({a});
    EXPECT_FALSE(ImportAndApply(c.files)) << c.what;
    EXPECT_EQ(SavedBytes(), saved) << c.what;
  }
}

}  // namespace
}  // namespace tz::test
