#pragma once
// The writers of the list files: one list into a CSV file, and every list of a list file
// (.LST) beside it. The files are text in the data code page, every line ended by CR LF; a
// file holding a character the page cannot hold (a title of another interface language, a
// name) is UTF-8 with its byte-order mark instead.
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
// Writes the list file `lstPath` naming `entries`, then every entry's list into the folder
// of the list file under its name. A failure of the list file shows
// "ExportToFileListError" with the file and the reason, and writes no list.
bool ExportToFileList(const std::string& lstPath, const std::vector<ListFileEntry>& entries);

}  // namespace tz
