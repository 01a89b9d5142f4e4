#include "core/radio_text.h"

#include <algorithm>
#include <utility>

#include "core/comm_data.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"
#include "platform/text_scans.h"

namespace tz {

namespace {

constexpr std::int64_t kPackedBlock = 0x40000;
constexpr std::int64_t kPackedUsed = 100000;

bool IsTerminator(std::uint8_t b) { return RadioEndsTextAt(b); }

// The name as a record holds a built text: its bytes and one NUL. A name that fills its
// field loses its trailing blanks; blanks before a terminator are part of the name.
CpText EndedName(std::string bytes, bool terminated) {
  if (!terminated) bytes = RTrimNull(bytes);
  bytes.push_back('\0');
  return CpText::OfBytes(std::move(bytes));
}

// The radio reads a text up to its first 0x00 or 0xFF: a text holding such a character before
// its end would reach it cut, and a packed one would shift every text after it. The statement
// keeps every text the write sends free of one; whatever else reaches a writer is refused
// before a byte is written.
void RefuseTextEnd(std::string_view written) {
  // Bytes without a 0xFF hold none (a 00 ends the text before it).
  if (MayHoldTextEnd(written.data(), written.size()) && HasTextEnd(UpToNul(CpView::OfBytes(written))))
    throw ConversionError("a character the radio ends its texts at");
}

}  // namespace

CpText GetTextAt(std::int32_t address, std::int16_t maxLen) {
  const CommImage& img = CommData();
  std::string bytes;
  for (std::int32_t i = 0; i < maxLen; ++i) {
    std::uint8_t b = img.Get(std::int64_t{address} + i);
    if (IsTerminator(b)) return EndedName(std::move(bytes), true);
    bytes.push_back(static_cast<char>(b));
  }
  return EndedName(std::move(bytes), false);
}

void SetTextAt(std::int32_t address, CpView name, std::int32_t len) {
  if (len <= 0) return;
  const std::string_view text = name.Bytes();
  std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(len));
  RefuseTextEnd(text.substr(0, n));
  // Checked as a whole first, so that a field that does not fit leaves the image as it was.
  std::uint8_t* field = CommData().Span(address, len);
  std::copy_n(text.begin(), n, field);
  std::fill(field + n, field + len, std::uint8_t{0});
}

std::int32_t GetContactDataAddr(std::int32_t address, std::int32_t offset) {
  std::int64_t a = std::int64_t{address} + offset;
  if (a % kPackedBlock >= kPackedUsed) a += kPackedBlock - kPackedUsed;
  return static_cast<std::int32_t>(a);
}

std::int16_t GetPackedTextAt(CpText& text, std::int32_t start, std::int16_t maxLen) {
  const CommImage& img = CommData();
  std::string bytes;
  for (std::int16_t i = 0; i < maxLen; ++i) {
    std::uint8_t b = img.Get(GetContactDataAddr(start, i));
    if (IsTerminator(b)) {
      text = EndedName(std::move(bytes), true);
      return static_cast<std::int16_t>(i + 1);
    }
    bytes.push_back(static_cast<char>(b));
  }
  text = EndedName(std::move(bytes), false);
  return maxLen;
}

std::int32_t SetPackedTextAt(std::int32_t start, CpView name, std::int32_t maxLen) {
  const std::string_view text = name.Bytes();
  std::int32_t n = static_cast<std::int32_t>(std::min<std::int64_t>(std::max(maxLen, 0), text.size()));
  if (n == 0) return 0;
  RefuseTextEnd(text.substr(0, static_cast<std::size_t>(n)));
  // The stepped addresses only grow, so the first and the last bound them all: check both
  // before writing anything.
  std::int32_t last = GetContactDataAddr(start, n - 1);
  if (!CommImage::InRange(start) || !CommImage::InRange(last))
    throw ImageRangeError("radio image address out of range");
  CommImage& img = CommData();
  for (std::int32_t i = 0; i < n; ++i)
    img.Set(GetContactDataAddr(start, i), static_cast<std::uint8_t>(text[i]));
  return n;
}

bool IsTooLong(std::string_view text, std::int16_t maxBytes) {
  if (text.empty()) return false;
  return static_cast<std::int64_t>(FromUtf8(text).size()) > maxBytes;
}

std::string CutToBytes(std::string_view text, std::int16_t maxBytes) {
  if (text.empty()) return {};
  const CpText bytes = FromUtf8(text);
  return ToUtf8(CutBytes(bytes, static_cast<std::size_t>(std::max<std::int16_t>(maxBytes, 0))));
}

}  // namespace tz
