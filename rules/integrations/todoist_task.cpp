#include "rules/integrations/todoist_task.h"

#include "rules/calendar/backend_date_reader.h"
#include "rules/core/json.h"
#include "rules/core/json_url.h"
#include "rules/core/text.h"
#include "rules/core/url_path.h"

namespace {

const QString kWebTaskPage = QStringLiteral("https://app.todoist.com/app/task/");

// The project and section names that say something, trimmed.
QStringList placeNames(const TodoistTask& task) {
  QStringList out;
  for (const auto& name : {task.projectName, task.sectionName}) {
    const QString trimmed = Text::trimWhitespaceAndNewlines(name.value_or(QString()));
    if (!trimmed.isEmpty()) out.append(trimmed);
  }
  return out;
}

}  // namespace

QString TodoistTask::sourceLabel() const { return placeNames(*this).join(QStringLiteral(" · ")); }

VaultSideQuest TodoistTask::asVaultSideQuest() const {
  const auto [xp, gold] = priority > 3    ? std::pair<qint64, qint64>{30, 15}
                          : priority == 3 ? std::pair<qint64, qint64>{22, 11}
                                          : std::pair<qint64, qint64>{15, 8};
  return {QStringLiteral("todoist:") + id,
          title,
          due,
          xp,
          gold,
          (QStringList{QStringLiteral("Todoist")} + placeNames(*this)).join(u'/'),
          std::nullopt};
}

QUrl TodoistTask::webURL(const QString& taskID) {
  return QUrl(kWebTaskPage + UrlPath::encodedSegment(taskID), QUrl::StrictMode);
}

TodoistTask TodoistTask::decode(const QJsonValue& value, const QString& path, const QTimeZone& zone) {
  const BackendDateReader dates = BackendDateReader::todoist(zone);
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("id")),
          r.string(QStringLiteral("title")),
          r.optString(QStringLiteral("description")),
          r.optDecode(QStringLiteral("url"), Json::toUrl),
          r.optString(QStringLiteral("projectId")),
          r.optString(QStringLiteral("projectName")),
          r.optString(QStringLiteral("sectionId")),
          r.optString(QStringLiteral("sectionName")),
          r.list(QStringLiteral("labels"), Json::toString),
          dates.optional(r, QStringLiteral("due")),
          r.optInteger(QStringLiteral("duration")),
          r.integer(QStringLiteral("priority")),
          r.optString(QStringLiteral("assigneeId")),
          r.optString(QStringLiteral("assigneeName")),
          r.string(QStringLiteral("status")),
          dates.optional(r, QStringLiteral("updatedAt")),
          r.decode(QStringLiteral("lastSeenAt"), dates)};
}
