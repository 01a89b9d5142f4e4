#include "lists/import_conflicts.h"

#include "core/lang.h"
#include "lists/csv_list.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {
namespace {

// The byte offsets at which the UTF-8 characters of `s` start.
std::vector<std::size_t> CharStarts(std::string_view s) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  return starts;
}

}  // namespace

std::vector<std::string>& ConflictList() {
  static std::vector<std::string> list;
  return list;
}

void AddConflictLine(std::string text) {
  if (ConflictList().size() < kMaxConflictLines) ConflictList().push_back(std::move(text));
}

std::int16_t CheckImportConflicts(int k, std::int32_t recordNo, std::int16_t field, std::string_view cell) {
  CsvListPart* part = CsvListOf(k);
  if (!part) return 0;
  std::int32_t other = 0;
  const std::int16_t kind = part->CheckImportConflicts(recordNo, field, cell, other);
  if (kind != 0) AddConflictLine(ConflictLineText(kind, k, recordNo, other, part->ConflictText(field, cell)));
  return kind;
}

std::string ConflictTitle(int kind) {
  switch (kind) {
    case 1:
      return GetLangText(99007);
    case 2:
      return GetLangText(99008) + "\r\n" + GetLangText(99010);
    case 3:
      return GetLangText(99008) + "\r\n" + GetLangText(99009);
    default:
      return GetLangText(99006 + kind);
  }
}

std::string ConflictLineText(int kind, int k, std::int32_t recordNo, std::int32_t otherIndex, std::string_view text) {
  const std::string no = GetLangText(99012);
  return GetLangText(99006 + kind) + "," + GetLangText(29110 + k) + ":" + std::string(text) + "(" + no +
         std::to_string(recordNo) + "," + no + std::to_string(otherIndex + 1) + ")";
}

std::string MakeUniqueName(int k, std::string_view name) {
  CsvListPart* part = CsvListOf(k);
  std::string text = RTrimNull(name);
  if (!part) return text;
  const std::size_t limit = static_cast<std::size_t>(part->ImportNameMaxBytes());
  std::size_t digits = 1;
  std::int64_t counter = 1;
  // The counter grows past every name in use, so the loop ends within the list's size.
  for (;;) {
    text = RTrimNull(text);
    const std::string pad = digits == 1 ? "1" : "0";
    std::vector<std::size_t> starts = CharStarts(text);
    if (starts.size() < digits) {
      text += pad;
      starts = CharStarts(text);
    }
    const std::string_view tail = std::string_view(text).substr(starts[starts.size() - digits]);
    bool allDigits = !tail.empty();
    for (char c : tail) allDigits = allDigits && c >= '0' && c <= '9';
    if (!allDigits) {
      text += pad;
      starts = CharStarts(text);
    }
    if (limit > 0 && FromUtf8(text).size() > limit && starts.size() > 1) {
      text.erase(0, starts[1]);
      starts = CharStarts(text);
    }
    const std::size_t keep = starts.size() >= digits ? starts[starts.size() - digits] : 0;
    text = text.substr(0, keep) + std::to_string(counter);
    if (part->IsImportNameFree(text)) return text;
    if (std::to_string(counter + 1).size() > digits) ++digits;
    ++counter;
    if (counter > 1000000) return text;  // a list never holds this many names
  }
}

}  // namespace tz
