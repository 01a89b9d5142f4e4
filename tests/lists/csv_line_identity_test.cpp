// Which record a line of an imported file is: each condition of the rule, with a case that goes
// wrong without it.
// - The DMR ID list: a line names the contact of its radio ID, whatever its name and other cells
//   where one contact holds it; among several contacts of one radio ID the one of most cells
//   equal (the name one of them), then the one at the line's own number, then order. Files as a
//   user has them (without their Callsign column, UTF-8 with its byte-order mark or GBK, CR LF),
//   and a random table of persons and edited files against the rule written apart
//   (tests/lists/pairing_rule.h).
// - The exact step takes a name as the file writes it, a blank at its end included: our own
//   radio ID export with the line of "A" deleted keeps "A " and settles what named "A".
// - The rename: a line of a name a record bears is no rename.
// - A column read beside a reference (a member's or work or priority channel's receive
//   frequency, a member contact's radio ID) decides it: an edit of that cell alone changes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/record_in_use.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/list_numbers.h"
#include "tests/common/ref_walk.h"
#include "tests/lists/lists_fixture.h"
#include "tests/lists/pairing_rule.h"
#include "tests/lists/spreadsheet_save.h"

namespace tz::test {
namespace line_identity {

// ---- The DMR ID list.

struct Person {
  std::int32_t Id;
  std::string CallSign, Name, City, Remarks = "";
};

// The working DMR ID list holding `persons`, in order, as the DMR ID editor stores them.
void PutPersons(const std::vector<Person>& persons) {
  for (std::size_t i = 0; i < persons.size(); ++i) {
    Contacts d = FreshContactSlot(i);
    d.Valid = 1;
    d.Call_Type = 0;
    d.Code = persons[i].Id;
    d.CallSign.AssignEnded(FromUtf8(persons[i].CallSign));
    d.Name.AssignEnded(FromUtf8(persons[i].Name));
    d.City.AssignEnded(FromUtf8(persons[i].City));
    d.Remarks.AssignEnded(FromUtf8(persons[i].Remarks));
    Live().DigitContacts[i] = d;
  }
}
// The persons of the working DMR ID list, slot by slot up to the last in use.
std::vector<Person> Persons() {
  std::vector<Person> out;
  const auto made = std::as_const(Live().DigitContacts).Head();
  std::size_t last = 0;
  for (std::size_t i = 0; i < made.size(); ++i)
    if (InUse(made[i])) last = i + 1;
  for (std::size_t i = 0; i < last; ++i) {
    const Contacts& c = made[i];
    if (!InUse(c)) {
      out.push_back({0, "", "", ""});
      continue;
    }
    out.push_back({c.Code, ToUtf8(c.CallSign.Text()), ToUtf8(c.Name.Text()), ToUtf8(c.City.Text()),
                   ToUtf8(c.Remarks.Text())});
  }
  return out;
}
std::string PersonsText(const std::vector<Person>& persons) {
  std::string out;
  for (const Person& p : persons)
    out += std::to_string(p.Id) + " " + p.CallSign + " " + p.Name + " " + p.City + " " + p.Remarks + "; ";
  return out;
}

enum class Form { Utf8Bom, Gbk };
// The lines (UTF-8 cells) as a file of the form, every cell quoted, CR LF.
std::string FileOf(const std::vector<std::vector<std::string>>& rows, Form form) {
  std::string text;
  for (const auto& row : rows) text += QuotedCsvLine(row) + "\r\n";
  if (form == Form::Utf8Bom) return "\xEF\xBB\xBF" + text;
  return std::string(FromUtf8(text).Bytes());
}

struct DmrCase {
  const char* What;
  std::vector<Person> Before;
  std::vector<std::vector<std::string>> File;  // the header first; no Callsign column
  std::vector<Person> After;
};

const std::vector<DmrCase>& DmrCases() {
  static const std::vector<DmrCase> cases = {
      // One contact of each radio ID: the line names it whatever its name and city say.
      {"one contact of each radio ID, a name and a city edited",
       {{2001, "AA1A", "Ann", ""}, {2002, "BB2B", "Bob", ""}, {2003, "CC3C", "Cat", ""}},
       {{"Radio ID", "Name", "City"}, {"2001", "Anne", "Hamburg"}, {"2002", "Bob", ""}, {"2003", "Cat", ""}},
       {{2001, "AA1A", "Anne", "Hamburg"}, {2002, "BB2B", "Bob", ""}, {2003, "CC3C", "Cat", ""}}},
      // Two "Ann" of two radio IDs listed the other way round: each keeps her call sign.
      {"two Ann of two radio IDs the other way round",
       {{1001, "AA1", "Ann", "Berlin"}, {1002, "BB2", "Ann", "Bonn"}},
       {{"Radio ID", "Name", "City"}, {"1002", "Ann", "Bonn"}, {"1001", "Ann", "Berlin"}},
       {{1002, "BB2", "Ann", "Bonn"}, {1001, "AA1", "Ann", "Berlin"}}},
      // Two "Ann" of one radio ID the other way round: told apart by their cities.
      {"two Ann of one radio ID the other way round",
       {{1001, "AA1", "Ann", "Berlin"}, {1001, "BB2", "Ann", "Bonn"}},
       {{"Radio ID", "Name", "City"}, {"1001", "Ann", "Bonn"}, {"1001", "Ann", "Berlin"}},
       {{1001, "BB2", "Ann", "Bonn"}, {1001, "AA1", "Ann", "Berlin"}}},
      // Two of one radio ID, the line's name equal to the second's, its city to the first's, at
      // the second's number: as many cells equal, its own number decides.
      {"two of one radio ID, one cell each, the own number",
       {{1001, "AA1", "Ann", "Berlin"}, {1001, "BB2", "Bea", "Bonn"}},
       {{"No.", "Radio ID", "Name", "City"}, {"2", "1001", "Bea", "Berlin"}},
       {{0, "", "", ""}, {1001, "BB2", "Bea", "Berlin"}}},
      // The name is one cell like the others: a line of the first's name and the second's city
      // and remark names the second.
      {"two of one radio ID, the most cells equal beside the name",
       {{1001, "AA1", "Ann", "Berlin", "Ham"}, {1001, "BB2", "Bea", "Bonn", "Net"}},
       {{"No.", "Radio ID", "Name", "City", "Remarks"}, {"1", "1001", "Ann", "Bonn", "Net"}},
       {{1001, "BB2", "Ann", "Bonn", "Net"}}},
      // A line of a radio ID no contact holds is a new person, however like a contact whose line
      // is gone: no call sign.
      {"a new radio ID is a new person",
       {{1001, "AA1", "Ann", "Berlin"}},
       {{"Radio ID", "Name", "City"}, {"1009", "Ann", "Berlin"}},
       {{1009, "", "Ann", "Berlin"}}},
  };
  return cases;
}

class DmrIdIdentityTest : public ListsTest {};

// Each case in UTF-8 with its byte-order mark and in GBK: the contacts as the case says, the
// call signs the file lacks kept, nothing listed.
TEST_F(DmrIdIdentityTest, ALineNamesTheContactOfItsRadioId) {
  for (const DmrCase& c : DmrCases())
    for (const Form form : {Form::Utf8Bom, Form::Gbk}) {
      SCOPED_TRACE(std::string(c.What) + (form == Form::Gbk ? ", GBK" : ", UTF-8"));
      ASSERT_TRUE(InitAllData());
      PutPersons(c.Before);
      ImportTextAndApply(kListDmrIds, FileOf(c.File, form));
      ASSERT_TRUE(Flagged(kListDmrIds)) << testing::PrintToString(Shown());
      EXPECT_EQ(PersonsText(Persons()), PersonsText(c.After));
      EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
      EXPECT_EQ(Shown(), std::vector<std::string>{});
    }
}

// Random lists of few radio IDs, names and cities, and files of lines drawn from them (edited,
// moved, new), without the Callsign column: each line's contact keeps the call sign of the
// person the rule written apart pairs it with (by radio ID, then the most cells equal, the own
// number, order), a new person none.
TEST_F(DmrIdIdentityTest, EveryLineNamesThePersonTheRuleGives) {
  const std::vector<std::string> names = {"Ann", "Bea", "Cem"}, cities = {"Berlin", "Bonn", ""};
  for (const std::uint32_t seed : {5u, 17u, 2026u}) {
    std::mt19937 rng(seed);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    for (int round = 0; round < 40; ++round) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
      const std::size_t count = 1 + pick(8);
      std::vector<Person> before;
      for (std::size_t i = 0; i < count; ++i)
        before.push_back({static_cast<std::int32_t>(5000 + pick(3)), "CS" + std::to_string(i), names[pick(3)],
                          cities[pick(3)]});
      // The lines, each at an entry of its own, in order.
      std::vector<PersonRow> olds, news;
      std::vector<std::vector<std::string>> file = {{"No.", "Radio ID", "Name", "City"}};
      for (std::size_t i = 0; i < count; ++i) olds.push_back({before[i].Id, {i, {before[i].Name, before[i].City}, {}}});
      for (std::size_t entry = 0, lines = 1 + pick(9); lines > 0 && entry < 14; ++entry) {
        if (pick(3) == 0) continue;
        --lines;
        Person p = before[pick(count)];
        if (pick(3) == 0) p.Name = names[pick(3)];
        if (pick(3) == 0) p.City = cities[pick(3)];
        if (pick(5) == 0) p.Id = static_cast<std::int32_t>(5000 + pick(4));
        news.push_back({p.Id, {entry, {p.Name, p.City}, {}}});
        file.push_back({std::to_string(entry + 1), std::to_string(p.Id), p.Name, p.City});
      }
      std::map<std::size_t, std::string> want;  // by entry: the call sign kept
      for (const auto& [o, n] : RadioIdRulePairs(olds, news)) want[news[n].Row.Entry] = before[o].CallSign;
      ASSERT_TRUE(InitAllData());
      PutPersons(before);
      ImportTextAndApply(kListDmrIds, FileOf(file, Form::Utf8Bom));
      ASSERT_TRUE(Flagged(kListDmrIds));
      const std::vector<Person> after = Persons();
      for (std::size_t i = 0; i < news.size(); ++i) {
        const std::size_t e = news[i].Row.Entry;
        ASSERT_LT(e, after.size());
        const auto it = want.find(e);
        EXPECT_EQ(after[e].CallSign, it == want.end() ? "" : it->second)
            << "line " << e + 1 << ", before: " << PersonsText(before) << " after: " << PersonsText(after);
      }
    }
  }
}

// ---- A name as the file writes it.

class WrittenNameTest : public ListsTest {};

// Radio IDs No. 1 "A" (ID 5) and No. 2 "A " (ID 7, its blank kept as an editor stores it);
// channel 1 names No. 2, channel 2 and the two VFO channels No. 1. Our own radio ID export
// without the line of No. 1, in UTF-8 and GBK: No. 2 stays with its name and channel 1; No. 1
// is gone and what named it is settled on No. 2 and listed. The same with two blanks and one
// radio ID for both.
TEST_F(WrittenNameTest, OurRadioIdExportWithoutTheLineOfANamesakeKeepsTheBlankEndedName) {
  for (const std::string blanks : {" ", "  "})
    for (const bool oneId : {false, true})
      for (const Form form : {Form::Utf8Bom, Form::Gbk}) {
        const std::string named = "A" + blanks;
        SCOPED_TRACE("'" + named + "'" + (oneId ? ", one radio ID" : "") + (form == Form::Gbk ? ", GBK" : ""));
        ASSERT_TRUE(InitAllData());
        Codeplug& cp = Live();
        ClearRefList(cp, RefList::RadioIds);
        PutTargetInUse(cp, RefList::RadioIds, 0, RefKind::Any);
        PutTargetInUse(cp, RefList::RadioIds, 1, RefKind::Any);
        cp.SelfCode[0].Code = 5;
        cp.SelfCode[0].Name.AssignEnded("A"_cp);
        cp.SelfCode[1].Code = oneId ? 5 : 7;
        cp.SelfCode[1].Name.AssignEnded(FromUtf8(named));
        for (const std::size_t ch : {std::size_t{0}, std::size_t{1}}) PutTargetInUse(cp, RefList::Channels, static_cast<std::int64_t>(ch), RefKind::Digital);
        cp.Channels[0].Own_ID = 1;
        cp.Channels[1].Own_ID = 0;
        cp.Channels[kMemoryChannelCount].Own_ID = 0;
        cp.Channels[kMemoryChannelCount + 1].Own_ID = 0;
        SettleEveryReference(cp);
        ASSERT_EQ(std::as_const(cp.Channels)[0].Own_ID, 1);

        std::vector<std::string> lines = ExportLines(kListRadioIds);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[2], "\"2\",\"" + std::to_string(oneId ? 5 : 7) + "\",\"" + named + "\"");
        lines.erase(lines.begin() + 1);
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        ImportTextAndApply(kListRadioIds, form == Form::Gbk ? std::string(FromUtf8(text).Bytes()) : "\xEF\xBB\xBF" + text);
        ASSERT_TRUE(Flagged(kListRadioIds));

        const auto ids = std::as_const(Live().SelfCode).Head();
        EXPECT_FALSE(InUse(ids[0]));
        ASSERT_TRUE(InUse(ids[1]));
        EXPECT_EQ(ids[1].Code, oneId ? 5 : 7);
        EXPECT_EQ(ToUtf8(ids[1].Name.Text()), named);
        const auto channels = std::as_const(Live().Channels).Head();
        EXPECT_EQ(channels[0].Own_ID, 1);
        EXPECT_EQ(channels[1].Own_ID, 1);
        EXPECT_EQ(std::as_const(Live().Channels)[kMemoryChannelCount].Own_ID, 1);
        EXPECT_EQ(std::as_const(Live().Channels)[kMemoryChannelCount + 1].Own_ID, 1);
        // Channel 2 and the two VFO channels listed, as one line with their count; channel 1 not.
        EXPECT_EQ(SettledReferenceLines(),
                  std::vector<std::string>{GetLangTextWith(99165, {T(12000) + ", field Own_ID", "0", "1", "3"})});
      }
}


// ---- The rename and the columns read beside a reference.

// A list's own export as a spreadsheet shows it: rows of cells, the header first.
using Rows = std::vector<std::vector<std::string>>;
Rows ExportRows(int k) {
  Rows rows;
  for (const std::string& line : ExportLines(k)) rows.push_back(spreadsheet::ReadCells(line));
  return rows;
}
std::string& CellOf(Rows& rows, std::size_t number, const std::string& title) {
  const auto& header = rows.at(0);
  const auto column = std::find(header.begin(), header.end(), title);
  EXPECT_NE(column, header.end()) << "no column " << title;
  for (auto& row : rows)
    if (row.at(0) == std::to_string(number)) return row.at(static_cast<std::size_t>(column - header.begin()));
  ADD_FAILURE() << "no line " << number;
  return rows.at(0).at(0);
}
// The rows as a user's program writes them back: UTF-8 with its byte-order mark, CR LF.
std::string Written(const Rows& rows) {
  std::string text = "\xEF\xBB\xBF";
  for (const auto& row : rows) text += QuotedCsvLine(row) + "\r\n";
  return text;
}

class LineRenameTest : public ListsTest {};

// Channels "Alfa", "Bravo" and "Charlie" alike but for their names, zone "One" holding Alfa and
// zone "Two" holding Bravo. The user's file deletes Bravo and, in its place, adds a second
// "Alfa" of Bravo's cells: a name a record bears is no rename, so Bravo is gone, zone "Two" loses
// it and is said to have left use, and the new "Alfa" is in no zone.
TEST_F(LineRenameTest, ALineOfANameARecordBearsIsNoRename) {
  ASSERT_TRUE(InitAllData());
  Codeplug& cp = Live();
  ClearRefList(cp, RefList::Channels);
  ClearRefList(cp, RefList::Zones);
  const char* names[] = {"Alfa", "Bravo", "Charlie"};
  for (std::size_t i = 0; i < 3; ++i) {
    PutTargetInUse(cp, RefList::Channels, static_cast<std::int64_t>(i), RefKind::Analog);
    cp.Channels[i].Name.AssignEnded(FromUtf8(names[i]));
  }
  for (std::size_t z = 0; z < 2; ++z) {
    zones& zone = cp.Zones[z];
    zone.Valid = 1;
    zone.ZoneName.AssignEnded(z == 0 ? "One"_cp : "Two"_cp);
    zone.CH_Index.fill(-1);
    zone.CH_Index[0] = static_cast<std::int16_t>(z);
    zone.CH_Count = 1;
    zone.CurWorkCH = zone.CurWorkCH_Sub = static_cast<std::int16_t>(z);
  }
  cp.RadioData.option.Work_Zone1 = cp.RadioData.option.Work_Zone2 = 0;
  SettleEveryReference(cp);
  Rows rows = ExportRows(kListChannels);
  CellOf(rows, 2, T(20001)) = "Alfa";
  ImportTextAndApply(kListChannels, Written(rows));
  ASSERT_TRUE(Flagged(kListChannels));

  const auto channels = std::as_const(Live().Channels).Head();
  ASSERT_TRUE(InUse(channels[1]));
  EXPECT_EQ(ToUtf8(channels[1].Name.Text()), "Alfa");
  const zones& two = std::as_const(Live().Zones)[1];
  EXPECT_FALSE(InUse(two) && std::find(two.CH_Index.begin(), two.CH_Index.begin() + two.CH_Count, 1) !=
                                 two.CH_Index.begin() + two.CH_Count)
      << "the new Alfa took Bravo's zone";
  const std::vector<std::string>& settled = SettledReferenceLines();
  EXPECT_NE(std::find(settled.begin(), settled.end(), EmptiedLine(T(12002) + ", record 2", "Two")), settled.end())
      << testing::PrintToString(settled);
}

// In the same-name mode: channels "CH" at 438.5 and 439.0 MHz (both sending on 430.0), group
// contacts "G" of radio IDs 100 and 200; zone "Z" and scan list "S" hold both channels, zone and
// scan list naming the first as their A and priority channel; group list "GL" holds contact 100,
// channel 1 calls it.
class BesideColumnTest : public ListsTest {
 protected:
  static void PutCodeplug() {
    ASSERT_TRUE(InitAllData());
    Settings().SameNameMode = 1;
    Codeplug& cp = Live();
    for (const RefList list : {RefList::Channels, RefList::Zones, RefList::ScanLists, RefList::Contacts,
                               RefList::GroupLists})
      ClearRefList(cp, list);
    for (std::size_t i = 0; i < 2; ++i) {
      PutTargetInUse(cp, RefList::Channels, static_cast<std::int64_t>(i), RefKind::Digital);
      ChannelData& ch = cp.Channels[i];
      ch.Name.AssignEnded("CH"_cp);
      ch.RX_Fre = i == 0 ? 438.5 : 439.0;
      ch.Dup = 2;
      ch.Offset_Fre = ch.RX_Fre - 430.0;
      PutTargetInUse(cp, RefList::Contacts, static_cast<std::int64_t>(i), RefKind::Group);
      Contacts& g = cp.Contacts[i];
      g.Name.AssignEnded("G"_cp);
      g.Code = i == 0 ? 100 : 200;
    }
    // The zone and the scan list, each holding both channels.
    const auto holdBoth = [](auto& list, auto& name, CpView text) {
      list.Valid = 1;
      name.AssignEnded(text);
      list.CH_Index.fill(-1);
      list.CH_Index[0] = 0;
      list.CH_Index[1] = 1;
      list.CH_Count = 2;
    };
    zones& z = cp.Zones[0];
    holdBoth(z, z.ZoneName, "Z"_cp);
    z.CurWorkCH = 0;
    z.CurWorkCH_Sub = 0;
    ScanList& s = cp.ScanLists[0];
    holdBoth(s, s.Name, "S"_cp);
    s.ScanSet.Scn_PriorityCh = 1;
    s.ScanSet.Scn_PriorityCH1 = 2;
    s.ScanSet.Scn_PriorityCH2 = 2;
    GroupCallS_64& gl = cp.GCallList[0];
    gl.Valid = 1;
    gl.G_Name.AssignEnded("GL"_cp);
    gl.G_Call.fill(-1);
    gl.G_Call[0] = 0;
    gl.G_Count = 1;
    cp.Channels[0].Call_ID = 0;
    cp.RadioData.option.Work_Zone1 = cp.RadioData.option.Work_Zone2 = 0;
    SettleEveryReference(cp);
  }
};

struct BesideCase {
  const char* What;
  int List;
  std::string Title;  // the column of the cell edited (line 1)
  std::string From, To;
  std::int64_t (*Now)(const Codeplug&);  // the reference afterwards
  std::int64_t Want;
};

// Our own export of each list with one cell read beside a reference edited alone, to the second
// record's: the reference names the second record.
TEST_F(BesideColumnTest, AnEditOfTheColumnBesideAReferenceAloneChangesIt) {
  const std::vector<BesideCase> cases = {
      {"zone A channel's receive frequency", kListZones, T(20221) + " " + T(99014), "438.50000", "439.00000",
       [](const Codeplug& cp) -> std::int64_t { return std::as_const(cp.Zones)[0].CurWorkCH; }, 1},
      {"zone B channel's receive frequency", kListZones, T(20222) + " " + T(99014), "438.50000", "439.00000",
       [](const Codeplug& cp) -> std::int64_t { return std::as_const(cp.Zones)[0].CurWorkCH_Sub; }, 1},
      {"scan list priority channel 1's receive frequency", kListScanLists, T(2404) + " " + T(99014), "438.50000",
       "439.00000", [](const Codeplug& cp) -> std::int64_t { return std::as_const(cp.ScanLists)[0].ScanSet.Scn_PriorityCH1; },
       3},
      {"group list member's radio ID", kListGroupLists, T(11503) + " " + T(20510), "100", "200",
       [](const Codeplug& cp) -> std::int64_t { return std::as_const(cp.GCallList)[0].G_Call[0]; }, 1},
      {"channel contact's radio ID", kListChannels, T(20025) + " " + T(20510), "100", "200",
       [](const Codeplug& cp) -> std::int64_t { return std::as_const(cp.Channels)[0].Call_ID; }, 1},
  };
  for (const BesideCase& c : cases) {
    SCOPED_TRACE(c.What);
    PutCodeplug();
    Rows rows = ExportRows(c.List);
    std::string& cell = CellOf(rows, 1, c.Title);
    ASSERT_EQ(cell, c.From);
    cell = c.To;
    ImportTextAndApply(c.List, Written(rows));
    ASSERT_TRUE(Flagged(c.List));
    EXPECT_EQ(c.Now(Live()), c.Want);
  }
}

}  // namespace line_identity
}  // namespace tz::test
