// Writes to radios that do more on the line than they are asked: one that sends bytes nobody asked
// for behind its answers to block reads (behind every one, behind the password block's only, or
// behind every read-back), one that refuses END, one whose answers come in pieces with a byte
// nobody asked for among them, and a line that dies under a write or a read. Each transfer ends,
// and says what happened: every block confirmed, or the block it stopped at and why.
// The tests of bytes around answers and of pieces run over the pseudo-terminal, the line a user's
// cable is.
#include <memory>
#include <tuple>

#include "link/block_check.h"
#include "tests/link/link_fixture.h"

namespace tz::test {
namespace {

// The write: four blocks.
constexpr std::uint32_t kFaultyWriteStart = TestWrite::kStart;
constexpr std::uint32_t kFaultyWriteBlocks = 4;
constexpr std::uint32_t kFaultyWriteEnd = kFaultyWriteStart + 16 * kFaultyWriteBlocks;
// Many more frames than any of these writes needs, for all its read-backs: past them the radio
// falls silent, so that a write that would go round for ever ends at its question instead of at
// the test's time limit.
constexpr int kMostFrames = 200;

class WireFaults : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    codec.encode = TestWrite{kFaultyWriteBlocks}.Encoder();
    auto frames = std::make_shared<int>(0);
    radio.SetObserver([this, frames](const SeenFrame&) {
      if (++*frames != kMostFrames) return;
      for (FrameKind kind : {FrameKind::Program, FrameKind::Identify, FrameKind::Read, FrameKind::Write, FrameKind::End})
        radio.Inject({FaultKind::Silence, kind, -1, -1});
    });
  }
  void TearDown() override {
    radio.SetObserver(nullptr);
    LinkTest::TearDown();
  }

  void ExpectEveryBlockInTheRadio() const { ExpectWriteHeldUpTo(radio, kFaultyWriteBlocks, kFaultyWriteEnd); }
};

enum class Behind { EveryRead, ThePasswordRead, EveryReadBack };

struct TrailCase {
  const char* name;
  Behind behind;
  std::vector<std::uint8_t> trail;
  // The block frames from the first block write on, up to END.
  std::vector<std::string> frames;
  int reads;  // block reads in all, the password block's among them
};

void PrintTo(const TrailCase& c, std::ostream* os) { *os << c.name; }

class BytesBehindReadAnswers : public WireFaults, public ::testing::WithParamInterface<TrailCase> {
 protected:
  // The pseudo-terminal, the line a user's cable is: the bytes behind an answer meet the program's
  // read or its next purge wherever the kernel hands them over.
  Line TheLine() const override { return Line::Terminal; }
};

// The bytes come behind a block read's answer, which named its block and summed right, once every
// answer owed had come: they answer no frame, and the purge before the next frame drops them. So
// every block goes out once, its acknowledgement counts, and nothing is read back that the radio's
// answers did not ask for.
TEST_P(BytesBehindReadAnswers, TheWriteEndsWithEveryBlockConfirmed) {
  const TrailCase& c = GetParam();
  Fault trailing{FaultKind::Trailing, FrameKind::Read, -1, -1};
  trailing.trail = c.trail;
  if (c.behind == Behind::ThePasswordRead) trailing.address = RadioEmulator::kPasswordBlock;
  if (c.behind == Behind::EveryReadBack) {
    trailing.afterWrite = true;
    // The second block's first send goes unanswered, so that the write reads it back.
    radio.Inject({FaultKind::Silence, FrameKind::Write, kFaultyWriteStart + 16, 1});
  }
  radio.Inject(trailing);

  const bool ok = RunCodeplugTransfer(kCommWrite);
  SettleJournal();
  EXPECT_TRUE(ok);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2005"}));
  ExpectEveryBlockInTheRadio();
  EXPECT_EQ(Count(FrameKind::Read, RadioEmulator::kPasswordBlock), 1);
  EXPECT_EQ(Count(FrameKind::Read), c.reads);
  EXPECT_EQ(BlockFramesFrom(kFaultyWriteStart, kFaultyWriteStart), c.frames);
  EXPECT_LT(static_cast<int>(radio.Journal().size()), kMostFrames);
}

const std::vector<std::string> kEachBlockOnce = {"W 0", "W 16", "W 32", "W 48"};
// The read-back found the second block without its first send: its second send counts only by a
// read-back too.
const std::vector<std::string> kSecondReadBack = {"W 0", "W 16", "R 16", "W 16", "R 16", "W 32", "W 48"};

INSTANTIATE_TEST_SUITE_P(
    Writes, BytesBehindReadAnswers,
    ::testing::Values(TrailCase{"AckBehindEveryRead", Behind::EveryRead, {0x06}, kEachBlockOnce, 1},
                      TrailCase{"RefusalBehindEveryRead", Behind::EveryRead, {0x15}, kEachBlockOnce, 1},
                      TrailCase{"TwoBytesBehindEveryRead", Behind::EveryRead, {0x06, 0x15}, kEachBlockOnce, 1},
                      TrailCase{"AckBehindThePasswordRead", Behind::ThePasswordRead, {0x06}, kEachBlockOnce, 1},
                      TrailCase{"RefusalBehindThePasswordRead", Behind::ThePasswordRead, {0x15}, kEachBlockOnce, 1},
                      TrailCase{"TwoBytesBehindThePasswordRead", Behind::ThePasswordRead, {0x15, 0x06}, kEachBlockOnce, 1},
                      TrailCase{"AckBehindEveryReadBack", Behind::EveryReadBack, {0x06}, kSecondReadBack, 3},
                      TrailCase{"RefusalBehindEveryReadBack", Behind::EveryReadBack, {0x15}, kSecondReadBack, 3},
                      TrailCase{"TwoBytesBehindEveryReadBack", Behind::EveryReadBack, {0x06, 0x15}, kSecondReadBack, 3}),
    [](const ::testing::TestParamInfo<TrailCase>& info) { return std::string(info.param.name); });

// Should a radio still keep the write going round one block (bytes found before the block's write
// however often the block is read first), the rounds count across the reads: past a few of them
// the write stops at the block, saying that the radio's answers carry bytes nobody asked for.
TEST_F(WireFaults, AWriteGoingRoundOneBlockStopsThere) {
  // No port: the frames go nowhere, and the test plays the radio's part in each round.
  Transfer().CommMode = kCommWrite;
  Transfer().CommStep = kStepBlockWrites;
  Transfer().BlockWriteSent = true;
  const BlockFrame write = BuildBlockFrame(kFaultyWriteStart);
  int rounds = 0;
  for (; rounds < 1000 && Shown().empty(); ++rounds) {
    NoteSecondAnswer();  // the purge before the block's write found bytes
    StartBlockCheck(write, 0);
  }
  ASSERT_EQ(Shown(), (std::vector<std::string>{"T99606 0x00800000", "T2007\nT99607 0x00800000\nT99625"}));
  EXPECT_EQ(TestPrompt().shown.front().buttons, Buttons::RetryCancel);
  // Each of these rounds counts twice (the line found out of step, then the check's read): the
  // write stops on the first count past the most it may go.
  EXPECT_EQ(rounds, (kMostRounds + 2) / 2) << "a few read-backs";
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
}

struct EndCase {
  const char* name;
  int refusals;  // of END, in each transfer
  tz::Answer answer;
  std::vector<std::string> shown;
  int ends;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class RefusedEnd : public WireFaults, public ::testing::WithParamInterface<EndCase> {};

// A radio that refuses END: the question and the failure say so, naming the first block taken by
// an acknowledgement alone, which the refusal may as well have been meant for one frame late.
TEST_P(RefusedEnd, IsSaidToBeARefusedEnd) {
  const EndCase& c = GetParam();
  radio.Inject({FaultKind::Refuse, FrameKind::End, -1, c.refusals});
  TestPrompt().Script({c.answer});
  const bool ok = RunCodeplugTransfer(kCommWrite);
  SettleJournal();
  EXPECT_EQ(ok, c.shown.back() == "T2005");
  ASSERT_EQ(Shown(), c.shown);
  EXPECT_EQ(TestPrompt().shown.front().buttons, Buttons::RetryCancel);
  ExpectEveryBlockInTheRadio();
  EXPECT_EQ(Count(FrameKind::End), c.ends);
  EXPECT_EQ(Count(FrameKind::Write), static_cast<int>(kFaultyWriteBlocks) * c.ends);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, RefusedEnd,
    ::testing::Values(EndCase{"EveryEndRefusedCancel", -1, tz::Answer::Cancel,
                              {"T99608 0x00800000", "T2007\nT99609 0x00800000\nT99625"}, 1},
                      EndCase{"FirstEndRefusedRetry", 1, tz::Answer::Retry, {"T99608 0x00800000", "T2005"}, 2}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// Transfers that end alike on both lines the radio answers over, the line inside the process and
// the pseudo-terminal: what the transfer says, and what the radio holds.
//
// The line dies under a transfer, as when the cable is pulled out: as a frame goes (the radio never
// answers it), just after the radio answered one, or as END goes. The port can no longer say what
// it holds or take a frame, which the transfer takes for the failed line it is, not for a quiet
// radio, and its failure names the block whose frame was under way: the block the line failed at,
// not the one before. A write that sent blocks says that the radio may hold incomplete data and
// the last block it confirmed; a read says that the data in the program are unchanged. On the
// pseudo-terminal its far end closes.
//
// Every answer comes in two pieces 6 ms apart, each once the program has read the one before, and a
// stray byte comes after a block's answer (the password block's read, or the first block's write):
// the first piece of the next answer brings it alone, and the program takes it for that answer.
// The answer itself then comes as a second one: an acknowledgement, or a refusal of the first
// block. Whether it meets the program's next purge or its next read is up to how soon the program
// gets there (on the pseudo-terminal, a loaded machine decides; on the line inside, the read, where
// its clock moves), so which frames go out on the way may differ; the outcome does not. Both need
// the pseudo-terminal's radio to send the rest of an answer the program read up to then, and the
// port to count a byte its driver is still handing on when a purge drops it.
struct LineCase {
  const char* name;
  std::int32_t mode;
  std::vector<Fault> faults;
  std::vector<std::string> shown;
  int pieces = 1;  // of every answer, 6 ms apart
  // A write: the block it stopped at, which the radio does not hold as sent while it holds every
  // block before it (kFaultyWriteEnd: every block held). -1: not looked at.
  std::int64_t stopped = -1;
  // The data kinds a read takes: the other data's read of an empty radio has some two thousand
  // blocks, a frame each over the pseudo-terminal; the digital contacts' of one holds none.
  DataKindFlags kinds = {0, 1};
};

// A block in the middle of the read's SMS headers, and the block after it.
constexpr std::uint32_t kMidReadBlock = 0x01640320;

Fault HangUp(FrameKind on, std::int64_t block, bool answerFirst) {
  return {.kind = FaultKind::HangUp, .on = on, .address = block, .answerFirst = answerFirst};
}

const Fault kStrayAfterThePasswordRead{FaultKind::StrayAck, FrameKind::Read, RadioEmulator::kPasswordBlock, 1};

// A stray `byte` after the answer to the frame of `kind` for `block`.
Fault StrayAfter(FrameKind kind, std::int64_t block, std::uint8_t byte) {
  return {.kind = FaultKind::StrayAck, .on = kind, .address = block, .strayByte = byte};
}

// ... after which the answer comes as `then` says.
Fault StrayAfterThen(FrameKind kind, std::int64_t block, std::uint8_t byte, LeadThen then) {
  Fault f = StrayAfter(kind, block, byte);
  f.then = then;
  return f;
}

// ... after which the answers come one frame late, `times` of them.
Fault StrayAfterThenLagging(FrameKind kind, std::int64_t block, std::uint8_t byte, int times) {
  Fault f = StrayAfterThen(kind, block, byte, LeadThen::Lagging);
  f.thenTimes = times;
  return f;
}

const LineCase kLineCases[] = {
    {"WriteAsTheSecondBlockGoes", kCommWrite, {HangUp(FrameKind::Write, kFaultyWriteStart + 16, false)},
     {"T2007\nT99622 0x00800010\nT99624 0x00800000"}},
    {"WriteJustAfterTheSecondBlockWasConfirmed", kCommWrite, {HangUp(FrameKind::Write, kFaultyWriteStart + 16, true)},
     {"T2007\nT99622 0x00800020\nT99624 0x00800010"}},
    {"WriteAsEndGoes", kCommWrite, {HangUp(FrameKind::End, -1, false)}, {"T2007\nT99623\nT99624 0x00800030"}},
    {"ReadAsAMiddleBlockGoes", kCommRead, {HangUp(FrameKind::Read, kMidReadBlock, false)}, {"T2006\nT99628 0x01640320"}},
    {"ReadJustAfterAMiddleBlockWasAnswered", kCommRead, {HangUp(FrameKind::Read, kMidReadBlock, true)},
     {"T2006\nT99628 0x01640330"}},
    {"ReadAsEndGoes", kCommRead, {HangUp(FrameKind::End, -1, false)}, {"T2006\nT99623"}, 1, -1, {1, 0}},
    // The first block takes the stray for its acknowledgement; its refusal comes after it, and the
    // block is read back and written again.
    {"PiecesStrayAckBeforeARefusal", kCommWrite,
     {kStrayAfterThePasswordRead, {FaultKind::Refuse, FrameKind::Write, kFaultyWriteStart, 1}}, {"T2005"}, 2,
     kFaultyWriteEnd},
    // A stray byte and no refusal: a stray acknowledgement stands in for the block's own, which
    // comes after it; a stray refusal (or another byte) has the block sent again, and the
    // acknowledgement of its first send comes after that. Either way the blocks taken by an
    // acknowledgement alone are read back, and every block is in the radio.
    {"PiecesStrayAckAfterThePasswordRead", kCommWrite, {kStrayAfterThePasswordRead}, {"T2005"}, 2, kFaultyWriteEnd},
    {"PiecesStrayRefusalAfterThePasswordRead", kCommWrite,
     {StrayAfter(FrameKind::Read, RadioEmulator::kPasswordBlock, 0x15)}, {"T2005"}, 2, kFaultyWriteEnd},
    {"PiecesStrayAckAfterTheFirstBlock", kCommWrite, {StrayAfter(FrameKind::Write, kFaultyWriteStart, 0x06)},
     {"T2005"}, 2, kFaultyWriteEnd},
    {"PiecesStrayByteAfterTheFirstBlock", kCommWrite, {StrayAfter(FrameKind::Write, kFaultyWriteStart, 0x0B)},
     {"T2005"}, 2, kFaultyWriteEnd},
    // ... refused at every send: the write stops at the first block, none confirmed.
    {"PiecesStrayAckBeforeThreeRefusals", kCommWrite,
     {kStrayAfterThePasswordRead, {FaultKind::Refuse, FrameKind::Write, kFaultyWriteStart, 3}},
     {"T99600 0x00800000", "T2007\nT99602 0x00800000\nT99625"}, 2, kFaultyWriteStart},
    // A byte that is neither answer after the password block's read stands for the first block's,
    // whose own acknowledgement comes after it, and the second block never reaches the radio: its
    // silence is covered by that late acknowledgement should the first block go again at once.
    // The first block is read back instead, and every block is in the radio.
    {"LaggingStrayByteBeforeALostBlock", kCommWrite,
     {StrayAfterThenLagging(FrameKind::Read, RadioEmulator::kPasswordBlock, 0x0B, 2),
      {FaultKind::Silence, FrameKind::Write, kFaultyWriteStart + 16, 1}},
     {"T2005"}, 1, kFaultyWriteEnd},
    {"PiecesStrayByteBeforeALostBlock", kCommWrite,
     {StrayAfterThen(FrameKind::Read, RadioEmulator::kPasswordBlock, 0x0B, LeadThen::AfterNextFrame),
      {FaultKind::Silence, FrameKind::Write, kFaultyWriteStart + 16, 1}},
     {"T2005"}, 4, kFaultyWriteEnd},
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class OnBothLines : public WireFaults, public ::testing::WithParamInterface<std::tuple<Line, LineCase>> {
 protected:
  Line TheLine() const override { return std::get<0>(GetParam()); }
};

TEST_P(OnBothLines, ATransferEndsAsTheRadioAndTheLineMakeIt) {
  const LineCase& c = std::get<1>(GetParam());
  // A read has many more frames than these writes, and ends by itself.
  if (c.mode == kCommRead) radio.SetObserver(nullptr);
  if (c.pieces > 1) Reconfigure([&](RadioConfig& r) {
      r.pieces = c.pieces;
      r.pieceGapMs = 6;
    });
  for (const Fault& f : c.faults) radio.Inject(f);
  Transfer().DataKinds = c.kinds;
  EXPECT_EQ(RunCodeplugTransfer(c.mode), c.shown.back() == "T2005");
  EXPECT_EQ(Shown(), c.shown);
  EXPECT_EQ(codec.decodes, 0);
  EXPECT_EQ(results.reads, 0);
  EXPECT_EQ(Port().PortHandle, 0);
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
  EXPECT_FALSE(BlockCheck().Active);
  if (c.stopped >= 0) {
    SettleJournal();
    ExpectWriteHeldUpTo(radio, kFaultyWriteBlocks, static_cast<std::uint32_t>(c.stopped));
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, OnBothLines,
                         ::testing::Combine(::testing::Values(Line::InProcess, Line::Terminal),
                                            ::testing::ValuesIn(kLineCases)),
                         [](const ::testing::TestParamInfo<std::tuple<Line, LineCase>>& info) {
                           return std::string(std::get<0>(info.param) == Line::Terminal ? "PseudoTerminal_"
                                                                                       : "InProcess_") +
                                  std::get<1>(info.param).name;
                         });

// Answers in three or four pieces with stray bytes after several block writes' answers: where the kernel
// hands each piece over decides which frame meets which stray, so the write may read its blocks
// back before END and complete, or meet a stray as END's answer (a refusal of the end, or a second
// answer after it) and stop there. Either way every block is in the radio, and a write that stops
// says so at END, naming the first block no read-back confirmed and the last one confirmed before
// it. (The sweep of both lines found these two ending otherwise on the line inside.)
struct StraysCase {
  const char* name;
  int pieces;
  std::vector<Fault> faults;
};

void PrintTo(const StraysCase& c, std::ostream* os) { *os << c.name; }

class StraysInPieces : public WireFaults, public ::testing::WithParamInterface<StraysCase> {
 protected:
  Line TheLine() const override { return Line::Terminal; }
};

// `count` stray `byte`s after the answers to `times` block writes from `block` on (-1: any), `ms`
// after the program's next frame, the answer after them as `then` says.
Fault StraysAfterWrites(std::int64_t block, int times, std::size_t count, std::uint8_t byte, int ms, LeadThen then) {
  Fault f{FaultKind::StrayAck, FrameKind::Write, block, times};
  f.at = count;
  f.strayByte = byte;
  f.ms = ms;
  f.then = then;
  return f;
}

TEST_P(StraysInPieces, EveryBlockIsInTheRadioAndAStopIsSaidAtEnd) {
  Reconfigure([](RadioConfig& r) { r.pieces = GetParam().pieces; });
  for (const Fault& f : GetParam().faults) radio.Inject(f);
  const bool ok = RunCodeplugTransfer(kCommWrite);
  SettleJournal();
  ExpectEveryBlockInTheRadio();
  const std::vector<std::string> shown = Shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(ok, shown.back() == "T2005");
  if (ok) {
    EXPECT_EQ(shown, (std::vector<std::string>{"T2005"}));
    return;
  }
  ASSERT_EQ(shown.size(), 2u) << ::testing::PrintToString(shown);
  const std::string& asked = shown[0];
  const bool refused = asked.rfind("T99608 ", 0) == 0;
  EXPECT_TRUE(refused || asked.rfind("T99604 ", 0) == 0) << asked;
  const std::uint32_t first = static_cast<std::uint32_t>(std::stoul(asked.substr(7), nullptr, 16));
  const std::string block = asked.substr(7);
  const std::string before =
      first == kFaultyWriteStart ? "T99625" : "T99624 0x" + [&] {
        char text[16];
        std::snprintf(text, sizeof text, "%08X", first - 16);
        return std::string(text);
      }();
  EXPECT_EQ(shown[1], std::string("T2007\n") + (refused ? "T99609 " : "T99605 ") + block + "\n" + before);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, StraysInPieces,
    ::testing::Values(
        StraysCase{"AckAfterTwoWritesThenTwoRefusalsAfterTheLast", 4,
                   {StraysAfterWrites(-1, 2, 1, 0x06, 0, LeadThen::AfterNextFrame),
                    StraysAfterWrites(kFaultyWriteStart + 48, 1, 2, 0x15, 10, LeadThen::AtPurge)}},
        StraysCase{"TwoAcksAfterAWriteThenABusyByteAfterTwoMore", 3,
                   {StraysAfterWrites(-1, 1, 2, 0x06, 0, LeadThen::Together),
                    StraysAfterWrites(kFaultyWriteStart + 48, 2, 1, 0x0B, 10, LeadThen::AfterNextFrame)}}),
    [](const ::testing::TestParamInfo<StraysCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tz::test
