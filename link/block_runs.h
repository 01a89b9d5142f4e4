#pragma once
// Block addresses in the order they came, kept as runs of consecutive blocks: a write goes
// through its blocks in ascending order, so even the blocks of a whole write are a few runs.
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
