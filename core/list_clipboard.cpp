/*
 * Keeps the program's single set of clipboard flags and zeroes it.
 */
#include "core/list_clipboard.h"

namespace tz {

ListClipboardFlags& ClipboardFlags() {
  static ListClipboardFlags flags;
  return flags;
}

void ClearClipboardFlags() { ClipboardFlags().ClipboardFilled.fill(0); }

}  // namespace tz
