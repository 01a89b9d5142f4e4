#include "tests/common/test_support.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "platform/folders.h"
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

TempDir::TempDir() {
  std::string tmpl = (fs::temp_directory_path() / "tz741-test-XXXXXX").string();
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

// Runs the reset before each test is made, so that the fixture's constructor and SetUp
// already see the start state; in a shuffled run, first says how to repeat its order.
// The test under way, for the message of a run that spent its CPU time; written before each
// test, read only by the signal's handler.
char runningTest[512] = "no test";

void NoteRunningTest(const ::testing::TestInfo& test) {
  std::snprintf(runningTest, sizeof runningTest, "%s.%s", test.test_suite_name(), test.name());
}

void OnCpuTimeSpent(int) {
  static const char head[] = "\nThe test program spent the CPU time it may (TZ_TEST_CPU_LIMIT) in ";
  [[maybe_unused]] ssize_t w = ::write(STDERR_FILENO, head, sizeof head - 1);
  w = ::write(STDERR_FILENO, runningTest, std::strlen(runningTest));
  w = ::write(STDERR_FILENO, "\n", 1);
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
    NoteRunningTest(test);
    ResetRunState();
  }

  std::string program_;
};

}  // namespace

const fs::path& TestConfigDir() {
  static TempDir config;
  return config.path();
}

void InstallTestEnvironment(const char* program) {
  LimitCpuTime();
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
