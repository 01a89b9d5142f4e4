#include "tests/emulator/radio_emulator.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace tz::test {
namespace {

constexpr std::uint8_t kAck = 0x06;
constexpr std::uint8_t kNak = 0x15;

std::uint32_t BigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

void PutBigEndian(std::uint8_t* p, std::uint32_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 24);
  p[1] = static_cast<std::uint8_t>(v >> 16);
  p[2] = static_cast<std::uint8_t>(v >> 8);
  p[3] = static_cast<std::uint8_t>(v);
}

std::uint8_t Sum(const std::uint8_t* p, std::size_t from, std::size_t to) {
  unsigned s = 0;
  for (std::size_t i = from; i <= to; ++i) s += p[i];
  return static_cast<std::uint8_t>(s);
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// What the kernel hands on to a side of the pseudo-terminal before it is read: its line
// discipline's buffer of 4096 bytes, one kept free.
constexpr int kReadSideHolds = 4095;

}  // namespace

// What crosses the line, counted on both ends, in memory a child process shares.
struct RadioEmulator::SharedLine {
  // Held around each of the radio's reads and writes and around the program's purge, so that a
  // purge drops exactly the bytes the radio had written before it.
  pthread_mutex_t lock;
  std::atomic<std::uint64_t> programWrote{0};
  std::atomic<std::uint64_t> programTook{0};  // read, or dropped by a purge
  std::atomic<std::uint64_t> radioTook{0};
  std::atomic<std::uint64_t> radioWrote{0};
  // Odd while the radio is answering (it may still write without a new frame).
  std::atomic<std::uint64_t> activity{0};
  // Bytes held for the program's next purge (LeadThen::AtPurge, the end of Lagging), written just
  // before it, so that it finds them; and answers that come one frame late (Lagging), oldest
  // first, one written just after each purge, so that it answers the frame that follows. Under
  // `lock`.
  static constexpr std::size_t kHeldMost = 64;
  struct Held {
    std::uint32_t count = 0;
    std::uint8_t bytes[kHeldMost] = {};
    void Add(std::span<const std::uint8_t> more) {
      for (std::uint8_t b : more)
        if (count < kHeldMost) bytes[count++] = b;
    }
  };
  Held beforePurge;
  static constexpr std::size_t kLaggedMost = 8;
  Held lagged[kLaggedMost];
  std::uint32_t laggedFirst = 0;
  std::uint32_t laggedCount = 0;
  // Answers still to come one frame late (Lagging), the last of them just before a purge. While
  // there are, the program's purge waits until the radio is done with every frame it wrote, so
  // that the answer held for that purge is there.
  std::atomic<int> lagAnswers{0};
  // A fill of the line toward the radio (writeRoom): the bytes of it the radio has not read yet,
  // which come ahead of the program's next frame and are no part of it; whether the radio keeps
  // off the line until the program has written (its count of writes then); the size of the
  // program's first write after the fill (0: none yet); the frames that came in more than one
  // write. And whether the radio waits for the program to read what it sent (AwaitRead).
  std::atomic<std::uint64_t> filler{0};
  std::atomic<bool> holdReads{false};
  std::atomic<std::uint64_t> wroteAtFill{0};
  std::atomic<bool> awaitingRead{false};
  // The program's purges that dropped bytes the radio sent and it had not read: it gave the answer
  // they belong to up. A purge after it read everything gives nothing up; what the radio sends
  // after it comes to the program as a late byte.
  std::atomic<std::uint64_t> givenUp{0};
  // The program's bytes that never reach the radio: a purge dropped them on their way (the
  // driver's output still held toward the radio, as a radio slow to read leaves it), or the line
  // went dead under them. They count as taken, as no radio will ever take them.
  std::atomic<std::uint64_t> lostToRadio{0};
  // Where the program's purges cut what it wrote, in the program's bytes the radio reads, oldest
  // first (the radio takes them into its intake as it reads); under `lock`.
  static constexpr std::size_t kCutsMost = 16;
  std::uint64_t cuts[kCutsMost] = {};
  std::uint32_t cutCount = 0;
  // Above 0 while the program waits for the radio to be done (AwaitTaken): it reads nothing
  // meanwhile, so the radio waits for none of its reads.
  std::atomic<int> settling{0};
};

RadioEmulator::RadioEmulator(RadioConfig config) {
  void* shared = ::mmap(nullptr, sizeof(SharedLine), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) throw std::runtime_error("mmap failed");
  line_ = new (shared) SharedLine;
  pthread_mutexattr_t attr;
  ::pthread_mutexattr_init(&attr);
  ::pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
  ::pthread_mutex_init(&line_->lock, &attr);
  ::pthread_mutexattr_destroy(&attr);
  wake_line_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  program_wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake_line_ < 0 || program_wake_ < 0) throw std::runtime_error("eventfd failed");
  Configure(config);
}

RadioEmulator::~RadioEmulator() {
  Stop();
  ::pthread_mutex_destroy(&line_->lock);
  line_->~SharedLine();
  ::munmap(line_, sizeof(SharedLine));
  ::close(wake_line_);
  ::close(program_wake_);
}

void RadioEmulator::SetBusy(bool busy) {
  if (((line_->activity.load() % 2) == 1) == busy) return;
  ++line_->activity;
  if (!busy) {
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t w = ::write(wake_line_, &one, sizeof one);
  }
}

void RadioEmulator::WriteLine(const std::uint8_t* data, std::size_t n, bool lineLocked) {
  if (inside_) {
    if (dead_) return;
    toProgram_.insert(toProgram_.end(), data, data + n);
    line_->radioWrote += n;
    return;
  }
  while (n > 0) {
    if (!lineLocked) ::pthread_mutex_lock(&line_->lock);
    const ssize_t w = ::write(master_, data, n);
    if (w > 0) line_->radioWrote += static_cast<std::uint64_t>(w);
    if (!lineLocked) ::pthread_mutex_unlock(&line_->lock);
    if (w > 0) {
      data += w;
      n -= static_cast<std::size_t>(w);
    } else if (w < 0 && errno != EINTR && errno != EAGAIN) {
      return;
    } else {
      pollfd p{master_, POLLOUT, 0};
      ::poll(&p, 1, 10);
    }
  }
}

namespace {

void Signal(int eventFd) {
  const std::uint64_t one = 1;
  [[maybe_unused]] ssize_t w = ::write(eventFd, &one, sizeof one);
}

}  // namespace

void RadioEmulator::Wrote(std::size_t count) {
  line_->programWrote += count;
  if (line_->holdReads.load()) Signal(program_wake_);
}

void RadioEmulator::Took(std::size_t count) {
  line_->programTook += count;
  if (line_->awaitingRead.load()) Signal(program_wake_);
}

bool RadioEmulator::HoldsReads() const {
  return line_->holdReads.load() && line_->programWrote.load() == line_->wroteAtFill.load();
}

void RadioEmulator::AwaitProgramEvent(int ms, bool reads) const {
  pollfd p[3] = {{program_wake_, POLLIN, 0}, {wake_[0], POLLIN, 0}, {reads ? access_ : -1, POLLIN, 0}};
  if (::poll(p, 3, ms) > 0 && (p[0].revents & POLLIN)) {
    std::uint64_t drained;
    [[maybe_unused]] ssize_t d = ::read(program_wake_, &drained, sizeof drained);
  }
}

void RadioEmulator::DrainAccesses() const {
  alignas(inotify_event) char events[4096];
  for (ssize_t n; access_ >= 0 && (n = ::read(access_, events, sizeof events)) > 0;) {
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(events + at);
      if (e->mask & IN_OPEN) ++opens_;
      if (e->mask & IN_CLOSE) ++closes_;
      if (e->mask & IN_Q_OVERFLOW) eventsLost_ = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
}

bool RadioEmulator::ProgramClosedLine() const { return !eventsLost_ && closes_ >= opens_; }

bool RadioEmulator::ProgramReports() const { return line_->programWrote.load() > 0; }

bool RadioEmulator::ProgramTookAll() const {
  pollfd p{slave_, POLLIN, 0};
  return ::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN);
}

void RadioEmulator::BeforePurge() {
  {
    std::lock_guard lock(mutex_);
    fillRoom_ = inside_ || fillFailed_.load() ? 0 : config_.writeRoom;
    // The share spread evenly over the purges met: purge k gets a fill when the count of those
    // due steps up at it.
    if (fillRoom_ > 0) {
      const int k = purgesMet_++;
      if ((k + 1) * config_.writeRoomShare / 100 == k * config_.writeRoomShare / 100) fillRoom_ = 0;
    }
  }
  // A fill comes after the radio has read everything the program wrote: what the line then holds
  // toward the radio is the fill alone.
  if (line_->lagAnswers.load() > 0 || fillRoom_ > 0) AwaitTaken();
  ::pthread_mutex_lock(&line_->lock);
  // The program gives up what it has not read yet: an answer still coming in pieces ends here.
  if (line_->programTook.load() < line_->radioWrote.load()) ++line_->givenUp;
  if (const std::size_t n = std::exchange(line_->beforePurge.count, 0); n > 0 && inside_) {
    WriteLine(line_->beforePurge.bytes, n, true);
  } else if (n > 0) {
    int before = 0;
    ::ioctl(slave_, FIONREAD, &before);
    WriteLine(line_->beforePurge.bytes, n, true);
    // The pseudo-terminal hands written bytes on a moment later: the purge comes once the
    // program's side holds them (the emulator's end of it counts what waits there, at most what
    // its read side holds).
    const int held = std::min(before + static_cast<int>(n), kReadSideHolds);
    for (int waiting = before; waiting < held;) {
      pollfd p{slave_, POLLIN, 0};
      if (::poll(&p, 1, 10) > 0) sched_yield();
      if (::ioctl(slave_, FIONREAD, &waiting) != 0) break;
    }
  }
  line_->programTook = line_->radioWrote.load();
}

void RadioEmulator::AfterPurge() {
  // The purge dropped what the kernel held toward the radio beyond its read side (its worker had
  // not handed it on yet): what is left is what the read side holds, the rest of a fill first,
  // then the program's bytes. The program's bytes dropped never reach the radio.
  if (!inside_) {
    int waiting = 0;
    if (master_ < 0 || ::ioctl(master_, FIONREAD, &waiting) != 0 || waiting < 0) waiting = 0;
    const auto left = static_cast<std::uint64_t>(waiting);
    line_->filler = std::min<std::uint64_t>(line_->filler.load(), left);
    const std::uint64_t programLeft = left - line_->filler.load();
    const std::uint64_t owed =
        line_->programWrote.load() - line_->radioTook.load() - line_->lostToRadio.load();
    if (owed > programLeft) line_->lostToRadio += owed - programLeft;
  }
  // No frame runs across the purge: what the program wrote before it ends here.
  const std::uint64_t cut = line_->programWrote.load() - line_->lostToRadio.load();
  if (inside_) {
    intake_.Cut(cut);
  } else {
    if (line_->cutCount == SharedLine::kCutsMost) {
      std::copy(line_->cuts + 1, line_->cuts + SharedLine::kCutsMost, line_->cuts);
      --line_->cutCount;
    }
    line_->cuts[line_->cutCount++] = cut;
  }
  if (fillRoom_ > 0) FillLine(fillRoom_);
  if (line_->laggedCount > 0) {
    SharedLine::Held& next = line_->lagged[line_->laggedFirst];
    WriteLine(next.bytes, std::exchange(next.count, 0), true);
    line_->laggedFirst = (line_->laggedFirst + 1) % SharedLine::kLaggedMost;
    --line_->laggedCount;
  }
  ::pthread_mutex_unlock(&line_->lock);
  // The radio waiting for the program's read learns whether the purge gave its answer up.
  if (line_->awaitingRead.load()) Signal(program_wake_);
}

void RadioEmulator::HoldForPurge(std::span<const std::uint8_t> bytes, HeldFor when) {
  ::pthread_mutex_lock(&line_->lock);
  // A lagging answer lags while answers are still to lag; the last comes before the purge with
  // every one still lagging. Counted under the lock, so that a purge that finds none left to
  // come finds them held.
  if (when == HeldFor::Lagging) when = --line_->lagAnswers > 0 ? HeldFor::AfterPurge : HeldFor::BeforePurge;
  if (when == HeldFor::AfterPurge && line_->laggedCount < SharedLine::kLaggedMost) {
    const std::uint32_t last = (line_->laggedFirst + line_->laggedCount++) % SharedLine::kLaggedMost;
    line_->lagged[last].Add(bytes);
  } else {
    for (; line_->laggedCount > 0; --line_->laggedCount) {
      SharedLine::Held& next = line_->lagged[line_->laggedFirst];
      line_->beforePurge.Add(std::span(next.bytes, std::exchange(next.count, 0)));
      line_->laggedFirst = (line_->laggedFirst + 1) % SharedLine::kLaggedMost;
    }
    line_->beforePurge.Add(bytes);
  }
  ::pthread_mutex_unlock(&line_->lock);
}

// The pseudo-terminal's way toward the radio, filled as a radio that takes its frames slowly leaves
// it: the kernel keeps what the radio has not read in buffers of its own up to a limit, and takes a
// write only as far as the last buffer has room once no other may be made. So the line is filled
// in buffers of one size until it takes nothing more and the radio's read side is full too; then
// one buffer is freed by reading from the front, taken again by one byte, and filled up to `room`
// bytes short of its end (its size is learnt by the first fill). The program's next write then
// takes `room` bytes, and the rest once the radio reads. Runs in the program's thread under the
// line's lock, before the program writes; the bytes of the fill the radio drops as it reads them.
void RadioEmulator::FillLine(std::size_t room) {
  std::uint8_t chunk[256] = {};
  std::uint64_t put = 0;
  std::uint64_t taken = 0;
  const auto readSide = [&] {
    int waiting = 0;
    return ::ioctl(master_, FIONREAD, &waiting) == 0 ? waiting : -1;
  };
  // The kernel moves what it holds to the radio's read side in a worker of its own, which gets a
  // chance to run at every look (a short sleep of this thread). A kernel that leaves the side
  // short through that many chances holds the line otherwise than this fill knows: the fill gives
  // up. A loaded machine delays the worker and the looks alike.
  constexpr int kMostLooks = 100000;
  int looks = 0;
  const auto settled = [&] {
    while (readSide() < kReadSideHolds) {
      if (readSide() < 0 || ++looks > kMostLooks) return false;
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
  };
  const auto bytewise = [&] {
    std::size_t n = 0;
    while (::write(slave_, chunk, 1) == 1) ++n;
    put += n;
    return n;
  };
  // Reads from the front until a buffer is freed, which one byte then takes.
  const auto freeOne = [&] {
    for (int reads = 0; reads < 64; ++reads) {
      const ssize_t r = ::read(master_, chunk, sizeof chunk);
      if (r <= 0 || !settled()) return false;
      taken += static_cast<std::uint64_t>(r);
      if (::write(slave_, chunk, 1) == 1) {
        ++put;
        return true;
      }
    }
    return false;
  };
  bool filled = false;
  for (;;) {
    const ssize_t n = ::write(slave_, chunk, sizeof chunk);
    if (n > 0) {
      put += static_cast<std::uint64_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN) break;
    if (readSide() >= kReadSideHolds) {
      filled = true;
      break;
    }
    if (!settled()) break;
  }
  if (filled) {
    bytewise();  // the buffers the kernel kept for reuse
    filled = freeOne();
    if (filled && bufferBytes_ == 0) {
      bufferBytes_ = 1 + bytewise();
      filled = freeOne();
    }
  }
  if (filled && bufferBytes_ > room + 1) {
    const std::vector<std::uint8_t> rest(bufferBytes_ - 1 - room);
    const ssize_t n = ::write(slave_, rest.data(), rest.size());
    if (n > 0) put += static_cast<std::uint64_t>(n);
    filled = n == static_cast<ssize_t>(rest.size());
  }
  if (!filled) fillFailed_ = true;  // this kernel's line cannot be filled so: the frames go whole
  line_->filler += put - taken;
  line_->wroteAtFill = line_->programWrote.load();
  line_->holdReads = true;
}

bool RadioEmulator::Silent() {
  const std::uint64_t before = line_->activity.load();
  if (before % 2 == 1) return false;
  const bool quiet = line_->radioTook.load() + line_->lostToRadio.load() == line_->programWrote.load() &&
                     line_->programTook.load() == line_->radioWrote.load();
  return quiet && line_->activity.load() == before;
}

int RadioEmulator::WakeHandle() { return wake_line_; }

bool RadioEmulator::AwaitTaken() const {
  if (inside_) {
    const_cast<RadioEmulator*>(this)->SettleInside();
    return true;
  }
  // The program reads nothing until the radio is done: the radio's wait for a read ends.
  ++line_->settling;
  Signal(program_wake_);
  struct Settled {
    SharedLine* line;
    ~Settled() { --line->settling; }
  } settled{line_};
  const auto took = [this] { return line_->radioTook.load() + line_->lostToRadio.load(); };
  for (;;) {
    const std::uint64_t before = line_->activity.load();
    if (before % 2 == 0 && took() >= line_->programWrote.load() && line_->activity.load() == before) return true;
    if (before % 2 == 0) {
      // Idle, and nothing on the line the radio will read (a poll() of its side waits for the
      // kernel's worker first; a fill it keeps off until the program writes is no byte of the
      // program's): bytes still owed were lost without a count.
      ::pthread_mutex_lock(&line_->lock);
      pollfd p{master_, POLLIN, 0};
      const bool lineEmpty = master_ < 0 || HoldsReads() || ::poll(&p, 1, 0) == 0;
      const bool owed = took() < line_->programWrote.load();
      ::pthread_mutex_unlock(&line_->lock);
      if (lineEmpty && owed && line_->activity.load() == before) {
        std::fprintf(stderr, "tz741-emulator: the program wrote %llu bytes, the radio took %llu and %llu were lost\n",
                     static_cast<unsigned long long>(line_->programWrote.load()),
                     static_cast<unsigned long long>(line_->radioTook.load()),
                     static_cast<unsigned long long>(line_->lostToRadio.load()));
        return false;
      }
    }
    // The radio going quiet wakes this; the slice only bounds a missed wake.
    pollfd p{wake_line_, POLLIN, 0};
    if (::poll(&p, 1, 100) > 0) {
      std::uint64_t drained;
      [[maybe_unused]] ssize_t d = ::read(wake_line_, &drained, sizeof drained);
    }
  }
}

std::string RadioEmulator::Start(Line line) {
  if (thread_.joinable() || inside_) return path_;
  if (line == Line::InProcess) {
    inside_ = true;
    dead_ = false;
    intake_ = Intake{};
    now_ = Clock::now();
    path_ = "tz741-emulator-in-process-" + std::to_string(reinterpret_cast<std::uintptr_t>(this));
    SetInProcessSerialLine(path_, this);
    return path_;
  }
  termios raw{};
  ::cfmakeraw(&raw);
  char name[256] = {};
  if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0) throw std::runtime_error("openpty failed");
  // The emulator keeps its slave end open, so the master never sees a hang-up between
  // two transfers of the program under test.
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  ::fcntl(slave_, F_SETFL, ::fcntl(slave_, F_GETFL) | O_NONBLOCK);  // the fill of a slow radio
  if (::pipe2(wake_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  // Every read() of the program's side, by whatever program, wakes a radio that waits for it.
  access_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (access_ < 0 || ::inotify_add_watch(access_, name, IN_ACCESS | IN_OPEN | IN_CLOSE) < 0)
    throw std::runtime_error("inotify failed");
  opens_ = closes_ = 0;
  eventsLost_ = false;
  intake_ = Intake{};
  path_ = name;
  stop_ = false;
  thread_ = std::thread([this] { Run(); });
  return path_;
}

void RadioEmulator::Stop() {
  if (inside_) {
    SetInProcessSerialLine(path_, nullptr);
    inside_ = false;
    toProgram_.clear();
    intake_ = Intake{};
    script_.clear();
    step_ = 0;
    blocked_ = Blocked::No;
  }
  if (thread_.joinable()) {
    stop_ = true;
    const char c = 0;
    [[maybe_unused]] ssize_t w = ::write(wake_[1], &c, 1);
    thread_.join();
  }
  for (int* fd : {&master_, &slave_, &wake_[0], &wake_[1], &access_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void RadioEmulator::Configure(const RadioConfig& config) {
  std::lock_guard lock(mutex_);
  config_ = config;
  WritePassword();
}

RadioConfig RadioEmulator::Config() const {
  std::lock_guard lock(mutex_);
  return config_;
}

void RadioEmulator::WritePassword() {
  for (std::size_t i = 0; i < 4; ++i) {
    const std::uint8_t b = i < config_.password.size() ? static_cast<std::uint8_t>(config_.password[i]) : 0xFF;
    PokeLocked(kPasswordBlock + 8 + static_cast<std::uint32_t>(i), b);
  }
}

void RadioEmulator::PokeLocked(std::uint32_t address, std::uint8_t value) {
  auto& page = pages_[address / kPageSize];
  if (!page) {
    if (value == 0) return;
    page = std::make_unique<Page>();
    page->fill(0);
  }
  (*page)[address % kPageSize] = value;
}

std::uint8_t RadioEmulator::ByteLocked(std::uint32_t address) const {
  auto it = pages_.find(address / kPageSize);
  return it == pages_.end() || !it->second ? 0 : (*it->second)[address % kPageSize];
}

void RadioEmulator::Poke(std::uint32_t address, std::span<const std::uint8_t> bytes) {
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < bytes.size(); ++i) PokeLocked(address + static_cast<std::uint32_t>(i), bytes[i]);
}

void RadioEmulator::PokeByte(std::uint32_t address, std::uint8_t value) {
  std::lock_guard lock(mutex_);
  PokeLocked(address, value);
}

std::uint8_t RadioEmulator::Byte(std::uint32_t address) const {
  std::lock_guard lock(mutex_);
  return ByteLocked(address);
}

std::vector<std::uint8_t> RadioEmulator::Bytes(std::uint32_t address, std::size_t count) const {
  std::lock_guard lock(mutex_);
  std::vector<std::uint8_t> out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = ByteLocked(address + static_cast<std::uint32_t>(i));
  return out;
}

std::vector<std::uint32_t> RadioEmulator::UsedBlocks() const {
  std::lock_guard lock(mutex_);
  std::vector<std::uint32_t> out;
  for (const auto& [number, page] : pages_) {
    if (!page) continue;
    for (std::uint32_t b = 0; b < kPageSize; b += 16) {
      if (std::any_of(page->begin() + b, page->begin() + b + 16, [](std::uint8_t v) { return v != 0; }))
        out.push_back(number * kPageSize + b);
    }
  }
  return out;
}

void RadioEmulator::ClearMemory() {
  std::lock_guard lock(mutex_);
  pages_.clear();
  WritePassword();
}

void RadioEmulator::SetAprsLists(std::vector<AprsEntryBytes> list1, std::vector<AprsEntryBytes> list2) {
  std::lock_guard lock(mutex_);
  aprs_[0] = std::move(list1);
  aprs_[1] = std::move(list2);
}

void RadioEmulator::Inject(const Fault& fault) {
  std::lock_guard lock(mutex_);
  faults_.push_back(fault);
}

void RadioEmulator::ClearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

bool RadioEmulator::HoldsTail() const {
  std::lock_guard lock(mutex_);
  return !heldTail_.empty();
}

std::vector<SeenFrame> RadioEmulator::Journal() const {
  std::lock_guard lock(mutex_);
  return journal_;
}

void RadioEmulator::ClearJournal() {
  std::lock_guard lock(mutex_);
  journal_.clear();
}

void RadioEmulator::SetObserver(std::function<void(const SeenFrame&)> observer) {
  std::lock_guard lock(mutex_);
  observer_ = std::move(observer);
}

void RadioEmulator::Run() {
  auto lastByte = std::chrono::steady_clock::now();
  while (!stop_) {
    // Bytes short of a frame from a program that tells the radio nothing are looked at again, to
    // find their 200 ms; else only the program's bytes or the emulator's stop wake the radio, so
    // that a radio with nothing to do spends no CPU (a test stuck beside it is one that spends none).
    pollfd p[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    int r = ::poll(p, 2, intake_.bytes.empty() ? -1 : 50);
    if (stop_) break;
    if (r > 0 && (p[0].revents & POLLIN)) {
      // A slow radio leaves the line alone until the program has written into the room a fill
      // left it.
      if (HoldsReads()) {
        AwaitProgramEvent(50);
        continue;
      }
      SetBusy(true);
      std::uint8_t buf[4096];
      ::pthread_mutex_lock(&line_->lock);
      ssize_t n = ::read(master_, buf, sizeof buf);
      std::size_t fill = 0;
      if (n > 0) {
        fill = static_cast<std::size_t>(std::min<std::uint64_t>(line_->filler.load(), static_cast<std::uint64_t>(n)));
        line_->filler -= fill;
        line_->radioTook += static_cast<std::uint64_t>(n) - fill;
      }
      ::pthread_mutex_unlock(&line_->lock);
      if (n > static_cast<ssize_t>(fill)) {
        intake_.Add(buf + fill, static_cast<std::size_t>(n) - fill);
        lastByte = std::chrono::steady_clock::now();
      }
    } else if (r > 0 && (p[0].revents & (POLLHUP | POLLERR))) {
      Sleep(5);  // nobody on the other end at the moment
    }
    // The cuts of the program's purges since, each at or behind what the radio has read by now.
    ::pthread_mutex_lock(&line_->lock);
    for (std::uint32_t i = 0; i < line_->cutCount; ++i) intake_.Cut(line_->cuts[i]);
    line_->cutCount = 0;
    ::pthread_mutex_unlock(&line_->lock);
    while (TakeNextFrame() > 0) {
    }
    SetBusy(false);
    // A program that tells the radio nothing tells it of no purge either: for it, bytes that stay
    // short of a frame for 200 ms are noise, as a radio's time-out between bytes takes them.
    if (!ProgramReports() && std::chrono::steady_clock::now() - lastByte > std::chrono::milliseconds(200))
      intake_.Clear();
  }
}

void RadioEmulator::Intake::Add(const std::uint8_t* data, std::size_t n) { bytes.insert(bytes.end(), data, data + n); }

void RadioEmulator::Intake::Cut(std::uint64_t at) {
  if (at > start && (cuts.empty() || at > cuts.back())) cuts.push_back(at);
}

std::span<const std::uint8_t> RadioEmulator::Intake::Next() {
  while (!cuts.empty() && cuts.front() <= start) cuts.pop_front();
  const std::size_t before = cuts.empty() ? bytes.size() : std::min<std::size_t>(bytes.size(), cuts.front() - start);
  return std::span(bytes.data(), before);
}

void RadioEmulator::Intake::Used(std::size_t n) {
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
  start += n;
}

bool RadioEmulator::Intake::DropCutFrame() {
  if (cuts.empty() || start + bytes.size() < cuts.front()) return false;
  Used(static_cast<std::size_t>(cuts.front() - start));
  cuts.pop_front();
  return true;
}

void RadioEmulator::Intake::Clear() { Used(bytes.size()); }

std::size_t RadioEmulator::TakeNextFrame() {
  for (;;) {
    // The answer takes in no more of the program's bytes: the span stays.
    const std::span<const std::uint8_t> frame = intake_.Next();
    if (!frame.empty()) {
      taking_ = true;
      const std::size_t used = TakeFrame(frame);
      taking_ = false;
      if (used > 0) {
        intake_.Used(used);
        return used;
      }
    }
    if (!intake_.DropCutFrame()) return 0;
  }
}

// Takes one frame from the front of `in` and answers it; the number of bytes used, 0 when
// the frame is not complete yet.
std::size_t RadioEmulator::TakeFrame(std::span<const std::uint8_t> in) {
  static constexpr std::uint8_t kProgram[] = {'P', 'R', 'O', 'G', 'R', 'A', 'M'};
  static constexpr std::uint8_t kEnd[] = {'E', 'N', 'D'};
  static constexpr std::uint8_t kAprsStart[] = {'k', 'a', 'p', 'r', 's'};
  SeenFrame frame;
  std::size_t size = 1;
  switch (in[0]) {
    case 'P': frame.kind = FrameKind::Program; size = 7; break;
    case 0x02: frame.kind = FrameKind::Identify; size = 1; break;
    case 'R': frame.kind = FrameKind::Read; size = 6; break;
    case 'W': frame.kind = FrameKind::Write; size = 24; break;
    case 'E': frame.kind = FrameKind::End; size = 3; break;
    case 'k': frame.kind = FrameKind::AprsStart; size = 5; break;
    case 'X': frame.kind = FrameKind::AprsCount; size = 6; break;
    case 'V': frame.kind = FrameKind::AprsEntry; size = 6; break;
    case 'M': frame.kind = FrameKind::AprsPiece; size = 10; break;
    default: frame.kind = FrameKind::Unknown; break;
  }
  if (in.size() < size) return 0;
  frame.bytes.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(size));
  const std::uint8_t* b = frame.bytes.data();
  if ((frame.kind == FrameKind::Program && !std::equal(b, b + 7, kProgram)) ||
      (frame.kind == FrameKind::End && !std::equal(b, b + 3, kEnd)) ||
      (frame.kind == FrameKind::Read && b[5] != 0x10) ||
      (frame.kind == FrameKind::AprsStart && !std::equal(b, b + 5, kAprsStart)) ||
      ((frame.kind == FrameKind::AprsCount || frame.kind == FrameKind::AprsEntry) && b[5] != kAck) ||
      (frame.kind == FrameKind::AprsPiece && b[9] != 0x20)) {
    frame.kind = FrameKind::Unknown;
    frame.bytes.resize(1);
    size = 1;
  }
  if (frame.kind == FrameKind::Read || frame.kind == FrameKind::Write || frame.kind == FrameKind::AprsCount ||
      frame.kind == FrameKind::AprsEntry || frame.kind == FrameKind::AprsPiece)
    frame.address = BigEndian(b + 1);
  if (frame.kind == FrameKind::AprsPiece) frame.offset = BigEndian(b + 5);
  std::function<void(const SeenFrame&)> observer;
  {
    std::lock_guard lock(mutex_);
    journal_.push_back(frame);
    observer = observer_;
  }
  if (observer) observer(frame);
  Answer(frame);
  return size;
}

std::vector<std::uint8_t> RadioEmulator::BlockAnswer(std::uint32_t address) const {
  std::vector<std::uint8_t> a(24);
  a[0] = 'W';
  PutBigEndian(&a[1], address);
  a[5] = 0x10;
  for (std::uint32_t i = 0; i < 16; ++i) a[6 + i] = ByteLocked(address + i);
  a[22] = Sum(a.data(), 1, 21);
  a[23] = kAck;
  return a;
}

// The answer to an APRS count, entry or body-piece frame; empty (silence) for an entry the
// list does not have.
std::vector<std::uint8_t> RadioEmulator::AprsAnswer(const SeenFrame& frame, bool wrongIndex) const {
  const std::uint8_t* b = frame.bytes.data();
  const bool list2 = b[1] == 0x80;
  const std::vector<AprsEntryBytes>& list = aprs_[list2 ? 1 : 0];
  const std::uint32_t index = list2 ? frame.address & 0xFFFFFF : frame.address;
  auto putIndex = [&](std::vector<std::uint8_t>& a, std::uint32_t i) {
    a.resize(5);
    PutBigEndian(&a[1], i);
    if (list2) a[1] = 0x80;
  };
  std::vector<std::uint8_t> a;
  if (frame.kind == FrameKind::AprsCount) {
    const std::int64_t configured = list2 ? config_.aprsList2Count : config_.aprsList1Count;
    putIndex(a, static_cast<std::uint32_t>(configured >= 0 ? configured : static_cast<std::int64_t>(list.size())));
    a[0] = 'X';
    a.push_back(kAck);
    return a;
  }
  if (index >= list.size()) return {};
  if (frame.kind == FrameKind::AprsEntry) {
    const std::uint32_t answered = wrongIndex ? index + 1 : index;
    putIndex(a, answered);
    a[0] = 'V';
    const std::array<std::uint8_t, 32> none{};
    const auto& data = answered < list.size() ? list[answered].data : none;
    a.insert(a.end(), data.begin(), data.end());
    a.push_back(kAck);
    return a;
  }
  putIndex(a, index);
  a[0] = 'M';
  a.resize(9);
  PutBigEndian(&a[5], frame.offset);
  a.push_back(0x20);
  for (std::uint32_t i = 0; i < 32; ++i)
    a.push_back(frame.offset + i < 256 ? list[index].body[frame.offset + i] : 0);
  a.push_back(Sum(a.data(), 10, 41));
  a.push_back(kAck);
  return a;
}

// Whether the radio, in the state the earlier frames left it in, takes this frame; it
// ignores any other. The programming frames keep their order (handshake, identify, then
// blocks, until END), and a block lies on a 16-byte boundary inside the radio's memory.
// The APRS frames follow "kaprs": a count frame asks with the index 0 of its list, and a
// body piece is one of the eight 32-byte pieces of a body.
bool RadioEmulator::Takes(const SeenFrame& frame) const {
  const std::uint8_t* b = frame.bytes.data();
  switch (frame.kind) {
    case FrameKind::Program:
    case FrameKind::AprsStart: return true;
    case FrameKind::Identify: return programming_;
    case FrameKind::Read:
    case FrameKind::Write: return identified_ && frame.address % 16 == 0 && frame.address <= kLastBlock;
    case FrameKind::End: return programming_ || aprsMode_;
    case FrameKind::AprsCount: return aprsMode_ && (b[1] == 0x00 || b[1] == 0x80) && b[2] == 0 && b[3] == 0 && b[4] == 0;
    case FrameKind::AprsEntry: return aprsMode_;
    case FrameKind::AprsPiece: return aprsMode_ && frame.offset % 32 == 0 && frame.offset <= 224;
    case FrameKind::Unknown: return false;
  }
  return false;
}

bool RadioEmulator::TakeFault(const SeenFrame& frame, Fault& taken) {
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->on != frame.kind || it->kind == FaultKind::MaskedBit || it->kind == FaultKind::Trailing ||
        it->kind == FaultKind::Leading)
      continue;
    if (it->address >= 0 && static_cast<std::int64_t>(frame.address) != it->address) continue;
    taken = *it;
    if (it->times > 0 && --it->times == 0) faults_.erase(it);
    return true;
  }
  return false;
}

std::array<std::uint8_t, 16> RadioEmulator::KeptData(const SeenFrame& frame) {
  std::array<std::uint8_t, 16> data;
  std::copy_n(frame.bytes.begin() + 6, 16, data.begin());
  for (auto it = faults_.begin(); it != faults_.end();) {
    if (it->kind != FaultKind::MaskedBit || it->on != frame.kind ||
        (it->address >= 0 && static_cast<std::int64_t>(frame.address) != it->address)) {
      ++it;
      continue;
    }
    data[it->at % 16] &= static_cast<std::uint8_t>(~it->mask);
    if (it->times > 0 && --it->times == 0)
      it = faults_.erase(it);
    else
      ++it;
  }
  return data;
}

RadioEmulator::Around RadioEmulator::AroundOf(const SeenFrame& frame) {
  Around around;
  bool trailed = false;
  bool led = false;
  for (auto it = faults_.begin(); it != faults_.end();) {
    const bool trailing = it->kind == FaultKind::Trailing && !trailed;
    const bool leading = it->kind == FaultKind::Leading && !led;
    if ((!trailing && !leading) || it->on != frame.kind || (it->afterWrite && !wrote_) ||
        (it->address >= 0 && static_cast<std::int64_t>(frame.address) != it->address)) {
      ++it;
      continue;
    }
    if (trailing) {
      trailed = true;
      around.trail = it->trail;
    } else {
      led = true;
      // The share spread evenly over the answers met: answer k gets the bytes when the count of
      // those due steps up at it.
      const int k = it->met++;
      if ((k + 1) * it->share / 100 != k * it->share / 100) around.lead = it->lead;
    }
    if (it->times > 0 && --it->times == 0)
      it = faults_.erase(it);
    else
      ++it;
  }
  return around;
}

void RadioEmulator::HangUpLine() {
  if (inside_) {
    dead_ = true;
    toProgram_.clear();
    return;
  }
  // Nothing waits on the program's reads any more; the watch goes first, so that the hang-up
  // reaches the program's side in one go (the kernel drops the side's watches as it hangs it up).
  if (access_ >= 0) ::close(access_);
  access_ = -1;
  ::pthread_mutex_lock(&line_->lock);
  if (master_ >= 0) ::close(master_);
  master_ = -1;
  // What the program wrote that the radio had not read dies with the line.
  line_->lostToRadio = line_->programWrote.load() - line_->radioTook.load();
  ::pthread_mutex_unlock(&line_->lock);
  SetBusy(false);
}

void RadioEmulator::Answer(const SeenFrame& frame) {
  std::vector<std::uint8_t> answer;
  std::vector<std::uint8_t> tail;
  Around around;
  Fault taken{FaultKind::Silence, frame.kind};
  bool faulty = false;
  Then then;
  {
    std::lock_guard lock(mutex_);
    if (!Takes(frame)) return;
    if (!heldTail_.empty()) {
      if (frame.kind == FrameKind::Program) tailArmed_ = true;  // the next transfer has begun
      if (tailArmed_ && frame.kind == tailOn_) {
        tail.swap(heldTail_);
        then = tailThen_;
      }
    }
    if (!lead_.empty()) {
      tail.insert(tail.begin(), lead_.begin(), lead_.end());
      then = std::exchange(leadThen_, Then{});
      lead_.clear();
    }
    faulty = TakeFault(frame, taken);
    const FaultKind fault = taken.kind;
    switch (frame.kind) {
      case FrameKind::Program:
        programming_ = true;
        identified_ = false;
        wrote_ = false;
        answer = {config_.tag[0], config_.tag[1], kAck};
        break;
      case FrameKind::Identify: {
        identified_ = true;
        answer.assign(16, 0x00);
        answer[0] = 'I';
        for (std::size_t i = 0; i < 7; ++i)
          answer[1 + i] = i < config_.model.size() ? static_cast<std::uint8_t>(config_.model[i]) : 0xFF;
        answer[8] = config_.band;
        for (std::size_t i = 0; i < 4; ++i)
          answer[9 + i] = i < config_.version.size() ? static_cast<std::uint8_t>(config_.version[i]) : 0xFF;
        answer[15] = kAck;
        break;
      }
      case FrameKind::Read:
        answer = BlockAnswer(frame.address);
        if (faulty && fault == FaultKind::WrongAddress) answer = BlockAnswer(frame.address + 16);
        if (faulty && fault == FaultKind::StaleAddress) answer = BlockAnswer(frame.address - 16);
        if (faulty && fault == FaultKind::WrongEnd) answer[23] = 0x15;
        if (faulty && fault == FaultKind::WrongLength) {
          answer[5] = 0x0F;
          answer[22] = Sum(answer.data(), 1, 21);
        }
        if (faulty && fault == FaultKind::WrongChecksum) ++answer[22];
        break;
      case FrameKind::Write: {
        wrote_ = true;
        const std::uint8_t* b = frame.bytes.data();
        // A frame that is not whole and right is not taken, and not acknowledged.
        if (b[5] != 0x10 || Sum(b, 1, 21) != b[22] || b[23] != kAck) return;
        if (faulty && fault == FaultKind::Silence) return;  // the radio never got it
        // A refused block is not taken, nor one the radio is too busy for.
        if (faulty && (fault == FaultKind::Refuse || fault == FaultKind::Busy)) {
          answer = {kNak};
          break;
        }
        const std::array<std::uint8_t, 16> kept = KeptData(frame);
        for (std::uint32_t i = 0; i < 16; ++i) PokeLocked(frame.address + i, kept[i]);
        answer = {kAck};
        break;
      }
      case FrameKind::End:
        if (faulty && fault == FaultKind::Refuse) {
          answer = {kNak};  // still programming
          break;
        }
        programming_ = false;
        identified_ = false;
        aprsMode_ = false;
        answer = {kAck};
        break;
      case FrameKind::AprsStart:
        aprsMode_ = true;
        answer = config_.aprsStartWithTag ? std::vector<std::uint8_t>{config_.tag[0], config_.tag[1], kAck}
                                          : std::vector<std::uint8_t>{'r', config_.aprsReady, kAck};
        break;
      case FrameKind::AprsCount:
      case FrameKind::AprsEntry:
      case FrameKind::AprsPiece:
        answer = AprsAnswer(frame, faulty && fault == FaultKind::WrongIndex);
        if (answer.empty()) return;
        break;
      case FrameKind::Unknown:
        return;
    }
    around = AroundOf(frame);
  }
  if (faulty && taken.kind == FaultKind::HangUp) {
    if (!taken.answerFirst) {
      HangUpLine();
      return;
    }
    Perform({{Step::Write, std::move(answer)},
             {Step::AwaitRead},
             {Step::Do, {}, 0, [this] {
                HangUpLine();
                return Script{};
              }}});
    return;
  }
  Send(std::move(answer), taken, faulty, tail, then, std::move(around));
}

void RadioEmulator::AwaitProgram() {
  // The radio sends nothing until the program writes: to the program's reads it is silent, and
  // it waits for the program as long as that takes (a program that never sends again leaves it
  // waiting for the next one's frame, as a radio does).
  SetBusy(false);
  struct BusyAgain {
    RadioEmulator* radio;
    ~BusyAgain() { radio->SetBusy(true); }
  } busyAgain{this};
  pollfd p[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
  while (!stop_) {
    // The fill of a slow radio is no frame of the program's.
    if (HoldsReads()) {
      AwaitProgramEvent(50);
      continue;
    }
    const int r = ::poll(p, 2, -1);
    if (r < 0 && errno == EINTR) continue;
    if (r != 0) return;  // the program wrote, the emulator stops, or the port failed
  }
}

bool RadioEmulator::AwaitRead() {
  // The program's side of the line tells it, whatever the program: it holds nothing once the
  // program has read everything (or purged it). A read() of it wakes the radio (inotify), and so
  // do the counts of a program that has the radio as its far end. The radio stays busy meanwhile:
  // a read that waits for the rest does not end as if it were silent. A program that closed its
  // side of the line, or waits for the radio to be done, reads nothing more: the rest comes at once.
  const std::uint64_t givenUp = givenUpAtAnswer_;
  line_->awaitingRead = true;
  for (;;) {
    // Accesses before the look are no news; one after it wakes the wait (the slice only bounds a
    // missed wake).
    DrainAccesses();
    if (stop_ || ProgramTookAll() || line_->settling.load() > 0 || ProgramClosedLine()) break;
    AwaitProgramEvent(100, true);
  }
  line_->awaitingRead = false;
  return line_->givenUp.load() == givenUp;
}

void RadioEmulator::Send(std::vector<std::uint8_t> bytes, const Fault& fault, bool faulty,
                         std::vector<std::uint8_t> lead, Then then, Around around) {
  int answerMs;
  {
    std::lock_guard lock(mutex_);
    answerMs = config_.answerMs;
  }
  const bool answers = !(faulty && fault.kind == FaultKind::Silence);
  if (answerMs <= 0 || !answers) {
    Perform(SendScript(std::move(bytes), fault, faulty, std::move(lead), then, std::move(around)));
    return;
  }
  // A slow radio: the answer as it stands once the time it takes has passed.
  Script script = {{Step::Pause, {}, answerMs}};
  script.push_back({Step::Do, {}, 0, [=, this]() mutable {
                      return SendScript(std::move(bytes), fault, faulty, std::move(lead), then, std::move(around));
                    }});
  Perform(std::move(script));
}

RadioEmulator::Script RadioEmulator::SendScript(std::vector<std::uint8_t> bytes, const Fault& fault, bool faulty,
                                                std::vector<std::uint8_t> lead, Then then, Around around) {
  int splitPause, late, pieces, pieceGap;
  {
    std::lock_guard lock(mutex_);
    splitPause = config_.splitPauseMs;
    late = config_.lateMs;
    pieces = config_.pieces;
    pieceGap = config_.pieceGapMs;
  }
  Script script;
  const auto write = [&](std::vector<std::uint8_t> b) {
    if (!b.empty()) script.push_back({Step::Write, std::move(b)});
  };
  const auto pause = [&](int ms) {
    if (ms > 0) script.push_back({Step::Pause, {}, ms});
  };
  const auto awaitProgram = [&] { script.push_back({Step::AwaitProgram}); };
  const bool answers = !(faulty && fault.kind == FaultKind::Silence);
  // The answer as its fault makes it, and the bytes ahead of and behind it; a split or a late copy
  // cuts the answer's own bytes.
  const std::size_t own = bytes.size();
  if (faulty && fault.kind == FaultKind::ShortAnswer) bytes.pop_back();
  if (faulty && fault.kind == FaultKind::Busy) bytes = {0x0B};
  const std::size_t ahead = answers ? around.lead.size() : 0;
  if (answers) {
    bytes.insert(bytes.begin(), around.lead.begin(), around.lead.end());
    bytes.insert(bytes.end(), around.trail.begin(), around.trail.end());
  }
  // An answer held back goes as its frame's fault made it (a refusal, another block); it is
  // held before the lead goes out, so that it is there for whatever the lead makes the program
  // do next.
  const auto leadAlone = [&] {
    write(std::move(lead));
    lead.clear();
  };
  if (answers && line_->lagAnswers.load() > 0) {
    HoldForPurge(bytes, HeldFor::Lagging);
    leadAlone();
    return script;
  }
  if (!lead.empty() && then.kind != LeadThen::Together) {
    if (answers && then.kind == LeadThen::AtPurge) HoldForPurge(bytes, HeldFor::BeforePurge);
    if (answers && then.kind == LeadThen::Lagging) {
      // The lead's first byte now; its other bytes (more stray bytes) and the answers one frame
      // late each.
      line_->lagAnswers = std::max(then.times, 1);
      for (std::size_t i = 1; i < lead.size(); ++i) HoldForPurge(std::span(&lead[i], 1), HeldFor::AfterPurge);
      lead.resize(1);
      HoldForPurge(bytes, HeldFor::AfterPurge);
    }
    if (answers && then.kind == LeadThen::AfterNextFrame) {
      std::lock_guard lock(mutex_);
      lead_ = bytes;
      leadThen_ = Then{};
    }
    leadAlone();
    if (!answers || then.kind != LeadThen::Apart) return script;
    pause(then.ms);  // then the answer as its fault makes it
  }
  const std::size_t at = ahead + std::min(fault.at > 0 ? fault.at : own / 2, own);
  // The radio finishes the answer it fell silent in (or sends its stray byte) before it answers
  // this frame, in one piece with the first bytes of that answer.
  const auto send = [&](const std::uint8_t* data, std::size_t n) {
    lead.insert(lead.end(), data, data + n);
    leadAlone();
  };
  const auto from = [&](std::size_t i) {
    std::vector<std::uint8_t> rest;
    if (i < bytes.size()) rest.assign(bytes.begin() + static_cast<std::ptrdiff_t>(i), bytes.end());
    return rest;
  };
  if (faulty) {
    switch (fault.kind) {
      case FaultKind::Silence: send(nullptr, 0); return script;
      case FaultKind::LateBytes:
        send(nullptr, 0);
        // A program that has the radio as its line's far end ends its wait at the radio's silence,
        // so on the pseudo-terminal the lateness passes at once, as on the line inside, where it
        // passes on the line's clock: what counts is that the answer comes after the program's
        // next frame. A program that tells the radio nothing waits it in real time.
        if (inside_ || !ProgramReports()) pause(late);
        // Late means after the program stopped waiting: a loaded machine can hold the program
        // back from its read for longer than `late`, and the answer would then come in time.
        awaitProgram();
        break;
      case FaultKind::SplitAnswer:
      case FaultKind::SplitPastResend:
        send(bytes.data(), at);
        if (fault.kind == FaultKind::SplitAnswer)
          pause(splitPause);
        else
          awaitProgram();
        write(from(at));
        return script;
      case FaultKind::SplitPastTransfer:
        send(bytes.data(), at);
        script.push_back({Step::Do, {}, 0, [this, tail = from(at), fault] {
                            std::lock_guard lock(mutex_);
                            heldTail_ = tail;
                            tailOn_ = fault.tailOn;
                            tailArmed_ = false;
                            tailThen_ = {fault.then, fault.thenMs, fault.thenTimes};
                            return Script{};
                          }});
        return script;
      case FaultKind::LateCopy:
        send(bytes.data(), bytes.size());
        awaitProgram();
        write(from(at));
        return script;
      case FaultKind::StrayAck:
        send(bytes.data(), bytes.size());
        awaitProgram();
        pause(fault.ms);
        script.push_back({Step::Do, {}, 0, [this, fault] {
                            std::lock_guard lock(mutex_);
                            lead_.insert(lead_.end(), std::max<std::size_t>(fault.at, 1), fault.strayByte);
                            leadThen_ = {fault.then, fault.thenMs, fault.thenTimes};
                            return Script{};
                          }});
        return script;
      default: break;
    }
  }
  if (faulty && fault.kind == FaultKind::Pieces) {
    pieces = fault.pieces;
    pieceGap = fault.ms;
  }
  AppendPieces(script, lead, bytes, pieces, pieceGap);
  return script;
}

void RadioEmulator::AppendPieces(Script& script, const std::vector<std::uint8_t>& lead,
                                 const std::vector<std::uint8_t>& answer, int pieces, int gapMs) {
  // The lead in one piece with the answer's first bytes.
  std::vector<std::uint8_t> bytes = lead;
  bytes.insert(bytes.end(), answer.begin(), answer.end());
  const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(pieces, 1)), bytes.size());
  for (std::size_t i = 0, start = 0; i < count; ++i) {
    const std::size_t size = bytes.size() / count + (i < bytes.size() % count ? 1 : 0);
    if (i > 0) {
      script.push_back({Step::AwaitRead, {}, 0, {}, true});
      if (gapMs > 0) script.push_back({Step::Pause, {}, gapMs});
    }
    script.push_back({Step::Write, std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(start),
                                                             bytes.begin() + static_cast<std::ptrdiff_t>(start + size))});
    start += size;
  }
}

void RadioEmulator::Perform(Script script) {
  if (inside_) {
    script_ = std::move(script);
    step_ = 0;
    blocked_ = Blocked::No;
    Advance();
    return;
  }
  givenUpAtAnswer_ = line_->givenUp.load();
  for (std::size_t i = 0; i < script.size() && !stop_; ++i) {
    Step& step = script[i];
    switch (step.kind) {
      case Step::Write: WriteLine(step.bytes.data(), step.bytes.size()); break;
      case Step::Pause: Sleep(step.ms); break;
      case Step::AwaitProgram: AwaitProgram(); break;
      case Step::AwaitRead:
        if (!AwaitRead() && step.dropOnPurge) return;  // the program gave the answer up
        break;
      case Step::Do: {
        Script more = step.action();
        script.insert(script.begin() + static_cast<std::ptrdiff_t>(i) + 1, more.begin(), more.end());
        break;
      }
    }
  }
}

// The line inside the process

void RadioEmulator::Advance() {
  while (step_ < script_.size()) {
    Step step = std::move(script_[step_++]);
    switch (step.kind) {
      case Step::Write: WriteLine(step.bytes.data(), step.bytes.size()); break;
      case Step::Pause:
        blocked_ = Blocked::Pause;
        resumeAt_ = now_ + std::chrono::milliseconds(step.ms);
        return;
      case Step::AwaitProgram:
        // Bytes the program wrote that the radio has not read yet are there at once (not those
        // behind the frame being taken: the radio has read them). Nothing waits on the radio
        // here, so it waits for the program as long as that takes.
        if (!taking_ && !intake_.bytes.empty()) break;
        blocked_ = Blocked::Program;
        putsAtAwait_ = puts_;
        return;
      case Step::AwaitRead:
        if (toProgram_.empty()) break;
        blocked_ = Blocked::Read;
        readDropsOnPurge_ = step.dropOnPurge;
        return;
      case Step::Do: {
        Script more = step.action();
        script_.insert(script_.begin() + static_cast<std::ptrdiff_t>(step_), std::make_move_iterator(more.begin()),
                       std::make_move_iterator(more.end()));
        break;
      }
    }
  }
  script_.clear();
  step_ = 0;
  blocked_ = Blocked::No;
}

void RadioEmulator::Pump() {
  for (;;) {
    if (blocked_ != Blocked::No) {
      const bool resume = blocked_ == Blocked::Pause  ? now_ >= resumeAt_
                          : blocked_ == Blocked::Read ? toProgram_.empty()
                                                      : puts_ != putsAtAwait_;
      if (!resume) return;
      blocked_ = Blocked::No;
      Advance();
      continue;
    }
    if (TakeNextFrame() == 0) return;
  }
}

void RadioEmulator::SettleInside() {
  Pump();
  while (blocked_ == Blocked::Pause) {
    now_ = std::max(now_, resumeAt_);
    Pump();
  }
}

RadioEmulator::Clock::time_point RadioEmulator::Now() { return now_; }

std::optional<std::size_t> RadioEmulator::Put(const std::uint8_t* data, std::size_t count) {
  if (dead_) return std::nullopt;
  intake_.Add(data, count);
  ++puts_;
  line_->programWrote += count;
  line_->radioTook += count;
  Pump();
  return count;
}

std::optional<std::size_t> RadioEmulator::Waiting() {
  if (dead_) return std::nullopt;
  return toProgram_.size();
}

std::size_t RadioEmulator::Take(std::uint8_t* buffer, std::size_t count) {
  const std::size_t n = std::min(count, toProgram_.size());
  std::copy_n(toProgram_.begin(), n, buffer);
  toProgram_.erase(toProgram_.begin(), toProgram_.begin() + static_cast<std::ptrdiff_t>(n));
  line_->programTook += n;
  if (blocked_ == Blocked::Read) Pump();  // the next piece
  return n;
}

std::optional<std::size_t> RadioEmulator::Purge() {
  if (dead_) return std::nullopt;
  BeforePurge();
  const std::size_t dropped = toProgram_.size();
  toProgram_.clear();
  line_->programTook = line_->radioWrote.load();
  AfterPurge();
  if (blocked_ == Blocked::Read && readDropsOnPurge_) {
    // The program gave the answer up: the rest of it is dropped.
    script_.clear();
    step_ = 0;
    blocked_ = Blocked::No;
  } else if (blocked_ == Blocked::Read) {
    Pump();  // nothing left for the program to read
  }
  return dropped;
}

RadioEmulator::Waited RadioEmulator::Wait(std::optional<Clock::time_point> until) {
  for (;;) {
    if (dead_) return Waited::Failed;
    if (!toProgram_.empty()) return Waited::Ready;
    if (blocked_ == Blocked::Pause && (!until || resumeAt_ <= *until)) {
      now_ = std::max(now_, resumeAt_);
      Pump();
      continue;
    }
    if (!until) return Waited::Failed;
    now_ = std::max(now_, *until);
    return Waited::TimedOut;
  }
}

void RadioEmulator::Pause(int ms) {
  const Clock::time_point until = now_ + std::chrono::milliseconds(ms);
  while (blocked_ == Blocked::Pause && resumeAt_ <= until) {
    now_ = std::max(now_, resumeAt_);
    Pump();
  }
  now_ = std::max(now_, until);
}

bool RadioEmulator::Failed() { return dead_; }

}  // namespace tz::test
