#include "lists/csv_text.h"

#include <cstring>

#include "platform/codepage.h"
#include "platform/fixed_text.h"

namespace tz {

void DecodeListFile(std::string_view bytes, ListFileText& out) {
  static constexpr std::string_view kMark = "\xEF\xBB\xBF";
  out.Converted.clear();
  out.Utf8 = false;
  if (bytes.starts_with(kMark)) {
    out.Text = bytes.substr(kMark.size());
    out.Utf8 = true;
    return;
  }
  std::size_t high = 0;
  while (high < bytes.size() && static_cast<unsigned char>(bytes[high]) < 0x80) ++high;
  if (high == bytes.size()) {
    out.Text = bytes;
    return;
  }
  if (IsValidUtf8(bytes.substr(high))) {
    out.Text = bytes;
    out.Utf8 = true;
    return;
  }
  out.Converted = ToUtf8(bytes);
  out.Text = out.Converted;
}

void SplitCsvLine(std::string_view line, CsvSplit& out) {
  out.Count = 0;
  out.Overflow = false;
  std::string* field = &out.Fields[0];
  field->clear();
  int quotes = 0;
  const char* p = line.data();
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (i < n) {
    // The run of characters up to the next one that matters goes in whole.
    std::size_t j = i;
    if (quotes % 2 == 0) {
      while (j < n && p[j] != ',' && p[j] != '"') ++j;
    } else {
      while (j < n && p[j] != '"') ++j;
    }
    field->append(p + i, j - i);
    if (j == n) break;
    if (p[j] == '"') {
      ++quotes;
      if (quotes > 1 && quotes % 2 == 1) field->push_back('"');
    } else {
      quotes = 0;
      if (out.Count == kMaxCsvFields - 1) {
        // The 300th cell ends here and another follows.
        ++out.Count;
        out.Overflow = true;
        return;
      }
      ++out.Count;
      field = &out.Fields[static_cast<std::size_t>(out.Count)];
      field->clear();
    }
    i = j + 1;
  }
  const std::string_view last = RTrimNullView(*field);
  field->resize(last.size());
  ++out.Count;
  if (out.Count == kMaxCsvFields) out.Overflow = true;
}

bool CsvLineReader::Next(std::string_view& line) {
  const std::size_t n = text_.size();
  if (pos_ >= n) return false;
  const char* p = text_.data();
  const std::size_t start = pos_;
  lineNo_ = nextLineNo_;
  bool quoted = false;
  std::size_t i = start;
  for (;;) {
    // Only quotes and line ends matter here.
    while (i < n && p[i] != '"' && p[i] != '\r' && p[i] != '\n') ++i;
    if (i == n) {
      line = text_.substr(start);
      pos_ = n;
      return true;
    }
    const char c = p[i];
    if (c == '"') {
      quoted = !quoted;
      ++i;
      continue;
    }
    const std::size_t end = i;
    i += (c == '\r' && i + 1 < n && p[i + 1] == '\n') ? 2 : 1;
    ++nextLineNo_;
    if (!quoted) {
      line = text_.substr(start, end - start);
      pos_ = i;
      return true;
    }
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
