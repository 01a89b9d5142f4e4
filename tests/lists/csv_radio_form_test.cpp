// A Russian user's list whose names hold "я" (code page 1251, byte 0xFF, where the radio ends a
// text): the import keeps each name as the radio holds it ("Я") and lists it. Our own export of
// what the import made then comes back unchanged with nothing listed, and the user's file
// imported again names the same records and changes nothing but for its list of texts taken.
#include <gtest/gtest.h>

#include <memory>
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

}  // namespace
}  // namespace tz::test::radio_form
