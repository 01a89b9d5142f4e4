// Fields reached by their names, array elements among them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/field_by_name.h"
#include "core/records/aprs_record.h"

namespace tz::test {
namespace {

// Writes number fields of a record through names given as text, then checks the struct members
// directly. Setting element 3 must leave element 2 at zero, which catches a wrong offset.
TEST(FieldByName, NumbersAndArrayElementsByName) {
  APRS_Information r{};
  NumberField<APRS_Information>("DigiUpChan[3]").Set(r, 4001);
  NumberField<APRS_Information>("DigiAprsSlot[7]").Set(r, 2);
  NumberField<APRS_Information>("AprsFreq[0]").Set(r, 144.39);
  NumberField<APRS_Information>("AprsTxDelay").Set(r, 12);
  EXPECT_EQ(r.DigiUpChan[3], 4001);
  EXPECT_EQ(r.DigiUpChan[2], 0);
  EXPECT_EQ(r.DigiAprsSlot[7], 2);
  EXPECT_DOUBLE_EQ(r.AprsFreq[0], 144.39);
  EXPECT_EQ(NumberField<APRS_Information>("DigiUpChan[3]").GetInt(r), 4001);
  EXPECT_EQ(r.AprsTxDelay, 12);
  // The constructor itself rejects a bad name, before a record is involved: an array needs an
  // index within its bounds, and a single value takes none.
  for (const char* wrong : {"DigiUpChan[8]", "DigiUpChan", "AprsTxDelay[0]", "DigiUpChan[]", "DigiUpChan[x]",
                            "AprsCallFilter[0]", "Nothing"})
    EXPECT_THROW(NumberField<APRS_Information>{wrong}, std::invalid_argument) << wrong;
}

}  // namespace
}  // namespace tz::test
