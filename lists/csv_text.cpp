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

// The first comma or quote at or after `p` below `end`; `end` when none. Cells are short,
// so eight bytes are looked at at once rather than a library search started per cell.
const char* FindCellEnd(const char* p, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHighs = 0x8080808080808080ULL;
  constexpr std::uint64_t kCommas = kOnes * ',', kQuotes = kOnes * '"';
  const auto zeroBytes = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    const std::uint64_t found = zeroBytes(word ^ kCommas) | zeroBytes(word ^ kQuotes);
    if (found == 0) continue;
    // The lowest marked byte is exact: a false mark only follows a true one.
    if constexpr (std::endian::native == std::endian::little)
      return p + std::countr_zero(found) / 8;
    else
      return p + std::countl_zero(found) / 8;
  }
  while (p < end && *p != ',' && *p != '"') ++p;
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

void SplitCsvLine(std::string_view line, CsvSplit& out) {
  out.Count = 0;
  out.Overflow = false;
  const char* p = line.data();
  const char* const end = p + line.size();
  for (;;) {
    const std::size_t i = static_cast<std::size_t>(out.Count);
    // Most cells hold no quote: up to the comma the cell is the line's text as it stands.
    const char* q = FindCellEnd(p, end);
    bool more;
    if (q == end || *q == ',') {
      out.Fields[i] = std::string_view(p, static_cast<std::size_t>(q - p));
      more = q < end;
      p = more ? q + 1 : end;
    } else {
      // A quote opens or closes quoting and is dropped, except that a quote after the
      // opening one gives one quote; a comma inside quotes is text.
      CellText cell(out.Own[i]);
      cell.Append(p, static_cast<std::size_t>(q - p));
      int quotes = 0;
      more = false;
      while (q < end) {
        if (*q == ',') {
          more = true;
          p = q + 1;
          break;
        }
        ++quotes;
        if (quotes > 1 && quotes % 2 == 1) cell.Quote();
        p = q + 1;
        q = quotes % 2 == 0 ? FindCellEnd(p, end) : Find(p, end, '"');
        cell.Append(p, static_cast<std::size_t>(q - p));
      }
      if (q == end) p = end;
      out.Fields[i] = cell.View();
    }
    ++out.Count;
    if (!more) {
      out.Fields[i] = RTrimNullView(out.Fields[i]);
      break;
    }
    if (out.Count == kMaxCsvFields) {
      // The 300th cell ended and another follows.
      out.Overflow = true;
      return;
    }
  }
  if (out.Count == kMaxCsvFields) out.Overflow = true;
}

bool CsvLineReader::Next(std::string_view& line) {
  const std::size_t n = text_.size();
  if (pos_ >= n) return false;
  const char* const base = text_.data();
  const char* const end = base + n;
  const char* p = base + pos_;
  const char* const start = p;
  lineNo_ = nextLineNo_;
  bool quoted = false;
  for (;;) {
    // The next line end: the nearer of the next LF and the next CR, each searched again
    // only once passed (a file without one of them is searched for it once).
    if (nextLf_ < pos_ || nextLf_ == kUnknown) nextLf_ = static_cast<std::size_t>(Find(p, end, '\n') - base);
    if (nextCr_ < pos_ || nextCr_ == kUnknown) nextCr_ = static_cast<std::size_t>(Find(p, end, '\r') - base);
    const char* e = base + std::min(nextLf_, nextCr_);
    // The quotes before it decide whether it ends the line.
    for (const char* q = Find(p, e, '"'); q < e; q = Find(q + 1, e, '"')) quoted = !quoted;
    if (e == end) {
      line = std::string_view(start, static_cast<std::size_t>(end - start));
      pos_ = n;
      return true;
    }
    const char* next = e + ((*e == '\r' && e + 1 < end && e[1] == '\n') ? 2 : 1);
    ++nextLineNo_;
    pos_ = static_cast<std::size_t>(next - base);
    if (!quoted) {
      line = std::string_view(start, static_cast<std::size_t>(e - start));
      return true;
    }
    p = next;
  }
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
