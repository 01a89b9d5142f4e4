#include "platform/fixed_text.h"

namespace tz {

std::string RTrimNull(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  std::size_t nul = s.find('\0');
  if (nul != std::string_view::npos) s = s.substr(0, nul);
  return std::string(s);
}

std::string TrimNull(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return RTrimNull(s);
}

}  // namespace tz
