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
// Makes what TakeZeroPages(oldBytes) gave `newBytes` long (more than `oldBytes`), keeping its
// bytes, and returns where it now lies: the system moves the pages, it copies no byte. The
// new part is zero. std::bad_alloc when the system has no room (the old pages stay as
// they were).
void* GrowPages(void* pages, std::size_t oldBytes, std::size_t newBytes);
// Asks the system to back what TakeZeroPages(bytes) gave with large pages where it can: a
// store of hundreds of megabytes written from start to end then costs a few hundred page
// faults, not tens of thousands (each page made is then megabytes, not kilobytes).
void PreferLargePages(void* pages, std::size_t bytes);
// Gives back the pages of the first `bytes` at `pages` but keeps them taken: they read as
// zero again and cost nothing until written.
void ForgetPages(void* pages, std::size_t bytes);

}  // namespace tz
