#pragma once
// A record in the words of what an open tells the user of it: its name, then what it holds, its
// place last ("\"Bob\", ID 2001, Digital Contact List, record 12 in the file"). The lists of
// any model's records name them the same way: a record's name is the first of the text
// members Name, ZoneName, CBName, G_Name, WCName and Context it has, and what it holds is its
// radio ID, its code, its frequency, its members or its number, the first of those it has.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/compact_tables.h"
#include "core/lang.h"
#include "platform/codepage.h"
#include "platform/numbers.h"

namespace tz {

namespace record_words_detail {
// Keys of the words.
inline constexpr std::int32_t kQuotedName = 99653;   // "%1", %2: the name, then the rest
inline constexpr std::int32_t kInTheFile = 99654;    // %1, record %2 in the file
inline constexpr std::int32_t kNoMember = 99655;     // no member
inline constexpr std::int32_t kRadioId = 99661;      // ID %1
inline constexpr std::int32_t kMegahertz = 99662;    // %1 MHz
inline constexpr std::int32_t kMembers = 99663;      // %1 members
std::string Members(std::int64_t count);
}  // namespace record_words_detail

// The record's name as the user reads it; "" for a record of no name.
template <class R>
std::string RecordNameText(const R& r) {
  if constexpr (requires { r.Name.View(); })
    return ToUtf8(r.Name.View());
  else if constexpr (requires { r.ZoneName.View(); })
    return ToUtf8(r.ZoneName.View());
  else if constexpr (requires { r.CBName.View(); })
    return ToUtf8(r.CBName.View());
  else if constexpr (requires { r.G_Name.View(); })
    return ToUtf8(r.G_Name.View());
  else if constexpr (requires { r.WCName.View(); })
    return ToUtf8(r.WCName.View());
  else if constexpr (requires { r.Context.View(); })
    return ToUtf8(r.Context.View());
  else
    return {};
}

// What the record holds, in a few words; "" for a record of no such member.
template <class R>
std::string RecordHoldsText(const R& r) {
  using namespace record_words_detail;
  if constexpr (requires { requires std::is_integral_v<decltype(r.Code)>; })  // a contact or a radio ID
    return GetLangTextWith(kRadioId, {std::to_string(r.Code)});
  else if constexpr (requires { r.Code.View(); })  // a code of signalling
    return ToUtf8(r.Code.View());
  else if constexpr (requires { r.Tones.View(); })  // a 5-tone or 2-tone code
    return ToUtf8(r.Tones.View());
  else if constexpr (requires { r.RX_Fre; })
    return GetLangTextWith(kMegahertz, {DoubleText(r.RX_Fre)});
  else if constexpr (requires { r.RxFre; })
    return GetLangTextWith(kMegahertz, {DoubleText(r.RxFre)});
  else if constexpr (requires { r.G_Count; })
    return Members(r.G_Count);
  else if constexpr (requires { r.CH_Count; })
    return Members(r.CH_Count);
  else if constexpr (requires { r.CallID.View(); })
    return ToUtf8(r.CallID.View());
  else
    return {};
}

// The name (quoted), what the record holds and its place, those that are not empty, in that order.
std::string RecordWords(std::string_view name, std::string_view holds, std::string_view place);
template <class R>
std::string RecordWords(const R& r, std::string_view place) {
  return RecordWords(RecordNameText(r), RecordHoldsText(r), place);
}

// "<list>, record <n> in the file": a record by its place among its list's records in the file
// (from 1), the list by its window text (its own name for a list no window shows).
std::string InTheFile(std::int32_t listKey, std::string_view listName, std::int64_t n);

// The line that tells of a record a compact table's placement did not put where its number
// says, while the table's records still stand where the file has them (PlaceStoredRecords).
template <class Table>
std::string PlacedLine(const Table& table, std::int32_t listKey, std::string_view listName, const PlacedElsewhere& p) {
  const auto record = [&](std::int64_t i) {
    return RecordWords(std::as_const(table)[static_cast<std::size_t>(i)], InTheFile(listKey, listName, i + 1));
  };
  return PlacedLine(p, record(p.Stored), p.Holder >= 0 ? record(p.Holder) : std::string());
}
// The same from the words of the record and of the one holding its slot.
std::string PlacedLine(const PlacedElsewhere& p, const std::string& record, const std::string& holder);

}  // namespace tz
