#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/pages.h"

namespace tz {
namespace {
int g_failWrites = 0;
int g_failError = EIO;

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

FileBytes::~FileBytes() { GiveBackPages(data_, size_); }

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

// Pages given back however the scope is left, unless released.
class Pages {
 public:
  explicit Pages(std::size_t size) : data_(static_cast<std::uint8_t*>(TakeFilledPages(size))), size_(size) {}
  Pages(const Pages&) = delete;
  Pages& operator=(const Pages&) = delete;
  ~Pages() { GiveBackPages(data_, size_); }
  std::uint8_t* get() const { return data_; }
  std::uint8_t* release() { return std::exchange(data_, nullptr); }

 private:
  std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace

bool ReadWholeFile(const std::filesystem::path& file, FileBytes& out) {
  GiveBackPages(out.data_, out.size_);
  out.data_ = nullptr;
  out.size_ = 0;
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
  out.data_ = data.release();
  out.size_ = size;
  return true;
}

namespace {

// The file a write replaces: a symbolic link is followed to the file it names (a codeplug
// kept in a synchronised folder and linked from elsewhere), so that the rename replaces that
// file and the link stays; a rename over the link would leave the file it names unsaved. A
// link that names no file is written as a file of its own, as before.
std::filesystem::path WriteTarget(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(file, ec)) return file;
  std::filesystem::path target = std::filesystem::canonical(file, ec);
  return ec ? file : target;
}

// A new empty file beside `file`, its descriptor open; -1 when it cannot be made.
int MakeTempBeside(const std::filesystem::path& file, bool ownerOnly, std::string& name) {
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  name = (dir / ("." + file.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(name.data());
  if (fd < 0) return -1;
  // mkstemp creates 0600; ordinary files get the usual permissions of the user's umask.
  if (!ownerOnly) {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  return fd;
}

// Renames `temp` over `file` when `ok`; else, or when the rename fails, removes it. On
// failure errno is the first failure's: `error`, the rename's, or the injected one.
bool Commit(const std::string& temp, const std::filesystem::path& file, bool ok, int error) {
  if (ok && g_failWrites > 0) {
    --g_failWrites;
    ok = false;
    error = g_failError;
  }
  if (ok && std::rename(temp.c_str(), file.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    errno = error != 0 ? error : EIO;
  }
  return ok;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& named, std::string_view data, bool ownerOnly) {
  const std::filesystem::path file = WriteTarget(named);
  std::string tmpl;
  int fd = MakeTempBeside(file, ownerOnly, tmpl);
  if (fd < 0) return false;
  int error = 0;
  const char* p = data.data();
  std::size_t left = data.size();
  while (error == 0 && left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno != EINTR) error = errno;
    } else {
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return Commit(tmpl, file, error == 0, error);
}

bool WriteFileAtomicWith(const std::filesystem::path& named, bool ownerOnly,
                         const std::function<bool(const std::filesystem::path& temp)>& fill) {
  const std::filesystem::path file = WriteTarget(named);
  std::string tmpl;
  int fd = MakeTempBeside(file, ownerOnly, tmpl);
  if (fd < 0) return false;
  int error = ::close(fd) == 0 ? 0 : errno;
  if (error == 0) {
    errno = 0;
    // The writer leaves errno at its failure's system error, where it has one.
    if (!fill(tmpl)) error = errno != 0 ? errno : EIO;
  }
  if (error == 0) {
    // The writer has closed the file; its contents reach the disk before the rename.
    int again = ::open(tmpl.c_str(), O_RDONLY);
    if (again < 0 || ::fsync(again) != 0) error = errno;
    if (again >= 0) ::close(again);
  }
  return Commit(tmpl, file, error == 0, error);
}

bool WriteFileAtomic(const std::filesystem::path& file, const std::vector<std::uint8_t>& data, bool ownerOnly) {
  return WriteFileAtomic(file, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), ownerOnly);
}

bool WriteFileAtomic(const std::filesystem::path& file, std::span<const std::string_view> parts, bool ownerOnly) {
  return WriteFileAtomicWith(file, ownerOnly, [&](const std::filesystem::path& temp) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = true;
    for (const std::string_view part : parts) {
      const char* p = part.data();
      std::size_t left = part.size();
      while (ok && left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
          if (errno == EINTR) continue;
          ok = false;
        } else {
          p += n;
          left -= static_cast<std::size_t>(n);
        }
      }
    }
    if (::close(fd) != 0) ok = false;
    return ok;
  });
}

void InjectWriteFailures(int count, int error) {
  g_failWrites = count;
  g_failError = error;
}

}  // namespace tz
