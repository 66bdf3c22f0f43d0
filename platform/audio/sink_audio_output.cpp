#include "platform/audio/sink_audio_output.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

constexpr double kVolume = 0.5;
constexpr int kFeedIntervalMs = 20;
// About five seconds of float samples at 44.1 kHz.
constexpr qsizetype kMaxPendingBytes = 5 * 44100 * qsizetype(sizeof(float));

QString errorText(QAudio::Error error) {
  switch (error) {
    case QAudio::NoError:
      return QStringLiteral("aucune erreur");
    case QAudio::OpenError:
      return QStringLiteral("la sortie audio ne s'ouvre pas");
    case QAudio::IOError:
      return QStringLiteral("erreur d'écriture vers la sortie audio");
    case QAudio::UnderrunError:
      return QStringLiteral("la sortie audio manque de données");
    case QAudio::FatalError:
      return QStringLiteral("la sortie audio est inutilisable");
  }
  return QStringLiteral("erreur audio %1").arg(int(error));
}

QAudioFormat monoFormat(QAudioFormat::SampleFormat sampleFormat) {
  QAudioFormat format;
  format.setSampleRate(AudioOutput::kSampleRate);
  format.setChannelCount(1);
  format.setSampleFormat(sampleFormat);
  return format;
}

}  // namespace

SinkAudioOutput::SinkAudioOutput(QObject* parent) : QObject(parent) {
  feedTimer_.setInterval(kFeedIntervalMs);
  connect(&feedTimer_, &QTimer::timeout, this, &SinkAudioOutput::feed);
}

SinkAudioOutput::~SinkAudioOutput() { close(); }

std::optional<QString> SinkAudioOutput::play(QList<float> samples) {
  if (!sink_) {
    if (auto failure = open()) return failure;
  }
  // A device that takes nothing (a suspended sink) must not gather clips
  // without end: past a few seconds waiting, a new clip is refused.
  if (pending_.size() > kMaxPendingBytes) return QStringLiteral("sortie audio saturée");
  // In the sink's own sample format: float when the device takes it, else
  // 16-bit integers.
  const qsizetype start = pending_.size();
  if (floatSamples_) {
    pending_.resize(start + samples.size() * qsizetype(sizeof(float)));
    char* out = pending_.data() + start;
    for (const float s : samples) {
      qToLittleEndian(std::clamp(s, -1.0f, 1.0f), out);
      out += sizeof(float);
    }
  } else {
    pending_.resize(start + samples.size() * qsizetype(sizeof(qint16)));
    char* out = pending_.data() + start;
    for (const float s : samples) {
      qToLittleEndian(qint16(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)), out);
      out += sizeof(qint16);
    }
  }
  feed();
  return std::nullopt;
}

std::optional<QString> SinkAudioOutput::open() {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return QStringLiteral("aucun périphérique de sortie");
  QAudioFormat format = monoFormat(QAudioFormat::Float);
  floatSamples_ = device.isFormatSupported(format);
  if (!floatSamples_) {
    format = monoFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
      return QStringLiteral("%1 ne prend pas l'audio mono à 44,1 kHz").arg(device.description());
  }
  sink_ = new QAudioSink(device, format, this);
  sink_->setVolume(kVolume);
  device_ = sink_->start();
  if (!device_ || sink_->error() != QAudio::NoError) {
    const QString reason = errorText(sink_->error());
    close();
    return reason;
  }
  // A device that goes away later closes the output; the next clip opens it
  // again.
  connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
    if (!sink_ || state != QAudio::StoppedState) return;
    const QAudio::Error error = sink_->error();
    if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError) {
      qWarning("Audio: sortie fermée (%s)", qUtf8Printable(errorText(error)));
      QMetaObject::invokeMethod(this, &SinkAudioOutput::close, Qt::QueuedConnection);
    }
  });
  return std::nullopt;
}

void SinkAudioOutput::close() {
  feedTimer_.stop();
  pending_.clear();
  device_ = nullptr;
  if (sink_) {
    sink_->disconnect(this);
    sink_->stop();
    sink_->deleteLater();
    sink_ = nullptr;
  }
}

void SinkAudioOutput::feed() {
  if (!sink_ || !device_) return;
  const qsizetype frameBytes = floatSamples_ ? qsizetype(sizeof(float)) : qsizetype(sizeof(qint16));
  qsizetype room = std::min<qsizetype>(sink_->bytesFree(), pending_.size());
  room -= room % frameBytes;
  if (room > 0) {
    const qint64 written = device_->write(pending_.constData(), room);
    // Bytes the device took are gone, whole frames or not: sending them
    // again would shift every later sample.
    if (written > 0) pending_.remove(0, written);
  }
  if (pending_.isEmpty()) {
    feedTimer_.stop();
  } else if (!feedTimer_.isActive()) {
    feedTimer_.start();
  }
}

// What ModuleAudioOutput looks up once it has loaded this module.
extern "C" __attribute__((visibility("default"))) AudioOutput* kelvaraCreateAudioOutput() {
  return new SinkAudioOutput;
}
