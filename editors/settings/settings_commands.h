#pragma once
// The main window's openers of the settings windows, registered as commands of the shell:
// "Frm_Opt" (tree item 21 and the View menu's settings item), "MnuModelInfo" (the band-mode
// dialog), "MnuToolExtended" and "MnuToolAnnex" (the feature-switch dialogs with what the
// main window does after them).
#include <string>
#include <vector>

namespace tz {

// Registers the openers; returns their names (for unregistering).
std::vector<std::string> RegisterSettingsCommands();

void MnuToolExtended_Click();
void MnuToolAnnex_Click();

}  // namespace tz
