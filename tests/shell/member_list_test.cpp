// Moving members in and out of the member list views, reordering them, and the
// work-channel choice lists that follow the members.
#include <QComboBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "shell/widgets/member_list.h"

namespace tz::test {
namespace {

// Exercises the list-view helpers directly on two bare tree widgets, with no dialog around them. A
// test fills a view with numbered entries, sets the selection and the current item, calls a helper
// and reads the order back through column 0. Both fixture views get extended selection, because a
// multiple move needs several rows marked at once. The work-channel test builds its own views and
// reads the result from a combo box instead.
class MemberListTest : public ::testing::Test {
 protected:
  MemberListTest() {
    for (QTreeWidget* v : {&pick, &members}) {
      v->setColumnCount(4);
      v->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
  }

  // An entry's texts and keys follow from its number, so tests can predict them: entry 2 carries
  // the name CH2, the text 0002 and the keys N2, C2 and S2.
  static void Fill(QTreeWidget& v, int first, int count) {
    for (int n = first; n < first + count; ++n) AddMemberEntry(&v, n, QString("CH%1").arg(n));
  }
  static QStringList Numbers(const QTreeWidget& v) {
    QStringList out;
    for (int i = 0; i < v.topLevelItemCount(); ++i) out << v.topLevelItem(i)->text(0);
    return out;
  }
  static void SelectRows(QTreeWidget& v, std::initializer_list<int> rows, int current) {
    v.setCurrentItem(v.topLevelItem(current));
    // Making an item current also selects it in extended selection, so the selection is cleared
    // after that step. Clearing leaves the current item alone, and only the listed rows end up
    // marked.
    v.clearSelection();
    for (int r : rows) v.topLevelItem(r)->setSelected(true);
  }

  QTreeWidget pick, members;
};

TEST_F(MemberListTest, SeveralMovesStopAtTheCapacity) {
  Fill(members, 1, 248);
  Fill(pick, 300, 5);
  // Rows 1, 2 and 4 are the entries 301, 302 and 304. With 248 members and a limit of 250 only the
  // first two fit.
  SelectRows(pick, {1, 2, 4}, 4);
  ListViewMoveMembers(&pick, &members, true, 250);
  EXPECT_EQ(members.topLevelItemCount(), 250);
  EXPECT_EQ(members.topLevelItem(248)->text(0), "301");
  EXPECT_EQ(members.topLevelItem(249)->text(0), "302");
  EXPECT_EQ(Numbers(pick), (QStringList{"300", "303", "304"}));
  EXPECT_TRUE(pick.topLevelItem(2)->isSelected());  // the third one stays, still selected
  EXPECT_EQ(pick.currentItem()->text(0), "304");
  ListViewMoveMembers(&pick, &members, true, 250);  // full: nothing moves
  EXPECT_EQ(members.topLevelItemCount(), 250);
}

TEST_F(MemberListTest, MovedEntriesKeepTheirKeysAndTheSelectionMovesOn) {
  Fill(pick, 1, 5);
  SelectRows(pick, {1, 2}, 1);
  ListViewMoveMembers(&pick, &members, true, 64);
  EXPECT_EQ(pick.currentItem()->text(0), "4");  // first unmarked item after the selected one
  const QTreeWidgetItem* moved = members.topLevelItem(0);
  EXPECT_EQ(moved->data(0, kKeyRole).toString(), "N2");
  EXPECT_EQ(moved->data(1, kKeyRole).toString(), "C2");
  EXPECT_EQ(moved->data(2, kKeyRole).toString(), "S2");
  EXPECT_EQ(moved->text(1), "CH2");
  EXPECT_EQ(moved->text(2), "0002");
  EXPECT_EQ(moved->data(0, kMarkRole).toString(), "");

  // After the first move the view holds 1, 4 and 5. They are appended in view order behind 2 and
  // 3, which gives 2, 3, 1, 4, 5.
  SelectRows(pick, {0, 1, 2}, 2);
  ListViewMoveMembers(&pick, &members, true, 64);
  EXPECT_EQ(pick.topLevelItemCount(), 0);
  EXPECT_EQ(Numbers(members), (QStringList{"2", "3", "1", "4", "5"}));
}

TEST_F(MemberListTest, MovingTheLastItemAloneSelectsTheFirst) {
  Fill(pick, 1, 3);
  pick.setCurrentItem(pick.topLevelItem(2));
  ListViewMoveMembers(&pick, &members, false, 64);
  EXPECT_EQ(Numbers(pick), (QStringList{"1", "2"}));
  // The moved row had no successor, so the selection goes to the first row.
  EXPECT_EQ(pick.currentItem()->text(0), "1");
  pick.setCurrentItem(pick.topLevelItem(0));
  ListViewMoveMembers(&pick, &members, false, 64);
  EXPECT_EQ(pick.currentItem()->text(0), "2");
  EXPECT_EQ(Numbers(members), (QStringList{"3", "1"}));
}

TEST_F(MemberListTest, UpAndDownSwapNeighboursAndKeepTheRest) {
  Fill(members, 1, 4);
  // The last argument is a row counted from one: 2 swaps the second row with the first, and 1 has
  // no row above it.
  ListViewMoveUp(&members, 3, 2);
  EXPECT_EQ(Numbers(members), (QStringList{"2", "1", "3", "4"}));
  ListViewMoveDown(&members, 3, 3);
  EXPECT_EQ(Numbers(members), (QStringList{"2", "1", "4", "3"}));
  EXPECT_EQ(members.topLevelItem(3)->text(3), "0004");
  ListViewMoveUp(&members, 3, 1);  // outside: nothing
  EXPECT_EQ(Numbers(members), (QStringList{"2", "1", "4", "3"}));
}

TEST_F(MemberListTest, RemovingTheSelectedItemSelectsANeighbour) {
  Fill(members, 1, 3);
  members.setCurrentItem(members.topLevelItem(1));
  ListViewRemoveSelected(&members);
  EXPECT_EQ(Numbers(members), (QStringList{"1", "3"}));
  // The following item is preferred; when the last row is removed next, the one before it is
  // taken.
  EXPECT_EQ(members.currentItem()->text(0), "3");
  ListViewRemoveSelected(&members);
  EXPECT_EQ(members.currentItem()->text(0), "1");
}

TEST_F(MemberListTest, WorkChannelListsFollowTheMembers) {
  struct Case {
    int memberCount;
    ComboSelection kept, avoided;
    QString chosen;
  };
  // The views hold CH1 up to CH2, numbered 1 and 2. In the last row CH1 shares its text with the
  // avoided entry and CH2 shares its number, so neither differs in both and nothing is chosen.
  const Case cases[] = {
      {2, {"CH1", 1}, {"CH1", 1}, "CH2"},  // kept equals avoided: another member
      {2, {"CH3", 3}, {"CH2", 2}, "CH1"},  // kept left the zone
      {2, {"CH2", 2}, {"CH1", 1}, "CH2"},  // kept is still a member
      {1, {"CH1", 1}, {"CH1", 1}, "CH1"},  // the only member, even when avoided
      {2, {"", -1}, {"", -1}, "CH1"},
      {2, {"CH3", 3}, {"CH1", 2}, ""},     // no member differs from the avoided in both: none
  };
  for (const Case& c : cases) {
    QTreeWidget view;
    Fill(view, 1, c.memberCount);
    QComboBox list;
    FillComboFromListView(&view, &list, c.kept, c.avoided);
    EXPECT_EQ(list.currentText(), c.chosen) << c.kept.Text << " / " << c.avoided.Text;
    // The item data must be the number behind the "CH" prefix. Without a choice both sides convert
    // to 0.
    EXPECT_EQ(list.currentData().toInt(), list.currentText().mid(2).toInt());
  }
  QTreeWidget empty;
  QComboBox list;
  // A leftover item shows that filling from an empty view still clears the list.
  list.addItem("old", 9);
  FillComboFromListView(&empty, &list, {"CH1", 1}, {"", -1});
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.currentIndex(), -1);
}

}  // namespace
}  // namespace tz::test
