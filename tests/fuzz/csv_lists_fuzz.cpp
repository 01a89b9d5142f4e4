// A CSV list file, a `.cgi` contact file or a `.LST` list of lists, of any bytes: the first
// input byte picks the list; the rest is the file.
#include <string>
#include <string_view>
#include <vector>

#include "lists/csv_import.h"
#include "lists/csv_text.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tz;
  fuzz::Reader in(fuzz::Begin(data, size));
  const std::uint8_t pick = in.Byte();
  const auto rest = in.Rest();
  const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
  const int list = pick % 24;
  CsvSplit split;
  SplitCsvLine(text, split);
  std::vector<ListFileEntry> entries;
  bool failed = false;
  ReadListFileEntries(text, entries, failed);
  StartImport();
  ResetImportState();
  ImportFromText(list, text, pick & 0x80 ? "input.cgi" : "input.csv");
  return 0;
}
