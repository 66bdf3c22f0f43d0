/*
 * Turns a cue's table of pitch glides into mono samples by running two oscillators, a vibrato and
 * optional noise through one envelope. The length is settled first from the same table that the
 * rendering walks, and the buffer starts as zeros, so gaps and tail are simply the parts never
 * written. Phases, glide and vibrato restart with each segment, and nothing is kept between calls
 * except what the noise source itself holds.
 */
#include "rules/menagerie/peon_voice_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PeonVoiceSynth {

namespace {

constexpr Seg kCreated[] = {{150, 118, 0.09, 0.9, 0.05}, {165, 225, 0.13, 1.0, 0}};
constexpr Seg kCreatedBusy[] = {{200, 165, 0.07, 1.0, 0.03},
                                {215, 175, 0.07, 1.0, 0.03},
                                {230, 185, 0.07, 1.0, 0.03},
                                {170, 95, 0.18, 0.9, 0}};
constexpr Seg kChanged[] = {{145, 92, 0.15, 0.9, 0.04}, {120, 76, 0.2, 0.8, 0}};
constexpr Seg kDeleted[] = {{175, 66, 0.38, 0.7, 0}};
constexpr Seg kPeonArrives[] = {
    {122, 100, 0.08, 0.9, 0.04}, {140, 112, 0.08, 0.9, 0.05}, {104, 82, 0.14, 0.8, 0}};

constexpr double kTail = 0.05;
constexpr double kAttack = 0.005;
constexpr double kRelease = 0.03;
constexpr double kVibratoHz = 24;
constexpr double kVibratoDepth = 0.05;
constexpr double kDetune = 1.011;  // the second oscillator, 1.1 % sharp
constexpr double kNoise = 0.1;
constexpr double kGain = 0.22;

double fraction(double phase) { return phase - std::floor(phase); }

}  // namespace

std::span<const Seg> segments(PeonCue cue) {
  switch (cue) {
    case PeonCue::created:
      return kCreated;
    case PeonCue::createdBusy:
      return kCreatedBusy;
    case PeonCue::changed:
      return kChanged;
    case PeonCue::deleted:
      return kDeleted;
    case PeonCue::peonArrives:
      return kPeonArrives;
  }
  return {};
}

qsizetype frameCount(PeonCue cue) {
  double seconds = 0;
  for (const Seg& s : segments(cue)) seconds += s.dur + s.gap;
  // The sum is truncated once here, while render truncates every duration and gap separately. For
  // the created cue, 0.27 s of segments and gaps plus 0.05 s of tail gives 0.32 × 44,100 = 14,112
  // samples.
  return qsizetype(kSampleRate * (seconds + kTail));
}

QList<float> render(PeonCue cue, const NoiseDraw& noise) {
  const double sr = kSampleRate;
  const qsizetype total = frameCount(cue);
  QList<float> out(total, 0.0f);
  const double attack = sr * kAttack;
  const double release = sr * kRelease;
  // The vibrato turns by a fixed angle each sample: a rotation instead of a
  // sine per sample.
  const double turn = 2 * std::numbers::pi * kVibratoHz / sr;
  const double turnCos = std::cos(turn);
  const double turnSin = std::sin(turn);
  qsizetype cursor = 0;
  for (const Seg& s : segments(cue)) {
    const qsizetype n = qsizetype(sr * s.dur);
    // The exponential glide f0 × (f1 / f0)^(i / n), one factor per sample.
    const double glideStep = std::pow(s.f1 / s.f0, 1.0 / double(n));
    double glide = s.f0;
    double vibSin = 0;
    double vibCos = 1;
    double p1 = 0;
    double p2 = 0;
    // Bounds the writes by the buffer, since the segment positions and the total are rounded
    // separately.
    const qsizetype end = std::min(n, total - cursor);
    for (qsizetype i = 0; i < end; ++i) {
      const double f = glide * (1 + kVibratoDepth * vibSin);
      p1 += f / sr;
      p2 += kDetune * f / sr;
      // The levels 0.55, 0.35 and kNoise add up to 1, so with noise in [-1, 1] and amp at most 1 a
      // sample stays within ±kGain, 0.22.
      const double square = fraction(p1) < 0.5 ? 0.55 : -0.55;
      const double saw = (2 * fraction(p2) - 1) * 0.35;
      // An empty function means no noise. Otherwise it is drawn once per voiced sample, in order,
      // and never during gaps or the tail.
      const double hiss = noise ? noise() * kNoise : 0.0;
      // The attack lasts 220.5 samples and the release 1,323. The shortest segment in the tables,
      // 0.07 s, has 3,087 samples, so each one reaches full level between the two ramps.
      const double envelope = std::min(double(i) / attack, 1.0) * std::min(double(n - i) / release, 1.0);
      out[cursor + i] = float(s.amp * envelope * (square + saw + hiss) * kGain);
      glide *= glideStep;
      // Held apart because the cosine's update on the next line still needs the old sine.
      const double nextSin = vibSin * turnCos + vibCos * turnSin;
      vibCos = vibCos * turnCos - vibSin * turnSin;
      vibSin = nextSin;
    }
    cursor += n + qsizetype(sr * s.gap);
    if (cursor >= total) break;
  }
  return out;
}

}  // namespace PeonVoiceSynth
