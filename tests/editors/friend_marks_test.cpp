/*
 * Exercises the window that marks digital contacts as friends: searching a contact, moving it in
 * or out of the list, and storing or cancelling. Moves change only the window's list; the MyFriend
 * marks in the live contacts follow when Store runs on a changed list. Contacts are placed by
 * index from 0, while the window shows numbers from 1, so index 4 appears as 5.
 */
#include "editors/contacts/friend_marks.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "core/friends.h"
#include "tests/editors/editor_fixture.h"

namespace tz::test {
namespace {

class FriendMarksTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // Both the live data and the file image are emptied, so the friend counts reflect just what a
    // test puts in.
    Live().DigitContacts.Fill(Contacts{});
    File().DigitContacts.Fill(Contacts{});
  }
  // Type 0 makes a contact the search can find, type 1 a group. A mark of 1 makes it a friend
  // before the window opens.
  static void Put(int i, const char* name, std::int32_t id, const char* call = "", std::int16_t type = 0,
                  std::uint8_t mark = 0) {
    Contacts& c = Live().DigitContacts[static_cast<std::size_t>(i)];
    c.Valid = 1;
    c.Call_Type = type;
    c.Name.AssignEnded(CpBytes(name));
    c.Code = id;
    c.CallSign.AssignEnded(CpBytes(call));
    c.MyFriend = mark;
  }
  static void Search(FriendListEditor& e, const char* id, const char* name, const char* call) {
    e.SearchBox(0)->setText(id);
    e.SearchBox(1)->setText(name);
    e.SearchBox(2)->setText(call);
    e.SearchButton()->click();
  }
  // Reads the contact numbers in display order, so comparisons also check the order of the list.
  static std::vector<int> Listed(FriendListEditor& e) {
    std::vector<int> out;
    for (int i = 0; i < e.Friends()->topLevelItemCount(); ++i) out.push_back(e.Friends()->topLevelItem(i)->text(0).toInt());
    return out;
  }
  void Open(FriendListEditor& e) {
    e.Form_Load();
    e.show();
  }
};

TEST_F(FriendMarksTest, SearchFindsWholeValuesIgnoringCase) {
  Put(0, "alice", 12, "", 1);  // a group: never found
  Put(1, "Alice Smith", 11);
  Put(2, "Alice", 10, "Dl1abc");
  Put(3, "Bob", 20, "K1X");
  // Every usable field must match the same contact: ID 11 with "Alice" finds nothing, as contact 2
  // is "Alice Smith". An ID of "x" is no number and is ignored when a name is given.
  struct Case {
    const char* id;
    const char* name;
    const char* call;
    int found;  // contact number shown; 0: message 99127
  } cases[] = {
      {"", "ALICE", "", 3}, {"", "Ali", "", 0},      {"x", "alice", "", 3}, {"10", "", "", 3},
      {"11", "Alice", "", 0}, {"", "", "dl1ABC", 3}, {"", "", "DL1", 0},    {"20", "bob", "k1x", 4},
  };
  FriendListEditor e;
  Open(e);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + "/" + c.name + "/" + c.call);
    // Clears earlier messages, so that Shown holds those of this search alone.
    TestPrompt().Reset();
    Search(e, c.id, c.name, c.call);
    if (c.found == 0) {
      EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99127)}));
      EXPECT_TRUE(e.FoundBox()->toPlainText().isEmpty());
    } else {
      EXPECT_TRUE(Shown().empty());
      EXPECT_TRUE(e.FoundBox()->toPlainText().startsWith(QString::fromStdString(GetLangText(10500)) +
                                                         QString(":%1\n").arg(c.found)));
      EXPECT_TRUE(e.InButton()->isEnabled());
    }
  }
  // With the ID ignored and the other boxes empty nothing is left to search for, which has a
  // message of its own.
  TestPrompt().Reset();
  Search(e, "x", "", "");
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99126)}));
}

TEST_F(FriendMarksTest, SearchesWithAddsTakeDifferentMatches) {
  Put(4, "Bob", 1);
  Put(9, "bob", 2);
  FriendListEditor e;
  Open(e);
  EXPECT_FALSE(e.InButton()->isEnabled());
  // A contact already listed is passed over, so the same search finds 5 first and 10 next, and a
  // third one finds nothing. The In button is disabled after each add until a search succeeds
  // again.
  for (int round = 0; round < 2; ++round) {
    Search(e, "", "Bob", "");
    e.InButton()->click();
    EXPECT_FALSE(e.InButton()->isEnabled());
  }
  EXPECT_EQ(Listed(e), (std::vector<int>{5, 10}));
  Search(e, "", "Bob", "");
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99127)}));

  TestPrompt().Reset();
  e.Friends()->clearSelection();
  // Without a current item the Out button removes nothing and shows a message.
  e.Friends()->setCurrentItem(nullptr);
  e.OutButton()->click();
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99026)}));
  e.Friends()->setCurrentItem(e.Friends()->topLevelItem(0));
  e.OutButton()->click();
  EXPECT_EQ(Listed(e), (std::vector<int>{10}));
  // The removed contact can be found again.
  Search(e, "", "bob", "");
  e.InButton()->click();
  // Contacts stand in the order they were added, not by number, so 5 returns behind 10.
  EXPECT_EQ(Listed(e), (std::vector<int>{10, 5}));
}

TEST_F(FriendMarksTest, MoreThanAThousandMarksListTheFirstThousandWithOneMessage) {
  // One more than the list takes: the contact at index 1000 is marked but has no row.
  for (int i = 0; i < 1001; ++i) Put(i, "F", i + 1, "", 0, 1);
  Put(2000, "G", 5, "", 1, 1);  // a marked group is not listed
  FriendListEditor e;
  Open(e);
  EXPECT_EQ(e.Friends()->topLevelItemCount(), 1000);
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99129)}));
  // OK with nothing touched keeps every mark, the one the list cannot show too.
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Get_Friend_Count(Live()), 1001);
  EXPECT_EQ(Live().DigitContacts[1000].MyFriend, 1);
  // A list the user changed is stored as it shows: the first thousand less the one moved out.
  FriendListEditor again;
  Open(again);
  again.Friends()->setCurrentItem(again.Friends()->topLevelItem(0));
  again.OutButton()->click();
  ASSERT_TRUE(again.Store(Direction::Ok));
  // The 1000 rows less the one moved out. Storing a changed list also clears the mark that had no
  // row.
  EXPECT_EQ(Get_Friend_Count(Live()), 999);
  EXPECT_EQ(Live().DigitContacts[1000].MyFriend, 0);
}

TEST_F(FriendMarksTest, OkWithAnEmptyListClearsEveryMarkCancelKeepsThem) {
  Put(3, "A", 1, "", 0, 1);
  Put(8, "B", 2, "", 0, 1);
  // Gives the file image the same two marks, which the count without an argument reads further
  // down.
  File().DigitContacts = Live().DigitContacts;
  {
    FriendListEditor e;
    Open(e);
    ASSERT_EQ(Listed(e), (std::vector<int>{4, 9}));
    e.Friends()->setCurrentItem(e.Friends()->topLevelItem(0));
    e.OutButton()->click();
    e.CancelButton()->click();
  }
  // The contact was moved out in the window only, so Cancel leaves both marks.
  EXPECT_EQ(Get_Friend_Count(Live()), 2);
  FriendListEditor e;
  Open(e);
  for (int i = 0; i < 2; ++i) {
    // Row 0 is taken each time because the list shrinks after every removal.
    e.Friends()->setCurrentItem(e.Friends()->topLevelItem(0));
    e.OutButton()->click();
  }
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Get_Friend_Count(Live()), 0);
  EXPECT_EQ(Get_Friend_Count(), 2);  // the file image has not been refreshed yet
  File().DigitContacts = Live().DigitContacts;
  EXPECT_EQ(Get_Friend_Count(), 0);
}

}  // namespace
}  // namespace tz::test
