// Transfers against radios that answer every frame, but with bytes nobody asked for ahead of or
// behind their answers, and against a line that closes in the middle of a write. A write either
// confirms every block and says so, or stops saying what the radio did and where: the block it
// stopped at and the last block the radio confirmed before it. It never says "does not answer" of
// a radio that answered, nor names the end of the write when END never went out, and a failed line
// after blocks went out is said as a write that may have left incomplete data. The radio answers
// over the pseudo-terminal.
#include <memory>

#include "tests/link/link_fixture.h"

namespace tz::test {
namespace {

// A write of forty blocks.
constexpr std::uint32_t kLongWriteStart = TestWrite::kStart;
constexpr std::uint32_t kLongWriteBlocks = 40;
constexpr std::uint32_t LongBlock(std::uint32_t n) { return kLongWriteStart + 16 * n; }
// Far more frames than any of these transfers needs: past them the radio falls silent, so that a
// transfer that would go round for ever ends at its question instead of at the test's time limit.
constexpr int kMostLongWriteFrames = 2000;

// The words of a stop at block n: the failure's why-line names n, its last line n - 1 (or none).
std::string BlockHex(std::uint32_t address) {
  static const char* digits = "0123456789ABCDEF";
  std::string out = "0x";
  for (int shift = 28; shift >= 0; shift -= 4) out += digits[(address >> shift) & 0xF];
  return out;
}
std::string LastConfirmedLine(std::uint32_t n) { return n == 0 ? "T99625" : "T99624 " + BlockHex(LongBlock(n - 1)); }

class StoppedTransfers : public LinkTest {
 protected:
  // The pseudo-terminal, the line a user's cable is: the bytes around an answer and a stray one
  // meet the program wherever the kernel hands them over.
  Line TheLine() const override { return Line::Terminal; }

  void SetUp() override {
    LinkTest::SetUp();
    codec.encode = TestWrite{kLongWriteBlocks}.Encoder();
    auto frames = std::make_shared<int>(0);
    radio.SetObserver([this, frames](const SeenFrame&) {
      if (++*frames != kMostLongWriteFrames) return;
      for (FrameKind kind :
           {FrameKind::Program, FrameKind::Identify, FrameKind::Read, FrameKind::Write, FrameKind::End})
        radio.Inject({FaultKind::Silence, kind, -1, -1});
    });
  }
  void TearDown() override {
    radio.SetObserver(nullptr);
    LinkTest::TearDown();
  }

  // The blocks before block n are in the radio as written; block n on too, unless `stopped`.
  void ExpectBlocks(std::uint32_t n, bool stopped) const {
    for (std::uint32_t b = 0; b < (stopped ? n : kLongWriteBlocks); ++b)
      EXPECT_EQ(radio.Bytes(LongBlock(b), 16), TestWrite::Block(LongBlock(b))) << "block " << b;
  }

  // No text of the end of the write (99604, 99605, 99608, 99609) unless END went out.
  void ExpectNoEndWordsWithoutEnd() const {
    if (Count(FrameKind::End) > 0) return;
    for (const std::string& s : Shown())
      for (const char* end : {"T99604", "T99605", "T99608", "T99609"}) EXPECT_EQ(s.find(end), std::string::npos) << s;
  }
};

// Bytes the radio puts around the answers to its reads.
Fault AroundReads(FaultKind kind, std::vector<std::uint8_t> bytes, bool readBacksOnly, int share = 100) {
  Fault f{kind, FrameKind::Read, -1, -1};
  (kind == FaultKind::Leading ? f.lead : f.trail) = std::move(bytes);
  f.afterWrite = readBacksOnly;
  f.share = share;
  return f;
}

// What makes the write read blocks back.
enum class ReadBackTrigger {
  LostWrite,  // the first send of block 20 never reaches the radio
  StrayAck,   // a 06 nobody asked for after block 20's answer: every block before is read back
  // The first send of block 20 never reaches the radio, which keeps the block without a bit: it
  // never holds what was sent.
  MaskedBlock,
};

struct FramedCase {
  const char* name;
  bool readBacksOnly;  // the password block's read is framed too when false
  ReadBackTrigger trigger;
  std::vector<std::string> shown;
};

void PrintTo(const FramedCase& c, std::ostream* os) { *os << c.name; }

class FramedReadAnswers : public StoppedTransfers, public ::testing::WithParamInterface<FramedCase> {};

// A radio that frames every answer to a read with 15 before and 06 behind, each answer whole and
// right: the write reads blocks back as its trigger makes it and passes over the bytes around their
// answers. It confirms every block, or stops where the radio does not hold what was sent, saying
// so; never with the words of END, which it has not sent.
TEST_P(FramedReadAnswers, EndWithEveryBlockConfirmedOrSayWhy) {
  const FramedCase& c = GetParam();
  radio.Inject(AroundReads(FaultKind::Leading, {0x15}, c.readBacksOnly));
  radio.Inject(AroundReads(FaultKind::Trailing, {0x06}, c.readBacksOnly));
  switch (c.trigger) {
    case ReadBackTrigger::LostWrite:
      radio.Inject({FaultKind::Silence, FrameKind::Write, LongBlock(20), 1});
      break;
    case ReadBackTrigger::StrayAck:
      radio.Inject({FaultKind::StrayAck, FrameKind::Write, LongBlock(20), 1});
      break;
    case ReadBackTrigger::MaskedBlock: {
      Fault mask{FaultKind::MaskedBit, FrameKind::Write, LongBlock(20), -1, 3};
      mask.mask = 0x04;
      radio.Inject(mask);
      radio.Inject({FaultKind::Silence, FrameKind::Write, LongBlock(20), 1});
      break;
    }
  }
  TestPrompt().Script({tz::Answer::Cancel});
  const bool ok = RunCodeplugTransfer(kCommWrite);
  SettleJournal();
  EXPECT_EQ(Shown(), c.shown);
  EXPECT_EQ(ok, c.shown.back() == "T2005");
  ExpectBlocks(20, !ok);
  ExpectNoEndWordsWithoutEnd();
  EXPECT_EQ(Count(FrameKind::Read, RadioEmulator::kPasswordBlock), 1);
  EXPECT_LT(static_cast<int>(radio.Journal().size()), kMostLongWriteFrames);
}

const std::vector<std::string> kLongWriteCompleted = {"T2005"};
// Block 20 acknowledged, read back without what was sent, three sends.
const std::vector<std::string> kTwentyNotHeld = {"T99601 0x00800140", "T2007\nT99603 0x00800140\nT99624 0x00800130"};

INSTANTIATE_TEST_SUITE_P(
    Writes, FramedReadAnswers,
    ::testing::Values(FramedCase{"ReadBacksLostWrite", true, ReadBackTrigger::LostWrite, kLongWriteCompleted},
                      FramedCase{"ReadBacksStrayAck", true, ReadBackTrigger::StrayAck, kLongWriteCompleted},
                      FramedCase{"ReadBacksMaskedBlock", true, ReadBackTrigger::MaskedBlock, kTwentyNotHeld},
                      FramedCase{"EveryReadLostWrite", false, ReadBackTrigger::LostWrite, kLongWriteCompleted},
                      FramedCase{"EveryReadStrayAck", false, ReadBackTrigger::StrayAck, kLongWriteCompleted},
                      FramedCase{"EveryReadMaskedBlock", false, ReadBackTrigger::MaskedBlock, kTwentyNotHeld}),
    [](const ::testing::TestParamInfo<FramedCase>& info) { return std::string(info.param.name); });

// A radio that puts a byte ahead of the answer to every block read, the password block's among
// them, answers every frame at once: the write reads the password block once and writes every
// block once.
TEST_F(StoppedTransfers, AByteAheadOfEveryReadAnswerStillWrites) {
  for (std::uint8_t lead : {0x06, 0x15, 0x57}) {
    SCOPED_TRACE(static_cast<int>(lead));
    radio.ClearFaults();
    radio.ClearMemory();
    EmptyRadio();
    ResetJournal();
    TestPrompt().Reset();
    radio.Inject(AroundReads(FaultKind::Leading, {lead}, false));
    EXPECT_TRUE(RunCodeplugTransfer(kCommWrite));
    EXPECT_EQ(Shown(), kLongWriteCompleted);
    ExpectBlocks(kLongWriteBlocks, false);
    EXPECT_EQ(Count(FrameKind::Read), 1);
    EXPECT_EQ(Count(FrameKind::Write), static_cast<int>(kLongWriteBlocks));
  }
}

// A read whose radio puts a byte ahead of a share of its answers (every tenth, or every one) takes
// each block once, as the radio holds it. It reads the digital contacts alone, twenty blocks of
// them: a few frames over the pseudo-terminal, where the other data's read of an empty radio would
// be some two thousand.
TEST_F(StoppedTransfers, AByteAheadOfReadAnswersStillReads) {
  constexpr std::uint32_t kContacts = 0x05500000;
  constexpr std::uint32_t kContactBytes = 20 * 16;
  std::vector<std::uint8_t> contacts(kContactBytes);
  for (std::size_t i = 0; i < contacts.size(); ++i) contacts[i] = static_cast<std::uint8_t>(0x30 + i % 200);
  radio.Poke(kContacts, contacts);
  // The count of digital contacts and the address of their last byte.
  const std::uint32_t last = kContacts + kContactBytes - 1;
  radio.Poke(0x04840000, std::vector<std::uint8_t>{10, 0, 0, 0, static_cast<std::uint8_t>(last),
                                                   static_cast<std::uint8_t>(last >> 8),
                                                   static_cast<std::uint8_t>(last >> 16),
                                                   static_cast<std::uint8_t>(last >> 24)});
  radio.SetObserver(nullptr);  // a read has a bound of its own
  for (int share : {10, 100}) {
    SCOPED_TRACE(share);
    radio.ClearFaults();
    ResetJournal();
    TestPrompt().Reset();
    ClearCommData();
    Transfer().DataKinds = {1, 0};
    radio.Inject(AroundReads(FaultKind::Leading, {0x06}, false, share));
    EXPECT_TRUE(RunCodeplugTransfer(kCommRead));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"T2004"}));
    for (std::uint32_t i = 0; i < contacts.size(); ++i) EXPECT_EQ(CommData().Get(kContacts + i), contacts[i]) << i;
    const std::vector<SeenFrame> journal = radio.Journal();
    std::vector<std::uint32_t> reads;
    for (const SeenFrame& f : journal)
      if (f.kind == FrameKind::Read) reads.push_back(f.address);
    EXPECT_EQ(reads.size(), 22u) << "the password block, the count and twenty blocks of contacts";
    EXPECT_EQ(reads, Blocks(FrameKind::Read)) << "a block read twice in a row";
  }
}

// A radio that answers the handshake, but always with a byte ahead of its answer: after three
// sends the question says that its answers carry bytes that were not asked for, not that it does
// not answer, and so does the failure.
TEST_F(StoppedTransfers, AnsweredWithBytesNotAskedForIsNotSilence) {
  Fault lead{FaultKind::Leading, FrameKind::Program, -1, -1};
  lead.lead = {0x06};
  for (const std::int32_t mode : {kCommWrite, kCommRead}) {
    SCOPED_TRACE(mode);
    radio.ClearFaults();
    ResetJournal();
    TestPrompt().Reset();
    radio.Inject(lead);
    TestPrompt().Script({tz::Answer::Cancel});
    EXPECT_FALSE(RunCodeplugTransfer(mode));
    const std::string failed = mode == kCommWrite ? "T2009" : "T2006";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"T99620", failed + "\nT99621"}));
    EXPECT_EQ(Count(FrameKind::Program), 3);
  }
}

// The line closes as the write sends block n (the far end of the pseudo-terminal gone, as when the
// cable is pulled out): the failure says that the radio may hold incomplete data, that the line
// failed at block n, and that block n - 1 is the last the radio confirmed; every block before n is
// in the radio.
TEST_F(StoppedTransfers, ALineClosedMidWriteSaysWhereItStopped) {
  for (std::uint32_t n : {0u, 20u, kLongWriteBlocks - 1}) {
    SCOPED_TRACE(n);
    RadioEmulator line;
    SetSerialLinePeer(&line);
    Port().ComPort = line.Start(Line::InProcess);
    TestPrompt().Reset();
    line.Inject({FaultKind::HangUp, FrameKind::Write, LongBlock(n), 1});
    EXPECT_FALSE(RunCodeplugTransfer(kCommWrite));
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"T2007\nT99622 " + BlockHex(LongBlock(n)) + "\n" + LastConfirmedLine(n)}));
    for (std::uint32_t b = 0; b < n; ++b) EXPECT_EQ(line.Bytes(LongBlock(b), 16), TestWrite::Block(LongBlock(b))) << b;
    EXPECT_EQ(Port().PortHandle, 0);
    EXPECT_EQ(Transfer().CommMode, kCommIdle);
    SetSerialLinePeer(&radio);
    line.Stop();
  }
}

// One stray acknowledgement after block 30's answer: block 31 takes it, and the purge before block
// 32 finds block 31's own. Every block taken by an acknowledgement alone is read back once, each
// holding what was sent, and the write goes on in step: all forty blocks written once each, and
// "completed". (Counted across the read-backs as one round at one block, the read-backs of thirty
// blocks would pass the bound of the rounds at one block and stop the write.)
TEST_F(StoppedTransfers, OneStrayByteLateInALongWriteIsReadBackOnce) {
  radio.Inject({FaultKind::StrayAck, FrameKind::Write, LongBlock(30), 1});
  TestPrompt().Script({tz::Answer::Cancel});
  EXPECT_TRUE(RunCodeplugTransfer(kCommWrite));
  SettleJournal();
  EXPECT_EQ(Shown(), kLongWriteCompleted);
  ExpectBlocks(kLongWriteBlocks, false);
  std::vector<std::string> expected;
  for (std::uint32_t b = 0; b < 32; ++b) expected.push_back("W " + std::to_string(16 * b));
  for (std::uint32_t b = 0; b < 32; ++b) expected.push_back("R " + std::to_string(16 * b));
  for (std::uint32_t b = 32; b < kLongWriteBlocks; ++b) expected.push_back("W " + std::to_string(16 * b));
  EXPECT_EQ(BlockFramesFrom(kLongWriteStart, kLongWriteStart), expected);
}

}  // namespace
}  // namespace tz::test
