#pragma once
// The windows that windows open from their buttons, by the opening window's name: the tests
// that open every window of the program open these as well.
#include <map>
#include <string>
#include <vector>

namespace tz::test {

inline const std::map<std::string, std::vector<const char*>>& ButtonsThatOpenWindows() {
  static const std::map<std::string, std::vector<const char*>> buttons = {
      {"FrmDTMF", {"CommandSpecial"}},
      {"Frm5Tone", {"Command1", "Command2", "Command4"}},
      {"Frm_X_CH", {"Command_Contact"}},
  };
  return buttons;
}

}  // namespace tz::test
