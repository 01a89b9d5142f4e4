#pragma once
// The text syntax of the list files, as pure functions over the file's text: the character
// code of a file a user brings, the line splitter, the reader of lines, the reader of items
// (the .cgi and .LST files) and the writer of one field. Nothing here shows a message or
// touches a table, so each reader can be driven by any bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tz {

inline constexpr int kMaxCsvFields = 300;

// How a list file's bytes are to be read: judged from the bytes, or as the user chose.
enum class ListFileCode : std::uint8_t { Judge, Utf8, DataCodePage };

// The text of a list file, in UTF-8. A file that starts with the UTF-8 byte-order mark is
// UTF-8 (what spreadsheets write as "CSV UTF-8"; the mark is dropped); a file that is not
// valid UTF-8, or that holds no byte above 127, is in the data code page, as our own exports
// are, and is converted (a file of plain ASCII is the same in every code). A file valid both
// ways (short texts of GBK often are) is read the way that gives plausible text: characters
// of one script, each word's letters cased as words are, no rare GBK character; where both
// readings are equally plausible, the one whose text the data code page holds, and where
// that too is the same the file is Ambiguous and the caller asks. A file that starts with a
// UTF-16 byte-order mark is not read (Utf16).
struct ListFileText {
  std::string_view Text;  // the file's bytes, or Converted
  std::string Converted;  // the conversion, when one was needed
  bool Utf8 = false;      // the file was read as UTF-8 (a mark, or bytes above 127 forming UTF-8)
  bool Utf16 = false;     // the file starts with a UTF-16 byte-order mark: Text is empty
  // Valid both ways and as plausible either way: read as UTF-8 until the user chooses.
  bool Ambiguous = false;
  // Where a byte of a file in the data code page begins a two-byte character that the next
  // byte cannot end (the conversion would take a comma or a quote into that character):
  // its place in the file's bytes; npos when every character is whole.
  std::size_t BrokenCharacter = std::string_view::npos;
  ListFileText() = default;
  ListFileText(const ListFileText&) = delete;
  ListFileText& operator=(const ListFileText&) = delete;
};
// `bytes` must outlive the result when no conversion was needed.
void DecodeListFile(std::string_view bytes, ListFileText& out, ListFileCode code = ListFileCode::Judge);
// The title (UTF-8) of the column our export adds to a file in the data code page whose
// bytes also form UTF-8, which no reading of the bytes alone can tell from a UTF-8 file: it
// names the file's character code in letters of that code page whose bytes form no UTF-8,
// so that every reader that takes valid UTF-8 as UTF-8, ours among them, reads the file in
// the code page. It names no column of any list, so a reader that maps the header by title
// passes it by. Empty for a code page without one.
std::string_view CodePageColumnTitle(int codePage);
// Whether a header title (UTF-8, cleaned) is that column's, of any code page: the column is
// ours, whatever code page the file was read in, and is no column the user put there.
bool IsCodePageColumnTitle(std::string_view title);
// How implausible a text (UTF-8) looks as a reading of a file: one for each character that
// no text holds (a control, a private-use or replacement character), each neighbour of
// another script within a word (a Cyrillic letter beside a sign, a Latin letter beside a
// Greek one) and each lower-case letter followed by a capital within a word of a cased script.
// An ASCII letter goes with Latin and CJK letters; a CJK character between two ASCII letters
// counts too (a UTF-8 letter read as GBK).
std::size_t MisreadMarks(std::string_view utf8);
// The place of the first byte above 127; the size when there is none.
std::size_t FirstHighByte(std::string_view bytes);
// The two-byte characters of `bytes` (code page 936) outside the common GB2312 rows: rare in
// text written in GBK, frequent in UTF-8 read as GBK.
std::size_t RareGbkCharacters(std::string_view bytes);
// The place of the first byte of `bytes` (data code page) that begins a two-byte character
// the byte after it cannot end; npos when there is none.
std::size_t FirstBrokenCharacter(std::string_view bytes);

// The cells of the last line split. A cell is a view into the line where its text stands
// there whole (a plain cell, or a quoted one without doubled quotes); otherwise it is built
// in the split's own buffer, which is kept from line to line so that a long file reuses the
// same strings. The line must outlive the cells.
struct CsvSplit {
  std::array<std::string_view, kMaxCsvFields> Fields;
  int Count = 0;
  // The line had kMaxCsvFields cells or more: the first kMaxCsvFields are kept. A list
  // line has at most kMaxCsvFields - 1 cells.
  bool Overflow = false;
  // The text ended inside the quotes of the last cell: a well-formed file closes every quote,
  // so the file was cut short there.
  bool OpenAtEnd = false;
  // Makes cell i a copy of `text` held by the split.
  void SetCell(std::size_t i, std::string_view text) {
    Own[i].assign(text);
    Fields[i] = Own[i];
  }
  std::array<std::string, kMaxCsvFields> Own;
};

// Cuts `line` (without its line end) into cells. A comma outside double quotes ends a cell;
// a double quote opens or closes quoting and is dropped, except that a quote after the
// opening one gives one quote ("a""b" inside quotes is a"b). Blanks (spaces and tabs) outside
// quotes at a cell's ends are the file's layout, never the cell's text: a hand-written
// `1, Channel 1,` gives "Channel 1", and `1," Channel 1",` gives " Channel 1" (as
// CsvItemReader reads the item files). A line always yields at least one cell.
void SplitCsvLine(std::string_view line, CsvSplit& out);

// The lines of a file. A line ends at CR LF, at CR and at LF, whichever the file uses; a
// line end inside a quoted cell (the quoting SplitCsvLine sees) belongs to the cell, as
// spreadsheets write a cell of several lines. The last line needs no line end.
class CsvLineReader {
 public:
  explicit CsvLineReader(std::string_view text) : text_(text) {}
  // The next line without its end; false at the end of the text.
  bool Next(std::string_view& line) { return Next(line, nullptr); }
  // The same, and the line cut into `cells` as SplitCsvLine cuts it, in the same pass over
  // its bytes.
  bool Next(std::string_view& line, CsvSplit& cells) { return Next(line, &cells); }
  bool AtEnd() const { return pos_ >= text_.size(); }
  // The number (from 1) of the file line on which the last line returned starts.
  std::int64_t LineNumber() const { return lineNo_; }

 private:
  bool Next(std::string_view& line, CsvSplit* cells);
  std::string_view text_;
  std::size_t pos_ = 0;
  std::int64_t lineNo_ = 0;
  std::int64_t nextLineNo_ = 1;
};

// The items of a file read item by item: items are separated by commas and by line ends
// (CR LF, CR or LF); blanks around an unquoted item are dropped; an item in double quotes
// loses them and may hold commas and line ends, and what stands after its closing quote up
// to the separator is kept after it.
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

// The title a header cell gives, cleaned as TrimNull cleans it. A cell that is itself a
// quoted field ("TX Freq."0: an older title whose number stood after its closing quote,
// which a spreadsheet keeps as part of the text and saves quoted again) gives that field's
// text, as the splitter reads the title where it stands unchanged.
std::string HeaderCellTitle(std::string_view cell);

// Appends one field as the writers write it: in double quotes, a quote inside doubled, so
// that SplitCsvLine reads the text back unchanged.
void AppendCsvField(std::string& line, std::string_view text);

}  // namespace tz
