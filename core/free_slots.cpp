/*
 * Links each taken slot to a later place in a hash map and finds free slots by following the
 * links, which each search shortens.
 */
#include "core/free_slots.h"

namespace tz {

void FreeSlots::Take(std::size_t p) {
  // An existing link stays, so taking a slot twice does not undo a shortened one.
  if (p < size_) next_.try_emplace(static_cast<std::uint32_t>(p), static_cast<std::uint32_t>(p + 1));
}

std::size_t FreeSlots::Find(std::size_t p) {
  std::size_t root = p;
  for (auto it = next_.find(static_cast<std::uint32_t>(root)); root < size_ && it != next_.end();
       it = next_.find(static_cast<std::uint32_t>(root)))
    root = it->second;
  // Every taken slot on the way points at the free one found.
  while (p < root) {
    const auto it = next_.find(static_cast<std::uint32_t>(p));
    if (it == next_.end()) break;
    p = it->second;
    it->second = static_cast<std::uint32_t>(root);
  }
  return root;
}

std::size_t FreeSlots::From(std::size_t p) {
  if (size_ == 0) return 0;
  std::size_t found = Find(p % size_);
  // Nothing is free up to the end, so the slots before the start are searched.
  if (found >= size_) found = Find(0);
  return found >= size_ ? size_ : found;
}

}  // namespace tz
