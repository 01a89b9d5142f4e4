// The 5-tone, 2-tone and DTMF code lists: what the writer makes of the codes and how the
// cells are taken back.
#include <gtest/gtest.h>

#include "core/codeplug.h"
#include "core/lang.h"
#include "lists/csv_apply.h"
#include "tests/lists/lists_fixture.h"

namespace tz::test {
namespace {

class SignalListsTest : public ListsTest {
 protected:
  static RadioData& Radio() { return Live().RadioData; }
  static std::string Opt(std::int32_t key) { return GetLangText(key, "OPTION"); }
  static std::string Tone5Header() {
    return Line({Opt(60053), Opt(60079), Opt(60061), Opt(60080), Opt(60305)});
  }
};

TEST_F(SignalListsTest, ExportWritesUsedCodesOnly) {
  for (auto& c : Radio().Tone5Data.Tone5Info) c.Valid = 0;
  Tone5Info& five = Radio().Tone5Data.Tone5Info[4];
  five.Valid = 1;
  five.Tones.Assign("12345");
  five.ToneSet = 16;
  five.ToneLong = 70;
  five.ToneShow.Assign("Five");
  // A standard without a name goes as its number, so that it reads back as itself.
  EXPECT_EQ(ExportLines(kListTone5Codes), (std::vector<std::string>{Tone5Header(), Line({"5", "12345", "16", "70", "Five"})}));

  for (auto& c : Radio().Tone2Data.tone2inf) c.Valid = 0;
  tone2inf& two = Radio().Tone2Data.tone2inf[1];
  two.Valid = 1;
  two.FirstTone = 1000;
  two.SecondTone = 1234.56;
  two.ToneShow.Assign("Two");
  EXPECT_EQ(ExportLines(kListTone2Codes).at(1), Line({"2", "1000.0", "1234.6", "Two"}));

  // Only the digits that count, and a comma after every record line (not after the header).
  for (auto& c : Radio().DTMFData.DTMFEncInfo) c.Length = 0;
  Radio().DTMFData.DTMFEncInfo[2].Code.Assign("123456");
  Radio().DTMFData.DTMFEncInfo[2].Length = 4;
  Radio().DTMFData.DTMFEncInfo[3].Code.Assign("999");
  EXPECT_EQ(ExportLines(kListDtmfCodes), (std::vector<std::string>{Line({GetLangText(20030), GetLangText(1602)}),
                                                                   Line({"3", "1234"}) + ","}));
}

TEST_F(SignalListsTest, FiveToneCellsAreTakenAsTheyStand) {
  ASSERT_TRUE(ImportLines(kListTone5Codes, {Tone5Header(), Line({"1", "123456789012", "CCIR1", "30", "A"}),
                                            Line({"2", std::string(40, '7'), "", "100", "B"}),
                                            Line({"3", "1", "nonsense", "72.5", ""}),
                                            Line({"4", "2", GetLangText(3102), "", ""})}));
  ASSERT_TRUE(ApplyImport());
  const auto& t = Radio().Tone5Data.Tone5Info;
  struct Want {
    std::uint8_t count, set, time;
  };
  const Want want[] = {{12, 6, 30}, {40, 0, 100}, {1, 0, 72}, {1, 15, 70}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(t[i].Valid, 1) << i;
    EXPECT_EQ(t[i].ToneCount, want[i].count) << i;
    EXPECT_EQ(t[i].ToneSet, want[i].set) << i;
    EXPECT_EQ(t[i].ToneLong, want[i].time) << i;
  }
  EXPECT_EQ(t[1].Tones.Text().Bytes(), std::string(40, '7'));
  EXPECT_EQ(t[4].Valid, 0);
  EXPECT_EQ(t[4].ToneLong, 70);

  // A tone length its byte cannot hold and a code longer than the field are refused, not
  // limited or cut (what the length may hold within its byte is the statement's).
  for (const std::string& bad : {Line({"1", "1", "", "-1", ""}), Line({"1", "1", "", "256", ""}),
                                 Line({"1", "1", "", "soon", ""}), Line({"1", std::string(41, '7'), "", "", ""})}) {
    ResetImportState();
    TestPrompt().Reset();
    ASSERT_TRUE(ImportLines(kListTone5Codes, {Tone5Header(), bad}));
    EXPECT_FALSE(Flagged(kListTone5Codes)) << bad;
  }
}

TEST_F(SignalListsTest, TwoToneAndDtmfCells) {
  const std::string twoHeader = Line({Opt(60053), Opt(60054), Opt(60055), Opt(60304)});
  const std::string dtmfHeader = Line({GetLangText(20030), GetLangText(1602)});
  ASSERT_TRUE(ImportLines(kListTone2Codes, {twoHeader, Line({"1", "288", "3106", "x"}), Line({"2", "", "1000", "y"}),
                                            Line({"3", "1500.5", "", "z"})}));
  ASSERT_TRUE(ImportLines(kListDtmfCodes, {dtmfHeader, Line({"1", "1234567890123456"}), Line({"2", ""})}));
  ASSERT_TRUE(ApplyImport());
  const auto& two = Radio().Tone2Data.tone2inf;
  EXPECT_EQ(two[0].Valid, 1);
  EXPECT_EQ(two[0].FirstTone, 288);
  EXPECT_EQ(two[0].SecondTone, 3106);
  EXPECT_EQ(two[1].Valid, 0);  // no first tone leaves the code out of use
  EXPECT_EQ(two[2].FirstTone, 1500.5);
  EXPECT_EQ(two[2].SecondTone, 0);
  const auto& dtmf = Radio().DTMFData.DTMFEncInfo;
  EXPECT_EQ(dtmf[0].Code.Text(), "1234567890123456"_cp);
  EXPECT_EQ(dtmf[0].Length, 16);
  EXPECT_EQ(dtmf[1].Length, 0);

  // Tones their word of tenths cannot hold, words where tones go and codes longer than the
  // field are refused, not limited or cut (what a tone may hold within its word is the
  // statement's).
  const std::pair<int, std::string> bad[] = {
      {kListTone2Codes, Line({"1", "-1", "1000", ""})},  {kListTone2Codes, Line({"1", "1000", "6553.6", ""})},
      {kListTone2Codes, Line({"1", "abc", "1000", ""})},  {kListTone2Codes, Line({"1", "1000", "no", ""})},
      {kListDtmfCodes, Line({"1", "12345678901234567"})},
  };
  for (const auto& [k, line] : bad) {
    ResetImportState();
    TestPrompt().Reset();
    ASSERT_TRUE(ImportLines(k, {k == kListTone2Codes ? twoHeader : dtmfHeader, line}));
    EXPECT_FALSE(Flagged(k)) << line;
  }
}

TEST_F(SignalListsTest, CodesReadBackAsWritten) {
  for (auto& c : Radio().Tone5Data.Tone5Info) c.Valid = 0;
  Tone5Info& five = Radio().Tone5Data.Tone5Info[99];
  five.Valid = 1;
  five.Tones.Assign("ABC");
  five.ToneCount = 3;
  five.ToneSet = 15;
  five.ToneLong = 55;
  five.ToneShow.Assign("Last");
  for (auto& c : Radio().DTMFData.DTMFEncInfo) c.Length = 0;
  Radio().DTMFData.DTMFEncInfo[15].Code.Assign("12EF");
  Radio().DTMFData.DTMFEncInfo[15].Length = 4;
  const std::vector<std::string> five5 = ExportLines(kListTone5Codes), dtmf = ExportLines(kListDtmfCodes);
  Radio().Tone5Data.Tone5Info[99] = Tone5Info{};
  Radio().DTMFData.DTMFEncInfo[15] = DTMFCodeEntry{};
  ASSERT_TRUE(ImportLines(kListTone5Codes, {five5[0], five5[1]}));
  ASSERT_TRUE(ImportLines(kListDtmfCodes, {dtmf[0], dtmf[1]}));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(ExportLines(kListTone5Codes), five5);
  EXPECT_EQ(ExportLines(kListDtmfCodes), dtmf);
  EXPECT_EQ(Radio().Tone5Data.Tone5Info[99].ID, 100);
}

TEST_F(SignalListsTest, ARecordNumberThatNamesNoEntryFailsTheFile) {
  const auto before = Radio().DTMFData.DTMFEncInfo;
  ASSERT_TRUE(ImportLines(kListDtmfCodes, {Line({GetLangText(20030), GetLangText(1602)}), Line({"1", "5"}),
                                           Line({"0", "6"})}));
  EXPECT_FALSE(Flagged(kListDtmfCodes));
  ASSERT_TRUE(ApplyImport());
  EXPECT_EQ(Radio().DTMFData.DTMFEncInfo[0].Code.Text(), before[0].Code.Text());
}

}  // namespace
}  // namespace tz::test
