#pragma once
// The audio output through Qt Multimedia: one QAudioSink on the default
// output device at volume 0.5, opened at the first clip and kept, fed from
// one queue so that clips follow each other. No device, a format the device
// refuses or a sink that fails to start answers with the reason and leaves
// the output closed, so the next clip tries again.

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include "platform/audio/audio_output.h"

class QAudioSink;
class QIODevice;

class SinkAudioOutput final : public QObject, public AudioOutput {
  Q_OBJECT

 public:
  explicit SinkAudioOutput(QObject* parent = nullptr);
  ~SinkAudioOutput() override;

  std::optional<QString> play(QList<float> samples) override;

 private:
  std::optional<QString> open();
  void close();
  // Hands the sink what its buffer takes now; the timer comes back for the
  // rest.
  void feed();

  QAudioSink* sink_ = nullptr;
  QIODevice* device_ = nullptr;
  bool floatSamples_ = true;
  QByteArray pending_;
  QTimer feedTimer_;
};
