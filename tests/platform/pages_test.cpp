// The stores that keep memory for their next use and give it back when asked.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <utility>

#include "platform/pages.h"

namespace tz {
namespace {

// A store that joins the give-back only while another store gives its memory back, as a
// family's tables that go keep their room for the next open (the room's store joins then).
constexpr std::size_t kLateStores = 40;  // more than the list can have room for beside its stores
struct LateCalls {
  bool armed = false;
  std::array<int, kLateStores> all{};
  std::array<int, kLateStores> unneeded{};
};
LateCalls& Late() {
  static LateCalls calls;
  return calls;
}

template <std::size_t I>
void LateStore(bool all) {
  if (!Late().armed) return;
  ++(all ? Late().all : Late().unneeded)[I];
}

template <std::size_t... I>
void JoinLateStores(std::index_sequence<I...>) {
  (JoinGiveBack(&LateStore<I>), ...);
}

// Joins every late store when it gives back: the list it is walked in grows under the walk.
void EarlyStore(bool) {
  if (Late().armed) JoinLateStores(std::make_index_sequence<kLateStores>());
}
// Joined after the early store: the walk goes on past it.
int g_nextCalls = 0;
void NextStore(bool) {
  if (Late().armed) ++g_nextCalls;
}

// A store that joins while the joined stores give back is asked in that same walk: New leaves
// nothing kept, whatever joined during it, and the walk never reads a list that moved.
TEST(GiveBack, AStoreThatJoinsWhileTheOthersGiveBackIsAskedInTheSameWalk) {
  JoinGiveBack(&EarlyStore);
  JoinGiveBack(&NextStore);
  Late() = LateCalls{};
  g_nextCalls = 0;
  Late().armed = true;
  GiveBackKeptMemory();
  const LateCalls afterNew = Late();
  const int nextAfterNew = g_nextCalls;
  GiveBackUnneededMemory();
  const LateCalls afterLoad = Late();
  Late().armed = false;
  EXPECT_EQ(nextAfterNew, 1);
  EXPECT_EQ(g_nextCalls, 2);
  for (std::size_t i = 0; i < kLateStores; ++i) {
    EXPECT_EQ(afterNew.all[i], 1) << "store " << i;
    EXPECT_EQ(afterNew.unneeded[i], 0) << "store " << i;
    // Joined once: the next walk asks each store once more.
    EXPECT_EQ(afterLoad.all[i], 1) << "store " << i;
    EXPECT_EQ(afterLoad.unneeded[i], 1) << "store " << i;
  }
}

}  // namespace
}  // namespace tz
