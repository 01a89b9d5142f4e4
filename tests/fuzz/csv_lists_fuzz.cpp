// A CSV list file, a `.cgi` contact file or a `.LST` list of lists, of any bytes: the first
// input byte picks the list (bit 7 the `.cgi` reading, bits 5 and 6 the answers to the
// duplicate questions); the rest is the file. What the import takes is applied; a file it
// refuses leaves the list as it was, and an apply the user stops leaves every list as it was.
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/codeplug.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_text.h"
#include "tests/fuzz/fuzz_support.h"

TZ_FUZZ_TARGET(csv_lists) {
  using namespace tz;
  fuzz::Reader in(fuzz::Begin(data, size));
  static const std::unique_ptr<const Codeplug> start = std::make_unique<Codeplug>(Live());
  Live() = *start;
  // Every list's file of the codeplug each input starts from.
  static const std::vector<std::string> startFiles = [] {
    std::vector<std::string> files;
    for (int k = 0; k < kListNoCount; ++k) files.push_back(ListFileBytes(k));
    return files;
  }();
  const std::uint8_t pick = in.Byte();
  const auto rest = in.Rest();
  const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
  const int list = pick % kListNoCount;
  CsvSplit split;
  SplitCsvLine(text, split);
  std::vector<ListFileEntry> entries;
  bool failed = false;
  ReadListFileEntries(text, entries, failed);
  test::TestPrompt().Script({(pick & 0x20) ? Answer::Yes : Answer::No, (pick & 0x40) ? Answer::Yes : Answer::No});
  StartImport();
  ResetImportState();
  const std::string before = ListFileBytes(list);
  if (!ImportFromText(list, text, pick & 0x80 ? "input.cgi" : "input.csv")) return 0;
  const bool accepted = Import().ListHeaderOK[static_cast<std::size_t>(list)];
  // An apply the user stopped (or that failed) puts back what it wrote: every list's file
  // is as the codeplug started.
  if (!ApplyImport()) {
    for (int k = 0; k < kListNoCount; ++k)
      if (ListFileBytes(k) != startFiles[static_cast<std::size_t>(k)]) std::abort();
    return 0;
  }
  // A refused file changes nothing, and so the list's file stays as it was.
  if (!accepted && ListFileBytes(list) != before) std::abort();
  return 0;
}
