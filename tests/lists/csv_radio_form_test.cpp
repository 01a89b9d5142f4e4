// A Russian user's list whose names hold "я" (code page 1251, byte 0xFF, where the radio ends a
// text): the import keeps each name as the radio holds it ("Я") and lists it. Our own export of
// what the import made then comes back unchanged with nothing listed, and the user's file
// imported again names the same records and changes nothing but for its list of texts taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "lists/csv_apply.h"
#include "lists/csv_import.h"
#include "lists/list_numbers.h"
#include "platform/codepage.h"
#include "tests/common/ref_walk.h"
#include "tests/lists/lists_fixture.h"
#include "tests/lists/ref_list_files.h"
#include "tests/lists/spreadsheet_save.h"

namespace tz::test::radio_form {
namespace {

class RadioFormTest : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    SetDataCodePage(1251);
  }
  void TearDown() override {
    SetDataCodePage(936);
    ListsTest::TearDown();
  }
  // Imports the files and applies them; what was said and listed.
  struct Said {
    std::vector<std::string> shown, taken, settled;
  };
  static void ExpectSame(const Codeplug& made) {
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(Differing(Live().Channels[i], made.Channels[i]), std::vector<std::string>{}) << "channel " << i;
      EXPECT_EQ(Differing(Live().Zones[i], made.Zones[i]), std::vector<std::string>{}) << "zone " << i;
    }
  }
  Said ImportAndApply(const std::vector<std::pair<int, std::string>>& files) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    for (const auto& [k, text] : files) EXPECT_TRUE(ImportFromText(k, text, "list" + std::to_string(k) + ".csv"));
    EXPECT_TRUE(ApplyImport());
    return {Shown(), TakenTextLines(), SettledReferenceLines()};
  }
};

constexpr const char* kBom = "\xEF\xBB\xBF";

TEST_F(RadioFormTest, NamesTakenInTheRadiosFormComeBackFromOurExportAndFromTheUsersFileUnchanged) {
  // As a user writes them: a byte-order mark, CR LF, unquoted cells, Cyrillic names.
  const std::string channels = std::string(kBom) +
                               "No.,Channel Name,Receive Frequency,Transmit Frequency,Channel Type\r\n"
                               "1,Заря Р1,438.50000,430.90000,Analog\r\n"
                               "2,Моя,145.50000,145.50000,Analog\r\n";
  const std::string zones = std::string(kBom) +
                            "No.,Zone Name,Zone Members,A Channel,B Channel\r\n"
                            "1,Моя зона,Моя|Заря Р1,Моя,Заря Р1\r\n";
  const Said first = ImportAndApply({{kListChannels, channels}, {kListZones, zones}});
  EXPECT_EQ(first.shown, std::vector<std::string>{});
  // Each text where it entered; the cells naming channels name them, and store no text.
  const std::vector<std::string> listed = {
      "list0.csv, line 2, column 2 (Channel Name): Заря Р1 -> ЗарЯ Р1",
      "list0.csv, line 3, column 2 (Channel Name): Моя -> МоЯ",
      "list2.csv, line 2, column 2 (Zone Name): Моя зона -> МоЯ зона",
  };
  EXPECT_EQ(first.taken, listed);
  const auto made = std::make_unique<Codeplug>(Live());
  // "я" is the radio's end of a text: each name holds the capital instead, and the zone names
  // the channels the file named.
  EXPECT_EQ(ToUtf8(made->Channels[0].Name.Text()), "ЗарЯ Р1");
  EXPECT_EQ(ToUtf8(made->Channels[1].Name.Text()), "МоЯ");
  EXPECT_EQ(ToUtf8(made->Zones[0].ZoneName.Text()), "МоЯ зона");
  ASSERT_EQ(made->Zones[0].CH_Count, 2);
  EXPECT_EQ(made->Zones[0].CH_Index[0], 1);
  EXPECT_EQ(made->Zones[0].CH_Index[1], 0);
  EXPECT_EQ(made->Zones[0].CurWorkCH, 1);
  EXPECT_EQ(made->Zones[0].CurWorkCH_Sub, 0);

  // Our own export of what the import made: nothing taken, nothing settled, nothing changed.
  const Said own = ImportAndApply({{kListChannels, ListFileBytes(kListChannels)}, {kListZones, ListFileBytes(kListZones)}});
  EXPECT_EQ(own.shown, std::vector<std::string>{});
  EXPECT_EQ(own.taken, std::vector<std::string>{});
  EXPECT_EQ(own.settled, std::vector<std::string>{});
  ExpectSame(*made);

  // The user's own file again: the same records, the same texts taken and listed again.
  const Said again = ImportAndApply({{kListChannels, channels}, {kListZones, zones}});
  EXPECT_EQ(again.taken, first.taken);
  EXPECT_EQ(again.settled, std::vector<std::string>{});
  ExpectSame(*made);
}

// A Russian session's files (code page 1251, the Russian column titles, a byte-order mark, CR LF,
// a blank after each comma as a hand-written file has it) whose names the radio's form makes one:
// "я" is byte FF, where the radio ends a text, so it is held as "Я".
class RadioFormNamesTest : public RadioFormTest {
 protected:
  void SetUp() override {
    RadioFormTest::SetUp();
    SetLanguage(5);
  }
  void TearDown() override {
    SetLanguage(1);
    RadioFormTest::TearDown();
  }
  static std::string File(const std::vector<std::vector<std::string>>& rows) {
    std::string text = kBom;
    for (const auto& row : rows) {
      for (std::size_t c = 0; c < row.size(); ++c) text += (c > 0 ? ", " : "") + row[c];
      text += "\r\n";
    }
    return text;
  }
};

// Channels "Я", "я", "Ваня", "ВанЯ" become "Я", "Я", "ВанЯ", "ВанЯ", as the radio holds them
// (listed); a zone whose cells say "я" and "Ваня" names the channels whose lines wrote them, 2 and
// 3, and one whose cells say "Я" and "ВанЯ" channels 1 and 4, work channels alike. A cell whose
// text no line wrote ("ваня" of another case is no name here; "Моя" written "МоЯ" by no line, the
// channel's line wrote "Моя") takes the record holding its radio form, and the import says which.
TEST_F(RadioFormNamesTest, ACellNamesTheRecordWhoseLineWroteTheName) {
  const std::string channels = File({{T(10000), T(20001), T(20010), T(10002), T(20020)},
                                     {"1", "Я", "438.10000", "438.10000", T(20053)},
                                     {"2", "я", "438.20000", "438.20000", T(20053)},
                                     {"3", "Ваня", "438.30000", "438.30000", T(20053)},
                                     {"4", "ВанЯ", "438.40000", "438.40000", T(20053)},
                                     {"5", "МоЯ", "438.50000", "438.50000", T(20053)}});
  const std::string zoneFile = File({{T(10200), T(20211), T(20202), T(20221), T(20222)},
                                  {"1", "Один", "я|Ваня", "Ваня", "я"},
                                  {"2", "Два", "Я|ВанЯ", "ВанЯ", "Я"},
                                  {"3", "Три", "Моя", "Моя", "Моя"}});
  const Said said = ImportAndApply({{kListChannels, channels}, {kListZones, zoneFile}});
  EXPECT_EQ(said.shown, std::vector<std::string>{});
  const std::span<const ChannelData> made = std::as_const(Live().Channels).Head();
  const std::vector<std::string> held = {"Я", "Я", "ВанЯ", "ВанЯ", "МоЯ"};
  for (std::size_t i = 0; i < held.size(); ++i) EXPECT_EQ(ToUtf8(made[i].Name.View()), held[i]) << "channel " << i + 1;
  const auto members = [](const zones& z) { return std::vector<int>(z.CH_Index.begin(), z.CH_Index.begin() + z.CH_Count); };
  const zones& first = std::as_const(Live().Zones)[0];
  const zones& second = std::as_const(Live().Zones)[1];
  const zones& third = std::as_const(Live().Zones)[2];
  EXPECT_EQ(members(first), (std::vector<int>{1, 2}));
  EXPECT_EQ(first.CurWorkCH, 2);
  EXPECT_EQ(first.CurWorkCH_Sub, 1);
  EXPECT_EQ(members(second), (std::vector<int>{0, 3}));
  EXPECT_EQ(second.CurWorkCH, 3);
  EXPECT_EQ(second.CurWorkCH_Sub, 0);
  EXPECT_EQ(members(third), (std::vector<int>{4}));
  // Listed: the two names taken in the radio's form, and the zone's member, A and B cells "Моя",
  // which no line wrote, each with the channel it took.
  ASSERT_EQ(said.taken.size(), 5u) << testing::PrintToString(said.taken);
  EXPECT_NE(said.taken[0].find("я -> Я"), std::string::npos) << said.taken[0];
  EXPECT_NE(said.taken[1].find("Ваня -> ВанЯ"), std::string::npos) << said.taken[1];
  for (std::size_t k = 2; k < 5; ++k) {
    EXPECT_EQ(said.taken[k].rfind("list2.csv, ", 0), 0u) << said.taken[k];
    EXPECT_NE(said.taken[k].find("Моя -> МоЯ"), std::string::npos) << said.taken[k];
  }
  EXPECT_NE(said.taken[2].find(T(20202)), std::string::npos) << said.taken[2];
  EXPECT_NE(said.taken[3].find(T(20221)), std::string::npos) << said.taken[3];
  EXPECT_NE(said.taken[4].find(T(20222)), std::string::npos) << said.taken[4];
}

// A work channel is one of its zone's members: where the channel whose line wrote the cell's name
// is none of them, the cell takes the member holding the name in the radio's form, and the import
// says so; a member cell writing a name twice names the channel whose line wrote it, then the
// other holding its form, which is listed.
TEST_F(RadioFormNamesTest, ACellTheWrittenRecordCannotAnswerTakesTheRadioFormAndSaysSo) {
  const std::string channels = File({{T(10000), T(20001), T(20010), T(10002), T(20020)},
                                     {"1", "Я", "438.10000", "438.10000", T(20053)},
                                     {"2", "я", "438.20000", "438.20000", T(20053)},
                                     {"3", "ВанЯ", "438.30000", "438.30000", T(20053)},
                                     {"4", "Ваня", "438.40000", "438.40000", T(20053)}});
  const std::string zoneFile = File({{T(10200), T(20211), T(20202), T(20221), T(20222)},
                                     {"1", "Один", "Я|ВанЯ", "я", "Ваня"},
                                     {"2", "Два", "я|я", "я", "я"}});
  const Said said = ImportAndApply({{kListChannels, channels}, {kListZones, zoneFile}});
  EXPECT_EQ(said.shown, std::vector<std::string>{});
  const auto members = [](const zones& z) { return std::vector<int>(z.CH_Index.begin(), z.CH_Index.begin() + z.CH_Count); };
  const zones& first = std::as_const(Live().Zones)[0];
  const zones& second = std::as_const(Live().Zones)[1];
  EXPECT_EQ(members(first), (std::vector<int>{0, 2}));
  EXPECT_EQ(first.CurWorkCH, 0);
  EXPECT_EQ(first.CurWorkCH_Sub, 2);
  EXPECT_EQ(members(second), (std::vector<int>{1, 0}));
  EXPECT_EQ(second.CurWorkCH, 1);
  EXPECT_EQ(second.CurWorkCH_Sub, 1);
  // The channels' own names, then zone 1's A and B cells and zone 2's second member, each with
  // the channel it took (channel 1 and 3, "запись 1" and "запись 3").
  std::vector<std::string> zoneLines;
  for (const std::string& l : said.taken)
    if (l.rfind("list2.csv, ", 0) == 0) zoneLines.push_back(l);
  ASSERT_EQ(zoneLines.size(), 3u) << testing::PrintToString(said.taken);
  const auto endsWith = [](const std::string& l, const std::string& end) {
    return l.size() >= end.size() && l.compare(l.size() - end.size(), end.size(), end) == 0;
  };
  EXPECT_NE(zoneLines[0].find(T(20221) + "): я -> Я ("), std::string::npos) << zoneLines[0];
  EXPECT_TRUE(endsWith(zoneLines[0], " 1)")) << zoneLines[0];
  EXPECT_NE(zoneLines[1].find(T(20222) + "): Ваня -> ВанЯ ("), std::string::npos) << zoneLines[1];
  EXPECT_TRUE(endsWith(zoneLines[1], " 3)")) << zoneLines[1];
  EXPECT_NE(zoneLines[2].find(T(20202) + "): я -> Я ("), std::string::npos) << zoneLines[2];
  EXPECT_TRUE(endsWith(zoneLines[2], " 1)")) << zoneLines[2];
}

// Contacts "ВанЯ" and "Ваня", group calls both: the radio's form makes their names one, and the
// duplicate-name question names both lines and both names as written. Made unique, the second is
// "ВанЯ1", and group list G1's "Ваня", written for the second contact, names it; G2's "ВанЯ" the
// first.
TEST_F(RadioFormNamesTest, TheDuplicateQuestionNamesItsRecordsAndAMadeUniqueNameIsStillItsLines) {
  const std::string call = T(20551);
  const std::string contacts = File({{T(10500), T(10501), T(10503), T(10505)},
                                     {"1", "1001", "ВанЯ", call},
                                     {"2", "1002", "Ваня", call}});
  const std::string groups = File({{T(11500), T(11501), T(11503)}, {"1", "G1", "Ваня"}, {"2", "G2", "ВанЯ"}});
  StartImport();
  ResetImportState();
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Yes, Answer::Yes});
  ASSERT_TRUE(ImportFromText(kListContacts, contacts, "contacts.csv"));
  ASSERT_TRUE(ImportFromText(kListGroupLists, groups, "groups.csv"));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Shown(), DuplicateQuestions(kListContacts, "contacts.csv", 2, "ВанЯ", 3, "Ваня", "ВанЯ"));
  EXPECT_EQ(ToUtf8(std::as_const(Live().Contacts)[0].Name.View()), "ВанЯ");
  EXPECT_EQ(ToUtf8(std::as_const(Live().Contacts)[1].Name.View()), "ВанЯ1");
  const GroupCallS_64& g1 = std::as_const(Live().GCallList)[0];
  const GroupCallS_64& g2 = std::as_const(Live().GCallList)[1];
  ASSERT_EQ(g1.G_Count, 1);
  EXPECT_EQ(g1.G_Call[0], 1);
  ASSERT_EQ(g2.G_Count, 1);
  EXPECT_EQ(g2.G_Call[0], 0);
}

// ---- Every reference cell that names a record by its name, found from the reference rows.

// The records the cells name, slots 0 to 4: the names as their lines write them and as the
// radio holds them ("я" is its text end, held "Я"). Twice two names of the file are one name in
// the radio ("Я" and "я", "ВанЯ" and "Ваня"); "МоЯ" is one name, and its line writes it so.
struct TargetName {
  const char* Written;
  const char* Held;
};
constexpr TargetName kTargets[] = {{"Я", "Я"}, {"я", "Я"}, {"ВанЯ", "ВанЯ"}, {"Ваня", "ВанЯ"}, {"МоЯ", "МоЯ"}};
constexpr std::int64_t kTargetCount = 5;

// Record `s` made alike to record `like` in what a reader compares beside a name (a channel's
// frequencies), so that only the name as its line wrote it tells them apart; a channel keeps a
// colour code of its own, so that the two are no duplicates. (Two contacts of one call type
// may not share a radio ID: in the same-name mode the ID tells them apart.)
void MakeAlike(Codeplug& cp, RefList list, std::size_t s, std::size_t like) {
  if (list != RefList::Channels) return;
  ChannelData& ch = cp.Channels[s];
  const ChannelData& other = std::as_const(cp.Channels)[like];
  ch.RX_Fre = other.RX_Fre;
  ch.Dup = other.Dup;
  ch.Offset_Fre = other.Offset_Fre;
  ch.CC = static_cast<std::uint8_t>(s);
}

using CellRows = std::vector<std::vector<std::string>>;
CellRows ExportCells(int k) {
  CellRows rows;
  for (const std::string& line : ExportLines(k)) rows.push_back(spreadsheet::ReadCells(line));
  return rows;
}
std::size_t LineOfRecord(const CellRows& rows, std::int64_t recordNo) {
  for (std::size_t r = 1; r < rows.size(); ++r)
    if (rows[r].at(0) == std::to_string(recordNo)) return r;
  return 0;
}
// A file as a Russian user writes it: a byte-order mark, CR LF, a blank after each comma, a
// cell quoted only where it must be.
std::string UserWritten(const CellRows& rows) {
  std::string text = kBom;
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) text += ", ";
      const std::string& cell = row[c];
      const bool quote = cell.find_first_of(",\"") != std::string::npos ||
                         (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
      if (!quote) {
        text += cell;
        continue;
      }
      text += '"';
      for (const char ch : cell) text += ch == '"' ? std::string("\"\"") : std::string(1, ch);
      text += '"';
    }
    text += "\r\n";
  }
  return text;
}
std::vector<std::string> Items(const std::string& cell) {
  std::vector<std::string> items;
  std::size_t at = 0;
  for (std::size_t bar; (bar = cell.find('|', at)) != std::string::npos; at = bar + 1)
    items.push_back(cell.substr(at, bar - at));
  items.push_back(cell.substr(at));
  return items;
}
std::string Joined(const std::vector<std::string>& items) {
  std::string cell;
  for (const std::string& i : items) cell += (cell.empty() ? "" : "|") + i;
  return cell;
}

// One way a holder's cell names the records: the names it writes (a member list's items), the
// records it must name, and whether the targets' file is part of the import.
struct CellCase {
  std::vector<std::string> Written;
  std::vector<std::int64_t> Named;
  bool TargetsImported = true;
  // No line of the import wrote the name as the cell writes it: the import lists the record the
  // cell took.
  bool Listed = false;
  // The records the holder named before, whose cell our export wrote and the user edited (empty:
  // those named).
  std::vector<std::int64_t> Before = {};
  const std::vector<std::int64_t>& NamedBefore() const { return Before.empty() ? Named : Before; }
};

class RadioFormRowsTest : public RadioFormNamesTest {
 protected:
  // The targets at slots 0 to 4, named as they are held (`probe`: "P1" to "P5" instead), and the
  // holder's record naming `named` (a member list: each of them; a zone's work channel and a
  // scan list's priority channel one of the targets, every one of them a member).
  void MakeCodeplug(const RefRow& row, const std::vector<std::int64_t>& named, bool probe) {
    ASSERT_TRUE(InitAllData());
    Codeplug& cp = Live();
    const std::int64_t clear = row.List == RefList::Channels ? kMemoryChannelCount : RefListSize(row.List);
    for (std::int64_t s = 0; s < clear; ++s) PutTargetOutOfUse(cp, row.List, s);
    for (std::int64_t s = 0; s < kTargetCount; ++s) {
      PutTargetInUse(cp, row.List, s, row.Kind);
      NameListRecord(cp, row.List, static_cast<std::size_t>(s),
                   probe ? "P" + std::to_string(s + 1) : std::string(kTargets[s].Held));
    }
    MakeAlike(cp, row.List, 1, 0);
    MakeAlike(cp, row.List, 3, 2);
    // A member list holds the records named; a record whose reference is one of its members
    // (a zone's work channel, a scan list's priority channel) holds every target as members.
    std::vector<std::int64_t> members;
    if (row.IsMembers()) members = named;
    else
      for (std::int64_t s = 0; s < kTargetCount; ++s) members.push_back(s);
    PutReference(cp, row, named.front() + row.Base, members);
    SettleEveryReference(cp);
    ASSERT_EQ(ReferenceValues(cp, row), Values(row, named)) << "the holder names its records";
  }
  static std::vector<std::int64_t> Values(const RefRow& row, const std::vector<std::int64_t>& named) {
    std::vector<std::int64_t> values;
    for (const std::int64_t s : named) values.push_back(s + row.Base);
    return values;
  }
  // The column of the holder's line whose cell names the records: among the cells that differ
  // between the line naming `named` and one naming another record, the one whose items say the
  // name of the first of them ("P<n>"); -1 where none does (the cell gives a number).
  int NameColumn(const RefRow& row, int holderFile, const std::vector<std::int64_t>& named) {
    MakeCodeplug(row, named, true);
    const CellRows naming = ExportCells(holderFile);
    MakeCodeplug(row, {named.front() == 4 ? 0 : 4}, true);
    const CellRows other = ExportCells(holderFile);
    const std::size_t line = LineOfRecord(naming, static_cast<std::int64_t>(WalkRecord(row)) + 1);
    if (line == 0 || line >= other.size()) return -1;
    const std::string probe = "P" + std::to_string(named.front() + 1);
    for (std::size_t c = 0; c < naming[line].size() && c < other[line].size(); ++c) {
      if (naming[line][c] == other[line][c]) continue;
      const std::vector<std::string> items = Items(naming[line][c]);
      if (std::find(items.begin(), items.end(), probe) != items.end()) return static_cast<int>(c);
    }
    return -1;
  }
};

// Every reference cell kind a list file holds that names a record by its name: where the radio's
// form makes two names of the files one, the cell names the record whose line wrote the name as
// the cell writes it ("я" the line "я", "Ваня" the line "Ваня"; also a cell our export wrote "Я"
// that the user changed to "я"), and where no line wrote it so (the line "МоЯ", a cell "Моя"; or
// the targets' file not imported) the record that holds it in the radio's form, the first of
// them, and the import lists which record the cell took, by its name and place. In both same-name modes, with files as a Russian user writes them. The
// references are found from the rows, so a row added is asked too; one whose cell gives a number
// names no record by a name.
TEST_F(RadioFormRowsTest, EveryReferenceCellNamesTheRecordWhoseLineWroteItsNameOrSaysWhichItTook) {
  std::vector<Ref> byName, byNumber;
  for (const RefRow& row : ReferenceRows()) {
    const int holderFile = HolderListFile(row.Holder), targetFile = NamedListFile(row.List);
    if (holderFile < 0 || targetFile < 0) continue;
    std::vector<CellCase> cases;
    if (row.IsMembers())
      cases = {{{"я", "ВанЯ"}, {1, 2}},
               {{"я", "ВанЯ"}, {1, 2}, true, false, {0, 2}},
               {{"Ваня", "Я"}, {3, 0}},
               {{"Моя"}, {4}, true, true},
               {{"я"}, {0}, false, true}};
    else
      cases = {{{"я"}, {1}},
               {{"я"}, {1}, true, false, {0}},
               {{"Ваня"}, {3}},
               {{"ВанЯ"}, {2}},
               {{"Моя"}, {4}, true, true},
               {{"я"}, {0}, false, true}};
    bool named = true;
    for (const int sameName : {0, 1}) {
      Settings().SameNameMode = sameName;
      for (const CellCase& c : cases) {
        SCOPED_TRACE(RefName(row) + ": \"" + Joined(c.Written) + "\"" + (c.Before.empty() ? "" : ", edited") +
                     (c.TargetsImported ? "" : ", the targets' file not imported") + (sameName ? ", same-name mode" : ""));
        const int column = NameColumn(row, holderFile, c.NamedBefore());
        if (HasFatalFailure()) return;
        if (column < 0) {
          named = false;
          break;
        }
        // The holder's line as our export writes it naming the records the cell must name; where
        // the holder named others before, the line of before edited to say so (the name cell, and
        // what the line says beside it: a contact's radio ID in the same-name mode).
        MakeCodeplug(row, c.Named, false);
        if (HasFatalFailure()) return;
        const auto lineOf = [&](const CellRows& rows) {
          return LineOfRecord(rows, static_cast<std::int64_t>(WalkRecord(row)) + 1);
        };
        const CellRows naming = ExportCells(holderFile);
        ASSERT_GT(lineOf(naming), 0u);
        if (!c.Before.empty()) MakeCodeplug(row, c.Before, false);
        if (HasFatalFailure()) return;
        CellRows holders = ExportCells(holderFile);
        const std::size_t line = lineOf(holders);
        ASSERT_GT(line, 0u);
        ASSERT_EQ(holders[line].size(), naming[lineOf(naming)].size());
        holders[line] = naming[lineOf(naming)];
        holders[line].at(static_cast<std::size_t>(column)) = Joined(c.Written);
        std::map<int, std::string> files = {{holderFile, UserWritten(holders)}};
        if (c.TargetsImported) {
          CellRows targets = ExportCells(targetFile);
          // The targets' own names as their lines write them.
          const std::size_t third = LineOfRecord(targets, 3);
          ASSERT_GT(third, 0u);
          const auto nameAt = std::find(targets[third].begin(), targets[third].end(), kTargets[2].Held);
          ASSERT_NE(nameAt, targets[third].end());
          const auto nameColumn = static_cast<std::size_t>(nameAt - targets[third].begin());
          for (std::int64_t s = 0; s < kTargetCount; ++s) {
            const std::size_t at = LineOfRecord(targets, s + 1);
            ASSERT_GT(at, 0u);
            targets[at].at(nameColumn) = kTargets[s].Written;
          }
          files[targetFile] = UserWritten(targets);
        }
        StartImport();
        ResetImportState();
        TestPrompt().Reset();
        // Two names the radio holds alike are asked about, and kept.
        TestPrompt().Script({Answer::Yes, Answer::No});
        for (const auto& [k, text] : files) ASSERT_TRUE(ImportFromText(k, text, "list" + std::to_string(k) + ".csv"));
        ASSERT_TRUE(ApplyImport());
        for (const std::string& shown : Shown()) EXPECT_EQ(shown.rfind(T(99008), 0), 0u) << shown;

        EXPECT_EQ(ReferenceValues(Live(), row), Values(row, c.Named)) << MissingReferencesText();
        // Listed: the cell, with the record it took, where no line wrote its name so.
        const std::string holderName = "list" + std::to_string(holderFile) + ".csv,";
        std::vector<std::string> holderLines;
        for (const std::string& l : TakenTextLines())
          if (l.rfind(holderName, 0) == 0) holderLines.push_back(l);
        if (!c.Listed) {
          EXPECT_EQ(holderLines, std::vector<std::string>{});
          continue;
        }
        if (holderLines.size() != 1) {
          ADD_FAILURE() << "listed for the cell: " << testing::PrintToString(holderLines);
          continue;
        }
        const std::int64_t took = c.Named.front();
        const std::string said = c.Written.front() + " -> " + kTargets[took].Held + " (";
        EXPECT_NE(holderLines[0].find(said), std::string::npos) << holderLines[0];
        const std::string place = " " + std::to_string(took + 1) + ")";
        EXPECT_EQ(holderLines[0].substr(holderLines[0].size() - std::min(place.size(), holderLines[0].size())), place)
            << holderLines[0];
      }
      if (!named) break;
    }
    (named ? byName : byNumber).push_back(row.Id);
  }
  Settings().SameNameMode = 0;
  // Every cell naming a record of a list with names of its own; the zone bars' zone and the APRS
  // report channel are numbers in their files.
  const std::vector<Ref> expectedByName = {
      Ref::ChannelContact,   Ref::ChannelRadioId,   Ref::ChannelScanList,  Ref::ChannelGroupList,
      Ref::ChannelRoamZone,  Ref::ZoneMembers,      Ref::ZoneWorkChannelA, Ref::ZoneWorkChannelB,
      Ref::ScanMembers,      Ref::ScanPriority1,    Ref::ScanPriority2,    Ref::GroupMembers,
      Ref::RoamZoneMembers,  Ref::HotKeyContact,
  };
  EXPECT_EQ(byName, expectedByName);
  EXPECT_EQ(byNumber, (std::vector<Ref>{Ref::ZoneBarZone, Ref::AprsReportChannel}));
}

}  // namespace
}  // namespace tz::test::radio_form
