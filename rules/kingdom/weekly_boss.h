#pragma once
// The user's own boss of the week: objectives worth hit points, struck as the
// user completes the items they name, defeated when all are completed. Each
// objective and the defeat pay once, guarded by receipts; the week closes
// with a resolution date and a summary for the chronicle.

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>
#include <optional>
#include <utility>

#include "rules/core/date_interval.h"
#include "rules/core/enum_coding.h"
#include "rules/core/instant.h"
#include "rules/core/json.h"
#include "rules/kingdom/world_quest_kind.h"

namespace WeeklyBoss {

// Where a boss comes from. A kind this version does not know is kept with its
// value and written back unchanged.
class Source {
 public:
  enum class Case { campaign, unknown, risk };

  static Source campaign(const QString& id) { return {Case::campaign, QStringLiteral("campaign"), id}; }
  static Source unknown(const QString& kind, const QString& value) { return {Case::unknown, kind, value}; }
  static Source risk() { return {Case::risk, QStringLiteral("risk"), QString()}; }

  Case which() const { return case_; }
  QString kind() const { return kind_; }
  QString value() const { return value_; }  // "" for risk

  bool operator==(const Source&) const = default;

 private:
  Source(Case c, QString kind, QString value) : case_(c), kind_(std::move(kind)), value_(std::move(value)) {}

  Case case_;
  QString kind_;
  QString value_;
};

struct Objective {
  QString id;  // the id of the item whose completion strikes the boss
  QString title;
  qint64 hp = 0;
  bool completed = false;
  bool credited = false;  // its reward was paid

  Objective() = default;
  // A negative hp becomes 0; a file read as stored keeps its number.
  Objective(QString id, QString title, qint64 hp, bool completed, bool credited);

  bool operator==(const Objective&) const = default;
};

struct Boss {
  QString id;
  QString weekKey;  // "2026-W51"
  QString title;
  Source source = Source::risk();
  WorldQuests::Realm realm = WorldQuests::Realm::personal;
  QList<Objective> objectives;
  qint64 rewardXP = 0;  // paid at the defeat
  qint64 rewardGold = 0;
  bool finalCredited = false;
  std::optional<Instant> createdAt;
  std::optional<Instant> resolvedAt;  // when its week was closed

  qint64 maxHP() const;
  qint64 damage() const;       // hp of the completed objectives
  qint64 remainingHP() const;  // never below 0
  // A boss without objectives is never defeated.
  bool isDefeated() const;
  double progress() const;  // 0.0 when maxHP is below 1

  bool operator==(const Boss&) const = default;
};

enum class Outcome { defeated, progressed, calm };

struct Summary {
  Outcome outcome = Outcome::calm;
  qint64 objectivesTotal = 0;
  qint64 objectivesDefeated = 0;
  qint64 maxHP = 0;
  qint64 damage = 0;
  QString weekKey;

  bool operator==(const Summary&) const = default;
};

struct Evaluation {
  Boss boss;
  QList<Objective> newlyCompleted;  // as they stand after this call
};

// ISO weeks, Monday 00:00 to the next Monday 00:00 in the zone. An invalid
// instant has the key "0000-W00", starts at itself and has no interval.
QString weekKey(const QDateTime& instant, const QTimeZone& zone);
QDateTime weekStart(const QDateTime& instant, const QTimeZone& zone);
std::optional<DateInterval> weekInterval(const QDateTime& instant, const QTimeZone& zone);

// Completes the objectives whose id is in completedIDs. Never clears a
// completion and never touches what was credited or the resolution.
Evaluation evaluate(const Boss& boss, const QSet<QString>& completedIDs);
// The first objective with that id becomes completed and credited; an
// unknown id changes nothing.
Boss markObjectiveCredited(const Boss& boss, const QString& objectiveID);
Boss markFinalCredited(const Boss& boss);
// The first resolution date stays.
Boss resolve(const Boss& boss, Instant now);
Summary summary(const Boss& boss);

QString objectiveReceiptID(const QString& weekKey, const QString& bossID, const QString& objectiveID);
QString finalReceiptID(const QString& weekKey, const QString& bossID);

}  // namespace WeeklyBoss

template <>
struct EnumTable<WeeklyBoss::Outcome> {
  static constexpr EnumCase<WeeklyBoss::Outcome> cases[] = {
      {WeeklyBoss::Outcome::defeated, "defeated"},
      {WeeklyBoss::Outcome::progressed, "progressed"},
      {WeeklyBoss::Outcome::calm, "calm"},
  };
};

// {"kind", "value"}: "value" is always written ("" for risk) and read as ""
// when missing.
QJsonValue toJson(const WeeklyBoss::Source& source);
template <>
WeeklyBoss::Source fromJson<WeeklyBoss::Source>(const QJsonValue& value, const QString& path);

QJsonValue toJson(const WeeklyBoss::Objective& objective);
template <>
WeeklyBoss::Objective fromJson<WeeklyBoss::Objective>(const QJsonValue& value, const QString& path);

// Dates as seconds since 2001-01-01, written only when present.
QJsonValue toJson(const WeeklyBoss::Boss& boss);
template <>
WeeklyBoss::Boss fromJson<WeeklyBoss::Boss>(const QJsonValue& value, const QString& path);
