#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/lang.h"
#include "platform/folders.h"
#include "tests/common/test_support.h"
#include "tests/core/lang_fixture.h"

namespace tz {
namespace {

TEST(Lang, FallsBackToEnglishAndCutsLongTexts) {
  std::string longText(300, 'y');
  test::LangFixture f("[OTHER]\n2001=Frequency out of range\n2002=English only\n3000=   Leading blanks\n"
                      "3001=" + longText + "\n[MSG]\n9001=Save changes?\n",
                      "[OTHER]\n2001=\xE9\xA2\x91\xE7\x8E\x87\xE8\xB6\x85\xE5\x87\xBA\xE8\x8C\x83\xE5\x9B\xB4\n"
                      "2003=\n");
  SetLanguage(2);
  EXPECT_EQ(GetLangText(2001), "\xE9\xA2\x91\xE7\x8E\x87\xE8\xB6\x85\xE5\x87\xBA\xE8\x8C\x83\xE5\x9B\xB4");
  EXPECT_EQ(GetLangText(2002), "English only");  // only in english.ini
  EXPECT_EQ(GetLangText(2003), "");               // empty in both
  EXPECT_EQ(GetLangText(4444), "");               // in neither
  EXPECT_EQ(GetLangTextNoFallback("9001", "MSG"), "");  // no fallback for the save question
  SetLanguage(1);
  EXPECT_EQ(GetLangText(3000), "Leading blanks");
  EXPECT_EQ(GetLangText(3001), std::string(254, 'y'));
  EXPECT_EQ(GetLangText(9001, "MSG"), "Save changes?");
  SetLanguage(4);  // a missing file behaves as a file without the key
  EXPECT_EQ(GetLangText(2001), "Frequency out of range");
}

TEST(Lang, LanguageNumbersNameTheirFiles) {
  EXPECT_EQ(LanguageFileName(1), "english.ini");
  EXPECT_EQ(LanguageFileName(2), "chinese.ini");
  EXPECT_EQ(LanguageFileName(3), "Tchinese.ini");
  EXPECT_EQ(LanguageFileName(4), "German.ini");
  EXPECT_EQ(LanguageFileName(5), "Russian.ini");
  EXPECT_EQ(LanguageFileName(0), "english.ini");
}

// A data folder with all five language files, key 2001 holding each file's own text and key
// 2002 only in the English file.
class FiveLanguages : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "language");
    for (int lang = 1; lang <= kLanguageCount; ++lang) Write(lang, Own(lang));
    SetDataDir(dir_.path());
  }
  void TearDown() override { SetLanguage(1); }
  static std::string Own(int lang) { return "Text of language " + std::to_string(lang); }
  void Write(int lang, const std::string& text, bool withEnglishOnly = true) {
    std::string file = "\xEF\xBB\xBF[OTHER]\r\n2001=" + text + "\r\n";
    if (lang == 1 && withEnglishOnly) file += "2002=English only\r\n";
    test::WriteText(dir_ / "language" / LanguageFileName(lang), file);
  }
  test::TempDir dir_;
};

// Each language made current gives its own file's texts, whatever was read before it, and the
// English file's text where its own has none; going round twice reads the same.
TEST_F(FiveLanguages, EachLanguageGivesItsOwnTextsAfterAnyOther) {
  for (int round = 0; round < 2; ++round) {
    for (int lang : {1, 2, 3, 4, 5, 3, 1}) {
      SCOPED_TRACE("round " + std::to_string(round) + ", language " + std::to_string(lang));
      SetLanguage(lang);
      EXPECT_EQ(GetLangText(2001), Own(lang));
      EXPECT_EQ(GetLangText(2002), "English only");
      EXPECT_EQ(GetLangText(2003), "");
      for (int other = 1; other <= kLanguageCount; ++other) EXPECT_EQ(GetLangTextIn(other, 2001), Own(other));
    }
  }
}

// The texts do not change while the program runs unless the language changes: a language file
// rewritten behind the program's back shows its new texts only after a language is made current.
TEST_F(FiveLanguages, TextsChangeOnlyWithTheLanguage) {
  SetLanguage(4);
  EXPECT_EQ(GetLangText(2001), Own(4));
  EXPECT_EQ(GetLangText(2002), "English only");
  Write(4, "Rewritten");
  Write(1, "Rewritten English", false);
  std::filesystem::remove(dir_ / "language" / LanguageFileName(2));
  EXPECT_EQ(GetLangText(2001), Own(4));
  EXPECT_EQ(GetLangText(2002), "English only");
  SetLanguage(4);
  EXPECT_EQ(GetLangText(2001), "Rewritten");
  EXPECT_EQ(GetLangText(2002), "");  // gone from the rewritten English file
  SetLanguage(2);  // a file that is gone falls back to English
  EXPECT_EQ(GetLangText(2001), "Rewritten English");
}

// Another data folder is another set of files.
TEST_F(FiveLanguages, AnotherDataFolderHasItsOwnTexts) {
  SetLanguage(5);
  EXPECT_EQ(GetLangText(2001), Own(5));
  {
    test::LangFixture other("[OTHER]\n2001=From the other folder\n");
    EXPECT_EQ(GetLangText(2001), "From the other folder");  // no Russian file there: English
  }
  SetDataDir(dir_.path());
  EXPECT_EQ(GetLangText(2001), Own(5));
}

}  // namespace
}  // namespace tz
