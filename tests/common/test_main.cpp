#include <clocale>

#include <gtest/gtest.h>

#include "tests/common/test_support.h"

int main(int argc, char** argv) {
  // Take the locale of the environment as the program does, so that a run under
  // LC_ALL=de_DE.UTF-8 has a comma decimal separator in the C library.
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  tz::test::InstallTestEnvironment(argv[0]);
  return RUN_ALL_TESTS();
}
