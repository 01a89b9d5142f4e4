// Opening a full codeplug (500,000 digital contacts) without windows and with the main
// window showing a full page of digital contacts, side by side: the redraw after the open
// should cost little beside the open itself (the grids draw only the cells they show).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <utility>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_codeplug.h"
#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/progress.h"
#include "core/view_hooks.h"
#include "files/container.h"
#include "platform/folders.h"
#include "platform/prompt.h"
#include "shell/main_window.h"
#include "shell/startup.h"

namespace tz {
namespace {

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

ShellSession* session = nullptr;

// The open as the program does it without windows: no redraw hooks, no progress window.
void BM_OpenHeadless(benchmark::State& state) {
  ViewHooks* views = std::exchange(detail::InstalledViewHooks(), nullptr);
  ProgressReport* progress = std::exchange(detail::InstalledProgress(), nullptr);
  for (auto _ : state) {
    CurrentFile().CurFileName = FullFile();
    if (!Open_FileData(LoadNotice::Silent)) state.SkipWithError("open failed");
  }
  detail::InstalledViewHooks() = views;
  detail::InstalledProgress() = progress;
}
BENCHMARK(BM_OpenHeadless)->Unit(benchmark::kMillisecond)->MinTime(2);

// The same open in the running program: the main window shows the first page of the
// digital contacts, and the open ends when the window has been drawn.
void BM_OpenWithRedraw(benchmark::State& state) {
  MainWindow& w = session->Window();
  w.NodeClick("N17");
  QApplication::processEvents();
  if (Edit().ListKind != ListNumber(ListKind::DigitContacts)) state.SkipWithError("digital contacts not shown");
  for (auto _ : state) {
    CurrentFile().CurFileName = FullFile();
    if (!Open_FileData(LoadNotice::Silent)) state.SkipWithError("open failed");
    QApplication::processEvents();
    // Draws the window now: the visible cells of the page are drawn from the tables.
    w.repaint();
  }
}
BENCHMARK(BM_OpenWithRedraw)->Unit(benchmark::kMillisecond)->MinTime(2);

// Both opens in turn, so that a loaded machine weighs on them alike: the counters give the
// mean of each and their ratio (the goal is a redraw ratio of at most 1.1).
void BM_OpenRatio(benchmark::State& state) {
  MainWindow& w = session->Window();
  w.NodeClick("N17");
  QApplication::processEvents();
  using Clock = std::chrono::steady_clock;
  double headless = 0;
  double redraw = 0;
  for (auto _ : state) {
    ViewHooks* views = std::exchange(detail::InstalledViewHooks(), nullptr);
    ProgressReport* progress = std::exchange(detail::InstalledProgress(), nullptr);
    auto t0 = Clock::now();
    CurrentFile().CurFileName = FullFile();
    if (!Open_FileData(LoadNotice::Silent)) state.SkipWithError("open failed");
    headless += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    detail::InstalledViewHooks() = views;
    detail::InstalledProgress() = progress;

    t0 = Clock::now();
    CurrentFile().CurFileName = FullFile();
    if (!Open_FileData(LoadNotice::Silent)) state.SkipWithError("open failed");
    QApplication::processEvents();
    w.repaint();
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
  {
    auto session = std::make_unique<tz::ShellSession>("en_US.UTF-8");
    tz::session = session.get();
    tz::SaveFullCodeplug();
    QApplication::processEvents();
    benchmark::RunSpecifiedBenchmarks();
    tz::session = nullptr;
  }
  benchmark::Shutdown();
  return 0;
}
