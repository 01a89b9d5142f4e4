// The WPRZ3X file body as a layout table on the field-stream engine, and the family's own
// tables: its band texts and its store.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "import/related_sections.h"
#include "import/tree_text.h"
#include "import/wprz3x_family.h"
#include "platform/prompt.h"

namespace tz {

namespace {
std::unique_ptr<WPRZ3XFamily>& Family() {
  static std::unique_ptr<WPRZ3XFamily> family = std::make_unique<WPRZ3XFamily>();
  return family;
}
}  // namespace

WPRZ3XFamily& WPRZ3X() { return *Family(); }

void SizeWPRZ3XDigitContacts(std::int32_t digitContacts) {
  Family().reset();  // the old tables go before the new ones are built
  Family() = std::make_unique<WPRZ3XFamily>(static_cast<std::size_t>(std::max(digitContacts, 0)));
}

std::string_view WPRZ3X_GetBandText(std::int16_t band) {
  // The G929HT table but for the UHF transmit range of code 10.
  if (band == 10) return "UHF{Rx(400 - 480 MHz) Tx(430 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}";
  return G929HT_GetBandText(band);
}

std::string_view WPRZ3X_GetKeyName(std::int32_t key) { return RelatedKeyName(key); }

namespace {

using Ctx = RelatedCtx<WPRZ3XFamily>;
using S = Step<Ctx>;
using R = RelatedSections<Ctx>;

constexpr S kHead[] = {
    F(Text(8), c.f.RadioData.Model), F(kInt16, c.f.RadioData.Band), F(Text(4), c.f.RadioData.Version),
    F(kByte, c.f.SoftEnglish).Gated(From(1253), RESET(c.f.SoftEnglish = 1)),
    // 5-tone
    F(kByte, T5.UncodeAck), F(kByte, T5.UncodeToneSet), F(kByte, T5.UncodeToneCount), F(kByte, T5.UncodeToneLong),
    FieldStep<Ctx>(Bounded(6), R::NewDecodeCode).Gated(Until(1238)), F(Bounded(7), T5.UncodeTones2).Gated(From(1239)),
    ONCE(R::kTone5Codes),
    ONCE(R::kSignallingToKeys),
};

// ---- Channels and the lists.

constexpr S kChannel[] = {
    ONCE(R::kChannelStart), F(kByte, CH.roam_forbid).Gated(From(1258)),
    F(kByte, CH.set_tdma_item_en).Gated(From(1270)), F(kByte, CH.NormalEmgCode).Gated(From(1271)),
    F(kByte, CH.rec_only).Gated(From(1273))};

constexpr S kLists[] = {
    R::ChannelTable(kChannel), R::kSelfCodeTable, R::kZoneTable,
    ONCE(R::kListsAfterZones),
};

// ---- Alert tones, APRS with roaming, roaming zones, extended settings, keys.

constexpr S kOptExt[] = {SKIP(kByte)};
constexpr S kOptExtFreq[] = {SKIP(Scaled(4, 5))};

constexpr S kTail[] = {
    RepeatStep<Ctx>(3, +[](Ctx& c, int g) { c.group = g; }, R::kToneGroup),
    ONCE(R::kAprs),
    ONCE(R::kExtendedToComVersion),
    // behind ComVersion: bytes and limits no later step uses
    SKIP(kByte).Gated(From(1258)), SKIP(kByte).Gated(From(1259)), SKIP(kByte).Gated(From(1260)),
    SKIP(kByte).Gated(From(1262)), SKIP(kByte).Gated(From(1263)), SKIP(kByte).Gated(From(1264)),
    RepeatStep<Ctx>(5, nullptr, kOptExt).Gated(From(1265)), RepeatStep<Ctx>(4, nullptr, kOptExt).Gated(From(1266)),
    RepeatStep<Ctx>(4, nullptr, kOptExtFreq).Gated(From(1267)), RepeatStep<Ctx>(2, nullptr, kOptExt).Gated(From(1268)),
    RepeatStep<Ctx>(2, nullptr, kOptExt).Gated(From(1271)), RepeatStep<Ctx>(4, nullptr, kOptExt).Gated(From(1272)),
    SKIP(kByte).Gated(From(1274)),
    ONCE(R::kTalkAlias),
    // AES keys and position-based zones: consumed; no section of the tree carries them
    RepeatStep<Ctx>(255, nullptr, R::kAesKeyOld).Gated(Until(1268)),
    RepeatStep<Ctx>(255, nullptr, R::kAesKey).Gated(From(1269)),
    RepeatStep<Ctx>(16, nullptr, R::kZoneBar).Gated(From(1268)),
};

constexpr S kBody[] = {ONCE(kHead), ONCE(kLists), ONCE(kTail)};

}  // namespace

bool WPRZ3X_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  SizeWPRZ3XDigitContacts(static_cast<std::int32_t>(WPRZ3X().DigitContacts.size()));
  return ReadRelatedBody(WPRZ3X(), std::span<const S>(kBody), body, tag);
}

}  // namespace tz
