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

  // The file of the base with the cases of `round` in it, opened: true when it opened.
  bool OpenRound(const std::vector<const test::RefCase*>& round, std::string& names) {
    auto cp = std::make_unique<Codeplug>(*base_);
    names = test::PutRefRound(*cp, round);
    test::TestPrompt().Reset();
    return Open(test::BuildContainer(test::BuildStream(*cp), 1054));
  }

  // The working data saved and opened again, which takes and lists nothing.
  void SaveAndReopen() {
    CurrentFile().CurFileName = (dir_ / "taken.rdt").string();
    ASSERT_TRUE(SaveCurrentFile());
    test::TestPrompt().Reset();
    ASSERT_TRUE(Load_FileData(CurrentFile().CurFileName, LoadMode::MakeWorking, LoadNotice::Show));
    EXPECT_EQ(Shown(), std::vector<std::string>{"Load File OK"});
  }

  std::unique_ptr<Codeplug> base_;
};

TEST_F(ReferenceOpen, AFileHoldingWhatEachRowLetsStandOpensAsItIs) {
  const std::vector<test::RefCase> cases = test::AllowedRefCases();
  for (const auto& round : test::RefRounds(cases)) {
    std::string names;
    const bool open = OpenRound(round, names);
    SCOPED_TRACE(names);
    ASSERT_TRUE(open) << testing::PrintToString(Shown());
    EXPECT_EQ(Shown(), std::vector<std::string>{"Load File OK"});
    for (const test::RefCase* c : round) EXPECT_EQ(test::RefCaseValues(Live(), *c), c->Taken) << test::RefCaseName(*c);
  }
}

TEST_F(ReferenceOpen, AFileHoldingWhatARowDoesNotLetStandOpensAsTheRowTakesItListed) {
  const std::vector<test::RefCase> cases = test::RefusedRefCases();
  for (const auto& round : test::RefRounds(cases)) {
    std::string names;
    const bool open = OpenRound(round, names);
    SCOPED_TRACE(names);
    ASSERT_TRUE(open) << testing::PrintToString(Shown());
    EXPECT_EQ(test::ShownBesideChanges(), std::vector<std::string>{"Load File OK"});
    const std::vector<std::string> lines = test::ShownChangeLines();
    for (const test::RefCase* c : round) {
      SCOPED_TRACE(test::RefCaseName(*c));
      EXPECT_EQ(test::RefCaseValues(Live(), *c), c->Taken);
      const std::string line = test::RefCaseLine(Live(), *c);
      EXPECT_TRUE(std::find(lines.begin(), lines.end(), line) != lines.end())
          << line << " is not among " << testing::PrintToString(lines);
    }
    EXPECT_EQ(lines.size(), round.size()) << testing::PrintToString(lines);
    EXPECT_FALSE(FirstOutsideReference(Live()).has_value());
    // What opened is what a save and a reopen give, with nothing more to take.
    const auto opened = std::make_unique<Codeplug>(Live());
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
    for (const test::RefCase* c : round) EXPECT_EQ(test::RefCaseValues(Live(), *c), c->Taken) << test::RefCaseName(*c);
    Live() = *opened;
  }
}

// Members the radio's read does not give back leave their zone, they alone: the zone of four
// keeps its other two in their order, the zone left without any leaves use and the settings
// that named it follow, each change listed; a save and a reopen then take nothing more.
TEST_F(ReferenceOpen, MembersPastTheRadioLeaveTheirZoneAloneAndAZoneLeftWithoutLeavesUse) {
  auto cp = std::make_unique<Codeplug>(*base_);
  test::PutZonesLosingMembers(*cp);
  test::TestPrompt().Reset();
  ASSERT_TRUE(Open(test::BuildContainer(test::BuildStream(*cp), 1054))) << testing::PrintToString(Shown());
  // The zone left without members is said by its name, not by its use flag.
  EXPECT_EQ(test::ShownRecordLines(), std::vector<std::string>{test::ZoneLeftUseLine(*cp)});
  EXPECT_EQ(test::ShownBesideChanges().back(), "Load File OK");
  test::ExpectZonesLosingMembersTaken(Live(), test::ShownChangeLines(), true);
  EXPECT_FALSE(FirstOutsideReference(Live()).has_value());
  const auto opened = std::make_unique<Codeplug>(Live());
  ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
  EXPECT_EQ(test::AllReferences(Live()), test::AllReferences(*opened));
}

}  // namespace
}  // namespace tz
