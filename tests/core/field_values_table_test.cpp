// The statement of every field's values against the table written apart from it
// (field_values_table.h): each stated field has a row there and each row a stated field, and
// both give the field the same values, so that a range widened or cut in the statement shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/field_values.h"
#include "core/records/alert_records.h"
#include "core/records/aprs_record.h"
#include "core/records/channel_records.h"
#include "core/records/contact_records.h"
#include "core/records/settings_records.h"
#include "core/records/signalling_records.h"
#include "tests/core/field_values_table.h"

namespace tz {
namespace {

using test::WrittenRow;
using test::WrittenValues;

// Ties a record's name to its stated rows. Record is matched as text against the table's own
// Record column, so both spellings must agree exactly; Rows is only a view and owns nothing.
struct Statement {
  std::string_view Record;
  std::span<const StatedField> Rows;
};

// Both tests walk this list, so a record has to be entered here to be checked. If it is left out
// while the table has rows for it, the second test says it has no statement. Three entries take
// their rows from a function of their own instead of StatementOf.
std::vector<Statement> Statements() {
  return {
      {"ChannelData", StatementOf<ChannelData>()},   {"zones", StatementOf<zones>()},
      {"ScanList", StatementOf<ScanList>()},         {"Wander_Channel", StatementOf<Wander_Channel>()},
      {"Cur_RomaZones", StatementOf<Cur_RomaZones>()}, {"Fmdata", StatementOf<Fmdata>()},
      {"AmChannelData", StatementOf<AmChannelData>()}, {"ZoneBarData", StatementOf<ZoneBarData>()},
      {"SelfCodeData", StatementOf<SelfCodeData>()}, {"Contacts", StatementOf<Contacts>()},
      {"DigitContacts", DigitContactStatement()},    {"CommunicationUnit", StatementOf<CommunicationUnit>()},
      {"GroupCallS_64", StatementOf<GroupCallS_64>()}, {"SMSData", StatementOf<SMSData>()},
      {"EMG_Code32s", StatementOf<EMG_Code32s>()},   {"emg_codes", StatementOf<emg_codes>()},
      {"Arc4KeyData", StatementOf<Arc4KeyData>()},   {"Tone5Data", StatementOf<Tone5Data>()},
      {"DTMFData", StatementOf<DTMFData>()},         {"Tone2Data", StatementOf<Tone2Data>()},
      {"Tone2_Decode", StatementOf<Tone2_Decode>()}, {"option", StatementOf<option>()},
      {"Optional_Ex", StatementOf<Optional_Ex>()},   {"Opt_ToneTip", StatementOf<Opt_ToneTip>()},
      {"Talk_Alias", StatementOf<Talk_Alias>()},     {"alert_Information", StatementOf<alert_Information>()},
      {"OneKeyData", StatementOf<OneKeyData>()},     {"APRS_Information", StatementOf<APRS_Information>()},
      {"GpsExampleText", GpsTextStatement()},        {"AutoRepFreqs", AutoRepOffsetStatement()},
  };
}

// Plain search that gives the first row matching both names, or null. The pointer leads into the
// table itself, so WrittenTable() must hand out rows that outlive this call.
const WrittenRow* WrittenFor(std::string_view record, std::string_view field) {
  for (const WrittenRow& row : test::WrittenTable())
    if (row.Record == record && row.Field == field) return &row;
  return nullptr;
}

// Where two whole-number sets differ, as "v: stated in / written out"; empty when they agree.
// Every value from below the lower of both ends to above the higher is asked; a span past a
// few hundred thousand values is asked at the ends of each run of either and one either side.
std::string WholeDifference(const FieldValues& stated, const WrittenValues& written) {
  // Gathers the points where either set can begin or end: the outer values, each written run's two
  // ends, the fresh-start value and the list's entries. Starting with two values, it is never
  // empty, so the minimum and maximum below exist.
  std::vector<std::int64_t> ends = {stated.Least(), stated.Most()};
  for (const auto& [first, last] : written.Runs) ends.insert(ends.end(), {first, last});
  if (stated.HasFresh) ends.push_back(stated.Fresh);
  for (std::uint16_t i = 0; i < stated.ListSize; ++i) ends.push_back(stated.List[i]);
  // A list has already added its entries above; without one, the set is a range and its own two
  // ends are added here.
  if (stated.ListSize == 0) ends.insert(ends.end(), {stated.Lo, stated.Hi});
  const auto [low, high] = std::minmax_element(ends.begin(), ends.end());
  std::vector<std::int64_t> asked;
  // For 1 .. 30 on both sides this asks -1 to 32, so gaps inside are seen as well as the ends. At
  // the limit it asks 300005 values.
  if (*high - *low <= 300000) {
    for (std::int64_t v = *low - 2; v <= *high + 2; ++v) asked.push_back(v);
  } else {
    // In a wide span membership is asked only around the gathered ends. If 1 .. 1000000 is stated
    // and 1 .. 999999 written, 1000000 is asked and only the statement holds it.
    for (const std::int64_t e : ends)
      for (std::int64_t d = -1; d <= 1; ++d) asked.push_back(e + d);
  }
  // Stops at the first value the two sides answer differently, so one message may stand for a
  // whole run of them.
  for (const std::int64_t v : asked)
    if (stated.Holds(v) != written.Holds(v))
      return std::to_string(v) + (stated.Holds(v) ? " is stated but not written" : " is written but not stated");
  return "";
}

// An empty result means agreement, which is what the first test expects; any other text is the
// failure message. The forms are compared first because each case below reads only the members
// that belong to its form.
std::string Difference(const StatedField& row, const WrittenValues& written) {
  const FieldValues& v = row.Values;
  if (v.Kind != written.Form) return "a value of another form";
  switch (v.Kind) {
    case FieldValues::Form::Whole: return WholeDifference(v, written);
    case FieldValues::Form::Decimal: {
      // The table can write only one extra value for a decimal, 0, through OrZero. A fresh-start
      // value other than 0 therefore counts as a difference whatever OrZero says.
      const bool zero = v.HasFresh && v.Fresh == 0;
      // The bounds may differ by up to 1e-9. The message shows six decimals, so bounds 1e-8 apart
      // fail although both print the same.
      if (std::abs(v.DecimalLo - written.Low) > 1e-9 || std::abs(v.DecimalHi - written.High) > 1e-9)
        return "stated " + std::to_string(v.DecimalLo) + " .. " + std::to_string(v.DecimalHi) + ", written " +
               std::to_string(written.Low) + " .. " + std::to_string(written.High);
      if (zero != written.OrZero || (v.HasFresh && v.Fresh != 0)) return "0 stated and written differently";
      return "";
    }
    case FieldValues::Form::Text:
      if (v.Chars != written.Chars) return "other characters";
      if (v.MaxLength != written.Length)
        return "stated " + std::to_string(v.MaxLength) + " bytes, written " + std::to_string(written.Length);
      return "";
  }
  // Reached only by a form without a case above, and it reports agreement; a new form needs its
  // own case to be compared at all.
  return "";
}

TEST(FieldValuesTable, EveryStatedFieldHoldsWhatTheTableWrittenApartGivesIt) {
  for (const Statement& s : Statements())
    for (const StatedField& row : s.Rows) {
      const WrittenRow* written = WrittenFor(s.Record, row.Name);
      // A missing row is reported and skipped, not asserted, so the remaining fields are still
      // compared and the null pointer is not read.
      if (written == nullptr) {
        ADD_FAILURE() << s.Record << "." << row.Name << " is stated but has no row in the table";
        continue;
      }
      const std::string d = Difference(row, written->Values);
      EXPECT_EQ(d, "") << s.Record << "." << row.Name;
    }
}

TEST(FieldValuesTable, EveryRowOfTheTableIsAStatedField) {
  // Kept in one variable because the iterator found below points into it and must be compared with
  // the end of the same vector.
  const std::vector<Statement> statements = Statements();
  std::set<std::pair<std::string_view, std::string_view>> seen;
  for (const WrittenRow& row : test::WrittenTable()) {
    // WrittenFor gives only the first of two equal rows, so a second one would never be compared
    // with the statement.
    EXPECT_TRUE(seen.insert({row.Record, row.Field}).second) << row.Record << "." << row.Field << " is written twice";
    const auto s = std::find_if(statements.begin(), statements.end(), [&](const Statement& st) { return st.Record == row.Record; });
    // Must end the test here, since the next line reads through the iterator.
    ASSERT_NE(s, statements.end()) << row.Record << " has no statement";
    const bool stated = std::any_of(s->Rows.begin(), s->Rows.end(), [&](const StatedField& f) { return f.Name == row.Field; });
    EXPECT_TRUE(stated) << row.Record << "." << row.Field << " is written in the table but not stated";
  }
}

}  // namespace
}  // namespace tz
