// The names an import deals with: the reset of the 4,002 channel temporaries (paid at the
// start of every import, at each accepted channel header and at each channel entry of a
// .LST file) while the channels in use bear default names, and the duplicate names an import
// makes unique (10,000 contacts of one name, 4,000 channels of one key), each beside the
// same file read keeping the duplicates, which is its floor; and the names reference cells
// give, each found by one look-up of the step's index whatever the names share.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_codeplug.h"
#include "core/codeplug.h"
#include "core/defaults.h"
#include "core/lang.h"
#include "core/run_settings.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "platform/prompt.h"

namespace tz {
namespace {

// `inUse` channels in use named as the program names new channels ("Channel 1", ...).
void DefaultNamedChannels(std::size_t inUse) {
  InitAllData();
  for (std::size_t i = 0; i < kChannelCount; ++i) {
    ChannelData& c = Live().Channels[i];
    c.Valid = i < inUse ? 1 : 0;
    c.Name.AssignEnded(CpText::OfBytes("Channel " + std::to_string(i + 1)));
  }
}

void BM_ResetChannelTemporaries(benchmark::State& state) {
  DefaultNamedChannels(static_cast<std::size_t>(state.range(0)));
  CsvListPart* channels = CsvListOf(kListChannels);
  for (auto _ : state) channels->InitListTemp();
  state.SetLabel(std::to_string(state.range(0)) + " channels in use named Channel n");
}
BENCHMARK(BM_ResetChannelTemporaries)->Arg(2)->Arg(4000)->Unit(benchmark::kMillisecond);

// `count` lines of list k made of `line(n)` under `header`.
template <class Line>
std::string ListFile(const std::string& header, int count, Line line) {
  std::string text = header + "\r\n";
  for (int n = 1; n <= count; ++n) text += line(n) + "\r\n";
  return FromUtf8(text).ByteString();
}

std::string ContactsOfOneName() {
  return ListFile(GetLangText(10500) + ",Radio ID,Name," + GetLangText(10505), kContactCount,
                  [](int n) { return std::to_string(n) + "," + std::to_string(1000 + n) + ",Same," + GetLangText(20551); });
}
std::string ChannelsOfOneKey() {
  const std::string header = GetLangText(10000) + "," + GetLangText(20001) + "," + GetLangText(20010) + "," +
                             GetLangText(20034) + "," + GetLangText(20035);
  return ListFile(header, kMemoryChannelCount, [](int n) { return std::to_string(n) + ",Same,430.1,1,1"; });
}

// One import of list k's file with the duplicate question answered (Yes, then `unique`).
void ImportAnswering(benchmark::State& state, int k, const std::string& text, bool unique) {
  InitAllData();
  CsvListPart* part = CsvListOf(k);
  for (auto _ : state) {
    StartImport();
    part->InitListTemp();
    int asked = 0;
    // The first question goes on, the second chooses.
    struct Script final : PromptService {
      int* asked;
      bool unique;
      Answer Message(const std::string&, Buttons, Icon) override {
        return (*asked)++ == 0 || unique ? Answer::Yes : Answer::No;
      }
    } script;
    script.asked = &asked;
    script.unique = unique;
    SetPrompt(&script);
    benchmark::DoNotOptimize(ImportFromText(k, text, "list.csv"));
    SetPrompt(nullptr);
  }
  state.SetLabel(unique ? "names made unique" : "duplicates kept (the floor)");
}

void BM_ContactsOfOneName(benchmark::State& state) {
  ImportAnswering(state, kListContacts, ContactsOfOneName(), state.range(0) != 0);
}
BENCHMARK(BM_ContactsOfOneName)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ChannelsOfOneKey(benchmark::State& state) {
  ImportAnswering(state, kListChannels, ChannelsOfOneKey(), state.range(0) != 0);
}
BENCHMARK(BM_ChannelsOfOneKey)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// 10,000 contacts in use, of distinct names or all of one name, and 4,000 channels each naming
// one of them.
void ChannelsNamingContacts(bool oneName) {
  InitAllData();
  Codeplug& c = Live();
  for (std::size_t i = 0; i < kContactCount; ++i) {
    Contacts& ct = c.Contacts[i];
    ct.Valid = 1;
    ct.Call_Type = 1;
    ct.Code = static_cast<std::int32_t>(i + 1);
    ct.Name.AssignEnded(CpText::OfBytes(oneName ? std::string("Talk") : "C" + std::to_string(i)));
  }
  for (std::size_t i = 0; i < kMemoryChannelCount; ++i) {
    ChannelData& ch = c.Channels[i];
    ch.Valid = 1;
    ch.Name.AssignEnded(CpText::OfBytes("CH" + std::to_string(i)));
    ch.RX_Fre = 400 + static_cast<double>(i) / 1000;
    ch.Call_ID = static_cast<std::int32_t>(i * 2 + 1);
  }
}

// The channel list written while its contact cells name contacts of distinct names (0, the
// floor) or, all contacts being of one name, name all but the first by their marked numbers (1):
// the names in use that a number must not be are gathered once, not once per cell.
void BM_ExportChannelsNamingContacts(benchmark::State& state) {
  ChannelsNamingContacts(state.range(0) != 0);
  for (auto _ : state) benchmark::DoNotOptimize(ListFileBytes(kListChannels));
  state.SetLabel(state.range(0) != 0 ? "contacts of one name, by their numbers" : "contacts of distinct names (the floor)");
}
BENCHMARK(BM_ExportChannelsNamingContacts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// 4,000 channels each naming one of 10,000 contacts, their file applied to a codeplug without
// them, so that the reader finds every contact cell: the contacts of distinct names (0, the
// floor), or all of one name, told apart by radio ID in the same-name mode (1). Each cell is
// one look-up of the index built once for the step, never a walk over the contacts of the
// name, so the two cost about the same.
void BM_ChannelContactsFound(benchmark::State& state) {
  const bool oneName = state.range(0) != 0;
  ChannelsNamingContacts(oneName);
  Settings().SameNameMode = oneName ? 1 : 0;
  Codeplug& c = Live();
  const std::string file = ListFileBytes(kListChannels);
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < kMemoryChannelCount; ++i) c.Channels[i].Valid = 0;
    state.ResumeTiming();
    StartImport();
    ResetImportState();
    benchmark::DoNotOptimize(ImportFromText(kListChannels, file, "list.csv"));
    benchmark::DoNotOptimize(ApplyImport());
  }
  if (c.Channels[kMemoryChannelCount - 1].Call_ID != static_cast<std::int32_t>(kMemoryChannelCount * 2 - 1))
    state.SkipWithError("a contact cell found another contact");
  Settings().SameNameMode = 0;
  state.SetLabel(oneName ? "10,000 contacts of one name, by radio ID" : "contacts of distinct names (the floor)");
}
BENCHMARK(BM_ChannelContactsFound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tz

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  tz::SetDataDir(TZ_SOURCE_DATA_DIR);
  tz::bench::UseTempConfig();
  tz::SetLanguage(1);
  tz::SetDataCodePage(936);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
