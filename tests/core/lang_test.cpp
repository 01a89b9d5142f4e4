#include <gtest/gtest.h>

#include "core/lang.h"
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

}  // namespace
}  // namespace tz
