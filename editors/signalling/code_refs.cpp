/*
 * Takes the use of the four code lists before a store and hands each list's state to its reference
 * upkeep afterwards, so the first call must precede the table's overwriting.
 */
#include "editors/signalling/code_refs.h"

#include "core/xref.h"

namespace tz {

ToneCodesInUse ToneCodesInUseNow() {
  return {RefKindsOfList(RefList::DtmfCodes), RefKindsOfList(RefList::TwoToneCodes),
          RefKindsOfList(RefList::FiveToneCodes), RefKindsOfList(RefList::TwoToneDecodes)};
}

void UpdateToneCodeRefsAfter(const ToneCodesInUse& before) {
  UpdateRefsToList(RefList::DtmfCodes, before.Dtmf);
  UpdateRefsToList(RefList::TwoToneCodes, before.TwoTone);
  UpdateRefsToList(RefList::FiveToneCodes, before.FiveTone);
  UpdateRefsToList(RefList::TwoToneDecodes, before.Decodes);
}

}  // namespace tz
