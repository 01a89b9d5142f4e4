#pragma once
// The one engine of the CSV lists. Every list is one table of columns (CsvColumn<R>): the
// header (title by language key and section, or a fixed text; a fixed English name the
// import also takes; the condition under which the column exists) and, in the same row, the
// field index that the import's column map gives it, the value text the writer puts in the
// file and the reader that turns a cell back into the field with its check. The writer,
// the header recognition and the import all read the same rows, so a file written under a
// language imports back under it.
//
// The driver, the writers and the dialogs reach a list only through CsvListOf(k): one part
// per list number, nullptr for a list that has no columns yet. Adding a list means adding
// its rows and registering its part in csv_lists.cpp; nothing in the driver changes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/field_refs.h"
#include "core/field_values.h"
#include "core/value_text.h"
#include "platform/codepage.h"
#include "lists/import_conflicts.h"
#include "lists/kept_tables.h"
#include "lists/line_pairing.h"
#include "lists/list_numbers.h"

namespace tz {

// When a column exists: always, or in the same-name mode (whose columns tell records of one
// name apart, which only that mode has). Every column the import reads the writer writes, so
// that the program's own file carries back every field a column holds; a column only older
// files carry reads a field that another column writes.
enum class CsvWhen : std::uint8_t { Always, SameName,
  ImportOnly  // a column older files carry that the writer no longer writes
};

// The header side of a column.
struct CsvHeader {
  // The title: the language text of Key (section Section); with Key2 the two texts joined
  // by Join; a fixed text when Key is 0.
  std::int32_t Key = 0;
  std::int32_t Key2 = 0;
  char Join = ' ';
  std::string_view Fixed;
  // Appended to the title without a blank (a number or a closing bracket).
  std::string Suffix;
  // A fixed name the import also takes for this column, whatever the language.
  std::string_view English;
  // A language text the import also takes for this column (a column written with a fixed
  // title that older files name in the language).
  std::int32_t ImportKey = 0;
  CsvWhen When = CsvWhen::Always;
  // The field index of the import's column map: 0 the record number, above 0 a field;
  // -1 a column the import does not read.
  std::int16_t Field = -1;
  std::string_view Section = "OTHER";
  // A column the list needs: a file without it is refused (without it no record would be
  // in use, or every record would lose what the column says).
  bool Needed = false;
  // The references (core/field_refs.h, RefBit) the column's cells decide: the column naming
  // their records (a channel's contact), a column read with it (the contact's call type beside
  // it, a hot key's target kind). A record the file names again keeps such a reference, and
  // follows its record, while every such column of the file says what our export of the record
  // says; otherwise the reference is found from the cells. A column with references and no
  // reader of its own writes a text made of the references (the part reads it); one with a
  // reader stores a field of the record (a code's number, the target kind).
  std::uint64_t Refs = 0;
  // The column of the record's own name, by which the files name it: told apart by its key
  // (the name as the cell gave it), not by its text.
  bool OwnName = false;
};

// The bit of a reference among a column's references (CsvHeader::Refs).
constexpr std::uint64_t RefBit(Ref id) { return std::uint64_t{1} << static_cast<int>(id); }
static_assert(kRefCount <= 64, "a column's references fit one word");

// True when the column exists now (the same-name mode read at the call).
bool ColumnPresent(const CsvHeader& h);
// The written title of a column (UTF-8), in the current language or in language `lang`.
std::string ColumnTitle(const CsvHeader& h);
std::string ColumnTitleIn(const CsvHeader& h, int lang);

// One column of a list of records R.
template <class R>
struct CsvColumn : CsvHeader {
  // The value text (UTF-8); nullptr for the record-number column.
  std::string (*Text)(const R&) = nullptr;
  // Stores a cell (as split, uncleaned) into the record; why the cell cannot be taken (a
  // text that is no number, a value outside the field, ...), which refuses the file;
  // ValueError::None when it was taken. nullptr: the import does not store this column.
  ValueError (*Read)(R&, std::string_view cell) = nullptr;
  // Whether the cells name records of other lists by their texts, which the part reads (a
  // column with references and no reader of its own).
  bool NamesRecords() const { return Refs != 0 && !Read; }
};

class ImportNames;

struct CsvSplit;
// Whether cell `cell` of `line` (as `split` cut it, SplitCsvLine) stands in double quotes at both
// its ends, so that its text is exactly the user's (`"A"`, `" A"`), no blank at its ends lost to
// a spreadsheet's layout (` A` gives "A"); false for a cell outside them, or without a line.
bool CellQuotedAtEnds(std::string_view line, const CsvSplit* split, std::string_view cell);

// What the driver, the writers and the apply steps need of one list.
class CsvListPart {
  // The reader of a reference cell notes what the cell named nothing of and what it took in the
  // radio's form (NoteMissing, NoteTakenRef).
  friend class RefCellAt;

 public:
  virtual ~CsvListPart() = default;

  // The header table, in file-column order.
  virtual std::size_t ColumnCount() const = 0;
  virtual const CsvHeader& Header(std::size_t i) const = 0;

  // Appends the record line of record n (1-based, up to ListMaxCount) of the working
  // table, without line end; false (nothing appended) when record n gives no line.
  virtual bool RecordLine(std::int32_t n, std::string& line) const = 0;
  // Written after the last title of the header line (a list whose header ends in a comma).
  virtual std::string_view HeaderLineEnd() const { return {}; }

  // Resets the list's import temporaries.
  virtual void InitListTemp() = 0;
  // Readies the list for a new import before any file is read, making nothing yet: the
  // temporaries are reset when the header of the list's file is accepted
  // (InitListTempIfRead), and a list whose file is not read needs none (the apply settles its
  // references without reading it again). So an import pays for the lists it reads, not for
  // every list's room.
  virtual void ResetForImport() {
    fresh_ = false;
    written_.clear();
    fileLanguage_ = 0;
  }
  // The language (1..5) whose words the cells of the list's file carry, as its header told
  // (the driver sets it when it accepts the header); 0 the current language.
  void SetFileLanguage(int lang) { fileLanguage_ = lang; }
  int FileLanguage() const { return fileLanguage_; }
  // Gives back the memory the temporaries of the last import hold (New): the next import that
  // reads the list makes them again.
  virtual void GiveBackTemps() {
    fresh_ = false;
    std::unordered_map<std::size_t, CpText>().swap(renamed_);
    std::unordered_set<std::size_t>().swap(quotedNames_);
    std::unordered_map<std::size_t, CpText>().swap(written_);
    ForgetLines();
    lineAt_.shrink_to_fit();
    cellEnds_.shrink_to_fit();
    cellText_.shrink_to_fit();
    ClearPaired();
    pairedOld_.shrink_to_fit();
    keptRefs_.shrink_to_fit();
  }
  // InitListTemp unless the temporaries are still as it left them (an import resets every
  // list, then the header of each file: the DMR ID list has 500,000 records).
  void InitListTempIfRead() {
    renamed_.clear();
    quotedNames_.clear();
    written_.clear();
    ForgetLines();
    ClearPaired();
    if (!fresh_) InitListTemp();
  }
  // True when record number `recordNo` names an entry of the list.
  virtual bool NamesRecord(std::int32_t recordNo) const = 0;
  // The apply passes wrote into the temporaries (their reference texts): the next header
  // resets them.
  void MarkTempsUsed() { fresh_ = false; }
  // ParseListLine, noting that the temporaries hold something read (the driver calls this).
  ValueError ParseCell(std::int32_t recordNo, std::int16_t field, std::string_view cell) {
    fresh_ = false;
    return ParseListLine(recordNo, field, cell);
  }
  // Stores one cell of a record into the temporaries; why it cannot be taken (a value the
  // field cannot hold, a record number that names no entry), ValueError::None when it was.
  // A field the list does not store is ignored.
  virtual ValueError ParseListLine(std::int32_t recordNo, std::int16_t field, std::string_view cell) = 0;
  // Stores the cells of one line into record `recordNo`, as ParseCell stores each in turn:
  // cell i of `count` into field fields[i] (0 and below: not stored). Why the line cannot be
  // taken, with the refused cell's place in `column`; ValueError::None when every cell was
  // taken. A list may take the line whole (the DMR ID list checks its record once).
  virtual ValueError ParseCells(std::int32_t recordNo, const std::int16_t* fields, const std::string_view* cells,
                                int count, int& column) {
    for (int i = 0; i < count; ++i) {
      if (fields[i] <= 0) continue;
      if (const ValueError e = ParseCell(recordNo, fields[i], cells[i]); e != ValueError::None) {
        column = i;
        return e;
      }
    }
    return ValueError::None;
  }

  // A list numbered by its lines (no record-number column) whose writer leaves out the
  // records not in use: its records close up. A line that leaves its record unused holds no
  // place there, or the file written back would put every later record one line earlier
  // than the file read put it.
  virtual bool ClosesUp() const { return false; }
  // Before the cells of a line are stored into record `recordNo`: what the record holds, so
  // that DropUnusedRecord can put it back.
  virtual void KeepRecord(std::int32_t /*recordNo*/) {}
  // After the cells of a line: true when the list closes up and the line left record
  // `recordNo` unused; the record is then as KeepRecord found it, and the next line fills it.
  virtual bool DropUnusedRecord(std::int32_t /*recordNo*/) { return false; }

  // Before an apply of the list's file writes anything: keeps what the list's apply steps may
  // write, so that a failed or stopped apply puts it back.
  virtual void KeepWritten(KeptTables& kept) = 0;
  // The entries of the list fall out of use when its references find none of their members
  // (zones, scan lists, roaming zones, group lists): such a list finds its references before
  // the other lists find theirs, so that a reference to an entry that ends unused finds none.
  virtual bool UseFollowsMembers() const { return false; }
  // Whether the import gives record `index` (0-based) of the list's table anew, its references
  // read from the file: every record, but for those a list keeps as they were (a VFO channel
  // the file does not carry), whose references the apply settles as those of a list not
  // imported.
  virtual bool GivesRecord(std::size_t /*index*/) const { return true; }

  // The steps of applying an imported list, on the working tables (what they write was kept).
  // The copy is given the kept tables, so that a list that replaces its table whole can build
  // the new one aside and swap it in (KeptTables::Replace) instead of having it copied to
  // keep. ResolveListRefs finds the references the file gave by their texts. The references of
  // a list not imported follow their records by key into the lists replaced (RefWatch,
  // core/field_refs.h; the keys are the apply's, lists/csv_apply.cpp).
  virtual void CopyImportTemp(Codeplug& target, KeptTables& kept) = 0;
  virtual void FinishImportedList(Codeplug&) {}
  virtual void ResolveListRefs(Codeplug&) {}

  // ---- Which record a line is, and what the user's edits change of it (lists/csv_apply.cpp
  // runs these). An import applies the difference between the file and what our own export of
  // the records it replaces writes: a line names the record of its name whose export row has
  // the most cells equal to its own, and a cell that says what that record holds changes
  // nothing of it.
  // The columns of the file read (the field index of each of its header's cells), told by the
  // driver when it accepts the header. What a part works out from them (the columns it
  // compares) is worked out again for each file (FileFieldsStamp).
  void SetFileFields(std::span<const std::int16_t> map) {
    fileFields_.assign(map.begin(), map.end());
    columnOfField_.clear();
    for (std::size_t i = 0; i < fileFields_.size(); ++i) {
      const std::int16_t f = fileFields_[i];
      if (f <= 0) continue;
      if (static_cast<std::size_t>(f) >= columnOfField_.size()) columnOfField_.resize(static_cast<std::size_t>(f) + 1, -1);
      if (columnOfField_[static_cast<std::size_t>(f)] < 0) columnOfField_[static_cast<std::size_t>(f)] = static_cast<std::int32_t>(i);
    }
    ++fileFieldsStamp_;
  }
  bool FileCarries(std::int16_t field) const { return FileColumnOf(field) >= 0; }
  // Whether the cells of the file's lines are kept for the apply: every list whose records a
  // line names again by comparing them (not the DMR ID list, which names a contact by its radio
  // ID and whose half a million lines are not kept twice).
  virtual bool KeepsLines() const { return true; }
  // Keeps the cells of the line of record `recordNo` (`count` cells in the file's order, as
  // split). The driver calls this for each line the list takes.
  void KeepLine(std::int32_t recordNo, const std::string_view* cells, int count);
  // The cell of field `field` of the line of record `recordNo` as the file gave it; nothing
  // when no line gave the record or the file has no column of the field.
  std::optional<std::string_view> LineCell(std::int32_t recordNo, std::int16_t field) const;
  // Whether the records the file names again keep what it does not say otherwise (every list
  // but one whose file carries every field the list keeps itself).
  virtual bool KeepsUncarried() const { return true; }
  // The key by which the lists' files name a record: its name as held (`Exact`, a blank at an
  // end included) and as a cell reads it (`Loose`, without the blanks at its ends), or the
  // frequency its file writes. Of the record that counted before at `entry` (`before`, kept by
  // NoteBefore) or of the record a line gave there; false for a list whose files name their
  // records by number (the record of the same number is the line's).
  struct PairKeyText {
    std::string Exact;
    bool Name = true;    // a name: its loose key is NameKey(Exact); else the key is the text
    std::string Beside;  // what a record of the key is besides (a VFO channel), in both keys
    // Whether a line of a key no record bears may name a record of another key left without a
    // line (the rename, lists/line_pairing.h).
    bool Renames = true;
    // The line gave its name in quotes at both its ends: the name is exactly that, with no
    // blank a spreadsheet put outside quotes lost (NameQuoted), and the line is paired by it.
    bool Quoted = false;
  };
  virtual bool PairKey(std::size_t /*entry*/, bool /*before*/, PairKeyText& /*key*/) const { return false; }
  // Whether the record that counted at `old` before and the line at `entry` say the same in
  // every compared cell (PairCells), where the part can tell it without making them: false
  // when they differ or it cannot tell.
  virtual bool SameRow(std::size_t /*old*/, std::size_t /*entry*/) const { return false; }
  // Whether the lines name their records by a key (PairKey), not by number.
  virtual bool NamesRecordsByKey() const { return false; }
  // The entries the file's lines gave that count as read, in order.
  virtual void LineEntries(std::vector<std::size_t>& /*out*/) const {}
  // What a line is compared by (lists/line_pairing.h), into `out`: every column of the file but
  // the record number and the record's own name, each as CellMeaningHash gives it, and a member
  // cell item by item: of the line at `entry` (`before` false) or of our export of the record
  // that counted at `entry` before (`before`: the texts NoteBefore made while the codeplug still
  // held it).
  virtual void PairCells(std::size_t /*entry*/, bool /*before*/, PairFeatures& /*out*/) const {}
  // The references (RefBit) of the record the line at `entry` gives that the line leaves as
  // the record that counted at `old` before held them: each reference every column of the file
  // deciding it (CsvHeader::Refs) says of as our export of that record does, or that no column
  // of the file decides.
  virtual std::uint64_t UnchangedRefs(std::size_t /*entry*/, std::size_t /*old*/) const { return 0; }
  // The record that counted at `old` before is the one the line at `entry` names, and keeps
  // the references `kept` (UnchangedRefs); -1 for a record new to the list. Told by the apply
  // before the copy; the part's steps ask it afterwards.
  void SetPaired(std::size_t entry, std::int64_t old, std::uint64_t kept) {
    if (entry >= pairedOld_.size()) {
      pairedOld_.resize(entry + 1, -1);
      keptRefs_.resize(entry + 1, 0);
    }
    pairedOld_[entry] = old;
    keptRefs_[entry] = kept;
  }
  void ClearPaired() {
    pairedOld_.clear();
    keptRefs_.clear();
  }
  std::int64_t PairedOld(std::size_t entry) const { return entry < pairedOld_.size() ? pairedOld_[entry] : -1; }
  // Whether the record at `entry` keeps reference `id` as the record it was held it: its
  // resolver leaves it, and the apply follows it to its record.
  bool KeepsRef(std::size_t entry, Ref id) const {
    return entry < keptRefs_.size() && (keptRefs_[entry] & RefBit(id)) != 0;
  }
  std::uint64_t KeptRefs(std::size_t entry) const { return entry < keptRefs_.size() ? keptRefs_[entry] : 0; }
  // After the copy: each record paired writes back the references it keeps as the record it
  // was held them (a member list whole, with its count), which the apply then follows to their
  // records.
  virtual void WriteKeptRefs(Codeplug& /*c*/) {}
  // The name entry `entry` had as its line gave it, where the record holds another: the import
  // made it unique, or the cell ended in a blank that the reader drops (the record is the one
  // the line named, by the name the line gave); nullptr where the record holds the name its
  // line gave.
  const CpText* NameAsGiven(std::size_t entry) const {
    const auto it = renamed_.find(entry);
    return it == renamed_.end() ? nullptr : &it->second;
  }
  // Whether the line of entry `entry` gave its own name in quotes at both its ends (`"A"`): the
  // name is the user's exactly, so a record's name held with blanks at its ends that the line
  // leaves out ("A" over " A") is renamed, not a name a spreadsheet's layout cut.
  bool NameQuoted(std::size_t entry) const { return quotedNames_.count(entry) != 0; }
  // The name the line of entry `entry` wrote (data code page, up to a NUL, as a reference cell
  // reads a name) where it holds other than ASCII letters: the record may hold another form of it,
  // the radio's (RadioTextForm: "я" of code page 1251 held as "Я"), or one the import made unique
  // from it. A reference cell that writes the name so names this record first
  // (RefNames::AddWritten), so that two names the radio's form makes one ("я" and "Я") each name
  // the record whose line wrote them. nullptr for an ASCII name, or where no line of this import
  // gave the record.
  const CpText* NameAsWritten(std::size_t entry) const {
    const auto it = written_.find(entry);
    return it == written_.end() ? nullptr : &it->second;
  }
  template <class F>
  void ForEachNameAsWritten(F f) const {
    for (const auto& [entry, name] : written_) f(entry, CpView(name));
  }
  // A reference cell that named its record only in the radio's form of its text (no line wrote
  // the name as the cell writes it): the import lists which record it took.
  struct TakenRef {
    std::int32_t RecordNo;
    std::int16_t Field;
    std::string Written;  // the cell's name (UTF-8)
    RefList List;         // the list of the record taken
    std::int64_t Slot;    // the record taken
  };
  std::vector<TakenRef>& TakenRefs() { return takenRefs_; }
  // The file's column of field `field` (FileColumnOf).
  std::int32_t ColumnOfField(std::int16_t field) const { return FileColumnOf(field); }
  // The line the driver hands the cells of (ParseCells) and its split: a cell is asked of them
  // whether the file quoted it at both its ends (CellQuotedAtEnds).
  void SetLine(std::string_view line, const CsvSplit* split) {
    line_ = line;
    split_ = split;
  }
  // The entries of the list that count in `c` (in use, or given a line), in order: those
  // made, without asking the slots after them, which hold their fresh start.
  virtual void CountingEntries(const Codeplug& /*c*/, std::vector<std::size_t>& /*out*/) const {}
  // The record number of entry `entry` of the list.
  virtual std::int64_t RecordNoOf(std::size_t entry) const { return static_cast<std::int64_t>(entry) + 1; }
  // Before the copy: keeps the records of the list that count in `c`, the entries `counting`
  // (CountingEntries of `c`), and what our export writes of them in the columns of the file
  // that decide references (whose texts name records of the codeplug as it still is), so that
  // a line is compared with what the export of the record it replaces says.
  virtual void NoteBefore(const Codeplug& /*c*/, std::span<const std::size_t> /*counting*/) {}
  // After the copy: each record of the list among `entries` that counts, that the file gave
  // and that was record `oldEntryOf(entry)` before (-1: a record new to the list) takes back
  // from that record every field whose value the file's columns do not show: each of its
  // columns gives the same text with the field as it was, or a text its cell reads as the
  // record with the field as it was. The references are not its: the file's where a column
  // changed them, else kept (WriteKeptRefs); a reference whose row holds in neither record (a
  // hot key's target beside a kind that calls none) is a field like any other.
  virtual void KeepUncarried(Codeplug& /*c*/, std::span<const std::size_t> /*entries*/,
                             const std::function<std::int64_t(std::size_t entry)>& /*oldEntryOf*/) {}

  // After the last cell of a record: the rules that read several cells of one record. Why
  // the record cannot be taken as read (a value it needs is missing), with the field whose
  // column the refusal names; ValueError::None when it can. This one sets nothing, and notes
  // so (EndSetsNothing): the fields a record's end sets need no check after it. An override
  // does not call it.
  virtual ValueError EndRecord(std::int32_t /*recordNo*/, std::int16_t& /*field*/) {
    endSetsNothing_ = true;
    return ValueError::None;
  }
  // EndRecord, and then what it set checked as every cell is (the driver calls this).
  virtual ValueError FinishRecord(std::int32_t recordNo, std::int16_t& field) { return EndRecord(recordNo, field); }

  // The duplicate checks of record `recordNo` once all its cells are read, whatever the
  // order of the columns: the record as stored against the other records of the
  // temporaries that are in use. A record that is not in use repeats nothing.
  virtual std::vector<ImportConflict> RecordConflicts(std::int32_t /*recordNo*/) const { return {}; }
  // The names of the records in use, which the unique-name maker avoids; nullptr for a
  // list whose names the import never makes unique.
  virtual ImportNames* Names() { return nullptr; }
  // Gives record `recordNo` the name `name` (UTF-8) as its name cell would.
  virtual void RenameRecord(std::int32_t /*recordNo*/, std::string_view /*name*/) {}
  // After the apply passes, on the tables being built: the duplicates that only the
  // references found again made (two records that differed as read and are equal as they
  // will be written). `ask` is told each (record index, the earlier record's index, name)
  // and answers; false when the user stopped the import.
  virtual bool CheckApplied(Codeplug&, const AppliedDuplicateAsk& /*ask*/) { return true; }
  // The field index of a header cell that no column row names (headers numbered per
  // member), in language `lang`; -1 when the list knows none.
  virtual std::int16_t ExtraHeaderField(std::string_view, int /*lang*/) const { return -1; }
  // Told which layout the header has: whether a cell was named by ExtraHeaderField.
  virtual void SetHeaderLayout(bool /*extraTitles*/) {}

  // References to other lists that named nothing when they were resolved (the fallback was
  // taken), in the order found: the record number, the field (of the column map) and the
  // name (UTF-8). Filled by ResolveListRefs, emptied when an import starts.
  struct MissingRef {
    std::int32_t RecordNo;
    std::int16_t Field;
    std::string Name;
  };
  std::vector<MissingRef>& MissingRefs() { return missing_; }
  // The entries the apply left out of use because none of the members their lines gave names a
  // record (a zone whose members all name nothing), in the order found; emptied when an import
  // starts. The import lists them by name.
  std::vector<std::size_t>& Emptied() { return emptied_; }
  // The name of record `entry` of `c` as the list's file writes it (UTF-8); empty for a list
  // whose files name their records by number.
  virtual std::string RecordName(const Codeplug& /*c*/, std::size_t /*entry*/) const { return {}; }
  // The bytes of record `entry` of `c` (its place, PlaceOf); nothing for an entry not made.
  virtual RefusedField RecordBytes(const Codeplug& /*c*/, std::size_t /*entry*/) const { return {}; }

 protected:
  // Notes a reference whose name (data code page) found nothing; an empty name names none.
  void NoteMissing(std::int32_t recordNo, std::int16_t field, CpView name);
  // Notes an entry the apply took out of use for want of members (Emptied).
  void NoteEmptied(std::size_t entry) { emptied_.push_back(entry); }
  // Notes the name entry `entry` had before the import made it unique (the first rename).
  void NoteRename(std::size_t entry, CpView name) { renamed_.try_emplace(entry, CpText(name)); }
  // Notes the name cell of entry `entry` (UTF-8, as split) where it ends in a blank the record
  // does not hold (`stored`: the name's text as the list writes it): the line names the record
  // by it.
  void NoteGivenName(std::size_t entry, std::string_view cell, std::string_view stored) {
    cell = cell.substr(0, cell.find('\0'));
    if (cell.empty() || cell.back() != ' ' || cell == stored) return;
    const CpText given = FromUtf8(cell);
    renamed_.insert_or_assign(entry, RadioTextForm(given));
  }
  void ForgetGivenName(std::size_t entry) {
    renamed_.erase(entry);
    quotedNames_.erase(entry);
  }
  // Notes whether the own name cell `cell` of entry `entry` stands in quotes at both its ends in
  // the line the driver handed (SetLine).
  // Notes the name the own name cell `cell` of entry `entry` writes where the record holds it in
  // another form (NameAsWritten).
  void NoteWrittenName(std::size_t entry, std::string_view cell) {
    // An ASCII name holds no character the radio ends its texts at.
    if (std::all_of(cell.begin(), cell.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      if (!written_.empty()) written_.erase(entry);
      return;
    }
    // A name the import makes unique keeps the name its line wrote.
    if (renaming_) return;
    // Every name of other than ASCII letters is kept as written, so that one the radio holds as
    // written ("ВанЯ") is told from one held so only in the radio's form ("Ваня").
    std::optional<CpText> bytes = FromUtf8Exact(cell.substr(0, cell.find('\0')));
    if (bytes)
      written_.insert_or_assign(entry, std::move(*bytes));
    else
      written_.erase(entry);
  }
  // While a record is renamed (made unique), its name as written stays its line's.
  bool renaming_ = false;
  // Notes a reference cell (its line's record number and field, the name as written) that named
  // record `slot` of `list` only in the radio's form of its text (RefCellAt, lists/csv_refs.h).
  void NoteTakenRef(std::int32_t recordNo, std::int16_t field, CpView written, RefList list, std::int64_t slot) {
    takenRefs_.push_back({recordNo, field, ToUtf8(written), list, slot});
  }
  void NoteQuotedName(std::size_t entry, std::string_view cell) {
    if (!cell.empty() && CellQuotedAtEnds(line_, split_, cell))
      quotedNames_.insert(entry);
    else
      quotedNames_.erase(entry);
  }
  // Changes whenever the driver tells the columns of another file (SetFileFields).
  std::uint64_t FileFieldsStamp() const { return fileFieldsStamp_; }
  // The file's column (its place in the header) of field `field`, the first where the header
  // names it twice; -1 when the file has none.
  std::int32_t FileColumnOf(std::int16_t field) const {
    return field > 0 && static_cast<std::size_t>(field) < columnOfField_.size()
               ? columnOfField_[static_cast<std::size_t>(field)]
               : -1;
  }
  // Calls f(recordNo) for each record a line was kept for, in order.
  template <class F>
  void ForEachLine(F f) const {
    for (std::size_t r = 0; r < lineAt_.size(); ++r)
      if (lineAt_[r] != 0) f(static_cast<std::int32_t>(r));
  }
  // Forgets the lines kept (a new file of the list, or New).
  void ForgetLines() {
    lineAt_.clear();
    cellEnds_.clear();
    cellText_.clear();
  }
  // The temporaries are as their reset left them: nothing was read into them since.
  bool fresh_ = false;
  // The part's EndRecord was found to be the one that sets nothing (it ran once).
  bool EndSetsNothing() const { return endSetsNothing_; }

 private:
  std::vector<MissingRef> missing_;
  std::vector<std::size_t> emptied_;
  std::vector<std::int16_t> fileFields_;
  std::vector<std::int32_t> columnOfField_;  // by field: the file's column, -1 none
  std::uint64_t fileFieldsStamp_ = 0;
  bool endSetsNothing_ = false;
  int fileLanguage_ = 0;
  // The line whose cells are being read and its split (SetLine).
  std::string_view line_;
  const CsvSplit* split_ = nullptr;
  // The names the lines gave where their records hold others (NameAsGiven), by entry.
  std::unordered_map<std::size_t, CpText> renamed_;
  // The entries whose lines gave their names quoted at both ends (NameQuoted).
  std::unordered_set<std::size_t> quotedNames_;
  // The names the lines wrote where their records hold another form (NameAsWritten), by entry.
  std::unordered_map<std::size_t, CpText> written_;
  std::vector<TakenRef> takenRefs_;
  // The lines kept (KeepLine): by record number, 1 + the line's place among them (0 none);
  // each line's cells end at cellEnds_[place * columns + column] in cellText_.
  std::vector<std::uint32_t> lineAt_;
  std::vector<std::uint32_t> cellEnds_;
  std::string cellText_;
  // By entry: the record that counted there before and that the line names (-1 none), and the
  // references it keeps (SetPaired).
  std::vector<std::int64_t> pairedOld_;
  std::vector<std::uint64_t> keptRefs_;
};

// What a cell says, as lines are compared with our export: each "|"-separated item without
// the blanks and NULs at its ends, and an item that reads as a number as that number's text
// (a spreadsheet saves "438.50000" as 438.5 and "0123" as 123; both say the same). A cell naming
// records (`names`, CsvColumn::NamesRecords) says a name as the splitter read it, up to a NUL:
// a quoted " A" may name another record than "A" does (a marked number still says its number
// alone).
std::string CellMeaning(std::string_view cell, bool names = false);
void AppendCellMeaning(std::string& out, std::string_view cell, bool names = false);
// What a cell says as a number to compare (two cells saying the same give the same number;
// two saying otherwise differ but for a 64-bit hash's chance), made in `scratch`.
std::uint64_t CellMeaningHash(std::string_view cell, std::string& scratch);

// The part of list k; nullptr for a number that names no list or a list without columns.
CsvListPart* CsvListOf(int k);
// Puts `part` in the place of list k and returns the part that stood there (tests of the
// driver and the apply passes use parts of their own).
std::unique_ptr<CsvListPart> SwapCsvListPart(int k, std::unique_ptr<CsvListPart> part);

// ---- Language texts of the value columns.

// The text of a language key (section OTHER): in the current language, or while a file is
// read in the language its header was written in. While a CsvTextScope is open (one file
// read or written, during which the language cannot change) each text is looked up once.
std::string CsvLangText(std::int32_t key);
// True when the cell, cleaned as TrimNull cleans it, is that text (without copying it: the
// readers compare millions of cells).
bool IsCsvLangText(std::string_view cell, std::int32_t key);
// The same for a cell already cleaned (TrimNullView), so that a cell compared with several
// texts is cleaned once.
bool IsCleanedCsvLangText(std::string_view cleaned, std::int32_t key);
// The name of hot key `keyCode` (1..18) that its row of the hot-key file starts with, in the
// words of the file (as CsvLangText).
std::string CsvKeyNameText(std::int32_t keyCode);
class CsvTextScope {
 public:
  CsvTextScope();
  ~CsvTextScope();
  CsvTextScope(const CsvTextScope&) = delete;
  CsvTextScope& operator=(const CsvTextScope&) = delete;
  // The language (1..5) whose words the cells of the file being read carry; 0 the current.
  void SetLanguage(int lang);
};
// The words of one list's file while its records are compared with its lines after the read
// (our export of a record of before, in the file's language, says what the line would have
// said of it unchanged): the texts answer in `lang` (1..5; 0 the current language) while it
// stands, and in the language before once it goes. Inside a CsvTextScope.
class CsvWordsOf {
 public:
  explicit CsvWordsOf(int lang);
  ~CsvWordsOf();
  CsvWordsOf(const CsvWordsOf&) = delete;
  CsvWordsOf& operator=(const CsvWordsOf&) = delete;

 private:
  CsvTextScope scope_;
  int before_;
};

// ---- The header helpers every list shares.

// The header line of list k (UTF-8, no line end); empty for a list without columns.
std::string HeaderLine(int k);
// The field index whose title or fixed name equals the cell (blanks around it and what
// follows a NUL removed; exact and case-sensitive), in the current language or in `lang`;
// -1 when none does.
std::int16_t HeaderColumnIndex(int k, std::string_view cell, int lang = 0);

// A header line matched with the titles of list k. The titles of one language are taken
// (a header is written in one): the language naming the most cells, the current one first
// on a tie; the fixed English names count in every language. A column is needed while it
// exists (a column of the same-name mode while the mode is on).
struct HeaderMatch {
  int Language = 0;                 // 1..5
  std::vector<std::int16_t> Map;    // the field index of each cell, -1 for a cell naming none
  int Fields = 0;                   // cells naming a field above 0 (not the record number)
  bool ExtraTitles = false;         // a cell was named by the list's ExtraHeaderField
  std::vector<std::size_t> Missing; // the columns (header rows of the part) the list needs and the header lacks
  std::vector<std::size_t> Unknown; // the cells with a title that names no column of the list
};
HeaderMatch MatchHeader(int k, const std::string_view* cells, int count);

// Appends one value field of a record line.
void AppendColumnText(std::string& line, const std::string& text);

// ---- A list part over an array of records of the codeplug (a table, or an array inside a
// single record such as the 5-tone codes of RadioData), for lists whose record number n is
// the entry n - EntryOffset of that array.

// How a part reaches its records in a codeplug: read-only (the writer, which must not mark
// a table changed), for writing (the apply steps), and the table or record that holds them,
// kept before an apply writes it.
template <class R>
struct RecordAccess {
  RecordAccess(std::span<const R> (*read)(const Codeplug&), std::span<R> (*write)(Codeplug&),
               void (*keep)(KeptTables&), std::size_t (*count)(const Codeplug&) = nullptr,
               std::span<const R> (*made)(const Codeplug&) = nullptr)
      : Read(read), Write(write), Keep(keep), Count(count), Made(made) {}
  // How many records the array has, without reading them: a table makes the slots a read
  // reaches, so counting the digital contacts must not read all 500,000.
  std::size_t Size(const Codeplug& c) const { return Count ? Count(c) : Read(c).size(); }
  // The records made so far, from the first: every record after them holds its fresh start (a
  // table makes its slots as they are reached; an array has them all).
  std::span<const R> MadeRecords(const Codeplug& c) const { return Made ? Made(c) : Read(c); }
  // The same to write: a pass over the records that count writes no slot past them.
  std::span<R> WriteMade(Codeplug& c) const { return MadeWrite ? MadeWrite(c) : Write(c); }
  std::span<const R> (*Read)(const Codeplug&);
  std::span<R> (*Write)(Codeplug&);
  void (*Keep)(KeptTables&);
  std::size_t (*Count)(const Codeplug&);
  std::span<const R> (*Made)(const Codeplug&);
  std::span<R> (*MadeWrite)(Codeplug&) = nullptr;
};

// The access of a table of the codeplug, named by its member (&Codeplug::SelfCode).
template <auto Member>
auto TableRecords() {
  using TableT = std::remove_reference_t<decltype(std::declval<Codeplug&>().*Member)>;
  using R = typename TableT::value_type;
  RecordAccess<R> access{[](const Codeplug& c) {
                           const TableT& t = c.*Member;
                           return std::span<const R>(t.data(), t.size());
                         },
                         [](Codeplug& c) {
                           TableT& t = c.*Member;
                           return std::span<R>(t.data(), t.size());
                         },
                         [](KeptTables& k) { k.Keep<Member>(); },
                         [](const Codeplug&) { return TableT::size(); },
                         [](const Codeplug& c) { return (c.*Member).Head(); }};
  access.MadeWrite = [](Codeplug& c) { return (c.*Member).MutableHead(); };
  return access;
}

// The first counting record of an import temporary by its key (a name, or a channel's
// whole key), for the duplicate checks and the unique-name maker. The parser marks each
// record it writes; the marked records are indexed again at the next question, so a file
// of n lines costs n lookups instead of n times the records read so far.
template <class Key>
class TempKeyIndex {
 public:
  // Records 0 .. size - 1, none counting: the key of a record is made when it is first touched,
  // so a reset costs the records a file reaches, not the list's room.
  void Reset(std::size_t size) {
    byKey_.clear();
    keyOf_.clear();
    size_ = size;
    touched_.clear();
    ++freed_;
  }
  void Touch(std::size_t i) {
    if (i < size_ && (touched_.empty() || touched_.back() != i)) touched_.push_back(i);
  }
  // keyOf(i): the key of record i when it counts, nullopt when not.
  template <class KeyOf>
  void Sync(KeyOf keyOf) {
    for (std::size_t i : touched_) {
      if (i >= keyOf_.size()) keyOf_.resize(i + 1);
      std::optional<Key> key = keyOf(i);
      if (key == keyOf_[i]) continue;
      if (keyOf_[i]) {
        auto it = byKey_.find(*keyOf_[i]);
        if (it != byKey_.end()) {
          it->second.erase(static_cast<std::int32_t>(i));
          if (it->second.empty()) {
            byKey_.erase(it);
            ++freed_;
          }
        }
      }
      if (key) byKey_[*key].insert(static_cast<std::int32_t>(i));
      keyOf_[i] = std::move(key);
    }
    touched_.clear();
  }
  // The lowest record bearing the key other than `except`; -1 when none does.
  std::int32_t First(const Key& key, std::int32_t except = -1) const {
    const auto it = byKey_.find(key);
    if (it == byKey_.end()) return -1;
    for (std::int32_t i : it->second)
      if (i != except) return i;
    return -1;
  }
  // Grows whenever a key left the index (a reset, the last record of a key that changed it).
  std::uint64_t Freed() const { return freed_; }

 private:
  std::unordered_map<Key, std::set<std::int32_t>> byKey_;
  std::vector<std::optional<Key>> keyOf_;  // the records touched so far, and those before them
  std::size_t size_ = 0;
  std::vector<std::size_t> touched_;
  std::uint64_t freed_ = 0;
};

// The names of an import temporary's records in use, as stored (data code page, RTrimNull):
// the name duplicate checks and the unique-name maker of one list. The unique-name maker
// goes on from where it last stopped for a name, so n records of one name cost n
// candidates, not n squared; it starts over whenever a name may have become free.
class ImportNames {
 public:
  // nameOf(i): the stored name of record i when it is in use, nullopt when not.
  using NameOf = std::function<std::optional<CpText>(std::size_t)>;
  explicit ImportNames(NameOf nameOf) : nameOf_(std::move(nameOf)) {}
  void Reset(std::size_t size) { index_.Reset(size); }
  void Touch(std::size_t i) { index_.Touch(i); }
  // The lowest record in use other than `except` bearing the stored name; -1 when none.
  std::int32_t Other(const CpText& stored, std::int32_t except = -1) const {
    index_.Sync(nameOf_);
    return index_.First(stored, except);
  }
  // MakeUniqueName over these names (UTF-8 in and out).
  std::string Unique(std::string_view name);

 private:
  NameOf nameOf_;
  mutable TempKeyIndex<CpText> index_;
  UniqueNamer namer_;
  std::uint64_t namerFreed_ = 0;
};

// ---- What a list's record may hold: the statement of its fields (core/field_values.h).
// Every cell a list stores is checked against it once the column's reader has stored it
// (after its conversion: a frequency in MHz, a number counted from 1, a word), so a column
// holds no range of its own beyond what its field's bytes hold, and a field stated later is
// checked with no line of the list's.

// The statement of R when R is a record type with one, else none.
template <class R>
std::vector<StatedField> OwnStatement() {
  if constexpr (kStatedRecord<R>) {
    const std::span<const StatedField> rows = StatementOf<R>();
    return {rows.begin(), rows.end()};
  } else {
    return {};
  }
}
// The statement of an entry R of the array `array` of the record type C: C's rows stated
// for every entry of that array ("Tone5Info.ToneLong"), placed in R.
template <class C, class R>
std::vector<StatedField> EntryStatement(std::string_view array) {
  std::vector<StatedField> out;
  for (const StatedField& row : StatementOf<C>()) {
    if (row.Name.size() <= array.size() + 1 || !row.Name.starts_with(array) || row.Name[array.size()] != '.')
      continue;
    StatedField f = row;
    f.Spot = field_spot::In<R>(row.Name.substr(array.size() + 1));
    out.push_back(f);
  }
  return out;
}
// The same for the records of one list, one cell at a time: Keep notes what the stated
// fields of a record hold, Changed asks about the fields set since. Keep copies the bytes the
// stated fields lie in at once; Changed compares them a word at a time and asks only the fields
// of a word that changed (a cell sets a field or two of a record of dozens): whether a field
// changed is asked of its own bytes, so a field outside that a cell leaves as it was is never
// refused, whatever it shares a word with. A list whose line is checked once asks Holds of the
// whole record: the record type's compiled check where it has one (the digital contacts'),
// else each field.
class StatementCheck {
 public:
  explicit StatementCheck(std::vector<StatedField> rows, bool (*holds)(const void* record) = nullptr);
  // No field of the record can lie outside: nothing to check.
  bool Empty() const { return spots_.empty(); }
  // Whether every stated field of the record lies inside.
  bool Holds(const void* record) const { return holds_ ? holds_(record) : EachHolds(record); }
  void Keep(const void* record) {
    if (span_ > 0) std::memcpy(kept_.data(), static_cast<const std::byte*>(record) + from_, span_);
  }
  ValueError Changed(const void* record, const StatedField** outside = nullptr) const {
    const std::byte* r = static_cast<const std::byte*>(record) + from_;
    const std::byte* k = kept_.data();
    // The words of the stated bytes (the last one ending where they end), compared as words;
    // a span shorter than a word byte by byte.
    if (span_ < 8) return std::memcmp(r, k, span_) == 0 ? ValueError::None : ChangedIn(record, 0, outside);
    const std::size_t words = wordFirst_.size() - 1;
    for (std::size_t w = 0; w < words; ++w) {
      const std::size_t at = std::min(w * 8, span_ - 8);
      std::uint64_t a, b;
      std::memcpy(&a, r + at, 8);
      std::memcpy(&b, k + at, 8);
      if (a != b) return ChangedIn(record, w, outside);
    }
    return ValueError::None;
  }
  // Changed, spot by spot: every stated field compared with what Keep found, each asked
  // alone. What Changed gives, the slow road its test holds it to.
  ValueError ChangedSpotBySpot(const void* record, const StatedField** outside = nullptr) const;
  // Notes the stated fields that a fresh temporary (as its reset leaves it) holds outside the
  // statement, such as an air-band slot's frequency of 0 or a scan list's times of 0: a cell
  // that stores that same value leaves the bytes as they were, which Changed passes. The
  // lists whose fresh records lie inside note none and pay nothing more per cell.
  void NoteFresh(const void* fresh);
  bool FreshOutsideNoted() const { return !fresh_.empty(); }
  // Whether a noted field of the record holds its fresh bytes still.
  bool HoldsFresh(const void* record) const;
  // Gives the noted fields of `record` other bytes than their fresh ones (every bit turned).
  void Scramble(void* record) const;
  // Why a noted field that a read stored as it was lies outside: `record` is the record as
  // read, `probe` the same cell read into a copy that Scramble gave; a field holding its
  // fresh bytes in `record` that the probe no longer holds scrambled was stored by the read.
  ValueError StoredOutside(const void* record, const void* probe, const StatedField** outside = nullptr) const;

 private:
  // Changed from word `word` on, the first that differs: the fields of each word that differs
  // whose own bytes changed are asked, the first outside (in the statement's order) refused.
  ValueError ChangedIn(const void* record, std::size_t word, const StatedField** outside) const;
  // Whether the bytes of spot `s` in `record` are those Keep found.
  bool SpotAsKept(std::size_t s, const std::byte* record) const {
    return std::memcmp(record + spots_[s].Offset, kept_.data() + (spots_[s].Offset - from_), spots_[s].Size) == 0;
  }
  // ValueError::None when the field of row `row` at `at` lies inside its statement; else why
  // not, with the row in `outside`.
  ValueError Outside(std::size_t row, const std::byte* at, const StatedField** outside) const;
  bool EachHolds(const void* record) const;

  struct Spot {
    std::uint32_t Row;        // in rows_
    std::uint32_t Size;       // bytes of the field
    std::size_t Offset;       // in the record
    std::uint32_t FirstWord;  // the first word of the stated bytes it overlaps
  };
  std::vector<StatedField> rows_;
  std::vector<Spot> spots_;
  std::size_t from_ = 0;               // where the stated bytes start in a record
  std::size_t span_ = 0;               // how many bytes they take, up to the end of the last field
  std::vector<std::byte> kept_;        // those bytes as Keep found them
  // The spots each word of the stated bytes overlaps (word w: wordSpots_[wordFirst_[w]] up to
  // wordFirst_[w + 1]), in the statement's order.
  std::vector<std::uint32_t> wordFirst_;
  std::vector<std::uint32_t> wordSpots_;
  std::vector<std::size_t> fresh_;      // the spots NoteFresh found outside
  std::vector<std::byte> freshBytes_;  // their bytes, one after the other
  bool (*holds_)(const void*) = nullptr;
};

// Why a record cannot be taken when `after` holds a stated field outside its statement that
// `before` did not hold as it is (a field a reader, or a record's end, has just set): a
// number outside, a text too long or holding a character its field does not take; the row
// in `outside`. ValueError::None when every field set lies inside. StatementCheck at once.
ValueError ChangedOutside(std::span<const StatedField> stated, const void* before, const void* after,
                          const StatedField** outside = nullptr);

// A field of a record as the keeping of what a file does not carry takes it whole: a number,
// a text, an entry of an array; a byte between fields.
struct RecordUnit {
  std::size_t Offset;
  std::size_t Size;
};
namespace record_units {
template <class T>
void Add(const std::byte* base, const T& f, std::vector<RecordUnit>& out) {
  if constexpr (IsStdArray<T>::value) {
    for (const auto& e : f) Add(base, e, out);
  } else if constexpr (HasFieldList<T>) {
    ForEachField(f, [&](const char*, const auto& g) { Add(base, g, out); });
  } else {
    out.push_back({static_cast<std::size_t>(reinterpret_cast<const std::byte*>(&f) - base), sizeof(T)});
  }
}
// The units of R whose values a list's file may leave as they were: every field but its use
// (Valid, which the file's line decides), the record's own number (ID, its slot's) unless it
// stays in its slot (`stays`), and the references (the rows of core/field_refs.h whose
// holder's records are R's, as far as their counts reach), which the file gives by their
// texts or the apply gives back (RefUnitsOf: asked record by record), and every byte between
// fields.
template <class R>
std::vector<RecordUnit> Make(bool stays) {
  static const R probe{};
  const auto* base = reinterpret_cast<const std::byte*>(&probe);
  std::vector<std::uint8_t> taken(sizeof(R), 0), spoken(sizeof(R), 0);
  const auto mark = [&](std::vector<std::uint8_t>& m, std::size_t offset, std::size_t size) {
    if (offset < sizeof(R)) std::fill_n(m.begin() + static_cast<std::ptrdiff_t>(offset), std::min(size, sizeof(R) - offset), 1);
  };
  if constexpr (kRefHolderOf<R>.has_value()) {
    for (const RefRow& row : ReferenceRows()) {
      if (row.Holder != *kRefHolderOf<R>) continue;
      for (std::size_t e = 0; e < row.Spot.Count; ++e) mark(taken, row.Spot.Offset + e * row.Spot.Stride, row.Spot.Size);
      if (row.IsMembers()) mark(taken, row.CountSpot.Offset, row.CountSpot.Size);
    }
  }
  std::vector<RecordUnit> fields;
  fields.reserve(sizeof(R));
  if constexpr (HasFieldList<R>)
    ForEachField(probe, [&](const char* name, const auto& f) {
      const std::size_t at = fields.size();
      Add(base, f, fields);
      if ((!stays && std::string_view(name) == "ID") || std::string_view(name) == "Valid")
        for (std::size_t k = at; k < fields.size(); ++k) mark(taken, fields[k].Offset, fields[k].Size);
    });
  else
    Add(base, probe, fields);
  std::vector<RecordUnit> out;
  out.reserve(sizeof(R));
  for (const RecordUnit& u : fields) {
    mark(spoken, u.Offset, u.Size);
    const auto at = taken.begin() + static_cast<std::ptrdiff_t>(u.Offset);
    if (std::find(at, at + static_cast<std::ptrdiff_t>(u.Size), 1) == at + static_cast<std::ptrdiff_t>(u.Size)) out.push_back(u);
  }
  for (std::size_t i = 0; i < sizeof(R); ++i)
    if (!spoken[i] && !taken[i]) out.push_back({i, 1});
  out.shrink_to_fit();
  return out;
}
// A reference's field that is no member (an entry of it), with the references stored there
// (bit n: Ref n; a hot key's target is a quick call or a contact by its kind).
struct RefUnit {
  RecordUnit Unit;
  std::uint64_t Refs;
};
template <class R>
const std::vector<RefUnit>& RefUnitsOf() {
  static const std::vector<RefUnit> units = [] {
    std::vector<RefUnit> out;
    if constexpr (kRefHolderOf<R>.has_value())
      for (const RefRow& row : ReferenceRows()) {
        if (row.Holder != *kRefHolderOf<R> || row.IsMembers()) continue;
        for (std::size_t e = 0; e < row.Spot.Count; ++e) {
          const RecordUnit u{row.Spot.Offset + e * row.Spot.Stride, row.Spot.Size};
          const auto same = std::find_if(out.begin(), out.end(), [&](const RefUnit& k) {
            return k.Unit.Offset == u.Offset && k.Unit.Size == u.Size;
          });
          if (same != out.end())
            same->Refs |= RefBit(row.Id);
          else
            out.push_back({u, RefBit(row.Id)});
        }
      }
    return out;
  }();
  return units;
}
}  // namespace record_units
template <class R>
const std::vector<RecordUnit>& RecordUnits(bool stays) {
  // Each made when first asked for: a first import whose records stay in their slots makes one.
  if (stays) {
    static const std::vector<RecordUnit> kept = record_units::Make<R>(true);
    return kept;
  }
  static const std::vector<RecordUnit> moved = record_units::Make<R>(false);
  return moved;
}

// The key of a record its lines name by its name field M: the name as held (RTrimNull).
template <class R, auto M>
std::string NameKeyText(const R& r) {
  return std::string((r.*M).View().Bytes());
}

// A record with a Valid flag is in use while the flag is set (lists/csv_list_parts.h).
template <class R>
bool ValidRecord(const R& r);

template <class R>
class CsvRecordsPart : public CsvListPart {
  // A record whose name counts: one in use (records without a use flag never are asked).
  static bool InUse(const R& r) {
    if constexpr (requires { r.Valid; })
      return r.Valid > 0;
    else
      return false;
  }

 public:
  struct Rules {
    std::vector<CsvColumn<R>> Columns;
    RecordAccess<R> Records;
    std::int32_t Count = 0;                   // records the list covers (its limit)
    std::int32_t EntryOffset = 1;             // record n is entry n - EntryOffset (0 or 1)
    bool (*Written)(const R&) = nullptr;      // a line for this record
    void (*InitAll)(std::span<R>) = nullptr;  // resets the temporaries (one block fill)
    // For a list whose import checks and makes names unique: the stored name of a record
    // (data code page, RTrimNull) and the field of the name column.
    CpView (*NameOf)(const R&) = nullptr;
    std::int16_t NameField = 0;
    // What the record's fields may hold: the record type's own statement, or for an entry
    // of an array in a stated record, the rows of that record (EntryStatement).
    std::vector<StatedField> (*Statement)() = &OwnStatement<R>;
    // The same asked of a whole record at once, compiled for the record type (nullptr: each
    // stated field in turn).
    bool (*Holds)(const void* record) = nullptr;
    // Each column's reader sets stated fields that no other column's reader sets (the DMR ID
    // list): a line's record is then checked once after its cells, as a record whose every
    // stated field lies inside, and its cells one by one only when one does not.
    bool OwnFieldsPerColumn = false;
    // The key by which the lists' files name a record (its name as held, RTrimNull; the
    // frequency its file writes), for a list whose lines name their records by it; nullptr
    // for a list whose files name their records by number. `LooseKey`: the key is a name, which
    // a cell may give without the blanks at its ends (NameKey).
    std::string (*Key)(const R&) = nullptr;
    bool LooseKey = true;
    // The fields (bits, below 64) of the columns that are part of the key without being the
    // record's own name (the DMR ID list's radio ID and name): not compared among the records of
    // one key, which they do not tell apart.
    std::uint64_t KeyFields = 0;
  };
  explicit CsvRecordsPart(Rules rules)
      : rules_(std::move(rules)),
        stated_(rules_.Statement ? rules_.Statement() : std::vector<StatedField>{}, rules_.Holds),
        names_([this](std::size_t i) -> std::optional<CpText> {
          if (i >= TempSize() || !InUse(std::as_const(*this).TempAt(i))) return std::nullopt;
          return CpText(rules_.NameOf(std::as_const(*this).TempAt(i)));
        }) {
    if constexpr (requires(const R& r) { r.Valid; })
      countsByValid_ = rules_.Written == nullptr || rules_.Written == &ValidRecord<R>;
    // The reading row of each field, found once rather than per cell.
    closesUp_ = rules_.Written != nullptr;
    for (const CsvColumn<R>& c : rules_.Columns) {
      if (c.Field == 0) closesUp_ = false;
      if (c.Field < 0 || !c.Read) continue;
      if (static_cast<std::size_t>(c.Field) >= byField_.size()) byField_.resize(static_cast<std::size_t>(c.Field) + 1);
      if (!byField_[static_cast<std::size_t>(c.Field)]) byField_[static_cast<std::size_t>(c.Field)] = &c;
    }
  }
  CsvRecordsPart(const CsvRecordsPart&) = delete;
  CsvRecordsPart& operator=(const CsvRecordsPart&) = delete;

  std::size_t ColumnCount() const override { return rules_.Columns.size(); }
  const CsvHeader& Header(std::size_t i) const override { return rules_.Columns[i]; }

  bool RecordLine(std::int32_t n, std::string& line) const override {
    const std::int64_t entry = static_cast<std::int64_t>(n) - rules_.EntryOffset;
    if (n < 1 || n > rules_.Count || entry < 0 || entry >= static_cast<std::int64_t>(rules_.Records.Size(Live())))
      return false;
    // A slot past the made ones holds its fresh start: read as such, not made, so that an export
    // of a few of half a million contacts makes no slot and leaves no copy of the codeplug the
    // cost of half a million records.
    const std::span<const R> made = rules_.Records.MadeRecords(Live());
    std::optional<R> fresh;
    if (static_cast<std::size_t>(entry) >= made.size()) fresh.emplace(FreshRecord<R>::At(static_cast<std::size_t>(entry)));
    const R& r = fresh ? *fresh : made[static_cast<std::size_t>(entry)];
    if (rules_.Written && !rules_.Written(r)) return false;
    bool first = true;
    for (const CsvColumn<R>& c : rules_.Columns) {
      if (!ColumnPresent(c)) continue;
      if (!first) line.push_back(',');
      first = false;
      AppendColumnText(line, c.Text ? c.Text(r) : std::to_string(n));
    }
    return true;
  }
  void GiveBackTemps() override {
    CsvListPart::GiveBackTemps();
    temp_ = {};
    std::vector<R>().swap(room_);
    // The records kept for an apply that stopped before it kept what its files do not carry.
    std::vector<std::pair<std::size_t, R>>().swap(before_);
    std::vector<std::uint32_t>().swap(beforeAt_);
    std::vector<std::string>().swap(oldRefMeanings_);
  }
  // The temporaries mirror the whole array, so that the copy replaces it entry for entry.
  void InitListTemp() override {
    const std::size_t size = rules_.Records.Size(Live());
    if (temp_.size() != size || !HoldsTempRoom()) temp_ = TempRoom(size);
    if (rules_.InitAll) rules_.InitAll(temp_);
    if (TempSize() > 0) stated_.NoteFresh(&std::as_const(*this).TempAt(0));
    if (rules_.NameOf) names_.Reset(TempSize());
    fresh_ = true;
  }
  bool NamesRecord(std::int32_t recordNo) const override { return EntryOf(recordNo) >= 0; }
  ValueError ParseListLine(std::int32_t recordNo, std::int16_t field, std::string_view cell) override {
    const CsvColumn<R>* column = ColumnOf(field);
    if (!column) return ValueError::None;
    const std::int64_t entry = EntryOf(recordNo);
    if (entry < 0) return ValueError::OutOfRange;
    if (rules_.NameOf) names_.Touch(static_cast<std::size_t>(entry));
    R& r = TempAt(static_cast<std::size_t>(entry));
    const ValueError e = stated_.Empty() ? column->Read(r, cell) : ReadChecked(*column, r, cell);
    if (e == ValueError::None) NoteOwnName(*column, static_cast<std::size_t>(entry), cell);
    return e;
  }
  // A list whose columns set fields of their own reads the line's cells, then asks whether
  // the record holds every stated field inside: what a check after each cell would refuse
  // lies outside at the end, since no later cell sets that field again. Only a record that
  // does not hold is asked cell by cell, from the record as the line found it. A field given
  // twice in a line (a header naming one column twice) asks the cells before it first.
  ValueError ParseCells(std::int32_t recordNo, const std::int16_t* fields, const std::string_view* cells, int count,
                        int& column) override {
    const std::int64_t at = EntryOf(recordNo);
    if (!rules_.OwnFieldsPerColumn || stated_.Empty() || at < 0)
      return CsvListPart::ParseCells(recordNo, fields, cells, count, column);
    fresh_ = false;
    const auto entry = static_cast<std::size_t>(at);
    R& r = TempAt(entry);
    R before = r;
    std::uint64_t set = 0;  // the fields (below 64) set since `before`
    int from = 0;           // the first cell since `before`
    for (int i = 0; i < count; ++i) {
      const CsvColumn<R>* c = ColumnOf(fields[i]);
      if (!c) continue;
      const std::uint64_t bit = fields[i] < 64 ? std::uint64_t{1} << fields[i] : 0;
      if (bit == 0 || (set & bit) != 0) {
        if (const ValueError e = AskCells(r, before, fields, cells, from, i, column); e != ValueError::None) return e;
        before = r;
        set = 0;
        from = i;
      }
      set |= bit;
      if (rules_.NameOf) names_.Touch(entry);
      if (const ValueError e = c->Read(r, cells[i]); e != ValueError::None) {
        if (const ValueError o = AskCells(r, before, fields, cells, from, i, column); o != ValueError::None) return o;
        column = i;
        return e;
      }
    }
    return AskCells(r, before, fields, cells, from, count, column);
  }
  // A name whose cell ends in a blank the reader drops: the line names its record by it.
  void NoteOwnName(const CsvColumn<R>& column, std::size_t entry, std::string_view cell) {
    if (!column.OwnName) return;
    NoteQuotedName(entry, cell);
    NoteWrittenName(entry, cell);
    if (column.Text && !cell.empty() && (cell.back() == ' ' || cell.back() == '\0'))
      NoteGivenName(entry, cell, column.Text(std::as_const(*this).TempAt(entry)));
  }
  // A field that the record's end set outside its statement is refused in the column the
  // part names for it (DerivedField). A part whose end sets nothing asks nothing (half a
  // million DMR ID lines).
  ValueError FinishRecord(std::int32_t recordNo, std::int16_t& field) override {
    if (EndSetsNothing()) return ValueError::None;
    const R* r = TempRecord(recordNo);
    if (!r || stated_.Empty()) return EndRecord(recordNo, field);
    stated_.Keep(r);
    if (const ValueError e = EndRecord(recordNo, field); e != ValueError::None) return e;
    const StatedField* outside = nullptr;
    const ValueError e = stated_.Changed(r, &outside);
    if (e != ValueError::None) field = DerivedField(*outside);
    return e;
  }
  bool ClosesUp() const override { return closesUp_; }
  void KeepRecord(std::int32_t recordNo) override {
    if (const R* r = closesUp_ ? TempRecord(recordNo) : nullptr) kept_ = *r;
  }
  bool DropUnusedRecord(std::int32_t recordNo) override {
    const R* r = closesUp_ ? TempRecord(recordNo) : nullptr;
    if (!r || rules_.Written(*r)) return false;
    const auto entry = static_cast<std::size_t>(EntryOf(recordNo));
    TempAt(entry) = kept_;
    if (rules_.NameOf) names_.Touch(entry);
    ForgetGivenName(entry);
    return true;
  }
  // A record in use whose stored name another record in use bears (kind 2).
  std::vector<ImportConflict> RecordConflicts(std::int32_t recordNo) const override {
    std::vector<ImportConflict> found;
    AddNameConflict(recordNo, found);
    return found;
  }
  ImportNames* Names() override { return rules_.NameOf ? &names_ : nullptr; }
  void RenameRecord(std::int32_t recordNo, std::string_view name) override {
    if (!rules_.NameOf) return;
    if (const R* r = TempRecord(recordNo)) NoteRename(static_cast<std::size_t>(EntryOf(recordNo)), rules_.NameOf(*r));
    // A name made from a stored one always fits its field.
    renaming_ = true;
    static_cast<void>(ParseListLine(recordNo, rules_.NameField, name));
    renaming_ = false;
  }

  std::int64_t RecordNoOf(std::size_t entry) const override {
    return static_cast<std::int64_t>(entry) + rules_.EntryOffset;
  }
  RefusedField RecordBytes(const Codeplug& c, std::size_t entry) const override {
    const std::span<const R> made = rules_.Records.MadeRecords(c);
    return entry < made.size() ? RefusedField::Of(made[entry]) : RefusedField{};
  }
  std::string RecordName(const Codeplug& c, std::size_t entry) const override {
    const std::span<const R> made = rules_.Records.MadeRecords(c);
    if (!rules_.Key || !rules_.LooseKey || entry >= made.size()) return {};
    return ToUtf8(CpView::OfBytes(rules_.Key(made[entry])));
  }
  bool NamesRecordsByKey() const override { return rules_.Key != nullptr; }
  bool PairKey(std::size_t entry, bool before, PairKeyText& key) const override {
    if (!rules_.Key) return false;
    const R* r = before ? Before(entry) : LineRecord(entry);
    if (!r) return false;
    if (const CpText* given = before ? nullptr : NameAsGiven(entry))
      key.Exact.assign(given->Bytes());
    else
      key.Exact = rules_.Key(*r);
    key.Name = rules_.LooseKey;
    key.Renames = true;
    key.Quoted = !before && NameQuoted(entry);
    key.Beside.clear();
    return true;
  }
  void LineEntries(std::vector<std::size_t>& out) const override {
    ForEachLine([&](std::int32_t recordNo) {
      const std::int64_t entry = EntryOf(recordNo);
      if (entry >= 0 && Counts(TempAt(static_cast<std::size_t>(entry)))) out.push_back(static_cast<std::size_t>(entry));
    });
  }
  void PairCells(std::size_t entry, bool before, PairFeatures& out) const override {
    const std::vector<const CsvColumn<R>*>& columns = ComparedColumns();
    std::string& scratch = pairScratch_;
    const R* r = before ? Before(entry) : KeepsLines() ? nullptr : LineRecord(entry);
    if (!before && KeepsLines()) {
      const auto recordNo = static_cast<std::int32_t>(RecordNoOf(entry));
      for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string_view cell = LineCell(recordNo, columns[i]->Field).value_or("");
        // A name that names records is compared here without the blanks at its ends, as a
        // spreadsheet that loses them means it. Whether it keeps the record's reference is asked
        // of it as read (UnchangedRefs), quoted blanks included, since a cell that does not is
        // found again by the finder, which weighs them.
        if (memberColumn_[i]) {
          scratch.clear();
          AppendCellMeaning(scratch, cell);
          out.Items(i, scratch);
        } else {
          out.Cell(i, CellMeaningHash(cell, scratch));
        }
      }
      return;
    }
    // A record of before, or the line of a list that keeps no lines, whose columns each set
    // fields of their own: the record its line gave says what its cells did.
    if (!r) return;
    R plain;
    const R& shown = AsCellsSay(*r, plain);
    // Where both sides are records (a list that keeps no lines), both texts are our export's,
    // each value written one way: compared as written.
    const bool written = !KeepsLines();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (refPlace_[i] < 0 || !before) {
        const std::string text = SafeText(*columns[i], shown);
        out.Cell(i, written ? std::hash<std::string_view>{}(text) : CellMeaningHash(text, scratch));
        continue;
      }
      const std::string_view meaning = OldRefMeaning(entry, i);
      if (memberColumn_[i])
        out.Items(i, meaning);
      else
        out.Cell(i, std::hash<std::string_view>{}(meaning));
    }
  }
  // A list that keeps no lines and whose columns decide no reference compares records on both
  // sides, each cell a text of its record alone: records alike in every byte (as cells say
  // them) say the same.
  bool SameRow(std::size_t old, std::size_t entry) const override {
    if (KeepsLines()) return false;
    const R* was = Before(old);
    const R* now = LineRecord(entry);
    if (!was || !now) return false;
    ComparedColumns();
    if (refColumns_ != 0) return false;
    R a, b;
    const R& x = AsCellsSay(*was, a);
    const R& y = AsCellsSay(*now, b);
    return std::memcmp(static_cast<const void*>(&x), static_cast<const void*>(&y), sizeof(R)) == 0;
  }
  std::uint64_t UnchangedRefs(std::size_t entry, std::size_t old) const override {
    if constexpr (kRefHolderOf<R>.has_value()) {
      const R* was = Before(old);
      if (!was) return 0;
      const std::vector<const CsvColumn<R>*>& columns = ComparedColumns();
      const auto recordNo = static_cast<std::int32_t>(RecordNoOf(entry));
      std::uint64_t changed = 0;
      for (std::size_t i = 0; i < columns.size(); ++i) {
        const CsvColumn<R>& c = *columns[i];
        if (c.Refs == 0 || (c.Refs & ~changed) == 0) continue;
        if (CellMeaning(LineCell(recordNo, c.Field).value_or(""), c.NamesRecords()) != OldMeaning(old, *was, i))
          changed |= c.Refs;
      }
      std::uint64_t all = 0;
      for (const RefRow& row : ReferenceRows())
        if (row.Holder == *kRefHolderOf<R>) all |= RefBit(row.Id);
      return all & ~changed;
    } else {
      return 0;
    }
  }
  void WriteKeptRefs(Codeplug& c) override {
    if constexpr (kRefHolderOf<R>.has_value()) {
      const std::span<R> records = rules_.Records.Write(c);
      for (std::size_t e = 0; e < records.size(); ++e) {
        const std::uint64_t refs = KeptRefs(e);
        const std::int64_t old = PairedOld(e);
        const R* was = refs != 0 && old >= 0 ? Before(static_cast<std::size_t>(old)) : nullptr;
        if (!was) continue;
        auto* to = reinterpret_cast<std::byte*>(&records[e]);
        const auto* from = reinterpret_cast<const std::byte*>(was);
        for (const RefRow& row : ReferenceRows()) {
          if (row.Holder != *kRefHolderOf<R> || (refs & RefBit(row.Id)) == 0) continue;
          // The whole field (every entry of a member list, past its members too) and a member
          // list's count: the record names what the record it was named.
          for (std::size_t k = 0; k < row.Spot.Count; ++k) {
            const std::size_t at = row.Spot.Offset + k * row.Spot.Stride;
            std::memcpy(to + at, from + at, row.Spot.Size);
          }
          if (row.IsMembers()) std::memcpy(to + row.CountSpot.Offset, from + row.CountSpot.Offset, row.CountSpot.Size);
        }
      }
    } else {
      static_cast<void>(c);
    }
  }
  void CountingEntries(const Codeplug& c, std::vector<std::size_t>& out) const override {
    const std::span<const R> made = rules_.Records.MadeRecords(c);
    out.reserve(out.size() + made.size());
    // A list whose records count while in use asks each one's flag where it lies: the scan of
    // 4,000 channels for the few in use is a load and a comparison each.
    if constexpr (requires(const R& r) { r.Valid; })
      if (countsByValid_) {
        for (std::size_t i = 0; i < made.size(); ++i)
          if (made[i].Valid > 0) out.push_back(i);
        return;
      }
    for (std::size_t i = 0; i < made.size(); ++i)
      if (Counts(made[i])) out.push_back(i);
  }
  void NoteBefore(const Codeplug& c, std::span<const std::size_t> counting) override {
    before_.clear();
    beforeAt_.clear();
    oldRefMeanings_.clear();
    const std::span<const R> made = rules_.Records.MadeRecords(c);
    before_.reserve(counting.size());
    for (const std::size_t i : counting)
      if (i < made.size()) {
        if (i >= beforeAt_.size()) beforeAt_.resize(i + 1, 0);
        before_.emplace_back(i, made[i]);
        beforeAt_[i] = static_cast<std::uint32_t>(before_.size());
      }
    // The texts of the columns deciding references name records of the codeplug as it still
    // is: made now, for each record, as our export writes them.
    const std::vector<const CsvColumn<R>*>& columns = ComparedColumns();
    if (refColumns_ == 0) return;
    oldRefMeanings_.reserve(before_.size() * refColumns_);
    for (const auto& [entry, r] : before_)
      for (std::size_t i = 0; i < columns.size(); ++i)
        if (refPlace_[i] >= 0) oldRefMeanings_.push_back(CellMeaning(SafeText(*columns[i], r)));
  }
  void KeepUncarried(Codeplug& c, std::span<const std::size_t> entries,
                     const std::function<std::int64_t(std::size_t entry)>& oldEntryOf) override {
    if (!HasBefore()) return;
    const CsvTextScope texts;  // each language text of the columns looked up once
    const std::span<R> records = rules_.Records.WriteMade(c);
    KeepScratch scratch;
    for (const std::size_t e : entries) {
      if (e >= records.size() || !GivesRecord(e) || !Counts(records[e])) continue;
      const std::int64_t old = oldEntryOf(e);
      if (old < 0) continue;
      const R* was = Before(static_cast<std::size_t>(old));
      if (!was) continue;
      KeepFrom(e, records[e], *was, RecordUnits<R>(static_cast<std::size_t>(old) == e), scratch);
      KeepPastMembers(records[e], *was);
    }
    // Kept until now: the records of one key were told apart by what they held.
    std::vector<std::pair<std::size_t, R>>().swap(before_);
    std::vector<std::uint32_t>().swap(beforeAt_);
    std::vector<std::string>().swap(oldRefMeanings_);
  }
  void KeepWritten(KeptTables& kept) override { rules_.Records.Keep(kept); }
  void CopyImportTemp(Codeplug& target, KeptTables&) override {
    const std::span<R> out = rules_.Records.Write(target);
    std::copy_n(temp_.begin(), std::min(out.size(), temp_.size()), out.begin());
  }

  // The lines of the list's files name their records by `key` (Rules::Key), a name unless
  // `loose` is false.
  void KeyBy(std::string (*key)(const R&), bool loose = true) {
    rules_.Key = key;
    rules_.LooseKey = loose;
  }

  // The records of the temporaries (of a room that makes its records as they are reached,
  // those made so far: every record after them is a fresh one).
  std::span<const R> Temp() const { return TempRecords(); }

 protected:
  // The entry of a record number; -1 when the number names none.
  std::int64_t EntryOf(std::int32_t recordNo) const {
    const std::int64_t entry = static_cast<std::int64_t>(recordNo) - rules_.EntryOffset;
    if (recordNo < 1 || recordNo > rules_.Count || entry < 0 || entry >= static_cast<std::int64_t>(TempSize()))
      return -1;
    return entry;
  }
  // The temporary record of a record number; nullptr when the number names none.
  const R* TempRecord(std::int32_t recordNo) const {
    const std::int64_t entry = EntryOf(recordNo);
    return entry < 0 ? nullptr : &TempAt(static_cast<std::size_t>(entry));
  }
  void AddNameConflict(std::int32_t recordNo, std::vector<ImportConflict>& found) const {
    const R* r = TempRecord(recordNo);
    if (!rules_.NameOf || !r || !InUse(*r)) return;
    const CpText stored(rules_.NameOf(*r));
    const std::int32_t other = names_.Other(stored, static_cast<std::int32_t>(EntryOf(recordNo)));
    if (other >= 0) found.push_back({2, other, ToUtf8(stored)});
  }

  // The field (of the column map) whose cell gave a stated field that EndRecord sets from
  // the cells of the line; -1 when EndRecord sets none.
  virtual std::int16_t DerivedField(const StatedField& /*row*/) const { return -1; }

  // The record that counted at entry `entry` before the copy (NoteBefore); nullptr for none. A
  // list whose table the copy swaps out whole may give it from that table.
  virtual const R* Before(std::size_t entry) const {
    return entry < beforeAt_.size() && beforeAt_[entry] > 0 ? &before_[beforeAt_[entry] - 1].second : nullptr;
  }
  virtual bool HasBefore() const { return !before_.empty(); }
  // `r` as a line's cells can say it, for a list that keeps no lines (PairCells compares our
  // export of a record with the record a line gave): what a cell reads back otherwise (the DMR
  // ID list's friend mark, which no cell sets) made alike in `scratch`.
  virtual const R& AsCellsSay(const R& r, R& /*scratch*/) const { return r; }
  // The record the line at entry `entry` gave: the temporary (a list whose table the copy swaps
  // in whole gives it from there while it pairs the lines after the copy); nullptr for none.
  virtual const R* LineRecord(std::size_t entry) const { return entry < TempSize() ? &TempAt(entry) : nullptr; }

  // The room the temporaries stand in, made for `size` records: a vector of the part's own.
  // A part may keep them elsewhere (the DMR ID list in a table of the working data's kind,
  // which the apply swaps in whole).
  virtual std::span<R> TempRoom(std::size_t size) {
    room_.assign(size, R{});
    return room_;
  }
  // False once the room the temporaries stand in went elsewhere: the next reset makes new room.
  virtual bool HoldsTempRoom() const { return true; }
  // The temporaries' records, entry by entry (below TempSize()). A room may make its records
  // only as they are reached (the DMR ID list's table, where a record not reached is fresh),
  // and gives them here rather than in temp_.
  virtual std::size_t TempSize() const { return temp_.size(); }
  virtual R& TempAt(std::size_t entry) { return temp_[entry]; }
  virtual const R& TempAt(std::size_t entry) const { return temp_[entry]; }
  virtual std::span<const R> TempRecords() const { return temp_; }

  Rules rules_;
  StatementCheck stated_;  // what the record's stated fields may hold
  std::span<R> temp_;  // in TempRoom's room
  ImportNames names_;

 private:
  // The reading row of a field of the column map; nullptr for a field the list does not store.
  const CsvColumn<R>* ColumnOf(std::int16_t field) const {
    return field < 0 || static_cast<std::size_t>(field) >= byField_.size() ? nullptr
                                                                          : byField_[static_cast<std::size_t>(field)];
  }
  // ValueError::None when what cells [from, to) of the line set, from `before` to `r`, lies
  // inside the statement; else `r` is made from `before` again cell by cell, each cell's
  // fields checked as it sets them, and the first cell refused is named in `column`.
  ValueError AskCells(R& r, const R& before, const std::int16_t* fields, const std::string_view* cells, int from,
                      int to, int& column) {
    if (stated_.Holds(&r)) return ValueError::None;
    r = before;
    for (int i = from; i < to; ++i) {
      const CsvColumn<R>* c = ColumnOf(fields[i]);
      if (!c) continue;
      if (const ValueError e = ReadChecked(*c, r, cells[i]); e != ValueError::None) {
        column = i;
        return e;
      }
    }
    return ValueError::None;
  }
  // One cell stored into `r` and checked against the statement: refused when it set a field
  // outside, or stored a field whose fresh value lies outside as it was (an air-band line's
  // frequency of 0), which the cell read again into a copy holding other bytes there shows.
  ValueError ReadChecked(const CsvColumn<R>& column, R& r, std::string_view cell) {
    stated_.Keep(&r);
    if (const ValueError e = column.Read(r, cell); e != ValueError::None) return e;
    if (const ValueError e = stated_.Changed(&r); e != ValueError::None) return e;
    if (!stated_.FreshOutsideNoted() || !stated_.HoldsFresh(&r)) return ValueError::None;
    R probe = r;
    stated_.Scramble(&probe);
    static_cast<void>(column.Read(probe, cell));
    return stated_.StoredOutside(&r, &probe);
  }

  // A record that counts: one a line is written for, in use, or of a list without use flags.
  bool Counts(const R& r) const {
    if constexpr (requires { r.Valid; })
      if (countsByValid_) return r.Valid > 0;
    if (rules_.Written) return rules_.Written(r);
    if constexpr (requires { r.Valid; })
      return r.Valid > 0;
    else
      return true;
  }
  // The columns of the file read whose texts show the record's own fields, in the list's
  // order: worked out once for each file, not for each record. A column whose text is made of
  // references (a channel's contact, the call type beside it) shows none of them: the
  // references are kept or found apart (UnchangedRefs, WriteKeptRefs, the part's resolvers).
  const std::vector<const CsvColumn<R>*>& CarriedColumns() const {
    if (carriedStamp_ != FileFieldsStamp()) {
      carried_.clear();
      for (const CsvColumn<R>& c : rules_.Columns)
        if (c.Text && FileCarries(c.Field) && !(c.Refs != 0 && c.Read == nullptr)) carried_.push_back(&c);
      carriedStamp_ = FileFieldsStamp();
    }
    return carried_;
  }
  // The columns of the file read that a line is compared by (PairCells): each column of the
  // file with a text, once per field, but the record number and the record's own name, in the
  // list's order; worked out once for each file. refPlace_ gives each column deciding references
  // its place among those, whose texts of the records of before NoteBefore makes.
  const std::vector<const CsvColumn<R>*>& ComparedColumns() const {
    if (comparedStamp_ != FileFieldsStamp()) {
      compared_.clear();
      refPlace_.clear();
      memberColumn_.clear();
      refColumns_ = 0;
      std::uint64_t members = 0;  // the references that are member lists
      for (const RefRow& row : ReferenceRows())
        if (row.IsMembers()) members |= RefBit(row.Id);
      for (const CsvColumn<R>& c : rules_.Columns) {
        if (!c.Text || c.Field <= 0 || c.OwnName || (c.Field < 64 && (rules_.KeyFields >> c.Field & 1) != 0) || !FileCarries(c.Field))
          continue;
        if (std::any_of(compared_.begin(), compared_.end(), [&](const CsvColumn<R>* o) { return o->Field == c.Field; }))
          continue;
        compared_.push_back(&c);
        refPlace_.push_back(c.Refs != 0 ? static_cast<std::int32_t>(refColumns_++) : -1);
        memberColumn_.push_back((c.Refs & members) != 0 ? 1 : 0);
      }
      comparedStamp_ = FileFieldsStamp();
    }
    return compared_;
  }
  // A column's text of a record; a text that cannot be made is told apart from every text.
  static std::string SafeText(const CsvColumn<R>& c, const R& r) {
    try {
      return c.Text(r);
    } catch (const std::exception&) {
      return std::string(1, '\x1e');
    }
  }
  // What our export of the record that counted at `entry` before (`r`) says in compared column
  // i (CellMeaning): a column deciding references as NoteBefore found it.
  std::string OldMeaning(std::size_t entry, const R& r, std::size_t i) const {
    if (refPlace_[i] < 0) return CellMeaning(SafeText(*compared_[i], r));
    return std::string(OldRefMeaning(entry, i));
  }
  // The same of a column deciding references (refPlace_[i] not negative).
  std::string_view OldRefMeaning(std::size_t entry, std::size_t i) const {
    const std::size_t at = entry < beforeAt_.size() ? beforeAt_[entry] : 0;
    const std::size_t k = (at - 1) * refColumns_ + static_cast<std::size_t>(refPlace_[i]);
    return at > 0 && k < oldRefMeanings_.size() ? std::string_view(oldRefMeanings_[k]) : std::string_view("\x1e");
  }
  // What the keeping of one list's records reuses from record to record.
  struct KeepScratch {
    std::vector<RecordUnit> differ;
    std::vector<std::string> want;  // the texts of the record as the file gave it, by column
    // The record number of the line, whose cells are asked where a text differs (not for the
    // record's own name, which the import may have made unique); 0 for none kept.
    std::int32_t recordNo = 0;
    // The line gave the record's own name in quotes (NameQuoted): exactly the user's.
    bool nameQuoted = false;
    std::string got;
    std::size_t first = 0;  // the column that told the last trial apart: asked first
  };
  // The texts of the file's columns of `r`, one per column (CarriedColumns), and the cells of
  // the line of entry `entry`; false when a text cannot be computed. A record's own name is
  // the one its line gave where the reader dropped blanks at its end (NameAsGiven): a name the
  // record held with them ("A ") is kept.
  bool CarriedTexts(std::size_t entry, const R& r, KeepScratch& s) const {
    const std::vector<const CsvColumn<R>*>& columns = CarriedColumns();
    s.want.resize(columns.size());
    s.recordNo = KeepsLines() ? static_cast<std::int32_t>(RecordNoOf(entry)) : 0;
    s.nameQuoted = NameQuoted(entry);
    try {
      for (std::size_t i = 0; i < columns.size(); ++i) {
        s.want[i] = columns[i]->Text(r);
        if (!columns[i]->OwnName) continue;
        if (const CpText* given = NameAsGiven(entry)) {
          std::string text = ToUtf8(*given);
          if (RTrimNullView(std::string_view(text)) == s.want[i]) s.want[i] = std::move(text);
        }
      }
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  // Whether the file's columns give `r` the texts `s.want`, column by column: the column that
  // told the last trial apart is asked first, and the first column that differs (or whose text
  // cannot be computed) ends the question, so that a trial the file shows costs a text or two.
  bool GivesWanted(const R& r, KeepScratch& s) const {
    const std::vector<const CsvColumn<R>*>& columns = CarriedColumns();
    const std::size_t n = columns.size();
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = (s.first + k) % n;
      try {
        s.got = columns[i]->Text(r);
      } catch (const std::exception&) {
        s.first = i;
        return false;
      }
      if (s.got != s.want[i] && !ReadsAsItself(*columns[i], r, s.want[i]) && !LineSays(*columns[i], r, s) &&
          !(columns[i]->OwnName && !s.nameQuoted && LostEndBlanks(s.got, s.want[i]))) {
        s.first = i;
        return false;
      }
    }
    return true;
  }
  // Whether a record's own name `given` by its line is the name `held` without the blanks at
  // its ends: it says what the record holds. A spreadsheet saves a name's end blanks outside
  // quotes, which are then the file's layout, so a file loses them; it never adds any, so a
  // name given with blanks the record lacks is the user's edit, and so is a name given in
  // quotes at both its ends (asked apart, NameQuoted): `"A"` over " A" renames it.
  static bool LostEndBlanks(std::string_view held, std::string_view given) {
    if (given.empty() || given.front() == ' ' || given.back() == ' ') return false;
    while (!held.empty() && held.front() == ' ') held.remove_prefix(1);
    while (!held.empty() && held.back() == ' ') held.remove_suffix(1);
    return held == given;
  }
  // Whether the cell of the line (of s.recordNo) in column `column` says what `r` holds, whose
  // text there is s.got.
  bool LineSays(const CsvColumn<R>& column, const R& r, const KeepScratch& s) const {
    if (s.recordNo <= 0 || column.OwnName) return false;
    const std::optional<std::string_view> cell = LineCell(s.recordNo, column.Field);
    return cell && SaysTheSame(column, r, s.got, std::string(*cell));
  }
  // Whether the cell `cell` of a column says what `r` holds, whose text in the column is `got`:
  // the same text, or read into `r` it leaves `r` as it is (ReadsAsItself); for a column the
  // part reads itself (a channel's transmit frequency), what it says reads the same
  // (CellMeaning: a spreadsheet's 438.5 for 438.50000).
  static bool SaysTheSame(const CsvColumn<R>& column, const R& r, const std::string& got, const std::string& cell) {
    if (got == cell) return true;
    return column.Read ? ReadsAsItself(column, r, cell) : CellMeaning(got) == CellMeaning(cell);
  }
  // Whether the text `text` of a column, read into `r`, leaves `r` as it is: the column's text
  // of `r` differs from it, and yet the file's cell says nothing against `r` (a channel's lock
  // word of the other kind, which reads as the same lock, beside a kind the file does not carry).
  static bool ReadsAsItself(const CsvColumn<R>& column, const R& r, const std::string& text) {
    if (!column.Read) return false;
    R read;
    std::memcpy(static_cast<void*>(&read), static_cast<const void*>(&r), sizeof(R));
    if (column.Read(read, text) != ValueError::None) return false;
    return std::memcmp(static_cast<const void*>(&read), static_cast<const void*>(&r), sizeof(R)) == 0;
  }
  // `r`, as the file gave it, takes back from `was` (the record it was before) every field the
  // file's columns do not show: tried for the differing fields together, then halves of them,
  // so that a record whose every differing field is one the file does not carry costs its
  // texts made twice (as the file gave it and with those fields as they were), and a record
  // equal to what it was in every field costs none. Its own number is the file's, and so is
  // each reference whose row holds for the record as the file gave it (the file carries it, or
  // the apply gave it back as it was), or that the apply gave back; a reference whose row holds
  // in neither (a hot key's target beside a kind that calls none) is a field like any other.
  void KeepFrom(std::size_t entry, R& r, const R& was, std::span<const RecordUnit> units, KeepScratch& s) const {
    const auto* a = reinterpret_cast<const std::byte*>(&r);
    const auto* b = reinterpret_cast<const std::byte*>(&was);
    // A record equal to what it was in every byte has nothing to take back.
    if (std::memcmp(a, b, sizeof(R)) == 0) return;
    s.differ.clear();
    for (const RecordUnit& u : units)
      if (std::memcmp(a + u.Offset, b + u.Offset, u.Size) != 0) s.differ.push_back(u);
    if constexpr (kRefHolderOf<R>.has_value()) {
      for (const record_units::RefUnit& u : record_units::RefUnitsOf<R>()) {
        if (std::memcmp(a + u.Unit.Offset, b + u.Unit.Offset, u.Unit.Size) == 0) continue;
        bool plain = true;
        for (const RefRow& row : ReferenceRows())
          if ((u.Refs & RefBit(row.Id)) != 0 && (RowHoldsIn(row, &r) || RowHoldsIn(row, &was))) plain = false;
        if (plain) s.differ.push_back(u.Unit);
      }
    }
    if (s.differ.empty()) return;
    if (!CarriedTexts(entry, r, s)) return;
    R trial;
    const auto tryUnits = [&](auto& self, std::span<const RecordUnit> units) -> void {
      std::memcpy(static_cast<void*>(&trial), static_cast<const void*>(&r), sizeof(R));
      for (const RecordUnit& u : units)
        std::memcpy(reinterpret_cast<std::byte*>(&trial) + u.Offset, b + u.Offset, u.Size);
      if (GivesWanted(trial, s)) {
        std::memcpy(static_cast<void*>(&r), static_cast<const void*>(&trial), sizeof(R));
        return;
      }
      if (units.size() == 1) return;
      const std::size_t half = units.size() / 2;
      self(self, units.first(half));
      self(self, units.subspan(half));
    };
    tryUnits(tryUnits, std::span<const RecordUnit>(s.differ));
  }
  // The places of a member list past the members of both records hold no reference: what
  // the record held there stays.
  static void KeepPastMembers(R& r, const R& was) {
    if constexpr (kRefHolderOf<R>.has_value()) {
      auto* a = reinterpret_cast<std::byte*>(&r);
      const auto* b = reinterpret_cast<const std::byte*>(&was);
      for (const RefRow& row : ReferenceRows()) {
        if (row.Holder != *kRefHolderOf<R> || !row.IsMembers()) continue;
        const std::int64_t past = std::max(WholeAt(row.CountSpot, a + row.CountSpot.Offset),
                                           WholeAt(row.CountSpot, b + row.CountSpot.Offset));
        for (std::size_t e = static_cast<std::size_t>(std::clamp<std::int64_t>(past, 0, row.Spot.Count));
             e < row.Spot.Count; ++e)
          std::memcpy(a + row.Spot.Offset + e * row.Spot.Stride, b + row.Spot.Offset + e * row.Spot.Stride, row.Spot.Size);
      }
    }
  }

  std::vector<const CsvColumn<R>*> byField_;
  std::vector<R> room_;
  bool closesUp_ = false;
  R kept_{};  // the record a line of a closing-up list is stored into, as it was before
  std::vector<std::pair<std::size_t, R>> before_;  // the records that counted before the copy, by entry
  std::vector<std::uint32_t> beforeAt_;            // by entry: its place in before_ + 1, 0 for none
  // A record counts while in use (Valid above 0): the rule written as a flag's test where it is
  // the list's, so that a scan of a table's records calls nothing per record.
  bool countsByValid_ = false;
  mutable std::vector<const CsvColumn<R>*> carried_;   // CarriedColumns, for the file of carriedStamp_
  mutable std::vector<const CsvColumn<R>*> compared_;  // ComparedColumns, for the file of comparedStamp_
  mutable std::vector<std::int32_t> refPlace_;          // by compared column: its place among those deciding references, -1
  mutable std::vector<std::uint8_t> memberColumn_;     // by compared column: it decides a member list
  mutable std::size_t refColumns_ = 0;
  // No file's stamp: worked out on first use.
  mutable std::uint64_t carriedStamp_ = ~std::uint64_t{0};
  mutable std::uint64_t comparedStamp_ = ~std::uint64_t{0};
  // What our export writes of each record of before_ in the columns deciding references
  // (CellMeaning), record by record.
  std::vector<std::string> oldRefMeanings_;
  mutable std::string pairScratch_;  // PairCells' room for a cell's meaning
};

}  // namespace tz
