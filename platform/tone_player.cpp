/*
 * Holds the one installed player and sends pauses to it; with none installed, a silent player
 * still lets the time pass.
 */
#include "platform/tone_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace tz {
namespace {

TonePlayer*& Installed() {
  static TonePlayer* player = nullptr;
  return player;
}

}  // namespace

void TonePlayer::Beep(std::int32_t frequencyHz, std::int32_t durationMs) {
  if (durationMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(durationMs));
}

void TonePlayer::Delay(std::int32_t durationMs) {
  // A monotonic clock keeps counting right across midnight and clock changes.
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(std::max(durationMs, 0));
  for (auto now = Clock::now(); now < end; now = Clock::now()) {
    ProcessEvents();
    // Sleeps 5 ms at most, so ProcessEvents runs often: 12 ms goes as about 5, 5 and 2.
    std::this_thread::sleep_for(std::min<Clock::duration>(end - now, std::chrono::milliseconds(5)));
  }
}

TonePlayer& Tones() {
  static TonePlayer silent;
  TonePlayer* p = Installed();
  return p ? *p : silent;
}

void SetTonePlayer(TonePlayer* player) { Installed() = player; }

void Beep_Delay(float seconds) {
  // Negated so that NaN returns here too, like zero and negatives; 0.25 goes on as 250 ms.
  if (!(seconds > 0.0f)) return;
  Tones().Delay(static_cast<std::int32_t>(std::lround(seconds * 1000.0f)));
}

}  // namespace tz
