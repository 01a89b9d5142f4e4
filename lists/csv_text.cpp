#include "lists/csv_text.h"

#include "lists/list_numbers.h"
#include "platform/fixed_text.h"

namespace tz {

void SplitCsvLine(std::string_view line, int listNo, CsvSplit& out) {
  out.Count = 0;
  out.Overflow = false;
  if (listNo == kListDmrIds && line.size() > kLongDmrIdLine) {
    out.SevenColumnIdList = true;
    return;
  }
  std::string* field = &out.Fields[0];
  field->clear();
  int quotes = 0;
  for (char c : line) {
    if (c == '"') {
      ++quotes;
      if (quotes > 1 && quotes % 2 == 1) field->push_back('"');
    } else if (c == ',' && quotes % 2 == 0) {
      quotes = 0;
      if (out.Count == kMaxCsvFields - 1) {
        // The 300th cell ends here: a 301st would follow.
        ++out.Count;
        out.Overflow = true;
        return;
      }
      ++out.Count;
      field = &out.Fields[static_cast<std::size_t>(out.Count)];
      field->clear();
    } else {
      field->push_back(c);
    }
  }
  const std::string_view last = RTrimNullView(*field);
  field->resize(last.size());
  ++out.Count;
}

bool CsvLineReader::Next(std::string_view& line) {
  if (pos_ >= text_.size()) return false;
  const std::size_t start = pos_;
  std::size_t i = start;
  const std::size_t n = text_.size();
  while (i < n) {
    const char c = text_[i];
    if (c == '\r') {
      line = text_.substr(start, i - start);
      pos_ = (i + 1 < n && text_[i + 1] == '\n') ? i + 2 : i + 1;
      return true;
    }
    if (c == '\n' && lf_) {
      line = text_.substr(start, i - start);
      pos_ = i + 1;
      return true;
    }
    ++i;
  }
  line = text_.substr(start);
  pos_ = n;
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
  while (i < n && text_[i] != ',' && text_[i] != '\r') ++i;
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
