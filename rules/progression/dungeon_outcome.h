/*
 * Defines the outcome record, its two possible results and the names they are stored under.
 */
#pragma once
// The result of one weekly dungeon roll.

#include <QJsonValue>

#include "rules/core/enum_coding.h"
#include "rules/core/json.h"

enum class DungeonResult { victoire, defaite };

// These strings are the stored form, so renaming one makes existing records unreadable. Matching
// is case-sensitive: "Defaite" is rejected.
template <>
struct EnumTable<DungeonResult> {
  static constexpr EnumCase<DungeonResult> cases[] = {{DungeonResult::victoire, "victoire"},
                                                      {DungeonResult::defaite, "defaite"}};
};

struct DungeonOutcome {
  // A default-constructed outcome counts as a defeat.
  DungeonResult result = DungeonResult::defaite;
  qint64 power = 0;
  qint64 threshold = 0;
  qint64 xp = 0;

  bool operator==(const DungeonOutcome&) const = default;
};

QJsonValue toJson(const DungeonOutcome& outcome);
template <>
DungeonOutcome fromJson<DungeonOutcome>(const QJsonValue& value, const QString& path);
