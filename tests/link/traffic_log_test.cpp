// The traffic log's lines, its cap and its file.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <regex>

#include "link/port.h"
#include "link/protocol.h"
#include "link/traffic_log.h"
#include "platform/files.h"
#include "tests/common/test_support.h"
#include "tests/link/password_checks.h"

namespace tz {
namespace {

// Checks what the traffic log writes for frames and text, how it behaves when full and what its
// saved file holds. The fixture clears the log, its capacity and the recorded prompts around each
// test, since these outlive a single test. Frame tests build answers from one sample password
// block, cut or join them to imitate fragments and late tails, and compare the first log line.
// LogFrame is expected to mask just the secret bytes, while LogReceived, told which answer is
// awaited, hides whatever is not exactly that answer. The last tests cover time stamps, the cap
// and saving.
class TrafficLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearLog();
    TrafficLog().Capacity = kLogCapacity;
    test::TestPrompt().Reset();
  }
  // Running the same reset afterwards keeps a lowered capacity or leftover lines from reaching
  // tests outside this fixture.
  void TearDown() override { SetUp(); }
};

// The answer that carries the password block: data A0 .. A7, the password "1234", data
// C0 .. C3, the checksum (0x18) and 06.
std::vector<std::uint8_t> PasswordBlockAnswer() {
  // The tests cut at fixed offsets: head 0 to 5, data 6 to 21 with the password at 14 to 17,
  // checksum at 22, 06 at 23. The checksum is the low byte of the sum of bytes 1 to 21: 0xA18
  // gives 0x18.
  std::vector<std::uint8_t> a = {0x57, 0x02, 0xFA, 0x00, 0x20, 0x10};
  for (int i = 0; i < 8; ++i) a.push_back(static_cast<std::uint8_t>(0xA0 + i));
  for (char c : std::string("1234")) a.push_back(static_cast<std::uint8_t>(c));
  for (int i = 0; i < 4; ++i) a.push_back(static_cast<std::uint8_t>(0xC0 + i));
  a.push_back(0x18);
  a.push_back(0x06);
  return a;
}

// The range is half open, so Cut(answer, 0, 16) ends with the password's second byte, at offset
// 15. It needs from <= to <= bytes.size(), as nothing is checked here.
std::vector<std::uint8_t> Cut(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t to) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(to)};
}

// The first vector is taken by value, so appending to it leaves the caller's bytes as they were.
std::vector<std::uint8_t> Join(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The checksum is masked along with the password: taking the visible bytes from 0x18 would leave
// 0xCA, the sum of the four password bytes. Every byte, masked or not, is followed by a space, the
// last one too.
constexpr const char* kShownPasswordAnswer =
    "57 02 FA 00 20 10 A0 A1 A2 A3 A4 A5 A6 A7 ** ** ** ** C0 C1 C2 C3 ** 06 ";

// Masking has to follow the block's address wherever the frame starts, in both directions, and
// also when the frame breaks off inside the password.
TEST_F(TrafficLogTest, FramesOfThePasswordBlockHideThePasswordAndItsChecksum) {
  const std::vector<std::uint8_t> answer = PasswordBlockAnswer();
  std::vector<std::uint8_t> otherBlock = answer;
  // Only the address changes, from 02 FA 00 20 to 02 FA 00 30. The checksum stays 0x18 although
  // the sum now ends in 0x28, so the full line is expected whether or not the checksum fits.
  otherBlock[4] = 0x30;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::int16_t direction;
    std::string line;
  };
  const Case cases[] = {
      {"the end frame", {'E', 'N', 'D'}, 0, "PC Tx:45 4E 44 "},
      {"two bytes received", {0x0a, 0xff}, 1, "PC Rx:0A FF "},
      {"a write of the password block", answer, 0, std::string("PC Tx:") + kShownPasswordAnswer},
      {"the answer whole", answer, 1, std::string("PC Rx:") + kShownPasswordAnswer},
      {"the answer up to its password's second byte", Cut(answer, 0, 16), 1,
       "PC Rx:57 02 FA 00 20 10 A0 A1 A2 A3 A4 A5 A6 A7 ** ** "},
      {"the answer behind another byte", Join({0x06}, answer), 1, std::string("PC Rx:06 ") + kShownPasswordAnswer},
      {"another block", otherBlock, 1, "PC Rx:57 02 FA 00 30 10 A0 A1 A2 A3 A4 A5 A6 A7 31 32 33 34 C0 C1 C2 C3 18 06 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearLog();
    LogFrame(c.bytes, c.direction);
    ASSERT_EQ(LogCount(), 1u);
    EXPECT_EQ(TrafficLog().LogLines[0], c.line);
  }
}

// Received bytes show only when they are the whole answer the transfer awaits: from the first
// frame of a run on, anything else may be the late rest of an answer to a frame sent before,
// by this run or an earlier one.
TEST_F(TrafficLogTest, ReceivedBytesShowOnlyAsTheWholeAwaitedAnswer) {
  const std::vector<std::uint8_t> answer = PasswordBlockAnswer();
  using Frame = std::vector<std::uint8_t>;
  const Frame passwordRead = BlockReadFrame(kPasswordBlock);
  const Frame countRead = BlockReadFrame(0x04840000);
  const Frame end = {'E', 'N', 'D'};
  const Frame identify = {0x02};
  const Frame program = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
  const Frame aprsStart = {'k', 'a', 'p', 'r', 's'};
  // A valid answer of 24 bytes: bytes 1 to 21 add up to 0x10D, hence the checksum 0x0D.
  const Frame countAnswer = {0x57, 0x04, 0x84, 0x00, 0x00, 0x10, 0x02, 0, 0, 0, 0x1E, 0,
                             0x50, 0x05, 0,    0,    0,    0,    0,    0, 0, 0, 0x0D, 0x06};
  // A password block whose first data bytes hold the head of the count block's answer: a
  // late tail of its answer from there starts as that answer does, the password 8 bytes on.
  Frame mimic = answer;
  // Offsets 6 to 11 become 57 04 84 00 00 10, so a tail cut at 6 opens like the count block's
  // answer while the password sits at its offsets 8 to 11.
  std::copy(countAnswer.begin(), countAnswer.begin() + 6, mimic.begin() + 6);
  // The checksum is worked out again so that the block is still a valid answer and its tail could
  // really arrive.
  mimic[22] = SumBytes(mimic, 1, 21);
  // One whose first data bytes hold its own block's head.
  Frame ownHead = answer;
  std::copy(answer.begin(), answer.begin() + 6, ownHead.begin() + 6);
  ownHead[22] = SumBytes(ownHead, 1, 21);
  struct Case {
    const char* what;
    Frame gathered;
    Frame sent;  // the frame whose answer is awaited
    std::string line;
  };
  // Several tails match the awaited answer in all but one respect. Cut(answer, 21, 24) is C3 18
  // 06, as long as the handshake answer and with the same ending. The 18-byte mimic tail joined to
  // 6 more bytes has the awaited head and length of 24, but ends in 00 10 instead of a checksum
  // and 06.
  const Case cases[] = {
      {"the answer whole", answer, passwordRead, kShownPasswordAnswer},
      {"a first fragment before the password", Cut(answer, 0, 10), passwordRead, test::HiddenBytes(10)},
      {"a first fragment into the password", Cut(answer, 0, 15), passwordRead, test::HiddenBytes(15)},
      {"a late tail in a buffer of its own", Cut(answer, 10, 24), passwordRead, test::HiddenBytes(14)},
      {"a late tail from the password's last byte", Cut(answer, 17, 24), passwordRead, test::HiddenBytes(7)},
      {"a late tail and the start of the next answer", Join(Cut(answer, 10, 24), Cut(answer, 0, 10)), passwordRead,
       test::HiddenBytes(24)},
      {"the answer and the start of another", Join(answer, Cut(answer, 0, 16)), passwordRead, test::HiddenBytes(40)},
      {"the awaited answer of another block", countAnswer, countRead,
       "57 04 84 00 00 10 02 00 00 00 1E 00 50 05 00 00 00 00 00 00 00 00 0D 06 "},
      {"the awaited answer of another block, a first fragment", Cut(countAnswer, 0, 12), countRead,
       test::HiddenBytes(12)},
      {"a late tail while another block is awaited", Cut(answer, 12, 24), countRead, test::HiddenBytes(12)},
      {"a late tail that looks like the head of the block awaited", Cut(mimic, 6, 24), countRead,
       test::HiddenBytes(18)},
      {"that tail and the start of the awaited answer", Join(Cut(mimic, 6, 24), Cut(countAnswer, 0, 6)), countRead,
       test::HiddenBytes(24)},
      {"a late tail that looks like its own block's head", Cut(ownHead, 6, 24), passwordRead, test::HiddenBytes(18)},
      {"that tail and the start of the awaited answer", Join(Cut(ownHead, 6, 24), Cut(ownHead, 0, 6)), passwordRead,
       test::HiddenBytes(24)},
      {"the handshake answer", {0x54, 0x5A, 0x06}, program, "54 5A 06 "},
      {"a late tail while the handshake answer is awaited", Cut(answer, 21, 24), program, test::HiddenBytes(3)},
      {"a late tail while an acknowledgement is awaited", Cut(answer, 14, 15), end, test::HiddenBytes(1)},
      {"the acknowledgement", {0x06}, end, "06 "},
      {"a refusal of the end frame", {0x15}, end, test::HiddenBytes(1)},
      {"a refusal of a block write", {0x15}, answer, "15 "},
      {"the start of an identify answer", {0x49, 0x54, 0x5A}, identify, test::HiddenBytes(3)},
      {"an identify answer",
       {0x49, 0x54, 0x5A, 0x37, 0x34, 0x31, 0xFF, 0xFF, 0x00, 0x56, 0x32, 0x30, 0x30, 0x00, 0x00, 0x06},
       identify,
       "49 54 5A 37 34 31 FF FF 00 56 32 30 30 00 00 06 "},
      {"a late tail of 16 bytes from the password block's answer, ending in 06", Cut(answer, 8, 24), identify,
       test::HiddenBytes(16)},
      {"a stray byte", {0x0B}, end, test::HiddenBytes(1)},
      {"an answer of another protocol", {'r', 0x01, 0x06}, aprsStart, test::HiddenBytes(3)},
      {"a frame of the password block behind another byte", Join({0x06}, answer), end, test::HiddenBytes(25)},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearLog();
    // The answer is passed by pointer, null when AnswerAwaited yields nothing for the sent frame,
    // and the optional stays alive through the call.
    const std::optional<AwaitedAnswer> awaited = AnswerAwaited(c.sent);
    LogReceived(c.gathered, awaited ? &*awaited : nullptr);
    ASSERT_EQ(LogCount(), 1u);
    EXPECT_EQ(TrafficLog().LogLines[0], "PC Rx:" + c.line);
  }
}

// An answer whose head is a byte or three (the identify answer, the handshake answer, an
// acknowledgement, a refusal) shows whole, unless a read of the password block went without its
// answer since the line was last in step: the rest of that answer could then make such an
// answer. A block answer, which names its address, shows either way.
TEST_F(TrafficLogTest, ShortHeadedAnswersHideWhileThePasswordAnswerMayStillCome) {
  const std::vector<std::uint8_t> answer = PasswordBlockAnswer();
  const std::vector<std::uint8_t> identify = {0x49, 0x54, 0x5A, 0x37, 0x34, 0x31, 0xFF, 0xFF,
                                              0x00, 0x56, 0x32, 0x30, 0x30, 0x00, 0x00, 0x06};
  const std::vector<std::uint8_t> passwordRead = BlockReadFrame(kPasswordBlock);
  const std::vector<std::uint8_t> countRead = BlockReadFrame(0x04840000);
  std::vector<std::uint8_t> countAnswer = {0x57, 0x04, 0x84, 0x00, 0x00, 0x10};
  // Fills offsets 6 to 21 with 0x33 before the checksum is taken, so bytes 1 to 21 exist when they
  // are summed: 0x98 + 16 * 0x33 = 0x3C8, giving 0xC8.
  countAnswer.resize(22, 0x33);
  countAnswer.push_back(SumBytes(countAnswer, 1, 21));
  countAnswer.push_back(0x06);
  const std::vector<std::uint8_t> write(countAnswer.begin(), countAnswer.end());
  // One read of a block and what became of its answer.
  struct Step {
    std::vector<std::uint8_t> frame;
    bool isResend;
    bool answered;
  };
  struct Case {
    const char* what;
    std::vector<Step> before;
    bool shown;
  };
  // An answered resend does not lift the hiding: two reads went out and one answer came, so
  // another may still follow. A first send of another block that gets its answer does lift it, but
  // one that is answered only on its resend does not.
  const Case cases[] = {
      {"nothing before", {}, true},
      {"the password block read", {{passwordRead, false, true}}, true},
      {"another block's answer missing", {{countRead, false, false}}, true},
      {"the password block's answer missing", {{passwordRead, false, false}}, false},
      {"then its resend answered", {{passwordRead, false, false}, {passwordRead, true, true}}, false},
      {"then another block read", {{passwordRead, false, false}, {passwordRead, true, true}, {countRead, false, true}},
       true},
      {"then another block's answer missing too",
       {{passwordRead, false, false}, {countRead, false, false}, {countRead, true, true}},
       false},
  };
  struct Shown {
    std::vector<std::uint8_t> sent;
    std::vector<std::uint8_t> received;
    std::string line;
  };
  const Shown answers[] = {
      {{0x02}, identify, "49 54 5A 37 34 31 FF FF 00 56 32 30 30 00 00 06 "},
      {{'P', 'R', 'O', 'G', 'R', 'A', 'M'}, {0x54, 0x5A, 0x06}, "54 5A 06 "},
      {{'E', 'N', 'D'}, {0x06}, "06 "},
      {write, {0x15}, "15 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from fresh frame state, otherwise a missing password answer in one case
    // would hide the answers of the next.
    Frames() = FrameState{};
    BeginFrames();
    for (const Step& s : c.before) {
      PrepareSend(s.frame, 24, s.isResend);
      if (s.answered)
        NoteReadAnswered();
      else
        NoteAnswerMissing();
    }
    // The four answers run one after another on the same state, so in the hidden cases sending
    // these frames must not lift the hiding either.
    for (const Shown& a : answers) {
      ClearLog();
      PrepareSend(a.sent, static_cast<std::int16_t>(a.received.size()), false);
      const std::optional<AwaitedAnswer> awaited = AnswerAwaited(a.sent);
      LogReceived(a.received, awaited ? &*awaited : nullptr);
      ASSERT_EQ(LogCount(), 1u);
      EXPECT_EQ(TrafficLog().LogLines[0], "PC Rx:" + (c.shown ? a.line : test::HiddenBytes(a.received.size())));
    }
    ClearLog();
    PrepareSend(countRead, 24, false);
    const std::optional<AwaitedAnswer> block = AnswerAwaited(countRead);
    LogReceived(countAnswer, &*block);
    // The 24 characters are "PC Rx:" (6) and the six head bytes at three characters each. This is
    // expected in every case, including those that hide the short answers.
    EXPECT_EQ(TrafficLog().LogLines[0].substr(0, 24), "PC Rx:57 04 84 00 00 10 ") << "a block answer shows";
  }
}

TEST_F(TrafficLogTest, TextLinesCarryTheTime) {
  AddLog("Init tempCHData");
  ASSERT_EQ(LogCount(), 1u);
  // The whole line must match, so nothing may follow the seconds. Their tens digit may be 6, which
  // lets a leap second through.
  EXPECT_TRUE(std::regex_match(TrafficLog().LogLines[0], std::regex("Init tempCHData:[0-2][0-9]:[0-5][0-9]:[0-6][0-9]")))
      << TrafficLog().LogLines[0];
}

TEST_F(TrafficLogTest, FullLogRefusesFurtherLines) {
  // The first two lines fill the log. The text "c" and the frame {2} are then refused, and each
  // refusal raises its own prompt, so both ways of adding a line are held to the cap.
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
  // An empty log is no error: the save succeeds and leaves an empty file.
  EXPECT_TRUE(Save_Log());
  EXPECT_EQ(test::ReadText(LogFile()), "");
  LogFrame(std::vector<std::uint8_t>{'E', 'N', 'D'}, 0);
  // Pushed directly, past AddLog, so that the time in the line is fixed and the file can be
  // compared exactly, non-ASCII text included.
  TrafficLog().LogLines.push_back("加载进度条:10:00:00");
  EXPECT_TRUE(Save_Log());
  EXPECT_EQ(test::ReadText(LogFile()), "\"PC Tx:45 4E 44 \"\r\n\"加载进度条:10:00:00\"\r\n");
  struct stat st {};
  ASSERT_EQ(stat(LogFile().c_str(), &st), 0);
  // The mask drops the file type bits and leaves the permissions: read and write for the owner,
  // nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600);
  EXPECT_EQ(LogCount(), 2u);  // the lines stay

  // A failed save must return false, raise one prompt and leave the previously saved file as it
  // was. The count of one also shows that the two successful saves raised none.
  InjectWriteFailures(1);
  EXPECT_FALSE(Save_Log());
  ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
  EXPECT_EQ(test::TestPrompt().shown[0].text, "Save_Log Error!");
  EXPECT_EQ(test::ReadText(LogFile()), "\"PC Tx:45 4E 44 \"\r\n\"加载进度条:10:00:00\"\r\n");
}

}  // namespace
}  // namespace tz
