#include <gtest/gtest.h>

#include "platform/prompt.h"
#include "shell/main_window.h"

namespace tz {
namespace {

TEST(MainWindow, OpensWithTheApplicationTitle) {
  MainWindow w;
  w.show();
  EXPECT_EQ(w.objectName(), "frmMain");
  EXPECT_TRUE(w.windowTitle().startsWith(kAppTitle));
}

}  // namespace
}  // namespace tz
