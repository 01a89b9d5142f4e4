// A write whose radio acknowledges a block only after the program stopped waiting, and then
// refuses or loses what follows: an acknowledgement tells nothing of the block it answers, so a
// late one must never stand for a later frame's. The program reads the block back instead; the
// write either leaves the radio holding every block and says so, or says that it failed and at
// which block, never success with a block missing. The radio answers over the pseudo-terminal, the
// line a user's cable is, where the late acknowledgement meets the program wherever the kernel
// hands it over; it is silent until the program's next frame, which ends the program's wait there
// at once.
#include "tests/link/link_fixture.h"

namespace tz::test {
namespace {

// The write: six blocks.
constexpr std::uint32_t kFirstBlock = TestWrite::kStart;
constexpr std::uint32_t kBlocks = 6;
// The block acknowledged late, and the one after it.
constexpr std::uint32_t kLateBlock = kFirstBlock + 0x10;
constexpr std::uint32_t kNextBlock = kLateBlock + 0x10;

// What the radio does after its late acknowledgement.
enum class Then {
  RefusesThreeWrites,       // refuses the next three block writes, whichever blocks they carry
  RefusesEachNextOnce,      // refuses one write each of the next three blocks
  LosesTheNextBlock,        // never gets the next block's first write
  LosesTheNextBlockThrice,  // never gets any of the next block's three writes
  IgnoresTheReadBack,       // does not answer the first read of the late block
  NeverAnswersTheReadBack,  // answers no read of the late block
};

struct LateAckCase {
  const char* name;
  int lateMs;  // after the block's write; the program waits 0.6 s for the acknowledgement
  Then then;
  tz::Answer question;  // the answer to the Retry/Cancel question, should it come
  std::string failure;  // the message of a write that stops; empty: it succeeds
  std::string asked = "T2003";  // the question before it
};

void PrintTo(const LateAckCase& c, std::ostream* os) { *os << c.name; }

std::string LateAckCaseName(const ::testing::TestParamInfo<LateAckCase>& info) { return info.param.name; }

class LateAcknowledgement : public LinkTest, public ::testing::WithParamInterface<LateAckCase> {
 protected:
  Line TheLine() const override { return Line::Terminal; }

  void SetUp() override {
    LinkTest::SetUp();
    codec.encode = TestWrite{kBlocks}.Encoder();
  }

  std::vector<std::uint8_t> RadioBlock(std::uint32_t address) const { return radio.Bytes(address, 16); }

  static std::vector<std::uint8_t> DataBlock(std::uint32_t address) { return TestWrite::Block(address); }

  std::vector<std::string> FramesFromTheLateBlock() const { return BlockFramesFrom(kFirstBlock, kLateBlock); }

  void Arrange(const LateAckCase& c) {
    Reconfigure([&](RadioConfig& r) { r.lateMs = c.lateMs; });
    radio.Inject({FaultKind::LateBytes, FrameKind::Write, kLateBlock, 1});
    switch (c.then) {
      case Then::RefusesThreeWrites:
        // From the frame after the late block's write on, whatever it carries.
        radio.SetObserver([this](const SeenFrame& f) {
          if (f.kind == FrameKind::Write && f.address == kLateBlock) {
            radio.SetObserver(nullptr);
            radio.Inject({FaultKind::Refuse, FrameKind::Write, -1, 3});
          }
        });
        break;
      case Then::RefusesEachNextOnce:
        for (std::uint32_t k = 0; k < 3; ++k)
          radio.Inject({FaultKind::Refuse, FrameKind::Write, kNextBlock + 16 * k, 1});
        break;
      case Then::LosesTheNextBlock: radio.Inject({FaultKind::Silence, FrameKind::Write, kNextBlock, 1}); break;
      case Then::LosesTheNextBlockThrice: radio.Inject({FaultKind::Silence, FrameKind::Write, kNextBlock, 3}); break;
      case Then::IgnoresTheReadBack: radio.Inject({FaultKind::Silence, FrameKind::Read, kLateBlock, 1}); break;
      case Then::NeverAnswersTheReadBack: radio.Inject({FaultKind::Silence, FrameKind::Read, kLateBlock, -1}); break;
    }
  }
};

TEST_P(LateAcknowledgement, NeverStandsForALaterFrame) {
  const LateAckCase& c = GetParam();
  Arrange(c);
  TestPrompt().Script({c.question});
  const bool ok = RunCodeplugTransfer(kCommWrite);
  radio.SetObserver(nullptr);
  SettleJournal();
  const std::vector<std::string> shown = Shown();
  const std::vector<std::string> frames = FramesFromTheLateBlock();
  ASSERT_FALSE(shown.empty());

  if (c.failure.empty()) {
    EXPECT_TRUE(ok);
    EXPECT_EQ(shown.back(), "T2005");
    for (std::uint32_t b = 0; b < kBlocks; ++b)
      EXPECT_EQ(RadioBlock(kFirstBlock + 16 * b), DataBlock(kFirstBlock + 16 * b)) << "block " << b;
  } else {
    EXPECT_FALSE(ok);
    // It names the block it stopped at; the blocks before that one are in the radio.
    EXPECT_EQ(shown, (std::vector<std::string>{c.asked, c.failure}));
    const std::uint32_t stopped = c.then == Then::NeverAnswersTheReadBack ? kLateBlock : kNextBlock;
    if (stopped == kNextBlock) EXPECT_NE(RadioBlock(kNextBlock), DataBlock(kNextBlock));
    for (std::uint32_t b = kFirstBlock; b < stopped; b += 16) EXPECT_EQ(RadioBlock(b), DataBlock(b));
  }
  // The block acknowledged late went out once (and once more after a Retry, which writes
  // everything again): the program read it back and found it there, before any later write.
  const bool retried = c.question == tz::Answer::Retry;
  EXPECT_EQ(Count(FrameKind::Write, kLateBlock), retried ? 2 : 1);
  ASSERT_GE(frames.size(), 3u) << ::testing::PrintToString(frames);
  EXPECT_EQ(frames[1], "R 16") << ::testing::PrintToString(frames);
  if (c.then != Then::IgnoresTheReadBack && c.then != Then::NeverAnswersTheReadBack) {
    // The late acknowledgement came while the read was awaited, and was dropped: that read's
    // answer settled the block.
    const std::vector<std::string> expected = {"W 16", "R 16", "W 32"};
    EXPECT_EQ(std::vector<std::string>(frames.begin(), frames.begin() + 3), expected);
  }
  if (c.then == Then::IgnoresTheReadBack) {
    // Its first read went unanswered, so a late answer to it could pass for the next read of
    // the block: a read of a block beside it puts the line in step first.
    const std::vector<std::string> expected = {"W 16", "R 16", "R 32", "R 16", "W 32"};
    EXPECT_EQ(std::vector<std::string>(frames.begin(), frames.begin() + 5), expected);
  }
}

// Just past the old quiet time of 2.4 s after the 0.6 s wait (3.01 to 3.5 s after the block),
// and well inside it.
INSTANTIATE_TEST_SUITE_P(
    Writes, LateAcknowledgement,
    ::testing::Values(
        LateAckCase{"At3100msThenThreeWritesRefusedCancel", 3100, Then::RefusesThreeWrites, tz::Answer::Cancel,
                    "T2007\nT99602 0x00800020\nT99624 0x00800010", "T99600 0x00800020"},
        LateAckCase{"At3400msThenThreeWritesRefusedRetry", 3400, Then::RefusesThreeWrites, tz::Answer::Retry, ""},
        LateAckCase{"At1000msThenThreeWritesRefusedCancel", 1000, Then::RefusesThreeWrites, tz::Answer::Cancel,
                    "T2007\nT99602 0x00800020\nT99624 0x00800010", "T99600 0x00800020"},
        LateAckCase{"At3200msThenEachNextBlockRefusedOnce", 3200, Then::RefusesEachNextOnce, tz::Answer::Cancel, ""},
        LateAckCase{"At3200msThenTheNextBlockLost", 3200, Then::LosesTheNextBlock, tz::Answer::Cancel, ""},
        // Its read-backs answer, showing the block without what was sent.
        LateAckCase{"At3300msThenTheNextBlockLostThrice", 3300, Then::LosesTheNextBlockThrice, tz::Answer::Cancel,
                    "T2007\nT99603 0x00800020\nT99624 0x00800010", "T2011 0x00800020"},
        LateAckCase{"At3200msThenTheReadBackUnanswered", 3200, Then::IgnoresTheReadBack, tz::Answer::Cancel, ""},
        LateAckCase{"At3200msThenNoReadBackAnswered", 3200, Then::NeverAnswersTheReadBack, tz::Answer::Cancel,
                    "T2007\nT2010 0x00800010\nT99624 0x00800000"}),
    LateAckCaseName);

}  // namespace
}  // namespace tz::test
