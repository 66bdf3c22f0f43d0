/*
 * Decides whether missed days may be replayed, builds their recap at half reward and folds it into
 * the player. The path runs from eligibility, which lists the days, through computeVigil, which
 * takes the quests and choices for them, to applyVigil. All functions work on copies and return
 * new values, so nothing is shared between calls. computeVigil does not check eligibility itself,
 * so that comes first; applyVigil pays on each call, so a recap must be applied once.
 */
#include "rules/kingdom/vigil.h"

#include <algorithm>
#include <cmath>

#include "rules/core/calendar_time.h"
#include "rules/core/numeric.h"
#include "rules/core/saturating.h"
#include "rules/core/text.h"
#include "rules/quest/archetypes.h"
#include "rules/quest/stat_delta.h"
#include "rules/quest/xp.h"

namespace Vigil {

namespace {

constexpr qsizetype kArchivedRecaps = 30;

// How many days lie strictly between the last replayed day and today.
qint64 missedCount(const std::optional<QString>& lastReplayISO, const QString& todayISO,
                   const QTimeZone& zone) {
  // A player who has never replayed a day has missed none.
  if (!lastReplayISO) return 0;
  // From the 27th to the 31st is 4 days, so 3 were missed. The same day gives -1, which the floor
  // turns into 0.
  return std::max<qint64>(daysBetween(*lastReplayISO, todayISO, zone) - 1, 0);
}

// Halves go up: 45 gives 22.5, plus 0.5 is 23. Halving also keeps a saturated qint64 input within
// range of the cast.
qint64 halfRoundedUp(double value) { return static_cast<qint64>(std::floor(value * REWARD_FACTOR + 0.5)); }

}  // namespace

QDateTime date(const QString& dayKey, const QTimeZone& zone) {
  if (const auto day = CalendarTime::dateFromDayKey(dayKey)) return CalendarTime::startOfDay(*day, zone);
  // A bad key becomes a very old day instead of an error, so an unreadable last replay day counts
  // as a long absence.
  return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
}

qint64 daysBetween(const QString& a, const QString& b, const QTimeZone& zone) {
  const qint64 ms = date(b, zone).toMSecsSinceEpoch() - date(a, zone).toMSecsSinceEpoch();
  // Rounding absorbs clock changes: 47 hours is 1.96 days and counts as 2. The result is negative
  // when b is before a.
  return Numeric::roundedInt(static_cast<double>(ms) / 1000.0 / 86400.0);
}

QStringList missedDays(const std::optional<QString>& lastReplayISO, const QString& todayISO,
                       const QTimeZone& zone) {
  const qint64 count = missedCount(lastReplayISO, todayISO, zone);
  QStringList days;
  if (count == 0) return days;
  // A count above 0 implies that the last replay day is present, so it can be dereferenced here.
  const QDateTime last = date(*lastReplayISO, zone);
  days.reserve(count);
  for (qint64 k = 1; k <= count; ++k)
    days.append(CalendarTime::dayKey(CalendarTime::addingDays(last, k, zone), zone));
  return days;
}

Eligibility eligibility(const std::optional<QString>& lastReplayISO,
                        const std::optional<QString>& lastVigilISO, const QString& todayISO, qint64 streak,
                        const QTimeZone& zone) {
  // Counted first: a long absence is refused without listing its days.
  const qint64 missed = missedCount(lastReplayISO, todayISO, zone);
  // Tested before the length of the absence, so a streak of 1 gives notNeeded even after four
  // missed days.
  if (missed == 0 || streak < 2) return Eligibility::notNeeded();
  if (missed > MAX_DAYS) return Eligibility::extinguished(missed);
  // A vigil six days ago still blocks, one seven days ago does not. An absence over the limit has
  // already returned, so it is never reported as spent.
  if (lastVigilISO && daysBetween(*lastVigilISO, todayISO, zone) < MEND_WINDOW_DAYS) {
    return Eligibility::spent(missed);
  }
  return Eligibility::available(missedDays(lastReplayISO, todayISO, zone));
}

std::optional<Quest> chapterQuest(const QList<Quest>& quests) {
  if (quests.isEmpty()) return std::nullopt;
  const Quest* best = &quests.first();
  for (const Quest& q : quests) {
    // Strict comparisons leave the earlier quest in place on a full tie.
    if (q.threat.tier > best->threat.tier ||
        (q.threat.tier == best->threat.tier && q.baseXp > best->baseXp)) {
      best = &q;
    }
  }
  return *best;
}

std::optional<DayRecap> computeVigil(const Tovik& tovik, const QList<Day>& days,
                                     const QHash<QString, QString>& choices) {
  if (days.isEmpty()) return std::nullopt;
  QList<Day> ordered = days;
  // Year-month-day keys sort by date as plain text. The order matters twice: outcomes follow it,
  // and the last entry dates the recap.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Day& a, const Day& b) { return Text::scalarLess(a.dateISO, b.dateISO); });

  const QHash<QString, Archetype> archetypes = Archetypes::byId();
  DayRecap recap;
  for (const Day& day : ordered) {
    const std::optional<Quest> quest = chapterQuest(day.quests);
    if (!quest || !choices.contains(quest->id)) continue;
    const QString chosen = choices.value(quest->id);
    const auto option = std::find_if(quest->choices.cbegin(), quest->choices.cend(),
                                     [&](const ChoiceOption& o) { return o.id == chosen; });
    if (option == quest->choices.cend()) continue;

    // A penalty larger than the base XP is floored at 0: 10 with a delta of -20 earns nothing.
    const double earned =
        static_cast<double>(std::max<qint64>(Numeric::saturatingAdd(quest->baseXp, option->xpDelta), 0));
    const qint64 xp = halfRoundedUp(earned);
    // Gold starts from the full XP, not the halved one: 45 XP at tier 3 gives 9 + 3 = 12, then 6
    // after halving. Each day is rounded on its own before it is added to the total.
    const double questGold = std::floor(earned / 5.0 + 0.5) + static_cast<double>(quest->threat.tier);
    const qint64 gold = halfRoundedUp(questGold);
    recap.totalXp = Numeric::saturatingAdd(recap.totalXp, xp);
    recap.gold = Numeric::saturatingAdd(recap.gold, gold);

    const auto archetype = archetypes.constFind(quest->archetypeId);
    // A quest with an unlisted archetype still moves stats, through the fallback's delta.
    const StatMap archetypeDelta =
        archetype != archetypes.cend() ? archetype->statDelta : Archetypes::fallback().statDelta;

    QuestOutcome outcome;
    outcome.questId = quest->id;
    outcome.questName = quest->name;
    outcome.archetypeId = quest->archetypeId;
    outcome.emoji = quest->emoji;
    outcome.threat = quest->threat;
    outcome.chosenOptionId = option->id;
    outcome.chosenLabel = option->label;
    outcome.consequence = option->consequence;
    outcome.xpGained = xp;
    outcome.statDelta = StatDelta::merged(archetypeDelta, option->statDelta);
    outcome.rarityHint = quest->rarity;
    outcome.isBoss = false;
    recap.outcomes.append(outcome);
  }

  // Taken from all the days, including those skipped above, so a day without a valid choice is
  // also left behind once the recap is applied.
  recap.dateISO = ordered.last().dateISO;
  recap.levelBefore = Xp::levelFromTotalXp(tovik.totalXp).level;
  recap.levelAfter = Xp::levelFromTotalXp(Numeric::saturatingAdd(tovik.totalXp, recap.totalXp)).level;
  recap.combo = 1;
  recap.energyRegen = 0;
  recap.chaosDecayBonus = 0;
  recap.streak = tovik.streak;
  recap.isVigil = true;
  return recap;
}

Tovik applyVigil(const Tovik& tovik, const DayRecap& recap, const QString& todayISO) {
  // applyVigil accepts only recaps that carry this flag, which computeVigil sets; others return
  // the player unchanged.
  if (recap.isVigil != true) return tovik;
  Tovik updated = tovik;
  for (const QuestOutcome& outcome : recap.outcomes) {
    for (auto it = outcome.statDelta.cbegin(); it != outcome.statDelta.cend(); ++it) {
      updated.stats[it.key()] = Numeric::saturatingAdd(updated.stats[it.key()], it.value());
    }
  }
  // Limits apply after all outcomes are summed. Energy 99 with +4 and then -5 ends at 98; limiting
  // at each step would give 95.
  updated.stats.love = std::max<qint64>(updated.stats.love, 0);
  updated.stats.wisdom = std::max<qint64>(updated.stats.wisdom, 0);
  updated.stats.strength = std::max<qint64>(updated.stats.strength, 0);
  updated.stats.energy = std::clamp<qint64>(updated.stats.energy, 0, 100);
  updated.stats.chaos = std::clamp<qint64>(updated.stats.chaos, 0, 100);

  updated.totalXp = Numeric::saturatingAdd(updated.totalXp, recap.totalXp);
  updated.gold = Numeric::saturatingAdd(updated.gold, recap.gold);
  // The recap's day and not today, so today does not count as replayed.
  updated.lastReplayDateISO = recap.dateISO;
  updated.archivedRecaps.prepend(recap);
  // The newest recap was put in front, so cutting the tail drops the oldest.
  if (updated.archivedRecaps.size() > kArchivedRecaps) updated.archivedRecaps.resize(kArchivedRecaps);
  // Starts the waiting period that eligibility measures.
  updated.lastVigilISO = todayISO;
  return updated;
}

}  // namespace Vigil
