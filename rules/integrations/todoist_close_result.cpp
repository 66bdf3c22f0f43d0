#include "rules/integrations/todoist_close_result.h"

#include "rules/core/json.h"

TodoistCloseResult TodoistCloseResult::decode(const QJsonValue& value, const QString& path,
                                              const QTimeZone& zone) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("taskId")),
          r.decode(QStringLiteral("reward"),
                   [](const QJsonValue& v, const QString& p) {
                     const Json::Reader reward(v, p);
                     return TodoistReward{reward.integer(QStringLiteral("xp")),
                                          reward.integer(QStringLiteral("gold"))};
                   }),
          r.decode(QStringLiteral("cache"), [&zone](const QJsonValue& v, const QString& p) {
            return TodoistCache::decode(v, p, zone);
          })};
}
