#pragma once
// One stored weekly dungeon run. Which week it counts for and whether its
// rivalry is the one before or after the run are the keeper's to decide.

#include <QJsonValue>

#include "rules/progression/dungeon_outcome.h"

struct DungeonRun {
  qint64 week = 0;
  DungeonResult result = DungeonResult::defaite;
  qint64 power = 0;
  qint64 threshold = 0;
  qint64 xp = 0;
  qint64 rivalry = 0;

  bool operator==(const DungeonRun&) const = default;
};

// Every key is required.
QJsonValue toJson(const DungeonRun& run);
template <>
DungeonRun fromJson<DungeonRun>(const QJsonValue& value, const QString& path);
