#include "lists/csv_import.h"

#include <algorithm>

#include "core/lang.h"
#include "core/lookups.h"
#include "core/old_group_list.h"
#include "core/progress.h"
#include "core/run_settings.h"
#include "lists/csv_list.h"
#include "lists/import_conflicts.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"
#include "platform/prompt.h"

namespace tz {
namespace {

enum class Outcome { Ok, Stopped, Failed };

std::string FileMessage(const char* what, int k, const std::string& path) {
  return std::string(what) + std::to_string(k) + "--" + path;
}

// A header refused or a list number that names no list: the file is skipped.
bool Refuse(int k, const std::string& path) {
  if (IsListNo(k)) {
    Import().ListHeaderOK[static_cast<std::size_t>(k)] = false;
    Import().ListFailed[static_cast<std::size_t>(k)] = true;
  }
  MsgBox(FileMessage("ImportFromFileError---", k, path));
  return true;
}

// A read that failed part-way: the list is reported and not applied.
bool ReadFailure(int k, const std::string& path) {
  Import().ListHeaderOK[static_cast<std::size_t>(k)] = false;
  Import().ListFailed[static_cast<std::size_t>(k)] = true;
  MsgBox(FileMessage("ImportFromFileErrorr---", k, path));
  return true;
}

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

// One record from the cells in the split buffer: its cells are stored, then the record as
// stored is checked against the records read before it.
Outcome ImportRecordFields(int k, std::int32_t lineNo) {
  ImportState& st = Import();
  CsvListPart* part = CsvListOf(k);
  const int count = std::min(st.Split.Count, static_cast<int>(st.ColumnMap.size()));
  std::int32_t recordNo = lineNo;
  for (int i = 0; i < count; ++i) {
    if (st.ColumnMap[static_cast<std::size_t>(i)] != 0) continue;
    const std::int32_t r = ReadRecordNumber(k, st.Split.Fields[static_cast<std::size_t>(i)]);
    if (r >= 0) recordNo = r;
    break;
  }
  if (!part) return Outcome::Ok;
  for (int i = 0; i < count; ++i) {
    const std::int16_t field = st.ColumnMap[static_cast<std::size_t>(i)];
    if (field > 0 && !part->ParseListLine(recordNo, field, st.Split.Fields[static_cast<std::size_t>(i)]))
      return Outcome::Failed;
  }
  part->EndRecord(recordNo);
  if (k == kListDmrIds) return Outcome::Ok;
  for (const ImportConflict& c : part->RecordConflicts(recordNo)) {
    AddConflictLine(ConflictLineText(c.Kind, k, recordNo, c.Other, c.Text));
    if (c.Kind == 1) {
      if (st.ConflictStopShown) continue;
      MsgBox(ConflictTitle(1));
      st.ConflictStopShown = true;
      return Outcome::Stopped;
    }
    switch (AnswerDuplicateName()) {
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

void ShowDataError(std::string_view line) {
  if (Import().Split.Overflow) MsgBox("Data Error," + std::string(line));
}

bool AllCellsEmpty(const CsvSplit& s) {
  for (int i = 0; i < s.Count; ++i)
    if (!s.Fields[static_cast<std::size_t>(i)].empty()) return false;
  return true;
}

Outcome ImportCsvLine(int k, std::int32_t lineNo, std::string_view line) {
  SplitCsvLine(line, k, Import().Split);
  ShowDataError(line);
  if (AllCellsEmpty(Import().Split)) return Outcome::Ok;
  return ImportRecordFields(k, lineNo);
}

Outcome ImportSevenItemRecord(int k, std::int32_t lineNo, const std::array<std::string, 7>& items) {
  if (std::all_of(items.begin(), items.end(), [](const std::string& s) { return s.empty(); })) return Outcome::Ok;
  CsvListPart* part = CsvListOf(k);
  if (!part) return Outcome::Ok;
  const std::vector<std::int16_t>& map = Import().ColumnMap;
  for (std::size_t i = 0; i < items.size() && i < map.size(); ++i)
    if (map[i] > 0 && !part->ParseListLine(lineNo, map[i], items[i])) return Outcome::Failed;
  return Outcome::Ok;
}

// The .cgi reading: records end with "<br/>" inside an item; the first record is the header.
// Stopped when the user stopped the import, Failed when the file was refused or failed
// (already reported).
Outcome ReadCgi(int k, std::string_view text, const std::string& path, std::int32_t limit, FileProgress& progress,
                std::int32_t& lineCounter) {
  ImportState& st = Import();
  CsvItemReader items(text);
  std::string item;
  st.Split.Count = 0;
  while (!items.AtEnd() && lineCounter <= limit && st.Split.Count <= kMaxCsvFields - 1 && !st.Split.SevenColumnIdList) {
    items.Next(item);
    const std::size_t br = item.find("<br/>");
    if (br == std::string::npos) {
      st.Split.Fields[static_cast<std::size_t>(st.Split.Count++)] = item;
      if (st.Split.Count == kMaxCsvFields) {
        Refuse(k, path);
        return Outcome::Failed;
      }
      continue;
    }
    st.Split.Fields[static_cast<std::size_t>(st.Split.Count++)] = item.substr(0, br);
    if (lineCounter == 0) {
      const bool ok = CheckCsvHeader(k);
      st.ListHeaderOK[static_cast<std::size_t>(k)] = ok;
      if (!ok) {
        Refuse(k, path);
        return Outcome::Failed;
      }
      if (CsvListPart* part = CsvListOf(k)) part->InitListTemp();
    } else {
      const Outcome o = ImportRecordFields(k, lineCounter);
      if (o == Outcome::Failed) ReadFailure(k, path);
      if (o != Outcome::Ok) return o;
      progress.Step();
    }
    std::string_view rest = std::string_view(item).substr(br + 5);
    rest = rest.substr(0, rest.find("<br/>"));
    st.Split.Fields[0].assign(rest);
    st.Split.Count = 1;
    ++lineCounter;
  }
  return Outcome::Ok;
}

// The seven-item reading of a DMR ID file whose records end in lone line feeds.
bool ReadSevenItems(int k, std::string_view text, const std::string& path, FileProgress& progress,
                    std::int32_t& lineCounter) {
  CsvItemReader items(text);
  std::array<std::string, 7> record;
  std::string carried;
  std::string dropped;
  while (!items.AtEnd()) {
    std::size_t first = 0;
    if (!carried.empty()) {
      record[0] = carried;
      first = 1;
    }
    for (std::size_t i = first; i < record.size(); ++i)
      if (!items.Next(record[i])) return ReadFailure(k, path);
    const std::size_t lf = record[6].find('\n');
    if (lf != std::string::npos) {
      carried = record[6].substr(lf + 1);
      record[6].resize(lf);
    } else {
      // Items beyond the seventh are dropped up to the end of the record.
      carried.clear();
      for (;;) {
        if (!items.Next(dropped)) return ReadFailure(k, path);
        const std::size_t end = dropped.find('\n');
        if (end != std::string::npos) {
          carried = dropped.substr(end + 1);
          break;
        }
      }
    }
    if (ImportSevenItemRecord(k, lineCounter, record) == Outcome::Failed) return ReadFailure(k, path);
    progress.Step();
    ++lineCounter;
  }
  return true;
}

}  // namespace

ImportState& Import() {
  static ImportState state;
  return state;
}

DuplicateAnswer AnswerDuplicateName() {
  ImportState& st = Import();
  if (!st.DuplicateAsked) {
    st.DuplicateAsked = true;
    if (MsgBox(ConflictTitle(2), Buttons::YesNo) != Answer::Yes) return DuplicateAnswer::Stop;
    st.DuplicateChoice = MsgBox(ConflictTitle(3), Buttons::YesNo) == Answer::Yes ? 1 : 2;
  }
  return st.DuplicateChoice == 1 ? DuplicateAnswer::Rename : DuplicateAnswer::Keep;
}

void StartImport() {
  ImportState& st = Import();
  st.ConflictStopShown = false;
  st.DuplicateAsked = false;
  st.DuplicateChoice = 0;
  ConflictList().clear();
}

void ResetImportState() {
  ImportState& st = Import();
  for (int k = 0; k < kListNoCount; ++k) {
    st.ListHeaderOK[static_cast<std::size_t>(k)] = false;
    st.ListFailed[static_cast<std::size_t>(k)] = false;
    if (CsvListPart* part = CsvListOf(k)) part->InitListTemp();
  }
}

void InitColumnMap(int k) {
  std::vector<std::int16_t>& map = Import().ColumnMap;
  if (IsListNo(k))
    map.assign(static_cast<std::size_t>(ImportColumnCount(k, Settings().SameNameMode > 0)), -1);
  else
    std::fill(map.begin(), map.end(), static_cast<std::int16_t>(-1));
}

bool CheckCsvHeader(int k) {
  ImportState& st = Import();
  const int cells = st.Split.Count;
  const int count = std::min(cells, static_cast<int>(st.ColumnMap.size()));
  for (int i = 0; i < count; ++i)
    st.ColumnMap[static_cast<std::size_t>(i)] = HeaderColumnIndex(k, st.Split.Fields[static_cast<std::size_t>(i)]);
  if (std::any_of(st.ColumnMap.begin(), st.ColumnMap.end(), [](std::int16_t f) { return f > 0; })) return true;
  if (k == kListDmrIds && cells == 7) {
    st.Split.SevenColumnIdList = true;
    SetFixedDmrIdColumns();
    return true;
  }
  return false;
}

bool CheckHeader(int k, std::string_view line) {
  ImportState& st = Import();
  SplitCsvLine(line, k, st.Split);
  if (st.Split.SevenColumnIdList) {
    SetFixedDmrIdColumns();
    return false;
  }
  ShowDataError(line);
  return CheckCsvHeader(k);
}

void SetFixedDmrIdColumns() {
  std::vector<std::int16_t>& map = Import().ColumnMap;
  if (map.size() < 7) map.resize(7, -1);
  for (std::size_t i = 0; i < 7; ++i) map[i] = static_cast<std::int16_t>(i + 1);
}

std::int32_t ReadRecordNumber(int k, std::string_view cell) {
  const std::string t = TrimNull(cell);
  if (k == kListHotKeys) {
    for (std::int32_t n = 1; n <= 18; ++n)
      if (t == KeyNameText(n)) return n;
    return -1;
  }
  const std::optional<double> v = TryValueOfText(t);
  if (!v || *v > ListMaxCount(k)) return -1;
  const double r = RoundHalfEven(*v);
  return r < INT32_MIN ? -1 : static_cast<std::int32_t>(r);
}

bool ImportFromText(int k, std::string_view bytes, const std::string& path) {
  const CsvTextScope texts;
  ImportState& st = Import();
  st.Split.SevenColumnIdList = false;
  const std::int32_t limit = ListMaxCount(k);
  if (limit < 0) return Refuse(k, path);
  // One conversion of the whole file; the cells are UTF-8 from here on.
  const std::string text = ToUtf8(bytes);
  st.Split.Count = 0;
  std::int32_t lineCounter = 0;
  InitColumnMap(k);
  FileProgress progress(limit);
  CsvListPart* part = CsvListOf(k);
  const auto initTemp = [&] {
    if (part) part->InitListTemp();
  };

  if (EndsWith(path, ".cgi")) {
    const Outcome o = ReadCgi(k, text, path, limit, progress, lineCounter);
    if (o != Outcome::Ok) return o != Outcome::Stopped;
  } else {
    // A file without any CR ends its lines with lone LFs; the DMR ID list keeps its
    // seven-item reading of such files.
    const bool lfEndsLine = k != kListDmrIds && text.find('\r') == std::string::npos;
    CsvLineReader lines(text, lfEndsLine);
    std::string_view line;
    while (lineCounter <= limit && st.Split.Count <= kMaxCsvFields - 1 && !st.Split.SevenColumnIdList &&
           lines.Next(line)) {
      if (line.empty()) continue;
      if (lineCounter == 0) {
        if (k == kListGroupLists) {
          st.GroupListNewLayout = IsNewGroupListHeader(line);
          if (st.GroupListNewLayout)
            st.ColumnMap.assign(static_cast<std::size_t>(GroupListColumnCount(Settings().SameNameMode > 0)), 0);
        }
        const bool ok = CheckHeader(k, line);
        st.ListHeaderOK[static_cast<std::size_t>(k)] = ok;
        if (ok) {
          initTemp();
          if (st.Split.SevenColumnIdList) {
            // A headerless seven-column DMR ID file: its first line is record 1.
            st.Split.SevenColumnIdList = false;
            lineCounter = 1;
            const Outcome o = ImportCsvLine(k, 1, line);
            if (o == Outcome::Stopped) return false;
            if (o == Outcome::Failed) return ReadFailure(k, path);
            progress.Step();
          }
        } else if (st.Split.SevenColumnIdList) {
          // The seven-item reading counts this first line as record 1.
          st.ListHeaderOK[static_cast<std::size_t>(k)] = true;
          initTemp();
          lineCounter = 1;
          break;
        } else {
          return Refuse(k, path);
        }
        ++lineCounter;
        continue;
      }
      // A later DMR ID line this long is not a record: the file is damaged.
      if (k == kListDmrIds && line.size() > kLongDmrIdLine) return ReadFailure(k, path);
      const Outcome o = ImportCsvLine(k, lineCounter, line);
      if (o == Outcome::Stopped) return false;
      if (o == Outcome::Failed) return ReadFailure(k, path);
      progress.Step();
      ++lineCounter;
    }
  }
  if (st.Split.SevenColumnIdList && !ReadSevenItems(k, text, path, progress, lineCounter)) return false;
  st.Split.SevenColumnIdList = false;
  return true;
}

bool ImportFromFile(int k, const std::string& path) {
  if (ListMaxCount(k) < 0) return Refuse(k, path);
  std::string bytes;
  if (!ReadWholeFile(std::filesystem::path(path), bytes)) {
    Import().ListFailed[static_cast<std::size_t>(k)] = true;
    Import().ListHeaderOK[static_cast<std::size_t>(k)] = false;
    MsgBox(FileMessage("ImportFromFileErrorr---", k, path));
    NextProgressPart();
    return true;
  }
  return ImportFromText(k, bytes, path);
}

bool ReadListFileEntries(std::string_view bytes, std::vector<ListFileEntry>& entries, bool& failed) {
  entries.clear();
  failed = false;
  const std::string text = ToUtf8(bytes);
  CsvItemReader items(text);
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

}  // namespace tz
