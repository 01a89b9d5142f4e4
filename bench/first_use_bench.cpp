// First use in a fresh process, each beside a plain program of its own. Every run is a new
// process started by this program, and the kernel's account of it (wait4) gives its CPU time
// (user and system), and the child tells its own peak resident memory, so nothing of this
// program weighs on them:
// - Start-up (BM_FirstStart): the program started as a user starts it, with a fresh config
//   folder, until its main window has first been drawn (first_use/program_start.cpp), against
//   a plain Qt main window with a menu bar, a tree and a table (BM_FirstStart_Floor,
//   first_use/plain_window.cpp). Goal: at most 2x the floor in CPU time and in peak memory.
// - First import (BM_FirstImport): a two-channel list file imported and applied after the
//   program's fresh start (first_use/first_import.cpp), against a plain program that reads the
//   file and splits it into lines and fields (BM_FirstImport_Floor, first_use/read_split.cpp);
//   and a public DMR ID list of 300,000 persons imported the same way (BM_FirstDmrIdImport,
//   beside BM_FirstDmrIdImport_Floor), where the read of the lines weighs more than the start.
//   Both read the file by the system's open and read, as the import command does.
//   Each child times its task itself and counts its page faults, the import its apply apart
//   (apply_ms, apply_faults); the goal is at most 3x the floor in CPU time.
// The ratio benchmarks run path and floor in turn, so that a loaded machine weighs on both
// alike, and report the figures as counters. The import's run five times each, and the least,
// median and most of the five are reported beside their mean.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/defaults.h"
#include "lists/csv_export.h"
#include "lists/list_numbers.h"
#include "platform/codepage.h"

extern char** environ;

namespace tz {
namespace {

struct ChildCost {
  double CpuSeconds = 0;   // the whole process, user and system
  double PeakMiB = 0;      // the most it was resident
  double TaskSeconds = 0;  // the CPU time of its task, as the child printed it (import)
  double TaskFaults = 0;   // the page faults of its task, as the child printed them
  double ApplySeconds = 0; // the CPU time of the import's apply, the last step of its task
  double ApplyFaults = 0;  // the page faults of the apply
};

// A folder of its own for one child's config, removed with it.
class TempFolder {
 public:
  TempFolder() {
    path_ = (std::filesystem::temp_directory_path() / "tz741-first-use-XXXXXX").string();
    if (!mkdtemp(path_.data())) throw std::runtime_error("no temporary folder");
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Runs `program` with `args` in a fresh process with the config folder `config` and waits for
// its end; what it printed and what the kernel counted for it.
ChildCost RunChild(const char* program, const std::vector<std::string>& args, const std::string& config) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "TZ741_CONFIG_DIR=", 17) != 0 && std::strncmp(*e, "TZ741_DATA_DIR=", 15) != 0)
      env.emplace_back(*e);
  env.push_back("TZ741_CONFIG_DIR=" + config);
  env.push_back(std::string("TZ741_DATA_DIR=") + TZ_SOURCE_DATA_DIR);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  rusage use{};
  if (spawned == 0) wait4(child, &status, 0, &use);
  if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(std::string(program) + " did not run to its end");
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  ChildCost cost;
  cost.CpuSeconds = seconds(use.ru_utime) + seconds(use.ru_stime);
  // The child's own peak: the kernel's (ru_maxrss) holds this program's resident memory when
  // the child was started, which would stand for both path and floor.
  double peakKiB = 0;
  std::istringstream in(text);
  in >> cost.TaskSeconds >> cost.TaskFaults >> peakKiB;
  if (peakKiB <= 0) throw std::runtime_error(std::string(program) + " did not tell its peak memory");
  if (!(in >> cost.ApplySeconds >> cost.ApplyFaults)) cost.ApplySeconds = cost.ApplyFaults = 0;
  cost.PeakMiB = peakKiB / 1024.0;
  return cost;
}

ChildCost Start(const char* program) {
  TempFolder config;
  return RunChild(program, {}, config.Path());
}

// A channel file of two channels as the program exports it: the header and the lines of the
// first two channels of a new codeplug.
const std::string& TwoChannelFile() {
  static const std::string path = [] {
    SetDataCodePage(936);
    InitAllData();
    const std::string all = ListFileBytes(kListChannels);
    std::size_t end = 0;
    for (int line = 0; line < 3; ++line) end = all.find("\r\n", end) + 2;
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("tz741-first-import-" + std::to_string(getpid()) + ".CSV")).string();
    std::ofstream(file, std::ios::binary) << all.substr(0, end);
    return file;
  }();
  return path;
}

ChildCost Import(const char* program) {
  TempFolder config;
  return RunChild(program, {TwoChannelFile()}, config.Path());
}

// A public DMR ID list (Radio ID, Callsign, Name, City, State, Country, Remarks; no quotes, CR
// LF) of 300,000 persons of distinct radio IDs, names and call signs.
// Its path once written ("" before).
std::string& DmrIdFileWritten() {
  static std::string path;
  return path;
}
const std::string& DmrIdFile() {
  std::string& path = DmrIdFileWritten();
  if (!path.empty()) return path;
  std::string text = "Radio ID,Callsign,Name,City,State,Country,Remarks\r\n";
  for (int i = 1; i <= 300000; ++i) {
    const std::string n = std::to_string(i);
    text += std::to_string(1000000 + i * 7) + ",DL" + n + ",Person " + n + ",Town " + std::to_string(i % 997) +
            ",State,Country,DMR\r\n";
  }
  const std::string file =
      (std::filesystem::temp_directory_path() / ("tz741-first-dmr-import-" + std::to_string(getpid()) + ".csv")).string();
  std::ofstream(file, std::ios::binary) << text;
  path = file;
  return path;
}

ChildCost DmrIdImport(const char* program) {
  TempFolder config;
  return RunChild(program, {DmrIdFile(), std::to_string(kListDmrIds)}, config.Path());
}

// Runs `measure` on path and floor in turn; reports the means and their ratios.
template <class Measure>
void RatioBench(benchmark::State& state, const char* path, const char* floor, Measure measure, bool task) {
  ChildCost p{}, f{};
  for (auto _ : state) {
    try {
      const ChildCost a = measure(path);
      const ChildCost b = measure(floor);
      p.CpuSeconds += a.CpuSeconds, p.PeakMiB += a.PeakMiB, p.TaskSeconds += a.TaskSeconds, p.TaskFaults += a.TaskFaults;
      p.ApplySeconds += a.ApplySeconds, p.ApplyFaults += a.ApplyFaults;
      f.CpuSeconds += b.CpuSeconds, f.PeakMiB += b.PeakMiB, f.TaskSeconds += b.TaskSeconds, f.TaskFaults += b.TaskFaults;
      state.SetIterationTime(task ? a.TaskSeconds : a.CpuSeconds);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["cpu_ms"] = p.CpuSeconds * 1000 / n;
  state.counters["floor_cpu_ms"] = f.CpuSeconds * 1000 / n;
  state.counters["peak_MiB"] = p.PeakMiB / n;
  state.counters["floor_peak_MiB"] = f.PeakMiB / n;
  state.counters["memory_ratio"] = f.PeakMiB > 0 ? p.PeakMiB / f.PeakMiB : 0;
  if (task) {
    state.counters["task_ms"] = p.TaskSeconds * 1000 / n;
    state.counters["floor_task_ms"] = f.TaskSeconds * 1000 / n;
    state.counters["task_ratio"] = f.TaskSeconds > 0 ? p.TaskSeconds / f.TaskSeconds : 0;
    state.counters["task_faults"] = p.TaskFaults / n;
    state.counters["floor_task_faults"] = f.TaskFaults / n;
    state.counters["apply_ms"] = p.ApplySeconds * 1000 / n;
    state.counters["apply_faults"] = p.ApplyFaults / n;
  } else {
    state.counters["cpu_ratio"] = f.CpuSeconds > 0 ? p.CpuSeconds / f.CpuSeconds : 0;
  }
}

// One kind of child alone: its CPU time (the iteration's time) and peak memory.
template <class Measure>
void AloneBench(benchmark::State& state, const char* program, Measure measure, bool task) {
  double peak = 0, cpu = 0;
  for (auto _ : state) {
    try {
      const ChildCost c = measure(program);
      state.SetIterationTime(task ? c.TaskSeconds : c.CpuSeconds);
      peak += c.PeakMiB;
      cpu += c.CpuSeconds;
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["cpu_ms"] = cpu * 1000 / n;
  state.counters["peak_MiB"] = peak / n;
}

// The least and the most of the repetitions, beside the mean and median the library reports:
// a loaded machine makes single runs of a fresh process spread widely.
double Least(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double Most(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
void Repeated(benchmark::internal::Benchmark* b) {
  b->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ComputeStatistics(
      "least", Least)->ComputeStatistics("most", Most);
}

void BM_FirstStart(benchmark::State& state) { RatioBench(state, TZ_PROGRAM_START, TZ_PLAIN_WINDOW, Start, false); }
BENCHMARK(BM_FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstStart_Floor(benchmark::State& state) { AloneBench(state, TZ_PLAIN_WINDOW, Start, false); }
BENCHMARK(BM_FirstStart_Floor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FirstImport(benchmark::State& state) { RatioBench(state, TZ_FIRST_IMPORT, TZ_READ_SPLIT, Import, true); }
BENCHMARK(BM_FirstImport)->Apply(Repeated);

void BM_FirstImport_Floor(benchmark::State& state) { AloneBench(state, TZ_READ_SPLIT, Import, true); }
BENCHMARK(BM_FirstImport_Floor)->Apply(Repeated);

void BM_FirstDmrIdImport(benchmark::State& state) { RatioBench(state, TZ_FIRST_IMPORT, TZ_READ_SPLIT, DmrIdImport, true); }
BENCHMARK(BM_FirstDmrIdImport)->Apply(Repeated);

void BM_FirstDmrIdImport_Floor(benchmark::State& state) { AloneBench(state, TZ_READ_SPLIT, DmrIdImport, true); }
BENCHMARK(BM_FirstDmrIdImport_Floor)->Apply(Repeated);

}  // namespace
}  // namespace tz

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the start-up children draw off screen unless told
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove(tz::TwoChannelFile(), ec);
  if (!tz::DmrIdFileWritten().empty()) std::filesystem::remove(tz::DmrIdFileWritten(), ec);
  return 0;
}
