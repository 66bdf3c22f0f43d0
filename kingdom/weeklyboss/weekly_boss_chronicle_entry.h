#pragma once
// One past week of the weekly boss: the boss as its week closed (resolved,
// with its final credit state), when the week was closed, and whether the
// sheet has shown it. Its identifier is the boss's, the key of its week.

#include <QJsonValue>
#include <QString>

#include "rules/core/instant.h"
#include "rules/core/json.h"
#include "rules/kingdom/weekly_boss.h"

struct WeeklyBossChronicleEntry {
  WeeklyBoss::Boss boss;
  Instant endedAt;
  bool seen = false;

  const QString& id() const { return boss.id; }

  bool operator==(const WeeklyBossChronicleEntry&) const = default;
};

// "boss" and "endedAt" are required; a missing "seen" reads as seen.
QJsonValue toJson(const WeeklyBossChronicleEntry& entry);
template <>
WeeklyBossChronicleEntry fromJson<WeeklyBossChronicleEntry>(const QJsonValue& value, const QString& path);
