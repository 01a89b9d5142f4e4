// A reference cell names a record by its name: the record named exactly as the cell reads (blanks
// inside its quotes included, those outside them a file's layout) where one is in use, else the
// record named as the cell without them, else the first whose name without the blanks at its ends is that text, as the pairing of
// lines takes them. Every kind of reference cell, in files as users write them (UTF-8
// with the byte-order mark, or GBK Chinese names, CR LF), and our own export of each, which
// writes a name only where the reader finds the record by it. Then what an import settles a
// zone's work channels and a scan list's priority channels to when their channel leaves: the
// first member naming a channel in use, never a member naming nothing while one names a channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/record_in_use.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "tests/common/ref_walk.h"
#include "tests/lists/lists_fixture.h"
#include "tests/lists/ref_list_files.h"

namespace tz::test {
namespace ref_names {

// The fields in which two codeplugs differ, by table, record and field, over the lists the
// references name and hold and the single records.
std::vector<std::string> CodeplugDifferences(const Codeplug& a, const Codeplug& b) {
  std::vector<std::string> out;
  const auto table = [&](const char* name, const auto& ta, const auto& tb) {
    const std::size_t n = std::max(ta.Head().size(), tb.Head().size());
    for (std::size_t i = 0; i < n; ++i)
      for (const std::string& f : Differing(ta[i], tb[i]))
        out.push_back(std::string(name) + "[" + std::to_string(i) + "]." + f);
  };
  table("Channels", a.Channels, b.Channels);
  table("SelfCode", a.SelfCode, b.SelfCode);
  table("Zones", a.Zones, b.Zones);
  table("ScanLists", a.ScanLists, b.ScanLists);
  table("Contacts", a.Contacts, b.Contacts);
  table("GCallList", a.GCallList, b.GCallList);
  table("RoamChannels", a.RoamChannels, b.RoamChannels);
  table("RoamZones", a.RoamZones, b.RoamZones);
  table("ZoneBars", a.ZoneBars, b.ZoneBars);
  for (const std::string& f : Differing(a.RadioData, b.RadioData)) out.push_back("RadioData." + f);
  for (const std::string& f : Differing(a.OptionalEx, b.OptionalEx)) out.push_back("OptionalEx." + f);
  return out;
}

// The name field of record `slot` of a list the reference cells name (NameListRecord).
void NameTarget(Codeplug& cp, RefList list, std::size_t slot, const std::string& utf8) {
  if (!NameListRecord(cp, list, slot, utf8)) ADD_FAILURE() << "no names in list " << static_cast<int>(list);
}

// A reference cell as a user's file holds it: the list holding it, its header and the line of
// the holder's record (the walk's record, WalkRecord) naming a record by `cell`, the records
// named being at slots 1 and up; a zone's or scan list's line names them all as its members by
// `members`, so that its work or priority channel may name any of them.
struct CellKind {
  Ref Id;
  int List;
  std::string Header;
  std::function<std::string(const std::string& cell, const std::string& members)> Line;
};

// The holder's record number in its file.
std::string HolderNo(Ref id) { return std::to_string(WalkRecord(RefOf(id)) + 1); }

std::vector<CellKind> CellKinds() {
  // A channel line; the line of channel 1 keeps the channel the scan lists named have as member.
  const auto channel = [](Ref id, const std::string& title, const std::string& after = "") {
    return CellKind{id, kListChannels, "No.,Channel Name,Receive Frequency," + title,
                    [id, after](const std::string& cell, const std::string&) {
                      return "1,Target 1,438.00000,\r\n" + HolderNo(id) + ",Holder,438.50000," + cell + after;
                    }};
  };
  std::vector<CellKind> kinds = {
      channel(Ref::ChannelContact, "Contact,Contact Call Type", ",Group Call"),
      channel(Ref::ChannelRadioId, "Radio ID"),
      channel(Ref::ChannelScanList, "Scan List"),
      channel(Ref::ChannelGroupList, "Receive Group List"),
      channel(Ref::ChannelRoamZone, "Roaming Zone"),
  };
  const std::string zones = "No.,Zone Name,Zone Members,A Channel,B Channel";
  using Text = const std::string&;
  kinds.push_back({Ref::ZoneMembers, kListZones, zones, [](Text c, Text) { return "1,Holder," + c + ",,"; }});
  kinds.push_back({Ref::ZoneWorkChannelA, kListZones, zones, [](Text c, Text m) { return "1,Holder," + m + "," + c + ","; }});
  kinds.push_back({Ref::ZoneWorkChannelB, kListZones, zones, [](Text c, Text m) { return "1,Holder," + m + ",," + c; }});
  const std::string scans = "No.,Scan List Name,Scan List Members,Priority Channel 1,Priority Channel 2";
  kinds.push_back({Ref::ScanMembers, kListScanLists, scans, [](Text c, Text) { return "1,Holder," + c + ",,"; }});
  kinds.push_back({Ref::ScanPriority1, kListScanLists, scans, [](Text c, Text m) { return "1,Holder," + m + "," + c + ","; }});
  kinds.push_back({Ref::ScanPriority2, kListScanLists, scans, [](Text c, Text m) { return "1,Holder," + m + ",," + c; }});
  kinds.push_back(
      {Ref::GroupMembers, kListGroupLists, "No.,Group List Name,Members", [](Text c, Text) { return "1,Holder," + c; }});
  kinds.push_back({Ref::RoamZoneMembers, kListRoamZones, "No.,Roaming Zone Name,Roaming Channels,",
                   [](Text c, Text) { return "1,Holder," + c; }});
  kinds.push_back({Ref::HotKeyContact, kListHotKeys, "Key,Key Type,Call Target Type,Call Target,Call Target Call Type",
                   [](Text c, Text) { return HolderNo(Ref::HotKeyContact) + ",Call,Contact," + c + ",Group Call"; }});
  return kinds;
}

// The kind the records named are of: contacts of the group call type, as the cells say.
RefKind TargetKind(const RefRow& row) { return row.List == RefList::Contacts ? RefKind::Group : row.Kind; }

// Two or three records of one name at slots 1 and up (slot 0 holds another name): the name as
// held by each, and the slot a cell of the name without blanks at its ends names.
struct Layout {
  std::string First, Second;
  std::int64_t Named;
  std::string Third = {};
};
std::vector<Layout> LayoutsOf(const std::string& n) {
  return {
      {n + " ", n, 2},    // the namesake with a blank at its end first
      {n, n + " ", 1},    // the exact name first
      {" " + n, n, 2},    // the namesake with a blank at its start first
      {n, " " + n, 1},
      {" " + n, n + " ", 1},  // no exact name: the first whose name without its blanks is it
      {n, n + " ", 1, " " + n},  // the name as written and both namesakes
  };
}
// The slot a cell (as the file writes it, blanks at its ends kept) names among the layout's
// records: the first named exactly as the cell is written, else as the cell without the blanks
// at its ends, else the first whose name without its blanks is that.
std::int64_t NamedBy(const Layout& l, const std::string& cell) {
  const std::string names[] = {l.First, l.Second, l.Third};
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (names[i] == cell) return static_cast<std::int64_t>(i) + 1;
  return l.Named;
}

// A file as the user brings it: UTF-8 with its byte-order mark, or in the data code page (GBK
// for Chinese names), CR LF line ends.
std::string FileOf(const std::string& header, const std::string& line, bool gbk) {
  const std::string text = header + "\r\n" + line + "\r\n";
  return gbk ? std::string(FromUtf8(text).Bytes()) : "\xEF\xBB\xBF" + text;
}

class RefNamesTest : public ListsTest {
 protected:
  // One import of the files, applied, nothing said.
  static void Import(const std::vector<std::pair<int, std::string>>& files) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    for (const auto& [k, text] : files) {
      ASSERT_TRUE(ImportFromText(k, text, "list.csv"));
      ASSERT_TRUE(Flagged(k)) << k << ": " << testing::PrintToString(Shown());
    }
    ASSERT_TRUE(ApplyImport());
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
  }
  // The records named at slots 0, 1 and 2 of the row's list, in use, named "Zulu" and as laid
  // out.
  static void PutNamed(const RefRow& row, const Layout& l) {
    Codeplug& cp = Live();
    ClearRefList(cp, row.List);
    const std::int64_t slots = l.Third.empty() ? 3 : 4;
    for (std::int64_t s = 0; s < slots; ++s) PutTargetInUse(cp, row.List, s, TargetKind(row));
    NameTarget(cp, row.List, 0, "Zulu");
    NameTarget(cp, row.List, 1, l.First);
    NameTarget(cp, row.List, 2, l.Second);
    if (!l.Third.empty()) NameTarget(cp, row.List, 3, l.Third);
  }
};

// For every kind of reference cell, a cell naming "Alfa" (or the Chinese "北京" of a GBK file)
// among a record named exactly so and namesakes with a blank at one of their ends, in every
// order, names the record of the name as the cell reads, blanks inside its quotes included (a
// hand-typed `" Alfa"` names " Alfa" where one is in use); else the record of the name without
// them; else the first namesake. Blanks outside the quotes, as a hand-written file puts them
// after its commas, are no part of the name: the cell names what the bare name names. The
// codeplug the import leaves is the one the cell naming that record by its marked number
// gives, field for field.
TEST_F(RefNamesTest, ACellNamesTheRecordOfItsNameAsWrittenBeforeANamesakeWithBlanks) {
  // The codeplug before each import and the one the name gives, copied into the same memory each
  // time round.
  const auto start = std::make_unique<Codeplug>();
  const auto byName = std::make_unique<Codeplug>();
  for (const CellKind& kind : CellKinds()) {
    const RefRow& row = RefOf(kind.Id);
    for (const auto& [name, gbk] : {std::pair{std::string("Alfa"), false}, std::pair{std::string("北京"), true}}) {
      std::vector<Layout> layouts = LayoutsOf(name);
      if (gbk) layouts.erase(layouts.begin() + 2, layouts.end() - 1);
      for (const Layout& layout : layouts) {
        const std::string members = layout.Third.empty() ? "#2|#3" : "#2|#3|#4";
        // The cell as the line writes it, and the text it reads as.
        const std::pair<std::string, std::string> cells[] = {
            {name, name},
            {"\" " + name + " \"", " " + name + " "},
            {"\" " + name + "\"", " " + name},
            {"\"" + name + " \"", name + " "},
            {" " + name + " ", name},
            {" \" " + name + "\" ", " " + name},
        };
        for (const auto& [written, cell] : cells) {
          SCOPED_TRACE(RefName(row) + ": '" + layout.First + "', '" + layout.Second + "', '" + layout.Third +
                       "', cell '" + written + "'");
          ASSERT_TRUE(InitAllData());
          // The channel the file's first line names again (a scan list's member).
          if (kind.List == kListChannels) PutTargetInUse(Live(), RefList::Channels, 0, RefKind::Digital);
          PutNamed(row, layout);
          *start = Live();
          Import({{kind.List, FileOf(kind.Header, kind.Line(written, members), gbk)}});
          EXPECT_EQ(MissingReferencesText(), "");
          const std::vector<std::int64_t> found = ReferenceValues(Live(), row);
          ASSERT_FALSE(found.empty());
          const std::int64_t named = NamedBy(layout, cell);
          EXPECT_EQ(found.front(), row.ValueOf(named));
          *byName = Live();

          // The marked number of a hand-written cell may have blanks around it too.
          Live() = *start;
          const std::string number = "#" + std::to_string(named + 1);
          Import({{kind.List, FileOf(kind.Header, kind.Line(cell == name ? number : " " + number + " ", members), gbk)}});
          EXPECT_EQ(CodeplugDifferences(*byName, Live()), std::vector<std::string>{});
        }
      }
    }
  }
}

// The cells of a line of plain cells (no comma or quote inside one): of a kind's header and
// line, or, with `quoted`, of a line of our export, each cell in quotes.
std::vector<std::string> PlainCells(std::string_view line, bool quoted) {
  // A list whose header ends in a comma (the roaming zones') ends its lines so too.
  if (quoted && line.ends_with(',')) line.remove_suffix(1);
  if (quoted) line = line.substr(1, line.size() - 2);
  const std::string_view comma = quoted ? "\",\"" : ",";
  std::vector<std::string> out;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(comma, start);
    out.emplace_back(line.substr(start, end - start));
    if (end == std::string_view::npos) return out;
    start = end + comma.size();
  }
}
std::string JoinQuoted(const std::vector<std::string>& cells) {
  std::string line;
  for (const std::string& c : cells) line += (line.empty() ? "\"" : ",\"") + c + "\"";
  return line;
}

// The title of the column of a kind's cell, as its header names it.
std::string CellTitle(const CellKind& kind) {
  const std::string line = kind.Line("\x01", "#2");
  const std::vector<std::string> titles = PlainCells(kind.Header, false);
  const std::vector<std::string> given = PlainCells(line.substr(line.rfind('\n') + 1), false);
  return titles.at(static_cast<std::size_t>(std::find(given.begin(), given.end(), "\x01") - given.begin()));
}

// Our own export of a record naming "Alfa", among "Alfa", " Alfa" and "Alfa ", with its cell
// edited by hand to " Alfa" or "Alfa ": the line now names the record as the cell writes it,
// though the cell without its blanks says what our export said.
TEST_F(RefNamesTest, AnExportedCellEditedToANameWithBlanksNamesThatRecord) {
  for (const CellKind& kind : CellKinds()) {
    const RefRow& row = RefOf(kind.Id);
    const Layout layout{"Alfa", " Alfa", 1, "Alfa "};
    for (const std::string& cell : {std::string(" Alfa"), std::string("Alfa ")}) {
      SCOPED_TRACE(RefName(row) + ", cell '" + cell + "'");
      ASSERT_TRUE(InitAllData());
      PutNamed(row, layout);
      // A member list names "Alfa" alone; a work or priority channel's list holds all three.
      const std::vector<std::int64_t> members = row.IsMembers() ? std::vector<std::int64_t>{1} : std::vector<std::int64_t>{1, 2, 3};
      PutReference(Live(), row, row.ValueOf(1), members);
      SettleEveryReference(Live());
      // The holder's cell in our export, edited.
      std::vector<std::string> lines = ExportLines(kind.List);
      ASSERT_GE(lines.size(), 2u);
      const std::vector<std::string> titles = PlainCells(lines[0], true);
      const auto column = static_cast<std::size_t>(std::find(titles.begin(), titles.end(), CellTitle(kind)) - titles.begin());
      ASSERT_LT(column, titles.size()) << lines[0];
      const std::string holderNo = std::to_string(WalkRecord(row) + 1);
      const auto holder = std::find_if(lines.begin() + 1, lines.end(), [&](const std::string& l) {
        return PlainCells(l, true).front() == holderNo;
      });
      ASSERT_NE(holder, lines.end()) << testing::PrintToString(lines);
      std::vector<std::string> cells = PlainCells(*holder, true);
      ASSERT_EQ(cells.at(column), "Alfa") << *holder;
      cells[column] = cell;
      *holder = JoinQuoted(cells);
      std::string file = "\xEF\xBB\xBF";
      for (const std::string& l : lines) file += l + "\r\n";
      Import({{kind.List, file}});
      EXPECT_EQ(MissingReferencesText(), "");
      const std::vector<std::int64_t> found = ReferenceValues(Live(), row);
      ASSERT_FALSE(found.empty());
      EXPECT_EQ(found.front(), row.ValueOf(NamedBy(layout, cell)));
    }
  }
}

// Our export of every kind of reference to each of the two records of one name writes the
// exact name's record by its name and the namesake by its number, and reads both back as they
// were, in a UTF-8 file and in one of the data code page (GBK).
TEST_F(RefNamesTest, OurExportNamesTheExactNamesRecordByItAndReadsBothBack) {
  for (const CellKind& kind : CellKinds()) {
    const RefRow& row = RefOf(kind.Id);
    for (const Layout& layout : {Layout{"Alfa ", "Alfa", 2}, Layout{"Alfa", " Alfa", 1}, Layout{"北京 ", "北京", 2}}) {
      for (const std::int64_t slot : {std::int64_t{1}, std::int64_t{2}}) {
        SCOPED_TRACE(RefName(row) + ": '" + layout.First + "', '" + layout.Second + "', slot " + std::to_string(slot));
        ASSERT_TRUE(InitAllData());
        PutNamed(row, layout);
        // A member list names both (the record asked first); a work or priority channel's
        // list holds both.
        const std::int64_t other = 3 - slot;
        PutReference(Live(), row, row.ValueOf(slot), {slot, other});
        SettleEveryReference(Live());
        const std::vector<std::int64_t> put = ReferenceValues(Live(), row);
        const std::string file = ListFileBytes(kind.List);
        // The cell: the name where it is the exact name's record, else its number (marked but
        // for a scan or group list, whose bare number no record bears as its name).
        const std::string named = slot == layout.Named ? (slot == 1 ? layout.First : layout.Second)
                                  : row.Csv.Bare      ? std::to_string(slot + 1)
                                                      : "#" + std::to_string(slot + 1);
        std::string text = file;
        if (!text.starts_with("\xEF\xBB\xBF")) text = ToUtf8(CpView::OfBytes(file));
        EXPECT_NE(text.find("\"" + named), std::string::npos) << text;
        const auto before = AllReferences(Live());
        // The record named otherwise before the import, so that its line's cell is read.
        PutReference(Live(), row, row.ValueOf(0), {0});
        Import({{kind.List, file}});
        EXPECT_EQ(MissingReferencesText(), "");
        EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
        EXPECT_EQ(ReferenceValues(Live(), row), put);
        EXPECT_EQ(AllReferences(Live()), before);
        EXPECT_EQ(ListFileBytes(kind.List), file);
      }
    }
  }
}

// In the same-name mode a contact's line gives its radio ID beside its name, 0 among them: two
// contacts of one name, one of radio ID 0, each come back from our export as the one named.
TEST_F(RefNamesTest, InTheSameNameModeAContactOfRadioIdZeroComesBack) {
  Settings().SameNameMode = 1;
  for (const CellKind& kind : CellKinds()) {
    const RefRow& row = RefOf(kind.Id);
    if (row.List != RefList::Contacts) continue;
    for (const std::int64_t slot : {std::int64_t{1}, std::int64_t{2}}) {
      SCOPED_TRACE(RefName(row) + ", slot " + std::to_string(slot));
      ASSERT_TRUE(InitAllData());
      PutNamed(row, {"Twin", "Twin", 1});
      Live().Contacts[1].Code = 7;
      Live().Contacts[2].Code = 0;
      PutReference(Live(), row, row.ValueOf(slot), {slot, 3 - slot});
      SettleEveryReference(Live());
      const std::vector<std::int64_t> put = ReferenceValues(Live(), row);
      const std::string file = ListFileBytes(kind.List);
      PutReference(Live(), row, row.ValueOf(0), {0});
      Import({{kind.List, file}});
      EXPECT_EQ(MissingReferencesText(), "");
      EXPECT_EQ(ReferenceValues(Live(), row), put);
      EXPECT_EQ(ListFileBytes(kind.List), file);
    }
  }
}

// ---- A zone's work channels and a scan list's priority channels whose channel an import
// takes out of use.

// Channel slots of the cases: four channels in use and one slot not in use among the members.
constexpr std::int16_t kAlpha = 10, kBravo = 11, kCharlie = 12, kDelta = 13, kEmpty = 3499, kFirstInUse = 5;

struct SettleCase {
  const char* What;
  std::vector<std::int16_t> Members;
  std::int16_t A, B;   // the zone's work channels (channel slots)
  std::int16_t P1, P2; // the scan list's priority channels (channel slots, -1 for none)
  // What the rule gives once channel Alpha leaves: the members without it, each work and
  // priority channel.
  std::int16_t WantA, WantB, WantP1, WantP2;
};

// Alpha leaves in every case.
const std::vector<SettleCase>& SettleCases() {
  static const std::vector<SettleCase> cases = {
      // A on Alpha, the first member naming nothing: A takes the first member naming a channel;
      // a priority channel on Alpha takes none.
      {"A on the gone channel", {kEmpty, kAlpha, kBravo}, kAlpha, kBravo, kAlpha, kBravo, kBravo, kBravo, -1, kBravo},
      // B on Alpha: the first member naming a channel other than A's.
      {"B on the gone channel", {kEmpty, kAlpha, kBravo, kCharlie}, kBravo, kAlpha, kCharlie, kAlpha, kBravo, kCharlie,
       kCharlie, -1},
      // B on Alpha, A's the only member naming a channel: B takes A's.
      {"B on the gone channel, A's the one left", {kEmpty, kAlpha, kBravo}, kBravo, kAlpha, -1, kAlpha, kBravo, kBravo,
       -1, -1},
      // Both on Alpha among members naming nothing else: a work channel, which the radio keeps as
      // a place among the members, the first member.
      {"no member names a channel", {kEmpty, kAlpha}, kAlpha, kAlpha, kAlpha, kAlpha, kEmpty, kEmpty, -1, -1},
  };
  return cases;
}

class WorkChannelSettleTest : public RefNamesTest {
 protected:
  // The channels in use and the zone and scan list of the case, as an editor stores them.
  static void PutCase(const SettleCase& c) {
    ASSERT_TRUE(InitAllData());
    Codeplug& cp = Live();
    ClearRefList(cp, RefList::Channels);
    ClearRefList(cp, RefList::Zones);
    ClearRefList(cp, RefList::ScanLists);
    const char* names[] = {"Alpha", "Bravo", "Charlie", "Delta"};
    for (std::int16_t s = kAlpha; s <= kDelta; ++s) {
      PutTargetInUse(cp, RefList::Channels, s, RefKind::Analog);
      NameTarget(cp, RefList::Channels, static_cast<std::size_t>(s), names[s - kAlpha]);
    }
    // The first channel in use, which the alarm's channels name: it stays.
    PutTargetInUse(cp, RefList::Channels, kFirstInUse, RefKind::Analog);
    PutTargetInUse(cp, RefList::Channels, kFirstInUse + 1, RefKind::Digital);
    zones& z = cp.Zones[0];
    z.Valid = 1;
    z.ZoneName.AssignEnded("Work"_cp);
    z.CH_Index.fill(-1);
    std::copy(c.Members.begin(), c.Members.end(), z.CH_Index.begin());
    z.CH_Count = static_cast<std::int16_t>(c.Members.size());
    z.CurWorkCH = c.A;
    z.CurWorkCH_Sub = c.B;
    ScanList& s = cp.ScanLists[0];
    s.Valid = 1;
    s.Name.AssignEnded("Scan"_cp);
    s.CH_Index.fill(-1);
    std::copy(c.Members.begin(), c.Members.end(), s.CH_Index.begin());
    s.CH_Count = static_cast<std::int16_t>(c.Members.size());
    s.ScanSet.Scn_PriorityCh = 3;
    s.ScanSet.Scn_PriorityCH1 = static_cast<std::int16_t>(c.P1 < 0 ? 0 : c.P1 + 2);
    s.ScanSet.Scn_PriorityCH2 = static_cast<std::int16_t>(c.P2 < 0 ? 0 : c.P2 + 2);
    cp.RadioData.option.Work_Zone1 = 0;
    cp.RadioData.option.Work_Zone2 = 0;
    SettleEveryReference(cp);
  }
  // What the rule leaves of the zone and scan list of `before`: Alpha out of their members (those
  // after it moving up), each work and priority channel as the case says.
  static void ExpectSettled(const SettleCase& c, const Codeplug& before, const Codeplug& after) {
    zones z = std::as_const(before.Zones)[0];
    ScanList s = std::as_const(before.ScanLists)[0];
    std::vector<std::int16_t> left = c.Members;
    std::erase(left, kAlpha);
    z.CH_Index.fill(-1);
    s.CH_Index.fill(-1);
    std::copy(left.begin(), left.end(), z.CH_Index.begin());
    std::copy(left.begin(), left.end(), s.CH_Index.begin());
    z.CH_Count = s.CH_Count = static_cast<std::int16_t>(left.size());
    z.CurWorkCH = c.WantA;
    z.CurWorkCH_Sub = c.WantB;
    s.ScanSet.Scn_PriorityCH1 = static_cast<std::int16_t>(c.WantP1 < 0 ? 0 : c.WantP1 + 2);
    s.ScanSet.Scn_PriorityCH2 = static_cast<std::int16_t>(c.WantP2 < 0 ? 0 : c.WantP2 + 2);
    EXPECT_EQ(Differing(z, std::as_const(after.Zones)[0]), std::vector<std::string>{});
    EXPECT_EQ(Differing(s, std::as_const(after.ScanLists)[0]), std::vector<std::string>{});
  }
};

// The channel list's own export with Alpha's line deleted, as a user deletes it in a
// spreadsheet: the zone and scan list, which the import does not read, lose Alpha from their
// members, each work channel that named it takes the first member naming a channel in use (side
// B one other than side A's), else the first member: never a member naming nothing while one
// names a channel; a priority channel that named it takes none. Each is listed with the values it
// took; nothing else of the codeplug changes.
TEST_F(WorkChannelSettleTest, AnImportDeletingTheChannelSettlesOnTheFirstMemberNamingOne) {
  for (const SettleCase& c : SettleCases()) {
    SCOPED_TRACE(c.What);
    PutCase(c);
    const auto before = std::make_unique<Codeplug>(Live());
    std::vector<std::string> lines = ExportLines(kListChannels);
    const std::string alpha = "\"" + std::to_string(kAlpha + 1) + "\",";
    const auto at = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(alpha); });
    ASSERT_NE(at, lines.end());
    lines.erase(at);
    std::string file = "\xEF\xBB\xBF";
    for (const std::string& l : lines) file += l + "\r\n";
    Import({{kListChannels, file}});

    ExpectSettled(c, *before, Live());
    EXPECT_FALSE(InUse(std::as_const(Live().Channels)[kAlpha]));
    // Nothing else changed: the other channels are named again as they were, the other lists
    // are not read.
    auto expected = std::make_unique<Codeplug>(*before);
    expected->Channels[kAlpha] = std::as_const(Live().Channels)[kAlpha];
    expected->Zones[0] = std::as_const(Live().Zones)[0];
    expected->ScanLists[0] = std::as_const(Live().ScanLists)[0];
    // A slot not in use is the import's blank channel, whatever it held before.
    for (std::size_t i = 0; i < kChannelCount; ++i) {
      if (!InUse(std::as_const(expected->Channels)[i]) && !InUse(std::as_const(Live().Channels)[i]))
        expected->Channels[i] = std::as_const(Live().Channels)[i];
      expected->Channels[i] = Carried(std::as_const(expected->Channels)[i]);
      Live().Channels[i] = Carried(std::as_const(Live().Channels)[i]);
    }
    EXPECT_EQ(CodeplugDifferences(*expected, Live()), std::vector<std::string>{});
    // Listed: each value taken, the members gone among them.
    const std::vector<std::string>& settled = SettledReferenceLines();
    const auto listed = [&](const std::string& field, std::int64_t from, std::int64_t to) {
      const std::string change = field + ": " + std::to_string(from) + " -> " + std::to_string(to);
      return std::any_of(settled.begin(), settled.end(), [&](const std::string& l) {
        return l.ends_with(change) || l.find(change + " (") != std::string::npos;
      });
    };
    const auto slotOfAlpha = std::find(c.Members.begin(), c.Members.end(), kAlpha) - c.Members.begin();
    // The place counted from 1, as the list shows it.
    EXPECT_TRUE(listed("CH_Index[" + std::to_string(slotOfAlpha + 1) + "]", kAlpha, -1))
        << testing::PrintToString(settled);
    if (c.A == kAlpha) EXPECT_TRUE(listed("CurWorkCH", kAlpha, c.WantA)) << testing::PrintToString(settled);
    if (c.B == kAlpha) EXPECT_TRUE(listed("CurWorkCH_Sub", kAlpha, c.WantB)) << testing::PrintToString(settled);
    if (c.P1 == kAlpha)
      EXPECT_TRUE(listed("Scn_PriorityCH1", kAlpha + 2, c.WantP1 < 0 ? 0 : c.WantP1 + 2))
          << testing::PrintToString(settled);
    if (c.P2 == kAlpha)
      EXPECT_TRUE(listed("Scn_PriorityCH2", kAlpha + 2, c.WantP2 < 0 ? 0 : c.WantP2 + 2))
          << testing::PrintToString(settled);
  }
}

// A zone file whose A or B cell names no member: the work channel never lands on a member
// naming nothing while one names a channel, channel 1 among them when it is not in use.
TEST_F(WorkChannelSettleTest, AZoneFileWhoseWorkChannelNamesNoMemberTakesAMemberNamingAChannel) {
  struct Hand {
    std::string Members, A, B;
    std::int16_t WantA, WantB;
  };
  const std::string empty = "#" + std::to_string(kEmpty + 1);
  const Hand cases[] = {
      {empty + "|Charlie|Bravo", "Delta", "", kCharlie, kBravo},
      {"#1|Charlie|Bravo", "Delta", "Delta", kCharlie, kBravo},
      // No member names a channel: the first member, B the first other than A's.
      {empty + "|#1", "Delta", "", kEmpty, 0},
  };
  for (const Hand& h : cases) {
    SCOPED_TRACE(h.Members + " / " + h.A + " / " + h.B);
    PutCase(SettleCases().front());
    Import({{kListZones,
             UserFile({"No.,Zone Name,Zone Members,A Channel,B Channel", "1,Hand," + h.Members + "," + h.A + "," + h.B})}});
    const zones& z = std::as_const(Live().Zones)[0];
    ASSERT_EQ(z.CH_Count, 3 - (h.Members.find('|') == h.Members.rfind('|') ? 1 : 0));
    EXPECT_EQ(z.CurWorkCH, h.WantA);
    EXPECT_EQ(z.CurWorkCH_Sub, h.WantB);
    EXPECT_NE(MissingReferencesText().find("Delta"), std::string::npos) << MissingReferencesText();
  }
}

}  // namespace ref_names
}  // namespace tz::test
