// A Russian user's list whose names hold "я" (code page 1251, byte 0xFF, where the radio ends a
// text): the import keeps each name as the radio holds it ("Я") and lists it. Our own export of
// what the import made then comes back unchanged with nothing listed, and the user's file
// imported again names the same records and changes nothing but for its list of texts taken.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/codeplug.h"
#include "lists/csv_apply.h"
#include "lists/csv_import.h"
#include "lists/list_numbers.h"
#include "platform/codepage.h"
#include "tests/lists/lists_fixture.h"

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
  // Listed: the two names taken in the radio's form, and the zone's member cell "Моя", which no
  // line wrote, with the channel it took.
  const std::string took = T(99696);
  ASSERT_EQ(said.taken.size(), 3u) << testing::PrintToString(said.taken);
  EXPECT_NE(said.taken[0].find("я -> Я"), std::string::npos) << said.taken[0];
  EXPECT_NE(said.taken[1].find("Ваня -> ВанЯ"), std::string::npos) << said.taken[1];
  EXPECT_NE(said.taken[2].find("Моя -> МоЯ"), std::string::npos) << said.taken[2];
  EXPECT_NE(said.taken[2].find("list2.csv"), std::string::npos) << said.taken[2];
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

}  // namespace
}  // namespace tz::test::radio_form
