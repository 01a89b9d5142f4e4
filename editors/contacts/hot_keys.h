#pragma once
// The rules of the hot keys that do not depend on the window: the class of a hot key's
// contact, the call kinds offered for it, and how a new target kind keeps or drops the
// target number.
#include <cstdint>
#include <vector>

#include "core/records/alert_records.h"

namespace tz {

// Positions in the full call-kind list (none, group, private, all call, with SMS, without
// content, with status text).
inline constexpr std::int16_t kCallKindSms = 4;
inline constexpr std::int16_t kCallKindStatus = 6;

// The class of contact number n (index + 1): -1 when no contact in use has that number,
// else 0 group, 1 private, 2 all call.
int HotKeyContactClass(std::int32_t number);
// The positions of the full call-kind list that a key whose contact has `contactClass`
// offers: none, the class's own call (only with a class), then the three content kinds.
std::vector<int> OfferedCallKindPositions(int contactClass);
// The key's CallList after its CallAttr became `callAttr`: kept when it names a quick call
// in use (1) or a contact in use (2), else 0.
std::int32_t CallListForAttr(const OneKeyData& data, std::int16_t callAttr, std::int32_t callList);

}  // namespace tz
