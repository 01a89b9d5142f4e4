#include "lists/csv_export.h"

#include <filesystem>

#include "lists/csv_list.h"
#include "lists/csv_text.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/prompt.h"

namespace tz {

CpText ListFileText(int k) {
  const CsvTextScope texts;
  std::string text = HeaderLine(k);
  text += "\r\n";
  if (const CsvListPart* part = CsvListOf(k)) {
    const std::int32_t count = ListMaxCount(k);
    for (std::int32_t n = 1; n <= count; ++n)
      if (part->RecordLine(n, text)) text += "\r\n";
  }
  // One conversion for the whole file.
  return FromUtf8(text);
}

bool ExportToFile(int k, const std::string& path) {
  const auto fail = [&] {
    MsgBox("ExportToFileError---" + std::to_string(k) + "--" + path);
    return false;
  };
  if (ListMaxCount(k) < 0) return fail();
  try {
    // The lists hold keys and private numbers: the files are the owner's only.
    if (!WriteFileAtomic(std::filesystem::path(path), ListFileText(k).Bytes(), true)) return fail();
  } catch (const std::exception&) {
    return fail();
  }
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
  if (!WriteFileAtomic(lst, FromUtf8(text).Bytes(), true)) {
    MsgBox("ExportToFileListError");
    return false;
  }
  const std::filesystem::path folder = lst.parent_path();
  bool all = true;
  for (const ListFileEntry& e : entries) all = ExportToFile(e.ListNo, (folder / e.FileName).string()) && all;
  return all;
}

}  // namespace tz
