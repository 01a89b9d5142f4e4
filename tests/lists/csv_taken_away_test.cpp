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
#include "core/run_settings.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/list_numbers.h"
#include "tests/common/ref_walk.h"
#include "tests/lists/lists_fixture.h"
#include "tests/lists/ref_list_files.h"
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

// ---- Every reference a list's cell gives to a list whose records an import may take away.

// The lists whose records an import takes away, named by their cells (by name, or by number
// where a list's files name them so): those a list file replaces and a cell names.
bool NamedByCells(RefList list) {
  switch (list) {
    case RefList::Channels:
    case RefList::RadioIds:
    case RefList::Zones:
    case RefList::ScanLists:
    case RefList::Contacts:
    case RefList::GroupLists:
    case RefList::RoamChannels:
    case RefList::RoamZones:
      return true;
    default:
      return false;
  }
}

// The target list's records: "C" first in use (what a reference taking the first record takes),
// "A" (the import takes it away), "B" (another the references name), and the namesake "A ",
// which bears "A" without the blanks at its ends (a channel of the same frequencies as "A").
constexpr std::int64_t kC = 0, kTheA = 1, kB = 2, kNamesake = 3;

// The value reference `row` holds for slot `slot`.
std::int64_t ValueOfSlot(const DescribedRef& d, std::int64_t slot) { return slot + d.Base; }

// How a holder's line names the record the import takes away.
enum class Way : std::uint8_t {
  AsExported,  // the line as our export wrote it, the holder naming "A" before
  Changed,     // the holder named "B" before; its line now says what our export says of "A"
  Marked,      // as Changed, "A" written as its marked number
  Bare,        // as Changed, "A" written as its bare number (where the row's cells take one)
  NewLine,     // a new line of the holder's list saying what our export says of "A"
};
const char* WayName(Way w) {
  switch (w) {
    case Way::AsExported: return "as exported";
    case Way::Changed: return "changed to name it";
    case Way::Marked: return "changed to its marked number";
    case Way::Bare: return "changed to its bare number";
    case Way::NewLine: return "on a new line";
  }
  return "?";
}

class TakenAwayRowsTest : public ListsTest {
 protected:
  // The target list cleared but for C, A, B and the namesake "A " (of the row's kind), and the
  // holder's record naming `named` (a member list: `members`).
  void MakeCodeplug(const RefRow& row, std::int64_t named, const std::vector<std::int64_t>& members) {
    ASSERT_TRUE(InitAllData());
    Codeplug& cp = Live();
    const std::int64_t clear = row.List == RefList::Channels ? kMemoryChannelCount : RefListSize(row.List);
    for (std::int64_t s = 0; s < clear; ++s) PutTargetOutOfUse(cp, row.List, s);
    const char* names[] = {"C", "A", "B", "A "};
    for (std::int64_t s = kC; s <= kNamesake; ++s) {
      PutTargetInUse(cp, row.List, s, row.Kind);
      NameListRecord(cp, row.List, static_cast<std::size_t>(s), names[s]);
    }
    if (row.List == RefList::Channels) {
      ChannelData& namesake = cp.Channels[kNamesake];
      namesake.RX_Fre = std::as_const(cp.Channels)[kTheA].RX_Fre;
      namesake.Dup = std::as_const(cp.Channels)[kTheA].Dup;
      namesake.Offset_Fre = std::as_const(cp.Channels)[kTheA].Offset_Fre;
    }
    const DescribedRef& d = Described(row.Id);
    PutReference(cp, row, ValueOfSlot(d, named), members);
    SettleEveryReference(cp);
    ASSERT_EQ(ReferenceValues(cp, row).front(), row.IsMembers() ? members.front() : ValueOfSlot(d, named))
        << "the holder names its record";
  }
};

// Each reference a list file's cell gives to a list whose file the same import replaces: the
// record the cell named ("A") is left without a line, and its namesake "A " stays. Whichever way
// the cell names "A" (as our export wrote it, changed to it, by number, on a new line), in both
// same-name modes, the reference takes what its row gives one whose record left (the records'
// descriptions: none, the first in use "C", a member dropped, a zone's first other member),
// never the namesake, and the change is listed. The references are found from the rows, so a
// row added is asked too.
TEST_F(TakenAwayRowsTest, EveryCellNamingARecordTheImportTakesAwayIsSettledAndListed) {
  std::vector<Ref> asked;
  for (const RefRow& row : ReferenceRows()) {
    const int holderFile = HolderListFile(row.Holder), targetFile = NamedListFile(row.List);
    if (holderFile < 0 || !NamedByCells(row.List)) continue;
    asked.push_back(row.Id);
    const DescribedRef& d = Described(row.Id);
    // The holder's members: a member list names A and B; a work channel is one of B, C, A and
    // the namesake (the zone's other work channel names B), a priority channel's list holds B.
    const bool work = row.AmongMembers;
    const auto membersNaming = [&](std::int64_t named) -> std::vector<std::int64_t> {
      if (row.IsMembers()) return named == kTheA ? std::vector<std::int64_t>{kTheA, kB} : std::vector<std::int64_t>{kB};
      if (work) return {kB, kC, kTheA, kNamesake};
      if (row.Id == Ref::ScanPriority1 || row.Id == Ref::ScanPriority2) return {kB};
      return {};
    };
    // What the reference holds afterwards: what its row gives one whose record left.
    std::vector<std::int64_t> expected;
    switch (d.Gone) {
      case RefGone::ToNone: expected = {d.None.front()}; break;
      case RefGone::ToFirst:
      case RefGone::ToFirstOrKeep: expected = {ValueOfSlot(d, kC)}; break;
      case RefGone::Drop: expected = {kB}; break;
      // The zone's members without A: B, C, the namesake; side B's other is side A's B.
      case RefGone::ToFirstMember: expected = {kB}; break;
      case RefGone::ToOtherMember: expected = {kC}; break;
    }
    for (const int sameName : {0, 1})
      for (const Way way : {Way::AsExported, Way::Changed, Way::Marked, Way::Bare, Way::NewLine}) {
        SCOPED_TRACE(RefName(row) + ", " + WayName(way) + (sameName ? ", same-name mode" : ""));
        Settings().SameNameMode = sameName;
        // The holder's line as our export writes it naming A (and, where the way needs it, B).
        MakeCodeplug(row, kTheA, membersNaming(kTheA));
        if (HasFatalFailure()) return;
        const Rows naming = ExportRows(holderFile);
        Rows targets = ExportRows(targetFile);
        // The zone bars and the APRS settings are numbered by their lines.
        const std::size_t holderRow = holderFile == kListZoneBars || holderFile == kListAprs
                                          ? WalkRecord(row) + 1
                                          : RowOf(naming, std::to_string(WalkRecord(row) + 1));
        ASSERT_GT(holderRow, 0u);
        if (way != Way::AsExported) MakeCodeplug(row, kB, membersNaming(kB));
        if (HasFatalFailure()) return;
        Rows holders = way == Way::AsExported ? naming : ExportRows(holderFile);
        ASSERT_EQ(holders.size(), naming.size());
        // The cells that differ between the line naming A and the line naming B decide the
        // reference; the first among them that says "A" (as a name, or a member's item) names it
        // (a zone's members stand before its work channels).
        std::vector<std::string> line = naming.at(holderRow);
        const std::vector<std::string>& other = holders.at(holderRow);
        std::size_t nameColumn = line.size();
        for (std::size_t c = 0; c < line.size(); ++c) {
          if (line[c] == other[c]) continue;
          std::vector<std::string> items;
          std::size_t at = 0;
          for (std::size_t bar; (bar = line[c].find('|', at)) != std::string::npos; at = bar + 1)
            items.push_back(line[c].substr(at, bar - at));
          items.push_back(line[c].substr(at));
          if (nameColumn == line.size() && std::find(items.begin(), items.end(), "A") != items.end()) nameColumn = c;
        }
        const bool byName = nameColumn < line.size();
        // How the cell names A: its name, or its number.
        std::string aText = "A";
        if ((way == Way::Marked && !byName) || (way == Way::Bare && (!byName || !row.Csv.Bare))) continue;
        if (way == Way::Marked || way == Way::Bare) {
          std::string& cell = line[nameColumn];
          aText = (way == Way::Marked ? "#" : "") + std::to_string(kTheA + 1);
          cell = row.IsMembers() ? aText + "|B" : aText;
        }
        if (way == Way::NewLine) {
          // A record of its own, numbered after the others, of a name of its own: the lists
          // whose lines give a record's number and then its name.
          if (row.Holder != RefHolder::Channels && row.Holder != RefHolder::Zones && row.Holder != RefHolder::ScanLists &&
              row.Holder != RefHolder::GroupLists && row.Holder != RefHolder::RoamZones)
            continue;
          line.at(1) = "New holder";
          line.at(0) = std::to_string(WalkRecord(row) + 21);
          holders.push_back(line);
        } else {
          holders.at(holderRow) = line;
        }
        targets.erase(targets.begin() + static_cast<std::ptrdiff_t>(RowOf(targets, std::to_string(kTheA + 1))));
        ImportEveryFile({{holderFile, Written(holders)}, {targetFile, Written(targets)}});

        const std::size_t record = way == Way::NewLine ? WalkRecord(row) + 20 : WalkRecord(row);
        ASSERT_TRUE(HolderInUse(Live(), row.Holder, record));
        const std::string listed = MissingReferencesText() + "\n" + testing::PrintToString(SettledReferenceLines());
        std::vector<std::int64_t> values;
        for (std::size_t e = 0, n = row.IsMembers() ? RefEntries(Live(), row, record) : 1; e < n; ++e)
          values.push_back(RefValueAt(Live(), row, record, e));
        EXPECT_EQ(values, expected) << listed;
        EXPECT_FALSE(RefListInUse(Live(), row.List, kTheA));
        EXPECT_TRUE(RefListInUse(Live(), row.List, kNamesake));
        // Listed: a member as a name that named nothing or a member taken out, any other
        // reference as the value it held (A's) and the value it took.
        const std::vector<std::string>& settled = SettledReferenceLines();
        const std::string from = std::to_string(ValueOfSlot(d, kTheA));
        const bool said =
            row.IsMembers()
                ? MissingReferencesText().find("\"" + aText + "\"") != std::string::npos ||
                      std::any_of(settled.begin(), settled.end(),
                                  [&](const std::string& l) { return l.find(from + " -> -1") != std::string::npos; })
                : std::any_of(settled.begin(), settled.end(), [&](const std::string& l) {
                    return l.find(from + " -> " + std::to_string(expected.front())) != std::string::npos;
                  });
        EXPECT_TRUE(said) << listed;
      }
  }
  Settings().SameNameMode = 0;
  // Every list whose records an import may take away, each way its cells name them.
  const std::vector<Ref> expectedRows = {
      Ref::ChannelContact,   Ref::ChannelRadioId,   Ref::ChannelScanList,  Ref::ChannelGroupList,
      Ref::ChannelRoamZone,  Ref::ZoneMembers,      Ref::ZoneWorkChannelA, Ref::ZoneWorkChannelB,
      Ref::ScanMembers,      Ref::ScanPriority1,    Ref::ScanPriority2,    Ref::GroupMembers,
      Ref::RoamZoneMembers,  Ref::ZoneBarZone,      Ref::HotKeyContact,    Ref::AprsReportChannel,
  };
  EXPECT_EQ(asked, expectedRows);
}

}  // namespace taken_away
}  // namespace tz::test
