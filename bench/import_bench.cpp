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
// in a process of its own; `--taken-file <family> <contacts> <path>` lays down the file of
// BM_OpenTaken<family>/<contacts> (family "own": its floor's), to open it in the program.
//
// A file of another model whose every fourth digital contact holds a ring this radio takes
// only as 2 (BM_OpenTaken<family>/<contacts>: a quarter of the contacts taken and listed,
// 125,000 lines at 500,000 contacts) is opened beside this model's file of the same contacts
// as that open leaves them (BM_OpenTaken<family>_Floor/<contacts>), at 50,000 contacts and at
// the family's largest file: the taking must cost in proportion to the values taken, so the
// goal is again within 2 times the floor in time and in peak memory. Each timed open there
// follows an open of the same file, on both sides: the open after a new codeplug merges into
// empty tables and is cheaper than the one a user repeats. Both are reported in
// CPU time as well ("cpu_ratio", "first_cpu_ms", "first_cpu_ratio"), which a loaded machine
// weighs on less than on the time that passes.
//
// The memory an open leaves and New gives back, each in a process of its own (this program
// with --memory): the resident memory after New following the open of a 500,000-contact file
// of this model and of another model (BM_MemoryAfterNew_<kind>), against the program's fresh
// start (BM_MemoryAfterNew_Floor); and a repeated open of such a file with what the program keeps
// for it (BM_RepeatOpen<kind>), with everything given back before each open
// (BM_RepeatOpen<kind>_GivenBack) and with freed heap kept besides (BM_RepeatOpen<kind>_HeapKept).
// The same after a read of a full codeplug from the radio emulator, which this program runs
// (BM_MemoryAfterNew_RadioRead, with --radio-memory).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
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
#include <span>
#include <string>
#include <vector>

#include "bench/bench_codeplug.h"
#include "codec/contact_codec.h"
#include "codec/dispatch.h"
#include "core/comm_data.h"
#include "core/contact_packing.h"
#include "core/defaults.h"
#include "core/field_refs.h"
#include "core/transfer_map.h"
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
#include "platform/pages.h"
#include "import/tz306_family.h"
#include "import/wp_rz3_records.h"
#include "link/port.h"
#include "link/transfer.h"
#include "link/transfer_hooks.h"
#include "platform/prompt.h"
#include "tests/emulator/radio_emulator.h"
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
  // The list of changes: its lines counted, as the program's window is given them.
  void ListMessage(const std::string&, const std::vector<std::string>& lines) override { listed = lines.size(); }
  std::size_t listed = 0;
};
QuietPrompt& Quiet() {
  static QuietPrompt quiet;
  return quiet;
}

// Set up as the program starts: the importers joined, Open asking the radio's encoders.
void StartAsTheProgram() {
  SetPrompt(&Quiet());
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

// One family's largest file: its name, the digital contacts it holds, how a file of given
// digital contacts is laid down by the family's test builder.
struct FamilyFile {
  const char* name;
  std::int32_t contacts;
  std::function<std::vector<std::uint8_t>(std::vector<Contacts>)> container;
};

const std::vector<FamilyFile>& FamilyFiles() {
  static const std::vector<FamilyFile> files = [] {
    using namespace test;
    std::vector<FamilyFile> f;
    f.push_back({"G315HT", kG315HTDigitContacts, [](std::vector<Contacts> contacts) {
                   G315HTContent c;
                   c.digitContacts = std::move(contacts);
                   const int v = G315HTRoad().LastTag;
                   return RelatedContainer(BuildG315HTBody(c, v).bytes, v);
                 }});
    f.push_back({"TZ306", kTZ306DigitContacts, [](std::vector<Contacts> contacts) {
                   TZ306Content c;
                   c.digitContacts = std::move(contacts);
                   const int v = TZ306Road().LastTag;
                   return RelatedContainer(BuildTZ306Body(c, v), v);
                 }});
    f.push_back({"G929HT", kG929HTDigitContacts, [](std::vector<Contacts> contacts) {
                   G929HTContent c;
                   c.digitContacts = std::move(contacts);
                   const int v = G929HTRoad().LastTag;
                   return RelatedContainer(BuildG929HTBody(c, v), v);
                 }});
    // Its writer keeps the first 200,000 after a notice; the file holds 500,000.
    f.push_back({"G929HTII", kG929HTIIDigitContacts, [](std::vector<Contacts> contacts) {
                   G315HTContent c;
                   c.g929ht2 = true;
                   c.model = "G929HTII";
                   c.digitContacts = std::move(contacts);
                   const int v = G929HTIIRoad().LastTag;
                   return RelatedContainer(BuildG315HTBody(c, v).bytes, v);
                 }});
    f.push_back({"G437HTII", kG437HTIIDigitContacts, [](std::vector<Contacts> contacts) {
                   TZ306Content c;
                   c.g437 = true;
                   c.model = "G437HT2";
                   c.dataVersion = "V110";
                   c.digitContacts = std::move(contacts);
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
    WriteBytes(path, f.container(DigitContacts(f.contacts)));
  }
  return path;
}

// This model's file holding `list` as its digital contacts (every other setting at its
// default), saved once for the run under `name`.
std::string OwnFile(const std::string& name, const std::function<std::vector<Contacts>()>& list) {
  static std::map<std::string, std::string> paths;
  auto& path = paths[name];
  if (path.empty()) {
    path = (bench::UseTempConfig() / (name + ".rdt")).string();
    InitAllData();
    const std::vector<Contacts> contacts = list();
    for (std::size_t p = 0; p < contacts.size(); ++p) Live().DigitContacts[p] = contacts[p];
    GetCurAllData();
    CurrentFile().CurFileName = path;
    if (!SaveCurrentFile()) std::abort();
    InitAllData();
  }
  return path;
}

// This model's file holding the first `contacts` digital contacts of the run.
std::string OwnPath(std::int32_t contacts) {
  return OwnFile("own" + std::to_string(contacts), [contacts] { return DigitContacts(contacts); });
}

bool OpenAsTheUser(const std::string& path) {
  CurrentFile().CurFileName = path;
  return Open_FileData(LoadNotice::Silent);
}

// The peak of one open in a process of its own: this program with --peak and the file.
struct Peak {
  double startMb = 0, peakMb = 0;
  double firstMs = 0;     // the least time of the open, over the processes
  double firstCpuMs = 0;  // the least CPU time of the open, over the processes
};
Peak PeakOfOpen(const std::string& path) {
  static std::map<std::string, Peak> peaks;
  if (const auto it = peaks.find(path); it != peaks.end()) return it->second;
  Peak p;
  const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --peak '" + path + "'";
  for (int run = 0; run < 3; ++run) {
    Peak one;
    if (FILE* out = popen(command.c_str(), "r")) {
      if (std::fscanf(out, "%lf %lf %lf %lf", &one.startMb, &one.peakMb, &one.firstMs, &one.firstCpuMs) != 4) one = {};
      pclose(out);
    }
    if (one.firstMs <= 0) return peaks[path] = Peak{};
    p.startMb = one.startMb;
    p.peakMb = std::max(p.peakMb, one.peakMb);
    p.firstMs = run == 0 ? one.firstMs : std::min(p.firstMs, one.firstMs);
    p.firstCpuMs = run == 0 ? one.firstCpuMs : std::min(p.firstCpuMs, one.firstCpuMs);
  }
  peaks[path] = p;
  return p;
}

// The CPU time of this process so far, in seconds.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The page faults of this process so far that the system met without reading a disk: the pages
// it made (or found made) for memory first written.
double PageFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_minflt);
}

// What the --peak process does: the program's start, then the one open. Its peak is the
// process's own high-water mark (VmHWM): the kernel's ru_maxrss would carry over what the
// benchmark's process held when it started this one.
// A figure of this process's own status in MB ("VmRSS:", "VmHWM:").
double StatusMb(const char* key) {
  double kb = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    const std::size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f))
      if (std::strncmp(line, key, n) == 0) kb = std::atof(line + n);
    std::fclose(f);
  }
  return kb * 1024 / 1e6;
}

int RunPeak(const char* path) {
  StartAsTheProgram();
  InitAllData();
  const double start = StatusMb("VmRSS:");
  const auto t0 = std::chrono::steady_clock::now();
  const double cpu0 = CpuSeconds();
  if (!OpenAsTheUser(path)) return 1;
  const double cpuMs = (CpuSeconds() - cpu0) * 1e3;
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%.1f %.1f %.2f %.2f\n", start, StatusMb("VmHWM:"), ms, cpuMs);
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

// ---- Opening a file of which a quarter of the digital contacts are taken.

// The digital contacts of the memory benchmarks' files.
constexpr std::int32_t kMemoryContacts = 500000;

// Every fourth digital contact rings as 3, which this radio takes only as 2.
constexpr std::int16_t kRingTaken = 3, kRingAsTaken = 2;
std::vector<Contacts> QuarterTaken(std::int32_t n, std::int16_t ring) {
  std::vector<Contacts> list = DigitContacts(n);
  for (std::size_t p = 3; p < list.size(); p += 4) list[p].Ring = ring;
  return list;
}

std::string TakenFamilyPath(const FamilyFile& f, std::int32_t contacts) {
  static std::map<std::string, std::string> paths;
  auto& path = paths[std::string(f.name) + std::to_string(contacts)];
  if (path.empty()) {
    path = (bench::UseTempConfig() / (std::string(f.name) + "-taken" + std::to_string(contacts) + ".dat")).string();
    WriteBytes(path, f.container(QuarterTaken(contacts, kRingTaken)));
  }
  return path;
}
// This model's file of the same contacts as the open of the family's file leaves them.
std::string TakenOwnPath(std::int32_t contacts) {
  return OwnFile("own-taken" + std::to_string(contacts), [contacts] { return QuarterTaken(contacts, kRingAsTaken); });
}

// What the --taken-file process does: the file of a taken benchmark written at `path`.
int WriteTakenFile(const std::string& family, std::int32_t contacts, const std::string& path) {
  StartAsTheProgram();
  if (contacts <= 0) return 1;
  std::filesystem::path made;
  if (family == "own") {
    made = TakenOwnPath(contacts);
  } else {
    const auto f = std::find_if(FamilyFiles().begin(), FamilyFiles().end(), [&](const FamilyFile& k) { return family == k.name; });
    if (f == FamilyFiles().end() || contacts > f->contacts) return 1;
    made = TakenFamilyPath(*f, contacts);
  }
  std::error_code ec;
  std::filesystem::copy_file(made, path, std::filesystem::copy_options::overwrite_existing, ec);
  return ec ? 1 : 0;
}

struct OpenTimes {
  double seconds = std::numeric_limits<double>::infinity();  // the least of the run
  double cpuSeconds = std::numeric_limits<double>::infinity();
};
// The floor's least times of the run, by family and contacts.
std::map<std::string, OpenTimes>& TakenFloorTimes() {
  static std::map<std::string, OpenTimes> t;
  return t;
}

// Opens `path` once an iteration, timed in CPU time (the time that passes reported beside it).
// Each timed open follows an open of the same file, as a user opens it again: the first one
// after a new codeplug merges into empty tables and would pass for the least of the run.
OpenTimes TimeCpuOpens(benchmark::State& state, const std::string& path) {
  OpenTimes least;
  if (!OpenAsTheUser(path)) state.SkipWithError("open failed");
  for (auto _ : state) {
    Quiet().listed = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = CpuSeconds();
    if (!OpenAsTheUser(path)) state.SkipWithError("open failed");
    const double cpu = CpuSeconds() - cpu0;
    state.SetIterationTime(cpu);
    least.cpuSeconds = std::min(least.cpuSeconds, cpu);
    least.seconds = std::min(least.seconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["wall_ms"] = least.seconds * 1e3;
  state.counters["listed"] = static_cast<double>(Quiet().listed);
  return least;
}

// Each side starts from a new codeplug, as a program just started: an open after a larger
// file of another benchmark would otherwise carry that file's records through its copies.
void BM_OpenTakenFloor(benchmark::State& state, const char* family) {
  StartAsTheProgram();
  const auto contacts = static_cast<std::int32_t>(state.range(0));
  const std::string path = TakenOwnPath(contacts);
  InitAllData();
  TakenFloorTimes()[family + std::to_string(contacts)] = TimeCpuOpens(state, path);
  const Peak p = PeakOfOpen(path);
  state.counters["contacts"] = contacts;
  state.counters["first_ms"] = p.firstMs;
  state.counters["first_cpu_ms"] = p.firstCpuMs;
  state.counters["peak_mb"] = p.peakMb;
}

void BM_OpenTakenFamily(benchmark::State& state, const char* family) {
  StartAsTheProgram();
  const auto contacts = static_cast<std::int32_t>(state.range(0));
  const std::string path = TakenFamilyPath(Family(family), contacts);
  InitAllData();
  const OpenTimes t = TimeCpuOpens(state, path);
  const auto floor = TakenFloorTimes().find(family + std::to_string(contacts));
  const Peak p = PeakOfOpen(path);
  const Peak own = PeakOfOpen(TakenOwnPath(contacts));
  const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
  state.counters["contacts"] = contacts;
  if (floor != TakenFloorTimes().end()) {
    state.counters["ratio"] = ratio(t.seconds, floor->second.seconds);
    state.counters["cpu_ratio"] = ratio(t.cpuSeconds, floor->second.cpuSeconds);
  }
  state.counters["first_ms"] = p.firstMs;
  state.counters["first_ratio"] = ratio(p.firstMs, own.firstMs);
  state.counters["first_cpu_ms"] = p.firstCpuMs;
  state.counters["first_cpu_ratio"] = ratio(p.firstCpuMs, own.firstCpuMs);
  state.counters["peak_mb"] = p.peakMb;
  state.counters["peak_ratio"] = ratio(p.peakMb, own.peakMb);
}

// Each family's files of 50,000 contacts and its largest, floors first. Both sides' least time
// of eight opens: on a machine others load, three leave the least to chance.
#define TAKEN_PAIR(family, largest)                                                                            \
  void BM_OpenTaken##family##_Floor(benchmark::State& state) { BM_OpenTakenFloor(state, #family); }            \
  BENCHMARK(BM_OpenTaken##family##_Floor)->Arg(50000)->Arg(largest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8); \
  void BM_OpenTaken##family(benchmark::State& state) { BM_OpenTakenFamily(state, #family); }                   \
  BENCHMARK(BM_OpenTaken##family)->Arg(50000)->Arg(largest)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);
TAKEN_PAIR(G315HT, kG315HTDigitContacts)
TAKEN_PAIR(TZ306, kTZ306DigitContacts)
TAKEN_PAIR(G929HT, kG929HTDigitContacts)
#undef TAKEN_PAIR

// ---- The memory an open leaves, and New gives back.

// What a --memory process reports: the program's start, the first open of a file, `opens`
// more of it one after the other, then New.
struct MemoryRun {
  double startMb = 0;       // resident after the program's start
  double firstMs = 0, firstCpuMs = 0;
  double openMb = 0;        // resident after the first open
  double repeatMs = 0, repeatCpuMs = 0;  // the least of the opens after the first
  double firstFaults = 0, repeatFaults = 0;  // page faults of the first open, the least of the others
  double repeatMb = 0;      // resident after the last open
  double newMb = 0;         // resident after New
  double peakMb = 0;
};

// How the process keeps memory between opens.
enum class Keeping {
  AsTheProgram,  // what the program keeps
  Nothing,       // before every open, everything kept given back (GiveBackKeptMemory), and the
                 // pages of the file image's tables, which the open resets and fills again
  HeapKept,      // what the program keeps, and the C library's heap told to keep up to 256 MiB
                 // of freed memory and to take blocks below 32 MiB from it (what would that gain)
};

// What the --memory process does. With no file (`path` "-"), the start alone; with a file
// `before`, that file opened twice first (another model's file opened after this model's).
int RunMemory(const char* path, int opens, Keeping keeping, const char* before) {
  if (keeping == Keeping::HeapKept) {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
  }
  StartAsTheProgram();
  InitAllData();
  MemoryRun r;
  r.startMb = StatusMb("VmRSS:");
  for (int i = 0; before && i < 2; ++i)
    if (!OpenAsTheUser(before)) return 1;
  const auto timedOpen = [&](double& ms, double& cpuMs, double& faults) {
    const double faults0 = PageFaults();
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = CpuSeconds();
    if (!OpenAsTheUser(path)) return false;
    cpuMs = (CpuSeconds() - cpu0) * 1e3;
    ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    faults = PageFaults() - faults0;
    return true;
  };
  if (std::strcmp(path, "-") != 0) {
    if (!timedOpen(r.firstMs, r.firstCpuMs, r.firstFaults)) return 1;
    r.openMb = StatusMb("VmRSS:");
    for (int i = 0; i < opens; ++i) {
      if (keeping == Keeping::Nothing) {
        ForEachTable(File(), [](auto& table) {
          table.Reset();
          table.GiveBackUnmade();
        });
        GiveBackKeptMemory();
      }
      double ms = 0, cpuMs = 0, faults = 0;
      if (!timedOpen(ms, cpuMs, faults)) return 1;
      r.repeatMs = i == 0 ? ms : std::min(r.repeatMs, ms);
      r.repeatCpuMs = i == 0 ? cpuMs : std::min(r.repeatCpuMs, cpuMs);
      r.repeatFaults = i == 0 ? faults : std::min(r.repeatFaults, faults);
    }
    r.repeatMb = StatusMb("VmRSS:");
    NewFile();
  }
  r.newMb = StatusMb("VmRSS:");
  r.peakMb = StatusMb("VmHWM:");
  std::printf("%.2f %.3f %.3f %.2f %.3f %.3f %.2f %.2f %.2f %.0f %.0f\n", r.startMb, r.firstMs, r.firstCpuMs, r.openMb,
              r.repeatMs, r.repeatCpuMs, r.repeatMb, r.newMb, r.peakMb, r.firstFaults, r.repeatFaults);
  return 0;
}

// A --memory process of this program, run `runs` times: the least times, the most memory.
MemoryRun MemoryOf(const std::string& path, int opens, Keeping keeping, const std::string& before = {},
                   int runs = 3) {
  const std::string command = "/proc/" + std::to_string(getpid()) + "/exe --memory '" + path + "' " +
                              std::to_string(opens) + " " + std::to_string(static_cast<int>(keeping)) +
                              (before.empty() ? "" : " '" + before + "'");
  MemoryRun all;
  for (int run = 0; run < runs; ++run) {
    MemoryRun r;
    bool read = false;
    if (FILE* out = popen(command.c_str(), "r")) {
      read = std::fscanf(out, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", &r.startMb, &r.firstMs, &r.firstCpuMs,
                         &r.openMb, &r.repeatMs, &r.repeatCpuMs, &r.repeatMb, &r.newMb, &r.peakMb, &r.firstFaults,
                         &r.repeatFaults) == 11;
      read = pclose(out) == 0 && read;
    }
    if (!read) return MemoryRun{};
    const auto least = [run](double& a, double b) { a = run == 0 ? b : std::min(a, b); };
    least(all.firstMs, r.firstMs);
    least(all.firstCpuMs, r.firstCpuMs);
    least(all.repeatMs, r.repeatMs);
    least(all.repeatCpuMs, r.repeatCpuMs);
    least(all.firstFaults, r.firstFaults);
    least(all.repeatFaults, r.repeatFaults);
    for (auto [a, b] : {std::pair{&all.startMb, r.startMb}, {&all.openMb, r.openMb}, {&all.repeatMb, r.repeatMb},
                        {&all.newMb, r.newMb}, {&all.peakMb, r.peakMb}})
      *a = std::max(*a, b);
  }
  return all;
}

// The 500,000-contact files of the memory benchmarks: this model's and another model's, each
// with a quarter of its contacts taken (the open that frees and takes the most).
std::string MemoryFile(const std::string& kind) {
  return kind == "own" ? TakenOwnPath(kMemoryContacts) : TakenFamilyPath(Family(kind.c_str()), kMemoryContacts);
}
// What is open before it: another model's file is opened after this model's of as many contacts.
std::string MemoryFileBefore(const std::string& kind) { return kind == "own" ? std::string() : MemoryFile("own"); }

// Resident memory after the program's start: what New must come back to.
double FreshStartMb() {
  static const double mb = MemoryOf("-", 0, Keeping::AsTheProgram).startMb;
  return mb;
}

void BM_MemoryAfterNew_Floor(benchmark::State& state) {
  StartAsTheProgram();
  for (auto _ : state) benchmark::DoNotOptimize(FreshStartMb());
  state.counters["start_mb"] = FreshStartMb();
}
BENCHMARK(BM_MemoryAfterNew_Floor)->Iterations(1);

// New after the open of a 500,000-contact file, in a process of its own: resident memory after
// the open ("open_mb") and after New ("new_mb"), and how far New stays above the fresh start
// ("over_start_mb"; goal: a few megabytes). The time is nothing's: the figures are counters.
void BM_MemoryAfterNew(benchmark::State& state, const char* kind) {
  StartAsTheProgram();
  const std::string path = MemoryFile(kind);
  const MemoryRun r = MemoryOf(path, 1, Keeping::AsTheProgram, MemoryFileBefore(kind));
  if (r.newMb <= 0) state.SkipWithError("the open failed");
  for (auto _ : state) benchmark::DoNotOptimize(r);
  state.counters["contacts"] = kMemoryContacts;
  state.counters["start_mb"] = r.startMb;
  state.counters["open_mb"] = r.repeatMb;
  state.counters["new_mb"] = r.newMb;
  state.counters["over_start_mb"] = r.newMb - FreshStartMb();
  state.counters["peak_mb"] = r.peakMb;
}

// A repeated open of the same file, in a process of its own, with what the program keeps for it
// (BM_RepeatOpen<kind>) against the same opens with everything kept given back before each
// (BM_RepeatOpen<kind>_GivenBack) and with freed heap kept besides (BM_RepeatOpen<kind>_HeapKept):
// the time is the least of five opens after the first, beside their page faults
// ("repeat_faults", the least), the first open of the process ("first_ms", "first_cpu_ms",
// "first_faults": after two opens of this model's file, for another model's) and the resident
// memory after it ("first_open_mb") and after the opens ("open_mb").
void BM_RepeatOpen(benchmark::State& state, const char* kind, Keeping keeping) {
  StartAsTheProgram();
  const MemoryRun r = MemoryOf(MemoryFile(kind), 5, keeping, MemoryFileBefore(kind));
  if (r.repeatMs <= 0) state.SkipWithError("the open failed");
  for (auto _ : state) state.SetIterationTime(r.repeatMs / 1e3);
  state.counters["repeat_cpu_ms"] = r.repeatCpuMs;
  state.counters["repeat_faults"] = r.repeatFaults;
  state.counters["first_faults"] = r.firstFaults;
  state.counters["first_ms"] = r.firstMs;
  state.counters["first_cpu_ms"] = r.firstCpuMs;
  state.counters["first_open_mb"] = r.openMb;
  state.counters["open_mb"] = r.repeatMb;
}

#define MEMORY_RUNS(kind)                                                                              \
  void BM_MemoryAfterNew_##kind(benchmark::State& state) { BM_MemoryAfterNew(state, #kind); }        \
  BENCHMARK(BM_MemoryAfterNew_##kind)->Iterations(1);                                                 \
  void BM_RepeatOpen##kind(benchmark::State& state) { BM_RepeatOpen(state, #kind, Keeping::AsTheProgram); } \
  BENCHMARK(BM_RepeatOpen##kind)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);      \
  void BM_RepeatOpen##kind##_GivenBack(benchmark::State& state) {                                      \
    BM_RepeatOpen(state, #kind, Keeping::Nothing);                                                     \
  }                                                                                                    \
  BENCHMARK(BM_RepeatOpen##kind##_GivenBack)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1); \
  void BM_RepeatOpen##kind##_HeapKept(benchmark::State& state) {                                       \
    BM_RepeatOpen(state, #kind, Keeping::HeapKept);                                                    \
  }                                                                                                    \
  BENCHMARK(BM_RepeatOpen##kind##_HeapKept)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
MEMORY_RUNS(own)
MEMORY_RUNS(G315HT)
#undef MEMORY_RUNS

// ---- The memory a radio read leaves, and New gives back.

// The transfer's codec calls go to the codec dispatch, as the program's do.
class ProgramCodec : public TransferCodec {
 public:
  bool EncodeAll(const DataKindFlags& kinds) override { return tz::EncodeAll(kinds); }
  bool DecodeAll(const DataKindFlags& kinds) override { return tz::DecodeAll(kinds); }
  bool IndexBlocksInRange(const DataKindFlags& kinds) override { return kinds[0] < 1 || DigitContactHeadInRange(); }
};

// What a --radio-memory process does: the program's start, a read of the whole codeplug (the
// digital contacts with the other data) from the radio at `port` as the Read command takes it
// (the data then belong to no file and count as unchanged), then New. Prints the resident
// memory after the start, after the read and after New, the peak and the read's seconds.
int RunRadioMemory(const char* port) {
  StartAsTheProgram();
  InitAllData();
  const double startMb = StatusMb("VmRSS:");
  ProgramCodec codec;
  Hooks().codec = &codec;
  Port().ComPort = port;
  Transfer().DataKinds = {1, 1};
  const auto t0 = std::chrono::steady_clock::now();
  if (!RunCodeplugTransfer(kCommRead)) return 1;
  GetCurAllData();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double readMb = StatusMb("VmRSS:");
  NewFile();
  std::printf("%.2f %.2f %.2f %.2f %.1f\n", startMb, readMb, StatusMb("VmRSS:"), StatusMb("VmHWM:"), seconds);
  return 0;
}

// The radio holding the benchmarks' full codeplug (every list full, 500,000 digital contacts)
// as a write of it leaves the radio, answering on its port from this process.
const std::string& FullRadioPort() {
  static test::RadioEmulator radio;
  static const std::string port = [] {
    bench::MakeFullCodeplug();
    // A radio holds a radio ID (a write sends nothing without one), and its contacts' numbers
    // are none of its digital contacts' (each number is in one contact index).
    Codeplug& c = Live();
    for (std::size_t i = 0; i < c.SelfCode.size(); ++i) {
      c.SelfCode[i].Valid = 1;
      c.SelfCode[i].Code = static_cast<std::int32_t>(1000 + i);
      c.SelfCode[i].Name.AssignEnded(FromUtf8("Radio " + std::to_string(i + 1)));
    }
    for (std::size_t j = 0; j < c.Contacts.size(); ++j) {
      bench::FillContact(c.Contacts[j], kDigitContactCount + j);
      c.Contacts[j].ID = static_cast<std::int32_t>(j + 1);
    }
    // Its references as a read from a radio gives them back (a zone's work channel among its
    // members, the alarm channel one in use).
    std::vector<TakenValue> taken;
    if (!TakeOutsideReferencesInto(c, taken)) return std::string();
    ClearCommData();
    std::vector<std::uint8_t>& map = TransferMap();
    std::fill(map.begin(), map.end(), std::uint8_t{0});
    if (!EncodeAll({1, 1})) return std::string();
    // Each run of marked blocks at once.
    for (std::size_t b = 0; b < map.size();) {
      if (!map[b]) {
        ++b;
        continue;
      }
      std::size_t end = b;
      while (end < map.size() && map[end]) ++end;
      radio.Poke(static_cast<std::uint32_t>(b * 16), std::span(CommData().Span(static_cast<std::int64_t>(b * 16),
                                                                                static_cast<std::int64_t>((end - b) * 16)),
                                                               (end - b) * 16));
      b = end;
    }
    InitAllData();
    ClearCommData();
    return radio.Start();
  }();
  return port;
}

// New after a read of the full codeplug from the radio, in a process of its own: resident memory
// after the read ("read_mb") and after New ("new_mb"), and how far New stays above the fresh
// start ("over_start_mb", against BM_MemoryAfterNew_Floor; goal: a few megabytes, as after an
// open). The time is nothing's: the figures are counters ("read_s" the read's seconds).
void BM_MemoryAfterNew_RadioRead(benchmark::State& state) {
  StartAsTheProgram();
  const std::string& port = FullRadioPort();
  double startMb = 0, readMb = 0, newMb = 0, peakMb = 0, seconds = 0;
  bool read = false;
  if (!port.empty())
    if (FILE* out = popen(("/proc/" + std::to_string(getpid()) + "/exe --radio-memory '" + port + "'").c_str(), "r")) {
      read = std::fscanf(out, "%lf %lf %lf %lf %lf", &startMb, &readMb, &newMb, &peakMb, &seconds) == 5;
      read = pclose(out) == 0 && read;
    }
  if (!read) state.SkipWithError("the read failed");
  for (auto _ : state) benchmark::DoNotOptimize(newMb);
  state.counters["start_mb"] = startMb;
  state.counters["read_mb"] = readMb;
  state.counters["new_mb"] = newMb;
  state.counters["over_start_mb"] = newMb - FreshStartMb();
  state.counters["peak_mb"] = peakMb;
  state.counters["read_s"] = seconds;
}
BENCHMARK(BM_MemoryAfterNew_RadioRead)->Iterations(1);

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
  if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "--memory") == 0)
    return tz::RunMemory(argv[2], std::atoi(argv[3]), static_cast<tz::Keeping>(std::atoi(argv[4])),
                         argc == 6 ? argv[5] : nullptr);
  if (argc == 3 && std::strcmp(argv[1], "--radio-memory") == 0) return tz::RunRadioMemory(argv[2]);
  if (argc == 5 && std::strcmp(argv[1], "--taken-file") == 0) return tz::WriteTakenFile(argv[2], std::atoi(argv[3]), argv[4]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
