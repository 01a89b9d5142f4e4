/*
 * Trims text by narrowing a view, copying only the result.
 */
#include "platform/fixed_text.h"

namespace tz {

std::string TrimNull(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  // A NUL after the leading spaces gives an empty string.
  return RTrimNull(s);
}

}  // namespace tz
