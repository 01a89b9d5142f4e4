// The exports for other software over the full codeplug with 500,000 digital contacts: the
// whole-codeplug phone-app database, the digital-contact database beside a plain prepared
// insert loop of the same rows into the same table (the export should stay within 1.3 times
// of it; BM_DigitContactExportOverFloor reports the ratio), and the .dcf file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/bench_codeplug.h"
#include "core/codeplug.h"
#include "export/app_database.h"
#include "export/dcf_export.h"
#include "platform/fixed_text.h"
#include "platform/prompt.h"

namespace tz {
namespace {

// Answers every message without showing it, so that the figures hold the export work only.
class QuietPrompt : public PromptService {
 public:
  Answer Message(const std::string&, Buttons buttons, Icon) override { return CautiousAnswer(buttons); }
};

void FullCodeplug() {
  static bool made = false;
  if (made && bench::HasFullCodeplug()) return;
  made = true;
  static QuietPrompt quiet;
  SetPrompt(&quiet);
  bench::MakeFullCodeplug();
}

std::string Out(const char* name) { return (bench::UseTempConfig() / name).string(); }

void BM_AppDatabaseExport(benchmark::State& state) {
  FullCodeplug();
  AppExportView view;
  for (auto _ : state) benchmark::DoNotOptimize(ExportAppDatabase(Out("app.db3"), {0, 1}, view));
}
BENCHMARK(BM_AppDatabaseExport)->Unit(benchmark::kMillisecond);

void BM_DigitContactDatabaseExport(benchmark::State& state) {
  FullCodeplug();
  AppExportView view;
  for (auto _ : state) benchmark::DoNotOptimize(ExportDigitContactDatabase(Out("contacts.db3"), view));
  state.counters["rows"] = kDigitContactCount;
}
BENCHMARK(BM_DigitContactDatabaseExport)->Unit(benchmark::kMillisecond);

// The yardstick of the export above: the same rows bound to one prepared statement inside
// one transaction of an in-memory database, texts bound without copies (static), and the
// database written to its file the way the export writes it (its bytes taken whole from the
// library, written into a new file beside the target, flushed to the disk, renamed over the
// target), nothing else. The export should take at most 1.3 times as long.
void PlainPreparedInsertLoop() {
  const char* create = DigitContactDatabaseSchema().front().c_str();
  const char* insert =
      "insert into DigitContacts(ID,Valid,Call_Type,Name,Reserved_Name,City,Reserved_City,Code,Ring,CallSign,"
      "Reserved_CallSign,Prov,Reserved_Prov,Country,Reserved_Country,Remarks,Reserved_Remarks,MyFriend) "
      "values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, create, nullptr, nullptr, nullptr);
  sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, insert, -1, &s, nullptr);
  const auto text = [&](int column, CpView raw) {
    const std::string_view t = RTrimNullView(raw).Bytes();
    sqlite3_bind_text(s, column, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
  };
  for (const Contacts& c : Live().DigitContacts) {
    if (c.Valid != 1) continue;
    sqlite3_bind_int(s, 1, c.ID);
    sqlite3_bind_int(s, 2, c.Valid);
    sqlite3_bind_int(s, 3, c.Call_Type);
    text(4, c.Name.Raw());
    text(5, c.Reserved_Name.Raw());
    text(6, c.City.Raw());
    text(7, c.Reserved_City.Raw());
    sqlite3_bind_int(s, 8, c.Code);
    sqlite3_bind_int(s, 9, c.Ring);
    text(10, c.CallSign.Raw());
    text(11, c.Reserved_CallSign.Raw());
    text(12, c.Prov.Raw());
    text(13, c.Reserved_Prov.Raw());
    text(14, c.Country.Raw());
    text(15, c.Reserved_Country.Raw());
    text(16, c.Remarks.Raw());
    text(17, c.Reserved_Remarks.Raw());
    sqlite3_bind_int(s, 18, c.MyFriend);
    sqlite3_step(s);
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);

  const std::string target = Out("floor.db3");
  const std::string temp = Out(".floor.db3.new");
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  for (sqlite3_int64 done = 0; bytes && done < size;) {
    const ssize_t n = ::write(fd, bytes + done, static_cast<std::size_t>(size - done));
    if (n <= 0) break;
    done += n;
  }
  ::fsync(fd);
  ::close(fd);
  sqlite3_free(bytes);
  std::rename(temp.c_str(), target.c_str());
  sqlite3_close(db);
}

void BM_PlainPreparedInsertLoop(benchmark::State& state) {
  FullCodeplug();
  for (auto _ : state) PlainPreparedInsertLoop();
  state.counters["rows"] = kDigitContactCount;
}
BENCHMARK(BM_PlainPreparedInsertLoop)->Unit(benchmark::kMillisecond);

// The two side by side, alternating, so that both see the same load of the machine: the
// counter "ratio" is the export's time over the floor's (at most 1.3).
void BM_DigitContactExportOverFloor(benchmark::State& state) {
  FullCodeplug();
  AppExportView view;
  using Clock = std::chrono::steady_clock;
  Clock::duration floor{}, exported{};
  for (auto _ : state) {
    const auto a = Clock::now();
    PlainPreparedInsertLoop();
    const auto b = Clock::now();
    benchmark::DoNotOptimize(ExportDigitContactDatabase(Out("contacts.db3"), view));
    const auto c = Clock::now();
    floor += b - a;
    exported += c - b;
  }
  const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
  state.counters["floor_ms"] = benchmark::Counter(ms(floor), benchmark::Counter::kAvgIterations);
  state.counters["export_ms"] = benchmark::Counter(ms(exported), benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = ms(exported) / ms(floor);
}
BENCHMARK(BM_DigitContactExportOverFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DcfExport(benchmark::State& state) {
  FullCodeplug();
  for (auto _ : state) benchmark::DoNotOptimize(ExportDcfFile(Out("radio.dcf")));
}
BENCHMARK(BM_DcfExport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tz

BENCHMARK_MAIN();
