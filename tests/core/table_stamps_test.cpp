#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "core/table.h"
#include "platform/pages.h"
#include "tests/common/test_support.h"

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

// Records whose copies find no room once `g_copiesLeft` copies were made (-1: never).
int g_copiesLeft = -1;
struct Scarce {
  int value = 0;
  Scarce() = default;
  Scarce(const Scarce& o) : value(o.value) { Count(); }
  Scarce& operator=(const Scarce& o) {
    Count();
    value = o.value;
    return *this;
  }
  static void Count() {
    if (g_copiesLeft == 0) throw std::bad_alloc();
    if (g_copiesLeft > 0) --g_copiesLeft;
  }
};

// An assignment that runs out of memory half-way holds records of both tables: it is no copy
// of what it held before (nor of its source), so the next assignment from it copies.
TEST(TableStamps, ACopyThatFindsNoRoomHalfWayIsNoCopyOfAnything) {
  Table<Scarce, 4> before;
  before[0].value = 1;
  before[1].value = 2;
  Table<Scarce, 4> target(before);
  Table<Scarce, 4> source;
  source[0].value = 5;
  source[1].value = 6;
  g_copiesLeft = 1;
  EXPECT_THROW(target = source, std::bad_alloc);
  g_copiesLeft = -1;
  EXPECT_EQ(std::as_const(target)[0].value, 5);
  EXPECT_EQ(std::as_const(target)[1].value, 2);
  EXPECT_FALSE(target.EqualByCopy(before));
  EXPECT_FALSE(target.EqualByCopy(source));
  before = target;
  EXPECT_EQ(std::as_const(before)[0].value, 5);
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

}  // namespace

// A record whose fresh-start form differs from slot to slot, as a contact's does.
struct Numbered {
  int v;
  bool operator==(const Numbered&) const = default;
};
template <>
struct FreshRecord<Numbered> {
  static Numbered At(std::size_t slot) { return {static_cast<int>(100 + slot)}; }
};

namespace {

using Eight = Table<Numbered, 8>;

// What every reader sees of a table, slot by slot.
std::vector<int> Seen(const Eight& t) {
  std::vector<int> out;
  for (std::size_t i = 0; i < t.size(); ++i) out.push_back(t[i].v);
  return out;
}
const std::vector<int> kFresh = {100, 101, 102, 103, 104, 105, 106, 107};

// Every slot holds its fresh-start record until written, whichever way it is reached, and a
// slot is made only when reached, the ones before it with it: Head() is the made slots.
TEST(TableSlots, AreMadeFreshFromTheFrontWhenReached) {
  Eight a;
  EXPECT_TRUE(a.IsFresh());
  EXPECT_EQ(a.Head().size(), 0u);
  EXPECT_EQ(std::as_const(a)[2].v, 102);  // a read makes slots 0 .. 2
  EXPECT_EQ(a.FreshFrom(), 3u);
  EXPECT_EQ(Seen(a), kFresh);  // and a read of every slot makes them all
  EXPECT_EQ(a.FreshFrom(), 8u);

  Eight b;
  b.Put(4, {-4});  // slots 0 .. 3 made fresh, slot 4 written
  EXPECT_EQ(b.FreshFrom(), 5u);
  b.Put(1, {-1});
  EXPECT_EQ(b.FreshFrom(), 5u);
  EXPECT_THROW(b.Put(8, {0}), SubscriptError);
  EXPECT_EQ(Seen(b), (std::vector<int>{100, -1, 102, 103, -4, 105, 106, 107}));

  b.Reset();  // fresh again, written slots too
  EXPECT_TRUE(b.IsFresh());
  EXPECT_EQ(Seen(b), kFresh);

  Eight c;
  c.at(6).v = -6;
  EXPECT_EQ(c.FreshFrom(), 7u);
  for (Numbered& r : c.MutableHead()) r.v = -r.v;  // a pass over the made slots only
  EXPECT_EQ(c.FreshFrom(), 7u);
  EXPECT_EQ(Seen(c), (std::vector<int>{-100, -101, -102, -103, -104, -105, 6, 107}));
}

// A table built aside from records holds them in its first slots and fresh starts after them;
// swapped with another, each holds the other's records and stamp, and both journals note a
// change of every slot, so a reader rebuilds what it derived. Swapped back, the first is a copy
// of what it was again.
TEST(TableSlots, ATableBuiltAsideIsSwappedInWithItsStamp) {
  Eight live;
  live.Put(1, {-1});
  const Eight before(live);
  Eight aside;
  const std::vector<Numbered> records = {{7}, {8}, {9}};
  aside.Assign(records);
  EXPECT_EQ(aside.FreshFrom(), 3u);
  EXPECT_EQ(Seen(aside), (std::vector<int>{7, 8, 9, 103, 104, 105, 106, 107}));

  const std::uint64_t liveChanges = live.ChangeCount(), asideChanges = aside.ChangeCount();
  live.SwapRecords(aside);
  EXPECT_EQ(Seen(live), (std::vector<int>{7, 8, 9, 103, 104, 105, 106, 107}));
  EXPECT_EQ(Seen(aside), (std::vector<int>{100, -1, 102, 103, 104, 105, 106, 107}));
  EXPECT_EQ(live.ChangedSlot(liveChanges + 1), Eight::kAllSlots);
  EXPECT_EQ(aside.ChangedSlot(asideChanges + 1), Eight::kAllSlots);
  EXPECT_FALSE(live.EqualByCopy(before));
  EXPECT_TRUE(aside.EqualByCopy(before));

  live.SwapRecords(aside);
  EXPECT_TRUE(live.EqualByCopy(before));
  EXPECT_EQ(Seen(live), (std::vector<int>{100, -1, 102, 103, 104, 105, 106, 107}));
}

// A slot made in place holds what its writer wrote only when the writer says it made a
// record: a record dropped (the writer says no, or throws after writing part of it) leaves
// its slot, and every slot after it, reading as its fresh start, and notes no change.
TEST(TableSlots, ASlotMadeInPlaceIsKeptOnlyWhenItsWriterSaysSo) {
  Eight t;
  ASSERT_TRUE(t.MakeBy(2, [](Numbered& r) {
    r.v = -2;
    return true;
  }));  // slots 0 and 1 made fresh, slot 2 written
  EXPECT_EQ(t.FreshFrom(), 3u);
  const std::uint64_t changes = t.ChangeCount();
  EXPECT_FALSE(t.MakeBy(5, [](Numbered& r) {
    r.v = -5;
    return false;
  }));
  EXPECT_THROW(t.MakeBy(6,
                        [](Numbered& r) -> bool {
                          r.v = -6;
                          throw OverflowError("Overflow");
                        }),
               OverflowError);
  EXPECT_EQ(t.ChangeCount(), changes);
  EXPECT_EQ(Seen(t), (std::vector<int>{100, 101, -2, 103, 104, 105, 106, 107}));

  // Only a slot past the made ones is made in place: one made already keeps its record.
  EXPECT_THROW(t.MakeBy(1, [](Numbered&) { return true; }), SubscriptError);
  EXPECT_THROW(t.MakeBy(8, [](Numbered&) { return true; }), SubscriptError);
  EXPECT_EQ(Seen(t), (std::vector<int>{100, 101, -2, 103, 104, 105, 106, 107}));
}

// A copy holds what every reader of its source sees: the slots made there are copied, the
// slots made only in the target hold their fresh-start records again.
TEST(TableSlots, ACopyHoldsWhatItsSourceHolds) {
  Eight source;
  source[1] = {-1};
  Eight target;
  target[6] = {-6};
  target = source;
  EXPECT_EQ(target.FreshFrom(), 2u);
  EXPECT_EQ(Seen(target), (std::vector<int>{100, -1, 102, 103, 104, 105, 106, 107}));
  const Eight copied(source);
  EXPECT_EQ(Seen(copied), Seen(source));
  source.Fill({7});  // every slot made and written
  target = source;
  EXPECT_EQ(Seen(target), std::vector<int>(8, 7));
}

using Journaled = Table<Numbered, 600>;

// What every reader sees of a table, slot by slot, without making a slot.
std::vector<int> SeenJournaled(const Journaled& t) {
  std::vector<int> out;
  for (const Numbered& r : t.Head()) out.push_back(r.v);
  for (std::size_t i = t.Head().size(); i < t.size(); ++i) out.push_back(FreshRecord<Numbered>::At(i).v);
  return out;
}
// The slots a table's journal names after change `from`, in order (kAllSlots as it is).
std::vector<std::int64_t> NotedSince(const Journaled& t, std::uint64_t from) {
  std::vector<std::int64_t> out;
  for (std::uint64_t n = from + 1; n <= t.ChangeCount(); ++n) out.push_back(t.ChangedSlot(n));
  return out;
}
bool Names(const std::vector<std::int64_t>& noted, std::int64_t slot) {
  return std::find(noted.begin(), noted.end(), slot) != noted.end();
}

// A table that took the other's records by the last copy between the two, either way, and
// changed nothing of its own since, takes only the slots the other noted since (and those
// noted just before that copy: a reference taken then may have been written after it), and
// notes just those, so that a reader of its journal looks at a few slots, not at all of them.
// Whatever the two held, the copy holds the source's records, made as far as the source's.
// A change of its own, a whole-table change of the source's, or more changes than the journal
// holds copy every slot.
TEST(TableSlots, ACopyTakesOnlyTheSlotsChangedSinceTheLastCopyBetweenTheTwo) {
  Journaled live;
  for (std::size_t i = 0; i < 300; ++i) live[i] = {static_cast<int>(i)};
  Journaled image;
  image = live;
  ASSERT_EQ(SeenJournaled(image), SeenJournaled(live));

  // One edit: that slot, and those noted just before the copy.
  live[7] = {-7};
  std::uint64_t before = image.ChangeCount();
  image = live;
  EXPECT_EQ(SeenJournaled(image), SeenJournaled(live));
  EXPECT_TRUE(image.EqualByCopy(live));
  std::vector<std::int64_t> noted = NotedSince(image, before);
  EXPECT_TRUE(Names(noted, 7));
  EXPECT_FALSE(Names(noted, Journaled::kAllSlots));
  EXPECT_LE(noted.size(), 17u);

  // A slot reached past the made ones: the slots between are made fresh on both sides.
  live[450] = {-450};
  image = live;
  EXPECT_EQ(image.FreshFrom(), 451u);
  EXPECT_EQ(SeenJournaled(image), SeenJournaled(live));

  // The other way: the copy's edit taken back into its source.
  image[3] = {33};
  before = live.ChangeCount();
  live = image;
  EXPECT_EQ(SeenJournaled(live), SeenJournaled(image));
  noted = NotedSince(live, before);
  EXPECT_TRUE(Names(noted, 3));
  EXPECT_FALSE(Names(noted, Journaled::kAllSlots));

  // A reference taken before a copy and written after it, then another edit.
  Numbered& held = live[9];
  image = live;
  held.v = 99;
  live[10] = {-10};
  image = live;
  EXPECT_EQ(SeenJournaled(image), SeenJournaled(live));

  // A change of the copy's own is written over: every slot copied.
  image[5] = {55};
  live[6] = {66};
  before = image.ChangeCount();
  image = live;
  EXPECT_EQ(SeenJournaled(image), SeenJournaled(live));
  EXPECT_TRUE(Names(NotedSince(image, before), Journaled::kAllSlots));

  // More changes than the journal holds, and a whole-table change.
  for (std::size_t i = 0; i < 300; ++i) live[i] = {static_cast<int>(1000 + i)};
  before = image.ChangeCount();
  image = live;
  EXPECT_EQ(SeenJournaled(image), SeenJournaled(live));
  EXPECT_TRUE(Names(NotedSince(image, before), Journaled::kAllSlots));
  live.Fill({4});
  image = live;
  EXPECT_EQ(SeenJournaled(image), SeenJournaled(live));

  // A third table copied from the source is no copy of the first: every slot.
  Journaled other;
  other = image;
  live[2] = {-2};
  image = live;
  before = other.ChangeCount();
  other = live;
  EXPECT_EQ(SeenJournaled(other), SeenJournaled(live));
  EXPECT_TRUE(Names(NotedSince(other, before), Journaled::kAllSlots));
}

// A table of half a million records costs nothing until its slots are reached: not one page
// of it is made by the table, its fresh-start answers or an empty pass over its made slots.
// Counted, not timed: a table of 56 MB made whole would take some 13,700 page faults.
TEST(TableSlots, AnEmptyLargeTableCostsNoPages) {
  struct Record {
    char bytes[112];
  };
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const auto table = std::make_unique<Table<Record, 500000>>();
  EXPECT_TRUE(table->Head().empty());
  EXPECT_EQ(std::as_const(*table)[1].bytes[0], 0);  // one slot's worth made
  Table<Record, 500000> copy = *table;
  copy = *table;
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_minflt - before.ru_minflt, 100);
  EXPECT_EQ(copy.FreshFrom(), 2u);
}

// A record of a table large enough to lie in pages of its own, fresh as Numbered is.
struct Wide {
  int v;
  char pad[1020];
};

}  // namespace

template <>
struct FreshRecord<Wide> {
  static Wide At(std::size_t slot) {
    Wide w{};
    w.v = static_cast<int>(100 + slot);
    return w;
  }
};

namespace {

// A large table takes over a room of its own size whose first slots hold records (the import's
// digital contacts, read where a family's table holds them): it holds those records and fresh
// starts after them, whatever the room's later bytes are; every slot is noted as changed, and
// its own room comes back as it was, for the caller to keep.
TEST(TableSlots, ALargeTableTakesOverARoomOfItsSize) {
  using Paged = Table<Wide, 2048>;
  const auto t = std::make_unique<Paged>();
  t->Put(5, Wide{-5, {}});
  const auto before = std::make_unique<Paged>(*t);
  auto* room = static_cast<Wide*>(TakeZeroPages(Paged::kRoomBytes));
  for (int i = 0; i < 3; ++i) room[i].v = 7 + i;
  room[3].v = room[10].v = 999;  // bytes past the records
  const std::uint64_t changes = t->ChangeCount();
  Wide* own = t->ExchangeRoom(room, 3);
  EXPECT_EQ(t->FreshFrom(), 3u);
  const Paged& seen = *t;
  for (const auto& [slot, v] : {std::pair{0, 7}, {2, 9}, {3, 103}, {5, 105}, {10, 110}, {2047, 2147}})
    EXPECT_EQ(seen[static_cast<std::size_t>(slot)].v, v) << slot;
  EXPECT_EQ(t->ChangedSlot(changes + 1), Paged::kAllSlots);
  EXPECT_FALSE(t->EqualByCopy(*before));
  EXPECT_EQ(own[5].v, -5);
  GiveBackPages(own, Paged::kRoomBytes);
}

// A large table reset to its fresh start keeps its pages for the records a load makes again at
// once (no page fault to write them), and gives back those past the slots it made again when
// asked; a copy of fewer records gives back the pages of the slots it no longer holds. The
// records it holds stay; the slots past them read as their fresh start. Resident pages are
// counted; the system may back written memory with whole large pages, hence the margin.
TEST(LargeTable, GivesBackThePagesPastItsMadeSlots) {
  struct Record {
    char bytes[112];
  };
  using Big = Table<Record, 500000>;
  const auto t = std::make_unique<Big>();
  const void* room = std::as_const(*t).Head().data();
  const auto resident = [&](const void* r) { return test::ResidentPages(r, Big::kRoomBytes); };
  const auto pagesFor = [](std::size_t slots) { return test::PagesOf(slots * sizeof(Record)); };
  const auto fill = [](Big& table, std::size_t slots) {
    for (std::size_t i = 0; i < slots; ++i) table[i].bytes[0] = 1;
  };
  fill(*t, 100000);

  t->Reset();
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  fill(*t, 20000);  // into the pages the reset kept
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_minflt - before.ru_minflt, 100);
  t->GiveBackUnmade();
  EXPECT_LE(resident(room), pagesFor(20000) + test::LargePagePages());
  const Big& seen = *t;
  EXPECT_EQ(seen[19999].bytes[0], 1);
  EXPECT_EQ(seen[20000].bytes[0], 0);  // made fresh again in a page given back

  const auto larger = std::make_unique<Big>();
  fill(*larger, 100000);
  const void* largerRoom = std::as_const(*larger).Head().data();
  *larger = *t;
  EXPECT_LE(resident(largerRoom), pagesFor(20001) + test::LargePagePages());
  EXPECT_EQ(std::as_const(*larger)[19999].bytes[0], 1);
  EXPECT_EQ(std::as_const(*larger)[20001].bytes[0], 0);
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
  for (std::size_t i = 0; i < table->size(); i += 16) (*table)[i].bytes[0] = 2;  // every page made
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
