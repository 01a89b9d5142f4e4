// References follow their records through an import: a list not imported names afterwards
// the record of the same name in the list the import replaced, wherever its file numbers it,
// the second of two records of one name the second; only a record without a counterpart is
// settled and listed. So the program's own export of any list changes nothing when imported
// back, and the same export sorted by name in a spreadsheet and numbered again leaves every
// other list naming the same records.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/record_in_use.h"
#include "core/field_refs.h"
#include "core/lang.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "tests/common/ref_walk.h"
#include "tests/files/codeplug_compare.h"
#include "tests/lists/lists_fixture.h"
#include "tests/lists/own_values_codeplug.h"
#include "tests/lists/rich_codeplug.h"
#include "tests/lists/spreadsheet_save.h"

namespace tz::test {
namespace {

template <std::size_t N>
void NameAs(FixedText<N>& f, const std::string& utf8) {
  f.AssignEnded(FromUtf8(utf8));
}

// A file of the program's as a user gives it back after opening it in a spreadsheet, sorting
// its lines by the column titled `nameTitle` and filling the record numbers 1, 2, 3 ... again
// (a list whose first column is its record number); saved as the spreadsheet saves it.
std::string SortedByNameAndNumbered(const std::string& file, const std::string& nameTitle, bool numbered) {
  const std::string saved = AsSavedBySpreadsheet(file);
  std::vector<std::vector<std::string>> rows;
  for (std::size_t start = 0, end; (end = saved.find('\n', start)) != std::string::npos; start = end + 1)
    rows.push_back(spreadsheet::ReadCells(std::string_view(saved).substr(start, end - start)));
  if (rows.empty()) return saved;
  const auto title = std::find(rows[0].begin(), rows[0].end(), nameTitle);
  EXPECT_NE(title, rows[0].end()) << nameTitle;
  if (title == rows[0].end()) return saved;
  const auto column = static_cast<std::size_t>(title - rows[0].begin());
  std::stable_sort(rows.begin() + 1, rows.end(),
                   [&](const auto& a, const auto& b) { return a[column] < b[column]; });
  if (numbered)
    for (std::size_t r = 1; r < rows.size(); ++r) rows[r][0] = std::to_string(r);
  // Written with every cell quoted, then saved as the spreadsheet saves it.
  std::string text = "\xEF\xBB\xBF";
  for (const auto& row : rows) text += QuotedCsvLine(row) + "\r\n";
  return AsSavedBySpreadsheet(text);
}

// A file of the program's whose first record the user renamed in a spreadsheet: the cell of
// the column titled `nameTitle` of its first line says `name`; saved as the spreadsheet saves it.
std::string FirstRecordRenamed(const std::string& file, const std::string& nameTitle, const std::string& name) {
  const std::string saved = AsSavedBySpreadsheet(file);
  std::vector<std::vector<std::string>> rows;
  for (std::size_t start = 0, end; (end = saved.find('\n', start)) != std::string::npos; start = end + 1)
    rows.push_back(spreadsheet::ReadCells(std::string_view(saved).substr(start, end - start)));
  if (rows.size() < 2) return saved;
  const auto title = std::find(rows[0].begin(), rows[0].end(), nameTitle);
  EXPECT_NE(title, rows[0].end()) << nameTitle;
  if (title == rows[0].end()) return saved;
  rows[1][static_cast<std::size_t>(title - rows[0].begin())] = name;
  std::string text = "\xEF\xBB\xBF";
  for (const auto& row : rows) text += QuotedCsvLine(row) + "\r\n";
  return AsSavedBySpreadsheet(text);
}

// The name a reference's record is known by, and its place among the records in use of that
// name: "<name> #<n>"; the value itself for a list whose records have no names, or for a slot
// that holds no record in use.
std::string TargetText(const Codeplug& cp, RefList list, std::int64_t slot) {
  if (!RefListInUse(cp, list, slot)) return "slot " + std::to_string(slot);
  const auto named = [&](const auto& table, auto name) {
    const auto made = table.Head();
    const auto own = std::string(RTrimNullView(name(made[static_cast<std::size_t>(slot)]).View()).Bytes());
    int place = 0;
    for (std::int64_t i = 0; i < slot; ++i)
      if (InUse(made[static_cast<std::size_t>(i)]) &&
          std::string(RTrimNullView(name(made[static_cast<std::size_t>(i)]).View()).Bytes()) == own)
        ++place;
    return "'" + own + "' #" + std::to_string(place);
  };
  const auto nameOf = [](auto member) { return [member](const auto& r) -> const auto& { return r.*member; }; };
  switch (list) {
    case RefList::Channels: return named(cp.Channels, nameOf(&ChannelData::Name));
    case RefList::RadioIds: return named(cp.SelfCode, nameOf(&SelfCodeData::Name));
    case RefList::Zones: return named(cp.Zones, nameOf(&zones::ZoneName));
    case RefList::ScanLists: return named(cp.ScanLists, nameOf(&ScanList::Name));
    case RefList::Contacts: return named(cp.Contacts, nameOf(&Contacts::Name));
    case RefList::GroupLists: return named(cp.GCallList, nameOf(&GroupCallS_64::G_Name));
    case RefList::RoamChannels: return named(cp.RoamChannels, nameOf(&Wander_Channel::WCName));
    case RefList::RoamZones: return named(cp.RoamZones, nameOf(&Cur_RomaZones::Name));
    case RefList::AmChannels: return named(cp.AmChannels, nameOf(&AmChannelData::Name));
    case RefList::AutoRepOffsets: return std::to_string(cp.AutoRepFreqs.Head()[static_cast<std::size_t>(slot)]) + " MHz";
    default: return "slot " + std::to_string(slot);
  }
}

// Every reference of the holders outside list `k`, each with the record it names as
// TargetText gives it.
std::vector<std::string> NamedReferences(const Codeplug& cp, int k) {
  std::vector<std::string> out;
  for (const RefRow& row : ReferenceRows()) {
    if (FileListOf(row.Holder) == k) continue;
    for (std::size_t i = 0, n = HolderRecords(cp, row.Holder); i < n; ++i) {
      if (!HolderInUse(cp, row.Holder, i) || !RowHolds(cp, row, i)) continue;
      for (std::size_t e = 0, entries = RefEntries(cp, row, i); e < entries; ++e) {
        const std::int64_t v = RefValueAt(cp, row, i, e), slot = row.SlotOf(v);
        out.push_back(RefName(row) + " of record " + std::to_string(i + 1) + "[" + std::to_string(e) + "]: " +
                      (slot < 0 ? "value " + std::to_string(v) : TargetText(cp, row.List, slot)));
      }
    }
  }
  return out;
}

class FollowTest : public ListsTest {
 protected:
  // One import of list k from `text`, applied; repeated names, where asked about, are kept.
  static void ImportAlone(int k, const std::string& text) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    TestPrompt().Script({Answer::Yes, Answer::No});
    // The codeplug as an open or an edit leaves it: every reference may stand.
    ASSERT_FALSE(FirstOutsideReference(Live()).has_value());
    ASSERT_TRUE(ImportFromText(k, text, "list.csv"));
    ASSERT_TRUE(Flagged(k)) << testing::PrintToString(Shown());
    ASSERT_TRUE(ApplyImport());
  }
  static void Channel(std::size_t i, const std::string& name, double rx, RefKind kind = RefKind::Analog) {
    PutTargetInUse(Live(), RefList::Channels, static_cast<std::int64_t>(i), kind);
    NameAs(Live().Channels[i].Name, name);
    Live().Channels[i].RX_Fre = rx;
  }
  static void Contact(std::size_t i, const std::string& name, std::int32_t id, std::int16_t callType) {
    PutTargetInUse(Live(), RefList::Contacts, static_cast<std::int64_t>(i), RefKind::Group);
    NameAs(Live().Contacts[i].Name, name);
    Live().Contacts[i].Code = id;
    Live().Contacts[i].Call_Type = callType;
  }
  // The lines of the export of list k with the record numbers of records a and b traded.
  static std::string Traded(int k, int a, int b) {
    std::vector<std::string> lines = ExportLines(k);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
        const std::string start = "\"" + std::to_string(from) + "\",";
        if (lines[i].starts_with(start)) {
          lines[i] = "\"" + std::to_string(to) + "\"," + lines[i].substr(start.size());
          break;
        }
      }
    }
    return UserFile(lines);
  }
  // One import of the files, applied; `answers` to the questions asked (repeated names: kept).
  static void ImportLists(const std::vector<std::pair<int, std::string>>& files,
                          std::initializer_list<Answer> answers = {Answer::Yes, Answer::No}) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    TestPrompt().Script(answers);
    ASSERT_FALSE(FirstOutsideReference(Live()).has_value());
    for (const auto& [k, text] : files) {
      ASSERT_TRUE(ImportFromText(k, text, "list.csv"));
      ASSERT_TRUE(Flagged(k)) << testing::PrintToString(Shown());
    }
    ASSERT_TRUE(ApplyImport());
  }
  // The lines of the export of list k without those of the record numbers `dropped`.
  static std::string Without(int k, std::initializer_list<int> dropped) {
    std::vector<std::string> lines = ExportLines(k);
    std::erase_if(lines, [&](const std::string& l) {
      return std::any_of(dropped.begin(), dropped.end(),
                         [&](int n) { return l.starts_with("\"" + std::to_string(n) + "\","); });
    });
    return UserFile(lines);
  }
  static zones& Zone(std::size_t i, const std::string& name, const std::vector<std::int16_t>& members) {
    zones& z = Live().Zones[i];
    z.Valid = 1;
    NameAs(z.ZoneName, name);
    z.CH_Index.fill(-1);
    z.CH_Count = static_cast<std::int16_t>(members.size());
    std::copy(members.begin(), members.end(), z.CH_Index.begin());
    z.CurWorkCH = members.empty() ? 0 : members.front();
    z.CurWorkCH_Sub = z.CurWorkCH;
    return z;
  }
  // Scan list i in use with the members and the first priority channel.
  static ScanList& Scan(std::size_t i, const std::vector<std::int16_t>& members, std::int16_t priority) {
    ScanList& s = Live().ScanLists[i];
    s.Valid = 1;
    s.CH_Index.fill(-1);
    s.CH_Count = static_cast<std::int16_t>(members.size());
    std::copy(members.begin(), members.end(), s.CH_Index.begin());
    s.ScanSet.Scn_PriorityCH1 = static_cast<std::int16_t>(priority + 2);
    return s;
  }
  static std::vector<std::int16_t> Members(const zones& z) {
    return {z.CH_Index.begin(), z.CH_Index.begin() + z.CH_Count};
  }
  static std::vector<std::string> ChannelNames(const std::vector<std::int32_t>& slots) {
    std::vector<std::string> out;
    for (const std::int32_t s : slots) out.push_back(TargetText(Live(), RefList::Channels, s));
    return out;
  }
};

// The radio ID export with "My Radio" and "Club ID" trading numbers 1 and 2: every channel
// keeps transmitting with its own radio ID, and nothing is listed.
TEST_F(FollowTest, RadioIdsTradingNumbersKeepEveryChannelOnItsRadioId) {
  ClearRefList(Live(), RefList::RadioIds);
  ClearRefList(Live(), RefList::Channels);
  NameAs(Live().SelfCode[0].Name, "My Radio");
  NameAs(Live().SelfCode[1].Name, "Club ID");
  for (const std::size_t i : {0u, 1u}) {
    Live().SelfCode[i].Valid = 1;
    Live().SelfCode[i].Code = 2620000 + static_cast<std::int32_t>(i);
  }
  for (std::size_t c = 0; c < 7; ++c) {
    Channel(c, "Ch " + std::to_string(c + 1), 438 + 0.1 * static_cast<double>(c), RefKind::Digital);
    Live().Channels[c].Own_ID = c < 5 ? 0 : 1;
  }
  ImportAlone(kListRadioIds, Traded(kListRadioIds, 1, 2));
  EXPECT_EQ(Live().SelfCode[1].Name.Text(), "My Radio"_cp);
  for (std::size_t c = 0; c < 7; ++c) EXPECT_EQ(Live().Channels[c].Own_ID, c < 5 ? 1 : 0) << c;
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
  EXPECT_EQ(MissingReferencesText(), "");
}

// The contact export sorted by name and numbered again, as a spreadsheet's fill series does:
// every channel calls the contact it called, the group list keeps its members, the keys call
// theirs; the second of two contacts of one name and call type stays the second.
TEST_F(FollowTest, ContactsSortedByNameKeepEveryChannelGroupListAndKeyOnItsContact) {
  ClearRefList(Live(), RefList::Contacts);
  ClearRefList(Live(), RefList::Channels);
  ClearRefList(Live(), RefList::GroupLists);
  Contact(0, "Worldwide", 91, 1);
  Contact(1, "Local", 9, 1);
  Contact(2, "All Call", 16777215, 2);
  Contact(3, "Bob", 2620003, 0);
  Contact(4, "Twin", 2620004, 0);
  Contact(5, "Twin", 2620005, 0);
  const std::int32_t called[] = {0, 0, 0, 0, 1, 3, 5, 2};
  for (std::size_t c = 0; c < std::size(called); ++c) {
    Channel(c, "Ch " + std::to_string(c + 1), 438 + 0.1 * static_cast<double>(c), RefKind::Digital);
    Live().Channels[c].Call_ID = called[c];
  }
  GroupCallS_64& g = Live().GCallList[0];
  g.Valid = 1;
  NameAs(g.G_Name, "Talk groups");
  g.G_Count = 2;
  g.G_Call.fill(-1);
  g.G_Call[0] = 1;
  g.G_Call[1] = 0;
  auto& keys = Live().RadioData.OneKeyData.OneKeys;
  for (const auto& [key, contact] : {std::pair{0, 3}, std::pair{1, 5}, std::pair{2, 0}}) {
    keys[static_cast<std::size_t>(key)].CallAttr = 2;
    keys[static_cast<std::size_t>(key)].CallList = contact + 1;
  }
  const auto before = NamedReferences(Live(), kListContacts);
  ImportAlone(kListContacts, SortedByNameAndNumbered(ListFileBytes(kListContacts), T(10503), true));
  EXPECT_EQ(Live().Contacts[0].Name.Text(), "All Call"_cp);
  EXPECT_EQ(Live().Contacts[5].Name.Text(), "Worldwide"_cp);
  EXPECT_EQ(NamedReferences(Live(), kListContacts), before);
  EXPECT_EQ(Live().Channels[6].Call_ID, 4) << "the second Twin";
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
  EXPECT_EQ(MissingReferencesText(), "");
}

// The channel export with channels 1 and 2 trading numbers: the zone keeps its A channel and
// its members in their order; the scan list its members and priority channel.
TEST_F(FollowTest, ChannelsTradingNumbersKeepTheZonesAndScanListsChannels) {
  ClearRefList(Live(), RefList::Channels);
  Channel(0, "One", 438.1);
  Channel(1, "Two", 438.2);
  Channel(2, "Three", 438.3);
  zones& z = Live().Zones[0];
  z.Valid = 1;
  z.CH_Index.fill(-1);
  z.CH_Count = 3;
  z.CH_Index[0] = 0;
  z.CH_Index[1] = 1;
  z.CH_Index[2] = 2;
  z.CurWorkCH = 0;
  z.CurWorkCH_Sub = 1;
  ScanList& s = Scan(0, {1, 2}, 0);
  SettleEveryReference(Live());
  ImportAlone(kListChannels, Traded(kListChannels, 1, 2));
  EXPECT_EQ(Live().Channels[0].Name.Text(), "Two"_cp);
  EXPECT_EQ(ChannelNames({z.CH_Index[0], z.CH_Index[1], z.CH_Index[2]}),
            (std::vector<std::string>{"'One' #0", "'Two' #0", "'Three' #0"}));
  EXPECT_EQ(ChannelNames({z.CurWorkCH, z.CurWorkCH_Sub}), (std::vector<std::string>{"'One' #0", "'Two' #0"}));
  EXPECT_EQ(ChannelNames({s.CH_Index[0], s.CH_Index[1], s.ScanSet.Scn_PriorityCH1 - 2}),
            (std::vector<std::string>{"'Two' #0", "'Three' #0", "'One' #0"}));
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
}

// In the same-name mode records of one name are told apart as the lists' readers tell them
// apart: channels by their frequencies, contacts by their radio IDs. Two channels "Twin" and
// two contacts "Twin" trading numbers keep every reference on its own.
TEST_F(FollowTest, InTheSameNameModeRecordsOfOneNameAreFoundByFrequencyAndRadioId) {
  Settings().SameNameMode = 1;
  ClearRefList(Live(), RefList::Channels);
  ClearRefList(Live(), RefList::Contacts);
  Channel(0, "Twin", 440.5, RefKind::Digital);
  Channel(1, "Twin", 441.0, RefKind::Digital);
  Contact(0, "Twin", 100, 1);
  Contact(1, "Twin", 200, 1);
  Live().Channels[0].Call_ID = 1;
  Live().Channels[1].Call_ID = 0;
  zones& z = Live().Zones[0];
  z.Valid = 1;
  z.CH_Index.fill(-1);
  z.CH_Count = 2;
  z.CH_Index[0] = 1;
  z.CH_Index[1] = 0;
  z.CurWorkCH = 1;
  z.CurWorkCH_Sub = 0;
  Live().RadioData.alert_Information.DigiChan = 1;
  ImportAlone(kListChannels, Traded(kListChannels, 1, 2));
  EXPECT_EQ(Live().Channels[0].RX_Fre, 441.0);
  EXPECT_EQ((std::vector<int>{z.CH_Index[0], z.CH_Index[1], z.CurWorkCH, z.CurWorkCH_Sub}),
            (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(Live().RadioData.alert_Information.DigiChan, 0);
  ImportAlone(kListContacts, Traded(kListContacts, 1, 2));
  EXPECT_EQ(Live().Contacts[0].Code, 200);
  EXPECT_EQ(Live().Channels[0].Call_ID, 1);
  EXPECT_EQ(Live().Channels[1].Call_ID, 0);
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
}

// A scan list in use without members comes back through its own export in use, as a file
// and the window keep it; one whose member names all name nothing leaves use.
TEST_F(FollowTest, AScanListWithoutMembersStaysInUse) {
  ScanList& s = Live().ScanLists[4];
  s.Valid = 1;
  NameAs(s.Name, "Empty");
  s.CH_Count = 0;
  s.CH_Index.fill(-1);
  ImportAlone(kListScanLists, ListFileBytes(kListScanLists));
  EXPECT_EQ(Live().ScanLists[4].Valid, 1);
  EXPECT_EQ(Live().ScanLists[4].CH_Count, 0);
  ImportAlone(kListScanLists, UserFile({Line({T(10300), T(20301), T(20303)}), Line({"5", "Empty", "Nowhere"})}));
  EXPECT_EQ(Live().ScanLists[4].Valid, 0);
}

// ---- Records of one name.

// Two channels of one name are told apart by their frequencies: with the first left out of
// the file, each reference to it is settled and listed; those to the second keep it.
TEST_F(FollowTest, OfTwoChannelsOfOneNameOnlyTheOneLeftOutIsSettled) {
  ClearRefList(Live(), RefList::Channels);
  Channel(0, "DMR TG91", 439.0125, RefKind::Digital);
  Channel(1, "Local", 438.5);
  Channel(2, "DMR TG91", 145.5, RefKind::Digital);
  zones& a = Zone(0, "First", {0, 1});
  zones& b = Zone(1, "Second", {1, 2});
  b.CurWorkCH = 2;
  ScanList& s = Scan(0, {2, 0}, 0);
  Live().Aprs.DigiUpChan[0] = 0 + 1;
  Live().Aprs.DigiUpChan[1] = 2 + 1;
  SettleEveryReference(Live());
  ImportAlone(kListChannels, Without(kListChannels, {1}));
  EXPECT_EQ(Members(a), (std::vector<std::int16_t>{1}));
  EXPECT_EQ(a.CurWorkCH, 1);
  EXPECT_EQ(Members(b), (std::vector<std::int16_t>{1, 2}));
  EXPECT_EQ(b.CurWorkCH, 2);
  EXPECT_EQ(s.CH_Count, 1);
  EXPECT_EQ(s.CH_Index[0], 2);
  EXPECT_NE(s.ScanSet.Scn_PriorityCH1, 0 + 2);
  EXPECT_NE(Live().Aprs.DigiUpChan[0], 0 + 1);
  EXPECT_EQ(Live().Aprs.DigiUpChan[1], 2 + 1);
  // The zone's member and both work channels, the scan list's member and priority channel,
  // the alarm's digital channel and the APRS channel: each listed.
  EXPECT_EQ(SettledReferenceLines().size(), 7u) << testing::PrintToString(SettledReferenceLines());
}

// Two zones of one name are told apart by what their file says of them (their members): with
// the first left out of the file, only the settings naming it are settled and listed.
TEST_F(FollowTest, OfTwoZonesOfOneNameOnlyTheOneLeftOutIsSettled) {
  ClearRefList(Live(), RefList::Channels);
  Channel(0, "A", 438.1);
  Channel(1, "B", 438.2);
  ClearRefList(Live(), RefList::Zones);
  Zone(0, "Home", {0});
  Zone(1, "Dup", {0});
  Zone(2, "Dup", {1});
  option& o = Live().RadioData.option;
  o.Work_Zone1 = 1;
  o.Work_Zone2 = 2;
  Live().OptionalEx.StartZone1 = 2;
  Live().ZoneBars[0].ZoneIndex = 1;
  Live().ZoneBars[1].ZoneIndex = 2;
  SettleEveryReference(Live());
  ImportAlone(kListZones, Without(kListZones, {2}));
  EXPECT_EQ(o.Work_Zone2, 2);
  EXPECT_EQ(Live().OptionalEx.StartZone1, 2);
  EXPECT_EQ(Live().ZoneBars[1].ZoneIndex, 2);
  EXPECT_NE(o.Work_Zone1, 1);
  EXPECT_NE(Live().ZoneBars[0].ZoneIndex, 1);
  EXPECT_EQ(SettledReferenceLines().size(), 2u) << testing::PrintToString(SettledReferenceLines());
}

// Two channels trading places in the file (sorted by another column): a zone's members in their
// order and its work channels keep their channels, and nothing is listed. Of two channels of one
// name the frequencies tell which is which; names are compared with their case; and the exact
// name comes before the name a cell reads ("Dup " and "Dup" holding the same: the reference to
// "Dup" follows the line that was "Dup").
TEST_F(FollowTest, ChannelsTradingPlacesKeepTheZonesOnTheirs) {
  struct Case {
    const char* What;
    const char *Name0, *Name1;
    double Rx0, Rx1;
    std::vector<std::int16_t> Members;
    std::int16_t A, B;
  };
  const std::vector<Case> cases = {
      {"one name, two frequencies", "UHF Rpt 1", "UHF Rpt 1", 438.6, 439.6, {1, 0}, 1, 0},
      {"names differing in case", "ops", "OPS", 438.1, 438.1, {1, 0}, 1, 1},
      {"a blank at the end", "Dup ", "Dup", 438.5, 438.5, {1}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_TRUE(InitAllData());
    ClearRefList(Live(), RefList::Channels);
    Channel(0, c.Name0, c.Rx0);
    Channel(1, c.Name1, c.Rx1);
    zones& z = Zone(0, "Z", c.Members);
    z.CurWorkCH = c.A;
    z.CurWorkCH_Sub = c.B;
    SettleEveryReference(Live());
    ImportAlone(kListChannels, Traded(kListChannels, 1, 2));
    ASSERT_EQ(Live().Channels[0].RX_Fre, c.Rx1);
    std::vector<std::int16_t> traded = c.Members;
    for (std::int16_t& m : traded) m = static_cast<std::int16_t>(1 - m);
    EXPECT_EQ(Members(z), traded);
    EXPECT_EQ(z.CurWorkCH, 1 - c.A);
    EXPECT_EQ(z.CurWorkCH_Sub, 1 - c.B);
    EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
  }
}

// A record the import renames itself ("make the names unique") is still the record its line
// gave: the references to it keep it, and nothing is listed.
TEST_F(FollowTest, ARecordTheImportRenamesKeepsItsReferences) {
  ClearRefList(Live(), RefList::Channels);
  Channel(0, "A", 438.1);
  Channel(1, "B", 438.2);
  ClearRefList(Live(), RefList::Zones);
  Zone(0, "Dup", {0});
  Zone(1, "Dup", {1});
  ClearRefList(Live(), RefList::Contacts);
  Contact(0, " Dup", 91, 1);
  Contact(1, " Dup", 92, 1);
  for (std::size_t c = 0; c < 2; ++c) Live().Channels[c].Call_ID = static_cast<std::int32_t>(1 - c);
  Live().RadioData.option.Work_Zone1 = 1;
  Live().ZoneBars[0].ZoneIndex = 1;
  SettleEveryReference(Live());
  ImportLists({{kListZones, ListFileBytes(kListZones)}, {kListContacts, ListFileBytes(kListContacts)}},
              {Answer::Yes, Answer::Yes});
  ASSERT_NE(Live().Zones[1].ZoneName.Text(), "Dup"_cp) << "renamed";
  ASSERT_NE(Live().Contacts[1].Name.Text(), " Dup"_cp) << "renamed";
  EXPECT_EQ(Live().RadioData.option.Work_Zone1, 1);
  EXPECT_EQ(Live().ZoneBars[0].ZoneIndex, 1);
  EXPECT_EQ(Live().Channels[0].Call_ID, 1);
  EXPECT_EQ(Live().Channels[1].Call_ID, 0);
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
}

// ---- A reference to nothing names nothing.

// A zone's members naming slots not in use stay references to nothing: where the import fills
// such a slot the member leaves and is listed; where it stays empty the member keeps its number.
TEST_F(FollowTest, AReferenceToAnEmptySlotTheImportFillsIsSettled) {
  ClearRefList(Live(), RefList::Channels);
  for (std::size_t c = 0; c < 6; ++c) Channel(c, "Ch " + std::string(1, static_cast<char>('A' + c)), 438.0 + 0.1 * c);
  for (std::size_t c = 20; c < 30; ++c) Channel(c, "Ch Z" + std::to_string(c), 439.0 + 0.01 * c);
  zones& z = Zone(0, "bz0", {5, 6, 7, 8, 9, 3000});
  z.CurWorkCH = 5;
  z.CurWorkCH_Sub = 5;
  SettleEveryReference(Live());
  ImportAlone(kListChannels, SortedByNameAndNumbered(ListFileBytes(kListChannels), T(20001), true));
  ASSERT_TRUE(InUse(Live().Channels[9]));
  EXPECT_EQ(ChannelNames({z.CH_Index[0]}), std::vector<std::string>{"'Ch F' #0"});
  EXPECT_EQ(Members(z), (std::vector<std::int16_t>{z.CH_Index[0], 3000}));
  EXPECT_EQ(SettledReferenceLines().size(), 4u) << testing::PrintToString(SettledReferenceLines());
}

// FM channels have no names: the current FM channel follows its frequency.
TEST_F(FollowTest, TheCurrentFmChannelFollowsItsFrequency) {
  ClearRefList(Live(), RefList::FmChannels);
  for (const auto& [slot, mhz] : {std::pair{0, 88.0}, std::pair{1, 101.7}}) {
    PutTargetInUse(Live(), RefList::FmChannels, slot, RefKind::Any);
    Live().FmChannels[static_cast<std::size_t>(slot)].RxFre = mhz;
  }
  Live().RadioData.option.Work_FMCH = 0;
  SettleEveryReference(Live());
  ImportAlone(kListFmChannels, Traded(kListFmChannels, 1, 2));
  ASSERT_EQ(Live().FmChannels[1].RxFre, 88.0);
  EXPECT_EQ(Live().RadioData.option.Work_FMCH, 1);
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
}

// ---- What a file does not carry stays.

// A contact file without the columns of the city and call sign (as a user's file, or the
// export while those columns are switched off) leaves both to the contacts it names again,
// wherever it numbers them; a contact new to the list takes none.
TEST_F(FollowTest, AContactTheFileNamesAgainKeepsWhatItsColumnsDoNotCarry) {
  ClearRefList(Live(), RefList::Contacts);
  Contact(0, "Alice", 2620001, 0);
  Contact(1, "Bob", 2620002, 0);
  NameAs(Live().Contacts[1].City, "Springfield");
  NameAs(Live().Contacts[1].CallSign, "K1ABC");
  const CpText aliceCity = Live().Contacts[0].City.Text();
  const std::string header = Line({T(10500), "Radio ID", "Name", T(10505)});
  const std::string priv = T(20550);
  SettleEveryReference(Live());
  ImportAlone(kListContacts, UserFile({header, Line({"1", "2620002", "Bob", priv}), Line({"2", "2620001", "Alice", priv}),
                                       Line({"3", "2620003", "Carol", priv})}));
  EXPECT_EQ(Live().Contacts[0].City.Text(), "Springfield"_cp);
  EXPECT_EQ(Live().Contacts[0].CallSign.Text(), "K1ABC"_cp);
  EXPECT_EQ(Live().Contacts[1].City.Text(), aliceCity);
  EXPECT_NE(Live().Contacts[2].City.Text(), "Springfield"_cp);
  EXPECT_NE(Live().Contacts[2].CallSign.Text(), "K1ABC"_cp);
}

// A hot key whose kind calls none keeps the target number its field holds (the radio keeps it,
// and a later kind may call it): the file shows none and its own export brings the number back.
TEST_F(FollowTest, AHotKeyKeepsATargetItsKindDoesNotShow) {
  auto& keys = Live().RadioData.OneKeyData.OneKeys;
  keys[1].CallAttr = 0;
  keys[1].CallList = 101;
  keys[18].CallAttr = 0;
  keys[18].CallList = 118;
  ASSERT_FALSE(FirstOutsideReference(Live()).has_value());
  const std::string file = ListFileBytes(kListHotKeys);
  ImportAlone(kListHotKeys, file);
  EXPECT_EQ(keys[1].CallList, 101);
  EXPECT_EQ(keys[18].CallList, 118);
  EXPECT_EQ(ListFileBytes(kListHotKeys), file);
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
}

// The columns a file carries are its own, whatever the file read before it in the same run: a
// contact file with the city column, then one without it, then one with it again, each read and
// applied in turn, give the contact the city the file names, or leave it the one it has.
TEST_F(FollowTest, EachFileCarriesItsOwnColumnsWhateverFileWasReadBefore) {
  ClearRefList(Live(), RefList::Contacts);
  Contact(0, "Bob", 2620002, 0);
  SettleEveryReference(Live());
  const std::string priv = T(20550);
  const std::string withCity = Line({T(10500), "Radio ID", "Name", "City", T(10505)});
  const std::string withoutCity = Line({T(10500), "Radio ID", "Name", T(10505)});
  const struct {
    std::string File;
    CpText City;
  } files[] = {
      {UserFile({withCity, Line({"1", "2620002", "Bob", "Springfield", priv})}), "Springfield"_cp},
      {UserFile({withoutCity, Line({"1", "2620002", "Bob", priv})}), "Springfield"_cp},
      {UserFile({withCity, Line({"1", "2620002", "Bob", "Shelbyville", priv})}), "Shelbyville"_cp},
  };
  for (std::size_t i = 0; i < std::size(files); ++i) {
    ImportAlone(kListContacts, files[i].File);
    EXPECT_EQ(Live().Contacts[0].City.Text(), files[i].City) << "file " << i + 1;
  }
}

// A channel whose fields without a column hold values of their own (the DCS code beside a
// CTCSS tone, the interference settings, the emergency settings, the option bytes): its own
// export, one frequency changed in a spreadsheet, brings back the frequency and nothing else.
TEST_F(FollowTest, AChannelTheFileNamesAgainKeepsWhatItsColumnsDoNotCarry) {
  ClearRefList(Live(), RefList::Channels);
  Channel(0, "Rpt", 438.5);
  Channel(1, "Other", 145.5);
  ChannelData& ch = Live().Channels[0];
  ch.Dec_Type = 1;
  ch.Dec_CTCSS = 12;
  ch.Dec_DCS = 0123;
  ch.DisturE = 1;
  ch.DisturFreq = 3;
  ch.NormalEmgCode = 4;
  ch.mul_emg = 1;
  ch.random_emg = 1;
  ch.ExtFlag2 = 1;
  ch.ExtChoice8 = 2;
  const ChannelData was = ch;
  std::vector<std::string> lines = ExportLines(kListChannels);
  for (std::string& l : lines)
    if (l.starts_with("\"1\","))
      for (std::size_t at; (at = l.find("438.50000")) != std::string::npos;) l.replace(at, 9, "438.52500");
  SettleEveryReference(Live());
  ImportAlone(kListChannels, AsSavedBySpreadsheet(UserFile(lines)));
  ChannelData want = was;
  want.RX_Fre = 438.525;
  EXPECT_EQ(Differing(Live().Channels[0], want), std::vector<std::string>{});
}

// ---- What tells records apart is compared as the readers compare it.

// A contact's call type is part of its key: a group contact "Ops" and a private "Ops" of one
// radio ID trading places keep the channel on the group one.
TEST_F(FollowTest, AContactsCallTypeTellsContactsOfOneNameApart) {
  ClearRefList(Live(), RefList::Contacts);
  Contact(0, "Ops", 7, 0);
  Contact(1, "Ops", 7, 1);
  ClearRefList(Live(), RefList::Channels);
  Channel(0, "Ch", 438.1, RefKind::Digital);
  Live().Channels[0].Call_ID = 1;
  SettleEveryReference(Live());
  ImportAlone(kListContacts, Traded(kListContacts, 1, 2));
  ASSERT_EQ(Live().Contacts[0].Call_Type, 1);
  EXPECT_EQ(Live().Channels[0].Call_ID, 0);
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
}

// A name that lost the blank at its start in a spreadsheet (which saved it outside quotes, where
// it is layout) is still its record's, and says what the record holds: the channel keeps its name
// " Lead" and the zone its member. The same name given in quotes is exactly the user's: the
// channel is renamed "Lead", and the zone keeps it.
TEST_F(FollowTest, ANameThatLostItsLeadingBlankIsFoundByTheNameACellReads) {
  for (const bool quoted : {false, true}) {
    SCOPED_TRACE(quoted ? "\"Lead\"" : " Lead outside quotes");
    ASSERT_TRUE(InitAllData());
    ClearRefList(Live(), RefList::Channels);
    Channel(0, " Lead", 438.1);
    Channel(1, "Other", 438.2);
    Zone(0, "Z", {1, 0});
    std::vector<std::string> lines = ExportLines(kListChannels);
    for (std::string& l : lines)
      if (const std::size_t at = l.find("\" Lead\""); at != std::string::npos)
        l.replace(at, 7, quoted ? "\"Lead\"" : " Lead");
    SettleEveryReference(Live());
    ImportAlone(kListChannels, UserFile(lines));
    ASSERT_EQ(Live().Channels[0].Name.Text(), quoted ? "Lead"_cp : " Lead"_cp);
    EXPECT_EQ(Members(Live().Zones[0]), (std::vector<std::int16_t>{1, 0}));
    EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
  }
}

// A channel the channel file does not carry (VFO A) keeps its references as a list not
// imported does: its contact follows a contact file imported with it.
TEST_F(FollowTest, AChannelTheChannelFileDoesNotCarryFollowsItsContact) {
  ClearRefList(Live(), RefList::Contacts);
  Contact(0, "Alpha", 1, 1);
  Contact(1, "Bravo", 2, 1);
  ClearRefList(Live(), RefList::Channels);
  Channel(0, "Ch", 438.1, RefKind::Digital);
  PutTargetInUse(Live(), RefList::Channels, kMemoryChannelCount, RefKind::Digital);
  Live().Channels[kMemoryChannelCount].Call_ID = 1;
  SettleEveryReference(Live());
  const std::string channels = Without(kListChannels, {static_cast<int>(kMemoryChannelCount) + 1});
  SettleEveryReference(Live());
  ImportLists({{kListChannels, channels}, {kListContacts, Traded(kListContacts, 1, 2)}});
  ASSERT_EQ(Live().Contacts[0].Name.Text(), "Bravo"_cp);
  EXPECT_EQ(Live().Channels[kMemoryChannelCount].Call_ID, 0);
}

// A VFO channel is never the counterpart of a memory channel, whatever it holds: with the line of
// a memory channel "Twin" deleted and VFO A, also "Twin", set in the file to the frequency the
// memory channel had, the report channel that named the memory channel is settled and listed;
// the one naming VFO A keeps it.
TEST_F(FollowTest, AMemoryChannelIsNeverFoundAgainInAVfoChannel) {
  ClearRefList(Live(), RefList::Channels);
  Channel(0, "Home", 145.5);
  Channel(5, "Twin", 438.5);
  Channel(kMemoryChannelCount, "Twin", 145.6);
  Live().Aprs.DigiUpChan[0] = 5 + 1;
  Live().Aprs.DigiUpChan[1] = static_cast<std::int16_t>(kMemoryChannelCount + 1);
  SettleEveryReference(Live());
  std::vector<std::string> lines = ExportLines(kListChannels);
  const std::string vfoA = "\"" + std::to_string(kMemoryChannelCount + 1) + "\",";
  std::erase_if(lines, [](const std::string& l) { return l.starts_with("\"6\","); });
  for (std::string& l : lines)
    if (l.starts_with(vfoA))
      for (std::size_t at; (at = l.find("145.60000")) != std::string::npos;) l.replace(at, 9, "438.50000");
  ImportAlone(kListChannels, UserFile(lines));
  ASSERT_EQ(Live().Channels[kMemoryChannelCount].RX_Fre, 438.5);
  EXPECT_EQ(Live().Aprs.DigiUpChan[0], 0) << "the memory channel's line is gone";
  EXPECT_EQ(Live().Aprs.DigiUpChan[1], kMemoryChannelCount + 1);
  EXPECT_EQ(SettledReferenceLines().size(), 1u) << testing::PrintToString(SettledReferenceLines());
}

// ---- Every list of codeplugs holding every form of reference.

// The part of the main record (as Differences names it) whose entries list k's file carries;
// empty for a list of a table of its own.
std::string OwnPartOfMainRecord(int k) {
  switch (k) {
    case kListTone5Codes: return "Tone5Data";
    case kListTone2Codes: return "Tone2Data";
    case kListDtmfCodes: return "DTMFData";
    case kListQuickCalls:
    case kListStatusTexts:
    case kListHotKeys: return "OneKeyData";
    default: return {};
  }
}

// What an import of list k that changes nothing leaves: its file the same, every reference the
// same, and every part of the codeplug the same in every field, the records in use of the
// list's own table among them (a record the file names again keeps what its file does not
// carry); only the slots the file does not name, not in use, may hold other bytes than before.
void ExpectNothingChanged(const Codeplug& got, const Codeplug& want, int k, const std::string& file,
                          const std::vector<std::pair<std::string, std::int64_t>>& references) {
  EXPECT_EQ(ListFileBytes(k), file);
  EXPECT_EQ(AllReferences(got), references);
  const std::string ownInMain = OwnPartOfMainRecord(k);
  ForEachPart(got, want, true, [&](const char* name, const auto& a, const auto& b) {
    using P = std::remove_cvref_t<decltype(a)>;
    if constexpr (IsTable<P>::value) {
      using R = typename P::value_type;
      R x{}, y{};
      for (std::size_t i = 0; i < MadeInEither(a, b); ++i) {
        const R& r = EntryAt(a, i, x);
        const R& w = EntryAt(b, i, y);
        if (!InUse(r) && !InUse(w)) continue;
        if constexpr (HasFieldList<R>)
          EXPECT_TRUE(Same(r, w)) << name << " entry " << i << " differs in " << Differences(r, w);
        else
          EXPECT_TRUE(Same(r, w)) << name << " entry " << i;
      }
    } else if constexpr (std::is_same_v<P, RadioData>) {
      std::string differing = Differences(a, b);
      if (const std::size_t at = ownInMain.empty() ? std::string::npos : differing.find(ownInMain);
          at != std::string::npos)
        differing.erase(at, ownInMain.size());
      EXPECT_EQ(differing.find_first_not_of(", "), std::string::npos) << name << ": " << differing;
    } else if constexpr (HasFieldList<P>) {
      EXPECT_TRUE(SamePart(a, b)) << name << ": " << Differences(a, b);
    } else {
      EXPECT_TRUE(SamePart(a, b)) << name;
    }
  });
}

// The table of the codeplug (as ForEachPart names it) whose records list k's file carries.
std::string OwnTable(int k) {
  switch (k) {
    case kListChannels: return "channel";
    case kListRadioIds: return "radio ID";
    case kListZones: return "zone";
    case kListScanLists: return "scan list";
    case kListContacts: return "contact";
    case kListFmChannels: return "FM channel";
    case kListGroupLists: return "group list";
    case kListAutoRepOffsets: return "offset";
    case kListRoamChannels: return "roaming channel";
    case kListRoamZones: return "roaming zone";
    case kListAmChannels: return "AM channel";
    default: return {};
  }
}

// The records in use of list k's table, each without its own number (its slot's), in an order
// of their bytes: what the list sorted and numbered anew leaves as it was.
std::vector<std::string> RecordsInUse(const Codeplug& cp, int k) {
  std::vector<std::string> out;
  ForEachPart(cp, cp, false, [&](const char* name, const auto& table, const auto&) {
    using P = std::remove_cvref_t<decltype(table)>;
    if constexpr (IsTable<P>::value) {
      if (OwnTable(k) != name) return;
      for (auto r : table.Head()) {
        if (!InUse(r)) continue;
        if constexpr (requires { r.ID; }) r.ID = 0;
        out.push_back(std::string(name) + ": " +
                      std::string(reinterpret_cast<const char*>(&r), sizeof r));
      }
    }
  });
  std::sort(out.begin(), out.end());
  return out;
}

// The codeplugs: the every-form codeplug in each language (its words those of the language),
// and in the same-name mode.
struct EveryForm {
  int Language;
  bool SameName;
};

class EveryListTest : public FollowTest, public testing::WithParamInterface<EveryForm> {
 protected:
  void SetUp() override {
    FollowTest::SetUp();
    SetLanguage(GetParam().Language);
    Settings().SameNameMode = GetParam().SameName ? 1 : 0;
  }
  void TearDown() override {
    SetLanguage(1);
    FollowTest::TearDown();
  }
};

// Each list's own export imported back alone changes nothing, byte for byte, and lists
// nothing; the same export sorted by name and numbered again leaves every other list naming
// the same records by name, and lists nothing.
TEST_P(EveryListTest, OwnExportChangesNothingAndSortedByNameEveryOtherListNamesTheSameRecords) {
  for (int k = 0; k < kListNoCount; ++k) {
    if (!CsvListOf(k)) continue;
    SCOPED_TRACE(ListCaption(k));
    ASSERT_TRUE(InitAllData());
    MakeEveryFormCodeplug(Live());
    const auto before = std::make_unique<Codeplug>(Live());
    const auto references = AllReferences(Live());
    const std::string file = ListFileBytes(k);
    ImportAlone(k, file);
    ExpectNothingChanged(Live(), *before, k, file, references);
    EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
    EXPECT_EQ(MissingReferencesText(), "");

    const NamedBy by = NameColumn(k);
    if (by.Title.empty()) continue;
    SCOPED_TRACE("sorted by name");
    ASSERT_TRUE(InitAllData());
    MakeEveryFormCodeplug(Live());
    const auto named = NamedReferences(Live(), k);
    const auto records = RecordsInUse(Live(), k);
    ImportAlone(k, SortedByNameAndNumbered(file, by.Title, by.Numbered));
    EXPECT_EQ(NamedReferences(Live(), k), named);
    // Every record in use comes back as it was, wherever the file numbers it; the channel
    // file's VFO lines numbered anew become memory channels as well.
    const auto after = RecordsInUse(Live(), k);
    EXPECT_TRUE(std::includes(after.begin(), after.end(), records.begin(), records.end())) << "a record changed";
    if (k != kListChannels) EXPECT_EQ(after.size(), records.size());
    EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
    EXPECT_EQ(MissingReferencesText(), "");

    // The same export with its first record renamed, read by a user whose program speaks
    // another language: the file's words are compared in its own language, so the line equal
    // in every other cell renames its record, which every reference still names.
    if (k == kListAutoRepOffsets) continue;  // an offset is named by its value
    SCOPED_TRACE("first record renamed, read under another language");
    ASSERT_TRUE(InitAllData());
    MakeEveryFormCodeplug(Live());
    const auto kept = AllReferences(Live());
    const std::string renamed = FirstRecordRenamed(file, by.Title, "Renamed");
    SetLanguage(GetParam().Language % 5 + 1);
    ImportAlone(k, renamed);
    SetLanguage(GetParam().Language);
    EXPECT_EQ(AllReferences(Live()), kept);
    EXPECT_NE(ListFileBytes(k).find("Renamed"), std::string::npos);
    EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
    EXPECT_EQ(MissingReferencesText(), "");
  }
}

// ---- Every field a file does not carry stays.

class UncarriedTest : public FollowTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    FollowTest::SetUp();
    Settings().SameNameMode = GetParam() ? 1 : 0;
  }
  // The own-values codeplug as every list's own export leaves it (in the mode of the test).
  const Codeplug& Base() const {
    static std::array<std::unique_ptr<Codeplug>, 2> bases;
    std::unique_ptr<Codeplug>& base = bases[GetParam() ? 1 : 0];
    if (!base) {
      MakeOwnValuesCodeplug(Live());
      for (int k = 0; k < kListNoCount; ++k)
        if (CsvListOf(k)) ImportAlone(k, ListFileBytes(k));
      base = std::make_unique<Codeplug>(Live());
    }
    return *base;
  }
};

// The program's own export of each list with any one column deleted, as a user tidies a
// spreadsheet (but the record number and the columns that name a record: its own name, and in
// the same-name mode the columns telling records of one name apart; and a column the list cannot
// do without), imported alone: every record it names again keeps every field the file does not
// carry, the references among them, which name what they named; nothing changes, and nothing is
// listed.
TEST_P(UncarriedTest, OwnExportWithAnyOneColumnDeletedChangesNoField) {
  ASSERT_TRUE(InitAllData());
  const auto base = std::make_unique<Codeplug>(Base());
  Live() = *base;
  const auto references = AllReferences(*base);
  // The friend's ring comes back through the DMR ID list's own file.
  ImportAlone(kListDmrIds, ListFileBytes(kListDmrIds));
  EXPECT_EQ(Live().DigitContacts[0].Ring, 2);
  EXPECT_EQ(Live().DigitContacts[0].MyFriend, 1);
  for (int k = 0; k < kListNoCount; ++k) {
    const CsvListPart* part = CsvListOf(k);
    if (!part) continue;
    Live() = *base;
    const std::string file = ListFileBytes(k);
    const std::vector<std::string> lines = ExportLines(k);
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> header = spreadsheet::ReadCells(lines[0]);
    for (std::size_t i = 0, present = 0; i < part->ColumnCount(); ++i) {
      const CsvHeader& h = part->Header(i);
      if (!ColumnPresent(h)) continue;
      const std::size_t column = present++;
      // A column of the same-name mode tells records of one name apart: it names a record.
      if (h.Field <= 0 || h.Needed || ColumnTitle(h) == NameColumn(k).Title || h.When == CsvWhen::SameName) continue;
      SCOPED_TRACE(ListCaption(k) + " without " + ColumnTitle(h));
      ASSERT_LT(column, header.size());
      ASSERT_EQ(header[column], ColumnTitle(h));
      std::vector<std::string> without;
      for (const std::string& l : lines) {
        std::vector<std::string> cells = spreadsheet::ReadCells(l);
        if (column < cells.size()) cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(column));
        without.push_back(QuotedCsvLine(cells));
      }
      Live() = *base;
      ImportAlone(k, UserFile(without));
      ExpectNothingChanged(Live(), *base, k, file, references);
      EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
      EXPECT_EQ(MissingReferencesText(), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, UncarriedTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "SameName" : "Plain"; });

INSTANTIATE_TEST_SUITE_P(Codeplugs, EveryListTest,
                         testing::Values(EveryForm{1, false}, EveryForm{2, false}, EveryForm{3, false},
                                         EveryForm{4, false}, EveryForm{5, false}, EveryForm{1, true}),
                         [](const testing::TestParamInfo<EveryForm>& i) {
                           return "Language" + std::to_string(i.param.Language) + (i.param.SameName ? "SameName" : "");
                         });

}  // namespace
}  // namespace tz::test
