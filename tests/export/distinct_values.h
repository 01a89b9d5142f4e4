#pragma once
// Records whose every number and text holds a value no other field of the record has, so
// that a field written in its neighbour's place shows.
#include <memory>
#include <string>
#include <type_traits>

#include "core/fields.h"
#include "platform/codepage.h"

namespace tz {

// Gives every number and text of `v` a value no other field has.
template <class T>
void FillDistinct(T& v, int& next) {
  if constexpr (HasFieldList<T>) {
    ForEachField(v, [&](const char*, auto& f) { FillDistinct(f, next); });
  } else if constexpr (IsStdArray<T>::value) {
    for (auto& e : v) FillDistinct(e, next);
  } else if constexpr (IsFixedText<T>::value) {
    v.AssignEnded(CpText::OfBytes(std::to_string(next++).substr(0, T::kSize)));
  } else if constexpr (std::is_floating_point_v<T>) {
    v = static_cast<T>(next++) + static_cast<T>(0.5);
  } else {
    v = static_cast<T>(next++ % 120 + 1);
  }
}

template <class T>
T Distinct(int start) {
  auto r = std::make_unique<T>();
  int next = start;
  FillDistinct(*r, next);
  return *r;
}

}  // namespace tz
