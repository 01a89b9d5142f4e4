/*
 * Opens the settings windows modally on behalf of the shell. RegisterSettingsCommands enters four
 * openers into the command registry under fixed names; two of them run the click functions, which
 * show a help tip, wait in the dialog and then bring the main window up to date.
 */
#include "editors/settings/settings_commands.h"

#include <functional>

#include "core/extended_flags.h"
#include "editors/settings/feature_dialogs.h"
#include "editors/settings/frm_model.h"
#include "editors/settings/frm_opt.h"
#include "shell/command_registry.h"
#include "shell/dialogs/window_services.h"
#include "shell/menu_commands.h"
#include "shell/quick_help.h"

namespace tz {

namespace {

template <typename Dialog>
void ShowModal() {
  Dialog dialog(CommandParent());
  ExecModal(dialog);
}

}  // namespace

void MnuToolExtended_Click() {
  ShowHelpTipByKey("ToolExtended");
  ShowModal<Frm_Extended>();
  // However the dialog closed.
  if (Menus().Window) Menus().Window->FollowContactSwitches();
}

void MnuToolAnnex_Click() {
  ShowHelpTipByKey("ToolOptions");
  ShowModal<Frm_Annex>();
  // AnnexAccepted is read only once the dialog has returned; the tree is reloaded just when it is
  // set and a main window exists.
  if (Features().AnnexAccepted && Menus().Window) Menus().Window->LoadShowTree();
}

std::vector<std::string> RegisterSettingsCommands() {
  const std::vector<std::pair<std::string, std::function<void()>>> entries = {
      {"Frm_Opt", [] { ShowModal<FrmOpt>(); }},
      {"MnuModelInfo",
       [] {
         ShowHelpTipByKey("ModelInformation");
         ShowModal<FrmModel>();
       }},
      {"MnuToolExtended", [] { MnuToolExtended_Click(); }},
      {"MnuToolAnnex", [] { MnuToolAnnex_Click(); }},
  };
  std::vector<std::string> names;
  for (const auto& [name, run] : entries) {
    Commands().Register(name, run);
    names.push_back(name);
  }
  return names;
}

}  // namespace tz
