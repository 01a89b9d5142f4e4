/*
 * Checks how a band text turns into receive and transmit limits. A text, taken from GetBandText or
 * written out, goes into the one identity record that Model() returns, ParseModelBands reads it
 * from there, and the tests compare the limits it leaves with expected ones. That record outlives
 * a test, so the fixture resets it on both sides. Parses within a test are not separated by a
 * reset, which lets leftovers of an earlier text show up.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/model_identity.h"

namespace tz {
namespace {

class ModelBands : public ::testing::Test {
 protected:
  void SetUp() override { ResetModelIdentity(); }
  void TearDown() override { ResetModelIdentity(); }
  // The parser takes no argument, so the text must be stored before the call.
  static void UseText(const std::string& text) {
    Model().CurBandText = text;
    ParseModelBands();
  }
};

using Limits = std::array<double, 3>;
// Places follow the band's name, not its position in the text: 0 is UHF, 1 is VHF, 2 is MHF. The
// text of code 18 names MHF second, yet its 220 - 225 lands in place 2.
struct Bands {
  Limits rxLow, rxHigh, txLow, txHigh;
};

bool operator==(const Bands& a, const Bands& b) {
  return a.rxLow == b.rxLow && a.rxHigh == b.rxHigh && a.txLow == b.txLow && a.txHigh == b.txHigh;
}
// GoogleTest finds this by its name and argument type and prints the limits when a comparison
// fails.
void PrintTo(const Bands& b, std::ostream* os) {
  for (int i = 0; i < 3; ++i)
    *os << " [" << b.rxLow[i] << "-" << b.rxHigh[i] << " / " << b.txLow[i] << "-" << b.txHigh[i] << "]";
}
Bands Current() { return {Model().BandRxLow, Model().BandRxHigh, Model().BandTxLow, Model().BandTxHigh}; }
// Same limits for receiving and transmitting.
Bands Both(Limits low, Limits high) { return {low, high, low, high}; }

TEST_F(ModelBands, StartsAsTheModelsOwnIdentity) {
  // A reference, not a copy, so the writes through Model() further down are visible in m.
  const ModelIdentity& m = Model();
  EXPECT_EQ(m.ModelName, "TZ741");
  EXPECT_EQ(m.ModelVersion, "V200");
  EXPECT_EQ(m.ModelBandCode, 0);
  EXPECT_EQ(m.ModelBandText, "UHF{400 - 480 MHz} VHF{136 - 174 MHz}");
  EXPECT_EQ(Current(), Both({400, 136, 0}, {480, 174, 0}));
  EXPECT_EQ(m.FmBandLow, 87.5);
  EXPECT_EQ(m.FmBandHigh, 108.0);
  EXPECT_EQ(m.AirBandLow, 108.0);
  EXPECT_EQ(m.AirBandHigh, 145.0);

  // The second names are the same variables.
  Model().CurBandCode = 7;
  Model().CurModelName = "X";
  Model().CurDataVersion = "V1";
  EXPECT_EQ(m.ModelBandCode, 7);
  EXPECT_EQ(m.ModelName, "X");
  EXPECT_EQ(m.ModelVersion, "V1");
  EXPECT_EQ(&m.CurBandText, &m.ModelBandText);
}

TEST_F(ModelBands, BandTextsAreTheRadiosOwn) {
  EXPECT_EQ(GetBandText(0), GetBandText(1));
  EXPECT_EQ(GetBandText(-1), "");
  EXPECT_EQ(GetBandText(19), "");
  EXPECT_EQ(GetBandText(4), "UHF{434 - 438 MHz}\r\nVHF{144 - 146 MHz}");
  EXPECT_EQ(GetBandText(5), "UHF{434 - 447 MHz}\r\nVHF{144 - 146 MHz}");
  EXPECT_EQ(GetBandText(18),
            "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)}  MHF{Rx(220 - 225 MHz) Tx(222 - 225 MHz)} "
            "VHF{Rx(136 - 174 MHz) Tx(144 - 148MHz)}");
}

TEST_F(ModelBands, ParsesEveryBandCode) {
  // Parsed in code order, so that each band code also follows one with other bands (7 and
  // 14 name a third band, the codes after them do not).
  const std::array<Bands, 19> expected = {{
      Both({400, 136, 0}, {480, 174, 0}),
      Both({400, 136, 0}, {480, 174, 0}),
      Both({430, 136, 0}, {440, 174, 0}),
      {{400, 136, 0}, {480, 174, 0}, {430, 144, 0}, {440, 146, 0}},
      Both({434, 144, 0}, {438, 146, 0}),
      Both({434, 144, 0}, {447, 146, 0}),
      Both({446, 136, 0}, {447, 174, 0}),
      {{400, 136, 220}, {480, 174, 225}, {420, 144, 222}, {450, 148, 225}},
      Both({400, 136, 0}, {470, 174, 0}),
      Both({430, 144, 0}, {432, 146, 0}),
      {{400, 136, 0}, {480, 174, 0}, {430, 144, 0}, {450, 148, 0}},
      Both({400, 136, 0}, {520, 174, 0}),
      Both({400, 136, 0}, {490, 174, 0}),
      {{400, 136, 0}, {480, 174, 0}, {403, 136, 0}, {470, 174, 0}},
      Both({400, 136, 220}, {520, 174, 225}),
      Both({420, 144, 0}, {450, 148, 0}),
      Both({430, 144, 0}, {440, 147, 0}),
      {{430, 136, 0}, {440, 174, 0}, {0, 136, 0}, {0, 174, 0}},
      {{400, 136, 220}, {480, 174, 225}, {420, 144, 222}, {450, 148, 225}},
  }};
  // The code indexes the table unchecked: raising kMaxBandCode needs a new row in expected.
  for (std::int16_t code = 0; code <= kMaxBandCode; ++code) {
    UseText(GetBandText(code));
    EXPECT_EQ(Current(), expected[code]) << "band code " << code;
  }
  // And back from a three-band code to a two-band one.
  UseText(GetBandText(0));
  EXPECT_EQ(Current(), expected[0]);
}

// Code 17 transmits on VHF only: "Off" stays as the range text, and both UHF transmit limits
// become 0, as its row above shows.
TEST_F(ModelBands, RangeTexts) {
  UseText(GetBandText(17));
  EXPECT_EQ(Model().BandRxRange[0], "430 - 440 MHz");
  EXPECT_EQ(Model().BandTxRange[0], "Off");
  EXPECT_EQ(Model().BandRxRange[1], "136 - 174 MHz");
  EXPECT_EQ(Model().BandTxRange[1], "136 - 174 MHz");
  EXPECT_EQ(Model().BandRxRange[2], "");

  // Parses one band's text straight into place 2. The missing blank in "148MHz" is kept in the
  // range text and does not disturb the number.
  ParseBandRange("Rx(136 - 174 MHz) Tx(144 - 148MHz)", 2);
  EXPECT_EQ(Model().BandTxRange[2], "144 - 148MHz");
  EXPECT_EQ(Model().BandTxLow[2], 144);
  EXPECT_EQ(Model().BandTxHigh[2], 148);
}

TEST_F(ModelBands, BandsTheTextDoesNotNameAllowNothing) {
  // Fills all three places first, so limits that the next text fails to clear would be seen.
  UseText(GetBandText(7));
  UseText("VHF{136 - 174 MHz}");
  EXPECT_EQ(Current(), Both({0, 136, 0}, {0, 174, 0}));
  UseText(GetBandText(19));  // an unknown band code
  EXPECT_EQ(Current(), Both({0, 0, 0}, {0, 0, 0}));
}

}  // namespace
}  // namespace tz
