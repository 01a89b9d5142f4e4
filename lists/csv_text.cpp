#include "lists/csv_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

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

// The first `c` at or after `p` below `end`; `end` when none.
const char* Find(const char* p, const char* end, char c) {
  const void* x = std::memchr(p, c, static_cast<std::size_t>(end - p));
  return x ? static_cast<const char*>(x) : end;
}

// The first of the bytes `Cs` at or after `p` below `end`; `end` when none. Cells and lines
// are short, so eight bytes are looked at at once rather than a library search started for
// each of them.
template <char... Cs>
const char* FindAny(const char* p, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  const auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    const std::uint64_t found = (zeroBytes(word ^ (kOnes * static_cast<unsigned char>(Cs))) | ...);
    if (found == 0) continue;
    // The lowest marked byte is exact: a false mark only follows a true one.
    if constexpr (std::endian::native == std::endian::little)
      return p + std::countr_zero(found) / 8;
    else
      return p + std::countl_zero(found) / 8;
  }
  while (p < end && ((*p != Cs) && ...)) ++p;
  return p;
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
  out.Converted = ToUtf8(CpView::OfBytes(bytes));
  out.Text = out.Converted;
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

// The next stop of a cell from `p`: outside quotes (`quoted` false) the first comma, quote
// or, with `kLines`, line end; inside quotes the first quote, the line ends passed on the way
// counted in `inner` (they belong to the cell).
template <bool kLines>
const char* NextStop(const char* p, const char* end, bool quoted, std::int64_t& inner) {
  if constexpr (!kLines) {
    return quoted ? Find(p, end, '"') : FindAny<',', '"'>(p, end);
  } else {
    if (!quoted) return FindAny<',', '"', '\r', '\n'>(p, end);
    for (;;) {
      const char* q = FindAny<'"', '\r', '\n'>(p, end);
      if (q == end || *q == '"') return q;
      ++inner;
      p = PastLineEnd(q, end);
    }
  }
}

// The end of the line from `p`, outside quotes: the first line end outside quotes, or `end`;
// the line ends inside quotes are counted in `inner`.
const char* LineEnd(const char* p, const char* end, std::int64_t& inner) {
  bool quoted = false;
  for (;;) {
    const char* q = FindAny<'"', '\r', '\n'>(p, end);
    if (q == end) return end;
    if (*q == '"') {
      quoted = !quoted;
      p = q + 1;
    } else if (quoted) {
      ++inner;
      p = PastLineEnd(q, end);
    } else {
      return q;
    }
  }
}

// Cuts the text from `p` into cells, up to `end` or (with `kLines`) the first line end outside
// quotes, and returns where it stopped: the cells and the line end are found in one pass.
// Each cell starts outside quotes, so the quotes of a cell decide both where it ends and
// whether a line end belongs to it.
template <bool kLines>
const char* SplitCells(const char* p, const char* const end, CsvSplit& out, std::int64_t& inner) {
  out.Count = 0;
  out.Overflow = false;
  for (;;) {
    const std::size_t i = static_cast<std::size_t>(out.Count);
    // Most cells hold no quote: up to the comma the cell is the line's text as it stands.
    const char* q = NextStop<kLines>(p, end, false, inner);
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
        q = NextStop<kLines>(p, end, quotes % 2 == 1, inner);
        cell.Append(p, static_cast<std::size_t>(q - p));
      }
      out.Fields[i] = cell.View();
    }
    ++out.Count;
    if (q == end || *q != ',') {
      out.Fields[i] = RTrimNullView(out.Fields[i]);
      out.Overflow = out.Count == kMaxCsvFields;
      return q;
    }
    if (out.Count == kMaxCsvFields) {
      // The 300th cell ended and another follows: the rest of the line is not cut.
      out.Overflow = true;
      return kLines ? LineEnd(q + 1, end, inner) : end;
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
  const char* e = split ? SplitCells<true>(start, end, *split, inner) : LineEnd(start, end, inner);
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
