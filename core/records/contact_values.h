// What a contact's fields may hold: the address book's contacts and, of these, the fields the
// packed digital contacts keep (core/field_values.cpp) ask the same rows.
#pragma once

#include "core/field_values.h"

namespace tz {

inline constexpr auto kContactRows = StateFields<Contacts>(std::to_array<Stated<Contacts>>({
    {"Call_Type", Range(0, 2)},  // private, group, all call
    {"Name", TextValues(TextChars::Any, 16)},
    {"City", TextValues(TextChars::Any, 15)},
    {"Code", Range(0, kMaxContactCode)},
    {"Ring", Range(0, 2)},  // none, ring, online tips
    {"CallSign", TextValues(TextChars::Any, 8)},
    {"Prov", TextValues(TextChars::Any, 16)},
    {"Country", TextValues(TextChars::Any, 16)},
    {"Remarks", TextValues(TextChars::Any, 16)},
}));

}  // namespace tz
