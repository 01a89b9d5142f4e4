// The heaviest list file: a DMR ID list of 500,000 lines, read into the temporaries (with
// its header and CR LF line ends, and without a header with lone line feeds) and applied,
// and the list written; the whole import of the list as the program exports it, and of a
// public list of 300,000 persons into a new codeplug (as it is, and after the user renamed a
// zone), each beside a plain read-and-split of the same file; a two-line channel file imported after a fresh
// start beside reading it without applying; a full codeplug's lists and 10,000 contacts of one
// name applied; a DMR ID file of one radio ID and one name re-imported without a column
// beside the same file with every column; and public DMR ID lists (300,000 radio IDs, and
// 100,000 persons of one) imported again beside their first import, in CPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "core/codeplug.h"
#include "core/defaults.h"
#include "lists/csv_apply.h"
#include "lists/csv_export.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "lists/csv_text.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/prompt.h"

namespace tz {
namespace {

// `chinese`: every name two characters of code page 936.
std::string DmrIdFile(bool headed, bool chinese = false) {
  std::string text;
  if (headed)
    text =
        "\"No.\",\"Radio ID\",\"Callsign\",\"Name\",\"City\",\"State\",\"Country\",\"Remarks\",\"Call Type\",\"Call "
        "Alert\"\r\n";
  const char* end = headed ? "\r\n" : "\n";
  for (int i = 1; i <= kDigitContactCount; ++i) {
    const std::string n = std::to_string(i);
    if (headed) text += "\"" + n + "\",";
    text += std::to_string(3000000 + i) + ",CALL" + n + (chinese ? ",\xD6\xD0\xCE\xC4" : ",Name ") + n +
            ",City,State,Country,DMR" + (headed ? ",Private Call,None" : "") + end;
  }
  return text;
}

void BM_ImportDmrIdCsv(benchmark::State& state) {
  const std::string text = DmrIdFile(true);
  for (auto _ : state) {
    StartImport();
    ResetImportState();
    benchmark::DoNotOptimize(ImportFromText(15, text, "dmr.csv"));
  }
}
BENCHMARK(BM_ImportDmrIdCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportDmrIdChineseNames(benchmark::State& state) {
  SetDataCodePage(936);
  const std::string text = DmrIdFile(true, true);
  for (auto _ : state) {
    StartImport();
    ResetImportState();
    benchmark::DoNotOptimize(ImportFromText(15, text, "dmr.csv"));
  }
}
BENCHMARK(BM_ImportDmrIdChineseNames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteDmrIdChineseNames(benchmark::State& state) {
  SetDataCodePage(936);
  StartImport();
  ResetImportState();
  ImportFromText(15, DmrIdFile(true, true), "dmr.csv");
  ApplyImport();
  for (auto _ : state) benchmark::DoNotOptimize(ListFileBytes(15).size());
}
BENCHMARK(BM_WriteDmrIdChineseNames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportDmrIdHeaderlessLf(benchmark::State& state) {
  const std::string text = DmrIdFile(false);
  for (auto _ : state) {
    StartImport();
    ResetImportState();
    benchmark::DoNotOptimize(ImportFromText(15, text, "dmr.csv"));
  }
}
BENCHMARK(BM_ImportDmrIdHeaderlessLf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ApplyDmrIds(benchmark::State& state) {
  StartImport();
  ResetImportState();
  ImportFromText(15, DmrIdFile(true), "dmr.csv");
  for (auto _ : state) benchmark::DoNotOptimize(ApplyImport());
}
BENCHMARK(BM_ApplyDmrIds)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WriteDmrIds(benchmark::State& state) {
  StartImport();
  ResetImportState();
  ImportFromText(15, DmrIdFile(true), "dmr.csv");
  ApplyImport();
  for (auto _ : state) benchmark::DoNotOptimize(ListFileBytes(15).size());
}
BENCHMARK(BM_WriteDmrIds)->Unit(benchmark::kMillisecond)->Iterations(3);

// The DMR ID list as the program itself exports it (every one of its ten columns quoted, CR
// LF line ends, 500,000 lines of distinct contacts), on disk, written once for the run. The
// working list it was written from keeps every 50th contact a friend, whose marks the import
// carries over.
const std::string& DmrIdExportPath() {
  static const std::string path = [] {
    InitAllData();
    for (std::size_t i = 0; i < static_cast<std::size_t>(kDigitContactCount); ++i) {
      Contacts& c = Live().DigitContacts[i];
      const std::string n = std::to_string(i + 1);
      c.Valid = 1;
      c.Call_Type = static_cast<std::int16_t>(i % 2);
      c.Code = static_cast<std::int32_t>(3000000 + i);
      c.Name.AssignEnded(FromUtf8("Name " + n));
      c.City.AssignEnded(FromUtf8("City" + std::to_string(i % 1000)));
      c.CallSign.AssignEnded(FromUtf8("C" + n));
      c.Prov.AssignEnded("State");
      c.Country.AssignEnded("Country");
      c.Remarks.AssignEnded("DMR");
      c.Ring = static_cast<std::int16_t>(i % 2);
      c.MyFriend = i % 50 == 0 ? 1 : 0;
    }
    const std::filesystem::path p = std::filesystem::temp_directory_path() / "tz_lists_bench_dmr_export.csv";
    std::ofstream(p, std::ios::binary) << ListFileBytes(kListDmrIds);
    return p.string();
  }();
  return path;
}

// The floor of an import, written as anyone would write it in plain C++ without this
// program's code: the file read line by line and every line split into its cells, a comma
// inside double quotes kept in its cell and the quotes dropped.
std::size_t PlainReadAndSplit(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line, cell;
  std::vector<std::string> cells;
  std::size_t count = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    cells.clear();
    cell.clear();
    bool quoted = false;
    for (char c : line) {
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        cells.push_back(cell);
        cell.clear();
      } else {
        cell.push_back(c);
      }
    }
    cells.push_back(cell);
    count += cells.size();
  }
  return count;
}

// The CPU the process used (every thread, user and system: the page faults of what an import
// builds count).
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The floor's least time of the run, by file.
double& FloorSeconds(const std::string& path) {
  static std::map<std::string, double> s;
  return s.try_emplace(path, std::numeric_limits<double>::infinity()).first->second;
}

using Clock = std::chrono::steady_clock;

// A DMR ID file on disk imported beside its floor, the plain read-and-split of the same file,
// each in the CPU time of the process (a loaded machine's other work counts in neither): the
// floor runs first; the import's "ratio" is its time over the floor's least time of the run.
void DmrIdImportFloor(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    const double t0 = CpuSeconds();
    benchmark::DoNotOptimize(PlainReadAndSplit(path));
    const double s = CpuSeconds() - t0;
    state.SetIterationTime(s);
    FloorSeconds(path) = std::min(FloorSeconds(path), s);
  }
  state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

// The whole import as the user runs it: the temporaries of every list made fresh (the
// import dialog's start, "reset_ms" of it), the file read, its code taken, every record
// checked and parsed into the temporaries, and the list applied to the working tables with
// the friend marks carried over ("apply_ms" of it: the temporaries, a table of the working
// list's kind, are swapped in whole, so it costs the friend marks' passes, not a copy). Run
// alone, the first import of the run also makes the pages of the temporaries ("first_ms":
// what a user's first import of a session takes). `fresh`: each import goes into a new
// codeplug (InitAllData, not timed), else over the list the one before it gave; `edited`: a
// new codeplug whose first zone the user renamed before the import (its lists no longer the
// file image's by copy).
void DmrIdImport(benchmark::State& state, const std::string& path, bool fresh, bool edited = false) {
  double firstSeconds = 0;
  double seconds = 0, applySeconds = 0, resetSeconds = 0;
  for (auto _ : state) {
    if (fresh) InitAllData();
    if (edited) Live().Zones[0].ZoneName.Assign(FromUtf8("Edited"));
    const double t0 = CpuSeconds();
    StartImport();
    ResetImportState();
    const double t1 = CpuSeconds();
    if (!ImportFromFile(kListDmrIds, path)) state.SkipWithError("import failed");
    const double t2 = CpuSeconds();
    if (!ApplyImport()) state.SkipWithError("apply failed");
    const double t3 = CpuSeconds();
    const double s = t3 - t0;
    state.SetIterationTime(s);
    if (firstSeconds == 0) firstSeconds = s;
    seconds += s;
    resetSeconds += t1 - t0;
    applySeconds += t3 - t2;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ratio"] = seconds / n / FloorSeconds(path);
  state.counters["apply_ms"] = applySeconds / n * 1000;
  state.counters["reset_ms"] = resetSeconds / n * 1000;
  state.counters["first_ms"] = firstSeconds * 1000;
}

// The DMR ID list as the program exports it (500,000 lines, every cell quoted), imported over
// the list the import before gave (the aim is at most 2 times the floor).
void BM_DmrIdImport_Floor(benchmark::State& state) { DmrIdImportFloor(state, DmrIdExportPath()); }
BENCHMARK(BM_DmrIdImport_Floor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
void BM_DmrIdImport(benchmark::State& state) {
  DmrIdImport(state, DmrIdExportPath(), false);
  state.counters["last_code"] = Live().DigitContacts[kDigitContactCount - 1].Code;
}
BENCHMARK(BM_DmrIdImport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

std::string PublicDmrIdFile(int lines, bool oneId, bool remarks, int from = 1);

// A public DMR ID list of 300,000 persons (PublicDmrIdFile: seven columns without quotes, CR LF)
// on disk, written once for the run, imported into a new codeplug as a user's first import of
// such a list does, beside its read-and-split.
const std::string& PublicDmrIdPath() {
  static const std::string path = [] {
    const std::filesystem::path p = std::filesystem::temp_directory_path() / "tz_lists_bench_public_dmr.csv";
    std::ofstream(p, std::ios::binary) << PublicDmrIdFile(300000, false, true);
    return p.string();
  }();
  return path;
}
void BM_PublicDmrIdImport_Floor(benchmark::State& state) { DmrIdImportFloor(state, PublicDmrIdPath()); }
BENCHMARK(BM_PublicDmrIdImport_Floor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
void BM_PublicDmrIdImport(benchmark::State& state) { DmrIdImport(state, PublicDmrIdPath(), true); }
BENCHMARK(BM_PublicDmrIdImport)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
void BM_PublicDmrIdImportAfterAnEdit(benchmark::State& state) { DmrIdImport(state, PublicDmrIdPath(), true, true); }
BENCHMARK(BM_PublicDmrIdImportAfterAnEdit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// A full codeplug: every channel, contact, zone, scan list and group list in use with full
// member lists and unique names. Each list file is read back and all are applied at once,
// so every reference is resolved against full tables.
void FillFullCodeplug() {
  Codeplug& c = Live();
  for (std::size_t i = 0; i < kChannelCount; ++i) {
    ChannelData& ch = c.Channels[i];
    ch.Valid = 1;
    ch.Name.Assign(FromUtf8("CH" + std::to_string(i)));
    ch.RX_Fre = 400 + static_cast<double>(i) / 1000;
    ch.Call_ID = static_cast<std::int32_t>(i % kContactCount);
    ch.ScanList = static_cast<std::int16_t>(i % kScanListCount);
    ch.GroupID = static_cast<std::int16_t>(i % kGroupListCount + 1);
  }
  for (std::size_t i = 0; i < kContactCount; ++i) {
    Contacts& ct = c.Contacts[i];
    ct.Valid = 1;
    ct.Name.Assign(FromUtf8("C" + std::to_string(i)));
    ct.Code = static_cast<std::int32_t>(i + 1);
    ct.Call_Type = 1;
  }
  for (std::size_t z = 0; z < kZoneCount; ++z) {
    c.Zones[z].Valid = 1;
    c.Zones[z].ZoneName.Assign(FromUtf8("Z" + std::to_string(z)));
    c.Zones[z].CH_Count = kZoneMemberCount;
    for (std::size_t j = 0; j < kZoneMemberCount; ++j)
      c.Zones[z].CH_Index[j] = static_cast<std::int16_t>((z * 13 + j) % kMemoryChannelCount);
  }
  for (std::size_t s = 0; s < kScanListCount; ++s) {
    c.ScanLists[s].Valid = 1;
    c.ScanLists[s].Name.Assign(FromUtf8("S" + std::to_string(s)));
    c.ScanLists[s].CH_Count = kScanMemberCount;
    for (std::size_t j = 0; j < kScanMemberCount; ++j)
      c.ScanLists[s].CH_Index[j] = static_cast<std::int16_t>((s * 7 + j) % kMemoryChannelCount);
  }
  for (std::size_t g = 0; g < kGroupListCount; ++g) {
    c.GCallList[g].Valid = 1;
    c.GCallList[g].G_Name.Assign(FromUtf8("G" + std::to_string(g)));
    c.GCallList[g].G_Count = kGroupListMemberCount;
    for (std::size_t j = 0; j < kGroupListMemberCount; ++j)
      c.GCallList[g].G_Call[j] = static_cast<std::int32_t>((g * 37 + j) % kContactCount);
  }
}

void BM_ApplyEveryListOfAFullCodeplug(benchmark::State& state) {
  FillFullCodeplug();
  std::vector<std::pair<int, std::string>> files;
  for (int k = 0; k < kListNoCount; ++k)
    if (k != 15 && CsvListOf(k)) files.emplace_back(k, ListFileBytes(k));
  for (auto _ : state) {
    StartImport();
    ResetImportState();
    for (const auto& [k, text] : files) benchmark::DoNotOptimize(ImportFromText(k, text, "list.csv"));
    benchmark::DoNotOptimize(ApplyImport());
  }
}
BENCHMARK(BM_ApplyEveryListOfAFullCodeplug)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---- One list imported alone into a full codeplug whose other lists name its records.

// The contact file of the full codeplug sorted by name and numbered again (as a spreadsheet's
// fill series numbers it), applied alone: every channel's contact and every group list's
// members are noted with their contacts' keys before the copy and found again after it. The
// floor applies the same file into the same codeplug but for its channels and group lists,
// which are out of use, so that no reference follows a contact.
const std::string& SortedContactFile() {
  static const std::string text = [] {
    InitAllData();
    FillFullCodeplug();
    const std::string file = ListFileBytes(kListContacts);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(file.substr(start, end - start));
    // The name is the fourth cell ("No.","Radio ID","Callsign","Name",...): sorted by it as text.
    const auto name = [](const std::string& l) {
      std::size_t at = 0;
      for (int q = 0; q < 7; ++q) at = l.find('"', at) + 1;
      return l.substr(at, l.find('"', at) - at);
    };
    std::stable_sort(lines.begin() + 1, lines.end(), [&](const std::string& a, const std::string& b) { return name(a) < name(b); });
    std::string out = lines[0] + "\r\n";
    for (std::size_t i = 1; i < lines.size(); ++i)
      out += "\"" + std::to_string(i) + "\"" + lines[i].substr(lines[i].find(',')) + "\r\n";
    return out;
  }();
  return text;
}

void ApplyContactsAlone(benchmark::State& state, bool floor) {
  const std::string& file = SortedContactFile();
  for (auto _ : state) {
    state.PauseTiming();
    InitAllData();
    FillFullCodeplug();
    if (floor) {
      for (std::size_t i = 0; i < kChannelCount; ++i) Live().Channels[i].Valid = 0;
      for (std::size_t g = 0; g < kGroupListCount; ++g) Live().GCallList[g].Valid = 0;
    }
    state.ResumeTiming();
    StartImport();
    ResetImportState();
    benchmark::DoNotOptimize(ImportFromText(kListContacts, file, "contacts.csv"));
    benchmark::DoNotOptimize(ApplyImport());
  }
}
void BM_ApplyContactsAlone_Floor(benchmark::State& state) { ApplyContactsAlone(state, true); }
BENCHMARK(BM_ApplyContactsAlone_Floor)->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_ApplyContactsAlone(benchmark::State& state) { ApplyContactsAlone(state, false); }
BENCHMARK(BM_ApplyContactsAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

// A list file with its lines in the opposite order and numbered again from 1, as a spreadsheet's
// sort and fill series leave it.
std::string ReversedAndRenumbered(const std::string& file) {
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = file.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(file.substr(start, end - start));
  std::reverse(lines.begin() + 1, lines.end());
  std::string out = lines[0] + "\r\n";
  for (std::size_t i = 1; i < lines.size(); ++i)
    out += "\"" + std::to_string(i) + "\"" + lines[i].substr(lines[i].find(',')) + "\r\n";
  return out;
}

// The same with every contact of one name and kind ("Ops", group calls, each its own radio
// ID), their file in the opposite order and numbered again: the records are told apart by their
// radio IDs alone, each found again among all 10,000 of its key. The floor is the contact file
// of distinct names above, applied alone the same way.
const std::string& OneNameReversedContactFile() {
  static const std::string text = [] {
    InitAllData();
    FillFullCodeplug();
    for (std::size_t i = 0; i < kContactCount; ++i) Live().Contacts[i].Name.Assign(FromUtf8("Ops"));
    return ReversedAndRenumbered(ListFileBytes(kListContacts));
  }();
  return text;
}

// Answers the import's questions about repeated names: go on, and keep the names.
class KeepRepeatedNames : public PromptService {
 public:
  Answer Message(const std::string&, Buttons buttons, Icon) override {
    if (buttons != Buttons::YesNo) return Answer::Ok;
    return asked_++ % 2 == 0 ? Answer::Yes : Answer::No;
  }

 private:
  int asked_ = 0;
};

// Applies `file` alone into the full codeplug whose every contact is named "Ops".
void ApplyOneNameFile(benchmark::State& state, const std::string& file) {
  KeepRepeatedNames answers;
  SetPrompt(&answers);
  for (auto _ : state) {
    state.PauseTiming();
    InitAllData();
    FillFullCodeplug();
    for (std::size_t i = 0; i < kContactCount; ++i) Live().Contacts[i].Name.Assign(FromUtf8("Ops"));
    state.ResumeTiming();
    StartImport();
    ResetImportState();
    if (!ImportFromText(kListContacts, file, "contacts.csv") || !ApplyImport()) state.SkipWithError("not applied");
  }
  SetPrompt(nullptr);
}
void BM_ApplyContactsOfOneName(benchmark::State& state) { ApplyOneNameFile(state, OneNameReversedContactFile()); }
BENCHMARK(BM_ApplyContactsOfOneName)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same file with each line edited in one cell (every contact's city given a new text)
// besides its number: each line is found among the 10,000 of its name by its other cells, in
// time near to the file's length, not to the lines times the records of the name.
const std::string& OneNameEditedContactFile() {
  static const std::string text = [] {
    InitAllData();
    FillFullCodeplug();
    for (std::size_t i = 0; i < kContactCount; ++i) {
      Live().Contacts[i].Name.Assign(FromUtf8("Ops"));
      Live().Contacts[i].City.Assign(FromUtf8("Moved " + std::to_string(i)));
    }
    return ReversedAndRenumbered(ListFileBytes(kListContacts));
  }();
  return text;
}

void BM_ApplyContactsOfOneNameEachEdited(benchmark::State& state) { ApplyOneNameFile(state, OneNameEditedContactFile()); }
BENCHMARK(BM_ApplyContactsOfOneNameEachEdited)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- A DMR ID file of one radio ID and one name.

// `lines` persons of one radio ID and one name, each with a call sign and city of its own, as
// our export writes them; without the Remarks column where `remarks` is false.
std::string OneIdDmrFile(int lines, bool remarks) {
  std::string text = "\"No.\",\"Radio ID\",\"Callsign\",\"Name\",\"City\",\"State\",\"Country\",";
  text += remarks ? "\"Remarks\"," : "";
  text += "\"Call Type\",\"Call Alert\"\r\n";
  for (int i = 1; i <= lines; ++i) {
    const std::string n = std::to_string(i);
    text += "\"" + n + "\",\"2620001\",\"CS" + n + "\",\"Op\",\"City " + n + "\",\"State\",\"Country\",";
    text += remarks ? "\"Note\"," : "";
    text += "\"Private Call\",\"None\"\r\n";
  }
  return text;
}

// The file re-imported over the list it gave (every column first): with every column the
// lines replace the list; without one, each contact keeps its remark, its line found again among
// the persons of its radio ID and name by its other cells (its own number first).
void ApplyOneIdDmrFile(benchmark::State& state, int lines, bool remarks) {
  InitAllData();
  const std::string full = OneIdDmrFile(lines, true), file = OneIdDmrFile(lines, remarks);
  StartImport();
  ResetImportState();
  if (!ImportFromText(kListDmrIds, full, "dmr_ids.csv") || !ApplyImport()) state.SkipWithError("not applied");
  for (auto _ : state) {
    StartImport();
    ResetImportState();
    if (!ImportFromText(kListDmrIds, file, "dmr_ids.csv") || !ApplyImport()) state.SkipWithError("not applied");
  }
}
void BM_ApplyDmrIdsOfOneIdEveryColumn_Floor(benchmark::State& state) { ApplyOneIdDmrFile(state, 30000, true); }
BENCHMARK(BM_ApplyDmrIdsOfOneIdEveryColumn_Floor)->Unit(benchmark::kMillisecond)->Iterations(3);
void BM_ApplyDmrIdsOfOneIdWithoutRemarks(benchmark::State& state) { ApplyOneIdDmrFile(state, 30000, false); }
BENCHMARK(BM_ApplyDmrIdsOfOneIdWithoutRemarks)->Unit(benchmark::kMillisecond)->Iterations(3);
// Four lines: a file without a column costs what its lines do.
void BM_ApplyFourDmrIdsEveryColumn_Floor(benchmark::State& state) { ApplyOneIdDmrFile(state, 4, true); }
BENCHMARK(BM_ApplyFourDmrIdsEveryColumn_Floor)->Unit(benchmark::kMillisecond)->Iterations(5);
void BM_ApplyFourDmrIdsWithoutRemarks(benchmark::State& state) { ApplyOneIdDmrFile(state, 4, false); }
BENCHMARK(BM_ApplyFourDmrIdsWithoutRemarks)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- A public DMR ID list imported again.

// A DMR ID file in the public layout (Radio ID, Callsign, Name, City, State, Country, Remarks:
// no record number, call type or call alert), CR LF: `lines` persons, each of a radio ID of
// its own, or all of one radio ID (`oneId`), each with a call sign, name and city of its own;
// without the Remarks column where `remarks` is false; from the second person on where `from`
// is 2 (the first line of the file a newer list inserted, every number one more).
std::string PublicDmrIdFile(int lines, bool oneId, bool remarks, int from) {
  std::string text = "Radio ID,Callsign,Name,City,State,Country";
  text += remarks ? ",Remarks\r\n" : "\r\n";
  for (int i = from; i <= lines; ++i) {
    const std::string n = std::to_string(i);
    text += std::to_string(oneId ? 2620001 : 1000000 + i * 7) + ",DL" + n + ",Person " + n + ",Town " +
            std::to_string(i % 997) + ",State,Country";
    text += remarks ? ",DMR\r\n" : "\r\n";
  }
  return text;
}

// The least CPU of a first import of each file of the run, by file.
std::map<std::string, double>& FirstImportCpu() {
  static std::map<std::string, double> m;
  return m;
}

// One import of the file, applied.
void ImportDmrIdText(benchmark::State& state, const std::string& text) {
  StartImport();
  ResetImportState();
  if (!ImportFromText(kListDmrIds, text, "public.csv") || !ApplyImport()) state.SkipWithError("not applied");
}

// The floor: the file's first import into an empty list (each iteration after New), its CPU.
void PublicDmrIdFirstImport(benchmark::State& state, const std::string& name, const std::string& text) {
  for (auto _ : state) {
    InitAllData();
    const double t0 = CpuSeconds();
    ImportDmrIdText(state, text);
    const double s = CpuSeconds() - t0;
    state.SetIterationTime(s);
    double& least = FirstImportCpu().try_emplace(name, std::numeric_limits<double>::infinity()).first->second;
    least = std::min(least, s);
  }
}
// The file imported again over the list the import of `before` gave (the same file, or the
// list without its first person): every line names its person again and keeps what the file
// lacks. "ratio": its least CPU over the floor's least of the run (the aim is at most 2; the
// least of each, as a loaded machine adds to some runs of either).
void PublicDmrIdImportAgain(benchmark::State& state, const std::string& name, const std::string& text,
                            const std::string& before) {
  InitAllData();
  ImportDmrIdText(state, before);
  double least = std::numeric_limits<double>::infinity();
  for (auto _ : state) {
    if (&before != &text) ImportDmrIdText(state, before);
    const double t0 = CpuSeconds();
    ImportDmrIdText(state, text);
    const double s = CpuSeconds() - t0;
    state.SetIterationTime(s);
    least = std::min(least, s);
  }
  state.counters["ratio"] = least / FirstImportCpu()[name];
}

// The lists, each made when first asked for: 300,000 persons of distinct radio IDs without the
// call type and call alert columns, or 100,000 persons of one radio ID without the Remarks
// column (`oneId`); whole, or without the first person.
const std::string& PublicList(bool oneId, bool whole) {
  static std::string files[2][2];
  std::string& f = files[oneId ? 1 : 0][whole ? 1 : 0];
  if (f.empty()) f = PublicDmrIdFile(oneId ? 100000 : 300000, oneId, !oneId, whole ? 1 : 2);
  return f;
}
// Each list's first import (the floor, "..._Floor"), the same file imported again
// ("...ImportedAgain") and imported over the list without its first person ("...OneInserted").
const bool kPublicDmrIdsRegistered = [] {
  for (const bool oneId : {false, true}) {
    const std::string name = oneId ? "OfOneId" : "";
    const auto add = [&](const std::string& step, auto run) {
      benchmark::RegisterBenchmark(("BM_PublicDmrIds" + name + step).c_str(), run)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime()
          ->Iterations(5);
    };
    add("FirstImport_Floor",
        [=](benchmark::State& state) { PublicDmrIdFirstImport(state, name, PublicList(oneId, true)); });
    add("ImportedAgain", [=](benchmark::State& state) {
      PublicDmrIdImportAgain(state, name, PublicList(oneId, true), PublicList(oneId, true));
    });
    add("ImportedAgainOneInserted", [=](benchmark::State& state) {
      PublicDmrIdImportAgain(state, name, PublicList(oneId, true), PublicList(oneId, false));
    });
  }
  return true;
}();

// ---- A small import after a fresh start.

// A channel file of two channels as the program exports it: the header and the lines of the
// first two channels of a new codeplug.
const std::string& TwoChannelFile() {
  static const std::string text = [] {
    InitAllData();
    const std::string all = ListFileBytes(kListChannels);
    std::size_t end = 0;
    for (int line = 0; line < 3; ++line) end = all.find("\r\n", end) + 2;
    return all.substr(0, end);
  }();
  return text;
}

// The resident memory of the process in MB.
double ResidentMb() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

double& TwoChannelFloorSeconds() {
  static double s = std::numeric_limits<double>::infinity();
  return s;
}

// The resident memory when the last fresh start was made.
double& ResidentAtFreshStart() {
  static double mb = 0;
  return mb;
}

// A fresh start (a new codeplug as start-up makes it, every table back to its fresh start;
// not timed), then the two-line file read and checked into the temporaries as an import
// starts; returns when the timed part began.
Clock::time_point FreshStartAndReadTwoChannels(benchmark::State& state) {
  ClearAllTables(Live());
  InitAllData();
  ResidentAtFreshStart() = ResidentMb();
  const Clock::time_point t0 = Clock::now();
  StartImport();
  ResetImportState();
  if (!ImportFromText(kListChannels, TwoChannelFile(), "Channel.CSV")) state.SkipWithError("import failed");
  return t0;
}

// The floor: the two-line file read and checked after a fresh start, without applying it.
void BM_ImportTwoChannels_Floor(benchmark::State& state) {
  for (auto _ : state) {
    const Clock::time_point t0 = FreshStartAndReadTwoChannels(state);
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(s);
    TwoChannelFloorSeconds() = std::min(TwoChannelFloorSeconds(), s);
  }
}
BENCHMARK(BM_ImportTwoChannels_Floor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The first import of the two-line file after each fresh start, read and applied: the import
// copies only what the channel list writes, and keeps nothing after it ("resident_mb": the
// most the resident memory grew from the fresh start across the whole import; a whole
// second codeplug kept, or a large table's slots made, would be tens of MB). "ratio": the
// least time over the floor's least time (the aim is at most 3).
void BM_ImportTwoChannels(benchmark::State& state) {
  double least = std::numeric_limits<double>::infinity(), grown = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = FreshStartAndReadTwoChannels(state);
    if (!ApplyImport()) state.SkipWithError("apply failed");
    const double s = std::chrono::duration<double>(Clock::now() - t0).count();
    grown = std::max(grown, ResidentMb() - ResidentAtFreshStart());
    state.SetIterationTime(s);
    least = std::min(least, s);
  }
  state.counters["ratio"] = least / TwoChannelFloorSeconds();
  state.counters["least_ms"] = least * 1000;
  state.counters["floor_ms"] = TwoChannelFloorSeconds() * 1000;
  state.counters["resident_mb"] = grown;
}
BENCHMARK(BM_ImportTwoChannels)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace tz

BENCHMARK_MAIN();
