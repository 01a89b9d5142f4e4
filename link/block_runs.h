#pragma once
// Block addresses in the order they came, kept as runs of consecutive blocks: a write goes
// through its blocks in ascending order, so even the blocks of a whole write are a few runs.
#include <algorithm>
#include <cstdint>
#include <deque>

namespace tz {

class BlockRuns {
 public:
  void Add(std::int32_t block) { Append({block, 1}); }
  // Moves every block of `other` behind these.
  void TakeAll(BlockRuns& other) {
    for (const Run& r : other.runs_) Append(r);
    other.Clear();
  }
  bool Empty() const { return runs_.empty(); }
  std::int32_t First() const { return runs_.front().first; }
  std::int32_t Last() const { return runs_.back().first + 16 * (runs_.back().count - 1); }
  // The last block below `limit` (a block address); -1 when there is none.
  std::int32_t LastBelow(std::int64_t limit) const {
    for (auto it = runs_.rbegin(); it != runs_.rend(); ++it) {
      if (it->first >= limit) continue;
      const std::int64_t last = it->first + std::int64_t{16} * (it->count - 1);
      return static_cast<std::int32_t>(std::min(last, limit - 16));
    }
    return -1;
  }
  // Drops every block from `limit` on (a block address).
  void DropFrom(std::int64_t limit) {
    while (!runs_.empty() && runs_.back().first >= limit) runs_.pop_back();
    if (!runs_.empty() && runs_.back().first + std::int64_t{16} * runs_.back().count > limit)
      runs_.back().count = static_cast<std::int32_t>((limit - runs_.back().first) / 16);
  }
  // The first block, taken out.
  std::int32_t TakeFirst() {
    Run& r = runs_.front();
    const std::int32_t block = r.first;
    r.first += 16;
    if (--r.count == 0) runs_.pop_front();
    return block;
  }
  void Clear() { runs_.clear(); }

 private:
  struct Run {
    std::int32_t first;
    std::int32_t count;
  };
  void Append(Run run) {
    if (!runs_.empty() && run.first == runs_.back().first + 16 * runs_.back().count)
      runs_.back().count += run.count;
    else
      runs_.push_back(run);
  }
  std::deque<Run> runs_;
};

}  // namespace tz
