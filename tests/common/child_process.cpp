/*
 * Forks children to do what the calling process must not have done to itself, and brings back only
 * the result. A piece of work returns its text through a pipe and its end through the wait status.
 * For a small disk the child mounts a tmpfs in a mount namespace of its own and passes an open
 * descriptor of it over a socket. That descriptor, held by the object, keeps the file system alive
 * after the child has gone. The memory limit acts on the process that calls it, so it belongs
 * inside such a child.
 */
#include "tests/common/child_process.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace tz::test {
namespace {

bool WriteTo(const char* file, const std::string& text) {
  const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // The kernel takes an id map in a single write, so a short write counts as a failure and is not
  // continued.
  const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return ok;
}

}  // namespace

ChildEnd InChild(const std::function<std::string()>& work) {
  int pipeFds[2];
  ChildEnd end;
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return end;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    const std::string said = work();
    const char* p = said.data();
    std::size_t left = said.size();
    while (left > 0) {
      const ssize_t n = ::write(pipeFds[1], p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  if (child < 0) {
    ::close(pipeFds[0]);
    return end;
  }
  char buffer[4096];
  // Reads to the end before waiting: a child with more text than the pipe holds blocks in write,
  // and would never exit if the parent waited first.
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    end.said.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  end.exited = WIFEXITED(status);
  end.code = end.exited ? WEXITSTATUS(status) : 0;
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return end;
}

namespace {

// In a child: a file system of `bytes` bytes over `folder`, in mounts of its own.
bool MountSmallDisk(const char* folder, std::size_t bytes) {
  // An administrator needs only mounts of its own; anyone else first becomes one in a
  // namespace of users of its own, where it is itself.
  if (::geteuid() != 0) {
    // Both ids are read before unshare, because in the new user namespace they show as the
    // overflow id until the maps are written.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    // Without this the kernel refuses the group map from a process without privileges.
    WriteTo("/proc/self/setgroups", "deny");
    if (!WriteTo("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1\n") ||
        !WriteTo("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1\n"))
      return false;
  } else if (::unshare(CLONE_NEWNS) != 0) {
    return false;
  }
  // The mount stays in the child's mounts: nothing of it reaches the system's.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
  return ::mount("tmpfs", folder, "tmpfs", 0, options.c_str()) == 0;
}

}  // namespace

SmallDisk::SmallDisk(std::size_t bytes) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ends[0]);
    const int folder = MountSmallDisk("/tmp", bytes) ? ::open("/tmp", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    // A stream socket carries a descriptor only along with real data, so this byte is sent in
    // either case and also tells whether the mount worked.
    char byte = folder >= 0 ? 1 : 0;
    iovec io{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr m{};
    m.msg_iov = &io;
    m.msg_iovlen = 1;
    if (folder >= 0) {
      m.msg_control = control;
      m.msg_controllen = sizeof control;
      cmsghdr* h = CMSG_FIRSTHDR(&m);
      h->cmsg_level = SOL_SOCKET;
      h->cmsg_type = SCM_RIGHTS;
      h->cmsg_len = CMSG_LEN(sizeof(int));
      std::memcpy(CMSG_DATA(h), &folder, sizeof folder);
    }
    ::sendmsg(ends[1], &m, 0);
    ::_exit(0);
  }
  ::close(ends[1]);
  if (child > 0) {
    char byte = 0;
    iovec io{&byte, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr m{};
    m.msg_iov = &io;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    // A child that ends without sending closes its end of the socket; this then returns 0 and fd_
    // stays -1.
    if (::recvmsg(ends[0], &m, MSG_CMSG_CLOEXEC) == 1 && byte == 1) {
      const cmsghdr* h = CMSG_FIRSTHDR(&m);
      if (h && h->cmsg_type == SCM_RIGHTS) std::memcpy(&fd_, CMSG_DATA(h), sizeof fd_);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(ends[0]);
}

SmallDisk::~SmallDisk() {
  if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path SmallDisk::Folder() const { return "/proc/self/fd/" + std::to_string(fd_); }

bool LimitMemoryToMore(std::size_t bytes) {
  std::ifstream status("/proc/self/statm");
  std::size_t pages = 0;
  status >> pages;
  const std::size_t used = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0) return false;
  // Only the soft limit moves. With 50000 pages of 4096 bytes in use and 1000000 bytes more
  // allowed, it becomes 205800000.
  limit.rlim_cur = used + bytes;
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace tz::test
