#include "rules/integrations/todoist_cache.h"

#include "rules/calendar/backend_date_reader.h"
#include "rules/core/json.h"

namespace {

// A record of an "id" and a "name", both required.
template <class Named>
Named decodeNamed(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("id")), r.string(QStringLiteral("name"))};
}

TodoistSection decodeSection(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("id")), r.string(QStringLiteral("name")),
          r.optString(QStringLiteral("projectId"))};
}

}  // namespace

TodoistCache TodoistCache::decode(const QJsonValue& value, const QString& path, const QTimeZone& zone) {
  const BackendDateReader dates = BackendDateReader::todoist(zone);
  const Json::Reader r(value, path);
  const auto connection = [&](const QJsonValue& v, const QString& p) {
    const Json::Reader c(v, p);
    return TodoistConnection{c.string(QStringLiteral("id")), c.optString(QStringLiteral("userName")),
                             c.optString(QStringLiteral("userEmail")),
                             dates.optional(c, QStringLiteral("connectedAt"))};
  };
  return {r.decode(QStringLiteral("connection"), connection),
          r.list(QStringLiteral("tasks"),
                 [&](const QJsonValue& v, const QString& p) { return TodoistTask::decode(v, p, zone); }),
          r.list(QStringLiteral("projects"), decodeNamed<TodoistProject>),
          r.list(QStringLiteral("sections"), decodeSection),
          r.list(QStringLiteral("labels"), decodeNamed<TodoistLabel>),
          r.decode(QStringLiteral("syncedAt"), dates)};
}
