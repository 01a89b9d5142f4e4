// Writes to a radio that answers for a block it does not keep as sent, and to one whose answer to
// a block comes behind a byte that is not its own. Once a read-back found a block not holding
// what was sent, an acknowledgement of it no longer counts: only a read-back that holds it does,
// and after three sends the write stops at that block, naming it and what the radio did. A byte
// that comes before a block's own answer is taken for it, but the answer behind it shows the line
// out of step, and the block is read back before anything else goes out. Either way the write
// says "completed" only with every block in the radio. The radio answers at the program's own
// waits.
#include <memory>

#include "tests/link/fresh_run.h"

namespace tz::test {
namespace {

// The write: four blocks.
constexpr std::uint32_t kWriteStart = TestWrite::kStart;
constexpr std::uint32_t kWriteBlocks = 4;
// The block whose data byte 5 the radio keeps without bit 2 (the data, 16, have it set).
constexpr std::uint32_t kMaskedBlock = kWriteStart + 0x10;
constexpr std::size_t kMaskedByte = 5;
constexpr std::uint8_t kMask = 0x04;

class UnkeptBlocks : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    codec.encode = TestWrite{kWriteBlocks}.Encoder();
  }

  // Every block of the write is in the radio as sent, or only the blocks before `stopped` are,
  // and that one is not.
  void ExpectBlocksUpTo(std::uint32_t stopped) const {
    for (std::uint32_t b = kWriteStart; b < kWriteStart + 16 * kWriteBlocks && b <= stopped; b += 16) {
      if (b < stopped)
        EXPECT_EQ(radio.Bytes(b, 16), TestWrite::Block(b)) << "block " << b;
      else
        EXPECT_NE(radio.Bytes(b, 16), TestWrite::Block(b)) << "block " << b;
    }
  }

  // The radio answers the sends of `block` in turn as `answers` says ('A' acknowledges, '-' does
  // not answer and does not take the block, 'N' refuses it); every later send is acknowledged.
  void AnswerSends(std::uint32_t block, std::string answers) {
    // The emulator calls a copy of the observer: the count lives apart.
    auto sent = std::make_shared<std::size_t>(0);
    radio.SetObserver([this, block, answers, sent](const SeenFrame& f) {
      if (f.kind != FrameKind::Write || f.address != block || *sent >= answers.size()) return;
      const char answer = answers[(*sent)++];
      if (answer == '-') radio.Inject({FaultKind::Silence, FrameKind::Write, block, 1});
      if (answer == 'N') radio.Inject({FaultKind::Refuse, FrameKind::Write, block, 1});
    });
  }
};

struct MaskCase {
  const char* name;
  bool masked;           // the radio keeps the block without the bit
  std::string answers;   // the radio's answers to the block's sends, over every Retry
  int attempts;          // the write's attempts: Retry at every question but the last
  std::vector<std::string> shown;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class MaskedBlock : public UnkeptBlocks, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskedBlock, CountsOnlyWhenItsReadBackHoldsIt) {
  const MaskCase& c = GetParam();
  if (c.masked) {
    Fault mask{FaultKind::MaskedBit, FrameKind::Write, kMaskedBlock, -1, kMaskedByte};
    mask.mask = kMask;
    radio.Inject(mask);
  }
  AnswerSends(kMaskedBlock, c.answers);
  for (int retries = c.attempts - 1; retries > 0; --retries) TestPrompt().Script({tz::Answer::Retry});
  TestPrompt().Script({tz::Answer::Cancel});

  const bool ok = RunCodeplugTransfer(kCommWrite);
  radio.SetObserver(nullptr);
  EXPECT_EQ(ok, c.shown.back() == "T2005");
  EXPECT_EQ(Shown(), c.shown);
  if (ok) {
    ExpectBlocksUpTo(kWriteStart + 16 * kWriteBlocks);
    // It was read back after its second send too, as that send's acknowledgement did not count.
    const std::vector<std::string> frames = BlockFramesFrom(kWriteStart, kMaskedBlock);
    EXPECT_EQ(frames, (std::vector<std::string>{"W 16", "R 16", "W 16", "R 16", "W 32", "W 48"}));
  } else {
    ExpectBlocksUpTo(kMaskedBlock);
    if (c.answers.find('A') != std::string::npos) {
      EXPECT_EQ(radio.Byte(kMaskedBlock + kMaskedByte), TestWrite::Byte(0x10 + kMaskedByte) & ~kMask);
    }
    // Three sends in each attempt, each read back but a refused one.
    EXPECT_EQ(Count(FrameKind::Write, kMaskedBlock), 3 * c.attempts);
    EXPECT_EQ(Count(FrameKind::Read, kMaskedBlock), std::ranges::count_if(c.answers, [](char a) { return a != 'N'; }));
    EXPECT_EQ(Count(FrameKind::Write, kMaskedBlock + 16), 0);
  }
}

const std::string kHeldOther = "T99601 0x00800010";
const std::string kNoAnswer = "T2003";
const std::string kRefused = "T99600 0x00800010";

INSTANTIATE_TEST_SUITE_P(
    Writes, MaskedBlock,
    ::testing::Values(
        MaskCase{"FirstSendUnanswered", true, "-AA", 1, {kHeldOther, "T2007\nT99603 0x00800010"}},
        MaskCase{"FirstTwoUnanswered", true, "--A", 1, {kHeldOther, "T2007\nT99603 0x00800010"}},
        MaskCase{"ThirdUnansweredToo", true, "-A-", 1, {kNoAnswer, "T2007\nT2010 0x00800010"}},
        MaskCase{"RefusedThenUnanswered", true, "N-A", 1, {kHeldOther, "T2007\nT99603 0x00800010"}},
        MaskCase{"UnansweredThenRefused", true, "-NN", 1, {kRefused, "T2007\nT99602 0x00800010"}},
        MaskCase{"FirstUnansweredInBothAttempts", true, "-AA-AA", 2,
                 {kHeldOther, kHeldOther, "T2007\nT99603 0x00800010"}},
        // After the Retry the radio acknowledges every send: the block is still read back.
        MaskCase{"EverySendAcknowledgedAfterRetry", true, "-AAAAA", 2,
                 {kHeldOther, kHeldOther, "T2007\nT99603 0x00800010"}},
        // A radio that keeps the block once it gets it: the second send counts by its read-back.
        MaskCase{"KeptOnceSentAgain", false, "-A", 1, {"T2005"}}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

// A byte that comes just before the answer to the first block: a stray acknowledgement after the
// answer to the password block's read, or the rest of an answer the radio fell silent in during
// the last run of the program, released once this run's write sends its first block.
enum class Before { StrayAck, RestAfterRestart };

struct StrayCase {
  const char* name;
  Before before;
  std::size_t at;  // StrayAck: how long after the block's write (ms); rest: where the answer was cut
  int refusals;    // of the first block, the first of them its answer behind the byte
};

void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.name; }

class ByteBeforeARefusal : public UnkeptBlocks, public ::testing::WithParamInterface<StrayCase> {
 protected:
  // The password block's data end in 06, so that the rest of its answer from byte 21 on starts
  // like an acknowledgement; it holds no password.
  void SetUp() override {
    UnkeptBlocks::SetUp();
    std::vector<std::uint8_t> data = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0, 0, 0, 0, 0xC0, 0xC1, 0xC2, 0x06};
    radio.Poke(RadioEmulator::kPasswordBlock, data);
  }
};

TEST_P(ByteBeforeARefusal, ReadsTheBlockBackBeforeGoingOn) {
  const StrayCase& c = GetParam();
  bool ok = false;
  std::vector<std::string> shown;
  if (c.before == Before::StrayAck) {
    Fault stray{FaultKind::StrayAck, FrameKind::Read, RadioEmulator::kPasswordBlock, 1};
    stray.ms = static_cast<int>(c.at);
    radio.Inject(stray);
    radio.Inject({FaultKind::Refuse, FrameKind::Write, kWriteStart, c.refusals});
    TestPrompt().Script({tz::Answer::Cancel});
    ok = RunCodeplugTransfer(kCommWrite);
    shown = Shown();
  } else {
    // The last run read the password block's first bytes and then nothing (its resends went
    // unanswered and the user cancelled); the rest comes before the answer to this run's first
    // block write.
    radio.Inject({FaultKind::SplitPastTransfer, FrameKind::Read, RadioEmulator::kPasswordBlock, 1, c.at,
                  FrameKind::Write});
    radio.Inject({FaultKind::Silence, FrameKind::Read, RadioEmulator::kPasswordBlock, 2});
    TestPrompt().Script({tz::Answer::Cancel, tz::Answer::Cancel});
    const ProgramRun first = TransferInAFreshRun(kCommWrite);
    EXPECT_EQ(first.shown, (std::vector<std::string>{"T2003", "T2009"}));
    ASSERT_TRUE(radio.HoldsTail());
    ResetJournal();
    radio.Inject({FaultKind::Refuse, FrameKind::Write, kWriteStart, c.refusals});
    const ProgramRun second = TransferInAFreshRun(kCommWrite);
    EXPECT_FALSE(radio.HoldsTail()) << "the rest came in the second run";
    ok = second.ok;
    shown = second.shown;
  }
  SettleJournal();
  const std::vector<std::string> frames = BlockFramesFrom(kWriteStart, kWriteStart);
  ASSERT_GE(frames.size(), 2u);
  // The answer behind the byte showed the line out of step: the block was read back at once.
  EXPECT_EQ(frames[1], "R 0") << ::testing::PrintToString(frames);
  if (c.refusals < 3) {
    EXPECT_TRUE(ok);
    EXPECT_EQ(shown, (std::vector<std::string>{"T2005"}));
    ExpectBlocksUpTo(kWriteStart + 16 * kWriteBlocks);
  } else {
    EXPECT_FALSE(ok);
    EXPECT_EQ(shown, (std::vector<std::string>{"T99600 0x00800000", "T2007\nT99602 0x00800000"}));
    ExpectBlocksUpTo(kWriteStart);
    EXPECT_EQ(Count(FrameKind::Write, kWriteStart), 3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Writes, ByteBeforeARefusal,
    ::testing::Values(StrayCase{"StrayAckAtOnceRefusedOnce", Before::StrayAck, 0, 1},
                      StrayCase{"StrayAckAtOnceRefusedThrice", Before::StrayAck, 0, 3},
                      StrayCase{"StrayAckAfter300msRefusedThrice", Before::StrayAck, 300, 3},
                      StrayCase{"RestFromByte23RefusedOnce", Before::RestAfterRestart, 23, 1},
                      StrayCase{"RestFromByte23RefusedThrice", Before::RestAfterRestart, 23, 3},
                      StrayCase{"RestFromByte21RefusedThrice", Before::RestAfterRestart, 21, 3}),
    [](const ::testing::TestParamInfo<StrayCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tz::test
