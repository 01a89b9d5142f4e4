#include "core/record_names.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/codeplug.h"
#include "core/list_desc.h"
#include "core/lookups.h"
#include "platform/codepage.h"
#include "platform/fixed_text.h"
#include "platform/numbers.h"

namespace tz {

namespace {

// Byte offsets at which the characters of `s` start; a double-byte character of the data
// code page counts as one character.
std::vector<std::size_t> CharStarts(const std::string& s) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < s.size(); ++i) {
    starts.push_back(i);
    if (IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size()) ++i;
  }
  return starts;
}

// Byte offset where the last `w` characters begin (0 when there are no more than `w`).
std::size_t TailStart(const std::string& s, std::size_t w) {
  std::vector<std::size_t> starts = CharStarts(s);
  return starts.size() <= w ? 0 : starts[starts.size() - w];
}

// Calls f(index, trimmed name) for every record of the list kind that is in use; a list
// kind without names has none.
template <class F>
void ForEachUsedName(std::int16_t listKind, F&& f) {
  const ListDesc* d = DescribeNumber(listKind);
  if (!d || !d->NameAt) return;
  const Codeplug& c = Live();
  for (std::int64_t i = 0; i < d->Capacity; ++i)
    if (d->InUseAt(c, i)) f(i, d->NameAt(c, i).Bytes());
}

}  // namespace

void RecordNamer::Candidates::Advance() {
  const char* filler = w == 1 ? "1" : "0";
  if (CharStarts(cur).size() < w) cur += filler;
  if (!IsNumber(std::string_view(cur).substr(TailStart(cur, w)))) cur += filler;
  if (static_cast<int>(cur.size()) > byteLimit) {
    std::vector<std::size_t> starts = CharStarts(cur);
    cur.erase(0, starts.size() > 1 ? starts[1] : cur.size());
  }
  ++n;
  std::string digits = std::to_string(n);
  if (digits.size() > w) w = digits.size();
  cur.replace(TailStart(cur, w), std::string::npos, digits);
}

CpText MakeNewName(CpView name, int byteLimit, const std::function<bool(CpView)>& taken) {
  RecordNamer::Candidates c{std::string(RTrimNullView(name).Bytes()), 0, 1, byteLimit};
  while (taken(CpView::OfBytes(c.cur))) c.Advance();
  return CpText::OfBytes(std::move(c.cur));
}

RecordNamer::RecordNamer(std::int16_t listKind, CpView base, int byteLimit)
    : candidates_{std::string(RTrimNullView(base).Bytes()), 0, 1, byteLimit} {
  ForEachUsedName(listKind, [&](std::int64_t, std::string_view used) { used_.emplace(used); });
}

CpText RecordNamer::Next() {
  while (used_.count(candidates_.cur) > 0) candidates_.Advance();
  used_.insert(candidates_.cur);
  return CpText::OfBytes(candidates_.cur);
}

void RecordNamer::Add(CpView storedName) { used_.emplace(RTrimNullView(storedName).Bytes()); }

CpText MakeNewName(std::int16_t listKind, CpView name, std::int32_t index, std::int16_t byteLimit) {
  // Most names are free at once: one pass over the list decides. Only a collision pays for
  // an index of every name in use (hashes sorted once), which answers all further
  // candidates.
  using Entry = std::pair<std::size_t, std::string_view>;
  std::optional<std::vector<Entry>> names;
  const std::hash<std::string_view> hash;
  auto taken = [&](CpView cp) {
    const std::string_view candidate = cp.Bytes();
    if (!names) {
      bool hit = false;
      std::size_t count = 0;
      ForEachUsedName(listKind, [&](std::int64_t i, std::string_view used) {
        if (i != index && used == candidate) hit = true;
        ++count;
      });
      if (!hit) return false;
      names.emplace();
      names->reserve(count);
      ForEachUsedName(listKind, [&](std::int64_t i, std::string_view used) {
        if (i != index) names->emplace_back(hash(used), used);
      });
      std::sort(names->begin(), names->end(),
                [](const Entry& a, const Entry& b) { return a.first < b.first; });
      return true;
    }
    const std::size_t h = hash(candidate);
    auto [from, to] = std::equal_range(names->begin(), names->end(), Entry{h, {}},
                                       [](const Entry& a, const Entry& b) { return a.first < b.first; });
    return std::any_of(from, to, [&](const Entry& e) { return e.second == candidate; });
  };
  return MakeNewName(name, byteLimit, taken);
}

}  // namespace tz
