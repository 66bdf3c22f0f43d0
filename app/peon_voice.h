#pragma once
// The peon's voice: each cue the quest store, the peon scene or the
// settings' preview asks for is rendered afresh (PeonVoiceSynth) and queued
// on the app's audio output, so cues follow each other. Silent unless both
// the ménagerie and the voice are on; an output that cannot start is logged
// and the cue dropped, and the next cue tries again. No failure reaches the
// caller.

#include <QLatin1StringView>

#include "data/peon_voice_playing.h"
#include "platform/audio/audio_output.h"
#include "platform/preferences/preferences.h"

namespace PeonVoicePrefs {

inline constexpr QLatin1StringView enabledKey{"peonVoiceEnabled"};

// On unless stored false; a value that is not a Boolean counts as missing.
bool enabled(const Preferences& preferences);

}  // namespace PeonVoicePrefs

class PeonVoice final : public PeonVoicePlaying {
 public:
  // `noise` draws the hiss of each sample, uniform in [-1, 1].
  PeonVoice(const Preferences& preferences, AudioOutput& output, PeonVoiceSynth::NoiseDraw noise);

  void play(Cue cue) override;

 private:
  const Preferences& preferences_;
  AudioOutput& output_;
  PeonVoiceSynth::NoiseDraw noise_;
};
