// Uniqueness tests and default names on a full digital contact list (500,000 contacts):
// each question must stay well under a millisecond, also right after an editor stored a
// record. The last benchmark shows what a question costs after a whole-table change (a
// load or an import), when the index is built again.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/codeplug.h"
#include "core/edit_state.h"
#include "core/list_edit.h"
#include "core/lookups.h"

namespace tz {
namespace {

constexpr int kDefaultNamed = 20;  // "Contact 1" .. "Contact 20" are taken

void FillDigitContacts() {
  static bool filled = false;
  if (filled) return;
  filled = true;
  auto& t = Live().DigitContacts;
  char name[32];
  for (int i = 0; i < kDigitContactCount; ++i) {
    Contacts& r = t[i];
    r = Contacts{};
    r.ID = i + 1;
    r.Valid = 1;
    r.Call_Type = static_cast<std::int16_t>(i % 3 == 0 ? 1 : 0);
    r.Code = 1000000 + i;
    if (i < kDefaultNamed) std::snprintf(name, sizeof name, "Contact %d", i + 1);
    else std::snprintf(name, sizeof name, "OP%06d %c", i, 'A' + i % 26);
    r.Name.AssignEnded(FromUtf8(name));
  }
  Edit().ListKind = 17;
  benchmark::DoNotOptimize(IsIdUnique(0, 17, "1", 0));  // the first question builds the index
}

void BM_NewDigitContactName(benchmark::State& state) {
  FillDigitContacts();
  for (auto _ : state) benchmark::DoNotOptimize(NewContactName(250000));
  state.SetLabel(ToUtf8(NewContactName(250000)));
}
BENCHMARK(BM_NewDigitContactName)->Unit(benchmark::kMicrosecond);

void BM_DigitContactIdIsUnique(benchmark::State& state) {
  FillDigitContacts();
  for (auto _ : state) {
    benchmark::DoNotOptimize(IsIdUnique(5, 17, "1250000", 0));  // taken
    benchmark::DoNotOptimize(IsIdUnique(5, 17, "9999999", 0));  // free
  }
}
BENCHMARK(BM_DigitContactIdIsUnique)->Unit(benchmark::kMicrosecond);

void BM_DigitContactNameIsUnique(benchmark::State& state) {
  FillDigitContacts();
  for (auto _ : state) {
    benchmark::DoNotOptimize(IsNameUnique(5, 17, "OP250000 W"));
    benchmark::DoNotOptimize(IsNameUnique(5, 17, "Nobody"));
  }
}
BENCHMARK(BM_DigitContactNameIsUnique)->Unit(benchmark::kMicrosecond);

// An editor stores one record, then the next store checks its ID.
void BM_StoreThenCheckId(benchmark::State& state) {
  FillDigitContacts();
  int i = 0;
  for (auto _ : state) {
    Contacts r = static_cast<const Codeplug&>(Live()).DigitContacts[400000 + i];
    r.Code ^= 0x400000;  // a new ID each time
    Live().DigitContacts[400000 + i] = r;
    benchmark::DoNotOptimize(IsIdUnique(400000 + i, 17, std::to_string(r.Code), r.Call_Type));
    i = (i + 1) % 1000;
  }
}
BENCHMARK(BM_StoreThenCheckId)->Unit(benchmark::kMicrosecond);

// After a load or an import has replaced the whole table.
void BM_CheckAfterWholeTableChange(benchmark::State& state) {
  FillDigitContacts();
  for (auto _ : state) {
    benchmark::DoNotOptimize(Live().DigitContacts.data());  // notes a whole-table change
    benchmark::DoNotOptimize(IsIdUnique(5, 17, "1250000", 0));
  }
}
BENCHMARK(BM_CheckAfterWholeTableChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tz

BENCHMARK_MAIN();
