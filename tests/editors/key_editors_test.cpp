#include "editors/contacts/key_editors.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/codeplug.h"
#include "tests/editors/editor_fixture.h"
#include "tests/editors/small_editor_support.h"

namespace tz::test {
namespace {

class KeyEditorsTest : public EditorTest {
 protected:
  void TearDown() override {
    aes_.reset();
    pair_.reset();
    arc4_.reset();
    EditorTest::TearDown();
  }
  AesKeyEditor& OpenAes(int row) {
    aes_ = OpenEditorAt<AesKeyEditor>(ListKind::AesKeys, row);
    return *aes_;
  }
  CodePairEditor& OpenPair(int row) {
    pair_ = OpenEditorAt<CodePairEditor>(ListKind::EncryptionCodes, row);
    return *pair_;
  }
  Arc4KeyEditor& OpenArc4(int row) {
    arc4_ = OpenEditorAt<Arc4KeyEditor>(ListKind::Arc4Keys, row);
    return *arc4_;
  }
  std::unique_ptr<AesKeyEditor> aes_;
  std::unique_ptr<CodePairEditor> pair_;
  std::unique_ptr<Arc4KeyEditor> arc4_;
};

TEST_F(KeyEditorsTest, AesKeysAreStoredRightAlignedAndShownAsTyped) {
  AesKeyEditor& e = OpenAes(1);
  Type(e.KeyBox(), "ab-c");
  EXPECT_EQ(Text(e.KeyBox()), "ABC");
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().EMGCode32[0].EMG_Key.Raw(), std::string(61, '0') + "ABC");
  EXPECT_EQ(Live().EMGCode32[0].aes_key_num, 3);
  EXPECT_EQ(Text(OpenAes(1).KeyBox()), "ABC");

  // An empty box: 64 zeros and no digits.
  AesKeyEditor& f = OpenAes(2);
  Type(f.KeyBox(), "");
  ASSERT_TRUE(f.Store(Direction::Ok));
  EXPECT_EQ(Live().EMGCode32[1].EMG_Key.Raw(), std::string(64, '0'));
  EXPECT_EQ(Live().EMGCode32[1].aes_key_num, 0);

  // A key of 32 digits keeps its count through any number of moves.
  const std::string digits = "0123456789ABCDEF0123456789ABCDEF";
  AesKeyEditor& g = OpenAes(3);
  Type(g.KeyBox(), QString::fromStdString(digits));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(g.Store(Direction::Next));
    ASSERT_TRUE(g.Store(Direction::Previous));
  }
  EXPECT_EQ(Text(g.KeyBox()), digits);
  EXPECT_EQ(Live().EMGCode32[2].aes_key_num, 32);
}

TEST_F(KeyEditorsTest, AnAesKeyIdInUseIsRefused) {
  Live().EMGCode32[4].key_id = 9;
  Live().EMGCode32[0].key_id = 3;
  AesKeyEditor& e = OpenAes(1);
  EXPECT_EQ(ChosenValue(e.KeyIdList(), -1), 3);
  EXPECT_FALSE(e.KeyIdList()->isEditable());
  // Another key's ID, and the edited key's own ID once another was chosen.
  for (int id : {9, 4, 3}) {
    TestPrompt().Reset();
    e.KeyIdList()->setCurrentIndex(PositionOfValue(e.KeyIdList(), id));
    const bool taken = id != 4;
    EXPECT_EQ(ChosenValue(e.KeyIdList(), -1), taken ? 0 : id);
    EXPECT_EQ(Shown().size(), taken ? 1u : 0u) << id;
  }
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().EMGCode32[0].key_id, 0);
}

TEST_F(KeyEditorsTest, CodePairsReadFourHexDigitsUnsigned) {
  struct Case {
    const char* first;
    const char* second;  // nullptr: the box is passed through without typing
    const char* shown;
    std::int32_t codeN;
    std::int32_t codeE;
  } cases[] = {{"0", nullptr, "0001", 1, 0xFFFF},
               {"", "12", "0000", 0, 0x12},
               {"FFFF", "FFFF", "FFFF", 0xFFFF, 0xFFFF},
               {"8000", "a000", "8000", 0x8000, 0xA000}};
  for (const Case& c : cases) {
    Live().EMGCodes[0] = {0xFFFF, 0xFFFF};
    CodePairEditor& e = OpenPair(1);
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    Type(e.CodeBox(0), c.first);
    e.CodeBox(1)->setFocus();  // leaves the first box, empties the second
    QApplication::processEvents();
    EXPECT_EQ(Text(e.CodeBox(0)), c.shown) << c.first;
    EXPECT_EQ(Text(e.CodeBox(1)), "");
    if (c.second) QTest::keyClicks(e.CodeBox(1), c.second);
    ASSERT_TRUE(e.Store(Direction::Ok));
    EXPECT_EQ(Live().EMGCodes[0].Code_N, c.codeN) << c.first;
    EXPECT_EQ(Live().EMGCodes[0].Code_E, c.codeE) << c.first;
  }
  EXPECT_EQ(Text(OpenPair(1).CodeBox(0)), "8000");
  EXPECT_EQ(Text(pair_->CodeBox(1)), "A000");
}

TEST_F(KeyEditorsTest, Arc4KeysAreStoredRightAlignedToTenDigits) {
  Arc4KeyEditor& e = OpenArc4(2);
  EXPECT_FALSE(e.KeyNumberList()->isEditable());
  Type(e.KeyBox(), "1b");
  e.KeyNumberList()->setCurrentIndex(5);
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Live().Arc4Keys[1].KeyText.Raw(), "000000001B");
  EXPECT_EQ(Live().Arc4Keys[1].KeyNum, 5);
  EXPECT_EQ(Text(OpenArc4(2).KeyBox()), "000000001B");
}

}  // namespace
}  // namespace tz::test
