#include <QApplication>
#include <cstdlib>

#include <gtest/gtest.h>

#include "shell/export_commands.h"
#include "shell/factory_test.h"
#include "shell/file_chooser.h"
#include "shell/quick_help.h"
#include "tests/common/run_state.h"
#include "tests/common/test_support.h"

namespace {

// The shell's run-wide state, put back by the reset before every test.
void ResetShellState() {
  using namespace tz;
  SetFileChooser(nullptr);
  FactoryTest() = FactoryTestState{};
  ForgetAppExportChoices();
  QuickHelp() = QuickHelpState{};
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);  // also takes the environment's locale
  ::testing::InitGoogleTest(&argc, argv);
  tz::test::SetShellReset(&ResetShellState);
  tz::test::InstallTestEnvironment(argv[0]);
  return RUN_ALL_TESTS();
}
