/*
 * Checks that a table notes its non-const accesses in a journal of limited length, and that a
 * ContactIndex over such a table keeps its answers current through single writes, held references
 * and whole-table changes. The index tells whether a valid record already has a name, or a call
 * type and code together. The last argument of each question is a slot to leave out, so a record
 * does not clash with itself; -1 leaves out none.
 */
#include "core/contact_index.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/table.h"

namespace tz {
namespace {

TEST(TableJournal, NotesEveryNonConstAccess) {
  auto t = std::make_unique<Table<int, 8>>();
  const auto& view = *t;
  EXPECT_EQ(t->ChangeCount(), 0u);
  (void)view[3];
  (void)view.at(3);
  (void)view.begin();
  EXPECT_EQ(t->ChangeCount(), 0u);  // reading through const notes nothing

  (*t)[3] = 1;
  t->at(5) = 2;
  EXPECT_EQ(t->ChangeCount(), 2u);
  EXPECT_EQ(t->ChangedSlot(1), 3);
  EXPECT_EQ(t->ChangedSlot(2), 5);
  (void)t->data();
  EXPECT_EQ(t->ChangedSlot(3), (Table<int, 8>::kAllSlots));
  t->Fill(0);
  *t = Table<int, 8>();
  // Five notes so far: two slot writes, data(), Fill and the assignment. They are numbered from 1,
  // so 0 and 6 name no note.
  EXPECT_EQ(t->ChangedSlot(5), (Table<int, 8>::kAllSlots));
  EXPECT_EQ(t->ChangedSlot(0), (Table<int, 8>::kForgotten));
  EXPECT_EQ(t->ChangedSlot(6), (Table<int, 8>::kForgotten));

  for (std::uint64_t i = 0; i < Table<int, 8>::kJournalSize; ++i) (*t)[1] = 0;
  EXPECT_EQ(t->ChangedSlot(5), (Table<int, 8>::kForgotten));  // older than the journal holds
  EXPECT_EQ(t->ChangedSlot(t->ChangeCount()), 1);
}

class ContactIndexTest : public ::testing::Test {
 protected:
  using T = Table<Contacts, kContactCount>;
  void Put(std::size_t i, CpView name, std::int32_t code, std::int16_t callType, std::int16_t valid = 1) {
    Contacts& r = table_[i];
    r.Valid = valid;
    r.Name.AssignEnded(name);
    r.Code = code;
    r.Call_Type = callType;
  }
  T table_;
  // Members are built in declaration order, so table_ exists before the index is bound to it.
  ContactIndex<kContactCount> index_{table_};
};

TEST_F(ContactIndexTest, FollowsSingleWritesWithoutRebuilding) {
  Put(7, "Ann", 100, 0);
  EXPECT_TRUE(index_.NameTaken("Ann", 1));
  EXPECT_FALSE(index_.NameTaken("Ann", 7));
  EXPECT_TRUE(index_.IdTaken(0, 100, 1));
  EXPECT_FALSE(index_.IdTaken(1, 100, 1));
  const std::uint64_t rebuilds = index_.Rebuilds();

  Put(7, "Bea", 101, 1);  // renamed and retyped
  Put(9, "Ann", 5, 0, 0);  // not in use
  EXPECT_FALSE(index_.NameTaken("Ann", 1));
  EXPECT_TRUE(index_.NameTaken("Bea ", 1));
  EXPECT_FALSE(index_.IdTaken(0, 100, 1));
  EXPECT_TRUE(index_.IdTaken(1, 101, 1));
  // Slots 3 and 7 now share name, call type and code, so leaving out 7 still finds 3 until its
  // Valid is cleared.
  Put(3, "Bea", 101, 1);
  EXPECT_TRUE(index_.NameTaken("Bea", 7));
  EXPECT_TRUE(index_.IdTaken(1, 101, 7));
  table_[3].Valid = 0;
  EXPECT_FALSE(index_.NameTaken("Bea", 7));
  EXPECT_EQ(index_.Rebuilds(), rebuilds);
}

TEST_F(ContactIndexTest, SeesAWriteThroughAReferenceTakenBeforeTheQuestion) {
  Contacts& held = table_[4];
  held.Valid = 1;
  EXPECT_FALSE(index_.NameTaken("Late", -1));
  // The access to slot 4 was noted before the first question, so the index has to look at that
  // slot again without a new note.
  held.Name.AssignEnded("Late");  // no further access noted
  EXPECT_TRUE(index_.NameTaken("Late", -1));
}

TEST_F(ContactIndexTest, RebuildsAfterWholeTableWritesAndLongRunsOfWrites) {
  Put(1, "Old", 1, 0);
  EXPECT_TRUE(index_.NameTaken("Old", -1));
  T loaded;
  loaded[2].Valid = 1;
  loaded[2].Name.AssignEnded("Loaded");
  table_ = loaded;
  EXPECT_FALSE(index_.NameTaken("Old", -1));
  EXPECT_TRUE(index_.NameTaken("Loaded", -1));

  for (std::size_t i = 0; i < 1000; ++i) Put(i + 10, "Many", static_cast<std::int32_t>(i), 0);
  EXPECT_TRUE(index_.NameTaken("Many", 10));
  EXPECT_TRUE(index_.IdTaken(0, 999, -1));

  // data() does not tell which slot is written, so the journal notes kAllSlots and the index must
  // find slot 5 by itself.
  table_.data()[5].Valid = 1;  // a write through the raw slots
  table_.data()[5].Code = 4242;
  EXPECT_TRUE(index_.IdTaken(0, 4242, -1));
  table_.Fill(Contacts{});
  EXPECT_FALSE(index_.NameTaken("Many", -1));
}

TEST_F(ContactIndexTest, ComparesNamesExactlyAfterTrimming) {
  Put(0, "Ab", 1, 0);
  table_[1].Valid = 1;
  // Trailing blanks are removed first, then everything from the NUL on. The blank before the NUL
  // therefore stays, and the name compares as "Cd " rather than "Cd".
  table_[1].Name.SetRaw("Cd \0            ");
  EXPECT_FALSE(index_.NameTaken("ab", -1));
  EXPECT_FALSE(index_.NameTaken(" Ab", -1));
  EXPECT_TRUE(index_.NameTaken(CpView::OfBytes(std::string_view("Ab\0zz", 5)), -1));
  EXPECT_FALSE(index_.NameTaken("Cd", -1));
  EXPECT_TRUE(index_.NameTaken(CpView::OfBytes(std::string_view("Cd \0", 4)), -1));
  EXPECT_FALSE(index_.NameTaken("A name longer than sixteen bytes", -1));
}

}  // namespace
}  // namespace tz
