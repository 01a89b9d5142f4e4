#pragma once
// A fixed-capacity table of records. The room for its N slots is taken once and never moves;
// a whole table is copied by one assignment. Indexes that come from outside (a user, a file,
// the radio) go through at() or InRange(), which refuse an index past the capacity.
//
// Made slots: every slot holds its fresh-start record (FreshRecord<T>::At(slot)) until
// something reaches it, and only then is the record made in the slot's memory. The table
// makes its slots from the front: any access to a slot, reading or writing, makes it and every
// slot before it that was not made yet, and an access to the whole table (begin, end, data,
// Fill) makes them all. There is no way to reach the bytes of a slot that was not made, so a
// new table, and one reset to its fresh start, cost the pages of the slots that were reached
// and nothing more: the 500,000 digital contacts of an empty codeplug cost nothing. Head() is
// the made slots: every slot after it holds its fresh-start record, so the passes over a large
// table (the writers' scans for records in use, a copy, the change test) stop there and a file
// costs the slots it reaches, not the capacity. A table reset to its fresh start (Reset) keeps
// the pages it had made for the records a load makes again at once (opening a file again
// writes into pages already made), and gives back those it did not make again when asked
// (GiveBackUnmade: at the end of a load, and for New); a table that takes fewer records by a
// copy gives back the pages of the slots it no longer holds.
//
// Change journal: every non-const access to one slot is noted as a possible change of that
// slot, and every non-const access to the whole table (begin, end, data, Fill, assignment,
// Reset) as a possible change of all slots. A reader that keeps something derived from a
// table, such as an index, catches up from the journal instead of trusting its copy or
// rescanning the table. Const access notes nothing (making a slot changes no record).
//
// Content stamps: a table whose records were copied from another carries the source's
// stamp, and any noted change drops it. Whether two tables hold the same records by copy
// (EqualByCopy: same stamp, neither changed since) comes from the stamps without looking at
// the records. Stamps come from one run-wide counter and are never reused, so a table that
// took the place of a destroyed one never passes for its copy.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

#include "core/fresh_record.h"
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

  Table() : slots_(TakeRoom()) {}
  Table(const Table& o) : Table() {
    CopyMadeSlots(o);
    TakeStamp(o);
    CopiedFrom(o);
  }
  // A table that holds the same records by copy already (EqualByCopy) is left as it is:
  // copying it again would change nothing, and a reader's journal sees no change. A table that
  // held the other's records by the last copy between the two (either way), and whose own
  // records noted no change since, takes only the slots the other's journal names since that
  // copy, each noted as its own change: a save after one edit of half a million records copies
  // one record, and a reader of this table's journal sees that one slot.
  Table& operator=(const Table& o) {
    if (this == &o) return *this;
    if (EqualByCopy(o)) {
      CopiedFrom(o);
      return *this;
    }
    if (!CopyChangesOf(o)) {
      // Noted before the copy: a copy that runs out of memory half-way leaves records of both
      // sides, which must not pass for the records of the stamp this table had.
      NoteAll();
      CopyMadeSlots(o);
    }
    TakeStamp(o);
    CopiedFrom(o);
    return *this;
  }
  ~Table() {
    Unmake(0);
    GiveRoom(slots_);
  }

  // True when the two hold the same records because one was copied from the other (or both
  // from a third) and neither has noted a change since.
  bool EqualByCopy(const Table& o) const { return stamp_ != 0 && stamp_ == o.stamp_; }
  // The content stamp of the records as they stand (a new one when they have none): equal
  // for two tables only while both hold the same records by copy. Something derived from
  // the records can be kept beside it and trusted while the table still carries it.
  std::uint64_t ContentStamp() const { return Stamp(); }

  // Every slot holds its fresh-start record again: none is made any more. The pages stay, for
  // the records a load or an import makes again at once; GiveBackUnmade gives back those it
  // did not make again.
  void Reset() {
    Unmake(0);
    NoteAll();
  }
  // The pages past the made slots, which no slot reads before it is made again, go back to
  // the system: the table costs what a new one holding its records costs. Nothing for a table
  // in the heap.
  void GiveBackUnmade() {
    if constexpr (kInPages) ForgetPagesPast(slots_, kBytes, made_ * sizeof(T));
  }
  // Slot i holds `r`; the slots before it that were not made are made fresh. SubscriptError
  // for an index outside 0 .. N - 1.
  T& Put(std::int64_t i, const T& r) {
    if (!InRange(i)) throw SubscriptError("Subscript out of range");
    const auto slot = static_cast<std::size_t>(i);
    Note(i);
    if (slot < made_) return slots_[slot] = r;
    Make(slot);
    new (slots_ + slot) T(r);
    made_ = slot + 1;
    return slots_[slot];
  }
  // Slot i, not made yet (FreshFrom() or later), made by `write` in the slot's own memory:
  // a record read from a file is written once, where it stays, instead of beside the table
  // and then copied in. The slots before it are made fresh first; `write(T&)` writes the
  // whole record and says whether it made one. When it says no, or throws, slot i is not made
  // (it reads as its fresh-start record) and neither is any slot after it. SubscriptError for
  // a slot already made or outside 0 .. N - 1.
  template <class Write>
  bool MakeBy(std::int64_t i, Write&& write) {
    static_assert(std::is_trivially_destructible_v<T>, "a slot left unmade is never destroyed");
    if (!InRange(i) || static_cast<std::size_t>(i) < made_) throw SubscriptError("Subscript out of range");
    const auto slot = static_cast<std::size_t>(i);
    Make(slot);
    if (!write(*::new (slots_ + slot) T)) return false;
    Note(i);
    made_ = slot + 1;
    return true;
  }
  // The table holds `records` in its first slots (at most N of them are taken) and fresh-start
  // records after them: one copy into the slots' memory, for a table built aside.
  void Assign(std::span<const T> records) {
    const std::size_t n = std::min(records.size(), N);
    const std::size_t had = made_;
    Unmake(0);
    std::uninitialized_copy_n(records.data(), n, slots_);
    made_ = n;
    NoteAll();
    if (had > n) GiveBackUnmade();
  }
  // Exchanges the records of the two tables without copying them: each takes the other's
  // slots and content stamp, and notes a possible change of every slot. A table built aside
  // is swapped in, and the one it replaced swapped back should the work fail.
  void SwapRecords(Table& o) noexcept {
    if (this == &o) return;
    const std::uint64_t mine = stamp_, theirs = o.stamp_;
    std::swap(slots_, o.slots_);
    std::swap(made_, o.made_);
    NoteAll();
    o.NoteAll();
    stamp_ = theirs;
    o.stamp_ = mine;
  }
  // The table's records become the first `made` records of `room`, without a copy: a room
  // taken as a large table takes its own (TakeZeroPages of kBytes), whose first `made` slots
  // hold records and whose later bytes are not read. Gives back the table's own room, its
  // bytes no records any more, for the caller to keep or give back (GiveBackPages). Every
  // slot is noted as a possible change.
  static constexpr std::size_t kRoomBytes = sizeof(T) * N;
  T* ExchangeRoom(T* room, std::size_t made) noexcept {
    static_assert(std::is_trivially_destructible_v<T> && kInPages, "only a large table of plain records gives its room");
    T* own = slots_;
    slots_ = room;
    made_ = std::min(made, N);
    if constexpr (kBytes >= (std::size_t{32} << 20)) KeepFromChildProcesses(slots_, kBytes);
    NoteAll();
    return own;
  }
  // Asks the system to back the table's room with large pages where it can: a table that a
  // file fills from its first slot on (a DMR ID list read into a new table) then costs a few
  // dozen page faults rather than thousands. Only advice; nothing for a table of the heap.
  void PreferLargePages() {
    if constexpr (kInPages) ::tz::PreferLargePages(slots_, kBytes);
  }
  // No slot was made since the table was made or Reset: every one holds its fresh start.
  bool IsFresh() const { return made_ == 0; }
  // The first slot not made: every slot from here on holds its fresh-start record.
  std::size_t FreshFrom() const { return made_; }
  // The made slots, for a pass that changes them all: noted as a possible change of each.
  std::span<T> MutableHead() {
    NoteAll();
    return {slots_, made_};
  }
  // The same for reading: past it every record is a fresh-start record.
  std::span<const T> Head() const { return {slots_, made_}; }

  static constexpr std::size_t size() { return N; }
  static constexpr bool InRange(std::int64_t i) { return i >= 0 && i < static_cast<std::int64_t>(N); }

  // Unchecked: for loops over the table's own range.
  T& operator[](std::size_t i) {
    Make(i + 1);
    Note(static_cast<std::int64_t>(i));
    return slots_[i];
  }
  const T& operator[](std::size_t i) const {
    Make(i + 1);
    return slots_[i];
  }
  // Checked: SubscriptError for an index outside 0 .. N - 1.
  T& at(std::int64_t i) {
    if (!InRange(i)) throw SubscriptError("Subscript out of range");
    return (*this)[static_cast<std::size_t>(i)];
  }
  const T& at(std::int64_t i) const {
    if (!InRange(i)) throw SubscriptError("Subscript out of range");
    return (*this)[static_cast<std::size_t>(i)];
  }

  T* begin() { return data(); }
  T* end() { return data() + N; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + N; }
  T* data() {
    Make(N);
    NoteAll();
    return slots_;
  }
  const T* data() const {
    Make(N);
    return slots_;
  }

  void Fill(const T& v) {
    Make(N);
    std::fill_n(slots_, N, v);
    NoteAll();
  }

  // How many possible changes were noted since the table was made.
  std::uint64_t ChangeCount() const { return changes_; }
  // This table among every table of the run: no other table, made before or after, has it.
  // Something derived from the records kept with it and the ChangeCount() of then catches up
  // from the journal (ChangedSlot) while the table is still this one.
  std::uint64_t Identity() const { return id_; }
  // The slot of possible change number n (1 .. ChangeCount()), kAllSlots for a whole-table
  // access, kForgotten when it is older than the journal holds or not a change number.
  std::int64_t ChangedSlot(std::uint64_t n) const {
    if (n == 0 || n > changes_ || changes_ - n >= kJournalSize) return kForgotten;
    return journal_[n % kJournalSize];
  }

 private:
  static constexpr std::size_t kBytes = sizeof(T) * N;
  // A table of a megabyte or more lies in whole pages of its own, which the system makes only
  // when a slot in them is first made.
  static constexpr bool kInPages = kBytes >= (std::size_t{1} << 20);

  static T* TakeRoom() {
    if constexpr (kInPages) {
      void* room = TakeZeroPages(kBytes);
      // A table of tens of megabytes (the digital contacts) is written whole by a large open:
      // its pages are kept out of the processes the program starts, so that none of them is
      // shared with one and must be claimed back page by page on the next write.
      if constexpr (kBytes >= (std::size_t{32} << 20)) KeepFromChildProcesses(room, kBytes);
      return static_cast<T*>(room);
    } else {
      return std::allocator<T>().allocate(N);
    }
  }
  static void GiveRoom(T* room) {
    if constexpr (kInPages) GiveBackPages(room, kBytes);
    else std::allocator<T>().deallocate(room, N);
  }

  // Makes the slots before `end` (at most N) that were not made.
  void Make(std::size_t end) const {
    end = std::min(end, N);
    for (; made_ < end; ++made_) new (slots_ + made_) T(FreshRecord<T>::At(made_));
  }
  // The slots from `from` on are not made any more.
  void Unmake(std::size_t from) {
    if constexpr (!std::is_trivially_destructible_v<T>) std::destroy(slots_ + std::min(from, made_), slots_ + made_);
    made_ = std::min(from, made_);
  }
  // The made slots of `o` copied, and only those made here; the pages of the slots this
  // table held past them go back.
  void CopyMadeSlots(const Table& o) {
    const std::size_t had = made_;
    Unmake(o.made_);
    if constexpr (std::is_trivially_copyable_v<T>) {
      // Records of plain bytes (the contacts) are copied as bytes: one pass over memory.
      if (o.made_ > 0) std::memcpy(static_cast<void*>(slots_), o.slots_, o.made_ * sizeof(T));
    } else {
      std::copy_n(o.slots_, made_, slots_);
      std::uninitialized_copy_n(o.slots_ + made_, o.made_ - made_, slots_ + made_);
    }
    made_ = o.made_;
    if (had > made_) GiveBackUnmade();
  }

  void Note(std::int64_t slot) {
    journal_[++changes_ % kJournalSize] = static_cast<std::int32_t>(slot);
    stamp_ = 0;
  }

  // Where this table's records came from: the table copied last (either way) and both
  // tables' change counts right after that copy.
  void CopiedFrom(const Table& o) {
    copy_ = {o.id_, o.changes_, changes_};
  }
  // The slots noted just before a copy are taken again: a caller may have taken a reference to
  // a record, let the copy run, and only then written the record.
  static constexpr std::uint64_t kRecopy = 16;
  // Copies into this table the slots `o` noted since its records were this table's, when its
  // journal still names each of them, and notes each here; false, nothing done, otherwise.
  bool CopyChangesOf(const Table& o) {
    // Since when `o` holds changes of the records this table holds: this table copied from
    // `o` (Identity) or `o` from this table, and this table noted nothing since.
    std::uint64_t since = 0;
    if (copy_.Other == o.id_ && copy_.Own == changes_) since = copy_.OtherChanges;
    else if (o.copy_.Other == id_ && o.copy_.OtherChanges == changes_) since = o.copy_.Own;
    else return false;
    if (o.made_ < made_ || o.changes_ < since || o.changes_ - since > kJournalSize) return false;
    const std::uint64_t first = std::max(since >= kRecopy ? since - kRecopy + 1 : std::uint64_t{1},
                                         o.changes_ >= kJournalSize ? o.changes_ - kJournalSize + 1 : std::uint64_t{1});
    std::array<std::int32_t, kJournalSize + kRecopy> noted{};
    std::size_t n = 0;
    for (std::uint64_t k = first; k <= o.changes_; ++k) {
      const std::int64_t slot = o.ChangedSlot(k);
      if (slot >= 0) noted[n++] = static_cast<std::int32_t>(slot);
      // A whole-table change since the copy (one before it was copied then).
      else if (k > since) return false;
    }
    std::sort(noted.begin(), noted.begin() + static_cast<std::ptrdiff_t>(n));
    n = static_cast<std::size_t>(std::unique(noted.begin(), noted.begin() + static_cast<std::ptrdiff_t>(n)) - noted.begin());
    // The noted `o` made since are made here as they were made there: fresh-start records,
    // unless noted.
    Make(o.made_);
    for (std::size_t k = 0; k < n; ++k) {
      const auto slot = static_cast<std::size_t>(noted[k]);
      if (slot >= o.made_) continue;  // never made there: a fresh-start record on both sides
      Note(noted[k]);
      slots_[slot] = o.slots_[slot];
    }
    return true;
  }
  void NoteAll() { Note(kAllSlots); }
  // The stamp of the records as they are; a table without one gets a new one.
  std::uint64_t Stamp() const {
    if (stamp_ == 0) stamp_ = NextTableStamp();
    return stamp_;
  }
  void TakeStamp(const Table& o) { stamp_ = o.Stamp(); }

  T* slots_;                    // N slots, the first made_ of them made
  mutable std::size_t made_ = 0;  // a read makes the slots it reaches, as a write does
  std::uint64_t changes_ = 0;
  std::array<std::int32_t, kJournalSize> journal_{};
  mutable std::uint64_t stamp_ = 0;  // 0: records not known to equal any other table's
  const std::uint64_t id_ = NextTableStamp();
  // The last copy between this table and another (CopiedFrom): the other's Identity() and both
  // change counts right after it.
  struct LastCopy {
    std::uint64_t Other = 0, OtherChanges = 0, Own = 0;
  } copy_;
};

}  // namespace tz
