#pragma once
// Work that must not touch the test program itself, run in a child process (a copy of it):
// ended by a signal, given less memory, or seeing a small file system of its own.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace tz::test {

// What a child said and how it ended.
struct ChildEnd {
  std::string said;      // what `work` returned (empty when it did not return)
  bool exited = false;   // it returned, or called _exit
  int code = 0;          // its exit code then
  int signal = 0;        // the signal that ended it, else 0
};

// Runs `work` in a child process and waits for its end. The child returns its text to the
// parent and ends without running the program's exit handlers.
ChildEnd InChild(const std::function<std::string()>& work);

// In a child only: a file system of `bytes` bytes in memory over `folder` (which must exist),
// seen by this process alone, so that a disk is full after that many bytes. False when the
// system lets no process have mounts of its own; the caller skips then.
bool MountSmallDisk(const std::filesystem::path& folder, std::size_t bytes);

// In a child only: the process may take `bytes` more address space than it has now.
bool LimitMemoryToMore(std::size_t bytes);

}  // namespace tz::test
