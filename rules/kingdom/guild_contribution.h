#pragma once
// A guild member's daily contribution and the keys the daily stats push may
// send. The counts are clamped whichever way a record is made, so a crafted
// file or a runaway counter never reaches the guild's totals.

#include <QJsonObject>
#include <QJsonValue>
#include <QSet>
#include <QString>
#include <optional>

#include "rules/core/json.h"

namespace GuildContribution {

inline constexpr qint64 maxXpPerDay = 5000;
inline constexpr qint64 maxQuestsPerDay = 100;
inline constexpr qint64 maxStreak = 3650;

qint64 capXp(qint64 value);
qint64 capQuests(qint64 value);
qint64 capStreak(qint64 value);

struct DailyAggregate {
  QString day;  // "yyyy-MM-dd"
  qint64 xp = 0;
  qint64 questsDone = 0;
  qint64 streak = 0;
  QString tovikName;
  QString mode;  // a narrative mode's raw value
  std::optional<QString> vocation;

  DailyAggregate() = default;
  // Clamps xp, questsDone and streak.
  DailyAggregate(QString day, qint64 xp, qint64 questsDone, qint64 streak, QString tovikName, QString mode,
                 std::optional<QString> vocation);

  bool operator==(const DailyAggregate&) const = default;
};

// The aggregate's own keys.
const QSet<QString>& allowedPayloadKeys();
// The aggregate's keys plus "totalXp", "level", "avatar" and "identityKeys".
const QSet<QString>& allowedNetworkPayloadKeys();

// Keeps the members whose key is allowed, matched exactly (case included),
// with their values unchanged, nulls included. Nothing else leaves the device.
QJsonObject sanitizedNetworkPayload(const QJsonObject& payload);

}  // namespace GuildContribution

// "vocation" is left out when absent. Reading clamps the counts as the
// constructor does.
QJsonValue toJson(const GuildContribution::DailyAggregate& aggregate);
template <>
GuildContribution::DailyAggregate fromJson<GuildContribution::DailyAggregate>(const QJsonValue& value,
                                                                              const QString& path);
