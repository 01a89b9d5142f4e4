// Playing a prompt-tone group through a recording player.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/tone_player.h"

namespace tz {
namespace {

// Runs groups of steps through Beep_Play with a recording player installed, so that tones and
// pauses become texts to compare and nothing sounds or waits. The fixture installs its player
// before each test and removes it afterwards, since the player dies with the fixture.
struct Step {
  std::int32_t Freq;
  std::int32_t Time;
};

class RecordingPlayer : public TonePlayer {
 public:
  void Beep(std::int32_t hz, std::int32_t ms) override { heard.push_back("tone " + std::to_string(hz) + "/" + std::to_string(ms)); }
  void Delay(std::int32_t ms) override { heard.push_back("pause " + std::to_string(ms)); }
  void ProcessEvents() override { ++pumps; }
  std::vector<std::string> heard;
  int pumps = 0;
};

class TonePlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { SetTonePlayer(&player); }
  void TearDown() override { SetTonePlayer(nullptr); }
  RecordingPlayer player;
};

TEST_F(TonePlayerTest, PlaysTheFiveStepsOfAGroupWithTheirPauses) {
  // The last two steps mark the limit: 49 Hz is played as a pause of the step's time, 50 Hz as a
  // tone.
  const std::array<Step, 5> group = {{{1000, 100}, {0, 100}, {2000, 100}, {49, 30}, {50, 20}}};
  Beep_Play(group);
  EXPECT_EQ(player.heard,
            (std::vector<std::string>{"tone 1000/100", "pause 100", "tone 2000/100", "pause 30", "tone 50/20"}));
  EXPECT_EQ(player.pumps, 5);  // window messages run after every step
}

TEST_F(TonePlayerTest, AZeroPauseReturnsAtOnce) {
  // Both steps fall under 50 Hz, and a pause of zero or negative time never reaches the player.
  const std::array<Step, 2> group = {{{0, 0}, {10, -5}}};
  Beep_Play(group);
  EXPECT_TRUE(player.heard.empty());
}

}  // namespace
}  // namespace tz
