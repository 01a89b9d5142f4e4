#include "core/record_text.h"

#include <cstdio>

namespace tz {

std::int32_t GridHeaderKey(int listKind, int column) {
  const int k = listKind == 17 ? 5 : listKind;
  return 10000 + 100 * k + column;
}

std::string GridRowNumberText(int listKind, std::int32_t row, int page) {
  switch (listKind) {
    case 0:
      if (row == 4001 || row == 4002) return std::string("VFO ") + static_cast<char>('A' + (row - 4001));
      return std::to_string(row);
    case 9:
      return row >= 101 ? "VFO" : std::to_string(row);
    case 13:
      return row >= 101 ? "VFO" + std::to_string(row - 100) : std::to_string(row);
    case 17:
      return std::to_string(static_cast<std::int64_t>(row) + static_cast<std::int64_t>(page) * kDigitContactsPerPage);
    default:
      return std::to_string(row);
  }
}

std::string RecordNumberText(int listKind, std::int32_t n, int page) {
  if (listKind == 0) {
    if (n > 4000) return std::string("VFO ") + static_cast<char>('A' + (n - 4001));
    return std::to_string(n);
  }
  if (listKind == 13) return n > 100 ? "VFO" + std::to_string(n - 100) : std::to_string(n);
  return std::to_string(static_cast<std::int64_t>(page) * kDigitContactsPerPage + n);
}

std::string OctPad(std::int32_t n, int width) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%o", static_cast<std::uint32_t>(n));
  std::string s(buf);
  if (static_cast<int>(s.size()) > width) return s.substr(s.size() - width);
  return std::string(width - s.size(), '0') + s;
}

std::string BytesToHexText(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  char buf[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ' ';
    std::snprintf(buf, sizeof buf, "%X", bytes[i]);
    out += buf;
  }
  return out;
}

}  // namespace tz
