#pragma once
// One to-do of the store (a VTODO entry).

#include <QDateTime>
#include <QString>
#include <optional>

struct StoreReminder {
  QString identifier;  // as for events: "<calendar>/<file>"
  QString calendarId;
  QString calendarTitle;
  QString uid;
  QString title;
  std::optional<QDateTime> start;
  bool startHasTime = false;
  std::optional<QDateTime> due;  // a date-only due date is local midnight
  bool dueHasTime = false;
  int priority = 0;  // 0 = none, 1 highest ... 9 lowest
  std::optional<QString> location;
  std::optional<QString> notes;
  std::optional<QString> url;
  qint64 alarmCount = 0;
  qint64 recurrenceRuleCount = 0;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> modifiedAt;
  bool completed = false;
  std::optional<QDateTime> completedAt;

  bool operator==(const StoreReminder&) const = default;
};
