#pragma once
// Prompt tones played on the computer so that the user can hear a tone group of the radio
// before writing it. The program installs a player on the default audio output; without
// one (and in tests until they install a recording fake) a tone is a silent wait of its
// length.
#include <cstdint>

namespace tz {

class TonePlayer {
 public:
  virtual ~TonePlayer() = default;
  // Plays `frequencyHz` for `durationMs` and returns when the tone has ended; the window
  // does not respond meanwhile, as with the radio's own beep.
  virtual void Beep(std::int32_t frequencyHz, std::int32_t durationMs);
  // Returns after `durationMs`, letting pending window messages run meanwhile.
  virtual void Delay(std::int32_t durationMs);
  // Lets pending window messages run (nothing without a window system).
  virtual void ProcessEvents() {}
};

// The installed player, or the silent one.
TonePlayer& Tones();
// Installs `player` (not owned); nullptr restores the silent player.
void SetTonePlayer(TonePlayer* player);

// Returns after `seconds`, letting window messages run meanwhile; 0 or less returns at once.
void Beep_Delay(float seconds);

// A step below this frequency is a pause of its duration.
inline constexpr std::int32_t kLowestToneHz = 50;

// Plays tone steps in order: each step has `Freq` (Hz) and `Time` (ms); a step below 50 Hz
// is a pause. Window messages run between the steps.
template <typename Steps>
void Beep_Play(const Steps& steps) {
  for (const auto& step : steps) {
    if (step.Freq >= kLowestToneHz)
      Tones().Beep(step.Freq, step.Time);
    else
      Beep_Delay(static_cast<float>(step.Time) / 1000.0f);
    Tones().ProcessEvents();
  }
}

}  // namespace tz
