// Opening a full codeplug (500,000 digital contacts) without windows and with the main
// window showing a full page of digital contacts, side by side: the redraw after the open
// should cost little beside the open itself (the grids draw only the cells they show).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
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
  SaveCurrentFile();
}

ShellSession* session = nullptr;

// The open as the program does it without windows: no redraw hooks, no progress window.
void BM_OpenHeadless(benchmark::State& state) {
  ViewHooks* views = std::exchange(detail::InstalledViewHooks(), nullptr);
  ProgressReport* progress = std::exchange(detail::InstalledProgress(), nullptr);
  for (auto _ : state) {
    CurrentFile().CurFileName = FullFile();
    if (!Open_FileData(1)) state.SkipWithError("open failed");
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
    if (!Open_FileData(1)) state.SkipWithError("open failed");
    QApplication::processEvents();
    // Draws the window now: the visible cells of the page are drawn from the tables.
    w.repaint();
  }
}
BENCHMARK(BM_OpenWithRedraw)->Unit(benchmark::kMillisecond)->MinTime(2);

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
