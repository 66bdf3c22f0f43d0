#pragma once
// The day's world-quest board as the world-quests store keeps it.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include "rules/core/json.h"
#include "rules/kingdom/world_quest_kind.h"

namespace WorldQuests {

struct Objective {
  QString id;  // day key + ":" + the kind's raw value
  ObjectiveKind kind = ObjectiveKind::invitations;
  Realm realm = Realm::personal;
  Family family = Family::baseline;
  QStringList baselineIDs;  // captured when the board was drawn; empty for live objectives
  qint64 targetCount = 0;
  qint64 xpReward = 0;
  qint64 goldReward = 0;
  bool completed = false;
  bool credited = false;  // the reward went to the character; it stays completed all day

  bool operator==(const Objective&) const = default;
};

struct DailyBoard {
  QString dayKey;  // "yyyy-MM-dd"
  QList<Objective> objectives;
  bool chestCredited = false;

  qint64 completedCount() const;
  // An empty board is never all completed, so it never opens a chest.
  bool allCompleted() const;

  bool operator==(const DailyBoard&) const = default;
};

}  // namespace WorldQuests

// Every key is required on reading: a board written by another version with a
// key missing or a raw value unknown is not a board at all.
QJsonValue toJson(const WorldQuests::Objective& objective);
template <>
WorldQuests::Objective fromJson<WorldQuests::Objective>(const QJsonValue& value, const QString& path);

QJsonValue toJson(const WorldQuests::DailyBoard& board);
template <>
WorldQuests::DailyBoard fromJson<WorldQuests::DailyBoard>(const QJsonValue& value, const QString& path);

// The stores' generic save calls toJson on the record it is given; found
// through the record's own namespace, these overloads need not be declared
// before the store's header in every file that saves a board.
namespace WorldQuests {
using ::toJson;
}  // namespace WorldQuests
