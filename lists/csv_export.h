#pragma once
// The writers of the list files: one list into a CSV file, and every list of a list file
// (.LST) beside it. The files are text in the data code page, every line ended by CR LF; a
// file holding a character the page cannot hold (a title of another interface language, a
// name) is UTF-8 with its byte-order mark instead. A list file in the code page whose bytes
// also form UTF-8 ends its header with the code page's column (CodePageColumnTitle).
#include <cstdint>
#include <string>
#include <vector>

#include "lists/csv_import.h"
#include "platform/cp_text.h"

namespace tz {

// Writes list k of the working tables to `path` (UTF-8): the header line, then the line of
// every record that gives one. A failure shows "ExportToFileError---k--path", and where the
// file could not be written the file and the system's reason (WriteFailureText) on a line of
// their own.
bool ExportToFile(int k, const std::string& path);
// The bytes of list k's file: the data code page, or UTF-8 with its mark.
std::string ListFileBytes(int k);

// The entries of the export-all: every list under its default file name.
std::vector<ListFileEntry> DefaultListFiles();
// Whether writing an export to `path` would replace a file of the user's: a file is there (a
// folder of that name is not replaced: the write fails and is said).
bool ExportReplacesFile(const std::string& path);
// The names of the files an export of `entries` with the list file `lstPath` would replace:
// the list file's own first, then the lists' in entry order (a folder of such a name is not
// replaced and not named).
std::vector<std::string> FilesReplacedByListExport(const std::string& lstPath,
                                                   const std::vector<ListFileEntry>& entries);
// Writes every entry's list into the folder of the list file `lstPath` under its name, then
// the list file naming exactly the lists written. When no list was written, no list file is
// written either (a file of that name stays as it was). The lists that failed are said in one
// list window with their files and reasons (as ExportToFile says one) under a heading naming
// the list file; a list file that could not be written is said with "ExportToFileListError",
// the file and the reason. True when every list and the list file were written.
bool ExportToFileList(const std::string& lstPath, const std::vector<ListFileEntry>& entries);

}  // namespace tz
