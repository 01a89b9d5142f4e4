// Opening other models' files beside this model's open, and the standard tree's writers at
// their largest.
//
// Each family's largest file (every digital contact it holds in use) is opened as the user
// opens it (BM_Open<family>), beside this model's file holding the same digital contacts
// (BM_Open<family>_Floor), in the same run: the goal is an open within 2 times its floor, in
// time and in peak memory. Both sides are measured alike, in two ways:
// - "ratio": an open once the program has opened such a file before, the family's least time
//   over the floor's least time of the run (each pair runs floor first, three opens each, so
//   that the least is never a process's first open of its kind);
// - "first_ratio": the first open of a program just started, as a user meets it, each file
//   opened in a process of its own (this program started again with --peak and the file,
//   three times; "first_ms" is the least).
// The peak memory of that one open is the most resident memory its process reached
// ("peak_mb"; "start_mb" before the open), so that one case's pages do not hide another's.
// For a profiler, `--opens <file> <times> [<this model's file>]` opens a file again and again
// in a process of its own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_codeplug.h"
#include "codec/dispatch.h"
#include "core/contact_packing.h"
#include "core/defaults.h"
#include "files/container.h"
#include "import/contact_blocks.h"
#include "import/g315ht_family.h"
#include "import/g929ht2_family.h"
#include "import/g929ht_family.h"
#include "import/g437ht2_family.h"
#include "import/model_road.h"
#include "import/register_importers.h"
#include "import/standard_tree.h"
#include "import/standard_writers.h"
#include "import/tz306_family.h"
#include "import/wp_rz3_records.h"
#include "platform/prompt.h"
#include "tests/import/g315ht_builder.h"
#include "tests/import/g929ht_builder.h"
#include "tests/import/related_builder.h"
#include "tests/import/tz306_builder.h"

namespace tz {
namespace {

// ---- Opening each family's largest file beside this model's open of as many contacts.

// Answers every message without showing it, so that the figures hold the work only (the
// G929HTII notice of the contacts left out among them).
class QuietPrompt : public PromptService {
 public:
  Answer Message(const std::string&, Buttons buttons, Icon) override { return CautiousAnswer(buttons); }
};

// Set up as the program starts: the importers joined, Open asking the radio's encoders.
void StartAsTheProgram() {
  static QuietPrompt quiet;
  SetPrompt(&quiet);
  SetRadioCheck(&DryRun);
  static const bool registered = [] {
    RegisterOtherModelImporters();
    return true;
  }();
  (void)registered;
  bench::UseTempConfig();
}

// Digital contact p (0-based) of every file of the run: the same records on both sides.
Contacts DigitContact(std::size_t p) {
  Contacts c{};
  c.ID = static_cast<std::int32_t>(p + 1);
  c.Valid = 1;
  c.Call_Type = static_cast<std::int16_t>(p % 2);
  c.Code = static_cast<std::int32_t>(1000000 + p);
  c.Name.AssignEnded(FromUtf8("Contact " + std::to_string(p + 1)));
  c.City.AssignEnded("Berlin");
  c.CallSign.AssignEnded("DL1ABC");
  c.Prov.AssignEnded("Berlin");
  c.Country.AssignEnded("Germany");
  c.Remarks.AssignEnded("remark");
  return c;
}
std::vector<Contacts> DigitContacts(std::int32_t n) {
  std::vector<Contacts> list;
  list.reserve(static_cast<std::size_t>(n));
  for (std::size_t p = 0; p < static_cast<std::size_t>(n); ++p) list.push_back(DigitContact(p));
  return list;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
}

// One family's largest file: its name, the digital contacts it holds, how it is laid down.
struct FamilyFile {
  const char* name;
  std::int32_t contacts;
  std::function<std::vector<std::uint8_t>()> container;
};

const std::vector<FamilyFile>& FamilyFiles() {
  static const std::vector<FamilyFile> files = [] {
    using namespace test;
    std::vector<FamilyFile> f;
    f.push_back({"G315HT", kG315HTDigitContacts, [] {
                   G315HTContent c;
                   c.digitContacts = DigitContacts(kG315HTDigitContacts);
                   const int v = G315HTRoad().LastTag;
                   return RelatedContainer(BuildG315HTBody(c, v).bytes, v);
                 }});
    f.push_back({"TZ306", kTZ306DigitContacts, [] {
                   TZ306Content c;
                   c.digitContacts = DigitContacts(kTZ306DigitContacts);
                   const int v = TZ306Road().LastTag;
                   return RelatedContainer(BuildTZ306Body(c, v), v);
                 }});
    f.push_back({"G929HT", kG929HTDigitContacts, [] {
                   G929HTContent c;
                   c.digitContacts = DigitContacts(kG929HTDigitContacts);
                   const int v = G929HTRoad().LastTag;
                   return RelatedContainer(BuildG929HTBody(c, v), v);
                 }});
    // Its writer keeps the first 200,000 after a notice; the file holds 500,000.
    f.push_back({"G929HTII", kG929HTIIDigitContacts, [] {
                   G315HTContent c;
                   c.g929ht2 = true;
                   c.model = "G929HTII";
                   c.digitContacts = DigitContacts(kG929HTIIDigitContacts);
                   const int v = G929HTIIRoad().LastTag;
                   return RelatedContainer(BuildG315HTBody(c, v).bytes, v);
                 }});
    f.push_back({"G437HTII", kG437HTIIDigitContacts, [] {
                   TZ306Content c;
                   c.g437 = true;
                   c.model = "G437HT2";
                   c.dataVersion = "V110";
                   c.digitContacts = DigitContacts(kG437HTIIDigitContacts);
                   const int v = G437HTIIRoad().LastTag;
                   return RelatedContainer(BuildTZ306Body(c, v), v);
                 }});
    return f;
  }();
  return files;
}

const FamilyFile& Family(const std::string& name) {
  for (const FamilyFile& f : FamilyFiles())
    if (name == f.name) return f;
  std::abort();
}

// The family's file, written once for the run.
std::string FamilyPath(const FamilyFile& f) {
  static std::map<std::string, std::string> paths;
  auto& path = paths[f.name];
  if (path.empty()) {
    path = (bench::UseTempConfig() / (std::string(f.name) + ".dat")).string();
    WriteBytes(path, f.container());
  }
  return path;
}

// This model's file holding the first `contacts` digital contacts of the run (every other
// setting at its default), saved once for the run.
std::string OwnPath(std::int32_t contacts) {
  static std::map<std::int32_t, std::string> paths;
  auto& path = paths[contacts];
  if (path.empty()) {
    path = (bench::UseTempConfig() / ("own" + std::to_string(contacts) + ".rdt")).string();
    InitAllData();
    for (std::size_t p = 0; p < static_cast<std::size_t>(contacts); ++p) Live().DigitContacts[p] = DigitContact(p);
    GetCurAllData();
    CurrentFile().CurFileName = path;
    if (!SaveCurrentFile()) std::abort();
    InitAllData();
  }
  return path;
}

bool OpenAsTheUser(const std::string& path) {
  CurrentFile().CurFileName = path;
  return Open_FileData(LoadNotice::Silent);
}

// The peak of one open in a process of its own: this program with --peak and the file.
struct Peak {
  double startMb = 0, peakMb = 0;
  double firstMs = 0;  // the least time of the open, over the processes
};
Peak PeakOfOpen(const std::string& path) {
  static std::map<std::string, Peak> peaks;
  if (const auto it = peaks.find(path); it != peaks.end()) return it->second;
  Peak p;
  const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --peak '" + path + "'";
  for (int run = 0; run < 3; ++run) {
    Peak one;
    if (FILE* out = popen(command.c_str(), "r")) {
      if (std::fscanf(out, "%lf %lf %lf", &one.startMb, &one.peakMb, &one.firstMs) != 3) one = {};
      pclose(out);
    }
    if (one.firstMs <= 0) return peaks[path] = Peak{};
    p.startMb = one.startMb;
    p.peakMb = std::max(p.peakMb, one.peakMb);
    p.firstMs = run == 0 ? one.firstMs : std::min(p.firstMs, one.firstMs);
  }
  peaks[path] = p;
  return p;
}

// What the --peak process does: the program's start, then the one open.
int RunPeak(const char* path) {
  StartAsTheProgram();
  InitAllData();
  const auto residentMb = [] {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
      std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
  };
  const double start = residentMb();
  const auto t0 = std::chrono::steady_clock::now();
  if (!OpenAsTheUser(path)) return 1;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  std::printf("%.1f %.1f %.2f\n", start, static_cast<double>(u.ru_maxrss) * 1024 / 1e6, ms);
  return 0;
}

// What the --opens process does (for a profiler): the program's start, this model's file of
// as many contacts opened twice when one is given (as the benchmark opens its floor first),
// then `times` opens of the file one after the other, each one's time on the standard error.
int RunOpens(const char* path, int times, const char* first) {
  StartAsTheProgram();
  InitAllData();
  for (int i = 0; first && i < 2; ++i)
    if (!OpenAsTheUser(first)) return 1;
  for (int i = 0; i < times; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!OpenAsTheUser(path)) return 1;
    std::fprintf(stderr, "open %.1f ms\n",
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  return 0;
}

// The floor's least time of the run, by family.
std::map<std::string, double>& FloorSeconds() {
  static std::map<std::string, double> s;
  return s;
}

void TimeOpens(benchmark::State& state, const std::string& path, std::vector<double>& seconds) {
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (!OpenAsTheUser(path)) state.SkipWithError("open failed");
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    seconds.push_back(s);
  }
}

void BM_OpenFloor(benchmark::State& state, const char* family) {
  StartAsTheProgram();
  const FamilyFile& f = Family(family);
  const std::string path = OwnPath(f.contacts);
  std::vector<double> seconds;
  TimeOpens(state, path, seconds);
  double& least = FloorSeconds().try_emplace(family, std::numeric_limits<double>::infinity()).first->second;
  for (double s : seconds) least = std::min(least, s);
  const Peak p = PeakOfOpen(path);
  state.counters["contacts"] = f.contacts;
  state.counters["first_ms"] = p.firstMs;
  state.counters["start_mb"] = p.startMb;
  state.counters["peak_mb"] = p.peakMb;
}

void BM_OpenFamily(benchmark::State& state, const char* family) {
  StartAsTheProgram();
  const FamilyFile& f = Family(family);
  const std::string path = FamilyPath(f);
  std::vector<double> seconds;
  TimeOpens(state, path, seconds);
  double least = std::numeric_limits<double>::infinity();
  for (double s : seconds) least = std::min(least, s);
  const auto floor = FloorSeconds().find(family);
  const Peak p = PeakOfOpen(path);
  const Peak own = PeakOfOpen(OwnPath(f.contacts));
  state.counters["contacts"] = f.contacts;
  state.counters["ratio"] = floor == FloorSeconds().end() ? 0 : least / floor->second;
  state.counters["first_ms"] = p.firstMs;
  state.counters["first_ratio"] = own.firstMs > 0 ? p.firstMs / own.firstMs : 0;
  state.counters["start_mb"] = p.startMb;
  state.counters["peak_mb"] = p.peakMb;
  state.counters["peak_ratio"] = own.peakMb > 0 ? p.peakMb / own.peakMb : 0;
}

// Each pair runs floor first.
#define OPEN_PAIR(family)                                                                               \
  void BM_Open##family##_Floor(benchmark::State& state) { BM_OpenFloor(state, #family); }               \
  BENCHMARK(BM_Open##family##_Floor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);    \
  void BM_Open##family(benchmark::State& state) { BM_OpenFamily(state, #family); }                      \
  BENCHMARK(BM_Open##family)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
OPEN_PAIR(G315HT)
OPEN_PAIR(TZ306)
OPEN_PAIR(G929HT)
OPEN_PAIR(G929HTII)
OPEN_PAIR(G437HTII)
#undef OPEN_PAIR

// ---- The writers at their largest.

// The largest standard tree a writer builds: a WP_RZ3 codeplug whose 160,000 digital
// contacts are all in use (13 node numbers each, 2,080,000 in that section, kept as records)
// fits the store's first reservation without a growth step. Reported: nodes, capacity after
// the run, and the node store in bytes were every node made.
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
  state.counters["node_bytes"] = static_cast<double>(t.Count()) * 32;  // 32 bytes a slot
}
BENCHMARK(BM_WP_RZ3WriterFullDigitalContacts)->Unit(benchmark::kMillisecond)->Iterations(3);

// A G315HT file with all 500,000 digital contacts in use: the unpacking of its block into
// the family, and the tree its writer builds (the contacts kept as records: their numbers,
// thirteen a contact, take the tree past its first reservation, their nodes are not made).
// Reported: the block, the nodes and the capacity.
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

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--peak") == 0) return tz::RunPeak(argv[2]);
  if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--opens") == 0)
    return tz::RunOpens(argv[2], std::atoi(argv[3]), argc == 5 ? argv[4] : nullptr);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
