#include "lists/csv_import.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <system_error>

#include "core/lang.h"
#include "core/list_desc.h"
#include "core/model_identity.h"
#include "core/progress.h"
#include "core/value_place.h"
#include "lists/csv_apply.h"
#include "lists/csv_list.h"
#include "lists/csv_list_parts.h"
#include "lists/import_conflicts.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"
#include "platform/prompt.h"

namespace tz {
namespace {

enum class Outcome { Ok, Stopped, Failed };

// The first line of every refusal: the text the program has always shown. A file refused
// as a whole says "Error"; one whose reading failed on a line says "Errorr".
constexpr const char* kRefused = "ImportFromFileError---";
constexpr const char* kReadFailed = "ImportFromFileErrorr---";

// Language texts of the second line.
constexpr std::int32_t kWhereLine = 99400;   // %1 list, %2 file, %3 line, %4 reason
constexpr std::int32_t kWhereFile = 99401;   // %1 list, %2 file, %3 reason
constexpr std::int32_t kEmpty = 99402;
constexpr std::int32_t kTooWide = 99403;
constexpr std::int32_t kNoColumn = 99404;
constexpr std::int32_t kLacksColumn = 99405;  // %1 titles
constexpr std::int32_t kTooLarge = 99413;     // %1 bytes, %2 limit
constexpr std::int32_t kNoMemory = 99414;
constexpr std::int32_t kUnreadable = 99415;
constexpr std::int32_t kTooMany = 99416;      // %1 limit
constexpr std::int32_t kTooLong = 99417;      // %1 limit
constexpr std::int32_t kNoSuchList = 99425;   // %1 file, %2 list number
constexpr std::int32_t kSameRecord = 99428;   // %1 earlier line, %2 this line, %3 record number
constexpr std::int32_t kOtherMode = 99429;    // %1 titles
constexpr std::int32_t kSameNameFile = 99432; // %1 titles
constexpr std::int32_t kCutShort = 99433;     // %1 column, %2 title
constexpr std::int32_t kBrokenCharacter = 99435;  // %1 byte, %2 place in the line, %3 code page
constexpr std::int32_t kOutsideBand = 99438;  // %1 column, %2 title, %3 cell, %4 the bands
constexpr std::int32_t kUtf16 = 99442;
constexpr std::int32_t kSameContact = 99443;  // %1 list, %2 file, %3 earlier line, %4 this line, %5 radio ID, %6 call type
constexpr std::int32_t kNothingImported = 99444;
constexpr std::int32_t kTwoReadings = 99445;  // %1 list, %2 file, %3 code page, %4 line
constexpr std::int32_t kAsUtf8 = 99446;       // %1 the line read as UTF-8
constexpr std::int32_t kAsCodePage = 99447;   // %1 code page, %2 the line read in it
constexpr std::int32_t kWhichReading = 99448; // %1 code page
// A text of a file taken in the radio's form: %1 file, %2 line, %3 column, %4 its title, %5
// the text in the file, %6 the text taken.
constexpr std::int32_t kTakenTextLine = 99696;
constexpr std::int32_t kDuplicateRecords = 99697;

// The language text of `key` with %1, %2, ... replaced by `args` in order.
std::string Fill(std::int32_t key, std::initializer_list<std::string> args) {
  std::string t = GetLangText(key);
  int n = 1;
  for (const std::string& a : args) {
    const std::string mark = "%" + std::to_string(n++);
    for (std::size_t at = t.find(mark); at != std::string::npos; at = t.find(mark, at + a.size())) t.replace(at, mark.size(), a);
  }
  return t;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Shows a refusal of list k's file and leaves the list unapplied: the program's message
// first, then on a line of its own the list, the file, the line (0: the file as a whole)
// and the reason.
bool Refuse(const char* first, int k, const std::string& path, std::int64_t line, const std::string& reason) {
  std::string text = std::string(first) + std::to_string(k) + "--" + path;
  if (IsListNo(k)) {
    Import().ListHeaderOK[static_cast<std::size_t>(k)] = false;
    Import().ListFailed[static_cast<std::size_t>(k)] = true;
    const std::string list = ListCaption(k);
    text += "\r\n" + (line > 0 ? Fill(kWhereLine, {list, FileName(path), std::to_string(line), reason})
                               : Fill(kWhereFile, {list, FileName(path), reason}));
  } else {
    text += "\r\n" + Fill(kNoSuchList, {FileName(path), std::to_string(k)});
  }
  MsgBox(text);
  return true;
}

// TrimNull without a copy.
std::string_view Cleaned(std::string_view s) { return TrimNullView(s); }

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Progress of one file: one step per record read, within the file's part. The part ends
// by itself when its steps are used up; otherwise the file ends it, however it ends.
struct FileProgress {
  explicit FileProgress(std::int32_t l) : limit(l) {}
  ~FileProgress() {
    if (limit > 0 && steps < limit) NextProgressPart();
  }
  FileProgress(const FileProgress&) = delete;
  FileProgress& operator=(const FileProgress&) = delete;
  void Step() {
    if (steps < limit) StepProgress();
    ++steps;
  }
  std::int32_t limit;
  std::int32_t steps = 0;
};

// Why a line was refused: the column (0-based) and why its cell could not be taken, or the
// earlier line that gave the same record number.
struct CellRefusal {
  int Column = 0;
  ValueError Error = ValueError::None;
  bool RecordNumber = false;  // the cell is the record number
  std::int64_t EarlierLine = 0;
  std::int64_t Line = 0;
  std::int32_t Record = 0;
};

// The bands a receive frequency of list k lies in, as the refusal names them: the FM band of
// the FM channels, the air band of the AM channels, else the receive bands of the codeplug's
// band mode ("400-480 MHz, 136-174 MHz").
std::string ReceiveBandsText(int k) {
  const ModelIdentity& m = Model();
  const auto range = [](double lo, double hi) { return DoubleText(lo) + "-" + DoubleText(hi) + " MHz"; };
  if (k == kListFmChannels) return range(m.FmBandLow, m.FmBandHigh);
  if (k == kListAmChannels) return range(m.AirBandLow, m.AirBandHigh);
  std::string text;
  for (std::size_t b = 0; b < std::size(m.BandRxLow); ++b) {
    if (m.BandRxLow[b] == 0 && m.BandRxHigh[b] == 0) continue;
    if (!text.empty()) text += ", ";
    text += range(m.BandRxLow[b], m.BandRxHigh[b]);
  }
  return text;
}

// The reason of a refused cell, naming its column by number and by the title the file gives it.
std::string CellReason(int k, const CellRefusal& r) {
  const ImportState& st = Import();
  const std::size_t c = static_cast<std::size_t>(r.Column);
  const std::string cell(Cleaned(c < static_cast<std::size_t>(st.Split.Count) ? st.Split.Fields[c] : std::string_view()));
  const std::string title = c < st.HeaderCells.size() ? HeaderCellTitle(st.HeaderCells[c]) : std::string();
  const std::string column = std::to_string(r.Column + 1);
  if (r.EarlierLine > 0)
    return Fill(kSameRecord, {std::to_string(r.EarlierLine), std::to_string(r.Line), std::to_string(r.Record)});
  if (r.RecordNumber && r.Error == ValueError::OutOfRange)
    return Fill(99412, {column, title, cell, std::to_string(ListMaxCount(k))});
  switch (r.Error) {
    case ValueError::NotANumber: return Fill(99406, {column, title, cell});
    case ValueError::OutOfRange: return Fill(99407, {column, title, cell});
    case ValueError::NoSuchText: return Fill(99408, {column, title, cell});
    case ValueError::TooLong: return Fill(99410, {column, title, cell});
    case ValueError::NotInCodePage: return Fill(99411, {column, title, cell, std::to_string(DataCodePage())});
    case ValueError::ControlCharacter: return Fill(99426, {column, title});
    case ValueError::Missing: return Fill(99427, {column, title});
    case ValueError::DoubleByte: return Fill(99434, {column, title, cell});
    case ValueError::OutsideBand: return Fill(kOutsideBand, {column, title, cell, ReceiveBandsText(k)});
    case ValueError::BadForm:
    case ValueError::None: break;
  }
  return Fill(99409, {column, title, cell});
}

// The message of a contact that repeats the radio ID and call type of an earlier one, which
// stops the whole import: the program's first line, then the list, the file, both lines, the
// radio ID and the call type, and that nothing was imported.
std::string SameContactText(int k, const std::string& path, std::int32_t otherRecord, std::int64_t lineNo,
                            std::int32_t recordNo) {
  const ImportState& st = Import();
  const std::vector<std::int64_t>& lines = st.RecordLines[static_cast<std::size_t>(k)];
  const auto lineOf = [&](std::int32_t r) {
    return r >= 0 && static_cast<std::size_t>(r) < lines.size() ? lines[static_cast<std::size_t>(r)] : 0;
  };
  const CsvListPart* part = CsvListOf(k);
  const auto* contacts = dynamic_cast<const CsvRecordsPart<Contacts>*>(part);
  std::string id, type;
  if (contacts && recordNo >= 1 && static_cast<std::size_t>(recordNo) <= contacts->Temp().size()) {
    const Contacts& c = contacts->Temp()[static_cast<std::size_t>(recordNo - 1)];
    id = NumberText(c.Code);
    type = GetLangText(c.Call_Type == 1 ? 20551 : c.Call_Type == 2 ? 20552 : 20550);
  }
  return ConflictTitle(1) + "\r\n" +
         Fill(kSameContact, {ListCaption(k), FileName(path), std::to_string(lineOf(otherRecord)),
                             std::to_string(lineNo > 0 ? lineNo : lineOf(recordNo)), id, type}) +
         "\r\n" + GetLangText(kNothingImported);
}

// The record number of the current line: the first record-number cell when it holds one,
// else the line counter. A cell that names no record of the list refuses the line.
bool LineRecordNumber(int k, const CsvListPart& part, int count, std::int32_t lineCounter, std::int32_t& recordNo,
                      CellRefusal& refusal) {
  const ImportState& st = Import();
  recordNo = lineCounter;
  for (int i = 0; i < count; ++i) {
    if (st.ColumnMap[static_cast<std::size_t>(i)] != 0) continue;
    const std::string_view cell = Cleaned(st.Split.Fields[static_cast<std::size_t>(i)]);
    if (cell.empty()) break;  // a line without its number takes the line's
    const std::int32_t r = ReadRecordNumber(k, cell);
    if (r < 1 || !part.NamesRecord(r)) {
      refusal.Column = i;
      refusal.RecordNumber = true;
      refusal.Error = TryValueOfText(cell) ? ValueError::OutOfRange : ValueError::NotANumber;
      return false;
    }
    recordNo = r;
    break;
  }
  if (!part.NamesRecord(recordNo)) {
    refusal.RecordNumber = true;
    refusal.Error = ValueError::OutOfRange;
    return false;
  }
  return true;
}

// Points RecordTextValue's notes of texts taken in the radio's form at `into` while it stands
// (or until Stop).
class NotingTakenTexts {
 public:
  explicit NotingTakenTexts(std::vector<TakenRecordText>& into) { CellTextsTakenInto() = &into; }
  ~NotingTakenTexts() { Stop(); }
  NotingTakenTexts(const NotingTakenTexts&) = delete;
  NotingTakenTexts& operator=(const NotingTakenTexts&) = delete;
  void Stop() const { CellTextsTakenInto() = nullptr; }
};

// The title of list k's column of `field`, in the current language.
std::string FieldTitle(const CsvListPart& part, std::int16_t field) {
  for (std::size_t i = 0; i < part.ColumnCount(); ++i)
    if (part.Header(i).Field == field) return ColumnTitle(part.Header(i));
  return std::to_string(field);
}

// Lists the texts the cells of line `lineNo` gave that were taken in the radio's form, each
// with the column whose cell held it (found by where the text lay) and that column's title.
void NoteTakenTexts(int k, const std::string& path, std::int64_t lineNo, int count,
                    const std::vector<TakenRecordText>& taken) {
  ImportState& st = Import();
  const CsvListPart* part = CsvListOf(k);
  for (const TakenRecordText& t : taken) {
    int column = -1;
    for (int i = 0; i < count && column < 0; ++i) {
      const std::string_view cell = st.Split.Fields[static_cast<std::size_t>(i)];
      if (t.Given.data() >= cell.data() && t.Given.data() < cell.data() + cell.size()) column = i;
    }
    std::string title;
    if (column >= 0) {
      const auto c = static_cast<std::size_t>(column);
      title = c < st.HeaderCells.size() ? HeaderCellTitle(st.HeaderCells[c])
                                        : FieldTitle(*part, st.ColumnMap[c]);
    }
    st.TakenTexts.push_back(
        {static_cast<std::int16_t>(k),
         Fill(kTakenTextLine, {FileName(path), std::to_string(lineNo), column >= 0 ? std::to_string(column + 1) : "?",
                               title, ToUtf8(t.From), ToUtf8(t.To)})});
  }
}

// One record from the cells in the split buffer.
// `held`: the line holds its record's place (false for a line a closing-up list drops).
// `trial`: the list is full and the line is read only to learn whether it would take a
// place (a closing-up list): it is read into the last place, which it leaves as it found it
// when it takes none (and when it takes one the file is refused as one record too many).
// `line`: the line the cells were split from (empty for a .cgi record, whose items lose their
// quotes).
Outcome ImportRecordFields(int k, const std::string& path, std::int32_t lineCounter, std::int64_t lineNo,
                           std::string_view line, CellRefusal& refusal, bool& held, bool trial) {
  ImportState& st = Import();
  CsvListPart* part = CsvListOf(k);
  held = true;
  if (!part) return Outcome::Ok;
  const int count = std::min(st.Split.Count, static_cast<int>(st.ColumnMap.size()));
  std::int32_t recordNo = 0;
  if (!LineRecordNumber(k, *part, count, lineCounter, recordNo, refusal)) return Outcome::Failed;
  // A record given twice: neither line is taken for the other.
  std::vector<std::int64_t>& lines = st.RecordLines[static_cast<std::size_t>(k)];
  if (!trial && static_cast<std::size_t>(recordNo) < lines.size() && lines[static_cast<std::size_t>(recordNo)] > 0) {
    refusal.EarlierLine = lines[static_cast<std::size_t>(recordNo)];
    refusal.Line = lineNo;
    refusal.Record = recordNo;
    return Outcome::Failed;
  }
  part->KeepRecord(recordNo);
  // The texts the cells give in the radio's form are noted while the line's cells are read
  // and listed once the line holds its record.
  std::vector<TakenRecordText> taken;
  const NotingTakenTexts noting(taken);
  // The line's own name is asked whether the file quoted it (CellQuotedAtEnds).
  struct LineShown {
    CsvListPart* Part;
    ~LineShown() { Part->SetLine({}, nullptr); }
  } shown{part};
  part->SetLine(line, &st.Split);
  if (const ValueError e = part->ParseCells(recordNo, st.ColumnMap.data(), st.Split.Fields.data(), count, refusal.Column);
      e != ValueError::None) {
    refusal.Error = e;
    return Outcome::Failed;
  }
  std::int16_t endField = -1;
  if (const ValueError e = part->FinishRecord(recordNo, endField); e != ValueError::None) {
    const auto at = std::find(st.ColumnMap.begin(), st.ColumnMap.end(), endField);
    refusal.Column = static_cast<int>(at - st.ColumnMap.begin());
    refusal.Error = e;
    return Outcome::Failed;
  }
  if (part->DropUnusedRecord(recordNo)) {
    held = false;
    return Outcome::Ok;
  }
  if (trial) return Outcome::Ok;
  noting.Stop();
  if (!taken.empty()) NoteTakenTexts(k, path, lineNo, count, taken);
  if (const auto at = static_cast<std::size_t>(recordNo); at >= lines.size()) {
    // A page of lines at a time within the reserved room: a file of many records resizes
    // once per page, not once per record.
    constexpr std::size_t kPageOfLines = 4096 / sizeof(std::int64_t);
    const std::size_t room = std::max(lines.capacity(), at + 1);
    lines.resize(std::min(room, std::max(at + 1, lines.size() + kPageOfLines)), 0);
  }
  lines[static_cast<std::size_t>(recordNo)] = lineNo;
  // What the line says is compared, at the apply, with what our export says of the record it
  // names again.
  if (part->KeepsLines()) part->KeepLine(recordNo, st.Split.Fields.data(), count);
  if (k == kListDmrIds) return Outcome::Ok;
  for (const ImportConflict& c : part->RecordConflicts(recordNo)) {
    AddConflictLine(ConflictLineText(c.Kind, k, recordNo, c.Other, c.Text));
    if (c.Kind == 1) {
      if (st.ConflictStopShown) continue;
      MsgBox(SameContactText(k, path, c.Other + 1, lineNo, recordNo));
      st.ConflictStopShown = true;
      return Outcome::Stopped;
    }
    switch (AnswerDuplicateName(DuplicateRecordsText(k, recordNo, c.Other + 1, c.Text))) {
      case DuplicateAnswer::Stop:
        return Outcome::Stopped;
      case DuplicateAnswer::Rename:
        part->RenameRecord(recordNo, MakeUniqueName(k, c.Text));
        break;
      case DuplicateAnswer::Keep:
        break;
    }
  }
  return Outcome::Ok;
}

bool AllCellsEmpty(const CsvSplit& s) {
  for (int i = 0; i < s.Count; ++i)
    if (!s.Fields[static_cast<std::size_t>(i)].empty()) return false;
  return true;
}

// The reading of one file, from its text.
class FileReader {
 public:
  FileReader(int k, const std::string& path, CsvTextScope& texts)
      : k_(k), path_(path), texts_(texts), part_(CsvListOf(k)), limit_(ListMaxCount(k)), progress_(limit_) {}

  // Stopped when the user stopped the import, Failed when the file was refused (already
  // reported).
  Outcome ReadLines(std::string_view text) {
    CsvLineReader lines(text);
    std::string_view line;
    const std::int64_t longest = LongestListLine(k_);
    // Each line is cut into the split buffer as it is found.
    while (lines.Next(line, Import().Split)) {
      if (line.empty()) continue;
      const std::int64_t lineNo = lines.LineNumber();
      if (static_cast<std::int64_t>(line.size()) > longest)
        return Fail(kReadFailed, lineNo, Fill(kTooLong, {std::to_string(longest)}));
      // A file cut inside a quoted cell would give its last record a cut name or number.
      if (Import().Split.OpenAtEnd) return Fail(kReadFailed, lineNo, CutShortReason());
      line_ = line;
      const Outcome o = Record(lineNo);
      line_ = {};
      if (o != Outcome::Ok) return o;
    }
    return End();
  }

  // The .cgi reading: records end with "<br/>" inside an item; the first record is the
  // header.
  Outcome ReadCgi(std::string_view text) {
    CsvSplit& split = Import().Split;
    CsvItemReader items(text);
    std::string item;
    split.Count = 0;
    std::int64_t recordNo = 1;
    while (items.Next(item)) {
      const std::size_t br = item.find("<br/>");
      if (br == std::string::npos) {
        split.SetCell(static_cast<std::size_t>(split.Count++), item);
        if (split.Count == kMaxCsvFields) return Fail(kReadFailed, recordNo, GetLangText(kTooWide));
        continue;
      }
      split.SetCell(static_cast<std::size_t>(split.Count++), std::string_view(item).substr(0, br));
      split.Overflow = split.Count >= kMaxCsvFields;
      const Outcome o = Record(recordNo);
      if (o != Outcome::Ok) return o;
      std::string_view rest = std::string_view(item).substr(br + 5);
      rest = rest.substr(0, rest.find("<br/>"));
      split.SetCell(0, rest);
      split.Count = 1;
      ++recordNo;
    }
    return End();
  }

 private:
  // The reason of a file that ends inside the quotes of the last cell split: its column by
  // number and title (the cell itself on the header line).
  std::string CutShortReason() const {
    const ImportState& st = Import();
    const std::size_t c = static_cast<std::size_t>(st.Split.Count - 1);
    std::string_view title = st.Split.Fields[c];
    if (lineCounter_ > 0) title = c < st.HeaderCells.size() ? std::string_view(st.HeaderCells[c]) : std::string_view();
    return Fill(kCutShort, {std::to_string(c + 1), TrimNull(title)});
  }

  // One record (or the header) from the split buffer; `lineNo` is where it starts.
  Outcome Record(std::int64_t lineNo) {
    ImportState& st = Import();
    if (st.Split.Overflow) return Fail(kReadFailed, lineNo, GetLangText(kTooWide));
    if (lineCounter_ == 0) return Header(lineNo);
    // A row of empty cells holds a place only in a list whose records keep their places.
    bool held = !part_->ClosesUp();
    if (!AllCellsEmpty(st.Split)) {
      // Rows of empty cells past the last record (a spreadsheet's) are no records. In a list
      // that closes up only the cells tell whether a line takes a place: past the last one it
      // is read on trial, and refused only when it would take one.
      const bool full = lineCounter_ > limit_;
      const auto tooMany = [&] { return Fail(kReadFailed, lineNo, Fill(kTooMany, {std::to_string(limit_)})); };
      if (full && held) return tooMany();
      CellRefusal refusal;
      const Outcome o = ImportRecordFields(k_, path_, full ? limit_ : lineCounter_, lineNo, line_, refusal, held, full);
      if (o == Outcome::Failed) return Fail(kReadFailed, lineNo, CellReason(k_, refusal));
      if (o == Outcome::Stopped) return o;
      if (full && held) return tooMany();
    }
    progress_.Step();
    if (held) ++lineCounter_;
    return Outcome::Ok;
  }

  Outcome Header(std::int64_t lineNo) {
    ImportState& st = Import();
    const HeaderMatch m = MatchHeader(k_, st.Split.Fields.data(), st.Split.Count);
    st.HeaderCells.assign(st.Split.Fields.begin(), st.Split.Fields.begin() + st.Split.Count);
    // A DMR ID file without a header: a first line of seven cells starting with a radio ID.
    if (k_ == kListDmrIds && st.Split.Count == 7 && TryValueOfText(Cleaned(st.Split.Fields[0]))) {
      st.FixedDmrIdMode = true;
      st.ColumnMap.assign(7, 0);
      for (std::size_t i = 0; i < 7; ++i) st.ColumnMap[i] = static_cast<std::int16_t>(i + 1);
      st.HeaderCells.clear();
      Accept();
      return Record(lineNo);
    }
    if (m.Fields == 0) return Fail(kRefused, 0, GetLangText(kNoColumn));
    if (!m.Missing.empty()) {
      std::string titles;
      // Only columns of the same-name mode missing: a file written with the mode off.
      bool otherMode = true;
      for (std::size_t c : m.Missing) {
        if (!titles.empty()) titles += ", ";
        titles += "\"" + ColumnTitleIn(part_->Header(c), m.Language) + "\"";
        otherMode = otherMode && part_->Header(c).When == CsvWhen::SameName;
      }
      return Fail(kRefused, 0, Fill(otherMode ? kOtherMode : kLacksColumn, {titles}));
    }
    // The reverse: a file of the same-name mode without it. Its members would be found by
    // name alone, and channels of one name would become one member.
    std::string sameNameTitles;
    for (std::size_t c = 0; c < part_->ColumnCount(); ++c) {
      const CsvHeader& h = part_->Header(c);
      if (!h.Needed || h.When != CsvWhen::SameName || ColumnPresent(h)) continue;
      if (std::find(m.Map.begin(), m.Map.end(), h.Field) == m.Map.end()) continue;
      if (!sameNameTitles.empty()) sameNameTitles += ", ";
      sameNameTitles += "\"" + ColumnTitleIn(h, m.Language) + "\"";
    }
    if (!sameNameTitles.empty()) return Fail(kRefused, 0, Fill(kSameNameFile, {sameNameTitles}));
    st.ColumnMap = m.Map;
    // Cells whose titles name no column are not read: the user is told which. The column of
    // the code page our export adds is ours, and said nothing of.
    std::vector<std::string> unknown;
    for (std::size_t i : m.Unknown)
      if (std::string title = HeaderCellTitle(st.HeaderCells[i]); !IsCodePageColumnTitle(title))
        unknown.push_back(std::move(title));
    texts_.SetLanguage(m.Language);
    part_->SetFileLanguage(m.Language);
    part_->SetHeaderLayout(m.ExtraTitles);
    Accept();
    if (!unknown.empty()) st.UnknownColumns.push_back({static_cast<std::int16_t>(k_), FileName(path_), std::move(unknown)});
    return Outcome::Ok;
  }

  void Accept() {
    ImportState& st = Import();
    st.ListHeaderOK[static_cast<std::size_t>(k_)] = true;
    part_->InitListTempIfRead();
    // What the file carries of a record: a record it names again keeps the rest.
    part_->SetFileFields(st.ColumnMap);
    // The line of each record read: a record given twice is refused, and the message about
    // names not found names the line. Its room is reserved for the whole list and filled up to
    // the last record read, so a file of a few records costs their pages only.
    std::vector<std::int64_t>& lines = st.RecordLines[static_cast<std::size_t>(k_)];
    lines.clear();
    lines.reserve(static_cast<std::size_t>(limit_) + 1);
    // An earlier file of the list in this import is replaced, with what was said of it.
    std::erase_if(st.UnknownColumns, [this](const UnknownColumnsOfFile& u) { return u.ListNo == k_; });
    std::erase_if(st.TakenTexts, [this](const TakenTextOfFile& t) { return t.ListNo == k_; });
    lineCounter_ = 1;
  }

  Outcome End() {
    if (lineCounter_ == 0) return Fail(kRefused, 0, GetLangText(kEmpty));
    return Outcome::Ok;
  }

  Outcome Fail(const char* first, std::int64_t lineNo, const std::string& reason) {
    Refuse(first, k_, path_, lineNo, reason);
    return Outcome::Failed;
  }

  int k_;
  const std::string& path_;
  CsvTextScope& texts_;
  CsvListPart* part_;
  std::int32_t limit_;
  FileProgress progress_;
  // 0 before the header, then the record number the next line takes when it has none of
  // its own (the number of the next line, but in a list that closes up)
  std::int32_t lineCounter_ = 0;
  std::string_view line_;  // the line whose record is read
};

// The file line (from 1) that holds byte `at`, and where that line starts.
std::int64_t LineOfByte(std::string_view bytes, std::size_t at, std::size_t& lineStart) {
  std::int64_t line = 1;
  lineStart = 0;
  for (std::size_t i = 0; i < at; ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    if (bytes[i] == '\r' && i + 1 < at && bytes[i + 1] == '\n') ++i;
    ++line;
    lineStart = i + 1;
  }
  return line;
}

// A file in the data code page with a byte that begins a two-byte character no byte ends:
// converted, the character would take the comma or quote after it, and the line would be
// refused for a reason it does not have. The byte is named with its line and place.
bool BrokenCharacterRefusal(int k, std::string_view bytes, std::size_t at, const std::string& path) {
  std::size_t lineStart = 0;
  const std::int64_t line = LineOfByte(bytes, at, lineStart);
  // The place counts the characters before it, a two-byte character as one.
  std::int64_t place = 1;
  for (std::size_t i = lineStart; i < at; ++i, ++place)
    if (IsLeadByte(static_cast<unsigned char>(bytes[i]))) ++i;
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(bytes[at])));
  return Refuse(kReadFailed, k, path, line,
                Fill(kBrokenCharacter, {hex, std::to_string(place), std::to_string(DataCodePage())}));
}

// A file valid both as UTF-8 and in the data code page whose two readings are as plausible:
// the user is shown the first line that differs, read both ways, and chooses (Yes UTF-8, No
// the data code page, Cancel neither).
Answer AskFileCode(int k, std::string_view bytes, const std::string& path) {
  const std::size_t high = FirstHighByte(bytes);
  std::size_t lineStart = 0;
  const std::int64_t line = LineOfByte(bytes, high, lineStart);
  std::size_t lineEnd = bytes.find_first_of("\r\n", high);
  if (lineEnd == std::string_view::npos) lineEnd = bytes.size();
  // A long line is shown from a little before its first byte above 127 (the bytes before
  // that one are ASCII, the same in both readings) and cut after some more.
  constexpr std::size_t kBefore = 40, kShown = 120;
  const std::size_t from = high - lineStart > kBefore ? high - kBefore : lineStart;
  std::string_view raw = bytes.substr(from, lineEnd - from);
  // Cut where neither reading splits a character.
  for (std::size_t n = kShown; raw.size() > n;) {
    const std::string_view cut = CutBytes(CutUtf8(raw, n), n);
    if (cut.size() == CutUtf8(cut, cut.size()).size()) {
      raw = cut;
      break;
    }
    n = cut.size();
  }
  const std::string cp = std::to_string(DataCodePage());
  const std::string text = Fill(kTwoReadings, {ListCaption(k), FileName(path), cp, std::to_string(line)}) + "\r\n" +
                           Fill(kAsUtf8, {std::string(raw)}) + "\r\n" +
                           Fill(kAsCodePage, {cp, ToUtf8(CpView::OfBytes(raw))}) + "\r\n" +
                           Fill(kWhichReading, {cp});
  return MsgBox(text, Buttons::YesNoCancel, Icon::Question);
}

bool ReadText(int k, std::string_view bytes, const std::string& path) {
  if (!IsListNo(k) || !CsvListOf(k)) return Refuse(kRefused, k, path, 0, {});
  CsvTextScope texts;
  ImportState& st = Import();
  st.FixedDmrIdMode = false;
  st.ColumnMap.clear();
  st.HeaderCells.clear();
  ListFileText file;
  DecodeListFile(bytes, file);
  // A file left before it is read ends its part of the progress, as a read file does.
  const auto leave = [](bool result) {
    NextProgressPart();
    return result;
  };
  if (file.Utf16) return leave(Refuse(kRefused, k, path, 0, GetLangText(kUtf16)));
  if (file.Ambiguous) {
    switch (AskFileCode(k, bytes, path)) {
      case Answer::Yes:
        break;
      case Answer::No:
        DecodeListFile(bytes, file, ListFileCode::DataCodePage);
        break;
      default:
        // Left out of the import by the user's choice: not applied, and named as not imported.
        st.ListHeaderOK[static_cast<std::size_t>(k)] = false;
        st.ListFailed[static_cast<std::size_t>(k)] = true;
        return leave(true);
    }
  }
  if (file.BrokenCharacter != std::string_view::npos)
    return leave(BrokenCharacterRefusal(k, bytes, file.BrokenCharacter, path));
  st.FileNames[static_cast<std::size_t>(k)] = FileName(path);
  FileReader reader(k, path, texts);
  const Outcome o = EndsWith(path, ".cgi") ? reader.ReadCgi(file.Text) : reader.ReadLines(file.Text);
  st.FixedDmrIdMode = false;
  return o != Outcome::Stopped;
}

}  // namespace

ImportState& Import() {
  static ImportState state;
  return state;
}

DuplicateAnswer AnswerDuplicateName(const std::string& which) {
  ImportState& st = Import();
  if (!st.DuplicateAsked) {
    st.DuplicateAsked = true;
    // Each question names the records it asks about after its title.
    const auto question = [&](int kind) {
      if (which.empty()) return ConflictTitle(kind);
      return GetLangText(99008) + "\r\n" + which + "\r\n" + GetLangText(kind == 2 ? 99010 : 99009);
    };
    if (MsgBox(question(2), Buttons::YesNo) != Answer::Yes) return DuplicateAnswer::Stop;
    st.DuplicateChoice = MsgBox(question(3), Buttons::YesNo) == Answer::Yes ? 1 : 2;
  }
  return st.DuplicateChoice == 1 ? DuplicateAnswer::Rename : DuplicateAnswer::Keep;
}

std::string DuplicateRecordsText(int k, std::int32_t recordNo, std::int32_t otherNo, const std::string& held) {
  const ImportState& st = Import();
  if (!IsListNo(k)) return {};
  const std::vector<std::int64_t>& lines = st.RecordLines[static_cast<std::size_t>(k)];
  const CsvListPart* part = CsvListOf(k);
  const auto lineOf = [&](std::int32_t r) {
    return r >= 0 && static_cast<std::size_t>(r) < lines.size() ? lines[static_cast<std::size_t>(r)] : 0;
  };
  const auto written = [&](std::int32_t r) {
    const CpText* w = part && r >= 1 ? part->NameAsWritten(static_cast<std::size_t>(r - 1)) : nullptr;
    return w ? ToUtf8(*w) : held;
  };
  return Fill(kDuplicateRecords, {ListCaption(k), st.FileNames[static_cast<std::size_t>(k)], std::to_string(lineOf(otherNo)),
                                  written(otherNo), std::to_string(lineOf(recordNo)), written(recordNo), held});
}

void StartImport() {
  ImportState& st = Import();
  st.ConflictStopShown = false;
  st.DuplicateAsked = false;
  st.DuplicateChoice = 0;
  st.UnknownColumns.clear();
  st.TakenTexts.clear();
  for (std::string& f : st.FileNames) f.clear();
  ConflictList().clear();
  for (int k = 0; k < kListNoCount; ++k)
    if (CsvListPart* part = CsvListOf(k)) {
      part->MissingRefs().clear();
      part->TakenRefs().clear();
    }
}

void ResetImportState() {
  ImportState& st = Import();
  for (int k = 0; k < kListNoCount; ++k) {
    st.ListHeaderOK[static_cast<std::size_t>(k)] = false;
    st.ListFailed[static_cast<std::size_t>(k)] = false;
    st.RecordLines[static_cast<std::size_t>(k)].clear();
    if (CsvListPart* part = CsvListOf(k)) part->ResetForImport();
  }
  st.UnknownColumns.clear();
  st.TakenTexts.clear();
}

std::int32_t ReadRecordNumber(int k, std::string_view cell) {
  const std::string_view t = Cleaned(cell);
  // A hot key is named by its key (keys 1 to 18) or numbered as the list writes it.
  if (k == kListHotKeys)
    for (std::int32_t n = 1; n <= 18; ++n)
      if (t == CsvKeyNameText(n)) return n;
  if (const std::optional<std::int64_t> d = PlainDigitsValue(t)) return *d > ListMaxCount(k) ? -1 : static_cast<std::int32_t>(*d);
  const std::optional<double> v = TryValueOfText(t);
  if (!v || *v > ListMaxCount(k)) return -1;
  const double r = RoundHalfEven(*v);
  return r < INT32_MIN ? -1 : static_cast<std::int32_t>(r);
}

bool ImportFromText(int k, std::string_view bytes, const std::string& path) {
  try {
    return ReadText(k, bytes, path);
  } catch (const std::bad_alloc&) {
    return Refuse(kReadFailed, k, path, 0, GetLangText(kNoMemory));
  }
}

bool ImportFromFile(int k, const std::string& path) {
  if (!IsListNo(k) || !CsvListOf(k)) return Refuse(kRefused, k, path, 0, {});
  const auto unreadable = [&](std::int32_t key, const std::string& reason) {
    NextProgressPart();
    return Refuse(key == kUnreadable || key == kNoMemory ? kReadFailed : kRefused, k, path, 0, reason);
  };
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(path), ec);
  if (ec) return unreadable(kUnreadable, GetLangText(kUnreadable));
  // A file larger than the list can hold is refused before it is read.
  if (size > static_cast<std::uintmax_t>(ListFileByteLimit(k)))
    return unreadable(kTooLarge, Fill(kTooLarge, {std::to_string(size), std::to_string(ListFileByteLimit(k))}));
  // Read into pages of their own: a list file can be tens of megabytes, which a string would
  // zero-fill before the read.
  FileBytes bytes;
  try {
    if (!ReadWholeFile(std::filesystem::path(path), bytes)) return unreadable(kUnreadable, GetLangText(kUnreadable));
  } catch (const std::bad_alloc&) {
    return unreadable(kNoMemory, GetLangText(kNoMemory));
  }
  const std::span<const std::uint8_t> b = bytes.Bytes();
  return ImportFromText(k, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()), path);
}

bool ReadListFileEntries(std::string_view bytes, std::vector<ListFileEntry>& entries, bool& failed) {
  entries.clear();
  failed = false;
  ListFileText file;
  DecodeListFile(bytes, file);
  CsvItemReader items(file.Text);
  std::string item;
  if (!items.Next(item)) {
    failed = true;
    return false;
  }
  const std::optional<double> count = TryValueOfText(item);
  if (!count) {
    failed = true;
    return false;
  }
  if (*count < 1) return false;
  // The count is not trusted for allocation: entries are read while the file has them.
  const double wanted = RoundHalfEven(*count);
  while (static_cast<double>(entries.size()) < wanted) {
    ListFileEntry e;
    if (!items.Next(item)) break;
    const std::optional<double> no = TryValueOfText(item);
    if (!no || *no < INT16_MIN || *no > INT16_MAX) {
      failed = true;
      return false;
    }
    e.ListNo = static_cast<std::int16_t>(RoundHalfEven(*no));
    if (!items.Next(e.FileName)) break;
    entries.push_back(std::move(e));
  }
  if (static_cast<double>(entries.size()) < wanted) {
    failed = true;
    return false;
  }
  return true;
}

bool ImportFromFileList(const std::string& path) {
  ImportState& st = Import();
  std::string bytes;
  bool failed = false;
  if (!ReadWholeFile(std::filesystem::path(path), bytes))
    failed = true;
  else if (!ReadListFileEntries(bytes, st.ListFiles, failed) && !failed)
    return false;
  if (failed) {
    MsgBox("ImportFromFileListError");
    return false;
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  ResetProgress();
  for (const ListFileEntry& e : st.ListFiles) AddProgressPart(ListMaxCount(e.ListNo));
  ShowProgress(GetLangText(30603));
  for (const ListFileEntry& e : st.ListFiles) {
    std::filesystem::path file = std::filesystem::path(e.FileName);
    if (!file.has_parent_path()) file = folder / file;
    if (!ImportFromFile(e.ListNo, file.string())) {
      EndShow_Progress();
      return false;
    }
  }
  return true;
}

// ---- After the import.

namespace {

constexpr std::size_t kMissingShown = 20;

}  // namespace

std::string MissingReferencesText() {
  const ImportState& st = Import();
  std::vector<std::string> lines;
  std::size_t total = 0;
  for (int k = 0; k < kListNoCount; ++k) {
    CsvListPart* part = CsvListOf(k);
    if (!part) continue;
    const std::vector<std::int64_t>& fileLines = st.RecordLines[static_cast<std::size_t>(k)];
    const bool imported = st.ListHeaderOK[static_cast<std::size_t>(k)];
    for (const CsvListPart::MissingRef& m : part->MissingRefs()) {
      ++total;
      if (lines.size() >= kMissingShown) continue;
      const std::size_t r = static_cast<std::size_t>(m.RecordNo);
      const std::int64_t line = imported && r < fileLines.size() ? fileLines[r] : 0;
      // An entry no file line names is called as the grid calls it (the VFO channels too).
      const std::string entry = k == kListChannels ? RecordNumberText(ListKind::Channels, m.RecordNo, 0)
                                                   : std::to_string(m.RecordNo);
      lines.push_back(Fill(line > 0 ? 99419 : 99420, {ListCaption(k), line > 0 ? std::to_string(line) : entry,
                                                      FieldTitle(*part, m.Field), m.Name}));
    }
  }
  if (total == 0) return {};
  std::string text = GetLangText(99418);
  for (const std::string& l : lines) text += "\r\n" + l;
  if (total > lines.size()) text += "\r\n" + Fill(99421, {std::to_string(total - lines.size())});
  return text;
}

std::string UnknownColumnsText() {
  const ImportState& st = Import();
  std::string text;
  for (const UnknownColumnsOfFile& u : st.UnknownColumns) {
    if (!IsListNo(u.ListNo) || !st.ListHeaderOK[static_cast<std::size_t>(u.ListNo)]) continue;
    std::string titles;
    for (const std::string& t : u.Titles) {
      if (!titles.empty()) titles += ", ";
      titles += "\"" + t + "\"";
    }
    if (text.empty()) text = GetLangText(99430);
    text += "\r\n" + Fill(99431, {ListCaption(u.ListNo), u.File, titles});
  }
  return text;
}

std::vector<std::string> TakenTextLines() {
  const ImportState& st = Import();
  std::vector<std::string> lines;
  for (const TakenTextOfFile& t : st.TakenTexts)
    if (IsListNo(t.ListNo) && st.ListHeaderOK[static_cast<std::size_t>(t.ListNo)]) lines.push_back(t.Line);
  // The reference cells that named their records only in the radio's form of their names (no
  // line of the import wrote the name so): each with the record it took, by its name as held
  // and its place.
  const Codeplug& c = Live();
  for (int k = 0; k < kListNoCount; ++k) {
    CsvListPart* part = CsvListOf(k);
    if (!part || !st.ListHeaderOK[static_cast<std::size_t>(k)]) continue;
    const std::vector<std::int64_t>& fileLines = st.RecordLines[static_cast<std::size_t>(k)];
    for (const CsvListPart::TakenRef& t : part->TakenRefs()) {
      const auto r = static_cast<std::size_t>(t.RecordNo);
      const std::int64_t line = r < fileLines.size() ? fileLines[r] : 0;
      const std::int32_t column = part->ColumnOfField(t.Field);
      const CsvListPart* target = CsvListOf(FileListOf(t.List));
      std::string took = target ? target->RecordName(c, static_cast<std::size_t>(t.Slot)) : std::string();
      if (const std::optional<ValuePlace> place =
              target ? PlaceOf(c, target->RecordBytes(c, static_cast<std::size_t>(t.Slot))) : std::nullopt)
        took += " (" + PlaceText(*place) + ")";
      lines.push_back(Fill(kTakenTextLine, {st.FileNames[static_cast<std::size_t>(k)], std::to_string(line),
                                            column >= 0 ? std::to_string(column + 1) : "?", FieldTitle(*part, t.Field),
                                            t.Written, took}));
    }
  }
  return lines;
}

std::string ImportSummaryText(const std::vector<int>& chosen) {
  const ImportState& st = Import();
  std::string applied, refused;
  for (int k : chosen) {
    if (!IsListNo(k)) continue;
    std::string& names = st.ListHeaderOK[static_cast<std::size_t>(k)] ? applied : refused;
    if (!names.empty()) names += ", ";
    names += ListCaption(k);
  }
  if (applied.empty() || refused.empty()) return {};
  return GetLangText(99422) + "\r\n" + Fill(99423, {applied}) + "\r\n" + Fill(99424, {refused});
}

}  // namespace tz
