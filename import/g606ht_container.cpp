/*
 * Describes the G606HT field stream as constexpr tables of steps and reads a body by running them
 * in order. One main table strings together sections shared with the related families and this
 * family's own channel, option and tail steps, while the version taken from the tag decides which
 * gated steps apply. The steps write straight into the single family record, which is reset before
 * each read. A caller checks the tag first, then parses the body.
 */
#include "import/g606ht_container.h"

#include <algorithm>
#include <string>

#include "files/container.h"
#include "import/g606ht_family.h"
#include "import/related_sections.h"
#include "platform/prompt.h"

// The tables' shorthand, closed at the end of the file.
#include "import/step_macros.h"

namespace tz {
namespace {

// The G606HT stream keeps the G929HT sections up to the GPS text at gates of its own: the
// packing byte from 1242, the 7-character decode code from 1235, `link_measure` from 1235,
// `simplex` from 1237 and friend marks from 1234; its radio-ID names have 16 characters.
constexpr SectionLayout kSections = G929HTSections()
                                        .With(kPackingByte, Since(1241))
                                        .With(kShortDecodeCode, Until(1234))
                                        .With(kLongDecodeCode, Since(1234))
                                        .With(kLinkMeasure, Since(1234))
                                        .With(kSimplex, Since(1236))
                                        .With(kShortSelfName, kAlways)
                                        .With(kLongSelfName, kNever)
                                        .With(kFriends, Since(1233))
                                        .With(kToneGroups45, kNever);
// What sets this family apart is held in kSections and in the gates below, so the layout handed to
// ReadRelatedBody stays at its defaults.
constexpr StreamLayout kLayoutOfRun{};
using Ctx = RelatedCtx<G606HTFamily, kSections>;
using S = Step<Ctx>;
using R = RelatedSections<Ctx>;

// These steps run for each channel, so one wrong gate shifts everything after the first channel.
// Since(n) excludes n itself: V1240 has none of the three bytes, V1241 to V1243 have two, V1244
// has all three.
constexpr S kChannel[] = {ONCE(R::kChannelStart), F(kByte, CH.DigiAprsUpDate).Gated(Since(1240)),
                          F(kByte, CH.DigiAprsUpNum).Gated(Since(1240)), F(kByte, CH.rec_only).Gated(Since(1243))};

// ---- The tail: the repeater limits, the later option bytes, APRS and the start channels.

constexpr S kAprs[] = {
    F(kByte, AP.AprsTxSpace), F(kByte, AP.AprsFixTime), F(kByte, AP.AprsTxPower), F(kByte, AP.FixPoinsion),
    F(kByte, AP.LatiDegree), F(kByte, AP.LatiMinInt), F(kByte, AP.LatiMinMark), F(kByte, AP.LatiKind),
    F(kByte, AP.LongtiDegree), F(kByte, AP.LongtiMinInt), F(kByte, AP.LongtiMinMark), F(kByte, AP.LongtiKind),
    F(kByte, AP.DigiUpAttr), F(kByte, AP.DigiAprsSlot), F(U(3), AP.DigiUpId), F(kWord, AP.DigiUpChan[0]),
    F(kWord, AP.DigiUpChan[1]), F(kWord, AP.DigiUpChan[2]), F(kWord, AP.DigiUpChan[3]),
    F(kWord, AP.DigiUpChan[4]), F(kWord, AP.DigiUpChan[5]), F(kWord, AP.DigiUpChan[6]),
    F(kWord, AP.DigiUpChan[7])};
// These fill AutoRepFreq, a different member from the AutoRepFreqs table.
constexpr S kLimits[] = {F(Scaled(4, 5), c.f.AutoRepFreq[0]), F(Scaled(4, 5), c.f.AutoRepFreq[1]),
                         F(Scaled(4, 5), c.f.AutoRepFreq[2]), F(Scaled(4, 5), c.f.AutoRepFreq[3])};

// Stands in for kAprs when the version is 1240 or lower. The whole record is cleared first, so the
// assignments after it must stay below that line.
void AprsDefaults(Ctx& c) {
  AP = G606HT_Aprs{};
  AP.LatiDegree = 23;
  AP.LongtiDegree = 113;
  AP.DigiUpId = 1;
  AP.DigiUpChan.fill(4002);
}

// The second argument of Gated runs when the step is absent from the file; a step without one
// leaves its field as the reset made it. For V1232 the tail is a single byte, CallSignRedDis: the
// limits go to LimitsNotKept, MeasurePeriod becomes 5 and AprsDefaults runs.
constexpr S kTail[] = {
    ONCE(kLimits).Gated(Since(1237), R::LimitsNotKept),
    F(kByte, OP.CallSignRedDis).Gated(Since(1231)),
    F(kByte, OP.MeasurePeriod).Gated(Since(1232), RESET(OP.MeasurePeriod = 5)),
    F(kByte, OP.MenuDisWorkContact).Gated(Since(1233)),
    F(kByte, OP.KeyVoiceSet).Gated(Since(1234)), F(kByte, OP.DisUnitSet).Gated(Since(1234)),
    F(kByte, OP.Knob_Lock).Gated(Since(1234)), F(kByte, OP.Keyboard_Lock).Gated(Since(1234)),
    F(kByte, OP.SideKey_Lock).Gated(Since(1234)), F(kByte, OP.TxLastCallDis).Gated(Since(1234)),
    F(kByte, OP.ForcedLock).Gated(Since(1235)), F(kByte, OP.SmsFormat).Gated(Since(1235)),
    ONCE(kAprs).Gated(Since(1240), AprsDefaults),
    F(kByte, OX.StartChUse).Gated(Since(1240)), F(kByte, OX.StartZone1).Gated(Since(1240)),
    F(kByte, OX.StartZone2).Gated(Since(1240)), F(kByte, OX.StartCurChan1).Gated(Since(1240)),
    F(kByte, OX.StartCurChan2).Gated(Since(1240)), F(kByte, OX.LastHeardChanSet).Gated(Since(1242)),
};

// The order here is the byte order of the file. AutoRepeaterB and BookOwnId lie between shared
// option sections, which is why those are listed in pieces; V1239 has the first byte but not the
// second.
constexpr S kStream[] = {
    ONCE(R::kHead),
    ONCE(R::kDtmfTone2),
    ONCE(R::kOptionToAutoRepeater),
    F(kByte, OP.AutoRepeaterB).Gated(Since(1238)),
    ONCE(R::kOptionFromDigiMoni),
    F(kByte, OP.BookOwnId).Gated(Since(1239)),
    ONCE(R::kAlarmAndKeys),
    R::ChannelTable(kChannel),
    ONCE(R::kSelfCodesAndZones),
    ONCE(R::kScanToFriends),
    ONCE(R::kMessagesToCodes),
    ONCE(R::kAutoRepFreqs),
    ONCE(R::kTone2DecodesToGps),
    ONCE(kTail),
};

}  // namespace

// The accepted range is tested first, so only a well-formed tag outside it, such as V1230, brings
// up the message. The upper bound repeats the number in kG606HTSoftVersion, and the two must
// change together.
VersionCheck G606HT_IsFileData_Ver(std::string_view tag) {
  const int v = TagVersion(tag);
  if (v >= 1231 && v <= 1244) return VersionCheck::Readable;
  if (!IsFileVer_Tag(tag)) return VersionCheck::NoTag;
  MsgBox(std::string("IsFileData_Ver_Error!\r\nSoft FileVersion:") + kG606HTSoftVersion +
         "\r\nOpen FileVersion:" + std::string(tag));
  return VersionCheck::Refused;
}

bool G606HT_Get_FileData_Ver(std::span<const std::uint8_t> body, std::string_view tag) {
  // The reset has to precede the read, or fields gated out of an older version would keep the
  // previous import's values. It also means a failed read does not bring the earlier family back.
  ResetG606HT();
  return ReadRelatedBody<Ctx>(G606HT(), kLayoutOfRun, kStream, body, tag);
}

}  // namespace tz

#include "import/step_macros_end.h"
