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
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/numbers.h"

namespace tz {

template <class T, std::size_t N>
class Table {
 public:
  static constexpr std::size_t kCapacity = N;
  using value_type = T;

  // Journal answers of ChangedSlot besides a slot index.
  static constexpr std::int64_t kAllSlots = -1;   // the whole table may have changed
  static constexpr std::int64_t kForgotten = -2;  // too old: the journal no longer holds it
  static constexpr std::uint64_t kJournalSize = 256;

  Table() : data_(new T[N]()) {}
  Table(const Table& o) : Table() { std::copy_n(o.data_.get(), N, data_.get()); }
  Table& operator=(const Table& o) {
    if (this != &o) std::copy_n(o.data_.get(), N, data_.get());
    NoteAll();
    return *this;
  }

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
  void Note(std::int64_t slot) { journal_[++changes_ % kJournalSize] = static_cast<std::int32_t>(slot); }
  void NoteAll() { Note(kAllSlots); }

  std::unique_ptr<T[]> data_;
  std::uint64_t changes_ = 0;
  std::array<std::int32_t, kJournalSize> journal_{};
};

}  // namespace tz
