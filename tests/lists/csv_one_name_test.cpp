// Records of one name. A line of a list's file names the record that bears its name and holds
// the same in every cell the file carries (a reference cell by the record it names), then the
// record of that name that stood at the line's own number, then the next of that name in order;
// only a record left without a line is gone, and a record named again keeps what its line does
// not carry. Each case is made in each list whose records other lists name by name: every
// reference of a list not imported stays on the record a user would name, and every record
// keeps its own field that no column carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_text.h"
#include "tests/common/ref_walk.h"
#include "tests/lists/lists_fixture.h"
#include "tests/lists/spreadsheet_save.h"

namespace tz::test {
namespace one_name {

template <std::size_t N>
void NameAs(FixedText<N>& f, const std::string& utf8) {
  f.AssignEnded(FromUtf8(utf8));
}

// A list file as a spreadsheet shows it: rows of cells, the header first.
using Rows = std::vector<std::vector<std::string>>;
Rows RowsOf(const std::string& bytes) {
  ListFileText file;
  DecodeListFile(bytes, file);
  const std::string text(file.Text);
  Rows rows;
  for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    rows.push_back(spreadsheet::ReadCells(std::string_view(text).substr(start, end - start)));
  return rows;
}
// The rows written back as a user's file: UTF-8 with its mark, every cell quoted.
std::string FileOf(const Rows& rows) {
  std::vector<std::string> lines;
  for (const auto& row : rows) lines.push_back(QuotedCsvLine(row));
  return UserFile(lines);
}
std::size_t ColumnTitled(const Rows& rows, const std::string& title) {
  const auto it = std::find(rows.at(0).begin(), rows.at(0).end(), title);
  EXPECT_NE(it, rows.at(0).end()) << title;
  return static_cast<std::size_t>(it - rows.at(0).begin());
}
// The row of record number `number` (its first cell); rows.size() when none.
std::size_t RowNumbered(const Rows& rows, int number) {
  for (std::size_t r = 1; r < rows.size(); ++r)
    if (rows[r].at(0) == std::to_string(number)) return r;
  ADD_FAILURE() << "no line numbered " << number;
  return rows.size();
}

// One list whose records the other lists name by name: how a record of it is made showing a
// value in a column (`visible`, 0 to 9) and holding a value in a field no column of the file
// carries (`hidden`, 0 to 9), and how a record of a list not imported names it (referrer i).
struct Kit {
  const char* What;
  int List;
  RefList Records;
  void (*Prepare)(Codeplug&);
  void (*Make)(Codeplug&, std::size_t slot, const std::string& name, int visible, int hidden);
  int (*Visible)(const Codeplug&, std::size_t slot);
  int (*Hidden)(const Codeplug&, std::size_t slot);
  // The titles of the columns that show `visible`.
  std::vector<std::string> (*VisibleTitles)();
  // A column the file leaves out (the field `hidden` is then one no column carries); empty
  // for none.
  std::string (*Dropped)();
  void (*Refer)(Codeplug&, int referrer, std::size_t slot);
  // The slot the referrer names; -1 for none.
  std::int64_t (*Referred)(const Codeplug&, int referrer);
  // Two records may show the same (contacts may not: one radio ID twice stops the import).
  bool Repeats = true;
};

constexpr std::size_t kVisibleChannel = 100;  // the channels a zone or scan list shows
constexpr std::size_t kReferrer = 200;        // the channels naming the records
constexpr std::size_t kGroupContact = 100;    // the group contacts a group list shows

std::string None() { return {}; }

void ChannelsOfMembers(Codeplug& cp) {
  ClearRefList(cp, RefList::Channels);
  for (int v = 0; v < 10; ++v) {
    PutTargetInUse(cp, RefList::Channels, static_cast<std::int64_t>(kVisibleChannel) + v, RefKind::Analog);
    NameAs(cp.Channels[kVisibleChannel + static_cast<std::size_t>(v)].Name, "Member " + std::to_string(v));
  }
}
ChannelData& ReferringChannel(Codeplug& cp, int referrer) {
  const std::size_t slot = kReferrer + static_cast<std::size_t>(referrer);
  if (!InUse(cp.Channels[slot])) {
    PutTargetInUse(cp, RefList::Channels, static_cast<std::int64_t>(slot), RefKind::Digital);
    NameAs(cp.Channels[slot].Name, "Referrer " + std::to_string(referrer));
  }
  return cp.Channels[slot];
}

const Kit kChannels{
    "channels", kListChannels, RefList::Channels, [](Codeplug& cp) { ClearRefList(cp, RefList::Channels); },
    [](Codeplug& cp, std::size_t slot, const std::string& name, int visible, int hidden) {
      PutTargetInUse(cp, RefList::Channels, static_cast<std::int64_t>(slot), RefKind::Analog);
      ChannelData& ch = cp.Channels[slot];
      NameAs(ch.Name, name);
      // One frequency; what tells them apart is the tone they decode (a CTCSS tone), beside
      // which the DCS code is no cell's.
      ch.RX_Fre = 440.1;
      ch.Dec_Type = 1;
      ch.Dec_CTCSS = static_cast<std::int16_t>(10 + visible);
      ch.Dec_DCS = static_cast<std::int16_t>(0100 + hidden);
    },
    [](const Codeplug& cp, std::size_t slot) { return cp.Channels.Head()[slot].Dec_CTCSS - 10; },
    [](const Codeplug& cp, std::size_t slot) { return cp.Channels.Head()[slot].Dec_DCS - 0100; },
    [] { return std::vector<std::string>{T(20023)}; }, &None,
    [](Codeplug& cp, int referrer, std::size_t slot) {
      cp.Aprs.DigiUpChan[static_cast<std::size_t>(referrer)] = static_cast<std::int16_t>(slot + 1);
    },
    [](const Codeplug& cp, int referrer) -> std::int64_t {
      return cp.Aprs.DigiUpChan[static_cast<std::size_t>(referrer)] - 1;
    }};

const Kit kContacts{
    "contacts", kListContacts, RefList::Contacts,
    [](Codeplug& cp) {
      ClearRefList(cp, RefList::Contacts);
      ClearRefList(cp, RefList::Channels);
    },
    [](Codeplug& cp, std::size_t slot, const std::string& name, int visible, int hidden) {
      PutTargetInUse(cp, RefList::Contacts, static_cast<std::int64_t>(slot), RefKind::Group);
      Contacts& ct = cp.Contacts[slot];
      NameAs(ct.Name, name);
      ct.Code = 2620000 + visible;
      ct.Call_Type = 1;
      NameAs(ct.City, "City " + std::to_string(hidden));
    },
    [](const Codeplug& cp, std::size_t slot) { return cp.Contacts.Head()[slot].Code - 2620000; },
    [](const Codeplug& cp, std::size_t slot) {
      const std::string city(cp.Contacts.Head()[slot].City.View().Bytes());
      return city.starts_with("City ") ? std::stoi(city.substr(5)) : -1;
    },
    [] { return std::vector<std::string>{"Radio ID"}; },
    // The user's file without the city column: the city is a field no column carries.
    [] { return std::string("City"); },
    [](Codeplug& cp, int referrer, std::size_t slot) {
      ReferringChannel(cp, referrer).Call_ID = static_cast<std::int32_t>(slot);
    },
    [](const Codeplug& cp, int referrer) -> std::int64_t {
      return cp.Channels.Head()[kReferrer + static_cast<std::size_t>(referrer)].Call_ID;
    },
    false};

const Kit kZones{
    "zones", kListZones, RefList::Zones,
    [](Codeplug& cp) {
      ChannelsOfMembers(cp);
      ClearRefList(cp, RefList::Zones);
    },
    [](Codeplug& cp, std::size_t slot, const std::string& name, int visible, int hidden) {
      PutTargetInUse(cp, RefList::Zones, static_cast<std::int64_t>(slot), RefKind::Any);
      zones& z = cp.Zones[slot];
      NameAs(z.ZoneName, name);
      z.CH_Index.fill(-1);
      z.CH_Count = 1;
      z.CH_Index[0] = static_cast<std::int16_t>(kVisibleChannel + static_cast<std::size_t>(visible));
      z.CurWorkCH = z.CurWorkCH_Sub = z.CH_Index[0];
      // The last place, past the members: no cell's.
      z.CH_Index.back() = static_cast<std::int16_t>(1000 + hidden);
    },
    [](const Codeplug& cp, std::size_t slot) {
      return cp.Zones.Head()[slot].CH_Index[0] - static_cast<int>(kVisibleChannel);
    },
    [](const Codeplug& cp, std::size_t slot) { return cp.Zones.Head()[slot].CH_Index.back() - 1000; },
    [] { return std::vector<std::string>{T(20202), T(20221), T(20222)}; }, &None,
    [](Codeplug& cp, int referrer, std::size_t slot) {
      cp.ZoneBars[static_cast<std::size_t>(referrer)].ZoneIndex = static_cast<std::uint8_t>(slot);
    },
    [](const Codeplug& cp, int referrer) -> std::int64_t {
      const int v = cp.ZoneBars.Head()[static_cast<std::size_t>(referrer)].ZoneIndex;
      return v >= kZoneCount ? -1 : v;
    }};

const Kit kScanLists{
    "scan lists", kListScanLists, RefList::ScanLists,
    [](Codeplug& cp) {
      ChannelsOfMembers(cp);
      ClearRefList(cp, RefList::ScanLists);
    },
    [](Codeplug& cp, std::size_t slot, const std::string& name, int visible, int hidden) {
      PutTargetInUse(cp, RefList::ScanLists, static_cast<std::int64_t>(slot), RefKind::Any);
      ScanList& s = cp.ScanLists[slot];
      NameAs(s.Name, name);
      s.CH_Index.fill(-1);
      s.CH_Count = 1;
      s.CH_Index[0] = static_cast<std::int16_t>(kVisibleChannel + static_cast<std::size_t>(visible));
      s.ScanSet.Scn_PriorityCH1 = 0;
      s.ScanSet.Scn_PriorityCH2 = 0;
      s.ScanSet.Scn_Seconds = static_cast<std::uint8_t>(1 + hidden);  // no cell's
    },
    [](const Codeplug& cp, std::size_t slot) {
      return cp.ScanLists.Head()[slot].CH_Index[0] - static_cast<int>(kVisibleChannel);
    },
    [](const Codeplug& cp, std::size_t slot) { return cp.ScanLists.Head()[slot].ScanSet.Scn_Seconds - 1; },
    [] { return std::vector<std::string>{T(20303)}; }, &None,
    [](Codeplug& cp, int referrer, std::size_t slot) {
      ReferringChannel(cp, referrer).ScanList = static_cast<std::int16_t>(slot);
    },
    [](const Codeplug& cp, int referrer) -> std::int64_t {
      const int v = cp.Channels.Head()[kReferrer + static_cast<std::size_t>(referrer)].ScanList;
      return v >= kScanListCount ? -1 : v;
    }};

const Kit kGroupLists{
    "group lists", kListGroupLists, RefList::GroupLists,
    [](Codeplug& cp) {
      ClearRefList(cp, RefList::Channels);
      ClearRefList(cp, RefList::Contacts);
      ClearRefList(cp, RefList::GroupLists);
      for (int v = 0; v < 10; ++v) {
        const std::size_t slot = kGroupContact + static_cast<std::size_t>(v);
        PutTargetInUse(cp, RefList::Contacts, static_cast<std::int64_t>(slot), RefKind::Group);
        NameAs(cp.Contacts[slot].Name, "Group " + std::to_string(v));
      }
    },
    [](Codeplug& cp, std::size_t slot, const std::string& name, int visible, int hidden) {
      PutTargetInUse(cp, RefList::GroupLists, static_cast<std::int64_t>(slot), RefKind::Any);
      GroupCallS_64& g = cp.GCallList[slot];
      NameAs(g.G_Name, name);
      g.G_Call.fill(-1);
      g.G_Count = 1;
      g.G_Call[0] = static_cast<std::int32_t>(kGroupContact + static_cast<std::size_t>(visible));
      g.G_Call.back() = 2000 + hidden;  // the last place, past the members: no cell's
    },
    [](const Codeplug& cp, std::size_t slot) {
      return cp.GCallList.Head()[slot].G_Call[0] - static_cast<int>(kGroupContact);
    },
    [](const Codeplug& cp, std::size_t slot) { return cp.GCallList.Head()[slot].G_Call.back() - 2000; },
    [] { return std::vector<std::string>{T(11503)}; }, &None,
    [](Codeplug& cp, int referrer, std::size_t slot) {
      ReferringChannel(cp, referrer).GroupID = static_cast<std::int16_t>(slot + 1);
    },
    [](const Codeplug& cp, int referrer) -> std::int64_t {
      return cp.Channels.Head()[kReferrer + static_cast<std::size_t>(referrer)].GroupID - 1;
    }};

// A case: the records of one name (their names and the values they show, each hiding its own
// number and named by its own referrer), the user's edit of the program's own file, and what
// becomes of each: the value the record its referrer names shows afterwards, or gone (-1: its
// referrer settled and listed). The records stand at slots 1, 2, ...; slot 0 holds "First",
// the record a settled reference may take, and the slot after them "Spare", whose shown value
// an edit gives a line (its own line then deleted).
struct Edit {
  Rows* rows;
  const Kit* kit;
  // The row of record i (0-based among the case's records).
  std::size_t Row(int i) const { return RowNumbered(*rows, i + 2); }
  void Delete(int i) const { rows->erase(rows->begin() + static_cast<std::ptrdiff_t>(Row(i))); }
  void Rename(int i, const std::string& name) const {
    const std::size_t name_column = ColumnTitled(*rows, NameTitle());
    (*rows)[Row(i)][name_column] = name;
  }
  // Record i's line shows what Spare's shows; Spare's line is deleted.
  void ShowSpare(int i, int spare) const {
    const std::size_t from = RowNumbered(*rows, spare + 2);
    for (const std::string& title : kit->VisibleTitles()) {
      const std::size_t c = ColumnTitled(*rows, title);
      (*rows)[Row(i)][c] = (*rows)[from][c];
    }
    rows->erase(rows->begin() + static_cast<std::ptrdiff_t>(from));
  }
  void Number(int i, int number) const { (*rows)[Row(i)][0] = std::to_string(number); }
  std::string NameTitle() const {
    switch (kit->List) {
      case kListChannels: return T(20001);
      case kListContacts: return "Name";
      case kListZones: return T(20211);
      case kListScanLists: return T(20301);
      default: return T(11501);
    }
  }
};

struct Case {
  const char* What;
  std::vector<std::string> Names;
  std::vector<int> Shown;
  void (*Change)(const Edit&, int spare);
  std::vector<int> After;  // -1: gone
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"Dup2: the second line given a free number",
       {"Dup2", "Dup2"},
       {0, 1},
       [](const Edit& e, int) { e.Number(1, 30); },
       {0, 1}},
      {"Trio: the first line deleted, the second line's value edited",
       {"Trio", "Trio", "Trio"},
       {0, 1, 2},
       [](const Edit& e, int spare) {
         e.ShowSpare(1, spare);
         e.Delete(0);
       },
       {-1, 9, 2}},
      {"Quad: the first line deleted", {"Quad", "Quad", "Quad"}, {0, 0, 0}, [](const Edit& e, int) { e.Delete(0); },
       {-1, 0, 0}},
      // A line whose name no record bears, equal in every other cell to the record no line
      // names, renames it: the record stays with its references.
      {"Quad: the first line renamed",
       {"Quad", "Quad", "Quad"},
       {0, 0, 0},
       [](const Edit& e, int) { e.Rename(0, "Other"); },
       {0, 0, 0}},
      {"Quad: the first line renamed in case",
       {"Quad", "Quad", "Quad"},
       {0, 0, 0},
       [](const Edit& e, int) { e.Rename(0, "quad"); },
       {0, 0, 0}},
      // Renamed and its value edited: a new record, and the record no line names is gone.
      {"Quad: the first line renamed and its value edited",
       {"Quad", "Quad", "Quad"},
       {0, 0, 0},
       [](const Edit& e, int spare) {
         e.ShowSpare(0, spare);
         e.Rename(0, "Other");
       },
       {-1, 0, 0}},
      {"Quad: the lines in the opposite order, the last one's value edited",
       {"Quad", "Quad", "Quad"},
       {0, 0, 0},
       [](const Edit& e, int spare) {
         e.ShowSpare(2, spare);
         std::reverse(e.rows->begin() + static_cast<std::ptrdiff_t>(e.Row(0)),
                      e.rows->begin() + static_cast<std::ptrdiff_t>(e.Row(2)) + 1);
       },
       {0, 0, 9}},
      {"a blank at the end of the first name: the second line deleted",
       {"Dup ", "Dup"},
       {0, 0},
       [](const Edit& e, int) { e.Delete(1); },
       {0, -1}},
      {"a blank at the end of the second name: the first line deleted",
       {"Dup", "Dup "},
       {0, 1},
       [](const Edit& e, int) { e.Delete(0); },
       {-1, 1}},
      {"a second record of the name added above the first, the lines numbered anew",
       {"Bob"},
       {0},
       [](const Edit& e, int spare) {
         // A copy of the line showing what Spare shows (Spare's line deleted), put above it.
         const std::size_t at = e.Row(0);
         e.ShowSpare(0, spare);
         const std::vector<std::string> added = (*e.rows)[at];
         (*e.rows)[at] = RowsOf(ListFileBytes(e.kit->List)).at(at);
         if (const std::string dropped = e.kit->Dropped(); !dropped.empty())
           (*e.rows)[at].erase((*e.rows)[at].begin() +
                               static_cast<std::ptrdiff_t>(ColumnTitled(RowsOf(ListFileBytes(e.kit->List)), dropped)));
         e.rows->insert(e.rows->begin() + static_cast<std::ptrdiff_t>(at), added);
         for (std::size_t r = 1; r < e.rows->size(); ++r) (*e.rows)[r][0] = std::to_string(r);
       },
       {0}},
  };
  return cases;
}

class OneNameTest : public ListsTest, public testing::WithParamInterface<const Kit*> {};

TEST_P(OneNameTest, ALineNamesTheRecordOfItsCellsThenOfItsNumberThenOfItsPlace) {
  const Kit& kit = *GetParam();
  for (const Case& c : Cases()) {
    if (!kit.Repeats && std::set<int>(c.Shown.begin(), c.Shown.end()).size() < c.Shown.size()) continue;
    SCOPED_TRACE(std::string(kit.What) + ": " + c.What);
    ASSERT_TRUE(InitAllData());
    Codeplug& cp = Live();
    kit.Prepare(cp);
    const int n = static_cast<int>(c.Names.size());
    kit.Make(cp, 0, "First", 8, 8);
    for (int i = 0; i < n; ++i) {
      kit.Make(cp, static_cast<std::size_t>(i + 1), c.Names[static_cast<std::size_t>(i)],
               c.Shown[static_cast<std::size_t>(i)], i);
      kit.Refer(cp, i, static_cast<std::size_t>(i + 1));
    }
    const int spare = n;
    kit.Make(cp, static_cast<std::size_t>(spare + 1), "Spare", 9, 9);
    SettleEveryReference(cp);
    for (int i = 0; i < n; ++i) ASSERT_EQ(kit.Referred(cp, i), i + 1);

    Rows rows = RowsOf(ListFileBytes(kit.List));
    if (const std::string dropped = kit.Dropped(); !dropped.empty()) {
      const std::size_t column = ColumnTitled(rows, dropped);
      for (auto& row : rows) row.erase(row.begin() + static_cast<std::ptrdiff_t>(column));
    }
    c.Change(Edit{&rows, &kit}, spare);
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    TestPrompt().Script({Answer::Yes, Answer::No});  // repeated names and radio IDs kept
    ASSERT_TRUE(ImportFromText(kit.List, FileOf(rows), "list.csv"));
    ASSERT_TRUE(Flagged(kit.List)) << testing::PrintToString(Shown());
    ASSERT_TRUE(ApplyImport());

    std::size_t gone = 0;
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE("record " + std::to_string(i + 1) + " of the name");
      const int after = c.After[static_cast<std::size_t>(i)];
      const std::int64_t slot = kit.Referred(cp, i);
      if (after < 0) {
        ++gone;
        EXPECT_TRUE(slot < 0 || !RefListInUse(cp, kit.Records, slot) || kit.Hidden(cp, static_cast<std::size_t>(slot)) != i)
            << "still names the record whose line is gone";
        continue;
      }
      if (!(slot >= 0 && RefListInUse(cp, kit.Records, slot))) {
        ADD_FAILURE() << "names no record: " << slot;
        continue;
      }
      EXPECT_EQ(kit.Hidden(cp, static_cast<std::size_t>(slot)), i) << "names another record, or the record lost its own field";
      EXPECT_EQ(kit.Visible(cp, static_cast<std::size_t>(slot)), after);
    }
    EXPECT_EQ(SettledReferenceLines().size(), gone) << testing::PrintToString(SettledReferenceLines());
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, OneNameTest, testing::Values(&kChannels, &kContacts, &kZones, &kScanLists, &kGroupLists),
                         [](const testing::TestParamInfo<const Kit*>& i) {
                           std::string name = i.param->What;
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace one_name
}  // namespace tz::test
