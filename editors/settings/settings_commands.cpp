#include "editors/settings/settings_commands.h"

#include <functional>

#include "core/extended_flags.h"
#include "editors/settings/feature_dialogs.h"
#include "editors/settings/frm_model.h"
#include "editors/settings/frm_opt.h"
#include "shell/command_registry.h"
#include "shell/dialogs/window_services.h"
#include "shell/grid_geometry.h"
#include "shell/grid_view.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/quick_help.h"

namespace tz {

namespace {

template <typename Dialog>
void ShowModal() {
  Dialog dialog(Menus().Window);
  ExecModal(dialog);
}

// The contact grid's optional columns follow the contact switches.
void ApplyContactColumns(MainWindow& w) {
  ListGrid& grid = w.Grid(5);
  const std::vector<int> widths = GetGridGeometry(5).Widths;
  for (int column : {4, 6, 7, 8, 9}) grid.SetColumnWidthTwips(column, widths[static_cast<std::size_t>(column - 1)]);
  grid.FitFillerColumn();
}

}  // namespace

void MnuToolExtended_Click() {
  ShowHelpTipByKey("ToolExtended");
  ShowModal<Frm_Extended>();
  // However the dialog closed.
  if (Menus().Window) ApplyContactColumns(*Menus().Window);
}

void MnuToolAnnex_Click() {
  ShowHelpTipByKey("ToolOptions");
  ShowModal<Frm_Annex>();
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
