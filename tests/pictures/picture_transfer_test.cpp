// Picture reads and writes against the radio emulator over a pseudo-terminal.
#include <utility>

#include "core/picture_map.h"
#include "pictures/picture_image.h"
#include "pictures/picture_transfer.h"
#include "tests/link/link_fixture.h"

namespace tz::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Pattern(std::size_t n, int seed) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>((i * 13 + seed) % 251);
  return b;
}

// An open picture window: notes the progress it is given, with the block it came at.
class FakeView : public PictureView {
 public:
  bool IsShown() const override { return shown; }
  void SetProgressValue(std::int32_t percent) override { progress.emplace_back(Pictures().PicOffset, percent); }
  void HideProgress() override { ++hidden; }
  void RepaintPreview() override { ++repaints; }
  bool shown = true;
  std::vector<std::pair<std::int32_t, std::int32_t>> progress;  // (offset, percent)
  int hidden = 0;
  int repaints = 0;
};

class PictureTransferTest : public LinkTest {
 protected:
  void SetUp() override {
    LinkTest::SetUp();
    ResetPictureState();
    Hooks().pictures = &steps;
  }
  void TearDown() override {
    ResetPictureState();
    LinkTest::TearDown();
  }

  // A read (kCommPictureRead) or write (kCommPictureWrite) of picture `kind`, as its window
  // runs it after the confirmation.
  bool Run(std::int32_t mode, std::int16_t kind) {
    Pictures().PicKind = kind;
    Transfer().CommMode = mode;
    if (!BeginPictureTransfer()) return false;
    RunPictureTransfer();
    SettleJournal();
    return Transfer().LastTransferOk;
  }

  std::vector<SeenFrame> Frames(FrameKind kind) const {
    std::vector<SeenFrame> out;
    for (const SeenFrame& f : radio.Journal())
      if (f.kind == kind) out.push_back(f);
    return out;
  }

  PictureTransferSteps steps;
};

TEST_F(PictureTransferTest, ReadOfStandbyPicture2FillsTheBufferFromTheRadio) {
  const Bytes picture = Pattern(0xA000, 5);
  radio.Poke(picture_map::kStandbyPicture2, picture);
  radio.Poke(picture_map::kStandbyPicture1, Pattern(0xA000, 77));
  ASSERT_TRUE(Run(kCommPictureRead, 2));

  const auto reads = Frames(FrameKind::Read);
  ASSERT_EQ(reads.size(), 2560u);
  EXPECT_EQ(reads.front().bytes, (Bytes{0x52, 0x02, 0xB8, 0x00, 0x00, 0x10}));
  EXPECT_EQ(reads.back().bytes, (Bytes{0x52, 0x02, 0xB8, 0x9F, 0xF0, 0x10}));
  EXPECT_EQ(radio.Journal().back().kind, FrameKind::End);
  EXPECT_EQ(Bytes(Pictures().PictureBuffer.begin(), Pictures().PictureBuffer.end()), picture);
  // Without an open boot picture window the standby picture window takes the picture.
  EXPECT_TRUE(Pictures().StandbyPicLoaded);
  EXPECT_FALSE(Pictures().BootPicLoaded);
  EXPECT_EQ(Shown(), std::vector<std::string>{"T2004"});
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
}

TEST_F(PictureTransferTest, WriteOfTheBootPictureSendsTheBufferWithProgress) {
  const Bytes picture = Pattern(0xA000, 9);
  std::copy(picture.begin(), picture.end(), Pictures().PictureBuffer.begin());
  Pictures().PicLastPercent = 100;  // as an earlier transfer left it
  FakeView boot;
  Pictures().Views[kBootPicWindow] = &boot;
  ASSERT_TRUE(Run(kCommPictureWrite, 0));

  const auto writes = Frames(FrameKind::Write);
  ASSERT_EQ(writes.size(), 2560u);
  const Bytes& first = writes.front().bytes;
  EXPECT_EQ(Bytes(first.begin(), first.begin() + 6), (Bytes{0x57, 0x02, 0xAC, 0x00, 0x00, 0x10}));
  EXPECT_EQ(Bytes(first.begin() + 6, first.begin() + 22), Bytes(picture.begin(), picture.begin() + 16));
  unsigned sum = 0;
  for (int i = 1; i <= 21; ++i) sum += first[static_cast<std::size_t>(i)];
  EXPECT_EQ(first[22], sum % 256);
  EXPECT_EQ(first[23], 0x06);
  EXPECT_EQ(radio.Bytes(picture_map::kBootPicture, 0xA000), picture);
  EXPECT_EQ(Shown(), std::vector<std::string>{"T2005"});

  // Each percentage once, when it changes, from 0 at the first block up to 100.
  ASSERT_EQ(boot.progress.size(), 101u);
  EXPECT_EQ(boot.progress.front(), std::make_pair(0, 0));
  for (std::size_t i = 0; i < boot.progress.size(); ++i) EXPECT_EQ(boot.progress[i].second, static_cast<int>(i));
  EXPECT_EQ(boot.hidden, 1);
  EXPECT_EQ(boot.repaints, 0);
  Pictures().Views[kBootPicWindow] = nullptr;
}

TEST(PictureProgress, GivesTheRoundedShareOfTheBlockOnlyWhenItChanges) {
  ResetPictureState();
  FakeView standby;
  Pictures().Views[kStandbyPicWindow] = &standby;
  for (auto [offset, percent] : {std::pair{0, 0}, {20480, 50}, {0x9FF0, 100}, {0x9FF0 + 16, 100}}) {
    Pictures().PicLastPercent = -1;
    Pictures().PicOffset = offset;
    ShowPicProgress();
    EXPECT_EQ(standby.progress.back(), std::make_pair(offset, percent));
  }
  ShowPicProgress();  // the same percentage again
  EXPECT_EQ(standby.progress.size(), 4u);
  standby.shown = false;
  Pictures().PicLastPercent = -1;
  ShowPicProgress();  // a window that is not shown gets nothing
  EXPECT_EQ(standby.progress.size(), 4u);
  ResetPictureState();
}

TEST_F(PictureTransferTest, UnfitAnswersAreAskedForAgain) {
  for (FaultKind fault : {FaultKind::StaleAddress, FaultKind::WrongLength, FaultKind::WrongChecksum, FaultKind::WrongEnd}) {
    ResetJournal();
    TestPrompt().Reset();
    const std::uint32_t block = picture_map::kBootPicture + 0x20;
    radio.Inject({fault, FrameKind::Read, block, 1});
    ASSERT_TRUE(Run(kCommPictureRead, 0)) << static_cast<int>(fault);
    EXPECT_EQ(Count(FrameKind::Read, block), 2) << static_cast<int>(fault);
    EXPECT_EQ(Count(FrameKind::Read), 2561) << static_cast<int>(fault);
    EXPECT_EQ(Shown(), std::vector<std::string>{"T2004"});
  }
}

TEST_F(PictureTransferTest, RetryStartsAgainFromTheHandshakeAndTheFirstBlock) {
  const Bytes picture = Pattern(0xA000, 3);
  radio.Poke(picture_map::kStandbyPicture1, picture);
  const std::uint32_t stuck = picture_map::kStandbyPicture1 + 0x100;
  radio.Inject({FaultKind::Silence, FrameKind::Read, stuck, 3});
  TestPrompt().Script({Answer::Retry});
  ASSERT_TRUE(Run(kCommPictureRead, 1));

  EXPECT_EQ(Shown(), (std::vector<std::string>{"T2003", "T2004"}));
  EXPECT_EQ(Count(FrameKind::Program), 2);
  const auto reads = Frames(FrameKind::Read);
  ASSERT_EQ(reads.size(), 0x10u + 3 + 2560);
  EXPECT_EQ(reads[0x10 + 3].address, picture_map::kStandbyPicture1);  // the whole picture again
  EXPECT_EQ(Bytes(Pictures().PictureBuffer.begin(), Pictures().PictureBuffer.end()), picture);
}

TEST_F(PictureTransferTest, CancelReportsTheFailureAndKeepsTheBuffer) {
  struct Case {
    std::int32_t mode;
    FrameKind stuck;
    std::int64_t address;
    std::string text;
    std::string asked = "T2003";
  };
  // A write stuck before its first block has written nothing. A block whose sends all go
  // unanswered while its read-backs answer with other data is one the radio does not hold. The
  // failure names the block the transfer stopped at and, for a write, the last block confirmed.
  for (const Case& c : {Case{kCommPictureRead, FrameKind::Read, picture_map::kBootPicture + 0x40,
                             "T2006\nT99626 0x02AC0040"},
                        Case{kCommPictureWrite, FrameKind::Write, picture_map::kBootPicture + 0x40,
                             "T2007\nT99603 0x02AC0040\nT99624 0x02AC0030", "T2011 0x02AC0040"},
                        Case{kCommPictureWrite, FrameKind::Identify, -1, "T2009"},
                        Case{kCommPictureWrite, FrameKind::Write, picture_map::kBootPicture,
                             "T2007\nT99603 0x02AC0000\nT99625", "T2011 0x02AC0000"}}) {
    ResetPictureState();
    ResetJournal();
    TestPrompt().Reset();
    radio.ClearFaults();
    radio.Poke(picture_map::kBootPicture, Pattern(0xA000, 1));
    Pictures().PictureBuffer.fill(0x5A);
    ShowBinAsBitmap(kBootPicWindow);
    const PicPreview preview = PreviewOf(kBootPicWindow);
    radio.Inject({FaultKind::Silence, c.stuck, c.address, 3});
    TestPrompt().Script({Answer::Cancel});
    EXPECT_FALSE(Run(c.mode, 0));
    EXPECT_EQ(Shown(), (std::vector<std::string>{c.asked, c.text}));
    EXPECT_EQ(Pictures().PictureBuffer[0], 0x5A);
    EXPECT_EQ(PreviewOf(kBootPicWindow).Pixels, preview.Pixels);
    EXPECT_FALSE(Pictures().StandbyPicLoaded);
    EXPECT_EQ(Transfer().CommMode, kCommIdle);
  }
}

TEST_F(PictureTransferTest, RadioOfAnotherModelIsRefused) {
  Reconfigure([](RadioConfig& c) { c.model = "TZ999"; });
  EXPECT_FALSE(Run(kCommPictureWrite, 2));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"T99107", "T99500"}));
  EXPECT_EQ(Count(FrameKind::Write), 0);
}

TEST_F(PictureTransferTest, PortThatCannotBeOpenedLeavesTheTransferIdle) {
  Port().ComPort = "/dev/tz741-no-such-port";
  Transfer().CommMode = kCommPictureRead;
  EXPECT_FALSE(BeginPictureTransfer());
  // The failure names the port and why it could not be opened.
  EXPECT_EQ(Shown(), std::vector<std::string>{"T2013 /dev/tz741-no-such-port"});
  EXPECT_EQ(Transfer().CommMode, kCommIdle);
}

}  // namespace
}  // namespace tz::test
