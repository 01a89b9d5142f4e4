#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "platform/pages.h"

namespace tz {
namespace {
int g_failWrites = 0;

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

bool ReadWholeFile(const std::filesystem::path& file, FileBytes& out) {
  GiveBackPages(out.data_, out.size_);
  out.data_ = nullptr;
  out.size_ = 0;
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // A folder (or a device) opens like a file but reports no usable size.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
    close(fd);
    return false;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  auto* data = static_cast<std::uint8_t*>(TakeZeroPages(size));
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, data + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // an error, or the file became shorter since its size was taken
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  if (got < size) {
    GiveBackPages(data, size);
    return false;
  }
  out.data_ = data;
  out.size_ = size;
  return true;
}

namespace {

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

bool Commit(const std::string& temp, const std::filesystem::path& file, bool ok) {
  if (ok && g_failWrites > 0) {
    --g_failWrites;
    ok = false;
  }
  if (ok && std::rename(temp.c_str(), file.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view data, bool ownerOnly) {
  std::string tmpl;
  int fd = MakeTempBeside(file, ownerOnly, tmpl);
  if (fd < 0) return false;
  bool ok = true;
  const char* p = data.data();
  std::size_t left = data.size();
  while (ok && left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
    } else {
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  return Commit(tmpl, file, ok);
}

bool WriteFileAtomicWith(const std::filesystem::path& file, bool ownerOnly,
                         const std::function<bool(const std::filesystem::path& temp)>& fill) {
  std::string tmpl;
  int fd = MakeTempBeside(file, ownerOnly, tmpl);
  if (fd < 0) return false;
  bool ok = ::close(fd) == 0;
  ok = ok && fill(tmpl);
  if (ok) {
    // The writer has closed the file; its contents reach the disk before the rename.
    int again = ::open(tmpl.c_str(), O_RDONLY);
    ok = again >= 0 && ::fsync(again) == 0;
    if (again >= 0) ::close(again);
  }
  return Commit(tmpl, file, ok);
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

void InjectWriteFailures(int count) { g_failWrites = count; }

}  // namespace tz
