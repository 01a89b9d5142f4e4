// The channel windows of the AM air band and of FM broadcast: one window over two tables,
// each with its band, its VFO record and (the AM channels) a name.
#include "editors/channels/band_channel_editor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/codeplug.h"
#include "core/formatters.h"
#include "shell/command_registry.h"
#include "editors/register.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/small_editor_support.h"
#include "tests/shell/dialog_test_support.h"

namespace tz::test {
namespace {

using BandChannelWindowsTest = EditorTest;

// The grid of each list opens the window of its own table: its name, title, band and controls,
// the channel it shows, and its VFO record with the scan choice locked and Next disabled.
TEST_F(BandChannelWindowsTest, EachListOpensTheWindowOfItsOwnTable) {
  // The editors must be registered first, or Editors().Open() has no window to find for either
  // list.
  RegisterEditors();
  Live().AmChannels[1].Valid = 1;
  Live().AmChannels[1].RxFre = 118.125;
  Live().AmChannels[1].Name.AssignEnded("Tower");
  Live().FmChannels[1].Valid = 1;
  Live().FmChannels[1].RxFre = 101.7;
  struct Case {
    ListKind kind;
    const char* name;
    std::int32_t titleKey;
    const char* frequency;
    const char* channelName;  // nullptr: no name box
  };
  const Case cases[] = {{ListKind::AmChannels, "Frm_X_AM", 21301, "118.12500", "Tower"},
                        {ListKind::FmChannels, "Frm_X_FM", 21300, "101.70", nullptr}};
  for (const Case& c : cases) {
    // Row 2 is an ordinary channel filled above; row 101 is the VFO, record 100.
    for (const int row : {2, 101}) {
      SCOPED_TRACE(std::string(c.name) + " row " + std::to_string(row));
      Edit().ListKind = ListNumber(c.kind);
      // The row travels through the shared edit state, not as an argument: Open() is given just
      // the list number, so CurRow of that list must be set before it.
      Edit().CurRow[static_cast<std::size_t>(ListNumber(c.kind))] = row;
      // The expectations sit inside the driver's callback. If no window came up they would all be
      // skipped, and this flag is what makes the test fail then.
      bool opened = false;
      ScopedModalDriver driver([&](QDialog& d) {
        opened = true;
        // The cast to a reference throws if the list opened another kind of window, so the checks
        // below cannot run on the wrong class.
        auto& e = dynamic_cast<BandChannelEditor&>(d);
        EXPECT_EQ(e.objectName().toStdString(), c.name);
        EXPECT_EQ(e.windowTitle().toStdString(),
                  GetLangText(c.titleKey) + "---" + RecordNumberText(c.kind, row, 0));
        EXPECT_EQ(e.NameBox() != nullptr, c.channelName != nullptr);
        EXPECT_EQ(e.ScanList()->isEnabled(), row != 101);
        EXPECT_EQ(e.NextButton()->isEnabled(), row != 101);
        // The VFO's frequency and name are not set by this test, so just the channel's own values
        // are compared.
        if (row == 2) {
          EXPECT_EQ(Text(e.FrequencyBox()), c.frequency);
          if (c.channelName) EXPECT_EQ(Text(e.NameBox()), c.channelName);
        }
        // Closing the window lets the modal Open() return, and rejecting it stores nothing, so the
        // next round starts from the same tables.
        d.reject();
      });
      ASSERT_TRUE(Editors().Open(ListNumber(c.kind)));
      EXPECT_TRUE(opened);
    }
  }
}

// Runs the shared channel window over the AM table. The kAmChannelWindow argument picks the AM
// side, and Open() replaces the window in editor_, ending any reference to the former one.
class AmChannelEditorTest : public EditorTest {
 protected:
  void TearDown() override {
    editor_.reset();
    EditorTest::TearDown();
  }
  BandChannelEditor& Open(int row) {
    editor_ = OpenEditorAt<BandChannelEditor>(ListKind::AmChannels, row, kAmChannelWindow);
    return *editor_;
  }
  std::unique_ptr<BandChannelEditor> editor_;
};

TEST_F(AmChannelEditorTest, FrequenciesAreHeldToTheAirBand) {
  struct Case {
    const char* typed;
    const char* shown;
    bool message;
  } cases[] = {{"100", "108.00000", true}, {"150", "145.00000", true}, {"120.1234", "120.12340", false}};
  for (const Case& c : cases) {
    // Messages pile up in the prompt, so each round clears them; otherwise the last case, which
    // expects none, would see those of the first two.
    TestPrompt().Reset();
    BandChannelEditor& e = Open(2);
    Type(e.FrequencyBox(), c.typed);
    e.FlushLeaveRules();
    EXPECT_EQ(Text(e.FrequencyBox()), c.shown);
    EXPECT_EQ(Shown(), c.message ? std::vector<std::string>{GetLangText(2001)} : std::vector<std::string>{});
    ASSERT_TRUE(e.Store(Direction::Ok));
    // The stored number is formatted and compared with the box, which proves that the corrected
    // value was saved and not the typed one: 150 is kept as 145.00000.
    EXPECT_EQ(FormatFre(Live().AmChannels[1].RxFre), c.shown);
  }
}

TEST_F(AmChannelEditorTest, AFrequencyThatIsNoNumberDeletesExceptTheVfo) {
  AmChannelData& two = Live().AmChannels[1];
  two.Valid = 1;
  two.RxFre = 120;
  two.Name.AssignEnded("Tower");
  BandChannelEditor& e = Open(2);
  // Two points make the text no number. On an ordinary channel that counts as a deletion and OK
  // still succeeds.
  Type(e.FrequencyBox(), "1..2");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().AmChannels[1].Valid, 0);

  const AmChannelData vfo = Live().AmChannels[100];
  BandChannelEditor& v = Open(101);
  Type(v.FrequencyBox(), "1..2");
  ASSERT_TRUE(v.Store(Direction::Ok));
  EXPECT_EQ(Live().AmChannels[100].Valid, vfo.Valid);
  EXPECT_DOUBLE_EQ(Live().AmChannels[100].RxFre, vfo.RxFre);
}

TEST_F(AmChannelEditorTest, ANewChannelStartsWithAnEmptyNameOfSixteenBytes) {
  AmChannelData& one = Live().AmChannels[0];
  one.Valid = 1;
  one.RxFre = 120;
  one.Name.AssignEnded("Tower");
  BandChannelEditor& e = Open(1);
  EXPECT_EQ(Text(e.NameBox()), "Tower");
  // After Next the window stands on record 1, which is where the later name and frequency are
  // stored.
  ASSERT_TRUE(e.Store(Direction::Next));
  EXPECT_EQ(Text(e.NameBox()), "");
  // An unused channel starts with entry 1 of the scan list chosen.
  EXPECT_EQ(e.ScanList()->currentIndex(), 1);

  const CodePageScope chinese(936);
  ASSERT_TRUE(chinese.Ok());
  Type(e.FrequencyBox(), "130");
  e.NameBox()->setText(QString::fromUtf8("一二三四五六七八九十"));
  const std::string shown = Text(e.NameBox());
  // In code page 936 the ten characters need 20 bytes; the field takes 16, so the last two
  // characters go and none is split.
  EXPECT_EQ(shown, "一二三四五六七八");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(ToUtf8(Live().AmChannels[1].Name.View()), shown);
}


// The same window class over the FM table, chosen by kFmChannelWindow. Here the lower limit
// depends on a setting in the codeplug, and there is no name box.
class FmChannelEditorTest : public EditorTest {
 protected:
  void TearDown() override {
    editor_.reset();
    EditorTest::TearDown();
  }
  BandChannelEditor& Open(int row) {
    editor_ = OpenEditorAt<BandChannelEditor>(ListKind::FmChannels, row, kFmChannelWindow);
    return *editor_;
  }
  std::unique_ptr<BandChannelEditor> editor_;
};

TEST_F(FmChannelEditorTest, FrequenciesAreClampedToTheStoredBand) {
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
    // The second case tells the two sources apart: band 1 is stored while the working copy is
    // blank, and 80 has to pass without a message. Under band 0 the same 80 is raised to 87.50.
    EditCopies().EditOptionalEx = Optional_Ex{};
    TestPrompt().Reset();
    BandChannelEditor& e = Open(3);
    Type(e.FrequencyBox(), c.typed);
    e.FlushLeaveRules();
    EXPECT_EQ(Text(e.FrequencyBox()), c.shown) << c.typed << " band " << int(c.band);
    EXPECT_EQ(Shown().size(), c.message ? 1u : 0u) << c.typed;
    ASSERT_TRUE(e.Store(Direction::Ok));
    EXPECT_EQ(FormatFre2(Live().FmChannels[2].RxFre), c.shown);
    // Storing a usable frequency is what puts the channel in use; nothing in the test sets Valid.
    EXPECT_EQ(Live().FmChannels[2].Valid, 1);
  }
  // A channel of the 76 MHz band passes Previous and Next unchanged.
  Live().OptionalEx.OptEx(OptExName::FmBandRange) = 1;
  // 80.0 lies below the 87.5 limit of band 0, so a check against the wrong band while moving would
  // alter it.
  Live().FmChannels[2].RxFre = 80.0;
  BandChannelEditor& e = Open(3);
  ASSERT_TRUE(e.Store(Direction::Next));
  // Next has moved the window to channel 4, so this call stores that one and returns to channel 3.
  ASSERT_TRUE(e.Store(Direction::Previous));
  EXPECT_DOUBLE_EQ(Live().FmChannels[2].RxFre, 80.0);
}

TEST_F(FmChannelEditorTest, AnEmptyFrequencyDeletesAChannelButNeverTheVfo) {
  Fmdata& five = Live().FmChannels[4];
  five.Valid = 1;
  five.RxFre = 99.0;
  // The radio's current FM channel points at the record about to be deleted (index 4 is row 5), so
  // the deletion must move it to a channel still in use.
  Live().RadioData.option.Work_FMCH = 4;
  BandChannelEditor& e = Open(5);
  Type(e.FrequencyBox(), "");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().FmChannels[4].Valid, 0);
  EXPECT_EQ(Live().RadioData.option.Work_FMCH, 0);  // channel 1, the first in use

  BandChannelEditor& vfo = Open(101);
  EXPECT_TRUE(vfo.windowTitle().endsWith("VFO1"));
  EXPECT_FALSE(vfo.NextButton()->isEnabled());
  EXPECT_FALSE(vfo.ScanList()->isEnabled());
  Type(vfo.FrequencyBox(), "");
  ASSERT_TRUE(vfo.Store(Direction::Ok));
  // The VFO must remain a usable record even when its box is emptied: it stays valid and holds
  // 88.0.
  EXPECT_EQ(Live().FmChannels[100].Valid, 1);
  EXPECT_DOUBLE_EQ(Live().FmChannels[100].RxFre, 88.0);
}

TEST_F(FmChannelEditorTest, AChannelNotInUseOffersScanning) {
  BandChannelEditor& e = Open(7);
  EXPECT_EQ(Text(e.FrequencyBox()), "");
  EXPECT_EQ(e.ScanList()->currentIndex(), 1);
  // OK on an untouched empty channel succeeds but must not put it in use, although the window
  // already shows a scan choice for it.
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().FmChannels[6].Valid, 0);
}


}  // namespace
}  // namespace tz::test
