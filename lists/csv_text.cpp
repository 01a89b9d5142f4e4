#include "lists/csv_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/codepage.h"
#include "platform/fixed_text.h"

namespace tz {

namespace {

// The position of the first byte above 127, eight bytes at a time.
std::size_t FirstHighByte(std::string_view bytes) {
  const char* p = bytes.data();
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (word & 0x8080808080808080ULL) break;
  }
  while (i < n && static_cast<unsigned char>(p[i]) < 0x80) ++i;
  return i;
}

}  // namespace

void DecodeListFile(std::string_view bytes, ListFileText& out) {
  static constexpr std::string_view kMark = "\xEF\xBB\xBF";
  out.Converted.clear();
  out.Utf8 = false;
  if (bytes.starts_with(kMark)) {
    out.Text = bytes.substr(kMark.size());
    out.Utf8 = true;
    return;
  }
  const std::size_t high = FirstHighByte(bytes);
  if (high == bytes.size()) {
    out.Text = bytes;
    return;
  }
  if (IsValidUtf8(bytes.substr(high))) {
    out.Text = bytes;
    out.Utf8 = true;
    return;
  }
  out.BrokenCharacter = FirstBrokenCharacter(bytes);
  out.Converted = ToUtf8(CpView::OfBytes(bytes));
  out.Text = out.Converted;
}

std::size_t FirstBrokenCharacter(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (!IsLeadByte(static_cast<unsigned char>(bytes[i]))) continue;
    // The second byte of a two-byte character of code page 936: 0x40 to 0xFE but 0x7F.
    const auto second = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
    if (second < 0x40 || second == 0x7F || second == 0xFF) return i;
    ++i;
  }
  return std::string_view::npos;
}

namespace {

// The text of one cell as the splitter finds it: a span of the line while its pieces follow
// each other, the split's own buffer once they do not.
class CellText {
 public:
  explicit CellText(std::string& own) : own_(own) {}
  void Append(const char* p, std::size_t n) {
    if (n == 0) return;
    if (owned_) {
      own_.append(p, n);
    } else if (!start_) {
      start_ = p;
      size_ = n;
    } else if (start_ + size_ == p) {
      size_ += n;
    } else {
      Own();
      own_.append(p, n);
    }
  }
  void Quote() {
    if (!owned_) Own();
    own_.push_back('"');
  }
  std::string_view View() const { return owned_ ? std::string_view(own_) : std::string_view(start_, size_); }

 private:
  void Own() {
    own_.assign(start_ ? start_ : "", size_);
    owned_ = true;
  }
  std::string& own_;
  const char* start_ = nullptr;
  std::size_t size_ = 0;
  bool owned_ = false;
};

}  // namespace

namespace {

// Past the line end at `e` (CR LF is one line end).
const char* PastLineEnd(const char* e, const char* end) {
  return e + ((*e == '\r' && e + 1 < end && e[1] == '\n') ? 2 : 1);
}

// The bytes that cut a text into cells and lines: the double quote, the comma and the two
// line-end bytes. The text is looked at a block at a time, and each block gives a mask of
// where those bytes stand, so that a line of ten short cells costs a few blocks and one step
// per such byte, not a search per cell and quote. Bit k of the mask (k >> kShift) marks byte
// k >> kShift of the block.
#if defined(__SSE2__)
constexpr std::size_t kBlock = 16;
constexpr int kShift = 0;
std::uint64_t BlockMask(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i quotes = _mm_cmpeq_epi8(v, _mm_set1_epi8('"'));
  const __m128i commas = _mm_cmpeq_epi8(v, _mm_set1_epi8(','));
  const __m128i crs = _mm_cmpeq_epi8(v, _mm_set1_epi8('\r'));
  const __m128i lfs = _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(quotes, commas), _mm_or_si128(crs, lfs))));
}
#else
// Eight bytes in a word: the high bit of each byte that is one of the four.
constexpr std::size_t kBlock = 8;
constexpr int kShift = 3;
std::uint64_t BlockMask(const char* p) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kLows = 0x7F7F7F7F7F7F7F7FULL;
  std::uint64_t word;
  std::memcpy(&word, p, 8);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);  // byte 0 lowest
  // A byte of x is zero exactly where the high bit of ((x & 0x7F) + 0x7F) | x is clear.
  const auto nonZero = [](std::uint64_t x) { return ((x & kLows) + kLows) | x; };
  const std::uint64_t all = nonZero(word ^ (kOnes * '"')) & nonZero(word ^ (kOnes * ',')) &
                            nonZero(word ^ (kOnes * '\r')) & nonZero(word ^ (kOnes * '\n'));
  return ~all & ~kLows;
}
#endif

// The cutting bytes of a text from a start, in order.
class Stops {
 public:
  Stops(const char* p, const char* end) : next_(p), end_(end) {}
  // The next cutting byte after the last one given; `end` when there is none.
  const char* Next() {
    while (mask_ == 0) {
      if (next_ >= end_) return end_;
      base_ = next_;
      if (static_cast<std::size_t>(end_ - next_) >= kBlock) {
        mask_ = BlockMask(next_);
      } else {
        // The text's last bytes, in a block of their own: a NUL cuts nothing.
        char tail[kBlock] = {};
        std::memcpy(tail, next_, static_cast<std::size_t>(end_ - next_));
        mask_ = BlockMask(tail);
      }
      next_ += kBlock;
    }
    const char* q = base_ + (std::countr_zero(mask_) >> kShift);
    mask_ &= mask_ - 1;
    return q;
  }

 private:
  const char* base_ = nullptr;  // the block the mask marks
  const char* next_;            // the next block
  const char* end_;
  std::uint64_t mask_ = 0;
};

// Inside quotes: a line end counted in `inner` (CR LF is one: its LF follows a CR).
bool IsLineEnd(const char* q) { return *q == '\r' || *q == '\n'; }
void CountInnerLineEnd(const char* q, std::int64_t& inner) {
  if (*q == '\r' || q[-1] != '\r') ++inner;
}

// The end of the line from where `stops` stand, outside quotes: the first line end outside
// quotes, or `end`; the line ends inside quotes are counted in `inner`.
const char* LineEnd(Stops& stops, const char* end, std::int64_t& inner) {
  bool quoted = false;
  for (;;) {
    const char* q = stops.Next();
    if (q == end) return end;
    if (*q == '"') {
      quoted = !quoted;
    } else if (IsLineEnd(q)) {
      if (!quoted) return q;
      CountInnerLineEnd(q, inner);
    }
  }
}

// The last cell of a line without its trailing blanks and NULs (a field written as stored
// ends in them). A NUL with text after it stays, as in any other cell, so that a name reader
// can refuse the text it would cut.
std::string_view TrimLastCell(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

// Cuts the text from `p` into cells, up to `end` or (with `kLines`) the first line end outside
// quotes, and returns where it stopped: the cells and the line end are found in one pass.
// Each cell starts outside quotes, so the quotes of a cell decide both where it ends and
// whether a line end belongs to it. Without `kLines` a line end is text like any other.
template <bool kLines>
const char* SplitCells(const char* p, const char* const end, CsvSplit& out, std::int64_t& inner) {
  out.Count = 0;
  out.Overflow = false;
  out.OpenAtEnd = false;
  Stops stops(p, end);
  // The next byte that ends a cell's piece outside quotes: a comma, a quote or a line end.
  const auto outside = [&] {
    for (;;) {
      const char* q = stops.Next();
      if (kLines || q == end || !IsLineEnd(q)) return q;
    }
  };
  // Inside quotes only the closing quote ends the piece.
  const auto inside = [&] {
    for (;;) {
      const char* q = stops.Next();
      if (q == end || *q == '"') return q;
      if (kLines && IsLineEnd(q)) CountInnerLineEnd(q, inner);
    }
  };
  for (;;) {
    const std::size_t i = static_cast<std::size_t>(out.Count);
    // Most cells hold no quote: up to the comma the cell is the line's text as it stands.
    const char* q = outside();
    if (q == end || *q != '"') {
      out.Fields[i] = std::string_view(p, static_cast<std::size_t>(q - p));
    } else {
      // A quote opens or closes quoting and is dropped, except that a quote after the
      // opening one gives one quote; a comma inside quotes is text.
      CellText cell(out.Own[i]);
      cell.Append(p, static_cast<std::size_t>(q - p));
      int quotes = 0;
      while (q < end && *q == '"') {
        ++quotes;
        if (quotes > 1 && quotes % 2 == 1) cell.Quote();
        p = q + 1;
        q = quotes % 2 == 1 ? inside() : outside();
        cell.Append(p, static_cast<std::size_t>(q - p));
      }
      // An odd count of quotes leaves the cell open: only the end of the text ended it.
      out.OpenAtEnd = quotes % 2 == 1;
      out.Fields[i] = cell.View();
    }
    ++out.Count;
    if (q == end || *q != ',') {
      out.Fields[i] = TrimLastCell(out.Fields[i]);
      out.Overflow = out.Count == kMaxCsvFields;
      return q;
    }
    if (out.Count == kMaxCsvFields) {
      // The 300th cell ended and another follows: the rest of the line is not cut.
      out.Overflow = true;
      return kLines ? LineEnd(stops, end, inner) : end;
    }
    p = q + 1;
  }
}

}  // namespace

void SplitCsvLine(std::string_view line, CsvSplit& out) {
  std::int64_t inner = 0;
  SplitCells<false>(line.data(), line.data() + line.size(), out, inner);
}

bool CsvLineReader::Next(std::string_view& line, CsvSplit* split) {
  const std::size_t n = text_.size();
  if (pos_ >= n) return false;
  const char* const base = text_.data();
  const char* const end = base + n;
  const char* const start = base + pos_;
  std::int64_t inner = 0;
  const char* e;
  if (split) {
    e = SplitCells<true>(start, end, *split, inner);
  } else {
    Stops stops(start, end);
    e = LineEnd(stops, end, inner);
  }
  line = std::string_view(start, static_cast<std::size_t>(e - start));
  lineNo_ = nextLineNo_;
  nextLineNo_ += inner + (e < end ? 1 : 0);
  pos_ = e < end ? static_cast<std::size_t>(PastLineEnd(e, end) - base) : n;
  return true;
}

bool CsvItemReader::Next(std::string& item) {
  item.clear();
  const std::size_t n = text_.size();
  if (pos_ >= n) return false;
  std::size_t i = pos_;
  while (i < n && (text_[i] == ' ' || text_[i] == '\t')) ++i;
  bool quoted = false;
  if (i < n && text_[i] == '"') {
    quoted = true;
    const std::size_t close = text_.find('"', i + 1);
    const std::size_t end = close == std::string_view::npos ? n : close;
    item.assign(text_.substr(i + 1, end - i - 1));
    i = close == std::string_view::npos ? n : close + 1;
  }
  const std::size_t restStart = i;
  while (i < n && text_[i] != ',' && text_[i] != '\r' && text_[i] != '\n') ++i;
  std::string_view rest = text_.substr(restStart, i - restStart);
  if (!quoted) {
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
  }
  item.append(rest);
  if (i < n) {
    if (text_[i] == '\r' && i + 1 < n && text_[i + 1] == '\n') ++i;
    ++i;
  }
  pos_ = i;
  return true;
}

void AppendCsvField(std::string& line, std::string_view text) {
  line.push_back('"');
  for (char c : text) {
    if (c == '"') line.push_back('"');
    line.push_back(c);
  }
  line.push_back('"');
}

}  // namespace tz
