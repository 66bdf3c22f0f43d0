// peon-voice, run as a separate program: the JSON line and the WAV file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "tools/kelvara-dev/dev_run.h"

namespace {

TEST(PeonVoiceCommand, TellsTheLengthAndWritesTheCueAsWav) {
  // Removes itself and the WAV file when the test ends.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("deleted.wav"));
  const auto outcome = dev_run::run({QStringLiteral("peon-voice"), QStringLiteral("--cue"),
                                     QStringLiteral("deleted"), QStringLiteral("--wav"), path});
  ASSERT_EQ(outcome.status, 0) << outcome.err.constData();
  // 18963 frames at 44100 per second last exactly 0.43 s.
  EXPECT_EQ(outcome.out, R"({"cue":"deleted","frames":18963,"sampleRate":44100,"seconds":0.43})"
                         "\n");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // A 44-byte header, then one 16-bit sample per frame: 44 + 37926 = 37970 bytes. It must stop the
  // test on failure, because the reads below use fixed offsets into this buffer.
  ASSERT_EQ(bytes.size(), 44 + 2 * 18963);
  EXPECT_EQ(bytes.left(4), "RIFF");
  // Skips bytes 4 to 7, which hold the RIFF chunk size.
  EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
  EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 22), 1);  // mono
  EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 24), 44100u);
  // The data chunk's size in bytes, which leaves the header out.
  EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 40), 2u * 18963);
  EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData() + 44), 0);  // the attack starts silent
}

TEST(PeonVoiceCommand, RefusesAnUnknownCue) {
  const auto outcome =
      dev_run::run({QStringLiteral("peon-voice"), QStringLiteral("--cue"), QStringLiteral("grunt")});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_TRUE(outcome.err.contains("unknown cue \"grunt\"")) << outcome.err.constData();
}

}  // namespace
