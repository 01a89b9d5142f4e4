/*
 * Tests the air band channel window on three points: the limits of its frequency, when an
 * unreadable frequency deletes the channel, and how a name is cut. Open() takes a row from 1,
 * while the record index is one less, so row 101 is the VFO at index 100. Each test types into the
 * boxes, stores, and compares the codeplug with what the window showed.
 */
#include "editors/channels/am_channel_editor.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/codeplug.h"
#include "core/formatters.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/small_editor_support.h"

namespace tz::test {
namespace {

class AmChannelEditorTest : public EditorTest {
 protected:
  void TearDown() override {
    editor_.reset();
    EditorTest::TearDown();
  }
  AmChannelEditor& Open(int row) {
    editor_ = OpenEditorAt<AmChannelEditor>(ListKind::AmChannels, row);
    return *editor_;
  }
  std::unique_ptr<AmChannelEditor> editor_;
};

TEST_F(AmChannelEditorTest, FrequenciesAreHeldToTheAirBand) {
  struct Case {
    const char* typed;
    const char* shown;
    bool message;
  } cases[] = {{"100", "108.00000", true}, {"150", "145.00000", true}, {"120.1234", "120.12340", false}};
  for (const Case& c : cases) {
    TestPrompt().Reset();
    AmChannelEditor& e = Open(2);
    Type(e.FrequencyBox(), c.typed);
    // Runs the check that normally waits for the box to lose focus, so 100 becomes 108.00000 and
    // its message appears before the text is read.
    e.FlushLeaveRules();
    EXPECT_EQ(Text(e.FrequencyBox()), c.shown);
    EXPECT_EQ(Shown(), c.message ? std::vector<std::string>{GetLangText(2001)} : std::vector<std::string>{});
    ASSERT_TRUE(e.Store(Direction::Ok));
    EXPECT_EQ(FormatFre(Live().AmChannels[1].RxFre), c.shown);
  }
}

TEST_F(AmChannelEditorTest, AFrequencyThatIsNoNumberDeletesExceptTheVfo) {
  AmChannelData& two = Live().AmChannels[1];
  two.Valid = 1;
  two.RxFre = 120;
  two.Name.AssignEnded("Tower");
  AmChannelEditor& e = Open(2);
  Type(e.FrequencyBox(), "1..2");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().AmChannels[1].Valid, 0);

  // The copy is compared after OK: the same unreadable text that cleared Valid on row 2 must leave
  // this record's frequency and Valid alone.
  const AmChannelData vfo = Live().AmChannels[100];
  AmChannelEditor& v = Open(101);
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
  AmChannelEditor& e = Open(1);
  EXPECT_EQ(Text(e.NameBox()), "Tower");
  // Next stores channel 1 and moves this same window to unused channel 2, so e stays usable and
  // "Tower" must not carry over.
  ASSERT_TRUE(e.Store(Direction::Next));
  EXPECT_EQ(Text(e.NameBox()), "");
  EXPECT_EQ(e.ScanList()->currentIndex(), 1);

  const CodePageScope chinese(936);
  ASSERT_TRUE(chinese.Ok());
  Type(e.FrequencyBox(), "130");
  e.NameBox()->setText(QString::fromUtf8("一二三四五六七八九十"));
  const std::string shown = Text(e.NameBox());
  // Eight characters of two bytes fill all 16 bytes.
  EXPECT_EQ(shown, "一二三四五六七八");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(ToUtf8(Live().AmChannels[1].Name.View()), shown);
}

}  // namespace
}  // namespace tz::test
