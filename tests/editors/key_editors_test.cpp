#include "editors/contacts/key_editors.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "core/comm_data.h"
#include "core/defaults.h"
#include "lists/csv_apply.h"
#include "lists/csv_import.h"
#include "lists/list_numbers.h"
#include "tests/editors/editor_fixture.h"
#include "tests/common/test_support.h"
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
  EXPECT_EQ(Live().EMGCode32[0].EMG_Key.Raw().Bytes(), std::string(61, '0') + "ABC");
  EXPECT_EQ(Live().EMGCode32[0].aes_key_num, 3);
  EXPECT_EQ(Text(OpenAes(1).KeyBox()), "ABC");

  // An unused slot with nothing typed stays as it was: no key.
  const EMG_Code32s unused = Live().EMGCode32[1];
  AesKeyEditor& f = OpenAes(2);
  ASSERT_TRUE(f.Store(Direction::Ok));
  EXPECT_EQ(Live().EMGCode32[1].EMG_Key.Raw().Bytes(), unused.EMG_Key.Raw().Bytes());
  EXPECT_EQ(Live().EMGCode32[1].aes_key_num, 0);
  EXPECT_EQ(Live().EMGCode32[1].key_id, 0);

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

// A key of every length from 1 to 64 digits, with and without leading zeros: 128 keys.
std::vector<std::string> KeysOfEveryLength() {
  const std::string digits = "123456789ABCDEF0";
  std::vector<std::string> keys;
  for (std::size_t n = 1; n <= 64; ++n) {
    std::string key;
    for (std::size_t d = 0; d < n; ++d) key += digits[(n + d) % 15 == 14 ? 0 : (n + d) % 15];
    keys.push_back(key);                                        // starts with a digit other than 0
    keys.push_back(std::string(n / 2 + n % 2, '0') + key.substr(0, n / 2));  // leading zeros
  }
  return keys;
}

// The key the editor's box shows.
std::string ShownKey(AesKeyEditor& editor) { return editor.KeyBox()->text().toStdString(); }

// Every key, typed in the editor or read from a key list file, comes back from the radio
// with its digits in their order, and the next write sends the same bytes: the radio holds
// only 32 bytes and a digit count, and a key of 33 to 63 digits beginning with zeros once
// came back with its zeros at the end.
TEST_F(KeyEditorsTest, AesKeysOfEveryLengthComeBackFromTheRadioAsEntered) {
  const std::vector<std::string> keys = KeysOfEveryLength();
  enum class Source { Editor, File };
  for (Source source : {Source::Editor, Source::File}) {
    SCOPED_TRACE(source == Source::Editor ? "typed" : "from a file");
    ASSERT_TRUE(InitAllData());
    if (source == Source::Editor) {
      AesKeyEditor& e = OpenAes(1);
      for (std::size_t i = 0; i < keys.size(); ++i) {
        Type(e.KeyBox(), QString::fromStdString(keys[i]));
        ASSERT_TRUE(e.Store(i + 1 < keys.size() ? Direction::Next : Direction::Ok));
      }
    } else {
      // A key list as a user keeps it: the key's digits and their count.
      TempDir dir;
      std::string text = "id,num,aeskey\r\n";
      for (std::size_t i = 0; i < keys.size(); ++i)
        text += std::to_string(i + 1) + "," + std::to_string(keys[i].size()) + "," + keys[i] + "\r\n";
      WriteText(dir / "keys.csv", text);
      StartImport();
      ResetImportState();
      ASSERT_TRUE(ImportFromFile(kListAesKeys, (dir / "keys.csv").string()));
      ASSERT_TRUE(ApplyImport());
    }
    for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(Live().EMGCode32[i].aes_key_num, keys[i].size()) << i;

    ClearCommData();
    ASSERT_TRUE(EncodeAll({0, 1}));
    const std::vector<std::uint8_t> sent(CommData().Span(0x024C4000, 255 * 64), CommData().Span(0x024C4000, 255 * 64) + 255 * 64);
    ASSERT_TRUE(InitAllData());
    ASSERT_TRUE(DecodeAll({0, 1}));
    const auto read = std::make_unique<Codeplug>(Live());

    ClearCommData();
    ASSERT_TRUE(EncodeAll({0, 1}));
    EXPECT_TRUE(std::equal(sent.begin(), sent.end(), CommData().Span(0x024C4000, 255 * 64)));

    Live() = *read;
    AesKeyEditor& e = OpenAes(1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_EQ(ShownKey(e), keys[i]) << "key " << i + 1;
      if (i + 1 < keys.size()) ASSERT_TRUE(e.Store(Direction::Next));
    }
  }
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

// A key of zeros is no key: a key number chosen with nothing typed, or with only zeros, is
// refused with a message naming the record, and the table keeps its record. Key number 0 (no
// key) stores whatever the box holds; a key of digits is stored.
TEST_F(KeyEditorsTest, AKeyNumberWithAKeyOfZerosIsRefused) {
  struct Case {
    bool aes;
    int number;
    const char* typed;  // nullptr: nothing typed
    bool stored;
  } cases[] = {{true, 5, nullptr, false}, {true, 5, "000", false}, {true, 5, "", false}, {true, 5, "0A", true},
               {true, 0, "000", true},    {false, 7, nullptr, false}, {false, 7, "0000000000", false},
               {false, 7, "1", true},     {false, 0, nullptr, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.aes ? "AES " : "ARC4 ") + std::to_string(c.number) + " " + (c.typed ? c.typed : "-"));
    Live().EMGCode32[2] = EMG_Code32s{};
    Live().Arc4Keys[2] = Arc4KeyData{};
    TestPrompt().Reset();
    RecordEditor& e = c.aes ? static_cast<RecordEditor&>(OpenAes(3)) : OpenArc4(3);
    QComboBox* number = c.aes ? aes_->KeyIdList() : arc4_->KeyNumberList();
    number->setCurrentIndex(PositionOfValue(number, c.number));
    if (c.typed) Type(c.aes ? aes_->KeyBox() : arc4_->KeyBox(), c.typed);
    EXPECT_EQ(e.Store(Direction::Ok), c.stored);
    if (c.stored) {
      EXPECT_TRUE(Shown().empty());
      EXPECT_EQ(c.aes ? Live().EMGCode32[2].key_id : Live().Arc4Keys[2].KeyNum, c.number);
    } else {
      ASSERT_EQ(Shown().size(), 1u);
      EXPECT_NE(Shown()[0].find(RecordNumberText(e.Info().Kind, 3, 0)), std::string::npos) << Shown()[0];
      const EMG_Code32s& aes = Live().EMGCode32[2];
      EXPECT_EQ(aes.key_id + aes.aes_key_num, 0);
      EXPECT_EQ(aes.EMG_Key.Raw().Bytes(), EMG_Code32s{}.EMG_Key.Raw().Bytes());
      const Arc4KeyData& arc4 = Live().Arc4Keys[2];
      EXPECT_EQ(arc4.KeyNum, 0);
      EXPECT_EQ(arc4.KeyText.Raw().Bytes(), Arc4KeyData{}.KeyText.Raw().Bytes());
    }
  }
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
  EXPECT_EQ(Live().Arc4Keys[1].KeyText.Raw().Bytes(), "000000001B");
  EXPECT_EQ(Live().Arc4Keys[1].KeyNum, 5);
  EXPECT_EQ(Text(OpenArc4(2).KeyBox()), "000000001B");
}

}  // namespace
}  // namespace tz::test
