// A read that stops at a block in its middle, because the radio stops answering, answers it with
// bytes that make no answer (a wrong checksum), or with a busy radio's byte: after three sends the
// question, and after Cancel the failure says that the data in the program are unchanged and names
// the block the read stopped at. Nothing is decoded, and no block after it is asked for. (A cable
// pulled out at a middle block: OnBothLines.)
#include "tests/link/link_fixture.h"

namespace tz::test {
namespace {

// A block in the middle of the read's SMS headers.
constexpr std::uint32_t kStopBlock = 0x01640320;

struct StopCase {
  const char* name;
  FaultKind fault;
  std::vector<std::string> shown;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class ReadStops : public LinkTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ReadStops, SayTheDataAreUnchangedAndNameTheBlock) {
  const StopCase& c = GetParam();
  radio.Inject({c.fault, FrameKind::Read, kStopBlock, -1});
  TestPrompt().Script({tz::Answer::Cancel});
  EXPECT_FALSE(RunCodeplugTransfer(kCommRead));
  EXPECT_EQ(Shown(), c.shown);
  EXPECT_EQ(codec.decodes, 0);
  EXPECT_EQ(results.reads, 0);
  EXPECT_EQ(Count(FrameKind::Read, kStopBlock), 3);
  EXPECT_EQ(Blocks(FrameKind::Read).back(), kStopBlock);
  EXPECT_EQ(Count(FrameKind::End), 0);
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ReadStops,
    ::testing::Values(StopCase{"TheRadioStopsAnswering", FaultKind::Silence, {"T2003", "T2006\nT99626 0x01640320"}},
                      StopCase{"AnUnreadableBlock", FaultKind::WrongChecksum,
                               {"T99606 0x01640320", "T2006\nT99627 0x01640320"}},
                      StopCase{"ABusyRadio", FaultKind::Busy, {"T99606 0x01640320", "T2006\nT99627 0x01640320"}}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tz::test
