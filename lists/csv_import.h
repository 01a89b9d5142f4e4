#pragma once
// The import driver: reads list files into the import temporaries of their lists (a CSV
// file, a .cgi contact download, a DMR ID file of seven items a record) and list files
// (.LST) naming one file per list. It recognises the header, cuts every line into cells,
// chooses each line's record number, asks about duplicates and hands every mapped cell to
// the list's part. It never touches the working tables: ApplyImport (csv_apply.h) does,
// afterwards.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lists/csv_text.h"
#include "lists/import_conflicts.h"
#include "lists/list_numbers.h"

namespace tz {

struct ListFileEntry {
  std::int16_t ListNo = 0;
  std::string FileName;  // UTF-8
};

// The state of one import, reset when an import starts (StartImport).
struct ImportState {
  // The lists whose file was accepted and read without failure: ApplyImport applies these.
  std::array<bool, kListNoCount> ListHeaderOK{};
  // The chosen lists that were refused or failed in this import.
  std::array<bool, kListNoCount> ListFailed{};
  // One field index per file column: -1 unused, 0 the record number, above 0 a field.
  std::vector<std::int16_t> ColumnMap;
  // The cells of the current line, reused from line to line. Its SevenColumnIdList is the
  // one flag of the DMR ID list read with the fixed seven-column map: set by the splitter
  // (a long first line) or by the header check (seven cells naming no field).
  CsvSplit Split;
  bool GroupListNewLayout = false;
  bool ConflictStopShown = false;
  bool DuplicateAsked = false;
  std::int16_t DuplicateChoice = 0;  // 0 not asked, 1 make names unique, 2 keep them
  std::vector<ListFileEntry> ListFiles;
};
ImportState& Import();

// The user's choice about a repeated name: the two questions are asked at the first one of
// an import (No to the first stops it) and their answer holds for the rest of it.
DuplicateAnswer AnswerDuplicateName();

// Clears the duplicate flags and the conflict list (the start of every import).
void StartImport();
// Every list: not accepted, temporaries reset.
void ResetImportState();

// ---- Header recognition.

// Re-sizes the column map to the list's column count and marks every column unused.
void InitColumnMap(int k);
// Builds the map from the cells in Import().Split; true when the header is accepted.
bool CheckCsvHeader(int k);
// Splits the header line, then CheckCsvHeader (false for a long DMR ID first line).
bool CheckHeader(int k, std::string_view line);
// Map entries 0 to 6: the radio ID, call sign, name, city, state, country and remarks.
void SetFixedDmrIdColumns();
// The record number a cell names; -1 when it names none.
std::int32_t ReadRecordNumber(int k, std::string_view cell);

// ---- Reading.

// Imports file `path` (UTF-8) into the temporaries of list k. False only when the user
// stopped the import at a duplicate; failures are reported and leave the list unapplied.
bool ImportFromFile(int k, const std::string& path);
// The same over a file's text already read (data code page); `name` is the path the
// messages show and whose ending ".cgi" selects the item reading.
bool ImportFromText(int k, std::string_view bytes, const std::string& name);
// Imports every file a list file names; false when the list file cannot be used or the
// user stopped the import.
bool ImportFromFileList(const std::string& path);

// The entries of a list file's text; false when its count is 0 or less (nothing to say)
// or, with `failed` set, when it cannot be read (fewer entries than its count).
bool ReadListFileEntries(std::string_view bytes, std::vector<ListFileEntry>& entries, bool& failed);

}  // namespace tz
