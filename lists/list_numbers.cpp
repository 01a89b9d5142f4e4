#include "lists/list_numbers.h"

#include <array>

#include "core/lang.h"

namespace tz {
namespace {

struct ListFacts {
  std::int32_t Limit;
  std::int16_t Columns;
  std::int16_t SameNameColumns;
};

constexpr std::array<ListFacts, kListNoCount> kFacts = {{
    {4002, 51, 52},    // channels (the last two the VFO channels)
    {250, 3, 3},       // radio IDs
    {250, 6, 12},      // zones
    {250, 12, 18},     // scan lists
    {128, 3, 3},       // address book
    {10000, 10, 10},   // contacts
    {100, 2, 2},       // SMS texts
    {100, 3, 3},       // FM channels
    {250, 3, 4},       // receive group call lists
    {100, 5, 5},       // 5-tone codes
    {24, 4, 4},        // 2-tone codes
    {16, 2, 2},        // DTMF codes
    {4, 3, 3},         // quick calls
    {32, 2, 2},        // status texts
    {24, 8, 9},        // hot keys
    {500000, 10, 10},  // DMR ID list
    {250, 2, 2},       // auto-repeater offsets
    {250, 6, 6},       // roaming channels
    {64, 3, 3},        // roaming zones
    {1, 177, 177},     // APRS settings
    {100, 4, 4},       // AM channels
    {32, 11, 11},      // zone bars
    {255, 3, 3},       // AES keys
    {255, 2, 2},       // ARC4 keys
}};

}  // namespace

std::int32_t ListMaxCount(int k) { return IsListNo(k) ? kFacts[static_cast<std::size_t>(k)].Limit : -1; }

std::int16_t ImportColumnCount(int k, bool sameName) {
  if (!IsListNo(k)) return 0;
  const ListFacts& f = kFacts[static_cast<std::size_t>(k)];
  return sameName ? f.SameNameColumns : f.Columns;
}

std::int16_t GroupListColumnCount(bool sameName) { return sameName ? 30 : 16; }

std::int32_t ListCaptionKey(int k) {
  if (!IsListNo(k)) return 0;
  return k < 20 ? 29110 + k : 291100 + (k - 20);
}

std::string ListCaption(int k) { return IsListNo(k) ? GetLangText(ListCaptionKey(k)) : std::string(); }

std::string DefaultListFileName(int k) {
  std::string name;
  for (char c : ListCaption(k))
    if (c != '&' && c != '/' && c != ' ') name += c;
  return name + ".CSV";
}

}  // namespace tz
