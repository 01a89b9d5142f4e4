#pragma once
// A fixed-capacity table of records. The slots are allocated once, zero-filled, and never
// move; a whole table is copied by one assignment. Indexes that come from outside (a user,
// a file, the radio) go through at() or InRange(), which refuse an index past the capacity.
//
// Change journal: every non-const access to one slot is noted as a possible change of that
// slot, and every non-const access to the whole table (begin, end, data, Fill, assignment)
// as a possible change of all slots. A reader that keeps something derived from a table,
// such as an index, catches up from the journal instead of trusting its copy or rescanning
// the table. Const access notes nothing.
//
// Content stamps: a table whose records were copied from another carries the source's
// stamp, and any noted change drops it. Two answers come from the stamps without looking at
// the records: whether two tables hold the same records by copy (EqualByCopy: same stamp,
// neither changed since), and whether a table still holds its fresh-start records (IsFresh:
// nothing noted since the code that made them called MarkFresh, or since it was assigned
// from a fresh table). Stamps come from one run-wide counter and are never reused, so a
// table that took the place of a destroyed one never passes for its copy. The copies
// between the working tables and the file image and the resets of the large tables use them
// to skip work that would change nothing.
//
// Fresh tail: after MarkFresh the table also knows from which slot on every slot still holds
// its fresh-start record (FreshFrom): a write to one slot moves that point past the slot, a
// whole-table access to the end. A file holds its records in the first slots, so the passes
// over a large table (its reset to the fresh start, a copy between two tables with fresh
// tails, the writers' scans for records in use) need only go up to FreshFrom: the slots after
// it hold records not in use, as the fresh start made them. Only the code that makes a
// table's fresh-start records calls MarkFresh, so two tables of one type mean the same
// records by it.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/numbers.h"
#include "platform/pages.h"

namespace tz {

// A content stamp no table has carried before.
inline std::uint64_t NextTableStamp() {
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

template <class T, std::size_t N>
class Table {
 public:
  static constexpr std::size_t kCapacity = N;
  using value_type = T;

  // Journal answers of ChangedSlot besides a slot index.
  static constexpr std::int64_t kAllSlots = -1;   // the whole table may have changed
  static constexpr std::int64_t kForgotten = -2;  // too old: the journal no longer holds it
  static constexpr std::uint64_t kJournalSize = 256;

  Table() : data_(new T[N]()) { KeepFromChildren(); }
  // Every slot is written by the copy, so the slots are not zero-filled first.
  Table(const Table& o) : data_(new T[N]) {
    KeepFromChildren();
    std::copy_n(o.data_.get(), N, data_.get());
    TakeStamp(o);
  }
  // A table that holds the same records by copy already (EqualByCopy) is left as it is:
  // copying it again would change nothing, and a reader's journal sees no change. Where both
  // have fresh tails, the slots after the later of the two are equal and stay as they are.
  Table& operator=(const Table& o) {
    if (this == &o || EqualByCopy(o)) return *this;
    std::copy_n(o.data_.get(), std::max(freshFrom_, o.freshFrom_), data_.get());
    NoteAll();
    TakeStamp(o);
    return *this;
  }

  // True when the two hold the same records because one was copied from the other (or both
  // from a third) and neither has noted a change since.
  bool EqualByCopy(const Table& o) const { return stamp_ != 0 && stamp_ == o.stamp_; }
  // The records are the fresh-start records of the table, as the caller just made them.
  void MarkFresh() { freshFrom_ = 0; }
  // Nothing noted since MarkFresh (or since the assignment from a fresh table).
  bool IsFresh() const { return freshFrom_ == 0; }
  // The records from `slot` on are the fresh-start records, as the caller just made them or
  // knows them to be; the ones before it may hold anything. Notes no change: the caller
  // noted its writes when it made them (a whole-table access leaves FreshFrom unknown).
  void MarkFreshFrom(std::size_t slot) { freshFrom_ = std::min(slot, N); }
  // The first slot from which every slot holds its fresh-start record (N when not known).
  std::size_t FreshFrom() const { return freshFrom_; }
  // The content stamp of the records as they stand (a new one when they have none): equal
  // for two tables only while both hold the same records by copy. Something derived from
  // the records can be kept beside it and trusted while the table still carries it.
  std::uint64_t ContentStamp() const { return Stamp(); }
  // Puts the fresh-start records back: `make(slot)` for every slot before FreshFrom (all of
  // them when nothing is known), then the table is fresh.
  template <class Make>
  void Refresh(Make&& make) {
    for (std::size_t i = 0; i < freshFrom_; ++i) data_[i] = make(i);
    NoteAll();
    freshFrom_ = 0;
  }
  // The slots that may hold anything but a fresh-start record, for a pass that changes them
  // all: noted as a possible change of each of them (the fresh tail stays).
  std::span<T> MutableHead() {
    const std::size_t n = freshFrom_;
    Note(kAllSlots);
    freshFrom_ = n;
    return {data_.get(), n};
  }
  // The same for reading: past it every record is a fresh-start record.
  std::span<const T> Head() const { return {data_.get(), freshFrom_}; }

  static constexpr std::size_t size() { return N; }
  static constexpr bool InRange(std::int64_t i) { return i >= 0 && i < static_cast<std::int64_t>(N); }

  // Unchecked: for loops over the table's own range.
  T& operator[](std::size_t i) {
    Note(static_cast<std::int64_t>(i));
    return data_[i];
  }
  const T& operator[](std::size_t i) const { return data_[i]; }
  // Checked: SubscriptError for an index outside 0 .. N - 1.
  T& at(std::int64_t i) {
    if (!InRange(i)) throw SubscriptError("Subscript out of range");
    Note(i);
    return data_[static_cast<std::size_t>(i)];
  }
  const T& at(std::int64_t i) const {
    if (!InRange(i)) throw SubscriptError("Subscript out of range");
    return data_[static_cast<std::size_t>(i)];
  }

  T* begin() {
    NoteAll();
    return data_.get();
  }
  T* end() {
    NoteAll();
    return data_.get() + N;
  }
  const T* begin() const { return data_.get(); }
  const T* end() const { return data_.get() + N; }
  T* data() {
    NoteAll();
    return data_.get();
  }
  const T* data() const { return data_.get(); }

  void Fill(const T& v) {
    std::fill_n(data_.get(), N, v);
    NoteAll();
  }

  // How many possible changes were noted since the table was made.
  std::uint64_t ChangeCount() const { return changes_; }
  // The slot of possible change number n (1 .. ChangeCount()), kAllSlots for a whole-table
  // access, kForgotten when it is older than the journal holds or not a change number.
  std::int64_t ChangedSlot(std::uint64_t n) const {
    if (n == 0 || n > changes_ || changes_ - n >= kJournalSize) return kForgotten;
    return journal_[n % kJournalSize];
  }

 private:
  void Note(std::int64_t slot) {
    journal_[++changes_ % kJournalSize] = static_cast<std::int32_t>(slot);
    stamp_ = 0;
    freshFrom_ = slot < 0 ? N : std::max(freshFrom_, static_cast<std::size_t>(slot) + 1);
  }
  void NoteAll() { Note(kAllSlots); }
  // The stamp of the records as they are; a table without one gets a new one.
  std::uint64_t Stamp() const {
    if (stamp_ == 0) stamp_ = NextTableStamp();
    return stamp_;
  }
  void TakeStamp(const Table& o) {
    stamp_ = o.Stamp();
    freshFrom_ = o.freshFrom_;
  }

  // A table of tens of megabytes (the digital contacts) is written whole by every open:
  // its pages are kept out of the processes the program starts, so that none of them is
  // shared with one and must be claimed back page by page on the next write. The C library
  // maps an allocation of 32 MiB or more alone, so the advice ends with the table's memory.
  void KeepFromChildren() {
    if constexpr (sizeof(T) * N >= (std::size_t{32} << 20)) KeepFromChildProcesses(data_.get(), sizeof(T) * N);
  }

  std::unique_ptr<T[]> data_;
  std::uint64_t changes_ = 0;
  std::array<std::int32_t, kJournalSize> journal_{};
  mutable std::uint64_t stamp_ = 0;  // 0: records not known to equal any other table's
  std::size_t freshFrom_ = N;  // every slot from here on holds its fresh-start record
};

}  // namespace tz
