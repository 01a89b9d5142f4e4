#include "lists/list_numbers.h"

#include <array>

#include "core/lang.h"

namespace tz {
namespace {

constexpr std::array<std::int32_t, kListNoCount> kLimits = {{
    4002,    // channels (the last two the VFO channels)
    250,     // radio IDs
    250,     // zones
    250,     // scan lists
    128,     // address book
    10000,   // contacts
    100,     // SMS texts
    100,     // FM channels
    250,     // receive group call lists
    100,     // 5-tone codes
    24,      // 2-tone codes
    16,      // DTMF codes
    4,       // quick calls
    32,      // status texts
    24,      // hot keys
    500000,  // DMR ID list
    250,     // auto-repeater offsets
    250,     // roaming channels
    64,      // roaming zones
    1,       // APRS settings
    100,     // AM channels
    32,      // zone bars
    255,     // AES keys
    255,     // ARC4 keys
}};

constexpr std::int64_t kLongestDmrIdLine = 10000;
constexpr std::int64_t kLongestListLine = 65536;

}  // namespace

std::int32_t ListMaxCount(int k) { return IsListNo(k) ? kLimits[static_cast<std::size_t>(k)] : -1; }

std::int64_t LongestListLine(int k) {
  if (!IsListNo(k)) return 0;
  return k == kListDmrIds ? kLongestDmrIdLine : kLongestListLine;
}

std::int64_t ListFileByteLimit(int k) {
  if (!IsListNo(k)) return 0;
  return (static_cast<std::int64_t>(ListMaxCount(k)) + 1) * (LongestListLine(k) + 2) + 3;
}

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
