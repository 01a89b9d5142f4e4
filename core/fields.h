#pragma once
// Field lists of the codeplug records. Every record type lists its fields once, in the
// declared order, through a specialisation of RecordFields; the packed file layout, the
// whole-record comparisons and the copies are all derived from that one list, so the
// field order and widths are written down exactly once.
//
//   struct Fmdata { std::int16_t ID; std::int16_t Valid; ... };
//   template <> struct RecordFields<Fmdata> {
//     static constexpr auto list = FieldList(TZ_FIELD(Fmdata, ID), TZ_FIELD(Fmdata, Valid), ...);
//   };
//
// Field types: std::int16_t, std::int32_t, std::uint8_t, float, double, FixedText<N>,
// std::array<T, N> of any field type, and nested records that have a field list.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {

template <class R, class T>
struct FieldRef {
  const char* name;
  T R::*member;
};

template <class R>
struct RecordFields;  // specialised by every record type

#define TZ_FIELD(Record, member) ::tz::FieldRef<Record, decltype(Record::member)>{#member, &Record::member}

// The list itself is flat: one base per field, each reached by its index. A std::tuple of a
// record's few hundred fields nests as deep as it is long and checks every element's
// constructibility at every level, which cost each file that saw a record header seconds.
template <std::size_t I, class F>
struct FieldSlot {
  F field;
};

template <class Indexes, class... F>
struct FieldSlots;
template <std::size_t... I, class... F>
struct FieldSlots<std::index_sequence<I...>, F...> : FieldSlot<I, F>... {
  constexpr explicit FieldSlots(const F&... f) : FieldSlot<I, F>{f}... {}
  // fn(field 0, field 1, ...)
  template <class Fn>
  constexpr decltype(auto) Apply(Fn&& fn) const {
    return fn(static_cast<const FieldSlot<I, F>&>(*this).field...);
  }
};

template <class... F>
struct FieldList : FieldSlots<std::index_sequence_for<F...>, F...> {
  static constexpr std::size_t kCount = sizeof...(F);
  constexpr FieldList(const F&... f) : FieldSlots<std::index_sequence_for<F...>, F...>(f...) {}
};
template <class... F>
FieldList(F...) -> FieldList<F...>;

// Field I of a list.
template <std::size_t I, class F>
constexpr const F& FieldAt(const FieldSlot<I, F>& slot) {
  return slot.field;
}

// fn(every field of the list...).
template <class... F, class Fn>
constexpr decltype(auto) ApplyFields(const FieldList<F...>& list, Fn&& fn) {
  return list.Apply(fn);
}

// The number of fields in R's list.
template <class R>
constexpr std::size_t FieldCount() {
  return ApplyFields(RecordFields<R>::list, [](const auto&... fd) { return sizeof...(fd); });
}

template <class T>
concept HasFieldList = requires { RecordFields<std::remove_cv_t<T>>::list; };

template <class T> struct IsFixedText : std::false_type {};
template <std::size_t N> struct IsFixedText<FixedText<N>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class T, std::size_t N> struct IsStdArray<std::array<T, N>> : std::true_type {};

// Calls f(name, field) for every field of r in declared order (r may be const).
template <class R, class F>
void ForEachField(R& r, F&& f) {
  ApplyFields(RecordFields<std::remove_cv_t<R>>::list,
              [&](const auto&... fd) { (f(fd.name, r.*(fd.member)), ...); });
}

// Calls f(name, fieldOfA, fieldOfB) for every field of two records of the same type.
template <class R, class F>
void ForEachFieldPair(R& a, R& b, F&& f) {
  ApplyFields(RecordFields<std::remove_cv_t<R>>::list,
              [&](const auto&... fd) { (f(fd.name, a.*(fd.member), b.*(fd.member)), ...); });
}

// Size in the packed file layout: fields in order at their natural widths, no gaps.
template <class T>
constexpr std::size_t PackedSize() {
  if constexpr (std::is_same_v<T, std::int16_t> || std::is_same_v<T, std::uint16_t>) return 2;
  else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> || std::is_same_v<T, float>) return 4;
  else if constexpr (std::is_same_v<T, double>) return 8;
  else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int8_t>) return 1;
  else if constexpr (IsFixedText<T>::value) return T::kSize;
  else if constexpr (IsStdArray<T>::value) return std::tuple_size_v<T> * PackedSize<typename T::value_type>();
  else {
    static_assert(HasFieldList<T>, "a record field needs a field list");
    return ApplyFields(RecordFields<T>::list, [](const auto&... fd) {
      return (std::size_t{0} + ... + PackedSize<std::remove_cvref_t<decltype(std::declval<T&>().*(fd.member))>>());
    });
  }
}

// Byte offset of the field called `name` in the packed layout of R; PackedSize<R>() when R
// has no such field.
template <class R>
std::size_t PackedOffsetOf(std::string_view name) {
  std::size_t offset = 0;
  bool found = false;
  ApplyFields(RecordFields<R>::list, [&](const auto&... fd) {
    ((found ? void() : (std::string_view(fd.name) == name
                            ? void(found = true)
                            : void(offset += PackedSize<std::remove_cvref_t<decltype(std::declval<R&>().*(fd.member))>>()))),
     ...);
  });
  return offset;
}

// Appends values in the packed little-endian layout.
class PackedWriter {
 public:
  explicit PackedWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  template <class T>
  void Put(const T& v) {
    if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
      using U = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                std::conditional_t<sizeof(T) == 4, std::uint32_t, std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>;
      U u;
      std::memcpy(&u, &v, sizeof(T));
      for (std::size_t i = 0; i < sizeof(T); ++i) out_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    } else if constexpr (IsFixedText<T>::value) {
      out_.insert(out_.end(), v.bytes.begin(), v.bytes.end());
    } else if constexpr (IsStdArray<T>::value) {
      for (const auto& e : v) Put(e);
    } else {
      ForEachField(v, [this](const char*, const auto& f) { Put(f); });
    }
  }

 private:
  std::vector<std::uint8_t>& out_;
};

// Reads values of the packed layout; a read past the end sets Failed() and leaves the
// value as it was.
class PackedReader {
 public:
  PackedReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  template <class T>
  void Get(T& v) {
    if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>) {
      if (!Need(sizeof(T))) return;
      using U = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                std::conditional_t<sizeof(T) == 4, std::uint32_t, std::conditional_t<sizeof(T) == 2, std::uint16_t, std::uint8_t>>>;
      U u = 0;
      for (std::size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(data_[pos_ + i]) << (8 * i));
      std::memcpy(&v, &u, sizeof(T));
      pos_ += sizeof(T);
    } else if constexpr (IsFixedText<T>::value) {
      if (!Need(T::kSize)) return;
      v.SetRaw(data_ + pos_);
      pos_ += T::kSize;
    } else if constexpr (IsStdArray<T>::value) {
      for (auto& e : v) Get(e);
    } else {
      ForEachField(v, [this](const char*, auto& f) { Get(f); });
    }
  }

  bool Failed() const { return failed_; }
  std::size_t Position() const { return pos_; }

 private:
  bool Need(std::size_t n) {
    if (failed_ || pos_ + n > size_) {
      failed_ = true;
      return false;
    }
    return true;
  }
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool failed_ = false;
};

// Records of the packed layout read front to back from bytes where they lie (a file read
// whole, up to 33 MB, is not copied); a read past the end throws SubscriptError.
class PackedBytesReader {
 public:
  explicit PackedBytesReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Left() const { return bytes_.size() - pos_; }
  // The next n bytes.
  std::span<const std::uint8_t> Block(std::size_t n) {
    if (n > Left()) throw SubscriptError("a read past the end of the file");
    const auto out = bytes_.subspan(pos_, n);
    pos_ += n;
    return out;
  }
  template <class T>
  void Record(T& out) {
    constexpr std::size_t n = PackedSize<T>();
    PackedReader(Block(n).data(), n).Get(out);
  }
  // A 32-bit count, length or position (2^31 and above negative).
  std::int32_t Long() {
    std::int32_t v = 0;
    Record(v);
    return v;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// One record in the packed layout.
template <class R>
std::vector<std::uint8_t> PackRecord(const R& r) {
  std::vector<std::uint8_t> out;
  out.reserve(PackedSize<R>());
  PackedWriter(out).Put(r);
  return out;
}

// Fills r from exactly PackedSize<R>() bytes; false (r unchanged) when too short.
template <class R>
bool UnpackRecord(const std::uint8_t* data, std::size_t size, R& r) {
  R tmp = r;
  PackedReader rd(data, size);
  rd.Get(tmp);
  if (rd.Failed()) return false;
  r = tmp;
  return true;
}

// Field-by-field equality of two values of any field type (doubles by value).
template <class T>
bool FieldsEqual(const T& a, const T& b) {
  if constexpr (HasFieldList<T>) {
    bool eq = true;
    ForEachFieldPair(a, b, [&](const char*, const auto& x, const auto& y) { eq = eq && FieldsEqual(x, y); });
    return eq;
  } else if constexpr (IsStdArray<T>::value) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!FieldsEqual(a[i], b[i])) return false;
    return true;
  } else {
    return a == b;
  }
}

}  // namespace tz
