#pragma once
// The app's sound output, loaded at the first clip: the output through Qt
// Multimedia lives in a module of its own (kelvara_audio_sink), so that a
// start which plays nothing never loads the sound libraries. A module that
// cannot be loaded drops each clip with the reason, as a missing device
// does, and the next clip tries again.

#include <QString>
#include <memory>

#include "platform/audio/audio_output.h"

class ModuleAudioOutput final : public AudioOutput {
 public:
  // The module built with the app, unless a path is given.
  explicit ModuleAudioOutput(QString modulePath = defaultModulePath());
  ~ModuleAudioOutput() override;

  std::optional<QString> play(QList<float> samples) override;

  static QString defaultModulePath();

 private:
  std::optional<QString> load();

  QString modulePath_;
  std::unique_ptr<AudioOutput> output_;
};
