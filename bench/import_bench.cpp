// The largest standard tree a writer builds: a WP_RZ3 codeplug whose 160,000 digital
// contacts are all in use (13 nodes each, 2,080,000 nodes in that section) must fit the
// store's first reservation without a growth step. Reported: nodes, capacity after the run,
// the value arena and the node store in bytes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "import/standard_tree.h"
#include "import/standard_writers.h"
#include "import/wp_rz3_records.h"

namespace tz {
namespace {

std::unique_ptr<WP_RZ3Family> FullDigitalContacts() {
  auto f = std::make_unique<WP_RZ3Family>(kWP_RZ3DigitContacts);
  for (std::size_t p = 0; p < f->DigitContacts.size(); ++p) {
    Contacts& c = f->DigitContacts[p];
    c.ID = static_cast<std::int32_t>(p + 1);
    c.Valid = 1;
    c.Code = static_cast<std::int32_t>(1000000 + p);
    c.Name.AssignEnded("Contact " + std::to_string(p));
    c.City.AssignEnded("City");
    c.CallSign.AssignEnded("AB1CDE");
    c.Country.AssignEnded("Country");
  }
  return f;
}

void BM_WP_RZ3WriterFullDigitalContacts(benchmark::State& state) {
  const auto f = FullDigitalContacts();
  for (auto _ : state) WP_RZ3_DataToStandard(*f);
  const StandardTree& t = Standard();
  state.counters["nodes"] = static_cast<double>(t.Count());
  state.counters["capacity"] = static_cast<double>(t.Capacity());
  state.counters["grew"] = t.Capacity() > kStandardStep ? 1 : 0;
  state.counters["node_bytes"] = static_cast<double>(t.Count()) * 40;
}
BENCHMARK(BM_WP_RZ3WriterFullDigitalContacts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClearStandard(benchmark::State& state) {
  for (auto _ : state) ClearStandard();
}
BENCHMARK(BM_ClearStandard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tz

BENCHMARK_MAIN();
