// Saving and opening a full codeplug file: every channel, zone, scan list and group list in
// use, 10,000 contacts and 500,000 digital contacts with their texts.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/file_image.h"
#include "files/container.h"
#include "files/field_stream.h"
#include "platform/folders.h"
#include "platform/prompt.h"

namespace tz {
namespace {

// Answers every message without showing it, so that the figures hold the file work only.
class QuietPrompt : public PromptService {
 public:
  Answer Message(const std::string&, Buttons buttons, Icon) override { return CautiousAnswer(buttons); }
};

const std::filesystem::path& TempDir() {
  static const std::filesystem::path dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tz741-files-bench-XXXXXX").string();
    return std::filesystem::path(mkdtemp(tmpl.data()));
  }();
  return dir;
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

// The full codeplug in the working tables, saved once to `full.rdt`.
void FullCodeplug() {
  static bool made = false;
  if (made) return;
  made = true;
  static QuietPrompt quiet;
  SetPrompt(&quiet);
  SetConfigDir(TempDir());
  InitAllData();
  Codeplug& c = Live();
  for (std::size_t i = 0; i < c.Channels.size(); ++i) {
    c.Channels[i].Valid = 1;
    c.Channels[i].RX_Fre = 430.0 + static_cast<double>(i % 1000) / 100;
    c.Channels[i].Name.AssignEnded("CH " + std::to_string(i + 1));
  }
  for (std::size_t i = 0; i < c.Contacts.size(); ++i) FillContact(c.Contacts[i], i);
  for (std::size_t i = 0; i < c.DigitContacts.size(); ++i) FillContact(c.DigitContacts[i], i);
  for (std::size_t z = 0; z < c.Zones.size(); ++z) {
    c.Zones[z].Valid = 1;
    c.Zones[z].CH_Count = kZoneMemberCount;
    for (int k = 0; k < kZoneMemberCount; ++k) c.Zones[z].CH_Index[k] = static_cast<std::int16_t>((z * 16 + k) % 4000);
  }
  for (std::size_t s = 0; s < c.ScanLists.size(); ++s) {
    c.ScanLists[s].Valid = 1;
    c.ScanLists[s].CH_Count = kScanMemberCount;
    for (int k = 0; k < kScanMemberCount; ++k) c.ScanLists[s].CH_Index[k] = static_cast<std::int16_t>(k);
  }
  for (std::size_t g = 0; g < c.GCallList.size(); ++g) {
    c.GCallList[g].Valid = 1;
    c.GCallList[g].G_Count = kGroupListMemberCount;
    for (int k = 0; k < kGroupListMemberCount; ++k) c.GCallList[g].G_Call[k] = static_cast<std::int32_t>(g + k);
  }
  for (auto& s : c.PreSMS) {
    s.Valid = 1;
    s.Context.AssignEnded("Prefab text message");
  }
  CurrentFile().CurFileName = (TempDir() / "full.rdt").string();
  SaveCurrentFile();
}

void BM_SaveFullCodeplug(benchmark::State& state) {
  FullCodeplug();
  CurrentFile().CurFileName = (TempDir() / "saved.rdt").string();
  for (auto _ : state) benchmark::DoNotOptimize(SaveCurrentFile());
  state.counters["file_bytes"] = static_cast<double>(FieldStream().FileData.size() + 14);
}
BENCHMARK(BM_SaveFullCodeplug)->Unit(benchmark::kMillisecond);

void BM_OpenFullCodeplug(benchmark::State& state) {
  FullCodeplug();
  CurrentFile().CurFileName = (TempDir() / "full.rdt").string();
  for (auto _ : state) benchmark::DoNotOptimize(Open_FileData(1));
}
BENCHMARK(BM_OpenFullCodeplug)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tz

BENCHMARK_MAIN();
