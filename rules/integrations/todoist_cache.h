#pragma once
// The maker's backend's cache of the user's Todoist account: what every read
// or sync of the tasks answers. All six members are required; one that is
// missing or fails to decode fails the whole cache. Dates as TodoistTask's.

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/integrations/todoist_task.h"

// The Todoist account linked on the backend.
struct TodoistConnection {
  QString id;
  std::optional<QString> userName;
  std::optional<QString> userEmail;
  std::optional<QDateTime> connectedAt;

  bool operator==(const TodoistConnection&) const = default;
};

struct TodoistProject {
  QString id;
  QString name;

  bool operator==(const TodoistProject&) const = default;
};

struct TodoistSection {
  QString id;
  QString name;
  std::optional<QString> projectId;

  bool operator==(const TodoistSection&) const = default;
};

struct TodoistLabel {
  QString id;
  QString name;

  bool operator==(const TodoistLabel&) const = default;
};

struct TodoistCache {
  TodoistConnection connection;
  QList<TodoistTask> tasks;  // the open tasks
  QList<TodoistProject> projects;
  QList<TodoistSection> sections;
  QList<TodoistLabel> labels;
  QDateTime syncedAt;  // when the backend last read Todoist

  bool operator==(const TodoistCache&) const = default;
  static TodoistCache decode(const QJsonValue& value, const QString& path, const QTimeZone& zone);
};
