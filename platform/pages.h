#pragma once
// Memory taken from the system in whole pages and given back whole. The system makes a page
// (zero-filled) only when it is first touched, so a large table of which a file fills the
// first few records costs the pages those records lie in, when it is made and when it goes.
#include <cstddef>

namespace tz {

// `bytes` of zero bytes, rounded up to whole pages; std::bad_alloc when the system has no
// room for them.
void* TakeZeroPages(std::size_t bytes);
// Gives back what TakeZeroPages(bytes) gave (nothing for nullptr).
void GiveBackPages(void* pages, std::size_t bytes);

}  // namespace tz
