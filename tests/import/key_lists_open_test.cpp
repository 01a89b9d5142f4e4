// A file whose key texts hold a byte FF ("я" of code page 1251, "ÿ" of 1252; erased memory is all
// FF) in keys of no number, which the radio and the windows pass over but the key lists write
// all the same, and whose talker alias holds one: the open takes each into its set (a key's
// hexadecimal digits, the alias's characters in the radio's form) and lists it, the first save
// asks nothing, and our own export of the key lists imports back with nothing refused or
// taken, every key the radio gets as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/hex_text.h"
#include "core/lang.h"
#include "core/model_identity.h"
#include "files/container.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/list_numbers.h"
#include "platform/codepage.h"
#include "tests/files/file_test_support.h"
#include "tests/files/open_fixture.h"

namespace tz::test::key_lists_open {
namespace {

class KeyListsOfAnOpenedFile : public OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    // The open asks the radio's encoders, as the program wires them at its start.
    SetRadioCheck(&DryRun);
    SetLanguage(1);
  }
  void TearDown() override {
    SetRadioCheck(nullptr);
    SetDataCodePage(936);
    OpenOverSample::TearDown();
  }

  // Our own export of list k, imported back and applied: what the import showed and took.
  static std::vector<std::string> ImportOwnExport(int k) {
    const std::string file = ListFileBytes(k);
    StartImport();
    ResetImportState();
    TestPrompt().Reset();
    EXPECT_TRUE(ImportFromText(k, file, "keys.csv"));
    EXPECT_TRUE(ApplyImport());
    std::vector<std::string> said = ShownTexts();
    for (const std::string& line : TakenTextLines()) said.push_back(line);
    return said;
  }
};

TEST_F(KeyListsOfAnOpenedFile, ATextEndingByteInAKeyOfNoNumberIsTakenListedAndTheKeyListsComeBack) {
  struct Page {
    int codePage;
    const char* ff;  // byte FF as a UTF-8 text of the code page
    const char* aliasTaken;
  };
  for (const Page& page : {Page{1251, "я", "Alias Я"}, Page{1252, "ÿ", "Alias Ÿ"}}) {
    SCOPED_TRACE(page.codePage);
    ASSERT_TRUE(SetDataCodePage(page.codePage));
    ASSERT_TRUE(InitAllData());
    Codeplug& cp = Live();
    // Keys of no number: one whose text is the erased memory's, one with a byte of it among its
    // digits; an AES key so too; the talker alias.
    cp.Arc4Keys[191].KeyNum = 0;
    cp.Arc4Keys[191].KeyText.Assign("A1B2C3D4E5");
    cp.Arc4Keys[200].KeyNum = 0;
    cp.Arc4Keys[200].KeyText.Assign("C0FFEE1234");
    cp.EMGCode32[20].aes_key_num = 0;
    cp.EMGCode32[20].EMG_Key.AssignEnded("0123456789ABCDEFFEDCBA9876543210");
    cp.TalkAlias.ExTxTalkAliasName.AssignEnded("Alias Q");
    GetCurAllData();
    CurrentFile().CurFileName = (dir_ / "keys.rdt").string();
    ASSERT_TRUE(SaveCurrentFile());
    std::string file = ReadText(dir_ / "keys.rdt");
    HexEdit(file, "A1B2C3D4E5", std::string(10, '\xFF'));
    HexEdit(file, "C0FFEE1234", "C0FFE\xFF" "1234");
    HexEdit(file, "0123456789ABCDEFFEDCBA9876543210", "0123456789ABCDEF\xFF" "EDCBA9876543210");
    HexEdit(file, "Alias Q", "Alias \xFF");
    if (HasFatalFailure()) return;
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());

    // Opened over a new codeplug: each text taken and listed.
    ASSERT_TRUE(InitAllData());
    TestPrompt().Reset();
    openName_ = "keys-edited.rdt";
    ASSERT_TRUE(Open(bytes)) << testing::PrintToString(Shown());
    std::string erased;
    for (int i = 0; i < 10; ++i) erased += page.ff;
    EXPECT_TRUE(ChangesListed("ARC4 Keys, record 192, field KeyText: " + erased + " -> "));
    EXPECT_TRUE(ChangesListed("ARC4 Keys, record 201, field KeyText: C0FFE" + std::string(page.ff) + "1234 -> C0FFE1234"));
    const std::vector<std::string> lines = ShownChangeLines();
    const auto naming = [&](std::string_view what) {
      return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(what) != std::string::npos; });
    };
    EXPECT_EQ(naming(", record 21, field EMG_Key: 0123456789ABCDEF" + std::string(page.ff) +
                     "EDCBA9876543210 -> 0123456789ABCDEFEDCBA9876543210"),
              1)
        << testing::PrintToString(lines);
    EXPECT_EQ(naming(std::string("field ExTxTalkAliasName: Alias ") + page.ff + " -> " + page.aliasTaken), 1)
        << testing::PrintToString(lines);
    EXPECT_EQ(lines.size(), 4u) << testing::PrintToString(lines);
    EXPECT_EQ(Live().Arc4Keys[191].KeyText.Text(), CpText());
    EXPECT_EQ(Live().Arc4Keys[200].KeyText.Text(), "C0FFE1234"_cp);
    EXPECT_TRUE(SavesWithoutAsking(dir_ / "saved.rdt"));

    // Our own export of each key list comes back: nothing refused, nothing taken, and every key
    // the radio would get as it was.
    const auto before = std::make_unique<Codeplug>(Live());
    EXPECT_EQ(ImportOwnExport(kListArc4Keys), std::vector<std::string>{});
    EXPECT_EQ(ImportOwnExport(kListAesKeys), std::vector<std::string>{});
    for (std::size_t k = 0; k < kArc4KeyCount; ++k) {
      EXPECT_EQ(Arc4KeyDigits(Live().Arc4Keys[k].KeyText.Raw().Bytes()),
                Arc4KeyDigits(before->Arc4Keys[k].KeyText.Raw().Bytes()))
          << "ARC4 key " << k + 1;
      EXPECT_EQ(Live().Arc4Keys[k].KeyNum, before->Arc4Keys[k].KeyNum) << "ARC4 key " << k + 1;
    }
    for (std::size_t k = 0; k < kAesKeyCount; ++k) {
      EXPECT_EQ(Live().EMGCode32[k].EMG_Key.Text(), before->EMGCode32[k].EMG_Key.Text()) << "AES key " << k + 1;
      EXPECT_EQ(Live().EMGCode32[k].aes_key_num, before->EMGCode32[k].aes_key_num) << "AES key " << k + 1;
    }
  }
}

}  // namespace
}  // namespace tz::test::key_lists_open
