#pragma once
// The import driver: reads list files into the import temporaries of their lists (a CSV
// file or a .cgi contact download) and list files (.LST) naming one file per list. It
// takes the file's character code, recognises the header, cuts every line into cells,
// chooses each line's record number, asks about duplicates and hands every mapped cell to
// the list's part. A file it cannot take whole is refused with the reason, and its list is
// not applied. It never touches the working tables: ApplyImport (csv_apply.h) does,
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

// The header cells of a file accepted for list ListNo whose titles name no column of the
// list (UTF-8, cleaned): their cells are not read.
struct UnknownColumnsOfFile {
  std::int16_t ListNo = 0;
  std::string File;  // the file's name
  std::vector<std::string> Titles;
};

// A text a line of an accepted file for list ListNo gave with a character the radio ends its
// texts at ("я" of code page 1251, "ÿ" of 1252), which the import took in the form the radio
// holds it (RadioTextForm): the line the list of such texts shows (file, line, column: the
// text in the file -> the text taken).
struct TakenTextOfFile {
  std::int16_t ListNo = 0;
  std::string Line;
};

// The state of one import, reset when an import starts (StartImport).
struct ImportState {
  // The lists whose file was accepted and read without failure: ApplyImport applies these.
  std::array<bool, kListNoCount> ListHeaderOK{};
  // The chosen lists that were refused or failed in this import.
  std::array<bool, kListNoCount> ListFailed{};
  // One field index per file column: -1 unused, 0 the record number, above 0 a field.
  std::vector<std::int16_t> ColumnMap;
  // The header cells of the file being read (the column titles its messages name).
  std::vector<std::string> HeaderCells;
  // The cells of the current line, reused from line to line.
  CsvSplit Split;
  // The DMR ID list is read with the fixed seven-column map (a headerless file).
  bool FixedDmrIdMode = false;
  bool ConflictStopShown = false;
  bool DuplicateAsked = false;
  std::int16_t DuplicateChoice = 0;  // 0 not asked, 1 make names unique, 2 keep them
  std::vector<ListFileEntry> ListFiles;
  // The file line of each record read, by list and record number (0: no line; past the end:
  // no record that far was read): a record given twice is refused, and the message about names
  // not found names the line.
  std::array<std::vector<std::int64_t>, kListNoCount> RecordLines;
  // The columns of the accepted files that name no column of their list.
  std::vector<UnknownColumnsOfFile> UnknownColumns;
  // The texts of the accepted files taken in the radio's form, in the order read.
  std::vector<TakenTextOfFile> TakenTexts;
  // The name of each list's file read in this import (its messages name it).
  std::array<std::string, kListNoCount> FileNames;
};
ImportState& Import();

// The user's choice about a repeated name: the two questions are asked at the first one of
// an import (No to the first stops it) and their answer holds for the rest of it.
// `which`: the records the question is about (DuplicateRecordsText), shown with the first one.
DuplicateAnswer AnswerDuplicateName(const std::string& which = {});
// The two records of list k whose names the radio holds alike (record numbers `recordNo` and
// `otherNo` of the list's file of this import): the list, the file, each record's line and the
// name as its line wrote it, and the name as held (`held`, UTF-8).
std::string DuplicateRecordsText(int k, std::int32_t recordNo, std::int32_t otherNo, const std::string& held);

// Clears the duplicate flags and the conflict list (the start of every import).
void StartImport();
// Every list: not accepted, temporaries reset.
void ResetImportState();

// The record number a cell names; -1 when it names none.
std::int32_t ReadRecordNumber(int k, std::string_view cell);

// ---- Reading.

// Imports file `path` (UTF-8) into the temporaries of list k. False only when the user
// stopped the import at a duplicate; a refused file is reported and its list not applied.
// A file larger than the list can hold is refused before it is read.
bool ImportFromFile(int k, const std::string& path);
// The same over a file's bytes already read; `name` is the path the messages show and
// whose ending ".cgi" selects the item reading.
bool ImportFromText(int k, std::string_view bytes, const std::string& name);
// Imports every file a list file names; false when the list file cannot be used or the
// user stopped the import.
bool ImportFromFileList(const std::string& path);

// The entries of a list file's text; false when its count is 0 or less (nothing to say)
// or, with `failed` set, when it cannot be read (fewer entries than its count).
bool ReadListFileEntries(std::string_view bytes, std::vector<ListFileEntry>& entries, bool& failed);

// ---- After the import.

// The message listing the references that named nothing when the import was applied
// (list, line or record, column and the name); empty when every name was found.
std::string MissingReferencesText();
// The message naming the columns of the applied files whose titles name no column of their
// list (list, file and titles); empty when every title was known.
std::string UnknownColumnsText();
// The texts of the applied files that the import took in the form the radio holds them, one
// line each (file, line, column and its title: the text in the file -> the text taken), for
// the list shown after the import; empty when none was.
std::vector<std::string> TakenTextLines();
// The summary of an import of the `chosen` lists of which some were applied and others
// refused, naming each; empty when all or none of them were applied.
std::string ImportSummaryText(const std::vector<int>& chosen);

}  // namespace tz
