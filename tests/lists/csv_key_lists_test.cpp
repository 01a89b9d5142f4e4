// The zone bars and the AES and ARC4 keys: every position written, lines filling entries
// in file order, and the key files kept to their owner.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/codeplug.h"
#include "core/lang.h"
#include "lists/csv_apply.h"
#include "platform/files.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

class KeyListsTest : public ListsTest {
 protected:
  static std::string ZoneBarHeader() {
    const auto t = [](std::int32_t k) { return GetLangText(k); };
    return Line({t(22000), t(22001), t(22002), t(22005), t(22006), t(22009), t(22003), t(22003) + "1", t(22007),
                 t(22007) + "1", t(22010) + "(" + t(299998) + ")"});
  }
};

TEST_F(KeyListsTest, EveryPositionIsWritten) {
  Live().ZoneBars.Fill(ZoneBarData{});
  ZoneBarData& z = Live().ZoneBars[0];
  z.Enable = 1;
  z.ZoneIndex = 4;
  z.LatMin = 7;
  z.LonMinFrac = 123;
  z.Radius = 5000;
  const std::vector<std::string> bars = ExportLines(kListZoneBars);
  ASSERT_EQ(bars.size(), 33u);
  EXPECT_EQ(bars[0], ZoneBarHeader());
  EXPECT_EQ(bars[1], Line({"1", "4", "0", "0", "0", "0", "07.00", "00.00", "00.00", "123.00", "5000"}));
  EXPECT_EQ(ExportLines(kListAesKeys).size(), 256u);
  Live().Arc4Keys[0].KeyNum = 1;
  Live().Arc4Keys[0].KeyText.Assign("0123456789");
  const std::vector<std::string> arc4 = ExportLines(kListArc4Keys);
  ASSERT_EQ(arc4.size(), 256u);
  EXPECT_EQ(arc4[0], Line({"id", "aeskey"}));
  EXPECT_EQ(arc4[1], Line({"1", "0123456789"}));

  TempDir dir;
  for (int k : {kListAesKeys, kListArc4Keys}) {
    const std::filesystem::path p = dir / ("keys" + std::to_string(k) + ".csv");
    ASSERT_TRUE(ExportToFile(k, p.string()));
    const auto perms = std::filesystem::status(p).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none)
        << k;
  }
}

TEST_F(KeyListsTest, ZoneBarsFillEntriesInLineOrder) {
  Live().ZoneBars.Fill(ZoneBarData{});
  ASSERT_TRUE(ImportLines(kListZoneBars, {ZoneBarHeader(), Line({"1", "9", "22", "1", "113", "0", "5", "6", "7", "8", "100"}),
                                          Line({"", "", "", "0", "0", "0", "0", "0", "0", "0", "0"})}));
  ASSERT_TRUE(ApplyImport());
  const auto& z = Live().ZoneBars;
  EXPECT_EQ(z[0].ZoneIndex, 9);
  EXPECT_EQ(z[0].LatDeg, 22);
  EXPECT_EQ(z[0].LonDeg, 113);
  EXPECT_EQ(z[0].LonMinFrac, 8);
  EXPECT_EQ(z[0].Radius, 100);
  EXPECT_EQ(z[1].Enable, 0);
  EXPECT_EQ(z[1].ZoneIndex, 255);
  EXPECT_EQ(z[1].LatDeg, 0);

  // A later import starts from cleared entries.
  ResetImportState();
  ASSERT_TRUE(ImportLines(kListZoneBars, {ZoneBarHeader(), Line({"1", "3", "0", "0", "0", "0", "0", "0", "0", "0", "0"})}));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(z[0].ZoneIndex, 3);
  EXPECT_EQ(z[1].ZoneIndex, 0);

  // An empty hemisphere cell ends the file: nothing of it is applied.
  ResetImportState();
  ASSERT_TRUE(ImportLines(kListZoneBars, {ZoneBarHeader(), Line({"1", "5", "0", "", "0", "0", "0", "0", "0", "0", "0"})}));
  EXPECT_FALSE(Flagged(kListZoneBars));
}

// A key cell gives the key as the radio takes it, or refuses the file at its line and column;
// it is never stored as another key. An ARC4 key shorter than its ten digits is taken
// right-aligned with leading "0"s, as its window stores a key typed short (a spreadsheet gives
// the key 0123456789 back as the number 123456789). An AES key is taken as it stands: the radio
// takes it right-aligned in its 64 digits whatever its length, and a shorter key of digits a
// spreadsheet's number can be is stored right-aligned as its window stores it. A key longer
// than its field, or a number a spreadsheet made of a key too long for its digits, is refused.
TEST_F(KeyListsTest, KeyCells) {
  struct Case {
    int list;
    std::string cell;
    std::string stored;  // the key's field (RTrimNull); unused when refused
    int refused;         // the column (from 1) of the refusal, 0 taken
  };
  const std::string aes64(64, 'A');
  const std::vector<Case> cases = {
      {kListArc4Keys, "0123456789", "0123456789", 0},
      {kListArc4Keys, "123456789", "0123456789", 0},
      {kListArc4Keys, "7", "0000000007", 0},
      {kListArc4Keys, "00AB", "00000000AB", 0},
      {kListArc4Keys, " 12345678 ", "0012345678", 0},
      {kListArc4Keys, "0123456789A", "", 2},
      {kListArc4Keys, "1.2E+08", "", 2},
      {kListArc4Keys, "12 34", "", 2},
      {kListAesKeys, aes64, aes64, 0},
      {kListAesKeys, "1234", std::string(60, '0') + "1234", 0},
      {kListAesKeys, "AB", "AB", 0},
      {kListAesKeys, "0123", "0123", 0},
      {kListAesKeys, "0", "0", 0},  // a new codeplug's key
      {kListAesKeys, aes64 + "B", "", 3},
      {kListAesKeys, "1.23456789012346E+063", "", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.list) + " \"" + c.cell + "\"");
    ResetImportState();
    TestPrompt().Reset();
    const bool arc4 = c.list == kListArc4Keys;
    const std::string header = arc4 ? Line({"id", "aeskey"}) : Line({"id", "num", "aeskey"});
    const std::string first = arc4 ? Line({"1", "ABCDEF0123"}) : Line({"1", "64", aes64});
    const std::string second = arc4 ? Line({"2", c.cell}) : Line({"2", "12", c.cell});
    ASSERT_TRUE(ImportLines(c.list, {header, first, second}));
    if (c.refused > 0) {
      EXPECT_FALSE(Flagged(c.list));
      ASSERT_EQ(Shown().size(), 1u);
      EXPECT_NE(Shown()[0].find("line 3: Column " + std::to_string(c.refused) + " (aeskey)"), std::string::npos)
          << Shown()[0];
      continue;
    }
    EXPECT_TRUE(Shown().empty()) << testing::PrintToString(Shown());
    ASSERT_TRUE(ApplyImport());
    const CpText stored = arc4 ? std::as_const(Live()).Arc4Keys[1].KeyText.Text()
                               : std::as_const(Live()).EMGCode32[1].EMG_Key.Text();
    EXPECT_EQ(stored.Bytes(), c.stored);
  }
  // A key never assigned: an empty cell, as the list writes one.
  ResetImportState();
  ASSERT_TRUE(ImportLines(kListArc4Keys, {Line({"id", "aeskey"}), Line({"3", ""})}));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(std::as_const(Live()).Arc4Keys[0].KeyText, FixedText<10>{});

  // A key number the field cannot hold, or a word where it goes, refuses the file.
  for (const char* bad : {"300", "word"}) {
    ResetImportState();
    ASSERT_TRUE(ImportLines(kListAesKeys, {Line({"id", "num", "aeskey"}), Line({bad, "1", "AB"})}));
    EXPECT_FALSE(Flagged(kListAesKeys));
    EXPECT_EQ(Shown().back().rfind("ImportFromFileErrorr---22--list.csv\r\n", 0), 0u);
  }
}

}  // namespace
}  // namespace tz::test
