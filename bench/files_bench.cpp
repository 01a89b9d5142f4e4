// Saving and opening a full codeplug file: every channel, zone, scan list and group list in
// use, 10,000 contacts and 500,000 digital contacts with their texts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/bench_codeplug.h"
#include "codec/dispatch.h"
#include "core/codeplug.h"
#include "files/container.h"
#include "platform/prompt.h"

namespace tz {
namespace {

// Answers every message without showing it, so that the figures hold the file work only.
class QuietPrompt : public PromptService {
 public:
  Answer Message(const std::string&, Buttons buttons, Icon) override { return CautiousAnswer(buttons); }
};

// The full codeplug in the working tables, saved once to `full.rdt`.
void FullCodeplug() {
  static bool made = false;
  if (made) return;
  made = true;
  static QuietPrompt quiet;
  SetPrompt(&quiet);
  // Open asks the radio's encoders as in the program.
  SetRadioCheck(&DryRun);
  bench::MakeFullCodeplug();
  CurrentFile().CurFileName = (bench::UseTempConfig() / "full.rdt").string();
  SaveCurrentFile();
}

void BM_SaveFullCodeplug(benchmark::State& state) {
  FullCodeplug();
  const std::filesystem::path saved = bench::UseTempConfig() / "saved.rdt";
  CurrentFile().CurFileName = saved.string();
  for (auto _ : state) benchmark::DoNotOptimize(SaveCurrentFile());
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(saved));
}
BENCHMARK(BM_SaveFullCodeplug)->Unit(benchmark::kMillisecond);

void BM_OpenFullCodeplug(benchmark::State& state) {
  FullCodeplug();
  CurrentFile().CurFileName = (bench::UseTempConfig() / "full.rdt").string();
  for (auto _ : state) benchmark::DoNotOptimize(Open_FileData(LoadNotice::Silent));
}
BENCHMARK(BM_OpenFullCodeplug)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tz

BENCHMARK_MAIN();
