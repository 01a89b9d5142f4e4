// The whole-codeplug operations over full tables: every list in use, 500,000 digital
// contacts with all their texts. The copy into the file image runs before every save and
// after every read; the change test runs before closing, reading, New and Open.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/file_image.h"
#include "core/record_names.h"
#include "platform/folders.h"

namespace tz {
namespace {

void UseTempConfig() {
  static const std::filesystem::path dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tz741-bench-XXXXXX").string();
    return std::filesystem::path(mkdtemp(tmpl.data()));
  }();
  SetConfigDir(dir);
}

void FillContact(Contacts& c, std::size_t i) {
  c.Valid = 1;
  c.Call_Type = static_cast<std::int16_t>(i % 2);
  c.Code = static_cast<std::int32_t>(i + 1);
  c.Name.AssignEnded("Contact " + std::to_string(i + 1));
  c.City.AssignEnded("Berlin");
  c.CallSign.AssignEnded("DL1ABC");
  c.Prov.AssignEnded("Berlin");
  c.Country.AssignEnded("Germany");
  c.Remarks.AssignEnded("remark");
}

// A full codeplug in the working tables and the same in the file image (built again after
// a benchmark that reset the tables).
void FullCodeplug() {
  if (Live().DigitContacts[kDigitContactCount - 1].Valid == 1) return;
  UseTempConfig();
  InitAllData();
  Codeplug& c = Live();
  for (std::size_t i = 0; i < c.Channels.size(); ++i) {
    c.Channels[i].Valid = 1;
    c.Channels[i].Name.AssignEnded("CH " + std::to_string(i + 1));
  }
  for (std::size_t i = 0; i < c.Contacts.size(); ++i) FillContact(c.Contacts[i], i);
  for (std::size_t i = 0; i < c.DigitContacts.size(); ++i) FillContact(c.DigitContacts[i], i);
  for (auto& z : c.Zones) {
    z.Valid = 1;
    z.CH_Count = 250;
  }
  for (auto& s : c.ScanLists) {
    s.Valid = 1;
    s.CH_Count = 50;
  }
  for (auto& g : c.GCallList) {
    g.Valid = 1;
    g.G_Count = 64;
  }
  for (auto& r : c.SpareRecords) r.Valid = 1;
  GetCurAllData();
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
  UseTempConfig();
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
