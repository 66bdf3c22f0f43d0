// peon-voice --cue NAME [--wav FILE]: the cue's length, and the cue itself
// (without noise) as a 16-bit mono WAV file to listen to.
#include <QJsonObject>
#include <QSaveFile>
#include <QtEndian>
#include <cmath>

#include "rules/menagerie/peon_voice_synth.h"
#include "tools/kelvara-dev/command.h"

namespace {

// Appends the value's bytes in little-endian order, as RIFF needs, whatever the host's own order.
// Callers name T because it sets the field's width: a bare 1 would be an int and take four bytes
// where the header wants two.
template <class T>
void append(QByteArray& out, T value) {
  char bytes[sizeof(T)];
  qToLittleEndian(value, bytes);
  out.append(bytes, sizeof(T));
}

// Builds a 44-byte header followed by two bytes per sample. With 100 samples, dataBytes is 200,
// the RIFF size is 236 and the result is 244 bytes long.
QByteArray wav(const QList<float>& samples) {
  const quint32 dataBytes = quint32(samples.size() * 2);
  QByteArray out;
  out.append("RIFF");
  // The RIFF size counts what follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8
  // of the data chunk's header make 36, plus the samples.
  append<quint32>(out, 36 + dataBytes);
  out.append("WAVEfmt ");
  // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
  append<quint32>(out, 16);
  append<quint16>(out, 1);  // integer PCM
  append<quint16>(out, 1);  // mono
  append<quint32>(out, PeonVoiceSynth::kSampleRate);
  // Bytes per second, then bytes per frame, then bits per sample. All three follow from one 16-bit
  // channel and must change together.
  append<quint32>(out, PeonVoiceSynth::kSampleRate * 2);
  append<quint16>(out, 2);
  append<quint16>(out, 16);
  out.append("data");
  append<quint32>(out, dataBytes);
  // Clamping before scaling keeps the result within qint16: 1.5 becomes 1.0 and gives 32767, -1.0
  // gives -32767, and 0.5 gives 16383.5, which rounds to 16384.
  for (const float s : samples) append<qint16>(out, qint16(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)));
  return out;
}

int runPeonVoice(kelvara_dev::Invocation& call) {
  const QString name = call.option(QStringLiteral("cue"));
  const auto cue = fromString<PeonCue>(name);
  if (!cue) {
    QStringList names;
    for (const PeonCue c : allCases<PeonCue>()) names.append(toString(c));
    throw kelvara_dev::UsageError(
        QStringLiteral("unknown cue \"%1\" (one of %2)").arg(name, names.join(QStringLiteral(", "))));
  }
  const QList<float> samples = PeonVoiceSynth::render(*cue, [] { return 0.0; });
  if (const auto path = call.optionalOption(QStringLiteral("wav"))) {
    if (path->isEmpty()) throw kelvara_dev::UsageError(QStringLiteral("--wav needs a file"));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was. This happens before the JSON is printed, so a
    // failure prints no summary either.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wav(samples)) < 0 || !file.commit())
      throw std::runtime_error(
          QStringLiteral("cannot write %1: %2").arg(*path, file.errorString()).toStdString());
  }
  call.printJson(
      QJsonObject{{QStringLiteral("cue"), toString(*cue)},
                  {QStringLiteral("frames"), qint64(samples.size())},
                  {QStringLiteral("sampleRate"), PeonVoiceSynth::kSampleRate},
                  {QStringLiteral("seconds"), double(samples.size()) / PeonVoiceSynth::kSampleRate}});
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("peon-voice", "peon-voice --cue NAME [--wav FILE]", runPeonVoice)
