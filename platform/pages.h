#pragma once
// Memory taken from the system in whole pages and given back whole. The system makes a page
// (zero-filled) only when it is first touched, so a large table of which a file fills the
// first few records costs the pages those records lie in, when it is made and when it goes.
#include <cstddef>

namespace tz {

// `bytes` of zero bytes, rounded up to whole pages, for a table sized for its largest file of
// which a file fills only the front: the pages are not charged against the system's memory
// until written. std::bad_alloc when the system has no room for the address range.
void* TakeZeroPages(std::size_t bytes);
// `bytes` in whole pages that the caller fills at once (a file read whole): the system
// reserves them and makes them now, so that no room is std::bad_alloc here instead of the
// program being ended when a page is first written.
void* TakeFilledPages(std::size_t bytes);
// For tests: the next `count` calls of TakeFilledPages find no room.
void InjectNoRoomForPages(int count);
// Gives back what TakeZeroPages(bytes) or TakeFilledPages(bytes) gave (nothing for nullptr).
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
// Keeps the whole pages inside [pages, pages + bytes) out of the processes the program
// starts. A process is started as a copy of this one whose program is then replaced; while
// the copy lives, every page is shared with it, and afterwards the first write to each page
// here is a page fault. For the tables of tens of megabytes that a file fills (a library
// starting a helper program at start-up does this) that is tens of thousands of faults on
// the next open. A started program never reads this memory. Only advice; room inside an
// allocation of its own (the C library maps one of 32 MiB or more alone).
void KeepFromChildProcesses(void* pages, std::size_t bytes);
// Memory kept for the next use of its kind (the pages of the last file read, the rooms of
// tables that went, a tree's first pages) is given back once nothing of its last use is worth
// keeping. A store that keeps such memory joins here once, when it first keeps some, naming
// how it gives it back: `giveBack(true)` gives back all it keeps, `giveBack(false)` what the
// use that just ended did not need (a load of a smaller file than the last one). A store may
// join while the joined stores give back (the tables that one gives back keep their room in
// another): it is asked in that same walk.
void JoinGiveBack(void (*giveBack)(bool all));
// The one T of the run, made on first use, when it joins `giveBack`: for a store that keeps
// memory for its next use from the moment it is made.
template <class T, void (*GiveBack)(bool all)>
T& KeptStore() {
  static T& store = []() -> T& {
    static T made;
    JoinGiveBack(GiveBack);
    return made;
  }();
  return store;
}
// Every joined store gives back all it keeps, and so does the C library's heap: a new
// codeplug costs what a fresh start costs, whatever was open before.
void GiveBackKeptMemory();
// Every joined store gives back what the use that just ended (a file load) did not need.
void GiveBackUnneededMemory();
// Gives back the pages of the first `bytes` at `pages` but keeps them taken: they read as
// zero again and cost nothing until written.
void ForgetPages(void* pages, std::size_t bytes);
// Gives back the pages of a room that TakeZeroPages(roomBytes) or TakeFilledPages(roomBytes)
// gave past its first `keptBytes`: the pages those bytes lie in keep what they hold, the others
// read as zero again and cost nothing until written.
void ForgetPagesPast(void* room, std::size_t roomBytes, std::size_t keptBytes);
// Gives back the whole pages inside [p, p + bytes), in writable memory of this process's own
// whose bytes there nobody reads before writing them again (a buffer's room past its end):
// they read as zero afterwards; the parts of pages at either end keep what they hold.
void ForgetWholePages(void* p, std::size_t bytes);
// The `bytes` at `p` (anywhere in writable memory of this process's own, taken from the
// system or the C library) zero again: the whole pages among them are given back as
// ForgetPages gives them, the bytes before and after them are written. A large buffer of
// which little was written is cleared for the pages it holds.
void ZeroBytes(void* p, std::size_t bytes);

}  // namespace tz
