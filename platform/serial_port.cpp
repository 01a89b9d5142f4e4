#include "platform/serial_port.h"

#include <fcntl.h>
#include <grp.h>
#include <linux/serial.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

namespace tz {
namespace {

using Clock = std::chrono::steady_clock;

bool BaudConstant(std::uint32_t baud, speed_t& out) {
  static constexpr struct {
    std::uint32_t rate;
    speed_t code;
  } kRates[] = {{1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
                {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
                {230400, B230400}, {460800, B460800}, {921600, B921600}};
  for (const auto& r : kRates) {
    if (r.rate == baud) {
      out = r.code;
      return true;
    }
  }
  return false;
}

SerialLinePeer*& LinePeer() {
  static SerialLinePeer* peer = nullptr;
  return peer;
}

// The lines inside this process, by path, and the handle each is open under (0: not open).
struct InsideLine {
  std::string path;
  InProcessSerialLine* line;
  int handle;
};
std::vector<InsideLine>& InsideLines() {
  static std::vector<InsideLine> lines;
  return lines;
}
InsideLine* InsideByPath(const std::string& path) {
  for (InsideLine& l : InsideLines())
    if (l.path == path) return &l;
  return nullptr;
}
InProcessSerialLine* InsideByHandle(int handle) {
  if (handle <= 0) return nullptr;
  for (InsideLine& l : InsideLines())
    if (l.handle == handle) return l.line;
  return nullptr;
}

// The port's clock: the line's own for a line in this process.
Clock::time_point Now(InProcessSerialLine* inside) { return inside ? inside->Now() : Clock::now(); }

// Milliseconds left from `now` until `deadline`, rounded up so a wait never ends early.
int MsUntil(Clock::time_point deadline, Clock::time_point now) {
  auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - now).count();
  if (left <= 0) return 0;
  return static_cast<int>((left + 999) / 1000);
}

// Takes every byte that has reached the port and counts it: those its read side holds, and those
// the driver is still handing on to it in a worker of its own, which the count of bytes waiting
// (FIONREAD) does not know yet and a flush would drop all the same. A read that finds its side
// empty waits for that worker first. A line that never falls quiet (a cable that hums) is read
// no further than a second's bytes at the fastest speed: what comes after is dropped by the flush
// uncounted, as the driver's count would have dropped it. Nothing when the line has failed.
std::optional<std::size_t> TakeWhatCame(int handle) {
  constexpr std::size_t kMostRead = 921600 / 10;
  std::size_t taken = 0;
  while (taken < kMostRead) {
    std::uint8_t chunk[256];
    const ssize_t n = ::read(handle, chunk, sizeof chunk);
    if (n > 0) {
      taken += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno != EAGAIN) {
      return std::nullopt;
    } else {
      break;  // nothing more (a raw line without a minimum count reads 0)
    }
  }
  // A line whose far end went away reads nothing too; its driver can no longer count.
  if (!SerialBytesWaiting(handle)) return std::nullopt;
  return taken;
}

// A setting the driver would refuse. A line in this process checks the settings alone.
bool LineSettingsValid(std::uint32_t baud, int byteSize, int parity) {
  speed_t speed;
  return BaudConstant(baud, speed) && byteSize >= 5 && byteSize <= 8 && parity >= 0 && parity <= 2;
}

}  // namespace

SerialOpenError SerialErrorOfErrno(int err) {
  switch (err) {
    case 0: return SerialOpenError::None;
    case ENOENT: case ENODEV: case ENXIO: case ENOTDIR: return SerialOpenError::Missing;
    case EBUSY: case EWOULDBLOCK: return SerialOpenError::InUse;
    case EACCES: case EPERM: case EROFS: return SerialOpenError::NotPermitted;
    case ENOTTY: case EINVAL: case EISDIR: return SerialOpenError::NotSerial;
    default: return SerialOpenError::Other;
  }
}

std::string DeviceGroup(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  std::vector<char> buffer(16384);
  group g{};
  group* found = nullptr;
  if (::getgrgid_r(st.st_gid, &g, buffer.data(), buffer.size(), &found) != 0 || !found || !found->gr_name) return {};
  return found->gr_name;
}

int OpenSerialDevice(const std::string& path, SerialOpenFailure* failure) {
  auto fail = [&](int err) {
    if (failure) {
      failure->errnoValue = err;
      failure->error = SerialErrorOfErrno(err);
      if (failure->error == SerialOpenError::None) failure->error = SerialOpenError::Other;
      failure->group = failure->error == SerialOpenError::NotPermitted ? DeviceGroup(path) : std::string();
    }
    return 0;
  };
  if (failure) *failure = SerialOpenFailure{};
  if (path.empty()) return fail(ENOENT);
  if (InsideLine* inside = InsideByPath(path)) {
    // Held by one open at a time, as the lock keeps a device; a line that failed is gone.
    if (inside->handle > 0) return fail(EBUSY);
    if (inside->line->Failed()) return fail(EIO);
    // A descriptor of its own, so that its number is no other open file's.
    int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd == 0) {
      fd = ::fcntl(0, F_DUPFD_CLOEXEC, 1);
      ::close(0);
    }
    if (fd < 0) return fail(errno);
    inside->handle = fd;
    return fd;
  }
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  // 0 means "no port" to the callers, so a port must never get descriptor 0.
  if (fd == 0) {
    int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 1);
    const int err = errno;
    ::close(fd);
    if (moved < 0) return fail(err);
    fd = moved;
  }
  termios tio{};
  // Only a terminal device is a serial port; the advisory lock keeps a second open of
  // the same port (by this or another copy of the program) out, as does TIOCEXCL for
  // programs that do not take the lock.
  if (::tcgetattr(fd, &tio) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(err == EBADF ? ENOTTY : err);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    return fail(err);
  }
  ::ioctl(fd, TIOCEXCL);
  // One small answer per block: a USB adapter's latency timer would hold each one back.
  serial_struct serial{};
  if (::ioctl(fd, TIOCGSERIAL, &serial) == 0 && !(serial.flags & ASYNC_LOW_LATENCY)) {
    serial.flags |= ASYNC_LOW_LATENCY;
    ::ioctl(fd, TIOCSSERIAL, &serial);  // refused by some drivers: the port works without it
  }
  return fd;
}

bool SetSerialLine(int handle, std::uint32_t baud, int byteSize, int parity, int stopBits) {
  if (handle <= 0) return false;
  if (InsideByHandle(handle)) return LineSettingsValid(baud, byteSize, parity);
  speed_t speed;
  if (!BaudConstant(baud, speed)) return false;
  termios tio{};
  if (::tcgetattr(handle, &tio) != 0) return false;
  ::cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  tio.c_cflag &= ~(CRTSCTS | CSIZE | PARENB | PARODD | CSTOPB);
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  switch (byteSize) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    case 8: tio.c_cflag |= CS8; break;
    default: return false;
  }
  if (parity == 1) tio.c_cflag |= PARENB | PARODD;
  else if (parity == 2) tio.c_cflag |= PARENB;
  else if (parity != 0) return false;
  if (stopBits != 0) tio.c_cflag |= CSTOPB;
  // Reads wait in poll(), not in the driver.
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  if (::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0) return false;
  return ::tcsetattr(handle, TCSANOW, &tio) == 0;
}

void SetSerialLinePeer(SerialLinePeer* peer) { LinePeer() = peer; }

void SetInProcessSerialLine(const std::string& path, InProcessSerialLine* line) {
  auto& lines = InsideLines();
  std::erase_if(lines, [&](const InsideLine& l) { return l.path == path; });
  if (line) lines.push_back({path, line, 0});
}

void PauseOnPort(int handle, int ms) {
  if (ms <= 0) return;
  if (InProcessSerialLine* inside = InsideByHandle(handle))
    inside->Pause(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::optional<std::size_t> PurgeSerial(int handle, bool clearBuffers, bool abortTransfers, bool count) {
  if (handle <= 0 || !clearBuffers) return 0;
  if (InProcessSerialLine* inside = InsideByHandle(handle)) {
    const std::optional<std::size_t> dropped = inside->Purge();
    return count ? dropped : std::optional<std::size_t>(0);
  }
  SerialLinePeer* peer = LinePeer();
  if (peer) peer->BeforePurge();
  const std::optional<std::size_t> dropped = count ? TakeWhatCame(handle) : std::optional<std::size_t>(0);
  ::tcflush(handle, TCIOFLUSH);
  if (peer) peer->AfterPurge();
  return dropped;
}

int WriteSerial(int handle, const std::uint8_t* data, std::size_t count, const SerialTimeouts& timeouts) {
  if (handle <= 0 || count == 0) return 0;
  const long totalMs = static_cast<long>(timeouts.writeTotalMultiplierMs) * static_cast<long>(count) +
                       timeouts.writeTotalConstantMs;
  const bool limited = totalMs > 0;
  const auto deadline = Clock::now() + std::chrono::milliseconds(totalMs);
  std::size_t done = 0;
  // A line in this process takes what it can at once: all of it, or nothing once it failed.
  if (InProcessSerialLine* inside = InsideByHandle(handle))
    return static_cast<int>(inside->Put(data, count).value_or(0));
  while (done < count) {
    ssize_t n = ::write(handle, data + done, count - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      if (SerialLinePeer* peer = LinePeer()) peer->Wrote(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) break;
    int wait = limited ? MsUntil(deadline, Clock::now()) : -1;
    if (limited && wait == 0) break;
    pollfd p{handle, POLLOUT, 0};
    int r = ::poll(&p, 1, wait);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0 || (p.revents & (POLLERR | POLLHUP | POLLNVAL))) break;
  }
  return static_cast<int>(done);
}

int ReadSerial(int handle, std::uint8_t* buffer, std::size_t count, const SerialTimeouts& timeouts) {
  if (handle <= 0 || count == 0) return 0;
  const long totalMs = static_cast<long>(timeouts.readTotalMultiplierMs) * static_cast<long>(count) +
                       timeouts.readTotalConstantMs;
  const bool limited = totalMs > 0;
  InProcessSerialLine* inside = InsideByHandle(handle);
  const auto deadline = Now(inside) + std::chrono::milliseconds(totalMs);
  Clock::time_point lastByte{};
  std::size_t got = 0;
  SerialLinePeer* peer = inside ? nullptr : LinePeer();
  while (got < count) {
    int wait = limited ? MsUntil(deadline, Now(inside)) : -1;
    if (limited && wait == 0) break;
    // The interval time-out only runs once the first byte has come.
    if (got > 0 && timeouts.readIntervalMs > 0) {
      int gap = MsUntil(lastByte + std::chrono::milliseconds(timeouts.readIntervalMs), Now(inside));
      if (gap == 0) break;
      wait = wait < 0 ? gap : std::min(wait, gap);
    }
    // Nothing more can come before a time-out: it has run out.
    if (peer && peer->Silent()) break;
    if (inside) {
      const auto until = wait < 0 ? std::nullopt
                                  : std::optional<Clock::time_point>(inside->Now() + std::chrono::milliseconds(wait));
      const InProcessSerialLine::Waited waited = inside->Wait(until);
      if (waited == InProcessSerialLine::Waited::TimedOut) continue;  // the loop head decides which ran out
      if (waited == InProcessSerialLine::Waited::Failed) break;
      got += inside->Take(buffer + got, count - got);
      lastByte = inside->Now();
      continue;
    }
    pollfd p[2] = {{handle, POLLIN, 0}, {peer ? peer->WakeHandle() : -1, POLLIN, 0}};
    int r = ::poll(p, peer ? 2 : 1, wait);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) break;
    if (r == 0) continue;  // the loop head decides which time-out ran out
    if (peer && (p[1].revents & POLLIN)) {
      std::uint64_t drained;
      [[maybe_unused]] ssize_t d = ::read(p[1].fd, &drained, sizeof drained);
    }
    if (!(p[0].revents & POLLIN)) {
      if (p[0].revents != 0) break;  // hang-up or error without data
      continue;
    }
    ssize_t n = ::read(handle, buffer + got, count - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
      lastByte = Clock::now();
      if (peer) peer->Took(static_cast<std::size_t>(n));
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      break;
    }
  }
  return static_cast<int>(got);
}

std::optional<std::size_t> SerialBytesWaiting(int handle) {
  if (InProcessSerialLine* inside = InsideByHandle(handle)) return inside->Waiting();
  int waiting = 0;
  if (handle <= 0 || ::ioctl(handle, FIONREAD, &waiting) != 0 || waiting < 0) return std::nullopt;
  return static_cast<std::size_t>(waiting);
}

void CloseSerialDevice(int handle) {
  if (handle <= 0) return;
  for (InsideLine& l : InsideLines()) {
    if (l.handle != handle) continue;
    l.handle = 0;
    ::close(handle);
    return;
  }
  ::ioctl(handle, TIOCNXCL);
  ::close(handle);
}

}  // namespace tz
