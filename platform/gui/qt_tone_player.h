#pragma once
#include "platform/tone_player.h"

namespace tz {

// Tones on the default audio output through Qt Multimedia. Without an audio device a tone
// is a silent wait of its length.
class QtTonePlayer : public TonePlayer {
 public:
  void Beep(std::int32_t frequencyHz, std::int32_t durationMs) override;
  void ProcessEvents() override;
};

}  // namespace tz
