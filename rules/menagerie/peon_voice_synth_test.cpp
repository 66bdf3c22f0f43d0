/*
 * Checks the renderer from two sides: where sound and silence fall, and what each voiced sample is
 * worth. Both tests walk the public segment table with the same truncated durations as the
 * renderer, so their cursor lands on the same sample positions. Constant noise sources replace
 * random ones, which makes the output repeatable and lets the noise be isolated by subtraction.
 */
#include "rules/menagerie/peon_voice_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using PeonVoiceSynth::kSampleRate;

const PeonVoiceSynth::NoiseDraw kSilentNoise = [] { return 0.0; };

TEST(PeonVoiceSynth, EachCueHasItsLengthAndSilenceWhereNoSegmentSounds) {
  const struct {
    PeonCue cue;
    qsizetype frames;
  } cases[] = {{PeonCue::created, 14112},
               {PeonCue::createdBusy, 23373},
               {PeonCue::changed, 19404},
               {PeonCue::deleted, 18963},
               {PeonCue::peonArrives, 19404}};
  for (const auto& c : cases) {
    SCOPED_TRACE(toString(c.cue).toStdString());
    // Noise stuck at 1 would show up in any gap or tail sample that wrongly received it.
    const QList<float> samples = PeonVoiceSynth::render(c.cue, [] { return 1.0; });
    ASSERT_EQ(samples.size(), c.frames);
    EXPECT_EQ(PeonVoiceSynth::frameCount(c.cue), c.frames);
    qsizetype cursor = 0;
    for (const PeonVoiceSynth::Seg& s : PeonVoiceSynth::segments(c.cue)) {
      const qsizetype voiced = qsizetype(kSampleRate * s.dur);
      EXPECT_EQ(samples[cursor], 0.0f) << "segment start " << cursor;
      // The middle cannot cancel to zero: with noise at 0.1, the sum of square and saw lies in
      // [-0.80, -0.10] or [0.30, 1.00] before scaling.
      EXPECT_NE(samples[cursor + voiced / 2], 0.0f);
      const qsizetype gapEnd = cursor + voiced + qsizetype(kSampleRate * s.gap);
      for (qsizetype i = cursor + voiced; i < gapEnd; ++i) ASSERT_EQ(samples[i], 0.0f) << "gap sample " << i;
      cursor = gapEnd;
    }
    for (qsizetype i = cursor; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0.0f) << "tail sample " << i;
  }
}

// The glide, vibrato and two oscillators sample by sample as they are
// defined, against which the renderer's running products are checked.
float definedSample(const PeonVoiceSynth::Seg& s, qsizetype i, double& p1, double& p2) {
  const double sr = kSampleRate;
  const double n = std::floor(sr * s.dur);
  const double glide = s.f0 * std::pow(s.f1 / s.f0, i / n);
  const double f = glide * (1 + 0.05 * std::sin(2 * std::numbers::pi * 24 * i / sr));
  // The caller owns both phases, so calls must run through i = 0, 1, 2 and so on without skipping,
  // starting from zero phases for each segment.
  p1 += f / sr;
  p2 += 1.011 * f / sr;
  const double square = p1 - std::floor(p1) < 0.5 ? 0.55 : -0.55;
  const double saw = (2 * (p2 - std::floor(p2)) - 1) * 0.35;
  const double envelope = std::min(i / (sr * 0.005), 1.0) * std::min((n - i) / (sr * 0.03), 1.0);
  // Noise is left out, so this compares only with a render whose noise is zero.
  return float(s.amp * envelope * (square + saw) * 0.22);
}

TEST(PeonVoiceSynth, RendersTheGlidesAsDefinedAndAddsTheNoiseAtATenth) {
  for (const PeonCue cue : allCases<PeonCue>()) {
    SCOPED_TRACE(toString(cue).toStdString());
    const QList<float> quiet = PeonVoiceSynth::render(cue, kSilentNoise);
    const QList<float> loud = PeonVoiceSynth::render(cue, [] { return 1.0; });
    EXPECT_EQ(PeonVoiceSynth::render(cue, kSilentNoise), quiet);
    qsizetype cursor = 0;
    qsizetype off = 0;
    qsizetype voicedTotal = 0;
    for (const PeonVoiceSynth::Seg& s : PeonVoiceSynth::segments(cue)) {
      const qsizetype voiced = qsizetype(kSampleRate * s.dur);
      double p1 = 0;
      double p2 = 0;
      for (qsizetype i = 0; i < voiced; ++i) {
        // A phase landing right on a half cycle may flip one square step.
        if (std::abs(quiet[cursor + i] - definedSample(s, i, p1, p2)) > 1e-4) ++off;
      }
      // Full envelope in the middle: the noise adds amp × 0.1 × 0.22.
      const qsizetype mid = cursor + voiced / 2;
      // Both renders share the same oscillators, so the difference is the noise alone. An amp of
      // 0.9 gives 0.9 × 0.022 = 0.0198.
      EXPECT_NEAR(loud[mid] - quiet[mid], s.amp * 0.022, 1e-6);
      voicedTotal += voiced;
      cursor += voiced + qsizetype(kSampleRate * s.gap);
    }
    // Allows one stray sample in a thousand: the created cue has 3,969 + 5,733 = 9,702 voiced
    // samples, so 9 may differ. A flipped square step moves a sample by up to 0.242, far beyond
    // the 1e-4 tolerance.
    EXPECT_LE(off, voicedTotal / 1000);
  }
}

}  // namespace
