// The program's own export gives back every reference it holds: a record in use by its name
// where a reader finds that record by it, any other slot by its marked number, read back name
// first, then number. Hand-written files (UTF-8 with the byte-order mark, CR LF) of each form,
// then a codeplug holding every form exported and imported back in every language.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "core/record_in_use.h"
#include "core/lang.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "platform/files.h"
#include "tests/common/ref_walk.h"
#include "tests/common/statement_walk.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

namespace fs = std::filesystem;

std::string RefFormsFixture(const std::string& name) {
  return ReadText(fs::path(TZ_SOURCE_DIR) / "tests" / "lists" / "fixtures" / "refs" / name);
}

template <std::size_t N>
void Named(FixedText<N>& f, const std::string& utf8) {
  f.AssignEnded(FromUtf8(utf8));
}
// A record named by a word of the language: the word where its field holds it whole, else a
// name of the same letters cut to a word's end (what an editor would leave).
template <std::size_t N>
void NamedWord(FixedText<N>& f, std::int32_t key) {
  const std::string word = GetLangText(key);
  Named(f, word);
  if (f.Text() != FromUtf8(word)) Named(f, "Word " + std::to_string(key));
}

class RefFormsTest : public ListsTest {
 protected:
  // One import of the files; `repeated`: names repeat in them, and the one question about
  // repeated names is answered "go on, keep them".
  static void ImportFiles(const std::vector<std::pair<int, std::string>>& files, bool repeated = false) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    if (repeated) TestPrompt().Script({Answer::Yes, Answer::No});
    for (const auto& [k, text] : files) {
      ASSERT_TRUE(ImportFromText(k, text, "list.csv"));
      ASSERT_TRUE(Flagged(k)) << k << ": " << testing::PrintToString(Shown());
    }
    ASSERT_TRUE(ApplyImport());
    EXPECT_EQ(Shown().size(), repeated ? 2u : 0u) << testing::PrintToString(Shown());
  }
  static void Channel(std::size_t i, const std::string& name, double rx = 438.5) {
    PutTargetInUse(Live(), RefList::Channels, static_cast<std::int64_t>(i), RefKind::Analog);
    ChannelData& ch = Live().Channels[i];
    Named(ch.Name, name);
    ch.RX_Fre = rx;
  }
  static void Contact(std::size_t i, const std::string& name, std::int32_t id) {
    PutTargetInUse(Live(), RefList::Contacts, static_cast<std::int64_t>(i), RefKind::Group);
    Named(Live().Contacts[i].Name, name);
    Live().Contacts[i].Code = id;
  }
  // The cells of line `line` (1 the first record) of the export of list k.
  static std::string ExportedLine(int k, std::size_t line) {
    const std::vector<std::string> lines = ExportLines(k);
    return line < lines.size() ? lines[line] : std::string();
  }
};

// A roaming zone's member that names a roaming channel not in use.
TEST_F(RefFormsTest, ARoamingZoneMemberNotInUseComesBackByItsNumber) {
  ClearRefList(Live(), RefList::RoamChannels);
  ClearRefList(Live(), RefList::RoamZones);
  PutTargetInUse(Live(), RefList::RoamChannels, 0, RefKind::Any);
  PutTargetInUse(Live(), RefList::RoamChannels, 2, RefKind::Any);
  Named(Live().RoamChannels[0].WCName, "Hill");
  Named(Live().RoamChannels[2].WCName, "Town");
  ImportFiles({{kListRoamZones, RefFormsFixture("roam_zone_member_not_in_use.csv")}});
  const Cur_RomaZones& z = Live().RoamZones[0];
  ASSERT_EQ(z.RomaCH_Count, 3);
  EXPECT_EQ((std::vector<int>{z.RomaCH_Index[0], z.RomaCH_Index[1], z.RomaCH_Index[2]}), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(ExportedLine(kListRoamZones, 1), Line({"1", "Hills", "Hill|#2|Town"}));
}

// A scan list's priority channel named like one of the two fixed choices, in every language:
// written by its number, read back as the channel; the fixed words still name the choices.
TEST_F(RefFormsTest, APriorityChannelNamedLikeAFixedChoiceComesBackByItsNumber) {
  ClearRefList(Live(), RefList::Channels);
  Channel(0, "Plain");
  Channel(2, "Off");
  Channel(3, "Current Channel");
  ImportFiles({{kListScanLists, RefFormsFixture("priority_channels_named_off.csv")}});
  EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_PriorityCH1, 2 + 2);
  EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_PriorityCH2, 3 + 2);
  EXPECT_EQ(Live().ScanLists[1].ScanSet.Scn_PriorityCH1, 0);
  EXPECT_EQ(Live().ScanLists[1].ScanSet.Scn_PriorityCH2, 1);
  for (int lang = 1; lang <= 5; ++lang) {
    SCOPED_TRACE("language " + std::to_string(lang));
    SetLanguage(lang);
    Named(Live().Channels[2].Name, GetLangText(2430));
    Named(Live().Channels[3].Name, GetLangText(10320));
    const std::string exported = ListFileBytes(kListScanLists);
    Live().ScanLists[0].ScanSet.Scn_PriorityCH1 = 0;
    Live().ScanLists[0].ScanSet.Scn_PriorityCH2 = 0;
    Live().ScanLists[1].ScanSet.Scn_PriorityCH1 = 4;
    ImportFiles({{kListScanLists, exported}});
    EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_PriorityCH1, 2 + 2);
    EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_PriorityCH2, 3 + 2);
    EXPECT_EQ(Live().ScanLists[1].ScanSet.Scn_PriorityCH1, 0);
    EXPECT_EQ(Live().ScanLists[1].ScanSet.Scn_PriorityCH2, 1);
  }
}

// A hot key's contact named like the none word, in every language, and one not in use:
// written by their numbers, read back as the contacts; the none word still names none.
TEST_F(RefFormsTest, AHotKeysContactNamedNoneComesBackByItsNumber) {
  ClearRefList(Live(), RefList::Contacts);
  Contact(0, "Plain", 10);
  Contact(2, "None", 12);
  ImportFiles({{kListHotKeys, RefFormsFixture("hot_key_contact_named_none.csv")}});
  const auto& keys = Live().RadioData.OneKeyData.OneKeys;
  EXPECT_EQ(keys[0].CallList, 3);
  EXPECT_EQ(keys[1].CallList, 0);
  EXPECT_EQ(keys[2].CallList, 301);
  for (int lang = 1; lang <= 5; ++lang) {
    SCOPED_TRACE("language " + std::to_string(lang));
    SetLanguage(lang);
    Named(Live().Contacts[2].Name, GetLangText(30350));
    const std::string exported = ListFileBytes(kListHotKeys);
    for (OneKeyEntry& k : Live().RadioData.OneKeyData.OneKeys) k.CallList = 7;
    ImportFiles({{kListHotKeys, exported}});
    EXPECT_EQ(keys[0].CallList, 3);
    EXPECT_EQ(keys[1].CallList, 0);
    EXPECT_EQ(keys[2].CallList, 301);
  }
}

// A name with a blank at its start, inside its quotes in a hand-written file with a blank after
// its commas: the contact keeps it, and the references to it name it by its number (a cell
// read where the blank stood outside quotes would lose it).
TEST_F(RefFormsTest, ANameWithABlankAtItsStartComesBackWithItAndIsNamedByItsNumber) {
  ImportFiles({{kListContacts, RefFormsFixture("contact_with_leading_blank.csv")}});
  EXPECT_EQ(Live().Contacts[1].Name.View(), CpView(" Bob"_cp));
  ImportFiles({{kListChannels, RefFormsFixture("channel_naming_leading_blank.csv")}});
  EXPECT_EQ(Live().Channels[0].Name.View(), CpView(" Lead"_cp));
  EXPECT_EQ(Live().Channels[0].Call_ID, 1);
  EXPECT_EQ(Live().Channels[1].Call_ID, 0);
  // Exported and read back: the same.
  const std::string contacts = ListFileBytes(kListContacts), channels = ListFileBytes(kListChannels);
  EXPECT_NE(ExportedLine(kListContacts, 2).find("\" Bob\""), std::string::npos) << ExportedLine(kListContacts, 2);
  EXPECT_NE(ExportedLine(kListChannels, 1).find("\"#2\""), std::string::npos) << ExportedLine(kListChannels, 1);
  Live().Channels[0].Call_ID = 0;
  Named(Live().Contacts[1].Name, "Bob");
  ImportFiles({{kListContacts, contacts}, {kListChannels, channels}});
  EXPECT_EQ(Live().Contacts[1].Name.View(), CpView(" Bob"_cp));
  EXPECT_EQ(Live().Channels[0].Call_ID, 1);
  EXPECT_EQ(Live().Channels[1].Call_ID, 0);
}

// A group list's member that names the second of two contacts of one name.
TEST_F(RefFormsTest, AGroupMemberNamingTheSecondOfTwoContactsOfOneNameComesBackByItsNumber) {
  ClearRefList(Live(), RefList::Contacts);
  Contact(1, "Twin", 21);
  Contact(2, "Twin", 22);
  ImportFiles({{kListGroupLists, RefFormsFixture("group_member_second_of_two.csv")}});
  const GroupCallS_64& g = Live().GCallList[0];
  ASSERT_EQ(g.G_Count, 2);
  EXPECT_EQ(g.G_Call[0], 1);
  EXPECT_EQ(g.G_Call[1], 2);
  EXPECT_EQ(ExportedLine(kListGroupLists, 1), Line({"1", "Twins", "Twin|#3"}));
}

// The names of the records the references name, as stored.
std::vector<std::string> RecordNames(const Codeplug& cp) {
  std::vector<std::string> out;
  const auto add = [&](const char* list, const auto& t, auto name) {
    for (std::size_t i = 0; i < t.Head().size(); ++i)
      if (InUse(t.Head()[i])) out.push_back(std::string(list) + " " + std::to_string(i + 1) + " '" +
                                            std::string(name(t.Head()[i]).View().Bytes()) + "'");
  };
  add("channel", cp.Channels, [](const auto& r) -> const auto& { return r.Name; });
  add("radio ID", cp.SelfCode, [](const auto& r) -> const auto& { return r.Name; });
  add("zone", cp.Zones, [](const auto& r) -> const auto& { return r.ZoneName; });
  add("scan list", cp.ScanLists, [](const auto& r) -> const auto& { return r.Name; });
  add("contact", cp.Contacts, [](const auto& r) -> const auto& { return r.Name; });
  add("group list", cp.GCallList, [](const auto& r) -> const auto& { return r.G_Name; });
  add("roaming channel", cp.RoamChannels, [](const auto& r) -> const auto& { return r.WCName; });
  add("roaming zone", cp.RoamZones, [](const auto& r) -> const auto& { return r.Name; });
  return out;
}

// A codeplug whose references hold every form: slots not in use, records named like the
// none and fixed words of the language, names with a blank at their start, second records
// of one name. Every list exported and imported back together gives every reference and
// every name back, in each language.
TEST_F(RefFormsTest, EveryListOfACodeplugHoldingEveryReferenceFormComesBack) {
  for (int lang = 1; lang <= 5; ++lang) {
    SCOPED_TRACE("language " + std::to_string(lang));
    SetLanguage(lang);
    ASSERT_TRUE(InitAllData());
    MakeSweepBase(Live());
    Codeplug& cp = Live();
    // Records: channels, contacts, lists and roaming channels, some named like words.
    Channel(2, "", 439.0);
    NamedWord(cp.Channels[2].Name, 2430);
    Channel(3, "", 439.5);
    NamedWord(cp.Channels[3].Name, 10320);
    Channel(4, " Lead", 440.0);
    Channel(5, "Twin", 440.5);
    Channel(6, "Twin", 441.0);
    Contact(1, " Bob", 31);
    Contact(2, "Twin", 32);
    Contact(3, "Twin", 33);
    Contact(4, "", 34);
    NamedWord(cp.Contacts[4].Name, 30350);
    PutTargetInUse(cp, RefList::ScanLists, 1, RefKind::Any);
    NamedWord(cp.ScanLists[1].Name, 20089);
    PutTargetInUse(cp, RefList::GroupLists, 1, RefKind::Any);
    PutTargetInUse(cp, RefList::GroupLists, 2, RefKind::Any);
    Named(cp.GCallList[1].G_Name, "Dup");
    Named(cp.GCallList[2].G_Name, "Dup");
    PutTargetInUse(cp, RefList::RoamChannels, 2, RefKind::Any);
    Named(cp.RoamChannels[2].WCName, "Roam 1");  // as the sweep's first
    PutTargetInUse(cp, RefList::RoamZones, 1, RefKind::Any);
    NamedWord(cp.RoamZones[1].Name, 20050);
    // References of every form.
    ChannelData& ch = cp.Channels[4];
    ch.Call_ID = 300;   // not in use
    ch.Own_ID = 7;      // not in use
    ch.ScanList = 1;    // named like none
    ch.GroupID = 3;     // the second "Dup"
    ch.CurRoamZone = 2; // named like off
    ch.DTMFCode = 9;
    cp.RadioData.DTMFData.DTMFEncInfo[9].Length = 0;
    cp.Channels[5].Call_ID = 1;  // " Bob"
    cp.Channels[6].Call_ID = 3;  // the second "Twin"
    zones& z = cp.Zones[0];
    z.CH_Count = 4;
    z.CH_Index[1] = 2;
    z.CH_Index[2] = 6;
    z.CH_Index[3] = 100;
    z.CurWorkCH = 6;
    z.CurWorkCH_Sub = 100;
    ScanList& s = cp.ScanLists[0];
    s.CH_Count = 3;
    s.CH_Index[1] = 2;
    s.CH_Index[2] = 3;
    s.ScanSet.Scn_PriorityCH1 = 2 + 2;
    s.ScanSet.Scn_PriorityCH2 = 3 + 2;
    GroupCallS_64& g = cp.GCallList[0];
    g.G_Count = 3;
    g.G_Call[0] = 1;
    g.G_Call[1] = 3;
    g.G_Call[2] = 500;
    Cur_RomaZones& rz = cp.RoamZones[0];
    rz.RomaCH_Count = 3;
    rz.RomaCH_Index[1] = 1;
    rz.RomaCH_Index[2] = 2;
    auto& keys = cp.RadioData.OneKeyData.OneKeys;
    keys[0].CallAttr = 2;
    keys[0].CallList = 5;    // the contact named like none
    keys[1].CallAttr = 2;
    keys[1].CallList = 301;  // not in use
    keys[2].CallAttr = 2;
    keys[2].CallList = 4;    // the second "Twin"
    cp.RadioData.OneKeyData.QiuckCall[0] = QuickCallEntry{1, 10};  // a DTMF code not in use
    // The alarm's channels as the editors keep them.
    SettleEveryReference(cp);
    const auto references = AllReferences(cp);
    const auto names = RecordNames(cp);

    std::vector<std::pair<int, std::string>> files;
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListOf(k)) files.emplace_back(k, ListFileBytes(k));
    ImportFiles(files, true);
    EXPECT_EQ(MissingReferencesText(), "");
    EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
    EXPECT_EQ(RecordNames(Live()), names);
    const auto after = AllReferences(Live());
    ASSERT_EQ(after.size(), references.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], references[i]);
  }
}

}  // namespace
}  // namespace tz::test
