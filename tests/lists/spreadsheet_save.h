#pragma once
// A list file as a spreadsheet gives it back after a user opened it and saved it again, built
// apart from the program's writer and reader, from what LibreOffice Calc 7.4 does with a CSV
// file opened with its text import as it comes (comma, double quote, no column given a type,
// special numbers not detected) and saved as CSV (UTF-8, a text quoted only where it must
// be); tests/lists/fixtures/calc holds files Calc really wrote, which this builder is held to:
// - a cell whose text reads as a decimal number (a sign, digits, a point, an exponent, blanks
//   around them) becomes that number and is saved as the number: no zeros after the point,
//   no point for a whole number, no leading zeros ("438.50000" 438.5, "0123456789"
//   123456789, "07.00" 7, "-0" 0), 15 significant digits, from 1E+16 on as a mantissa and
//   an exponent of three digits ("1.23456789012346E+063");
// - any other text is saved as it stands, in quotes with its quotes doubled only when it holds
//   a comma, a quote or a line end;
// - a field whose closing quote text follows (an older title, "TX Freq."0) is taken whole, its
//   quotes part of its text, and so saved quoted again ("""TX Freq.""0");
// - a text ends at its first NUL (a field written whole, never assigned, is an empty cell);
// - every line has as many cells as the sheet is wide, up to its rightmost cell that is not
//   empty (a comma that ends every line of a list is gone, a line shorter than another gets
//   empty cells), ends in LF, and the file is UTF-8 without a byte-order mark.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

namespace tz::test {

namespace spreadsheet {

// The cells of one line as the spreadsheet reads them.
inline std::vector<std::string> ReadCells(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t i = 0;
  while (true) {
    std::string cell;
    if (i < line.size() && line[i] == '"') {
      const std::size_t open = i++;
      bool whole = false;  // the closing quote ends the field
      while (i < line.size()) {
        if (line[i] != '"') {
          cell.push_back(line[i++]);
          continue;
        }
        if (i + 1 < line.size() && line[i + 1] == '"') {
          cell.push_back('"');
          i += 2;
          continue;
        }
        ++i;
        whole = i >= line.size() || line[i] == ',';
        break;
      }
      if (!whole) {
        // Text after the closing quote: the field is the raw text up to the next comma.
        const std::size_t comma = line.find(',', open);
        const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        cell.assign(line.substr(open, end - open));
        i = end;
      }
    } else {
      const std::size_t comma = line.find(',', i);
      const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
      cell.assign(line.substr(i, end - i));
      i = end;
    }
    cells.push_back(std::move(cell));
    if (i >= line.size()) break;
    ++i;  // the comma
  }
  return cells;
}

// The number a cell's text reads as, when it reads as one.
inline bool NumberOf(const std::string& text, double& value) {
  std::size_t i = 0;
  const auto blanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  blanks();
  const std::size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t n = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    n += digits();
  }
  if (n == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  const std::size_t end = i;
  blanks();
  if (i != text.size()) return false;
  // Read with "." whatever the locale; from_chars takes no "+" and no lone point before the
  // digits' end, so the sign is read apart and a point written last is dropped.
  std::string number(text.substr(start, end - start));
  const bool minus = !number.empty() && number[0] == '-';
  if (!number.empty() && (number[0] == '+' || number[0] == '-')) number.erase(0, 1);
  if (const std::size_t point = number.find('.'); point != std::string::npos &&
                                                  (point + 1 == number.size() || !std::isdigit(static_cast<unsigned char>(number[point + 1]))))
    number.erase(point, 1);
  if (number.starts_with('.')) number.insert(0, 1, '0');
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (ec != std::errc() || ptr != number.data() + number.size()) return false;
  if (minus) value = -value;
  return std::isfinite(value);
}

// A number in the form `format` with `precision` places, "." whatever the locale.
inline std::string Formatted(double v, std::chars_format format, int precision) {
  char buf[400];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, format, precision);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// A number as the spreadsheet writes it.
inline std::string NumberText(double v) {
  if (v == 0) return "0";
  const auto trimmed = [](std::string t) {
    if (t.find('.') == std::string::npos) return t;
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.') t.pop_back();
    return t;
  };
  const double a = std::fabs(v);
  if (a >= 1e16) {
    // 15 significant digits: the mantissa's 14 places, then the exponent of three digits.
    const std::string sci = Formatted(v, std::chars_format::scientific, 14);
    const std::size_t e = sci.find('e');
    const int exp = std::stoi(sci.substr(e + 1));
    std::string out = trimmed(sci.substr(0, e)) + "E+";
    const std::string digits = std::to_string(exp);
    return out + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
  }
  if (v == std::floor(v)) return Formatted(v, std::chars_format::fixed, 0);
  const int exp = static_cast<int>(std::floor(std::log10(a)));
  return trimmed(Formatted(v, std::chars_format::fixed, std::max(0, 14 - exp)));
}

}  // namespace spreadsheet

// The bytes of `file` (one of the program's list files: the data code page, or UTF-8 after
// its byte-order mark) as the spreadsheet saves it.
inline std::string AsSavedBySpreadsheet(std::string_view file) {
  const std::string text = file.starts_with("\xEF\xBB\xBF") ? std::string(file.substr(3))
                                                               : ToUtf8(CpView::OfBytes(file));
  std::vector<std::vector<std::string>> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    rows.push_back(spreadsheet::ReadCells(std::string_view(text).substr(start, end - start)));
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  // A cell ends at a NUL; the sheet is as wide as its rightmost cell that is not empty.
  std::size_t width = 0;
  for (auto& r : rows)
    for (std::size_t c = 0; c < r.size(); ++c) {
      if (const std::size_t nul = r[c].find('\0'); nul != std::string::npos) r[c].erase(nul);
      if (!r[c].empty()) width = std::max(width, c + 1);
    }
  std::string out;
  for (auto& r : rows) {
    r.resize(width);
    for (std::size_t c = 0; c < r.size(); ++c) {
      if (c > 0) out.push_back(',');
      double v = 0;
      if (spreadsheet::NumberOf(r[c], v)) {
        out += spreadsheet::NumberText(v);
      } else if (r[c].find_first_of(",\"\r\n") != std::string::npos) {
        out.push_back('"');
        for (const char ch : r[c]) {
          if (ch == '"') out.push_back('"');
          out.push_back(ch);
        }
        out.push_back('"');
      } else {
        out += r[c];
      }
    }
    out.push_back('\n');
  }
  return out;
}

}  // namespace tz::test
