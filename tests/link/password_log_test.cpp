// The programming password never reaches the traffic log (its window shows the lines as they
// are, Log_Str.txt holds them in quotes), whatever fragments the radio's answers come in: a read,
// a write and the embedded-information read against the emulator, with the answer of the
// password block split at every byte across the read time-out, and with a late copy of it
// arriving while the program awaits another answer.
#include <filesystem>
#include <set>
#include <sstream>

#include "tests/link/link_fixture.h"
#include "tests/link/password_checks.h"

namespace tz::test {
namespace {

// The lines of Log_Str.txt, each between double quotes and ended by CR LF.
std::vector<std::string> FileLines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos || end - at < 2 || text[at] != '"' || text[end - 1] != '"') {
      ADD_FAILURE() << "not a line of the log file: " << text.substr(at);
      break;
    }
    out.push_back(text.substr(at + 1, end - at - 2));
    at = end + 2;
  }
  return out;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The data of the password block around the password: A0 .. A7 before it, C0 .. C3 after.
std::vector<std::uint8_t> PasswordBlockData() {
  std::vector<std::uint8_t> data;
  for (int i = 0; i < 8; ++i) data.push_back(static_cast<std::uint8_t>(0xA0 + i));
  for (char c : std::string(kPassword)) data.push_back(static_cast<std::uint8_t>(c));
  for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(0xC0 + i));
  return data;
}

// The frame line of the first `n` bytes of the password block's frame as the log may show
// them: everything but the password and the checksum over it.
std::string ShownPasswordFrame(const char* direction, std::size_t n) {
  const std::vector<std::string> bytes = {"57", "02", "FA", "00", "20", "10", "A0", "A1", "A2", "A3", "A4", "A5",
                                          "A6", "A7", "**", "**", "**", "**", "C0", "C1", "C2", "C3", "**", "06"};
  std::string line = direction;
  for (std::size_t i = 0; i < n; ++i) line += bytes[i] + " ";
  return line;
}

// Whether every byte of a frame line is hidden.
bool AllHidden(const std::string& line) {
  std::istringstream tokens(line.substr(6));
  for (std::string t; tokens >> t;)
    if (t != "**") return false;
  return true;
}

enum class Kind { Read, Write, EmbeddedInfo };

std::string KindName(const ::testing::TestParamInfo<Kind>& info) {
  switch (info.param) {
    case Kind::Read: return "Read";
    case Kind::Write: return "Write";
    default: return "EmbeddedInfo";
  }
}

// A radio with a password, the data around it distinct, and the traffic log on.
class PasswordRadio : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    Reconfigure([](RadioConfig& c) { c.password = kPassword; });
    radio.Poke(RadioEmulator::kPasswordBlock, PasswordBlockData());
    password.entries = {kPassword};
    TrafficLog().LogEnabled = true;
    Transfer().DataKinds = {1, 0};  // the read: the password block, the digital-contact count, no contact
    // The write: one block of data.
    codec.encode = [] {
      for (std::uint32_t i = 0; i < 16; ++i) CommData().Set(0x00800000 + i, static_cast<std::uint8_t>(0x40 + i));
      MarkCommDataBlocks(0x00800000, 16);
    };
  }
};

class PasswordLog : public PasswordRadio, public ::testing::WithParamInterface<Kind> {
 protected:
  // The pseudo-terminal, the line a user's cable is: the pieces of a split answer, its late copy
  // and its rest in the next transfer meet the program wherever the kernel hands them over.
  Line TheLine() const override { return Line::Terminal; }

  // Runs one transfer of the test's kind from a fresh journal, prompt and log file.
  bool Run() {
    ResetJournal();
    TestPrompt().Reset();
    std::filesystem::remove(LogFile());
    switch (GetParam()) {
      case Kind::Read: return RunCodeplugTransfer(kCommRead);
      case Kind::Write: return RunCodeplugTransfer(kCommWrite);
      default: return RunEmbeddedInfoRead();
    }
  }

  // How often the transfer reads the password block when nothing goes wrong.
  int Meetings() const { return GetParam() == Kind::EmbeddedInfo ? 2 : 1; }

  // The window's lines and, after a read or a write, the file's, without the password; the
  // file holds what the window shows.
  void ExpectLogWithoutPassword() {
    const std::vector<std::string>& lines = TrafficLog().LogLines;
    ExpectNoPassword(lines, "the log window");
    if (GetParam() == Kind::EmbeddedInfo) {
      EXPECT_FALSE(std::filesystem::exists(LogFile()));  // this transfer does not save the log
      return;
    }
    const std::string file = ReadText(LogFile());
    for (const std::string& s : Spellings(kPassword)) EXPECT_EQ(file.find(s), std::string::npos) << s;
    const std::vector<std::string> fileLines = FileLines(file);
    ExpectNoPassword(fileLines, "Log_Str.txt");
    EXPECT_EQ(fileLines, lines);
  }
};

TEST_P(PasswordLog, AnswerSplitAtEveryByteAcrossTheTimeOut) {
  for (std::size_t at = 1; at < 24; ++at) {
    SCOPED_TRACE("the first fragment has " + std::to_string(at) + " bytes");
    radio.ClearFaults();
    const Fault split{FaultKind::SplitPastResend, FrameKind::Read, RadioEmulator::kPasswordBlock, 1, at};
    if (GetParam() == Kind::EmbeddedInfo && at % 2 == 0) {
      // The second meeting, in the pass that reads the whole information area.
      radio.SetObserver([&](const SeenFrame& f) {
        if (f.kind == FrameKind::Read && f.address == 0x02FA0000) radio.Inject(split);
      });
    } else {
      radio.SetObserver(nullptr);
      radio.Inject(split);
    }
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    radio.SetObserver(nullptr);
    EXPECT_GT(Count(FrameKind::Read, RadioEmulator::kPasswordBlock), Meetings());  // the fragment was resent
    ExpectLogWithoutPassword();
    // The answer that was taken shows, all but the password and its checksum; the first
    // fragment, which only starts like it, is hidden whole.
    const auto& lines = TrafficLog().LogLines;
    EXPECT_TRUE(Has(lines, "PC Rx:" + HiddenBytes(at)));
    EXPECT_FALSE(Has(lines, ShownPasswordFrame("PC Rx:", at)));
    EXPECT_TRUE(Has(lines, ShownPasswordFrame("PC Rx:", 24)));
  }
}

TEST_P(PasswordLog, LateCopyWhileAnotherAnswerIsAwaited) {
  for (std::size_t at : {1u, 10u, 14u, 17u, 22u}) {
    SCOPED_TRACE("the copy starts at byte " + std::to_string(at));
    radio.ClearFaults();
    radio.Inject({FaultKind::LateCopy, FrameKind::Read, RadioEmulator::kPasswordBlock, 1, at});
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    ExpectLogWithoutPassword();
    const auto& lines = TrafficLog().LogLines;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("PC Rx:** ", 0) == 0; }))
        << "the copy came in";
  }
}

// A radio that falls silent inside its answer of the password block and sends the rest in the
// next transfer, before its answer to that transfer's handshake, its identify, or its first
// block read or write. The first transfer takes the whole answer to its resend; the next
// must end as one without the late rest does, and neither log may show a byte of the rest.
class PasswordRestInTheNextTransfer : public PasswordLog {
 protected:
  // Two transfers without a fault: the lines received that a transfer shows when nothing
  // comes late (the second after what the first left in the radio), and its messages.
  void RunClean() {
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
      for (const std::string& line : TrafficLog().LogLines)
        if (line.rfind("PC Rx:", 0) == 0) clean_.insert(line);
    }
    cleanShown_ = Shown();
  }

  // The first transfer leaves the rest of the answer cut at `at` held in the radio; the next
  // takes it in before the frame `on`.
  void RunWithRestBefore(std::size_t at, FrameKind on) {
    radio.ClearFaults();
    radio.Inject({FaultKind::SplitPastTransfer, FrameKind::Read, RadioEmulator::kPasswordBlock, 1, at, on});
    const bool first = Run();
    ASSERT_TRUE(first) << ::testing::PrintToString(Shown());
    ExpectLogWithoutPassword();
    ASSERT_TRUE(radio.HoldsTail()) << "the rest is held for the next transfer";
    // What the next transfer writes, taken from the radio first, so that it shows.
    radio.Poke(0x00800000, std::vector<std::uint8_t>(16, 0));
    const int embedded = results.embedded;
    ASSERT_TRUE(Run()) << ::testing::PrintToString(Shown());
    EXPECT_FALSE(radio.HoldsTail()) << "the rest came in the next transfer";
    EXPECT_EQ(Shown(), cleanShown_);
    switch (GetParam()) {
      case Kind::Read:
        EXPECT_EQ(std::vector<std::uint8_t>(CommData().Span(RadioEmulator::kPasswordBlock, 16),
                                            CommData().Span(RadioEmulator::kPasswordBlock, 16) + 16),
                  radio.Bytes(RadioEmulator::kPasswordBlock, 16));
        break;
      case Kind::Write:
        EXPECT_EQ(radio.Byte(0x00800000), 0x40);
        EXPECT_EQ(radio.Byte(0x0080000F), 0x4F);
        break;
      case Kind::EmbeddedInfo: EXPECT_EQ(results.embedded, embedded + 1); break;
    }
    ExpectLogWithoutPassword();
    // A line received either is one a transfer shows when nothing comes late, a whole answer to
    // a read of this transfer (a write reads a block back where a late answer may come), or
    // hides every byte: none shows a byte of the rest, whatever its bytes look like.
    const std::vector<std::uint32_t> reads = Blocks(FrameKind::Read);
    for (const std::string& line : TrafficLog().LogLines) {
      if (line.rfind("PC Rx:", 0) == 0) {
        EXPECT_TRUE(clean_.count(line) == 1 || AnswersARead(line, reads) || AllHidden(line)) << line;
      }
    }
  }

  // Whether `line` shows, whole, the answer to a read of one of `reads`: the password block's
  // with its password hidden, any other with its address, checksum and closing 06.
  static bool AnswersARead(const std::string& line, const std::vector<std::uint32_t>& reads) {
    if (line == ShownPasswordFrame("PC Rx:", 24)) return true;
    std::istringstream tokens(line.substr(6));
    std::vector<std::uint8_t> bytes;
    for (std::string t; tokens >> t;) {
      if (t == "**") return false;
      bytes.push_back(static_cast<std::uint8_t>(std::stoul(t, nullptr, 16)));
    }
    if (bytes.size() != 24 || bytes[0] != 0x57 || bytes[5] != 0x10 || bytes[23] != 0x06) return false;
    const std::uint32_t block = (std::uint32_t{bytes[1]} << 24) | (std::uint32_t{bytes[2]} << 16) |
                                (std::uint32_t{bytes[3]} << 8) | bytes[4];
    unsigned sum = 0;
    for (std::size_t i = 1; i <= 21; ++i) sum += bytes[i];
    return block != RadioEmulator::kPasswordBlock && std::find(reads.begin(), reads.end(), block) != reads.end() &&
           static_cast<std::uint8_t>(sum) == bytes[22];
  }

  // The frame of the next transfer before whose answer the rest comes, by where it is cut:
  // its handshake, its identify, or its first block frame (a write's first block read or write).
  FrameKind RestBefore(std::size_t at) const {
    switch (at % 3) {
      case 0: return FrameKind::Program;
      case 1: return FrameKind::Identify;
      default: return GetParam() == Kind::Write && at % 2 == 0 ? FrameKind::Write : FrameKind::Read;
    }
  }

  std::set<std::string> clean_;
  std::vector<std::string> cleanShown_;
};

// The sweep of every cut runs on the line inside the process, where its speed counts (two transfers
// a cut); the rest that looks like the awaited head, below, over the pseudo-terminal.
class PasswordRestAtEveryCut : public PasswordRestInTheNextTransfer {
 protected:
  Line TheLine() const override { return Line::InProcess; }
};

TEST_P(PasswordRestAtEveryCut, CutAtEveryByte) {
  RunClean();
  for (std::size_t at = 1; at < 24; ++at) {
    SCOPED_TRACE("the first transfer takes " + std::to_string(at) + " bytes of the answer");
    RunWithRestBefore(at, RestBefore(at));
  }
}

// The rest of the answer whose own bytes start like the answer the next transfer awaits when it
// comes: the password block's first data bytes hold 'W', the address of the first block that
// transfer reads and 16.
TEST_P(PasswordRestInTheNextTransfer, RestThatLooksLikeTheAwaitedHead) {
  ResetJournal();
  ASSERT_TRUE(Run());
  const std::vector<std::uint32_t> reads = Blocks(FrameKind::Read);
  ASSERT_FALSE(reads.empty());
  std::vector<std::uint8_t> head = {0x57, 0, 0, 0, 0, 0x10};
  for (int i = 0; i < 4; ++i) head[1 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(reads[0] >> (24 - 8 * i));
  radio.Poke(RadioEmulator::kPasswordBlock, head);
  RunClean();
  RunWithRestBefore(6, FrameKind::Read);
}

INSTANTIATE_TEST_SUITE_P(Transfers, PasswordRestInTheNextTransfer,
                         ::testing::Values(Kind::Read, Kind::Write, Kind::EmbeddedInfo), KindName);
INSTANTIATE_TEST_SUITE_P(Transfers, PasswordRestAtEveryCut, ::testing::Values(Kind::Read, Kind::Write, Kind::EmbeddedInfo),
                         KindName);

INSTANTIATE_TEST_SUITE_P(Transfers, PasswordLog, ::testing::Values(Kind::Read, Kind::Write, Kind::EmbeddedInfo),
                         KindName);

using PasswordSent = PasswordRadio;

// A write that carries the password block shows the frame but not the password in it; the
// radio gets every byte.
TEST_F(PasswordSent, WriteOfThePasswordBlockHidesThePasswordInTheFrameSent) {
  Reconfigure([](RadioConfig& c) { c.password.clear(); });
  codec.encode = [] {
    const std::vector<std::uint8_t> data = PasswordBlockData();
    for (std::uint32_t i = 0; i < 16; ++i) CommData().Set(RadioEmulator::kPasswordBlock + i, data[i]);
    MarkCommDataBlocks(RadioEmulator::kPasswordBlock, 16);
  };
  ASSERT_TRUE(RunCodeplugTransfer(kCommWrite));
  EXPECT_EQ(radio.Bytes(RadioEmulator::kPasswordBlock, 16), PasswordBlockData());
  const auto& lines = TrafficLog().LogLines;
  EXPECT_TRUE(Has(lines, ShownPasswordFrame("PC Tx:", 24)));
  ExpectNoPassword(lines, "the log window");
  ExpectNoPassword(FileLines(ReadText(LogFile())), "Log_Str.txt");
}

// What the user types for the radio is compared, never sent, logged or shown: not when it
// is wrong and the transfer fails, nor when it is right.
TEST_F(PasswordSent, TypedPasswordIsNeitherLoggedNorShown) {
  password.entries = {kWrongPassword, kPassword};
  const std::string identified = "PC Rx:49 54 5A 37 34 31 FF FF 00 56 32 30 30 00 00 06 ";
  EXPECT_FALSE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2006"}));
  ExpectNoPassword(TrafficLog().LogLines, "the log window of the failed read");
  // The radio's identify answer shows whole, so that the log tells which model answered.
  EXPECT_TRUE(Has(TrafficLog().LogLines, identified));
  EXPECT_TRUE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(password.offered, (std::vector<std::string>{"", kWrongPassword}));
  EXPECT_TRUE(Has(TrafficLog().LogLines, identified));
  ExpectNoPassword(TrafficLog().LogLines, "the log window");
  ExpectNoPassword(FileLines(ReadText(LogFile())), "Log_Str.txt");
  ExpectNoPassword(Shown(), "the messages");
}

}  // namespace
}  // namespace tz::test
