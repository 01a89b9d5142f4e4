// The programming password after the program is started again: a read fails while the radio
// is part-way through its answer of the password block, the user closes the program, starts
// it again and reads, and the rest of the old answer comes in first. Two runs of the transfer,
// each in a process of its own, share the one radio; the second run's log window and
// Log_Str.txt hold no byte of the password.
#include <filesystem>
#include <sstream>

#include "tests/link/fresh_run.h"
#include "tests/link/password_checks.h"

namespace tz::test {
namespace {

std::vector<std::string> LogFileLines() {
  const std::string text = ReadText(LogFile());
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) break;
    out.push_back(text.substr(at + 1, end - at - 2));  // between its double quotes
    at = end + 2;
  }
  return out;
}

// Whether a received line shows bytes only as a whole answer of the read (the handshake's, the
// identify answer as the radio gives it, a block's, an acknowledgement), or none: the rest of
// the old answer is in no such line, and its checksum, which would give away the password's
// sum, shows nowhere.
bool ShowsOnlyWholeAnswers(const std::string& line) {
  if (line.rfind("PC Rx:", 0) != 0) return true;
  std::istringstream tokens(line.substr(6));
  std::vector<std::string> bytes;
  for (std::string t; tokens >> t;) bytes.push_back(t);
  if (std::all_of(bytes.begin(), bytes.end(), [](const std::string& t) { return t == "**"; })) return true;
  const bool handshake = bytes == std::vector<std::string>{"54", "5A", "06"};
  const bool identify = bytes == std::vector<std::string>{"49", "54", "5A", "37", "34", "31", "FF", "FF",
                                                          "00", "56", "32", "30", "30", "00", "00", "06"};
  const bool block = bytes.size() == 24 && bytes[0] == "57" && bytes[23] == "06";
  const bool ack = bytes == std::vector<std::string>{"06"};
  return handshake || identify || block || ack;
}

struct RestartCase {
  std::size_t at;      // the bytes of the answer the first run got
  FrameKind restOn;    // the second run's frame before whose answer the rest comes
};

void PrintTo(const RestartCase& c, std::ostream* os) {
  *os << "cut after " << c.at << " bytes, the rest before the answer to frame kind " << static_cast<int>(c.restOn);
}

std::string RestartCaseName(const ::testing::TestParamInfo<RestartCase>& info) {
  const char* on = info.param.restOn == FrameKind::Program ? "Handshake"
                   : info.param.restOn == FrameKind::Identify ? "Identify"
                                                               : "FirstRead";
  return "Cut" + std::to_string(info.param.at) + "RestBefore" + on;
}

class PasswordAfterRestart : public LinkTest, public ::testing::WithParamInterface<RestartCase> {
 protected:
  // Each run of the program is a child process of its own, which only a pseudo-terminal reaches.
  Line TheLine() const override { return Line::Terminal; }

  void SetUp() override {
    LinkTest::SetUp();
    Reconfigure([](RadioConfig& c) { c.password = kPassword; });
    // The password block's data around the password: A0 .. A7 before it, C0 .. C3 after.
    std::vector<std::uint8_t> data;
    for (int i = 0; i < 8; ++i) data.push_back(static_cast<std::uint8_t>(0xA0 + i));
    for (char c : std::string(kPassword)) data.push_back(static_cast<std::uint8_t>(c));
    for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(0xC0 + i));
    radio.Poke(RadioEmulator::kPasswordBlock, data);
    password.entries = {kPassword};
    Transfer().DataKinds = {1, 0};  // the password block and the digital-contact count
  }
};

TEST_P(PasswordAfterRestart, SecondRunLogsNoByteOfTheOldAnswer) {
  const RestartCase& c = GetParam();
  // The radio sends the first bytes of its answer, then falls silent for the rest of that run
  // (its resends go unanswered, and the user cancels); the rest comes in the next run.
  radio.Inject({FaultKind::SplitPastTransfer, FrameKind::Read, RadioEmulator::kPasswordBlock, 1, c.at, c.restOn});
  radio.Inject({FaultKind::Silence, FrameKind::Read, RadioEmulator::kPasswordBlock, 2});
  const ProgramRun first = TransferInAFreshRun(kCommRead);
  EXPECT_FALSE(first.ok);
  EXPECT_EQ(first.shown, (std::vector<std::string>{"T2003", "T2006\nT99626 0x02FA0020"}));
  ASSERT_TRUE(radio.HoldsTail()) << "the rest of the answer waits for the next run";

  std::filesystem::remove(LogFile());
  const ProgramRun second = TransferInAFreshRun(kCommRead);
  EXPECT_TRUE(second.ok) << ::testing::PrintToString(second.shown);
  EXPECT_EQ(second.shown, (std::vector<std::string>{"T2004"}));
  EXPECT_FALSE(radio.HoldsTail()) << "the rest came in the second run";
  ASSERT_FALSE(second.log.empty());
  ExpectNoPassword(second.log, "the second run's log window");
  for (const std::string& line : second.log) EXPECT_TRUE(ShowsOnlyWholeAnswers(line)) << line;
  ASSERT_TRUE(std::filesystem::exists(LogFile()));
  EXPECT_EQ(LogFileLines(), second.log);
  ExpectNoPassword(LogFileLines(), "the second run's Log_Str.txt");
}

// Cut before, inside and after the password, its rest coming before the second run's first
// answers.
INSTANTIATE_TEST_SUITE_P(Runs, PasswordAfterRestart,
                         ::testing::Values(RestartCase{12, FrameKind::Program}, RestartCase{14, FrameKind::Program},
                                           RestartCase{16, FrameKind::Program}, RestartCase{20, FrameKind::Program},
                                           RestartCase{3, FrameKind::Identify}, RestartCase{8, FrameKind::Identify},
                                           RestartCase{15, FrameKind::Identify}, RestartCase{17, FrameKind::Identify},
                                           RestartCase{10, FrameKind::Read}),
                         RestartCaseName);

}  // namespace
}  // namespace tz::test
