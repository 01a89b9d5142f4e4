/*
 * Plays a tone by computing the whole sine wave first, then feeding it from memory to the default
 * audio output while a local event loop waits for the end. Without a device, or when it does not
 * support the chosen format, the base class's Beep takes over.
 */
#include "platform/gui/qt_tone_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace tz {
namespace {

// A short fade at both ends keeps the tone from clicking.
constexpr double kFadeSeconds = 0.005;

// Repeats each sample for every channel of its frame. At 48000 Hz, 200 ms make 9600 frames and the
// fade 240, so frame 120 plays at half the full envelope. A format other than Float is written as
// 16-bit samples, which holds because Beep picks one of the two.
QByteArray SineWave(const QAudioFormat& format, std::int32_t frequencyHz, std::int32_t durationMs) {
  const int rate = format.sampleRate();
  const int channels = format.channelCount();
  const qint64 frames = static_cast<qint64>(rate) * durationMs / 1000;
  // At least 1, as the envelope divides by it.
  const qint64 fade = std::max<qint64>(1, static_cast<qint64>(rate * kFadeSeconds));
  QByteArray bytes(static_cast<qsizetype>(frames * format.bytesPerFrame()), '\0');
  char* out = bytes.data();
  for (qint64 i = 0; i < frames; ++i) {
    const double envelope = std::min({1.0, static_cast<double>(i) / fade, static_cast<double>(frames - i) / fade});
    const double v = 0.5 * envelope * std::sin(2.0 * std::numbers::pi * frequencyHz * i / rate);
    for (int c = 0; c < channels; ++c) {
      if (format.sampleFormat() == QAudioFormat::Float) {
        const float f = static_cast<float>(v);
        std::memcpy(out, &f, sizeof f);
        out += sizeof f;
      } else {
        const qint16 s = static_cast<qint16>(v * 32767);
        std::memcpy(out, &s, sizeof s);
        out += sizeof s;
      }
    }
  }
  return bytes;
}

}  // namespace

void QtTonePlayer::Beep(std::int32_t frequencyHz, std::int32_t durationMs) {
  if (durationMs <= 0) return;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  QAudioFormat format;
  if (!device.isNull()) {
    format = device.preferredFormat();
    if (format.sampleFormat() != QAudioFormat::Float) format.setSampleFormat(QAudioFormat::Int16);
  }
  if (device.isNull() || !device.isFormatSupported(format)) {
    TonePlayer::Beep(frequencyHz, durationMs);
    return;
  }
  // Declared before the sink and so destroyed after it: the sink reads from this buffer while it
  // plays.
  QBuffer buffer;
  buffer.setData(SineWave(format, frequencyHz, durationMs));
  buffer.open(QIODevice::ReadOnly);
  QAudioSink sink(device, format);
  QEventLoop loop;
  // Idle means the sink has used up the buffer.
  QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&](QAudio::State state) {
    if (state == QAudio::IdleState || state == QAudio::StoppedState) loop.quit();
  });
  // Should the device never report the end, the tone ends a little after its length.
  QTimer::singleShot(durationMs + 500, &loop, &QEventLoop::quit);
  sink.start(&buffer);
  // Waits only if the start succeeded; keys and clicks stay queued until the tone is over.
  if (sink.error() == QAudio::NoError) loop.exec(QEventLoop::ExcludeUserInputEvents);
  sink.stop();
}

void QtTonePlayer::ProcessEvents() { QCoreApplication::processEvents(); }

}  // namespace tz
