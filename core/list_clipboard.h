#pragma once
// The clipboard state of the main grid's list-edit operations that outlives them: one flag
// per list kind, set while that kind's clipboard buffer holds a record. A reset of the
// codeplug to its defaults clears every flag; loading a file or reading the radio does not,
// so a record copied from one codeplug can be pasted into the next.
#include <array>
#include <cstdint>

#include "core/edit_state.h"

namespace tz {

struct ListClipboardFlags {
  // True = -1, False = 0, per list kind 0..19.
  std::array<std::int16_t, kListKindCount> ClipboardFilled{};
};

ListClipboardFlags& ClipboardFlags();
void ClearClipboardFlags();

}  // namespace tz
