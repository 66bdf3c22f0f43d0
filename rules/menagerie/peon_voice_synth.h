#pragma once
// The peon's grunts, synthesised: each cue is a short table of pitch glides
// rendered into mono float samples at 44,100 Hz. No recording is involved;
// the only randomness is a little noise drawn from the caller's source, so
// the pitch contour, length and loudness of a cue are always the same.

#include <QList>
#include <QString>
#include <functional>
#include <span>

#include "rules/core/enum_coding.h"

// What the quest store, the peon scene and the settings' preview ask for.
enum class PeonCue { created, createdBusy, changed, deleted, peonArrives };

template <>
struct EnumTable<PeonCue> {
  static constexpr EnumCase<PeonCue> cases[] = {{PeonCue::created, "created"},
                                                {PeonCue::createdBusy, "createdBusy"},
                                                {PeonCue::changed, "changed"},
                                                {PeonCue::deleted, "deleted"},
                                                {PeonCue::peonArrives, "peonArrives"}};
};

namespace PeonVoiceSynth {

inline constexpr int kSampleRate = 44100;

// One voiced segment: a glide from f0 towards f1 (Hz) over `dur` seconds at
// loudness `amp`, then `gap` seconds of silence.
struct Seg {
  double f0;
  double f1;
  double dur;
  double amp;
  double gap;
};

// The cue's segments, played in order.
std::span<const Seg> segments(PeonCue cue);

// Samples of the rendered cue: its segments and gaps, then 50 ms of tail.
qsizetype frameCount(PeonCue cue);

// A draw of noise, uniform in [-1, 1].
using NoiseDraw = std::function<double()>;

// The cue as samples in [-1, 1]; silence wherever no segment sounds (the
// gaps, the tail, and the first sample of each segment, whose attack starts
// at 0).
QList<float> render(PeonCue cue, const NoiseDraw& noise);

}  // namespace PeonVoiceSynth
