#pragma once
// The text syntax of the list files, as pure functions over the file's text: the line
// splitter, the reader of lines, the reader of items (the .cgi, .LST and seven-item DMR ID
// files) and the writer of one field. Nothing here shows a message or touches a table, so
// each reader can be driven by any bytes.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace tz {

inline constexpr int kMaxCsvFields = 300;
// A DMR ID line longer than this is the first line of a file whose records end in lone
// line feeds: the file is read item by item instead.
inline constexpr std::size_t kLongDmrIdLine = 10000;

// The cells of the last line split. The buffer is kept from line to line so that a long
// file reuses the same strings.
struct CsvSplit {
  std::array<std::string, kMaxCsvFields> Fields;
  int Count = 0;
  // Set by a DMR ID line longer than kLongDmrIdLine (the line is then not split); the
  // import reads it as its DMR ID list's seven-column mode and clears it.
  bool SevenColumnIdList = false;
  // The line had more than kMaxCsvFields cells: the first kMaxCsvFields are kept.
  bool Overflow = false;
};

// Cuts `line` (without its line end) into cells. A comma outside double quotes ends a cell;
// a double quote opens or closes quoting and is dropped, except that a quote after the
// opening one gives one quote ("a""b" inside quotes is a"b); cells keep their blanks, the
// last one loses its trailing blanks and whatever follows a NUL. A line always yields at
// least one cell. For list 15 a line longer than kLongDmrIdLine is not split and sets
// SevenColumnIdList.
void SplitCsvLine(std::string_view line, int listNo, CsvSplit& out);

// The lines of a file. A line ends at CR, at CR LF and, when `lfEndsLine`, at a lone LF;
// otherwise a lone LF stays in the line. The last line needs no line end.
class CsvLineReader {
 public:
  CsvLineReader(std::string_view text, bool lfEndsLine) : text_(text), lf_(lfEndsLine) {}
  // The next line without its end; false at the end of the text.
  bool Next(std::string_view& line);
  bool AtEnd() const { return pos_ >= text_.size(); }

 private:
  std::string_view text_;
  bool lf_;
  std::size_t pos_ = 0;
};

// The items of a file read item by item: items are separated by commas and by line ends
// (CR or CR LF; a lone LF stays in the item); blanks around an unquoted item are dropped;
// an item in double quotes loses them and may hold commas and line ends, and what stands
// after its closing quote up to the separator is kept after it.
class CsvItemReader {
 public:
  explicit CsvItemReader(std::string_view text) : text_(text) {}
  // The next item; false when the text has ended (reading past its end).
  bool Next(std::string& item);
  bool AtEnd() const { return pos_ >= text_.size(); }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Appends one field as the writers write it: in double quotes, a quote inside doubled, so
// that SplitCsvLine reads the text back unchanged.
void AppendCsvField(std::string& line, std::string_view text);

}  // namespace tz
