// The G929HT file body as a layout table on the field-stream engine, and the family's
// own tables: its band texts and its store.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "import/family_store.h"
#include "import/g929ht_family.h"
#include "import/related_sections.h"
#include "platform/prompt.h"

// The tables' shorthand, closed at the end of the file.
#include "import/step_macros.h"

namespace tz {

namespace {
// Local to this file, so the other families' stores of the same name stay separate; the static is
// built on first call.
FamilyStore<G929HTFamily>& Store() {
  static FamilyStore<G929HTFamily> store;
  return store;
}
}  // namespace

G929HTFamily& G929HT() { return Store().Get(); }
void SizeG929HTDigitContacts(std::int32_t digitContacts) { Store().Size(digitContacts); }
void ReleaseG929HTDigitContacts() { Store().ReleaseDigitContacts(); }

// The position in the table is the band code, so a new text may only go at the end. The bound
// follows the table's size: 15 gives the last text, 16 or -1 the empty one, with no fallback to
// entry 0 as in RelatedBandText.
std::string_view G929HT_GetBandText(std::int16_t band) {
  static constexpr std::string_view kTexts[] = {
      "UHF{400 - 480 MHz} VHF{136 - 174 MHz}",
      "UHF{400 - 480 MHz} VHF{144 - 146 MHz}",
      "UHF{430 - 440 MHz} VHF{136 - 174 MHz}",
      "UHF{430 - 440 MHz} VHF{144 - 146 MHz}",
      "UHF{440 - 480 MHz} VHF{136 - 174 MHz}",
      "UHF{440 - 480 MHz} VHF{144 - 146 MHz}",
      "UHF{446 - 447 MHz} VHF{136 - 174 MHz}",
      "UHF{446 - 447 MHz} VHF{144 - 146 MHz}",
      "UHF{400 - 470 MHz} VHF{136 - 174 MHz}",
      "UHF{430 - 432 MHz} VHF{144 - 146 MHz}",
      "UHF{Rx(400 - 480 MHz) Tx(420 - 450 MHz)} VHF{Rx(136 - 174 MHz) Tx(144 - 148 MHz)}",
      "UHF{400 - 520 MHz} VHF{136 - 174 MHz}",
      "UHF{400 - 490 MHz} VHF{136 - 174 MHz}",
      "UHF{403 - 470 MHz} VHF{136 - 174 MHz}",
      "UHF{400 - 520 MHz} MHF{220 - 225 MHz} VHF{136 - 174 MHz}",
      "UHF{420 - 450 MHz} VHF{144 - 148 MHz}",
  };
  if (band < 0 || band >= static_cast<int>(std::size(kTexts))) return "";
  return kTexts[band];
}

namespace {

// Must stay constexpr, because it is a template argument of the reading context below.
constexpr SectionLayout kSections = G929HTSections();
constexpr StreamLayout kStream{};
using Ctx = RelatedCtx<G929HTFamily, kSections>;
using S = Step<Ctx>;
using R = RelatedSections<Ctx>;

// Rows follow the stream's order, which differs from the member order of G929HT_ChannelData. At
// 1281 the gates up to 1280 are open, so seven bytes follow the shared part and mul_emg onwards
// keep their fresh zeros. A row moved or gated wrongly shifts every later field.
constexpr S kChannel[] = {
    ONCE(R::kChannelToResponse), F(kByte, CH.DisturE).Gated(From(1258)),
    F(kByte, CH.DisturFreq).Gated(From(1272)), F(kByte, CH.dup_call).Gated(From(1273)),
    F(kByte, CH.closure).Gated(From(1275)), F(kByte, CH.tx_int).Gated(From(1275)),
    F(kByte, CH.roam_forbid).Gated(From(1278)), F(kByte, CH.set_tdma_item_en).Gated(From(1280)),
    F(kByte, CH.mul_emg).Gated(From(1282)), F(kByte, CH.random_emg).Gated(From(1282)),
    F(kByte, CH.NormalEmgCode).Gated(From(1288)), F(kByte, CH.msg_rec).Gated(From(1289)),
    F(kByte, CH.ChanExt1).Gated(From(1291)), F(kByte, CH.ChanExt2).Gated(From(1292)),
    F(kByte, CH.ChanExt3).Gated(From(1293)), F(kByte, CH.ChanExt4).Gated(From(1297)),
    F(kByte, CH.ChannelAlias).Gated(From(1297))};

// Section order is the stream's order; the channel table takes kChannel as its row list, the rest
// are shared sections.
constexpr S kBody[] = {ONCE(R::kRelatedHead), R::ChannelTable(kChannel), ONCE(R::kRelatedLists),
                       ONCE(R::kAprsTail),     ONCE(R::kExtended),        ONCE(R::kExtendedTail),
                       ONCE(R::kTalkAlias),    ONCE(R::kKeysAndZoneBars)};

}  // namespace

// Renewing comes before parsing, so the previous family is gone even when the body is refused.
bool G929HT_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  return ReadRelatedBody<Ctx>(Store().Renew(), kStream, kBody, body, tag);
}

}  // namespace tz

#include "import/step_macros_end.h"
