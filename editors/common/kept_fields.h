#pragma once
// A window that writes a whole record from its controls keeps what the user left alone.
//
// Some windows (the 5-tone window) build their record from every control at the store. A
// value the window cannot show as it is (a time outside its list, a count past its grid)
// would then come back as what the control shows in its place, although the user changed
// something else. KeepFieldsLeft compares, field by field, what the store made with what the
// same store made from the controls right after the show: a field that came out as it did
// then was left alone by the user and keeps the value the record held.
#include <cstddef>

#include "core/fields.h"

namespace tz {

template <class T>
void KeepFieldsLeft(T& stored, const T& asShown, const T& held) {
  if constexpr (HasFieldList<T>) {
    ApplyFields(RecordFields<T>::list, [&](const auto&... fd) {
      (KeepFieldsLeft(stored.*(fd.member), asShown.*(fd.member), held.*(fd.member)), ...);
    });
  } else if constexpr (IsStdArray<T>::value) {
    for (std::size_t i = 0; i < stored.size(); ++i) KeepFieldsLeft(stored[i], asShown[i], held[i]);
  } else {
    if (FieldsEqual(stored, asShown)) stored = held;
  }
}

}  // namespace tz
