#pragma once
// What this model's file keeps, stated once: by the file's own writer and reader. A codeplug is
// written as the file's stream and read back into a codeplug of the check's own, as a reopen
// reads it, and every value of the data is compared with what came back: what the stream's
// rows carry comes back as it was, everything else as the reader leaves it (its reset, or the
// fresh start's value). No list of kinds is kept beside the rows, so a field the data hold and
// the rows leave out is found as soon as it holds something.
//
// The data are what a user has in the codeplug: the single records and the records in use of
// every list, less what is no one's value: reserved bytes, the working copy's helper fields,
// the layout flags of another model's raw files, the member places past a list's count, a
// value whose kind says it has none (a quick call of no kind, a DTMF code of no symbols).
// Each record type states these of its own fields (DataRules in file_keeps.cpp). The side
// tables only the older headerless files and the .dcf carry (the SMS boxes, the spare tables)
// are no one's data either: nothing shows or sends them. The digital contacts, half a million
// records packed, are asked of the packing instead, which states what it keeps of them
// (core/contact_packing.h): reading them back would cost what the save costs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/value_place.h"
#include "files/container.h"

namespace tz {

struct CodeplugStream;

// The check could not say what the file keeps: the file's own writer refused a value (one the
// stream cannot hold), or the file's own reader could not take back what that writer wrote.
// `Field` is the value it failed on in the codeplug checked (nothing when the failure lies in
// no value of it); what() is the place of that value in words ("<list>, record <n>, field
// <name>", texts 99550 to 99552), empty without one: the line shown under text 99113, by the
// save and by another model's open alike (ShowUnreadable).
struct FileCheckRefused : UnreadableValue {
  FileCheckRefused(RefusedField field, const std::string& place) : UnreadableValue(place), Field(field) {}
  RefusedField Field;
};

// How the check writes a value whose field in the stream cannot hold it as it is: as a save
// writes it (the save refuses such a value, and so does the check), or as the open of another
// kind of file writes the data it opens, at the nearest value the field holds (which that
// open then takes and lists with the values it takes, so the check leaves it out, and so it
// does a digital contact's call type or ring past its two bits).
enum class CheckedFor { Save, Open };

// The values a save of a codeplug changes, as the check found them, in the codeplug's order:
// each value where it lies, as it is, and as the file gives it back. A value is made into a
// TakenValue or a line of words only when asked for, so that a question of half a million
// lines costs what is shown of it. The codeplug checked must stay as it is while they are used.
class FileChanges {
 public:
  std::size_t Count() const { return values_.size() + DigitLines() + lines_.size(); }
  // Value i; a value that lies in no field (a line of its own) has no TakenValue.
  TakenValue Value(std::size_t i) const;
  // Line i: "<list>, record <n>, field <name>: <now> -> <in the file>" (TakenValueLine).
  std::string Line(std::size_t i) const;
  // Every line, in order.
  std::vector<std::string> Lines() const;
  // The lists and fields that hold more than one of the values, each with how many
  // ("<list>, field <field>: <n> values", text 99611), in the order of their first value.
  std::vector<std::string> CountLines() const;

  // The values not agreed to before for the file named in `file` (AgreeTo), in order.
  FileChanges NotAgreed(const FileState& file) const;
  // Notes every value as agreed to for `file`'s current file: a later save of the same values
  // to it asks nothing of them. A value is the same while its place and its value are.
  void AgreeTo(FileState& file) const;

  // A value that lies in no field (the count of the friend marks the file limits), its line.
  void AddLine(std::string line) { lines_.push_back(std::move(line)); }

  // The check's own: the values of one digital contact that its packed record gives back
  // otherwise, its slot and which of them (bit k of `Fields` for value k of the eleven a packed
  // record and the friend marks keep).
  struct DigitChange {
    std::int32_t Slot;
    std::uint16_t Fields;
  };
  // Those of a table, in slot order, how many lines they make and how many of each value:
  // shared by the check, which keeps the last found for its table and catches up from the
  // table's journal, and every FileChanges made of them.
  struct DigitSet {
    std::vector<DigitChange> Changes;
    std::size_t Lines = 0;
    std::array<std::size_t, 16> PerField{};
    // A change after every one before it.
    void Add(DigitChange d);
    // `d`'s lines and values counted in (`sign` 1) or out (-1).
    void Count(DigitChange d, int sign);
    // The first line of each change, counted from the first of them: made when first asked.
    const std::vector<std::uint32_t>& First() const;
    // The key of each change's values (their slot's), made when first asked of the records
    // they were found in; a set caught up from this one keeps those of the records that did
    // not change.
    mutable std::vector<std::uint64_t> Keys;

   private:
    mutable std::vector<std::uint32_t> first_;
  };

 private:
  friend FileChanges FindFileChanges(const Codeplug& cp, CheckedFor use);

  std::size_t DigitIndex(std::size_t line, int& field) const;
  // The key of each digital contact's values (their slot's), made when first asked for.
  const std::vector<std::uint64_t>& DigitKeys() const;
  std::size_t DigitLines() const { return digits_ ? digits_->Lines : 0; }

  const Codeplug* cp_ = nullptr;
  std::vector<TakenValue> values_;  // outside the digital contacts, in order
  std::size_t digitsAt_ = 0;        // where the digital contacts' values stand among them
  std::shared_ptr<const DigitSet> digits_;
  std::uint64_t digitStamp_ = 0;  // the digital contacts' content stamp when found
  std::vector<std::string> lines_;
  // The words of the places, looked up once for the lines asked one after another.
  mutable std::unique_ptr<TakenLineMaker> maker_;
};

// The values a save of `cp` changes. The check's own codeplug is kept for the next check (New
// gives it back), and so are the changes last found in the digital contacts, by their table's
// content stamp: a save after edits elsewhere does not look at half a million records again.
// A value the file cannot hold at all (CheckedFor::Save: one the save's writer refuses; Open:
// one no nearest value mends), and a stream the file's reader cannot take back, throw
// FileCheckRefused naming the value: no failure of the check passes for "no changes".
FileChanges FindFileChanges(const Codeplug& cp, CheckedFor use = CheckedFor::Save);

// For tests: runs on the check's stream between its writing and its reading back, so a test
// can make the file's writer fail there (noting the value in the stream's RefusedValue and
// throwing as the writer throws) or spoil the stream for the reading back. Empty: nothing.
void InjectCheckStreamFault(std::function<void(CodeplugStream& stream, const Codeplug& cp)> fault);

// The friend mark a digital contact in use comes back with: the file stores the marks as a
// list of the private calls marked, each read back as 1.
std::uint8_t FriendMarkAsStored(const Contacts& c);

}  // namespace tz
