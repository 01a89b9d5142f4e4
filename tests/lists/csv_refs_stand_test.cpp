// A CSV list takes only the references the write takes: a number past the codes or texts of a
// call's kind is refused at its line and column, a member or priority channel past the memory
// channels names no channel of the file (listed with its line and column), a name that reads
// back as a number never takes that number's reference, an ARC4 key comes back as the key the
// radio gets, and an open that took what no reference may name leaves nothing for a later
// import of an unrelated list to settle.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "codec/dispatch.h"
#include "core/comm_data.h"
#include "core/defaults.h"
#include "core/field_refs.h"
#include "core/file_image.h"
#include "files/container.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "tests/common/ref_walk.h"
#include "tests/common/test_support.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

class RefsStandTest : public ListsTest {
 protected:
  // The cells of a line of the writer's (every cell quoted, none holding a comma).
  static std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = line.find("\",\"", start);
      cells.push_back(line.substr(start + 1, (comma == std::string::npos ? line.size() - 1 : comma) - start - 1));
      if (comma == std::string::npos) return cells;
      start = comma + 2;
    }
  }
  // The export of list k with cell `column` of data line `record` (from 1) replaced.
  static std::string WithCell(int k, std::size_t record, std::size_t column, const std::string& cell) {
    const std::vector<std::string> lines = ExportLines(k);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::vector<std::string> cells = Cells(lines[i]);
      if (i == record) cells.at(column) = cell;
      std::string line;
      for (const std::string& c : cells) line += (line.empty() ? "\"" : ",\"") + c + "\"";
      out.push_back(line);
    }
    return UserFile(out);
  }
  // The column (from 0) whose header is the text of `key`.
  static std::size_t ColumnOf(int k, std::int32_t key) {
    const std::vector<std::string> header = Cells(ExportLines(k).at(0));
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), T(key)) - header.begin());
  }
  static std::string Where(int line, std::size_t column) {
    return "values.csv, line " + std::to_string(line) + ": Column " + std::to_string(column + 1) + " (";
  }
};

// A quick call's code and a hot key's text are numbers whose list the call's kind decides:
// one past that list is refused at its cell, whichever column comes first; the last is taken.
TEST_F(RefsStandTest, ANumberPastTheListOfItsCallsKindIsRefusedAtItsLineAndColumn) {
  struct Case {
    const char* what;
    int list;
    std::int32_t column;  // its header's text
    void (*put)(Codeplug&);
    std::string refused, taken;
    std::int32_t (*value)(const Codeplug&);
  } cases[] = {
      {"a quick call of a DTMF code", kListQuickCalls, 30312,
       [](Codeplug& cp) { cp.RadioData.OneKeyData.QiuckCall[0] = {1, 5}; }, "17", "16",
       [](const Codeplug& cp) -> std::int32_t { return cp.RadioData.OneKeyData.QiuckCall[0].Call_ID; }},
      {"a quick call of a 2-tone code", kListQuickCalls, 30312,
       [](Codeplug& cp) { cp.RadioData.OneKeyData.QiuckCall[0] = {2, 5}; }, "25", "24",
       [](const Codeplug& cp) -> std::int32_t { return cp.RadioData.OneKeyData.QiuckCall[0].Call_ID; }},
      {"a hot key sending a status text", kListHotKeys, 30336,
       [](Codeplug& cp) {
         cp.RadioData.OneKeyData.OneKeys[0].CallKind = 6;
         cp.RadioData.OneKeyData.OneKeys[0].Content_ID = 1;
         PutTargetInUse(cp, RefList::StatusTexts, 0, RefKind::Any);
         PutTargetInUse(cp, RefList::StatusTexts, 31, RefKind::Any);
       },
       "33", "32", [](const Codeplug& cp) -> std::int32_t { return cp.RadioData.OneKeyData.OneKeys[0].Content_ID; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(InitAllData());
    c.put(Live());
    const std::size_t column = ColumnOf(c.list, c.column);
    const std::string refused = WithCell(c.list, 1, column, c.refused);
    const std::string taken = WithCell(c.list, 1, column, c.taken);
    const auto before = std::make_unique<Codeplug>(Live());
    ImportTextAndApply(c.list, refused);
    ASSERT_EQ(Shown().size(), 1u) << testing::PrintToString(Shown());
    EXPECT_NE(Shown()[0].find(Where(2, column)), std::string::npos) << Shown()[0];
    EXPECT_FALSE(Flagged(c.list));
    EXPECT_EQ(c.value(Live()), c.value(*before));
    ImportTextAndApply(c.list, taken);
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    EXPECT_EQ(std::to_string(c.value(Live())), c.taken);
  }
}

// A zone's member and a scan list's priority channel name memory channels: a VFO channel's
// name or a number past the memory channels names none of the file's (listed with its line and
// column, as a name not found), never a value the write would refuse.
TEST_F(RefsStandTest, AMemberOrPriorityChannelPastTheMemoryChannelsNamesNoChannelOfTheFile) {
  ASSERT_TRUE(InitAllData());
  ClearRefList(Live(), RefList::Zones);
  ClearRefList(Live(), RefList::ScanLists);
  PutTargetInUse(Live(), RefList::Zones, 0, RefKind::Any);
  PutTargetInUse(Live(), RefList::ScanLists, 0, RefKind::Any);
  Live().ScanLists[0].ScanSet.Scn_PriorityCH1 = 2;
  Live().ScanLists[0].ScanSet.Scn_PriorityCH2 = 2;
  const std::string vfoA = ToUtf8(Live().Channels[kVfoA].Name.View());
  for (const std::string& cell : {vfoA, std::string("#4001"), std::string("#4002")}) {
    SCOPED_TRACE(cell);
    const std::size_t members = ColumnOf(kListZones, 20202);
    ImportTextAndApply(kListZones, WithCell(kListZones, 1, members, Cells(ExportLines(kListZones).at(1)).at(members) + "|" + cell));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    EXPECT_NE(MissingReferencesText().find(cell), std::string::npos) << MissingReferencesText();
    const zones& z = std::as_const(Live().Zones)[0];
    EXPECT_EQ(z.CH_Count, 1);
    EXPECT_LT(z.CH_Index[0], kMemoryChannelCount);
    for (const std::int32_t title : {2404, 2405}) {
      const std::size_t priority = ColumnOf(kListScanLists, title);
      ASSERT_LT(priority, Cells(ExportLines(kListScanLists).at(0)).size()) << title;
      ImportTextAndApply(kListScanLists, WithCell(kListScanLists, 1, priority, cell));
      EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
      EXPECT_NE(MissingReferencesText().find(cell), std::string::npos) << MissingReferencesText();
      const ScanSettings& set = std::as_const(Live().ScanLists)[0].ScanSet;
      EXPECT_LE(set.Scn_PriorityCH1, kMemoryChannelCount + 1);
      EXPECT_LE(set.Scn_PriorityCH2, kMemoryChannelCount + 1);
    }
    EXPECT_FALSE(FirstOutsideReference(Live()).has_value());
    EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
  }
}

// A reference to a slot out of use is written as its number ("3", "#3" for a zone's member);
// records in use named so as a cell reads back (" 3", "3 ", " #3") get more marks, so that
// the lists exported and imported back give every reference back, listing nothing.
TEST_F(RefsStandTest, ANameThatReadsBackAsANumberNeverTakesThatNumbersReference) {
  ASSERT_TRUE(InitAllData());
  Codeplug& cp = Live();
  ClearRefList(cp, RefList::Channels);
  ClearRefList(cp, RefList::ScanLists);
  ClearRefList(cp, RefList::Zones);
  for (const auto& [slot, name] : {std::pair{0, "Plain"}, std::pair{4, " #3"}, std::pair{5, "#3 "}}) {
    PutTargetInUse(cp, RefList::Channels, slot, RefKind::Analog);
    cp.Channels[static_cast<std::size_t>(slot)].Name.AssignEnded(FromUtf8(name));
  }
  for (const auto& [slot, name] : {std::pair{0, "Scan"}, std::pair{5, " 3"}, std::pair{6, "3 "}}) {
    PutTargetInUse(cp, RefList::ScanLists, slot, RefKind::Any);
    cp.ScanLists[static_cast<std::size_t>(slot)].Name.AssignEnded(FromUtf8(name));
  }
  cp.Channels[0].ScanList = 2;  // a scan list out of use, bare "3"
  PutTargetInUse(cp, RefList::Zones, 0, RefKind::Any);
  zones& z = cp.Zones[0];
  z.CH_Count = 2;
  z.CH_Index[1] = 2;  // a channel out of use, "#3"
  SettleEveryReference(cp);
  const auto references = AllReferences(cp);
  std::vector<std::pair<int, std::string>> files;
  for (const int k : {kListChannels, kListZones, kListScanLists}) files.emplace_back(k, ListFileBytes(k));
  StartImport();
  ResetImportState();
  for (const auto& [k, text] : files) ASSERT_TRUE(ImportFromText(k, text, "list.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
  EXPECT_EQ(MissingReferencesText(), "");
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
  EXPECT_EQ(AllReferences(Live()), references);
}

// An ARC4 key of five digits goes to the radio as AB CD 0E 00 00: its own export writes those
// ten digits, with no NUL byte, and brings back the key the radio gets.
TEST_F(RefsStandTest, AShortArc4KeyComesBackAsTheKeyTheRadioGets) {
  ASSERT_TRUE(InitAllData());
  Live().Arc4Keys[0].KeyNum = 1;
  Live().Arc4Keys[0].KeyText.AssignEnded(FromUtf8("ABCDE"));
  const auto sent = [] {
    ClearCommData();
    EXPECT_TRUE(EncodeAll({0, 1})) << testing::PrintToString(Shown());
    std::vector<std::uint8_t> bytes;
    for (std::int64_t a = 0x025C0C00; a < 0x025C0C06; ++a) bytes.push_back(CommData().Get(a));
    return bytes;
  };
  const std::vector<std::uint8_t> radio = sent();
  EXPECT_EQ(radio, (std::vector<std::uint8_t>{1, 0xAB, 0xCD, 0x0E, 0, 0}));
  const std::string file = ListFileBytes(kListArc4Keys);
  EXPECT_EQ(file.find('\0'), std::string::npos);
  EXPECT_EQ(ExportLines(kListArc4Keys).at(1), Line({"1", "ABCD0E0000"}));
  Live().Arc4Keys[0].KeyText.AssignEnded(FromUtf8("0"));
  ImportTextAndApply(kListArc4Keys, file);
  EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
  EXPECT_EQ(sent(), radio);
}

// An open takes what no reference may name (the work and priority zones, the FM work channel
// and the auto-repeater offsets naming records out of use, the alarm's code of a kind naming a
// code out of use) and lists it, so that a later import of an unrelated list's own export
// settles nothing: the import changes no setting the open left.
TEST_F(RefsStandTest, AnOpenLeavesNothingForALaterImportOfAnUnrelatedListToSettle) {
  ASSERT_TRUE(InitAllData());
  Codeplug& cp = Live();
  for (const RefList list : {RefList::Zones, RefList::FiveToneCodes, RefList::FmChannels, RefList::AutoRepOffsets})
    ClearRefList(cp, list);
  PutTargetInUse(cp, RefList::Zones, 3, RefKind::Any);
  PutTargetInUse(cp, RefList::FiveToneCodes, 1, RefKind::Any);
  PutTargetInUse(cp, RefList::FmChannels, 2, RefKind::Any);
  PutTargetInUse(cp, RefList::AutoRepOffsets, 7, RefKind::Any);
  option& o = cp.RadioData.option;
  o.Work_Zone1 = 48;
  o.Work_Zone2 = 49;
  o.PriZoneA = 116;
  o.PriZoneB = 117;
  o.Work_FMCH = 44;
  o.UhfAutoRep = 5;
  o.VhfAutoRep = 6;
  alert_Information& alarm = cp.RadioData.alert_Information;
  alarm.ToneType = 2;
  alarm.Tone_ID = 9;
  TempDir dir;
  CurrentFile().CurFileName = (dir.path() / "taken.rdt").string();
  ASSERT_TRUE(SaveCurrentFile());
  TestPrompt().Reset();
  ASSERT_TRUE(Load_FileData(CurrentFile().CurFileName, LoadMode::MakeWorking, LoadNotice::Show));
  std::vector<std::string> lines;
  for (const auto& s : TestPrompt().shown) lines.insert(lines.end(), s.lines.begin(), s.lines.end());
  // The first zone, FM channel and 5-tone code in use; no zone or offset for the ones that name
  // none.
  for (const std::string& line :
       {std::string(": 48 -> 3"), std::string(": 49 -> 3"), std::string(": 116 -> 0"), std::string(": 117 -> 0"),
        std::string(": 44 -> 2"), std::string(": 5 -> 0"), std::string(": 6 -> 0"), std::string(": 9 -> 1")})
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.ends_with(line); }))
        << line << " is not among " << testing::PrintToString(lines);
  const option opened = Live().RadioData.option;
  const alert_Information openedAlarm = Live().RadioData.alert_Information;
  EXPECT_EQ(Live().RadioData.option.Work_Zone1, 3);
  for (const int k : {kListChannels, kListFmChannels, kListTone5Codes, kListAutoRepOffsets}) {
    SCOPED_TRACE(k);
    ImportTextAndApply(k, ListFileBytes(k));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
    EXPECT_TRUE(FieldsEqual(Live().RadioData.option, opened));
    EXPECT_TRUE(FieldsEqual(Live().RadioData.alert_Information, openedAlarm));
  }
}

// What an import leaves that may not stand is taken and listed, as an open would take it: the
// alarm's channels stand at 0 while no channel of their kind is in use, and a channel file that
// brings an analog channel at slot 2 and a digital one at slot 1 gives the analog alarm
// channel the analog one; the write then takes the codeplug as the import left it.
TEST_F(RefsStandTest, AnImportTakesAndListsWhatItLeavesThatMayNotStand) {
  ASSERT_TRUE(InitAllData());
  Codeplug& cp = Live();
  ClearRefList(cp, RefList::Channels);
  PutTargetInUse(cp, RefList::Channels, 1, RefKind::Digital);
  PutTargetInUse(cp, RefList::Channels, 2, RefKind::Analog);
  cp.Channels[1].Name.AssignEnded(FromUtf8("Digital"));
  cp.Channels[2].Name.AssignEnded(FromUtf8("Analog"));
  const std::string file = ListFileBytes(kListChannels);
  ClearRefList(cp, RefList::Channels);
  alert_Information& alarm = cp.RadioData.alert_Information;
  alarm.AnaChan = 0;
  alarm.DigiChan = 0;
  ASSERT_FALSE(FirstOutsideReference(cp).has_value());

  ImportTextAndApply(kListChannels, file);
  EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
  EXPECT_EQ(Live().RadioData.alert_Information.AnaChan, 2);
  EXPECT_EQ(Live().RadioData.alert_Information.DigiChan, 1);
  const std::vector<std::string>& settled = SettledReferenceLines();
  for (const char* line : {"field AnaChan: 0 -> 2", "field DigiChan: 0 -> 1"})
    EXPECT_TRUE(std::any_of(settled.begin(), settled.end(), [&](const std::string& l) { return l.ends_with(line); }))
        << line << " is not among " << testing::PrintToString(settled);
  EXPECT_FALSE(FirstOutsideReference(Live()).has_value());
}

}  // namespace
}  // namespace tz::test
