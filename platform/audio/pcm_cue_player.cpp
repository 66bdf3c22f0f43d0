#include "platform/audio/pcm_cue_player.h"

#include <cmath>
#include <numbers>

PcmCuePlayer::PcmCuePlayer(AudioOutput& output) : output_(output), tink_(tinkSamples()) {}

QList<float> PcmCuePlayer::tinkSamples() {
  constexpr int kRate = AudioOutput::kSampleRate;
  const int count = kRate * 70 / 1000;
  QList<float> out(count);
  for (int i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    const double envelope = std::exp(-t * 60.0) * std::min(1.0, i / 40.0);  // no click at the start
    // 0.7 through an output at half volume: as loud as it always was.
    out[i] = float(0.7 * envelope * std::sin(2 * std::numbers::pi * 2400.0 * t));
  }
  return out;
}

void PcmCuePlayer::play(Cue cue) {
  Q_UNUSED(cue);  // one cue so far
  // A feedback tick that cannot sound is not worth a word.
  (void)output_.play(tink_);
}
