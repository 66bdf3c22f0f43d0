/*
 * Keeps the state of a weekly boss whose hit points are spread over objectives, and converts it to
 * and from JSON. Damage, progress and defeat are derived from the objectives on each call, so
 * there is no stored total to keep in step. The state functions return changed copies: evaluate
 * marks objectives done and reports the new ones, the mark functions record what has been
 * credited, and resolve stamps the end. Receipt ids are built from the week, boss and objective,
 * so the same reward has the same id each time.
 */
#include "rules/kingdom/weekly_boss.h"

#include <algorithm>
#include <utility>

#include "rules/core/calendar_time.h"
#include "rules/core/json_counter.h"
#include "rules/core/saturating.h"

namespace WeeklyBoss {

// The parameters share their names with the members; inside the parentheses the parameter is
// meant. Negative hp becomes 0, so an objective built this way cannot lower the sums.
Objective::Objective(QString id, QString title, qint64 hp, bool completed, bool credited)
    : id(std::move(id)),
      title(std::move(title)),
      hp(std::max<qint64>(hp, 0)),
      completed(completed),
      credited(credited) {}

qint64 Boss::maxHP() const {
  qint64 sum = 0;
  for (const Objective& o : objectives) sum = Numeric::saturatingAdd(sum, o.hp);
  return sum;
}

// A completed objective deals its whole hp and an open one deals nothing. With 30, 20 and 50 hp
// and only the first done, damage is 30 of 100, 70 remain and progress is 0.3.
qint64 Boss::damage() const {
  qint64 sum = 0;
  for (const Objective& o : objectives) {
    if (o.completed) sum = Numeric::saturatingAdd(sum, o.hp);
  }
  return sum;
}

// With no negative hp the damage is at least 0, so negating it cannot overflow.
qint64 Boss::remainingHP() const { return std::max<qint64>(Numeric::saturatingAdd(maxHP(), -damage()), 0); }

bool Boss::isDefeated() const {
  // all_of is true for an empty list, so without the first test a boss with no objectives would
  // count as defeated. The flags decide and not the hit points: an open objective of 0 hp still
  // prevents defeat.
  return !objectives.isEmpty() &&
         std::all_of(objectives.cbegin(), objectives.cend(), [](const Objective& o) { return o.completed; });
}

double Boss::progress() const {
  const qint64 max = maxHP();
  // Avoids dividing by zero. A boss whose objectives total 0 hp therefore reports 0.0 even when
  // all are completed.
  return max < 1 ? 0.0 : static_cast<double>(damage()) / static_cast<double>(max);
}

QString weekKey(const QDateTime& instant, const QTimeZone& zone) {
  // ISO weeks are numbered from 1, so this key matches no real week.
  if (!instant.isValid()) return QStringLiteral("0000-W00");
  return CalendarTime::isoWeekKey(instant, zone);
}

QDateTime weekStart(const QDateTime& instant, const QTimeZone& zone) {
  if (!instant.isValid()) return instant;
  const QDate day = CalendarTime::localDate(instant, zone);
  // dayOfWeek runs from 1 on Monday to 7 on Sunday, so a Wednesday goes back 2 days and a Sunday
  // 6.
  return CalendarTime::startOfDay(day.addDays(1 - day.dayOfWeek()), zone);
}

std::optional<DateInterval> weekInterval(const QDateTime& instant, const QTimeZone& zone) {
  if (!instant.isValid()) return std::nullopt;
  const QDate day = CalendarTime::localDate(instant, zone);
  const QDate monday = day.addDays(1 - day.dayOfWeek());
  // The end is the following Monday's own start of day, not the start plus 168 hours, because a
  // week with a clock change lasts an hour less or more.
  return DateInterval{Instant::fromDateTime(CalendarTime::startOfDay(monday, zone)),
                      Instant::fromDateTime(CalendarTime::startOfDay(monday.addDays(7), zone))};
}

// newlyCompleted holds only objectives that this call switched to done. Passing the returned boss
// in again with the same ids gives an empty list, so rewards can be tied to that list.
Evaluation evaluate(const Boss& boss, const QSet<QString>& completedIDs) {
  Evaluation result{boss, {}};
  if (completedIDs.isEmpty()) return result;
  for (Objective& objective : result.boss.objectives) {
    if (objective.completed || !completedIDs.contains(objective.id)) continue;
    // Set before the append, so the copy in newlyCompleted is already marked as completed.
    objective.completed = true;
    result.newlyCompleted.append(objective);
  }
  return result;
}

Boss markObjectiveCredited(const Boss& boss, const QString& objectiveID) {
  Boss updated = boss;
  for (Objective& objective : updated.objectives) {
    if (objective.id != objectiveID) continue;
    // Crediting also completes, so this function never leaves an objective credited but still
    // open. An unknown id returns the boss unchanged.
    objective.completed = true;
    objective.credited = true;
    break;
  }
  return updated;
}

// Sets the flag without looking at isDefeated, so the caller must have established the defeat. The
// objectives keep their own credited flags.
Boss markFinalCredited(const Boss& boss) {
  Boss updated = boss;
  updated.finalCredited = true;
  return updated;
}

Boss resolve(const Boss& boss, Instant now) {
  Boss updated = boss;
  // The first resolution time is kept, so resolving again later does not move it.
  if (!updated.resolvedAt) updated.resolvedAt = now;
  return updated;
}

Summary summary(const Boss& boss) {
  Summary s;
  s.objectivesTotal = boss.objectives.size();
  s.objectivesDefeated = std::count_if(boss.objectives.cbegin(), boss.objectives.cend(),
                                       [](const Objective& o) { return o.completed; });
  // Has to come before the comparison of counts, since 0 of 0 would read as defeated. With
  // objectives present, progressed also covers the case where none is done.
  if (boss.objectives.isEmpty()) {
    s.outcome = Outcome::calm;
  } else {
    s.outcome = s.objectivesDefeated == s.objectivesTotal ? Outcome::defeated : Outcome::progressed;
  }
  s.maxHP = boss.maxHP();
  s.damage = boss.damage();
  s.weekKey = boss.weekKey;
  return s;
}

QString objectiveReceiptID(const QString& weekKey, const QString& bossID, const QString& objectiveID) {
  return QStringLiteral("weekboss:") + weekKey + QLatin1Char(':') + bossID + QLatin1Char(':') + objectiveID;
}

// The different prefix keeps the final reward's id apart from every objective's id of the same
// week and boss.
QString finalReceiptID(const QString& weekKey, const QString& bossID) {
  return QStringLiteral("weekboss-final:") + weekKey + QLatin1Char(':') + bossID;
}

}  // namespace WeeklyBoss

QJsonValue toJson(const WeeklyBoss::Source& source) {
  return Json::Writer()
      .set(QStringLiteral("kind"), source.kind())
      .set(QStringLiteral("value"), source.value())
      .object();
}

template <>
WeeklyBoss::Source fromJson<WeeklyBoss::Source>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  const QString kind = r.string(QStringLiteral("kind"));
  // A missing value is read as an empty string, so only the kind is required.
  const QString stored = r.optString(QStringLiteral("value")).value_or(QString());
  if (kind == QLatin1String("campaign")) return WeeklyBoss::Source::campaign(stored);
  if (kind == QLatin1String("risk")) return WeeklyBoss::Source::risk();
  // An unfamiliar kind is not an error: its name and value are both passed on instead of being
  // dropped.
  return WeeklyBoss::Source::unknown(kind, stored);
}

QJsonValue toJson(const WeeklyBoss::Objective& objective) {
  return Json::Writer()
      .set(QStringLiteral("id"), objective.id)
      .set(QStringLiteral("title"), objective.title)
      .set(QStringLiteral("hp"), objective.hp)
      .set(QStringLiteral("completed"), objective.completed)
      .set(QStringLiteral("credited"), objective.credited)
      .object();
}

template <>
WeeklyBoss::Objective fromJson<WeeklyBoss::Objective>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  WeeklyBoss::Objective objective;
  objective.id = r.string(QStringLiteral("id"));
  objective.title = r.string(QStringLiteral("title"));
  // The fields are assigned one by one, so hp comes from Json::counter and does not pass through
  // the constructor's floor at 0.
  objective.hp = Json::counter(r, QStringLiteral("hp"));
  objective.completed = r.boolean(QStringLiteral("completed"));
  objective.credited = r.boolean(QStringLiteral("credited"));
  return objective;
}

QJsonValue toJson(const WeeklyBoss::Boss& boss) {
  // toJson is overloaded, so the lambda settles which version the list writer calls for each
  // element.
  const auto objective = [](const WeeklyBoss::Objective& o) { return toJson(o); };
  return Json::Writer()
      .set(QStringLiteral("id"), boss.id)
      .set(QStringLiteral("weekKey"), boss.weekKey)
      .set(QStringLiteral("title"), boss.title)
      .set(QStringLiteral("source"), toJson(boss.source))
      .setEnum(QStringLiteral("realm"), boss.realm)
      .setList(QStringLiteral("objectives"), boss.objectives, objective)
      .set(QStringLiteral("rewardXP"), boss.rewardXP)
      .set(QStringLiteral("rewardGold"), boss.rewardGold)
      .set(QStringLiteral("finalCredited"), boss.finalCredited)
      .setOptional(QStringLiteral("createdAt"), boss.createdAt, Json::encodeInstant)
      .setOptional(QStringLiteral("resolvedAt"), boss.resolvedAt, Json::encodeInstant)
      .object();
}

// The keys must match those written by toJson above. Nested sources and objectives go through
// their own fromJson specialisations.
template <>
WeeklyBoss::Boss fromJson<WeeklyBoss::Boss>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  WeeklyBoss::Boss boss;
  boss.id = r.string(QStringLiteral("id"));
  boss.weekKey = r.string(QStringLiteral("weekKey"));
  boss.title = r.string(QStringLiteral("title"));
  boss.source = r.get<WeeklyBoss::Source>(QStringLiteral("source"));
  boss.realm = r.enumValue<WorldQuests::Realm>(QStringLiteral("realm"));
  boss.objectives = r.listOf<WeeklyBoss::Objective>(QStringLiteral("objectives"));
  boss.rewardXP = Json::counter(r, QStringLiteral("rewardXP"));
  boss.rewardGold = Json::counter(r, QStringLiteral("rewardGold"));
  boss.finalCredited = r.boolean(QStringLiteral("finalCredited"));
  boss.createdAt = r.optDecode(QStringLiteral("createdAt"), Json::decodeInstant);
  // Stays empty for a boss that has not ended, which is what lets resolve stamp it after loading.
  boss.resolvedAt = r.optDecode(QStringLiteral("resolvedAt"), Json::decodeInstant);
  return boss;
}
