// The WPRZ3X file body as a layout table on the field-stream engine, and the family's own
// tables: its band texts and its store.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "import/family_store.h"
#include "import/related_sections.h"
#include "import/tree_text.h"
#include "import/wprz3x_family.h"
#include "platform/prompt.h"

// The tables' shorthand, closed at the end of the file.
#include "import/step_macros.h"

namespace tz {

namespace {
FamilyStore<WPRZ3XFamily>& Store() {
  static FamilyStore<WPRZ3XFamily> store;
  return store;
}
}  // namespace

WPRZ3XFamily& WPRZ3X() { return Store().Get(); }
void SizeWPRZ3XDigitContacts(std::int32_t digitContacts) { Store().Size(digitContacts); }
void ReleaseWPRZ3XDigitContacts() { Store().ReleaseDigitContacts(); }

std::string_view WPRZ3X_GetBandText(std::int16_t band) {
  // The G929HT table but for the UHF transmit range of code 10.
  if (band == 10) return "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}";
  return G929HT_GetBandText(band);
}

std::string_view WPRZ3X_GetKeyName(std::int32_t key) { return RelatedKeyName(key); }

namespace {

// The G929HT gates but for the decode code, no switch bytes, zone hides or later tone groups,
// and the keys and zone bars of its own versions.
constexpr SectionLayout kSections = G929HTSections()
                                        .With(kShortDecodeCode, Until(1238))
                                        .With(kLongDecodeCode, From(1239))
                                        .With(kTone5Ext1, kNever)
                                        .With(kTone5Ext2, kNever)
                                        .With(kZoneHideBytes, kNever)
                                        .With(kToneGroups45, kNever)
                                        .With(kShortAesKeys, Until(1268))
                                        .With(kLongAesKeys, From(1269))
                                        .With(kZoneBars16, From(1268))
                                        .With(kZoneBars32, kNever)
                                        .With(kArc4Keys, kNever);
constexpr StreamLayout kStream{};
using Ctx = RelatedCtx<WPRZ3XFamily, kSections>;
using S = Step<Ctx>;
using R = RelatedSections<Ctx>;

constexpr S kChannel[] = {ONCE(R::kChannelToResponse), F(kByte, CH.roam_forbid).Gated(From(1258)),
                          F(kByte, CH.set_tdma_item_en).Gated(From(1270)),
                          F(kByte, CH.NormalEmgCode).Gated(From(1271)), F(kByte, CH.rec_only).Gated(From(1273))};

// Behind ComVersion: bytes and limits no later step uses.
constexpr S kExtendedTail[] = {
    SKIP(kByte).Gated(From(1258)), SKIP(kByte).Gated(From(1259)), SKIP(kByte).Gated(From(1260)),
    SKIP(kByte).Gated(From(1262)), SKIP(kByte).Gated(From(1263)), SKIP(kByte).Gated(From(1264)),
    SKIPS(5, kByte).Gated(From(1265)), SKIPS(4, kByte).Gated(From(1266)),
    SKIPS(4, Scaled(4, 5)).Gated(From(1267)), SKIPS(2, kByte).Gated(From(1268)),
    SKIPS(2, kByte).Gated(From(1271)), SKIPS(4, kByte).Gated(From(1272)),
    SKIP(kByte).Gated(From(1274)),
};

constexpr S kBody[] = {ONCE(R::kRelatedHead), R::ChannelTable(kChannel), ONCE(R::kRelatedLists),
                       ONCE(R::kExtended),     ONCE(kExtendedTail),       ONCE(R::kTalkAlias),
                       ONCE(R::kKeysAndZoneBars)};

}  // namespace

bool WPRZ3X_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  return ReadRelatedBody<Ctx>(Store().Renew(), kStream, kBody, body, tag);
}

}  // namespace tz

#include "import/step_macros_end.h"
