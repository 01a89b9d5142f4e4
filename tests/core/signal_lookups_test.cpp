/*
 * Checks how a stored signalling code number is turned into one that can be used, and how tone
 * standards convert between code and name. The Valid lookups take a zero-based index and fall back
 * to another entry, while the IfUsed lookups take a one-based number and answer 0 for none. The
 * tests mark entries in the live radio data as in use and then query both families.
 */
#include "core/signal_lookups.h"

#include <gtest/gtest.h>

#include "tests/core/services_fixture.h"

namespace tz {
namespace {

class SignalLookupsTest : public test::ServicesTest {
 protected:
  static RadioData& Radio() { return Live().RadioData; }
};

TEST_F(SignalLookupsTest, ValidFamilyKeepsOrTakesTheFirstCodeInUse) {
  auto& five = Radio().Tone5Data.Tone5Info;
  five[2].Valid = 1;  // entry 3
  five[6].Valid = 1;  // entry 7
  // Entry 4 is not in use, so the first one in use, 2, is taken. The second argument counts only
  // when no entry is in use.
  EXPECT_EQ(ValidFiveToneIndex(4, 0), 2);
  EXPECT_EQ(ValidFiveToneIndex(6, 0), 6);
  EXPECT_EQ(ValidFiveToneIndex(32767, 0), 2);
  EXPECT_EQ(ValidFiveToneIndex(-5, 0), 2);

  EXPECT_EQ(ValidTwoToneIndex(-1, 0), 0);  // none in use: the fallback
  EXPECT_EQ(ValidTwoToneIndex(3, 9), 9);
  Radio().Tone2Data.tone2inf[0].Valid = 1;
  EXPECT_EQ(ValidTwoToneIndex(-1, 0), 0);
  EXPECT_EQ(ValidTwoToneIndex(24, 9), 0);

  EXPECT_EQ(ValidDtmfIndex(15, 7), 7);
  Radio().DTMFData.DTMFEncInfo[15].Length = 4;
  EXPECT_EQ(ValidDtmfIndex(15, 0), 15);
  EXPECT_EQ(ValidDtmfIndex(2, 0), 15);
}

TEST_F(SignalLookupsTest, IfUsedFamilyReturnsTheNumberOrNone) {
  Radio().Tone5Data.Tone5Info[0].Valid = 1;
  Radio().Tone5Data.Tone5Info[99].Valid = 1;
  Radio().Tone2Data.tone2inf[23].Valid = 1;
  // For DTMF the length decides whether a code is in use, not its digits.
  Radio().DTMFData.DTMFEncInfo[0].Code.Assign("123");  // digits but no length: not in use
  struct Case {
    std::int16_t (*lookup)(std::int16_t);
    std::int16_t number;
    std::int16_t result;
  } cases[] = {
      {FiveToneIndexIfUsed, 0, 0},   {FiveToneIndexIfUsed, 1, 1},  {FiveToneIndexIfUsed, 100, 100},
      {FiveToneIndexIfUsed, 101, 0}, {FiveToneIndexIfUsed, 2, 0},  {TwoToneIndexIfUsed, 24, 24},
      {TwoToneIndexIfUsed, 25, 0},   {TwoToneIndexIfUsed, -1, 0},  {DtmfIndexIfUsed, 1, 0},
      {DtmfIndexIfUsed, 16, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lookup(c.number), c.result) << c.number;
  Radio().DTMFData.DTMFEncInfo[15].Length = 2;
  Radio().DTMFData.DTMFEncInfo[0].Length = 3;
  EXPECT_EQ(DtmfIndexIfUsed(16), 16);
  EXPECT_EQ(DtmfIndexIfUsed(1), 1);  // number 1 is DTMF code 0
}

TEST_F(SignalLookupsTest, EveryStandardNameConvertsBothWays) {
  const char* names[] = {"ZVEI1", "ZVEI2", "ZVEI3", "PZVEI", "DZVEI",       "PDZVEI", "CCIR1", "CCIR2",
                         "PCCIR", "EEA",   "EURO SIGNAL", "NATEL", "MODAT", "CCITT",  "EIA",   "User Defined"};
  for (std::int16_t code = 0; code < 16; ++code) {
    EXPECT_EQ(ToneStandardName(code), names[code]);
    EXPECT_EQ(ToneStandardFromName(ToneStandardName(code)), code);
  }
  // An unknown code gives an empty name, which converts back to 0, so only codes 0 to 15 survive
  // both directions.
  EXPECT_EQ(ToneStandardName(16), "");
  EXPECT_EQ(ToneStandardName(-1), "");
  // Trailing blanks are ignored, but case and leading blanks count. A name not found gives 0, the
  // same answer as ZVEI1.
  EXPECT_EQ(ToneStandardFromName("CCIR1   "), 6);
  EXPECT_EQ(ToneStandardFromName("ccir1"), 0);
  EXPECT_EQ(ToneStandardFromName(" CCIR1"), 0);
  EXPECT_EQ(ToneStandardFromName("Unknown"), 0);
  EXPECT_EQ(ToneStandardFromName(""), 0);
}

// The user standard's name comes from language text 3102, so an empty text there matches the empty
// name and gives 15 instead of 0.
TEST(SignalLookups, AnEmptyUserStandardTextMakesTheEmptyNameTheUserStandard) {
  test::LangFixture lang("[OTHER]\n3102=\n");
  EXPECT_EQ(ToneStandardFromName(""), 15);
}

}  // namespace
}  // namespace tz
