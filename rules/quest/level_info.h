#pragma once
// Where a total of XP stands on the level curve.

#include <QJsonValue>

#include "rules/core/json.h"

struct LevelInfo {
  qint64 level = 1;        // 1 or more
  qint64 xpIntoLevel = 0;  // 0 <= xpIntoLevel < xpForNext
  qint64 xpForNext = 0;
  double progress = 0;  // xpIntoLevel / xpForNext, not rounded

  bool operator==(const LevelInfo&) const = default;
};

QJsonValue toJson(const LevelInfo& info);
template <>
LevelInfo fromJson<LevelInfo>(const QJsonValue& value, const QString& path);
