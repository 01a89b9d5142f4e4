// The main window's speed, each path beside its floor in the same run: a full codeplug
// (500,000 digital contacts) opened in the running program while the main window shows a full
// page of digital contacts, until the window has been drawn (BM_OpenWithRedraw), against the
// same open without windows (BM_OpenWithRedraw_Floor). The ratio benchmarks run path and floor
// in turn, so that a loaded machine weighs on them alike, and report the ratios as counters.
// The program's start in a fresh process is measured by first_use_bench.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAction>
#include <QEvent>
#include <QApplication>
#include <QMainWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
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

namespace tz {
namespace {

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
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  tz::SetDataDir(TZ_SOURCE_DATA_DIR);
  tz::bench::UseTempConfig();
  benchmark::RunSpecifiedBenchmarks();
  tz::openSession.reset();
  benchmark::Shutdown();
  return 0;
}
