#include "core/free_slots.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace tz {
namespace {

// The first free slot at a place or after it, round the table, against a plain walk of the
// slots after every slot taken.
TEST(FreeSlots, FindsTheFirstFreeSlotRoundTheTable) {
  constexpr std::size_t kSize = 13;
  FreeSlots free(kSize);
  std::vector<bool> taken(kSize, false);
  const auto plain = [&](std::size_t p) {
    for (std::size_t tried = 0; tried < kSize; ++tried, p = (p + 1) % kSize)
      if (!taken[p]) return p;
    return kSize;
  };
  for (std::size_t t : {3u, 4u, 5u, 12u, 0u, 7u, 6u, 1u, 2u, 8u, 9u, 11u, 10u}) {
    free.Take(t);
    taken[t] = true;
    for (std::size_t p = 0; p < 2 * kSize; ++p) ASSERT_EQ(free.From(p), plain(p % kSize)) << "from " << p;
    EXPECT_FALSE(free.IsFree(t));
  }
  EXPECT_EQ(free.From(0), kSize);  // every slot taken
  EXPECT_EQ(FreeSlots(0).From(5), 0u);
}

// Half a million slots taken one after another, each found from the first slot: every search
// walks chains the searches before it shortened, so the whole costs about as much as the slots.
TEST(FreeSlots, ManySearchesFromOnePlaceStayCheap) {
  constexpr std::size_t kSize = 500000;
  FreeSlots free(kSize);
  for (std::size_t i = 0; i < kSize; ++i) {
    const std::size_t p = free.From(0);
    ASSERT_EQ(p, i);
    free.Take(p);
  }
  EXPECT_EQ(free.From(kSize / 2), kSize);
}

}  // namespace
}  // namespace tz
