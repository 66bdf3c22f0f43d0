#pragma once
// The peon's short voice after the quest store wrote a quest: what the store
// asks for. The app's voice renders and plays each cue; SilentPeonVoice
// stands in where no voice is wired.

#include "rules/menagerie/peon_voice_synth.h"

class PeonVoicePlaying {
 public:
  using Cue = PeonCue;

  virtual ~PeonVoicePlaying() = default;
  // Never reports a failure to the caller.
  virtual void play(Cue cue) = 0;
};

class SilentPeonVoice final : public PeonVoicePlaying {
 public:
  void play(Cue) override {}
};
