#pragma once
// Texts in the data code page as types of their own.
//
// Record texts, radio names and the files peers read are bytes in the one data code page
// (platform/codepage.h); the windows, the language files and everything else the program
// shows are UTF-8 in std::string. A name read as UTF-8 against stored bytes looks equal only
// while it is ASCII, so the two must never meet by accident: CpText (owning) and CpView (a
// view) neither compare with, convert to nor take an assignment from std::string or
// std::string_view. The bridges are ToUtf8 and FromUtf8 (platform/codepage.h); the codecs
// and file layouts that copy bytes as they are use the explicit byte views Bytes() and
// OfBytes(). An ASCII string literal is the same in every code page and in UTF-8, so it is
// taken as data text directly; a literal with a byte above 127 does not compile.
#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tz {

class CpView {
 public:
  constexpr CpView() noexcept = default;
  // An ASCII literal ("Zone 1"): checked when the program is compiled.
  template <std::size_t N>
  consteval CpView(const char (&literal)[N]) : bytes_(literal, N - 1) {
    for (char c : bytes_)
      if (static_cast<unsigned char>(c) >= 0x80) throw "a data text literal must be ASCII";
  }
  // Bytes known to be in the data code page (a record field, a file, the radio).
  static constexpr CpView OfBytes(std::string_view bytes) noexcept { return CpView(bytes, 0); }

  constexpr std::string_view Bytes() const noexcept { return bytes_; }
  constexpr std::size_t size() const noexcept { return bytes_.size(); }
  constexpr bool empty() const noexcept { return bytes_.empty(); }
  // At most `n` bytes from `pos` on, still data text (a cut may fall inside a double-byte
  // character: CutBytes keeps them whole).
  constexpr CpView substr(std::size_t pos, std::size_t n = std::string_view::npos) const {
    return CpView(bytes_.substr(pos, n), 0);
  }

 private:
  constexpr CpView(std::string_view bytes, int) noexcept : bytes_(bytes) {}
  std::string_view bytes_;
};

constexpr bool operator==(CpView a, CpView b) noexcept { return a.Bytes() == b.Bytes(); }
constexpr std::strong_ordering operator<=>(CpView a, CpView b) noexcept { return a.Bytes() <=> b.Bytes(); }

class CpText {
 public:
  CpText() = default;
  CpText(CpView text) : bytes_(text.Bytes()) {}
  CpText& operator=(CpView text) {
    bytes_.assign(text.Bytes());
    return *this;
  }
  // Bytes known to be in the data code page.
  static CpText OfBytes(std::string_view bytes) { return CpText(std::string(bytes)); }
  static CpText OfBytes(std::string&& bytes) { return CpText(std::move(bytes)); }

  std::string_view Bytes() const noexcept { return bytes_; }
  const std::string& ByteString() const noexcept { return bytes_; }
  std::size_t size() const noexcept { return bytes_.size(); }
  bool empty() const noexcept { return bytes_.empty(); }
  void clear() noexcept { bytes_.clear(); }

  operator CpView() const& noexcept { return CpView::OfBytes(bytes_); }
  // A temporary gives no view: its bytes are gone at the end of the statement, so
  // `const CpView v = RTrimNull(x);` would dangle. What takes a temporary text whole has an
  // overload of its own (ToUtf8, FixedText::Assign, the comparisons below).
  operator CpView() const&& = delete;

  CpText& operator+=(CpView more) {
    bytes_.append(more.Bytes());
    return *this;
  }
  CpText& operator+=(const CpText& more) {
    bytes_.append(more.bytes_);
    return *this;
  }
  friend CpText operator+(CpText a, CpView b) { return std::move(a += b); }
  friend CpText operator+(CpText a, const CpText& b) { return std::move(a += b); }

  friend bool operator==(const CpText& a, const CpText& b) noexcept { return a.bytes_ == b.bytes_; }
  friend bool operator==(const CpText& a, CpView b) noexcept { return a.Bytes() == b.Bytes(); }
  friend std::strong_ordering operator<=>(const CpText& a, const CpText& b) noexcept { return a.Bytes() <=> b.Bytes(); }
  friend std::strong_ordering operator<=>(const CpText& a, CpView b) noexcept { return a.Bytes() <=> b.Bytes(); }

 private:
  explicit CpText(std::string&& bytes) noexcept : bytes_(std::move(bytes)) {}
  std::string bytes_;
};

// ASCII text built at compile time as data text: "Zone 1"_cp.
consteval CpView operator""_cp(const char* s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(s[i]) >= 0x80) throw "a data text literal must be ASCII";
  return CpView::OfBytes(std::string_view(s, n));
}

// True when values of A and B can be compared or assigned one to the other. Data texts and
// display texts must never be; the checks below hold the types to it.
template <class A, class B>
inline constexpr bool kTextsMix =
    requires(const A& a, const B& b) { a == b; } || requires(const A& a, const B& b) { b == a; } ||
    requires(const A& a, const B& b) { a < b; } || std::is_assignable_v<A&, const B&> ||
    std::is_assignable_v<B&, const A&> || std::is_convertible_v<const A&, B> || std::is_convertible_v<const B&, A>;

static_assert(!kTextsMix<CpText, std::string> && !kTextsMix<CpText, std::string_view>);
static_assert(!kTextsMix<CpView, std::string> && !kTextsMix<CpView, std::string_view>);
static_assert(kTextsMix<CpText, CpView>);
// A text held by a name gives its view; a temporary does not.
static_assert(std::is_convertible_v<const CpText&, CpView> && !std::is_convertible_v<CpText, CpView> &&
              !std::is_convertible_v<CpText&&, CpView>);

// The text without its trailing blanks, then without everything from its first NUL on.
constexpr CpView RTrimNullView(CpView text) noexcept {
  std::string_view s = text.Bytes();
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return CpView::OfBytes(s.substr(0, s.find('\0')));
}
inline CpText RTrimNull(CpView text) { return CpText(RTrimNullView(text)); }
inline CpText RTrimNull(const CpText& text) { return RTrimNull(CpView(text)); }
// Every byte up to the first NUL, trailing blanks kept (a record text as stored).
constexpr CpView UpToNul(CpView text) noexcept { return text.substr(0, text.Bytes().find('\0')); }
// Leading blanks removed as well.
inline CpText TrimNull(CpView text) {
  std::string_view s = text.Bytes();
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return RTrimNull(CpView::OfBytes(s));
}
inline CpText TrimNull(const CpText& text) { return TrimNull(CpView(text)); }

}  // namespace tz

template <>
struct std::hash<tz::CpView> {
  std::size_t operator()(tz::CpView t) const noexcept { return std::hash<std::string_view>{}(t.Bytes()); }
};
template <>
struct std::hash<tz::CpText> {
  std::size_t operator()(const tz::CpText& t) const noexcept { return std::hash<std::string_view>{}(t.Bytes()); }
};
