/*
 * Holds running totals of what a character has done, starting from zero, with JSON conversions
 * that write and read the same fields.
 */
#pragma once
// The character's deed counters.

#include <QJsonValue>
#include <QMap>
#include <QString>

#include "rules/core/json.h"

struct DeedTally {
  qint64 dragonsSlain = 0;
  qint64 bossesFought = 0;
  qint64 bossVictories = 0;
  qint64 bossDefeats = 0;
  qint64 maxStreak = 0;
  QMap<QString, qint64> archetypeCounts;  // quests played, by archetype identifier

  bool operator==(const DeedTally&) const = default;
};

QJsonValue toJson(const DeedTally& tally);
template <>
DeedTally fromJson<DeedTally>(const QJsonValue& value, const QString& path);
