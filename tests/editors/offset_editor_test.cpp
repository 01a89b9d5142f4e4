/*
 * Checks that the offset editor stores either 0 or a value from 0.001 to 90, and that emptying an
 * offset resets only the option that selects it.
 */
#include "editors/channels/offset_editor.h"

#include <QLineEdit>

#include "core/codeplug.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/small_editor_support.h"

namespace tz::test {
namespace {

class OffsetEditorTest : public EditorTest {
 protected:
  void TearDown() override {
    // The editor goes first, while the base fixture is still set up.
    editor_.reset();
    EditorTest::TearDown();
  }
  OffsetEditor& Open(int row) {
    editor_ = OpenEditorAt<OffsetEditor>(ListKind::AutoRepOffsets, row);
    return *editor_;
  }
  std::unique_ptr<OffsetEditor> editor_;
};

TEST_F(OffsetEditorTest, OffsetsAreStoredWithinTheirRange) {
  // Both limits are accepted as typed. 0.0005 falls to 0 with a message, yet 0.000001 becomes 0
  // silently. The empty text comes last, so it must replace the 90 left in the shared slot.
  struct Case {
    const char* typed;
    double stored;
    std::int32_t message;  // 0: none
  } cases[] = {{"5", 5, 0},          {"-5", 5, 0},         {"0.0005", 0, 99023}, {"0.000001", 0, 0},
               {"0.001", 0.001, 0}, {"90", 90, 0},        {"90.00001", 90, 99024}, {"", 0, 0}};
  for (const Case& c : cases) {
    TestPrompt().Reset();
    OffsetEditor& e = Open(4);
    // Set as a paste from elsewhere would: the sign cannot be typed.
    e.OffsetBox()->setText(c.typed);
    ASSERT_TRUE(e.Store(Direction::Ok));
    EXPECT_DOUBLE_EQ(Live().AutoRepFreqs[3], c.stored) << c.typed;
    EXPECT_EQ(Shown(), c.message ? std::vector<std::string>{GetLangText(c.message)} : std::vector<std::string>{})
        << c.typed;
  }
  Live().AutoRepFreqs[3] = 5;
  EXPECT_EQ(Text(Open(4).OffsetBox()), "5.00000");
}

TEST_F(OffsetEditorTest, EmptyingASelectedOffsetClearsTheSelection) {
  Live().AutoRepFreqs[1] = 0.6;
  Live().AutoRepFreqs[2] = 5;
  option& o = Live().RadioData.option;
  // Selections count from 1: 2 means AutoRepFreqs[1], the row emptied below, and 3 means its
  // neighbour, which must stay selected.
  o.UhfAutoRep = 2;
  o.VhfAutoRep = 3;
  OffsetEditor& e = Open(2);
  Type(e.OffsetBox(), "");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(o.UhfAutoRep, 0);
  EXPECT_EQ(o.VhfAutoRep, 3);
}

}  // namespace
}  // namespace tz::test
