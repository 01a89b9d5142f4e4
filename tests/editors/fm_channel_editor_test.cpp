/*
 * Drives the FM channel window over the live codeplug: a test sets up a channel, opens its row,
 * types a frequency, calls Store and reads the record back. Rows count from 1 and FmChannels from
 * 0, so row 3 edits element 2 and row 101 the VFO at element 100. The fixture holds one editor at
 * a time.
 */
#include "editors/channels/fm_channel_editor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/codeplug.h"
#include "core/formatters.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/small_editor_support.h"

namespace tz::test {
namespace {

class FmChannelEditorTest : public EditorTest {
 protected:
  void TearDown() override {
    // The member would otherwise outlive this call, so the window is destroyed before the base
    // fixture takes down what it set up.
    editor_.reset();
    EditorTest::TearDown();
  }
  // Opening another row destroys the editor opened before, so a reference from an earlier call
  // must not be used afterwards.
  FmChannelEditor& Open(int row) {
    editor_ = OpenEditorAt<FmChannelEditor>(ListKind::FmChannels, row);
    return *editor_;
  }
  std::unique_ptr<FmChannelEditor> editor_;
};

TEST_F(FmChannelEditorTest, FrequenciesAreClampedToTheStoredBand) {
  // Band 0 limits to 87.50 through 108.00 and reports it; band 1 accepts 80 silently.
  struct Case {
    std::uint8_t band;
    const char* typed;
    const char* shown;
    bool message;
  } cases[] = {{0, "80", "87.50", true}, {1, "80", "80.00", false}, {0, "120", "108.00", true},
               {0, "98.5", "98.50", false}};
  for (const Case& c : cases) {
    // The settings window's working copy was never filled: the stored band counts.
    Live().OptionalEx.OptEx(OptExName::FmBandRange) = c.band;
    EditCopies().EditOptionalEx = Optional_Ex{};
    TestPrompt().Reset();
    FmChannelEditor& e = Open(3);
    Type(e.FrequencyBox(), c.typed);
    // Runs the pending leave rule, which applies the limits, before the box is read.
    e.FlushLeaveRules();
    EXPECT_EQ(Text(e.FrequencyBox()), c.shown) << c.typed << " band " << int(c.band);
    EXPECT_EQ(Shown().size(), c.message ? 1u : 0u) << c.typed;
    ASSERT_TRUE(e.Store(Direction::Ok));
    EXPECT_EQ(FormatFre2(Live().FmChannels[2].RxFre), c.shown);
    EXPECT_EQ(Live().FmChannels[2].Valid, 1);
  }
  // A channel of the 76 MHz band passes Previous and Next unchanged.
  Live().OptionalEx.OptEx(OptExName::FmBandRange) = 1;
  Live().FmChannels[2].RxFre = 80.0;
  FmChannelEditor& e = Open(3);
  ASSERT_TRUE(e.Store(Direction::Next));
  ASSERT_TRUE(e.Store(Direction::Previous));
  EXPECT_DOUBLE_EQ(Live().FmChannels[2].RxFre, 80.0);
}

TEST_F(FmChannelEditorTest, AnEmptyFrequencyDeletesAChannelButNeverTheVfo) {
  Fmdata& five = Live().FmChannels[4];
  five.Valid = 1;
  five.RxFre = 99.0;
  // Work_FMCH counts from 0: 4 selects the channel deleted below.
  Live().RadioData.option.Work_FMCH = 4;
  FmChannelEditor& e = Open(5);
  Type(e.FrequencyBox(), "");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().FmChannels[4].Valid, 0);
  EXPECT_EQ(Live().RadioData.option.Work_FMCH, 0);  // channel 1, the first in use

  FmChannelEditor& vfo = Open(101);
  EXPECT_TRUE(vfo.windowTitle().endsWith("VFO1"));
  EXPECT_FALSE(vfo.NextButton()->isEnabled());
  EXPECT_FALSE(vfo.ScanList()->isEnabled());
  Type(vfo.FrequencyBox(), "");
  ASSERT_TRUE(vfo.Store(Direction::Ok));
  EXPECT_EQ(Live().FmChannels[100].Valid, 1);
  // An emptied VFO stays valid and gets 88.0.
  EXPECT_DOUBLE_EQ(Live().FmChannels[100].RxFre, 88.0);
}

TEST_F(FmChannelEditorTest, AChannelNotInUseOffersScanning) {
  FmChannelEditor& e = Open(7);
  EXPECT_EQ(Text(e.FrequencyBox()), "");
  // The second scan entry is preselected, yet OK without a frequency leaves the channel unused.
  EXPECT_EQ(e.ScanList()->currentIndex(), 1);
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().FmChannels[6].Valid, 0);
}

}  // namespace
}  // namespace tz::test
