// A reference a file's cell gives to a record the same import takes away (out of use for want
// of members, or left without a line in its list's file) is settled as its row settles a
// reference whose record left, and listed: whether the cell says what our export said or was
// changed, whether it names the record by name or by number, and on a new line alike. It never
// takes the namesake that stays, nor keeps the slot the import emptied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "core/file_image.h"
#include "core/record_in_use.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/list_numbers.h"
#include "tests/common/ref_walk.h"
#include "tests/lists/lists_fixture.h"
#include "tests/lists/spreadsheet_save.h"

namespace tz::test {
namespace taken_away {

using Rows = std::vector<std::vector<std::string>>;

Rows ExportRows(int k) {
  Rows rows;
  for (const std::string& line : ExportLines(k)) rows.push_back(spreadsheet::ReadCells(line));
  return rows;
}
std::size_t RowOf(const Rows& rows, const std::string& number) {
  for (std::size_t r = 1; r < rows.size(); ++r)
    if (rows[r].at(0) == number) return r;
  ADD_FAILURE() << "no line " << number;
  return 0;
}
std::string& Cell(Rows& rows, const std::string& number, const std::string& title) {
  const auto& header = rows.at(0);
  const auto column = std::find(header.begin(), header.end(), title);
  EXPECT_NE(column, header.end()) << "no column " << title;
  return rows.at(RowOf(rows, number)).at(static_cast<std::size_t>(column - header.begin()));
}
std::string Written(const Rows& rows) {
  std::string text = "\xEF\xBB\xBF";
  for (const auto& row : rows) text += QuotedCsvLine(row) + "\r\n";
  return text;
}

constexpr std::int16_t kA = 0, kABlank = 1;  // the scan lists "A" and "A "

class TakenAwayTest : public ListsTest {
 protected:
  // Memory channels 1 to 3 and two scan lists: "A" holding channel 1 alone and "A " holding
  // channel 2; channel 2 names `second`, channel 3 "A ".
  void MakeCodeplug(std::int16_t second) {
    ASSERT_TRUE(InitAllData());
    Codeplug& cp = Live();
    ClearRefList(cp, RefList::Zones);
    ClearRefList(cp, RefList::ScanLists);
    for (std::size_t i = 0; i < std::min<std::size_t>(kMemoryChannelCount, cp.Channels.FreshFrom()); ++i)
      if (InUse(cp.Channels.Head()[i])) PutTargetOutOfUse(cp, RefList::Channels, static_cast<std::int64_t>(i));
    for (std::int64_t ch = 0; ch < 3; ++ch) PutTargetInUse(cp, RefList::Channels, ch, RefKind::Digital);
    const auto scan = [&](std::int16_t slot, const char* name, std::int16_t member) {
      PutTargetInUse(cp, RefList::ScanLists, slot, RefKind::Any);
      ScanList& s = cp.ScanLists[static_cast<std::size_t>(slot)];
      s.Name.AssignEnded(FromUtf8(name));
      s.CH_Index.fill(-1);
      s.CH_Index[0] = member;
      s.CH_Count = 1;
      s.ScanSet.Scn_PriorityCH1 = s.ScanSet.Scn_PriorityCH2 = 0;
    };
    scan(kA, "A", 0);
    scan(kABlank, "A ", 1);
    cp.Channels[0].ScanList = kNone;
    cp.Channels[1].ScanList = second;
    cp.Channels[2].ScanList = kABlank;
    SettleEveryReference(cp);
    ASSERT_EQ(std::as_const(cp.Channels)[1].ScanList, second);
    ASSERT_TRUE(InUse(std::as_const(cp.ScanLists)[kA]));
  }
  const std::int16_t kNone = static_cast<std::int16_t>(RefOf(Ref::ChannelScanList).NoneValue());
};

struct Case {
  const char* Name;
  std::int16_t Second;  // the scan list channel 2 names before
  // The channel file (our export) edited: the line of channel 2 (or a new line 4) naming "A".
  std::function<void(Rows&)> Edit;
  std::string Line;  // the channel line that names "A" after the edit
};

// Scan list "A" goes out of use in the import that names it: the channel file leaves out the
// line of its only member (channel 1); or it is left without a line: the scan list file leaves
// out its line. Each way a channel's cell names it, the channel names no scan list afterwards,
// and the change is listed; "A " keeps its channels, and the channel naming it keeps it.
TEST_F(TakenAwayTest, ACellNamingARecordTheImportTakesAwayIsSettledAndListed) {
  const std::string scanTitle = T(20036), nameTitle = T(20001);
  const Case cases[] = {
      {"the cell as our export wrote it", kA, [](Rows&) {}, "2"},
      {"the cell changed to \"A\"", kABlank, [&](Rows& r) { Cell(r, "2", scanTitle) = "A"; }, "2"},
      {"the cell changed to the number 1", kABlank, [&](Rows& r) { Cell(r, "2", scanTitle) = "1"; }, "2"},
      {"the cell changed to \"#1\"", kABlank, [&](Rows& r) { Cell(r, "2", scanTitle) = "#1"; }, "2"},
      {"a new line", kABlank,
       [&](Rows& r) {
         std::vector<std::string> added = r.at(RowOf(r, "3"));
         r.insert(r.begin() + static_cast<std::ptrdiff_t>(RowOf(r, "3")) + 1, added);
         r.at(RowOf(r, "3") + 1).at(0) = "4";
         Cell(r, "4", nameTitle) = "Fourth";
         Cell(r, "4", scanTitle) = "A";
       },
       "4"},
  };
  // As edited, and as just saved, when the lists as they were are the file image's.
  for (const bool saved : {false, true})
  for (const bool lineLeft : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.Name) + (lineLeft ? ", scan list \"A\" without a line" : ", \"A\" out of use") +
                   (saved ? ", saved" : ""));
      MakeCodeplug(c.Second);
      if (saved) CopyDataToImage();
      Rows channels = ExportRows(kListChannels);
      if (c.Second == kA) ASSERT_EQ(Cell(channels, "2", scanTitle), "A");
      c.Edit(channels);
      std::map<int, std::string> files;
      if (lineLeft) {
        Rows scans = ExportRows(kListScanLists);
        scans.erase(scans.begin() + static_cast<std::ptrdiff_t>(RowOf(scans, "1")));
        files[kListScanLists] = Written(scans);
      } else {
        channels.erase(channels.begin() + static_cast<std::ptrdiff_t>(RowOf(channels, "1")));
      }
      files[kListChannels] = Written(channels);
      ImportEveryFile(files);

      const auto made = std::as_const(Live().Channels).Head();
      const std::size_t named = static_cast<std::size_t>(std::stoi(c.Line) - 1);
      ASSERT_TRUE(InUse(made[named]));
      EXPECT_EQ(made[named].ScanList, kNone);
      EXPECT_EQ(made[2].ScanList, kABlank);
      EXPECT_FALSE(InUse(std::as_const(Live().ScanLists)[kA]));
      EXPECT_TRUE(InUse(std::as_const(Live().ScanLists)[kABlank]));
      EXPECT_EQ(MissingReferencesText(), "");
      // The channel's scan list is listed: 0 -> none.
      const std::vector<std::string>& listed = SettledReferenceLines();
      EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                              [&](const std::string& l) {
                                return l.find("ScanList") != std::string::npos &&
                                       l.find(std::to_string(kNone)) != std::string::npos;
                              }),
                1)
          << testing::PrintToString(listed);
    }
}

// A zone's member naming a channel the channel file leaves out, whose namesake stays: the
// member leaves the zone and is listed, the namesake is not taken; a member naming the
// namesake as written keeps it.
TEST_F(TakenAwayTest, AMemberNamingARecordTheImportTakesAwayNamesNoNamesake) {
  MakeCodeplug(kABlank);
  Codeplug& cp = Live();
  cp.Channels[0].Name.AssignEnded("B"_cp);
  cp.Channels[1].Name.AssignEnded("B "_cp);
  PutTargetInUse(cp, RefList::Zones, 0, RefKind::Any);
  zones& z = cp.Zones[0];
  z.CH_Index.fill(-1);
  z.CH_Index[0] = 2;
  z.CH_Count = 1;
  z.CurWorkCH = z.CurWorkCH_Sub = 2;
  SettleEveryReference(cp);
  Rows channels = ExportRows(kListChannels);
  channels.erase(channels.begin() + static_cast<std::ptrdiff_t>(RowOf(channels, "1")));
  Rows zoneRows = ExportRows(kListZones);
  // The member cell edited to name "B" (channel 1, left out) beside the channel it held.
  std::string& members = Cell(zoneRows, "1", T(20202));
  members = "B|" + members;
  ImportEveryFile({{kListChannels, Written(channels)}, {kListZones, Written(zoneRows)}});

  const zones& after = std::as_const(Live().Zones)[0];
  ASSERT_TRUE(InUse(after));
  EXPECT_EQ(after.CH_Count, 1);
  EXPECT_EQ(after.CH_Index[0], 2);
  EXPECT_NE(MissingReferencesText().find("B"), std::string::npos) << MissingReferencesText();
}

}  // namespace taken_away
}  // namespace tz::test
