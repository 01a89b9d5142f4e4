// The G437HTII family as a layout of the TZ306 stream, and its store, band texts, key names
// and writer.
#include <memory>
#include <vector>

#include "import/g437ht2_family.h"
#include "import/g929ht2_family.h"
#include "import/standard_writers.h"

namespace tz {

namespace {
FamilyStore<TZ306Family>& Store() {
  static FamilyStore<TZ306Family> store;
  return store;
}
// Two spare channel bytes from 1027; the 4-byte digital-contact length from 1035; the last
// extended bytes: two from 1028, one from 1034; the AM channels from 1028.
constexpr int kChannelSpare[] = {1026, 1026};
constexpr int kExtendedSpare[] = {1027, 1027, 1033};
}  // namespace

const StreamLayout& G437HTIILayout() {
  static constexpr StreamLayout layout{{}, kChannelSpare, 1034, kExtendedSpare, 1027};
  return layout;
}

TZ306Family& G437HTII() { return Store().Get(); }
void SizeG437HTIIDigitContacts(std::int32_t digitContacts) { Store().Size(digitContacts); }

// Band codes and key names are those of TZ306.
std::string_view G437HTII_GetBandText(std::int16_t band) { return TZ306_GetBandText(band); }
std::string_view G437HTII_GetKeyName(std::int32_t index) { return TZ306_GetKeyName(index); }

bool G437HTII_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  return ParseTZ306Stream(Store(), G437HTIILayout(), body, tag);
}

void G437HTII_DataToStandard(TZ306Family& family) {
  // The notice goes with the last record the digital-contact block stored, as the G437HTII
  // loader has it: a file whose block ends beyond the written slots.
  LimitWrittenDigitContacts(family.DigitContacts, family.LastDigitSlot >= kWrittenDigitContacts);
  G437HTIITree(family);
  Store().ReleaseDigitContacts();
}

}  // namespace tz
