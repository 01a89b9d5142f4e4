#pragma once
// Work that must not touch the test program itself, run in a child process (a copy of it):
// ended by a signal or given less memory; and a small disk that a child makes. A child has
// none of the tables kept from child processes (platform/pages.h): work in it must not read
// the large codeplug tables.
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

// A disk that is full after `bytes` bytes: a file system in memory that a child process
// mounts where only it sees it, and hands over as an open folder, so that this process
// reaches it through Folder() (a path under /proc/self/fd) and the system's mounts never see
// it. It goes with the object.
class SmallDisk {
 public:
  explicit SmallDisk(std::size_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  // False when the system lets no process have mounts of its own; the caller skips then.
  bool Made() const { return fd_ >= 0; }
  std::filesystem::path Folder() const;
  std::filesystem::path operator/(const std::string& name) const { return Folder() / name; }

 private:
  int fd_ = -1;
};

// In a child only: the process may take `bytes` more address space than it has now.
bool LimitMemoryToMore(std::size_t bytes);

}  // namespace tz::test
