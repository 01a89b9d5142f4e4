#include "lists/csv_export.h"

#include <cerrno>
#include <filesystem>
#include <optional>

#include "core/file_failure.h"
#include "lists/csv_list.h"
#include "lists/csv_text.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/prompt.h"

namespace tz {

namespace {

// The bytes of a file of the text (UTF-8): in the data code page when the page holds every
// character of it, else UTF-8 after its byte-order mark (which the import reads), so that
// no title or name is ever written as "?". One conversion for the whole file.
std::string FileBytesOfText(const std::string& text) {
  if (std::optional<CpText> bytes = FromUtf8Exact(text)) return std::string(bytes->Bytes());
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
  return FileBytesOfText(text);
}

bool ExportToFile(int k, const std::string& path) {
  // `error`: the system's reason when the file could not be written, 0 for a list that gives
  // no file.
  const auto fail = [&](int error) {
    std::string text = "ExportToFileError---" + std::to_string(k) + "--" + path;
    if (error != 0) text += "\r\n" + WriteFailureText(path, error);
    MsgBox(text);
    return false;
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
  return true;
}

std::vector<ListFileEntry> DefaultListFiles() {
  std::vector<ListFileEntry> entries;
  for (int k = 0; k < kListNoCount; ++k) entries.push_back({static_cast<std::int16_t>(k), DefaultListFileName(k)});
  return entries;
}

bool ExportToFileList(const std::string& lstPath, const std::vector<ListFileEntry>& entries) {
  const std::filesystem::path lst(lstPath);
  std::string text = std::to_string(entries.size()) + "\r\n";
  for (const ListFileEntry& e : entries) {
    text += std::to_string(e.ListNo) + ",";
    AppendCsvField(text, e.FileName);
    text += "\r\n";
  }
  if (!WriteFileAtomic(lst, FileBytesOfText(text), true)) {
    MsgBox("ExportToFileListError\r\n" + WriteFailureText(lst, errno));
    return false;
  }
  const std::filesystem::path folder = lst.parent_path();
  bool all = true;
  for (const ListFileEntry& e : entries) all = ExportToFile(e.ListNo, (folder / e.FileName).string()) && all;
  return all;
}

}  // namespace tz
