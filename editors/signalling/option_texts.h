#pragma once
// The texts the signalling windows read straight from section OPTION of the current
// language file: no fallback to the English file, so a missing key gives an empty text.
#include <QString>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "editors/common/value_lists.h"

namespace tz {

QString OptionText(std::int32_t key);
// A choice list of OPTION texts, stored as their positions 0, 1, ...
ValueList OptionKeys(std::initializer_list<std::int32_t> keys);
// A message of section MSG of the current language file, read the same way but up to 511
// bytes (its keys are not numbers).
QString MessageText(std::string_view key);

}  // namespace tz
