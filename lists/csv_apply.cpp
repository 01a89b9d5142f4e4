#include "lists/csv_apply.h"

#include <exception>

#include "core/codeplug.h"
#include "core/members.h"
#include "lists/csv_import.h"
#include "lists/csv_list.h"
#include "lists/import_conflicts.h"
#include "lists/kept_tables.h"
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
  // The passes write the working tables themselves. What they may write is kept first, and
  // put back when a step fails or the user stops the apply: the codeplug is then exactly as
  // it was.
  KeptTables kept;
  try {
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k)) p->KeepWritten(kept, flagged(k));
    Codeplug& live = Live();
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && !flagged(k)) p->CaptureListRefs(live);
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->CopyImportTemp(live, kept);
    for (int k = 0; k < kListNoCount; ++k)
      if (CsvListPart* p = CsvListOf(k); p && flagged(k)) p->FinishImportedList(live);
    // The lists whose entries fall out of use without members settle first: every other
    // list then finds its references among the entries as the import leaves them, so a
    // reference to an entry that ends unused finds none (and is listed), and the same import
    // made again finds the same.
    for (const bool settlingFirst : {true, false})
      for (int k = 0; k < kListNoCount; ++k)
        if (CsvListPart* p = CsvListOf(k); p && p->UseFollowsMembers() == settlingFirst) p->ResolveListRefs(live);
    for (int k = 0; k < kListNoCount; ++k) {
      CsvListPart* p = CsvListOf(k);
      if (!p || !flagged(k)) continue;
      const auto ask = [k](std::int32_t index, std::int32_t other, const std::string& name) {
        AddConflictLine(ConflictLineText(2, k, index + 1, other, name));
        return AnswerDuplicateName();
      };
      if (!p->CheckApplied(live, ask)) {
        kept.PutBack();
        return false;
      }
    }
  } catch (const std::exception& e) {
    kept.PutBack();
    MsgBox(std::string("ApplyImport Error: ") + e.what());
    return false;
  }
  kept.Clear();
  RemoveDuplicateMembers();
  return true;
}

}  // namespace tz
