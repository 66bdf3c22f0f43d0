#pragma once
// A player's day as the world boss counts it, and the exact body that leaves
// the device for the daily stats push: only the allowed keys, the counts
// clamped, nothing else of the character.

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <optional>

#include "rules/core/json.h"

namespace WorldBossContribution {

inline constexpr qint64 maxXpPerDay = 1500;
inline constexpr qint64 maxQuestsPerDay = 12;
inline constexpr qint64 maxStreak = 30;

qint64 capXp(qint64 value);
qint64 capQuests(qint64 value);
qint64 capStreak(qint64 value);

struct DailyAggregate {
  QString day;  // "yyyy-MM-dd"
  qint64 xp = 0;
  qint64 questsDone = 0;
  qint64 streak = 0;
  QString tovikName;
  QString avatar;
  std::optional<QString> vocation;

  DailyAggregate() = default;
  // Clamps xp, questsDone and streak.
  DailyAggregate(QString day, qint64 xp, qint64 questsDone, qint64 streak, QString tovikName, QString avatar,
                 std::optional<QString> vocation);

  // The world boss's daily damage, at most 1950.
  qint64 damage() const;

  bool operator==(const DailyAggregate&) const = default;
};

const QSet<QString>& allowedPayloadKeys();
const QSet<QString>& allowedNetworkPayloadKeys();  // the same seven keys

QJsonObject sanitizedNetworkPayload(const QJsonObject& payload);

// Compact JSON of the aggregate built from the arguments, restricted to the
// allowed keys; no "vocation" member at all when there is none.
QByteArray networkBody(const QString& day, qint64 xp, qint64 questsDone, qint64 streak,
                       const QString& tovikName, const QString& avatar,
                       const std::optional<QString>& vocation);

}  // namespace WorldBossContribution

// "vocation" is left out when absent; reading clamps as the constructor does.
QJsonValue toJson(const WorldBossContribution::DailyAggregate& aggregate);
template <>
WorldBossContribution::DailyAggregate fromJson<WorldBossContribution::DailyAggregate>(const QJsonValue& value,
                                                                                      const QString& path);
