#include "platform/audio/sink_audio_output.h"

#include <gtest/gtest.h>

namespace {

// CI has no sound device: the output says so at every clip rather than
// remembering a failure.
TEST(SinkAudioOutput, WithoutADeviceEveryClipIsDroppedWithTheReason) {
  SinkAudioOutput output;
  const QList<float> clip(441, 0.25f);
  const auto first = output.play(clip);
  if (!first) GTEST_SKIP() << "this machine has a sound output";
  EXPECT_FALSE(first->isEmpty());
  EXPECT_EQ(output.play(clip), first);
}

}  // namespace
