// A quick-help file of any bytes, and a walk of the tree it gives.
#include "shell/quick_help.h"
#include "tests/fuzz/fuzz_support.h"

TZ_FUZZ_TARGET(quick_help) {
  using namespace tz;
  const auto path = fuzz::AsFile(fuzz::Begin(data, size), "input.HPT");
  QuickHelp() = QuickHelpState{};
  LoadTreeFile(path);
  if (QuickHelp().HelpTreeLoaded) {
    FindChildByName(0, "FrmMain");
    FindChildByName(QuickHelp().HelpNodeCount - 1, "");
  }
  return 0;
}
