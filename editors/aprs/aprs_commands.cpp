/*
 * Ties two command names to the functions that open windows; nothing opens until the registry runs
 * one.
 */
#include "editors/aprs/aprs_commands.h"

#include "editors/aprs/aprs_editor.h"
#include "editors/aprs/frm_x_aprs.h"
#include "shell/command_registry.h"

namespace tz {

void RegisterAprsCommands() {
  Commands().Register("Frm_APRS", [] { OpenAprsEditor(); });
  Commands().Register("MnuToolAprs", [] { MnuToolAprs_Click(); });
}

}  // namespace tz
