#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/codepage.h"
#include "platform/cp_text.h"
#include "platform/fixed_text.h"
#include "tests/common/test_support.h"

namespace tz {
namespace {

// Data texts and display texts do not compare, assign or convert one to the other, in any
// of the forms either side is held in; data texts mix only among themselves.
static_assert(!kTextsMix<CpText, std::string>);
static_assert(!kTextsMix<CpText, std::string_view>);
static_assert(!kTextsMix<CpText, const char*>);
static_assert(!kTextsMix<CpView, std::string>);
static_assert(!kTextsMix<CpView, std::string_view>);
static_assert(!kTextsMix<CpView, const char*>);
static_assert(!kTextsMix<decltype(FixedText<16>{}.Text()), std::string>);
static_assert(!kTextsMix<decltype(FromUtf8("")), std::string>);
static_assert(!kTextsMix<decltype(FixedText<16>{}.View()), std::string_view>);
static_assert(!kTextsMix<decltype(ToUtf8(CpView{})), CpText>);
static_assert(kTextsMix<CpText, CpView>);

class CpTextTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = DataCodePage(); }
  void TearDown() override { SetDataCodePage(saved_); }
  int saved_ = 936;
};

// A name typed in a window reaches the record's bytes and comes back as it was typed, in
// each data code page; the bytes are those the page gives the characters.
TEST_F(CpTextTest, TheBridgesRoundTripNamesOfEveryPage) {
  struct Case {
    int page;
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
      {936, "\xE4\xB8\xAD\xE7\xBB\xA7 1", "\xD6\xD0\xBC\xCC 1"},  // "中继 1"
      {1252, "M\xC3\xBCller", "M\xFCller"},                       // "Müller"
      {1251, "\xD0\x9A\xD0\xB0\xD0\xBD\xD0\xB0\xD0\xBB", "\xCA\xE0\xED\xE0\xEB"},  // "Канал"
      {1252, "Zone 1", "Zone 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    ASSERT_TRUE(SetDataCodePage(c.page));
    const CpText data = FromUtf8(c.utf8);
    EXPECT_EQ(data.Bytes(), c.bytes);
    EXPECT_EQ(ToUtf8(data), c.utf8);
    FixedText<16> field;
    field.AssignEnded(data);
    EXPECT_EQ(field.Text(), data);
    EXPECT_EQ(field.View(), data);
    EXPECT_EQ(ToUtf8(field.View()), c.utf8);
  }
}

TEST_F(CpTextTest, ComparesOrdersAndHashesByBytes) {
  SetDataCodePage(1252);
  const CpText mueller = FromUtf8("M\xC3\xBCller");
  const CpText other = CpText::OfBytes(std::string("M\xFCller"));
  EXPECT_EQ(mueller, other);
  EXPECT_NE(mueller, "Muller"_cp);
  EXPECT_TRUE("Muller"_cp < mueller);  // bytes compare unsigned: 0xFC after 'u'
  EXPECT_EQ(CpText("Zone"_cp) + " 1", "Zone 1"_cp);
  std::unordered_set<CpText> names{mueller};
  EXPECT_EQ(names.count(other), 1u);
  EXPECT_EQ(RTrimNull(CpView::OfBytes(std::string_view("AB  \0 x", 7))), "AB  "_cp);  // blanks, then the NUL
  EXPECT_EQ(TrimNull(CpView::OfBytes("  AB ")), "AB"_cp);
}

}  // namespace
}  // namespace tz
