#include "editors/aprs/aprs_commands.h"

#include "editors/aprs/frm_x_aprs.h"
#include "shell/command_registry.h"

namespace tz {

void RegisterAprsCommands() {
  Commands().Register("MnuToolAprs", [] { MnuToolAprs_Click(); });
}

}  // namespace tz
