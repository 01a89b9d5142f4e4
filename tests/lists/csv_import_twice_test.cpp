// The same import made twice gives the same codeplug: every list's file, written by hand with
// a distinct value in every field, imported alone and all together, saves the same bytes
// after the second import as after the first. References are resolved against the lists as
// the import leaves them, so a reference to an entry that ends unused is cleared and listed
// the first time already.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "files/container.h"
#include "lists/csv_apply.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "platform/files.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

namespace fs = std::filesystem;

fs::path TwiceFixture(const std::string& name) {
  return fs::path(TZ_SOURCE_DIR) / "tests" / "lists" / "fixtures" / "twice" / name;
}

// Each list's hand-written file.
const std::vector<std::pair<int, std::string>>& ListFiles() {
  static const std::vector<std::pair<int, std::string>> files = {
      {kListChannels, "channels.csv"},       {kListRadioIds, "radio_ids.csv"},
      {kListZones, "zones.csv"},             {kListScanLists, "scan_lists.csv"},
      {kListAddressBook, "address_book.csv"}, {kListContacts, "contacts.csv"},
      {kListSms, "sms.csv"},                 {kListFmChannels, "fm_channels.csv"},
      {kListGroupLists, "group_lists.csv"},  {kListTone5Codes, "tone5_codes.csv"},
      {kListTone2Codes, "tone2_codes.csv"},  {kListDtmfCodes, "dtmf_codes.csv"},
      {kListQuickCalls, "quick_calls.csv"},  {kListStatusTexts, "status_texts.csv"},
      {kListHotKeys, "hot_keys.csv"},        {kListDmrIds, "dmr_ids.csv"},
      {kListAutoRepOffsets, "offsets.csv"},  {kListRoamChannels, "roam_channels.csv"},
      {kListRoamZones, "roam_zones.csv"},    {kListAprs, "aprs.csv"},
      {kListAmChannels, "am_channels.csv"},  {kListZoneBars, "zone_bars.csv"},
      {kListAesKeys, "aes_keys.csv"},        {kListArc4Keys, "arc4_keys.csv"},
  };
  return files;
}

class ImportTwiceTest : public ListsTest {
 protected:
  // One import of the files (list, path), read and applied; every file must be taken.
  static void Import(const std::vector<std::pair<int, fs::path>>& files) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    for (const auto& [k, path] : files) {
      ASSERT_TRUE(ImportFromFile(k, path.string())) << path;
      EXPECT_TRUE(Flagged(k)) << path << ": " << (Shown().empty() ? std::string() : Shown()[0]);
    }
    ASSERT_TRUE(ApplyImport());
  }
  // The bytes of the codeplug as Save writes them.
  std::string SavedBytes() {
    CurrentFile().CurFileName = (dir_ / "saved.rdt").string();
    EXPECT_TRUE(SaveCurrentFile());
    return ReadText(dir_ / "saved.rdt");
  }
  // Imports the files twice, saving after each: the saves agree byte for byte. (The names
  // not found may differ: the first import lists those that took a fallback, which the
  // second then finds.)
  void ExpectTheSameTwice(const std::vector<std::pair<int, fs::path>>& files, const std::string& what) {
    Import(files);
    const std::string first = SavedBytes();
    Import(files);
    const std::string second = SavedBytes();
    ASSERT_EQ(second.size(), first.size()) << what;
    const auto at = std::mismatch(first.begin(), first.end(), second.begin());
    EXPECT_TRUE(at.first == first.end()) << what << ": the saves differ from byte " << (at.first - first.begin());
  }
  TempDir dir_;
};

TEST_F(ImportTwiceTest, EachListAlone) {
  for (const auto& [k, name] : ListFiles()) ExpectTheSameTwice({{k, TwiceFixture(name)}}, name);
}

TEST_F(ImportTwiceTest, EveryListTogether) {
  std::vector<std::pair<int, fs::path>> files;
  for (const auto& [k, name] : ListFiles()) files.emplace_back(k, TwiceFixture(name));
  ExpectTheSameTwice(files, "every list");
}

// Channels naming a scan list and a roaming zone that the same import leaves without
// members: they name none from the first import on, and say so.
class SettledReferencesTest : public ImportTwiceTest {
 protected:
  static void WriteFile(const fs::path& path, const std::string& text) {
    WriteText(path, text);
  }
};

TEST_F(SettledReferencesTest, AScanListAndRoamingZoneLeftUnusedByTheSameImport) {
  const fs::path channels = dir_ / "channels.csv", scans = dir_ / "scans.csv", roams = dir_ / "roams.csv";
  WriteFile(channels,
            "No.,Channel Name,Receive Frequency,Scan List,Roaming Zone\r\n"
            "1,New A,438.50000,Weekend,Hills\r\n"
            "2,New B,439.50000,Weekend,Hills\r\n");
  WriteFile(scans, "No.,Scan List Name,Scan List Members\r\n1,Weekend,Gone 1|Gone 2\r\n");
  WriteFile(roams, "No.,Roaming Zone Name,Roaming Channels\r\n1,Hills,Nowhere\r\n");
  const std::vector<std::pair<int, fs::path>> files = {
      {kListChannels, channels}, {kListScanLists, scans}, {kListRoamZones, roams}};
  Import(files);
  for (std::size_t i : {0u, 1u}) {
    EXPECT_EQ(Live().Channels[i].ScanList, 255) << i;
    EXPECT_EQ(Live().Channels[i].CurRoamZone, 0) << i;
  }
  EXPECT_EQ(Live().ScanLists[0].Valid, 0);
  EXPECT_EQ(Live().RoamZones[0].Valid, 0);
  const std::string missing = MissingReferencesText();
  for (const std::string& line : {", line 2, " + GetLangText(20036) + ": \"Weekend\" not found",
                                  ", line 3, " + GetLangText(20036) + ": \"Weekend\" not found",
                                  ", line 2, " + GetLangText(20155) + ": \"Hills\" not found"})
    EXPECT_NE(missing.find(line), std::string::npos) << line << " in " << missing;
  ExpectTheSameTwice(files, "channels, scan list and roaming zone");
}

// A channel file alone leaves out of use the channel an old scan list held: the scan list
// falls unused, says so, and the new channels that name it name none, settled and listed as
// references to a record the import took away (not as names that found nothing). A roaming channel file
// alone does the same to a roaming zone, and a channel not imported that named it names none.
TEST_F(SettledReferencesTest, ListsNotImportedThatFallUnused) {
  Live().Channels.Fill(ChannelData{});
  ChannelData& old = Live().Channels[0];
  old.Valid = 1;
  old.Name.Assign("Old 1"_cp);
  old.RX_Fre = 438.5;
  old.ScanList = 0;
  old.CurRoamZone = 1;
  Live().ScanLists.Fill(ScanList{});
  ScanList& s = Live().ScanLists[0];
  s.Valid = 1;
  s.Name.Assign("Weekend"_cp);
  s.CH_Count = 1;
  s.CH_Index.fill(-1);
  s.CH_Index[0] = 0;
  Live().RoamChannels.Fill(Wander_Channel{});
  Live().RoamChannels[0].Valid = 1;
  Live().RoamChannels[0].WCName.Assign("Old Roam"_cp);
  Live().RoamChannels[0].RX_Freq = 438.5;
  Live().RoamChannels[0].TX_Freq = 431.1;
  Live().RoamZones.Fill(Cur_RomaZones{});
  Cur_RomaZones& z = Live().RoamZones[0];
  z.Valid = 1;
  z.Name.Assign("Hills"_cp);
  z.RomaCH_Count = 1;
  z.RomaCH_Index.fill(-1);
  z.RomaCH_Index[0] = 0;

  const fs::path channels = dir_ / "channels.csv";
  WriteFile(channels,
            "No.,Channel Name,Receive Frequency,Scan List\r\n"
            "2,New A,438.60000,Weekend\r\n"
            "3,New B,439.50000,Weekend\r\n");
  Import({{kListChannels, channels}});
  EXPECT_EQ(Live().ScanLists[0].Valid, 0);
  EXPECT_EQ(Live().Channels[1].ScanList, 255);
  EXPECT_EQ(Live().Channels[2].ScanList, 255);
  const std::string scan = GetLangText(12003) + ", record 1, field ";
  EXPECT_EQ(SettledReferenceLines(),
            (std::vector<std::string>{scan + "CH_Index[1]: 0 -> -1", EmptiedLine(GetLangText(12003) + ", record 1", "Weekend"),
                                      GetLangTextWith(99165, {GetLangText(12000) + ", field ScanList", "0", "255", "2"})}));
  EXPECT_EQ(MissingReferencesText(), "");
  ExpectTheSameTwice({{kListChannels, channels}}, "channels alone");

  // The channels keep naming the roaming zone until its only channel goes.
  Live().Channels[1].CurRoamZone = 1;
  const fs::path roamChannels = dir_ / "roam_channels.csv";
  WriteFile(roamChannels,
            "No.,Receive Frequency,Transmit Frequency,Color Code,Time Slot,Name\r\n"
            "2,439.10000,431.20000,2,Slot 2,New Roam\r\n");
  Import({{kListRoamChannels, roamChannels}});
  EXPECT_EQ(Live().RoamZones[0].Valid, 0);
  EXPECT_EQ(Live().Channels[1].CurRoamZone, 0);
  const std::string zone = GetLangText(12006) + ", record 1, field ";
  EXPECT_EQ(SettledReferenceLines(),
            (std::vector<std::string>{zone + "RomaCH_Index[1]: 0 -> -1", EmptiedLine(GetLangText(12006) + ", record 1", "Hills"),
                                      GetLangText(12000) + ", record 2, field CurRoamZone: 1 -> 0"}));
  ExpectTheSameTwice({{kListRoamChannels, roamChannels}}, "roaming channels alone");
}

// A contact file that leaves the receive group lists without group contacts (one it leaves
// out, one now a private call): the lists fall unused and the channels that named them name
// none, listed, from the first import on, whether or not the codeplug was saved and opened
// between two imports of the file.
TEST_F(SettledReferencesTest, AContactFileThatLeavesTheGroupListsWithoutMembers) {
  Import({{kListContacts, TwiceFixture("contacts.csv")},
          {kListGroupLists, TwiceFixture("group_lists.csv")},
          {kListChannels, TwiceFixture("channels.csv")}});
  ASSERT_EQ(Live().GCallList[0].Valid, 1);
  ASSERT_EQ(Live().Channels[0].GroupID, 1);
  const std::string start = SavedBytes();

  const fs::path contacts =
      fs::path(TZ_SOURCE_DIR) / "tests" / "lists" / "fixtures" / "contacts_without_group_members.csv";
  Import({{kListContacts, contacts}});
  for (std::size_t i : {0u, 1u}) EXPECT_EQ(Live().GCallList[i].Valid, 0) << i;
  for (std::size_t i : {0u, 2u, 6u}) EXPECT_EQ(Live().Channels[i].GroupID, 0) << i;
  const std::vector<std::string>& settled = SettledReferenceLines();
  // The channels that named the first (channels 1 and 3), one line with their count.
  const std::string channels = GetLangTextWith(99165, {GetLangText(12000) + ", field GroupID", "1", "0", "2"});
  EXPECT_NE(std::find(settled.begin(), settled.end(), channels), settled.end()) << testing::PrintToString(settled);
  const std::string once = SavedBytes();

  // Saved, opened and imported again: the same codeplug.
  CurrentFile().CurFileName = (dir_ / "saved.rdt").string();
  TestPrompt().Reset();
  ASSERT_TRUE(Open_FileData(LoadNotice::Silent));
  Import({{kListContacts, contacts}});
  EXPECT_TRUE(SavedBytes() == once) << "the import after a save and open gives another codeplug";

  // Imported twice without a save between, from the start again: the same too.
  CurrentFile().CurFileName = (dir_ / "start.rdt").string();
  WriteText(dir_ / "start.rdt", start);
  ASSERT_TRUE(Open_FileData(LoadNotice::Silent));
  ExpectTheSameTwice({{kListContacts, contacts}}, "contacts without the group lists' members");
  EXPECT_TRUE(SavedBytes() == once) << "an import from the saved start gives another codeplug";
}

}  // namespace
}  // namespace tz::test
