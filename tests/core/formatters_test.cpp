/*
 * Checks the text formatters by comparing fixed inputs with exact strings, then checks that the
 * edit state resets. Wording for tones, slots and colour codes comes from a language table that
 * the test fills in itself, so keys and expected words must match.
 */
#include <gtest/gtest.h>

#include "core/edit_state.h"
#include "core/formatters.h"
#include "platform/numbers.h"
#include "tests/common/test_support.h"
#include "tests/core/lang_fixture.h"

namespace tz {
namespace {

TEST(Formatters, Frequencies) {
  EXPECT_EQ(FormatFre(438.5), "438.50000");
  EXPECT_EQ(FormatFre2(87.5), "87.50");
  // The second argument picks the direction: 1 adds the offset, 2 subtracts it, 3 leaves the
  // frequency alone. The variant answers zero for 3.
  EXPECT_EQ(GetTxFre(438.5, 1, 5), "443.50000");
  EXPECT_EQ(GetTxFre(438.5, 2, 5), "433.50000");
  EXPECT_EQ(GetTxFre(438.5, 3, 5), "438.50000");
  EXPECT_EQ(GetTxFreVariant(438.5, 3, 5), "0.00000");
  EXPECT_EQ(GetTxFreVariant(438.5, 0, 5), "438.50000");
  // Below 0.001 MHz the text is empty; from there up to 1 MHz it is in KHz.
  EXPECT_EQ(FreUnitText(0.0009), "");
  EXPECT_EQ(FreUnitText(0), "");
  EXPECT_EQ(FreUnitText(-1), "");
  EXPECT_EQ(FreUnitText(0.001), "1.00 KHz");
  EXPECT_EQ(FreUnitText(0.5), "500.00 KHz");
  EXPECT_EQ(FreUnitText(1), "1.00000 MHz");
}

TEST(Formatters, TonesCodesAndSlots) {
  test::LangFixture f("[OTHER]\n10050=Off\n11910=Slot 1\n11911=Slot 2\n11912=Any\n39006=Off\n10063=A\n10064=B\n");
  EXPECT_EQ(ToneText(0, 0, 0, 0), "Off");
  EXPECT_EQ(ToneText(1, 50, 0, 0), "254.1");
  // Index 51 takes the last argument as tenths: 885 gives 88.5.
  EXPECT_EQ(ToneText(1, 51, 0, 885), "88.5");
  EXPECT_EQ(ToneText(2, 0, 0, 0), "D000N");
  // Codes print in octal, 19 as 023. From 512 up the suffix is I: 1023 - 512 = 511, octal 777.
  EXPECT_EQ(ToneText(2, 0, 19, 0), "D023N");
  EXPECT_EQ(ToneText(2, 0, 19 + 512, 0), "D023I");
  EXPECT_EQ(ToneText(2, 0, 1023, 0), "D777I");
  EXPECT_EQ(ToneText(3, 0, 0, 0), "");
  EXPECT_EQ(CCText(15), "15");
  EXPECT_EQ(CCText(16), "Any");
  EXPECT_EQ(SlotText(2), "Any");  // the same key as colour codes above 15
  EXPECT_EQ(SlotText(200), "Any");
  EXPECT_EQ(SlotText(0), "Slot 1");
  EXPECT_EQ(LangTextPlus10063(1), "B");
  // 10063 + 30000 is past 32767.
  EXPECT_THROW(LangTextPlus10063(30000), OverflowError);
  std::array<double, 250> offsets{};
  offsets[0] = 5;
  EXPECT_EQ(AutoRepFreText(0, offsets), "Off");
  // Position 0 means Off, so position 1 reads offsets[0] and 251 would read past the end.
  EXPECT_EQ(AutoRepFreText(1, offsets), "5.00000 MHz");
  EXPECT_THROW(AutoRepFreText(251, offsets), SubscriptError);
}

TEST(Formatters, SmallConversions) {
  EXPECT_EQ(TextDiv10("125"), 12);
  EXPECT_EQ(TextDiv10("-125"), -12);
  EXPECT_EQ(TextDiv10("124.5"), 12);  // 124 after ties-to-even rounding
  EXPECT_THROW(TextDiv10("x"), ConversionError);
  EXPECT_THROW(TextDiv10("40000"), ConversionError);  // past 16 bits: a conversion error too
  EXPECT_EQ(TextDiv10("-32768"), -3276);
  EXPECT_EQ(Times10Text(12), "120");
  EXPECT_THROW(Times10Text(4000), OverflowError);
  // The explicit length of 11 carries the text past its embedded NUL.
  EXPECT_EQ(CrLfToBar(CpView::OfBytes(std::string_view("a\r\nb\r\n  \0 x", 11))), "a|b|  "_cp);  // blanks before the NUL stay
}

TEST(EditState, ResetClearsEverything) {
  Edit().ListKind = 5;
  Edit().ListPage = 3;
  Edit().CurRow[17] = 9;
  ResetEditState();
  EXPECT_EQ(Edit().ListKind, 0);
  EXPECT_EQ(Edit().ListPage, 0);
  for (auto r : Edit().CurRow) EXPECT_EQ(r, 0);
}

}  // namespace
}  // namespace tz
