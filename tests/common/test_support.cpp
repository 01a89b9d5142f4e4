#include "tests/common/test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <pty.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/folders.h"
#include "platform/serial_port.h"
#include "tests/common/run_state.h"

namespace tz::test {

namespace fs = std::filesystem;

std::size_t PagesOf(std::size_t bytes) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  return (bytes + page - 1) / page;
}

std::size_t LargePagePages() { return PagesOf(std::size_t{2} << 20); }

std::size_t ResidentPages(const void* p, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t start = at / page * page;
  bytes += at - start;
  std::vector<unsigned char> pages(PagesOf(bytes));
  if (pages.empty() || mincore(reinterpret_cast<void*>(start), bytes, pages.data()) != 0) return 0;
  std::size_t resident = 0;
  for (unsigned char page : pages) resident += page & 1;
  return resident;
}

ScriptedPrompt& TestPrompt() {
  static ScriptedPrompt prompt;
  return prompt;
}

Answer ScriptedPrompt::Message(const std::string& text, Buttons buttons, Icon icon) {
  return TitledMessage(kAppTitle, text, buttons, icon);
}

Answer ScriptedPrompt::TitledMessage(const std::string& title, const std::string& text, Buttons buttons, Icon icon) {
  shown.push_back({text, buttons, icon, title});
  return NextAnswer(buttons);
}

Answer ScriptedPrompt::NextAnswer(Buttons buttons) {
  if (answers_.empty()) return CautiousAnswer(buttons);
  Answer a = answers_.front();
  answers_.pop_front();
  return a;
}

Answer ScriptedPrompt::ListQuestion(const std::string& text, const std::vector<std::string>& lines, Buttons buttons,
                                    Icon icon) {
  shown.push_back({JoinedLines(text, lines), buttons, icon, kAppTitle, lines, true});
  return NextAnswer(buttons);
}

void ScriptedPrompt::ListMessage(const std::string& text, const std::vector<std::string>& lines) {
  shown.push_back({JoinedLines(text, lines), Buttons::Ok, Icon::None, kAppTitle, lines, true});
}

namespace {

// The folder every TempDir of a test program's run lies in: made with the first, removed with what
// it holds when the program ends, however it ends. The limits of the run end a program from a
// signal's handler or the watch for a stuck test, past every destructor, and remove it there
// (RemoveRunFolderNow), so that a test they end leaves no folder behind. Its path is kept in a
// buffer of its own, which the handler reads; the processes a test forks leave it to the program.
char runFolder[512] = "";
pid_t runFolderOwner = 0;

struct RunFolder {
  RunFolder() {
    std::string tmpl = (fs::temp_directory_path() / "tz741-test-XXXXXX").string();
    if (tmpl.size() >= sizeof runFolder || !mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path = tmpl;
    std::memcpy(runFolder, tmpl.c_str(), tmpl.size() + 1);
    runFolderOwner = ::getpid();
  }
  ~RunFolder() {
    if (::getpid() != runFolderOwner) return;
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

const fs::path& RunFolderPath() {
  static const RunFolder folder;
  return folder.path;
}

// An entry of a folder as the kernel lists it (getdents64).
struct FolderEntry {
  std::uint64_t Ino;
  std::int64_t Next;
  unsigned short Length;
  unsigned char Type;
  char Name[1];
};

// Removes folder `name` of the open folder `at` and what it holds, with calls a signal's handler
// may make; whether it is gone.
bool RemoveFolderNow(int at, const char* name, int depth) {
  const int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    alignas(8) char entries[4096];
    // The listing goes again from its start after a pass that removed something: entries
    // removed while it is read may hide others.
    for (int pass = 0, removed = 1; removed && pass < 64; ++pass) {
      removed = 0;
      ::lseek(fd, 0, SEEK_SET);
      for (long n; (n = ::syscall(SYS_getdents64, fd, entries, sizeof entries)) > 0;)
        for (long off = 0; off < n;) {
          const auto* e = reinterpret_cast<const FolderEntry*>(entries + off);
          off += e->Length;
          if (std::strcmp(e->Name, ".") == 0 || std::strcmp(e->Name, "..") == 0) continue;
          if (::unlinkat(fd, e->Name, 0) == 0 || (errno == EISDIR && depth < 16 && RemoveFolderNow(fd, e->Name, depth + 1)))
            removed = 1;
        }
    }
    ::close(fd);
  }
  return ::unlinkat(at, name, AT_REMOVEDIR) == 0;
}

// Removes the run's folder as the limits end the program.
void RemoveRunFolderNow() {
  if (runFolder[0] && ::getpid() == runFolderOwner) RemoveFolderNow(AT_FDCWD, runFolder, 0);
}

}  // namespace

TempDir::TempDir() {
  std::string tmpl = (RunFolderPath() / "dir-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

namespace {

// The rights of the calling thread (capget and capset act on one thread).
bool ThreadRights(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capget, &header, data) == 0;
}
bool SetThreadRights(__user_cap_data_struct (&data)[2]) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

WriteOnlyFolder::WriteOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
  ::chmod(folder_.c_str(), 0300);
  __user_cap_data_struct rights[2] = {};
  if (!ThreadRights(rights)) return;
  effective_[0] = rights[0].effective;
  effective_[1] = rights[1].effective;
  rights[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
  rightsSetAside_ = SetThreadRights(rights);
}

WriteOnlyFolder::~WriteOnlyFolder() {
  __user_cap_data_struct rights[2] = {};
  if (rightsSetAside_ && ThreadRights(rights)) {
    rights[0].effective = effective_[0];
    rights[1].effective = effective_[1];
    SetThreadRights(rights);
  }
  ::chmod(folder_.c_str(), 0700);
}

bool WriteOnlyFolder::Holds() const {
  const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == EACCES;
  ::close(fd);
  return false;
}

namespace {

// The test under way, for the messages of a run that spent its CPU time or waits for ever; written
// before each test, read only by the signal's handler and the watch for a stuck test. A test runs
// while `testsBegun` is ahead of `testsEnded`; the name is written before `testsBegun` moves.
char runningTest[512] = "no test";
std::atomic<std::uint64_t> testsBegun{0};
std::atomic<std::uint64_t> testsEnded{0};

void NoteTestBegun(const ::testing::TestInfo& test) {
  std::snprintf(runningTest, sizeof runningTest, "%s.%s", test.test_suite_name(), test.name());
  testsBegun.fetch_add(1);
}

void NoteTestEnded() { testsEnded.store(testsBegun.load()); }

void OnCpuTimeSpent(int) {
  static const char head[] = "\nThe test program spent the CPU time it may (TZ_TEST_CPU_LIMIT) in ";
  [[maybe_unused]] ssize_t w = ::write(STDERR_FILENO, head, sizeof head - 1);
  w = ::write(STDERR_FILENO, runningTest, std::strlen(runningTest));
  w = ::write(STDERR_FILENO, "\n", 1);
  RemoveRunFolderNow();
  ::_exit(3);
}

// A program run that states a limit of CPU time (TZ_TEST_CPU_LIMIT, seconds, as CTest's parts
// get it) ends as failed once its process has spent that much, naming the test under way: a test
// that goes round for ever fails there. CPU time is the process's own measure of the work done,
// which a loaded machine does not stretch, so a working run never meets it however long it waits
// for a CPU. The kernel counts it and signals (SIGXCPU); the hard limit a little above ends a
// process that cannot take the signal.
void LimitCpuTime() {
  const char* text = std::getenv("TZ_TEST_CPU_LIMIT");
  const long seconds = text ? std::strtol(text, nullptr, 10) : 0;
  if (seconds <= 0) return;
  struct sigaction action {};
  action.sa_handler = OnCpuTimeSpent;
  ::sigaction(SIGXCPU, &action, nullptr);
  const rlimit limit{static_cast<rlim_t>(seconds), static_cast<rlim_t>(seconds + 10)};
  ::setrlimit(RLIMIT_CPU, &limit);
}

// The watch for a stuck test reads /proc with plain calls into buffers of its own: it runs beside
// the tests, which may fork at any moment.
std::size_t ReadSmallFile(const char* path, char* buffer, std::size_t size) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::size_t got = 0;
  for (ssize_t n; got + 1 < size && (n = ::read(fd, buffer + got, size - 1 - got)) > 0;) got += static_cast<std::size_t>(n);
  ::close(fd);
  buffer[got] = 0;
  return got;
}

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec; }

// The CPU time of process `pid` and of the children it has waited for (/proc/<pid>/stat: utime,
// stime, cutime, cstime), in nanoseconds.
std::int64_t ProcessCpu(long pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%ld/stat", pid);
  char stat[1024];
  if (ReadSmallFile(path, stat, sizeof stat) == 0) return 0;
  // The fields after the command, whose name may hold blanks and parentheses, start behind its
  // last ')': state is field 3, utime field 14.
  const char* p = std::strrchr(stat, ')');
  if (!p) return 0;
  ++p;
  long long ticks = 0;
  for (int field = 3; field <= 17 && *p; ++field) {
    while (*p == ' ') ++p;
    char* end = nullptr;
    const long long value = std::strtoll(p, &end, 10);
    if (field >= 14) ticks += value;
    p = end && end != p ? end : p + 1;
    while (*p && *p != ' ') ++p;
  }
  static const long hz = ::sysconf(_SC_CLK_TCK);
  return ticks * (1000000000 / hz);
}

// Calls `each` with every child of process `pid`, of every one of its threads.
template <typename Each>
void ForEachChild(long pid, Each each) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%ld/task", pid);
  DIR* tasks = ::opendir(path);
  if (!tasks) return;
  while (const dirent* task = ::readdir(tasks)) {
    if (task->d_name[0] == '.') continue;
    char childrenPath[320];
    std::snprintf(childrenPath, sizeof childrenPath, "/proc/%ld/task/%s/children", pid, task->d_name);
    char children[4096];
    if (ReadSmallFile(childrenPath, children, sizeof children) == 0) continue;
    for (char* p = children; *p;) {
      char* end = nullptr;
      const long child = std::strtol(p, &end, 10);
      if (end == p) break;
      each(child);
      p = end;
    }
  }
  ::closedir(tasks);
}

// The CPU the children of `pid` and theirs have spent so far, those still running included.
std::int64_t DescendantsCpu(long pid, int depth = 0) {
  std::int64_t cpu = 0;
  if (depth > 16) return cpu;
  ForEachChild(pid, [&](long child) { cpu += ProcessCpu(child) + DescendantsCpu(child, depth + 1); });
  return cpu;
}

// Ends every process the test started, and theirs, before the program ends: a child that waits
// for ever would otherwise keep the part's output open.
void EndDescendants(long pid, int depth = 0) {
  if (depth > 16) return;
  ForEachChild(pid, [&](long child) {
    ::kill(static_cast<pid_t>(child), SIGSTOP);
    EndDescendants(child, depth + 1);
    ::kill(static_cast<pid_t>(child), SIGKILL);
  });
}

// The work the test program has done: the CPU of its threads but the watch's own, and of the
// processes it started, those it waited for and those still running.
std::int64_t WorkDone() {
  timespec process{}, watch{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &process);
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &watch);
  rusage children{};
  ::getrusage(RUSAGE_CHILDREN, &children);
  const std::int64_t waitedFor =
      (std::int64_t{children.ru_utime.tv_sec} + children.ru_stime.tv_sec) * 1000000000 +
      (std::int64_t{children.ru_utime.tv_usec} + children.ru_stime.tv_usec) * 1000;
  return Nanoseconds(process) - Nanoseconds(watch) + waitedFor + DescendantsCpu(::getpid());
}

std::int64_t Monotonic() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return Nanoseconds(now);
}

void Say(const char* text) { [[maybe_unused]] ssize_t w = ::write(STDERR_FILENO, text, std::strlen(text)); }

// Says where each thread of the program waits (the kernel's name of the wait), as a hint of what
// the stuck test waits for.
void SayWhereThreadsWait() {
  DIR* tasks = ::opendir("/proc/self/task");
  if (!tasks) return;
  Say("Its threads wait in:");
  const long watch = ::syscall(SYS_gettid);
  while (const dirent* task = ::readdir(tasks)) {
    if (task->d_name[0] == '.' || std::strtol(task->d_name, nullptr, 10) == watch) continue;
    char path[320], wait[128];
    std::snprintf(path, sizeof path, "/proc/self/task/%s/wchan", task->d_name);
    if (ReadSmallFile(path, wait, sizeof wait) == 0) continue;
    Say(" ");
    Say(wait);
  }
  ::closedir(tasks);
  Say("\n");
}

// A test stuck without spending CPU (a poll without a time-out, a wait for an answer that never
// comes, a join of a thread that never ends) is ended by nothing that counts CPU, and a wall clock
// cannot tell it from a healthy test on a loaded machine, which waits for a CPU ten times as long
// as it runs at load 70. What tells them apart is the work done: a test that runs, however slowly,
// spends CPU in its threads or in the processes it started (a transfer over the pseudo-terminal
// hands every frame between threads, which costs each time); one that waits for something that
// never comes spends none, but for the few wake-ups of threads that look now and then (the radio
// emulator's, some tens of microseconds a second). So when a test has run `limit` seconds
// (TZ_TEST_IDLE_LIMIT, as CTest's parts get it) during which the program spent less than a
// 300th of that in CPU (0.6 s in 180 s: ten times what the looking threads spend, a small part of
// what any test that runs spends at load 60), the watch says so, naming the test and where its
// threads wait, ends the processes it started and ends the program as failed.
void WatchForStuckTests() {
  const char* text = std::getenv("TZ_TEST_IDLE_LIMIT");
  const double limit = text ? std::strtod(text, nullptr) : 0;
  if (!(limit > 0)) return;
  std::thread([limit] {
    const auto window = static_cast<std::int64_t>(limit * 1e9);
    const std::int64_t least = window / 300;
    const auto tick = std::clamp<std::int64_t>(window / 20, 50000000, 5000000000);
    std::uint64_t watched = 0;
    std::int64_t since = 0;
    std::int64_t workThen = 0;
    for (;;) {
      const timespec pause{static_cast<time_t>(tick / 1000000000), static_cast<long>(tick % 1000000000)};
      ::clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, nullptr);
      const std::uint64_t begun = testsBegun.load();
      if (begun == testsEnded.load()) {
        watched = 0;
        continue;
      }
      const std::int64_t now = Monotonic();
      const std::int64_t work = WorkDone();
      if (begun != watched || work - workThen >= least) {
        watched = begun;
        since = now;
        workThen = work;
        continue;
      }
      if (now - since < window) continue;
      char head[768];
      std::snprintf(head, sizeof head,
                    "\nThe test %s waits for something that never comes: the test program spent no CPU for "
                    "%.0f s while it ran (TZ_TEST_IDLE_LIMIT).\n",
                    runningTest, static_cast<double>(now - since) / 1e9);
      Say(head);
      SayWhereThreadsWait();
      EndDescendants(::getpid());
      RemoveRunFolderNow();
      ::_exit(4);
    }
  }).detach();
}

// Tests that end only by the limits of the test run, registered only where TZ_TEST_PROBES is 1, so
// that a test of those limits runs them in a program of its own (tests/link/test_limits_test.cpp).
// Each names what it does in the name the limit is to say.
class Probe : public ::testing::Test {
 public:
  explicit Probe(void (*body)()) : body_(body) {}
  void TestBody() override { body_(); }

 private:
  void (*body_)();
};

// A read of the serial port without a time-out, as a slip in its time-outs would make it, on a
// pseudo-terminal whose other end nobody writes: the port's poll() waits for ever.
void WaitOnALineNobodyWrites() {
  int radioSide = -1, portSide = -1;
  char path[256] = {};
  ASSERT_EQ(::openpty(&radioSide, &portSide, path, nullptr, nullptr), 0);
  const int port = OpenSerialDevice(path);
  ASSERT_GT(port, 0);
  ASSERT_TRUE(SetSerialLine(port, 921600, 8, 0, 0));
  std::uint8_t byte = 0;
  ReadSerial(port, &byte, 1, SerialTimeouts{});
  ADD_FAILURE() << "a read without a time-out on a silent line returned";
}

// A join of a thread that waits for a word nobody says.
void WaitOnAThreadThatNeverEnds() {
  std::thread waiter([] {
    std::mutex mutex;
    std::condition_variable never;
    std::unique_lock lock(mutex);
    never.wait(lock, [] { return false; });
  });
  waiter.join();
}

// Sleeps a second past the CPU limit (TZ_TEST_CPU_LIMIT) and passes: it spent no CPU.
void SleepPastTheCpuLimit() {
  const char* text = std::getenv("TZ_TEST_CPU_LIMIT");
  const long seconds = text ? std::strtol(text, nullptr, 10) : 0;
  std::this_thread::sleep_for(std::chrono::seconds(seconds + 1));
}

// Goes round for ever, spending CPU.
void GoRoundForEver() {
  volatile std::uint64_t rounds = 0;
  for (;;) rounds = rounds + 1;
}

void RegisterProbes() {
  const char* text = std::getenv("TZ_TEST_PROBES");
  if (!text || std::string(text) != "1") return;
  const struct {
    const char* name;
    void (*body)();
  } probes[] = {{"WaitsOnALineNobodyWrites", WaitOnALineNobodyWrites},
                {"WaitsOnAThreadThatNeverEnds", WaitOnAThreadThatNeverEnds},
                {"SleepsPastItsCpuLimit", SleepPastTheCpuLimit},
                {"GoesRoundForEver", GoRoundForEver}};
  for (const auto& probe : probes)
    ::testing::RegisterTest("LimitProbe", probe.name, nullptr, nullptr, __FILE__, __LINE__,
                            [body = probe.body]() -> ::testing::Test* { return new Probe(body); });
}

class ResetBeforeEachTest : public ::testing::EmptyTestEventListener {
 public:
  explicit ResetBeforeEachTest(std::string program) : program_(std::move(program)) {}

 private:
  void OnTestIterationStart(const ::testing::UnitTest& unit, int) override {
    if (!GTEST_FLAG_GET(shuffle)) return;
    std::string shard;
    if (const char* total = std::getenv("GTEST_TOTAL_SHARDS"))
      if (const char* index = std::getenv("GTEST_SHARD_INDEX"))
        shard = std::string("GTEST_TOTAL_SHARDS=") + total + " GTEST_SHARD_INDEX=" + index + " ";
    const char* locale = std::getenv("LC_ALL");
    std::printf("Repeat this order: %s%s%s%s --gtest_shuffle --gtest_random_seed=%d\n",
                locale ? ("LC_ALL=" + std::string(locale) + " ").c_str() : "",
                PlainScansRun() ? "TZ_TEST_PLAIN_SCANS=1 " : "", shard.c_str(), program_.c_str(), unit.random_seed());
    std::fflush(stdout);
  }
  void OnTestStart(const ::testing::TestInfo& test) override {
    NoteTestBegun(test);
    ResetRunState();
  }
  void OnTestEnd(const ::testing::TestInfo&) override { NoteTestEnded(); }

  std::string program_;
};

}  // namespace

const fs::path& TestConfigDir() {
  static TempDir config;
  return config.path();
}

void InstallTestEnvironment(const char* program) {
  LimitCpuTime();
  WatchForStuckTests();
  RegisterProbes();
  SetDataDir(TZ_SOURCE_DATA_DIR);
  SetConfigDir(TestConfigDir());
  SetPrompt(&TestPrompt());
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBeforeEachTest(program ? program : ""));
}

}  // namespace tz::test

namespace tz {
void PrintTo(CpView text, std::ostream* os) {
  static const char kHex[] = "0123456789ABCDEF";
  *os << '"';
  for (char ch : text.Bytes()) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x20 && b < 0x80) {
      *os << ch;
    } else {
      *os << "\\x" << kHex[b >> 4] << kHex[b & 15];
    }
  }
  *os << '"';
}
void PrintTo(const CpText& text, std::ostream* os) { PrintTo(CpView(text), os); }
}  // namespace tz
