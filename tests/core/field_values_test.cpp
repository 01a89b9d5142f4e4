// The statement of every field's values: what a value inside is, the value inside nearest to
// one outside, and the codeplugs the program makes itself, which must lie inside it.
#include "core/field_values.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/value_place.h"
#include "platform/codepage.h"
#include "tests/common/test_support.h"

namespace tz {
namespace {

constexpr std::array<std::int32_t, 4> kSteps = {0, 5, 6, 20};

TEST(FieldValues, ANumberOutsideIsTakenToTheNearestValueInside) {
  struct Case {
    const char* what;
    FieldValues values;
    std::int64_t value;
    bool inside;
    std::int64_t nearest;
  };
  const Case cases[] = {
      {"below a range", Range(1, 30), 0, false, 1},
      {"the lowest of a range", Range(1, 30), 1, true, 1},
      {"the highest of a range", Range(1, 30), 30, true, 30},
      {"above a range", Range(1, 30), 31, false, 30},
      {"far above a range", Range(1, 30), 65535, false, 30},
      {"a fresh-start value below a range", Range(1, 30).OrFresh(0), 0, true, 0},
      {"below a fresh-start value below a range", Range(1, 30).OrFresh(0), -1, false, 0},
      {"a gap of a list, nearer its lower side", Listed(kSteps), 12, false, 6},
      {"a gap of a list, equally near both sides", Listed(kSteps), 13, false, 6},
      {"a gap of a list, nearer its upper side", Listed(kSteps), 14, false, 20},
      {"a listed value", Listed(kSteps), 5, true, 5},
      {"past a list", Listed(kSteps), 255, false, 20},
      {"a fresh-start value nearer than the list", Listed(kSteps).OrFresh(100), 90, false, 100},
      {"a switch", Flag(), 2, false, 1},
      {"three bits", Bits(3), 8, false, 7},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(k.values.Holds(k.value), k.inside);
    EXPECT_EQ(k.values.Nearest(k.value), k.nearest);
  }
}

// A record of the test's own, stated like the program's records.
struct StatedSample {
  std::uint8_t Kind;
  std::int16_t Level;
  std::array<std::uint8_t, 3> Keys;
  FixedText<8> Code;
  FixedText<6> Pin;
  float Tone;
};

}  // namespace

template <> struct RecordFields<StatedSample> {
  static constexpr auto list = FieldList(TZ_FIELD(StatedSample, Kind), TZ_FIELD(StatedSample, Level), TZ_FIELD(StatedSample, Keys),
                                         TZ_FIELD(StatedSample, Code), TZ_FIELD(StatedSample, Pin), TZ_FIELD(StatedSample, Tone));
};
TZ_STATEMENT(StatedSample, {
    {"Kind", Range(1, 4).OrFresh(0)},
    {"Level", Range(-5, 5)},
    {"Keys[1]", Flag()},
    {"Keys", Bits(2)},
    {"Code", TextValues(TextChars::Dtmf, 6)},
    {"Pin", TextValues(TextChars::Digits, 6)},
    {"Tone", DecimalRange(67.0, 254.1)},
})

namespace {

TEST(FieldValues, EveryStatedFieldOfARecordOutsideItsValuesIsFoundWithTheValueItTakes) {
  ASSERT_TRUE(SetDataCodePage(936));
  StatedSample s{};
  s.Kind = 0;  // the fresh-start value
  s.Level = -6;
  s.Keys = {3, 1, 4};  // the second entry stated on its own, the others by the whole array
  s.Code.AssignEnded(CpText::OfBytes(std::string_view("12*#ab-D9")));
  s.Pin.AssignEnded(CpText::OfBytes(std::string_view("PW\xD6\xD0" "12")));
  s.Tone = 300.0f;
  std::vector<std::string> found;
  for (const OutsideValue& v : OutsideStatement(s)) {
    const TakenValue t = TakenInside(*v.Row, v.At);
    found.push_back(std::string(v.Row->Name) + "#" + std::to_string(v.Entry) + ": " + t.From + " -> " + t.To);
  }
  EXPECT_EQ(found, (std::vector<std::string>{
                       "Level#0: -6 -> -5",
                       "Keys#2: 4 -> 3",
                       // A letter the set holds as a capital is taken as its capital, any other
                       // character dropped, then the text is cut to its length.
                       "Code#0: 12*#ab-D -> 12*#AB",
                       "Pin#0: PW\xE4\xB8\xAD" "12 -> 12",
                       "Tone#0: 300 -> 254.1",
                   }));
  // The row stated for one entry holds for it alone: 1 is a switch's, 3 is two bits'.
  s = StatedSample{};
  s.Kind = 1;
  s.Tone = 100.0f;
  s.Keys = {3, 2, 3};
  const auto outside = OutsideStatement(s);
  ASSERT_EQ(outside.size(), 1u);
  EXPECT_EQ(outside[0].Row->Name, "Keys[1]");
}

TEST(FieldValues, AValueTakenIsStoredInTheFieldsOwnForm) {
  ASSERT_TRUE(SetDataCodePage(936));
  StatedSample s{};
  s.Level = 300;
  s.Code.AssignEnded(CpText::OfBytes(std::string_view("1234567A")));
  for (const OutsideValue& v : OutsideStatement(s)) TakenInside(*v.Row, v.At).Take(const_cast<void*>(v.At));
  EXPECT_EQ(s.Level, 5);
  EXPECT_EQ(s.Code.Raw().Bytes(), std::string_view("123456\0 ", 8));
  EXPECT_TRUE(OutsideStatement(s).empty());
}

TEST(FieldValues, AFieldsValuesAreFoundByItsNameOrItsMember) {
  ASSERT_NE(StatedValuesOf(&StatedSample::Level), nullptr);
  EXPECT_EQ(StatedValuesOf(&StatedSample::Level)->Most(), 5);
  EXPECT_EQ(StatedValues<StatedSample>("Level"), StatedValuesOf(&StatedSample::Level));
  // An entry stated on its own, and the others by the row of the whole array.
  EXPECT_EQ(StatedValues<StatedSample>("Keys[1]")->Most(), 1);
  EXPECT_EQ(StatedValues<StatedSample>("Keys[2]")->Most(), 3);
  EXPECT_EQ(StatedValuesOf(&StatedSample::Tone)->Kind, FieldValues::Form::Decimal);
  EXPECT_EQ(StatedValues<StatedSample>("Nothing"), nullptr);
}

TEST(FieldValues, TheCodeplugsTheProgramMakesLieInsideTheStatement) {
  // A new codeplug, as start-up and New make it.
  ASSERT_TRUE(InitAllData());
  EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
  for (const TakenValue& t : TakeOutsideStatement(Live())) ADD_FAILURE() << TakenValueLine(Live(), t);
}

}  // namespace
}  // namespace tz
