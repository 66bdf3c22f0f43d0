#pragma once
// Plays each cue from samples generated once in memory, through the app's
// audio output; silent while there is none.

#include "platform/audio/audio_output.h"
#include "platform/audio/cue_player.h"

class PcmCuePlayer final : public CuePlayer {
 public:
  explicit PcmCuePlayer(AudioOutput& output);

  void play(Cue cue) override;

  // The tick: mono at 44.1 kHz, a 2.4 kHz tone fading out over 70 ms.
  static QList<float> tinkSamples();

 private:
  AudioOutput& output_;
  QList<float> tink_;
};
