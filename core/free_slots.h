#pragma once
// The free slots of a table whose slots are taken one by one: the first free slot at or after
// a place, round the table, in nearly constant time however many are taken (each taken slot
// points past itself, and a search shortens the chains it walks). An open that keeps a record
// of a damaged number at the next free slot asks this for every such record, so a file of
// many cannot make the open walk the table once for each. It costs the slots taken, not the
// table's size: a table of 500,000 slots of which a file holds a few costs a few entries.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace tz {

class FreeSlots {
 public:
  explicit FreeSlots(std::size_t size) : size_(size) {}
  std::size_t size() const { return size_; }
  void Take(std::size_t p);
  bool IsFree(std::size_t p) const { return !next_.contains(static_cast<std::uint32_t>(p)); }
  // The first free slot at `p` (taken modulo the size) or after it, round the table; size()
  // when every slot is taken.
  std::size_t From(std::size_t p);

 private:
  // The first free slot at `p` or after it, size() when none is before the end.
  std::size_t Find(std::size_t p);
  std::size_t size_;
  // A taken slot and a slot after it from which the search goes on.
  std::unordered_map<std::uint32_t, std::uint32_t> next_;
};

}  // namespace tz
