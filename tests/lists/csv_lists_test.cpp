// The lists of channels, radio IDs, zones, scan lists, address book, contacts, SMS, FM and
// AM channels, offsets and group lists: their cells, their apply steps and round trips.
#include <gtest/gtest.h>

#include "core/codeplug.h"
#include "core/fields.h"
#include "core/formatters.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "lists/import_conflicts.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

std::string T2(std::int32_t a, std::int32_t b) { return T(a) + " " + T(b); }

class CsvListsTest : public ListsTest {
 protected:
  // Reads one file of list k from its lines (CR LF) as an import of that list alone would.
  static bool Read(int k, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return ImportFromText(k, text, "list.csv");
  }
  static bool ReadAndApply(int k, const std::vector<std::string>& lines) {
    StartImport();
    ResetImportState();
    return Read(k, lines) && ApplyImport();
  }
  static ChannelData& Ch(std::size_t i) { return Live().Channels[i]; }
  static void SetChannel(std::size_t i, std::string_view name, double rx, std::int16_t type = 0) {
    ChannelData& c = Ch(i);
    c.Valid = 1;
    c.Name.Assign(CpBytes(name));
    c.RX_Fre = rx;
    c.Dup = 0;
    c.Offset_Fre = 0;
    c.Type = type;
  }
  static void ClearChannels() {
    for (std::size_t i = 0; i < kChannelCount; ++i) Ch(i).Valid = 0;
  }
  static void SetContact(std::size_t i, std::string_view name, std::int32_t id, std::int16_t type) {
    Contacts& c = Live().Contacts[i];
    c.Valid = 1;
    c.Name.Assign(CpBytes(name));
    c.Code = id;
    c.Call_Type = type;
  }
  static std::string ChannelHeader() {
    return Line({T(10000), T(20001), T(20010), T(10002), T(20020), T(20023), T(20024), T(20025), T(20034), T(20035)});
  }
  // A channel line: number, name, receive and transmit frequency, type text, tones,
  // contact, colour code and slot.
  static std::string ChannelLine(int no, const std::string& name, const std::string& rx,
                                 const std::string& type = "", const std::string& rxTone = "",
                                 const std::string& contact = "", const std::string& cc = "1",
                                 const std::string& slot = "1") {
    return Line({std::to_string(no), name, rx, rx, type, rxTone, "", contact, cc, slot});
  }
};

TEST_F(CsvListsTest, ToneAndTypeCellsOfAChannel) {
  struct Case {
    std::string cell;
    std::int16_t type, ctcss, dcs, custom;
  };
  const std::vector<Case> cases = {{"67", 1, 1, 0, -1},     {"123.4", 1, 51, 0, 1234}, {"D023I", 2, 0, 531, -1},
                                    {"D023N", 2, 0, 19, -1}, {"D23", 2, 0, 19, -1},    {"", 0, 0, 0, -1},
                                    {T(10050), 0, 0, 0, -1}};
  for (const Case& c : cases) {
    // A channel new to the list each time: one the file names again keeps the codes of the
    // other tone kinds, which its cells do not carry.
    ClearChannels();
    ASSERT_TRUE(ReadAndApply(kListChannels, {ChannelHeader(), ChannelLine(1, "A", "430", T(20054), c.cell)}))
        << c.cell;
    EXPECT_EQ(Ch(0).Dec_Type, c.type) << c.cell;
    EXPECT_EQ(Ch(0).Dec_CTCSS, c.ctcss) << c.cell;
    EXPECT_EQ(Ch(0).Dec_DCS, c.dcs) << c.cell;
    if (c.custom >= 0) EXPECT_EQ(Ch(0).Define_CTCSS, c.custom) << c.cell;
    EXPECT_EQ(Ch(0).Type, 1);
  }
  // A tone written otherwise is refused, not taken as no tone.
  for (const char* bad : {"d023I", "D089", "D0231", "88,5", "tone"}) {
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    ASSERT_TRUE(Read(kListChannels, {ChannelHeader(), ChannelLine(1, "A", "430", T(20054), bad)})) << bad;
    EXPECT_FALSE(Flagged(kListChannels)) << bad;
  }
  // So is a type no choice has (it was taken as the type of the rest).
  StartImport();
  ResetImportState();
  TestPrompt().Reset();
  ASSERT_TRUE(Read(kListChannels, {ChannelHeader(), ChannelLine(1, "A", "430", "unknown")}));
  EXPECT_FALSE(Flagged(kListChannels));
}

// The alarm channels name memory channels of their kind: a channel file gives each the
// channel of its name and kind, wherever the file numbers it; one whose name the file gives
// no channel of its kind takes the first memory channel in use of its kind (never a VFO
// channel), or 0 when there is none, and says so where that changes it.
TEST_F(CsvListsTest, ChannelFileOfThreeRecordsKeepsTheVfoChannelsAndMovesTheAlarmChannels) {
  ClearChannels();
  for (Contacts& c : Live().Contacts) c.Valid = 0;
  SetContact(0, "First", 1, 1);
  SetContact(2, "Third", 3, 1);
  SetChannel(0, "Ana", 430, 0);
  SetChannel(1, "Digi", 431, 1);
  SetChannel(kMemoryChannelCount, "VfoA", 435, 1);
  Ch(kMemoryChannelCount).Call_ID = 2;
  Ch(kMemoryChannelCount).CC = 7;
  alert_Information& alarm = Live().RadioData.alert_Information;
  alarm.AnaChan = 0;
  alarm.DigiChan = 1;
  const ChannelData vfoB = Ch(kMemoryChannelCount + 1);

  // "Ana" moves to record 3; "Digi" is analog now, and the digital alarm takes the first
  // digital channel, which is record 2: its number stays, and nothing is said.
  ASSERT_TRUE(ReadAndApply(kListChannels, {ChannelHeader(), ChannelLine(1, "Digi", "431", T(20053)),
                                           ChannelLine(2, "X", "440", T(20054)),
                                           ChannelLine(3, "Ana", "430", T(20053))}));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_GT(Ch(i).Valid, 0);
  for (std::size_t i = 3; i < kMemoryChannelCount; ++i) ASSERT_EQ(Ch(i).Valid, 0) << i;
  EXPECT_EQ(Ch(kMemoryChannelCount).Name.Text(), "VfoA"_cp);
  EXPECT_EQ(Ch(kMemoryChannelCount).CC, 7);
  EXPECT_EQ(Ch(kMemoryChannelCount).Call_ID, 2) << "the VFO keeps its contact";
  EXPECT_EQ(Ch(kMemoryChannelCount + 1).RX_Fre, vfoB.RX_Fre);
  EXPECT_EQ(alarm.AnaChan, 2);
  EXPECT_EQ(alarm.DigiChan, 1);
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});

  // "Ana" stays record 3; "X" is gone, and the digital alarm takes record 1, digital now (the
  // VFO channels are none).
  ASSERT_TRUE(ReadAndApply(kListChannels, {ChannelHeader(), ChannelLine(1, "Digi", "431", T(20054)),
                                           ChannelLine(3, "Ana", "430", T(20053)),
                                           ChannelLine(4001, "NewVfo", "433", T(20054))}));
  EXPECT_EQ(Ch(kMemoryChannelCount).Name.Text(), "NewVfo"_cp);
  EXPECT_EQ(alarm.AnaChan, 2);
  EXPECT_EQ(alarm.DigiChan, 0);
  EXPECT_EQ(SettledReferenceLines(), (std::vector<std::string>{GetLangText(12026) + ", field DigiChan: 1 -> 0"}));

  // No digital memory channel at all: 0, said where it changes.
  alarm.DigiChan = 0;
  ASSERT_TRUE(ReadAndApply(kListChannels, {ChannelHeader(), ChannelLine(2, "Ana", "430", T(20053))}));
  EXPECT_EQ(alarm.AnaChan, 1);
  EXPECT_EQ(alarm.DigiChan, 0);
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
}

// A contact file alone gives a channel the contact of its contact's name and call type, the
// second of two such the second, wherever the file numbers them; a slot not in use keeps its
// number; a channel whose contact the file leaves out takes the first contact in use, listed.
TEST_F(CsvListsTest, AContactFileMovesTheChannelsContactsByName) {
  for (Contacts& c : Live().Contacts) c.Valid = 0;
  SetContact(0, "Grp", 9, 1);
  SetContact(5, "Grp", 10, 1);
  SetContact(7, "Solo", 11, 0);
  ClearChannels();
  SetChannel(0, "A", 430, 1);
  SetChannel(1, "B", 430, 1);
  SetChannel(2, "C", 430, 1);
  Ch(0).Call_ID = 5;  // the second "Grp"
  Ch(1).Call_ID = 8;  // a slot not in use, which the radio keeps
  Ch(2).Call_ID = 7;
  const std::vector<std::string> header = {Line({T(10500), "Radio ID", "Name", T(10505)})};
  TestPrompt().Script({Answer::Yes, Answer::No});  // go on at the repeated name, keep it
  ASSERT_TRUE(ReadAndApply(kListContacts, {header[0], Line({"1", "9", "Grp", T(20551)}),
                                           Line({"2", "10", "Grp", T(20551)}), Line({"4", "11", "Solo", T(20550)})}));
  EXPECT_EQ(Ch(0).Call_ID, 1);
  EXPECT_EQ(Ch(1).Call_ID, 8);
  EXPECT_EQ(Ch(2).Call_ID, 3);
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
  ASSERT_TRUE(ReadAndApply(kListContacts, {header[0], Line({"3", "12", "Other", T(20551)})}));
  EXPECT_EQ(Ch(0).Call_ID, 2);
  EXPECT_EQ(Ch(1).Call_ID, 8);
  EXPECT_EQ(Ch(2).Call_ID, 2);
  const std::string channels = GetLangText(12000);
  EXPECT_EQ(SettledReferenceLines(), (std::vector<std::string>{channels + ", record 1, field Call_ID: 1 -> 2",
                                                                channels + ", record 3, field Call_ID: 3 -> 2"}));
  // A file without a name column would leave every channel unused: it is refused.
  TestPrompt().Reset();
  ASSERT_TRUE(ReadAndApply(kListChannels, {Line({T(10000), T(20010)}), Line({"1", "430"})}));
  EXPECT_FALSE(Flagged(kListChannels));
  EXPECT_EQ(Ch(0).Valid, 1);
}

TEST_F(CsvListsTest, ZoneMembersAndWorkChannels) {
  ClearChannels();
  SetChannel(0, "A", 430);
  SetChannel(1, "B", 431);
  SetChannel(2, "C", 432);
  SetChannel(3, "Outside", 433);
  for (zones& z : Live().Zones) z.Valid = 0;
  Live().Zones[4].Valid = 1;
  Live().Zones[4].ZoneName.Assign("Old");
  Live().RadioData.option.Work_Zone1 = 4;
  const std::string header = Line({T(10200), T(20211), T(20202), T(20221), T(20222)});
  ASSERT_TRUE(ReadAndApply(kListZones, {header, Line({"1", "Z", "A|B||C", "Outside", "C"})}));
  const zones& z = Live().Zones[0];
  ASSERT_EQ(z.CH_Count, 3);
  EXPECT_EQ((std::vector<int>{z.CH_Index[0], z.CH_Index[1], z.CH_Index[2], z.CH_Index[3]}),
            (std::vector<int>{0, 1, 2, -1}));
  EXPECT_EQ(z.CurWorkCH, 0) << "searched among the zone's members only";
  EXPECT_EQ(z.CurWorkCH_Sub, 2);
  EXPECT_EQ(Live().Zones[4].Valid, 0);
  EXPECT_EQ(Live().RadioData.option.Work_Zone1, 0);

  // A scan list over the same channels, then channels renamed: both become unused.
  ASSERT_TRUE(ReadAndApply(kListScanLists, {Line({T(10300), T(20301), T(20303), T(2404), T(2405)}),
                                            Line({"1", "S", "A|C", "", T(10320)})}));
  const ScanList& s = Live().ScanLists[0];
  ASSERT_EQ(s.CH_Count, 2);
  EXPECT_EQ(s.ScanSet.Scn_PriorityCH1, 0) << "an empty priority channel names none";
  EXPECT_EQ(s.ScanSet.Scn_PriorityCH2, 1);
  ASSERT_TRUE(ReadAndApply(kListScanLists, {Line({T(10300), T(20301), T(20303)}), Line({"1", "S", "B"})}));
  EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_PriorityCH1, 0) << "without the column: the list named again keeps its own";
  EXPECT_EQ(Live().ScanLists[0].ScanSet.Scn_PriorityCH2, 1);
  // A channel file that keeps channel "A" (first again) and names the others anew: the zone
  // keeps "A" and its A channel, its B channel takes the first member; the scan list loses
  // its only member, and with it its use.
  ASSERT_TRUE(ReadAndApply(kListChannels, {ChannelHeader(), ChannelLine(1, "New", "431"), ChannelLine(2, "A", "430")}));
  EXPECT_EQ(Live().Zones[0].Valid, 1);
  EXPECT_EQ(z.CH_Count, 1);
  EXPECT_EQ(z.CH_Index[0], 1);
  EXPECT_EQ(z.CH_Index[1], -1);
  EXPECT_EQ(z.CurWorkCH, 1);
  EXPECT_EQ(z.CurWorkCH_Sub, 1) << "the first member";
  EXPECT_EQ(Live().ScanLists[0].Valid, 0);
  const std::string zone = GetLangText(12002) + ", record 1, field ", scan = GetLangText(12003) + ", record 1, field ";
  EXPECT_EQ(SettledReferenceLines(),
            (std::vector<std::string>{zone + "CH_Index[2]: 1 -> -1", zone + "CH_Index[3]: 2 -> -1",
                                      scan + "CH_Index[1]: 1 -> -1",
                                      EmptiedLine(GetLangText(12003) + ", record 1", "S"),
                                      zone + "CurWorkCH_Sub: 2 -> 1"}));
}

TEST_F(CsvListsTest, SameNameModeMatchesByFrequenciesAndIds) {
  Settings().SameNameMode = 1;
  ClearChannels();
  SetChannel(0, "A", 430);
  SetChannel(1, "A", 431);
  SetChannel(2, "B", 432);
  const std::string zoneHeader = Line({T(10200), T(20211), T(20202), T2(20202, 99014), T2(20202, 99015),
                                       T(20221), T2(20221, 99014), T2(20221, 99015)});
  // The second A by its frequencies; B without frequencies is dropped; the work channel is
  // the member of matching name and frequencies.
  ASSERT_TRUE(ReadAndApply(kListZones, {zoneHeader, Line({"1", "Z", "A|B", "431", "431", "A", "431", "431"})}));
  const zones& z = Live().Zones[0];
  ASSERT_EQ(z.CH_Count, 1);
  EXPECT_EQ(z.CH_Index[0], 1);
  EXPECT_EQ(z.CurWorkCH, 1);

  for (Contacts& c : Live().Contacts) c.Valid = 0;
  SetContact(0, "G", 1, 1);
  SetContact(1, "G", 2, 1);
  ASSERT_TRUE(ReadAndApply(kListGroupLists, {Line({T(11500), T(11501), T(11503), T2(11503, 20510)}),
                                             Line({"1", "L", "G", "2"})}));
  EXPECT_EQ(Live().GCallList[0].G_Call[0], 1);
  // Channels: the contact's radio ID picks between contacts of one name.
  ASSERT_TRUE(ReadAndApply(kListChannels, {Line({T(10000), T(20001), T(20010), T(20025), T2(20025, 20510)}),
                                           Line({"1", "A", "430", "G", "2"})}));
  EXPECT_EQ(Ch(0).Call_ID, 1);
}

TEST_F(CsvListsTest, RadioIdsAddressBookAndContacts) {
  ASSERT_TRUE(ReadAndApply(kListAddressBook, {Line({T(10400), T(10401), T(10402)}), Line({"1", "12345", "Home"}),
                                              Line({"2", "12345678901234", "Long"})}));
  EXPECT_EQ(Live().CBs[0].Num, 5);
  EXPECT_EQ(Live().CBs[0].CallID.Text().Bytes().substr(0, 5), "12345");
  EXPECT_EQ(Live().CBs[1].Num, 14);
  // A longer number would be dialled cut: it is refused.
  StartImport();
  ResetImportState();
  EXPECT_TRUE(Read(kListAddressBook, {Line({T(10400), T(10401), T(10402)}), Line({"1", "123456789012345", "Long"})}));
  EXPECT_FALSE(Flagged(kListAddressBook));

  // English and language titles mixed; a 20-character name keeps 16; the friend ring text, which
  // both lists write for a friend's online alert and read back as the online alert.
  const std::string header = Line({T(10500), "Name", T(10501), T(10502), T(10505)});
  ASSERT_TRUE(ReadAndApply(kListContacts, {header, Line({"1", "ABCDEFGHIJKLMNOPQRST", "77", T(20558), T(20551)})}));
  EXPECT_EQ(std::string(Live().Contacts[0].Name.Raw().Bytes()), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(Live().Contacts[0].Code, 77);
  EXPECT_EQ(Live().Contacts[0].Ring, 2);
  ASSERT_TRUE(ReadAndApply(kListDmrIds, {header, Line({"1", "X", "77", T(20558), T(20550)})}));
  EXPECT_EQ(Live().DigitContacts[0].Ring, 2);
}

TEST_F(CsvListsTest, FriendMarksSurviveADmrIdImport) {
  const std::string header = Line({T(10500), "Radio ID", "Callsign", "Name"});
  ASSERT_TRUE(ReadAndApply(kListDmrIds, {header, Line({"1", "100", "AA1", "Ann"}), Line({"2", "200", "BB2", "Bob"})}));
  Live().DigitContacts[0].MyFriend = 1;
  Live().DigitContacts[1].MyFriend = 1;
  ASSERT_TRUE(ReadAndApply(kListDmrIds, {header, Line({"1", "200", "BB9", "Bob"}), Line({"5", "100", "AA1", "Ann"})}));
  EXPECT_EQ(Live().DigitContacts[0].MyFriend, 0) << "a changed call sign drops the mark";
  EXPECT_EQ(Live().DigitContacts[4].MyFriend, 1) << "the same friend at another record";
  // The file keeps the number and radio ID of a friend whose call sign it changes: the fields it
  // has no column for stay, and the mark goes all the same.
  Live().DigitContacts[4].Ring = 2;
  ASSERT_TRUE(ReadAndApply(kListDmrIds, {header, Line({"5", "100", "AA9", "Ann"})}));
  EXPECT_EQ(Live().DigitContacts[4].Ring, 2) << "no column for it: it stays";
  EXPECT_EQ(Live().DigitContacts[4].MyFriend, 0) << "a changed call sign drops the mark";
  // A list of another source numbers other contacts alike: a line whose radio ID is another
  // record's gives a contact of its own, which keeps nothing of the record it replaces.
  Live().DigitContacts[4].Call_Type = 1;
  ASSERT_TRUE(ReadAndApply(kListDmrIds, {header, Line({"5", "999", "ZZ9", "Zed"})}));
  EXPECT_EQ(Live().DigitContacts[4].Ring, 0);
  EXPECT_EQ(Live().DigitContacts[4].Call_Type, 0);
}

TEST_F(CsvListsTest, OffsetsFmSmsAndAmChannels) {
  const std::string header = Line({T(11800), T(11801)});
  Live().AutoRepFreqs[2] = 0.6;
  Live().RadioData.option.UhfAutoRep = 3;
  ASSERT_TRUE(ReadAndApply(kListAutoRepOffsets, {header, Line({"1", "5.00000 MHz"}), Line({"7", "600.00 KHz"})}));
  EXPECT_DOUBLE_EQ(Live().AutoRepFreqs[0], 5);
  EXPECT_DOUBLE_EQ(Live().AutoRepFreqs[6], 0.6);
  EXPECT_EQ(Live().RadioData.option.UhfAutoRep, 7) << "the offset of the same value";
  EXPECT_EQ(SettledReferenceLines(), std::vector<std::string>{});
  ASSERT_TRUE(ReadAndApply(kListAutoRepOffsets, {header, Line({"7", "5.00000 MHz"})}));
  EXPECT_EQ(Live().RadioData.option.UhfAutoRep, 0) << "0.6 MHz is gone";
  EXPECT_EQ(SettledReferenceLines().size(), 1u);
  StartImport();
  ResetImportState();
  EXPECT_TRUE(Read(kListAutoRepOffsets, {header, Line({"1", "5"})}));
  EXPECT_FALSE(Flagged(kListAutoRepOffsets)) << "a bare number ends the file";
  // The most an entry holds, in either unit, and 0, an entry not set.
  ASSERT_TRUE(ReadAndApply(kListAutoRepOffsets, {header, Line({"1", "90.00000 MHz"}), Line({"2", "90000.00 KHz"}),
                                                 Line({"3", "0 MHz"}), Line({"4", "1.00 KHz"})}));
  EXPECT_DOUBLE_EQ(Live().AutoRepFreqs[0], 90);
  EXPECT_DOUBLE_EQ(Live().AutoRepFreqs[1], 90);
  EXPECT_EQ(Live().AutoRepFreqs[2], 0.0);
  EXPECT_DOUBLE_EQ(Live().AutoRepFreqs[3], 0.001);

  ASSERT_TRUE(ReadAndApply(kListFmChannels, {Line({T(11300), T(11301), T(11302)}), Line({"1", "88.5", T(21350)}),
                                             Line({"2", "", T(21351)}), Line({"3", "90", ""})}));
  EXPECT_EQ(Live().FmChannels[0].Scan, 0);
  EXPECT_EQ(Live().FmChannels[1].Valid, 0);
  EXPECT_EQ(Live().FmChannels[2].Scan, 1);  // an empty cell: the value of the rest
  StartImport();
  ResetImportState();
  EXPECT_TRUE(Read(kListFmChannels, {Line({T(11300), T(11301), T(11302)}), Line({"3", "90", "any"})}));
  EXPECT_FALSE(Flagged(kListFmChannels)) << "a word no choice has";

  ASSERT_TRUE(ReadAndApply(kListSms, {Line({T(11200), T(11204)}), Line({"2", "Hello"})}));
  EXPECT_EQ(Live().PreSMS[0].Valid, 0);
  EXPECT_EQ(Live().PreSMS[1].Context.Text(), "Hello"_cp);

  for (AmChannelData& a : Live().AmChannels) a.Valid = 0;
  for (int n : {1, 5, 9}) {
    AmChannelData& a = Live().AmChannels[static_cast<std::size_t>(n - 1)];
    a.Valid = 1;
    a.RxFre = 118 + n;
    a.Name.Assign(CpBytes("Air" + std::to_string(n)));
  }
  TempDir dir;
  ASSERT_TRUE(ExportToFile(kListAmChannels, (dir / "am.csv").string()));
  StartImport();
  ResetImportState();
  ASSERT_TRUE(ImportFromFile(kListAmChannels, (dir / "am.csv").string()));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Live().AmChannels[1].Name.Text(), "Air5"_cp);
  EXPECT_EQ(Live().AmChannels[2].RxFre, 127);
  EXPECT_EQ(Live().AmChannels[4].Valid, 0);
  // An import that names fewer channels brings no earlier one back.
  ASSERT_TRUE(ReadAndApply(kListAmChannels, {Line({T(10900), T(10901)}), Line({"1", "120"})}));
  EXPECT_EQ(Live().AmChannels[1].Valid, 0);
}

TEST_F(CsvListsTest, GroupListsInBothLayoutsAndAfterAContactImport) {
  for (Contacts& c : Live().Contacts) c.Valid = 0;
  SetContact(0, "G1", 1, 1);
  SetContact(1, "G2", 2, 1);
  SetContact(2, "G3", 3, 1);
  SetContact(3, "P", 4, 0);
  ASSERT_TRUE(ReadAndApply(kListGroupLists, {Line({T(11500), T(11501), T(11503)}),
                                             Line({"1", "L", " G3 | G1 |G3|P|none"}), Line({"2", "Empty", "||"})}));
  const GroupCallS_64& g = Live().GCallList[0];
  ASSERT_EQ(g.G_Count, 2);
  EXPECT_EQ(g.G_Call[0], 2);
  EXPECT_EQ(g.G_Call[1], 0);
  EXPECT_EQ(g.G_Call[2], -1);
  EXPECT_EQ(Live().GCallList[1].Valid, 0);

  ASSERT_TRUE(ReadAndApply(kListGroupLists, {Line({T(11500), T(11501), T(11516) + "1", T(11516) + " 2"}),
                                             Line({"3", "Cols", "G2", "G1"})}));
  EXPECT_EQ(Live().GCallList[2].G_Count, 2);
  EXPECT_EQ(Live().GCallList[2].G_Call[0], 1);

  // Contacts alone: a member follows the group contact of its name, wherever the file numbers
  // it; one left out (renamed), or made a private call, leaves its list, and a list left
  // without members leaves use.
  ASSERT_TRUE(ReadAndApply(kListContacts, {Line({T(10500), "Radio ID", "Name", T(10505)}),
                                           Line({"1", "2", "G2", T(20551)}), Line({"2", "1", "G1", T(20550)}),
                                           Line({"4", "3", "G3 now", T(20551)})}));
  EXPECT_EQ(Live().GCallList[2].Valid, 1);
  EXPECT_EQ(Live().GCallList[2].G_Count, 1);
  EXPECT_EQ(Live().GCallList[2].G_Call[0], 0);
  EXPECT_EQ(Live().GCallList[2].G_Call[1], -1);
  EXPECT_EQ(Live().GCallList[0].Valid, 0);
}

TEST_F(CsvListsTest, ConflictsOfChannelsAndContacts) {
  TestPrompt().Script({Answer::Yes, Answer::No});
  ASSERT_TRUE(Read(kListChannels, {ChannelHeader(), ChannelLine(1, "A", "430", "", "", "C", "1", "1"),
                                   ChannelLine(2, "A", "431", "", "", "C", "1", "1"),
                                   ChannelLine(3, "A", "430.000", "", "", "C", "1", "1")}));
  ASSERT_EQ(ConflictList().size(), 1u);
  EXPECT_EQ(ConflictList()[0], T(99008) + "," + T(29110) + ":A(" + T(99012) + "3," + T(99012) + "1)");

  // Made unique, the channel's name changes, not the slot cell where its key completed.
  StartImport();
  ResetImportState();
  TestPrompt().Reset();
  TestPrompt().Script({Answer::Yes, Answer::Yes});
  ASSERT_TRUE(Read(kListChannels, {ChannelHeader(), ChannelLine(1, "A", "430", "", "", "C", "1", "2"),
                                   ChannelLine(2, "A", "430", "", "", "C", "1", "2")}));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Ch(1).Name.Text(), "A1"_cp);
  EXPECT_EQ(Ch(1).Slot, 1);

  // The call type is read in the current language as the parser reads it.
  SetLanguage(4);
  StartImport();
  ResetImportState();
  TestPrompt().Reset();
  const std::string header = Line({T(10500), "Radio ID", "Name", T(10505)});
  EXPECT_TRUE(Read(kListContacts, {header, Line({"1", "5", "P", T(20550)}), Line({"2", "5", "G", T(20551)})}));
  EXPECT_TRUE(ConflictList().empty());
  EXPECT_TRUE(Flagged(kListContacts));
  EXPECT_FALSE(Read(kListContacts, {header, Line({"1", "5", "P", T(20551)}), Line({"2", "5", "G", T(20551)})}))
      << "a repeated radio ID and call type stops the import";
  ASSERT_EQ(ConflictList().size(), 1u);
  EXPECT_EQ(ConflictList()[0].substr(0, T(99007).size()), T(99007));
  SetLanguage(1);
}

TEST_F(CsvListsTest, UniqueNamesAndTheConflictListLimit) {
  const std::string header = Line({T(10200), T(20211), T(20202)});
  ASSERT_TRUE(Read(kListZones, {header, Line({"1", "Zone", "A"}), Line({"2", "Zone1", "A"})}));
  EXPECT_EQ(MakeUniqueName(kListZones, "Zone"), "Zone2");
  std::vector<std::string> lines = {header, Line({"1", "A", "x"})};
  for (int n = 1; n <= 9; ++n) lines.push_back(Line({std::to_string(n + 1), "A" + std::to_string(n), "x"}));
  StartImport();
  ResetImportState();
  ASSERT_TRUE(Read(kListZones, lines));
  EXPECT_EQ(MakeUniqueName(kListZones, "A"), "A10");
  ASSERT_TRUE(Read(kListZones, {header, Line({"1", "ABCDEFGHIJKLMNOP", "x"})}));
  EXPECT_EQ(MakeUniqueName(kListZones, "ABCDEFGHIJKLMNOP"), "BCDEFGHIJKLMNOP1");

  ConflictList().clear();
  for (std::size_t i = 0; i < kMaxConflictLines + 1; ++i) AddConflictLine("c");
  EXPECT_EQ(ConflictList().size(), kMaxConflictLines);
}

// Every list of 0 to 8 written and read back gives the same tables. Not compared: fields
// the files do not carry (the channels' Call_ID_Index and reserved bytes, the radio IDs'
// colour code, the zones' reserved bytes, the scan lists' Zone_Index), and the members'
// slots past their count, which the import empties.
TEST_F(CsvListsTest, ListsZeroToEightReadBackWhatTheyWrite) {
  ClearChannels();
  for (Contacts& c : Live().Contacts) c.Valid = 0;
  SetContact(0, "Grp", 91, 1);
  SetContact(1, "Priv", 92, 0);
  Live().SelfCode[0].Valid = 1;
  Live().SelfCode[0].Code = 1234;
  Live().SelfCode[0].Name.Assign("Me");
  SetChannel(0, "A", 430.125, 3);
  Ch(0).Dup = 1;
  Ch(0).Offset_Fre = 5;
  Ch(0).Dec_Type = 1;
  Ch(0).Dec_CTCSS = 51;
  Ch(0).Define_CTCSS = 1234;
  Ch(0).Enc_Type = 2;
  Ch(0).Enc_DCS = 19 + 512;
  Ch(0).Call_ID = 1;
  Ch(0).RepLock = 3;
  Ch(0).Slot = 1;
  Ch(0).CC = 5;
  Ch(0).set_tdma_item_en = 2;
  Ch(0).simplex = 1;
  Ch(0).TDMA = 1;
  Ch(0).ChannelAlias = 1;
  SetChannel(1, "B", 145.5, 0);
  // Asymmetries of the cells: a tone other than DCS reads back with DCS code 0, and a
  // transmit frequency equal to the receive one reads back as Offset_Fre = RX_Fre.
  Ch(0).Dec_DCS = 0;
  Ch(1).Dec_DCS = 0;
  Ch(1).Enc_DCS = 0;
  Ch(1).Offset_Fre = 145.5;
  Ch(1).Call_ID = 0;
  Ch(1).set_tdma_item_en = 1;
  Ch(1).simplex = 0;
  Ch(1).TDMA = 0;
  Ch(1).Own_ID = 0;
  for (zones& z : Live().Zones) z.Valid = 0;
  zones& z = Live().Zones[0];
  z.Valid = 1;
  z.ZoneName.Assign("Z");
  z.CH_Count = 2;
  z.CH_Index.fill(-1);
  z.CH_Index[0] = 1;
  z.CH_Index[1] = 0;
  z.CurWorkCH = 0;
  z.CurWorkCH_Sub = 1;
  z.ZoneHide = 1;
  for (ScanList& s : Live().ScanLists) s.Valid = 0;
  ScanList& s = Live().ScanLists[0];
  s.Valid = 1;
  s.Name.Assign("S");
  s.CH_Count = 1;
  s.CH_Index.fill(-1);
  s.CH_Index[0] = 1;
  s.ScanSet.Scn_PriorityCh = 3;
  s.ScanSet.Scn_PriorityCH1 = 3;
  s.ScanSet.Scn_PriorityCH2 = 1;
  s.ScanSet.Scn_RevertCh = 6;
  s.ScanSet.Scn_DwellTime = 25;
  Ch(0).ScanList = 0;
  Ch(1).ScanList = 255;
  for (GroupCallS_64& g : Live().GCallList) g.Valid = 0;
  GroupCallS_64& g = Live().GCallList[0];
  g.Valid = 1;
  g.G_Name.Assign("L");
  g.G_Count = 1;
  g.G_Call.fill(-1);
  g.G_Call[0] = 0;
  Ch(0).GroupID = 1;
  Ch(1).GroupID = 0;
  // The roaming zone goes by name, in its own column after the offset.
  Live().RoamChannels[0].Valid = 1;
  Live().RoamChannels[0].WCName.Assign("RC");
  Cur_RomaZones& rz = Live().RoamZones[1];
  rz.Valid = 1;
  rz.Name.Assign("RZ");
  rz.RomaCH_Count = 1;
  rz.RomaCH_Index.fill(-1);
  rz.RomaCH_Index[0] = 0;
  Ch(0).CurRoamZone = 2;
  Ch(1).CurRoamZone = 0;
  {
    const std::vector<std::string> lines = ExportLines(kListChannels);
    const std::string pair = "\"" + T(20012) + "\",\"" + T(20155) + "\",\"" + T(19901) + "\"";
    EXPECT_NE(lines[0].find(pair), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"RZ\""), std::string::npos) << lines[1];
  }

  const Codeplug before = Live();
  TempDir dir;
  StartImport();
  ResetImportState();
  for (int k = 0; k <= 8; ++k) {
    const std::string path = (dir / ("l" + std::to_string(k) + ".csv")).string();
    ASSERT_TRUE(ExportToFile(k, path)) << k;
    ASSERT_TRUE(ImportFromFile(k, path)) << k;
    ASSERT_TRUE(Flagged(k)) << k << testing::PrintToString(Shown());
  }
  ASSERT_TRUE(ApplyImport());
  for (std::size_t i : {0u, 1u}) {
    ChannelData a = before.Channels[i];
    const ChannelData b = Live().Channels[i];
    // Fields no channel file carries come from the default channel record.
    a.Call_ID_Index = b.Call_ID_Index;
    a.GroupID_Index = b.GroupID_Index;
    a.Reserved_EMG_Code = b.Reserved_EMG_Code;
    a.DisturE = b.DisturE;
    a.DisturFreq = b.DisturFreq;
    a.dup_call = b.dup_call;
    a.closure = b.closure;
    a.tx_int = b.tx_int;
    a.NormalEmgCode = b.NormalEmgCode;
    a.mul_emg = b.mul_emg;
    a.random_emg = b.random_emg;
    a.msg_rec = b.msg_rec;
    a.ExtFlag3 = b.ExtFlag3;
    a.ExtFlag4 = b.ExtFlag4;
    a.ExtChoice8 = b.ExtChoice8;
    a.Arc4Key = b.Arc4Key;
    a.EncryptType = b.EncryptType;
    a.Reserved = b.Reserved;
    ForEachFieldPair(std::as_const(a), b, [&](const char* name, const auto& x, const auto& y) {
      EXPECT_TRUE(FieldsEqual(x, y)) << "channel " << i << " " << name;
    });
  }
  EXPECT_EQ(Live().Channels[2].Valid, 0);
  EXPECT_EQ(Live().SelfCode[0].Code, 1234);
  EXPECT_EQ(Live().Zones[0].CH_Count, 2);
  EXPECT_TRUE(FieldsEqual(before.Zones[0], Live().Zones[0]));
  ScanList sa = before.ScanLists[0];
  sa.Zone_Index = Live().ScanLists[0].Zone_Index;
  EXPECT_TRUE(FieldsEqual(sa, Live().ScanLists[0]));
  EXPECT_TRUE(FieldsEqual(before.GCallList[0], Live().GCallList[0]));
  EXPECT_EQ(Live().Contacts[1].Name.Text(), "Priv"_cp);
}

}  // namespace
}  // namespace tz::test

namespace tz::test {
namespace {

// A transmit frequency the user types beside a receive frequency is kept as the shift the radio
// and the file hold, in steps of 10 Hz: the save then finds nothing the file cannot keep (the
// difference of the two as binary fractions, 0.0500000000000114, made the save ask about it).
TEST_F(CsvListsTest, ATransmitFrequencyIsKeptAsTheShiftTheFileHolds) {
  struct Case {
    const char *Rx, *Tx;
    std::int16_t Dup;
    double Offset;
  };
  for (const Case& c : {Case{"440.25", "440.2", 2, 0.05}, Case{"145.6", "145.0", 2, 0.6},
                        Case{"438.10001", "430.49999", 2, 7.60002}, Case{"433.775", "438.775", 1, 5.0}}) {
    SCOPED_TRACE(std::string(c.Rx) + " / " + c.Tx);
    ASSERT_TRUE(InitAllData());
    ASSERT_TRUE(ReadAndApply(kListChannels, {ChannelHeader(), Line({"1", "A", c.Rx, c.Tx, T(20054)})}));
    EXPECT_EQ(Ch(0).Dup, c.Dup);
    EXPECT_EQ(Ch(0).Offset_Fre, c.Offset);
    EXPECT_EQ(GetTxFre(Ch(0).RX_Fre, Ch(0).Dup, Ch(0).Offset_Fre), FormatFre(ValueOfText(c.Tx)));
  }
}

}  // namespace
}  // namespace tz::test
