#include "platform/pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace tz {

void* TakeZeroPages(std::size_t bytes) {
  if (bytes == 0) return nullptr;
  // Reserved without backing store: a table sized for its largest file is not charged
  // against the system's memory until its slots are written.
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  return p;
}

namespace {
int g_noRoom = 0;
// The large page of the common systems; elsewhere the alignment costs nothing but its room.
constexpr std::size_t kLargePage = std::size_t{2} << 20;
}  // namespace

void InjectNoRoomForPages(int count) { g_noRoom = count; }

void* TakeFilledPages(std::size_t bytes) {
  if (bytes == 0) return nullptr;
  if (g_noRoom > 0) {
    --g_noRoom;
    throw std::bad_alloc();
  }
  // A file of megabytes lies in large pages where the system has them: made one by one, the
  // small pages of tens of megabytes cost thousands of faults. A large page needs an address
  // that is a multiple of its size, so the room is taken that much longer and cut to it.
  const std::size_t align = bytes >= kLargePage ? kLargePage : 0;
  if (bytes > SIZE_MAX - align) throw std::bad_alloc();
  auto* room = static_cast<std::uint8_t*>(
      mmap(nullptr, bytes + align, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  if (room == MAP_FAILED) throw std::bad_alloc();
  void* p = room;
  if (align > 0) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(room);
    const std::uintptr_t first = (begin + align - 1) / align * align;
    const std::uintptr_t end = (first + bytes + page - 1) / page * page;
    if (first > begin) munmap(room, first - begin);
    if (begin + bytes + align > end) munmap(reinterpret_cast<void*>(end), begin + bytes + align - end);
    p = reinterpret_cast<void*>(first);
    PreferLargePages(p, bytes);
  }
#ifdef MADV_POPULATE_WRITE
  // Makes every page now; a system without the request (EINVAL) makes them as they are read.
  if (madvise(p, bytes, MADV_POPULATE_WRITE) != 0 && errno != EINVAL) {
    munmap(p, bytes);
    throw std::bad_alloc();
  }
#endif
  return p;
}

void GiveBackPages(void* pages, std::size_t bytes) {
  if (pages) munmap(pages, bytes);
}

void* GrowPages(void* pages, std::size_t oldBytes, std::size_t newBytes) {
  if (!pages) return TakeZeroPages(newBytes);
  void* p = mremap(pages, oldBytes, newBytes, MREMAP_MAYMOVE);
  if (p == MAP_FAILED) throw std::bad_alloc();
  return p;
}

namespace {

// Only advice, asked for the whole pages inside the room, so that room inside another
// allocation may be given too.
void AdviseWholePages(void* pages, std::size_t bytes, int advice) {
  if (!pages || bytes == 0) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(pages);
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t last = (begin + bytes) / page * page;
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, advice);
}

}  // namespace

// A system without large pages keeps the small ones.
void PreferLargePages(void* pages, std::size_t bytes) { AdviseWholePages(pages, bytes, MADV_HUGEPAGE); }

void KeepFromChildProcesses(void* pages, std::size_t bytes) { AdviseWholePages(pages, bytes, MADV_DONTFORK); }

namespace {
std::vector<void (*)(bool)>& Joined() {
  static std::vector<void (*)(bool)> joined;
  return joined;
}
// By position, the list read again at every step: a store that gives back may make another
// keep memory (a family's tables that go keep their room), and that store joins now, growing
// the list, which may move, while it is walked. It is asked in this same walk.
void GiveBackJoined(bool all) {
  const std::vector<void (*)(bool)>& joined = Joined();
  for (std::size_t i = 0; i < joined.size(); ++i) joined[i](all);
}
}  // namespace

void JoinGiveBack(void (*giveBack)(bool all)) {
  std::vector<void (*)(bool)>& joined = Joined();
  if (std::find(joined.begin(), joined.end(), giveBack) == joined.end()) joined.push_back(giveBack);
}

void GiveBackKeptMemory() {
  GiveBackJoined(true);
  // The free memory of the heap, wherever it lies in it: the trim threshold gives back only
  // its top, and only beyond the threshold.
  malloc_trim(0);
}

void GiveBackUnneededMemory() { GiveBackJoined(false); }

void ForgetPages(void* pages, std::size_t bytes) {
  if (pages && bytes > 0) madvise(pages, bytes, MADV_DONTNEED);
}

void ForgetWholePages(void* p, std::size_t bytes) { AdviseWholePages(p, bytes, MADV_DONTNEED); }

void ForgetPagesPast(void* room, std::size_t roomBytes, std::size_t keptBytes) {
  if (!room || keptBytes >= roomBytes) return;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // The system took the room in whole pages: its last one is the room's own to the end.
  const std::size_t first = (keptBytes + page - 1) / page * page;
  const std::size_t end = (roomBytes + page - 1) / page * page;
  if (end > first) madvise(static_cast<char*>(room) + first, end - first, MADV_DONTNEED);
}

void ZeroBytes(void* p, std::size_t bytes) {
  if (!p || bytes == 0) return;
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t end = begin + bytes;
  const std::uintptr_t first = (begin + page - 1) / page * page;
  const std::uintptr_t last = end / page * page;
  // Private memory given back reads as zero; where the system refuses, the bytes are written.
  if (last > first && madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED) == 0) {
    std::memset(p, 0, first - begin);
    std::memset(reinterpret_cast<void*>(last), 0, end - last);
  } else {
    std::memset(p, 0, bytes);
  }
}

}  // namespace tz
