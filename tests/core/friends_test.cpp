#include "core/friends.h"

#include <gtest/gtest.h>

#include "core/codeplug.h"
#include "core/edit_state.h"

namespace tz::test {
namespace {

class FriendsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Live().DigitContacts.Fill(Contacts{});
    File().DigitContacts.Fill(Contacts{});
    ResetEditState();
  }
  static Contacts& Put(Codeplug& cp, int i, CpView name, std::int32_t id, CpView call,
                       std::int16_t type = 0, std::uint8_t mark = 1) {
    Contacts& c = cp.DigitContacts[static_cast<std::size_t>(i)];
    c = Contacts{};
    c.Valid = 1;
    c.Call_Type = type;
    c.Name.AssignEnded(name);
    c.Code = id;
    c.CallSign.AssignEnded(call);
    c.MyFriend = mark;
    return c;
  }
  static std::vector<std::int32_t> LiveMarks() { return FriendMarkIndexes(Live()); }
};

TEST_F(FriendsTest, OnlyPrivateContactsInUseOfTheFileImageCount) {
  Put(File(), 0, "A", 1, "");
  Put(File(), 7, "G", 2, "", 1);  // group call
  Put(File(), 8, "X", 3, "", 2);  // all call
  Put(File(), 9, "N", 4, "").Valid = 0;
  Put(File(), 499999, "Z", 5, "");
  Put(Live(), 3, "L", 6, "");  // marked in the working copy only
  EXPECT_EQ(Get_Friend_Count(), 2);
  EXPECT_EQ(FriendMarkIndexes(File()), (std::vector<std::int32_t>{0, 499999}));
  EXPECT_EQ(Get_Friend_Count(Live()), 1);
}

TEST_F(FriendsTest, ReplacedListKeepsFriendsByNameIdAndCallSign) {
  Put(Live(), 2, "Ann", 100, "AB1");
  Put(Live(), 5, "Bob", 200, "CD2");
  Put(Live(), 6, "Cy", 300, "EF3", 1);  // a group: never a friend
  Load_FriendList();
  ASSERT_EQ(Edit().Friends.FriendCount, 2);
  EXPECT_EQ(Edit().Friends.FriendList[1].ContactIndex, 5);
  EXPECT_EQ(Edit().Friends.FriendList[1].CallSign, "CD2"_cp);

  // The replacing list: Ann moved and appears twice, Bob's call sign changed, an "ann"
  // differs in case only.
  Live().DigitContacts.Fill(Contacts{});
  Put(Live(), 40, "Ann", 100, "AB1", 0, 0);
  Put(Live(), 41, "Ann", 100, "AB1", 0, 0);
  Put(Live(), 42, "ann", 100, "AB1", 0, 0);
  Put(Live(), 5, "Bob", 200, "CD9", 0, 0);
  Put(Live(), 6, "Ann", 100, "AB1", 1, 0);  // same values, group call
  Put(Live(), 7, "Old", 1, "", 0, 1);        // a stale mark goes
  Save_FriendList();
  EXPECT_EQ(LiveMarks(), (std::vector<std::int32_t>{40, 41}));
  EXPECT_EQ(Live().DigitContacts[6].MyFriend, 0);
}

TEST_F(FriendsTest, LoadWithoutFriendsKeepsTheOldEntriesButCountsNone) {
  Put(Live(), 1, "Ann", 100, "");
  Load_FriendList();
  Live().DigitContacts[1].MyFriend = 0;
  Load_FriendList();
  EXPECT_EQ(Edit().Friends.FriendCount, 0);
  EXPECT_EQ(Edit().Friends.FriendList.size(), 1u);
  // Nothing counted: the save only clears.
  Live().DigitContacts[1].MyFriend = 1;
  Save_FriendList();
  EXPECT_TRUE(LiveMarks().empty());
}

}  // namespace
}  // namespace tz::test
