/*
 * Two objects, each built on first use; a reset restores the first and leaves the editors' record
 * copies untouched.
 */
#include "core/edit_state.h"

namespace tz {

EditState& Edit() {
  static EditState state;
  return state;
}

EditorCopies& EditCopies() {
  static EditorCopies copies;
  return copies;
}

void ResetEditState() {
  Edit().ListKind = 0;
  Edit().ListPage = 0;
  Edit().CurRow.fill(0);
  Edit().ContactSel = ContactHandOver{};
  Edit().Friends = FriendState{};
}

}  // namespace tz
