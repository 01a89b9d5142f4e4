#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "platform/fixed_text.h"

namespace tz {
namespace {

class CodePageTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = DataCodePage(); }
  void TearDown() override { SetDataCodePage(saved_); }
  int saved_ = 936;
};

TEST_F(CodePageTest, ChoosesThePageFromTheLocale) {
  EXPECT_EQ(CodePageForLocale("ru_RU.UTF-8"), 1251);
  EXPECT_EQ(CodePageForLocale("de_AT.UTF-8"), 1252);
  EXPECT_EQ(CodePageForLocale("zh_CN.UTF-8"), 936);
  EXPECT_EQ(CodePageForLocale("en_US.UTF-8"), 936);
  EXPECT_EQ(CodePageForLocale("C"), 936);
  EXPECT_FALSE(SetDataCodePage(437));
}

TEST_F(CodePageTest, ConvertsAGbkNameBothWays) {
  SetDataCodePage(936);
  const std::string utf8 = "\xE4\xB8\xAD\xE7\xBB\xA7 1";   // "中继 1"
  const std::string gbk = "\xD6\xD0\xBC\xCC 1";
  EXPECT_EQ(FromUtf8(utf8).Bytes(), gbk);
  EXPECT_EQ(ToUtf8(CpView::OfBytes(gbk)), utf8);
  EXPECT_EQ(FromUtf8("\xE2\x82\xAC").Bytes(), "\x80");  // the euro sign is in code page 936
  EXPECT_EQ(FromUtf8("\xF0\x9F\x93\xBB"), "?"_cp);  // a character the page lacks
}

TEST_F(CodePageTest, ConvertsCyrillicAndGerman) {
  SetDataCodePage(1251);
  EXPECT_EQ(FromUtf8("\xD0\x9A\xD0\xB0\xD0\xBD\xD0\xB0\xD0\xBB").Bytes(), "\xCA\xE0\xED\xE0\xEB");  // "Канал"
  SetDataCodePage(1252);
  EXPECT_EQ(ToUtf8(CpView::OfBytes("K\xFChl")), "K\xC3\xBChl");  // "Kühl"
}

TEST_F(CodePageTest, ACutNeverSplitsADoubleByteCharacter) {
  SetDataCodePage(936);
  const std::string gbk = "A\xD6\xD0\xBC\xCC";  // A + two double-byte characters
  EXPECT_EQ(CutBytes(gbk, 5), gbk);
  EXPECT_EQ(CutBytes(gbk, 4), "A\xD6\xD0");
  EXPECT_EQ(CutBytes(gbk, 2), "A");
  EXPECT_EQ(CutBytes(gbk, 0), "");
  FixedText<4> field;
  field.Assign(CpView::OfBytes(gbk));
  EXPECT_EQ(field.Raw().Bytes(), std::string("A\xD6\xD0 ", 4));
  SetDataCodePage(1251);
  EXPECT_EQ(CutBytes(std::string_view("\xCA\xE0\xED"), 2), "\xCA\xE0");  // single-byte pages cut anywhere
}

// The radio reads a text up to its first 00 or FF byte. Expected forms: the capital of the
// same letter where the page has one, "?" for any other such character and for a
// double-byte character of a text kept one byte per character.
TEST_F(CodePageTest, TheRadioFormTakesEveryCharacterTheRadioEndsTextsAt) {
  struct Case {
    int page;
    std::string utf8;      // as the user typed it
    std::string any;       // RadioTextForm, as UTF-8
    std::string single;    // SingleByteForm, as UTF-8
  };
  const Case cases[] = {
      {1251, "\xD0\x97\xD0\xB0\xD1\x80\xD1\x8F \xD0\xA0" "1", "\xD0\x97\xD0\xB0\xD1\x80\xD0\xAF \xD0\xA0" "1",
       "\xD0\x97\xD0\xB0\xD1\x80\xD0\xAF \xD0\xA0" "1"},                       // "Заря Р1" -> "ЗарЯ Р1"
      {1251, "\xD1\x8F\xD1\x8F", "\xD0\xAF\xD0\xAF", "\xD0\xAF\xD0\xAF"},       // "яя" -> "ЯЯ"
      {1251, "\xD0\xAF", "\xD0\xAF", "\xD0\xAF"},                                // "Я" stays
      {1252, "Ma\xC3\xBF" "er K", "Ma\xC5\xB8" "er K", "Ma\xC5\xB8" "er K"},    // "Maÿer K" -> "MaŸer K"
      {1252, "K\xC3\xBChl", "K\xC3\xBChl", "K\xC3\xBChl"},                     // "Kühl" stays
      {936, "\xE4\xB8\xAD" "A", "\xE4\xB8\xAD" "A", "?A"},                     // "中A"
      {936, "AB", "AB", "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    SetDataCodePage(c.page);
    const CpText text = FromUtf8(c.utf8);
    EXPECT_EQ(ToUtf8(RadioTextForm(text)), c.any);
    EXPECT_EQ(ToUtf8(SingleByteForm(text)), c.single);
    EXPECT_EQ(HasTextEnd(text), c.any != c.utf8);
    const CpText form = RadioTextForm(text);
    EXPECT_FALSE(HasTextEnd(form));
  }
  // Bytes no conversion gives but a file may hold: a NUL and an FF inside a text, an FF as
  // the second byte of a double-byte character, a lead byte alone at the end.
  SetDataCodePage(936);
  EXPECT_EQ(RadioTextForm(CpView::OfBytes(std::string("A\0B\xFF", 4))).Bytes(), "A?B?");
  EXPECT_EQ(RadioTextForm(CpView::OfBytes("\xD6\xFF" "C")).Bytes(), "?C");
  EXPECT_EQ(RadioTextForm(CpView::OfBytes("C\xD6")).Bytes(), "C\xD6");
  EXPECT_EQ(SingleByteForm(CpView::OfBytes("C\xD6")).Bytes(), "C?");
  EXPECT_TRUE(HasTextEnd(CpView::OfBytes("\xD6\xFF")));
  EXPECT_FALSE(HasTextEnd(CpView::OfBytes("\xD6\xD0")));
}

TEST_F(CodePageTest, Utf8Checks) {
  EXPECT_TRUE(IsValidUtf8("abc \xE4\xB8\xAD"));
  EXPECT_FALSE(IsValidUtf8("\xE4\xB8"));
  EXPECT_FALSE(IsValidUtf8("\xC0\x80"));
  EXPECT_EQ(CutUtf8("a\xE4\xB8\xAD", 3), "a");
}

}  // namespace
}  // namespace tz
