/*
 * Drives the radio ID editor window against the live SelfCode records: a test opens a row, fills
 * the boxes, stores, and reads the record back. Rows count from 1 and records from 0, so row 5 is
 * SelfCode[4]. The fixture owns one editor at a time, so a reference from an earlier Open dangles
 * after the next one.
 */
#include "editors/contacts/radio_id_editor.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/codeplug.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/small_editor_support.h"

namespace tz::test {
namespace {

class RadioIdEditorTest : public EditorTest {
 protected:
  void TearDown() override {
    // The window goes first, while the base fixture is still set up.
    editor_.reset();
    EditorTest::TearDown();
  }
  RadioIdEditor& Open(int row) {
    editor_ = OpenEditorAt<RadioIdEditor>(ListKind::RadioIds, row);
    return *editor_;
  }
  // Takes the index from 0, unlike Open, and returns the record so that a test can set further
  // fields, such as CC.
  static SelfCodeData& Put(int index, std::int32_t code, const std::string& name) {
    SelfCodeData& r = Live().SelfCode[index];
    r.Valid = 1;
    r.Code = code;
    r.Name.AssignEnded(CpBytes(name));
    return r;
  }
  std::unique_ptr<RadioIdEditor> editor_;
};

TEST_F(RadioIdEditorTest, TheIdIsHeldToTheRangeOfRadioIds) {
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"0", "1"}, {"99999999", "16777215"}, {"00042", "42"}};
  for (const Case& c : cases) {
    RadioIdEditor& e = Open(5);
    Type(e.IdBox(), c.typed);
    // Typing does not leave the box, so the limits are applied here, before the shown text is
    // compared.
    e.FlushLeaveRules();
    EXPECT_EQ(Text(e.IdBox()), c.shown) << c.typed;
    ASSERT_TRUE(e.Store(Direction::Ok));
    EXPECT_EQ(std::to_string(Live().SelfCode[4].Code), c.shown);
  }
}

TEST_F(RadioIdEditorTest, AnEmptyNameGetsTheNextDefaultName) {
  Put(0, 100, "Radio 1");
  RadioIdEditor& e = Open(2);
  Type(e.IdBox(), "200");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().SelfCode[1].Name.Text(), "Radio 2"_cp);
  EXPECT_EQ(Live().SelfCode[1].Valid, 1);

  // Entering the empty name box fills it at once.
  RadioIdEditor& f = Open(3);
  // Qt delivers focus-in only in an active window, so the wait must come before setFocus.
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.NameBox()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(Text(f.NameBox()), "Radio 3");
}

TEST_F(RadioIdEditorTest, TheHiddenColourCodeSurvivesStores) {
  Put(0, 100, "Mine").CC = 9;
  RadioIdEditor& e = Open(1);
  EXPECT_TRUE(e.ColourCodeList()->isHidden());
  // Next stores row 1 and moves on, Previous comes back, and Ok stores row 1 again.
  ASSERT_TRUE(e.Store(Direction::Next));
  ASSERT_TRUE(e.Store(Direction::Previous));
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().SelfCode[0].CC, 9);
}

TEST_F(RadioIdEditorTest, NamesAreUniqueButIdsMayRepeat) {
  Put(0, 100, "One");
  RadioIdEditor& e = Open(2);
  Type(e.IdBox(), "100");
  Type(e.NameBox(), "Two");
  EXPECT_TRUE(e.Store(Direction::Ok));
  RadioIdEditor& f = Open(3);
  Type(f.IdBox(), "300");
  Type(f.NameBox(), "One");
  // Row 1 already holds "One", so the store is refused with one message and row 3 stays unused.
  EXPECT_FALSE(f.Store(Direction::Ok));
  EXPECT_EQ(Shown(), std::vector<std::string>{GetLangText(99000)});
  EXPECT_EQ(Live().SelfCode[2].Valid, 0);

  // An empty ID deletes the entry.
  RadioIdEditor& g = Open(2);
  Type(g.IdBox(), "");
  ASSERT_TRUE(g.Store(Direction::Ok));
  EXPECT_EQ(Live().SelfCode[1].Valid, 0);
}

}  // namespace
}  // namespace tz::test
