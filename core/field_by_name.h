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
// record takes a list position. "Name[i]" names element i of an array of numbers;
// "Group.Name" a field of a nested record (the scan list's settings group, the alarm's contact).
template <class R>
class NumberField {
 public:
  explicit NumberField(std::string_view name) : name_(name) {
    if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
      field_ = std::string(name.substr(0, dot));
      const std::string_view rest = name.substr(dot + 1);
      ApplyFields(RecordFields<R>::list, [this, rest](const auto&... fd) { (TryNested(fd, rest), ...); });
      if (!get_) throw std::invalid_argument("no number field " + name_);
      return;
    }
    const std::size_t open = name.find('[');
    if (open != std::string_view::npos && name.back() == ']') {
      field_ = std::string(name.substr(0, open));
      const std::string digits(name.substr(open + 1, name.size() - open - 2));
      element_ = digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos
                     ? std::size_t(-1)
                     : static_cast<std::size_t>(std::stoul(digits));
    } else {
      field_ = name_;
    }
    ApplyFields(RecordFields<R>::list, [this](const auto&... fd) { (Try(fd), ...); });
    if (!get_) throw std::invalid_argument("no number field " + name_);
  }
  double Get(const R& r) const { return get_(r); }
  std::int64_t GetInt(const R& r) const { return static_cast<std::int64_t>(get_(r)); }
  void Set(R& r, double v) const { set_(r, v); }
  const std::string& Name() const { return name_; }

 private:
  template <class T>
  static void Put(T& to, double v) {
    if constexpr (std::is_integral_v<T>)
      to = static_cast<T>(static_cast<std::int64_t>(std::llround(v)));
    else
      to = static_cast<T>(v);
  }
  template <class FD>
  void Try(const FD& fd) {
    using T = std::remove_cvref_t<decltype(std::declval<R&>().*(fd.member))>;
    if (get_ || field_ != fd.name) return;
    auto m = fd.member;
    if constexpr (std::is_arithmetic_v<T>) {
      if (element_ != kNone) return;
      get_ = [m](const R& r) { return static_cast<double>(r.*m); };
      set_ = [m](R& r, double v) { Put(r.*m, v); };
    } else if constexpr (IsStdArray<T>::value) {
      if constexpr (std::is_arithmetic_v<typename T::value_type>) {
        const std::size_t i = element_;
        if (i >= std::tuple_size_v<T>) return;
        get_ = [m, i](const R& r) { return static_cast<double>((r.*m)[i]); };
        set_ = [m, i](R& r, double v) { Put((r.*m)[i], v); };
      }
    }
  }
  template <class FD>
  void TryNested(const FD& fd, std::string_view rest) {
    using T = std::remove_cvref_t<decltype(std::declval<R&>().*(fd.member))>;
    if constexpr (HasFieldList<T>) {
      if (get_ || field_ != fd.name) return;
      auto m = fd.member;
      NumberField<T> inner(rest);
      get_ = [m, inner](const R& r) { return inner.Get(r.*m); };
      set_ = [m, inner](R& r, double v) { inner.Set(r.*m, v); };
    }
  }
  static constexpr std::size_t kNone = std::size_t(-2);
  std::string field_;
  std::size_t element_ = kNone;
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
    ApplyFields(RecordFields<R>::list, [this](const auto&... fd) { (Try(fd), ...); });
    if (!get_) throw std::invalid_argument("no text field " + name_);
  }
  CpText Get(const R& r) const { return get_(r); }
  void Set(R& r, CpView text) const { set_(r, text); }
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
      set_ = [m](R& r, CpView text) { (r.*m).AssignEnded(text); };
    }
  }
  std::string name_;
  std::size_t bytes_ = 0;
  std::function<CpText(const R&)> get_;
  std::function<void(R&, CpView)> set_;
};

}  // namespace tz
