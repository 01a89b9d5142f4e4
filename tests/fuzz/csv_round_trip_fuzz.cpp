// What an import of list files accepts, the program's own export gives back: the files are
// imported and applied, the lists they set are exported, the exports imported and applied
// again and exported again. The second import must take every file without a question
// (when the first kept duplicates, it asks only that again and keeps them again; which code
// an export is in is never asked: an export in the data code page whose bytes also form
// UTF-8 says so in its header) and give the same files.
//
// Input: one byte of answers (bit 0: Yes to the duplicate question, bit 1: Yes to making
// names unique; bit 2 turns the same-name mode on for both imports; bit 3 reads and writes in
// the Russian session's data code page, 1251, whose "я" is the radio's text end, instead of
// 936), then up to four files separated by the two bytes FE FE, each starting with a byte that
// picks its list.
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/lang.h"
#include "core/run_settings.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/import_conflicts.h"
#include "platform/codepage.h"
#include "platform/prompt.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using Files = std::vector<std::pair<int, std::string>>;

Files SplitFiles(std::string_view rest) {
  Files files;
  while (!rest.empty() && files.size() < 4) {
    const std::size_t end = rest.find("\xFE\xFE");
    const std::string_view file = rest.substr(0, end);
    if (!file.empty()) files.emplace_back(static_cast<unsigned char>(file[0]) % tz::kListNoCount, file.substr(1));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 2);
  }
  return files;
}


// One import of the files; false when it stopped while reading or applying.
bool ImportAndApply(const Files& files) {
  tz::StartImport();
  tz::ResetImportState();
  for (const auto& [k, text] : files)
    if (!tz::ImportFromText(k, text, "list.csv")) return false;
  return tz::ApplyImport();
}

}  // namespace

TZ_FUZZ_TARGET(csv_round_trip) {
  using namespace tz;
  fuzz::Reader in(fuzz::Begin(data, size));
  static const std::unique_ptr<const Codeplug> start = std::make_unique<Codeplug>(Live());
  Live() = *start;
  const std::uint8_t answers = in.Byte();
  const auto rest = in.Rest();
  const Files files = SplitFiles(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
  const Answer goOn = (answers & 1) ? Answer::Yes : Answer::No;
  const Answer unique = (answers & 2) ? Answer::Yes : Answer::No;
  Settings().SameNameMode = (answers & 4) ? 1 : 0;
  SetDataCodePage((answers & 8) ? 1251 : 936);

  test::TestPrompt().Script({goOn, unique});
  if (!ImportAndApply(files)) return 0;
  Files exported;
  for (const auto& [k, text] : files)
    if (Import().ListHeaderOK[static_cast<std::size_t>(k)]) {
      bool seen = false;
      for (const auto& e : exported) seen = seen || e.first == k;
      if (!seen) exported.emplace_back(k, ListFileBytes(k));
    }
  if (exported.empty()) return 0;

  // Duplicates the first import kept are asked about again and kept again; nothing else
  // may be said.
  const bool kept = Import().DuplicateChoice == 2;
  test::TestPrompt().Reset();
  if (kept) test::TestPrompt().Script({Answer::Yes, Answer::No});
  if (!ImportAndApply(exported)) std::abort();
  for (const auto& [k, text] : exported)
    if (!Import().ListHeaderOK[static_cast<std::size_t>(k)]) std::abort();
  // The duplicate questions name the records they ask about between their title and question.
  const auto isQuestion = [](const std::string& text, std::int32_t question) {
    const std::string head = GetLangText(99008) + "\r\n", tail = "\r\n" + GetLangText(question);
    return text.size() >= head.size() + tail.size() && text.compare(0, head.size(), head) == 0 &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  };
  for (const auto& shown : test::TestPrompt().shown)
    if (!kept || (!isQuestion(shown.text, 99010) && !isQuestion(shown.text, 99009))) std::abort();
  // Every column of an export is one its import reads (or ours, of the code page).
  if (!UnknownColumnsText().empty()) std::abort();
  for (const auto& [k, text] : exported)
    if (ListFileBytes(k) != text) std::abort();
  return 0;
}
