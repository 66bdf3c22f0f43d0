#include "platform/audio/pcm_cue_player.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QtEndian>
#include <cmath>
#include <numbers>

namespace {

constexpr int kRate = 44100;

}  // namespace

PcmCuePlayer::PcmCuePlayer(QObject* parent) : QObject(parent), tink_(tinkSamples()) {}

PcmCuePlayer::~PcmCuePlayer() {
  if (sink_) sink_->stop();
}

QByteArray PcmCuePlayer::tinkSamples() {
  const int count = kRate * 70 / 1000;
  QByteArray out(count * 2, Qt::Uninitialized);
  for (int i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    const double envelope = std::exp(-t * 60.0) * std::min(1.0, i / 40.0);  // no click at the start
    const double value = 0.35 * envelope * std::sin(2 * std::numbers::pi * 2400.0 * t);
    qToLittleEndian(qint16(std::lround(value * 32767)), out.data() + i * 2);
  }
  return out;
}

void PcmCuePlayer::play(Cue cue) {
  Q_UNUSED(cue);  // one cue so far
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return;
  QAudioFormat format;
  format.setSampleRate(kRate);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) return;
  // A new tick cuts the one still playing.
  if (sink_) {
    sink_->stop();
    sink_->deleteLater();
    buffer_->deleteLater();
  }
  buffer_ = new QBuffer(this);
  buffer_->setData(tink_);
  buffer_->open(QIODevice::ReadOnly);
  sink_ = new QAudioSink(device, format, this);
  sink_->start(buffer_);
}
