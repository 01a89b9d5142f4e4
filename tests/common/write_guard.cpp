/*
 * Tracks which pages of a block are written by cycling their protection. Watch counts every whole
 * page as written, Settle protects the runs its callback accepts, and the next write to such a
 * page faults into OnFault, which asks the registered guards in turn. The guard that owns the
 * address marks the page and makes it writable, and returning from the handler runs the write
 * again. A fault no guard claims goes to the handler saved before.
 */
#include "tests/common/write_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

namespace tz::test {

namespace {

const std::size_t kPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));

// Past this many pages written one by one between two Settles, the whole block is released.
constexpr std::size_t kFaultsBeforeRelease = 512;

// The guards the fault handler asks; a fixed table, so the handler allocates nothing.
std::array<std::atomic<WriteGuard*>, 32> g_guards{};
struct sigaction g_before {};

void PassOn(int sig, siginfo_t* info, void* context) {
  // SA_SIGINFO tells which form the saved handler has, three arguments or one; calling the wrong
  // form would be undefined.
  if (g_before.sa_flags & SA_SIGINFO) {
    if (g_before.sa_sigaction) return g_before.sa_sigaction(sig, info, context);
  } else if (g_before.sa_handler != SIG_DFL && g_before.sa_handler != SIG_IGN) {
    return g_before.sa_handler(sig);
  }
  // No handler before ours: the default action, taken when the faulting write runs again.
  signal(sig, SIG_DFL);
}

void OnFault(int sig, siginfo_t* info, void* context) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (auto& slot : g_guards)
    if (WriteGuard* guard = slot.load(std::memory_order_acquire); guard && guard->TakeFault(address)) return;
  PassOn(sig, info, context);
}

void Register(WriteGuard* guard) {
  // Installed once per process: a second sigaction would save OnFault itself in g_before, and
  // PassOn would then call it without end.
  static const bool installed = [] {
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGSEGV, &action, &g_before);
    return true;
  }();
  (void)installed;
  for (auto& slot : g_guards) {
    WriteGuard* expected = nullptr;
    if (slot.compare_exchange_strong(expected, guard)) return;
  }
  std::abort();  // more guards than the table holds
}

void Unregister(WriteGuard* guard) {
  for (auto& slot : g_guards) {
    WriteGuard* expected = guard;
    slot.compare_exchange_strong(expected, nullptr);
  }
}

}  // namespace

WriteGuard::~WriteGuard() {
  // Release comes first: once the guard has left the table, a write to a page still protected
  // would be passed on as a real fault.
  Release();
  Unregister(this);
}

void WriteGuard::Release() {
  // The block may have been freed since; making its pages writable again harms nothing.
  if (pageCount_ > 0) Protect(0, pageCount_, true);
  begin_ = nullptr;
  size_ = 0;
  pagesBegin_ = 0;
  pageCount_ = 0;
}

void WriteGuard::Watch(void* p, std::size_t size) {
  Release();
  Unregister(this);
  begin_ = static_cast<unsigned char*>(p);
  size_ = size;
  // Start rounds up and end rounds down, so neighbours sharing a page are never protected. With
  // 4096-byte pages, p = 0x1010 and size 0x3000 give 0x2000 to 0x4000: two pages, a head of 4080
  // bytes and a tail of 16.
  const auto first = (reinterpret_cast<std::uintptr_t>(p) + kPage - 1) / kPage * kPage;
  const auto end = (reinterpret_cast<std::uintptr_t>(p) + size) / kPage * kPage;
  pagesBegin_ = first;
  pageCount_ = end > first ? (end - first) / kPage : 0;
  written_.assign(pageCount_, 1);
  faults_ = 0;
  Register(this);
}

void WriteGuard::Protect(std::size_t firstPage, std::size_t endPage, bool writable) {
  mprotect(reinterpret_cast<void*>(pagesBegin_ + firstPage * kPage), (endPage - firstPage) * kPage,
           writable ? PROT_READ | PROT_WRITE : PROT_READ);
}

bool WriteGuard::TakeFault(std::uintptr_t address) {
  if (address < pagesBegin_ || address >= pagesBegin_ + pageCount_ * kPage) return false;
  const std::size_t page = (address - pagesBegin_) / kPage;
  // Faults 1 to 512 each free one page; the 513th marks and frees them all, so no more come until
  // Settle protects pages again.
  if (++faults_ > kFaultsBeforeRelease) {
    std::memset(written_.data(), 1, written_.size());
    Protect(0, pageCount_, true);
  } else {
    written_[page] = 1;
    Protect(page, page + 1, true);
  }
  return true;
}

void WriteGuard::Settle(const std::function<bool(std::size_t, std::size_t)>& expected) {
  if (!begin_) return;
  // A block without a whole page is all head, so it is handed over entire at every Settle.
  const std::size_t head = pageCount_ > 0 ? pagesBegin_ - reinterpret_cast<std::uintptr_t>(begin_) : size_;
  if (head > 0) expected(0, head);
  for (std::size_t i = 0; i < pageCount_;) {
    if (!written_[i]) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < pageCount_ && written_[j]) ++j;
    // The callback runs while the run is still writable, so it may restore bytes without faulting.
    // A refused run stays marked and is offered again next time.
    if (expected(head + i * kPage, (j - i) * kPage)) {
      std::fill(written_.begin() + static_cast<std::ptrdiff_t>(i), written_.begin() + static_cast<std::ptrdiff_t>(j),
                static_cast<unsigned char>(0));
      Protect(i, j, false);
    }
    i = j;
  }
  const std::size_t tailStart = head + pageCount_ * kPage;
  if (pageCount_ > 0 && tailStart < size_) expected(tailStart, size_ - tailStart);
  faults_ = 0;
}

}  // namespace tz::test
