#pragma once
// Helpers for tests of record layouts: fill a record with edge values, check packed
// offsets from a table, and find where a write through some accessor lands in the packed
// bytes.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "core/fields.h"

namespace tz::test {

// Fills every field, nested ones included, with edge values of its type; texts get raw
// bytes of every value (NUL, blank, 0x80, 0xFF ...) and no ending NUL. Different seeds give
// different records.
class EdgeFiller {
 public:
  explicit EdgeFiller(unsigned seed) : n_(seed) {}

  template <class T>
  void Fill(T& v) {
    if constexpr (std::is_same_v<T, std::int16_t>) {
      static constexpr std::int16_t k[] = {INT16_MIN, INT16_MAX, -1, 0, 255, 256, 0x1234};
      v = Pick(k);
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
      static constexpr std::int32_t k[] = {INT32_MIN, INT32_MAX, -1, 0, 16777215, 99999999};
      v = Pick(k);
    } else if constexpr (std::is_same_v<T, std::uint8_t>) {
      static constexpr std::uint8_t k[] = {0, 255, 128, 1, 0x5A};
      v = Pick(k);
    } else if constexpr (std::is_same_v<T, float>) {
      static constexpr float k[] = {-1.5f, FLT_MAX, std::numeric_limits<float>::denorm_min(), 136.0125f, 0.0f};
      v = Pick(k);
    } else if constexpr (std::is_same_v<T, double>) {
      static constexpr double k[] = {-0.5, DBL_MAX, std::numeric_limits<double>::denorm_min(), 144.39, 6553.5};
      v = Pick(k);
    } else if constexpr (IsFixedText<T>::value) {
      for (char& c : v.bytes) c = static_cast<char>(Next() * 37 + 11);
    } else if constexpr (IsStdArray<T>::value) {
      for (auto& e : v) Fill(e);
    } else {
      ForEachField(v, [this](const char*, auto& f) { Fill(f); });
    }
  }

 private:
  unsigned Next() { return n_++; }
  template <class V, std::size_t N>
  V Pick(const V (&k)[N]) { return k[Next() % N]; }
  unsigned n_;
};

// A record of edge values packs to exactly PackedSize bytes and unpacks to an equal record
// that packs to the same bytes.
template <class R>
void ExpectRoundTrip(unsigned seed) {
  auto r = std::make_unique<R>();
  EdgeFiller(seed).Fill(*r);
  std::vector<std::uint8_t> bytes = PackRecord(*r);
  ASSERT_EQ(bytes.size(), PackedSize<R>());
  auto back = std::make_unique<R>();
  ASSERT_TRUE(UnpackRecord(bytes.data(), bytes.size(), *back));
  EXPECT_TRUE(FieldsEqual(*r, *back));
  EXPECT_EQ(PackRecord(*back), bytes);
}

struct OffsetCase {
  const char* field;
  std::size_t offset;
};

template <class R>
void ExpectOffsets(std::initializer_list<OffsetCase> cases) {
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(PackedOffsetOf<R>(c.field), c.offset);
  }
}

// The first packed byte that a write through `set` changes in an all-zero record, or
// PackedSize<R>() when it changes none.
template <class R, class Set>
std::size_t FirstPackedByteWritten(Set set) {
  auto zero = std::make_unique<R>();
  auto changed = std::make_unique<R>();
  set(*changed);
  std::vector<std::uint8_t> a = PackRecord(*zero);
  std::vector<std::uint8_t> b = PackRecord(*changed);
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return i;
  return a.size();
}

}  // namespace tz::test
