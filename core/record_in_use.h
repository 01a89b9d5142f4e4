#pragma once
// The rule for a record in use, one overload per record type: a record with a use flag is
// in use while its Valid is above 0; the lists without one mark an empty entry by a value
// (an encryption code pair with both codes unset, an ARC4 or AES key without digits, a
// repeater offset of 0). Every test of a single record goes through InUse.
#include "core/records/channel_records.h"
#include "core/records/contact_records.h"

namespace tz {

template <class R>
concept HasUseFlag = requires(const R& r) { r.Valid; };

template <HasUseFlag R>
constexpr bool InUse(const R& r) {
  return r.Valid > 0;
}
constexpr bool InUse(const emg_codes& r) { return r.Code_N != kEmgCodeUnset || r.Code_E != kEmgCodeUnset; }
constexpr bool InUse(const Arc4KeyData& r) { return r.KeyNum != 0; }
constexpr bool InUse(const EMG_Code32s& r) { return r.aes_key_num != 0; }
// A zone bar is a fixed entry: every one of them is shown and sent.
constexpr bool InUse(const ZoneBarData&) { return true; }
// A repeater offset in MHz.
constexpr bool InUse(double offset) { return offset != 0; }

}  // namespace tz
