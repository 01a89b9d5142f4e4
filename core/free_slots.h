#pragma once
// The free slots of a table whose slots are taken one by one: the first free slot at or after
// a place, round the table, in nearly constant time however many are taken (each taken slot
// points past itself, and a search shortens the chains it walks). An open that keeps a record
// of a damaged number at the next free slot asks this for every such record, so a file of
// many cannot make the open walk the table once for each.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tz {

class FreeSlots {
 public:
  explicit FreeSlots(std::size_t size);
  std::size_t size() const { return next_.size() - 1; }
  void Take(std::size_t p);
  bool IsFree(std::size_t p) const { return next_[p] == p; }
  // The first free slot at `p` (taken modulo the size) or after it, round the table; size()
  // when every slot is taken.
  std::size_t From(std::size_t p);

 private:
  std::size_t Find(std::size_t p);
  // next_[p] == p: p is free; else a slot after p from which the search goes on. The last entry
  // stands for the end of the table and is never taken.
  std::vector<std::uint32_t> next_;
};

}  // namespace tz
