#pragma once
// The record a slot of a table holds at the fresh start, before anything reached it: every
// field zero unless the record type gives a fresh record of its own (the contacts and the
// spare records are numbered by their slot).
#include <cstddef>

namespace tz {

template <class T>
struct FreshRecord {
  static T At(std::size_t) { return T{}; }
};

}  // namespace tz
