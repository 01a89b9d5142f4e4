// The tone player on the default audio output; without a device it waits silently.
#include <QElapsedTimer>
#include <array>
#include <gtest/gtest.h>

#include "platform/gui/qt_tone_player.h"

namespace tz::test {
namespace {

TEST(QtTonePlayer, AToneLastsItsLength) {
  QtTonePlayer player;
  SetTonePlayer(&player);
  struct Step {
    std::int32_t Freq, Time;
  };
  const std::array<Step, 3> group = {{{880, 40}, {0, 30}, {1200, 40}}};
  QElapsedTimer clock;
  clock.start();
  Beep_Play(group);
  EXPECT_GE(clock.elapsed(), 100);
  SetTonePlayer(nullptr);
}

}  // namespace
}  // namespace tz::test
