#pragma once
// Notices every write to a block of memory, by whatever code, noted or not: the whole pages of
// the block are write-protected and the first write to each one lifts its protection and marks
// it written (through a SIGSEGV handler that passes every other fault on to the handler before
// it). A block whose unwritten pages are known to hold their expected bytes then needs only its
// written pages compared or cleared: the run-wide reset clears only the pages of the large
// run-wide buffers that were written, and the fuzz targets' refusal check compares only the
// pages of the working tables written since they were last found equal to the start.
//
// What the guard promises: a page it counts as unwritten has not been written since `Settle`
// last found it as expected. Writes by the kernel into a protected page (a read(2) into it)
// would fail instead of being noticed; only memory that code fills is watched.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tz::test {

class WriteGuard {
 public:
  WriteGuard() = default;
  WriteGuard(const WriteGuard&) = delete;
  WriteGuard& operator=(const WriteGuard&) = delete;
  ~WriteGuard();

  // Watches `size` bytes at `p` from now on; all of them count as written until the next Settle.
  void Watch(void* p, std::size_t size);
  // The block watched is the one at `p` of `size` bytes (a buffer that moved needs Watch again).
  bool Watches(const void* p, std::size_t size) const { return begin_ == p && size_ == size; }

  // Calls expected(offset, length) for every run of bytes written since it was last found as
  // expected (the unaligned ends of the block every time, as they are never protected). Where
  // it returns true (the bytes hold what they should, or it has put them back), the run counts
  // as unwritten again and is protected.
  void Settle(const std::function<bool(std::size_t offset, std::size_t length)>& expected);

  // For the fault handler: whether the write at `address` hit a protected page of this block;
  // if so that page is marked written and made writable (or, past a number of pages, the
  // whole block, since one fault per page would then cost more than comparing it).
  bool TakeFault(std::uintptr_t address);

 private:
  void Protect(std::size_t firstPage, std::size_t endPage, bool writable);
  void Release();

  unsigned char* begin_ = nullptr;
  std::size_t size_ = 0;
  std::uintptr_t pagesBegin_ = 0;  // the whole pages of the block
  std::size_t pageCount_ = 0;
  std::vector<unsigned char> written_;  // per page
  std::size_t faults_ = 0;              // pages marked written one by one since the last Settle
};

}  // namespace tz::test
