// The limits of the test run end a test that would never end, naming it: one stuck without spending
// CPU (a read of the port whose poll() waits for ever on a line nobody writes, a join of a thread
// that never ends) by the watch for stuck tests, one that goes round for ever by the CPU limit,
// which counts CPU and not the time on the clock (a test that sleeps past it passes). Each runs in
// a copy of this program of its own, its limits small, the test named in a filter; the limits live
// in the test mains (tests/common/test_support.cpp), the same for every test program.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/common/test_support.h"

namespace tz::test {
namespace {

// A run of this program on a test of its own, started: what it says on its outputs comes through
// `out`.
struct LimitedRun {
  pid_t pid = -1;
  int out = -1;
};

// Starts `test` of the tests that only the limits end (TZ_TEST_PROBES) in a copy of this program,
// with the limits `limits` ("TZ_TEST_IDLE_LIMIT=1", ...) in place of the run's own, its temporary
// folders made in `temp`. The run's shards and limits are not passed on.
LimitedRun StartLimited(const std::string& test, const std::vector<std::string>& limits, const TempDir& temp) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("GTEST_", 0) == 0 || entry.rfind("TZ_TEST_", 0) == 0 || entry.rfind("TMPDIR=", 0) == 0) continue;
    env.push_back(entry);
  }
  env.push_back("TZ_TEST_PROBES=1");
  env.push_back("TMPDIR=" + temp.path().string());
  env.insert(env.end(), limits.begin(), limits.end());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = "/proc/self/exe";
  std::string filter = "--gtest_filter=LimitProbe." + test;
  char* argv[] = {program.data(), filter.data(), nullptr};
  int out[2];
  LimitedRun run;
  if (::pipe2(out, O_CLOEXEC) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  const int started = posix_spawn(&run.pid, argv[0], &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (started != 0) {
    ::close(out[0]);
    return LimitedRun{};
  }
  run.out = out[0];
  return run;
}

// What a run said, and how it ended.
struct LimitedEnd {
  std::string said;
  int code = -1;  // its exit code; -1 when a signal ended it
};

LimitedEnd AwaitEnd(const LimitedRun& run) {
  LimitedEnd end;
  if (run.pid < 0) return end;
  char buffer[4096];
  for (ssize_t n; (n = ::read(run.out, buffer, sizeof buffer)) > 0;) end.said.append(buffer, static_cast<std::size_t>(n));
  ::close(run.out);
  int status = 0;
  if (::waitpid(run.pid, &status, 0) == run.pid && WIFEXITED(status)) end.code = WEXITSTATUS(status);
  return end;
}

// A test that waits for ever without spending CPU is ended by the watch, which names it, whatever
// it waits on; the CPU limit, far off, plays no part. Should the watch miss it, this test waits in
// turn, and this program's own watch names this test. The program ended leaves none of its
// temporary folders behind.
TEST(TestLimits, AStuckTestEndsNamingItself) {
  const std::vector<std::string> limits = {"TZ_TEST_IDLE_LIMIT=1", "TZ_TEST_CPU_LIMIT=300"};
  const char* tests[] = {"WaitsOnALineNobodyWrites", "WaitsOnAThreadThatNeverEnds"};
  const TempDir temps[2];
  const LimitedRun runs[] = {StartLimited(tests[0], limits, temps[0]), StartLimited(tests[1], limits, temps[1])};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(tests[i]);
    const LimitedEnd end = AwaitEnd(runs[i]);
    EXPECT_EQ(end.code, 4) << end.said;
    EXPECT_NE(end.said.find(std::string("The test LimitProbe.") + tests[i] + " waits for something that never comes"),
              std::string::npos)
        << end.said;
    EXPECT_TRUE(std::filesystem::is_empty(temps[i].path())) << "a folder of the ended program is left";
  }
}

// The CPU limit counts CPU, not the time on the clock: a test that sleeps past it passes, one that
// goes round for ever is ended by it, naming itself. The watch for stuck tests, far off, plays no
// part. Neither program leaves a temporary folder behind, the one the limit ended nor the one that
// passed.
TEST(TestLimits, TheCpuLimitCountsCpuNotTime) {
  const std::vector<std::string> limits = {"TZ_TEST_CPU_LIMIT=1", "TZ_TEST_IDLE_LIMIT=300"};
  const TempDir sleeperTemp, spinnerTemp;
  const LimitedRun sleeping = StartLimited("SleepsPastItsCpuLimit", limits, sleeperTemp);
  const LimitedRun spinning = StartLimited("GoesRoundForEver", limits, spinnerTemp);
  const LimitedEnd sleeper = AwaitEnd(sleeping);
  EXPECT_EQ(sleeper.code, 0) << sleeper.said;
  EXPECT_NE(sleeper.said.find("[  PASSED  ] 1 test"), std::string::npos) << sleeper.said;
  const LimitedEnd spinner = AwaitEnd(spinning);
  EXPECT_EQ(spinner.code, 3) << spinner.said;
  EXPECT_NE(spinner.said.find("spent the CPU time it may (TZ_TEST_CPU_LIMIT) in LimitProbe.GoesRoundForEver"),
            std::string::npos)
      << spinner.said;
  EXPECT_TRUE(std::filesystem::is_empty(sleeperTemp.path())) << "a folder of the program that passed is left";
  EXPECT_TRUE(std::filesystem::is_empty(spinnerTemp.path())) << "a folder of the program the limit ended is left";
}

}  // namespace
}  // namespace tz::test
