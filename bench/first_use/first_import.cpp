// A user's first import in a fresh process: the program's fresh start (not timed: its new
// codeplug and the texts of its main window), then the
// file read from disk, checked and applied to its list (the channel list, or the list whose
// number the second argument gives) as the import command does.
// Prints the CPU time of the import alone and of its apply; the parent also has the whole
// process's.
#include <cstdlib>
#include <string>

#include "bench/first_use/task_cpu.h"
#include "core/defaults.h"
#include "core/lang.h"
#include "lists/csv_apply.h"
#include "lists/csv_import.h"
#include "lists/list_numbers.h"
#include "platform/codepage.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return 2;
  const int list = argc == 3 ? std::atoi(argv[2]) : tz::kListChannels;
  tz::SetDataCodePage(tz::CodePageForLocale(""));
  tz::InitAllData();
  // The main window's title and menus: the program's start has read the user's language
  // file before any import can be asked for.
  static_cast<void>(tz::GetLangText(2012));
  const long faults = tz::bench::PageFaults();
  const double start = tz::bench::CpuSeconds();
  tz::StartImport();
  tz::ResetImportState();
  // Read by the import's own reader, as the import window reads each chosen file.
  if (!tz::ImportFromFile(list, argv[1])) return 1;
  const long readFaults = tz::bench::PageFaults();
  const double read = tz::bench::CpuSeconds();
  if (!tz::ApplyImport()) return 1;
  const double end = tz::bench::CpuSeconds();
  const long endFaults = tz::bench::PageFaults();
  tz::bench::ReportTask(end - start, endFaults - faults, end - read, endFaults - readFaults);
  return 0;
}
