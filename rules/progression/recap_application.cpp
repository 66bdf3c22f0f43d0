/*
 * Applies a finished day to the character and moves the streak on. applyRecap adds the quest
 * results, then one night of recovery adjusted by sleep and steps, limits the stats once, and puts
 * new loot and the recap in front of the old. Health data is optional, and a missing reading
 * changes nothing. streakTransition is separate and compares calendar days in the given zone.
 */
#include "rules/progression/recap_application.h"

#include <algorithm>
#include <cmath>

#include "rules/core/calendar_time.h"
#include "rules/core/double_to_integer.h"
#include "rules/core/numeric.h"
#include "rules/core/saturating.h"

namespace Engine {
namespace {

using Numeric::saturatingAdd;

std::optional<double> finite(std::optional<double> hours) {
  // NaN and infinity are treated as no reading, since neither can be rounded to a usable integer.
  if (hours && std::isfinite(*hours)) return hours;
  return std::nullopt;
}

}  // namespace

Stats addStats(const Stats& stats, const StatMap& delta) {
  Stats sum = stats;
  // Going through the full key order with a default of 0 lets a delta name only the stats it
  // changes.
  for (StatKey key : StatsCore::order()) sum[key] = saturatingAdd(sum[key], delta.value(key, 0));
  return sum;
}

Stats clampStats(const Stats& stats) {
  Stats s = stats;
  s.love = std::max<qint64>(s.love, 0);
  s.wisdom = std::max<qint64>(s.wisdom, 0);
  s.strength = std::max<qint64>(s.strength, 0);
  s.energy = std::clamp<qint64>(s.energy, 0, 100);
  s.chaos = std::clamp<qint64>(s.chaos, 0, 100);
  return s;
}

qint64 sleepEnergyDelta(std::optional<double> hours) {
  const auto h = finite(hours);
  if (!h) return 0;
  const double d = *h - SLEEP_BASELINE_H;
  // Missing sleep costs more than extra sleep gives: two hours over the baseline add 8 energy, two
  // hours under take 14. Four hours over would add 16 and is held at 15.
  const double scaled = d >= 0 ? d * 4 : d * 7;
  return std::clamp<qint64>(Numeric::flooredInt(scaled + 0.5), -28, 15);
}

qint64 sleepChaosDelta(std::optional<double> hours) {
  const auto h = finite(hours);
  if (!h) return 0;
  const double d = *h - SLEEP_BASELINE_H;
  // The sign is that of the chaos change: two hours over the baseline give -6, two hours under
  // give +8.
  const qint64 delta = d >= 0 ? -Numeric::flooredInt(d * 3 + 0.5) : Numeric::flooredInt(-d * 4 + 0.5);
  return std::clamp<qint64>(delta, -14, 14);
}

qint64 stepsStrengthDelta(std::optional<qint64> steps) {
  // Also turns away negative counts; the division below drops any incomplete step block.
  if (!steps || *steps < 1) return 0;
  return std::min(*steps / kStepsPerStrength, kMaxStepsStrength);
}

Tovik applyRecap(const Tovik& tovik, const DayRecap& recap, const std::optional<PhysicalState>& physical) {
  Stats stats = tovik.stats;
  for (const QuestOutcome& outcome : recap.outcomes) stats = addStats(stats, outcome.statDelta);

  const std::optional<double> sleep = physical ? physical->sleepHours : std::nullopt;
  const std::optional<qint64> steps = physical ? physical->steps : std::nullopt;
  // The share is taken from chaos after the day's quests. The stats are not limited yet, so chaos
  // is held to 0–100 for this calculation only.
  const qint64 proportional = Numeric::flooredInt(
      static_cast<double>(std::clamp<qint64>(stats.chaos, 0, 100)) * CHAOS_DECAY_PROPORTION + 0.5);
  const StatMap night{
      {StatKey::energy,
       saturatingAdd(saturatingAdd(NIGHTLY_ENERGY, recap.energyRegen), sleepEnergyDelta(sleep))},
      {StatKey::chaos,
       sleepChaosDelta(sleep) -
           saturatingAdd(saturatingAdd(NIGHTLY_CHAOS_DECAY, recap.chaosDecayBonus), proportional)},
      {StatKey::strength, stepsStrengthDelta(steps)},
  };
  // Limiting once, after the night, lets recovery work on the full sum: chaos 110 with a night of
  // -15 ends at 95, not at 85.
  stats = clampStats(addStats(stats, night));

  Tovik after = tovik;
  after.stats = stats;
  after.totalXp = saturatingAdd(tovik.totalXp, recap.totalXp);
  after.gold = saturatingAdd(tovik.gold, recap.gold);
  QList<LootItem> inventory = recap.loot;
  for (const LevelReward& reward : recap.levelUps) {
    after.gold = saturatingAdd(after.gold, reward.gold);
    if (reward.loot) inventory.append(*reward.loot);
  }
  inventory += tovik.inventory;
  // Today's loot comes first, then level rewards, then older items, so a full inventory loses
  // entries from the old end.
  after.inventory = inventory.mid(0, kInventoryCap);
  after.lastReplayDateISO = recap.dateISO;
  after.archivedRecaps = (QList<DayRecap>{recap} + tovik.archivedRecaps).mid(0, kArchiveCap);
  return after;
}

QDateTime dayKeyToDate(const QString& key, const QTimeZone& zone) {
  if (const auto date = CalendarTime::dateFromDayKey(key)) return CalendarTime::startOfDay(*date, zone);
  // A key that cannot be parsed becomes the epoch instead of an invalid date, so the difference in
  // seconds stays defined.
  return QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
}

StreakTransition streakTransition(qint64 prevStreak, const std::optional<QString>& lastReplayISO,
                                  const QString& todayISO, const QTimeZone& zone) {
  if (!lastReplayISO) return {1, std::nullopt};
  const double seconds =
      static_cast<double>(dayKeyToDate(*lastReplayISO, zone).secsTo(dayKeyToDate(todayISO, zone)));
  // Rounding absorbs clock changes: a day of 23 hours gives 0.96 and one of 25 gives 1.04, and
  // both count as one day.
  const qint64 gap = Numeric::roundHalfAway(seconds / 86400).value_or(0);
  if (gap == 1) return {saturatingAdd(prevStreak, 1), std::nullopt};
  // After a missed day, a streak of 5 restarts at 1 and the 5 is passed on; a streak of 1 is not
  // reported.
  if (gap >= 2) return {1, prevStreak >= 2 ? std::optional<qint64>(prevStreak) : std::nullopt};
  // Left over are the same day and a last replay dated after today; both keep the streak.
  return {prevStreak, std::nullopt};
}

}  // namespace Engine
