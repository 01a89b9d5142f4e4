#pragma once
// What the signalling codes are to the references, taken before a window stores a code table,
// so that its store settles only the references to the codes it took out of use. A store that
// removed no code leaves every reference as it is, also one that names a code not in use
// (another model's file, an older file): OK with nothing touched changes nothing.
#include <vector>

#include "core/field_refs.h"

namespace tz {

struct ToneCodesInUse {
  std::vector<RefKinds> Dtmf, TwoTone, FiveTone, Decodes;
  bool operator==(const ToneCodesInUse&) const = default;
};

// The codes of the live tables now.
ToneCodesInUse ToneCodesInUseNow();
// The references' upkeep (UpdateRefsToList) of each code whose use the store changed.
void UpdateToneCodeRefsAfter(const ToneCodesInUse& before);

}  // namespace tz
