// Every list file the program writes from the data it holds reads back to the same values,
// and one import gives one codeplug whatever the data held before: references to slots not
// in use beside names that look like their numbers, custom tones equal to a tone of the
// table, and the fields a file leaves out of a list it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/default_channel.h"
#include "core/defaults.h"
#include "core/fields.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "lists/csv_list_parts.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

// The cells of a line the writer made (quoted, no quote inside).
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t end = line.find('"', at + 1);
    cells.push_back(line.substr(at + 1, end - at - 1));
    at = end + 2;
  }
  return cells;
}

class SameValuesTest : public ListsTest {
 protected:
  // One import of the files (list, text), applied: false when it was not.
  static bool ImportAndApply(const std::vector<std::pair<int, std::string>>& files) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    for (const auto& [k, text] : files)
      if (!ImportFromText(k, text, "list.csv")) return false;
    return ApplyImport();
  }
  // The channel list written, imported again: every channel comes back field for field and
  // the file written again is the same, with nothing said on the way.
  static void ExpectChannelsComeBack() {
    const auto before = std::make_unique<Codeplug>(Live());
    const std::string file = ListFileBytes(kListChannels);
    ASSERT_TRUE(ImportAndApply({{kListChannels, file}}));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    for (std::size_t i = 0; i < kChannelCount; ++i) {
      const ChannelData& was = std::as_const(before->Channels)[i];
      if (!ValidRecord(was)) continue;
      EXPECT_EQ(Differing(Carried(was), Carried(std::as_const(Live().Channels)[i])), std::vector<std::string>{})
          << "channel " << i + 1;
    }
    EXPECT_EQ(ListFileBytes(kListChannels), file);
  }
  // The cells of channel line `n` (1: the first after the header) of the channel list as
  // written now, by column title.
  static std::string ChannelCell(std::size_t n, std::int32_t titleKey) {
    const std::vector<std::string> lines = ExportLines(kListChannels);
    const std::vector<std::string> titles = Cells(lines.at(0)), cells = Cells(lines.at(n));
    for (std::size_t i = 0; i < titles.size(); ++i)
      if (titles[i] == T(titleKey)) return cells.at(i);
    ADD_FAILURE() << "no column " << T(titleKey);
    return {};
  }
  static void SetContact(std::size_t i, CpView name, std::int32_t id, std::int16_t type) {
    Contacts& c = Live().Contacts[i];
    c.Valid = 1;
    c.Name.AssignEnded(name);
    c.Code = id;
    c.Call_Type = type;
  }
  // The lists channels refer to, each with names that are numbers or marked numbers beside
  // slots not in use: contacts "91" (1), "#7" (2) and "Dispatch" (5); radio IDs "North" (1)
  // and "5" (3); scan list "3" (1), whose member is channel 1 "First"; group list "3" (1).
  static void NumberNamedLists() {
    ChannelData& first = Live().Channels[0];
    first.Valid = 1;
    first.Name.Assign("First"_cp);
    for (Contacts& c : Live().Contacts) c.Valid = 0;
    SetContact(0, "91"_cp, 91, 1);
    SetContact(1, "#7"_cp, 1234, 0);
    SetContact(4, "Dispatch"_cp, 3100, 1);
    for (SelfCodeData& s : Live().SelfCode) s.Valid = 0;
    for (const auto& [i, name, code] : {std::tuple{0, "North"_cp, 1001}, std::tuple{2, "5"_cp, 1003}}) {
      SelfCodeData& s = Live().SelfCode[i];
      s.Valid = 1;
      s.Name.AssignEnded(name);
      s.Code = code;
    }
    for (ScanList& s : Live().ScanLists) s.Valid = 0;
    ScanList& scan = Live().ScanLists[0];
    scan.Valid = 1;
    scan.Name.AssignEnded("3"_cp);
    scan.CH_Count = 1;
    scan.CH_Index.fill(-1);
    scan.CH_Index[0] = 0;
    for (GroupCallS_64& g : Live().GCallList) g.Valid = 0;
    GroupCallS_64& group = Live().GCallList[0];
    group.Valid = 1;
    group.G_Name.AssignEnded("3"_cp);
    group.G_Count = 1;
    group.G_Call.fill(-1);
    group.G_Call[0] = 4;
  }
};

// ---- References to slots not in use.

// A hand-written channel file: a name is found first; a number after one "#" or more is a
// slot not in use (marked further where a record bears the marked text as its name); a bare
// number is a scan or group list's slot, as files of earlier versions wrote them, but only
// ever a contact's or radio ID's name. The program's own file of the result gives it back.
TEST_F(SameValuesTest, ReferencesToSlotsNotInUseAreToldFromNamesThatAreNumbers) {
  NumberNamedLists();
  struct Case {
    std::vector<std::string> Cells;  // contact, radio ID, scan list, group list
    std::int32_t Contact;
    std::int16_t RadioId, Scan, Group;
  };
  const std::vector<Case> cases = {
      {{"91", "North", "3", "3"}, 0, 0, 0, 1},          // the names
      {{"#91", "#5", "#3", "#3"}, 90, 4, 2, 3},         // slots not in use
      {{"#7", "5", "4", "4"}, 1, 2, 3, 4},              // names, and the bare numbers of older files
      {{"##7", "##5", "##3", "##3"}, 6, 4, 2, 3},       // slots marked past a marked name
      {{"Dispatch", "#250", "#250", "#250"}, 4, 249, 249, 250},
  };
  std::vector<std::string> lines = {Line({T(10000), T(20001), T(20010), T(20025), T(20026), T(20036), T(20037)})};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i].Cells;
    lines.push_back(Line({std::to_string(i + 1), i == 0 ? "First" : "Ch" + std::to_string(i + 1),
                          "43" + std::to_string(i) + ".12500", c[0], c[1], c[2], c[3]}));
  }
  ASSERT_TRUE(ImportAndApply({{kListChannels, UserFile(lines)}}));
  EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 2));
    const ChannelData& ch = std::as_const(Live().Channels)[i];
    EXPECT_EQ(ch.Call_ID, cases[i].Contact);
    EXPECT_EQ(ch.Own_ID, cases[i].RadioId);
    EXPECT_EQ(ch.ScanList, cases[i].Scan);
    EXPECT_EQ(ch.GroupID, cases[i].Group);
  }
  // Written back: the names as names, every slot not in use in its marked form.
  const std::vector<std::vector<std::string>> written = {{"91", "North", "3", "3"},
                                                         {"#91", "#5", "#3", "#3"},
                                                         {"#7", "5", "4", "4"},
                                                         {"##7", "#5", "#3", "#3"},
                                                         {"Dispatch", "#250", "250", "250"}};
  for (std::size_t i = 0; i < written.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 2));
    EXPECT_EQ((std::vector<std::string>{ChannelCell(i + 1, 20025), ChannelCell(i + 1, 20026),
                                        ChannelCell(i + 1, 20036), ChannelCell(i + 1, 20037)}),
              written[i]);
  }
  ExpectChannelsComeBack();
}

// A channel's slots not in use stay as they were through the import of another list, which
// carries the channels' references through its apply.
TEST_F(SameValuesTest, SlotsNotInUseSurviveTheImportOfAnotherList) {
  NumberNamedLists();
  ChannelData& ch = Live().Channels[0];
  ch.Valid = 1;
  ch.Name.Assign("First"_cp);
  ch.Call_ID = 90;
  ch.Own_ID = 4;
  ch.ScanList = 2;
  ch.GroupID = 3;
  for (const int k : {kListScanLists, kListRadioIds, kListContacts}) {
    SCOPED_TRACE(k);
    ASSERT_TRUE(ImportAndApply({{k, ListFileBytes(k)}}));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    const ChannelData& back = std::as_const(Live().Channels)[0];
    EXPECT_EQ(back.Call_ID, 90);
    EXPECT_EQ(back.Own_ID, 4);
    EXPECT_EQ(back.ScanList, 2);
    EXPECT_EQ(back.GroupID, 3);
  }
  ExpectChannelsComeBack();
}

// With no radio ID in use, slot 0 is what an empty cell gives, and is written so, as a new
// codeplug's channels always were; any other slot by its marked number.
TEST_F(SameValuesTest, AListWithoutRecordsInUseWritesItsFirstSlotEmpty) {
  for (SelfCodeData& s : Live().SelfCode) s.Valid = 0;
  for (ChannelData& ch : Live().Channels) ch.Valid = 0;
  for (const auto& [i, ownId] : {std::pair{0, 0}, std::pair{1, 3}}) {
    ChannelData& ch = Live().Channels[static_cast<std::size_t>(i)];
    ch = DefaultChannelTemplate().DefaultChannel;
    ch.ID = static_cast<std::int16_t>(i + 1);
    ch.Valid = 1;
    ch.Name.Assign(FromUtf8("Own " + std::to_string(i + 1)));
    ch.Own_ID = static_cast<std::int16_t>(ownId);
  }
  EXPECT_EQ(ChannelCell(1, 20026), "");
  EXPECT_EQ(ChannelCell(2, 20026), "#4");
  ExpectChannelsComeBack();
}

// A scan list and a group list named the word the file uses for none, in every interface
// language: a channel that names them writes their numbers, and a hand-written file's plain
// none word still names none.
TEST_F(SameValuesTest, ListsNamedTheNoneWordAreWrittenAsTheirNumbers) {
  for (int lang = 1; lang <= 5; ++lang) {
    SetLanguage(lang);
    const std::string none = T(20089);
    SCOPED_TRACE(none);
    for (ScanList& s : Live().ScanLists) s.Valid = 0;
    for (GroupCallS_64& g : Live().GCallList) g.Valid = 0;
    for (ChannelData& ch : Live().Channels) ch.Valid = 0;
    // Scan list 2 and group list 3 bear the none word; channels 1 and 2 name them and none.
    for (std::size_t i = 0; i < 2; ++i) {
      ChannelData& ch = Live().Channels[i];
      ch = DefaultChannelTemplate().DefaultChannel;
      ch.ID = static_cast<std::int16_t>(i + 1);
      ch.Valid = 1;
      ch.Name.Assign(FromUtf8(i == 0 ? "Named" : "Plain"));
      ch.RX_Fre = 431.5 + static_cast<double>(i);
    }
    ScanList& scan = Live().ScanLists[1];
    scan.Valid = 1;
    scan.Name.AssignEnded(FromUtf8(none));
    scan.CH_Count = 1;
    scan.CH_Index.fill(-1);
    scan.CH_Index[0] = 0;
    SetContact(0, "Talk"_cp, 9, 1);
    GroupCallS_64& group = Live().GCallList[2];
    group.Valid = 1;
    group.G_Name.AssignEnded(FromUtf8(none));
    group.G_Count = 1;
    group.G_Call.fill(-1);
    group.G_Call[0] = 0;
    Live().Channels[0].ScanList = 1;
    Live().Channels[0].GroupID = 3;
    Live().Channels[1].ScanList = 255;
    Live().Channels[1].GroupID = 0;
    EXPECT_EQ(ChannelCell(1, 20036), "2");
    EXPECT_EQ(ChannelCell(1, 20037), "3");
    EXPECT_EQ(ChannelCell(2, 20036), none);
    EXPECT_EQ(ChannelCell(2, 20037), none);
    ExpectChannelsComeBack();
    EXPECT_EQ(std::as_const(Live().Channels)[0].ScanList, 1);
    EXPECT_EQ(std::as_const(Live().Channels)[0].GroupID, 3);
    // A user's file: the plain word is none, the numbers and a marked number the lists.
    const std::string file = UserFile({Line({T(10000), T(20001), T(20010), T(20036), T(20037)}),
                                       Line({"1", "Named", "431.50000", "#2", "3"}),
                                       Line({"2", "Plain", "432.50000", none, none})});
    ASSERT_TRUE(ImportAndApply({{kListChannels, file}}));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    const ChannelData& named = std::as_const(Live().Channels)[0];
    const ChannelData& plain = std::as_const(Live().Channels)[1];
    EXPECT_EQ(std::vector<int>({named.ScanList, named.GroupID, plain.ScanList, plain.GroupID}),
              std::vector<int>({1, 3, 255, 0}));
  }
  SetLanguage(1);
}

// A roaming zone named the word the file uses for off, in every interface language, or
// after another zone of its name, and one not in use: a channel that names it writes its
// marked number and reads back as that zone; a hand-written file's plain off word is off and
// a name is the first zone of that name.
TEST_F(SameValuesTest, RoamingZonesNamedTheOffWordComeBack) {
  for (int lang = 1; lang <= 5; ++lang) {
    SetLanguage(lang);
    const std::string off = T(20050);
    SCOPED_TRACE(off);
    Live().RoamZones.Fill(Cur_RomaZones{});
    Live().RoamChannels.Fill(Wander_Channel{});
    Wander_Channel& member = Live().RoamChannels[0];
    member.Valid = 1;
    member.RX_Freq = 440.1;
    member.TX_Freq = 445.1;
    member.WCName.Assign("Ridge"_cp);
    for (ChannelData& ch : Live().Channels) ch.Valid = 0;
    // Zones 1 the off word, 2 and 3 "Hills", 4 "#1"; 6 not in use.
    const std::vector<std::string> names = {off, "Hills", "Hills", "#1"};
    for (std::size_t i = 0; i < names.size(); ++i) {
      Cur_RomaZones& z = Live().RoamZones[i];
      z.Valid = 1;
      z.Name.AssignEnded(FromUtf8(names[i]));
      z.RomaCH_Index.fill(-1);
      z.RomaCH_Index[0] = 0;
      z.RomaCH_Count = 1;
    }
    // The channels' zones and their cells as written.
    const std::vector<std::pair<std::uint8_t, std::string>> refs = {
        {1, "##1"}, {0, off}, {3, "#3"}, {6, "#6"}, {2, "Hills"}, {4, "#1"}};
    for (std::size_t i = 0; i < refs.size(); ++i) {
      ChannelData& ch = Live().Channels[i];
      ch = DefaultChannelTemplate().DefaultChannel;
      ch.ID = static_cast<std::int16_t>(i + 1);
      ch.Valid = 1;
      ch.Name.Assign(FromUtf8("Roam " + std::to_string(i + 1)));
      ch.RX_Fre = 431.5 + static_cast<double>(i);
      ch.CurRoamZone = refs[i].first;
    }
    for (std::size_t i = 0; i < refs.size(); ++i) EXPECT_EQ(ChannelCell(i + 1, 20155), refs[i].second) << i;
    ExpectChannelsComeBack();
    for (std::size_t i = 0; i < refs.size(); ++i)
      EXPECT_EQ(std::as_const(Live().Channels)[i].CurRoamZone, refs[i].first) << i;
    // The apply of another list keeps a zone not in use.
    ASSERT_TRUE(ImportAndApply({{kListContacts, ListFileBytes(kListContacts)}}));
    EXPECT_EQ(std::as_const(Live().Channels)[3].CurRoamZone, 6);
    // A user's file: the plain word is off, a name its first zone, a marked number its slot.
    const std::string file = UserFile({Line({T(10000), T(20001), T(20010), T(20155)}),
                                       Line({"1", "Plain", "431.50000", " " + off}),
                                       Line({"2", "Named", "432.50000", "Hills"}),
                                       Line({"3", "Marked", "433.50000", "##1"}),
                                       Line({"4", "Empty", "434.50000", ""})});
    ASSERT_TRUE(ImportAndApply({{kListChannels, file}}));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    std::vector<int> got;
    for (std::size_t i = 0; i < 4; ++i) got.push_back(std::as_const(Live().Channels)[i].CurRoamZone);
    EXPECT_EQ(got, std::vector<int>({0, 2, 1, 0}));
  }
  SetLanguage(1);
}

// A name that would read back as another record or as nothing (blanks the cell loses, an
// earlier list in use of the same name) is written as the list's number too.
TEST_F(SameValuesTest, ListNamesThatReadBackAsAnotherListAreWrittenAsNumbers) {
  for (ScanList& s : Live().ScanLists) s.Valid = 0;
  for (ChannelData& ch : Live().Channels) ch.Valid = 0;
  const std::vector<std::pair<std::string, std::string>> lists = {
      {"Twin", "Twin"}, {"Twin", "2"}, {" Lead", "#3"}, {"3", "3"}};  // name, as written
  for (std::size_t i = 0; i < lists.size(); ++i) {
    ScanList& scan = Live().ScanLists[i];
    scan.Valid = 1;
    scan.Name.AssignEnded(FromUtf8(lists[i].first));
    scan.CH_Count = 1;
    scan.CH_Index.fill(-1);
    scan.CH_Index[0] = 0;
    ChannelData& ch = Live().Channels[i];
    ch = DefaultChannelTemplate().DefaultChannel;
    ch.ID = static_cast<std::int16_t>(i + 1);
    ch.Valid = 1;
    ch.Name.Assign(FromUtf8("Scan " + std::to_string(i + 1)));
    ch.RX_Fre = 440.0 + static_cast<double>(i);
    ch.ScanList = static_cast<std::int16_t>(i);
  }
  for (std::size_t i = 0; i < lists.size(); ++i) EXPECT_EQ(ChannelCell(i + 1, 20036), lists[i].second) << i;
  ExpectChannelsComeBack();
  for (std::size_t i = 0; i < lists.size(); ++i)
    EXPECT_EQ(std::as_const(Live().Channels)[i].ScanList, static_cast<std::int16_t>(i));
}

// ---- Members that name records not in use.

// A zone's or scan list's member may name a channel not in use (the radio's read and the
// open keep such members): the file names it by its marked number, marked further where a
// channel in use bears that text, and in the same-name mode keeps its place among the
// frequencies. A name is found first, so a channel named like a number stays itself.
TEST_F(SameValuesTest, MembersNamingChannelsNotInUseComeBack) {
  for (const int sameName : {0, 1}) {
    SCOPED_TRACE(sameName);
    Settings().SameNameMode = sameName;
    for (ChannelData& ch : Live().Channels) ch.Valid = 0;
    for (zones& z : Live().Zones) z.Valid = 0;
    for (ScanList& s : Live().ScanLists) s.Valid = 0;
    // Channels 1 "Alpha", 3 "#2" and 6 "7" in use; 2, 5 and 7 not.
    for (const auto& [i, name] : {std::pair{0, "Alpha"}, std::pair{2, "#2"}, std::pair{5, "7"}}) {
      ChannelData& ch = Live().Channels[static_cast<std::size_t>(i)];
      ch = DefaultChannelTemplate().DefaultChannel;
      ch.ID = static_cast<std::int16_t>(i + 1);
      ch.Valid = 1;
      ch.Name.Assign(FromUtf8(name));
      ch.RX_Fre = 433.0 + i;
    }
    Live().Channels[4].RX_Fre = 0;  // a slot not in use whose frequency says nothing
    const std::vector<std::int16_t> members = {0, 1, 2, 4, 6, 5};
    zones& z = Live().Zones[0];
    z.Valid = 1;
    z.ZoneName.Assign("Mixed"_cp);
    z.CH_Index.fill(-1);
    std::copy(members.begin(), members.end(), z.CH_Index.begin());
    z.CH_Count = static_cast<std::int16_t>(members.size());
    z.CurWorkCH = 4;      // not in use: its marked number
    z.CurWorkCH_Sub = 1;  // not in use, its marked number a name: marked further
    ScanList& s = Live().ScanLists[0];
    s.Valid = 1;
    s.Name.Assign("Mixed"_cp);
    s.CH_Index.fill(-1);
    std::copy(members.begin(), members.end(), s.CH_Index.begin());
    s.CH_Count = static_cast<std::int16_t>(members.size());
    const auto zone = std::as_const(Live().Zones)[0];
    const auto scan = std::as_const(Live().ScanLists)[0];
    const std::vector<std::string> zoneLines = ExportLines(kListZones);
    const std::vector<std::string> titles = Cells(zoneLines.at(0)), cells = Cells(zoneLines.at(1));
    EXPECT_EQ(cells.at(2), "Alpha|##2|#2|#5|#7|7");
    const auto work = [&](std::int32_t key) {
      const auto at = std::find(titles.begin(), titles.end(), T(key));
      return at == titles.end() ? std::string("(no column)") : cells.at(static_cast<std::size_t>(at - titles.begin()));
    };
    EXPECT_EQ(work(20221), "#5");
    EXPECT_EQ(work(20222), "##2");
    const std::string zoneFile = ListFileBytes(kListZones), scanFile = ListFileBytes(kListScanLists);
    ASSERT_TRUE(ImportAndApply({{kListZones, zoneFile}, {kListScanLists, scanFile}}));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    EXPECT_EQ(Differing(zone, std::as_const(Live().Zones)[0]), std::vector<std::string>{});
    EXPECT_EQ(Differing(scan, std::as_const(Live().ScanLists)[0]), std::vector<std::string>{});
    EXPECT_EQ(ListFileBytes(kListZones), zoneFile);
    EXPECT_EQ(ListFileBytes(kListScanLists), scanFile);
    // The import of another list carries such members through its apply.
    ASSERT_TRUE(ImportAndApply({{kListContacts, ListFileBytes(kListContacts)}}));
    EXPECT_EQ(Differing(zone, std::as_const(Live().Zones)[0]), std::vector<std::string>{});
    EXPECT_EQ(Differing(scan, std::as_const(Live().ScanLists)[0]), std::vector<std::string>{});
  }
}

// A hand-written zone file: a marked number that no channel bears as its name is that slot,
// in use or not; a channel named like a number is found by its name; the slots after the
// members never come back through a later import of another list.
TEST_F(SameValuesTest, MarkedMembersOfAHandWrittenZoneFile) {
  for (ChannelData& ch : Live().Channels) ch.Valid = 0;
  for (const auto& [i, name] : {std::pair{0, "Alpha"}, std::pair{1, "#9"}}) {
    ChannelData& ch = Live().Channels[static_cast<std::size_t>(i)];
    ch.Valid = 1;
    ch.Name.Assign(FromUtf8(name));
  }
  const std::string file = UserFile({Line({T(10200), T(20211), T(20202)}), Line({"1", "Hand", "#9|#4| Alpha |#1"})});
  ASSERT_TRUE(ImportAndApply({{kListZones, file}}));
  EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
  const zones& z = std::as_const(Live().Zones)[0];
  ASSERT_EQ(z.CH_Count, 3);  // "#1" is channel 1, "Alpha", a repeat
  EXPECT_EQ(std::vector<int>(z.CH_Index.begin(), z.CH_Index.begin() + 4), std::vector<int>({1, 3, 0, -1}));
  // A slot past the count that names a channel not in use is no member.
  Live().Zones[0].CH_Index[3] = 6;
  ASSERT_TRUE(ImportAndApply({{kListContacts, ListFileBytes(kListContacts)}}));
  EXPECT_EQ(std::as_const(Live().Zones)[0].CH_Count, 3);
}

// A hand-written zone file's work channels: a name among the zone's members first, then a
// marked number that no channel bears is that slot when it is a member (the radio keeps a
// work channel as a place among the members); an empty cell is channel 1 (slot 0), a member
// here, and a channel's name or a slot outside the members is not found, as ever.
TEST_F(SameValuesTest, WorkChannelsOfAHandWrittenZoneFile) {
  for (ChannelData& ch : Live().Channels) ch.Valid = 0;
  for (const auto& [i, name] : {std::pair{0, "Alpha"}, std::pair{1, "#9"}, std::pair{2, "#6"}}) {
    ChannelData& ch = Live().Channels[static_cast<std::size_t>(i)];
    ch.Valid = 1;
    ch.Name.Assign(FromUtf8(name));
  }
  struct Case {
    const char *a, *b;
    int wantA, wantB;
  };
  const std::vector<Case> cases = {
      {"#4", "#9", 3, 1},   // a slot not in use; a member named like a number
      {"", "##5", 0, 0},    // empty: slot 0; a number marked past a name, no member
      {"#6", "#7", 0, 0},   // a channel's name outside the members; a slot outside them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const std::string file = UserFile(
        {Line({T(10200), T(20211), T(20202), T(20221), T(20222)}), Line({"1", "Hand", "#9|#4|Alpha", c.a, c.b})});
    ASSERT_TRUE(ImportAndApply({{kListZones, file}}));
    const zones& z = std::as_const(Live().Zones)[0];
    EXPECT_EQ(z.CurWorkCH, c.wantA);
    EXPECT_EQ(z.CurWorkCH_Sub, c.wantB);
  }
}

// A receive group list's member may name a contact not in use as well: it is written by its
// marked number and found again, the radio IDs of the same-name mode keeping their places.
TEST_F(SameValuesTest, GroupListMembersNamingContactsNotInUseComeBack) {
  for (const int sameName : {0, 1}) {
    SCOPED_TRACE(sameName);
    Settings().SameNameMode = sameName;
    for (Contacts& c : Live().Contacts) c.Valid = 0;
    for (GroupCallS_64& g : Live().GCallList) g.Valid = 0;
    SetContact(0, "Talk"_cp, 4401, 1);
    SetContact(2, "#2"_cp, 4403, 1);
    GroupCallS_64& g = Live().GCallList[0];
    g.Valid = 1;
    g.G_Name.Assign("Mixed"_cp);
    g.G_Call.fill(-1);
    const std::vector<std::int32_t> members = {0, 1, 2, 4};
    std::copy(members.begin(), members.end(), g.G_Call.begin());
    g.G_Count = static_cast<std::int16_t>(members.size());
    const GroupCallS_64 was = std::as_const(Live().GCallList)[0];
    EXPECT_EQ(Cells(ExportLines(kListGroupLists).at(1)).at(2), "Talk|##2|#2|#5");
    const std::string file = ListFileBytes(kListGroupLists);
    ASSERT_TRUE(ImportAndApply({{kListGroupLists, file}}));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    EXPECT_EQ(Differing(was, std::as_const(Live().GCallList)[0]), std::vector<std::string>{});
    EXPECT_EQ(ListFileBytes(kListGroupLists), file);
    ASSERT_TRUE(ImportAndApply({{kListContacts, ListFileBytes(kListContacts)}}));
    EXPECT_EQ(Differing(was, std::as_const(Live().GCallList)[0]), std::vector<std::string>{});
  }
  // A user's file: a marked number that no contact bears is that slot.
  Settings().SameNameMode = 0;
  ASSERT_TRUE(ImportAndApply(
      {{kListGroupLists, UserFile({Line({T(11500), T(11501), T(11503)}), Line({"1", "Hand", "#7| Talk |#2"})})}}));
  EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
  const GroupCallS_64& hand = std::as_const(Live().GCallList)[0];
  EXPECT_EQ(std::vector<int>(hand.G_Call.begin(), hand.G_Call.begin() + 4), std::vector<int>({6, 0, 2, -1}));
  EXPECT_EQ(hand.G_Count, 3);
}

// ---- Custom tones.

// A custom tone equal to a tone of the table is written as the tone list's custom entry,
// whose value the custom tone column carries; any other custom tone as its value.
TEST_F(SameValuesTest, ACustomToneEqualToATableToneStaysCustom) {
  struct Tones {
    std::int16_t Dec, Enc, Custom;  // CTCSS indexes (51 the custom tone), tenths of a hertz
    const char *Rx, *Tx;            // as written
  };
  const std::vector<Tones> channels = {
      {51, 1, 670, "Define", "67.0"},   // custom 67.0 beside the table's 67.0
      {1, 51, 670, "67.0", "Define"},
      {51, 51, 1234, "123.4", "123.4"},  // no table tone: its value
      {10, 51, 885, "91.5", "Define"},
  };
  for (ChannelData& ch : Live().Channels) ch.Valid = 0;
  for (std::size_t i = 0; i < channels.size(); ++i) {
    ChannelData& ch = Live().Channels[i];
    ch = DefaultChannelTemplate().DefaultChannel;
    ch.Valid = 1;
    ch.ID = static_cast<std::int16_t>(i + 1);
    ch.Name.Assign(FromUtf8("Tone " + std::to_string(i + 1)));
    ch.RX_Fre = 430.0 + static_cast<double>(i);
    ch.Dec_Type = ch.Enc_Type = 1;
    ch.Dec_CTCSS = channels[i].Dec;
    ch.Enc_CTCSS = channels[i].Enc;
    ch.Define_CTCSS = channels[i].Custom;
  }
  for (std::size_t i = 0; i < channels.size(); ++i) {
    SCOPED_TRACE("channel " + std::to_string(i + 1));
    EXPECT_EQ(ChannelCell(i + 1, 20023), channels[i].Rx);
    EXPECT_EQ(ChannelCell(i + 1, 20024), channels[i].Tx);
  }
  ExpectChannelsComeBack();
}

// The custom entry in a hand-written file takes its value from the custom tone column,
// wherever that column stands; a number stays a tone of the table where it is one.
TEST_F(SameValuesTest, TheCustomEntryOfAHandWrittenFile) {
  const std::string no = T(10000), name = T(20001), rx = T(20010), dec = T(20023), enc = T(20024), custom = T(20002);
  const std::string file = UserFile({Line({no, custom, name, rx, dec, enc}),
                                     Line({"1", "88.5", "Alpha", "431.1", "Define", "88.5"}),
                                     Line({"2", "123.4", "Bravo", "432.2", "67", "Define"})});
  ASSERT_TRUE(ImportAndApply({{kListChannels, file}}));
  EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
  const ChannelData& a = std::as_const(Live().Channels)[0];
  EXPECT_EQ(std::vector<int>({a.Dec_Type, a.Dec_CTCSS, a.Enc_Type, a.Enc_CTCSS, a.Define_CTCSS}),
            std::vector<int>({1, 51, 1, 9, 885}));
  const ChannelData& b = std::as_const(Live().Channels)[1];
  EXPECT_EQ(std::vector<int>({b.Dec_Type, b.Dec_CTCSS, b.Enc_Type, b.Enc_CTCSS, b.Define_CTCSS}),
            std::vector<int>({1, 1, 1, 51, 1234}));
  ExpectChannelsComeBack();
}

// ---- Fields a file does not carry.

// A zone file without the hide column, and a scan list file without the time columns,
// replace their lists as every other absent column does: the fields are the fresh start's,
// whatever the working list and an earlier file of the run held.
TEST_F(SameValuesTest, ColumnsAFileLeavesOutAreTheFreshStartsWhateverCameBefore) {
  const auto fresh = std::make_unique<Codeplug>();
  InitZones(*fresh);
  InitScanLists(*fresh);
  struct Case {
    const char* what;
    int List;
    std::string Earlier, File;  // a file of the run before, the file without the columns
    std::vector<int> (*Fields)(const Codeplug&);
  };
  // The channel the members name, kept through the imports.
  Live().Channels[0].Valid = 1;
  Live().Channels[0].Name.AssignEnded("Member"_cp);
  // The earlier file's record has another member: the later line, of another name, is no
  // rename of it.
  Live().Channels[1] = Live().Channels[0];
  Live().Channels[1].ID = 2;
  Live().Channels[1].Name.AssignEnded("Other"_cp);
  const std::string zoneTitles = Line({T(10200), T(20211), T(20202)});
  const std::string scanTitles = Line({T(10300), T(20301), T(20303)});
  const std::vector<Case> cases = {
      {"zone hide", kListZones,
       UserFile({Line({T(10200), T(20211), T(20202), "Zone Hide "}), Line({"1", "Old", "Other", "1"})}),
       UserFile({zoneTitles, Line({"1", "Near", "Member"})}),
       [](const Codeplug& c) { return std::vector<int>{c.Zones[0].ZoneHide}; }},
      {"scan times", kListScanLists,
       UserFile({Line({T(10300), T(20301), T(20303), T(2407), T(2408), T(2409), T(2410)}),
                 Line({"1", "Old", "Other", "0.7", "1.3", "2.9", "4.1"})}),
       UserFile({scanTitles, Line({"1", "Near", "Member"})}),
       [](const Codeplug& c) {
         const ScanSettings& s = c.ScanLists[0].ScanSet;
         return std::vector<int>{s.Scn_LookBackTimeA, s.Scn_LookBackTimeB, s.Scn_DropoutDelay, s.Scn_DwellTime};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file alone, then after the earlier file (which also left the working list so).
    ASSERT_TRUE(ImportAndApply({{c.List, c.File}}));
    const std::string alone = ListFileBytes(c.List);
    EXPECT_EQ(c.Fields(Live()), c.Fields(*fresh));
    ASSERT_TRUE(ImportAndApply({{c.List, c.Earlier}}));
    EXPECT_NE(c.Fields(Live()), c.Fields(*fresh));
    ASSERT_TRUE(ImportAndApply({{c.List, c.File}}));
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    EXPECT_EQ(c.Fields(Live()), c.Fields(*fresh));
    EXPECT_EQ(ListFileBytes(c.List), alone);
    // And the program's own file of it gives it back.
    ASSERT_TRUE(ImportAndApply({{c.List, alone}}));
    EXPECT_EQ(ListFileBytes(c.List), alone);
  }
}

}  // namespace
}  // namespace tz::test
