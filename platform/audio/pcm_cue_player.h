#pragma once
// Plays each cue from PCM generated once in memory, through the default
// audio output; silent while there is none.

#include <QByteArray>
#include <QObject>

#include "platform/audio/cue_player.h"

class QAudioSink;
class QBuffer;

class PcmCuePlayer final : public QObject, public CuePlayer {
  Q_OBJECT

 public:
  explicit PcmCuePlayer(QObject* parent = nullptr);
  ~PcmCuePlayer() override;

  void play(Cue cue) override;

  // The tick: 16-bit mono at 44.1 kHz, a 2.4 kHz tone fading out over 70 ms.
  static QByteArray tinkSamples();

 private:
  QByteArray tink_;
  QAudioSink* sink_ = nullptr;
  QBuffer* buffer_ = nullptr;
};
