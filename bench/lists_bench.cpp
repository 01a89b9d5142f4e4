// The heaviest list file: a DMR ID list of 500,000 lines, read into the temporaries (the
// headed CSV form and the seven-item form) and applied, and the list written.
#include <benchmark/benchmark.h>

#include <string>

#include "core/codeplug.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "platform/codepage.h"

namespace tz {
namespace {

// `chinese`: every name two characters of code page 936.
std::string DmrIdFile(bool headed, bool chinese = false) {
  std::string text;
  if (headed)
    text =
        "\"No.\",\"Radio ID\",\"Callsign\",\"Name\",\"City\",\"State\",\"Country\",\"Remarks\",\"Call Type\",\"Call "
        "Alert\"\r\n";
  const char* end = headed ? "\r\n" : "\n";
  for (int i = 1; i <= kDigitContactCount; ++i) {
    const std::string n = std::to_string(i);
    if (headed) text += "\"" + n + "\",";
    text += std::to_string(3000000 + i) + ",CALL" + n + (chinese ? ",\xD6\xD0\xCE\xC4" : ",Name ") + n +
            ",City,State,Country,DMR" + (headed ? ",Private Call,None" : "") + end;
  }
  return text;
}

void BM_ImportDmrIdCsv(benchmark::State& state) {
  const std::string text = DmrIdFile(true);
  for (auto _ : state) {
    StartImport();
    ResetImportState();
    benchmark::DoNotOptimize(ImportFromText(15, text, "dmr.csv"));
  }
}
BENCHMARK(BM_ImportDmrIdCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportDmrIdChineseNames(benchmark::State& state) {
  SetDataCodePage(936);
  const std::string text = DmrIdFile(true, true);
  for (auto _ : state) {
    StartImport();
    ResetImportState();
    benchmark::DoNotOptimize(ImportFromText(15, text, "dmr.csv"));
  }
}
BENCHMARK(BM_ImportDmrIdChineseNames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteDmrIdChineseNames(benchmark::State& state) {
  SetDataCodePage(936);
  StartImport();
  ResetImportState();
  ImportFromText(15, DmrIdFile(true, true), "dmr.csv");
  ApplyImport();
  for (auto _ : state) benchmark::DoNotOptimize(ListFileText(15).size());
}
BENCHMARK(BM_WriteDmrIdChineseNames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportDmrIdSevenItems(benchmark::State& state) {
  const std::string text = DmrIdFile(false);
  for (auto _ : state) {
    StartImport();
    ResetImportState();
    benchmark::DoNotOptimize(ImportFromText(15, text, "dmr.csv"));
  }
}
BENCHMARK(BM_ImportDmrIdSevenItems)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ApplyDmrIds(benchmark::State& state) {
  StartImport();
  ResetImportState();
  ImportFromText(15, DmrIdFile(true), "dmr.csv");
  for (auto _ : state) benchmark::DoNotOptimize(ApplyImport());
}
BENCHMARK(BM_ApplyDmrIds)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteDmrIds(benchmark::State& state) {
  StartImport();
  ResetImportState();
  ImportFromText(15, DmrIdFile(true), "dmr.csv");
  ApplyImport();
  for (auto _ : state) benchmark::DoNotOptimize(ListFileText(15).size());
}
BENCHMARK(BM_WriteDmrIds)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tz

BENCHMARK_MAIN();
