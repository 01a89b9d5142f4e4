#include "editors/signalling/code_refs.h"

#include "core/codeplug.h"
#include "core/lookups.h"
#include "core/signal_lookups.h"
#include "core/xref.h"

namespace tz {

namespace {

template <class Used>
std::vector<bool> UsedPositions(int count, Used used) {
  std::vector<bool> out(static_cast<std::size_t>(count));
  for (int p = 0; p < count; ++p) out[static_cast<std::size_t>(p)] = used(static_cast<std::int16_t>(p));
  return out;
}

bool AnyTakenOut(const std::vector<bool>& before, const std::vector<bool>& now) {
  for (std::size_t p = 0; p < before.size() && p < now.size(); ++p)
    if (before[p] && !now[p]) return true;
  return false;
}

}  // namespace

ToneCodesInUse ToneCodesInUseNow() {
  ToneCodesInUse u;
  u.Dtmf = UsedPositions(kDtmfCodeCount, [](std::int16_t p) { return ValidDtmfIndex(p, -1) == p; });
  u.TwoTone = UsedPositions(kTone2CodeCount, [](std::int16_t p) { return ValidTwoToneIndex(p, -1) == p; });
  u.FiveTone = UsedPositions(kTone5CodeCount, [](std::int16_t p) { return ValidFiveToneIndex(p, -1) == p; });
  u.Decodes = UsedPositions(kTone2DecodeCount, [](std::int16_t p) { return RecordInUse(LookupTables().Tone2Decodes, p); });
  return u;
}

void UpdateToneCodeRefsAfter(const ToneCodesInUse& before) {
  const ToneCodesInUse now = ToneCodesInUseNow();
  if (AnyTakenOut(before.Dtmf, now.Dtmf) || AnyTakenOut(before.TwoTone, now.TwoTone) ||
      AnyTakenOut(before.FiveTone, now.FiveTone) || AnyTakenOut(before.Decodes, now.Decodes))
    UpdateToneCodeRefs();
}

}  // namespace tz
