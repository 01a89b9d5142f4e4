#pragma once
// The commands that open the APRS windows: the tree's APRS settings item ("Frm_APRS") and
// the Tools menu's received-APRS item ("MnuToolAprs").
namespace tz {
void RegisterAprsCommands();
}  // namespace tz
