#pragma once
// Tests' audio output: keeps every clip it is given, in order, and plays
// nothing; `failure` makes it refuse with that reason instead.

#include "platform/audio/audio_output.h"

class RecordingAudioOutput final : public AudioOutput {
 public:
  std::optional<QString> play(QList<float> samples) override {
    ++attempts;
    if (failure) return failure;
    played.append(std::move(samples));
    return std::nullopt;
  }

  QList<QList<float>> played;
  int attempts = 0;
  std::optional<QString> failure;
};
