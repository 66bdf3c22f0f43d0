#pragma once
// The app's one sound output: every sound it makes (the peon's grunts, the
// tick of a paid side quest) is mono float samples at 44,100 Hz, queued here
// and played one after another, never mixed.

#include <QList>
#include <QString>
#include <optional>

class AudioOutput {
 public:
  static constexpr int kSampleRate = 44100;

  virtual ~AudioOutput() = default;

  // Queues the samples (in [-1, 1]) behind whatever is still playing. When
  // the output cannot be started, the samples are dropped and the reason is
  // returned; the next call tries again.
  virtual std::optional<QString> play(QList<float> samples) = 0;
};
