#pragma once
// The backend's answer to closing a Todoist task: the reward it grants and
// the whole cache as it is after the close. Every member is required.

#include <QJsonValue>
#include <QString>
#include <QTimeZone>

#include "rules/integrations/todoist_cache.h"

struct TodoistReward {
  qint64 xp = 0;
  qint64 gold = 0;

  bool operator==(const TodoistReward&) const = default;
};

struct TodoistCloseResult {
  QString taskId;
  TodoistReward reward;
  TodoistCache cache;

  bool operator==(const TodoistCloseResult&) const = default;
  static TodoistCloseResult decode(const QJsonValue& value, const QString& path, const QTimeZone& zone);
};
