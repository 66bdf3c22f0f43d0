#pragma once
// The short sounds the app plays as feedback. A desktop without an output
// device plays nothing; a cue never fails loudly.

class CuePlayer {
 public:
  enum class Cue {
    tink,  // a light tick: a side quest paid
  };

  virtual ~CuePlayer() = default;
  virtual void play(Cue cue) = 0;
};
