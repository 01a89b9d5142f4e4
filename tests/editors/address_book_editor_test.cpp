/*
 * Opens the address book window on a chosen row, types a number and a name, and checks what OK
 * leaves in the codeplug. Rows count from 1 and records from 0, so row 1 lands in CBs[0]. Enter()
 * goes through Open(), which replaces the window held in editor_, so a reference from an earlier
 * call is dead after the next one.
 */
#include "editors/contacts/address_book_editor.h"

#include <QLineEdit>

#include "core/codeplug.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/small_editor_support.h"

namespace tz::test {
namespace {

class AddressBookEditorTest : public EditorTest {
 protected:
  void TearDown() override {
    editor_.reset();
    EditorTest::TearDown();
  }
  AddressBookEditor& Open(int row) {
    editor_ = OpenEditorAt<AddressBookEditor>(ListKind::AddressBook, row);
    return *editor_;
  }
  bool Enter(int row, const QString& number, const QString& name) {
    AddressBookEditor& e = Open(row);
    Type(e.NumberBox(), number);
    Type(e.NameBox(), name);
    return e.Store(Direction::Ok);
  }
  std::unique_ptr<AddressBookEditor> editor_;
};

TEST_F(AddressBookEditorTest, CallNumbersAreDigitStrings) {
  ASSERT_TRUE(Enter(1, "000123", "Zeros"));
  EXPECT_EQ(Live().CBs[0].Num, 6);
  EXPECT_EQ(Text(Open(1).NumberBox()), "000123");
  // Leading zeros make another number.
  ASSERT_TRUE(Enter(2, "0123", "A"));
  ASSERT_TRUE(Enter(3, "123", "B"));
  // Fourteen digits fill the field without a NUL.
  ASSERT_TRUE(Enter(4, "12345678901234", "Long"));
  EXPECT_EQ(Live().CBs[3].CallID.Raw().Bytes(), "12345678901234");
  EXPECT_EQ(Live().CBs[3].Num, 14);
}

TEST_F(AddressBookEditorTest, ADuplicateNumberOrNameIsRefused) {
  ASSERT_TRUE(Enter(1, "555", "First"));
  EXPECT_FALSE(Enter(2, "555", "Second"));
  EXPECT_FALSE(Enter(2, "556", "First"));
  // Both refusals are in the list in the order they happened: the repeated 555 first, then the
  // repeated name.
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99001), GetLangText(99000)}));
  EXPECT_EQ(Live().CBs[1].Valid, 0);
  // A name alone adds nothing.
  ASSERT_TRUE(Enter(2, "", "Nameless"));
  EXPECT_EQ(Live().CBs[1].Valid, 0);
}

TEST_F(AddressBookEditorTest, TheNameKeepsToItsFifteenBytes) {
  const CodePageScope chinese(936);
  ASSERT_TRUE(chinese.Ok());
  AddressBookEditor& e = Open(1);
  Type(e.NumberBox(), "9");
  e.NameBox()->setText(QString::fromUtf8("一二三四五六七八九十"));  // 20 bytes
  const std::string shown = Text(e.NameBox());
  // Each character takes two bytes in code page 936, so seven fill 14 of the 15 bytes and an
  // eighth would need 16.
  EXPECT_EQ(shown, "一二三四五六七");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(ToUtf8(Live().CBs[0].CBName.View()), shown);
}

}  // namespace
}  // namespace tz::test
