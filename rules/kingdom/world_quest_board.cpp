#include "rules/kingdom/world_quest_board.h"

#include <algorithm>

#include "rules/core/json_counter.h"

namespace WorldQuests {

qint64 DailyBoard::completedCount() const {
  return std::count_if(objectives.cbegin(), objectives.cend(),
                       [](const Objective& o) { return o.completed; });
}

bool DailyBoard::allCompleted() const {
  return !objectives.isEmpty() &&
         std::all_of(objectives.cbegin(), objectives.cend(), [](const Objective& o) { return o.completed; });
}

}  // namespace WorldQuests

QJsonValue toJson(const WorldQuests::Objective& objective) {
  const auto text = [](const QString& s) { return QJsonValue(s); };
  return Json::Writer()
      .set(QStringLiteral("id"), objective.id)
      .setEnum(QStringLiteral("kind"), objective.kind)
      .setEnum(QStringLiteral("realm"), objective.realm)
      .setEnum(QStringLiteral("family"), objective.family)
      .setList(QStringLiteral("baselineIDs"), objective.baselineIDs, text)
      .set(QStringLiteral("targetCount"), objective.targetCount)
      .set(QStringLiteral("xpReward"), objective.xpReward)
      .set(QStringLiteral("goldReward"), objective.goldReward)
      .set(QStringLiteral("completed"), objective.completed)
      .set(QStringLiteral("credited"), objective.credited)
      .object();
}

template <>
WorldQuests::Objective fromJson<WorldQuests::Objective>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  WorldQuests::Objective objective;
  objective.id = r.string(QStringLiteral("id"));
  objective.kind = r.enumValue<WorldQuests::ObjectiveKind>(QStringLiteral("kind"));
  objective.realm = r.enumValue<WorldQuests::Realm>(QStringLiteral("realm"));
  objective.family = r.enumValue<WorldQuests::Family>(QStringLiteral("family"));
  objective.baselineIDs = r.list(QStringLiteral("baselineIDs"), Json::toString);
  objective.targetCount = Json::counter(r, QStringLiteral("targetCount"));
  objective.xpReward = Json::counter(r, QStringLiteral("xpReward"));
  objective.goldReward = Json::counter(r, QStringLiteral("goldReward"));
  objective.completed = r.boolean(QStringLiteral("completed"));
  objective.credited = r.boolean(QStringLiteral("credited"));
  return objective;
}

QJsonValue toJson(const WorldQuests::DailyBoard& board) {
  const auto objective = [](const WorldQuests::Objective& o) { return toJson(o); };
  return Json::Writer()
      .set(QStringLiteral("dayKey"), board.dayKey)
      .setList(QStringLiteral("objectives"), board.objectives, objective)
      .set(QStringLiteral("chestCredited"), board.chestCredited)
      .object();
}

template <>
WorldQuests::DailyBoard fromJson<WorldQuests::DailyBoard>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  WorldQuests::DailyBoard board;
  board.dayKey = r.string(QStringLiteral("dayKey"));
  board.objectives = r.listOf<WorldQuests::Objective>(QStringLiteral("objectives"));
  board.chestCredited = r.boolean(QStringLiteral("chestCredited"));
  return board;
}
