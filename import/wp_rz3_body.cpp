// The WP_RZ3 file body as a body table on the related sections, and the family's store.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "import/family_store.h"
#include "import/related_sections.h"
#include "import/wp_rz3_family.h"

// The tables' shorthand, closed at the end of the file.
#include "import/step_macros.h"

namespace tz {

namespace {
// The function-local static is built on first use and lasts for the whole run. The accessors below
// and the parser all reach the same store through here.
FamilyStore<WP_RZ3Family>& Store() {
  static FamilyStore<WP_RZ3Family> store;
  return store;
}
}  // namespace

WP_RZ3Family& WP_RZ3() { return Store().Get(); }
void SizeWP_RZ3DigitContacts(std::int32_t digitContacts) { Store().Size(digitContacts); }
void ReleaseWP_RZ3DigitContacts() { Store().ReleaseDigitContacts(); }

// The four single codes follow the numbered ones, so k less kDtmfCodeCount picks them: with 16
// codes, k = 18 gives 2, the kill code. A negative k fails the range test, matches no case and
// throws like a k past the end.
DTMFCodeEntry& WP_RZ3_DTMFCode(DTMFData& dtmf, int k) {
  if (k >= 0 && k < kDtmfCodeCount) return dtmf.DTMFEncInfo[static_cast<std::size_t>(k)];
  switch (k - kDtmfCodeCount) {
    case 0:
      return dtmf.DTMFEncStart;
    case 1:
      return dtmf.DTMFEncEnd;
    case 2:
      return dtmf.DTMFKill;
    case 3:
      return dtmf.DTMFStun;
    default:
      throw std::out_of_range("no such DTMF code");
  }
}

namespace {

// The G929HT gates but for the packing byte (its contacts always come packed), the decode code
// of 6 characters alone, `simplex` with `link_measure` and radio-ID names of 16 characters;
// emptied texts are all blanks and an alarm code of 2^31 or more fails.
constexpr SectionLayout WP_RZ3Sections() {
  // Starts from the G929HT layout and replaces the named gates only, so a change to any other
  // G929HT gate also changes how WP_RZ3 bodies are read.
  SectionLayout l = G929HTSections()
                        .With(kPackingByte, kNever)
                        .With(kShortDecodeCode, kAlways)
                        .With(kLongDecodeCode, kNever)
                        .With(kSimplex, From(1237))
                        .With(kShortSelfName, kAlways)
                        .With(kLongSelfName, kNever)
                        .With(kToneGroups45, kNever);
  l.emptyText = EmptyText::Blank;
  l.alarmCode = UBelow31(4);
  return l;
}
// Has to be a compile-time constant because it is a template argument of RelatedCtx below.
constexpr SectionLayout kSections = WP_RZ3Sections();
constexpr StreamLayout kStream{};
using Ctx = RelatedCtx<WP_RZ3Family, kSections>;
using S = Step<Ctx>;
using R = RelatedSections<Ctx>;

constexpr S kFlags[] = {F(kByte, OP.Flags1).Gated(From(1237)), F(kByte, OP.Flags2).Gated(From(1237))};

// The two late bytes follow the shared channel fields within each channel record, so they must
// stay behind kChannelStart.
constexpr S kChannel[] = {ONCE(R::kChannelStart), F(kByte, CH.ChanExt1).Gated(From(1241)),
                          F(kByte, CH.ChanExt2).Gated(From(1241))};

// The offset's tone settings come receive side first, each side CDT, CTCSS, DCS.
#define AR c.f.AutoReps[At(c.pos)]
// The rows follow the file, not the record: WP_RZ3_AutoRep declares its encode members first and
// its DCS codes ahead of the CTCSS and CDT settings. Reordering the rows to match the struct would
// put values in the wrong members.
constexpr S kAutoRepTones[] = {F(kByte, AR.DeCdtSet), F(kByte, AR.DeCtcSet), F(kWord, AR.DeDcsCode),
                               F(kByte, AR.EnCdtSet), F(kByte, AR.EnCtcSet), F(kWord, AR.EnDcsCode)};
// The offset is in every version, its tones only from 1239 on. For earlier files the reset clears
// all six tone members of the entry.
constexpr S kAutoRep[] = {F(Scaled(3, 5), AR.Offset),
                          ONCE(kAutoRepTones).Gated(From(1239), RESET(AR.DeCdtSet = AR.DeCtcSet = AR.DeDcsCode =
                                                                          AR.EnCdtSet = AR.EnCtcSet = AR.EnDcsCode = 0))};
constexpr S kAutoReps[] = {TableStep<Ctx>(kByte, RESET(for (WP_RZ3_AutoRep& r : c.f.AutoReps) r.Offset = 0), kByte,
                                          0, CAP(AutoReps), SELECT(), kAutoRep)
                               .Fixed(R::kOffsets, WORDS(c.f.AutoReps))};

// ---- Extended settings; the gates are not in file order.

constexpr S kLimits[] = {F(Scaled(4, 5), OX.AutoRepFreq0), F(Scaled(4, 5), OX.AutoRepFreq1),
                         F(Scaled(4, 5), OX.AutoRepFreq2), F(Scaled(4, 5), OX.AutoRepFreq3)};
// Reads one element; the RepeatStep in kExtended runs it 8 times, and c.member supplies the
// position. The 8 there has to match the size of ExtList.
constexpr S kExtList[] = {F(kWord, OX.ExtList[At(c.member)])};

// Each row is read where the previous one ended, so rows stay in file order even where their
// versions go back. A 1241 file passes over ExtByte2 to ExtByte4 (1242 and 1243) and still reads
// ExtWord1 and what follows. Sorting the rows by version would shift every later value. ExtWord4,
// ExtWord8, ExtLong and ExtList have defaults other than 0 (23, 113, 1 and 4002), which their
// resets supply for older files.
constexpr S kExtended[] = {
    ONCE(kLimits).Gated(From(1237), R::LimitsNotKept),
    F(kByte, OX.ResetEn).Gated(From(1238)), F(kByte, OX.TimeTotForbid).Gated(From(1239)),
    F(kByte, OX.ExtByte1).Gated(From(1240)), F(kByte, OX.ExtByte2).Gated(From(1242)),
    F(kByte, OX.ExtByte3).Gated(From(1242)), F(kByte, OX.ExtByte4).Gated(From(1243)),
    F(kByte, OX.ExtWord1).Gated(From(1241)), F(kByte, OX.ExtWord2).Gated(From(1241)),
    F(kByte, OX.ExtByte5).Gated(From(1241)),
    F(kByte, OX.ExtWord3).Gated(From(1241)), F(kByte, OX.ExtWord4).Gated(From(1241), RESET(OX.ExtWord4 = 23)),
    F(kByte, OX.ExtWord5).Gated(From(1241)), F(kByte, OX.ExtWord6).Gated(From(1241)),
    F(kByte, OX.ExtWord7).Gated(From(1241)), F(kByte, OX.ExtWord8).Gated(From(1241), RESET(OX.ExtWord8 = 113)),
    F(kByte, OX.ExtWord9).Gated(From(1241)), F(kByte, OX.ExtWord10).Gated(From(1241)),
    F(kByte, OX.ExtWord11).Gated(From(1241)),
    F(kByte, OX.ExtByte6).Gated(From(1241)), F(kByte, OX.ExtByte7).Gated(From(1241)),
    F(U(3), OX.ExtLong).Gated(From(1241), RESET(OX.ExtLong = 1)),
    RepeatStep<Ctx>(8, MEMBER, kExtList).Gated(From(1241), RESET(OX.ExtList.fill(4002))),
};

// The order is the order of the sections in the body. A step moved, added or dropped here
// displaces everything read after it.
constexpr S kBody[] = {
    ONCE(R::kHead),           ONCE(R::kDtmfTone2),      ONCE(R::kOption),          ONCE(kFlags),
    ONCE(R::kAlarmAndKeys),   R::ChannelTable(kChannel), ONCE(R::kSelfCodesAndZones), ONCE(R::kScanToFriends),
    ONCE(R::kMessagesToCodes), ONCE(kAutoReps),         ONCE(R::kTone2DecodesToGps), ONCE(R::kAprs),
    ONCE(kExtended),
};

}  // namespace

// The store is renewed before parsing starts, so a body that fails has already replaced the
// previous family.
bool WP_RZ3_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  return ReadRelatedBody<Ctx>(Store().Renew(), kStream, kBody, body, tag);
}

}  // namespace tz

#include "import/step_macros_end.h"
