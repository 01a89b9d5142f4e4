/*
 * Checks the process-wide settings object: that SetScreenSize stores both sizes and derives the
 * small-screen flag, and that ExtendedFlag reads 0 until a flag is set.
 */
#include "core/run_settings.h"

#include <gtest/gtest.h>

namespace tz {
namespace {

TEST(RunSettingsTest, ScreenSizeAndTheSmallScreen) {
  Settings() = RunSettings{};
  struct Case {
    int x, y;
    bool small;
  };
  // Height alone does not decide: 800x600 is small but 1920x600 is not.
  for (Case c : {Case{800, 600, true}, Case{800, 570, true}, Case{1024, 768, false}, Case{1920, 600, false},
                 Case{0, 0, false}}) {
    SetScreenSize(c.x, c.y);
    EXPECT_EQ(Settings().ScreenPixelsX, c.x);
    EXPECT_EQ(Settings().ScreenPixelsY, c.y);
    EXPECT_EQ(Settings().IsSmallScreen, c.small) << c.x << "x" << c.y;
  }
  Settings() = RunSettings{};
}

TEST(RunSettingsTest, FeatureSwitchesReadThroughOneAccessor) {
  Settings() = RunSettings{};
  EXPECT_EQ(ExtendedFlag(8), 0);
  Settings().ExtendedFlags[8] = 3;
  EXPECT_EQ(ExtendedFlag(8), 3);
  EXPECT_EQ(ExtendedFlag(100), 0);
  Settings() = RunSettings{};
}

}  // namespace
}  // namespace tz
