// The TZ306 stream as one body table on the related sections, for TZ306 and G437HTII (what
// they differ in is their StreamLayout), and the TZ306 family's own tables: its band texts,
// key names and store.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "import/related_sections.h"
#include "import/tz306_family.h"
#include "import/wprz3x_family.h"

// The tables' shorthand, closed at the end of the file.
#include "import/step_macros.h"

namespace tz {

namespace {
FamilyStore<TZ306Family>& Store() {
  static FamilyStore<TZ306Family> store;
  return store;
}
}  // namespace

TZ306Family& TZ306() { return Store().Get(); }
void SizeTZ306DigitContacts(std::int32_t digitContacts) { Store().Size(digitContacts); }
void ReleaseTZ306DigitContacts() { Store().ReleaseDigitContacts(); }

std::string_view TZ306_GetBandText(std::int16_t band) {
  // The WPRZ3X table but for code 15, whose middle band is 222 to 225 MHz.
  if (band == 15) return "UHF{430 - 440 MHz} MHF{222 - 225 MHz} VHF{144 - 148 MHz}";
  return WPRZ3X_GetBandText(band);
}

std::string_view TZ306_GetKeyName(std::int32_t key) {
  static constexpr std::string_view kNames[kTZ306KeyFunctionCount] = {
      "PF1_S", "PF2_S", "PF3_S", "PF4_S", "PF5_S", "PF6_S", "PA_S", "PB_S", "PC_S", "PD_S",
      "PF1_L", "PF2_L", "PF3_L", "PF4_L", "PF5_L", "PF6_L", "PA_L", "PB_L", "PC_L", "PD_L"};
  return key >= 0 && key < kTZ306KeyFunctionCount ? kNames[key] : std::string_view{};
}

namespace {

// Every field the G929HT versions added is in every TZ306 file but for those its records
// lack; its own versions gate the rest.
constexpr SectionLayout TZ306Sections() {
  SectionLayout l = G929HTSections()
                        .SettledAt(INT_MAX)
                        .With(kShortDecodeCode, kNever)
                        .With(kLongDecodeCode, kAlways)
                        .With(kTone5Ext1, Since(1028))
                        .With(kTone5Ext2, kNever)
                        .With(kFullOption, kNever)
                        .With(kZoneHideBytes, kNever)
                        .With(kToneGroups45, kNever)
                        .With(kAnaAprsBusy, kNever)
                        .With(kAprsDistance, kNever)
                        .With(kMenuLowPower, kNever)
                        .With(kRoamEffect, kNever)
                        .With(kComVersion, kNever)
                        .With(kShortAesKeys, {1004, false, 1010})
                        .With(kLongAesKeys, Since(1010))
                        .With(kZoneBars16, kNever)
                        .With(kZoneBars32, kNever)
                        .With(kArc4Keys, kNever)
                        // the APRS fields after AprsBsEnWait: no busy check, no extension ID
                        .With(kAprsExtId, kNever)
                        .With(kDigiUpIds, Since(1013))
                        .With(kRxFilters, Since(1029))
                        .With(kRxFilterSsids, Since(1030))
                        .With(kAprsExtLong, Since(1032))
                        .With(kAprsExtFlags, kNever)
                        .With(kAprsExtB, kNever)
                        .With(kAprsExtC, kNever)
                        .With(kAprsFreqs, kNever)
                        .With(kAprsExtD, kNever);
  l.keyFunctions = kTZ306KeyFunctionCount;
  l.zeroScanSet = true;
  return l;
}
constexpr SectionLayout kSections = TZ306Sections();
using Ctx = RelatedCtx<TZ306Family, kSections>;
using S = Step<Ctx>;
using R = RelatedSections<Ctx>;

// A run of `n` bytes no later step uses, present past version `after`.
constexpr S Unused(int n, int after) { return RepeatStep<Ctx>(n, nullptr, R::kSkip<kByte>).Gated(Since(after)); }

constexpr S kChannel[] = {
    ONCE(R::kChannelToResponse),
    // later bytes, only set_tdma_item_en of them kept
    Unused(5, 1002), Unused(1, 1003), F(kByte, CH.set_tdma_item_en).Gated(Since(1012)), Unused(3, 1015),
    Unused(1, 1020), Unused(1, 1024), SPARE(channelSpare)};

// The extended settings' later bytes, in file order (bkpic comes before the bytes of V1015):
// the TZ306 record's own, not the G929HT ones (no frequencies among them).
constexpr S kExtendedTail[] = {
    Unused(4, 1000), Unused(1, 1005), Unused(1, 1006), Unused(2, 1007), Unused(4, 1008), Unused(1, 1009),
    Unused(2, 1010), Unused(2, 1010), F(kByte, OX.bkpic).Gated(Since(1017)), Unused(2, 1014), Unused(1, 1015),
    Unused(1, 1016), Unused(1, 1018), Unused(1, 1019), Unused(1, 1021), Unused(1, 1022), Unused(3, 1023),
    Unused(1, 1025), SPARE(extendedSpare),
};

// The AM channel list: a count, entries of an index (0..100), a scan byte and a frequency
// (2 bytes up to 1031, 4 above), then from 1032 a 16-byte name for each entry.
void SkipAmList(Ctx&, StreamCursor& in) {
  constexpr int kAmChannels = 101;
  const int n = static_cast<int>(in.Byte());
  const bool wide = in.Version() > 1031;
  for (int i = 0; i < n; ++i) {
    if (in.Byte() >= kAmChannels) throw StreamError("AM channel index out of range");
    in.Byte();
    in.Block(wide ? 4 : 2);
  }
  if (!wide) return;
  if (n > kAmChannels) throw StreamError("too many AM channel names");
  in.Block(static_cast<std::size_t>(n) * 16);
}

constexpr S kBody[] = {
    ONCE(R::kRelatedHead), R::ChannelTable(kChannel), ONCE(R::kRelatedLists), ONCE(R::kAprsTail),
    ONCE(R::kExtended),    ONCE(kExtendedTail),       ONCE(R::kTalkAlias),    Unused(5, 1001),
    ONCE(R::kKeysAndZoneBars),
    // AM channels: consumed; no section of the tree carries them
    CallStep<Ctx>(SkipAmList).If(+[](const Ctx& c) { return c.version > c.layout.closingList; }),
};

}  // namespace

namespace {
// TZ306: four spare bytes at the end of the extended settings from 1027 and one from 1028.
constexpr int kTZ306ExtendedSpare[] = {1026, 1026, 1026, 1026, 1027};
}  // namespace

const StreamLayout& TZ306Layout() {
  static constexpr StreamLayout layout{{}, {}, 1034, kTZ306ExtendedSpare};
  return layout;
}

bool TZ306_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  return ParseTZ306Stream(Store(), TZ306Layout(), body, tag);
}

bool ParseTZ306Stream(FamilyStore<TZ306Family>& store, const StreamLayout& layout,
                      std::span<const std::uint8_t> body, std::string_view tag) {
  return ReadRelatedBody<Ctx>(store.Renew(), layout, kBody, body, tag);
}

}  // namespace tz

#include "import/step_macros_end.h"
