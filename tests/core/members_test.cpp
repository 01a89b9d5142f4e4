#include "core/members.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/core/services_fixture.h"

namespace tz {
namespace {

TEST(DedupAndCompact, KeepsTheFirstOccurrenceInOrder) {
  struct Case {
    std::vector<std::int16_t> members;
    std::int16_t count;
    std::vector<std::int16_t> kept;
  } cases[] = {
      {{7, 8, 7, 9, 8, 10}, 6, {7, 8, 9, 10}},
      {{1, 2, 3}, 3, {1, 2, 3}},
      {{5, 5, 5}, 3, {5}},
      {{4, 9}, 0, {}},
      {{4, 9}, 1, {4}},
      {{-1, 9}, 1, {}},
      {{-1, -1, -1}, 3, {}},
      {{3, -1, 3, 2}, 4, {3, 2}},
  };
  for (Case& c : cases) {
    std::vector<std::int16_t> m = c.members;
    std::int16_t count = c.count;
    DedupAndCompact(count, m);
    EXPECT_EQ(std::vector<std::int16_t>(m.begin(), m.begin() + count), c.kept);
    for (std::size_t p = count; p < static_cast<std::size_t>(c.count); ++p) EXPECT_LT(m[p], 0);
  }
}

TEST(DedupAndCompact, LeavesEntriesPastTheCountAndCapsADamagedCount) {
  std::vector<std::int16_t> m = {1, 1, 2, 2};
  std::int16_t count = 2;
  DedupAndCompact(count, m);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(m[2], 2);
  EXPECT_EQ(m[3], 2);

  std::vector<std::int16_t> small = {6, 6, 7};
  std::int16_t big = 300;
  DedupAndCompact(big, small);
  EXPECT_EQ(big, 2);
  EXPECT_EQ(small[0], 6);
  EXPECT_EQ(small[1], 7);
}

// The whole list afterwards, the entries past the new count included: files and the radio
// keep whole member arrays, so a repeated negative member becomes -1 there as before, and the
// first and last member numbers are told apart like any other.
TEST(DedupAndCompact, LeavesTheWholeListAsBefore) {
  std::vector<std::int16_t> m = {-5, 3, -5, 32767, 0, 32767, 0};
  std::int16_t count = 7;
  DedupAndCompact(count, m);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(m, (std::vector<std::int16_t>{3, 32767, 0, -5, -1, -1, -1}));
}

class MembersTest : public test::ServicesTest {};

TEST_F(MembersTest, RemoveDuplicateMembersCleansZonesAndScanListsInUse) {
  zones& used = Zone(0, "Z", {4, 4, 5});
  zones& unused = Zone(1, "U", {4, 4});
  unused.Valid = 0;
  ScanList& scan = Scan(0, "S", {1, 2, 1});
  zones& allGone = Zone(2, "X", {-1, -1});
  RemoveDuplicateMembers();
  EXPECT_EQ(Members(used), (std::vector<std::int16_t>{4, 5}));
  EXPECT_EQ(unused.CH_Count, 2);
  EXPECT_EQ(Members(scan), (std::vector<std::int16_t>{1, 2}));
  EXPECT_EQ(allGone.CH_Count, 0);
  EXPECT_EQ(allGone.Valid, 1);  // a zone left without members stays in use
}

TEST_F(MembersTest, EmptyListChecksAndTheWriteRefusal) {
  EXPECT_TRUE(IsSelfCodeListEmpty());
  EXPECT_TRUE(IsContactListEmpty());
  EXPECT_TRUE(IsZoneListEmpty());
  EXPECT_TRUE(IsRoamZoneListEmpty());
  // The radio IDs are tested first, even when the contacts are empty too.
  EXPECT_FALSE(CheckListsForWrite());
  ASSERT_EQ(test::TestPrompt().shown.size(), 1u);
  EXPECT_EQ(test::TestPrompt().shown[0].text, "Radio ID List is empty.");

  RadioId(0, "R", 1);
  Contact(9999, "C", 1, 1);
  test::TestPrompt().Reset();
  EXPECT_FALSE(CheckListsForWrite());
  EXPECT_EQ(test::TestPrompt().shown.at(0).text, "Zone List is empty.");

  Zone(249, "Z", {0});
  RoamZone(63, "R", {});
  test::TestPrompt().Reset();
  EXPECT_TRUE(CheckListsForWrite());
  EXPECT_TRUE(test::TestPrompt().shown.empty());
  EXPECT_FALSE(IsRoamZoneListEmpty());
}

}  // namespace
}  // namespace tz
