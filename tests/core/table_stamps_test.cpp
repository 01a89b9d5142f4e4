#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <utility>

#include "core/table.h"

namespace tz {
namespace {

using Small = Table<int, 4>;

Small Holding(int first) {
  Small t;
  t[0] = first;
  return t;
}

// A copy holds the same records until either side is written; a table assigned from a copy
// it already holds is not written at all (its journal shows no change).
TEST(TableStamps, CopiesAreKnownEqualUntilEitherChanges) {
  Small a = Holding(7);
  Small b;
  EXPECT_FALSE(a.EqualByCopy(b));
  b = a;
  EXPECT_TRUE(a.EqualByCopy(b));
  EXPECT_TRUE(b.EqualByCopy(a));

  const std::uint64_t before = b.ChangeCount();
  b = a;
  EXPECT_EQ(b.ChangeCount(), before);

  Small c(b);  // a copy of a copy holds the same records as the first
  EXPECT_TRUE(c.EqualByCopy(a));

  a[1] = 9;
  EXPECT_FALSE(a.EqualByCopy(b));
  EXPECT_TRUE(b.EqualByCopy(c));
  b = a;
  EXPECT_EQ(std::as_const(b)[1], 9);
  EXPECT_TRUE(b.EqualByCopy(a));

  (void)c.data();  // a possible write through the whole table
  EXPECT_FALSE(c.EqualByCopy(b));
  b.Fill(0);
  EXPECT_FALSE(b.EqualByCopy(a));
  EXPECT_EQ(b[0], 0);
}

// A table made where a destroyed copy source stood is not taken for it: the assignment
// copies its records.
TEST(TableStamps, ATableInTheSlotOfADestroyedOneIsNotItsCopy) {
  std::optional<Small> slot(Holding(1));
  Small target;
  target = *slot;
  const Small* where = &*slot;
  slot.reset();
  slot.emplace(Holding(2));
  ASSERT_EQ(&*slot, where);
  EXPECT_FALSE(target.EqualByCopy(*slot));
  target = *slot;
  EXPECT_EQ(target[0], 2);
}

// Fresh-start records stay known as such through copies and until a write.
TEST(TableStamps, FreshRecordsUntilAWrite) {
  Small a;
  EXPECT_FALSE(a.IsFresh());
  a.MarkFresh();
  EXPECT_TRUE(a.IsFresh());
  Small b = Holding(3);
  b = a;
  EXPECT_TRUE(b.IsFresh());
  EXPECT_EQ(b[0], 0);  // the non-const access is a possible write
  EXPECT_FALSE(b.IsFresh());
  EXPECT_TRUE(a.IsFresh());
  Small c;
  c = b;  // a copy of records that are no longer fresh
  EXPECT_FALSE(c.IsFresh());
  const Small& constA = a;
  EXPECT_EQ(constA[0], 0);  // reads note nothing
  EXPECT_TRUE(a.IsFresh());
}

// The fresh tail: a write moves it past the slot written, a whole-table access to the end; a
// reset remakes only the slots before it; a copy between two tables with fresh tails copies
// the slots before the later of the two, and the records come out as a whole copy gives them.
TEST(TableStamps, FreshTailFollowsTheSlotsWritten) {
  using Eight = Table<int, 8>;
  const auto fresh = [](std::size_t slot) { return static_cast<int>(100 + slot); };
  Eight a;
  EXPECT_EQ(a.FreshFrom(), 8u);
  a[6] = 1;  // garbage the reset must remake
  a.Refresh(fresh);
  EXPECT_TRUE(a.IsFresh());
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(std::as_const(a)[i], fresh(i));

  a[2] = -2;
  EXPECT_EQ(a.FreshFrom(), 3u);
  a.at(1) = -1;
  EXPECT_EQ(a.FreshFrom(), 3u);
  EXPECT_EQ(std::as_const(a).Head().size(), 3u);
  for (int& r : a.MutableHead()) r = 0;  // a pass over the head keeps the tail
  EXPECT_EQ(a.FreshFrom(), 3u);

  Eight b;
  b.Refresh(fresh);
  b[5] = -5;
  Eight c = b;  // a whole copy, the reference
  c = a;        // tails 3 and 6: slots 0..5 copied
  EXPECT_EQ(c.FreshFrom(), 3u);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(std::as_const(c)[i], std::as_const(a)[i]) << i;

  c.Refresh(fresh);  // only slots 0..2 are remade, the rest are fresh already
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(std::as_const(c)[i], fresh(i)) << i;

  (void)a.begin();  // a whole-table access: nothing known any more
  EXPECT_EQ(a.FreshFrom(), 8u);
  Eight d;
  d[0] = 4;
  b = d;  // a source without a tail: every slot copied
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(std::as_const(b)[i], std::as_const(d)[i]) << i;
  EXPECT_FALSE(b.IsFresh());
}

// A process started while the program runs (a library starts a helper program at start-up)
// leaves a large table's pages its own: writing them afterwards takes no page fault per page,
// as it would for pages the started process shared. Counted, not timed: a table of 56 MB in
// small pages would take some 13,700 faults.
TEST(LargeTable, ItsPagesStayItsOwnAfterAStartedProcess) {
  struct Record {
    char bytes[112];
  };
  const auto table = std::make_unique<Table<Record, 500000>>();
  const pid_t child = fork();
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  // One write in every page.
  for (std::size_t i = 0; i < table->size(); i += 16) (*table)[i].bytes[0] = 1;
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_minflt - before.ru_minflt, 1000);
}

}  // namespace
}  // namespace tz
