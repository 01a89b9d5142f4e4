// Reads and writes against the radio emulator over a pseudo-terminal.
#include <sys/stat.h>

#include <stdexcept>

#include "platform/ini.h"
#include "tests/link/link_fixture.h"

namespace tz::test {
namespace {

using Addrs = std::vector<std::uint32_t>;

void Fill(RadioEmulator& r, std::uint32_t address, std::uint32_t length) {
  std::vector<std::uint8_t> bytes(length);
  for (std::uint32_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>((address + i) % 251 + 1);
  r.Poke(address, bytes);
}

void PokeRadio(RadioEmulator& r, std::uint32_t address, std::vector<std::uint8_t> bytes) { r.Poke(address, bytes); }

void AppendBlocks(Addrs& to, const Addrs& more) { to.insert(to.end(), more.begin(), more.end()); }

Addrs Sorted(Addrs a) {
  std::sort(a.begin(), a.end());
  a.erase(std::unique(a.begin(), a.end()), a.end());
  return a;
}

std::uint32_t ChannelAt(std::uint32_t n) { return 0x00800000 + n / 128 * 0x40000 + n % 128 * 64; }
std::uint32_t ContactAt(std::uint32_t j) { return 0x02680000 + j / 1000 * 0x40000 + j % 1000 * 100; }

// A small codeplug laid out by the memory map: used records with gaps between them, and
// records that no list marks as used (they must not be read).
struct SeededRadio {
  Addrs pass3;
  Addrs pass1Other;
  Addrs pass1Digital;
  Addrs unread;  // blocks that hold data but are not part of any plan
};

SeededRadio Seed(RadioEmulator& r) {
  SeededRadio s;
  // Contacts 0, 1, 2 and 5 used; 3 and 4 free between them; 7 has a clear bit but a free
  // number word; 3's record holds old data.
  std::vector<std::uint8_t> bitmap(1250, 0xFF);
  bitmap[0] = static_cast<std::uint8_t>(~(0x01 | 0x02 | 0x04 | 0x20 | 0x80));
  r.Poke(0x02640000, bitmap);
  for (std::uint32_t j : {0u, 1u, 2u, 5u}) {
    PokeRadio(r, 0x02600000 + 4 * j, {static_cast<std::uint8_t>(j), 0, 0, 0});
    Fill(r, ContactAt(j), 100);
    AppendBlocks(s.pass1Other, BlocksOf(ContactAt(j), 100));
  }
  PokeRadio(r, 0x02600000 + 4 * 7, {0xFF, 0xFF, 0xFF, 0xFF});
  Fill(r, ContactAt(3) + 4, 16);
  AppendBlocks(s.unread, BlocksOf(ContactAt(3) + 4, 16));
  // Channels 0, 1 and 200; channel 3's record is stale.
  PokeRadio(r, 0x024C1500, {0x03});
  PokeRadio(r, 0x024C1500 + 25, {0x01});
  for (std::uint32_t n : {0u, 1u, 200u}) {
    Fill(r, ChannelAt(n), 64);
    Fill(r, ChannelAt(n) + 0x2000, 2);
    AppendBlocks(s.pass1Other, BlocksOf(ChannelAt(n), 64));
    AppendBlocks(s.pass1Other, BlocksOf(ChannelAt(n) + 0x2000, 64));
  }
  Fill(r, ChannelAt(3), 64);
  AppendBlocks(s.unread, BlocksOf(ChannelAt(3), 64));
  Fill(r, ChannelAt(4000), 64);  // VFO A, read in pass 2
  // Zone 3.
  PokeRadio(r, 0x024C1300, {0x08});
  Fill(r, 0x01000000 + 3 * 512, 512);
  Fill(r, 0x02540000 + 3 * 32, 17);
  AppendBlocks(s.pass1Other, BlocksOf(0x01000000 + 3 * 512, 512));
  AppendBlocks(s.pass1Other, BlocksOf(0x02540000 + 3 * 32, 32));
  // Address book: position 0 shows entry 5, position 1 names an entry past the 128.
  std::vector<std::uint8_t> order(128, 0xFF), used(128, 0xFF);
  order[0] = 5;
  order[1] = 200;
  used[0] = used[1] = 0;
  r.Poke(0x02900000, order);
  r.Poke(0x02900100, used);
  Fill(r, 0x02940000 + 5 * 24, 24);
  AppendBlocks(s.pass1Other, BlocksOf(0x02940000 + 5 * 24, 24));
  // SMS slot 3.
  std::vector<std::uint8_t> smsUsed(100, 0xFF);
  smsUsed[3] = 0;
  r.Poke(0x01640800, smsUsed);
  PokeRadio(r, 0x01640880, {3});
  PokeRadio(r, 0x01640000 + 3 * 16, {0x11, 0x22, 0xFF, 0x03, 0, 0, 0, 1});
  Fill(r, 0x02140000 + 3 * 256, 201);
  AppendBlocks(s.pass1Other, BlocksOf(0x02140000 + 3 * 256, 256));
  // General settings.
  Fill(r, 0x02500000, 240);
  // Two digital contacts, 30 packed bytes.
  PokeRadio(r, 0x04840000, {2, 0, 0, 0, 0x1E, 0x00, 0x50, 0x05});
  Fill(r, 0x05500000, 30);
  s.pass1Digital = BlocksOf(0x05500000, 31);
  // Outside every plan.
  Fill(r, 0x03000000, 16);
  AppendBlocks(s.unread, {0x03000000});

  s.pass3 = BlocksOf(0x02640000, 1250);
  s.pass3.push_back(0x02FA0020);
  s.pass3.push_back(0x04840000);
  s.pass1Other = Sorted(s.pass1Other);
  return s;
}

// Three blocks whose data the radio does not hold yet.
void EncodeThreeBlocks() {
  for (std::uint32_t i = 0; i < 48; ++i) CommData().Set(0x00800000 + i, static_cast<std::uint8_t>(0x61 + i));
  MarkCommDataBlocks(0x00800000, 48);
}

bool Contains(const Addrs& a, std::uint32_t v) { return std::find(a.begin(), a.end(), v) != a.end(); }

using Transfers = LinkTest;

// Answers split or late, over the pseudo-terminal, the line a user's cable is: their pieces meet
// the program wherever the kernel hands them over.
class SplitAnswers : public LinkTest {
 protected:
  Line TheLine() const override { return Line::Terminal; }
};

TEST_F(Transfers, ReadFollowsThePlanAndYieldsTheRadiosImage) {
  SeededRadio seed = Seed(radio);
  Transfer().DataKinds = {1, 1};
  ASSERT_TRUE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2004"}));
  EXPECT_EQ(codec.decodes, 1);
  EXPECT_EQ(results.reads, 1);
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
  EXPECT_EQ(Count(FrameKind::End), 1);

  const Addrs reads = Blocks(FrameKind::Read);
  const Addrs pass1 = Sorted([&] {
    Addrs a = seed.pass1Other;
    AppendBlocks(a, seed.pass1Digital);
    return a;
  }());
  ASSERT_GT(reads.size(), seed.pass3.size() + pass1.size());
  EXPECT_EQ(Addrs(reads.begin(), reads.begin() + static_cast<std::ptrdiff_t>(seed.pass3.size())), seed.pass3);
  EXPECT_EQ(Addrs(reads.end() - static_cast<std::ptrdiff_t>(pass1.size()), reads.end()), pass1);
  const Addrs pass2(reads.begin() + static_cast<std::ptrdiff_t>(seed.pass3.size()),
                    reads.end() - static_cast<std::ptrdiff_t>(pass1.size()));
  EXPECT_TRUE(std::is_sorted(pass2.begin(), pass2.end()));
  for (std::uint32_t b : {0x00FC0800u, 0x00FC2800u, 0x02600000u, 0x02600010u, 0x02900000u, 0x02900100u,
                          0x01640800u, 0x024C1500u, 0x02500000u, 0x024C4000u, 0x025C0B10u})
    EXPECT_TRUE(Contains(pass2, b)) << std::hex << b;
  EXPECT_FALSE(Contains(pass2, 0x02600020u));  // slots 8 to 11 are free

  for (std::uint32_t b : radio.UsedBlocks()) {
    const std::uint8_t* got = CommData().Span(b, 16);
    if (Contains(seed.unread, b)) {
      EXPECT_FALSE(Contains(reads, b)) << std::hex << b;
      EXPECT_TRUE(std::all_of(got, got + 16, [](std::uint8_t v) { return v == 0; })) << std::hex << b;
    } else {
      EXPECT_TRUE(Contains(reads, b)) << std::hex << b;
      EXPECT_EQ(std::vector<std::uint8_t>(got, got + 16), radio.Bytes(b, 16)) << std::hex << b;
    }
  }
}

TEST_F(Transfers, DigitalContactsOnlyReadHasItsOwnPlan) {
  SeededRadio seed = Seed(radio);
  Transfer().DataKinds = {1, 0};
  ASSERT_TRUE(RunCodeplugTransfer(kCommRead));
  Addrs expected = {0x02FA0020, 0x04840000};
  AppendBlocks(expected, seed.pass1Digital);
  EXPECT_EQ(Blocks(FrameKind::Read), expected);
}

TEST_F(Transfers, WriteReadsThePasswordBlockAndSendsExactlyTheMarkedBlocks) {
  codec.encode = [] {
    for (std::uint32_t a : {0x00800000u, 0x02680064u}) {
      for (std::uint32_t i = 0; i < 100; ++i) CommData().Set(a + i, static_cast<std::uint8_t>(i + 1));
      MarkCommDataBlocks(static_cast<std::int32_t>(a), 100);
    }
  };
  ASSERT_TRUE(RunCodeplugTransfer(kCommWrite));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2005"}));
  EXPECT_EQ(Blocks(FrameKind::Read), (Addrs{0x02FA0020}));
  Addrs expected = BlocksOf(0x00800000, 100);
  AppendBlocks(expected, BlocksOf(0x02680064, 100));
  EXPECT_EQ(Blocks(FrameKind::Write), expected);
  EXPECT_EQ(Count(FrameKind::Write), static_cast<int>(expected.size()));  // each once
  for (std::uint32_t i = 0; i < 100; ++i) EXPECT_EQ(radio.Byte(0x02680064 + i), i + 1);
  EXPECT_EQ(radio.Byte(0x02680064 - 1), 0);  // the rest of a marked block goes as the image holds it
}

// After a read whose answer came only to its resend, an answer may still be on its way, and an
// acknowledgement names no block: the write reads its first block before it writes it, and goes
// on only once that answer, which names the block, has come.
TEST_F(SplitAnswers, AWriteOnALineOutOfStepReadsItsBlockBeforeWritingIt) {
  codec.encode = EncodeThreeBlocks;
  radio.Inject({FaultKind::SplitPastResend, FrameKind::Read, RadioEmulator::kPasswordBlock, 1, 12});
  ASSERT_TRUE(RunCodeplugTransfer(kCommWrite));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2005"}));
  std::vector<std::pair<FrameKind, std::uint32_t>> blocks;
  for (const SeenFrame& f : radio.Journal())
    if (f.kind == FrameKind::Read || f.kind == FrameKind::Write) blocks.emplace_back(f.kind, f.address);
  ASSERT_GE(blocks.size(), 4u);
  EXPECT_EQ(blocks.front(), std::make_pair(FrameKind::Read, RadioEmulator::kPasswordBlock));
  const std::vector<std::pair<FrameKind, std::uint32_t>> last(blocks.end() - 4, blocks.end());
  EXPECT_EQ(last, (std::vector<std::pair<FrameKind, std::uint32_t>>{{FrameKind::Read, 0x00800000},
                                                                    {FrameKind::Write, 0x00800000},
                                                                    {FrameKind::Write, 0x00800010},
                                                                    {FrameKind::Write, 0x00800020}}));
  EXPECT_EQ(radio.Byte(0x0080002F), 0x61 + 47);
}

TEST_F(Transfers, WriteWhoseEncodersMarkNothingEndsAfterPassThree) {
  ASSERT_TRUE(RunCodeplugTransfer(kCommWrite));
  EXPECT_EQ(Count(FrameKind::Write), 0);
  EXPECT_EQ(Count(FrameKind::End), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2005"}));
}

TEST_F(Transfers, SilenceGivesThreeSendsThenRetryOrCancel) {
  radio.Inject({FaultKind::Silence, FrameKind::Program, -1, 3});
  TestPrompt().Script({tz::Answer::Cancel});
  EXPECT_FALSE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(Count(FrameKind::Program), 3);
  EXPECT_EQ(Count(FrameKind::End), 0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2003", "T2006"}));
  EXPECT_EQ(TestPrompt().shown[0].buttons, Buttons::RetryCancel);
  EXPECT_EQ(codec.decodes, 0);
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
  EXPECT_EQ(Port().PortHandle, 0);

  ResetJournal();
  TestPrompt().Reset();
  radio.Inject({FaultKind::Silence, FrameKind::Program, -1, 3});
  TestPrompt().Script({tz::Answer::Retry});
  EXPECT_TRUE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(Count(FrameKind::Program), 4);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2003", "T2004"}));
}

TEST_F(Transfers, RetryInAWriteStartsOverAndEncodesAgain) {
  codec.encode = EncodeThreeBlocks;
  radio.Inject({FaultKind::Silence, FrameKind::Write, 0x00800010, 3});
  TestPrompt().Script({tz::Answer::Retry});
  ASSERT_TRUE(RunCodeplugTransfer(kCommWrite));
  EXPECT_EQ(codec.encodes, 2);
  EXPECT_EQ(Count(FrameKind::Program), 2);
  std::vector<std::uint32_t> writes;
  for (const SeenFrame& f : radio.Journal())
    if (f.kind == FrameKind::Write) writes.push_back(f.address);
  EXPECT_EQ(writes, (Addrs{0x00800000, 0x00800010, 0x00800010, 0x00800010, 0x00800000, 0x00800010, 0x00800020}));
}

TEST_F(Transfers, EncoderFailureEndsWithEndAndNothingWritten) {
  codec.encodeOk = false;
  EXPECT_FALSE(RunCodeplugTransfer(kCommWrite));
  EXPECT_EQ(Count(FrameKind::Write), 0);
  EXPECT_EQ(Count(FrameKind::End), 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2009", "T99005"}));
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
}

// A write that fails before its first block of data says that nothing was written; once a
// block went out, that the radio may hold incomplete data (and, when it stopped at a block,
// which block and what the radio did with it), even after a Retry that then fails before its
// own first block. The question before it says the same: a radio that does not answer, one that
// refused the block, or one that left it unanswered and whose read-back shows other data, naming
// the block.
TEST_F(Transfers, FailedWriteSaysWhetherAnyBlockWasSent) {
  codec.encode = EncodeThreeBlocks;
  struct Case {
    const char* what;
    std::vector<Fault> faults;
    std::string asked;
    std::string failure;
    int writes;
  };
  // In an order that has a write with nothing sent follow one that sent blocks.
  const Case cases[] = {
      {"no answer to the handshake", {{FaultKind::Silence, FrameKind::Program, -1, -1}}, "T2003", "T2009", 0},
      {"the first block of data unanswered", {{FaultKind::Silence, FrameKind::Write, 0x00800000, -1}},
       "T2011 0x00800000", "T2007\nT99603 0x00800000\nT99625", 3},
      {"no answer to the identify", {{FaultKind::Silence, FrameKind::Identify, -1, -1}}, "T2003", "T2009", 0},
      // A busy radio's byte is an answer, neither an acknowledgement nor a refusal.
      {"a later block answered busy", {{FaultKind::Busy, FrameKind::Write, 0x00800020, -1}}, "T99606 0x00800020",
       "T2007\nT99607 0x00800020\nT99624 0x00800010", 5},
      {"the password block answered wrong",
       {{FaultKind::WrongChecksum, FrameKind::Read, RadioEmulator::kPasswordBlock, -1}},
       "T99606 0x02FA0020",
       "T2009\nT99627 0x02FA0020",
       0},
      {"the password block unanswered", {{FaultKind::Silence, FrameKind::Read, RadioEmulator::kPasswordBlock, -1}},
       "T2003", "T2009\nT99626 0x02FA0020", 0},
      {"a later block refused", {{FaultKind::Refuse, FrameKind::Write, 0x00800010, -1}}, "T99600 0x00800010",
       "T2007\nT99602 0x00800010\nT99624 0x00800000", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    radio.ClearFaults();
    radio.ClearMemory();  // a refused block the radio held from the case before would count
    EmptyRadio();
    ResetJournal();
    TestPrompt().Reset();
    for (const Fault& f : c.faults) radio.Inject(f);
    TestPrompt().Script({tz::Answer::Cancel});
    EXPECT_FALSE(RunCodeplugTransfer(kCommWrite));
    EXPECT_EQ(Shown(), (std::vector<std::string>{c.asked, c.failure}));
    EXPECT_EQ(Count(FrameKind::Write), c.writes);
    EXPECT_EQ(Transfer().CommMode, kCommIdle);
  }

  // The second block goes unanswered, Retry, and the radio then never answers the handshake.
  radio.ClearFaults();
  radio.ClearMemory();  // the blocks the cases before wrote
  EmptyRadio();
  ResetJournal();
  TestPrompt().Reset();
  radio.Inject({FaultKind::Silence, FrameKind::Write, 0x00800010, 3});
  int silent = 0;
  radio.SetObserver([&](const SeenFrame& f) {
    if (f.kind == FrameKind::Write && f.address == 0x00800010 && ++silent == 3)
      radio.Inject({FaultKind::Silence, FrameKind::Program, -1, -1});
  });
  TestPrompt().Script({tz::Answer::Retry, tz::Answer::Cancel});
  EXPECT_FALSE(RunCodeplugTransfer(kCommWrite));
  radio.SetObserver(nullptr);
  // The first attempt confirmed the first block.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2011 0x00800010", "T2003", "T2007\nT99624 0x00800000"}));
  EXPECT_EQ(Count(FrameKind::Write), 4);
}

TEST_F(Transfers, UnansweredEndAfterAFailureClosesAndGoesIdle) {
  codec.encodeOk = false;
  radio.Inject({FaultKind::Silence, FrameKind::End, -1, -1});
  EXPECT_FALSE(RunCodeplugTransfer(kCommWrite));
  EXPECT_EQ(Count(FrameKind::End), 3);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T99017"}));
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
  EXPECT_EQ(Port().PortHandle, 0);
}

TEST_F(Transfers, UnansweredEndAfterSuccessStillSucceeds) {
  radio.Inject({FaultKind::Silence, FrameKind::End, -1, -1});
  EXPECT_TRUE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(Count(FrameKind::End), 3);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2004"}));
}

TEST_F(Transfers, DecoderFailureKeepsTheDataAndTheProgramRunning) {
  Reconfigure([](RadioConfig& c) { c.band = 5; });
  codec.decodeOk = false;
  EXPECT_FALSE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2006"}));
  EXPECT_EQ(results.reads, 0);
  EXPECT_EQ(Model().ModelBandCode, 0);
  EXPECT_EQ(Model().ModelBandText, GetBandText(0));
  EXPECT_EQ(Transfer().CommMode, kCommIdle);

  TestPrompt().Reset();
  codec.decodeOk = true;
  EXPECT_TRUE(RunCodeplugTransfer(kCommRead));  // the radio's band becomes the data's
  EXPECT_EQ(Model().ModelBandCode, 5);
  EXPECT_EQ(Model().BandRxLow[0], 434.0);
}

TEST_F(Transfers, WrongRadioIsRefusedWithTheIdentityMessages) {
  struct Case {
    const char* model;
    const char* version;
    std::uint8_t band;
    std::int32_t mode;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"TZ742", "V200", 0, kCommRead, {"T99107", "T2006"}},
      {"TZ741", "V201", 0, kCommRead, {"T99110", "T2006"}},
      // A refused write has sent nothing: it says so, and no more.
      {"TZ741", "V200", 3, kCommWrite, {"T99111", "T99500"}},
      {"G606HT", "V200", 3, kCommWrite, {"T99107", "T99111", "T99500"}},
      {"TZ741", "V201", 0, kCommWrite, {"T99110", "T99500"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model + std::string(" ") + c.version);
    TestPrompt().Reset();
    ResetJournal();
    Reconfigure([&](RadioConfig& r) {
      r.model = c.model;
      r.version = c.version;
      r.band = c.band;
    });
    Model().ModelName = "TZ741";
    EXPECT_FALSE(RunCodeplugTransfer(c.mode));
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Model().ModelName, "TZ741");  // a refused radio's identity is not taken
    EXPECT_EQ(Count(FrameKind::Read), 0);
    EXPECT_EQ(Count(FrameKind::Write), 0);
    EXPECT_EQ(Count(FrameKind::End), 0);
    EXPECT_EQ(Transfer().CommMode, kCommIdle);
  }
}

TEST_F(Transfers, ProgrammingPasswordIsAskedOncePerRun) {
  Reconfigure([](RadioConfig& c) { c.password = "12ab"; });
  password.entries = {"12ab"};
  EXPECT_TRUE(RunCodeplugTransfer(kCommRead));
  EXPECT_TRUE(RunCodeplugTransfer(kCommWrite));
  EXPECT_EQ(password.offered, (std::vector<std::string>{""}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2004", "T2005"}));
}

TEST_F(Transfers, WrongPasswordEndsTheTransferWithoutEnd) {
  Reconfigure([](RadioConfig& c) { c.password = "12ab"; });
  password.entries = {"12AB"};
  EXPECT_FALSE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2006"}));
  EXPECT_EQ(Blocks(FrameKind::Read).back(), 0x02FA0020u);
  EXPECT_EQ(Count(FrameKind::End), 0);
  // The next dialog offers what was typed; a cancelled dialog fails the transfer too, and a
  // write refused so has sent nothing.
  TestPrompt().Reset();
  EXPECT_FALSE(RunCodeplugTransfer(kCommWrite));
  EXPECT_EQ(password.offered, (std::vector<std::string>{"", "12AB"}));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T99500"}));
  EXPECT_EQ(Count(FrameKind::Write), 0);
}

TEST_F(SplitAnswers, EachFaultEndsInItsOutcome) {
  struct Case {
    FaultKind fault;
    int sends;  // frames of the password block it takes
  };
  const Case cases[] = {
      {FaultKind::SplitAnswer, 1},   {FaultKind::Silence, 2},     {FaultKind::WrongAddress, 2},
      {FaultKind::WrongChecksum, 2}, {FaultKind::WrongLength, 2}, {FaultKind::ShortAnswer, 2},
      {FaultKind::LateBytes, 2},
  };
  Reconfigure([](RadioConfig& c) {
    c.splitPauseMs = 60;
    c.lateMs = 8500;  // past the whole answer time-out of the block's answer (7.5 s)
  });
  PokeRadio(radio, 0x02FA0020, {1, 2, 3, 4, 5, 6, 7, 8});
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.fault));
    TestPrompt().Reset();
    ResetJournal();
    radio.Inject({c.fault, FrameKind::Read, 0x02FA0020, 1});
    EXPECT_TRUE(RunCodeplugTransfer(kCommWrite));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"T2005"}));
    EXPECT_EQ(Count(FrameKind::Read), c.sends);
    EXPECT_EQ(CommData().Get(0x02FA0027), 8);
  }
  // A radio that keeps answering wrong: three sends, then the question, which says that it answered
  // with bytes that were not asked for, at the block it was read.
  TestPrompt().Reset();
  ResetJournal();
  radio.Inject({FaultKind::WrongChecksum, FrameKind::Read, 0x02FA0020, -1});
  EXPECT_FALSE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(Count(FrameKind::Read, 0x02FA0020), 3);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T99606 0x02FA0020", "T2006\nT99627 0x02FA0020"}));
}

TEST_F(Transfers, EmbeddedInformationReadMeetsThePasswordBlockTwice) {
  Reconfigure([](RadioConfig& c) { c.password = "7"; });
  password.entries = {"7"};
  Fill(radio, 0x02FA0030, 16);
  EXPECT_TRUE(RunEmbeddedInfoRead());
  Addrs expected = {0x02FA0020};
  AppendBlocks(expected, BlocksOf(0x02FA0000, 256));
  EXPECT_EQ(Blocks(FrameKind::Read), expected);
  EXPECT_EQ(password.offered.size(), 1u);
  EXPECT_EQ(results.embedded, 1);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(CommData().Get(0x02FA0030), radio.Byte(0x02FA0030));
}

TEST_F(Transfers, PictureReadRunsThePictureWindowsSteps) {
  // A picture of two blocks, read as the picture windows do.
  struct Pictures : PictureSteps {
    void ResetPicOffset() override { offset = -16; }
    void SendPicReadRequest() override {
      offset += 16;
      if (offset > 0x1F)
        EndSession(true);
      else
        SendCommFrame(BlockReadFrame(0x02AC0000 + offset), 24);
    }
    bool IsPicReadAnswer(std::span<const std::uint8_t> a) override {
      return a.size() == 24 && a[0] == 0x57 && a[4] == offset && a[5] == 0x10 && a[23] == 0x06;
    }
    void HideProgress() override { ++hidden; }
    void PictureRead() override { ++read; }
    std::int32_t offset = 0;
    int hidden = 0;
    int read = 0;
  } pictures;
  Hooks().pictures = &pictures;
  Fill(radio, 0x02AC0000, 32);
  Transfer().CommMode = kCommPictureRead;
  ASSERT_TRUE(CommBegin());
  pictures.ResetPicOffset();
  SendProgramCommand();
  EXPECT_TRUE(Transfer().LastTransferOk);
  EXPECT_EQ(Blocks(FrameKind::Read), (Addrs{0x02AC0000, 0x02AC0010}));
  EXPECT_EQ(CommData().Get(0x02AC001F), radio.Byte(0x02AC001F));
  EXPECT_EQ(pictures.read, 1);
  EXPECT_EQ(pictures.hidden, 1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2004"}));
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
}

TEST_F(Transfers, PortThatCannotBeOpenedIsReported) {
  Port().ComPort = "/dev/tz741-no-such-port";
  EXPECT_FALSE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2013 /dev/tz741-no-such-port"}));
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
}

TEST_F(Transfers, LogShowsTheFramesButNotThePassword) {
  Reconfigure([](RadioConfig& c) { c.password = "1234"; });
  password.entries = {"1234"};
  TrafficLog().LogEnabled = true;
  ASSERT_TRUE(RunCodeplugTransfer(kCommRead));
  const auto& lines = TrafficLog().LogLines;
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0].substr(0, lines[0].size() - 8), "数字联系人：0:");
  EXPECT_EQ(lines[1].substr(0, lines[1].size() - 8), "其他数据：1:");
  std::vector<std::string> preparation;
  for (const std::string& l : lines)
    if (l.rfind("初始化读取", 0) == 0) preparation.push_back(l.substr(0, l.find(':')));
  EXPECT_EQ(preparation, (std::vector<std::string>{"初始化读取数据", "初始化读取数据完毕", "初始化读取优化",
                                                    "初始化读取优化完毕"}));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "PC Tx:50 52 4F 47 52 41 4D "), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "PC Rx:54 5A 06 "), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "PC Tx:45 4E 44 "), lines.end());

  const std::string file = ReadText(LogFile());
  EXPECT_EQ(file.find("31 32 33 34"), std::string::npos);
  EXPECT_NE(file.find("** ** ** ** "), std::string::npos);
  EXPECT_EQ(file.substr(0, 1), "\"");
  struct stat st {};
  ASSERT_EQ(stat(LogFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600);
}

TEST_F(Transfers, UnexpectedFailureClosesThePortAndGoesIdle) {
  codec.encode = [] { throw std::runtime_error("encoder broke"); };
  EXPECT_FALSE(RunCodeplugTransfer(kCommWrite));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2002"}));
  EXPECT_EQ(Port().PortHandle, 0);
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
  EXPECT_EQ(Count(FrameKind::End), 0);
}

TEST_F(Transfers, DataKindChoice) {
  struct Chooser : DataKindPrompt {
    bool Choose(DataKindFlags& kinds) override {
      if (!ok) return false;
      kinds = choice;
      return true;
    }
    bool ok = true;
    DataKindFlags choice{};
  } chooser;
  EXPECT_TRUE(ChooseDataKinds());  // headless: the current choice, at first other data only
  EXPECT_EQ(Transfer().DataKinds, (DataKindFlags{0, 1}));
  Hooks().dataKinds = &chooser;
  chooser.choice = {1, 0};
  EXPECT_TRUE(ChooseDataKinds());
  chooser.ok = false;  // closed without OK: the command ends, the choice stays
  EXPECT_FALSE(ChooseDataKinds());
  EXPECT_EQ(Transfer().DataKinds, (DataKindFlags{1, 0}));
  EXPECT_TRUE(Shown().empty());
  chooser.ok = true;
  chooser.choice = {0, 0};
  EXPECT_FALSE(ChooseDataKinds());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T99022"}));
}

TEST_F(Transfers, HandshakeTagComesFromTheSettings) {
  Reconfigure([](RadioConfig& c) { c.tag = {0x12, 0xAB}; });
  EXPECT_FALSE(RunCodeplugTransfer(kCommRead));  // not the default tag
  EXPECT_EQ(Count(FrameKind::Program), 3);
  TestPrompt().Reset();
  WriteProfileString(SetupFile(), kSetupSection, "ProgramTag", "12AB");
  EXPECT_TRUE(RunCodeplugTransfer(kCommRead));
  WriteProfileString(SetupFile(), kSetupSection, "ProgramTag", "");
}

}  // namespace
}  // namespace tz::test
