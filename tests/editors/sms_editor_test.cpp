/*
 * Drives the SMS editor window against the live codeplug: a test fills a PreSMS slot or leaves it
 * alone, opens the editor on a row, edits the text box and calls Store, then reads the slot back.
 * Rows count from 1 and slots from 0, so row 2 edits PreSMS[1].
 */
#include "editors/contacts/sms_editor.h"

#include <QPlainTextEdit>
#include <QTextBlock>

#include "core/codeplug.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/small_editor_support.h"

namespace tz::test {
namespace {

class SmsEditorTest : public EditorTest {
 protected:
  void TearDown() override {
    // The window goes before the base fixture tears down what it was opened on.
    editor_.reset();
    EditorTest::TearDown();
  }
  SmsEditor& Open(int row) {
    editor_ = OpenEditorAt<SmsEditor>(ListKind::PrefabSms, row);
    return *editor_;
  }
  static SMSData& Put(int index, const std::string& text) {
    SMSData& s = Live().PreSMS[index];
    s.Valid = 1;
    s.Context.AssignEnded(CpBytes(text));
    // Nonzero on purpose, so a store that clears these fields can be told from one that leaves
    // them.
    s.Code = 12345678;
    s.Readed = 1;
    s.Attr = 7;
    return s;
  }
  std::unique_ptr<SmsEditor> editor_;
};

TEST_F(SmsEditorTest, TextsOfSpacesAndLineBreaksOnlyDelete) {
  Put(0, "Old text");
  SmsEditor& e = Open(1);
  EXPECT_EQ(e.TextBox()->toPlainText().toStdString(), "Old text");
  e.TextBox()->setPlainText("  \n   \n ");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().PreSMS[0].Valid, 0);
  // Deleting drops only the Valid mark; the old text stays in the slot.
  EXPECT_EQ(Live().PreSMS[0].Context.Text(), "Old text"_cp);
  EXPECT_EQ(Open(1).TextBox()->toPlainText().toStdString(), "");
}

TEST_F(SmsEditorTest, EnterStartsALineAndAStoreClearsTheMessageFields) {
  Put(1, "x");
  SmsEditor& e = Open(2);
  e.TextBox()->setFocus();
  e.TextBox()->selectAll();
  QTest::keyClick(e.TextBox(), Qt::Key_Delete);
  QTest::keyClick(e.TextBox(), Qt::Key_Return);
  QTest::keyClicks(e.TextBox(), "second");
  ASSERT_TRUE(e.Store(Direction::Ok));
  const SMSData& s = Live().PreSMS[1];
  EXPECT_EQ(s.Valid, 1);
  // The box's single line break is stored as CR LF, even at the start.
  EXPECT_EQ(s.Context.Text(), "\r\nsecond"_cp);
  EXPECT_EQ(s.Code, 0);
  EXPECT_EQ(s.Readed, 0);
  EXPECT_EQ(s.Attr, 0);
}

TEST_F(SmsEditorTest, TextsAreCutToOneHundredBytes) {
  const CodePageScope chinese(936);
  ASSERT_TRUE(chinese.Ok());
  SmsEditor& e = Open(3);
  QString sixty;
  for (int i = 0; i < 60; ++i) sixty += QString::fromUtf8("字");
  e.TextBox()->setPlainText(sixty);
  // Code page 936 takes two bytes per character here: 60 would need 120, so 50 remain.
  EXPECT_EQ(e.TextBox()->toPlainText().size(), 50);
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().PreSMS[2].Context.Text().size(), 100u);
}

}  // namespace
}  // namespace tz::test
