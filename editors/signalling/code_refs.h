#pragma once
// Which signalling codes are in use, taken before a window stores, so that its store moves the
// channels' references only when it took a code out of use. A store that removed no code leaves
// every reference as it is, also one that names a code not in use (another model's file, an
// older file): OK with nothing touched changes nothing.
#include <vector>

namespace tz {

struct ToneCodesInUse {
  std::vector<bool> Dtmf, TwoTone, FiveTone, Decodes;
  bool operator==(const ToneCodesInUse&) const = default;
};

// The codes of the live tables in use now.
ToneCodesInUse ToneCodesInUseNow();
// Runs the references' upkeep (UpdateToneCodeRefs) when a code in use at `before` is no
// longer in use.
void UpdateToneCodeRefsAfter(const ToneCodesInUse& before);

}  // namespace tz
