// The traffic log's lines, its cap and its file.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <regex>

#include "link/traffic_log.h"
#include "platform/files.h"
#include "tests/common/test_support.h"

namespace tz {
namespace {

class TrafficLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearLog();
    TrafficLog().Capacity = kLogCapacity;
    test::TestPrompt().Reset();
  }
  void TearDown() override { SetUp(); }
};

std::vector<std::uint8_t> PasswordBlockAnswer() {
  std::vector<std::uint8_t> a = {0x57, 0x02, 0xFA, 0x00, 0x20, 0x10};
  for (int i = 0; i < 8; ++i) a.push_back(static_cast<std::uint8_t>(0xA0 + i));
  for (char c : std::string("1234")) a.push_back(static_cast<std::uint8_t>(c));
  for (int i = 0; i < 4; ++i) a.push_back(0xFF);
  a.push_back(0x00);  // checksum: not looked at
  a.push_back(0x06);
  return a;
}

TEST_F(TrafficLogTest, FrameLinesAreHexWithTheProgrammingPasswordHidden) {
  LogFrame(std::vector<std::uint8_t>{'E', 'N', 'D'}, 0);
  LogFrame(std::vector<std::uint8_t>{0x0a, 0xff}, 1);
  const std::vector<std::uint8_t> answer = PasswordBlockAnswer();
  LogFrame(answer, 1);
  LogFrame(answer.data(), 16, 1);  // a first piece: the password starts at byte 14
  std::vector<std::uint8_t> shifted = {0x06};
  shifted.insert(shifted.end(), answer.begin(), answer.end());
  LogFrame(shifted, 1);
  const auto& lines = TrafficLog().LogLines;
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "PC Tx:45 4E 44 ");
  EXPECT_EQ(lines[1], "PC Rx:0A FF ");
  EXPECT_EQ(lines[2], "PC Rx:57 02 FA 00 20 10 A0 A1 A2 A3 A4 A5 A6 A7 ** ** ** ** FF FF FF FF 00 06 ");
  EXPECT_EQ(lines[3], "PC Rx:57 02 FA 00 20 10 A0 A1 A2 A3 A4 A5 A6 A7 ** ** ");
  EXPECT_EQ(lines[4], "PC Rx:06 57 02 FA 00 20 10 A0 A1 A2 A3 A4 A5 A6 A7 ** ** ** ** FF FF FF FF 00 06 ");
  // Other blocks are shown whole.
  std::vector<std::uint8_t> other = answer;
  other[4] = 0x30;
  ClearLog();
  LogFrame(other, 1);
  EXPECT_NE(TrafficLog().LogLines[0].find("31 32 33 34"), std::string::npos);
}

TEST_F(TrafficLogTest, TextLinesCarryTheTime) {
  AddLog("Init tempCHData");
  ASSERT_EQ(LogCount(), 1u);
  EXPECT_TRUE(std::regex_match(TrafficLog().LogLines[0], std::regex("Init tempCHData:[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")))
      << TrafficLog().LogLines[0];
}

TEST_F(TrafficLogTest, FullLogRefusesFurtherLines) {
  TrafficLog().Capacity = 2;
  AddLog("a");
  LogFrame(std::vector<std::uint8_t>{1}, 0);
  AddLog("c");
  LogFrame(std::vector<std::uint8_t>{2}, 1);
  EXPECT_EQ(LogCount(), 2u);
  ASSERT_EQ(test::TestPrompt().shown.size(), 2u);
  EXPECT_EQ(test::TestPrompt().shown[0].text, "Out Log!");
}

TEST_F(TrafficLogTest, SavedFileQuotesEachLineAndIsTheOwnersOnly) {
  EXPECT_TRUE(Save_Log());
  EXPECT_EQ(test::ReadText(LogFile()), "");
  LogFrame(std::vector<std::uint8_t>{'E', 'N', 'D'}, 0);
  TrafficLog().LogLines.push_back("加载进度条:10:00:00");
  EXPECT_TRUE(Save_Log());
  EXPECT_EQ(test::ReadText(LogFile()), "\"PC Tx:45 4E 44 \"\r\n\"加载进度条:10:00:00\"\r\n");
  struct stat st {};
  ASSERT_EQ(stat(LogFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);
  EXPECT_EQ(LogCount(), 2u);  // the lines stay

  InjectWriteFailures(1);
  EXPECT_FALSE(Save_Log());
  ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
  EXPECT_EQ(test::TestPrompt().shown[0].text, "Save_Log Error!");
  EXPECT_EQ(test::ReadText(LogFile()), "\"PC Tx:45 4E 44 \"\r\n\"加载进度条:10:00:00\"\r\n");
}

}  // namespace
}  // namespace tz
