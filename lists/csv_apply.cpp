#include "lists/csv_apply.h"

#include <exception>
#include <memory>

#include "core/codeplug.h"
#include "core/lookups.h"
#include "core/members.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "lists/import_conflicts.h"
#include "platform/prompt.h"

namespace tz {

bool ApplyImport() {
  const ImportState& st = Import();
  bool any = false;
  for (bool ok : st.ListHeaderOK) any = any || ok;
  if (!any) return true;
  const auto flagged = [&](int k) { return st.ListHeaderOK[static_cast<std::size_t>(k)]; };
  for (int k = 0; k < kListNoCount; ++k)
    if (CsvListPart* p = CsvListOf(k)) {
      p->MissingRefs().clear();
      p->MarkTempsUsed();
    }
  try {
    // The tables are built in a copy of the working data, kept from one import to the next:
    // a table the last import left equal by copy is not copied again, and the copy's pages
    // are not made anew (on a large codeplug that costs more than the import itself).
    static std::unique_ptr<Codeplug> kept;
    if (kept) *kept = Live();
    else kept = std::make_unique<Codeplug>(Live());
    Codeplug* const work = kept.get();
    // Every lookup of the passes reads the tables being built.
    const LookupTablesScope lookups(*work);
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && !flagged(k)) p->CaptureListRefs(*work);
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->CopyImportTemp(*work);
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->FinishImportedList(*work);
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k)) p->ResolveListRefs(*work);
    for (int k = 0; k < kListNoCount; ++k) {
      CsvListPart* p = CsvListOf(k);
      if (!p || !flagged(k)) continue;
      const auto ask = [k](std::int32_t index, std::int32_t other, const std::string& name) {
        AddConflictLine(ConflictLineText(2, k, index + 1, other, name));
        return AnswerDuplicateName();
      };
      if (!p->CheckApplied(*work, ask)) return false;
    }
    Live() = *work;
  } catch (const std::exception& e) {
    MsgBox(std::string("ApplyImport Error: ") + e.what());
    return false;
  }
  RemoveDuplicateMembers();
  return true;
}

}  // namespace tz
