// Every stated field through the open of this model's file: a file written by the test's own
// builder with each field at an end of its statement, one past it, and its storage's extremes.
// What the file carries inside the statement opens as it is; anything else opens as the
// nearest value inside and is listed with its place, the value in the file and the value
// taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/defaults.h"
#include "core/field_values.h"
#include "core/file_image.h"
#include "core/value_place.h"
#include "tests/common/statement_walk.h"
#include "tests/files/open_fixture.h"

namespace tz {
namespace {

using test::Probe;
using test::StatedPlace;

// Which of a field's values a file gives it: the same kind for every field at once, so that
// one file tries each kind for every field.
enum class Pick { Least, Most, BelowLeast, AboveMost, StorageLeast, StorageMost };

std::optional<std::int64_t> Picked(const StatedField& row, Pick pick) {
  const FieldValues& v = row.Values;
  std::int64_t x = 0;
  switch (pick) {
    case Pick::Least: x = v.Least(); break;
    case Pick::Most: x = v.Most(); break;
    case Pick::BelowLeast: x = v.Least() - 1; break;
    case Pick::AboveMost: x = v.Most() + 1; break;
    case Pick::StorageLeast: x = test::StorageLeast(row.Spot.Kind); break;
    case Pick::StorageMost: x = test::StorageMost(row.Spot.Kind); break;
  }
  if (x < test::StorageLeast(row.Spot.Kind) || x > test::StorageMost(row.Spot.Kind)) return std::nullopt;
  // The file keeps a 32-bit number from 0 to 2^31 - 1; one past it is no value but a file that
  // cannot be read, refused as such.
  if (row.Spot.Kind == Storage::I32 && x < 0) return std::nullopt;
  // A 16-bit field whose values are none of them negative goes as a byte or as a word from 0
  // to 32767; a word past it is no value but a file that cannot be read, refused as such.
  if (row.Spot.Kind == Storage::I16 && x < 0 && row.Values.Least() >= 0) return std::nullopt;
  return x;
}

using StatementOpenSweep = test::OpenOverSweepBase;

TEST_F(StatementOpenSweep, AFileOpensWithEveryFieldInsideItsStatementAndListsWhatItTook) {
  const std::vector<StatedPlace> places = test::StatedPlaces();
  const auto base = std::make_unique<Codeplug>(Live());
  const int version = 1054;
  // What each file put in each field and what the stream reader took of it, file by file.
  std::vector<std::vector<std::int64_t>> puts, carrieds;
  for (const Pick pick : {Pick::Least, Pick::Most, Pick::BelowLeast, Pick::AboveMost, Pick::StorageLeast,
                          Pick::StorageMost}) {
    SCOPED_TRACE(static_cast<int>(pick));
    auto file = std::make_unique<Codeplug>(*base);
    for (const StatedPlace& p : places)
      if (p.Whole())
        if (const auto x = Picked(*p.Row, pick)) test::SetWhole(p, *file, *x);
    const std::vector<std::uint8_t> stream = test::BuildStream(*file, {.version = version});
    // What the file carries of each field, as the stream reader takes it.
    ASSERT_TRUE(test::ReadStream(stream, version));
    std::vector<std::int64_t> carried;
    for (const StatedPlace& p : places) carried.push_back(p.Whole() ? test::WholeOf(p, File()) : 0);
    std::vector<std::int64_t> put;
    for (const StatedPlace& p : places) put.push_back(p.Whole() ? test::WholeOf(p, *file) : 0);
    puts.push_back(put);
    carrieds.push_back(carried);
    GetCurAllData();

    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(test::BuildContainer(stream, version))) << testing::PrintToString(Shown());
    EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{"Load File OK"});
    const std::vector<std::string> lines = test::ShownChangeLines();
    std::size_t listed = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
      const StatedPlace& p = places[i];
      if (!p.Whole()) continue;
      SCOPED_TRACE(p.Where + " carried as " + std::to_string(carried[i]));
      const std::int64_t taken = p.Row->Values.Nearest(carried[i]);
      EXPECT_EQ(test::WholeOf(p, Live()), taken);
      if (taken == carried[i]) continue;
      const auto place = PlaceOf(Live(), {p.At(Live()), p.Row->Spot.Size});
      ASSERT_TRUE(place.has_value());
      const std::string line =
          PlaceText(*place) + ": " + std::to_string(carried[i]) + " -> " + std::to_string(taken);
      EXPECT_TRUE(std::find(lines.begin(), lines.end(), line) != lines.end())
          << line << " is not among " << testing::PrintToString(lines);
      ++listed;
    }
    // Nothing else is listed: the file holds nothing else outside a statement.
    EXPECT_EQ(lines.size(), listed) << testing::PrintToString(lines);
    EXPECT_FALSE(FirstOutsideStatement(Live()).has_value());
  }
  // The reader takes a field the file carries as the file holds it, whatever the value: taking
  // it into the statement is the open's, which lists it. (Every row of the stream holds a
  // byte at the least; a field whose value no file changes is one the file does not carry.)
  for (std::size_t i = 0; i < places.size(); ++i) {
    if (!places[i].Whole()) continue;
    const bool fileCarries = std::any_of(carrieds.begin(), carrieds.end(),
                                         [&](const auto& c) { return c[i] != carrieds.front()[i]; });
    if (!fileCarries) continue;
    for (std::size_t f = 0; f < puts.size(); ++f)
      if (puts[f][i] >= 0 && puts[f][i] <= 255)
        EXPECT_EQ(carrieds[f][i], puts[f][i]) << places[i].Where << ": the file holds " << puts[f][i];
  }
}

}  // namespace
}  // namespace tz
