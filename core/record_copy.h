#pragma once
// Copies between records of two types by their field lists (core/fields.h): the fields of the
// same name go across in one statement, so a conversion states only where the records differ.
#include <cstddef>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/fields.h"

namespace tz {

// The place of the field called `name` in R's list; the list's length when R has none.
template <class R>
constexpr std::size_t FieldIndexOf(std::string_view name) {
  std::size_t index = FieldCount<R>();
  std::size_t i = 0;
  ApplyFields(RecordFields<R>::list, [&](const auto&... fd) {
    ((std::string_view(fd.name) == name && index > i ? void(index = i) : void(), ++i), ...);
  });
  return index;
}

// A field's name says it is one of the spare bytes a record keeps for later use.
constexpr bool IsSpareField(std::string_view name) { return name.starts_with("Reserved"); }

template <class From, class To>
void CopySameNamedFields(const From& from, To& to);

namespace fields_detail {
template <class A, class B>
void CopyValue(const A& from, B& to) {
  if constexpr (HasFieldList<A> && HasFieldList<B>) {
    CopySameNamedFields(from, to);
  } else if constexpr (IsStdArray<A>::value && IsStdArray<B>::value) {
    if constexpr (std::tuple_size_v<A> == std::tuple_size_v<B> && HasFieldList<typename A::value_type> &&
                  HasFieldList<typename B::value_type>) {
      for (std::size_t i = 0; i < from.size(); ++i) CopySameNamedFields(from[i], to[i]);
    } else if constexpr (std::is_same_v<A, B>) {
      to = from;
    }
  } else if constexpr (std::is_same_v<A, B>) {
    to = from;
  }
}
template <class From, class To, std::size_t I>
void CopyNamedField(const From& from, To& to) {
  constexpr auto toField = FieldAt<I>(RecordFields<To>::list);
  constexpr std::size_t j = FieldIndexOf<From>(toField.name);
  if constexpr (!IsSpareField(toField.name) &&
                j < FieldCount<From>()) {
    constexpr auto fromField = FieldAt<j>(RecordFields<From>::list);
    CopyValue(from.*(fromField.member), to.*(toField.member));
  }
}
}  // namespace fields_detail

// Copies into `to` every field of `from` of the same name: at once where the two have one
// type, field by field (and element by element) where both are records. The spare bytes
// (Reserved...) stay as `to` had them, and a field of one name and two other types is the
// caller's to write out: a field added to both records is copied without a word more.
template <class From, class To>
void CopySameNamedFields(const From& from, To& to) {
  constexpr std::size_t n = FieldCount<To>();
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (fields_detail::CopyNamedField<From, To, I>(from, to), ...);
  }(std::make_index_sequence<n>{});
}

}  // namespace tz
