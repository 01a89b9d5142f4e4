#include "core/free_slots.h"

namespace tz {

FreeSlots::FreeSlots(std::size_t size) : next_(size + 1) {
  for (std::size_t p = 0; p < next_.size(); ++p) next_[p] = static_cast<std::uint32_t>(p);
}

void FreeSlots::Take(std::size_t p) {
  if (p < size()) next_[p] = static_cast<std::uint32_t>(p + 1);
}

std::size_t FreeSlots::Find(std::size_t p) {
  std::size_t root = p;
  while (next_[root] != root) root = next_[root];
  // Every slot on the way points at the free one found.
  while (next_[p] != root) {
    const std::size_t after = next_[p];
    next_[p] = static_cast<std::uint32_t>(root);
    p = after;
  }
  return root;
}

std::size_t FreeSlots::From(std::size_t p) {
  if (size() == 0) return 0;
  std::size_t found = Find(p % size());
  if (found == size()) found = Find(0);
  return found;
}

}  // namespace tz
