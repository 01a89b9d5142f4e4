// A text needs the radio's form only where its bytes hold one the radio ends its texts at (0x00
// or 0xFF): the record texts look for those bytes a word at a time (HoldsTextEndByte) before
// they ask the code page's rule (HasTextEnd), so that most texts pay a few instructions. The
// fast look must find every text the rule finds, on every code page, wherever the byte lies.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/value_text.h"
#include "platform/codepage.h"

namespace tz::test::text_end_byte {
namespace {

class TextEndByte : public ::testing::Test {
 protected:
  void TearDown() override { SetDataCodePage(936); }
};

// Random texts of 0 to 40 bytes, mostly ASCII, with lead bytes, bytes above 127, and now and
// then a 0x00 or 0xFF anywhere (across the words the look reads): the look says exactly whether
// a byte is one of them, and never misses a text the code page's rule finds.
TEST_F(TextEndByte, TheWordLookFindsEveryTextTheRuleFinds) {
  std::mt19937 rng(116);
  for (const int page : {936, 1251, 1252}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(SetDataCodePage(page));
    int found = 0;
    for (int t = 0; t < 20000; ++t) {
      std::string bytes(rng() % 41, 'a');
      for (char& c : bytes) {
        const unsigned pick = rng() % 64;
        c = static_cast<char>(pick == 0 ? 0x00 : pick == 1 ? 0xFF : pick < 8 ? 0x80 + rng() % 127 : 0x20 + rng() % 95);
      }
      bool plain = false;
      for (const char c : bytes) plain = plain || c == '\0' || static_cast<unsigned char>(c) == 0xFF;
      ASSERT_EQ(HoldsTextEndByte(bytes), plain) << testing::PrintToString(bytes);
      if (HasTextEnd(CpView::OfBytes(bytes))) {
        ASSERT_TRUE(HoldsTextEndByte(bytes)) << testing::PrintToString(bytes);
        ++found;
      }
    }
    EXPECT_GT(found, 1000);
  }
}

// A cell's "я" (1251) or "ÿ" (1252) at every place of texts of 1 to 24 characters is taken in
// the radio's form ("Я", "Ÿ") by the record texts' reader.
TEST_F(TextEndByte, ARecordTextTakesTheEndingLetterWhereverItStands) {
  struct Page {
    int page;
    const char* letter;  // UTF-8
    const char* held;    // UTF-8
  };
  for (const Page& p : {Page{1251, "\xD1\x8F", "\xD0\xAF"}, Page{1252, "\xC3\xBF", "\xC5\xB8"}}) {
    ASSERT_TRUE(SetDataCodePage(p.page));
    for (std::size_t n = 1; n <= 24; ++n)
      for (std::size_t at = 0; at < n; ++at) {
        std::string cell, want;
        for (std::size_t i = 0; i < n; ++i) {
          cell += i == at ? p.letter : "b";
          want += i == at ? p.held : "b";
        }
        const Parsed<CpText> taken = RecordTextValue(cell, 32, TextFit::Cut);
        ASSERT_TRUE(taken) << p.page << " " << n << " " << at;
        EXPECT_EQ(ToUtf8(taken.Value), want) << p.page << " " << n << " " << at;
      }
  }
}

}  // namespace
}  // namespace tz::test::text_end_byte
