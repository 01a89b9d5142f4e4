#pragma once
// Fixed-length text fields of the codeplug records. A field of N characters holds N bytes
// in the data code page: a field never assigned holds N NULs, an assigned text is padded
// with spaces, and a text built from the radio, a file or a default ends with one NUL
// before the padding. File and radio layouts copy these bytes as they are.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "platform/cp_text.h"

namespace tz {

// Trailing blanks removed, then everything from the first NUL on removed
// ("AB  \0   " gives "AB  "); the view form copies nothing. These untyped forms are for
// UTF-8 text and for bytes where they meet a file or the wire; a field's bytes are CpView
// (Raw, View) and take the forms of platform/cp_text.h.
inline std::string_view RTrimNullView(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  const std::size_t nul = s.find('\0');
  return nul == std::string_view::npos ? s : s.substr(0, nul);
}
inline std::string RTrimNull(std::string_view s) { return std::string(RTrimNullView(s)); }
// Leading and trailing blanks removed, then everything from the first NUL on removed.
std::string TrimNull(std::string_view s);

template <std::size_t N>
struct FixedText {
  static constexpr std::size_t kSize = N;
  std::array<char, N> bytes{};

  // A shorter text is padded with spaces; a longer one is cut at N bytes, never inside a
  // double-byte character (the freed byte becomes a space).
  void Assign(CpView text) {
    std::string_view cut = CutBytes(text.Bytes(), N);
    std::fill(bytes.begin(), bytes.end(), ' ');
    std::copy(cut.begin(), cut.end(), bytes.begin());
  }
  // A built text: the text, one NUL, then spaces (the NUL only when there is room).
  void AssignEnded(CpView text) {
    std::string_view cut = CutBytes(text.Bytes(), N);
    Assign(CpView::OfBytes(cut));
    if (cut.size() < N) bytes[cut.size()] = '\0';
  }
  // The same of a text made for the field (a temporary gives no view of its own).
  void Assign(const CpText& text) { Assign(CpView(text)); }
  void AssignEnded(const CpText& text) { AssignEnded(CpView(text)); }
  // Copies N bytes exactly as a file or the radio holds them.
  void SetRaw(const void* src) { std::copy_n(static_cast<const char*>(src), N, bytes.begin()); }
  void Clear() { bytes.fill('\0'); }

  // The N bytes as they are, for the layouts that copy them: data text still.
  CpView Raw() const { return CpView::OfBytes(std::string_view(bytes.data(), N)); }
  // The text as readers take it: RTrimNull of the field.
  CpText Text() const { return CpText(View()); }
  // The same as a view of the field, without a copy.
  CpView View() const { return RTrimNullView(Raw()); }
  bool Empty() const { return View().empty(); }

  bool operator==(const FixedText&) const = default;
};

}  // namespace tz
