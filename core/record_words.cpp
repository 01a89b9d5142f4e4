#include "core/record_words.h"

#include <vector>

namespace tz {
namespace {

constexpr std::int32_t kOutOfOrderLine = 99659;  // %1: its number %2 is out of the file's order; ...
constexpr std::int32_t kHeldLine = 99657;        // %1: it names record %2, which %3 holds; kept as record %4
constexpr std::int32_t kNoSlotLine = 99658;      // %1: its number %2 names no record ...; kept as record %3
constexpr std::int32_t kNotInUseLine = 99665;    // %1: not in use in the file, ...; left out

}  // namespace

namespace record_words_detail {
std::string Members(std::int64_t count) {
  return count <= 0 ? GetLangText(kNoMember) : GetLangTextWith(kMembers, {std::to_string(count)});
}
}  // namespace record_words_detail

std::string RecordWords(std::string_view name, std::string_view holds, std::string_view place) {
  std::string rest(holds);
  if (!rest.empty() && !place.empty()) rest += ", ";
  rest += place;
  return name.empty() ? rest : GetLangTextWith(record_words_detail::kQuotedName, {name, rest});
}

std::string InTheFile(std::int32_t listKey, std::string_view listName, std::int64_t n) {
  const std::string list = listKey > 0 ? GetLangText(listKey) : std::string(listName);
  return GetLangTextWith(record_words_detail::kInTheFile, {list, std::to_string(n)});
}

std::string PlacedLine(const PlacedElsewhere& p, const std::string& record, const std::string& holder) {
  const std::string slot = std::to_string(p.Slot + 1), number = std::to_string(p.Number);
  switch (p.What) {
    case PlacedElsewhere::Kind::OutOfOrder:
      return GetLangTextWith(kOutOfOrderLine, {record, number});
    case PlacedElsewhere::Kind::SlotHeld:
      return GetLangTextWith(kHeldLine, {record, number, holder, slot});
    case PlacedElsewhere::Kind::NoSlot:
      return GetLangTextWith(kNoSlotLine, {record, number, slot});
    case PlacedElsewhere::Kind::NotInUse:
      return GetLangTextWith(kNotInUseLine, {record});
  }
  return record;
}

}  // namespace tz
