// The G929HTII family as a layout of the G315HT stream, and its store, band texts, key
// names and writer.
#include <algorithm>

#include "core/lang.h"
#include "files/open_notices.h"
#include "import/g929ht2_family.h"
#include "platform/prompt.h"

namespace tz {

namespace {
FamilyStore<G315HTFamily>& Store() {
  static FamilyStore<G315HTFamily> store;
  return store;
}
// Spare channel bytes and extended bytes at their gates; the switch bytes, zone hides, APRS
// call list, zone bars, tone groups 4 and 5 and ARC4 keys are the stream's own later fields.
constexpr int kChannelSpare[] = {1279, 1281, 1281, 1288, 1290, 1291, 1292, 1293, 1298, 1298};
constexpr int kExtendedSpare[] = {1278, 1278, 1278, 1280, 1288, 1288, 1288, 1288, 1291, 1297};
}  // namespace

const StreamLayout& G929HTIILayout() {
  static constexpr StreamLayout layout{{}, kChannelSpare, 1286, kExtendedSpare, INT_MAX};
  return layout;
}

G315HTFamily& G929HTII() { return Store().Get(); }
void SizeG929HTIIDigitContacts(std::int32_t digitContacts) { Store().Size(digitContacts); }

// Band codes and key names are those of G315HT.
std::string_view G929HTII_GetBandText(std::int16_t band) { return G315HT_GetBandText(band); }
std::string_view G929HTII_GetKeyName(std::int32_t index) { return G315HT_GetKeyName(index); }

bool G929HTII_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  return ParseRelatedBody(Store(), G929HTIILayout(), body, tag);
}

bool UsedBeyondWrittenSlots(const ContactSlots& table) {
  // Slots not reached are not in use.
  const std::span<const Contacts> head = table.Head();
  return head.size() > static_cast<std::size_t>(kWrittenDigitContacts) &&
         std::any_of(head.begin() + kWrittenDigitContacts, head.end(), [](const Contacts& c) { return c.Valid > 0; });
}

void LimitWrittenDigitContacts(ContactSlots& table, bool leftOut) {
  // Told only if the import happens: a file refused later tells of nothing left out.
  if (leftOut) HoldOpenNotice(GetLangText(kDigitContactsLeftOutText));
  table.Shrink(static_cast<std::size_t>(kWrittenDigitContacts));
}

void G929HTII_DataToStandard(G315HTFamily& family) {
  LimitWrittenDigitContacts(family.DigitContacts, UsedBeyondWrittenSlots(family.DigitContacts));
  G315HT_DataToStandard(family);
  Store().ReleaseDigitContacts();
}

}  // namespace tz
