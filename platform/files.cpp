#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>

#include "platform/once_notice.h"
#include "platform/pages.h"

namespace tz {
namespace {
int g_failWrites = 0;
int g_failError = EIO;
int g_failSyncs[2] = {0, 0};  // by SyncOf
int g_syncError[2] = {EIO, EIO};
int g_failAttributes = 0;
int g_attributeError = ENOTSUP;
bool g_refuseUnnamed = false;

template <class Buffer>
bool ReadInto(const std::filesystem::path& file, Buffer& out) {
  // A folder (or a device) opens like a file but reports no usable size: sizing the buffer
  // from it would ask for an impossible amount of memory.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0, std::ios::beg);
  out.resize(static_cast<std::size_t>(size));
  if (size > 0) in.read(reinterpret_cast<char*>(out.data()), size);
  return static_cast<bool>(in) || in.eof();
}
}  // namespace

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) { return ReadInto(file, out); }
bool ReadWholeFile(const std::filesystem::path& file, std::vector<std::uint8_t>& out) { return ReadInto(file, out); }

namespace {

// The room of the largest file read, while no FileBytes holds it, with the pages of the last
// file read: the next open of it reads into pages already made, and a smaller file read since
// leaves no more pages than it filled.
struct ReadRoom {
  std::uint8_t* data = nullptr;
  std::size_t size = 0;
};
ReadRoom& KeptReadRoom() {
  static ReadRoom room;
  return room;
}

void GiveBackReadPages(bool all) {
  // What the last read did not fill is given back when the room is kept.
  if (all) GiveBackReadRoom();
}

// Pages a read is done with, of which it filled the first `used` bytes.
void KeepReadRoom(std::uint8_t* data, std::size_t size, std::size_t used) {
  ReadRoom& kept = KeptReadRoom();
  if (!data) return;
  if (size <= kept.size) {
    GiveBackPages(data, size);
    ForgetPagesPast(kept.data, kept.size, used);
    return;
  }
  GiveBackPages(kept.data, kept.size);
  ForgetPagesPast(data, size, used);
  kept = {data, size};
  JoinGiveBack(&GiveBackReadPages);
}

// Room for a file of `size` bytes: the kept pages when they are enough, else new ones.
ReadRoom TakeReadRoom(std::size_t size) {
  ReadRoom& kept = KeptReadRoom();
  if (size > 0 && size <= kept.size) return std::exchange(kept, ReadRoom{});
  return {static_cast<std::uint8_t*>(TakeFilledPages(size)), size};
}

}  // namespace

FileBytes::~FileBytes() { KeepReadRoom(data_, room_, size_); }

void GiveBackReadRoom() {
  ReadRoom& kept = KeptReadRoom();
  GiveBackPages(kept.data, kept.size);
  kept = {};
}

namespace {

// A descriptor closed however the scope is left.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// A read's room given back (kept for the next read) however the scope is left, unless released.
class Pages {
 public:
  explicit Pages(std::size_t size) : room_(TakeReadRoom(size)) {}
  Pages(const Pages&) = delete;
  Pages& operator=(const Pages&) = delete;
  // A read that failed filled nothing worth keeping.
  ~Pages() { KeepReadRoom(room_.data, room_.size, 0); }
  std::uint8_t* get() const { return room_.data; }
  std::size_t size() const { return room_.size; }
  std::uint8_t* release() { return std::exchange(room_.data, nullptr); }

 private:
  ReadRoom room_;
};

}  // namespace

bool ReadWholeFile(const std::filesystem::path& file, FileBytes& out) {
  KeepReadRoom(out.data_, out.room_, out.size_);
  out.data_ = nullptr;
  out.size_ = 0;
  out.room_ = 0;
  const Descriptor fd(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return false;
  struct stat st {};
  // A folder (or a device) opens like a file but reports no usable size.
  if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) return false;
  const auto size = static_cast<std::size_t>(st.st_size);
  Pages data(size);  // std::bad_alloc leaves through the descriptor's close
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd.get(), data.get() + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // an error, or the file became shorter since its size was taken
    got += static_cast<std::size_t>(n);
  }
  if (got < size) return false;
  out.room_ = data.size();
  out.data_ = data.release();
  out.size_ = size;
  return true;
}

namespace {

constexpr int kMostLinks = 40;             // as the system follows at most
constexpr std::string_view kTempMark = ".tz741-";
constexpr std::size_t kTempLetters = 6;
constexpr std::size_t kLongestName = 255;  // bytes of one name in a folder

// The mark every temporary carries from the moment it is made until it is in place: a file of
// a temporary's name without it is no file the clean-up can prove the program made.
constexpr const char* kMarkAttribute = "user.tz741.temporary";
constexpr std::string_view kMarkValue = "TZ741 save in progress";
// The access control list of a file, as the system keeps it among the extended attributes.
constexpr std::string_view kAccessAcl = "system.posix_acl_access";

// The path a write of `named` lands in: a symbolic link is followed, link by link, to the
// path that is no link (a file, or no file yet: a dangling link is written as cp writes it,
// making the file it names). A link names its target relative to its own folder. False with
// ELOOP for links that lead round in a loop (or too many in a row).
bool FollowLinks(const std::filesystem::path& named, std::filesystem::path& out) {
  std::filesystem::path p = named;
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      out = p;
      return true;
    }
    char to[PATH_MAX];
    const ssize_t n = ::readlink(p.c_str(), to, sizeof to);
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) == sizeof to) {
      errno = ENAMETOOLONG;
      return false;
    }
    const std::filesystem::path next(std::string(to, static_cast<std::size_t>(n)));
    p = next.is_absolute() ? next : p.parent_path() / next;
  }
  errno = ELOOP;
  return false;
}

// A file whose mode lets nobody write it, or that this user may not write: kept as it is.
bool ReadOnly(const std::filesystem::path& file, const struct stat& st) {
  if ((st.st_mode & 0222) == 0) return true;
  return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// The start of every temporary name of `name`: the name cut so that the whole stays a name
// the folder takes.
std::string TemporaryStem(const std::string& name) {
  const std::size_t room = kLongestName - 1 - kTempMark.size() - kTempLetters;
  return "." + name.substr(0, room) + std::string(kTempMark);
}

bool IsTemporaryOf(std::string_view entry, const std::string& stem) {
  if (entry.size() != stem.size() + kTempLetters || entry.substr(0, stem.size()) != stem) return false;
  const std::string_view letters = entry.substr(stem.size());
  return std::all_of(letters.begin(), letters.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

std::string SixLetters() {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
  std::string six(kTempLetters, 'x');
  for (char& c : six) c = kLetters[random() % kLetters.size()];
  return six;
}

// True when the open file carries the mark of the program's temporaries.
bool CarriesMark(int fd) {
  char value[kMarkValue.size() + 1];
  const ssize_t n = ::fgetxattr(fd, kMarkAttribute, value, sizeof value);
  return n == static_cast<ssize_t>(kMarkValue.size()) && std::string_view(value, kMarkValue.size()) == kMarkValue;
}

// Removes the temporaries of `name` in `folder` that a write ended before its rename left:
// regular files of this user with one name that carry the program's mark and that no running
// write holds (each holds a lock on its temporary while it has a name). Anything else of a
// name like theirs stays: the user's own files, and everything on a file system that takes
// no mark.
void RemoveStaleTemporaries(const std::filesystem::path& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const std::string stem = TemporaryStem(name);
  const int at = ::dirfd(dir);
  while (const dirent* e = ::readdir(dir)) {
    if (!IsTemporaryOf(e->d_name, stem)) continue;
    const int fd = ::openat(at, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held {}, named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() && held.st_nlink == 1 &&
        CarriesMark(fd) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(at, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino)
      ::unlinkat(at, e->d_name, 0);
    ::close(fd);
  }
  ::closedir(dir);
}

// The new contents of one write: a file in the target's folder, without a name where the
// file system allows it, locked from before it has a name until it is renamed or removed.
class Temporary {
 public:
  Temporary(std::filesystem::path folder, std::string name) : folder_(std::move(folder)), stem_(TemporaryStem(name)) {}
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() { Drop(); }

  // Opens the file with `mode` (less the umask). False with errno when it cannot be made.
  bool Create(mode_t mode) {
    fd_ = g_refuseUnnamed ? -1 : ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (g_refuseUnnamed) errno = EOPNOTSUPP;
    if (fd_ < 0) {
      // Only a file system (or system) without unnamed files goes on to a named one.
      if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return false;
      if (!MakeNamed(mode)) return false;
    }
    // Locked, then marked: no clean-up takes a marked file that a write still holds. An
    // unnamed file is marked before it can have a name; a named one from its first moment on,
    // and a kill before that leaves a file nobody can prove is a temporary, which stays. A
    // file system without extended attributes takes no mark: the write goes on, and what a
    // kill leaves there stays.
    Lock();
    (void)::fsetxattr(fd_, kMarkAttribute, kMarkValue.data(), kMarkValue.size(), 0);
    return true;
  }

  // The file in place carries no mark any more. A kill just before leaves the mark on the
  // file, where no clean-up looks and the next write does not copy it.
  void Unmark() { (void)::fremovexattr(fd_, kMarkAttribute); }

  int fd() const { return fd_; }

  // Gives the unnamed file its name beside the target. False with errno.
  bool Name() {
    if (!name_.empty()) return true;
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    for (int tries = 0; tries < 100; ++tries) {
      const std::string candidate = (folder_ / (stem_ + SixLetters())).string();
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
          (errno == ENOENT && ::linkat(fd_, "", AT_FDCWD, candidate.c_str(), AT_EMPTY_PATH) == 0)) {
        name_ = candidate;
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }

  // Renames the named file over `target`; it is no temporary any more.
  bool RenameOver(const std::filesystem::path& target) {
    if (::rename(name_.c_str(), target.c_str()) != 0) return false;
    name_.clear();
    return true;
  }

  // Closes the file, and removes it when it still has a name. errno is kept.
  void Drop() {
    const int kept = errno;
    if (!name_.empty()) ::unlink(name_.c_str());
    name_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    errno = kept;
  }

 private:
  bool MakeNamed(mode_t mode) {
    for (int tries = 0; tries < 100; ++tries) {
      const std::string candidate = (folder_ / (stem_ + SixLetters())).string();
      fd_ = ::open(candidate.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
      if (fd_ >= 0) {
        name_ = candidate;
        return true;
      }
      if (errno != EEXIST) return false;
    }
    return false;
  }
  void Lock() {
    // A file system without locks has no running writes to tell apart: the lock only
    // protects them from another instance's clean-up, which then removes nothing.
    ::flock(fd_, LOCK_EX);
  }

  std::filesystem::path folder_;
  std::string stem_;
  std::string name_;  // empty while the file has no name
  int fd_ = -1;
};

int Sync(int fd, SyncOf of) {
  int& failures = g_failSyncs[static_cast<int>(of)];
  if (failures > 0) {
    --failures;
    errno = g_syncError[static_cast<int>(of)];
    return -1;
  }
  return ::fsync(fd);
}

// One extended attribute's value through `get(buffer, size)` (the system's call for a file
// or a descriptor). False with errno.
template <class Get>
bool AttributeValue(Get&& get, std::string& value) {
  for (int tries = 0; tries < 8; ++tries) {
    const ssize_t size = get(nullptr, 0);
    if (size < 0) return false;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t n = get(value.data(), value.size());
    if (n >= 0) {
      value.resize(static_cast<std::size_t>(n));
      return true;
    }
    if (errno != ERANGE) return false;  // ERANGE: it grew in between
  }
  errno = ERANGE;
  return false;
}

int GiveAttribute(int fd, const std::string& name, const std::string& value) {
  if (g_failAttributes > 0) {
    --g_failAttributes;
    errno = g_attributeError;
    return -1;
  }
  return ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
}

// Records the system keeps of a file's contents (its integrity hashes), which it makes anew
// for the new contents: copied, they would describe the old file.
bool RecordOfContents(std::string_view name) { return name == "security.ima" || name == "security.evm"; }

// Gives the new file `fd` the extended attributes of the file it replaces: its access control
// list and the others the user can read, as cp -p keeps them. An attribute the new file
// already holds (a security label its folder gave it) is left. An access control list the
// new file took from its folder's default while the old file had none is removed: the new
// file lets in whom the old one did. False when one cannot be read or given: the new file
// would let in others, or keep out someone the old file let in.
bool KeepAttributes(const std::filesystem::path& old, int fd) {
  std::string names;
  if (!AttributeValue([&](char* p, std::size_t n) { return ::llistxattr(old.c_str(), p, n); }, names))
    return errno == ENOTSUP;  // a file system without them: nothing to keep
  bool hasAcl = false;
  for (std::size_t at = 0; at < names.size();) {
    const std::size_t end = names.find('\0', at);
    const std::string name = names.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? names.size() : end + 1;
    if (name.empty() || name == kMarkAttribute || RecordOfContents(name)) continue;
    std::string value;
    if (!AttributeValue([&](char* p, std::size_t n) { return ::lgetxattr(old.c_str(), name.c_str(), p, n); }, value)) {
      if (errno == ENODATA) continue;  // removed since it was listed
      return false;
    }
    if (name == kAccessAcl) hasAcl = true;
    std::string held;
    if (AttributeValue([&](char* p, std::size_t n) { return ::fgetxattr(fd, name.c_str(), p, n); }, held) &&
        held == value)
      continue;
    if (GiveAttribute(fd, name, value) != 0) return false;
  }
  if (!hasAcl && ::fremovexattr(fd, kAccessAcl.data()) != 0 && errno != ENODATA && errno != ENOTSUP) return false;
  return true;
}

// Gives the new file what the file it replaces had: its owner and group where the system
// lets them be given (the owner only by an administrator), its extended attributes with its
// access control list, then its permissions (with an access control list, the group's bits
// are its mask, which the list just given already holds). False with kAttributesNotKept when
// the attributes cannot be kept.
bool KeepOwnerAndPermissions(const std::filesystem::path& file, int fd, const struct stat& old) {
  if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  if (!KeepAttributes(file, fd)) {
    errno = kAttributesNotKept;
    return false;
  }
  ::fchmod(fd, old.st_mode & 07777);
  return true;
}

// How the rename reached the disk.
enum class FolderSync {
  Done,       // synced, or a file system that has no sync for folders (EINVAL)
  Failed,     // the system reported an error, or could not be asked
  NotOpened,  // the folder may be written but not read: no sync could be asked for
};

// Reaches the disk with the rename: a power cut after the save keeps the new file.
FolderSync SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == EACCES || errno == EPERM ? FolderSync::NotOpened : FolderSync::Failed;
  const bool synced = Sync(fd, SyncOf::Folder) == 0 || errno == EINVAL;
  ::close(fd);
  return synced ? FolderSync::Done : FolderSync::Failed;
}

// The installed notice of writes whose folder could not be synced, told once per folder.
OnceNotice<const std::filesystem::path&>& UnconfirmedNotice() {
  static OnceNotice<const std::filesystem::path&> notice;
  return notice;
}

bool WriteAtomic(const std::filesystem::path& named, bool ownerOnly, const std::function<bool(int fd)>& fill) {
  std::filesystem::path file;
  if (!FollowLinks(named, file)) return false;
  struct stat old {};
  const bool replaces = ::stat(file.c_str(), &old) == 0;
  if (replaces && S_ISDIR(old.st_mode)) {
    errno = EISDIR;
    return false;
  }
  if (replaces && ReadOnly(file, old)) {
    errno = EACCES;
    return false;
  }
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const std::string name = file.filename().string();
  RemoveStaleTemporaries(folder, name);
  Temporary temp(folder, name);
  // Owner-only until the old file's permissions are given: nothing of a key file is ever
  // readable by others on the way.
  if (!temp.Create(ownerOnly || replaces ? 0600 : 0666)) return false;
  if (replaces && !KeepOwnerAndPermissions(file, temp.fd(), old)) return false;
  errno = 0;
  if (!fill(temp.fd())) {
    if (errno == 0) errno = EIO;
    return false;
  }
  if (Sync(temp.fd(), SyncOf::NewFile) != 0) return false;
  if (g_failWrites > 0) {
    --g_failWrites;
    errno = g_failError;
    return false;
  }
  // fsync has reported every failed write: the file is closed (and its lock let go) only once
  // it is in place.
  if (!temp.Name() || !temp.RenameOver(file)) return false;
  temp.Unmark();
  const FolderSync synced = SyncFolder(folder);
  temp.Drop();  // the file is in place: the notice below may wait on the user
  if (synced == FolderSync::Failed) {
    errno = kFolderNotSynced;
    return false;
  }
  // Written, and nothing failed: only the moment its name reaches the disk is the system's.
  if (synced == FolderSync::NotOpened) UnconfirmedNotice().Tell(folder.lexically_normal().string(), file);
  return true;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, bool ownerOnly) {
  return WriteAtomic(file, ownerOnly, [&](int fd) { return WriteAll(fd, data); });
}

bool WriteFileAtomic(const std::filesystem::path& file, const std::vector<std::uint8_t>& data, bool ownerOnly) {
  return WriteFileAtomic(file, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), ownerOnly);
}

bool WriteFileAtomic(const std::filesystem::path& file, std::span<const std::string_view> parts, bool ownerOnly) {
  return WriteAtomic(file, ownerOnly, [&](int fd) {
    return std::all_of(parts.begin(), parts.end(), [&](std::string_view part) { return WriteAll(fd, part); });
  });
}

bool WriteFileAtomicWith(const std::filesystem::path& file, bool ownerOnly, const std::function<bool(int fd)>& fill) {
  return WriteAtomic(file, ownerOnly, fill);
}

std::string TemporaryNameOf(const std::filesystem::path& file, std::string_view six) {
  return TemporaryStem(file.filename().string()) + std::string(six);
}

void SetUnconfirmedWriteNotice(UnconfirmedWriteNotice notice) { UnconfirmedNotice().Install(std::move(notice)); }

void InjectWriteFailures(int count, int error) {
  g_failWrites = count;
  g_failError = error;
}

void RefuseUnnamedFiles(bool on) { g_refuseUnnamed = on; }

void InjectSyncFailures(SyncOf of, int count, int error) {
  g_failSyncs[static_cast<int>(of)] = count;
  g_syncError[static_cast<int>(of)] = error;
}

void InjectAttributeFailures(int count, int error) {
  g_failAttributes = count;
  g_attributeError = error;
}

}  // namespace tz
