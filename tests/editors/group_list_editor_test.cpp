#include "editors/contacts/group_list_editor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QHeaderView>
#include <QTreeWidget>

#include "core/lang.h"
#include "tests/editors/editor_fixture.h"

namespace tz::test {
namespace {

class GroupListEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    Live().Contacts.Fill(Contacts{});
    Live().GCallList.Fill(GroupCallS_64{});
    Edit().ListKind = list_kind::kGroupLists;
    Row() = 1;
  }
  static std::int32_t& Row() { return Edit().CurRow[list_kind::kGroupLists]; }
  static void Contact(int i, std::int32_t id, std::int16_t type = 1, std::string name = "") {
    Contacts& c = Live().Contacts[static_cast<std::size_t>(i)];
    c.Valid = 1;
    c.Call_Type = type;
    c.Code = id;
    c.Name.AssignEnded(CpBytes(name.empty() ? "G" + std::to_string(id) : name));
  }
  static void List(int i, const char* name, std::initializer_list<std::int32_t> members) {
    GroupCallS_64& g = Live().GCallList[static_cast<std::size_t>(i)];
    g.Valid = 1;
    g.G_Name.AssignEnded(CpBytes(name));
    g.G_Count = 0;
    for (std::int32_t m : members) g.G_Call[static_cast<std::size_t>(g.G_Count++)] = m;
  }
  static std::vector<std::int32_t> Members(int i) {
    const GroupCallS_64& g = Live().GCallList[static_cast<std::size_t>(i)];
    return std::vector<std::int32_t>(g.G_Call.begin(), g.G_Call.begin() + g.G_Count);
  }
  static std::vector<std::string> Ids(QTreeWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out.push_back(list->topLevelItem(i)->text(1).toStdString());
    return out;
  }
  static std::vector<std::string> Names(QTreeWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out.push_back(list->topLevelItem(i)->text(0).toStdString());
    return out;
  }
  static int Selected(QTreeWidget* list) { return static_cast<int>(list->selectedItems().size()); }
  void Open(GroupListEditor& e) {
    e.Form_Load();
    e.show();
  }
};

TEST_F(GroupListEditorTest, InMovesOnlyWhatFits) {
  for (int i = 0; i < 70; ++i) Contact(i, 100 + i);
  GroupCallS_64& g = Live().GCallList[0];
  g.Valid = 1;
  g.G_Name.AssignEnded("Full");
  g.G_Count = 64;
  for (int i = 0; i < 64; ++i) g.G_Call[static_cast<std::size_t>(i)] = i;
  {
    GroupListEditor e;
    Open(e);
    ASSERT_EQ(e.Members()->topLevelItemCount(), 64);
    e.Available()->setCurrentItem(e.Available()->topLevelItem(0));
    e.InButton()->click();
    EXPECT_EQ(e.Members()->topLevelItemCount(), 64);
    EXPECT_EQ(e.Available()->topLevelItemCount(), 6);
    EXPECT_TRUE(Shown().empty());
  }
  g.G_Count = 62;
  GroupListEditor e;
  Open(e);
  ASSERT_EQ(Ids(e.Available()), (std::vector<std::string>{"162", "163", "164", "165", "166", "167", "168", "169"}));
  for (int i = 1; i <= 5; ++i) e.Available()->topLevelItem(i)->setSelected(true);
  e.Available()->setCurrentItem(e.Available()->topLevelItem(1), 0, QItemSelectionModel::Select);
  e.InButton()->click();
  EXPECT_EQ(e.Members()->topLevelItemCount(), 64);
  EXPECT_EQ(Ids(e.Members()).back(), "164");
  EXPECT_EQ(Ids(e.Available()), (std::vector<std::string>{"162", "165", "166", "167", "168", "169"}));
  EXPECT_EQ(Selected(e.Available()), 3);
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Members(0).size(), 64u);
  EXPECT_EQ(Members(0)[62], 63);
}

TEST_F(GroupListEditorTest, MessagesWithoutCurrentItems) {
  Contact(0, 5);
  GroupListEditor e;
  Open(e);
  e.OutButton()->click();
  e.Available()->setCurrentItem(nullptr);
  e.InButton()->click();
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99003), GetLangText(99002)}));
}

TEST_F(GroupListEditorTest, NamesOnStore) {
  for (int i = 0; i < 3; ++i) Contact(i, 10 + i);
  List(1, "Group List 1", {0});
  List(2, "Taken", {1});
  Row() = 1;  // an unused list given a member and no name
  {
    GroupListEditor e;
    Open(e);
    EXPECT_EQ(e.NameBox()->text().toStdString(), "Group List 2");
    e.NameBox()->clear();
    e.Available()->setCurrentItem(e.Available()->topLevelItem(0));
    e.InButton()->click();
    ASSERT_TRUE(e.Store(Direction::Ok));
  }
  EXPECT_EQ(Live().GCallList[0].G_Name.Text(), "Group List 2"_cp);
  EXPECT_EQ(Live().GCallList[0].Valid, 1);
  EXPECT_EQ(Members(0), (std::vector<std::int32_t>{0}));

  // A name another list has (trailing blanks do not count, case does): nothing stored.
  const GroupCallS_64 before = Live().GCallList[0];
  GroupListEditor e;
  Open(e);
  Type(e.NameBox(), "taken");
  ASSERT_TRUE(e.Store(Direction::Next));
  Row() = 1;
  e.Form_Load();
  Type(e.NameBox(), "Taken  ");
  EXPECT_FALSE(e.Store(Direction::Ok));
  EXPECT_EQ(Shown(), (std::vector<std::string>{GetLangText(99000)}));
  EXPECT_EQ(Live().GCallList[0].G_Name.Text(), "taken"_cp);
  EXPECT_EQ(Live().GCallList[0].G_Count, before.G_Count);
}

TEST_F(GroupListEditorTest, ListWithoutMembersIsDeletedAndChannelsLoseIt) {
  Contact(0, 10);
  Contact(1, 11);
  struct Case {
    const char* what;
    bool removeAll;      // the user moves every member out
    bool retypeContact;  // the member's contact became a private call meanwhile
  } cases[] = {{"all moved out", true, false}, {"no member resolves", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Contact(0, 10);
    List(0, "Kept name", {0});
    Live().Channels[0].Valid = 1;
    Live().Channels[0].GroupID = 1;
    GroupListEditor e;
    Open(e);
    if (c.removeAll) {
      e.Members()->setCurrentItem(e.Members()->topLevelItem(0));
      e.OutButton()->click();
      EXPECT_EQ(e.Members()->topLevelItemCount(), 0);
    }
    if (c.retypeContact) {
      Live().Contacts[0].Call_Type = 0;
      e.NameBox()->setText("Renamed");  // the user changes the list: OK stores it
    }
    ASSERT_TRUE(e.Store(Direction::Ok));
    const GroupCallS_64& g = Live().GCallList[0];
    EXPECT_EQ(g.Valid, 0);
    EXPECT_EQ(g.G_Count, 0);
    EXPECT_EQ(g.G_Name.Text(), ""_cp);
    EXPECT_EQ(Live().Channels[0].GroupID, 0);
  }
}

// Every member is shown: a group contact in use by its name and ID (one without a name too),
// a member that names no group contact in use (a slot not in use, which the radio keeps, or a
// contact of another call type) by its number from 1 where the name stands, with no ID; and a
// store of another change keeps each as it was.
TEST_F(GroupListEditorTest, EveryMemberIsShownAndAStoreKeepsIt) {
  Contact(0, 10);
  Contact(2, 30, 0);  // a private call
  Contact(7, 70);
  Live().Contacts[7].Name.AssignEnded("");
  List(0, "L", {0, 2, 5, 7});
  GroupListEditor e;
  Open(e);
  EXPECT_EQ(Ids(e.Members()), (std::vector<std::string>{"10", "", "", "70"}));
  EXPECT_EQ(Names(e.Members()), (std::vector<std::string>{"G10", "3", "6", ""}));
  EXPECT_EQ(Ids(e.Available()), (std::vector<std::string>{}));
  e.NameBox()->setText("L2");  // the user changes the list: OK stores it
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Members(0), (std::vector<std::int32_t>{0, 2, 5, 7}));
  EXPECT_EQ(Live().GCallList[0].G_Name.Text(), "L2"_cp);
}

// A member at a contact slot not in use shows its number where the names stand, inside the
// part of the list the user sees, and the user takes it out as any other member; taken out,
// it is gone from the window, as is a member naming a contact of another call type: neither
// is ever offered among the group contacts, where the user could add it back.
TEST_F(GroupListEditorTest, AMemberAtASlotNotInUseIsSeenAndTakenOutForGood) {
  Contact(0, 16777215, 1, "Worldwide");
  Contact(2, 30, 0, "Private");
  Contact(4, 44, 1, "Other");
  List(0, "World", {0, 9000, 2});
  {
    GroupListEditor e;
    Open(e);
    ASSERT_EQ(Names(e.Members()), (std::vector<std::string>{"Worldwide", "9001", "3"}));
    ASSERT_EQ(Names(e.Available()), (std::vector<std::string>{"Other"}));
    QTreeWidget* members = e.Members();
    const QRect cell = members->visualItemRect(members->topLevelItem(1));
    const QRect name(members->header()->sectionViewportPosition(0), cell.top(), members->columnWidth(0),
                     cell.height());
    EXPECT_TRUE(members->viewport()->rect().intersects(name));  // in sight
    members->setCurrentItem(members->topLevelItem(1));
    e.OutButton()->click();
    EXPECT_EQ(Names(e.Members()), (std::vector<std::string>{"Worldwide", "3"}));
    EXPECT_EQ(Names(e.Available()), (std::vector<std::string>{"Other"}));
    e.OutButton()->click();  // the member after it became current
    EXPECT_EQ(Names(e.Members()), (std::vector<std::string>{"Worldwide"}));
    EXPECT_EQ(Names(e.Available()), (std::vector<std::string>{"Other"}));
    // A group contact taken out is offered again, and goes back in.
    e.OutButton()->click();
    EXPECT_EQ(Names(e.Available()), (std::vector<std::string>{"Other", "Worldwide"}));
    e.Available()->setCurrentItem(e.Available()->topLevelItem(1));
    e.InButton()->click();
    EXPECT_EQ(Names(e.Members()), (std::vector<std::string>{"Worldwide"}));
    ASSERT_TRUE(e.Store(Direction::Ok));
  }
  EXPECT_EQ(Members(0), (std::vector<std::int32_t>{0}));
}

TEST_F(GroupListEditorTest, MemberFollowsItsIdToAnotherGroupContact) {
  Contact(0, 10);
  Contact(1, 20);
  List(0, "L", {0, 1});
  GroupListEditor e;
  Open(e);
  // Contact 0 became private; contact 5 is now the group with ID 10.
  Live().Contacts[0].Call_Type = 0;
  Contact(5, 10);
  e.NameBox()->setText("L2");  // the user changes the list: OK stores it
  ASSERT_TRUE(e.Store(Direction::Ok));
  EXPECT_EQ(Members(0), (std::vector<std::int32_t>{5, 1}));
}

TEST_F(GroupListEditorTest, TwoGroupContactsWithOneIdCloseWithoutStoring) {
  Contact(0, 77, 1, "A");
  Contact(3, 77, 1, "B");
  Contact(4, 8, 1, "C");
  struct Case {
    const char* what;
    std::initializer_list<std::int32_t> members;
    std::string text;
  } cases[] = {
      {"available list", {4},
       "Show Contact List Error:77\r\n" + GetLangText(12005) + " " + GetLangText(10500) + "--1  " +
           GetLangText(10500) + "--4"},
      {"member list", {0, 3},
       "Show Contact List Error:77\r\n" + GetLangText(12005) + " " + GetLangText(10500) + "1," + GetLangText(10500) +
           "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestPrompt().Reset();
    List(0, "L", c.members);
    const GroupCallS_64 before = Live().GCallList[0];
    GroupListEditor e;
    Open(e);
    EXPECT_EQ(Shown(), (std::vector<std::string>{c.text}));
    EXPECT_TRUE(e.UnloadTimer()->isActive());
    QTRY_VERIFY(!e.isVisible());
    EXPECT_EQ(e.result(), QDialog::Rejected);
    EXPECT_EQ(Live().GCallList[0].G_Count, before.G_Count);
  }
}

}  // namespace
}  // namespace tz::test
