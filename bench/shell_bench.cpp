// The main window's speed, each path beside its floor in the same run:
// - Start-up (BM_StartUp): the program started as a user starts it, with a fresh config
//   folder, until its main window has been drawn for the first time, against a plain Qt main
//   window with a menu bar, a tree and a table (BM_StartUp_Floor). Each start is a process
//   of its own (this program started again with --startup-child), since only a fresh process
//   shows what a start costs: the CPU time and the resident memory at the first drawn window.
// - Open with redraw (BM_OpenWithRedraw): a full codeplug (500,000 digital contacts) opened in
//   the running program while the main window shows a full page of digital contacts, until the
//   window has been drawn, against the same open without windows (BM_OpenWithRedraw_Floor).
// The ratio benchmarks run path and floor in turn, so that a loaded machine weighs on them
// alike, and report the ratios as counters.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QEvent>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_codeplug.h"
#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/progress.h"
#include "core/view_hooks.h"
#include "editors/register.h"
#include "editors/settings/settings_commands.h"
#include "files/container.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "platform/gui/qt_prompt.h"
#include "platform/prompt.h"
#include "shell/dialogs/window_services.h"
#include "shell/grid_view.h"
#include "shell/main_window.h"
#include "shell/startup.h"

extern char** environ;

namespace tz {
namespace {

constexpr std::string_view kChildFlag = "--startup-child=";

// ---- Start-up, in a process of its own

// What a start cost when its first window had been drawn.
struct StartCost {
  double CpuSeconds = 0;  // user and system time of the process
  double ResidentMiB = 0;
  double PeakMiB = 0;     // the most it was resident at any time before
};

double CpuSecondsSoFar() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// A "Vm...:  1234 kB" line of /proc/self/status in MiB.
double StatusMiB(const std::string& field) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024.0;
  return 0;
}

// In the child: once the first main window has been drawn, writes what the start cost to
// standard output and ends the process (what the end costs is no part of the start).
class FirstDrawnWindow : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!reported_ && e->type() == QEvent::Paint && qobject_cast<QMainWindow*>(watched)) {
      reported_ = true;
      // After the paint has been put on the screen.
      QTimer::singleShot(0, [] {
        const StartCost cost{CpuSecondsSoFar(), StatusMiB("VmRSS"), StatusMiB("VmHWM")};
        std::printf("%.6f %.3f %.3f\n", cost.CpuSeconds, cost.ResidentMiB, cost.PeakMiB);
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return false;
  }

 private:
  bool reported_ = false;
};

// The program's start as main() makes it.
int StartProgram(int argc, char** argv) {
  QApplication app(argc, argv);
  FirstDrawnWindow watch;
  app.installEventFilter(&watch);
  QApplication::setApplicationName(QString::fromUtf8(kAppTitle));
  SetDataCodePage(CodePageForLocale(""));
  RegisterEditors();
  QtPrompt prompt;
  prompt.SetRunner(ExecModal);
  SetPrompt(&prompt);
  ShellSession session;
  RegisterSettingsCommands();
  prompt.SetParent(&session.Window());
  return app.exec();
}

// The floor: a plain Qt main window with a menu bar, a tree and a table.
int StartPlainWindow(int argc, char** argv) {
  QApplication app(argc, argv);
  FirstDrawnWindow watch;
  app.installEventFilter(&watch);
  QMainWindow window;
  for (const char* title : {"File", "View", "Radio", "Settings", "Tools", "Help"}) {
    QMenu* menu = window.menuBar()->addMenu(title);
    for (int i = 1; i <= 5; ++i) menu->addAction(QString("%1 %2").arg(title).arg(i));
  }
  auto* splitter = new QSplitter;
  auto* tree = new QTreeWidget;
  for (int i = 0; i < 20; ++i) new QTreeWidgetItem(tree, {QString("Item %1").arg(i)});
  auto* table = new QTableWidget(100, 12);
  splitter->addWidget(tree);
  splitter->addWidget(table);
  window.setCentralWidget(splitter);
  window.resize(1024, 700);
  window.show();
  return app.exec();
}

// Starts this program again as `which` ("program" or "floor") with a config folder of its
// own, and reads what the start cost.
StartCost MeasureStart(const char* which) {
  std::string folder = (std::filesystem::temp_directory_path() / "tz741-start-XXXXXX").string();
  if (!mkdtemp(folder.data())) throw std::runtime_error("no temporary folder");
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "TZ741_CONFIG_DIR=", 17) != 0 && std::strncmp(*e, "TZ741_DATA_DIR=", 15) != 0) env.emplace_back(*e);
  env.push_back("TZ741_CONFIG_DIR=" + folder);
  env.push_back(std::string("TZ741_DATA_DIR=") + TZ_SOURCE_DATA_DIR);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string flag = std::string(kChildFlag) + which;
  char* argv[] = {self.data(), flag.data(), nullptr};

  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  if (spawned == 0) waitpid(child, &status, 0);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  StartCost cost;
  std::istringstream in(text);
  if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !(in >> cost.CpuSeconds >> cost.ResidentMiB >> cost.PeakMiB))
    throw std::runtime_error(std::string("the start of the ") + which + " did not report");
  return cost;
}

void StartUpBench(benchmark::State& state, const char* which) {
  double resident = 0;
  double peak = 0;
  for (auto _ : state) {
    try {
      const StartCost cost = MeasureStart(which);
      state.SetIterationTime(cost.CpuSeconds);
      resident += cost.ResidentMiB;
      peak += cost.PeakMiB;
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["resident_MiB"] = resident / n;
  state.counters["peak_MiB"] = peak / n;
}

// The program's first window (the time is the process's CPU time up to it).
void BM_StartUp(benchmark::State& state) { StartUpBench(state, "program"); }
BENCHMARK(BM_StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_StartUp_Floor(benchmark::State& state) { StartUpBench(state, "floor"); }
BENCHMARK(BM_StartUp_Floor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

// Both starts in turn: the ratios of CPU time and of resident memory at the first window
// (the goal is at most 2 for each).
void BM_StartUpRatio(benchmark::State& state) {
  StartCost program;
  StartCost floor;
  for (auto _ : state) {
    try {
      const StartCost p = MeasureStart("program");
      const StartCost f = MeasureStart("floor");
      program.CpuSeconds += p.CpuSeconds;
      program.ResidentMiB += p.ResidentMiB;
      floor.CpuSeconds += f.CpuSeconds;
      floor.ResidentMiB += f.ResidentMiB;
      state.SetIterationTime(p.CpuSeconds);
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      break;
    }
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["program_cpu_ms"] = program.CpuSeconds * 1000 / n;
  state.counters["floor_cpu_ms"] = floor.CpuSeconds * 1000 / n;
  state.counters["program_MiB"] = program.ResidentMiB / n;
  state.counters["floor_MiB"] = floor.ResidentMiB / n;
  state.counters["time_ratio"] = floor.CpuSeconds > 0 ? program.CpuSeconds / floor.CpuSeconds : 0;
  state.counters["memory_ratio"] = floor.ResidentMiB > 0 ? program.ResidentMiB / floor.ResidentMiB : 0;
}
BENCHMARK(BM_StartUpRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

// ---- Open with redraw, in the running program

// Answers every message without showing it, so that the figures hold the work only.
class QuietPrompt : public PromptService {
 public:
  Answer Message(const std::string&, Buttons buttons, Icon) override { return CautiousAnswer(buttons); }
};

std::string FullFile() { return (bench::UseTempConfig() / "full.rdt").string(); }

// The full codeplug saved once to `full.rdt`.
void SaveFullCodeplug() {
  static QuietPrompt quiet;
  SetPrompt(&quiet);
  bench::MakeFullCodeplug();
  CurrentFile().CurFileName = FullFile();
  // A benchmark over a file that was never written would measure nothing.
  if (!SaveCurrentFile()) throw std::runtime_error("the benchmark codeplug could not be saved");
}

}  // namespace

// The session of the open benchmarks; main() ends it while the application still runs.
std::unique_ptr<ShellSession> openSession;

namespace {

// The session of the open benchmarks, made with the full codeplug on first use.
MainWindow& OpenSession() {
  if (!openSession) {
    openSession = std::make_unique<ShellSession>("en_US.UTF-8");
    SaveFullCodeplug();
    QApplication::processEvents();
  }
  return openSession->Window();
}

// One open as the program does it without windows: no redraw hooks, no progress window.
void OpenHeadless() {
  ViewHooks* views = std::exchange(detail::InstalledViewHooks(), nullptr);
  ProgressReport* progress = std::exchange(detail::InstalledProgress(), nullptr);
  CurrentFile().CurFileName = FullFile();
  const bool opened = Open_FileData(LoadNotice::Silent);
  detail::InstalledViewHooks() = views;
  detail::InstalledProgress() = progress;
  if (!opened) throw std::runtime_error("open failed");
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* watched) : watched_(watched) { watched_->installEventFilter(this); }
  ~PaintCounter() override { watched_->removeEventFilter(this); }
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++Paints;
    return false;
  }

 private:
  QWidget* watched_;
};

// One open in the running program, until the window has been drawn as the program draws it
// after an open: the events the open posted are handled, among them the repaint of what it
// changed, and the visible cells of the page are drawn from the tables. The grid must have
// been painted, or the benchmark would time no drawing at all.
void OpenWithRedraw(MainWindow& w) {
  PaintCounter painted(w.Grid(Edit().ListKind).viewport());
  CurrentFile().CurFileName = FullFile();
  if (!Open_FileData(LoadNotice::Silent)) throw std::runtime_error("open failed");
  QApplication::processEvents();
  if (painted.Paints == 0) throw std::runtime_error("the open drew no cell of the grid");
}

// The main window shows the first page of the digital contacts.
void ShowDigitContacts(benchmark::State& state, MainWindow& w) {
  w.NodeClick("N17");
  QApplication::processEvents();
  if (Edit().ListKind != ListNumber(ListKind::DigitContacts)) state.SkipWithError("digital contacts not shown");
}

void BM_OpenWithRedraw_Floor(benchmark::State& state) {
  OpenSession();
  for (auto _ : state) OpenHeadless();
}
BENCHMARK(BM_OpenWithRedraw_Floor)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_OpenWithRedraw(benchmark::State& state) {
  MainWindow& w = OpenSession();
  ShowDigitContacts(state, w);
  for (auto _ : state) OpenWithRedraw(w);
}
BENCHMARK(BM_OpenWithRedraw)->Unit(benchmark::kMillisecond)->MinTime(2);

// Both opens in turn: the mean of each and their ratio (the goal is at most 1.1).
void BM_OpenRatio(benchmark::State& state) {
  MainWindow& w = OpenSession();
  ShowDigitContacts(state, w);
  using Clock = std::chrono::steady_clock;
  double headless = 0;
  double redraw = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    OpenHeadless();
    headless += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    t0 = Clock::now();
    OpenWithRedraw(w);
    redraw += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["headless_ms"] = headless / n;
  state.counters["redraw_ms"] = redraw / n;
  state.counters["ratio"] = headless > 0 ? redraw / headless : 0;
}
BENCHMARK(BM_OpenRatio)->Unit(benchmark::kMillisecond)->MinTime(4);

}  // namespace
}  // namespace tz

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.rfind(tz::kChildFlag, 0) != 0) continue;
    const std::string_view which = arg.substr(tz::kChildFlag.size());
    int childArgc = 1;
    return which == "floor" ? tz::StartPlainWindow(childArgc, argv) : tz::StartProgram(childArgc, argv);
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  tz::SetDataDir(TZ_SOURCE_DATA_DIR);
  tz::bench::UseTempConfig();
  benchmark::RunSpecifiedBenchmarks();
  tz::openSession.reset();
  benchmark::Shutdown();
  return 0;
}
