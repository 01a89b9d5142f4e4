// The whole-codeplug operations over full tables: every list in use, 500,000 digital
// contacts with all their texts. The copy into the file image runs before every save and
// after every read; the change test runs before closing, reading, New and Open.
#include <benchmark/benchmark.h>

#include "bench/bench_codeplug.h"
#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/file_image.h"
#include "core/record_names.h"

namespace tz {
namespace {

// A full codeplug in the working tables and the same in the file image (made again after a
// benchmark that reset the tables).
void FullCodeplug() {
  if (!bench::HasFullCodeplug()) bench::MakeFullCodeplug();
}

void BM_CopyWorkingToFileImage(benchmark::State& state) {
  FullCodeplug();
  for (auto _ : state) benchmark::DoNotOptimize(GetCurAllData());
}
BENCHMARK(BM_CopyWorkingToFileImage)->Unit(benchmark::kMillisecond);

void BM_CopyFileImageToWorking(benchmark::State& state) {
  FullCodeplug();
  for (auto _ : state) benchmark::DoNotOptimize(FileImageToData());
}
BENCHMARK(BM_CopyFileImageToWorking)->Unit(benchmark::kMillisecond);

// Unchanged data walk every table to the end.
void BM_IsDataChangedUnchanged(benchmark::State& state) {
  FullCodeplug();
  GetCurAllData();
  for (auto _ : state) benchmark::DoNotOptimize(IsDataChanged());
}
BENCHMARK(BM_IsDataChangedUnchanged)->Unit(benchmark::kMillisecond);

// Equal values in different bytes (texts padded with blanks on one side, NULs on the
// other): every used record is compared field by field.
void BM_IsDataChangedFieldByField(benchmark::State& state) {
  FullCodeplug();
  GetCurAllData();
  for (std::size_t i = 0; i < File().DigitContacts.size(); ++i) {
    Contacts& c = File().DigitContacts[i];
    c.Remarks.Assign(c.Remarks.Text());
  }
  for (std::size_t i = 0; i < File().Channels.size(); ++i) {
    ChannelData& c = File().Channels[i];
    c.Name.Assign(c.Name.Text());
  }
  for (auto _ : state) benchmark::DoNotOptimize(IsDataChanged());
  GetCurAllData();
}
BENCHMARK(BM_IsDataChangedFieldByField)->Unit(benchmark::kMillisecond);

void BM_InitAllData(benchmark::State& state) {
  bench::UseTempConfig();
  for (auto _ : state) benchmark::DoNotOptimize(InitAllData());
}
BENCHMARK(BM_InitAllData)->Unit(benchmark::kMillisecond);

// A default name for a new digital contact while "Contact 1" .. "Contact 500000" are taken.
void BM_MakeNewNameFullDigitContacts(benchmark::State& state) {
  FullCodeplug();
  GetCurAllData();
  for (auto _ : state) benchmark::DoNotOptimize(MakeNewName(17, "Contact 1", kDigitContactCount - 1, 16));
}
BENCHMARK(BM_MakeNewNameFullDigitContacts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tz

BENCHMARK_MAIN();
