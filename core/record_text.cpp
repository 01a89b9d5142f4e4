/*
 * Turns list numbers, record numbers and raw values into header keys and display text, with plain
 * arithmetic as the fallback where a number names no known list.
 */
#include "core/record_text.h"

#include <cstdio>
#include <optional>

#include "core/list_desc.h"

namespace tz {

std::int32_t GridHeaderKey(int listKind, int column) {
  const ListDesc* d = DescribeNumber(listKind);
  // An undescribed list number stands for itself: 3 with column 2 gives 10302.
  const int k = d ? ListNumber(d->HeaderKeysOf) : listKind;
  return 10000 + 100 * k + column;
}

std::string GridRowNumberText(int listKind, std::int32_t row, int page) {
  const std::optional<ListKind> k = ListKindOf(listKind);
  return k ? GridRowNumberText(*k, row, page) : std::to_string(row);
}

std::string RecordNumberText(int listKind, std::int32_t n, int page) {
  const std::optional<ListKind> k = ListKindOf(listKind);
  // Widening page first keeps the product from overflowing 32 bits; page 1, record 5 gives 20005.
  return k ? RecordNumberText(*k, n, page) : std::to_string(static_cast<std::int64_t>(page) * kDigitContactsPerPage + n);
}

std::string OctPad(std::int32_t n, int width) {
  char buf[16];
  // A negative n prints as its 32-bit pattern, at most 11 digits, so buf holds it.
  std::snprintf(buf, sizeof buf, "%o", static_cast<std::uint32_t>(n));
  std::string s(buf);
  // At width 3, 8 gives "010" and 512 ("1000") gives "000".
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
