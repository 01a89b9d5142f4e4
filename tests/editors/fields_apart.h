#pragma once
// The names of the fields two records hold other bytes in, for a test's message.
#include <cstdint>
#include <string>
#include <vector>

#include "core/fields.h"

namespace tz::test {

template <class R>
std::string FieldsApart(const R& a, const R& b) {
  std::string names;
  if constexpr (HasFieldList<R>) {
    ForEachFieldPair(a, b, [&names](const char* name, const auto& x, const auto& y) {
      std::vector<std::uint8_t> p;
      std::vector<std::uint8_t> q;
      PackedWriter(p).Put(x);
      PackedWriter(q).Put(y);
      if (p != q) names += std::string(names.empty() ? ": " : ", ") + name;
    });
  }
  return names;
}

}  // namespace tz::test
