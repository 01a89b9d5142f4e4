#include "lists/import_conflicts.h"

#include "core/lang.h"
#include "lists/csv_list.h"
#include "lists/csv_list_parts.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"

namespace tz {
namespace {

// The byte offsets at which the UTF-8 characters of `s` start.
std::vector<std::size_t> CharStarts(std::string_view s) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  return starts;
}

// The candidate of the walk's counter made from the walk's text (the name, then the last
// candidate): padded to hold the counter's digits, cut to the limit, its last digits the
// counter.
std::string Candidate(std::string text, std::size_t digits, std::int64_t counter) {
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
  if (FromUtf8(text).size() > kImportNameBytes && starts.size() > 1) {
    text.erase(0, starts[1]);
    starts = CharStarts(text);
  }
  const std::size_t keep = starts.size() >= digits ? starts[starts.size() - digits] : 0;
  return text.substr(0, keep) + std::to_string(counter);
}

}  // namespace

std::vector<std::string>& ConflictList() {
  static std::vector<std::string> list;
  return list;
}

void AddConflictLine(std::string text) {
  if (ConflictList().size() < kMaxConflictLines) ConflictList().push_back(std::move(text));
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

std::string UniqueNamer::Make(std::string_view name, const std::function<bool(const std::string&)>& free) {
  const std::string base = RTrimNull(name);
  auto [it, fresh] = walks_.try_emplace(base);
  Walk& w = it->second;
  if (fresh) {
    w.Text = Candidate(base, w.Digits, w.Counter);
  } else if (free(w.Text)) {
    // The last candidate given was never stored (its record is not in use).
    return w.Text;
  }
  // The counter grows past every name in use, so the walk ends within the list's size.
  while (!free(w.Text) && w.Counter < 1000000) {
    if (std::to_string(w.Counter + 1).size() > w.Digits) ++w.Digits;
    ++w.Counter;
    w.Text = Candidate(w.Text, w.Digits, w.Counter);
  }
  return w.Text;
}

std::string ImportNames::Unique(std::string_view name) {
  index_.Sync(nameOf_);
  if (index_.Freed() != namerFreed_) {
    namer_.Forget();
    namerFreed_ = index_.Freed();
  }
  return namer_.Make(name, [this](const std::string& candidate) { return Other(FromUtf8(candidate)) < 0; });
}

std::string MakeUniqueName(int k, std::string_view name) {
  CsvListPart* part = CsvListOf(k);
  ImportNames* names = part ? part->Names() : nullptr;
  return names ? names->Unique(name) : RTrimNull(name);
}

}  // namespace tz
