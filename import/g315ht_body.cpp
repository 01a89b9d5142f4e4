// The G315HT stream as one body table on the related sections, for every family that writes
// it (G315HT, G929HTII: what they differ in is their StreamLayout), and the G315HT family's
// own tables: its store, band texts and key names. The records are the G929HT family's.
//
// Gates of its own rows: a field gated at n is in the file when the version is greater than
// n (Since(n)). G315HT versions end at 1280, so the fields later versions added never appear
// in its files; a fresh family gives them 0.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "import/g315ht_family.h"
#include "import/related_sections.h"
#include "import/standard_writers.h"
#include "import/tree_text.h"

// The tables' shorthand, closed at the end of the file.
#include "import/step_macros.h"

namespace tz {

namespace {
FamilyStore<G315HTFamily>& Store() {
  static FamilyStore<G315HTFamily> store;
  return store;
}
}  // namespace

G315HTFamily& G315HT() { return Store().Get(); }
void SizeG315HTDigitContacts(std::int32_t digitContacts) { Store().Size(digitContacts); }
void ReleaseG315HTDigitContacts() { Store().ReleaseDigitContacts(); }

// The G315HT band codes are the G929HT ones.
std::string_view G315HT_GetBandText(std::int16_t band) { return G929HT_GetBandText(band); }
std::string_view G315HT_GetKeyName(std::int32_t index) { return RelatedKeyName(index); }

// The G315HT tree has the G929HT outline node for node, band and key names included.
void G315HT_DataToStandard(const G315HTFamily& family) { G929HT_DataToStandard(family); }

namespace {

// The G929HT gates but for the decode code, the second switch byte, the zone hides, the
// later tone groups, the zone bars and ARC4 keys and the later APRS fields, all one version
// later; the extended bytes after V1278 are spare bytes of each family's own.
constexpr SectionLayout kSections = G929HTSections()
                                        .With(kShortDecodeCode, Until(1238))
                                        .With(kLongDecodeCode, From(1239))
                                        .With(kTone5Ext2, From(1295))
                                        .With(kZoneHideBytes, From(1292))
                                        .With(kToneGroups45, From(1297))
                                        .With(kZoneBars16, {1292, true, 1294})
                                        .With(kZoneBars32, From(1295))
                                        .With(kArc4Keys, From(1299))
                                        .With(kAprsExtFlags, From(1288))
                                        .With(kAprsExtB, From(1289))
                                        .With(kAprsExtC, From(1291))
                                        .With(kAprsFreqs, From(1294))
                                        .With(kOptExLate, kNever);
using Ctx = RelatedCtx<G315HTFamily, kSections>;
using S = Step<Ctx>;
using R = RelatedSections<Ctx>;

constexpr S kChannel[] = {
    ONCE(R::kChannelToResponse), F(kByte, CH.roam_forbid).Gated(Since(1257)),
    F(kByte, CH.NormalEmgCode).Gated(Since(1271)), SKIP(kByte).Gated(Since(1272)),
    F(kByte, CH.mul_emg).Gated(Since(1274)), F(kByte, CH.random_emg).Gated(Since(1274)),
    SKIP(kByte).Gated(Since(1277)), SPARE(channelSpare)};

// The extra list of the families that have one: three bytes, two 2-byte values, five bytes,
// then 100 entries of four bytes, two 2-byte values and an 8-byte text.
constexpr S kExtraEntry[] = {SKIPS(4, kByte), SKIPS(2, U(2)), SKIP(Text(8))};
constexpr S kExtraList[] = {SKIPS(3, kByte), SKIPS(2, U(2)), SKIPS(5, kByte),
                            RepeatStep<Ctx>(100, nullptr, kExtraEntry)};

constexpr S kBody[] = {
    ONCE(R::kRelatedHead), R::ChannelTable(kChannel), ONCE(R::kRelatedLists), ONCE(R::kAprsTail),
    ONCE(R::kExtended),    ONCE(R::kExtendedTail),       ONCE(R::kTalkAlias),    ONCE(R::kKeysAndZoneBars),
    ONCE(kExtraList).If(+[](const Ctx& c) { return c.version > c.layout.closingList; }),
};

}  // namespace

bool ParseRelatedBody(FamilyStore<G315HTFamily>& store, const StreamLayout& layout,
                      std::span<const std::uint8_t> body, std::string_view tag) {
  return ReadRelatedBody<Ctx>(store.Renew(), layout, kBody, body, tag);
}

namespace {
// G315HT: four alarm fields of 6 bytes and six channel bytes from 1280, 2 extended bytes
// from 1280, the 4-byte digital-contact length from 1279, the extra list from 1280.
constexpr int kAlarmSpare[] = {1279, 1279, 1279, 1279, 1279, 1279};
constexpr int kChannelSpare[] = {1279, 1279, 1279, 1279, 1279, 1279};
constexpr int kExtendedSpare[] = {1279, 1279};
}  // namespace

const StreamLayout& G315HTLayout() {
  static constexpr StreamLayout layout{kAlarmSpare, kChannelSpare, 1278, kExtendedSpare, 1279};
  return layout;
}

bool G315HT_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  return ParseRelatedBody(Store(), G315HTLayout(), body, tag);
}

}  // namespace tz

#include "import/step_macros_end.h"
