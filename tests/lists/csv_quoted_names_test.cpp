// A cell in quotes at both its ends is its text exactly: a record's own name given so over a name
// the record holds with blanks at its ends renames it, as a name given with blanks the record
// lacks does; a name a spreadsheet saved outside quotes, where its end blanks are layout, still
// says what the record holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "lists/csv_apply.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "lists/csv_text.h"
#include "lists/list_numbers.h"
#include "tests/common/ref_walk.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace quoted_names {

// Which cells of a line stand in quotes at both their ends, as a file gives them.
TEST(CellQuotedAtEndsTest, ACellIsQuotedWhereBothItsEndsStandInQuotes) {
  struct Case {
    const char* line;
    std::vector<bool> quoted;  // by cell
  };
  const Case cases[] = {
      {R"("1","A"," A")", {true, true, true}},
      {R"(1, A ,A)", {false, false, false}},
      {R"(1, "A" ,"A""B")", {false, true, true}},
      {R"("A" x,x "A","A"B,"")", {false, false, false, false}},
      {R"("a,b",  "c""",d)", {true, true, false}},
      {R"(,"",)", {false, false, false}},
  };
  CsvSplit split;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SplitCsvLine(c.line, split);
    ASSERT_EQ(static_cast<std::size_t>(split.Count), c.quoted.size());
    for (std::size_t i = 0; i < c.quoted.size(); ++i)
      EXPECT_EQ(CellQuotedAtEnds(c.line, &split, split.Fields[i]), c.quoted[i]) << "cell " << i + 1;
  }
  EXPECT_FALSE(CellQuotedAtEnds({}, nullptr, "A"));
}

class QuotedNamesTest : public ListsTest {
 protected:
  // Channel 1 named `first`, channel 2 "B", zone "Z" holding both.
  void MakeCodeplug(const std::string& first) {
    ASSERT_TRUE(InitAllData());
    Codeplug& cp = Live();
    ClearRefList(cp, RefList::Zones);
    for (std::size_t i = 0; i < kMemoryChannelCount; ++i) PutTargetOutOfUse(cp, RefList::Channels, static_cast<std::int64_t>(i));
    PutTargetInUse(cp, RefList::Channels, 0, RefKind::Analog);
    PutTargetInUse(cp, RefList::Channels, 1, RefKind::Analog);
    cp.Channels[0].Name.AssignEnded(FromUtf8(first));
    cp.Channels[1].Name.AssignEnded("B"_cp);
    PutTargetInUse(cp, RefList::Zones, 0, RefKind::Any);
    zones& z = cp.Zones[0];
    z.ZoneName.AssignEnded("Z"_cp);
    z.CH_Index.fill(-1);
    z.CH_Index[0] = 0;
    z.CH_Index[1] = 1;
    z.CH_Count = 2;
    z.CurWorkCH = 0;
    z.CurWorkCH_Sub = 1;
    SettleEveryReference(cp);
  }
};

// Our own export edited and saved back as a spreadsheet saves it (a byte-order mark, CR LF), and
// a hand-written file with a blank after each comma.
TEST_F(QuotedNamesTest, AQuotedNameIsTheNameExactly) {
  struct Case {
    const char* what;
    std::string held;     // channel 1's name before
    std::string written;  // the name cell as the file writes it, quotes included
    std::string renamed;  // what channel 1 holds afterwards
    bool zoneNamesIt;     // the zone file, imported too, names channel 1 by `renamed` quoted
  };
  const Case cases[] = {
      {"\"A\" over \" A\"", " A", "\"A\"", "A", false},
      {"\"A\" over \"A \"", "A ", "\"A\"", "A", false},
      {"\" A\" over \"A\"", "A", "\" A\"", " A", false},
      {"\"A\" over \" A\", the zone naming \"A\"", " A", "\"A\"", "A", true},
      {"A outside quotes over \" A\" (a spreadsheet's layout)", " A", "A", " A", false},
      {"a blank after the comma, then A, over \" A\"", " A", " A", " A", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeCodeplug(c.held);
    std::vector<std::string> lines = ExportLines(kListChannels);
    const std::string exported = "\"" + c.held + "\"";
    bool edited = false;
    for (std::string& l : lines)
      if (const std::size_t at = l.find("\"1\"," + exported); at == 0) {
        l.replace(4, exported.size(), c.written);
        edited = true;
      }
    ASSERT_TRUE(edited) << testing::PrintToString(lines);
    std::map<int, std::string> files = {{kListChannels, UserFile(lines)}};
    if (c.zoneNamesIt) {
      std::vector<std::string> zoneLines = ExportLines(kListZones);
      ASSERT_GE(zoneLines.size(), 2u);
      // The member cell, then the A channel's cell, both naming channel 1 by the new name.
      zoneLines[1] = "\"1\",\"Z\",\"" + c.renamed + "|B\",\"" + c.renamed + "\",\"B\",\"0\"";
      files[kListZones] = UserFile(zoneLines);
    }
    ImportEveryFile(files);
    EXPECT_EQ(ToUtf8(std::as_const(Live().Channels)[0].Name.View()), c.renamed);
    const zones& z = std::as_const(Live().Zones)[0];
    ASSERT_TRUE(z.Valid > 0);
    EXPECT_EQ(z.CH_Count, 2);
    EXPECT_EQ(z.CH_Index[0], 0);
    EXPECT_EQ(z.CurWorkCH, 0);
    EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
    EXPECT_EQ(MissingReferencesText(), "");
  }
}

// A line naming "A" in quotes names the record "A", not its namesake " A", whatever cells it shares
// with either: channels " A" (1) and "A" (2), each the member of a zone of its own; the file keeps
// one line, numbered 1, of channel 1's frequency, named `"A"`. Channel 2's record is the line's
// (its zone follows it to channel 1), and " A", left without a line, leaves its zone, listed
// (and the zone, left without members, leaves use).
TEST_F(QuotedNamesTest, AQuotedNameNamesTheRecordOfThatNameExactly) {
  MakeCodeplug(" A");
  Codeplug& cp = Live();
  PutTargetInUse(cp, RefList::Channels, 1, RefKind::Analog);
  cp.Channels[1].Name.AssignEnded("A"_cp);
  cp.Channels[1].RX_Fre = 439.5;
  PutTargetInUse(cp, RefList::Zones, 1, RefKind::Any);
  for (std::size_t z = 0; z < 2; ++z) {
    zones& zone = cp.Zones[z];
    zone.ZoneName.AssignEnded(z == 0 ? "Z"_cp : "Y"_cp);
    zone.CH_Index.fill(-1);
    zone.CH_Index[0] = static_cast<std::int16_t>(z);
    zone.CH_Count = 1;
    zone.CurWorkCH = zone.CurWorkCH_Sub = static_cast<std::int16_t>(z);
  }
  SettleEveryReference(cp);
  std::vector<std::string> lines = ExportLines(kListChannels);
  ASSERT_GE(lines.size(), 3u);
  ASSERT_EQ(lines[1].rfind("\"1\",\" A\",", 0), 0u) << lines[1];
  lines[1].replace(4, 4, "\"A\"");
  lines.erase(lines.begin() + 2);
  ImportEveryFile({{kListChannels, UserFile(lines)}});
  EXPECT_EQ(ToUtf8(std::as_const(Live().Channels)[0].Name.View()), "A");
  EXPECT_FALSE(std::as_const(Live().Channels)[1].Valid > 0);
  EXPECT_FALSE(std::as_const(Live().Zones)[0].Valid > 0);
  const zones& y = std::as_const(Live().Zones)[1];
  ASSERT_TRUE(y.Valid > 0);
  EXPECT_EQ(y.CH_Index[0], 0);
  const std::vector<std::string>& listed = SettledReferenceLines();
  ASSERT_FALSE(listed.empty());
  EXPECT_EQ(listed.front(), "Zone List, record 1, field CH_Index[1]: 0 -> -1") << testing::PrintToString(listed);
}

}  // namespace quoted_names
}  // namespace tz::test
