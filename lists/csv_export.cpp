#include "lists/csv_export.h"

#include <cerrno>
#include <filesystem>
#include <optional>

#include "core/file_failure.h"
#include "core/lang.h"
#include "lists/csv_list.h"
#include "lists/csv_text.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/prompt.h"

namespace tz {

namespace {

// A list file in the data code page whose bytes also form UTF-8 (short GBK names often do)
// would be read as UTF-8 by any reader that takes valid UTF-8 as UTF-8, and by our own
// wherever that reading looks as written as the right one: the names would change. Such a
// file gets the code page's own column at the end of its header, whose title's bytes form
// no UTF-8; a reader that maps the header by title passes it by, so the lists read as before.
void MarkCodePage(std::string& bytes) {
  const std::size_t high = FirstHighByte(bytes);
  if (high == bytes.size() || !IsValidUtf8(std::string_view(bytes).substr(high))) return;
  const std::optional<CpText> title = FromUtf8Exact(CodePageColumnTitle(DataCodePage()));
  const std::size_t headerEnd = bytes.find("\r\n");
  if (!title || title->Bytes().empty() || headerEnd == std::string::npos) return;
  std::string cell = ",";
  AppendCsvField(cell, title->Bytes());
  bytes.insert(headerEnd, cell);
}

// The bytes of a file of the text (UTF-8): in the data code page when the page holds every
// character of it (a list file marked as such where its bytes also form UTF-8), else UTF-8
// after its byte-order mark (which the import reads), so that no title or name is ever
// written as "?". One conversion for the whole file.
std::string FileBytesOfText(const std::string& text, bool listFile) {
  if (std::optional<CpText> bytes = FromUtf8Exact(text)) {
    std::string file(bytes->Bytes());
    if (listFile) MarkCodePage(file);
    return file;
  }
  return "\xEF\xBB\xBF" + text;
}

}  // namespace

std::string ListFileBytes(int k) {
  const CsvTextScope texts;
  std::string text = HeaderLine(k);
  text += "\r\n";
  if (const CsvListPart* part = CsvListOf(k)) {
    const std::int32_t count = ListMaxCount(k);
    for (std::int32_t n = 1; n <= count; ++n)
      if (part->RecordLine(n, text)) text += "\r\n";
  }
  return FileBytesOfText(text, true);
}

namespace {

// Writes list k to `path`; the words of the failure ("ExportToFileError---k--path", and the
// file with the system's reason on a line of their own where the file could not be
// written), empty when the file was written.
std::string ListFileFailure(int k, const std::string& path) {
  // `error`: the system's reason when the file could not be written, 0 for a list that gives
  // no file.
  const auto fail = [&](int error) {
    std::string text = "ExportToFileError---" + std::to_string(k) + "--" + path;
    if (error != 0) text += "\r\n" + WriteFailureText(path, error);
    return text;
  };
  if (ListMaxCount(k) < 0) return fail(0);
  std::string bytes;
  try {
    bytes = ListFileBytes(k);
  } catch (const std::exception&) {
    return fail(0);
  }
  // The lists hold keys and private numbers: the files are the owner's only.
  if (!WriteFileAtomic(std::filesystem::path(path), bytes, true)) return fail(errno);
  return {};
}

// The words of the failures, each line of them a line of the list window.
std::vector<std::string> FailureLines(const std::vector<std::string>& failures) {
  std::vector<std::string> lines;
  for (const std::string& failure : failures) {
    std::size_t start = 0;
    for (std::size_t end; (end = failure.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(failure.substr(start, end - start));
    lines.push_back(failure.substr(start));
  }
  return lines;
}

// The heading of the lists not written, %1 the list file written without them; and the same
// when the list file was not written either (no list was, or its own write failed).
constexpr std::int32_t kListsNotWrittenKey = 99440;
constexpr std::int32_t kListFileNotWrittenKey = 99441;

}  // namespace

bool ExportToFile(int k, const std::string& path) {
  const std::string failure = ListFileFailure(k, path);
  if (failure.empty()) return true;
  MsgBox(failure);
  return false;
}

std::vector<ListFileEntry> DefaultListFiles() {
  std::vector<ListFileEntry> entries;
  for (int k = 0; k < kListNoCount; ++k) entries.push_back({static_cast<std::int16_t>(k), DefaultListFileName(k)});
  return entries;
}

bool ExportReplacesFile(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path p(path);
  return std::filesystem::exists(p, ec) && !std::filesystem::is_directory(p, ec);
}

std::vector<std::string> FilesReplacedByListExport(const std::string& lstPath,
                                                   const std::vector<ListFileEntry>& entries) {
  const std::filesystem::path lst(lstPath);
  std::vector<std::string> names;
  if (ExportReplacesFile(lst.string())) names.push_back(lst.filename().string());
  for (const ListFileEntry& e : entries)
    if (ExportReplacesFile((lst.parent_path() / std::filesystem::path(e.FileName)).string())) names.push_back(e.FileName);
  return names;
}

bool ExportToFileList(const std::string& lstPath, const std::vector<ListFileEntry>& entries) {
  const std::filesystem::path lst(lstPath);
  const std::filesystem::path folder = lst.parent_path();
  // The lists first: the list file names only those written, so that an import of it never
  // reads a file of the same name that this export did not write.
  std::vector<const ListFileEntry*> written;
  std::vector<std::string> failures;
  for (const ListFileEntry& e : entries) {
    std::string failure = ListFileFailure(e.ListNo, (folder / std::filesystem::path(e.FileName)).string());
    if (failure.empty())
      written.push_back(&e);
    else
      failures.push_back(std::move(failure));
  }
  // Nothing written: the user's list file of that name, if any, stays as it was.
  bool listFileWritten = false;
  if (!written.empty() || entries.empty()) {
    std::string text = std::to_string(written.size()) + "\r\n";
    for (const ListFileEntry* e : written) {
      text += std::to_string(e->ListNo) + ",";
      AppendCsvField(text, e->FileName);
      text += "\r\n";
    }
    listFileWritten = WriteFileAtomic(lst, FileBytesOfText(text, false), true);
    if (!listFileWritten) {
      std::string failure = "ExportToFileListError\r\n" + WriteFailureText(lst, errno);
      if (failures.empty()) {
        MsgBox(failure);
        return false;
      }
      failures.push_back(std::move(failure));
    }
  }
  if (failures.empty()) return true;
  // Every failure in one window: a folder that takes no file fails every list.
  Prompt().ListMessage(GetLangTextWith(listFileWritten ? kListsNotWrittenKey : kListFileNotWrittenKey, {lst.string()}),
                       FailureLines(failures));
  return false;
}

}  // namespace tz
