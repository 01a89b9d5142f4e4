#include <QApplication>
#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/common/test_support.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);  // also takes the environment's locale
  ::testing::InitGoogleTest(&argc, argv);
  tz::test::InstallTestEnvironment(argv[0]);
  return RUN_ALL_TESTS();
}
