/*
 * Checks how frequencies are turned into digit strings, snapped to a raster and clamped to the
 * bands of the current model, and how offsets and byte pairs become numbers. The model identity
 * and the prompt are shared state, so the fixture resets both around a test. Clamping reports
 * through the prompt, and the tests count those warnings alongside the returned values.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/frequency.h"
#include "core/model_identity.h"
#include "platform/numbers.h"
#include "tests/core/lang_fixture.h"

namespace tz {
namespace {

class Frequency : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetModelIdentity();  // band code 0: "UHF{400 - 480 MHz} VHF{136 - 174 MHz}"
    test::TestPrompt().Reset();
  }
  void TearDown() override {
    ResetModelIdentity();
    test::TestPrompt().Reset();
  }
  // Switches the model to another band. Parsing comes last because it works on the code and text
  // set just before; without it the clamps would keep the former ranges.
  static void UseBand(std::int16_t code) {
    Model().ModelBandCode = code;
    Model().ModelBandText = GetBandText(code);
    ParseModelBands();
  }
  // The messages shown since the last call; each must be text 2001 as a warning with OK.
  static int Messages() {
    // A reference to the prompt's own list, so the count below has to be taken before the clear.
    // Because a call empties the list, a later call counts only newer messages.
    auto& shown = test::TestPrompt().shown;
    for (const auto& s : shown) {
      EXPECT_EQ(s.text, "Out of range");
      EXPECT_EQ(s.buttons, Buttons::Ok);
      EXPECT_EQ(s.icon, Icon::Warning);
    }
    int n = static_cast<int>(shown.size());
    shown.clear();
    return n;
  }
  test::LangFixture lang_{"[OTHER]\n2001=Out of range\n"};
};

TEST_F(Frequency, DigitStrings) {
  // Hundredths of a MHz, padded with zeros to six digits: 87.5 becomes 8750, then 008750.
  // FreToText5 does the same with five decimals and eight digits.
  EXPECT_EQ(FreToText2(87.5), "008750");
  EXPECT_EQ(FreToText2(108.0), "010800");
  EXPECT_EQ(FreToText2(0.125), "000012");  // exact ties go to the even neighbour
  EXPECT_EQ(FreToText2(0.375), "000038");
  EXPECT_EQ(FreToText5(438.5), "43850000");
  EXPECT_EQ(FreToText5(0), "00000000");
  EXPECT_EQ(FreToText5(145.12345), "14512345");
  EXPECT_EQ(FreToText5(136.00001), "13600001");
  EXPECT_THROW(FreToText5(1e300), OverflowError);
}

TEST_F(Frequency, SnapsToThe50HzRaster) {
  struct Case {
    double in;
    const char* out;
  };
  // One unit of the last digit is 10 Hz, so the raster allows only 0 or 5 there: 438.50002 falls
  // to 0, 438.50003 rises to 5, and 438.50008 carries to 10.
  const Case cases[] = {
      {438.50002, "43850000"}, {438.50001, "43850000"}, {438.50003, "43850005"},
      {438.50004, "43850005"}, {438.50005, "43850005"}, {438.50008, "43850010"},
      {438.5, "43850000"},     {144.99999, "14500000"},
  };
  for (const auto& c : cases) {
    double snapped = SnapFreTo50Hz(c.in);
    EXPECT_EQ(FreToText5(snapped), c.out) << c.in;
    // The text is rounded and would hide a small error, so the number itself is compared too.
    EXPECT_NEAR(snapped, ValueOfText(c.out) / 100000.0, 1e-9) << c.in;
  }
}

TEST_F(Frequency, NearestOfPrefersTheEarlierAndFallsBackToTheFirst) {
  const std::array<double, 4> v = {400, 480, 136, 174};
  EXPECT_EQ(NearestOf(v, 150), 136);
  // Both are 19 away, and 136 comes first in the array.
  EXPECT_EQ(NearestOf(v, 155), 136);  // tie between 136 and 174
  EXPECT_EQ(NearestOf(v, 5000), 400); // nothing nearer than 999
  EXPECT_THROW(NearestOf(std::span<const double>(), 1), SubscriptError);
  // Both ends belong to the range.
  EXPECT_TRUE(InRange(400, 480, 400));
  EXPECT_TRUE(InRange(400, 480, 480));
  EXPECT_FALSE(InRange(400, 480, 480.00001));
}

TEST_F(Frequency, FixFreClampsToTheBands) {
  struct Case {
    double in, previous;
    std::int16_t receive;
    double out;
    int messages;
  };
  // Outside the bands a nonzero previous value wins; with 0 the nearest band edge is taken. For
  // 300 that is 400, 100 away, rather than 174, 126 away. Zero passes without a message.
  const Case cases[] = {
      {145.0, 0, 1, 145.0, 0},
      {480.0, 0, 1, 480.0, 0},
      {136.0, 0, 0, 136.0, 0},
      {438.50002, 0, 1, 438.5, 0},
      {500.0, 0, 1, 480.0, 1},
      {500.0, 438.5, 1, 438.5, 1},
      {50.0, 0, 1, 0.0, 1},  // the unnamed third band's 0 and 0 is nearest
      {0.0, 0, 1, 0.0, 0},
      {300.0, 0, 0, 400.0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(FixFre(c.in, c.previous, c.receive), c.out, 1e-9) << c.in << " prev " << c.previous;
    EXPECT_EQ(Messages(), c.messages) << c.in;
  }
}

TEST_F(Frequency, FixFreFollowsTheCurrentBand) {
  UseBand(17);  // "UHF{Rx(430 - 440 MHz) Tx(Off)} VHF{136 - 174 MHz}"
  EXPECT_NEAR(FixFre(435.0, 0, 1), 435.0, 1e-9);
  // The last argument selects receive with 1 and transmit with 0. The same 435 is accepted for
  // receive, but for transmit the nearest edge left is 174.
  EXPECT_NEAR(FixFre(435.0, 0, 0), 174.0, 1e-9);  // no UHF transmit range
  EXPECT_EQ(Messages(), 1);

  // A band with a third range, then one without: the third range must be gone.
  UseBand(14);  // "... MHF{220 - 225 MHz} ..."
  EXPECT_NEAR(FixFre(222.0, 0, 0), 222.0, 1e-9);
  EXPECT_EQ(Messages(), 0);
  UseBand(0);
  // 222 is 48 from 174 and 178 from 400.
  EXPECT_NEAR(FixFre(222.0, 0, 0), 174.0, 1e-9);
  EXPECT_EQ(Messages(), 1);
}

TEST_F(Frequency, FixFreTextSubstitutesForTextsThatAreNoNumber) {
  // Text that is no number gives the fallback for receive but 400, the low end of the first band,
  // for transmit, and neither shows a message.
  EXPECT_EQ(FixFreText("", 145.5, 1), "145.50000");
  EXPECT_EQ(FixFreText("abc", 145.5, 0), "400.00000");
  EXPECT_EQ(Messages(), 0);
  // Blanks around the number are accepted, and the value is still snapped to the raster.
  EXPECT_EQ(FixFreText(" 438.50003 ", 0, 1), "438.50005");
  EXPECT_EQ(FixFreText("500", 0, 1), "480.00000");
  EXPECT_EQ(FixFreText("500", 0, 0), "480.00000");
  EXPECT_EQ(Messages(), 2);
}

TEST_F(Frequency, FmAndAirBandClamps) {
  EXPECT_EQ(FixFmFre(80.0), 87.5);
  EXPECT_EQ(Messages(), 1);
  // The lower FM limit is read from the model at the time of the call, so 80 is now accepted
  // unchanged.
  Model().FmBandLow = 76.0;
  EXPECT_EQ(FixFmFre(80.0), 80.0);
  EXPECT_EQ(FixFmFre(108.0), 108.0);
  EXPECT_EQ(FixFmFre(76.0), 76.0);
  EXPECT_EQ(Messages(), 0);
  EXPECT_EQ(FixFmFre(108.1), 108.0);
  EXPECT_EQ(FixAirFre(100.0), 108.0);
  EXPECT_EQ(FixAirFre(150.0), 145.0);
  EXPECT_EQ(Messages(), 3);
  EXPECT_EQ(FixAirFre(120.00001), 120.00001);  // no raster

  // Both Show functions take text or a number. Values out of range are clamped with a warning,
  // while text that is no number gives an empty string silently.
  EXPECT_EQ(ShowFmFre("100"), "100.00");
  EXPECT_EQ(ShowFmFre(120.0), "108.00");
  EXPECT_EQ(ShowAirFre("120.5"), "120.50000");
  EXPECT_EQ(ShowAirFre(200.0), "145.00000");
  EXPECT_EQ(Messages(), 2);
  EXPECT_EQ(ShowFmFre("x"), "");
  EXPECT_EQ(ShowAirFre(""), "");
  EXPECT_EQ(Messages(), 0);
}

TEST_F(Frequency, OffsetsAndSmallNumbers) {
  struct Case {
    const char* text;
    double fallback;
    const char* out;
  };
  // Results are cut toward zero to a multiple of 10 and held within 1270 either way: 1265 gives
  // 1260, 1300 gives 1270. Unreadable text uses the fallback under the same rules, so 35 gives 30
  // and -2000 gives -1270.
  const Case cases[] = {
      {"1265", 0, "1260"}, {"-1275", 0, "-1270"}, {"-1265", 0, "-1260"}, {"12.5", 0, "10"},
      {"15.5", 0, "10"},   {"25", 0, "20"},       {"1300", 0, "1270"},   {"x", 35, "30"},
      {"", -2000, "-1270"}, {"9", 0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FixOffsetText(c.text, c.fallback), c.out) << c.text;

  EXPECT_EQ(Round10(1265), 1260);
  EXPECT_EQ(Round10(-1265), -1260);
  EXPECT_EQ(Round10(-9), 0);

  // The low byte comes first: 0x34 and 0x12 make 0x1234, which is 4660. A pair above 32767 returns
  // the third argument instead.
  EXPECT_EQ(BytesToInt(0x34, 0x12, -1), 4660);
  EXPECT_EQ(BytesToInt(0xFF, 0x7F, -1), 32767);
  EXPECT_EQ(BytesToInt(0x34, 0x80, -1), -1);
  EXPECT_EQ(BytesToInt(0x00, 0xFF, 7), 7);
}

}  // namespace
}  // namespace tz
