// A write whose radio acknowledges a block only after the program stopped waiting, and then
// refuses what follows: an acknowledgement tells nothing of the block it answers, so a late one
// must never stand for a later frame's. The write either leaves the radio holding every block
// and says so, or says that it failed and at which block; never success with a block missing.
#include <atomic>
#include <thread>

#include "tests/link/link_fixture.h"

namespace tz::test {
namespace {

// Every CPU kept busy while it lives, so that the emulator's and the program's timing is
// that of a loaded machine.
class BusyCpus {
 public:
  BusyCpus() {
    const unsigned n = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < n; ++i)
      spinners_.emplace_back([this] {
        while (!stop_.load(std::memory_order_relaxed)) {
        }
      });
  }
  ~BusyCpus() {
    stop_ = true;
    for (std::thread& t : spinners_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> spinners_;
};

// The write's data: six blocks from the first channel's, every byte distinct.
constexpr std::uint32_t kFirstBlock = 0x00800000;
constexpr std::uint32_t kBlocks = 6;
// The block acknowledged late, and the three after it.
constexpr std::uint32_t kLateBlock = kFirstBlock + 0x10;
constexpr std::uint32_t kNextBlock = kLateBlock + 0x10;

std::uint8_t DataByte(std::uint32_t offset) { return static_cast<std::uint8_t>(offset + 1); }

// How the radio refuses after the late acknowledgement.
enum class Refusals {
  NextThreeWrites,      // the next three block writes, whichever blocks they carry
  OneOfEachNextBlock,   // one write each of the next three blocks
};

struct LateAckCase {
  double late;  // the acknowledgement's delay, in multiples of the program's wait for it
  Refusals refusals;
  tz::Answer question;  // the answer to the Retry/Cancel question, should it come
};

void PrintTo(const LateAckCase& c, std::ostream* os) {
  *os << "acknowledged " << c.late << " times the wait late, then "
      << (c.refusals == Refusals::NextThreeWrites ? "three writes refused" : "each next block refused once") << ", "
      << (c.question == tz::Answer::Retry ? "Retry" : "Cancel");
}

std::string LateAckCaseName(const ::testing::TestParamInfo<LateAckCase>& info) {
  const LateAckCase& c = info.param;
  std::string name = "Late" + std::to_string(static_cast<int>(c.late * 100)) + "Percent";
  name += c.refusals == Refusals::NextThreeWrites ? "ThenThreeWritesRefused" : "ThenEachNextBlockRefusedOnce";
  if (c.refusals == Refusals::NextThreeWrites) name += c.question == tz::Answer::Retry ? "Retry" : "Cancel";
  return name;
}

// The program's answer time-out here (its wait for an acknowledgement is twice this), and how
// long the line must stay quiet: far beyond the latest acknowledgement, so that a radio whose
// delay a loaded machine stretches is still within it.
constexpr std::uint32_t kLateAckAnswerMs = 50;
constexpr std::uint32_t kLateAckQuietMs = 2000;

class LateAcknowledgement : public LinkTest, public ::testing::WithParamInterface<LateAckCase> {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    Timings().ReadMs = kLateAckAnswerMs;
    Timings().WriteMs = kLateAckAnswerMs;
    Timings().QuietMs = kLateAckQuietMs;
    codec.encode = [] {
      for (std::uint32_t i = 0; i < kBlocks * 16; ++i) CommData().Set(kFirstBlock + i, DataByte(i));
      MarkCommDataBlocks(kFirstBlock, kBlocks * 16);
    };
  }

  std::vector<std::uint8_t> RadioBlock(std::uint32_t address) const { return radio.Bytes(address, 16); }

  static std::vector<std::uint8_t> DataBlock(std::uint32_t address) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t i = 0; i < 16; ++i) out.push_back(DataByte(address - kFirstBlock + i));
    return out;
  }
};

TEST_P(LateAcknowledgement, NeverStandsForALaterBlock) {
  const LateAckCase& c = GetParam();
  const std::uint32_t wait = 2 * kLateAckAnswerMs;  // a 1-byte answer: one byte's time-out and once more
  Reconfigure([&](RadioConfig& r) { r.lateMs = static_cast<int>(c.late * wait); });
  radio.Inject({FaultKind::LateBytes, FrameKind::Write, kLateBlock, 1});
  if (c.refusals == Refusals::OneOfEachNextBlock) {
    for (std::uint32_t k = 0; k < 3; ++k) radio.Inject({FaultKind::Refuse, FrameKind::Write, kNextBlock + 16 * k, 1});
  } else {
    // From the frame after the late block's on, whatever it carries.
    radio.SetObserver([this](const SeenFrame& f) {
      if (f.kind == FrameKind::Write && f.address == kLateBlock) {
        radio.SetObserver(nullptr);
        radio.Inject({FaultKind::Refuse, FrameKind::Write, -1, 3});
      }
    });
  }
  TestPrompt().Script({c.question});
  bool ok;
  {
    BusyCpus load;
    ok = RunCodeplugTransfer(kCommWrite);
  }
  radio.SetObserver(nullptr);
  SettleJournal();
  const std::vector<std::string> shown = Shown();
  ASSERT_FALSE(shown.empty());

  // Refused three times over, the next block makes the program ask; every other case ends
  // with the radio holding the data, the block acknowledged late included.
  const bool stops = c.refusals == Refusals::NextThreeWrites && c.question == tz::Answer::Cancel;
  if (!stops) {
    EXPECT_TRUE(ok);
    EXPECT_EQ(shown.back(), "T2005");
    for (std::uint32_t b = 0; b < kBlocks; ++b)
      EXPECT_EQ(RadioBlock(kFirstBlock + 16 * b), DataBlock(kFirstBlock + 16 * b)) << "block " << b;
  } else {
    EXPECT_FALSE(ok);
    // It names the block the radio lacks; the blocks before it are there.
    EXPECT_EQ(shown, (std::vector<std::string>{"T2003", "T2007\nT2010 0x00800020"}));
    EXPECT_NE(RadioBlock(kNextBlock), DataBlock(kNextBlock));
    for (std::uint32_t b = kFirstBlock; b < kNextBlock; b += 16) EXPECT_EQ(RadioBlock(b), DataBlock(b));
  }
  // Its late acknowledgement counted for the block itself, which went out once (and once
  // more after a Retry, which writes everything again).
  const bool retried = c.refusals == Refusals::NextThreeWrites && c.question == tz::Answer::Retry;
  EXPECT_EQ(Count(FrameKind::Write, kLateBlock), retried ? 2 : 1);
}

// From just past the program's wait to five times it.
INSTANTIATE_TEST_SUITE_P(
    Writes, LateAcknowledgement,
    ::testing::Values(LateAckCase{1.3, Refusals::NextThreeWrites, tz::Answer::Cancel},
                      LateAckCase{2.5, Refusals::NextThreeWrites, tz::Answer::Cancel},
                      LateAckCase{5.0, Refusals::NextThreeWrites, tz::Answer::Cancel},
                      LateAckCase{1.3, Refusals::NextThreeWrites, tz::Answer::Retry},
                      LateAckCase{2.5, Refusals::NextThreeWrites, tz::Answer::Retry},
                      LateAckCase{5.0, Refusals::NextThreeWrites, tz::Answer::Retry},
                      LateAckCase{1.3, Refusals::OneOfEachNextBlock, tz::Answer::Cancel},
                      LateAckCase{2.5, Refusals::OneOfEachNextBlock, tz::Answer::Cancel},
                      LateAckCase{5.0, Refusals::OneOfEachNextBlock, tz::Answer::Cancel}),
    LateAckCaseName);

}  // namespace
}  // namespace tz::test
