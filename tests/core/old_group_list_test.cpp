/*
 * Checks the conversion of an old group list record, with 14 member places, into the larger
 * GroupCallS_64, and the test that tells a new list header from an old one. Old() builds the
 * source record, and ConvertOldGroupList writes into a target the caller owns. The header test
 * depends on the language text loaded at that moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/old_group_list.h"
#include "tests/core/lang_fixture.h"
#include "tests/core/record_test_support.h"

namespace tz {
namespace {

TEST(OldGroupList, PackedLayout) {
  // The members end the record: 26 + 14 * 4 = 82.
  EXPECT_EQ(PackedSize<OldGroupList>(), 82u);
  test::ExpectOffsets<OldGroupList>({{"ID", 0}, {"Valid", 2}, {"G_Name", 4}, {"G_Count", 24}, {"G_Call", 26}});
  test::ExpectRoundTrip<OldGroupList>(5);
}

// Fills all the places whatever the count, so a conversion that ignored the count would carry over
// members it should not.
OldGroupList Old(std::int16_t count) {
  OldGroupList old{};
  old.ID = 12;
  old.Valid = 1;
  old.G_Count = count;
  for (int i = 0; i < kOldGroupListMemberCount; ++i) old.G_Call[i] = 100 + i;
  return old;
}

TEST(OldGroupList, ConvertsCountedMembersAndFillsTheRestWithMinusOne) {
  for (std::int16_t count : {0, 3, 14}) {
    SCOPED_TRACE(count);
    GroupCallS_64 r{};
    ConvertOldGroupList(Old(count), r);
    EXPECT_EQ(r.ID, 12);
    EXPECT_EQ(r.Valid, 1);
    EXPECT_EQ(r.G_Count, count);
    for (int i = 0; i < kGroupListMemberCount; ++i) EXPECT_EQ(r.G_Call[i], i < count ? 100 + i : -1) << i;
  }
}

TEST(OldGroupList, NameFollowedByNulsBecomesNameFollowedBySpaces) {
  OldGroupList old = Old(3);
  old.G_Call[0] = 5;
  old.G_Call[1] = 7;
  old.G_Call[2] = 9;
  old.G_Name.SetRaw("Fire\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0");
  GroupCallS_64 r{};
  ConvertOldGroupList(old, r);
  // The new name field is 35 bytes, 4 letters and 31 blanks; no NUL of the old name survives.
  EXPECT_EQ(r.G_Name.Raw().Bytes(), "Fire" + std::string(31, ' '));
  EXPECT_EQ((std::array<std::int32_t, 4>{r.G_Call[0], r.G_Call[1], r.G_Call[2], r.G_Call[3]}),
            (std::array<std::int32_t, 4>{5, 7, 9, -1}));
}

// The count is a value of the record read whole: past the 14 old places, or below 0, it stays as
// the file has it, with the members the places hold; the open cuts such a list and says so.
TEST(OldGroupList, ACountPastTheOldPlacesStaysWithTheMembersThePlacesHold) {
  for (std::int16_t count : {15, 64, 1000, -1}) {
    SCOPED_TRACE(count);
    GroupCallS_64 r{};
    // A stale value that the conversion has to overwrite.
    r.ID = 99;
    ConvertOldGroupList(Old(count), r);
    EXPECT_EQ(r.ID, 12);
    EXPECT_EQ(r.G_Count, count);
    // Count 15 gives members 100 to 113 and then -1; count -1 gives -1 in all places.
    for (int i = 0; i < kGroupListMemberCount; ++i)
      EXPECT_EQ(r.G_Call[i], i < count && i < kOldGroupListMemberCount ? 100 + i : -1) << i;
  }
}

TEST(OldGroupList, NewHeaderIsTheOneHoldingText11515) {
  {
    // The header only has to contain the text, alone or between other columns. Each block has its
    // own fixture, so the first language text is gone before the second loads.
    test::LangFixture f("[OTHER]\n11515=RX Group Name\n");
    EXPECT_TRUE(IsNewGroupListHeader("No.,RX Group Name,Member"));
    EXPECT_TRUE(IsNewGroupListHeader("RX Group Name"));
    EXPECT_FALSE(IsNewGroupListHeader("No.,Group Name,Member"));
    EXPECT_FALSE(IsNewGroupListHeader(""));
  }
  {
    test::LangFixture f("[OTHER]\n11516=other\n");  // no text 11515
    // With no text to look for, a header is taken as new unless it is empty.
    EXPECT_TRUE(IsNewGroupListHeader("No.,Group Name"));
    EXPECT_FALSE(IsNewGroupListHeader(""));
  }
}

}  // namespace
}  // namespace tz
