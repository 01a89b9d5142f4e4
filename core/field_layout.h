#pragma once
// Where the fields of a record lie in memory and which of them a rule names, both from the
// record's field list (core/fields.h), so that a byte map of a record (the change test's, the
// packed contact form's) is derived from the one list and a field added to a record cannot be
// missed by it.
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/fields.h"

namespace tz {

// The type of field I of R's list.
template <class R, std::size_t I>
using FieldType = std::remove_cvref_t<decltype(std::declval<R&>().*(FieldAt<I>(RecordFields<R>::list).member))>;

// The offset in memory of each field of R's list, from the list alone: the list names every
// member in declared order, so each field lies at the first multiple of its alignment after
// the one before it. A list that leaves out a member or takes them out of order gives a
// layout of another size, which does not compile; tests/core/fields_test.cpp compares the
// offsets with the members' places.
template <class R>
consteval auto FieldOffsets() {
  std::array<std::size_t, FieldCount<R>()> offsets{};
  std::size_t end = 0;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((end = (end + alignof(FieldType<R, I>) - 1) / alignof(FieldType<R, I>) * alignof(FieldType<R, I>),
      offsets[I] = end, end += sizeof(FieldType<R, I>)),
     ...);
  }(std::make_index_sequence<FieldCount<R>()>{});
  if ((end + alignof(R) - 1) / alignof(R) * alignof(R) != sizeof(R)) throw "the field list does not lay out the record";
  return offsets;
}

// One flag per field of R's list: true for every field but those named in `excluded`, each of
// which must name a field of the list (a misspelt name does not compile).
template <class R, std::size_t N>
consteval auto FieldMask(const std::array<std::string_view, N>& excluded) {
  std::array<bool, FieldCount<R>()> mask{};
  std::size_t matched = 0;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((mask[I] = true, [&] {
       for (const std::string_view name : excluded)
         if (name == std::string_view(FieldAt<I>(RecordFields<R>::list).name)) mask[I] = false;
     }(), matched += mask[I] ? 0 : 1),
     ...);
  }(std::make_index_sequence<FieldCount<R>()>{});
  if (matched != N) throw "an excluded name is not a field of the record";
  return mask;
}

}  // namespace tz
