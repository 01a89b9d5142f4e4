// The whole-codeplug operations over full tables: every list in use, 500,000 digital
// contacts with all their texts. The copy into the file image runs before every save and
// after every read; the change test runs before closing, reading, New and Open.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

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

// Every table of `cp` noted as possibly changed, its records as they are: no table then holds
// its records by copy of another (a copy between equal copies is skipped, so a loop of copies
// would time that shortcut, not the copy a user's save or open makes after an edit).
void NoteEveryTable(Codeplug& cp) {
  const auto note = [](auto&... table) { (table.MutableHead(), ...); };
  note(cp.Channels, cp.SelfCode, cp.Zones, cp.ScanLists, cp.CBs, cp.Contacts, cp.RoamZones, cp.EMGCodes,
       cp.ZoneBars, cp.AmChannels, cp.Arc4Keys, cp.SmsBox3, cp.PreSMS, cp.FmChannels, cp.GCallList, cp.EMGCode32,
       cp.DigitContacts, cp.AutoRepFreqs, cp.RoamChannels, cp.Tone2Decodes, cp.SmsBox1, cp.SmsBox2, cp.SpareTable1,
       cp.SpareTable2, cp.SpareTable3, cp.SpareRecords, cp.SpareBlobs);
}

// The copy of every table, all of them changed since the last copy.
void BM_CopyWorkingToFileImage(benchmark::State& state) {
  FullCodeplug();
  for (auto _ : state) {
    NoteEveryTable(Live());
    benchmark::DoNotOptimize(GetCurAllData());
  }
}
BENCHMARK(BM_CopyWorkingToFileImage)->Unit(benchmark::kMillisecond);

void BM_CopyFileImageToWorking(benchmark::State& state) {
  FullCodeplug();
  for (auto _ : state) {
    NoteEveryTable(File());
    benchmark::DoNotOptimize(FileImageToData());
  }
}
BENCHMARK(BM_CopyFileImageToWorking)->Unit(benchmark::kMillisecond);

// Unchanged data whose tables were all written since the copy: every table is walked to the
// end of its made slots.
void BM_IsDataChangedUnchanged(benchmark::State& state) {
  FullCodeplug();
  GetCurAllData();
  NoteEveryTable(Live());
  for (auto _ : state) benchmark::DoNotOptimize(IsDataChanged());
  if (IsDataChanged()) state.SkipWithError("the change test found a change");
}
BENCHMARK(BM_IsDataChangedUnchanged)->Unit(benchmark::kMillisecond);

// Equal values in different bytes (every digital contact's remark padded with blanks on one
// side, ended by a NUL on the other): every record in use is compared field by field. Beside
// it, on the same two tables, a plain field compare that looks at a text's raw bytes first
// and trims only when they differ (BM_ChangeTest_Floor), and one memcmp pass over both
// tables' bytes (BM_ChangeTest_Memcmp).
void EqualValuesInOtherBytes() {
  FullCodeplug();
  GetCurAllData();
  for (std::size_t i = 0; i < File().DigitContacts.size(); ++i) {
    Contacts& c = File().DigitContacts[i];
    c.Remarks.Assign(c.Remarks.Text());
  }
}

void BM_ChangeTest(benchmark::State& state) {
  EqualValuesInOtherBytes();
  for (auto _ : state) benchmark::DoNotOptimize(IsDataChanged());
  if (IsDataChanged()) state.SkipWithError("the change test found a change");
  GetCurAllData();
}
BENCHMARK(BM_ChangeTest)->Unit(benchmark::kMillisecond);

template <std::size_t N>
bool SameText(const FixedText<N>& a, const FixedText<N>& b) {
  return std::memcmp(a.bytes.data(), b.bytes.data(), N) == 0 || a.View() == b.View();
}

bool PlainSameDigitContacts() {
  const auto& l = std::as_const(Live()).DigitContacts;
  const auto& f = std::as_const(File()).DigitContacts;
  for (std::size_t i = 0; i < l.size(); ++i) {
    const Contacts& a = l[i];
    const Contacts& b = f[i];
    if (a.Valid != b.Valid) return false;
    if (a.Valid < 1) continue;
    if (a.ID != b.ID || a.Call_Type != b.Call_Type || a.Code != b.Code || a.Ring != b.Ring ||
        a.MyFriend != b.MyFriend || !SameText(a.Name, b.Name) || !SameText(a.City, b.City) ||
        !SameText(a.CallSign, b.CallSign) || !SameText(a.Prov, b.Prov) || !SameText(a.Country, b.Country) ||
        !SameText(a.Remarks, b.Remarks))
      return false;
  }
  return true;
}

void BM_ChangeTest_Floor(benchmark::State& state) {
  EqualValuesInOtherBytes();
  for (auto _ : state) benchmark::DoNotOptimize(PlainSameDigitContacts());
  if (!PlainSameDigitContacts()) state.SkipWithError("the plain compare found a change");
  GetCurAllData();
}
BENCHMARK(BM_ChangeTest_Floor)->Unit(benchmark::kMillisecond);

// Over equal bytes, so that it runs to the end.
void BM_ChangeTest_Memcmp(benchmark::State& state) {
  FullCodeplug();
  GetCurAllData();
  const auto& l = std::as_const(Live()).DigitContacts;
  const auto& f = std::as_const(File()).DigitContacts;
  for (auto _ : state) benchmark::DoNotOptimize(std::memcmp(l.data(), f.data(), l.size() * sizeof(Contacts)));
}
BENCHMARK(BM_ChangeTest_Memcmp)->Unit(benchmark::kMillisecond);

// The process's resident memory in megabytes.
double ResidentMb() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// The data side of start-up: a new default codeplug in new working tables, copied into a new
// file image, as the program makes them before its first window ("resident_mb": the resident
// memory the two add to the process).
void BM_NewCodeplug(benchmark::State& state) {
  bench::UseTempConfig();
  double added = 0;
  for (auto _ : state) {
    const double before = ResidentMb();
    const auto live = std::make_unique<Codeplug>();
    InitAllTables(*live);
    const auto file = std::make_unique<Codeplug>(*live);
    added = ResidentMb() - before;
    benchmark::DoNotOptimize(file.get());
  }
  state.counters["resident_mb"] = added;
}
BENCHMARK(BM_NewCodeplug)->Unit(benchmark::kMillisecond);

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
