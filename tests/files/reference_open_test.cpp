// Every reference through the open of this model's file: a file of the test's own builder
// holding each value a reference's row lets stand opens as it is and lists nothing; one
// holding a value its row does not let stand opens as the row takes it (as an import would
// settle it), listed with its place, the value in the file and the value taken, and a save and
// a reopen then give it back without a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/defaults.h"
#include "core/field_refs.h"
#include "core/value_place.h"
#include "tests/common/ref_walk.h"
#include "tests/files/open_fixture.h"

namespace tz {
namespace {

class ReferenceOpen : public test::OpenOverSample {
 protected:
  void SetUp() override {
    OpenOverSample::SetUp();
    ASSERT_TRUE(InitAllData());
    test::MakeRefBase(Live());
    GetCurAllData();
    base_ = std::make_unique<Codeplug>(Live());
  }

  // The file of the base with the cases of `round` in it.
  std::vector<std::uint8_t> FileOf(const std::vector<const test::RefCase*>& round, std::string& names) {
    auto cp = std::make_unique<Codeplug>(*base_);
    for (const test::RefCase* c : round) {
      test::PutRefCase(*cp, *c);
      names += test::RefCaseName(*c) + "; ";
    }
    return test::BuildContainer(test::BuildStream(*cp), 1054);
  }

  // The line the open lists for a refused case: its place (a member list's refused member)
  // and the value as the file held it and as it was taken.
  static std::string LineOf(const Codeplug& cp, const test::RefCase& c) {
    const RefRow& row = RefOf(c.Id);
    std::size_t entry = 0;
    std::string from = std::to_string(c.Put.front()), to = std::to_string(c.Taken.front());
    if (row.IsMembers()) {
      while (entry < c.Taken.size() && c.Put[entry] == c.Taken[entry]) ++entry;
      from = std::to_string(c.Put[entry]);
      to = "-1";
    }
    const std::optional<ValuePlace> place =
        PlaceOf(cp, {RefFieldAt(cp, row, test::WalkRecord(row), entry), row.Spot.Size});
    return (place ? PlaceText(*place) : std::string("?")) + ": " + from + " -> " + to;
  }

  std::unique_ptr<Codeplug> base_;
};

TEST_F(ReferenceOpen, AFileHoldingWhatEachRowLetsStandOpensAsItIs) {
  const std::vector<test::RefCase> cases = test::AllowedRefCases();
  for (const auto& round : test::RefRounds(cases)) {
    std::string names;
    const std::vector<std::uint8_t> file = FileOf(round, names);
    SCOPED_TRACE(names);
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(file)) << testing::PrintToString(Shown());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Load File OK"});
    for (const test::RefCase* c : round) EXPECT_EQ(test::RefCaseValues(Live(), *c), c->Taken) << test::RefCaseName(*c);
  }
}

TEST_F(ReferenceOpen, AFileHoldingWhatARowDoesNotLetStandOpensAsTheRowTakesItListed) {
  const std::vector<test::RefCase> cases = test::RefusedRefCases();
  for (const auto& round : test::RefRounds(cases)) {
    std::string names;
    const std::vector<std::uint8_t> file = FileOf(round, names);
    SCOPED_TRACE(names);
    test::TestPrompt().Reset();
    ASSERT_TRUE(Open(file)) << testing::PrintToString(Shown());
    EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{"Load File OK"});
    const std::vector<std::string> lines = test::ShownChangeLines();
    for (const test::RefCase* c : round) {
      SCOPED_TRACE(test::RefCaseName(*c));
      EXPECT_EQ(test::RefCaseValues(Live(), *c), c->Taken);
      const std::string line = LineOf(Live(), *c);
      EXPECT_TRUE(std::find(lines.begin(), lines.end(), line) != lines.end())
          << line << " is not among " << testing::PrintToString(lines);
    }
    EXPECT_EQ(lines.size(), round.size()) << testing::PrintToString(lines);
    EXPECT_FALSE(FirstOutsideReference(Live()).has_value());
    // What opened is what a save and a reopen give, with nothing more to take.
    const auto opened = std::make_unique<Codeplug>(Live());
    CurrentFile().CurFileName = (dir_ / "taken.rdt").string();
    ASSERT_TRUE(SaveCurrentFile());
    test::TestPrompt().Reset();
    ASSERT_TRUE(Load_FileData(CurrentFile().CurFileName, LoadMode::MakeWorking, LoadNotice::Show));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Load File OK"});
    for (const test::RefCase* c : round) EXPECT_EQ(test::RefCaseValues(Live(), *c), c->Taken) << test::RefCaseName(*c);
    Live() = *opened;
  }
}

}  // namespace
}  // namespace tz
