#include "platform/audio/module_audio_output.h"

#include <gtest/gtest.h>

#include <QTemporaryFile>

namespace {

const QList<float> kClip(441, 0.25f);

// CI has no sound device: the module built with the app loads, and its
// output says so at every clip rather than remembering a failure.
TEST(ModuleAudioOutput, WithoutADeviceEveryClipIsDroppedWithTheReason) {
  ModuleAudioOutput output;
  const auto first = output.play(kClip);
  if (!first) GTEST_SKIP() << "this machine has a sound output";
  EXPECT_FALSE(first->isEmpty());
  EXPECT_FALSE(first->contains(QStringLiteral("module audio"))) << first->toStdString();
  EXPECT_EQ(output.play(kClip), first);
}

// A module gone from where the build put it (or any file that is not one)
// drops the clip with the loader's reason, and the next clip tries again.
TEST(ModuleAudioOutput, AModuleThatDoesNotLoadDropsEachClipWithTheReason) {
  QTemporaryFile notAModule;
  ASSERT_TRUE(notAModule.open());
  notAModule.write("not a shared object\n");
  notAModule.flush();
  for (const QString& path : {QStringLiteral("/nonexistent/libkelvara_audio_sink.so"), notAModule.fileName()}) {
    ModuleAudioOutput output(path);
    for (int clip = 0; clip < 2; ++clip) {
      const auto failure = output.play(kClip);
      ASSERT_TRUE(failure) << path.toStdString();
      EXPECT_TRUE(failure->contains(QStringLiteral("module audio"))) << failure->toStdString();
    }
  }
}

}  // namespace
