// The largest standard tree a writer builds: a WP_RZ3 codeplug whose 160,000 digital
// contacts are all in use (13 nodes each, 2,080,000 nodes in that section) must fit the
// store's first reservation without a growth step. Reported: nodes, capacity after the run,
// the value arena and the node store in bytes.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/contact_packing.h"
#include "import/contact_blocks.h"
#include "import/g315ht_family.h"
#include "import/g929ht2_family.h"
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
    c.Name.AssignEnded(FromUtf8("Contact " + std::to_string(p)));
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

// A G315HT file with all 500,000 digital contacts in use: the unpacking of its block into
// the family, and the tree its writer builds (twelve field nodes per contact, so the tree
// grows past its first reservation). Reported: the block, the nodes and the capacity.
std::vector<Contacts> FullG315HTContacts() {
  std::vector<Contacts> list(static_cast<std::size_t>(kG315HTDigitContacts));
  for (std::size_t p = 0; p < list.size(); ++p) {
    Contacts& c = list[p];
    c.ID = static_cast<std::int32_t>(p + 1);
    c.Valid = 1;
    c.Code = static_cast<std::int32_t>(1000000 + p);
    c.Name.AssignEnded(FromUtf8("Contact " + std::to_string(p)));
    c.City.AssignEnded("City");
    c.CallSign.AssignEnded("AB1CDE");
    c.Country.AssignEnded("Country");
  }
  return list;
}

void BM_G315HTUnpackFullDigitalContacts(benchmark::State& state) {
  PackContactList(FullG315HTContacts());
  const std::span<const std::uint8_t> block = ContactStream().Stored();
  SizeG315HTDigitContacts(kG315HTDigitContacts);
  for (auto _ : state) {
    ResetContacts(G315HT().DigitContacts);
    UnpackBlock(G315HT().DigitContacts, block);
  }
  state.counters["block_bytes"] = static_cast<double>(block.size());
  state.counters["last_valid"] = G315HT().DigitContacts.back().Valid;
}
BENCHMARK(BM_G315HTUnpackFullDigitalContacts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_G315HTWriterFullDigitalContacts(benchmark::State& state) {
  SizeG315HTDigitContacts(kG315HTDigitContacts);
  G315HT().DigitContacts = FullG315HTContacts();
  for (auto _ : state) G315HT_DataToStandard(G315HT());
  const StandardTree& t = Standard();
  state.counters["nodes"] = static_cast<double>(t.Count());
  state.counters["capacity"] = static_cast<double>(t.Capacity());
}
BENCHMARK(BM_G315HTWriterFullDigitalContacts)->Unit(benchmark::kMillisecond)->Iterations(3);

// A G929HTII family with all 500,000 digital contacts in use: its writer keeps the first
// 200,000 (after the notice) and writes them.
void BM_G929HTIIWriterFullDigitalContacts(benchmark::State& state) {
  std::size_t nodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SizeG929HTIIDigitContacts(kG929HTIIDigitContacts);
    G929HTII().DigitContacts = FullG315HTContacts();
    state.ResumeTiming();
    G929HTII_DataToStandard(G929HTII());
    nodes = static_cast<std::size_t>(Standard().Count());
  }
  state.counters["nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_G929HTIIWriterFullDigitalContacts)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ClearStandard(benchmark::State& state) {
  for (auto _ : state) ClearStandard();
}
BENCHMARK(BM_ClearStandard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tz

BENCHMARK_MAIN();
