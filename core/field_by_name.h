#pragma once
// A record's fields reached by their names in the record's field list (RecordFields): the
// editors state which control shows which field as a table of names, and the column tables
// of the lists can do the same. A name that the record does not have, or a field of
// another kind than asked, is a programming error: the constructor throws, so the first
// test that opens the window finds it.
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "core/fields.h"

namespace tz {

// A number field (any whole-number width, float or double) read and written as a double;
// a whole-number field takes the value converted to its own type, as a byte field of the
// record takes a list position.
template <class R>
class NumberField {
 public:
  explicit NumberField(std::string_view name) : name_(name) {
    std::apply([this](const auto&... fd) { (Try(fd), ...); }, RecordFields<R>::list);
    if (!get_) throw std::invalid_argument("no number field " + name_);
  }
  double Get(const R& r) const { return get_(r); }
  std::int64_t GetInt(const R& r) const { return static_cast<std::int64_t>(get_(r)); }
  void Set(R& r, double v) const { set_(r, v); }
  const std::string& Name() const { return name_; }

 private:
  template <class FD>
  void Try(const FD& fd) {
    using T = std::remove_cvref_t<decltype(std::declval<R&>().*(fd.member))>;
    if constexpr (std::is_arithmetic_v<T>) {
      if (get_ || name_ != fd.name) return;
      auto m = fd.member;
      get_ = [m](const R& r) { return static_cast<double>(r.*m); };
      set_ = [m](R& r, double v) {
        if constexpr (std::is_integral_v<T>)
          r.*m = static_cast<T>(static_cast<std::int64_t>(std::llround(v)));
        else
          r.*m = static_cast<T>(v);
      };
    }
  }
  std::string name_;
  std::function<double(const R&)> get_;
  std::function<void(R&, double)> set_;
};

// A fixed text field: its bytes as readers take them (RTrimNull) and a text stored as the
// editors store names (the text, one NUL when shorter than the field, then spaces).
template <class R>
class TextField {
 public:
  explicit TextField(std::string_view name) : name_(name) {
    std::apply([this](const auto&... fd) { (Try(fd), ...); }, RecordFields<R>::list);
    if (!get_) throw std::invalid_argument("no text field " + name_);
  }
  std::string Get(const R& r) const { return get_(r); }
  void Set(R& r, std::string_view bytes) const { set_(r, bytes); }
  std::size_t Bytes() const { return bytes_; }
  const std::string& Name() const { return name_; }

 private:
  template <class FD>
  void Try(const FD& fd) {
    using T = std::remove_cvref_t<decltype(std::declval<R&>().*(fd.member))>;
    if constexpr (IsFixedText<T>::value) {
      if (get_ || name_ != fd.name) return;
      auto m = fd.member;
      bytes_ = T::kSize;
      get_ = [m](const R& r) { return (r.*m).Text(); };
      set_ = [m](R& r, std::string_view bytes) { (r.*m).AssignEnded(bytes); };
    }
  }
  std::string name_;
  std::size_t bytes_ = 0;
  std::function<std::string(const R&)> get_;
  std::function<void(R&, std::string_view)> set_;
};

}  // namespace tz
