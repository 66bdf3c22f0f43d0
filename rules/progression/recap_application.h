#pragma once
// A scored day folded into the character with the night after it: the
// quests' stat deltas, the nightly recovery moved by sleep and steps, the
// bounds of the stats, XP, gold, new items and the archive. And the streak
// rule that compares the last replayed day with today.

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/quest/day_recap.h"
#include "rules/quest/physical_state.h"
#include "rules/quest/stats.h"
#include "rules/quest/tovik.h"

namespace Engine {

inline constexpr qint64 NIGHTLY_ENERGY = 15;
inline constexpr qint64 NIGHTLY_CHAOS_DECAY = 8;
inline constexpr double CHAOS_DECAY_PROPORTION = 0.14;
inline constexpr double SLEEP_BASELINE_H = 7;
inline constexpr qint64 kStepsPerStrength = 4000;
inline constexpr qint64 kMaxStepsStrength = 3;
inline constexpr qsizetype kInventoryCap = 60;
inline constexpr qsizetype kArchiveCap = 30;

struct StreakTransition {
  qint64 streak = 0;
  std::optional<qint64> streakLost;  // the run that just broke, when it was worth telling

  bool operator==(const StreakTransition&) const = default;
};

// The streak is not advanced here (see streakTransition); fields the day does
// not touch are returned unchanged.
Tovik applyRecap(const Tovik& tovik, const DayRecap& recap, const std::optional<PhysicalState>& physical);

// Unclamped.
Stats addStats(const Stats& stats, const StatMap& delta);
// love, wisdom and strength at least 0; energy and chaos within 0...100.
Stats clampStats(const Stats& stats);
// Absent or non-finite hours change nothing.
qint64 sleepEnergyDelta(std::optional<double> hours);
qint64 sleepChaosDelta(std::optional<double> hours);
qint64 stepsStrengthDelta(std::optional<qint64> steps);

// Days between the two keys' local midnights in `zone`, rounded, so a
// daylight-saving night still counts as one day. Yesterday continues the
// streak, a longer gap restarts it at 1 (reporting a lost run of 2 or more),
// the same day or a later one keeps it.
StreakTransition streakTransition(qint64 prevStreak, const std::optional<QString>& lastReplayISO,
                                  const QString& todayISO, const QTimeZone& zone);
// The key's local midnight in zone; a key that does not read gives 1970-01-01T00:00Z.
QDateTime dayKeyToDate(const QString& key, const QTimeZone& zone);

}  // namespace Engine
