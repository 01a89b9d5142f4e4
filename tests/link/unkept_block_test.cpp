// Writes to a radio that answers for a block it does not keep as sent, and to one whose answer to
// a block comes behind a byte that is not its own. Once a read-back found a block not holding
// what was sent, an acknowledgement of it no longer counts: only a read-back that holds it does,
// and after three sends the write stops at that block, naming it and what the radio did. A byte
// that comes before a block's own answer is taken for it, but the answer behind it, whenever it
// comes, is a second answer: the line is out of step, and every block taken by an acknowledgement
// alone since it was last in step is read back before anything else goes out. Either way the write
// says "completed" only with every block in the radio. The radio answers over the pseudo-terminal.
#include <array>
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
  // The pseudo-terminal, the line a user's cable is: a byte before an answer, a late one, an
  // answer's rest after a restart meet the program wherever the kernel hands them over.
  Line TheLine() const override { return Line::Terminal; }

  void SetUp() override {
    LinkTest::SetUp();
    codec.encode = TestWrite{kWriteBlocks}.Encoder();
  }

  // Every block of the write is in the radio as sent, or only the blocks before `stopped` are,
  // and that one is not.
  void ExpectBlocksUpTo(std::uint32_t stopped) const { ExpectWriteHeldUpTo(radio, kWriteBlocks, stopped); }

  // The radio answers the sends of `block` in turn as `answers` says ('A' acknowledges, '-' does
  // not answer and does not take the block, 'N' refuses it, 'L' takes it and acknowledges it only
  // after the program stopped waiting); every later send is acknowledged.
  void AnswerSends(std::uint32_t block, std::string answers) {
    if (answers.find('L') != std::string::npos) Reconfigure([](RadioConfig& r) { r.lateMs = 1000; });
    // The emulator calls a copy of the observer: the count lives apart.
    auto sent = std::make_shared<std::size_t>(0);
    radio.SetObserver([this, block, answers, sent](const SeenFrame& f) {
      if (f.kind != FrameKind::Write || f.address != block || *sent >= answers.size()) return;
      const char answer = answers[(*sent)++];
      if (answer == '-') radio.Inject({FaultKind::Silence, FrameKind::Write, block, 1});
      if (answer == 'N') radio.Inject({FaultKind::Refuse, FrameKind::Write, block, 1});
      if (answer == 'L') radio.Inject({FaultKind::LateBytes, FrameKind::Write, block, 1});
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
    if (c.answers.find_first_of("AL") != std::string::npos) {
      EXPECT_EQ(radio.Byte(kMaskedBlock + kMaskedByte), TestWrite::Byte(0x10 + kMaskedByte) & ~kMask);
    }
    // Three sends in each attempt, each read back, a refused one too: a refusal may be a byte
    // nobody asked for, with the block's own answer still to come.
    EXPECT_EQ(Count(FrameKind::Write, kMaskedBlock), 3 * c.attempts);
    EXPECT_EQ(Count(FrameKind::Read, kMaskedBlock), 3 * c.attempts);
    EXPECT_EQ(Count(FrameKind::Write, kMaskedBlock + 16), 0);
  }
}

const std::string kHeldOther = "T99601 0x00800010";
const std::string kNotHeld = "T2011 0x00800010";
const std::string kRefused = "T99600 0x00800010";
// The failure names the block and what the radio did with it, and the block before it as the last
// one confirmed.
const std::string kDataNotHeldFailure = "T2007\nT99603 0x00800010\nT99624 0x00800000";
const std::string kRefusedFailure = "T2007\nT99602 0x00800010\nT99624 0x00800000";

INSTANTIATE_TEST_SUITE_P(
    Writes, MaskedBlock,
    ::testing::Values(
        MaskCase{"FirstSendUnanswered", true, "-AA", 1, {kHeldOther, kDataNotHeldFailure}},
        MaskCase{"FirstTwoUnanswered", true, "--A", 1, {kHeldOther, kDataNotHeldFailure}},
        // The last send unanswered, its read-back answered: the radio does not hold the block.
        MaskCase{"ThirdUnansweredToo", true, "-A-", 1, {kNotHeld, kDataNotHeldFailure}},
        MaskCase{"EverySendAcknowledgedTooLate", true, "LLL", 1, {kNotHeld, kDataNotHeldFailure}},
        MaskCase{"RefusedThenUnanswered", true, "N-A", 1, {kHeldOther, kDataNotHeldFailure}},
        MaskCase{"UnansweredThenRefused", true, "-NN", 1, {kRefused, kRefusedFailure}},
        MaskCase{"FirstUnansweredInBothAttempts", true, "-AA-AA", 2,
                 {kHeldOther, kHeldOther, kDataNotHeldFailure}},
        // After the Retry the radio acknowledges every send: the block is still read back.
        MaskCase{"EverySendAcknowledgedAfterRetry", true, "-AAAAA", 2,
                 {kHeldOther, kHeldOther, kDataNotHeldFailure}},
        // A radio that keeps the block once it gets it: the second send counts by its read-back.
        MaskCase{"KeptOnceSentAgain", false, "-A", 1, {"T2005"}}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

// A byte that comes just before the answer to a block, which the program takes for that block's
// acknowledgement: a stray acknowledgement the radio sends after the answer to the password
// block's read or to a block write, or the rest of an answer the radio fell silent in during the
// last run of the program, released once this run's write sends its first block. The block's own
// answer comes after it: in one piece with it, just before the program's next purge, ahead of the
// answer to the program's next frame, or one frame late for a few frames (every acknowledgement
// then taken is the block's before). The write says "completed" only with every block in the
// radio as sent.
enum class Before { StrayAck, RestAfterRestart };

struct StrayCase {
  const char* name;
  Before before;
  std::size_t at;  // StrayAck: how long after the next frame (ms); rest: where the answer was cut
  std::uint32_t block;  // the block whose answer the byte comes before, from the write's start
  LeadThen then;
  int thenTimes;
  int refusals;                     // of that block, the first of them its answer behind the byte
  std::vector<tz::Answer> answers;  // to the Retry/Cancel questions
  std::vector<std::string> shown;
  // The block frames from that block's first write on, up to the first END.
  std::vector<std::string> frames;
  std::size_t strays = 1;  // StrayAck: stray bytes
};

void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.name; }

class ByteBeforeABlocksAnswer : public UnkeptBlocks, public ::testing::WithParamInterface<StrayCase> {
 protected:
  // The password block's data end in 06, so that the rest of its answer from byte 21 on starts
  // like an acknowledgement; it holds no password.
  void SetUp() override {
    UnkeptBlocks::SetUp();
    std::vector<std::uint8_t> data = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0, 0, 0, 0, 0xC0, 0xC1, 0xC2, 0x06};
    radio.Poke(RadioEmulator::kPasswordBlock, data);
  }
};

TEST_P(ByteBeforeABlocksAnswer, CompletesOnlyWithEveryBlockInTheRadio) {
  const StrayCase& c = GetParam();
  const std::uint32_t block = kWriteStart + c.block;
  bool ok = false;
  std::vector<std::string> shown;
  const Fault refusals{FaultKind::Refuse, FrameKind::Write, block, c.refusals};
  if (c.before == Before::StrayAck) {
    // After the answer to the frame before the block's write: the password block's read, or the
    // write of the block before.
    Fault stray = c.block == 0 ? Fault{FaultKind::StrayAck, FrameKind::Read, RadioEmulator::kPasswordBlock, 1}
                               : Fault{FaultKind::StrayAck, FrameKind::Write, block - 16, 1};
    stray.ms = static_cast<int>(c.at);
    stray.at = c.strays;
    stray.then = c.then;
    stray.thenTimes = c.thenTimes;
    radio.Inject(stray);
    if (c.refusals > 0) radio.Inject(refusals);
    for (tz::Answer a : c.answers) TestPrompt().Script({a});
    ok = RunCodeplugTransfer(kCommWrite);
    shown = Shown();
  } else {
    // The last run read the password block's first bytes and then nothing (its resends went
    // unanswered and the user cancelled); the rest comes before the answer to this run's first
    // block write.
    Fault rest{FaultKind::SplitPastTransfer, FrameKind::Read, RadioEmulator::kPasswordBlock, 1, c.at, FrameKind::Write};
    rest.then = c.then;
    rest.thenTimes = c.thenTimes;
    radio.Inject(rest);
    radio.Inject({FaultKind::Silence, FrameKind::Read, RadioEmulator::kPasswordBlock, 2});
    TestPrompt().Script({tz::Answer::Cancel, tz::Answer::Cancel});
    const ProgramRun first = TransferInAFreshRun(kCommWrite);
    EXPECT_EQ(first.shown, (std::vector<std::string>{"T2003", "T2009\nT99626 0x02FA0020"}));
    ASSERT_TRUE(radio.HoldsTail());
    ResetJournal();
    if (c.refusals > 0) radio.Inject(refusals);
    for (tz::Answer a : c.answers) TestPrompt().Script({a});
    const ProgramRun second = TransferInAFreshRun(kCommWrite);
    EXPECT_FALSE(radio.HoldsTail()) << "the rest came in the second run";
    ok = second.ok;
    shown = second.shown;
  }
  SettleJournal();
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(ok, c.shown.back() == "T2005");
  if (ok) {
    ExpectBlocksUpTo(kWriteStart + 16 * kWriteBlocks);
  } else {
    EXPECT_NE(radio.Bytes(block, 16), TestWrite::Block(block));
    for (std::uint32_t b = kWriteStart; b < block; b += 16) EXPECT_EQ(radio.Bytes(b, 16), TestWrite::Block(b));
  }
  // Each block written once, and again only as its read-back asked; the frame held back while
  // the blocks were read back went out after them, once.
  EXPECT_EQ(BlockFramesFrom(kWriteStart, block), c.frames);
}

const std::vector<tz::Answer> kCancel = {tz::Answer::Cancel};

INSTANTIATE_TEST_SUITE_P(
    Writes, ByteBeforeABlocksAnswer,
    ::testing::Values(
        // The first block's answer in one piece behind a stray acknowledgement.
        StrayCase{"StrayAckAtOnceRefusedOnce", Before::StrayAck, 0, 0, LeadThen::Together, 1, 1, kCancel, {"T2005"},
                  {"W 0", "R 0", "W 0", "R 0", "W 16", "W 32", "W 48"}},
        StrayCase{"StrayAckAtOnceRefusedThrice", Before::StrayAck, 0, 0, LeadThen::Together, 1, 3, kCancel,
                  {"T99600 0x00800000", "T2007\nT99602 0x00800000\nT99625"}, {"W 0", "R 0", "W 0", "R 0", "W 0", "R 0"}},
        StrayCase{"StrayAckAfter300msRefusedThrice", Before::StrayAck, 300, 0, LeadThen::Together, 1, 3, kCancel,
                  {"T99600 0x00800000", "T2007\nT99602 0x00800000\nT99625"}, {"W 0", "R 0", "W 0", "R 0", "W 0", "R 0"}},
        // ... just before the program's next purge, which finds it: the block is read back before
        // the next block goes out.
        StrayCase{"StrayAckAnswerAtPurgeTaken", Before::StrayAck, 0, 0, LeadThen::AtPurge, 1, 0, kCancel, {"T2005"},
                  {"W 0", "R 0", "W 16", "W 32", "W 48"}},
        StrayCase{"StrayAckAnswerAtPurgeRefusedOnce", Before::StrayAck, 0, 0, LeadThen::AtPurge, 1, 1, kCancel,
                  {"T2005"}, {"W 0", "R 0", "W 0", "R 0", "W 16", "W 32", "W 48"}},
        StrayCase{"StrayAckAnswerAtPurgeRefusedThrice", Before::StrayAck, 0, 0, LeadThen::AtPurge, 1, 3, kCancel,
                  {"T99600 0x00800000", "T2007\nT99602 0x00800000\nT99625"}, {"W 0", "R 0", "W 0", "R 0", "W 0", "R 0"}},
        // ... ahead of the next block's answer: the next block takes the refusal, and as the block
        // before it was taken by an acknowledgement alone, it is read back before it goes again,
        // the two answers behind the refusal showing. The next block holds what was sent.
        StrayCase{"StrayAckAnswerAfterNextFrameRefusedOnce", Before::StrayAck, 0, 0, LeadThen::AfterNextFrame, 1, 1,
                  kCancel, {"T2005"}, {"W 0", "W 16", "R 16", "R 0", "W 0", "R 0", "W 32", "W 48"}},
        StrayCase{"StrayAckAnswerAfterNextFrameRefusedThrice", Before::StrayAck, 0, 0, LeadThen::AfterNextFrame, 1,
                  3, kCancel, {"T99600 0x00800000", "T2007\nT99602 0x00800000\nT99625"},
                  {"W 0", "W 16", "R 16", "R 0", "W 0", "R 0", "W 0", "R 0"}},
        // ... two stray acknowledgements, and every answer after them two frames late: the first
        // two blocks take them, the third the first block's refusal, and the read-back of the
        // third finds the second's and the third's acknowledgements before its answer. Both
        // blocks taken by an acknowledgement alone are read back, the first not held.
        StrayCase{"TwoStrayAcksAnswersLagRefusedOnce", Before::StrayAck, 0, 0, LeadThen::Lagging, 2, 1, kCancel,
                  {"T2005"}, {"W 0", "W 16", "W 32", "R 32", "R 0", "W 0", "R 0", "R 16", "W 48"}, 2},
        // ... one frame late into the read-back of the next block: its read takes the next block's
        // acknowledgement and misses its own answer, which a read of the block beside it passes.
        StrayCase{"StrayAckAnswersLagIntoTheReadBackRefusedOnce", Before::StrayAck, 0, 0, LeadThen::Lagging, 2, 1,
                  kCancel, {"T2005"}, {"W 0", "W 16", "R 16", "R 32", "R 16", "R 0", "W 0", "R 0", "W 32", "W 48"}},
        // ... one frame late for good: every read-back takes the answer before its own, and the
        // write stops at the block it was reading back, saying that the radio's answers carry
        // bytes nobody asked for (no text of END, which never went out); the first block, which
        // the stray may have stood in for, is not confirmed.
        StrayCase{"StrayAckAnswersLagForGoodRefusedOnce", Before::StrayAck, 0, 0, LeadThen::Lagging, 100, 1, kCancel,
                  {"T99606 0x00800010", "T2007\nT99607 0x00800010\nT99625"}, {"W 0", "W 16", "R 16", "R 32", "R 0"}},
        StrayCase{"TwoStrayAcksAnswersLagRefusedThrice", Before::StrayAck, 0, 0, LeadThen::Lagging, 2, 3, kCancel,
                  {"T99600 0x00800000", "T2007\nT99602 0x00800000\nT99625"},
                  {"W 0", "W 16", "W 32", "R 32", "R 0", "W 0", "R 0", "W 0", "R 0"}, 2},
        // The rest of the last run's answer: 06 alone from byte 23, three bytes from byte 21.
        StrayCase{"RestFromByte23RefusedOnce", Before::RestAfterRestart, 23, 0, LeadThen::Together, 1, 1, kCancel,
                  {"T2005"}, {"W 0", "R 0", "W 0", "R 0", "W 16", "W 32", "W 48"}},
        StrayCase{"RestFromByte23RefusedThrice", Before::RestAfterRestart, 23, 0, LeadThen::Together, 1, 3, kCancel,
                  {"T99600 0x00800000", "T2007\nT99602 0x00800000\nT99625"}, {"W 0", "R 0", "W 0", "R 0", "W 0", "R 0"}},
        StrayCase{"RestFromByte21RefusedThrice", Before::RestAfterRestart, 21, 0, LeadThen::Together, 1, 3, kCancel,
                  {"T99600 0x00800000", "T2007\nT99602 0x00800000\nT99625"}, {"W 0", "R 0", "W 0", "R 0", "W 0", "R 0"}},
        StrayCase{"RestFromByte23AnswerAtPurgeRefusedOnce", Before::RestAfterRestart, 23, 0, LeadThen::AtPurge, 1, 1,
                  kCancel, {"T2005"}, {"W 0", "R 0", "W 0", "R 0", "W 16", "W 32", "W 48"}},
        StrayCase{"RestFromByte23AnswerAfterNextFrameRefusedThrice", Before::RestAfterRestart, 23, 0,
                  LeadThen::AfterNextFrame, 1, 3, kCancel, {"T99600 0x00800000", "T2007\nT99602 0x00800000\nT99625"},
                  {"W 0", "W 16", "R 16", "R 0", "W 0", "R 0", "W 0", "R 0"}},
        // A stray in the middle of the write: every block taken by an acknowledgement alone since
        // the password block's read is read back.
        StrayCase{"StrayInTheMiddleAnswerAtPurgeRefusedOnce", Before::StrayAck, 0, 32, LeadThen::AtPurge, 1, 1,
                  kCancel, {"T2005"}, {"W 32", "R 0", "R 16", "R 32", "W 32", "R 32", "W 48"}},
        // ... whose block's answer lags one frame: the last block takes it, and the purge before END
        // finds the last block's own. The blocks are read back before END goes out.
        StrayCase{"StrayInTheMiddleAnswerLagsToEndTaken", Before::StrayAck, 0, 32, LeadThen::Lagging, 1, 0, kCancel,
                  {"T2005"}, {"W 32", "W 48", "R 0", "R 16", "R 32", "R 48"}},
        // A stray before the last block's answer, which comes at the purge before END.
        StrayCase{"StrayBeforeEndAnswerAtPurgeRefusedOnce", Before::StrayAck, 0, 48, LeadThen::AtPurge, 1, 1,
                  kCancel, {"T2005"}, {"W 48", "R 0", "R 16", "R 32", "R 48", "W 48", "R 48"}},
        StrayCase{"StrayBeforeEndAnswerAtPurgeRefusedThrice", Before::StrayAck, 0, 48, LeadThen::AtPurge, 1, 3,
                  kCancel, {"T99600 0x00800030", "T2007\nT99602 0x00800030\nT99624 0x00800020"},
                  {"W 48", "R 0", "R 16", "R 32", "R 48", "W 48", "R 48", "W 48", "R 48"}},
        // ... or ahead of END's answer: END has gone out, nothing can be read back, and the write
        // asks; Retry writes everything again. The refusal came for END, as far as the program can
        // tell: the question says the radio refused the end of the write.
        StrayCase{"StrayBeforeEndAnswerAfterEndCancel", Before::StrayAck, 0, 48, LeadThen::AfterNextFrame, 1, 1,
                  kCancel, {"T99608 0x00800000", "T2007\nT99609 0x00800000\nT99625"}, {"W 48"}},
        StrayCase{"StrayBeforeEndAnswerAfterEndRetry", Before::StrayAck, 0, 48, LeadThen::AfterNextFrame, 1, 1,
                  {tz::Answer::Retry}, {"T99608 0x00800000", "T2005"}, {"W 48"}}),
    [](const ::testing::TestParamInfo<StrayCase>& info) { return std::string(info.param.name); });

// A picture's blocks are written as the codeplug's are: a stray acknowledgement after the identify
// answer stands in for the first picture block, which the radio refuses; the purge before the next
// block finds the refusal, and the picture block is read back and written again from the radio
// image, which holds what the radio acknowledged.
TEST_F(UnkeptBlocks, PictureBlocksAreReadBackAlike) {
  constexpr std::int32_t kPicture = 0x02AC0000;
  struct PictureWrite : PictureSteps {
    static std::array<std::uint8_t, 16> Data(std::int32_t offset) {
      std::array<std::uint8_t, 16> data{};
      for (std::size_t i = 0; i < 16; ++i) data[i] = static_cast<std::uint8_t>(0x80 + offset + static_cast<int>(i));
      return data;
    }
    void ResetPicOffset() override { offset = -16; }
    void SendPicWriteBlock() override {
      offset += 16;
      if (offset >= 64) {
        EndSession(true);
        return;
      }
      const std::array<std::uint8_t, 16> data = Data(offset);
      const BlockFrame frame = BuildBlockFrame(kPicture + offset, data);
      SendCommFrame(std::vector<std::uint8_t>(frame.begin(), frame.end()), 1);
    }
    std::int32_t offset = -16;
  } pictures;
  Hooks().pictures = &pictures;
  Fault stray{FaultKind::StrayAck, FrameKind::Identify, -1, 1};
  stray.then = LeadThen::AtPurge;
  radio.Inject(stray);
  radio.Inject({FaultKind::Refuse, FrameKind::Write, kPicture, 1});
  Transfer().CommMode = kCommPictureWrite;
  ASSERT_TRUE(CommBegin());
  pictures.ResetPicOffset();
  SendProgramCommand();
  SettleJournal();
  EXPECT_TRUE(Transfer().LastTransferOk);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2005"}));
  for (std::int32_t offset = 0; offset < 64; offset += 16) {
    const std::array<std::uint8_t, 16> data = PictureWrite::Data(offset);
    EXPECT_EQ(radio.Bytes(kPicture + offset, 16), std::vector<std::uint8_t>(data.begin(), data.end()));
  }
  EXPECT_EQ(BlockFramesFrom(kPicture, kPicture),
            (std::vector<std::string>{"W 0", "R 0", "W 0", "R 0", "W 16", "W 32", "W 48"}));
}

}  // namespace
}  // namespace tz::test
