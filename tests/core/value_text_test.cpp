/*
 * Checks the conversion of stored field values to the text a user sees and of typed text back to
 * the stored value. Where a text can be read back, the tests go both ways and expect the starting
 * value. Refused input is matched to a specific ValueError rather than to mere failure. Words come
 * from a language table in which each text spells its own key, so an expected word such as
 * "K20059" shows which key was looked up.
 */
#include "core/value_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/core/lang_fixture.h"

namespace tz {
namespace {

// Every key a shared choice table or a value text uses has the text "K" and its key.
std::string KeyNamed() {
  std::string s = "[OTHER]\n";
  // Distinct keys give distinct texts, which lets a word read back lead to a single choice. A
  // table that starts using a new key needs it added here, or its text will not be "K" plus the
  // key.
  for (int k : {10050, 11910, 11911, 11912, 20050, 20053, 20054, 20055, 20056, 20057, 20058, 20059, 20060, 20061,
                20062, 20063, 20064, 20065, 20068, 20069, 20070, 20071, 20072, 20073, 20074, 20075, 20085, 20550, 20551, 20552, 21350, 21351})
    s += std::to_string(k) + "=K" + std::to_string(k) + "\n";
  return s;
}

class ValueTextTest : public ::testing::Test {
 protected:
  test::LangFixture lang_{KeyNamed()};
};

TEST_F(ValueTextTest, NumbersAreCheckedRoundedAndKeptInRange) {
  // Halves round to the even neighbour: "2.5" gives 2 and "3.5" gives 4. "-1" parses as a number
  // and fails on range, while "1,5" and empty text fail as numbers.
  const struct {
    const char* text;
    ValueError error;
    std::int64_t value;
  } cases[] = {
      {"12", ValueError::None, 12},        {" 12 ", ValueError::None, 12},   {"2.5", ValueError::None, 2},
      {"3.5", ValueError::None, 4},        {"255", ValueError::None, 255},   {"256", ValueError::OutOfRange, 0},
      {"-1", ValueError::OutOfRange, 0},   {"", ValueError::NotANumber, 0}, {"1,5", ValueError::NotANumber, 0},
      {"abc", ValueError::NotANumber, 0},
  };
  for (const auto& c : cases) {
    const Parsed<std::int64_t> p = NumberValue(c.text, 0, 255);
    EXPECT_EQ(p.Error, c.error) << c.text;
    // The 0 in the failing rows is only filler, so the value is compared on success alone.
    if (p) EXPECT_EQ(p.Value, c.value) << c.text;
  }
  // The explicit length of 3 carries the NUL and the 9 into the view; a plain C string would
  // already end after the 7.
  EXPECT_EQ(NumberValue(std::string_view("7\0" "9", 3), 0, 255).Value, 7);  // cut at the NUL
}

TEST_F(ValueTextTest, DecimalsAndFrequenciesReadBackWhatTheyShow) {
  EXPECT_EQ(FrequencyText(438.5), "438.50000");
  EXPECT_EQ(FrequencyText(87.5, 2), "87.50");
  EXPECT_DOUBLE_EQ(FrequencyValue(FrequencyText(145.0125)).Value, 145.0125);
  EXPECT_EQ(FrequencyValue("0").Error, ValueError::OutOfRange);
  EXPECT_EQ(FrequencyValue("438,5").Error, ValueError::NotANumber);
  EXPECT_EQ(DecimalValue("5.5", 0, 5).Error, ValueError::OutOfRange);
  EXPECT_EQ(TenthsText(25), "2.5");
  EXPECT_EQ(TenthsValue("0.3", 0, 255).Value, 3);
  // The limits apply to the stored tenths: "25.6" becomes 256, one above 255.
  EXPECT_EQ(TenthsValue("25.6", 0, 255).Error, ValueError::OutOfRange);
}

TEST_F(ValueTextTest, ChoicesShowTheirWordsAndReadThemBack) {
  const ChoiceTexts* tables[] = {&choices::ChannelType(), &choices::Power(),      &choices::Bandwidth(),
                                 &choices::CallType(),    &choices::OnOff(),      &choices::Signalling(),
                                 &choices::Slot(),        &choices::FmScan(),     &choices::Squelch(),
                                 &choices::PttId()};
  for (const ChoiceTexts* t : tables) {
    for (const Choice& c : t->Choices) {
      const std::string text = ChoiceText(*t, c.Value);
      EXPECT_EQ(text, "K" + std::to_string(c.Key));
      // The added spaces show that surrounding blanks are ignored when a word is matched.
      const Parsed<std::int32_t> back = ChoiceValue(*t, " " + text + " ");
      ASSERT_TRUE(back) << text;
      EXPECT_EQ(back.Value, c.Value) << text;
    }
    // K20050 is a text of the on/off table, so the lower-case k shows that matching is
    // case-sensitive.
    EXPECT_EQ(ChoiceValue(*t, "k20050").Error, ValueError::NoSuchText);
  }
  // A word no choice has: refused, or read as the value that stands for the rest.
  EXPECT_EQ(ChoiceValueOrOther(choices::ChannelType(), "Tri-band"), 1);
  EXPECT_EQ(ChoiceValueOrOther(choices::Power(), "K20060"), 3);
  EXPECT_EQ(ChoiceValueOrOther(ChoiceTexts::Run(20057, 2), "none"), 0);
  // A value outside the table shows the text of the value that stands for the rest.
  EXPECT_EQ(ChoiceText(choices::ChannelType(), 9), "K20054");
  EXPECT_EQ(ChoiceText(choices::OnOff(), 2), "K20050");
  // A run of two keys covers values 0 and 1. Value 2 shows as empty text, although an unknown word
  // read through the same run gives 0.
  EXPECT_EQ(ChoiceText(ChoiceTexts::Run(20057, 2), 2), "");
}

TEST_F(ValueTextTest, WholeNumberFieldKinds) {
  const ChoiceTexts& power = choices::Power();
  const struct {
    IntFormat format;
    std::int64_t value;
    const char* text;
  } shown[] = {
      {{FieldKind::Number, 0, 255}, 7, "7"},
      {{FieldKind::Counted, 0, 99}, 0, "1"},
      {{FieldKind::Choice, 0, 3, &power}, 2, "K20059"},
      {{FieldKind::Tenths, 0, 255}, 12, "1.2"},
      {{FieldKind::Times10, -127, 127}, -12, "-120"},
      {{FieldKind::ColourCode}, 15, "15"},
      {{FieldKind::Slot}, 1, "2"},
      {{FieldKind::Slot}, 0, "1"},
      {{FieldKind::Hex, 0, 0xFFFF, nullptr, 4}, 0xAB, "00AB"},
  };
  for (const auto& s : shown) {
    EXPECT_EQ(IntText(s.format, s.value), s.text);
    const Parsed<std::int64_t> back = IntValue(s.format, s.text);
    ASSERT_TRUE(back) << s.text;
    EXPECT_EQ(back.Value, s.value) << s.text;
  }
  // Colour code 16 shows as a word, yet typing "16" is refused, so this value does not belong in
  // the round-trip rows above.
  EXPECT_EQ(IntText({FieldKind::ColourCode}, 16), "K11912");
  EXPECT_EQ(IntValue({FieldKind::ColourCode}, "16").Error, ValueError::OutOfRange);
  EXPECT_EQ(IntValue({FieldKind::Counted, 0, 99}, "0").Error, ValueError::OutOfRange);
  EXPECT_EQ(IntValue({FieldKind::Slot}, "3").Error, ValueError::OutOfRange);
  // 1265 / 10 is 126.5, which drops to 126 and fits; 1280 gives 128, above the limit of 127.
  EXPECT_EQ(IntValue({FieldKind::Times10, -127, 127}, "1265").Value, 126);  // truncated toward zero
  EXPECT_EQ(IntValue({FieldKind::Times10, -127, 127}, "1280").Error, ValueError::OutOfRange);
  EXPECT_EQ(IntValue({FieldKind::Hex, 0, 0xFFFF, nullptr, 4}, "12G4").Error, ValueError::BadForm);
  // Five digits exceed the width of 4, which is reported as a form error before any range error.
  EXPECT_EQ(IntValue({FieldKind::Hex, 0, 0xFFFF, nullptr, 4}, "12345").Error, ValueError::BadForm);
}

TEST_F(ValueTextTest, SquelchTonesBothWays) {
  const SquelchTone none{0, 0, 0, 0};
  const SquelchTone table{1, 11, 0, 0};
  const SquelchTone custom{1, 51, 0, 1234};
  const SquelchTone dcsN{2, 0, 19, 0};
  const SquelchTone dcsI{2, 0, 19 + 512, 0};
  for (const SquelchTone& t : {none, table, custom, dcsN, dcsI}) {
    const std::string text = SquelchToneText(t);
    const Parsed<SquelchTone> back = SquelchToneValue(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back.Value, t) << text;
  }
  EXPECT_EQ(SquelchToneText(none), "K10050");
  EXPECT_EQ(SquelchToneText(dcsI), "D023I");
  EXPECT_EQ(SquelchToneText(custom), "123.4");
  // A number naming a tone of the table is that tone.
  EXPECT_EQ(SquelchToneValue("88.50").Value.CtcssIndex, SquelchToneValue("88.5").Value.CtcssIndex);
  // Index 51 means a custom tone held in CustomCtcss as tenths, so a lower index proves the table
  // was used.
  EXPECT_LT(SquelchToneValue("88.50").Value.CtcssIndex, 51);
  // Fields the text does not name keep their values.
  EXPECT_EQ(SquelchToneValue("D023N", custom).Value.CustomCtcss, 1234);
  // 8 is not an octal digit, "D23N" lacks a digit, and "Off" fails because the word for no tone is
  // K10050 in this language table.
  for (const char* bad : {"D028N", "D23N", "d023n", "D023X", "", "0", "-5", "Off"})
    EXPECT_FALSE(SquelchToneValue(bad)) << bad;
}

TEST_F(ValueTextTest, RecordTextsAndDtmfCodes) {
  // The length of 9 keeps the NUL and the three spaces after it in the record; the shown text
  // stops at the NUL.
  EXPECT_EQ(RecordText(CpBytes(std::string("Alpha\0   ", 9))), "Alpha");
  EXPECT_EQ(RecordTextValue("Alphabet", 5, TextFit::Cut).Value, "Alpha"_cp);
  EXPECT_EQ(RecordTextValue("Alphabet", 5, TextFit::Refuse).Error, ValueError::TooLong);
  EXPECT_EQ(RecordTextValue("Alpha", 5, TextFit::Refuse).Value, "Alpha"_cp);
  EXPECT_EQ(DtmfText("12EF"), "12*#");
  EXPECT_EQ(DtmfValue("12*#", 16).Value, "12EF"_cp);
  // E and F are the stored forms of * and #, so a typed E is refused.
  EXPECT_EQ(DtmfValue("12E", 16).Error, ValueError::BadForm);
  EXPECT_EQ(DtmfValue("123", 2).Error, ValueError::TooLong);
}

}  // namespace
}  // namespace tz
