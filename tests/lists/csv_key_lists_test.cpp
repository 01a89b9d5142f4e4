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

TEST_F(KeyListsTest, KeyCells) {
  ASSERT_TRUE(ImportLines(kListAesKeys, {Line({"id", "num", "aeskey"}), Line({"1", "64", std::string(70, 'A')}),
                                         Line({"", "", "12"})}));
  ASSERT_TRUE(ImportLines(kListArc4Keys, {Line({"id", "aeskey"}), Line({"2", "0123456789AB"})}));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Live().EMGCode32[0].key_id, 1);
  EXPECT_EQ(Live().EMGCode32[0].aes_key_num, 64);
  EXPECT_EQ(Live().EMGCode32[0].EMG_Key.Text().Bytes(), std::string(64, 'A'));
  EXPECT_EQ(Live().EMGCode32[1].key_id, 0);
  EXPECT_EQ(Live().EMGCode32[1].EMG_Key.Text(), "12"_cp);
  EXPECT_EQ(Live().Arc4Keys[0].KeyNum, 2);
  EXPECT_EQ(Live().Arc4Keys[0].KeyText.Text(), "0123456789"_cp);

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
