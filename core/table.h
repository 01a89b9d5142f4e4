#pragma once
// A fixed-capacity table of records. The slots are allocated once, zero-filled, and never
// move; a whole table is copied by one assignment. Indexes that come from outside (a user,
// a file, the radio) go through at() or InRange(), which refuse an index past the capacity.
#include <algorithm>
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

  Table() : data_(new T[N]()) {}
  Table(const Table& o) : Table() { std::copy_n(o.data_.get(), N, data_.get()); }
  Table& operator=(const Table& o) {
    if (this != &o) std::copy_n(o.data_.get(), N, data_.get());
    return *this;
  }

  static constexpr std::size_t size() { return N; }
  static constexpr bool InRange(std::int64_t i) { return i >= 0 && i < static_cast<std::int64_t>(N); }

  // Unchecked: for loops over the table's own range.
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  // Checked: SubscriptError for an index outside 0 .. N - 1.
  T& at(std::int64_t i) {
    if (!InRange(i)) throw SubscriptError("Subscript out of range");
    return data_[static_cast<std::size_t>(i)];
  }
  const T& at(std::int64_t i) const {
    if (!InRange(i)) throw SubscriptError("Subscript out of range");
    return data_[static_cast<std::size_t>(i)];
  }

  T* begin() { return data_.get(); }
  T* end() { return data_.get() + N; }
  const T* begin() const { return data_.get(); }
  const T* end() const { return data_.get() + N; }
  T* data() { return data_.get(); }
  const T* data() const { return data_.get(); }

  void Fill(const T& v) { std::fill_n(data_.get(), N, v); }

 private:
  std::unique_ptr<T[]> data_;
};

}  // namespace tz
