#pragma once
// Tests' cue player: remembers what was played, plays nothing.

#include <QList>

#include "platform/audio/cue_player.h"

class RecordingCuePlayer final : public CuePlayer {
 public:
  void play(Cue cue) override { played.append(cue); }
  QList<Cue> played;
};
